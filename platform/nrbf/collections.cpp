/*
 * Picks serialized lists and dictionaries out of decoded objects by member name, giving nullopt
 * when the shape does not fit. The results point into the decoded data and must not outlive it.
 */
#include "platform/nrbf/collections.h"

namespace nrbf {

std::optional<std::span<const Value>> list_items(const Object& list) {
    const Value* items = list.member("_items");
    const Value* size = list.member("_size");
    if (!items || !size) return std::nullopt;
    const auto count = size->as_int();
    if (!count || *count < 0) return std::nullopt;
    if (items->is_null()) {
        if (*count != 0) return std::nullopt;
        return std::span<const Value>{};
    }
    const Array* array = items->as_array();
    // The backing array may be longer than the list: `_size` 5 over 8 elements gives the first
    // five. The count is known not to be negative here, so the cast keeps its value.
    if (!array || static_cast<std::uint64_t>(*count) > array->elements().size()) return std::nullopt;
    return array->elements().first(static_cast<std::size_t>(*count));
}

std::optional<std::vector<IntKeyEntry>> int_dictionary_entries(const Object& dictionary) {
    // Without this check, an unrelated object with no KeyValuePairs would pass for an empty
    // dictionary.
    if (!dictionary.member("HashSize")) return std::nullopt;
    std::vector<IntKeyEntry> entries;
    const Value* pairs = dictionary.member("KeyValuePairs");
    if (!pairs || pairs->is_null()) return entries;
    const Array* array = pairs->as_array();
    if (!array) return std::nullopt;
    entries.reserve(array->elements().size());
    for (const Value& element : array->elements()) {
        const Object* pair = element.as_object();
        const Value* key = pair ? pair->member("key") : nullptr;
        const Value* value = pair ? pair->member("value") : nullptr;
        const auto number = key ? key->as_int32() : std::nullopt;
        if (!number || !value) return std::nullopt;
        entries.push_back({*number, value});
    }
    return entries;
}

}  // namespace nrbf
