#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/nrbf/object.h"
#include "platform/nrbf/value.h"

namespace nrbf {

/// The items of a serialized List<T>: the first `_size` elements of `_items`. nullopt when
/// `list` is not shaped like one (or `_size` does not fit `_items`).
std::optional<std::span<const Value>> list_items(const Object& list);

/// One entry of a serialized Dictionary<int, X>.
struct IntKeyEntry {
    std::int32_t key;
    const Value* value;
};

/// The entries of a serialized Dictionary<int, X>, in stream order. Empty when the dictionary
/// was never filled (it then has no KeyValuePairs member). nullopt when `dictionary` is not
/// shaped like one or an entry has no integer key.
std::optional<std::vector<IntKeyEntry>> int_dictionary_entries(const Object& dictionary);

}  // namespace nrbf
