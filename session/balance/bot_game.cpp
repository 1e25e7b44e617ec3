/*
 * Plays memory games with a simulated player, in simulated time instead of real time. Create
 * starts the headless engine and opens a screen holding the board area; Play then builds a fresh
 * controller and board under that screen for each game. Its loop waits while a mismatch shows or
 * something moves, otherwise asks BotMemory for a card, lets thinking time pass and taps. Board
 * events flow back through callbacks: each turned card updates the memory, and completing the
 * board makes BotController store the result that ends the loop.
 */
#include "session/balance/bot_game.h"

#include "board/board_templates.h"
#include "board/memory_card.h"
#include "board/tablero_fichas.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/sprite_renderer.h"
#include "session/balance/bot_memory.h"
#include "session/board_modifiers.h"
#include "session/carga_fichas_random.h"
#include "session/score_rules.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>

namespace session::balance {
namespace {

constexpr const char* kScreen = "BalanceBot";
// Margin in seconds around timer comparisons, so that float rounding cannot put a frame on the
// wrong side of a timer's end.
constexpr float kEpsilon = 1e-3f;

// What the solo controller does with a board, and only that: it counts the time of play,
// steps the board modifiers, and scores the board when it is complete. It updates before
// the board, as the game screen's controller does.
class BotController : public engine::Component {
public:
    board::TableroFichas* tablero = nullptr;
    const LevelItem* item = nullptr;
    BoardModifiers modifiers;
    float TiempoSegundos = 0;
    std::optional<GameResult> result;

    // Needs `tablero` and `item` set, as both are dereferenced here. Until this call Update does
    // nothing, so dealing costs no play time and starts no modifier.
    void Begin() {
        modifiers.Setup(*item);
        active_ = true;
        tablero->FinTablero.Add([this] { Finish(); });
    }

protected:
    void Update() override {
        if (!active_) return;
        const float dt = engine().time().deltaTime;
        TiempoSegundos += dt;
        modifiers.Step(dt, *tablero);
    }

private:
    // Called by the board's FinTablero event. The controller updates before the board, so
    // TiempoSegundos already includes the frame that completed it. Clearing `active_` stops the
    // clock and the modifiers, and setting `result` ends the loop in Play.
    void Finish() {
        active_ = false;
        const auto& side = tablero->Jugador[0];
        GameResult r;
        r.finished = true;
        r.movimientos = side.Movimientos;
        r.segundos = TiempoSegundos;
        r.puntos = side.Puntos;
        r.bonus = side.Bonus;
        r.bonusTiempo = BonusTiempo(*item, TiempoSegundos);
        r.puntajeFinal = PuntajeFinal(side.Puntos, r.bonusTiempo);
        r.estrellas = Estrellas(*item, r.puntajeFinal);
        result = r;
    }

    bool active_ = false;
};

}  // namespace

std::unique_ptr<BotTable> BotTable::Create(const std::filesystem::path& executable, std::string* error) {
    std::unique_ptr<BotTable> table(new BotTable());  // NOLINT: private constructor
    // The process id keeps worker processes that run at the same time out of each other's data
    // directory.
    table->dataDir_ = std::filesystem::temp_directory_path() / ("gemelas-bots-" + std::to_string(::getpid()));
    engine::EngineOptions options;
    options.executable = executable;
    options.dataDir = table->dataDir_;
    options.writeLogFile = false;
    options.seed = 1;
    auto backend = std::make_unique<engine::HeadlessBackend>(kTapSeconds);
    // The engine takes ownership of the backend; this plain pointer is kept to set the frame
    // length and is valid only while `engine_` lives.
    table->backend_ = backend.get();
    table->engine_ = engine::Engine::Create(options, std::move(backend), error);
    if (!table->engine_) return nullptr;
    auto& eng = *table->engine_;
    board::RegisterBoardTemplates(eng);
    // The captured pointer stays valid when the unique_ptr is returned, because the table itself
    // does not move on the heap.
    eng.screens().Register(kScreen, [t = table.get()](engine::Node& root) {
        // The board's area in world units, the size of the game screen's board area.
        auto& area = root.CreateChild("ContenedorTablero");
        area.AddComponent<engine::SpriteRenderer>(nullptr, engine::Vec2{5.2f, 5.85f});
        t->screen_ = &root;
        t->area_ = &area;
    });
    eng.screens().Load(kScreen);
    eng.Frame();
    // The screen builder sets `screen_`, so null here means that it has not run.
    if (!table->screen_) {
        if (error) *error = "the bots' game screen did not open";
        return nullptr;
    }
    return table;
}

BotTable::~BotTable() {
    // The engine goes first, so that it is no longer using the directory when it is deleted. The
    // error code keeps a failed removal from throwing in the destructor.
    engine_.reset();
    std::error_code ec;
    if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ec);
}

