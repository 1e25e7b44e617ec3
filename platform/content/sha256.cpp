/*
 * Computes SHA-256 over input that arrives in pieces of any size. `Update` gathers bytes into
 * 64-byte blocks and passes whole ones to a compression function chosen at construction, which
 * folds them into the eight state words; `FinishHex` pads the message, prints the state and resets
 * the hasher. The two compression functions compute the same result, one in plain C++ and one with
 * x86 SHA instructions, so the choice affects only speed.
 */
#include "platform/content/sha256.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#if defined(__x86_64__) && defined(__GNUC__)
#include <cpuid.h>
#include <immintrin.h>
#define GEMELAS_SHA_NI 1
#endif

namespace content {
namespace {

constexpr std::array<std::uint32_t, 64> kRound = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

constexpr std::uint32_t Rotr(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

std::uint32_t BigEndian32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
}

void CompressPortable(std::uint32_t* state, const unsigned char* data, std::size_t blocks) {
    for (; blocks > 0; --blocks, data += 64) {
        std::array<std::uint32_t, 64> w{};
        for (int i = 0; i < 16; ++i) w[i] = BigEndian32(data + 4 * i);
        // Each later word mixes the words 16, 15, 7 and 2 places back: w[16] comes from w[0],
        // w[1], w[9] and w[14].
        for (int i = 16; i < 64; ++i) {
            const std::uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
            const std::uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
        std::uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
        for (int i = 0; i < 64; ++i) {
            const std::uint32_t t1 =
                h + (Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25)) + ((e & f) ^ (~e & g)) + kRound[i] + w[i];
            const std::uint32_t t2 = (Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
            h = g;
            g = f;
            f = e;
            e = d + t1;
            d = c;
            c = b;
            b = a;
            a = t1 + t2;
        }
        state[0] += a;
        state[1] += b;
        state[2] += c;
        state[3] += d;
        state[4] += e;
        state[5] += f;
        state[6] += g;
        state[7] += h;
    }
}

#if GEMELAS_SHA_NI
// The x86 SHA extensions: two rounds an instruction, the message schedule in registers.
__attribute__((target("sha,sse4.1"))) void CompressSha(std::uint32_t* state, const unsigned char* data,
                                                        std::size_t blocks) {
    // Reverses the bytes within each 32-bit word: message words are big-endian, x86 loads are
    // little-endian.
    const __m128i byteSwap = _mm_set_epi64x(0x0c0d0e0f08090a0bULL, 0x0405060700010203ULL);
    __m128i tmp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(state));         // a b c d
    __m128i state1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(state + 4));  // e f g h
    // The round instruction wants the state split into a, b, e, f and c, d, g, h, so it is
    // regrouped once here and put back after the last block.
    tmp = _mm_shuffle_epi32(tmp, 0xB1);                                             // c d a b
    state1 = _mm_shuffle_epi32(state1, 0x1B);                                       // h g f e
    __m128i state0 = _mm_alignr_epi8(tmp, state1, 8);                               // a b e f
    state1 = _mm_blend_epi16(state1, tmp, 0xF0);                                    // c d g h
    const auto* k = reinterpret_cast<const __m128i*>(kRound.data());

    for (; blocks > 0; --blocks, data += 64) {
        const __m128i save0 = state0, save1 = state1;
        __m128i m[4];
        for (int i = 0; i < 4; ++i)
            m[i] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * i)), byteSwap);
        for (int r = 0; r < 16; ++r) {
            __m128i& cur = m[r % 4];
            if (r >= 4) {
                // `cur` holds words 4r-16 to 4r-13; the three groups after it finish words 4r to 4r+3.
                const __m128i prev = m[(r + 3) % 4];
                // For r = 4, `cur` holds words 0 to 3: msg1 adds the s0 terms of words 1 to 4, and
                // the aligned pair supplies words 9 to 12, the w[i - 7] terms.
                cur = _mm_add_epi32(_mm_sha256msg1_epu32(cur, m[(r + 1) % 4]), _mm_alignr_epi8(prev, m[(r + 2) % 4], 4));
                // Adds the s1 terms; the instruction itself feeds the first two new words into the
                // last two, as w[18] needs w[16].
                cur = _mm_sha256msg2_epu32(cur, prev);
            }
            __m128i msg = _mm_add_epi32(cur, _mm_loadu_si128(k + r));
            // Each call runs two rounds on the low two words of `msg` and returns the new a, b, e,
            // f. The old a, b, e, f are by then c, d, g, h, so the registers swap roles here and
            // the second call swaps them back.
            state1 = _mm_sha256rnds2_epu32(state1, state0, msg);
            msg = _mm_shuffle_epi32(msg, 0x0E);
            state0 = _mm_sha256rnds2_epu32(state0, state1, msg);
        }
        state0 = _mm_add_epi32(state0, save0);
        state1 = _mm_add_epi32(state1, save1);
    }

    tmp = _mm_shuffle_epi32(state0, 0x1B);        // f e b a
    state1 = _mm_shuffle_epi32(state1, 0xB1);     // d c h g
    state0 = _mm_blend_epi16(tmp, state1, 0xF0);  // d c b a
    state1 = _mm_alignr_epi8(state1, tmp, 8);     // h g f e
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state), state0);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state + 4), state1);
}
#endif

}  // namespace

