// `gemelas data show`: the player's settings, progress and preferences as one JSON object.
#include "app/lib/command_line.h"
#include "app/lib/subcommands.h"
#include "data/local_date_time.h"
#include "tests/data/record_text.h"
#include "tests/support/faults.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <sstream>

namespace {

using nlohmann::ordered_json;
using testing_support::WriteFile;

// Runs the subcommand in process against a data folder inside a temporary directory. Tests put
// files into "datos" first, then call Show and look at the parsed output or at the folder.
class DataShowTest : public ::testing::Test {
protected:
    // Returns the printed object with its keys in printed order. The folder is not created here,
    // so a test that writes nothing starts without one. Output that is not JSON makes the parse
    // throw, which fails the test.
    ordered_json Show(const nlohmann::json& config = nlohmann::json::object()) {
        app::CommandLine cl;
        cl.subcommand = {"data", "show"};
        cl.dataDir = (dir / "datos").string();
        // An empty config means no config file at all. Otherwise the file goes beside the data
        // folder, not in it, so it never appears in a snapshot of "datos".
        if (!config.empty()) {
            WriteFile(dir / "config.json", config.dump());
            cl.configFile = (dir / "config.json").string();
        }
        std::ostringstream out;
        std::ostringstream err;
        // EXPECT rather than ASSERT, because ASSERT needs a function that returns void. The error
        // output is added to the failure message.
        EXPECT_EQ(app::RunSubcommand(cl, "gemelas", out, err), 0) << err.str();
        return ordered_json::parse(out.str());
    }
    // Lists the keys in stored order, so comparing two lists checks the order as well as the
    // names.
    static std::vector<std::string> Keys(const ordered_json& object) {
        std::vector<std::string> keys;
        for (const auto& [key, value] : object.items()) keys.push_back(key);
        return keys;
    }

