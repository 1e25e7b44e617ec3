/*
 * Plays whole games without a window, through simulated touches and back keys, and compares what
 * the game shows, stores and logs with its own count. Create brings up one engine and finds out
 * what can be played; Play then takes one game by index through StartGame, PlayBoard, the checks
 * and the results buttons. Frames run through Frame, which also measures the current game's
 * playing time. What the player expects is kept in Game, and a mismatch during play ends that
 * game. Close shuts the engine down and checks what reached the disk.
 */
#include "app/lib/soak_player.h"

#include "app/lib/screens.h"
#include "board/memory_card.h"
#include "board/tablero_fichas.h"
#include "data/global_data_manager.h"
#include "data/save_game_manager.h"
#include "data/settings_file.h"
#include "decks/content_manager.h"
#include "engine/automation/script_runner.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/atomic_file.h"
#include "engine/audio/audio_mixer.h"
#include "engine/ui/label.h"
#include "platform/ads/ad_settings.h"
#include "platform/ads/rewarded_video.h"
#include "services/ads_control.h"
#include "services/remote_keys.h"
#include "services/services_manager.h"
#include "session/level_item_list.h"
#include "session/level_manager.h"
#include "session/level_manager_vs.h"
#include "session/score_rules.h"
#include "session/ui_game_over.h"
#include "session/ui_game_over_vs.h"
#include "session/ui_pause_game.h"
#include "shell/sound_manager.h"
#include "ui/scene_param.h"
#include "ui/screen_names.h"
#include "ui/toggle_button.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <deque>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>

namespace app {

// The log sink and the player share this ring. The sink holds its own shared_ptr, so the ring
// outlives the player if the sink does; take the mutex before touching the lines.
struct SoakPlayer::LogRing {
    static constexpr std::size_t kLines = 40;
    std::mutex mutex;
    std::deque<std::string> lines;
};

namespace {

constexpr const char* kPausa = "MainCanvas/UIPauseGame";
constexpr const char* kBotonPausa = "MainCanvas/SafeArea/Encabezado/BotonPausa";
constexpr const char* kBotonHint = "MainCanvas/SafeArea/Encabezado/Booster_Lupa";
constexpr const char* kMenuHint = "MainCanvas/MenuHint";
constexpr const char* kVideo = "RewardedVideo";
constexpr const char* kCerrarVideo = "RewardedVideo/Content/Header/Close";
constexpr const char* kMovimientos = "MainCanvas/SafeArea/Encabezado/Marcadores/Movimientos/Valor";

constexpr float kTapStep = 1.0f / 30.0f;  // a finger on the glass for one frame
constexpr float kWaitStep = 0.2f;         // frames while cards move or a mismatch shows
constexpr std::uint64_t kMaxFramesPerGame = 60'000;

// Scrambles the bits so that neighbouring inputs, such as two game indexes in a row, give
// unrelated results. Unsigned arithmetic wraps, so overflow is part of the calculation.
std::uint64_t Mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

bool Visible(engine::Engine& eng, const std::string& path) {
    const engine::Node* n = eng.FindNode(path);
    return n && n->activeInHierarchy();
}

// The whole text must be one integer: "12 " and "1,200" give nullopt, while zero and negative
// numbers are accepted.
std::optional<int> Number(const std::string& text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The text for a missing label is one that Number cannot parse, so a lost label turns up as "no
// number" in the checks instead of a null access.
std::string LabelText(const engine::Ref<engine::Label>& label) {
    const engine::Label* l = label.get();
    return l ? l->text() : "<no label>";
}

std::string Print(const std::optional<int>& n) { return n ? std::to_string(*n) : "no number"; }

const char* Name(session::enmEstadoJuego e) { return session::Nombre(e); }

const char* OnOff(bool on) { return on ? "on" : "off"; }

std::string Counter(const char* name, long long got, long long expected) {
    return std::string(name) + " is " + std::to_string(got) + ", expected " + std::to_string(expected);
}

}  // namespace

// Gives texts such as "level 7" or "versus board 3 on X". A type other than "normal" and "vs"
// reads as a quick board, and the deck is left out when the plan names none.
std::string SoakGame::Describe() const {
    std::string text = tJuego == "normal" ? "level " + std::to_string(nivel)
                                          : (tJuego == "vs" ? "versus board " : "quick board ") + std::to_string(nivel);
    if (!tema.empty()) text += " on " + tema;
    return text;
}

// Everything the player knows about the game it is playing.
struct SoakPlayer::Game {
    SoakGame plan;
    SoakReport report;
    std::mt19937_64 rng;
    bool versus = false;
    // A copy of the progress record taken once the screen is open and before play; the checks at
    // the end work out their expected values from it.
    data::DatosAGuardar before;
    int hintsBefore = 0;
    bool servicesReady = false;

    // The board in play (a restart deals a new one) and what its listeners saw.
    engine::Ref<board::TableroFichas> board;
    engine::Event<int, int, int, int>::Token seen{};
    engine::Event<int>::Token turned{};
    // firstCodigo is -1 while no first card of a move is open; turn is the side whose go it is.
    int moves = 0, pairs = 0, firstCodigo = -1, turn = 0;
    std::array<int, 2> sidePairs{};
    // A lower and an upper bound, since a change of state inside a frame cannot be timed more
    // finely than the frame. CheckFinished turns them into the range the time bonus may lie in.
    double activeMin = 0, activeMax = 0;  // seconds of play, within a frame at each change
    int hintDisplays = 0;
    int hintsEarned = 0;  // added by watched videos
    bool quit = false;
    // How well this player remembers faces and how long it thinks: scores and stars vary.
    double skill = 0.75;
    float thinkMax = 1.2f;

