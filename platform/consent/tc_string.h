#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace consent {

/// The TCF v2 purposes (1 to 11) and special features (1 and 2).
inline constexpr int kPurposeCount = 11;
inline constexpr int kSpecialFeatureCount = 2;

/// What the core segment of a TC string records. Purpose i sits at index i − 1.
struct TcCore {
    std::int64_t createdDeciseconds = 0;      ///< since 1970-01-01 UTC
    std::int64_t lastUpdatedDeciseconds = 0;  ///< since 1970-01-01 UTC
    int cmpId = 0;
    int cmpVersion = 0;
    int consentScreen = 0;
    std::string consentLanguage = "EN";  ///< two letters A-Z
    int vendorListVersion = 0;
    int policyVersion = 4;  ///< 4 is TCF v2.2
    bool isServiceSpecific = true;
    bool useNonStandardTexts = false;
    std::array<bool, kSpecialFeatureCount> specialFeatureOptIns{};
    std::array<bool, kPurposeCount> purposeConsents{};
    std::array<bool, kPurposeCount> purposeLegitimateInterests{};
    bool purposeOneTreatment = false;
    std::string publisherCC = "AA";  ///< two letters A-Z
};

/// The core segment (version 2) as base64url without padding, with empty vendor sections and
/// no publisher restrictions. Letters outside A-Z in the language or country become 'A'.
std::string EncodeTcString(const TcCore& core);

/// "0"/"1" per entry, the form of the IABTCF_* bit-string preferences.
template <std::size_t N>
std::string BitString(const std::array<bool, N>& bits) {
    std::string out;
    for (bool b : bits) out += b ? '1' : '0';
    return out;
}

}  // namespace consent
