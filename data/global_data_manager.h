#pragma once
#include "data/datos_a_guardar.h"
#include "data/datos_config.h"
#include "data/enm_tipo_juego.h"
#include "data/save_game_manager.h"
#include "engine/scene/component.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace data {

/// The one owner of the player's settings and progress while the game runs. Long-lived: it
/// lives on "GlobalDataContainer" and survives screen changes; a second manager that comes into
/// being removes its own object. On creation it refills the daily tickets and loads both
/// records, in the background when the open screen is "Splash" (poll `DatosInicializados`),
/// at once otherwise. Everything but the background load runs on the main thread.
class GlobalDataManager : public engine::Component {
public:
    /// The registered manager, else one on the open screen, else a new "GlobalDataContainer".
    static GlobalDataManager& Instance();
    static GlobalDataManager* Registered();

    /// The game type chosen on the main menu (JuegoRapido until then).
    static enmTipoJuego TipoJuegoSeleccionado();
    static void SetTipoJuegoSeleccionado(enmTipoJuego tipo);

    /// Hints owned ("hints"); setting does not flush the preference store.
    static int Hints();
    static void SetHints(int hints);
    /// Online tickets ("tickets"); setting flushes the preference store.
    static int Tickets();
    static void SetTickets(int tickets);

    /// Loads a settings file; every failure gives a new record (logged).
    static DatosConfig CargarDatosConfig(const std::string& path);

    /// Both records are in memory; until then the records must not be touched.
    bool DatosInicializados() const;
    /// Loads both records on this thread; nothing happens once loading was started.
    void CargarDatos();
    /// Loads both records on two worker threads and publishes them from a third.
    void CargarDatosAsync();

    // Settings; a change reaches settings.bin at the next GuardarDatosConfig(), or at a clean
    // quit when no screen saved it before (switches on the pause panel, for one).
    bool GameMusic() const { return registros_->config.musica; }
    void SetGameMusic(bool on) { Cambiar(registros_->config.musica, on); }
    bool GameSound() const { return registros_->config.sonido; }
    void SetGameSound(bool on) { Cambiar(registros_->config.sonido, on); }
    /// Empty until a language was chosen.
    const std::string& Idioma() const { return registros_->config.idioma; }
    void SetIdioma(std::string code) { Cambiar(registros_->config.idioma, std::move(code)); }
    bool AyudaDorso() const { return registros_->config.ayudaDorso; }
    void SetAyudaDorso(bool on) { Cambiar(registros_->config.ayudaDorso, on); }

    // Progress.
    std::int32_t CantJugadasHistoricas() const { return registros_->datos.cantJugadasTot; }
    bool RateApp() const { return registros_->datos.muestraRate; }
    /// Saves the progress file.
    void SetRateApp(bool show);
    std::int32_t UltimoNivel() const { return registros_->datos.UltimoNivel(); }
    /// The record of a level code; null when that code was never finished.
    const DatosNiveles* Niveles(std::int32_t numNivel) const;
    /// Best score of a level code, 0 when never finished.
    std::int32_t MejorPuntaje(std::int32_t nivel) const;

    /// True on the first call of the run only.
    bool GetAppStart();
    /// True once ever, at the first opening of the main menu: switches the card-back help
    /// on, sets the rating countdown and saves the settings.
    bool esPrimeraCorrida();
    /// A finished solo game (progressive level or quick game) with its level code.
    void FinNivel(std::int32_t nivel, std::int32_t puntos, std::int32_t estrellas, std::int32_t movimientos);
    /// A finished versus game on this device; makes no level record.
    void FinNivelVsLocal(std::int32_t nivel);
    /// A running game was restarted or left.
    void ActualizarContadorProgaganda();
    /// Sends the highest finished-games milestone reached, once.
    void ControlaEventosJugadas();
    /// Sends `evento` once ever; while the analytics service is not ready it stays pending.
    void EnviarEvento(const std::string& evento);
    /// Whether the main menu offers the rating prompt now.
    bool MuestraRate();
    /// The player postponed the rating prompt: restart the countdown, not again this run.
    void RateLater();
    /// Deletes both files and starts over from new records (saving nothing).
    void DeleteDatos();
    /// Saves the progress file. A failed save (a full disk) leaves the record marked unsaved:
    /// the next save point and a clean quit try again.
    void GuardarDatosLocal();
    void GuardarDatosConfig();
    /// The progress record or the settings hold changes that are not in their files yet.
    bool ProgresoSinGuardar() const { return registros_->datosSinGuardar; }
    bool ConfigSinGuardar() const { return configSinGuardar_; }
    /// A clean quit: saves whichever record still holds unsaved changes.
    void GuardarPendientes();

    const DatosConfig& datosConfig() const { return registros_->config; }
    const DatosAGuardar& datos() const { return registros_->datos; }
    const std::string& rutaSettings() const { return rutaSettings_; }

    void ExposeState(nlohmann::json& state) const override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Filled by the loads (possibly on worker threads) before `inicializados` is published.
    struct Registros {
        DatosConfig config;
        DatosAGuardar datos;
        std::optional<DatosConfig> configCargada;
        std::optional<DatosAGuardar> datosCargados;
        // Set by the loads: a file that exists but could not be read is never written over;
        // a converted record that did not reach the disk is saved at the next save point.
        bool configIlegible = false;
        bool datosIlegibles = false;
        bool datosSinGuardar = false;
        std::atomic<int> cargasPendientes{0};
        std::atomic<bool> inicializados{false};
    };
    static void Publicar(Registros& registros);
    template <class T, class U>
    void Cambiar(T& campo, U&& valor) {
        if (campo == valor) return;
        campo = std::forward<U>(valor);
        configSinGuardar_ = true;
    }

    std::shared_ptr<Registros> registros_ = std::make_shared<Registros>();
    std::string rutaSettings_;
    std::optional<SaveGameManager> saveGameManager_;
    bool isDataInit_ = false;
    bool appStart_ = true;
    bool rateAppActual_ = true;
    bool configSinGuardar_ = false;
};

}  // namespace data
