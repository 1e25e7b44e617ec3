/*
 * Fills and runs the panel that promotes another game. The promotion number is the shared state:
 * SetGame stores it, the picture and name are drawn from it, and it picks the store page when the
 * player accepts. Both buttons act after the button delay and end in CloseMenu, which switches the
 * panel off.
 */
#include "shell/menu_more_games.h"

#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "services/event_ids.h"
#include "services/services_manager.h"
#include "shell/button_sound.h"
#include "shell/store_pages.h"
#include "ui/game_button.h"
#include "ui/modal_panel.h"
#include "ui/parts.h"

#include <nlohmann/json.hpp>

namespace shell {
namespace {

// The position is the promotion number, so this order must match that of the pictures in Iconos
// and in the menu's pormIcons.
constexpr JuegoPromocionado kJuegos[] = {
    {"QA", "Letras Locas", kStoreQA, "UI/promo_qa"},
    {"QB", "Números Zen", kStoreQB, "UI/promo_qb"},
    {"QC", "Bloques", kStoreQC, "UI/promo_qc"},
};

}  // namespace

const JuegoPromocionado& JuegoDePromocion(int gamePromotion) {
    if (gamePromotion == 1) return kJuegos[1];
    if (gamePromotion == 0) return kJuegos[0];
    return kJuegos[2];
}

void MenuMoreGames::Awake() {
    const engine::Node& caja = ui::RequireNode(node(), "Caja");
    Icono = &ui::Require<engine::Image>(caja, "Icono");
    Nombre = &ui::Require<engine::Label>(caja, "Nombre");
    auto& jugar = ui::Require<ui::GameButton>(caja, "LoadMasJuegos");
    subs_.Add(jugar, jugar.onClick, [this] { LoadMasJuegos(); });
    auto& panel = ui::Require<ui::ModalPanel>(node());
    subs_.Add(panel, panel.onClose, [this] { Close(); });
}

void MenuMoreGames::SetGame(int gameID, const std::string& origin) {
    gamePromotion = gameID;
    MostrarJuego();
    services::ServicesManager::Instance().LogEvent(services::EventIds::event_open_mas_juegos,
                                                   {{"event_source", origin}});
}

// The picture changes only if the number has a loaded icon, while the name is always set. With
// three icons, number 7 writes "Bloques" and leaves the former picture standing.
void MenuMoreGames::MostrarJuego() {
    if (engine::Image* icono = Icono.get())
        if (gamePromotion >= 0 && static_cast<std::size_t>(gamePromotion) < Iconos.size() && Iconos[gamePromotion])
            icono->SetSprite(Iconos[gamePromotion]);
    if (engine::Label* nombre = Nombre.get()) nombre->SetText(JuegoDePromocion(gamePromotion).nombre);
}

void MenuMoreGames::LoadMasJuegos() {
    ConDemoraBoton(*this, [this] { InvokeMasJuegos(); });
}

void MenuMoreGames::Close() {
    ConDemoraBoton(*this, [this] { CloseMenu(); });
}

void MenuMoreGames::InvokeMasJuegos() {
    const JuegoPromocionado& juego = JuegoDePromocion(gamePromotion);
    // An empty page opens nothing, yet the event is still sent and the panel still closes.
    const std::string pagina = StorePage(juego.tienda);
    if (!pagina.empty()) engine().OpenURL(pagina);
    services::ServicesManager::Instance().LogEvent(services::EventIds::event_mas_juegos,
                                                   {{"prom_juego", juego.codigo}});
    CloseMenu();
}

void MenuMoreGames::CloseMenu() { node().SetActive(false); }

void MenuMoreGames::ExposeState(nlohmann::json& state) const {
    state["gamePromotion"] = gamePromotion;
    state["prom_juego"] = JuegoDePromocion(gamePromotion).codigo;
}

}  // namespace shell
