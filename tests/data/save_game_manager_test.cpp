// gamedata.dat on disk: saving, loading, the legacy conversion and every damaged-file path.
#include "data/base64.h"
#include "data/progress_json.h"
#include "data/save_game_manager.h"
#include "engine/core/log.h"
#include "platform/nrbf/legacy_progress_stream.h"
#include "tests/data/record_text.h"
#include "tests/support/faults.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <sys/resource.h>

namespace {

using data::DatosAGuardar;
using data::LocalDateTime;
using data_test::Fixture;
using testing_support::ReadFile;
using testing_support::WriteFile;

// Runs the save manager on real files in a temporary folder and judges it by the record returned,
// the files left behind and the captured log. A typical test puts gamedata.dat, gamedata.bin or
// both in place, loads or saves through Manager(), then looks at the folder. Manager() builds a
// new object per call, so a load after a save starts from the disk as a restarted game would.
// Which of the two files wins depends on their write times, so the order in which a test writes
// them is part of its setup. A LogCapture has to exist before the call whose messages are checked.
class SaveGameManagerTest : public ::testing::Test {
protected:
    std::filesystem::path Dat() const { return dir / "gamedata.dat"; }
    std::filesystem::path Bin() const { return dir / "gamedata.bin"; }
    // The callback stands for the remotely configured interval. Its default of 5 is the value the
    // version 1 conversion below expects in partidasHastaRate.
    data::SaveGameManager Manager(std::int32_t remoteInterval = 5) const {
        return data::SaveGameManager(dir.path(), [remoteInterval] { return remoteInterval; });
    }
    // The check is not fatal: with no record the test is marked failed and goes on with a default
    // one, so nothing dereferences an empty optional. A test that expects no record has to call
    // Manager() itself.
    DatosAGuardar Load() const {
        auto datos = Manager().LoadGameData();
        EXPECT_TRUE(datos);
        return datos.value_or(DatosAGuardar{});
    }
    static DatosAGuardar Played() {
        DatosAGuardar d;
        d.EventosEnviados = {"jugadas_1"};
        d.cantJugadasTot = 3;
        d.datosNiveles[1] = {900, 700, 3, 25, LocalDateTime::Now(), 2};
        // The tick count ends in 1, so a save that rounded the time to a coarser unit would break
        // the equality checks.
        d.datosNiveles[10004] = {100, 100, 1, 9, LocalDateTime(638461767302500001), 1};
        return d;
    }

