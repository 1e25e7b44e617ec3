#pragma once
#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

#include <string>
#include <vector>

namespace services {
class ConsentManager;
}
namespace util {
class Barra;
}

namespace shell {

class UpdateManager;

/// The controller of "Splash": on the first run it sends the player to "FirstOpen"; otherwise
/// it brings the services and the player data up in a fixed order while `progress` fills
/// (analytics, data, language, update check, consent, ads, deck catalogue) and then loads
/// "Menu" in the background. The long-lived managers exist from here on.
class SplashScreen : public engine::Component {
public:
    static constexpr double kEsperaServicio = 0.3;  ///< seconds between two checks
    static constexpr int kEsperasServicio = 50;     ///< 15 s in all
    static constexpr int kFrameRate = 30;

    engine::Ref<util::Barra> progress;
    engine::Ref<services::ConsentManager> ConsentManager;
    /// Taken from the same object when the screen opens; none skips the update check.
    engine::Ref<UpdateManager> updateManager;

    /// Each step's real time from the start of the run, in order (the start-up timeline).
    struct Paso {
        std::string nombre;
        double segundos;
    };
    const std::vector<Paso>& pasos() const { return pasos_; }
    /// Every value the bar was given, in order, without repeats.
    const std::vector<float>& valores() const { return valores_; }

    void ExposeState(nlohmann::json& state) const override;

protected:
    void Start() override;

private:
    engine::Routine Inicializar();
    engine::Routine EsperarServicios();
    void ElegirIdioma();
    engine::Routine CargarMenu();
    void SetProgress(float valor);
    void Marcar(const std::string& paso);

    std::vector<Paso> pasos_;
    std::vector<float> valores_;
};

}  // namespace shell
