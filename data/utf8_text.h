#pragma once
#include <string>
#include <string_view>

namespace data {

/// `text` with every invalid UTF-8 sequence replaced by U+FFFD, as .NET decodes it; strings
/// from old binary files pass through here before they reach JSON.
std::string ValidUtf8(std::string_view text);

}  // namespace data
