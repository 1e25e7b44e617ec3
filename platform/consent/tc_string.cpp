/*
 * Packs a consent record into a row of bits and spells it as base64url text. EncodeTcString
 * appends the fields one after another to a BitWriter, which turns them into characters at the
 * end. Nothing in the output marks where a field begins, so a changed width or order shifts
 * everything behind it.
 */
#include "platform/consent/tc_string.h"

#include <vector>

namespace consent {
namespace {

class BitWriter {
public:
    // Highest bit first: 5 in 4 bits gives 0101. Bits above the width are dropped, so 4096 in a
    // 12-bit field would become 0.
    void Put(std::uint64_t value, int bits) {
        for (int i = bits - 1; i >= 0; --i) bits_.push_back(((value >> i) & 1u) != 0);
    }
    void Put(bool value) { bits_.push_back(value); }
    // Entries past the end of the array become zeros: eleven purposes in a 24-bit field are
    // followed by 13 of them.
    template <std::size_t N>
    void Put(const std::array<bool, N>& values, std::size_t width) {
        for (std::size_t i = 0; i < width; ++i) bits_.push_back(i < N && values[i]);
    }
    // Writes exactly 12 bits, even for short input, to keep later fields in position. A is 0 and Z
    // is 25, so "ES" gives 4 and 18, or 000100 010010.
    void PutLetters(const std::string& letters) {
        for (std::size_t i = 0; i < 2; ++i) {
            const char c = i < letters.size() ? letters[i] : 'A';
            const bool upper = c >= 'A' && c <= 'Z';
            const bool lower = c >= 'a' && c <= 'z';
            Put(static_cast<std::uint64_t>(upper ? c - 'A' : (lower ? c - 'a' : 0)), 6);
        }
    }
    /// Base64url of the bits, the last sextet padded with zero bits, no '=' padding.
    std::string Base64Url() const {
        static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
        std::string out;
        for (std::size_t i = 0; i < bits_.size(); i += 6) {
            int sextet = 0;
            for (std::size_t j = 0; j < 6; ++j) sextet = sextet << 1 | ((i + j < bits_.size() && bits_[i + j]) ? 1 : 0);
            out += kAlphabet[sextet];
        }
        return out;
    }

private:
    std::vector<bool> bits_;
};

}  // namespace

std::string EncodeTcString(const TcCore& core) {
    BitWriter w;
    // These six bits, 000010, are the first character by themselves, so the text begins with "C".
    w.Put(2, 6);  // version
    w.Put(static_cast<std::uint64_t>(core.createdDeciseconds), 36);
    w.Put(static_cast<std::uint64_t>(core.lastUpdatedDeciseconds), 36);
    w.Put(static_cast<std::uint64_t>(core.cmpId), 12);
    w.Put(static_cast<std::uint64_t>(core.cmpVersion), 12);
    w.Put(static_cast<std::uint64_t>(core.consentScreen), 6);
    w.PutLetters(core.consentLanguage);
    w.Put(static_cast<std::uint64_t>(core.vendorListVersion), 12);
    w.Put(static_cast<std::uint64_t>(core.policyVersion), 6);
    w.Put(core.isServiceSpecific);
    w.Put(core.useNonStandardTexts);
    w.Put(core.specialFeatureOptIns, 12);
    w.Put(core.purposeConsents, 24);
    w.Put(core.purposeLegitimateInterests, 24);
    w.Put(core.purposeOneTreatment);
    w.PutLetters(core.publisherCC);
    // Vendor consents, then vendor legitimate interests: no vendor (MaxVendorId 0, bit field).
    for (int section = 0; section < 2; ++section) {
        w.Put(0, 16);
        w.Put(false);
    }
    w.Put(0, 12);  // publisher restrictions
    // The fields add up to 259 bits, which makes 44 characters; the last holds one real bit and
    // five padding zeros.
    return w.Base64Url();
}

}  // namespace consent
