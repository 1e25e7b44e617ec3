/*
 * Holds the settings and progress records in memory for the running game and writes them back to
 * disk. Awake claims the single registration, then starts a load that fills staging copies in the
 * shared Registros; Publicar moves those into the live records and raises `inicializados`, which
 * readers poll first. The methods for finished games change the progress record, save it, and then
 * report to analytics. A record whose file could not be read at start stays in memory and marked
 * unsaved, so that file is not written over.
 */
#include "data/global_data_manager.h"

#include "data/daily_tickets.h"
#include "data/preference_keys.h"
#include "data/settings_file.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/atomic_file.h"
#include "platform/analytics/standard_names.h"
#include "platform/consent/application_preferences.h"
#include "services/event_ids.h"
#include "services/services_manager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>
#include <utility>

namespace data {
namespace {

// Set by Awake and cleared by OnDestroy of the same manager; it does not own the object.
GlobalDataManager* registered = nullptr;
// Kept outside the manager, so reading or setting it neither needs nor creates one.
enmTipoJuego tipoJuegoSeleccionado = enmTipoJuego::JuegoRapido;

using services::EventIds;

// The analytics service when it is ready, else null: nothing is logged otherwise. Without a
// registered manager the service was never started, so asking creates none.
services::ServicesManager* Servicio() {
    auto* servicios = services::ServicesManager::Registered();
    return servicios && servicios->Disponible() ? servicios : nullptr;
}

std::int32_t RemoteRatingInterval() { return services::ServicesManager::PartidasRate(); }

}  // namespace

GlobalDataManager* GlobalDataManager::Registered() { return registered; }

GlobalDataManager& GlobalDataManager::Instance() {
    if (registered) return *registered;
    auto& eng = engine::Engine::Current();
    if (auto* found = eng.FindComponent<GlobalDataManager>()) return *found;
    auto& node = eng.persistentRoot().CreateChild("GlobalDataContainer");
    return node.AddComponent<GlobalDataManager>();
}

enmTipoJuego GlobalDataManager::TipoJuegoSeleccionado() { return tipoJuegoSeleccionado; }
void GlobalDataManager::SetTipoJuegoSeleccionado(enmTipoJuego tipo) { tipoJuegoSeleccionado = tipo; }

int GlobalDataManager::Hints() { return engine::Engine::Current().preferences().GetInt(pref::HINTS, 0); }

void GlobalDataManager::SetHints(int hints) { engine::Engine::Current().preferences().SetInt(pref::HINTS, hints); }

int GlobalDataManager::Tickets() { return engine::Engine::Current().preferences().GetInt(pref::TICKETS, 0); }

void GlobalDataManager::SetTickets(int tickets) {
    auto& preferences = engine::Engine::Current().preferences();
    preferences.SetInt(pref::TICKETS, tickets);
    preferences.Save();
}

DatosConfig GlobalDataManager::CargarDatosConfig(const std::string& path) { return LoadSettingsFile(path); }

// A duplicate leaves before `saveGameManager_` is filled and before it is registered. Its loads
// and progress saves therefore do nothing, and its OnDestroy neither saves nor clears the
// registration of the first manager.
void GlobalDataManager::Awake() {
    rutaSettings_ = engine().dataDir().string() + "/settings.bin";
    if (registered && registered != this) {
        node().Destroy();
        return;
    }
    registered = this;
    engine().DontDestroyOnLoad(node());

    saveGameManager_.emplace(engine().dataDir(), SaveGameManager::RatingInterval{}, engine().readOnly());
    if (!engine().readOnly()) {
        const auto& saves = *saveGameManager_;
        // Must come before the loads start: these may run on worker threads and may write a
        // converted record into the same directory. In read-only mode the directory is left alone.
        engine::RemoveLeftoverTemps(engine().dataDir(), {saves.rutaDatos().filename().string(),
                                                         saves.rutaDatos().filename().string() + ".bak",
                                                         saves.rutaSettings().filename().string(),
                                                         consent::ApplicationPreferences::File(engine()).filename().string()});
    }
    registros_->inicializados.store(false, std::memory_order_release);
    engine().SetKeepScreenAwake(true);
    if (!engine().readOnly()) RefillDailyTickets(engine().preferences(), LocalDateTime::Now());
    // The splash screen can wait for DatosInicializados(), so loading goes to the workers there.
    // Another screen may read the records straight away, so they are loaded before Awake returns.
    if (engine().screens().currentName() == "Splash") CargarDatosAsync();
    else CargarDatos();
}

void GlobalDataManager::OnDestroy() {
    // A duplicate that removes itself must not unregister the real manager.
    if (registered != this) return;
    // The engine ends (a clean quit): nothing the player did may stay only in memory.
    if (DatosInicializados()) GuardarPendientes();
    registered = nullptr;
}

// Tries again what an earlier save left marked. A record whose file was unreadable goes through
// the same refusal as before and stays marked.
void GlobalDataManager::GuardarPendientes() {
    if (registros_->datosSinGuardar) {
        engine::Log::Info("saving the progress that could not be saved before");
        GuardarDatosLocal();
    }
    if (configSinGuardar_) GuardarDatosConfig();
}

// The acquire pairs with the release store in Publicar: a thread that reads true here also sees
// the finished records and their flags.
bool GlobalDataManager::DatosInicializados() const { return registros_->inicializados.load(std::memory_order_acquire); }

// `isDataInit_` is shared with CargarDatosAsync, so whichever of the two runs first makes later
// calls to either do nothing. It means loading has started, not that the records are ready.
void GlobalDataManager::CargarDatos() {
    if (isDataInit_ || !saveGameManager_) return;
    isDataInit_ = true;
    registros_->configCargada = LoadSettingsFile(rutaSettings_, &registros_->configIlegible);
    auto report = saveGameManager_->LoadGameDataReport();
    registros_->datosCargados = std::move(report.datos);
    registros_->datosIlegibles = report.unreadable;
    registros_->datosSinGuardar = report.unsaved;
    // Runs on the calling thread, so the records are ready when this returns.
    Publicar(*registros_);
}

void GlobalDataManager::CargarDatosAsync() {
    if (isDataInit_ || !saveGameManager_) return;
    isDataInit_ = true;
    // The jobs share the records (not the manager), so they may outlive it safely.
    auto registros = registros_;
    // Set before either job is submitted, since a quick job could otherwise count down from 0 and
    // publishing would not be triggered.
    registros->cargasPendientes.store(2, std::memory_order_relaxed);
    engine::WorkerPool& pool = engine().workers();
    // Whichever load ends last hands the publishing to a third job.
    auto terminar = [&pool](const std::shared_ptr<Registros>& r) {
        // fetch_sub returns the value before the subtraction: the first load to end gets 2 and
        // does nothing, the second gets 1 and submits Publicar. With acq_rel the second also sees
        // what the first wrote.
        if (r->cargasPendientes.fetch_sub(1, std::memory_order_acq_rel) == 1) pool.Submit([r] { Publicar(*r); });
    };
    // The path is captured by value, and the save manager likewise in the next job, because `this`
    // may be gone when they run.
    pool.Submit([registros, terminar, ruta = rutaSettings_] {
        // An exception must not skip terminar(): the counter would stay above 0 and the game would
        // wait for the records without end. After a throw the staging copy is still empty, so
        // Publicar falls back to a new record.
        try {
            registros->configCargada = LoadSettingsFile(ruta, &registros->configIlegible);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Error loading config data: ") + e.what() + "; using the defaults");
        }
        terminar(registros);
    });
    pool.Submit([registros, terminar, saves = *saveGameManager_] {
        try {
            auto report = saves.LoadGameDataReport();
            registros->datosCargados = std::move(report.datos);
            registros->datosIlegibles = report.unreadable;
            registros->datosSinGuardar = report.unsaved;
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Error loading game data: ") + e.what() + "; starting from a new record");
        }
        terminar(registros);
    });
}

// Works on the shared records alone, so it can run after the manager is gone. An empty staging
// copy gives a default record.
void GlobalDataManager::Publicar(Registros& r) {
    r.config = r.configCargada ? std::move(*r.configCargada) : DatosConfig{};
    r.datos = r.datosCargados ? std::move(*r.datosCargados) : DatosAGuardar{};
    r.configCargada.reset();
    r.datosCargados.reset();
    // Has to be the last step. Raised earlier, it would let the main thread read records that are
    // still being moved.
    r.inicializados.store(true, std::memory_order_release);
}

void GlobalDataManager::SetRateApp(bool show) {
    registros_->datos.muestraRate = show;
    GuardarDatosLocal();
}

// The pointer leads into the map itself. Later insertions leave it valid, but DeleteDatos replaces
// the map and ends its life.
const DatosNiveles* GlobalDataManager::Niveles(std::int32_t numNivel) const {
    const auto& niveles = registros_->datos.datosNiveles;
    const auto it = niveles.find(numNivel);
    return it == niveles.end() ? nullptr : &it->second;
}

std::int32_t GlobalDataManager::MejorPuntaje(std::int32_t nivel) const {
    const DatosNiveles* record = Niveles(nivel);
    return record ? record->puntuacionMaxima : 0;
}

// exchange hands back the old value while storing false, so the first call gets true and later
// ones false.
bool GlobalDataManager::GetAppStart() { return std::exchange(appStart_, false); }

bool GlobalDataManager::esPrimeraCorrida() {
    auto& preferences = engine().preferences();
    if (preferences.GetInt(pref::FIRST_OPEN, 0) != 0) return false;
    preferences.SetInt(pref::FIRST_OPEN, 1);
    preferences.Save();
    registros_->config.ayudaDorso = true;
    registros_->datos.partidasHastaRate = RemoteRatingInterval();
    GuardarDatosConfig();
    return true;
}

// Updates the level record and the totals, saves, and then reports. Saving first puts the result
// on disk before analytics is involved; EnviarEvento saves again itself when it has marked an
// event as sent.
void GlobalDataManager::FinNivel(std::int32_t nivel, std::int32_t puntos, std::int32_t estrellas,
                                 std::int32_t movimientos) {
    DatosAGuardar& d = registros_->datos;
    auto [it, nuevo] = d.datosNiveles.try_emplace(nivel);
    DatosNiveles& record = it->second;
    Incrementar(record.cantJugadasHistoricas);
    record.ultimaJugada = LocalDateTime::Now();
    record.puntuacionUltima = puntos;
    // Counts down to 0 and stops there; at 0 MuestraRate() offers the prompt. Nothing is counted
    // once the prompt is switched off.
    if (d.muestraRate && d.partidasHastaRate > 0) --d.partidasHastaRate;
    record.puntuacionMaxima = std::max(record.puntuacionMaxima, puntos);
    record.estrellas = std::max(record.estrellas, estrellas);
    // The fewest moves any game on this code needed (0: none recorded yet), for the level map
    // and the results to show.
    if (movimientos > 0 && (record.movimientos <= 0 || movimientos < record.movimientos))
        record.movimientos = movimientos;
    Incrementar(d.jugadasPropaganda);
    Incrementar(d.cantJugadasTot);
    GuardarDatosLocal();

    if (auto* servicio = Servicio())
        servicio->LogEvent(analytics::kEventLevelEnd, {{analytics::kParameterLevel, nivel},
                                                       {analytics::kParameterScore, puntos},
                                                       {"Stars", estrellas},
                                                       {"Moves", movimientos}});
    ControlaEventosJugadas();

    // Unlike ControlaEventosJugadas, this tries every threshold reached: with 12 as the last level
    // both event_level_5 and event_level_10 go to EnviarEvento, which drops those already sent.
    // One that stayed pending gets another try at the next finished game.
    const std::int32_t ultimo = d.UltimoNivel();
    for (const auto& [umbral, evento] :
         {std::pair{5, EventIds::event_level_5}, std::pair{10, EventIds::event_level_10},
          std::pair{20, EventIds::event_level_20}, std::pair{50, EventIds::event_level_50},
          std::pair{80, EventIds::event_level_80}})
        if (ultimo >= umbral) EnviarEvento(evento);
}

void GlobalDataManager::FinNivelVsLocal(std::int32_t nivel) {
    DatosAGuardar& d = registros_->datos;
    if (d.muestraRate && d.partidasHastaRate > 0) --d.partidasHastaRate;
    Incrementar(d.cantJugadasTot);
    Incrementar(d.jugadasPropaganda);
    GuardarDatosLocal();
    if (auto* servicio = Servicio())
        servicio->LogEvent(EventIds::event_levelEndVs, {{analytics::kParameterLevelName, std::to_string(nivel)}});
    ControlaEventosJugadas();
}

// Raises the advertising counter but not `cantJugadasTot`, so a game that was broken off does not
// bring a milestone nearer.
void GlobalDataManager::ActualizarContadorProgaganda() {
    Incrementar(registros_->datos.jugadasPropaganda);
    GuardarDatosLocal();
}

// The table must run from the highest threshold down, because the first match ends the search; in
// rising order the entry for 1 would match at once. With 60 games just event_jugadas_50 is tried,
// and a lower milestone that was still pending is passed over.
void GlobalDataManager::ControlaEventosJugadas() {
    const std::int32_t t = registros_->datos.cantJugadasTot;
    for (const auto& [umbral, evento] :
         {std::pair{200, EventIds::event_jugadas_200}, std::pair{100, EventIds::event_jugadas_100},
          std::pair{50, EventIds::event_jugadas_50}, std::pair{20, EventIds::event_jugadas_20},
          std::pair{10, EventIds::event_jugadas_10}, std::pair{1, EventIds::event_jugadas_1}}) {
        if (t >= umbral) {
            EnviarEvento(evento);
            return;
        }
    }
}

// The name joins the list after LogEvent, and the list is then saved, so the event is not repeated
// in a later run. A null list, as an old record may have, becomes an empty one first.
void GlobalDataManager::EnviarEvento(const std::string& evento) {
    auto& enviados = registros_->datos.EventosEnviados;
    if (!enviados) enviados.emplace();
    if (std::find(enviados->begin(), enviados->end(), evento) != enviados->end()) return;
    auto* servicio = Servicio();
    if (!servicio) return;  // stays pending for the next trigger
    servicio->LogEvent(evento);
    enviados->push_back(evento);
    GuardarDatosLocal();
}

// A shorter remote interval takes effect at once: with 10 games left and an interval of 3, the
// countdown drops to 3 and is saved. A longer one leaves the running countdown alone.
bool GlobalDataManager::MuestraRate() {
    DatosAGuardar& d = registros_->datos;
    if (!d.muestraRate || !rateAppActual_) return false;
    const std::int32_t r = RemoteRatingInterval();
    if (r < d.partidasHastaRate) {
        d.partidasHastaRate = r;
        GuardarDatosLocal();
    }
    return d.partidasHastaRate == 0;
}

void GlobalDataManager::RateLater() {
    registros_->datos.partidasHastaRate = RemoteRatingInterval();
    GuardarDatosLocal();
    // Held in memory, not in the record: it blocks the prompt for the rest of this run even if the
    // countdown reaches 0 again.
    rateAppActual_ = false;
}

void GlobalDataManager::DeleteDatos() {
    if (engine::Engine::Current().readOnly()) return;
    if (saveGameManager_) saveGameManager_->ClearGameData();
    std::error_code ec;
    // remove() also returns false when there was no file, which is no error; `ec` tells the two
    // cases apart.
    if (!std::filesystem::remove(rutaSettings_, ec) && ec)
        engine::Log::Error("Error deleting config data: " + ec.message());
    registros_->config = DatosConfig{};
    registros_->datos = DatosAGuardar{};
    // The marks belong to the old files. Left set, the unreadable ones would go on refusing to
    // save the new records.
    registros_->configIlegible = registros_->datosIlegibles = registros_->datosSinGuardar = false;
    configSinGuardar_ = false;
}

void GlobalDataManager::GuardarDatosLocal() {
    if (!saveGameManager_ || engine::Engine::Current().readOnly()) return;
    if (registros_->datosIlegibles) {
        registros_->datosSinGuardar = true;
        engine::Log::Warning("progress not saved: " + saveGameManager_->rutaDatos().string() +
                             " could not be read at start and is not written over");
        return;
    }
    // Takes the outcome of this attempt, so a save that succeeds clears the mark of an earlier
    // failure.
    registros_->datosSinGuardar = !saveGameManager_->SaveGameData(registros_->datos);
}

void GlobalDataManager::GuardarDatosConfig() {
    if (engine::Engine::Current().readOnly()) return;
    if (registros_->configIlegible) {
        configSinGuardar_ = true;
        engine::Log::Warning("settings not saved: " + rutaSettings_ + " could not be read at start and is not written over");
        return;
    }
    // A returned value is the error text; an empty result means the settings were written.
    if (auto error = SaveSettingsFile(rutaSettings_, registros_->config)) {
        engine::Log::Error("Error saving config data: " + *error);
        configSinGuardar_ = true;
        return;
    }
    configSinGuardar_ = false;
}

void GlobalDataManager::ExposeState(nlohmann::json& state) const {
    const bool ready = DatosInicializados();
    state["DatosInicializados"] = ready;
    state["TipoJuegoSeleccionado"] = static_cast<int>(tipoJuegoSeleccionado);
    // Until publication the worker threads may still be writing the records, so nothing is read
    // from them.
    if (!ready) return;
    state["UltimoNivel"] = UltimoNivel();
    state["cantJugadasTot"] = registros_->datos.cantJugadasTot;
    state["partidasHastaRate"] = registros_->datos.partidasHastaRate;
}

}  // namespace data