    testing_support::TempDir dir;
};

TEST_F(DataShowTest, FreshFolder) {
    const ordered_json shown = Show();
    EXPECT_EQ(Keys(shown), (std::vector<std::string>{"settings", "progress", "preferences"}));
    // Compared as text, which also fixes the key order and the number form, such as 0.0 against 0.
    EXPECT_EQ(shown["settings"].dump(),
              R"({"sonido":true,"musica":true,"conectadoGoogle":true,"idioma":"","ayudaDorso":true})");
    EXPECT_EQ(shown["progress"].dump(),
              R"({"LogrosDesbloqueados":[],"segundosPropaganda":0,"jugadasPropaganda":0,"VERSION":6,)"
              R"("EventosEnviados":[],"partidasHastaRate":20,"muestraRate":true,"datosNiveles":{},)"
              R"("dontUpdateVersion":0.0,"dontUpdVerString":"0","cantInterstitials":0,"cantJugadasTot":0,)"
              R"("UltimoNivel":0})");
    // What is stored: showing refills no ticket.
    const ordered_json expected = {{"firstOpen", 0},
                                   {"hints", 0},
                                   {"tickets", 0},
                                   {"ticketDate", ""},
                                   {"age", 0},
                                   {"CantSession", 0},
                                   {"cantIniciosRate", 0},
                                   {"MasJuegosPopup", 0},
                                   {"LastScrollPos", 0.0},
                                   {"LastUpadateDate", ""},
                                   {"LastVersionCode", 0}};
    EXPECT_EQ(shown["preferences"], expected);
    // The order of the preferences is part of the expected output too.
    EXPECT_EQ(Keys(shown["preferences"]), Keys(expected));
}

TEST_F(DataShowTest, LegacyFileIsShownConvertedAsAtStartUp) {
    WriteFile(dir / "datos" / "gamedata.bin", data_test::Fixture("progress-v1-3levels.bin"));
    WriteFile(dir / "datos" / "settings.bin", data_test::Fixture("settings-changed.bin"));
    // Switches the analytics service off; the rating interval below depends on that.
    const ordered_json shown = Show({{"analytics", {{"available", false}}}});
    EXPECT_EQ(shown["settings"].dump(),
              R"({"sonido":false,"musica":true,"conectadoGoogle":true,"idioma":"pt","ayudaDorso":false})");
    const ordered_json& progress = shown["progress"];
    EXPECT_EQ(progress["VERSION"], 1);
    EXPECT_EQ(progress["partidasHastaRate"], 5);  // the service is not available
    EXPECT_EQ(progress["cantJugadasTot"], 6);
    // Level 10003 is in the record as well but does not count as the last level.
    EXPECT_EQ(progress["UltimoNivel"], 2);
    EXPECT_EQ(Keys(progress["datosNiveles"]), (std::vector<std::string>{"1", "2", "10003"}));
    EXPECT_EQ(progress["datosNiveles"]["1"]["puntuacionMaxima"], 1500);
    EXPECT_TRUE(std::filesystem::exists(dir / "datos" / "gamedata.bin"));  // converted in memory only
    EXPECT_FALSE(std::filesystem::exists(dir / "datos" / "gamedata.dat"));
}

// The same old progress file gives 10 here and 5 with the service off, while a fresh folder shows
// 20 because nothing is converted.
TEST_F(DataShowTest, ReadyServiceGivesTheRegisteredRatingInterval) {
    WriteFile(dir / "datos" / "gamedata.bin", data_test::Fixture("progress-v1-3levels.bin"));
    EXPECT_EQ(Show()["progress"]["partidasHastaRate"], 10);
}

// The wait for the remote values gives up after 15 s of game time; the service stays ready
// with the registered defaults.
TEST_F(DataShowTest, FailedRemoteFetchStillShowsTheData) {
    WriteFile(dir / "datos" / "gamedata.bin", data_test::Fixture("progress-v1-3levels.bin"));
    // A file address that leads nowhere makes the fetch fail without any network.
    const auto missing = "file://" + (dir / "no-existe.json").string();
    EXPECT_EQ(Show({{"remote_config", {{"url", missing}}}})["progress"]["partidasHastaRate"], 10);
}

TEST_F(DataShowTest, DamagedFilesAreReportedAndShownAsDefaults) {
    // As Base64 this fails on its length: without the spaces it has 10 characters, which is not a
    // multiple of four.
    WriteFile(dir / "datos" / "gamedata.dat", "no es base64");
    WriteFile(dir / "datos" / "settings.bin", "");
    // One field has the wrong type and one is good: the bad one falls back to 0 and the good one
    // keeps 12.5, so a bad value does not discard the rest.
    WriteFile(dir / "datos" / "preferences.json", R"({"hints":"muchas","LastScrollPos":12.5})");
    const ordered_json shown = Show();
    EXPECT_EQ(shown["settings"]["sonido"], true);
    EXPECT_EQ(shown["progress"]["partidasHastaRate"], 20);
    EXPECT_EQ(shown["preferences"]["hints"], 0);
    EXPECT_EQ(shown["preferences"]["LastScrollPos"], 12.5);
    // Showing must not set the damaged file aside under another name.
    EXPECT_FALSE(std::filesystem::exists(dir / "datos" / "gamedata.dat.unreadable"));
}

// Every file of the folder, with its bytes (or where it links) and its time.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
        // Names are relative to the folder and kept in a sorted map, so two snapshots compare
        // equal whatever order the directory is read in.
        const auto name = e.path().lexically_relative(folder).string();
        // Links come first and are recorded by target: the time and type queries below follow
        // links, and a broken one would throw.
        if (e.is_symlink()) {
            files[name] = "-> " + std::filesystem::read_symlink(e.path()).string();
            continue;
        }
        const auto time = std::filesystem::last_write_time(e.path()).time_since_epoch().count();
        // The time is part of the entry, so a file rewritten with the same bytes still shows as a
        // change. Folders get "/" in place of contents.
        files[name] = std::to_string(time) + (e.is_regular_file() ? " " + testing_support::ReadFile(e.path()) : "/");
    }
    return files;
}

// `data show` beside a running game or on a full disk: it reads the folder and changes
// nothing in it — no conversion, no file moved aside, no refill, no log, no analytics files.
TEST_F(DataShowTest, ShowingChangesNothingInTheFolder) {
    const auto folder = dir / "datos";
    WriteFile(folder / "gamedata.bin", data_test::Fixture("progress-v1-3levels.bin"));
    WriteFile(folder / "settings.bin", "");
    // One ticket and a date long past: a refill at this point would change the count, and the test
    // expects 1 both in the output and on disk.
    WriteFile(folder / "preferences.json", R"({"tickets":1,"ticketDate":"01/01/2020 00:00:00"})");
    // Taken after the last write of the setup, so a difference can only come from Show.
    const auto before = Snapshot(folder);
    ordered_json shown;
    {
        // The limit lasts for this block alone, since the test itself writes again further down.
        testing_support::FileSizeLimit full(0);  // not one byte can be written
        shown = Show();
    }
    EXPECT_EQ(Snapshot(folder), before);
    // The old record was still converted and shown, although nothing could be written.
    EXPECT_EQ(shown["progress"]["cantJugadasTot"], 6);
    EXPECT_EQ(shown["preferences"]["tickets"], 1);

    // Second round, now with a damaged record next to the old one and preferences that cannot be
    // read.
    WriteFile(folder / "gamedata.dat", "no es base64");
    testing_support::MakeUnreadable(folder / "preferences.json");
    // A new reference, because the two lines above changed the folder on purpose.
    const auto damaged = Snapshot(folder);
    // The returned object is not needed, but Show still checks for exit code 0 and valid JSON.
    Show();
    EXPECT_EQ(Snapshot(folder), damaged);
}

}  // namespace