    // The listeners capture this object, so they must come off the board before it goes away.
    ~Game() { Detach(); }
    void Detach() {
        // The handle reads null once the board is gone, and then there is nothing left to remove.
        if (board::TableroFichas* t = board.get()) {
            t->CartaSeleccionada.Remove(seen);
            t->InicioTurno.Remove(turned);
        }
        board.reset();
    }
    // Starts the count for a new deal. The hint counts and the report are left alone because they
    // cover the whole game, restarts included.
    void Attach(board::TableroFichas& t) {
        Detach();
        board = &t;
        moves = pairs = turn = 0;
        firstCodigo = -1;
        sidePairs = {};
        activeMin = activeMax = 0;
        // A move is counted on its second card. Codes 5 and 5 give one move and one pair for the
        // side in turn; codes 5 and 8 give one move and no pair. Either way firstCodigo goes back
        // to -1 for the next move.
        seen = t.CartaSeleccionada.Add([this](int, int, int nroCarta, int codigo) {
            if (nroCarta == 1) {
                firstCodigo = codigo;
                return;
            }
            ++moves;
            if (codigo == firstCodigo) {
                ++pairs;
                ++sidePairs[static_cast<std::size_t>(turn & 1)];
            }
            firstCodigo = -1;
        });
        turned = t.InicioTurno.Add([this](int side) { turn = side; });
    }
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; }
    // Gives 0 to n - 1, so n must be at least 1; the distribution does not allow an empty range.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    void Mismatch(const std::string& what) { report.mismatches.push_back(what); }
};

SoakPlayer::~SoakPlayer() {
    if (logSink_ >= 0) engine::Log::RemoveSink(logSink_);
}

// On failure returns null with the reason in *error, and the half-built player is destroyed on the
// way out. The steps depend on each other: the screens need the engine, and the player data must
// be loaded before its settings are read and the decks are brought up.
std::unique_ptr<SoakPlayer> SoakPlayer::Create(const std::filesystem::path& executable,
                                               const std::filesystem::path& dataDir, std::uint64_t seed,
                                               std::string* error) {
    std::unique_ptr<SoakPlayer> p(new SoakPlayer());  // NOLINT: private constructor
    p->seed_ = seed;
    p->dataDir_ = dataDir;
    p->log_ = std::make_shared<LogRing>();
    // Captures the ring and not the player, and drops the oldest line once there are more than 40.
    p->logSink_ = engine::Log::AddSink([ring = p->log_](const engine::Log::Line& line) {
        std::lock_guard lock(ring->mutex);
        ring->lines.push_back(std::string(engine::ToString(line.level)) + ": " + line.message);
        if (ring->lines.size() > LogRing::kLines) ring->lines.pop_front();
    });
    engine::EngineOptions options;
    options.executable = executable;
    options.dataDir = dataDir;
    options.writeLogFile = false;
    options.seed = seed;
    auto backend = std::make_unique<engine::HeadlessBackend>(kTapStep);
    // Kept because the engine takes over the backend, while the player still has to change the
    // length of a frame. The pointer is good only as long as the engine lives.
    p->backend_ = backend.get();
    p->engine_ = engine::Engine::Create(options, std::move(backend), error);
    if (!p->engine_) return nullptr;
    auto& eng = *p->engine_;
    // The count is kept beside the name so that opening the same screen again can be told from its
    // being open already.
    eng.screens().opened.Add([raw = p.get()](const std::string& name) {
        ++raw->openings_;
        raw->lastOpened_ = name;
    });
    RegisterScreens(eng);

    // What the start-up sequence brings up before the menus, prompts left out.
    auto& servicios = services::ServicesManager::Instance();
    servicios.InitServicios();
    // 450 frames of 1/30 s are 15 s. Running out of them is not an error: Play asks for each game
    // whether the services are available and leaves out the event checks that need them.
    for (int i = 0; i < 450 && !(servicios.Estado() != services::enmEstadoServicios::NoInicializado &&
                                 servicios.RemoteConfigLoaded());
         ++i)
        p->Frame();
    auto& datos = data::GlobalDataManager::Instance();
    // 900 frames are 30 s, and here running out is fatal, since the checks compare against the
    // player data.
    for (int i = 0; i < 900 && !datos.DatosInicializados(); ++i) p->Frame();
    if (!datos.DatosInicializados()) {
        *error = "the player data did not load";
        return nullptr;
    }
    // From here on these two hold what the player expects the settings to be. Switches flips them
    // with each tap, and the checks compare the game against them.
    p->musica_ = datos.GameMusic();
    p->sonido_ = datos.GameSound();
    services::AdsControl::Instance().InitAdsControl();
    bool downloaded = false;
    // Added before InitContent so that an early completion is not missed. It captures a local by
    // reference and must therefore be removed before this function returns.
    const auto token = decks::ContentManager::OnContentDownloadCompleted.Add([&downloaded] { downloaded = true; });
    auto& content = decks::ContentManager::Instance();
    content.InitContent();
    p->backend_->SetStep(kWaitStep);
    // The longer step makes 3000 frames cover 600 s. If the pass has not ended by then, the decks
    // already available are used.
    for (int i = 0; i < 3000 && !downloaded; ++i) p->Frame();
    p->backend_->SetStep(kTapStep);
    decks::ContentManager::OnContentDownloadCompleted.Remove(token);
    for (const auto& deck : content.Decks)
        if (deck.Estado == decks::enmDeckStatus::Disponible) p->decks_.push_back(deck.key);

    const auto niveles = session::LoadLevelList(eng.resources(), session::kLevelListPath);
    const auto rapidos = session::LoadLevelList(eng.resources(), session::kJuegoRapidoListPath);
    p->levels_ = static_cast<int>(niveles.list.levelList.size());
    p->boards_ = static_cast<int>(rapidos.list.levelList.size());
    // GameAt divides by the number of decks and by the length of the cycle, so an empty list must
    // be refused here.
    if (p->levels_ == 0 || p->boards_ == 0 || p->decks_.empty()) {
        *error = "nothing to play: " + std::to_string(p->levels_) + " levels, " + std::to_string(p->boards_) +
                 " quick boards, " + std::to_string(p->decks_.size()) + " decks on the device";
        return nullptr;
    }
    // A level names its own deck, so each of those decks must be present; quick and versus boards
    // choose from decks_ and need no such check.
    for (const auto& level : niveles.list.levelList)
        if (std::find(p->decks_.begin(), p->decks_.end(), level.tema) == p->decks_.end()) {
            *error = "the deck '" + level.tema + "' of level " + std::to_string(level.levelNumber) +
                     " is not on the device after the download pass";
            return nullptr;
        }
    return p;
}

// Depends only on the seed, the index and the lists from Create. With 100 levels and 20 boards a
// cycle is 140 games: index 0 is level 1, 100 is quick board 1, 120 is versus board 1 and 140 is
// level 1 again. The index must not be negative.
SoakGame SoakPlayer::GameAt(int index) const {
    const int cycle = levels_ + 2 * boards_;
    const int k = index % cycle;
    SoakGame g;
    // Uses the full index and not the place in the cycle, so a board that comes round again can
    // get another deck.
    const std::string deck = decks_[Mix(seed_ ^ Mix(static_cast<std::uint64_t>(index))) % decks_.size()];
    if (k < levels_) {
        g = {ui::screen::kProgresivo, "normal", k + 1, ""};
    } else if (k < levels_ + boards_) {
        g = {ui::screen::kProgresivo, "rapido", k - levels_ + 1, deck};
    } else {
        g = {ui::screen::kMultijugador, "vs", k - levels_ - boards_ + 1, deck};
    }
    return g;
}

// A frame that is active at both ends counts towards both bounds, one that changes state only
// towards the upper one. If a game is active over two frames of 0.2 s and ends in a third, it
// lasted between 0.4 and 0.6 s.
void SoakPlayer::Frame() {
    session::ControladorNivel* before = current_ ? Controller() : nullptr;
    const bool activeBefore = before && before->EstadoJuego == session::enmEstadoJuego::Activo;
    engine_->Frame();
    ++frames_;
    if (!current_) return;
    session::ControladorNivel* after = Controller();
    // The old controller may be gone after the frame, so its pointer is only compared here and not
    // followed.
    const bool activeAfter = after == before && after && after->EstadoJuego == session::enmEstadoJuego::Activo;
    const double dt = engine_->time().deltaTime;
    if (activeBefore && activeAfter) current_->activeMin += dt;
    if (activeBefore || activeAfter) current_->activeMax += dt;
}

void SoakPlayer::Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
}

