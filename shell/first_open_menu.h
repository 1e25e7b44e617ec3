#pragma once
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class Button;
class Node;
class SnapList;
}

namespace shell {

/// The controller of "FirstOpen", the first run's age question: a snapping list of years
/// (a blank entry, 1920 up to two years ago, "--", a blank entry) that starts on "--". OK is
/// touchable only while a year is chosen; the blank entries exist only so that the first and
/// last years can sit in the middle of the list. Every answer stores a non-zero "age" and
/// goes back to "Splash".
class FirstOpenMenu : public engine::Component {
public:
    static constexpr int kPrimerAnio = 1920;

    engine::Ref<engine::Button> OKButton;
    /// One entry of the list; each entry is a copy with its own text.
    engine::Ref<engine::Node> YearPlantilla;
    engine::Ref<engine::SnapList> Content;
    int AnioActual = 0;
    /// Index of the "--" entry.
    int firstPanel = 0;

    /// OK: stores the age of the chosen year. Does nothing unless a year is chosen.
    void AceptAge();
    /// Decline: stores "age" = 1.
    void NoAceptAge();
    /// Opens the privacy policy page (the setting "startup.privacy_policy_url").
    void ShowPrivacyPolicy();

    /// Whether the entry at `index` shows a year.
    bool EsAnio(int index) const;
    int Seleccionado() const;

    void ExposeState(nlohmann::json& state) const override;

protected:
    void Start() override;
    void Update() override;

private:
    void AgregarEntrada(const std::string& texto);
    void Responder(int age, const char* acepta);
};

}  // namespace shell
