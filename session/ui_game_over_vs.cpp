/*
 * Fills the results panel of a two-sided game from two scores. SetFinJuego derives everything from
 * comparing them: the pictures, the verdict key and its colour. The widgets and textures are
 * public fields set from outside, and a missing widget is skipped.
 */
#include "session/ui_game_over_vs.h"

#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "platform/i18n/localization.h"
#include "ui/screen_names.h"

#include <nlohmann/json.hpp>

namespace session {

void UIGameOverVs::SetFinJuego(int Score1, int Score2) {
    if (auto* t = txtScore1.get()) t->SetText(std::to_string(Score1));
    if (auto* t = txtScore2.get()) t->SetText(std::to_string(Score2));
    // The slots stay hidden until there is a result to show (not after a time limit).
    if (auto* p = Player1.get()) {
        // Each side loses just when strictly behind, so 5 to 5 gives both the Win picture.
        p->SetSprite(Score1 < Score2 ? Loose : Win);
        p->node().SetActive(true);
    }
    if (auto* p = Player2.get()) {
        p->SetSprite(Score2 < Score1 ? Loose : Win);
        p->node().SetActive(true);
    }
    veredicto_ = Score1 > Score2 ? kBlueWin : Score2 > Score1 ? kRedWin : kTie;
    if (auto* t = txtWin.get()) {
        t->SetColor(Score1 > Score2 ? ColorGanaAzul : Score2 > Score1 ? ColorGanaRojo : ColorEmpate);
        // With a binding the label is given the key; without one the text is looked up once, in
        // the current language.
        if (auto* binding = t->node().GetComponent<i18n::LocalizedLabel>())
            binding->SetKey(veredicto_);
        else
            t->SetText(i18n::Localization::Instance().Text(veredicto_));
    }
}

void UIGameOverVs::Volver() {
    // Time scale belongs to the engine, so it is reset before leaving; otherwise the next screen
    // would inherit a stopped or slowed clock.
    engine().SetTimeScale(1);
    engine().screens().Load(ui::screen::kDeckMulti);
}

void UIGameOverVs::ExposeState(nlohmann::json& state) const {
    const auto lado = [](const engine::Ref<engine::Image>& slot, const engine::TexturePtr& win) -> std::string {
        const auto* image = slot.get();
        // An empty string means no picture has been set yet.
        if (!image || !image->sprite()) return "";
        return image->sprite() == win ? "Win" : "Loose";
    };
    state["veredicto"] = veredicto_;
    state["Player1"] = lado(Player1, Win);
    state["Player2"] = lado(Player2, Win);
}

}  // namespace session