// True means the touch was sent, not that the button reacted; callers check the effect themselves.
// Press and release go into separate frames so that the game gets to see both.
bool SoakPlayer::TapNode(const std::string& path) {
    engine::Node* node = engine_->FindNode(path);
    if (!node || !node->activeInHierarchy()) return false;
    float x = 0, y = 0;
    engine::NodeScreenCenter(*engine_, *node, &x, &y);
    engine_->input().PushTouchDown(0, {x, y});
    Frame();
    engine_->input().PushTouchUp(0, {x, y});
    Frame();
    return true;
}

// The caller must read openings_ before the action that opens the screen. Read afterwards, the
// count would already include the opening and the wait would run out. A screen that has opened by
// now returns true without another frame.
bool SoakPlayer::UntilOpened(const std::string& screen, int since, double seconds) {
    const double until = engine_->time().realTime + seconds;
    while (!(openings_ > since && lastOpened_ == screen)) {
        if (engine_->time().realTime >= until) return false;
        Frame();
    }
    return true;
}

// Looks the node up by name on each call, because a restart replaces the controller and a stored
// pointer would go stale. Null means that no game screen is open.
session::ControladorNivel* SoakPlayer::Controller() const {
    for (const char* name : {session::LevelManager::kNombreNodo, "LevelManagerVs"})
        if (engine::Node* n = engine_->FindNode(name))
            if (auto* c = n->GetComponent<session::ControladorNivel>()) return c;
    return nullptr;
}

// Runs frames until the game on the open screen plays (after a restart as well).
bool SoakPlayer::StartGame(Game& g) {
    // 1200 frames are the 40 s named in the message only at the step of 1/30 s, which the callers
    // set beforehand.
    for (int i = 0; i < 1200; ++i) {
        session::ControladorNivel* c = Controller();
        if (c && c->EstadoJuego == session::enmEstadoJuego::Activo && c->tablero.get()) {
            g.Attach(*c->tablero.get());
            return true;
        }
        if (c && !c->errorNivel().empty()) {
            g.Mismatch("the game did not start: " + c->errorNivel());
            return false;
        }
        // Impatient players press back during the set-up and the countdown: nothing happens.
        if (g.Chance(0.01)) {
            engine_->input().PushBack();
            ++g.report.backKeys;
        }
        Frame();
    }
    g.Mismatch("the game did not start within 40 s");
    return false;
}

// Needs a live board, which PlayBoard has just confirmed. The first card of a move is picked at
// random. For the second, the player finds the match with probability g.skill and otherwise keeps
// its random pick, which may still happen to be right.
void SoakPlayer::TapCard(Game& g) {
    board::TableroFichas& t = *g.board.get();
    std::vector<board::MemoryCard*> faceDown;
    for (board::MemoryCard* card : t.Cards())
        if (!card->isTurned) faceDown.push_back(card);
    if (faceDown.empty()) {
        Frame();
        return;
    }
    board::MemoryCard* target = faceDown[static_cast<std::size_t>(g.Pick(static_cast<int>(faceDown.size())))];
    if (g.firstCodigo >= 0 && g.Chance(g.skill))
        for (board::MemoryCard* card : faceDown)
            if (card->codigo == g.firstCodigo) target = card;
    // Cards are placed in the world and not in the UI, so the camera gives the touch point and
    // TapNode is not used.
    const engine::Vec2 at = engine_->camera().WorldToScreen(target->node().position().xy());
    backend_->SetStep(kTapStep);
    engine_->input().PushTouchDown(0, at);
    Frame();
    engine_->input().PushTouchUp(0, at);
    Frame();
}

// Called while a game is active. It may come back with a new deal, with g.quit set or with a
// mismatch, so the caller must look at the last two before playing on.
void SoakPlayer::Interrupt(Game& g) {
    session::ControladorNivel& c = *Controller();
    backend_->SetStep(kTapStep);
    // Reads c, which belongs to the screen open at entry. The branches that open another screen
    // therefore return without calling this.
    const auto expect = [&](bool ok, const std::string& after, const std::string& expected) {
        if (ok) return true;
        g.Mismatch("after " + after + " the game is " + Name(c.EstadoJuego) + " with the pause panel " +
                   (Visible(*engine_, kPausa) ? "shown" : "hidden") + ", time scale " +
                   std::to_string(engine_->time().timeScale) + "; expected " + expected);
        return false;
    };
    const auto paused = [&] {
        return c.EstadoJuego == session::enmEstadoJuego::Pausado && Visible(*engine_, kPausa) &&
               engine_->time().timeScale == 0;
    };
    const auto playing = [&] {
        return c.EstadoJuego == session::enmEstadoJuego::Activo && !Visible(*engine_, kPausa) &&
               engine_->time().timeScale == 1;
    };

    // 0 is the pause button, 1 the back key and 2 a hint; versus games draw from the first two
    // only.
    const int kind = g.Pick(g.versus ? 2 : 3);
    if (kind == 2) {  // a hint: a display of every face while hints last, else the hint panel
        // Read before the tap, because a hint that is shown is spent at once: with 2 left the
        // count must be 1 right after it.
        const int hints = data::GlobalDataManager::Hints();
        if (!TapNode(kBotonHint)) return;
        ++g.report.hints;
        auto* lm = dynamic_cast<session::LevelManager*>(&c);
        if (hints > 0) {
            ++g.hintDisplays;
            if (!lm || !lm->mostrandoHint() || data::GlobalDataManager::Hints() != hints - 1)
                g.Mismatch("a hint with " + std::to_string(hints) + " left shows no display or does not spend one");
            // The display lasts a few real seconds.
            backend_->SetStep(kWaitStep);
            // The wait allows one second more than the display should last, so a display that
            // hangs ends as a mismatch and not as an endless loop.
            const double until = engine_->time().realTime + session::LevelManager::kSegundosHint + 1;
            while (c.EstadoJuego != session::enmEstadoJuego::Activo && engine_->time().realTime < until) Frame();
            backend_->SetStep(kTapStep);
            expect(playing(), "the hint display", "Activo");
            return;
        }
        if (!Visible(*engine_, kMenuHint)) {
            g.Mismatch("a hint with none left does not open the hint panel");
            return;
        }
        Frames(g.Pick(10));
        // True means the reward has closed the panel and play goes on. False leaves the panel to
        // be closed below, unless a mismatch was noted.
        if (g.Chance(0.4) && WatchVideo(g, c)) return;
        if (!g.report.mismatches.empty()) return;
        if (g.Chance(0.5)) {
            engine_->input().PushBack();
            ++g.report.backKeys;
            Frame();
        } else {
            TapNode(std::string(kMenuHint) + "/Caja/BotonCerrar");
        }
        for (int i = 0; i < 30 && c.EstadoJuego != session::enmEstadoJuego::Activo; ++i) Frame();
        expect(playing() && !Visible(*engine_, kMenuHint), "closing the hint panel", "Activo, hint panel hidden");
        return;
    }

    ++g.report.pauses;
    if (kind == 0) {
        TapNode(kBotonPausa);
    } else {
        engine_->input().PushBack();
        ++g.report.backKeys;
        Frame();
    }
    if (!expect(paused(), kind == 0 ? "the pause button" : "the back key in play", "Pausado, time scale 0"))
        return;
    // One frame of 1 to 20 tap steps, at most about 0.67 s. If the game counted this time as play,
    // its clock would drift from the player's own bounds.
    backend_->SetStep(static_cast<float>(g.Pick(20) + 1) * kTapStep);
    Frame();  // time passes while paused: none of it is play
    backend_->SetStep(kTapStep);
    if (g.Chance(0.3)) {
        Switches(g, c);
        if (!g.report.mismatches.empty()) return;
    }

    // One draw decides: 0 to 11 restarts, 12 to 14 leaves for the menu, and the other 85 in 100
    // resume in one of three ways.
    const int how = g.Pick(100);
    const std::string caja = std::string(kPausa) + "/Caja/";
    if (how < 12) {  // restart: a new deal of the same game
        // Read before the tap, since the same screen opens again and only the count shows it.
        const int since = openings_;
        TapNode(caja + "BotonReintentar");
        if (!UntilOpened(g.plan.screen, since, 5)) {
            g.Mismatch("restart from the pause panel does not open " + g.plan.screen + " again");
            return;
        }
        ++g.report.restarts;
        // The result can be ignored: a failed start has already noted its mismatch, which
        // PlayBoard looks for.
        StartGame(g);
        return;
    }
    if (how < 15) {  // leave for the main menu
        const int since = openings_;
        TapNode(caja + "BotonMenu");
        if (!UntilOpened(ui::screen::kMenu, since, 5)) g.Mismatch("the menu button of the pause panel does not open the menu");
        g.quit = true;
        g.report.quit = true;
        return;
    }
    const int resume = g.Pick(3);
    if (resume == 0) {
        TapNode(kBotonPausa);
    } else if (resume == 1) {
        TapNode(caja + "BotonContinuar");
    } else {
        engine_->input().PushBack();
        ++g.report.backKeys;
        Frame();
    }
    expect(playing(), resume == 0 ? "the pause button while paused" : resume == 1 ? "Continuar" : "the back key while paused",
           "Activo, time scale 1");
}

