/*
 * Names the preferences through which a consent answer is published to other code in the app. The
 * form writes them after an answer, and Reset walks ALL_KEYS to delete them.
 */
#pragma once
#include <array>

namespace consent::tcf {

// The keys a TCF consent platform writes to the application preferences.
inline constexpr const char* CMP_SDK_ID = "IABTCF_CmpSdkID";                     ///< int
inline constexpr const char* CMP_SDK_VERSION = "IABTCF_CmpSdkVersion";           ///< int
inline constexpr const char* POLICY_VERSION = "IABTCF_PolicyVersion";            ///< int
inline constexpr const char* GDPR_APPLIES = "IABTCF_gdprApplies";                ///< int, 1 or 0
inline constexpr const char* PUBLISHER_CC = "IABTCF_PublisherCC";                ///< string, "ES"
inline constexpr const char* PURPOSE_ONE_TREATMENT = "IABTCF_PurposeOneTreatment";  ///< int
inline constexpr const char* USE_NON_STANDARD_TEXTS = "IABTCF_UseNonStandardTexts";  ///< int
inline constexpr const char* TC_STRING = "IABTCF_TCString";                      ///< string
inline constexpr const char* PURPOSE_CONSENTS = "IABTCF_PurposeConsents";        ///< string of 0/1
// One character per purpose, purpose 1 first; only positions 2 and 7 to 11 can be "1".
inline constexpr const char* PURPOSE_LEGITIMATE_INTERESTS = "IABTCF_PurposeLegitimateInterests";
// Two characters, which are equal because the form has one answer for both features.
inline constexpr const char* SPECIAL_FEATURES_OPT_INS = "IABTCF_SpecialFeaturesOptIns";
inline constexpr const char* VENDOR_CONSENTS = "IABTCF_VendorConsents";
inline constexpr const char* VENDOR_LEGITIMATE_INTERESTS = "IABTCF_VendorLegitimateInterests";

// A new key must be added here too, or Reset would leave it behind. The size is explicit: too few
// names would leave null pointers at the end, too many do not compile.
inline constexpr std::array<const char*, 13> ALL_KEYS{
    CMP_SDK_ID, CMP_SDK_VERSION, POLICY_VERSION, GDPR_APPLIES, PUBLISHER_CC,
    PURPOSE_ONE_TREATMENT, USE_NON_STANDARD_TEXTS, TC_STRING, PURPOSE_CONSENTS,
    PURPOSE_LEGITIMATE_INTERESTS, SPECIAL_FEATURES_OPT_INS, VENDOR_CONSENTS, VENDOR_LEGITIMATE_INTERESTS,
};

}  // namespace consent::tcf