std::vector<Sha256Blocks> Sha256BlockFunctions() {
    std::vector<Sha256Blocks> ways{&CompressPortable};
#if GEMELAS_SHA_NI
    // Asked of the processor itself: clang 14's __builtin_cpu_supports does not know "sha".
    unsigned a = 0, b = 0, c = 0, d = 0;
    const bool sse41 = __get_cpuid(1, &a, &b, &c, &d) && (c & bit_SSE4_1);
    const bool sha = __get_cpuid_count(7, 0, &a, &b, &c, &d) && (b & bit_SHA);
    // Pushed last because the default constructor takes `back()`. Both features are required,
    // since the function uses instructions from each.
    if (sse41 && sha) ways.push_back(&CompressSha);
#endif
    return ways;
}

Sha256::Sha256()
    : Sha256([] {
          // The local static asks the processor once, on first use, and C++ makes that
          // initialization thread-safe.
          static const Sha256Blocks best = Sha256BlockFunctions().back();
          return best;
      }()) {}

Sha256::Sha256(Sha256Blocks blocks) : compress_(blocks) { Reset(); }

void Sha256::Reset() {
    state_ = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    buffered_ = 0;
    length_ = 0;
}

// Between calls `buffered_` stays below 64. With 10 bytes waiting, 150 more split into 54 that
// complete the block, 64 compressed straight from the caller's memory and 32 kept for later.
void Sha256::Update(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t n = bytes.size();
    length_ += n;
    if (buffered_ > 0) {
        const std::size_t take = std::min(n, block_.size() - buffered_);
        std::memcpy(block_.data() + buffered_, p, take);
        buffered_ += take;
        p += take;
        n -= take;
        // Returning here keeps the partial block; going on would set `buffered_` to 0 and lose it.
        if (buffered_ < block_.size()) return;
        compress_(state_.data(), block_.data(), 1);
        buffered_ = 0;
    }
    if (n >= 64) {
        compress_(state_.data(), p, n / 64);
        p += n / 64 * 64;
        n %= 64;
    }
    if (n > 0) std::memcpy(block_.data(), p, n);
    buffered_ = n;
}

std::string Sha256::FinishHex() {
    // Taken before the padding, because `Update` counts padding bytes in `length_` too.
    const std::uint64_t bits = length_ * 8;
    // 0x80, then zeros up to 8 bytes short of a whole block, then the length in bits.
    static constexpr unsigned char kPad[64] = {0x80};
    // With 55 bytes waiting the pad is 1 byte and the 8 length bytes complete the block; with 56
    // it is 64 bytes and the length completes a second block.
    Update(std::string_view(reinterpret_cast<const char*>(kPad), 1 + (119 - buffered_) % 64));
    unsigned char tail[8];
    for (int i = 0; i < 8; ++i) tail[i] = static_cast<unsigned char>(bits >> (56 - 8 * i));
    Update(std::string_view(reinterpret_cast<const char*>(tail), 8));
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(64);
    for (std::uint32_t word : state_)
        for (int shift = 28; shift >= 0; shift -= 4) hex.push_back(kHex[(word >> shift) & 0xF]);
    Reset();
    return hex;
}

std::string Sha256Hex(std::string_view bytes) {
    Sha256 hasher;
    hasher.Update(bytes);
    return hasher.FinishHex();
}

std::optional<std::string> Sha256OfFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    Sha256 hasher;
    std::array<char, 64 * 1024> buffer{};
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        // A short last read puts the stream in a failed state, but `gcount()` still tells how many
        // bytes arrived, so they are hashed before the loop tests the stream again.
        hasher.Update(std::string_view(buffer.data(), static_cast<std::size_t>(in.gcount())));
    }
    // Reaching the end sets eofbit and failbit too, so only badbit tells a read error, after which
    // the digest would cover just part of the file.
    if (in.bad()) return std::nullopt;
    return hasher.FinishHex();
}

}  // namespace content