    // GoogleTest constructs a new fixture object for each test, so no test sees another's files.
    testing_support::TempDir dir;
};

TEST_F(SaveGameManagerTest, NoFileGivesANewRecord) {
    const DatosAGuardar d = Load();
    EXPECT_EQ(d, DatosAGuardar{});
    // Loading alone must not create the file.
    EXPECT_FALSE(std::filesystem::exists(Dat()));
}

TEST_F(SaveGameManagerTest, SavedRecordLoadsBackEqualInEveryMember) {
    const DatosAGuardar d = Played();
    ASSERT_TRUE(Manager().SaveGameData(d));
    EXPECT_EQ(Load(), d);
    const std::string text = ReadFile(Dat());
    // The file is exactly the encoder's output, with no header or newline added. The next two
    // checks pin the Base64 form itself: one unbroken line, with its padding kept, so the length
    // divides by 4.
    EXPECT_EQ(text, data::EncodeBase64(data::EncodeProgressJson(d)));
    EXPECT_EQ(text.find_first_of("\r\n "), std::string::npos);
    EXPECT_EQ(text.size() % 4, 0u);
}

// Any standard Base64 and JSON tool reads the file, members in the documented order.
TEST_F(SaveGameManagerTest, FileDecodesWithStandardTools) {
    ASSERT_TRUE(Manager().SaveGameData(Played()));
    // Python dictionaries keep insertion order, so the joined keys come out in the order the file
    // has them. Level numbers are JSON object keys and therefore strings, hence "1".
    const std::string command = "base64 -d " + Dat().string() + " | python3 -c 'import json,sys; "
                                "d=json.load(sys.stdin); print(\",\".join(d)); print(\",\".join(d[\"datosNiveles\"][\"1\"]))'";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    std::string output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    // The shell's status is that of python3, the last command of the pipe, which fails when its
    // input is not JSON.
    ASSERT_EQ(pclose(pipe), 0) << output;
    EXPECT_EQ(output,
              "LogrosDesbloqueados,segundosPropaganda,jugadasPropaganda,VERSION,EventosEnviados,partidasHastaRate,"
              "muestraRate,datosNiveles,dontUpdateVersion,dontUpdVerString,cantInterstitials,cantJugadasTot,UltimoNivel\n"
              "puntuacionMaxima,puntuacionUltima,estrellas,movimientos,ultimaJugada,cantJugadasHistoricas\n");
    const std::string tool = "base64 -d " + Dat().string() + " | python3 -m json.tool >/dev/null";
    EXPECT_EQ(std::system(tool.c_str()), 0);
}

TEST_F(SaveGameManagerTest, NullDocumentGivesNoRecord) {
    // The text is valid Base64 and valid JSON, so this is not the damaged case: the result is an
    // empty optional, not a default record.
    WriteFile(Dat(), data::EncodeBase64("null"));
    EXPECT_FALSE(Manager().LoadGameData());
}

TEST_F(SaveGameManagerTest, UnreadableFileIsMovedAsideAndTreatedAsMissing) {
    const std::string damaged[] = {
        "",                                          // cut off before anything was written
        "not base64 at all!",                        //
        data::EncodeBase64("{\"VERSION\":6"),        // JSON cut short
        data::EncodeBase64("{\"a\":\"\xc3\x28\"}"),  // not UTF-8
        data::EncodeBase64("[1,2,3]"),               // not an object
        "eA=",                                       // Base64 with a padding short
    };
    // All rounds share one folder. From the second round on, gamedata.dat.unreadable already
    // exists, and it has to end up with the text of the current round.
    for (const std::string& text : damaged) {
        WriteFile(Dat(), text);
        engine::LogCapture log;
        EXPECT_EQ(Load(), DatosAGuardar{}) << text;
        EXPECT_FALSE(std::filesystem::exists(Dat()));
        EXPECT_EQ(ReadFile(dir / "gamedata.dat.unreadable"), text);
        // Fatal, because the next line indexes the first message. The capture is made anew in each
        // round, so the count covers one load.
        ASSERT_EQ(log.Messages(engine::LogLevel::Error).size(), 1u);
        EXPECT_NE(log.Messages(engine::LogLevel::Error)[0].find("gamedata.dat.unreadable"), std::string::npos);
    }
}

TEST_F(SaveGameManagerTest, FailedSaveLeavesThePreviousFileIntact) {
    const DatosAGuardar before = Played();
    ASSERT_TRUE(Manager().SaveGameData(before));
    const std::string previous = ReadFile(Dat());

    DatosAGuardar after = before;
    // Makes the new record far larger than the limit below. The six member names of a level come
    // to 85 characters, so 200 levels need over 17000 before Base64 adds a third, against 4096
    // bytes allowed.
    for (int code = 1; code <= 200; ++code) after.datosNiveles[code].cantJugadasHistoricas = code;
    // The file-size limit makes the write fail part-way through, like a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    // Crossing the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, write returns an error that the manager can report.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Lowers the soft limit alone. The hard limit stays as it was, so the process may raise the
    // soft one again without privileges.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    engine::LogCapture log;
    const bool saved = Manager().SaveGameData(after);
    // Restored before the first check on the result, so a failed expectation cannot leave the
    // limit in force for later tests.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, SIG_DFL);

    EXPECT_FALSE(saved);
    const auto errors = log.Messages(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Error saving game data: ", 0), 0u) << errors[0];
    // Compares bytes, not just the decoded record: the failed write must not have touched
    // gamedata.dat, and its temporary file must be gone as well.
    EXPECT_EQ(ReadFile(Dat()), previous);
    EXPECT_EQ(Load(), before);
    EXPECT_FALSE(std::filesystem::exists(dir / "gamedata.dat.tmp"));
}

TEST_F(SaveGameManagerTest, ClearDeletesTheFile) {
    ASSERT_TRUE(Manager().SaveGameData(Played()));
    Manager().ClearGameData();
    EXPECT_FALSE(std::filesystem::exists(Dat()));
    // Captures from here on, so the check concerns the second clear, which finds no file.
    engine::LogCapture log;
    Manager().ClearGameData();  // a missing file is no error
    EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty());
}

TEST_F(SaveGameManagerTest, LegacyVersion1IsConvertedAndDeleted) {
    WriteFile(Bin(), Fixture("progress-v1-3levels.bin"));
    engine::LogCapture log;
    const DatosAGuardar d = Load();
    EXPECT_TRUE(log.Contains("Se cargan los datos del JUEGO para convertir a nueva version"));
    EXPECT_EQ(d.partidasHastaRate, 5);
    EXPECT_TRUE(d.muestraRate);
    EXPECT_EQ(d.EventosEnviados, std::vector<std::string>{});
    EXPECT_EQ(d.cantJugadasTot, 6);
    // Conversion keeps the record's own version number and does not raise it to a current one.
    EXPECT_EQ(d.VERSION, 1);
    EXPECT_EQ(d.dontUpdateVersion, 0.0f);
    EXPECT_EQ(d.cantInterstitials, 0);
    EXPECT_EQ(d.LogrosDesbloqueados, (std::vector<std::string>{"primer_nivel", "tres_estrellas"}));
    EXPECT_EQ(d.datosNiveles.at(2).ultimaJugada.ticks(), 638461767302500000);
    EXPECT_FALSE(std::filesystem::exists(Bin()));
    // gamedata.bin is gone by now, so this second load can take the record from gamedata.dat
    // alone.
    EXPECT_EQ(Load(), d);  // gamedata.dat holds the converted record
}

TEST_F(SaveGameManagerTest, LegacyRecordsTakeTheRemoteIntervalWhenOlderThanVersion2) {
    WriteFile(Bin(), Fixture("progress-v1-3levels.bin"));
    // An interval other than the default 5 shows that the value comes from the callback and not
    // from a constant.
    EXPECT_EQ(Manager(12).LoadGameData()->partidasHastaRate, 12);
}

TEST_F(SaveGameManagerTest, LegacyVersion6IsCopiedUnchanged) {
    WriteFile(Bin(), Fixture("progress-v6.bin"));
    const DatosAGuardar d = Load();
    EXPECT_EQ(data_test::ProgressText(d), Fixture("expected/progress-v6.txt"));
    EXPECT_FALSE(std::filesystem::exists(Bin()));
}

TEST_F(SaveGameManagerTest, LegacyVersions4And5) {
    for (const std::int32_t version : {4, 5}) {
        nrbf::LegacyProgressValues old;
        old.version = version;
        old.games_until_rate = 9;
        old.show_rate = true;
        old.events_sent = std::vector<std::string>{"jugadas_1"};
        old.interstitials = 4;
        old.total_games = 50;
        old.dont_update_version = 2.5f;
        old.dont_update_version_text = "2.5";
        old.levels = std::vector<nrbf::LegacyLevel>{{1, 10, 10, 1, 5, {638461242000000000, nrbf::DateTimeKind::Local}, 7}};
        if (version == 4) old.omitted_members = {"cantJugadasTot"};
        // In the second round the gamedata.dat of the first is still there. The legacy file is
        // written after it and so is converted again; otherwise VERSION would read 4 instead of 5.
        WriteFile(Bin(), nrbf::write_legacy_progress_stream(old));
        const DatosAGuardar d = Load();
        SCOPED_TRACE(version);
        EXPECT_EQ(d.VERSION, version);
        // The total comes from the level's own count of 7, not from total_games, which says 50.
        // Version 4 leaves that member out of the stream and gets the same 7.
        EXPECT_EQ(d.cantJugadasTot, 7);
        // The 4 interstitials survive from version 5 on; a version 4 record starts again at 0.
        EXPECT_EQ(d.cantInterstitials, version == 4 ? 0 : 4);
        EXPECT_EQ(d.partidasHastaRate, 9);
        EXPECT_EQ(d.EventosEnviados, std::vector<std::string>{"jugadas_1"});
        EXPECT_EQ(d.dontUpdateVersion, 2.5f);
        EXPECT_EQ(d.dontUpdVerString, "2.5");
    }
}

TEST_F(SaveGameManagerTest, ConvertedLegacyRecordReplacesTheNewerFileKeepingABackup) {
    ASSERT_TRUE(Manager().SaveGameData(Played()));
    const std::string newer = ReadFile(Dat());
    // Written after gamedata.dat, which is why the legacy record wins here.
    WriteFile(Bin(), Fixture("progress-v6.bin"));
    const DatosAGuardar d = Load();
    EXPECT_EQ(d.segundosPropaganda, 615);
    EXPECT_EQ(ReadFile(dir / "gamedata.dat.bak"), newer);
    EXPECT_FALSE(std::filesystem::exists(Bin()));
}

TEST_F(SaveGameManagerTest, UndecodableLegacyFileIsKeptAsideAndTheNewerFileLoaded) {
    const DatosAGuardar saved = Played();
    ASSERT_TRUE(Manager().SaveGameData(saved));
    const std::string bad = Fixture("damaged-truncated.bin");
    WriteFile(Bin(), bad);
    engine::LogCapture log;
    EXPECT_EQ(Load(), saved);
    EXPECT_EQ(log.Messages(engine::LogLevel::Warning),
              std::vector<std::string>{"Error de serialización en version anterior"});
    EXPECT_FALSE(std::filesystem::exists(Bin()));
    EXPECT_EQ(ReadFile(dir / "gamedata.bin.unreadable"), bad);
    // No backup is made, since gamedata.dat was not replaced.
    EXPECT_FALSE(std::filesystem::exists(dir / "gamedata.dat.bak"));
}

TEST_F(SaveGameManagerTest, UndecodableLegacyFileAloneGivesANewRecord) {
    WriteFile(Bin(), "");
    EXPECT_EQ(Load(), DatosAGuardar{});
    EXPECT_TRUE(std::filesystem::exists(dir / "gamedata.bin.unreadable"));
    EXPECT_FALSE(std::filesystem::exists(Dat()));
}

TEST_F(SaveGameManagerTest, ConversionThatCannotBeSavedKeepsTheLegacyFile) {
    WriteFile(Bin(), Fixture("progress-v6.bin"));
    engine::LogCapture log;
    data::SaveGameManager::LoadReport report;
    {
        // The inner block ends the limit before the checks, because the later Load() has to be
        // able to write. The report is declared outside so that it outlives the block.
        testing_support::FileSizeLimit full(16);
        report = Manager().LoadGameDataReport();
    }
    ASSERT_TRUE(report.datos);
    EXPECT_EQ(report.datos->segundosPropaganda, 615);  // this run still plays with the converted record
    EXPECT_TRUE(report.unsaved);                       // ... and saves it at its next save point
    EXPECT_TRUE(std::filesystem::exists(Bin()));
    EXPECT_TRUE(log.Contains("Error saving game data: "));
    EXPECT_EQ(Load(), *report.datos);  // a start that saved nothing converts it again
    EXPECT_FALSE(std::filesystem::exists(Bin()));
    // After a conversion that was saved, the old file stays in the folder under this name.
    EXPECT_TRUE(std::filesystem::exists(dir / "gamedata.bin.converted"));
}

// The legacy file is converted at most once: a progress file written after it already holds
// its content and everything played since, whatever kept the legacy file in place (a save
// that failed during the conversion, a legacy file that could not be moved).
TEST_F(SaveGameManagerTest, LegacyFileIsNeverConvertedOverNewerProgress) {
    WriteFile(Bin(), Fixture("progress-v6.bin"));
    // Dated a day back so that the save below is clearly the later file, whatever the resolution
    // of the file system's timestamps.
    std::filesystem::last_write_time(Bin(), std::filesystem::file_time_type::clock::now() - std::chrono::hours(24));
    data::SaveGameManager::LoadReport first;
    {
        testing_support::FileSizeLimit full(16);
        first = Manager().LoadGameDataReport();
    }
    ASSERT_TRUE(first.datos);
    ASSERT_TRUE(std::filesystem::exists(Bin()));

    // The run plays on: 50 more games, level 30 reached, a best of 1500; the disk has room again.
    DatosAGuardar played = *first.datos;
    played.cantJugadasTot += 50;
    played.datosNiveles[30] = {1500, 1500, 3, 20, LocalDateTime::Now(), 50};
    ASSERT_TRUE(Manager().SaveGameData(played));

    engine::LogCapture log;
    // Converting again would return the fixture's record and lose the 50 games and level 30.
    EXPECT_EQ(Load(), played);
    EXPECT_FALSE(log.Contains("Se cargan los datos del JUEGO para convertir a nueva version"));
    EXPECT_FALSE(std::filesystem::exists(Bin()));
    // The legacy file is set aside with its bytes unchanged even though this load converted
    // nothing.
    EXPECT_EQ(ReadFile(dir / "gamedata.bin.converted"), Fixture("progress-v6.bin"));
    EXPECT_EQ(Load(), played);
}

// A file that exists but cannot be read is no damaged file: it is neither moved nor replaced.
TEST_F(SaveGameManagerTest, UnreadableProgressFileIsLeftAlone) {
    testing_support::MakeUnreadable(Dat());
    engine::LogCapture log;
    const auto report = Manager().LoadGameDataReport();
    ASSERT_TRUE(report.datos);
    EXPECT_EQ(*report.datos, DatosAGuardar{});
    EXPECT_TRUE(report.unreadable);
    // Looks at the link itself, where exists() would follow it. A move or a replacement would have
    // taken the link away.
    EXPECT_TRUE(std::filesystem::is_symlink(Dat()));
    EXPECT_FALSE(std::filesystem::exists(dir / "gamedata.dat.unreadable"));
    ASSERT_EQ(log.Messages(engine::LogLevel::Error).size(), 1u);
    EXPECT_NE(log.Messages(engine::LogLevel::Error)[0].find("left as it is"), std::string::npos);
}

// data show: decodes and converts in memory, touches no file.
TEST_F(SaveGameManagerTest, ReadOnlyManagerConvertsInMemoryAndWritesNothing) {
    WriteFile(Dat(), "not base64 at all!");
    // Makes gamedata.dat the older of the two, so the legacy file is the one to convert.
    std::filesystem::last_write_time(Dat(), std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    WriteFile(Bin(), Fixture("progress-v1-3levels.bin"));
    const data::SaveGameManager readOnly(dir.path(), [] { return 5; }, true);
    const auto datos = readOnly.LoadGameData();
    ASSERT_TRUE(datos);
    EXPECT_EQ(datos->cantJugadasTot, 6);
    EXPECT_EQ(ReadFile(Bin()), Fixture("progress-v1-3levels.bin"));
    EXPECT_EQ(ReadFile(Dat()), "not base64 at all!");
    EXPECT_FALSE(readOnly.SaveGameData(*datos));
    // Two entries are the two files written above: no backup, no renamed copy and no temporary
    // file was added.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}

}  // namespace
