#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace engine {
class Engine;
class HeadlessBackend;
}  // namespace engine
namespace session {
class ControladorNivel;
}

namespace app {

/// One game of the soak: which screen, list entry and deck.
struct SoakGame {
    std::string screen;  ///< "Progresivo" or "JuegoMultijugador"
    std::string tJuego;  ///< "normal", "rapido" or "vs"
    int nivel = 0;       ///< entry of the level list, from 1
    std::string tema;    ///< deck of a quick or versus game (a level brings its own)
    std::string Describe() const;
};

/// What happened in one game and what did not match.
struct SoakReport {
    int index = 0;
    std::string what;
    bool finished = false;  ///< played to the end of the board
    bool quit = false;      ///< left for the main menu during play
    int pauses = 0, backKeys = 0, restarts = 0, hints = 0, moves = 0;
    int videos = 0, rewards = 0, switches = 0;  ///< hint videos asked for and watched, switch taps
    std::vector<std::string> mismatches;
    std::vector<std::string> log;  ///< the game's last log lines, kept on a mismatch
};

/// A player on the real game screens of a headless engine: it opens each game as the menus
/// would, taps cards where they are drawn (a pair most of the time, a miss now and then),
/// and at random moments pauses (button or back key), flips the pause panel's music and sound
/// switches, resumes, restarts, asks for a hint, watches the hint video to its end, closes it
/// early or has it fail, closes the hint panel, leaves for the main menu, or uses a button of
/// the results. After each game it checks what the game recorded (the level's record, the
/// counters, the hints, the settings, the files on disk, the analytics events) against the
/// game it played. One per process.
class SoakPlayer {
public:
    /// Null with `error` set when the engine or the content cannot be brought up.
    static std::unique_ptr<SoakPlayer> Create(const std::filesystem::path& executable,
                                              const std::filesystem::path& dataDir, std::uint64_t seed,
                                              std::string* error);
    ~SoakPlayer();
    SoakPlayer(const SoakPlayer&) = delete;
    SoakPlayer& operator=(const SoakPlayer&) = delete;

    /// Game `index` of the run: every progressive level, then every quick board, then every
    /// versus board, over and over; decks and moments from the seed and the index.
    SoakGame GameAt(int index) const;
    SoakReport Play(int index);
    /// Quits the game as the player would (the engine ends) and checks that the settings the
    /// player left reached settings.bin; what did not match. Nothing can be played afterwards.
    std::vector<std::string> Close();

    std::uint64_t frames() const { return frames_; }

private:
    SoakPlayer() = default;
    struct Game;

    void Frame();
    void Frames(int n);
    bool TapNode(const std::string& path);
    /// Runs frames until `screen` opens (counting openings since `since`); false after `seconds`.
    bool UntilOpened(const std::string& screen, int since, double seconds);
    session::ControladorNivel* Controller() const;
    bool StartGame(Game& g);
    void PlayBoard(Game& g);
    void Interrupt(Game& g);
    void Switches(Game& g, session::ControladorNivel& c);
    bool WatchVideo(Game& g, session::ControladorNivel& c);
    /// What is wrong with the mixer's levels: the switches' while a game plays, silence while
    /// a video shows; empty when they are right.
    std::string Levels(bool video) const;
    void TapCard(Game& g);
    void CheckFinished(Game& g);
    void CheckQuit(Game& g);
    void LeaveResults(Game& g);
    void CheckDisk(Game& g);
    void CheckHints(Game& g, const std::vector<std::string>& events);
    std::vector<std::string> NewEvents();

    std::uint64_t seed_ = 0;
    std::filesystem::path dataDir_;
    std::unique_ptr<engine::Engine> engine_;
    engine::HeadlessBackend* backend_ = nullptr;
    int openings_ = 0;
    std::string lastOpened_;
    int levels_ = 0, boards_ = 0;
    std::vector<std::string> decks_;
    std::uintmax_t eventsRead_ = 0;
    std::uint64_t frames_ = 0;
    bool musica_ = true, sonido_ = true;  ///< the switches as the player left them
    bool settingsTouched_ = false;
    Game* current_ = nullptr;  ///< the game being played: frames count its time of play
    struct LogRing;
    std::shared_ptr<LogRing> log_;
    int logSink_ = -1;
};

}  // namespace app