// Returns an empty string when the volumes are as expected, otherwise a text for the mismatch.
// While a video shows, music and effects must both be at the off level whatever the settings say.
std::string SoakPlayer::Levels(bool video) const {
    if (!shell::SoundManager::Registered()) return "";  // nothing has set the levels yet
    using shell::SoundManager;
    const auto level = [video](bool on) { return on && !video ? SoundManager::VOLUME_ON_DB : SoundManager::VOLUME_OFF_DB; };
    float music = 1, fx = 1;
    engine_->audio().GetFloat("MusicVolume", &music);
    engine_->audio().GetFloat("FxVolume", &fx);
    std::ostringstream m;
    if (music != level(musica_) || fx != level(sonido_))
        m << "the mixer has music at " << music << " dB and effects at " << fx << " dB, expected " << level(musica_)
          << " and " << level(sonido_);
    const float adVolume = sonido_ ? SoundManager::AD_VOLUME_ON : SoundManager::AD_VOLUME_OFF;
    if (!video && ads::AdSettings::PlaybackVolume() != adVolume)
        m << (m.tellp() > 0 ? "; " : "") << "the videos play at volume " << ads::AdSettings::PlaybackVolume()
          << ", expected " << adVolume;
    return m.str();
}

// A few taps on the pause panel's switches: each flips its setting at once and the mixer
// follows; the game stays paused and its clock stands still.
void SoakPlayer::Switches(Game& g, session::ControladorNivel& c) {
    const std::string caja = std::string(kPausa) + "/Caja/";
    // Compared for exact equality after the taps, so even one frame of play counted during the
    // pause is noticed.
    const float clock = c.TiempoSegundos;
    const int taps = 1 + g.Pick(3);
    for (int i = 0; i < taps; ++i) {
        const bool music = g.Chance(0.5);
        const char* what = music ? "music" : "sound";
        if (!TapNode(caja + (music ? "BotonMusica" : "BotonSonido"))) {
            g.Mismatch(std::string("the pause panel shows no ") + what + " switch");
            return;
        }
        ++g.report.switches;
        // Stays set for the player's whole life; from now on CheckDisk and Close insist on a
        // settings file.
        settingsTouched_ = true;
        // A reference to the member, so the flip below also changes what later games expect.
        bool& expected = music ? musica_ : sonido_;
        expected = !expected;
        const session::UIPauseGame* pausa = c.PausaUI.get();
        const ui::ToggleButton* toggle = pausa ? (music ? pausa->BotonMusica : pausa->BotonSonido).get() : nullptr;
        const auto& datos = data::GlobalDataManager::Instance();
        const bool stored = music ? datos.GameMusic() : datos.GameSound();
        if (!toggle || toggle->Valor() != expected || stored != expected)
            g.Mismatch(std::string("after a tap on the ") + what + " switch it shows " +
                       (toggle ? OnOff(toggle->Valor()) : "nothing") + " and the setting is " + OnOff(stored) +
                       ", expected " + OnOff(expected));
        if (const std::string levels = Levels(false); !levels.empty())
            g.Mismatch(std::string("after a tap on the ") + what + " switch " + levels);
    }
    if (c.TiempoSegundos != clock || c.EstadoJuego != session::enmEstadoJuego::Pausado ||
        engine_->time().timeScale != 0)
        g.Mismatch("the switches of the pause panel let the game go on: " + std::string(Name(c.EstadoJuego)) +
                   ", time scale " + std::to_string(engine_->time().timeScale));
}

