#pragma once
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "ui/subscriptions.h"

#include <string>
#include <vector>

namespace shell {

/// The language panel: one row per language of the string tables, in their order, each with
/// its name in capitals, its flag from "Flags/Banderas" and a mark on the current one.
/// Choosing a row switches the game's language, saves it in settings.bin and closes the panel.
class UIIdioma : public engine::Component {
public:
    struct Idioma {
        std::string codigo;  ///< "es"
        std::string texto;   ///< "ESPAÑOL"
    };

    /// The row template (a hidden node with an `ItemIdioma`) and the node the rows go under.
    engine::Ref<engine::Node> ItemIdiomaPlantilla;
    engine::Ref<engine::Node> PanelContenedor;
    std::vector<Idioma> Idiomas;

    /// Raised after a language was chosen, with its code.
    engine::Event<const std::string&> idiomaElegido;

    void Show();
    bool shown() const;
    /// Hides at once (the back key).
    void Hide();
    void CambiaIdioma(const std::string& code);
    void CloseSettingsIdioma();

    void ExposeState(nlohmann::json& state) const override;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void CrearFilas();
    bool filasCreadas_ = false;
    ui::Subscriptions subs_;
};

}  // namespace shell
