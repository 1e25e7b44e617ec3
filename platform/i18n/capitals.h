#pragma once
#include <string>
#include <string_view>

namespace i18n {

/// `text` in capitals ("Español" -> "ESPAÑOL"): ASCII, Latin-1, Latin Extended-A, Greek and
/// Cyrillic letters; everything else (and invalid UTF-8) passes through unchanged.
std::string Capitals(std::string_view text);

}  // namespace i18n
