#pragma once
#include "platform/consent/consent_information.h"

#include <string>

namespace engine {
class Engine;
}

namespace consent {

/// What the SDK and its forms share. Internal to the consent stand-in.
struct ConsentInformation::State {
    engine::Engine& engine;
    FormViewBuilder view;
    bool updated = false;
    ConsentStatus status = ConsentStatus::Unknown;
    PrivacyOptionsRequirementStatus privacy = PrivacyOptionsRequirementStatus::Unknown;

    /// The failure set for `step` ("update", "load", "show"): "at_once", "on_completion" or "".
    std::string Failure(const std::string& step) const;
    /// Runs `fn` on the main thread at the start of the next frame.
    void Later(std::function<void()> fn) const;
};

/// The error an injected failure of `step` reports.
FormError InjectedError(const std::string& step, const std::string& when);

}  // namespace consent