// The hint panel's video, ended one of three ways: watched to the end (the reward's hints are
// added, the panel closes, play goes on), closed early, or failed while showing (nothing is
// added, the panel stays). The game's clock stands still throughout, scaled time and the
// sound only while the video shows. True when play goes on.
bool SoakPlayer::WatchVideo(Game& g, session::ControladorNivel& c) {
    auto& ads = services::AdsControl::Instance();
    const float clock = c.TiempoSegundos;
    // Notes only the first thing found wrong. The time scale must be 0 exactly when video is true:
    // the hint panel pauses the game but, unlike the pause panel, leaves scaled time running.
    const auto still = [&](const std::string& when, bool video) {
        std::string wrong;
        if (c.TiempoSegundos != clock) wrong = "its clock ran from " + std::to_string(clock) + " to " + std::to_string(c.TiempoSegundos);
        else if (c.EstadoJuego != session::enmEstadoJuego::Pausado) wrong = std::string("it is ") + Name(c.EstadoJuego);
        else if (video != (engine_->time().timeScale == 0))
            wrong = "the time scale is " + std::to_string(engine_->time().timeScale);
        else if (video) wrong = Levels(true);
        if (wrong.empty()) return true;
        g.Mismatch(when + " the game must stand still, but " + wrong);
        return false;
    };
    const std::string boton = std::string(kMenuHint) + "/Caja/BotonReward";
    backend_->SetStep(kWaitStep);
    // Up to 10 s in steps of 0.2 s, about 50 frames, for the button to appear.
    for (const double until = engine_->time().realTime + 10; !Visible(*engine_, boton) && engine_->time().realTime < until;)
        Frame();
    if (!Visible(*engine_, boton)) {
        g.Mismatch("the hint panel offers no video after 10 s");
        return false;
    }
    if (!still("while the hint panel waits", false)) return false;

    const int ending = g.Pick(3);  // watched, closed early, failed
    auto& services = services::ServicesManager::Instance();
    // The number of hints one video should add: the remote value when the services are available,
    // otherwise 3.
    const int reward =
        services.Disponible() ? static_cast<int>(services.RemoteLong(services::RemoteKeys::hint_reward, 3)) : 3;
    // Taken before the video so that both outcomes can be checked against it: this number plus the
    // reward, or unchanged.
    const int hints = data::GlobalDataManager::Hints();
    if (ending == 2) engine_->settings().Set("ads.show_failure_rate", 1.0);
    backend_->SetStep(kTapStep);
    Frames(10);  // the panel pops up for a fifth of a second and takes no touch meanwhile
    TapNode(boton);
    ++g.report.videos;
    bool asked = false;
    const engine::Node* video = nullptr;
    // The loop ends when the video's node appears, or when the ad control has reported a showing
    // and then stopped, which is how a failure looks. asked remembers that a showing was seen at
    // all, so a failed video can be told from one never requested.
    for (const double until = engine_->time().realTime + 3; engine_->time().realTime < until;) {
        Frame();
        if (ads.videoShowing()) {
            asked = true;
            if (!still("while the video shows", true)) return false;
        }
        video = engine_->FindNode(kVideo);
        if (video || (asked && !ads.videoShowing())) break;
    }
    // Put back before the outcome is judged, so that the returns below do not leave later videos
    // failing too.
    if (ending == 2) engine_->settings().Set("ads.show_failure_rate", 0.0);
    if (ending == 2 ? video != nullptr || !asked || ads.videoShowing() : video == nullptr) {
        g.Mismatch(ending == 2 ? "a video that fails to show is still shown or was never asked for"
                               : std::string("the watch-video button shows no video (") +
                                     (asked ? "asked for" : "never asked for") + ")");
        return false;
    }

    if (ending != 2) {
        // Finds the player again on each call, because the video's node can disappear between
        // frames; a missing one counts as no reward.
        const auto granted = [&] {
            const engine::Node* n = engine_->FindNode(kVideo);
            const auto* player = n ? n->GetComponent<ads::RewardedVideo>() : nullptr;
            return player && player->rewardGranted();
        };
        const bool watch = ending == 0;
        backend_->SetStep(kWaitStep);
        // A watched video gets up to 15 s, one closed early 0 to 11 steps of 0.2 s, so at most 2.2
        // s. If the reward is granted within that short time, the video is treated as rewarded
        // below.
        const double until = engine_->time().realTime + (watch ? 15 : g.Pick(12) * kWaitStep);
        while (engine_->time().realTime < until && !granted()) {
            Frame();
            if (!still("while the video shows", true)) return false;
        }
        const bool rewarded = granted();
        if (watch && !rewarded) {
            g.Mismatch("the video grants no reward after 15 s");
            return false;
        }
        backend_->SetStep(kTapStep);
        if (rewarded && g.Chance(0.5)) {
            engine_->input().PushBack();
            ++g.report.backKeys;
            Frame();
        }
        // The close button, again if a tap lands before the video takes touches.
        for (int i = 0; i < 10 && engine_->FindNode(kVideo); ++i) TapNode(kCerrarVideo);
        if (engine_->FindNode(kVideo)) {
            g.Mismatch("the video's close button does not close it");
            return false;
        }
        if (rewarded) {
            // Up to 60 frames, 2 s, for the panel to close and play to go on; the checks after it
            // report what is still wrong.
            for (int i = 0; i < 60 && !(c.EstadoJuego == session::enmEstadoJuego::Activo && !Visible(*engine_, kMenuHint));
                 ++i)
                Frame();
            ++g.report.rewards;
            // Added up over the whole game for the final hint count.
            g.hintsEarned += reward;
            if (data::GlobalDataManager::Hints() != hints + reward)
                g.Mismatch(Counter("hints after a watched video", data::GlobalDataManager::Hints(), hints + reward));
            if (c.EstadoJuego != session::enmEstadoJuego::Activo || Visible(*engine_, kMenuHint) ||
                engine_->FindNode(kVideo) || engine_->time().timeScale != 1)
                g.Mismatch(std::string("after a watched video the game is ") + Name(c.EstadoJuego) +
                           " with the hint panel " + (Visible(*engine_, kMenuHint) ? "shown" : "hidden") +
                           ", time scale " + std::to_string(engine_->time().timeScale) + "; expected Activo, panel hidden");
            if (const std::string levels = Levels(false); !levels.empty()) g.Mismatch("after a watched video " + levels);
            return true;
        }
    }
    // Reached after a failed video or one closed without a reward. The hints must be unchanged and
    // the panel still open, and false tells Interrupt to close it.
    Frames(5);
    if (data::GlobalDataManager::Hints() != hints)
        g.Mismatch(Counter(ending == 2 ? "hints after a failed video" : "hints after a video closed early",
                           data::GlobalDataManager::Hints(), hints));
    if (!Visible(*engine_, kMenuHint) || engine_->FindNode(kVideo))
        g.Mismatch(std::string("after a video ") + (ending == 2 ? "that failed" : "closed early") +
                   " the hint panel is gone or the video still shows");
    if (const std::string levels = Levels(false); !levels.empty()) g.Mismatch("after a video without reward " + levels);
    still(ending == 2 ? "after a failed video" : "after a video closed early", false);
    return false;
}

// Each round does one thing: wait, interrupt or turn a card. The controller and the board are
// fetched anew each time, since a restart replaces both. It returns when the game is over, was
// left or has a mismatch; Play tells these apart.
void SoakPlayer::PlayBoard(Game& g) {
    // Counts frames and not seconds, because the length of a frame changes during play.
    const std::uint64_t limit = frames_ + kMaxFramesPerGame;
    while (frames_ < limit) {
        session::ControladorNivel* c = Controller();
        if (!c || lastOpened_ != g.plan.screen) {
            g.Mismatch("the game screen closed during play (open: " + lastOpened_ + ")");
            return;
        }
        if (c->EstadoJuego == session::enmEstadoJuego::Terminado) return;
        board::TableroFichas* t = c->tablero.get();
        if (!t) {
            g.Mismatch("the board is gone during play");
            return;
        }
        // A board other than the one being watched is a new deal, so the counts start again from
        // zero.
        if (t != g.board.get()) g.Attach(*t);
        if (c->EstadoJuego != session::enmEstadoJuego::Activo) {  // a hint display, a restart under way
            backend_->SetStep(kWaitStep);
            Frame();
            continue;
        }
        const bool busy = t->isTurning() || t->isMoving || c->modificadores()._isMoving ||
                          t->swap().swapCantidadCartas() > 0;
        // About one round in twenty goes on to a card although something is still moving, so that
        // taps in the middle of a movement are tried too. Interruptions wait until the board is
        // still.
        if (busy && !g.Chance(0.05)) {
            backend_->SetStep(kWaitStep);
            Frame();
            continue;
        }
        if (!busy && g.Chance(0.03)) {
            Interrupt(g);
            if (g.quit || !g.report.mismatches.empty()) return;
            continue;
        }
        // A thought, then a card (also now and then while something still moves).
        backend_->SetStep(std::uniform_real_distribution<float>(0.05f, g.thinkMax)(g.rng));
        Frame();
        // The game may have ended or been replaced during the thinking frame, so the controller,
        // its state and the board are checked again before the tap.
        if (Controller() == c && c->EstadoJuego == session::enmEstadoJuego::Activo && c->tablero.get() == t) TapCard(g);
    }
    g.Mismatch("the game did not end within " + std::to_string(kMaxFramesPerGame) + " frames");
}

