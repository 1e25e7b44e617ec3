// The player-data manager: creation, loading, finished games, milestones, rating countdown,
// first run, preference counters and deleting the data.
#include "data/daily_tickets.h"
#include "data/preference_keys.h"
#include "data/save_game_manager.h"
#include "data/settings_file.h"
#include "engine/core/log.h"
#include "tests/data/manager_test_support.h"
#include "tests/support/faults.h"
#include "tests/data/record_text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using data::DatosAGuardar;
using data::GlobalDataManager;
using data::LocalDateTime;
using testing_support::ReadFile;
using testing_support::WriteFile;

// Everything here works on one temporary data folder and one engine. Files a test wants loaded
// must be written before its first `Manager()` call, because the records are read when the manager
// is created.
class GlobalDataManagerTest : public data_test::ManagerTest {
protected:
    /// A progress file in place before the manager comes into being.
    void SaveProgress(const DatosAGuardar& datos) {
        ASSERT_TRUE(data::SaveGameManager(dir.path(), [] { return 5; }).SaveGameData(datos));
    }
    // Reads the folder through a separate SaveGameManager, so the result shows what reached the
    // disk and not what the manager holds in memory. With no record to load it gives a default
    // one, so a comparison with defaults cannot tell a missing file from a saved default.
    DatosAGuardar SavedProgress() {
        return data::SaveGameManager(dir.path(), [] { return 5; }).LoadGameData().value_or(DatosAGuardar{});
    }
    // Each round is a full `FinNivel` with the same score, stars and moves, so just the counters
    // move. Pass a code such as 10001 to count games without advancing the progressive level.
    void PlayLevels(int count, std::int32_t nivel = 1) {
        for (int i = 0; i < count; ++i) Manager().FinNivel(nivel, 100, 1, 10);
    }
};

TEST_F(GlobalDataManagerTest, LivesOnOneLongLivedObject) {
    GlobalDataManager& first = Manager();
    EXPECT_EQ(first.node().name(), "GlobalDataContainer");
    EXPECT_EQ(&Manager(), &first);
    EXPECT_TRUE(first.DatosInicializados());
    EXPECT_EQ(first.rutaSettings(), dir.path().string() + "/settings.bin");

    // A second component may be created and answers normally until the next frame. The frame then
    // removes its whole node, so `second` must not be used after it, while the first one stays
    // registered.
    auto& second = engine->persistentRoot().CreateChild("OtraCopia").AddComponent<GlobalDataManager>();
    EXPECT_EQ(second.rutaSettings(), first.rutaSettings());
    engine->Frame();
    EXPECT_EQ(engine->persistentRoot().Find("OtraCopia"), nullptr);
    EXPECT_EQ(GlobalDataManager::Registered(), &first);
}

TEST_F(GlobalDataManagerTest, FirstStartWithNoFiles) {
    // Capturing has to start before `Manager()`, since the message about default values is logged
    // while the manager loads.
    engine::LogCapture log;
    GlobalDataManager& m = Manager();
    EXPECT_TRUE(log.Contains("CONFIGURACION: Se cargan valores default"));
    EXPECT_TRUE(m.GameSound() && m.GameMusic() && m.AyudaDorso());
    EXPECT_EQ(m.Idioma(), "");
    EXPECT_EQ(m.datos(), DatosAGuardar{});
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.bin"));  // nothing written until a screen saves

    // Moved away from its default so that the check after `esPrimeraCorrida` can show that the
    // first run sets it back to true.
    m.SetAyudaDorso(false);
    // The first call does the work of a first run: it stores the FIRST_OPEN mark, resets the
    // card-back help, sets the rating countdown and writes the settings file. Later calls find the
    // mark and return false.
    EXPECT_TRUE(m.esPrimeraCorrida());
    EXPECT_EQ(StoredPreferences().value(data::pref::FIRST_OPEN, 0), 1);
    EXPECT_TRUE(m.AyudaDorso());
    EXPECT_EQ(m.datos().partidasHastaRate, 5);  // the service is not ready
    EXPECT_EQ(data::LoadSettingsFile(m.rutaSettings()), m.datosConfig());
    EXPECT_FALSE(m.esPrimeraCorrida());
    EXPECT_FALSE(m.esPrimeraCorrida());
}

