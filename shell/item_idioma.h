#pragma once
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

#include <string>

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace shell {

class UIIdioma;

/// One row of the language panel: the language's name in capitals, its flag and the mark of
/// the current language. Its parts are the children "TextoIdioma", "Flag" and "Selected".
class ItemIdioma : public engine::CloneableComponent<ItemIdioma> {
public:
    engine::Ref<engine::Label> TextoIdioma;
    engine::Ref<engine::Image> Flag;
    engine::Ref<engine::Node> Selected;
    std::string CodigoIdioma;
    engine::Ref<UIIdioma> PanelIdioma;

    /// Finds the parts among the node's children (after a copy of the template); false,
    /// logged with the missing part's name, when one is not there.
    bool BuscarPartes();
    /// The row's button: switches the panel to this row's language.
    void SetIdioma();

    void ExposeState(nlohmann::json& state) const override;
};

}  // namespace shell