// Returns the lines added since the last call and moves the mark past them, so a second call does
// not see them again. A missing file gives an empty list.
std::vector<std::string> SoakPlayer::NewEvents() {
    std::vector<std::string> lines;
    const auto file = dataDir_ / "analytics" / "events.jsonl";
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) return lines;
    if (size < eventsRead_) eventsRead_ = 0;  // started over
    // Binary mode keeps the lengths equal to the bytes in the file, which the saved position
    // relies on.
    std::ifstream in(file, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(eventsRead_));
    std::string line;
    while (std::getline(in, line)) {
        // getline reaches the end of the file only when the last line has no newline yet. The mark
        // stays in front of that line: after two lines of 10 bytes and an unfinished one of 4 it
        // moves by 22, and the next call reads the third line from its start.
        if (in.eof()) break;  // a line still being written
        eventsRead_ += line.size() + 1;
        lines.push_back(line);
    }
    return lines;
}

// Encodes the record in memory again and compares it byte for byte with the file, so a change that
// was not written shows up whichever field it is in.
void SoakPlayer::CheckDisk(Game& g) {
    const auto& datos = data::GlobalDataManager::Instance();
    if (datos.ProgresoSinGuardar()) g.Mismatch("the progress record holds changes that were not saved");
    const auto bytes = engine::ReadWholeFile(dataDir_ / "gamedata.dat");
    if (!bytes) {
        g.Mismatch("gamedata.dat cannot be read");
        return;
    }
    if (*bytes != data::SaveGameManager::Encode(datos.datos()))
        g.Mismatch("gamedata.dat does not hold the progress record in memory");
    const data::DatosConfig& config = datos.datosConfig();
    if (config.musica != musica_ || config.sonido != sonido_)
        g.Mismatch(std::string("the settings hold music ") + OnOff(config.musica) + " and sound " + OnOff(config.sonido) +
                   ", the player left them " + OnOff(musica_) + " and " + OnOff(sonido_));
    // The switches' changes wait for a clean quit; with none waiting the file holds the settings.
    const std::filesystem::path settings = datos.rutaSettings();
    // A file that is missing is accepted as long as the player has touched no switch.
    if (!datos.ConfigSinGuardar() && (settingsTouched_ || std::filesystem::exists(settings))) {
        const auto saved = engine::ReadWholeFile(settings);
        if (!saved || *saved != data::EncodeDatosConfig(config))
            g.Mismatch("settings.bin does not hold the settings in memory, and no change is waiting to be saved");
    }
}

// Ends the player's session; a second call finds no engine and returns an empty list.
std::vector<std::string> SoakPlayer::Close() {
    std::vector<std::string> out;
    if (!engine_) return out;
    const auto& datos = data::GlobalDataManager::Instance();
    // The settings and the path are copied now because they are needed after the engine has gone.
    const data::DatosConfig config = datos.datosConfig();
    const std::filesystem::path settings = datos.rutaSettings();
    if (config.musica != musica_ || config.sonido != sonido_)
        out.push_back(std::string("at the end the settings hold music ") + OnOff(config.musica) + " and sound " +
                      OnOff(config.sonido) + ", the player left them " + OnOff(musica_) + " and " + OnOff(sonido_));
    // The engine owns the backend, so the pointer is cleared before it would dangle.
    backend_ = nullptr;
    engine_.reset();  // the player quits: what is only in memory must reach the disk now
    if (!settingsTouched_) return out;
    const auto saved = engine::ReadWholeFile(settings);
    if (!saved) {
        out.push_back("after the game quit settings.bin cannot be read");
    } else if (*saved != data::EncodeDatosConfig(config)) {
        const auto read = data::DecodeDatosConfig(*saved);
        out.push_back(std::string("after the game quit settings.bin does not hold the settings the player left (music ") +
                      OnOff(musica_) + ", sound " + OnOff(sonido_) + ")" +
                      (read ? std::string("; it holds music ") + OnOff(read->musica) + ", sound " + OnOff(read->sonido)
                            : std::string("; it is not a settings record")));
    }
    return out;
}

namespace {

// The events of one name in `lines`, as JSON.
std::vector<nlohmann::json> EventsNamed(const std::vector<std::string>& lines, const std::string& name) {
    std::vector<nlohmann::json> found;
    for (const auto& line : lines) {
        // With exceptions switched off, a line that is not valid JSON gives a discarded value,
        // which is no object and so is skipped.
        auto e = nlohmann::json::parse(line, nullptr, false);
        if (e.is_object() && e.value("event", "") == name) found.push_back(std::move(e));
    }
    return found;
}

// The hints the game holds: those it had, less the displays, plus what watched videos gave; one
// "GetReward" event per press of the watch-video button, whatever the video did.
void CheckHintsOf(int got, int before, int displays, int earned, int videos, bool servicesReady,
                  const std::vector<std::string>& events, std::vector<std::string>& out) {
    // With 2 hints at the start, 2 displays and 3 earned, 3 must be left.
    if (got != before - displays + earned) out.push_back(Counter("hints", got, before - displays + earned));
    if (!servicesReady) return;
    std::size_t asked = 0;
    for (const auto& e : EventsNamed(events, "GetReward"))
        if (e["params"].value("reward", "") == "hint") ++asked;
    if (asked != static_cast<std::size_t>(videos))
        out.push_back(std::to_string(asked) + " GetReward events for " + std::to_string(videos) + " hint videos");
}

// Counters every ending changes the same way: the rating countdown and the games in all.
void CheckCounters(const data::DatosAGuardar& before, const data::DatosAGuardar& after, bool counted, int leftEarly,
                   std::vector<std::string>& out) {
    // counted is true for a finished game and false for one that was left. A game finished after 2
    // restarts adds 1 to cantJugadasTot and 3 to jugadasPropaganda; one left after 1 restart adds
    // 0 and 2.
    const long long tot = before.cantJugadasTot + (counted ? 1 : 0);
    if (after.cantJugadasTot != tot) out.push_back(Counter("cantJugadasTot", after.cantJugadasTot, tot));
    const long long ads = static_cast<long long>(before.jugadasPropaganda) + (counted ? 1 : 0) + leftEarly;
    if (after.jugadasPropaganda != ads) out.push_back(Counter("jugadasPropaganda", after.jugadasPropaganda, ads));
    if (counted) {
        // Goes down by one only while muestraRate is set and the count is above zero, so it stops
        // at zero.
        const long long rate = before.partidasHastaRate - (before.muestraRate && before.partidasHastaRate > 0 ? 1 : 0);
        if (after.partidasHastaRate != rate) out.push_back(Counter("partidasHastaRate", after.partidasHastaRate, rate));
    }
}

}  // namespace

void SoakPlayer::CheckHints(Game& g, const std::vector<std::string>& events) {
    CheckHintsOf(data::GlobalDataManager::Hints(), g.hintsBefore, g.hintDisplays, g.hintsEarned, g.report.videos,
                 g.servicesReady, events, g.report.mismatches);
}

