/*
 * Puts the consent form on an overlay and turns the player's answer into stored TCF preferences.
 * Show attaches a ConsentFormPanel to the overlay and hands both to the view builder, whose
 * buttons call the panel. AcceptAll, RejectAll and Confirm end in Dismiss, which writes the keys
 * through WriteTcf, updates the status in the shared State, removes the overlay and posts the
 * callback.
 */
#include "platform/consent/consent_form.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/overlay.h"
#include "platform/consent/application_preferences.h"
#include "platform/consent/consent_state.h"
#include "platform/consent/tcf_keys.h"
#include "platform/i18n/localization.h"

#include <nlohmann/json.hpp>

#include <chrono>

namespace consent {
namespace {

// Purposes that may rest on legitimate interest under TCF v2.2 (never 1, nor 3 to 6).
constexpr std::array<bool, kPurposeCount> kLegitimateInterestAllowed{false, true,  false, false, false, false,
                                                                      true,  true, true,  true,  true};

// Looks at the first two characters only, so "es-MX" gives "ES", while "e1" or a single letter
// gives the fallback. The explicit ASCII ranges keep the result independent of the C locale.
std::string UpperTwoLetters(const std::string& text, const char* fallback) {
    if (text.size() < 2) return fallback;
    std::string out;
    for (std::size_t i = 0; i < 2; ++i) {
        const char c = text[i];
        if (c >= 'a' && c <= 'z') out += static_cast<char>(c - 'a' + 'A');
        else if (c >= 'A' && c <= 'Z') out += c;
        else return fallback;
    }
    return out;
}

void WriteTcf(engine::Engine& engine, const std::array<bool, kPurposeCount>& purposes, bool specialFeatures) {
    const engine::Settings& settings = engine.settings();
    TcCore core;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // Whole tenths of a second: 1,234 ms becomes 12. Both timestamps get this value, because each
    // answer builds a new record instead of amending the previous one.
    core.createdDeciseconds = std::chrono::duration_cast<std::chrono::milliseconds>(now).count() / 100;
    core.lastUpdatedDeciseconds = core.createdDeciseconds;
    core.cmpId = settings.GetInt("consent.cmp_sdk_id");
    core.cmpVersion = settings.GetInt("consent.cmp_sdk_version");
    core.vendorListVersion = settings.GetInt("consent.vendor_list_version");
    const i18n::Localization* localization = i18n::Localization::Registered();
    core.consentLanguage = UpperTwoLetters(localization ? localization->currentLanguage() : "", "EN");
    core.publisherCC = UpperTwoLetters(settings.GetString("consent.publisher_cc"), "AA");
    core.purposeConsents = purposes;
    // An interest bit needs both a permitted purpose and the player's consent to it. With
    // everything accepted the result is 01000011111, that is purposes 2 and 7 to 11; with
    // everything rejected it is all zeros.
    for (int i = 0; i < kPurposeCount; ++i)
        core.purposeLegitimateInterests[i] = kLegitimateInterestAllowed[i] && purposes[i];
    core.specialFeatureOptIns.fill(specialFeatures);

    ApplicationPreferences prefs(engine);
    engine::Preferences& store = prefs.store();
    store.SetInt(tcf::CMP_SDK_ID, core.cmpId);
    store.SetInt(tcf::CMP_SDK_VERSION, core.cmpVersion);
    store.SetInt(tcf::POLICY_VERSION, core.policyVersion);
    store.SetInt(tcf::GDPR_APPLIES, settings.GetBool("consent.gdpr_applies") ? 1 : 0);
    store.SetString(tcf::PUBLISHER_CC, core.publisherCC);
    store.SetInt(tcf::PURPOSE_ONE_TREATMENT, core.purposeOneTreatment ? 1 : 0);
    store.SetInt(tcf::USE_NON_STANDARD_TEXTS, core.useNonStandardTexts ? 1 : 0);
    // Encoded from the same core as the separate keys around it, so the string and those keys
    // describe one answer.
    store.SetString(tcf::TC_STRING, EncodeTcString(core));
    store.SetString(tcf::PURPOSE_CONSENTS, BitString(core.purposeConsents));
    store.SetString(tcf::PURPOSE_LEGITIMATE_INTERESTS, BitString(core.purposeLegitimateInterests));
    store.SetString(tcf::SPECIAL_FEATURES_OPT_INS, BitString(core.specialFeatureOptIns));
    store.SetString(tcf::VENDOR_CONSENTS, "");
    store.SetString(tcf::VENDOR_LEGITIMATE_INTERESTS, "");
    // StatusFromSettings reads this number back in a later run when "consent.status" is "auto".
    store.SetInt(ConsentInformation::kKeptStatusKey, static_cast<int>(ConsentStatus::Obtained));
    store.Save();
}

}  // namespace

// The return value covers immediate failure only, and in that case onDismissed is never called. No
// error means that the callback comes later, even when that callback will carry an error.
std::optional<FormError> ConsentForm::Show(ErrorCallback onDismissed) {
    const std::string failure = state_->Failure("show");
    if (failure == "at_once") return InjectedError("show", failure);
    if (failure == "on_completion") {
        state_->Later([failure, onDismissed = std::move(onDismissed)] { onDismissed(InjectedError("show", failure)); });
        return std::nullopt;
    }
    engine::Node& overlay = engine::OpenOverlay(state_->engine, "ConsentForm");
    // The panel exists before the view builder runs, so the builder can connect its buttons to it.
    // Without a builder the panel is still attached and can be driven from code.
    auto& panel = overlay.AddComponent<ConsentFormPanel>(state_, std::move(onDismissed));
    if (state_->view)
        state_->view(overlay, panel);
    else
        engine::Log::Warning("consent: no look set for the consent form; it is shown empty");
    return std::nullopt;
}

// The only answer that opts in to the special features. The switches in purposes_ are left as they
// were.
void ConsentFormPanel::AcceptAll() {
    std::array<bool, kPurposeCount> all;
    all.fill(true);
    Dismiss(all, true);
}

// The empty braces make an array with every purpose false.
void ConsentFormPanel::RejectAll() { Dismiss({}, false); }

// Asking for the current page again raises no event. page_ changes first, so a listener that reads
// page() sees the new value.
void ConsentFormPanel::ShowChoices() {
    if (page_ == 1) return;
    page_ = 1;
    pageChanged.Raise(page_);
}

// Leaves purposes_ alone, so switches already set are still there when the choices are opened
// again.
void ConsentFormPanel::Back() {
    if (page_ == 0) return;
    page_ = 0;
    pageChanged.Raise(page_);
}

// Purpose 1 maps to index 0 and 11 to index 10; numbers such as 0 or 12 are ignored.
void ConsentFormPanel::SetPurpose(int purpose, bool on) {
    if (purpose >= 1 && purpose <= kPurposeCount) purposes_[static_cast<std::size_t>(purpose - 1)] = on;
}

bool ConsentFormPanel::Purpose(int purpose) const {
    return purpose >= 1 && purpose <= kPurposeCount && purposes_[static_cast<std::size_t>(purpose - 1)];
}

// The switches start off, so confirming them untouched gives the same answer as RejectAll.
// Switching on all eleven still leaves the special features out, unlike AcceptAll.
void ConsentFormPanel::Confirm() { Dismiss(purposes_, false); }

// Only the first answer counts: a second press would otherwise overwrite the stored choice and
// post a callback that has already been moved away. Preferences and status are updated before the
// callback is posted, so it finds the answer in place.
void ConsentFormPanel::Dismiss(const std::array<bool, kPurposeCount>& purposes, bool specialFeatures) {
    if (dismissed_) return;
    dismissed_ = true;
    WriteTcf(state_->engine, purposes, specialFeatures);
    state_->status = ConsentStatus::Obtained;
    node().Destroy();
    state_->Later([onDismissed = std::move(onDismissed_)] { onDismissed(std::nullopt); });
}

// Reports the switches, not the final answer. With purposes 1 and 3 on, the string is
// "10100000000".
void ConsentFormPanel::ExposeState(nlohmann::json& state) const {
    state["page"] = page_;
    state["PurposeConsents"] = BitString(purposes_);
}

}  // namespace consent
