/*
 * Runs the consent step as a chain of SDK calls, each continued from the callback of the one
 * before: update, load the form, show it, then pass the answer to analytics. A branch that needs
 * no form, or meets an error, leaves the chain through `Done()`. Errors come in two ways: those
 * returned by the call itself go to `FailedAtOnce`, those delivered to a callback are logged by
 * its handler. Callbacks hold the manager as `engine::Ref`, so one that arrives after it is gone
 * does nothing.
 */
#include "services/consent_manager.h"

#include "engine/core/log.h"
#include "engine/scene/handle.h"
#include "engine/scene/node.h"
#include "platform/consent/application_preferences.h"
#include "platform/consent/consent_form.h"
#include "platform/consent/tcf_keys.h"
#include "services/remote_keys.h"
#include "services/services_manager.h"

#include <nlohmann/json.hpp>

namespace services {
namespace {

constexpr const char* kPasoUpdate = "Consent information update";
constexpr const char* kPasoLoad = "Consent form load";
constexpr const char* kPasoShow = "Consent form show";

analytics::ConsentStatus Status(bool granted) {
    return granted ? analytics::ConsentStatus::Granted : analytics::ConsentStatus::Denied;
}

}  // namespace

// For "10110001", purposes 1, 3, 4 and 8 are granted: storage, personalization and analytics are
// allowed, while user data is refused because purpose 7 is '0'.
ConsentChoice ConsentChoice::FromPurposeConsents(const std::string& purposeConsents) {
    const auto granted = [&](std::size_t purpose) {
        // Purposes count from 1, so purpose n is at index n - 1; the length is tested first so
        // that a short string is never read past its end.
        return purposeConsents.size() >= purpose && purposeConsents[purpose - 1] == '1';
    };
    ConsentChoice choice;
    choice.adStorage = granted(1);
    choice.adUserData = granted(1) && granted(7);
    choice.adPersonalization = granted(3) && granted(4);
    choice.analyticsStorage = granted(1) && granted(8);
    return choice;
}

ConsentManager::ConsentManager(consent::FormViewBuilder view) : view_(std::move(view)) {}

// Defined here, where the consent types are complete; the header only declares `ConsentForm`,
// which its `unique_ptr` could not delete.
ConsentManager::~ConsentManager() = default;

consent::ConsentInformation& ConsentManager::sdk() {
    if (!sdk_) sdk_ = std::make_unique<consent::ConsentInformation>(engine(), view_);
    return *sdk_;
}

void ConsentManager::GetConsentIfRequired() {
    // Set before the SDK is called, so that an immediate failure can still move the step on to
    // "done".
    paso_ = "updating";
    consent::RequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    const engine::Ref<ConsentManager> self(this);
    auto onUpdated = [self](std::optional<consent::FormError> error) {
        if (self) self->OnUpdated(error);
    };
    if (auto error = sdk().Update(parameters, onUpdated)) FailedAtOnce(kPasoUpdate, *error);
}

void ConsentManager::OnUpdated(const std::optional<consent::FormError>& error) {
    if (error) {
        engine::Log::Error(error->message);
        Done();
        return;
    }
    // Recorded before the checks that may skip the form, so the answer is there for
    // `ShareConsentWith` even when no form is shown.
    PrivacyOptionsRequirement =
        sdk().GetPrivacyOptionsRequirementStatus() != consent::PrivacyOptionsRequirementStatus::NotRequired;
    const ServicesManager* servicios = ServicesManager::Registered();
    // While the service is missing or not ready the remote switch is not consulted and the form
    // goes ahead.
    if (servicios && servicios->Disponible() && !servicios->RemoteBool(RemoteKeys::show_consent, true)) {
        Done();
        return;
    }
    if (sdk().IsConsentFormAvailable())
        LoadForm();
    else
        Done();
}

void ConsentManager::LoadForm() {
    // Also called after the step is over, to fetch a fresh form; the step then has to stay "done".
    if (!ConsetCheck) paso_ = "loading";
    const engine::Ref<ConsentManager> self(this);
    auto onLoaded = [self](std::unique_ptr<consent::ConsentForm> form, std::optional<consent::FormError> error) {
        if (self) self->OnLoaded(std::move(form), error);
    };
    if (auto error = sdk().LoadForm(onLoaded)) FailedAtOnce(kPasoLoad, *error);
}

void ConsentManager::OnLoaded(std::unique_ptr<consent::ConsentForm> form,
                              const std::optional<consent::FormError>& error) {
    if (error) {
        engine::Log::Error(error->message);
        Done();
        return;
    }
    // Kept in the member whether or not it is shown now, so the form stays alive while it is on
    // screen.
    _consentForm = std::move(form);
    if (sdk().GetConsentStatus() == consent::ConsentStatus::Required)
        ShowForm();
    else
        Done();
}

void ConsentManager::ShowForm() {
    paso_ = "shown";
    const engine::Ref<ConsentManager> self(this);
    auto onDismissed = [self](std::optional<consent::FormError> error) {
        if (self) self->OnDismissed(error);
    };
    if (auto error = _consentForm->Show(onDismissed)) FailedAtOnce(kPasoShow, *error);
}

void ConsentManager::OnDismissed(const std::optional<consent::FormError>& error) {
    if (error) {
        engine::Log::Error(error->message);
        Done();
        return;
    }
    SetConsent();
    Done();
    // Must follow `Done()`: with `ConsetCheck` already true, `LoadForm` leaves `paso_` alone. Its
    // callback runs through `OnLoaded` again, which shows the new form only if the status is still
    // `Required`.
    LoadForm();  // a fresh form for later
    engine::Log::Info("consent OK");
}

// Ends the step before reporting, so start-up does not depend on the service. `Registered()` is
// used because a failure report is no reason to create a manager.
void ConsentManager::FailedAtOnce(const std::string& step, const consent::FormError& error) {
    Done();
    if (ServicesManager* servicios = ServicesManager::Registered())
        servicios->ReportNonFatal(step + " Error: " + error.message);
}

void ConsentManager::Done() {
    ConsetCheck = true;
    paso_ = "done";
}

void ConsentManager::SetConsent() {
    const std::string purposes = consent::ApplicationPreferences(engine()).GetString(consent::tcf::PURPOSE_CONSENTS);
    // No stored answer is not a refusal: analytics keeps the settings it has.
    if (purposes.empty()) return;
    const ConsentChoice choice = ConsentChoice::FromPurposeConsents(purposes);
    ServicesManager& servicios = ServicesManager::Instance();
    servicios.SetConsent({
        {analytics::ConsentType::AnalyticsStorage, Status(choice.analyticsStorage)},
        {analytics::ConsentType::AdStorage, Status(choice.adStorage)},
        {analytics::ConsentType::AdPersonalization, Status(choice.adPersonalization)},
        {analytics::ConsentType::AdUserData, Status(choice.adUserData)},
    });
    servicios.SetAnalyticsCollectionEnabled(choice.analyticsStorage);
    servicios.SetUserProp("allow_personalized_ads", choice.adPersonalization ? "true" : "false");
}

// Only the privacy flag is copied; the copy's `ConsetCheck` and step name stay as they were. If
// the ads object already holds `consent` itself there is nothing to copy.
void ShareConsentWith(engine::Node& adsNode, const ConsentManager& consent) {
    auto* copia = adsNode.GetComponent<ConsentManager>();
    if (!copia) copia = &adsNode.AddComponent<ConsentManager>();
    if (copia != &consent) copia->PrivacyOptionsRequirement = consent.PrivacyOptionsRequirement;
}

void ConsentManager::ExposeState(nlohmann::json& state) const {
    state["ConsetCheck"] = ConsetCheck;
    state["PrivacyOptionsRequirement"] = PrivacyOptionsRequirement;
    state["paso"] = paso_;
    state["consentForm"] = _consentForm != nullptr;
}

}  // namespace services