TEST_F(GlobalDataManagerTest, FirstRunTakesTheRemoteRatingInterval) {
    // The service must be ready before `esPrimeraCorrida` runs, because the interval is asked for
    // at that moment: 8 comes from the remote value, where a service that is not ready leaves 5.
    StartServices({{"partidas_rate", 8}});
    EXPECT_TRUE(Manager().esPrimeraCorrida());
    EXPECT_EQ(Manager().datos().partidasHastaRate, 8);
}

TEST_F(GlobalDataManagerTest, CreationRefillsTheTicketsAndFlushes) {
    // Called just for the effect of creation. Reading the stored preferences afterwards shows that
    // the refill was flushed and not merely set in memory.
    Manager();
    EXPECT_EQ(GlobalDataManager::Tickets(), 3);
    const auto stored = StoredPreferences();
    EXPECT_EQ(stored.value(data::pref::TICKETS, 0), 3);
    EXPECT_EQ(stored.value(data::pref::TICKET_DATE, ""), LocalDateTime::Now().Date().ToInvariantString());
}

// A refill needs both a stored date other than today and fewer than 3 tickets. It sets the count
// to 3, without adding to what is left, and stores today's date at midnight.
TEST_F(GlobalDataManagerTest, DailyTicketsOverThreeDays) {
    auto& prefs = engine->preferences();
    // Gives half past hour `h` on day `d` of December 2024; `value()` relies on the civil time
    // being a valid one.
    const auto day = [](int d, int h) { return LocalDateTime::FromCivil({2024, 12, d, h, 30, 0, 0}).value(); };

    EXPECT_TRUE(data::RefillDailyTickets(prefs, day(18, 9)));
    EXPECT_EQ(prefs.GetInt(data::pref::TICKETS), 3);
    EXPECT_EQ(prefs.GetString(data::pref::TICKET_DATE), "12/18/2024 00:00:00");
    EXPECT_EQ(StoredPreferences().value(data::pref::TICKETS, 0), 3);

    prefs.SetInt(data::pref::TICKETS, 1);
    EXPECT_FALSE(data::RefillDailyTickets(prefs, day(18, 23)));  // same day: stays at 1
    EXPECT_EQ(prefs.GetInt(data::pref::TICKETS), 1);

    // Half past midnight on the 19th is one hour after the call before it, yet it refills: the
    // calendar date decides, not 24 elapsed hours.
    EXPECT_TRUE(data::RefillDailyTickets(prefs, day(19, 0)));
    EXPECT_EQ(prefs.GetInt(data::pref::TICKETS), 3);
    EXPECT_EQ(prefs.GetString(data::pref::TICKET_DATE), "12/19/2024 00:00:00");

    prefs.SetInt(data::pref::TICKETS, 5);
    EXPECT_FALSE(data::RefillDailyTickets(prefs, day(20, 8)));  // 3 or more: nothing changes
    EXPECT_EQ(prefs.GetInt(data::pref::TICKETS), 5);
    EXPECT_EQ(prefs.GetString(data::pref::TICKET_DATE), "12/19/2024 00:00:00");

    // The refused call above left the stored date at the 19th. Dropping from 5 to 2 on the 20th
    // therefore still earns that day's refill, and the count goes to 3.
    prefs.SetInt(data::pref::TICKETS, 2);
    EXPECT_TRUE(data::RefillDailyTickets(prefs, day(20, 8)));
    EXPECT_EQ(prefs.GetInt(data::pref::TICKETS), 3);
}

TEST_F(GlobalDataManagerTest, UnreadableTicketDateCountsAsAnotherDay) {
    auto& prefs = engine->preferences();
    const auto today = LocalDateTime::FromCivil({2024, 5, 1, 10, 0, 0, 0}).value();
    // The three cases are plain text, a date in another layout and a month and day out of range.
    // The second names the same day as `today`, but it is not in the stored month/day/year form,
    // so it does not count as today.
    for (const char* stored : {"mañana", "2024-05-01", "13/40/2024 00:00:00"}) {
        prefs.SetString(data::pref::TICKET_DATE, stored);
        // The turn before left 3 tickets, which alone would stop a refill, so the count goes back
        // to 0 each time.
        prefs.SetInt(data::pref::TICKETS, 0);
        EXPECT_TRUE(data::RefillDailyTickets(prefs, today)) << stored;
        EXPECT_EQ(prefs.GetString(data::pref::TICKET_DATE), "05/01/2024 00:00:00");
    }
    prefs.SetInt(data::pref::TICKETS, 0);
    prefs.SetFloat(data::pref::TICKET_DATE, 3.5f);  // a value of the wrong type reads as empty
    EXPECT_TRUE(data::RefillDailyTickets(prefs, today));
}

