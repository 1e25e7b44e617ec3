#pragma once
#include "decks/content_manager.h"
#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "ui/subscriptions.h"

#include <memory>

namespace engine {
class Button;
class Image;
class Label;
class Node;
}  // namespace engine

namespace decks {

/// The no-internet panel "No_Internet_Master" of the deck screens, on a `ui::ModalPanel`. A
/// retry waits up to ten seconds for a network (testing it eleven times), runs one download
/// pass of the catalogue while a bar and a count show how far it has got, and then opens
/// "M_Deck"; without a network the retry button comes back. The panel cannot be closed while
/// a retry runs (its close button is disabled then).
class MenuNoInternet : public engine::Component {
public:
    static constexpr int kEsperasRed = 10;     ///< waits between the network tests
    static constexpr double kEsperaRed = 1.0;  ///< seconds of scaled time per wait
    static constexpr float kGiroRueda = 240;   ///< degrees per second of the waiting wheel

    engine::Ref<engine::Node> RetryButton;
    /// The waiting indicator, shown while a retry runs: a wheel, the bar and the count.
    engine::Ref<engine::Node> Wait;
    /// True while a retry runs.
    bool block = false;

    void Reintentar();
    /// Hides the panel, unless a retry runs.
    void CloseMenu();

    /// How far the retry's download pass has got; null before the pass starts.
    const DownloadProgress* progreso() const { return progreso_.get(); }

    void ExposeState(nlohmann::json& state) const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    engine::Routine RetryRoutine();
    void SetBlock(bool on);

    ui::Subscriptions subs_;
    engine::Ref<engine::Node> rueda_;
    engine::Ref<engine::Image> barra_;
    engine::Ref<engine::Label> texto_;
    engine::Ref<engine::Button> cerrar_;
    std::shared_ptr<DownloadProgress> progreso_;
    int pruebasRed_ = 0;  // network tests of the last retry
};

}  // namespace decks
