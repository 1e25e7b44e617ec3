#pragma once
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "ui/subscriptions.h"

namespace engine {
class Label;
}
namespace ui {
class ModalPanel;
}

namespace shell {

class MenuTickets;

/// The online menu ("JuegoOnline_Menu"): shows the player's tickets, opens the ticket menu,
/// says that online play is not in this version, and leads back to "Menu" (its buttons and
/// the back key; the back key closes the ticket menu first). On the node "MenuJuegoOnline".
class MenuJuegoOnline : public engine::Component {
public:
    static constexpr const char* kNombreNodo = "MenuJuegoOnline";

    void AbrirTickets();
    void Volver();
    /// Shows the current ticket count.
    void MostrarTickets();

    void ExposeState(nlohmann::json& state) const override;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::Label> txtTickets_;
    engine::Ref<ui::ModalPanel> panelTickets_;
    ui::Subscriptions subs_;
};

/// The screen's builder (registered as "JuegoOnline_Menu").
void BuildJuegoOnlineMenu(engine::Node& root);

}  // namespace shell
