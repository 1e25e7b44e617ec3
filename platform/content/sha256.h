#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace content {

/// Runs SHA-256's compression over `blocks` whole 64-byte blocks.
using Sha256Blocks = void (*)(std::uint32_t* state, const unsigned char* data, std::size_t blocks);
/// Every way this machine can compress: the portable code first, then the processor's.
std::vector<Sha256Blocks> Sha256BlockFunctions();

/// Incremental SHA-256, for hashing a download as its bytes arrive. Written here rather than
/// taken from a crypto library: the game needs nothing else from one, and a library this size
/// would be mapped into every session. Uses the processor's SHA instructions where it has them.
class Sha256 {
public:
    Sha256();
    /// Compressing with `blocks` (tests compare the ways).
    explicit Sha256(Sha256Blocks blocks);

    void Update(std::string_view bytes);
    /// The digest as 64 lowercase hex digits; the hasher starts over afterwards.
    std::string FinishHex();

private:
    void Reset();

    Sha256Blocks compress_;
    std::array<std::uint32_t, 8> state_{};
    std::array<unsigned char, 64> block_{};
    std::size_t buffered_ = 0;   // bytes waiting in `block_`
    std::uint64_t length_ = 0;  // bytes hashed so far
};

std::string Sha256Hex(std::string_view bytes);
/// The file's digest, or nullopt when it cannot be read.
std::optional<std::string> Sha256OfFile(const std::filesystem::path& file);

}  // namespace content
