#pragma once
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "platform/consent/consent_information.h"
#include "platform/consent/tc_string.h"

#include <array>
#include <memory>
#include <optional>

namespace consent {

/// A loaded consent form. `Show` puts it over every screen; the callback follows once the
/// player has dismissed it, after the answer was written to the application preferences.
class ConsentForm {
public:
    explicit ConsentForm(std::shared_ptr<ConsentInformation::State> state) : state_(std::move(state)) {}
    /// An error when it cannot be shown at once.
    std::optional<FormError> Show(ErrorCallback onDismissed);

private:
    std::shared_ptr<ConsentInformation::State> state_;
};

/// The form while it is shown, on the overlay "ConsentForm": the first page offers accept all,
/// reject all and the choices page; the choices page switches the eleven purposes one by
/// one and confirms them. Page 0 is the first page, 1 the choices.
class ConsentFormPanel : public engine::Component {
public:
    ConsentFormPanel(std::shared_ptr<ConsentInformation::State> state, ErrorCallback onDismissed)
        : state_(std::move(state)), onDismissed_(std::move(onDismissed)) {}

    int page() const { return page_; }
    const std::array<bool, kPurposeCount>& purposes() const { return purposes_; }

    void AcceptAll();
    void RejectAll();
    void ShowChoices();
    void Back();
    /// Purpose 1 to 11.
    void SetPurpose(int purpose, bool on);
    bool Purpose(int purpose) const;
    /// Keeps the purposes as switched.
    void Confirm();

    /// Raised when the page changes, so the look can follow.
    engine::Event<int> pageChanged;

    void ExposeState(nlohmann::json& state) const override;

private:
    void Dismiss(const std::array<bool, kPurposeCount>& purposes, bool specialFeatures);

    std::shared_ptr<ConsentInformation::State> state_;
    ErrorCallback onDismissed_;
    std::array<bool, kPurposeCount> purposes_{};
    int page_ = 0;
    bool dismissed_ = false;
};

}  // namespace consent
