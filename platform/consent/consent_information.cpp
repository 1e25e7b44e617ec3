/*
 * Plays the part of a consent SDK by answering from settings and stored preferences. Update fills
 * the shared State in a posted task, LoadForm then creates a form holding the same State, and the
 * form marks it as obtained when answered. Callers therefore wait for the update callback before
 * loading, and for the load callback before showing. Reset returns both the preferences and the
 * State to the point before the first update.
 */
#include "platform/consent/consent_information.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "platform/consent/application_preferences.h"
#include "platform/consent/consent_form.h"
#include "platform/consent/consent_state.h"
#include "platform/consent/tcf_keys.h"

namespace consent {
namespace {

// The four explicit settings win over whatever was stored. "auto" and unrecognised values both
// reach the stored status, the latter after a warning.
ConsentStatus StatusFromSettings(engine::Engine& engine) {
    const std::string setting = engine.settings().GetString("consent.status");
    if (setting == "not_required") return ConsentStatus::NotRequired;
    if (setting == "required") return ConsentStatus::Required;
    if (setting == "obtained") return ConsentStatus::Obtained;
    if (setting == "unknown") return ConsentStatus::Unknown;
    if (setting != "auto") engine::Log::Warning("consent: unknown consent.status '" + setting + "', taken as auto");
    // A consent given in an earlier run is kept; until then the form is required.
    const int kept = ApplicationPreferences(engine).GetInt(ConsentInformation::kKeptStatusKey);
    // Only the stored number 3 counts as an answer; any other value asks for the form again.
    return kept == static_cast<int>(ConsentStatus::Obtained) ? ConsentStatus::Obtained : ConsentStatus::Required;
}

// Has no "auto" case and does not consult the preferences, so answering the form leaves this
// requirement unchanged.
PrivacyOptionsRequirementStatus PrivacyFromSettings(engine::Engine& engine) {
    const std::string setting = engine.settings().GetString("consent.privacy_options");
    if (setting == "not_required") return PrivacyOptionsRequirementStatus::NotRequired;
    if (setting == "required") return PrivacyOptionsRequirementStatus::Required;
    if (setting != "unknown")
        engine::Log::Warning("consent: unknown consent.privacy_options '" + setting + "', taken as unknown");
    return PrivacyOptionsRequirementStatus::Unknown;
}

}  // namespace

// Step "load" reads "consent.fail_load". The setting is optional, hence the test for its presence
// before reading it.
std::string ConsentInformation::State::Failure(const std::string& step) const {
    const std::string name = "consent.fail_" + step;
    return engine.settings().Has(name) ? engine.settings().GetString(name) : std::string();
}

void ConsentInformation::State::Later(std::function<void()> fn) const { engine.mainLoop().Post(std::move(fn)); }

// Codes are 1 for update, 2 for load and 3 for any other step. "load" with "at_once" reads "the
// load step failed at once (setting consent.fail_load)".
FormError InjectedError(const std::string& step, const std::string& when) {
    const int code = step == "update" ? 1 : (step == "load" ? 2 : 3);
    return {code, "the " + step + " step failed " + (when == "at_once" ? "at once" : "on completion") +
                      " (setting consent.fail_" + step + ")"};
}

ConsentInformation::ConsentInformation(engine::Engine& engine, FormViewBuilder view)
    : state_(std::make_shared<State>(State{engine, std::move(view)})) {}

ConsentInformation::~ConsentInformation() = default;

// An immediate failure returns before anything is posted, so the caller gets either the returned
// error or a call to onDone, not both.
std::optional<FormError> ConsentInformation::Update(const RequestParameters& parameters, ErrorCallback onDone) {
    const std::string failure = state_->Failure("update");
    if (failure == "at_once") return InjectedError("update", failure);
    if (parameters.tagForUnderAgeOfConsent) engine::Log::Info("consent: request tagged for users under the age of consent");
    // Holding the shared pointer keeps the State alive if this object is destroyed before the task
    // runs. The State has only a reference to the engine, which must outlive the task.
    state_->Later([state = state_, failure, onDone = std::move(onDone)] {
        // A failed refresh leaves the results of an earlier successful one in force.
        if (failure == "on_completion") {
            onDone(InjectedError("update", failure));
            return;
        }
        // All three fields are set before onDone runs, so the callback may read the status or load
        // a form straight away.
        state->status = StatusFromSettings(state->engine);
        state->privacy = PrivacyFromSettings(state->engine);
        state->updated = true;
        onDone(std::nullopt);
    });
    return std::nullopt;
}

ConsentStatus ConsentInformation::GetConsentStatus() const { return state_->status; }

PrivacyOptionsRequirementStatus ConsentInformation::GetPrivacyOptionsRequirementStatus() const {
    return state_->privacy;
}

// False until an update has succeeded, whatever the setting says. LoadForm does not consult this,
// so callers ask first.
bool ConsentInformation::IsConsentFormAvailable() const {
    return state_->updated && state_->engine.settings().GetBool("consent.form_available");
}

std::optional<FormError> ConsentInformation::LoadForm(LoadCallback onLoaded) {
    const std::string failure = state_->Failure("load");
    if (failure == "at_once") return InjectedError("load", failure);
    state_->Later([state = state_, failure, onLoaded = std::move(onLoaded)] {
        // The updated flag is read when the task runs, not when LoadForm is called, so an update
        // finishing in between is enough. A missing update and an injected failure both report
        // code 2.
        if (failure == "on_completion" || !state->updated) {
            onLoaded(nullptr, failure.empty() ? FormError{2, "no consent information: update it first"}
                                              : InjectedError("load", failure));
            return;
        }
        // Every load makes a new form, and all of them share one State.
        onLoaded(std::make_unique<ConsentForm>(state), std::nullopt);
    });
    return std::nullopt;
}

// Stored keys go first, then the values in memory. The view builder stays, but LoadForm reports an
// error until another update succeeds.
void ConsentInformation::Reset() {
    ApplicationPreferences prefs(state_->engine);
    for (const char* key : tcf::ALL_KEYS) prefs.store().DeleteKey(key);
    prefs.store().DeleteKey(kKeptStatusKey);
    prefs.store().Save();
    state_->updated = false;
    state_->status = ConsentStatus::Unknown;
    state_->privacy = PrivacyOptionsRequirementStatus::Unknown;
}

}  // namespace consent