TEST_F(GlobalDataManagerTest, HintsAreNotFlushedTicketsAre) {
    Manager();
    GlobalDataManager::SetHints(4);
    EXPECT_EQ(GlobalDataManager::Hints(), 4);
    // Checked before `SetTickets`, whose flush could carry the hints to the file as well.
    EXPECT_FALSE(StoredPreferences().contains(data::pref::HINTS));
    GlobalDataManager::SetTickets(1);
    EXPECT_EQ(GlobalDataManager::Tickets(), 1);
    EXPECT_EQ(StoredPreferences().value(data::pref::TICKETS, 0), 1);
}

TEST_F(GlobalDataManagerTest, FinishedLevelsKeepTheBestAndTheLast) {
    GlobalDataManager& m = Manager();
    EXPECT_EQ(m.MejorPuntaje(1), 0);
    // A code that was not played has no record: `Niveles` gives a null pointer and `MejorPuntaje`
    // gives 0, so callers must test the pointer before using it.
    EXPECT_EQ(m.Niveles(1), nullptr);
    // Taken before the game ends, so it is a lower bound for the time the record stores.
    const LocalDateTime before = LocalDateTime::Now();
    m.FinNivel(1, 900, 2, 30);
    ASSERT_NE(m.Niveles(1), nullptr);
    EXPECT_EQ(m.Niveles(1)->puntuacionMaxima, 900);
    EXPECT_EQ(m.Niveles(1)->puntuacionUltima, 900);
    EXPECT_EQ(m.Niveles(1)->estrellas, 2);
    EXPECT_EQ(m.Niveles(1)->cantJugadasHistoricas, 1);
    EXPECT_EQ(m.Niveles(1)->movimientos, 30);
    EXPECT_GE(m.Niveles(1)->ultimaJugada, before);

    // A lower score with more stars shows that the two are kept apart: the best score stays 900
    // from the first game, the last score becomes 700 and the stars rise from 2 to 3.
    m.FinNivel(1, 700, 3, 20);
    EXPECT_EQ(m.MejorPuntaje(1), 900);
    EXPECT_EQ(m.Niveles(1)->puntuacionUltima, 700);
    EXPECT_EQ(m.Niveles(1)->estrellas, 3);
    EXPECT_EQ(m.Niveles(1)->cantJugadasHistoricas, 2);
    EXPECT_EQ(m.CantJugadasHistoricas(), 2);
    EXPECT_EQ(m.datos().jugadasPropaganda, 2);
    EXPECT_EQ(m.UltimoNivel(), 1);

    m.FinNivel(10003, 5000, 3, 40);  // a quick game: recorded, not a progressive level
    EXPECT_EQ(m.UltimoNivel(), 1);
    EXPECT_EQ(m.MejorPuntaje(10003), 5000);
    // Compares the whole record, so a field changed in memory after the last save would show here.
    EXPECT_EQ(SavedProgress(), m.datos());
}

// movimientos keeps the fewest moves any game on the code needed.
TEST_F(GlobalDataManagerTest, LevelRecordKeepsTheFewestMoves) {
    GlobalDataManager& m = Manager();
    // Each pair is the moves of one game and the value kept after it. The order matters: 25 comes
    // after 20 and must not raise it, and 0 does not count as a new minimum.
    for (const auto& [moves, kept] : {std::pair{30, 30}, std::pair{20, 20}, std::pair{25, 20}, std::pair{0, 20}}) {
        m.FinNivel(4, 100, 1, moves);
        EXPECT_EQ(m.Niveles(4)->movimientos, kept) << moves;
    }
    EXPECT_EQ(SavedProgress().datosNiveles.at(4).movimientos, 20);
}

TEST_F(GlobalDataManagerTest, FinishedLevelIsLoggedWithItsResult) {
    StartServices();
    Manager().FinNivel(3, 1200, 2, 18);
    const auto events = Events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0]["event"], "level_end");
    EXPECT_EQ(events[0]["params"], (nlohmann::json{{"level", 3}, {"score", 1200}, {"Stars", 2}, {"Moves", 18}}));
    // Level 3 lies below the first level milestone, so the one milestone is that of the first
    // game. `level_end` is sent for each finished level here and is not entered in the list of
    // sent events.
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"level_end", "jugadas_1"}));
    EXPECT_EQ(SavedProgress().EventosEnviados, std::vector<std::string>{"jugadas_1"});
}