// Runs once the game is over and its screen is still open, so the controller exists. The checks at
// the top hold for both kinds of game; a versus game then has its own and returns, and the rest is
// for levels and quick boards.
void SoakPlayer::CheckFinished(Game& g) {
    backend_->SetStep(kTapStep);
    Frames(30);  // the stars come one after another
    session::ControladorNivel& c = *Controller();
    const auto& datos = data::GlobalDataManager::Instance();
    const data::DatosAGuardar after = datos.datos();
    // Read once and shared by the checks below, since NewEvents gives each line only once. Play
    // emptied the log before the game, so the lines belong to this game.
    const auto events = NewEvents();
    board::TableroFichas* t = c.tablero.get();
    const int cards = t ? static_cast<int>(t->Cards().size()) : 0;
    // 24 cards must end with 12 pairs. A missing board counts as no cards, so it is reported as
    // well.
    if (g.pairs * 2 != cards)
        g.Mismatch("the board ended after " + std::to_string(g.pairs) + " pairs of its " + std::to_string(cards / 2));
    const auto restarts = EventsNamed(events, "RestartLevel").size();
    if (restarts != static_cast<std::size_t>(g.report.restarts))
        g.Mismatch(std::to_string(restarts) + " RestartLevel events for " + std::to_string(g.report.restarts) +
                   " restarts");
    CheckCounters(g.before, after, true, g.report.restarts, g.report.mismatches);

    if (g.versus) {
        auto& vs = dynamic_cast<session::LevelManagerVs&>(c);
        const session::UIGameOverVs* over = vs.GameOverUI.get();
        if (!over || !over->node().activeInHierarchy()) {
            g.Mismatch("the versus results are not shown");
            return;
        }
        const auto s1 = Number(LabelText(over->txtScore1)), s2 = Number(LabelText(over->txtScore2));
        // A label that is not a number gives an empty optional, which differs from any score and
        // so is reported too.
        if (s1 != g.sidePairs[0] || s2 != g.sidePairs[1])
            g.Mismatch("the versus results show " + Print(s1) + " to " + Print(s2) + ", the pairs found were " +
                       std::to_string(g.sidePairs[0]) + " to " + std::to_string(g.sidePairs[1]));
        const char* verdict = g.sidePairs[0] > g.sidePairs[1]   ? session::UIGameOverVs::kBlueWin
                              : g.sidePairs[1] > g.sidePairs[0] ? session::UIGameOverVs::kRedWin
                                                                : session::UIGameOverVs::kTie;
        if (over->veredicto() != verdict) g.Mismatch("the verdict is " + over->veredicto() + ", expected " + verdict);
        if (after.datosNiveles != g.before.datosNiveles) g.Mismatch("a versus game changed a level record");
        if (g.servicesReady) {
            const auto ends = EventsNamed(events, "level_end_vs_local");
            const std::string code = std::to_string(session::LevelManagerVs::kCodigoBase + g.plan.nivel);
            if (ends.size() != 1 || ends[0]["params"].value("level_name", "") != code)
                g.Mismatch("expected one level_end_vs_local event for " + code + ", got " + std::to_string(ends.size()));
        }
        CheckDisk(g);
        return;
    }

    auto& lm = dynamic_cast<session::LevelManager&>(c);
    // The offset keeps quick boards apart from levels in the same table of records: quick board 3
    // is 10003, level 3 is 3.
    const int code = g.plan.tJuego == "normal" ? g.plan.nivel : 10000 + g.plan.nivel;
    if (lm.codNivelLog() != code) g.Mismatch("the level code is " + std::to_string(lm.codNivelLog()));
    const session::UIGameOver* over = lm.GameOverUI.get();
    if (!over || !over->node().activeInHierarchy()) {
        g.Mismatch("the results are not shown");
        return;
    }
    const auto puntos = Number(LabelText(over->txtPuntos)), bonus = Number(LabelText(over->txtBonus)),
               tiempo = Number(LabelText(over->txtTiempo)), total = Number(LabelText(over->txtTotal));
    if (!puntos || !bonus || !tiempo || !total) {
        g.Mismatch("the results show figures that are not numbers");
        return;
    }
    const engine::Node* display = engine_->FindNode(kMovimientos);
    const engine::Label* label = display ? display->GetComponent<engine::Label>() : nullptr;
    const auto moves = label ? Number(label->text()) : std::nullopt;
    // The display, the board's own count and the listener's count must all agree.
    if (moves != g.moves || !t || t->Jugador[0].Movimientos != g.moves)
        g.Mismatch("the moves display shows " + Print(moves) + ", " + std::to_string(g.moves) + " moves were made");
    // Each pair is worth 100 points, so 12 pairs must show 1200; extra points for combos appear
    // under the bonus.
    if (*puntos != 100 * g.pairs)
        g.Mismatch("the results show " + std::to_string(*puntos) + " points for " + std::to_string(g.pairs) + " pairs");
    if (t && *puntos + *bonus != t->Jugador[0].Puntos) g.Mismatch("points and combos shown are not the board's points");
    const session::LevelItem& item = lm.nivelItem();
    // A longer game earns no larger bonus, so the shorter time gives the upper limit and the
    // longer time the lower one.
    const int most = session::BonusTiempo(item, static_cast<float>(g.activeMin));
    const int least = session::BonusTiempo(item, static_cast<float>(g.activeMax));
    if (*tiempo < least || *tiempo > most) {
        std::ostringstream m;
        m << "the time bonus is " << *tiempo << " after " << g.activeMin << " to " << g.activeMax
          << " s of play, expected " << least << " to " << most;
        g.Mismatch(m.str());
    }
    if (*total != *puntos + *bonus + *tiempo) g.Mismatch("the total shown is not the sum of the figures");
    const int stars = session::Estrellas(item, *total);
    int shown = 0;
    for (const auto* star : {&over->Estrella1, &over->Estrella2, &over->Estrella3})
        if (const engine::Node* n = star->get(); n && n->activeInHierarchy()) ++shown;
    if (shown != stars) g.Mismatch(std::to_string(shown) + " stars shown for " + std::to_string(stars));

    const auto old = g.before.datosNiveles.find(code);
    // A level not played before has no entry, and the default record stands in for it. The copy
    // from before the game is used because the game has already written its new result.
    const data::DatosNiveles prev = old == g.before.datosNiveles.end() ? data::DatosNiveles{} : old->second;
    const bool record = *total > prev.puntuacionMaxima;
    const engine::Node* mark = over->NuevoRecord.get();
    if ((mark && mark->activeInHierarchy()) != record)
        g.Mismatch(std::string("the new-record mark is ") + (record ? "hidden" : "shown") + " for " +
                   std::to_string(*total) + " against a best of " + std::to_string(prev.puntuacionMaxima));
    const auto now = after.datosNiveles.find(code);
    if (now == after.datosNiveles.end()) {
        g.Mismatch("no record of level code " + std::to_string(code));
    } else {
        const data::DatosNiveles& r = now->second;
        if (r.cantJugadasHistoricas != prev.cantJugadasHistoricas + 1)
            g.Mismatch(Counter("cantJugadasHistoricas", r.cantJugadasHistoricas, prev.cantJugadasHistoricas + 1));
        if (r.puntuacionUltima != *total) g.Mismatch(Counter("puntuacionUltima", r.puntuacionUltima, *total));
        if (r.puntuacionMaxima != std::max(prev.puntuacionMaxima, *total))
            g.Mismatch(Counter("puntuacionMaxima", r.puntuacionMaxima, std::max(prev.puntuacionMaxima, *total)));
        // 0 moves means there is no earlier result, and a plain minimum would keep it at 0 for
        // good. With 0 stored and 18 moves made the record is 18; with 15 stored it stays 15.
        const int fewest = prev.movimientos > 0 ? std::min(prev.movimientos, g.moves) : g.moves;
        if (r.movimientos != fewest) g.Mismatch(Counter("movimientos (the fewest moves)", r.movimientos, fewest));
        if (r.estrellas != std::max(prev.estrellas, stars))
            g.Mismatch(Counter("estrellas", r.estrellas, std::max(prev.estrellas, stars)));
    }
    // With this game's own entry taken out of both copies, the two tables must be equal.
    auto others = after.datosNiveles, othersBefore = g.before.datosNiveles;
    others.erase(code);
    othersBefore.erase(code);
    if (others != othersBefore) g.Mismatch("the game changed the record of another level");
    CheckHints(g, events);
    if (g.servicesReady) {
        const auto ends = EventsNamed(events, "level_end");
        const nlohmann::json expected = {{"level", code}, {"score", *total}, {"Stars", stars}, {"Moves", g.moves}};
        // The parameters are compared as a whole, so a key that is missing or added counts as a
        // mismatch just as a wrong value does.
        if (ends.size() != 1 || ends[0]["params"] != expected)
            g.Mismatch("expected one level_end event " + expected.dump() + ", got " + std::to_string(ends.size()) +
                       (ends.empty() ? "" : ": " + ends[0]["params"].dump()));
    }
    CheckDisk(g);
}

