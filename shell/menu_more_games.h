#pragma once
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "ui/subscriptions.h"

#include <string>
#include <vector>

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace shell {

/// One of the maker's other games that the menu promotes.
struct JuegoPromocionado {
    const char* codigo;   ///< "QA", "QB", "QC": the analytics code
    const char* nombre;   ///< the game's name, the same in every language
    const char* tienda;   ///< the setting with its store page
    const char* icono;    ///< its picture in the packed resources
};

/// Promotion number n: 1 is QB, 0 is QA, any other number QC.
const JuegoPromocionado& JuegoDePromocion(int gamePromotion);

/// The promotion panel: the promoted game's picture and name, a button to its store page
/// and a close button, both with the button-sound delay.
class MenuMoreGames : public engine::Component {
public:
    int gamePromotion = 0;
    /// The panel's picture of the game and its name (optional parts).
    engine::Ref<engine::Image> Icono;
    engine::Ref<engine::Label> Nombre;
    /// One picture per promotion number, as the menu's `pormIcons`.
    std::vector<engine::TexturePtr> Iconos;

    /// Chooses the game to promote; `origin` ("on_start", "porm_button") goes with the event.
    void SetGame(int gameID, const std::string& origin);
    void LoadMasJuegos();
    void Close();
    /// Opens the promoted game's store page, sends "MasJuegos", hides the panel.
    void InvokeMasJuegos();
    void CloseMenu();

    void ExposeState(nlohmann::json& state) const override;

protected:
    void Awake() override;
    void OnEnable() override { MostrarJuego(); }

private:
    void MostrarJuego();
    ui::Subscriptions subs_;
};

}  // namespace shell
