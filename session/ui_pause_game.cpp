#include "session/ui_pause_game.h"

#include "data/global_data_manager.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "services/event_ids.h"
#include "services/services_manager.h"
#include "session/game_screen_layout.h"
#include "session/i_level_manager.h"
#include "shell/sound_manager.h"
#include "ui/toggle_button.h"

namespace session {

void UIPauseGame::init(ILevelManager& lmanager) {
    manager_ = &lmanager;
    managerAlive_ = dynamic_cast<engine::Component*>(&lmanager);
}

ILevelManager* UIPauseGame::ObjetoLevelManager() const {
    if (!manager_) return nullptr;
    if (dynamic_cast<engine::Component*>(manager_) && !managerAlive_) return nullptr;
    return manager_;
}

void UIPauseGame::OnEnable() {
    if (!mostrado_) {
        mostrado_ = true;
        data::GlobalDataManager& datos = data::GlobalDataManager::Instance();
        if (datos.DatosInicializados()) {
            if (auto* sonido = BotonSonido.get()) sonido->SetValor(datos.GameSound());
            if (auto* musica = BotonMusica.get()) musica->SetValor(datos.GameMusic());
        }
    }
    services::ServicesManager::Instance().LogEvent(services::EventIds::event_open_pause);
}

void UIPauseGame::Continuar() {
    if (ILevelManager* m = ObjetoLevelManager()) m->Continuar();
}

void UIPauseGame::Reintentar() {
    if (ILevelManager* m = ObjetoLevelManager()) m->Reintentar(false);
}

void UIPauseGame::MenuPrincipal() {
    if (ILevelManager* m = ObjetoLevelManager()) m->MenuPrincipal(false);
}

void UIPauseGame::ToggleMusica() {
    auto* boton = BotonMusica.get();
    if (!boton) return;
    boton->Toggle();
    shell::SoundManager& sonido = shell::SoundManager::Instance();
    sonido.SetGameMusic(boton->Valor());
    sonido.PlayBoton();
}

void UIPauseGame::ToggleSonido() {
    auto* boton = BotonSonido.get();
    if (!boton) return;
    boton->Toggle();
    shell::SoundManager& sonido = shell::SoundManager::Instance();
    sonido.SetGameSound(boton->Valor());
    sonido.PlayBoton();
}

namespace {

constexpr engine::Vec2 kCentro{0.5f, 0.5f};

// A round switch with its caption "Texto" under it.
ui::ToggleButton& Interruptor(engine::Node& caja, const std::string& name, const std::string& textKey,
                                 const std::string& on, const std::string& off, float x, float y) {
    engine::Button& boton = BotonIcono(caja, name, on, kCentro, {x, y}, {150, 150});
    engine::Node& node = boton.node();
    auto& toggle = node.AddComponent<ui::ToggleButton>();
    toggle.ImagenOn = Arte(on);
    toggle.ImagenOff = Arte(off);
    toggle._valor = true;
    engine::Node& texto = node.CreateChild("Texto");
    texto.AddComponent<engine::RectTransform>().Place({0.5f, 0}, {0, -12}, {280, 56});
    texto.GetComponent<engine::RectTransform>()->SetPivot({0.5f, 1});
    engine::Label& label = TextoLocalizado(texto, "Caption", textKey, 40, estilo::kTintaSuave);
    label.SetBold(true);
    return toggle;
}

}  // namespace

UIPauseGame& BuildPausePanel(engine::Node& canvas) {
    PanelModal p = Panel(canvas, "UIPauseGame", "Pausa.Titulo", {840, 1180});
    auto& pausa = p.panel->AddComponent<UIPauseGame>();
    engine::Ref<UIPauseGame> ref(&pausa);
    const auto bind = [ref](engine::Button& boton, void (UIPauseGame::*accion)()) {
        boton.onClick.Add([ref, accion] {
            if (UIPauseGame* u = ref.get()) (u->*accion)();
        });
    };
    engine::Node& caja = *p.caja;
    bind(BotonTexto(caja, "BotonContinuar", "Pausa.Continuar", kCentro, {0, 250}, {600, 150}, EstiloBoton::Verde),
         &UIPauseGame::Continuar);
    bind(BotonTexto(caja, "BotonReintentar", "Pausa.Reintentar", kCentro, {0, 80}, {600, 150}, EstiloBoton::Naranja),
         &UIPauseGame::Reintentar);
    bind(BotonTexto(caja, "BotonMenu", "Pausa.Menu", kCentro, {0, -90}, {600, 150}, EstiloBoton::Naranja),
         &UIPauseGame::MenuPrincipal);
    ui::ToggleButton& musica = Interruptor(caja, "BotonMusica", "Pausa.Musica", "UI/music_on", "UI/music_off", -150, -300);
    ui::ToggleButton& sonido = Interruptor(caja, "BotonSonido", "Pausa.Sonido", "UI/sound_on", "UI/sound_off", 150, -300);
    bind(*musica.node().GetComponent<engine::Button>(), &UIPauseGame::ToggleMusica);
    bind(*sonido.node().GetComponent<engine::Button>(), &UIPauseGame::ToggleSonido);
    pausa.BotonMusica = &musica;
    pausa.BotonSonido = &sonido;
    return pausa;
}

}  // namespace session
