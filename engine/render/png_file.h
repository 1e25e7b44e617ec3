#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

struct SDL_Surface;

namespace engine {

/// Decodes the PNG `file` straight into a `width` × `height` picture in `format` (a 32-bit
/// SDL_PIXELFORMAT_*), resizing its rows
/// as they are read (see RowResizer): a large picture drawn small is never whole in memory.
/// Null with `error` set when the file cannot be read or decoded, or is interlaced (its rows
/// come out of order; decode it whole instead).
SDL_Surface* DecodePngResized(const std::filesystem::path& file, int width, int height, std::uint32_t format,
                              std::string* error);
/// The same, straight into `out` (any 32-bit format) at its size.
bool DecodePngInto(const std::filesystem::path& file, SDL_Surface& out, std::string* error);

}  // namespace engine
