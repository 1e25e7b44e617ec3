#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Engine;
class Node;
}

namespace consent {

class ConsentForm;
class ConsentFormPanel;

/// An SDK error: a code and a message.
struct FormError {
    int code = 0;
    std::string message;
};

/// The SDK's consent status for this user.
enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
/// Whether the app must offer a way to change the privacy choices.
enum class PrivacyOptionsRequirementStatus { Unknown = 0, NotRequired = 1, Required = 2 };

struct RequestParameters {
    bool tagForUnderAgeOfConsent = false;
};

using ErrorCallback = std::function<void(std::optional<FormError>)>;
using LoadCallback = std::function<void(std::unique_ptr<ConsentForm>, std::optional<FormError>)>;
/// Builds the form's look on its overlay node; the buttons call the panel.
using FormViewBuilder = std::function<void(engine::Node& overlay, ConsentFormPanel& panel)>;

/// The consent SDK, in the shape of a TCF consent platform on a phone. What it reports comes
/// from the settings "consent.*": whether consent is required ("status": "auto" asks on a
/// first run and reports it obtained once the form was answered), the privacy-options
/// requirement, whether a form is available, and a failure at any step ("fail_update",
/// "fail_load", "fail_show": "at_once" or "on_completion"). The answer of the form, and the
/// kept status, live in the application preferences. Completion callbacks run on the main
/// thread in a later frame, never inside the call. Main thread only.
class ConsentInformation {
public:
    static constexpr const char* kKeptStatusKey = "ConsentSdk.status";

    explicit ConsentInformation(engine::Engine& engine, FormViewBuilder view = {});
    ~ConsentInformation();
    ConsentInformation(const ConsentInformation&) = delete;
    ConsentInformation& operator=(const ConsentInformation&) = delete;

    /// Refreshes the consent information. An error when the request fails at once; otherwise
    /// `onDone` follows with an error or none.
    std::optional<FormError> Update(const RequestParameters& parameters, ErrorCallback onDone);
    /// Valid after a successful update; Unknown before.
    ConsentStatus GetConsentStatus() const;
    PrivacyOptionsRequirementStatus GetPrivacyOptionsRequirementStatus() const;
    bool IsConsentFormAvailable() const;
    /// Loads a form. An error when the request fails at once; otherwise `onLoaded` follows
    /// with a form or an error.
    std::optional<FormError> LoadForm(LoadCallback onLoaded);
    /// Forgets the kept consent and the TCF keys, as a reset of the SDK does.
    void Reset();

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace consent
