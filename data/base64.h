#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace data {

/// Standard Base64 (RFC 4648 alphabet, "=" padding), on one line.
std::string EncodeBase64(std::string_view bytes);

/// Decodes standard Base64 with its padding; white space is skipped. nullopt for any other
/// character, a wrong length or misplaced padding.
std::optional<std::string> DecodeBase64(std::string_view text);

}  // namespace data
