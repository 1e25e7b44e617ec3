#pragma once
#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

#include <string>

namespace share {

/// The phone's share sheet, on the desktop: the shared text goes on the system clipboard
/// (SDL_SetClipboardText) and a short toast says so at the bottom of the screen. Without a
/// video subsystem (headless runs) the text is only kept, so scripts can read it in `dump`.
/// Long-lived: `Instance()` returns the registered one or makes "ShareSheet". Main thread.
class ShareSheet : public engine::Component {
public:
    static constexpr double kToastSeconds = 2.5;  ///< real time, so a pause does not freeze it

    static ShareSheet& Instance();
    static ShareSheet* Registered();

    /// Shares `text`; `toast` is the line shown afterwards (empty: no toast). Subject, link and
    /// title have no place on the desktop and are kept for the dump only.
    void Share(const std::string& text, const std::string& toast, const std::string& subject = "",
               const std::string& link = "", const std::string& title = "");

    const std::string& lastText() const { return lastText_; }
    /// The last text reached the system clipboard.
    bool onClipboard() const { return onClipboard_; }
    int shares() const { return shares_; }

    void ExposeState(nlohmann::json& state) const override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowToast(const std::string& text);
    engine::Routine HideToastLater(engine::Ref<engine::Node> toast);

    std::string lastText_, lastSubject_, lastLink_, lastTitle_;
    bool onClipboard_ = false;
    int shares_ = 0;
    engine::Ref<engine::Node> toast_;
};

}  // namespace share
