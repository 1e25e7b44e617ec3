/*
 * Finds a decoded object's member by name in two passes: an exact match first, then a match with
 * both names reduced to their plain form.
 */
#include "platform/nrbf/object.h"

namespace nrbf {

std::string_view plain_member_name(std::string_view stream_name) {
    constexpr std::string_view kSuffix = ">k__BackingField";
    // The extra 1 demands a name between the brackets: "<>k__BackingField" has 17 characters, not
    // more, and stays whole.
    if (stream_name.size() > kSuffix.size() + 1 && stream_name.front() == '<' && stream_name.ends_with(kSuffix)) {
        return stream_name.substr(1, stream_name.size() - kSuffix.size() - 1);
    }
    return stream_name;
}

const Value* Object::member(std::string_view name) const {
    const auto& names = info_->member_names;
    for (std::size_t i = 0; i < values_.size(); ++i) {
        if (names[i] == name) return &values_[i];
    }
    const std::string_view plain = plain_member_name(name);
    for (std::size_t i = 0; i < values_.size(); ++i) {
        if (plain_member_name(names[i]) == plain) return &values_[i];
    }
    return nullptr;
}

}  // namespace nrbf