TEST_F(GlobalDataManagerTest, LevelMilestonesAreSentOnceEach) {
    StartServices();
    Manager().FinNivel(20, 100, 1, 10);
    // Finishing level 20 directly sends each level milestone up to 20, lowest first, although
    // levels 5 and 10 were not played.
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"level_end", "jugadas_1", "level_5", "level_10", "level_20"}));
    Manager().FinNivel(20, 100, 1, 10);
    Manager().FinNivel(4, 100, 1, 10);
    EXPECT_EQ(EventNames().size(), 7u);  // two more level_end, nothing else
    // The jump from 20 to 80 passes 50 as well, so this game adds `level_end`, `level_50` and
    // `level_80` in that order.
    Manager().FinNivel(80, 100, 1, 10);
    const auto names = EventNames();
    EXPECT_EQ(std::vector<std::string>(names.end() - 2, names.end()), (std::vector<std::string>{"level_50", "level_80"}));
    EXPECT_EQ(Manager().datos().EventosEnviados,
              (std::vector<std::string>{"jugadas_1", "level_5", "level_10", "level_20", "level_50", "level_80"}));
}

TEST_F(GlobalDataManagerTest, OnlyTheHighestGamesMilestoneIsEverAttempted) {
    DatosAGuardar d;
    // The next game makes the total 25. The highest milestone reached is then 20, and those for 1
    // and 10 are passed over, unlike level milestones, which are all caught up.
    d.cantJugadasTot = 24;  // as after a legacy conversion: no milestone sent yet
    SaveProgress(d);
    StartServices();
    Manager().FinNivel(10001, 100, 1, 10);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"level_end", "jugadas_20"}));
    // 25 plus 30 games gives 55. `jugadas_50` goes out when the total reaches 50, and the five
    // games after that must not send it again.
    PlayLevels(30, 10001);  // up to 55
    auto names = EventNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "jugadas_50"), 1);
    for (const char* never : {"jugadas_1", "jugadas_10"}) EXPECT_EQ(std::count(names.begin(), names.end(), never), 0);
    EXPECT_EQ(Manager().datos().EventosEnviados, (std::vector<std::string>{"jugadas_20", "jugadas_50"}));
}

TEST_F(GlobalDataManagerTest, MilestonesWaitWhileTheServiceIsNotReady) {
    StartServicesUnavailable();
    Manager().FinNivel(5, 100, 1, 10);
    EXPECT_TRUE(EventNames().empty());
    // A milestone is entered in the list once it was really sent. Entering it while the service is
    // not ready would keep it from being sent later.
    EXPECT_EQ(Manager().datos().EventosEnviados, std::vector<std::string>{});
    EXPECT_EQ(SavedProgress().EventosEnviados, std::vector<std::string>{});
}

TEST_F(GlobalDataManagerTest, PendingMilestoneIsSentAtTheNextGameOnceReady) {
    Manager().FinNivel(5, 100, 1, 10);  // service not started yet
    EXPECT_EQ(Manager().datos().EventosEnviados, std::vector<std::string>{});
    StartServices();
    Manager().FinNivel(5, 100, 1, 10);
    // The milestones of the first game arrive with the second, since they were still unmarked. The
    // `level_end` of the first game is not made up for, so just one appears.
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"level_end", "jugadas_1", "level_5"}));
}

TEST_F(GlobalDataManagerTest, MissingEventListIsReplacedBeforeUse) {
    DatosAGuardar d;
    // Saves a record whose list is absent rather than empty, which the manager has to replace
    // before it can add a name.
    d.EventosEnviados.reset();
    SaveProgress(d);
    StartServices();
    Manager().EnviarEvento("level_5");
    // The repeated call shows that the replacement list is kept and consulted: the name is stored
    // once and the event goes out once.
    Manager().EnviarEvento("level_5");
    EXPECT_EQ(Manager().datos().EventosEnviados, std::vector<std::string>{"level_5"});
    EXPECT_EQ(EventNames(), std::vector<std::string>{"level_5"});
}

TEST_F(GlobalDataManagerTest, VersusGameCountsWithoutALevelRecord) {
    StartServices();
    GlobalDataManager& m = Manager();
    m.FinNivelVsLocal(20003);
    EXPECT_TRUE(m.datos().datosNiveles.empty());
    EXPECT_EQ(m.CantJugadasHistoricas(), 1);
    EXPECT_EQ(m.datos().jugadasPropaganda, 1);
    // The countdown starts at 20, and a versus game lowers it by one just as a level does.
    EXPECT_EQ(m.datos().partidasHastaRate, 19);
    const auto events = Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["event"], "level_end_vs_local");
    EXPECT_EQ(events[0]["params"], (nlohmann::json{{"level_name", "20003"}}));
    EXPECT_EQ(events[1]["event"], "jugadas_1");
    EXPECT_EQ(SavedProgress(), m.datos());
}

