#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Helpers for checking the files that tools/art/generate.py writes at build time.
namespace generated {

std::filesystem::path Dir();

/// The folder of a deck's faces: assets/Decks/<key> for built-in decks, content-host/<key> otherwise.
std::filesystem::path DeckDir(std::string_view key);

struct PngSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

/// Width and height read from the IHDR chunk; nullopt when the bytes are not a PNG.
std::optional<PngSize> ReadPngSize(std::string_view bytes);

std::string Sha256Hex(std::string_view bytes);

/// A 16x16 RGB thumbnail (box filter, alpha-weighted) of a 256x256 image; empty when unreadable.
std::vector<float> Thumbnail(const std::filesystem::path& png);

/// Mean absolute difference per channel of two thumbnails, 0..255.
float Distance(const std::vector<float>& a, const std::vector<float>& b);

/// Alpha of the pixel at (x, y), or -1 when the image cannot be read.
int AlphaAt(const std::filesystem::path& png, int x, int y);

}  // namespace generated
