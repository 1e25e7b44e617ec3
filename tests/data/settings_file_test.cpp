// settings.bin: the old game's streams, the file the game writes, and every way loading fails.
#include "data/settings_file.h"
#include "engine/core/log.h"
#include "tests/data/record_text.h"
#include "tests/support/temp_dir.h"

#include "tests/support/faults.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

using data::DatosConfig;
using data_test::Fixture;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

// Checks settings.bin at two levels: encoding and decoding of bytes in memory, and loading and
// saving by path. Decoding reports failure as an empty optional with an error text, while loading
// turns the same failure into default settings and a log line. Saving returns an optional error,
// so an empty result means success and the tests assert false on it. Stored streams serve as input
// and as the exact bytes expected from the encoder.
class SettingsFixture : public ::testing::TestWithParam<const char*> {};

// The game reads the values the stream really holds, whichever member naming it uses.
TEST_P(SettingsFixture, DecodesToTheStreamsValues) {
    const std::string name = GetParam();
    std::string error;
    // The parameter is a name without extension: "settings-default" reads settings-default.bin and
    // compares with expected/settings-default.raw.txt. A new entry in the list below needs both
    // files.
    const auto config = data::DecodeDatosConfig(Fixture(name + ".bin"), &error);
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(data_test::SettingsText(*config), data_test::PlainNames(Fixture("expected/" + name + ".raw.txt")));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, SettingsFixture,
                         ::testing::Values("settings-default", "settings-changed", "settings-fields"));

TEST(SettingsFile, StreamsOfOtherShapesAreNotSettings) {
    // The last name is an intact stream holding a progress record, so decoding has to check what
    // the stream contains and not just that it parses.
    for (const char* name : {"damaged-empty.bin", "damaged-truncated.bin", "damaged-rectype.bin", "progress-v6.bin"}) {
        std::string error;
        EXPECT_FALSE(data::DecodeDatosConfig(Fixture(name), &error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
}

TEST(SettingsFile, WrittenStreamIsTheOldGamesOwn) {
    // Compares whole streams, so a change in record order or member naming fails here even if the
    // game could still read its own output.
    EXPECT_EQ(data::EncodeDatosConfig(DatosConfig{}), Fixture("settings-default.bin"));
    EXPECT_EQ(data::EncodeDatosConfig({false, true, true, "pt", false}), Fixture("settings-changed.bin"));
}

TEST(SettingsFile, SavedSettingsLoadBack) {
    TempDir dir;
    const std::string path = (dir / "settings.bin").string();
    // "português" has 9 letters but 10 bytes in UTF-8, which would expose a length counted in
    // letters. The rounds share one path, so later saves replace an existing file.
    const DatosConfig configs[] = {{}, {false, false, false, "", false}, {true, false, true, "português", true}};
    for (const DatosConfig& config : configs) {
        ASSERT_FALSE(data::SaveSettingsFile(path, config));
        EXPECT_EQ(data::LoadSettingsFile(path), config);
    }
}

// The real BinaryFormatter (Mono) reads what the game writes into the settings class.
TEST(SettingsFile, RealBinaryFormatterReadsTheGamesFile) {
    const auto checker = testing_support::SharedDir() / "tools" / "nrbf-check" / "check-settings";
    if (std::system("command -v mono >/dev/null 2>&1") != 0) GTEST_SKIP() << "mono is not installed (./dev installs it)";
    TempDir dir;
    const std::string path = (dir / "settings.bin").string();
    // Neighbouring flags differ in value, so two members written in each other's place would show
    // in the output.
    ASSERT_FALSE(data::SaveSettingsFile(path, {false, true, false, "en", true}));
    const std::string command = checker.string() + " " + path + " --strict 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    const int status = pclose(pipe);
    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(output, "sonido=false\nmusica=true\nconectadoGoogle=false\nidioma=\"en\"\nayudaDorso=true\n");
}

TEST(SettingsFile, MissingFileGivesDefaultsWithTwoLogLines) {
    TempDir dir;
    engine::LogCapture log;
    const std::string path = (dir / "settings.bin").string();
    EXPECT_EQ(data::LoadSettingsFile(path), DatosConfig{});
    const auto lines = log.Messages(engine::LogLevel::Info);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "CONFIGURACION: Se cargan valores default");
    EXPECT_EQ(lines[1], "No existe el archivo " + path);
    // Falling back to defaults must not write them to disk.
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(SettingsFile, SavedFileLogsThatItWasRead) {
    TempDir dir;
    WriteFile(dir / "settings.bin", Fixture("settings-changed.bin"));
    engine::LogCapture log;
    // The parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    EXPECT_EQ(data::LoadSettingsFile((dir / "settings.bin").string()), (DatosConfig{false, true, true, "pt", false}));
    EXPECT_TRUE(log.Contains("CONFIGURACION: Se cargan valores guardados"));
    EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty());
}

TEST(SettingsFile, DamagedFileGivesDefaultsAndStaysUntilTheNextSave) {
    for (const char* name : {"damaged-empty.bin", "damaged-truncated.bin", "damaged-rectype.bin", "progress-v1-3levels.bin"}) {
        TempDir dir;
        const auto path = dir / "settings.bin";
        WriteFile(path, Fixture(name));
        engine::LogCapture log;
        EXPECT_EQ(data::LoadSettingsFile(path.string()), DatosConfig{}) << name;
        EXPECT_EQ(log.Messages(engine::LogLevel::Error),
                  std::vector<std::string>{"ERROR DE SERIALIZACIÓN DE DATOS: Se cargan valores default"})
            << name;
        // Unlike a damaged gamedata.dat, the file is not moved aside: it keeps its name and its
        // bytes.
        EXPECT_EQ(ReadFile(path), Fixture(name));
    }
}

TEST(SettingsFile, FailedSaveKeepsThePreviousFile) {
    TempDir dir;
    const auto path = dir / "settings.bin";
    WriteFile(path, Fixture("settings-changed.bin"));
    std::optional<std::string> error;
    {
        // The stream is longer than 8 bytes, so the write cannot finish. The block lifts the limit
        // again before the checks.
        testing_support::FileSizeLimit full(8);  // the disk fills up during the write
        error = data::SaveSettingsFile(path.string(), DatosConfig{});
    }
    ASSERT_TRUE(error);
    // The error names the temporary file, which shows that the write fails there, before
    // settings.bin is replaced.
    EXPECT_NE(error->find("settings.bin.tmp"), std::string::npos) << *error;
    EXPECT_EQ(ReadFile(path), Fixture("settings-changed.bin"));
}

}  // namespace