TEST_F(GlobalDataManagerTest, RestartsAndExitsCountForAds) {
    // This counter moves apart from the total of games: two calls give 2 here and leave
    // `cantJugadasTot` at 0. Each change is also saved.
    Manager().ActualizarContadorProgaganda();
    Manager().ActualizarContadorProgaganda();
    EXPECT_EQ(SavedProgress().jugadasPropaganda, 2);
    EXPECT_EQ(SavedProgress().cantJugadasTot, 0);
}

// The countdown runs from 20 to 5 at the first question, then to 1 after four levels and to 0
// after the versus game, when the rating is offered.
TEST_F(GlobalDataManagerTest, RatingCountdown) {
    GlobalDataManager& m = Manager();
    ASSERT_EQ(m.datos().partidasHastaRate, 20);
    EXPECT_FALSE(m.MuestraRate());  // the interval (5, service not ready) lowers the countdown
    EXPECT_EQ(SavedProgress().partidasHastaRate, 5);
    PlayLevels(4);
    EXPECT_FALSE(m.MuestraRate());
    m.FinNivelVsLocal(20001);
    EXPECT_TRUE(m.MuestraRate());
    PlayLevels(1);
    EXPECT_EQ(m.datos().partidasHastaRate, 0);  // never below 0

    // Restarts the countdown at 5 and also holds the question back for this run, which is why five
    // more games reach 0 without bringing it up again.
    m.RateLater();
    EXPECT_EQ(SavedProgress().partidasHastaRate, 5);
    EXPECT_FALSE(m.MuestraRate());
    PlayLevels(5);
    EXPECT_EQ(m.datos().partidasHastaRate, 0);
    EXPECT_FALSE(m.MuestraRate());  // postponed for the rest of the run
}

TEST_F(GlobalDataManagerTest, RatingCountdownFollowsTheRemoteInterval) {
    StartServices({{"partidas_rate", 3}});
    // Asking lowers the countdown from 20 to the remote interval of 3, in place of the 5 used when
    // the service is not ready.
    EXPECT_FALSE(Manager().MuestraRate());
    EXPECT_EQ(Manager().datos().partidasHastaRate, 3);
    Manager().RateLater();
    EXPECT_EQ(Manager().datos().partidasHastaRate, 3);
}

TEST_F(GlobalDataManagerTest, RatingEndsForGoodWhenRatedOrDeclined) {
    GlobalDataManager& m = Manager();
    m.SetRateApp(false);
    EXPECT_FALSE(SavedProgress().muestraRate);
    // Three games would otherwise have taken the countdown from 20 to 17.
    PlayLevels(3);
    EXPECT_EQ(m.datos().partidasHastaRate, 20);  // the countdown stands still
    EXPECT_FALSE(m.MuestraRate());
}

TEST_F(GlobalDataManagerTest, AppStartIsTrueOnceARun) {
    EXPECT_TRUE(Manager().GetAppStart());
    // Reading the flag clears it, so a second caller in the same run gets false.
    EXPECT_FALSE(Manager().GetAppStart());
}

TEST_F(GlobalDataManagerTest, GameTypeTravelsThroughTheManager) {
    // The selection is static and needs no manager object. This check relies on it still having
    // its starting value when the test begins.
    EXPECT_EQ(GlobalDataManager::TipoJuegoSeleccionado(), data::enmTipoJuego::JuegoRapido);
    GlobalDataManager::SetTipoJuegoSeleccionado(data::enmTipoJuego::Multiplayer);
    EXPECT_EQ(GlobalDataManager::TipoJuegoSeleccionado(), data::enmTipoJuego::Multiplayer);
}

TEST_F(GlobalDataManagerTest, SettingsChangesReachTheFileOnlyWhenSaved) {
    GlobalDataManager& m = Manager();
    m.SetGameMusic(false);
    m.SetIdioma("en");
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.bin"));
    m.GuardarDatosConfig();
    // The second member is the music and the fourth the language. The other members keep their
    // default of true.
    EXPECT_EQ(data::LoadSettingsFile(m.rutaSettings()), (data::DatosConfig{true, false, true, "en", true}));
}

