/*
 * Puts shared text on the SDL clipboard and shows a timed toast, through one registered component.
 * Share() records its arguments, tries the clipboard, then builds the toast node under the
 * engine's overlay root; a routine destroys that node after kToastSeconds. The registered pointer
 * is set in Awake and cleared in OnDestroy, and ExposeState reports the outcome of the last call.
 */
#include "platform/share/share_sheet.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/shapes.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"

#include <SDL.h>
#include <nlohmann/json.hpp>

namespace share {
namespace {
ShareSheet* registered = nullptr;

constexpr engine::Vec2 kToastSize{900, 150};
constexpr float kToastFromBottom = 260;
constexpr float kToastFont = 44;
}  // namespace

ShareSheet* ShareSheet::Registered() { return registered; }

ShareSheet& ShareSheet::Instance() {
    if (registered) return *registered;
    auto& eng = engine::Engine::Current();
    // Finds a component that exists but has not registered itself in Awake yet, so that a second
    // one is not created.
    if (auto* found = eng.FindComponent<ShareSheet>()) return *found;
    return eng.persistentRoot().CreateChild("ShareSheet").AddComponent<ShareSheet>();
}

void ShareSheet::Awake() {
    // A later duplicate removes its own node and leaves the first registered.
    if (registered && registered != this) {
        node().Destroy();
        return;
    }
    registered = this;
    engine().DontDestroyOnLoad(node());
}

void ShareSheet::OnDestroy() {
    // A duplicate being destroyed must not clear the pointer to the registered one.
    if (registered == this) registered = nullptr;
    if (engine::Node* toast = toast_.get()) toast->Destroy();
}

void ShareSheet::Share(const std::string& text, const std::string& toast, const std::string& subject,
                       const std::string& link, const std::string& title) {
    lastText_ = text;
    lastSubject_ = subject;
    lastLink_ = link;
    lastTitle_ = title;
    ++shares_;
    // Cleared first, so a failed or skipped copy does not keep the true of an earlier call.
    onClipboard_ = false;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        engine::Log::Info("share: no display, the text is not put on a clipboard: " + text);
    } else if (SDL_SetClipboardText(text.c_str()) != 0) {
        engine::Log::Warning(std::string("share: cannot put the text on the clipboard: ") + SDL_GetError());
    } else {
        onClipboard_ = true;
        engine::Log::Info("share: text on the clipboard: " + text);
    }
    if (!toast.empty()) ShowToast(toast);
}

void ShareSheet::ShowToast(const std::string& text) {
    if (engine::Node* old = toast_.get()) old->Destroy();
    // Above every screen but without an Overlay, so touches still reach the screen.
    auto root = std::make_unique<engine::Node>("ShareToast");
    root->SetScreenSpace(true);
    root->AddComponent<engine::Canvas>();
    engine::Node& box = root->CreateChild("Caja");
    auto& rect = box.AddComponent<engine::RectTransform>();
    rect.Place({0.5f, 0}, {0, kToastFromBottom}, kToastSize);
    auto& background = box.AddComponent<engine::Image>(engine::RoundedRectTexture(96, 40), engine::Color{0.1f, 0.1f, 0.14f, 0.88f});
    background.SetType(engine::ImageType::Sliced);
    // Matches the 40 given to RoundedRectTexture, so the corners keep their shape when the image
    // is stretched to the toast's size.
    background.SetBorder({40, 40, 40, 40});
    background.SetRaycastTarget(false);
    engine::Node& caption = box.CreateChild("Texto");
    caption.AddComponent<engine::RectTransform>().SetMargins({30, 10, 30, 10});
    auto& label = caption.AddComponent<engine::Label>(text, kToastFont);
    label.SetShrinkToFit(true);
    engine::Node& shown = engine().overlayRoot().AddChild(std::move(root));
    toast_ = &shown;
    // The routine gets its own reference, not toast_. With toasts at 0 s and 1 s, the first timer
    // ends at 2.5 s and finds its node gone, while the second toast stays until 3.5 s.
    StartRoutine(HideToastLater(&shown));
}

engine::Routine ShareSheet::HideToastLater(engine::Ref<engine::Node> toast) {
    co_await engine::WaitRealSeconds(kToastSeconds);
    if (engine::Node* n = toast.get()) n->Destroy();
}

void ShareSheet::ExposeState(nlohmann::json& state) const {
    state["lastText"] = lastText_;
    state["onClipboard"] = onClipboard_;
    state["shares"] = shares_;
    state["toast"] = toast_ ? true : false;
}

}  // namespace share
