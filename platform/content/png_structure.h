#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace content {

/// Checks that `bytes` are a PNG whose chunks are whole before any decoder sees them: the
/// signature, IHDR first, every chunk's length within the file and its CRC right, IEND at the
/// end. A crafted length or CRC can send a decoder into a long loop; this walk is linear.
/// nullopt when the structure is sound, else why not (Spanish, for the game's log).
std::optional<std::string> PngStructureError(std::string_view bytes);

}  // namespace content