void SoakPlayer::CheckQuit(Game& g) {
    const auto& datos = data::GlobalDataManager::Instance();
    const data::DatosAGuardar after = datos.datos();
    const auto events = NewEvents();
    if (after.datosNiveles != g.before.datosNiveles) g.Mismatch("a game left before its end changed a level record");
    // Leaving counts as one more early end on top of the restarts, hence the + 1, and the game
    // does not count as played.
    CheckCounters(g.before, after, false, g.report.restarts + 1, g.report.mismatches);
    if (g.servicesReady && EventsNamed(events, "QuitLevel").size() != 1) g.Mismatch("expected one QuitLevel event");
    CheckHints(g, events);
    CheckDisk(g);
}

// A button of the results, and the screen it must open.
void SoakPlayer::LeaveResults(Game& g) {
    backend_->SetStep(kTapStep);
    struct Way {
        std::string button, screen;
    };
    std::vector<Way> ways;
    if (g.versus) {
        const std::string caja = "MainCanvas/UIGameOverVs/Caja/";
        ways = {{caja + "BotonRematch", g.plan.screen},
                {caja + "BotonHome", ui::screen::kMenu},
                {caja + "BotonVolver", ui::screen::kDeckMulti}};
    } else {
        const std::string botones = "MainCanvas/UIGameOver/Caja/Botones/";
        ways = {{botones + "BotonReintentar", g.plan.screen}, {botones + "BotonMenu", ui::screen::kMenu}};
        // The next-level button is not always shown, so it joins the choice only when it is
        // visible.
        if (Visible(*engine_, botones + "BotonSiguiente")) ways.push_back({botones + "BotonSiguiente", g.plan.screen});
    }
    if (g.Chance(0.3)) return;  // the next game opens over the results
    const Way& way = ways[static_cast<std::size_t>(g.Pick(static_cast<int>(ways.size())))];
    // A rematch, a retry or the next level opens the same screen again, so the count must be read
    // before the tap.
    const int since = openings_;
    if (!TapNode(way.button)) {
        g.Mismatch("the results button " + way.button + " is not there");
        return;
    }
    if (!UntilOpened(way.screen, since, 5)) g.Mismatch(way.button + " does not open " + way.screen);
    if (way.button.ends_with("BotonSiguiente") && ui::SceneParam::getParam("nivel") != std::to_string(g.plan.nivel + 1))
        g.Mismatch("the next-level button opens level " + ui::SceneParam::getParam("nivel"));
}

// Plays the game with this index on the engine that is already running, so progress and settings
// carry over from earlier games. A mismatch goes into the report and skips the steps that would
// build on it.
SoakReport SoakPlayer::Play(int index) {
    Game g;
    g.plan = GameAt(index);
    g.report.index = index;
    g.report.what = g.plan.Describe();
    g.versus = g.plan.tJuego == "vs";
    // The + 1 keeps this stream of numbers apart from the one GameAt uses to choose this game's
    // deck.
    g.rng.seed(Mix(seed_ ^ Mix(static_cast<std::uint64_t>(index) + 1)));
    {
        std::lock_guard lock(log_->mutex);
        log_->lines.clear();
    }
    // Seeding the engine again for each game keeps its random numbers from depending on how many
    // the games before it used.
    engine_->random().Seed(g.rng());
    g.skill = std::uniform_real_distribution<double>(0.2, 0.95)(g.rng);
    g.thinkMax = std::uniform_real_distribution<float>(0.2f, 3.0f)(g.rng);
    // The lines are thrown away on purpose, so that events from before this game are not counted
    // in its checks.
    NewEvents();

    auto params = std::make_shared<ui::SceneParam::Map>();
    (*params)["t_juego"] = g.plan.tJuego;
    (*params)["nivel"] = std::to_string(g.plan.nivel);
    if (!g.plan.tema.empty()) (*params)["tema"] = g.plan.tema;
    const int since = openings_;
    backend_->SetStep(kTapStep);
    ui::SceneParam::Load(g.plan.screen, params);
    if (!UntilOpened(g.plan.screen, since, 10)) {
        g.Mismatch(g.plan.screen + " did not open");
    } else {
        // Taken after the screen has opened and before the game starts, so the checks measure only
        // what this game changes.
        g.before = data::GlobalDataManager::Instance().datos();
        g.servicesReady = services::ServicesManager::Instance().Disponible();
        // Starting with 0 to 2 hints means that they soon run out and the hint panel with its
        // video gets used as well.
        g.hintsBefore = g.Pick(3);
        data::GlobalDataManager::SetHints(g.hintsBefore);
        // From here Frame adds up the playing time. The pointer refers to a local variable, so it
        // must be null again before this function returns.
        current_ = &g;
        if (StartGame(g)) {
            PlayBoard(g);
            g.report.moves = g.moves;
            if (g.report.mismatches.empty()) {
                if (g.quit) {
                    CheckQuit(g);
                } else {
                    g.report.finished = true;
                    CheckFinished(g);
                    if (g.report.mismatches.empty()) LeaveResults(g);
                }
            }
        }
        current_ = nullptr;
    }
    g.Detach();
    if (!g.report.mismatches.empty()) {
        // The recent log lines are attached only when something went wrong; the ring was emptied
        // at the start, so they come from this game.
        std::lock_guard lock(log_->mutex);
        g.report.log.assign(log_->lines.begin(), log_->lines.end());
    }
    return std::move(g.report);
}

}  // namespace app
