#pragma once
#include "engine/scene/component.h"
#include "platform/consent/consent_information.h"

#include <memory>
#include <optional>
#include <string>

namespace consent {
class ConsentForm;
}

namespace services {

/// What the analytics service is told after the consent form, from the purposes granted.
struct ConsentChoice {
    bool adStorage = false;          ///< purpose 1
    bool adUserData = false;         ///< purposes 1 and 7
    bool adPersonalization = false;  ///< purposes 3 and 4
    bool analyticsStorage = false;   ///< purposes 1 and 8; analytics collection follows it

    /// Reads an "IABTCF_PurposeConsents" string: the n-th character '1' grants purpose n;
    /// anything else, or a string too short to reach it, refuses it.
    static ConsentChoice FromPurposeConsents(const std::string& purposeConsents);
};

/// The consent step of start-up, on the start-up screen. `GetConsentIfRequired()` asks the
/// consent SDK whether consent is needed, shows its form when it is, and hands the answer to
/// the analytics service; every path ends with `ConsetCheck` true. A remote "show_consent"
/// of false (read only while the service is ready) skips the form.
class ConsentManager : public engine::Component {
public:
    /// The consent step is over, by any path.
    bool ConsetCheck = false;
    /// The SDK says privacy options may be required (any status but not required).
    bool PrivacyOptionsRequirement = false;

    /// `view` gives the form its look (none: the form is shown without one).
    explicit ConsentManager(consent::FormViewBuilder view = {});
    ~ConsentManager() override;

    /// Starts the step; returns at once, the step goes on through the SDK's callbacks.
    void GetConsentIfRequired();
    /// Applies the purposes the form left in the application preferences to analytics.
    void SetConsent();

    /// The SDK (made on first use).
    consent::ConsentInformation& sdk();
    /// "idle", "updating", "loading", "shown" or "done".
    const std::string& paso() const { return paso_; }

    void ExposeState(nlohmann::json& state) const override;

private:
    void OnUpdated(const std::optional<consent::FormError>& error);
    void LoadForm();
    void OnLoaded(std::unique_ptr<consent::ConsentForm> form, const std::optional<consent::FormError>& error);
    void ShowForm();
    void OnDismissed(const std::optional<consent::FormError>& error);
    void FailedAtOnce(const std::string& step, const consent::FormError& error);
    void Done();

    consent::FormViewBuilder view_;
    std::unique_ptr<consent::ConsentInformation> sdk_;
    std::unique_ptr<consent::ConsentForm> _consentForm;
    std::string paso_ = "idle";
};

/// The ads controller reads the privacy-options requirement from a ConsentManager on its own
/// long-lived object; the consent step runs on the start-up screen. Copies the step's answer
/// to such a manager there (made if needed; it never runs a step of its own).
void ShareConsentWith(engine::Node& adsNode, const ConsentManager& consent);

}  // namespace services