TEST_F(GlobalDataManagerTest, FailedSettingsSaveIsLoggedAndMemoryKept) {
    GlobalDataManager& m = Manager();
    m.SetGameSound(false);
    engine::LogCapture log;
    {
        // The limit makes the write fail and applies to this block alone, so it is lifted before
        // the log is examined.
        testing_support::FileSizeLimit full(8);
        m.GuardarDatosConfig();
    }
    const auto errors = log.Messages(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // `rfind` with position 0 tests for a prefix; the rest of the message is left open.
    EXPECT_EQ(errors[0].rfind("Error saving config data: ", 0), 0u);
    EXPECT_FALSE(m.GameSound());
}

TEST_F(GlobalDataManagerTest, LoadsExistingFilesDirectly) {
    WriteFile(dir / "settings.bin", data_test::Fixture("settings-changed.bin"));
    // Progress in the older `gamedata.bin` is converted on loading, and the record keeps the
    // version number 1 it came with.
    WriteFile(dir / "gamedata.bin", data_test::Fixture("progress-v1-3levels.bin"));
    GlobalDataManager& m = Manager();
    EXPECT_EQ(m.datosConfig(), (data::DatosConfig{false, true, true, "pt", false}));
    EXPECT_EQ(m.datos().VERSION, 1);
    EXPECT_EQ(m.CantJugadasHistoricas(), 6);
    EXPECT_EQ(m.UltimoNivel(), 2);
    // The records are already in, so neither request may load them again.
    m.CargarDatos();  // a second request does nothing
    m.CargarDatosAsync();
    EXPECT_EQ(m.datos().VERSION, 1);
}

TEST_F(GlobalDataManagerTest, DeleteDatosStartsOverButKeepsThePreferences) {
    GlobalDataManager& m = Manager();
    // Both records are changed and written first, so that the missing files and default values
    // below can be put down to `DeleteDatos`.
    m.FinNivel(1, 100, 1, 10);
    m.SetIdioma("en");
    m.GuardarDatosConfig();
    GlobalDataManager::SetHints(2);
    m.DeleteDatos();
    EXPECT_FALSE(std::filesystem::exists(dir / "gamedata.dat"));
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.bin"));
    EXPECT_EQ(m.datos(), DatosAGuardar{});
    EXPECT_EQ(m.datosConfig(), data::DatosConfig{});
    EXPECT_TRUE(m.DatosInicializados());
    // Hints live in the preferences, which deleting the data leaves alone.
    EXPECT_EQ(GlobalDataManager::Hints(), 2);
    // Started after the deletion, so the message about the missing file comes from the load below.
    engine::LogCapture log;
    EXPECT_EQ(data::LoadSettingsFile(m.rutaSettings()), data::DatosConfig{});
    EXPECT_TRUE(log.Contains("No existe el archivo "));
}

// On "Splash" the records load in the background; the flag is published once both are in.
class BackgroundLoadTest : public GlobalDataManagerTest {
protected:
    // Builds the manager inside the screen's own root, as the start-up screen does. The pointer is
    // filled in by the builder and stays null if that did not run. On a reopened screen it can
    // point to a duplicate that removes itself at the next frame.
    GlobalDataManager* OpenSplash() {
        GlobalDataManager* created = nullptr;
        OpenScreen("Splash", [&created](engine::Node& root) {
            created = &root.CreateChild("GlobalDataContainer").AddComponent<GlobalDataManager>();
        });
        return created;
    }
};

TEST_F(BackgroundLoadTest, PublishesBothRecords) {
    WriteFile(dir / "settings.bin", data_test::Fixture("settings-changed.bin"));
    WriteFile(dir / "gamedata.bin", data_test::Fixture("progress-v1-3levels.bin"));
    GlobalDataManager* m = OpenSplash();
    ASSERT_NE(m, nullptr);
    // Ten frames are the limit, so a load that does not publish fails at the assertion below and
    // does not hang the test.
    for (int i = 0; i < 10 && !m->DatosInicializados(); ++i) engine->Frame();
    ASSERT_TRUE(m->DatosInicializados());
    EXPECT_EQ(m->datosConfig().idioma, "pt");
    EXPECT_EQ(m->datos().partidasHastaRate, 5);  // converted on the worker, service not ready
    EXPECT_EQ(m->datos().cantJugadasTot, 6);
    // The older file is gone once its progress has been converted.
    EXPECT_FALSE(std::filesystem::exists(dir / "gamedata.bin"));
    EXPECT_EQ(&Manager(), m);
}

TEST_F(BackgroundLoadTest, LegacyConversionOnTheWorkerAsksTheReadyService) {
    // Started before the screen opens, because the conversion asks for the interval while it runs
    // on the worker: the result is 9 where the test above gets 5.
    StartServices({{"partidas_rate", 9}});
    WriteFile(dir / "gamedata.bin", data_test::Fixture("progress-v1-3levels.bin"));
    GlobalDataManager* m = OpenSplash();
    for (int i = 0; i < 10 && !m->DatosInicializados(); ++i) engine->Frame();
    ASSERT_TRUE(m->DatosInicializados());
    EXPECT_EQ(m->datos().partidasHastaRate, 9);
}

TEST_F(BackgroundLoadTest, FailedLoadsStillPublishNewRecords) {
    // All the sources are damaged: empty settings, progress that cannot be decoded and an older
    // file that cannot be converted. The flag must still be published, or a screen waiting for it
    // would not go on.
    WriteFile(dir / "settings.bin", "");
    WriteFile(dir / "gamedata.dat", "{not base64}");
    WriteFile(dir / "gamedata.bin", data_test::Fixture("damaged-rectype.bin"));
    engine::LogCapture log;
    GlobalDataManager* m = OpenSplash();
    for (int i = 0; i < 10 && !m->DatosInicializados(); ++i) engine->Frame();
    ASSERT_TRUE(m->DatosInicializados());
    EXPECT_EQ(m->datosConfig(), data::DatosConfig{});
    EXPECT_EQ(m->datos(), DatosAGuardar{});
    EXPECT_TRUE(log.Contains("ERROR DE SERIALIZACIÓN DE DATOS: Se cargan valores default"));
    EXPECT_TRUE(log.Contains("Error de serialización en version anterior"));
    // Damaged progress files are moved aside under a new name, so their bytes are kept when new
    // progress is saved.
    EXPECT_TRUE(std::filesystem::exists(dir / "gamedata.dat.unreadable"));
    EXPECT_TRUE(std::filesystem::exists(dir / "gamedata.bin.unreadable"));
}

TEST_F(BackgroundLoadTest, SecondManagerOnAReopenedSplashRemovesItself) {
    GlobalDataManager* first = OpenSplash();
    RunFrames(2);
    ASSERT_TRUE(first->DatosInicializados());
    GlobalDataManager* second = OpenSplash();
    RunFrames(1);
    // Only the addresses are compared, since the second manager may already be gone after the
    // frame.
    EXPECT_NE(second, first);
    EXPECT_EQ(GlobalDataManager::Registered(), first);
    EXPECT_EQ(&Manager(), first);
    EXPECT_EQ(engine->persistentRoot().GetComponentsInChildren<GlobalDataManager>().size(), 1u);
}

}  // namespace

