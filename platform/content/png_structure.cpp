/*
 * Walks a PNG held in memory chunk by chunk, without decompressing pixel data. Each step reads a
 * big-endian length, proves that the whole chunk fits in the remaining bytes, and only then runs
 * the CRC over it. The walk ends at the first broken rule or at IEND.
 */
#include "platform/content/png_structure.h"

#include <array>
#include <cstdint>

namespace content {
namespace {

constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
constexpr std::uint32_t kMaxChunkLength = 0x7FFFFFFFu;  // the format's own limit

constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}
constexpr auto kCrcTable = MakeCrcTable();

std::uint32_t Crc32(std::string_view bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char ch : bytes) c = kCrcTable[(c ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::uint32_t BigEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t v = 0;
    // The cast keeps a byte of 0x80 or more from being sign-extended, which would set every higher
    // bit of `v`.
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

bool IsChunkType(std::string_view type) {
    for (const char c : type)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    return true;
}

}  // namespace

std::optional<std::string> PngStructureError(std::string_view bytes) {
    if (bytes.substr(0, kSignature.size()) != kSignature) return "no es un archivo PNG";
    std::size_t at = kSignature.size();
    bool first = true;
    for (;;) {
        // Length, name and CRC take 12 bytes even when a chunk has no data.
        if (bytes.size() - at < 12) return "el PNG está cortado";
        const std::uint32_t length = BigEndian32(bytes, at);
        const std::string_view type = bytes.substr(at + 4, 4);
        // Comparing with what remains, rather than adding to `at`, cannot overflow, and the check
        // above keeps the subtraction from wrapping.
        if (length > kMaxChunkLength || length > bytes.size() - at - 12)
            return "un bloque del PNG es más largo que el archivo";
        if (!IsChunkType(type)) return "el PNG tiene un bloque sin nombre válido";
        if (first && (type != "IHDR" || length != 13)) return "el PNG no empieza con su cabecera";
        // The CRC covers name and data but not the length: for the header at offset 8, bytes 12 to
        // 28, with the stored CRC at 29.
        if (Crc32(bytes.substr(at + 4, 4 + length)) != BigEndian32(bytes, at + 8 + length))
            return "el PNG tiene un bloque dañado (CRC)";
        at += 12 + length;
        first = false;
        if (type == "IEND") return std::nullopt;
    }
}

}  // namespace content
