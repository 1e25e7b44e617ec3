#pragma once
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "ui/build.h"

#include <string>

namespace engine {
class Label;
}

namespace ui {

/// A modal panel: a full-screen veil that dims the screen and takes every touch (except on
/// the nodes let through), a light box "Caja" in the middle laid out as a column that grows
/// with its content, its title "Caja/Titulo" first, and optionally a close button
/// "Caja/BotonCerrar" in the box's top-right corner, which raises `onClose`. It fades in when
/// shown (in real time, so it also opens at time scale 0). Built hidden.
///
/// A panel component (UIPauseGame, ...) goes on the same node and adds its content to `box()`.
class ModalPanel : public engine::Component {
public:
    engine::Event<> onClose;

    void Show();
    void Hide();
    bool shown() const;
    Node& box() const { return *box_.get(); }
    engine::Label& title() const { return *title_.get(); }
    /// Touches on `node` (a button under the veil, such as the one that opened the panel)
    /// pass the veil.
    void LetThrough(Node& node);

    void ExposeState(nlohmann::json& state) const override;

private:
    friend ModalPanel& Modal(Node&, const std::string&, const std::string&, float, bool);
    engine::Ref<Node> box_;
    engine::Ref<engine::Label> title_;
};

/// Builds a modal panel `name` under `canvas` with the title of `titleKey` and a box `width`
/// wide; `closeButton` adds "Caja/BotonCerrar".
ModalPanel& Modal(Node& canvas, const std::string& name, const std::string& titleKey, float width,
                  bool closeButton = false);

}  // namespace ui