namespace {

using data::GlobalDataManager;
using testing_support::FileSizeLimit;

class SavingTest : public data_test::ManagerTest {
protected:
    // Needs just the folder, so it also works after `engine.reset()`, when the manager no longer
    // exists.
    data::DatosAGuardar SavedProgress() {
        return data::SaveGameManager(dir.path(), [] { return 5; }).LoadGameData().value_or(data::DatosAGuardar{});
    }
};

// A full disk at the end of a game: the record stays marked unsaved and reaches the file at
// a clean quit (or at the next save point, whichever comes first).
TEST_F(SavingTest, ProgressThatCouldNotBeSavedIsSavedAtQuit) {
    GlobalDataManager& m = Manager();
    m.FinNivel(1, 900, 2, 14);
    {
        // The first game was saved with room to spare; the limit covers the second alone. The file
        // therefore still holds a total of 1, and the save at quit runs without the limit.
        FileSizeLimit full(16);
        m.FinNivel(2, 1500, 3, 20);
    }
    EXPECT_TRUE(m.ProgresoSinGuardar());
    EXPECT_EQ(SavedProgress().cantJugadasTot, 1);
    // Destroys the manager too, so `m` must not be used from here on and the checks read the file.
    engine.reset();  // the player quits
    const auto saved = SavedProgress();
    EXPECT_EQ(saved.cantJugadasTot, 2);
    EXPECT_EQ(saved.datosNiveles.at(2).puntuacionMaxima, 1500);
}

// Music and effects switched on the pause panel change only the record in memory; a clean quit
// saves them.
TEST_F(SavingTest, SettingsChangedWithoutASaveAreSavedAtQuit) {
    Manager().SetGameMusic(false);
    Manager().SetGameSound(false);
    EXPECT_TRUE(Manager().ConfigSinGuardar());
    engine.reset();
    // The path is built from `dir` because the manager that knew it has been destroyed.
    EXPECT_EQ(data::LoadSettingsFile((dir / "settings.bin").string()), (data::DatosConfig{false, false, true, "", true}));
}

TEST_F(SavingTest, QuitWithNothingChangedWritesNothing) {
    // The manager must exist for a quit to have something to save; default records count as
    // unchanged.
    Manager();
    engine.reset();
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.bin"));
    EXPECT_FALSE(std::filesystem::exists(dir / "gamedata.dat"));
}

// Files that exist but cannot be read (permission, I/O error) are not damaged files: the game
// plays on with defaults in memory and never writes over them, not even at quit.
TEST_F(SavingTest, FilesThatCannotBeReadAreNeverWrittenOver) {
    // The files are made unreadable between two engines, so the manager of the second one is the
    // first to load them.
    engine.reset();
    for (const char* name : {"settings.bin", "gamedata.dat"}) testing_support::MakeUnreadable(dir / name);
    StartEngine();
    engine::LogCapture log;
    GlobalDataManager& m = Manager();
    EXPECT_EQ(m.datos(), data::DatosAGuardar{});
    EXPECT_EQ(m.datosConfig(), data::DatosConfig{});
    EXPECT_GE(log.Messages(engine::LogLevel::Error).size(), 2u);
    m.SetGameMusic(false);
    m.GuardarDatosConfig();
    m.FinNivel(1, 900, 2, 14);
    engine.reset();
    for (const char* name : {"settings.bin", "gamedata.dat"}) {
        // `MakeUnreadable` leaves a symbolic link in place of the file. A save that replaced the
        // file would leave a regular one, so the link still being there proves nothing was written
        // over it.
        EXPECT_TRUE(std::filesystem::is_symlink(dir / name)) << name;
        // The `.unreadable` name is for damaged files; one that merely could not be read must stay
        // where it is.
        EXPECT_FALSE(std::filesystem::exists(dir / (std::string(name) + ".unreadable"))) << name;
    }
}

// The same files loaded on the start-up screen's worker threads.
TEST_F(SavingTest, BackgroundLoadKeepsTheSameMarks) {
    engine.reset();
    testing_support::MakeUnreadable(dir / "gamedata.dat");
    StartEngine();
    // An empty screen is enough: with "Splash" open, the manager made below loads in the
    // background.
    engine->screens().Register("Splash", [](engine::Node&) {});
    engine->screens().Load("Splash");
    engine->Frame();
    GlobalDataManager& m = Manager();
    while (!m.DatosInicializados()) engine->Frame();
    m.FinNivel(1, 900, 2, 14);
    // The game was counted in memory but may not be written, so the record stays marked as unsaved
    // even after `FinNivel` tried to save it.
    EXPECT_TRUE(m.ProgresoSinGuardar());
    engine.reset();
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "gamedata.dat"));
}

}  // namespace

