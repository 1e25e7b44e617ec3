#pragma once
#include "engine/core/event.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

#include <string>

namespace engine {
class Image;
class Label;
class Node;
}  // namespace engine

namespace session {

/// The results panel of a versus game: both scores, the verdict, and a win or lose picture
/// for each side; Rematch and Home go to the controller (`onRematch`, `onHome`), Volver goes
/// back to the versus deck choice itself.
class UIGameOverVs : public engine::Component {
public:
    static constexpr const char* kBlueWin = "GameOverVs.BlueWin";
    static constexpr const char* kRedWin = "GameOverVs.RedWin";
    static constexpr const char* kTie = "GameOverVs.Tie";

    engine::Event<> onRematch;
    engine::Event<> onHome;

    engine::Ref<engine::Label> txtScore1;
    engine::Ref<engine::Label> txtScore2;
    /// The verdict; it follows language changes.
    engine::Ref<engine::Label> txtWin;
    engine::TexturePtr Win;
    engine::TexturePtr Loose;
    engine::Ref<engine::Image> Player1;
    engine::Ref<engine::Image> Player2;
    /// The verdict's colour for a blue win, a red win and a tie.
    engine::Color ColorGanaAzul{0.10f, 0.25f, 0.62f, 1};
    engine::Color ColorGanaRojo{0.62f, 0.11f, 0.17f, 1};
    engine::Color ColorEmpate{0.20f, 0.13f, 0.45f, 1};

    /// Fills the panel: the scores as decimal text, `Loose` for a side with fewer points than
    /// the other and `Win` otherwise (both on a tie), and the verdict.
    void SetFinJuego(int Score1, int Score2);
    /// The verdict's text key after `SetFinJuego` (empty before).
    const std::string& veredicto() const { return veredicto_; }

    /// Back to the versus deck choice "M_Deck_Multi".
    void Volver();

    void ExposeState(nlohmann::json& state) const override;

private:
    std::string veredicto_;
};

}  // namespace session
