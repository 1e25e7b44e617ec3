#pragma once
#include "session/balance/bot_profile.h"
#include "session/level_item.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class Engine;
class HeadlessBackend;
class Node;
}  // namespace engine

namespace session::balance {

/// One game of a bot on a level, scored by the level's rules.
struct GameResult {
    bool finished = false;
    std::string error;       ///< why the board could not be dealt or finished
    int movimientos = 0;     ///< moves (one per second card)
    float segundos = 0;      ///< time of play, as the solo game counts it
    int puntos = 0;          ///< board points, bonuses included
    int bonus = 0;           ///< the combo bonuses among them
    int bonusTiempo = 0;
    int puntajeFinal = 0;
    int estrellas = 0;
};

/// A headless engine with a game screen on which bots play levels through the real board
/// (`TableroFichas`), the real board modifiers and the real score rules. The bot taps cards
/// where they are on the screen, like a player, and waits while a mismatch is shown or
/// something moves. Time runs in as few frames as the game allows: one frame per thought,
/// short frames while cards move. One table per process (the engine is one per process).
class BotTable {
public:
    /// Null with `error` set when the engine cannot start (`executable` finds the assets).
    static std::unique_ptr<BotTable> Create(const std::filesystem::path& executable, std::string* error);
    ~BotTable();
    BotTable(const BotTable&) = delete;
    BotTable& operator=(const BotTable&) = delete;

    /// Plays one game; the same level, bot and seed give the same game.
    GameResult Play(const LevelItem& item, const BotProfile& bot, std::uint64_t seed);

    /// Frames run so far (for benchmarks).
    std::uint64_t frames() const { return frames_; }

    /// Seconds a tap lasts (the frame in which the finger touches the card).
    static constexpr float kTapSeconds = 1.0f / 30.0f;
    /// Frame length while cards move.
    static constexpr float kMovingStep = 0.2f;
    /// A game that runs longer than this is given up as not finishable.
    static constexpr float kMaxSeconds = 3600.0f;

private:
    BotTable() = default;

    std::filesystem::path dataDir_;
    std::unique_ptr<engine::Engine> engine_;
    engine::HeadlessBackend* backend_ = nullptr;
    engine::Node* screen_ = nullptr;
    engine::Node* area_ = nullptr;
    std::uint64_t frames_ = 0;
};

}  // namespace session::balance