// The start-up screen learns of the background load only through `DatosInicializados`: a
// reader that polls the flag and runs no frame (no wait for the workers) sees both records
// whole. The ThreadSanitizer build (`./dev tsan`) reports any read the flag does not order.
TEST_F(GlobalDataManagerTest, AReaderThatOnlyPollsTheFlagSeesBothRecords) {
    WriteFile(dir / "settings.bin", data_test::Fixture("settings-changed.bin"));
    WriteFile(dir / "gamedata.bin", data_test::Fixture("progress-v1-3levels.bin"));
    engine->screens().Register("Splash", [](engine::Node&) {});
    engine->screens().Load("Splash");
    engine->Frame();
    GlobalDataManager& m = Manager();
    const auto start = std::chrono::steady_clock::now();
    // Yields instead of running frames, so the flag is the one thing that orders the workers'
    // writes before the reads below. The 30 seconds keep a load that does not finish from hanging
    // the test.
    while (!m.DatosInicializados() && std::chrono::steady_clock::now() - start < std::chrono::seconds(30))
        std::this_thread::yield();
    // Must stop the test on failure, because reading the records before the flag is set would race
    // with the workers.
    ASSERT_TRUE(m.DatosInicializados());
    EXPECT_EQ(m.datosConfig(), (data::DatosConfig{false, true, true, "pt", false}));
    EXPECT_EQ(m.datos().VERSION, 1);
    EXPECT_EQ(m.CantJugadasHistoricas(), 6);
}