GameResult BotTable::Play(const LevelItem& item, const BotProfile& bot, std::uint64_t seed) {
    auto& eng = *engine_;
    GameResult failed;
    // A game that failed while dealing returns early and leaves its node behind. It is destroyed
    // at once, before a new node of the same name is created.
    if (engine::Node* old = screen_->Find("Juego")) {
        old->Destroy();
        eng.DestroyPendingNow();
    }
    // Reseeding before the deal makes the board depend on this seed and not on the games played
    // earlier in the process.
    eng.random().Seed(seed);

    // A new board per game, as the game screen deals one: the controller first, then the board.
    auto& juego = screen_->CreateChild("Juego");
    auto& controller = juego.CreateChild("LevelManager").AddComponent<BotController>();
    auto made = eng.templates().Instantiate(board::kBoardTemplate);
    if (!made || !made->GetComponent<board::TableroFichas>()) {
        failed.error = "the board template is not registered";
        return failed;
    }
    auto& tablero = *juego.AddChild(std::move(made)).GetComponent<board::TableroFichas>();
    tablero.ContenedorTablero = area_;
    tablero.Estado = board::enmEstadoTablero::Inactivo;
    tablero.QuitaParesEncontrados = false;
    tablero.Jugadores = 1;
    tablero.MostrarCartaNoGirada = false;
    // Built once and shared by all games. The motif number is added to the top byte of the colour:
    // 0x303030ff for motif 0, 0x313030ff for motif 1.
    static const std::vector<engine::TexturePtr> faces = [] {
        std::vector<engine::TexturePtr> v;
        for (unsigned i = 0; i < board::TableroFichas::CANT_MOTIVOS_CARTA; ++i)
            v.push_back(engine::Texture::Solid("bot_face_" + std::to_string(i), 4, 0x303030ffu + (i << 24)));
        return v;
    }();
    tablero.CardImages = faces;

    bool dealt = false;
    if (item.HasTemplate()) {
        std::string error;
        auto grid = CargaFichasRandom(item.tableroDef, item.filas, item.columnas, eng.random(), &error);
        if (!grid) {
            failed.error = error;
            return failed;
        }
        dealt = tablero.initTablero(item.filas, item.columnas, *grid);
    } else {
        dealt = tablero.initTablero(item.filas, item.columnas);
    }
    if (!dealt) {
        failed.error = "the board cannot be dealt (see the log)";
        return failed;
    }
    controller.tablero = &tablero;
    controller.item = &item;
    controller.Begin();
    tablero.Estado = board::enmEstadoTablero::Activo;

    const std::vector<board::MemoryCard*> cards = tablero.Cards();
    // Maps a row and column to the card index that BotMemory uses. It is filled once from the deal
    // and not updated afterwards.
    board::Grid<int> indexOf(item.columnas, item.filas, -1);
    for (std::size_t i = 0; i < cards.size(); ++i) indexOf(cards[i]->columna, cards[i]->fila) = static_cast<int>(i);

    // The changed seed gives the bot's generator a different start from the engine's, so its
    // choices do not repeat the numbers that dealt the board.
    BotMemory memory(bot, seed ^ 0x9e3779b97f4a7c15ull, static_cast<int>(cards.size()));
    int first = -1, firstCodigo = -1;
    // Holds references to locals of Play, so the board must be destroyed before Play returns. Saw
    // comes before Found: on a match, Found erases what Saw has just stored.
    tablero.CartaSeleccionada.Add([&](int fila, int columna, int nroCarta, int codigo) {
        const int card = indexOf(columna, fila);
        memory.Saw(card, codigo, tablero.Jugador[0].Movimientos);
        if (nroCarta == 1) {
            first = card;
            firstCodigo = codigo;
            return;
        }
        if (codigo == firstCodigo) {
            memory.Found(card);
            memory.Found(first);
        }
        // Match or not, the move is over; -1 makes the main loop choose a first card again.
        first = -1;
    });

    bool fingerDown = false, swapNoted = false, turnNoted = false;
    engine::Vec2 finger;
    double mismatchAt = -1;
    // A swap or a turn lasts several frames, but the memory must be disturbed once. The two flags
    // let only the frame in which it is first seen through.
    auto observe = [&] {
        const auto& swap = tablero.swap();
        if (swap.swapCantidadCartas() > 0 && !swapNoted) {
            std::vector<int> ring;
            for (const auto& ref : swap.swapCard())
                if (const board::MemoryCard* c = ref.get()) ring.push_back(indexOf(c->columna, c->fila));
            memory.Swapped(ring);
        }
        swapNoted = swap.swapCantidadCartas() > 0;
        if (controller.modifiers._isMoving && !turnNoted) memory.Turned();
        turnNoted = controller.modifiers._isMoving;
    };
    // Runs one frame of `dt` seconds, not past the next modifier timer: a timer runs out in a
    // tap-length frame, so a swap or a turn starts with the short frames it is drawn in.
    auto frame = [&](float dt) {
        // Example: asked for 1 s with 0.5 s left on the turn timer, the frame lasts 0.499 s. The
        // next call finds about 0.001 s left, less than two epsilons, and runs a tap-length frame
        // in which the timer expires.
        float cap = dt;
        const auto& m = controller.modifiers;
        if (item.RotGrados > 0 && !m._isMoving)
            cap = std::min(cap, m._rotarTiempo > 2 * kEpsilon ? m._rotarTiempo - kEpsilon : kTapSeconds);
        if (item.SwapCantidad > 0)
            cap = std::min(cap, m._swapTiempo > 2 * kEpsilon ? m._swapTiempo - kEpsilon : kTapSeconds);
        // A timer nearly run out would give a tiny frame; this raises it to a tap's length, or to
        // `dt` if that is shorter.
        cap = std::max(cap, std::min(dt, kTapSeconds));
        if (fingerDown) {
            eng.input().PushTouchUp(0, finger);
            fingerDown = false;
        }
        backend_->SetStep(cap);
        eng.Frame();
        ++frames_;
        observe();
        // The caller needs the time really spent, which can be less than it asked for.
        return cap;
    };
    auto moving = [&] {
        return tablero.isMoving || controller.modifiers._isMoving || tablero.swap().swapCantidadCartas() > 0;
    };

    // The median of a lognormal is the exponential of its first parameter, hence the logarithm: a
    // median of 1 s gives 0.
    std::lognormal_distribution<float> think(std::log(bot.thinkSeconds), bot.thinkSpread);
    std::vector<int> faceDown;
    faceDown.reserve(cards.size());
    const double start = eng.time().scaledTime;
    while (!controller.result && eng.time().scaledTime - start < kMaxSeconds) {
        if (tablero.isTurning()) {
            // One frame jumps just past the end of the mismatch display. If the board is still
            // turning after that, `left` is negative and tap-length frames follow.
            const double left = mismatchAt + tablero.tiempoError + kEpsilon - eng.time().scaledTime;
            frame(static_cast<float>(std::max(left, static_cast<double>(kTapSeconds))));
            continue;
        }
        if (moving()) {
            frame(kMovingStep);
            continue;
        }
        faceDown.clear();
        for (std::size_t i = 0; i < cards.size(); ++i)
            if (!cards[i]->isTurned) faceDown.push_back(static_cast<int>(i));
        if (faceDown.empty()) {  // nothing left to turn, yet the board is not complete
            frame(1.0f);
            continue;
        }
        const int move = tablero.Jugador[0].Movimientos;
        const int target =
            first < 0 ? memory.ChooseFirst(faceDown, move) : memory.ChooseSecond(faceDown, first, firstCodigo, move);
        // Thinking: time passes; if something starts moving meanwhile, the bot looks again.
        float thought = std::max(think(memory.random()), 2 * kTapSeconds) - kTapSeconds;
        bool interrupted = false;
        while (thought > 1e-4f && !interrupted) {
            thought -= frame(thought);
            interrupted = moving() || tablero.isTurning();
        }
        // The choice is dropped, since a swap or turn may have changed both the card's position
        // and what the bot remembers.
        if (interrupted || controller.result) continue;
        // Read after thinking, so the tap goes where the card is now.
        finger = eng.camera().WorldToScreen(cards[static_cast<std::size_t>(target)]->node().position().xy());
        eng.input().PushTouchDown(0, finger);
        // Run directly and not through `frame`, which could change the length and would lift a
        // finger that is down.
        backend_->SetStep(kTapSeconds);
        eng.Frame();
        ++frames_;
        fingerDown = true;
        if (tablero.isTurning()) mismatchAt = eng.time().scaledTime;
        observe();
    }
    if (fingerDown) {  // lift the finger, or the next game's first touch would be lost
        eng.input().PushTouchUp(0, finger);
        backend_->SetStep(kTapSeconds);
        eng.Frame();
        ++frames_;
    }
    GameResult result = controller.result.value_or(failed);
    if (!controller.result)
        result.error = "not finished after " + std::to_string(static_cast<int>(kMaxSeconds)) + " seconds of play";
    // Destroyed immediately, while the locals that the board's callback refers to still exist.
    juego.Destroy();
    eng.DestroyPendingNow();
    eng.audio().ClearPlayed();
    return result;
}

}  // namespace session::balance
