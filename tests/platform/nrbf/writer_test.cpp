// The writer produces what a BinaryFormatter writes: the fixtures byte for byte, and streams
// that the real BinaryFormatter (Mono, through nrbf-check) reads back strictly.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <sstream>

#include "platform/nrbf/collections.h"
#include "platform/nrbf/legacy_progress_stream.h"
#include "platform/nrbf/reader.h"
#include "platform/nrbf/settings_stream.h"
#include "platform/nrbf/writer.h"
#include "tests/platform/nrbf/checker_text.h"
#include "tests/support/temp_dir.h"

namespace {

using nrbf::DateTime;
using nrbf::DateTimeKind;
using nrbf::LegacyLevel;
using nrbf::LegacyProgressValues;
using nrbf_test::ReadExpectedLines;
using nrbf_test::SharedFixtures;
using nrbf_test::TextAt;

std::string Fixture(const std::string& name) { return testing_support::ReadFile(SharedFixtures() / name); }

DateTime Local(std::int64_t ticks) { return {ticks, DateTimeKind::Local}; }

// Compares as hex so that a mismatch shows where the streams part.
std::string Hex(const std::string& bytes) {
    static const char* kDigits = "0123456789abcdef";
    std::string out;
    // The loop variable is unsigned so that a byte from 0x80 up does not turn into a negative
    // index into kDigits.
    for (unsigned char c : bytes) {
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
        out += ' ';
    }
    return out;
}

TEST(NrbfSettingsWriter, ReproducesTheBinaryFormatterFixtures) {
    const nrbf::SettingsValues defaults{true, true, true, "", true};
    EXPECT_EQ(Hex(nrbf::write_settings_stream(defaults)), Hex(Fixture("settings-default.bin")));
    // Differs from the defaults in the first, fourth and fifth fields, so the second fixture
    // covers a non-empty string and both boolean values.
    const nrbf::SettingsValues changed{false, true, true, "pt", false};
    EXPECT_EQ(Hex(nrbf::write_settings_stream(changed)), Hex(Fixture("settings-changed.bin")));
}

// The values held by progress-v1-3levels.bin. The fixture test compares every byte, so changing a
// value here breaks it; the tests for omitted members start from the same set.
LegacyProgressValues V1ThreeLevels() {
    LegacyProgressValues v;
    v.achievements = std::vector<std::string>{"primer_nivel", "tres_estrellas"};
    v.ad_seconds = 120;
    v.ad_games = 4;
    v.version = 1;
    // An empty list, which is not the same as a field left alone: Nulls() does not touch
    // events_sent and is compared with a fixture of its own.
    v.events_sent = std::vector<std::string>{};
    v.games_until_rate = 3;
    v.show_rate = true;
    v.levels = std::vector<LegacyLevel>{{1, 1500, 1200, 3, 18, Local(638461242000000000), 2},
                                        {2, 900, 900, 2, 25, Local(638461767302500000), 2},
                                        {10003, 4200, 3100, 1, 40, Local(638712863990000000), 2}};
    v.dont_update_version = 1.5f;
    v.dont_update_version_text = "1.5";
    v.interstitials = 1;
    v.total_games = 6;
    return v;
}

LegacyProgressValues V6() {
    LegacyProgressValues v;
    v.achievements = std::vector<std::string>{"primer_nivel", "cinco_niveles", "diez_niveles"};
    v.ad_seconds = 615;
    v.ad_games = 12;
    v.version = 6;
    v.events_sent = std::vector<std::string>{"jugadas_1", "level_5", "jugadas_10", "level_10"};
    v.games_until_rate = 2;
    v.show_rate = true;
    v.levels = std::vector<LegacyLevel>{{1, 1800, 1750, 3, 16, Local(638404704000000000), 5},
                                        {10, 3300, 2000, 2, 44, Local(638405760050000000), 2},
                                        {10001, 0, 0, 0, 0, Local(638406144000000000), 1}};
    v.dont_update_version = 3.1f;
    v.dont_update_version_text = "3.1";
    v.interstitials = 9;
    v.total_games = 8;
    return v;
}

// Leaves both string lists, the version text and several numbers at their defaults, so the byte
// comparison also pins down what the writer puts out for fields nobody set.
LegacyProgressValues Nulls() {
    LegacyProgressValues v;
    v.version = 6;
    v.games_until_rate = 5;
    v.levels = std::vector<LegacyLevel>{{3, 50, 50, 0, 99, Local(637816860000000000), 1}};
    v.total_games = 1;
    return v;
}

TEST(NrbfLegacyProgressWriter, ReproducesTheBinaryFormatterFixtures) {
    EXPECT_EQ(Hex(nrbf::write_legacy_progress_stream(V1ThreeLevels())), Hex(Fixture("progress-v1-3levels.bin")));
    EXPECT_EQ(Hex(nrbf::write_legacy_progress_stream(V6())), Hex(Fixture("progress-v6.bin")));
    EXPECT_EQ(Hex(nrbf::write_legacy_progress_stream(Nulls())), Hex(Fixture("progress-nulls.bin")));
}

// Reads the bytes back with our own reader. The ASSERT_ macros need a function returning void, so
// a read error is recorded through ADD_FAILURE with the reader's message.
nrbf::Graph Decode(const std::string& bytes) {
    auto graph = nrbf::read_graph(bytes);
    if (!graph) ADD_FAILURE() << graph.error().message;
    return std::move(graph).value();
}

TEST(NrbfLegacyProgressWriter, WritesShapesTheFixturesLack) {
    LegacyProgressValues v;
    v.achievements = std::vector<std::string>{};
    v.events_sent = std::vector<std::string>{};
    v.levels = std::vector<LegacyLevel>{};
    const nrbf::Graph empty = Decode(nrbf::write_legacy_progress_stream(v));
    const nrbf::Object& root = *empty.root_object();
    // Two new lists share the runtime's one empty array.
    EXPECT_EQ(nrbf::list_items(*root.member("LogrosDesbloqueados")->as_object())->size(), 0u);
    // Compares the two array pointers, not their contents: both lists must refer to one array
    // object in the decoded graph.
    EXPECT_EQ(root.member("LogrosDesbloqueados")->as_object()->member("_items")->as_array(),
              root.member("EventosEnviados")->as_object()->member("_items")->as_array());
    // A dictionary that was never filled has no KeyValuePairs member.
    const nrbf::Object& levels = *root.member("datosNiveles")->as_object();
    EXPECT_EQ(levels.member("KeyValuePairs"), nullptr);
    EXPECT_EQ(levels.member("HashSize")->as_int(), 0);
    EXPECT_EQ(nrbf::int_dictionary_entries(levels)->size(), 0u);

    // 300 items: a backing array of 512 with its 212 free slots as one null run; a repeated
    // string is written once and referenced after; non-ASCII text counts bytes.
    std::vector<std::string> many;
    // Even positions hold "año" and odd ones a text of their own, so 150 of the 300 items repeat
    // one string and the last, at 299, is "logro_299".
    for (int i = 0; i < 300; ++i) many.push_back(i % 2 ? "logro_" + std::to_string(i) : "año");
    v.achievements = many;
    v.events_sent = std::vector<std::string>{"año"};
    const nrbf::Graph full = Decode(nrbf::write_legacy_progress_stream(v));
    const nrbf::Object& list = *full.root_object()->member("LogrosDesbloqueados")->as_object();
    // A .NET list doubles its capacity from 4 (8, 16, ... 256, 512), so 300 items sit in an array
    // of 512. list_items() below gives back the 300 in use.
    EXPECT_EQ(list.member("_items")->as_array()->elements().size(), 512u);
    auto items = nrbf::list_items(list);
    // These two stop the test before a failed result is dereferenced or index 299 is read from a
    // shorter list.
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 300u);
    EXPECT_EQ((*items)[0].as_string(), "año");
    EXPECT_EQ((*items)[299].as_string(), "logro_299");
    EXPECT_EQ(TextAt(*full.root_object(), "EventosEnviados"), "[\"año\"]");
    // References resolve to the one stored copy of the text.
    EXPECT_EQ((*items)[0].as_string()->data(), (*items)[298].as_string()->data());
    // Sharing also crosses lists: the one event sent points to the text first stored among the
    // achievements.
    EXPECT_EQ((*items)[0].as_string()->data(),
              nrbf::list_items(*full.root_object()->member("EventosEnviados")->as_object())->front().as_string()->data());
}

TEST(NrbfLegacyProgressWriter, LeavesOutMembersAnOlderVersionLacked) {
    LegacyProgressValues v = V1ThreeLevels();
    // Members are left out by their names in the stream, not by the names of the C++ fields.
    v.omitted_members = {"EventosEnviados", "cantInterstitials", "cantJugadasTot"};
    const nrbf::Graph graph = Decode(nrbf::write_legacy_progress_stream(v));
    const nrbf::Object& root = *graph.root_object();
    // LegacyProgressValues has twelve fields set in V1ThreeLevels(), one per member; three left
    // out leave 9.
    EXPECT_EQ(root.member_count(), 9u);
    EXPECT_EQ(root.member("EventosEnviados"), nullptr);
    EXPECT_EQ(root.member("cantJugadasTot"), nullptr);
    EXPECT_EQ(TextAt(root, "dontUpdVerString"), "\"1.5\"");
    // The brackets take the dictionary key, not a position: there are three levels, and 10003 is
    // the id of the last one.
    EXPECT_EQ(TextAt(root, "datosNiveles[10003].puntuacionMaxima"), "4200");
}

// The generic writer on a class of its own: primitives of several widths, strings and a null.
TEST(NrbfWriter, WritesAUserClassThatReadsBack) {
    nrbf::Writer out;
    const std::int32_t library = out.library("Juego, Version=1.0.0.0");
    // Names and types are parallel lists of eight. The calls after begin_object() must supply
    // eight values in the same order, the null included, because a value is passed without its
    // member's name.
    const nrbf::ClassLayout layout{
        "Marcador",
        library,
        {"puntos", "record", "factor", "exacto", "cuando", "nombre", "apodo", "otro"},
        {nrbf::MemberType::of(nrbf::PrimitiveType::Int32), nrbf::MemberType::of(nrbf::PrimitiveType::Int64),
         nrbf::MemberType::of(nrbf::PrimitiveType::Single), nrbf::MemberType::of(nrbf::PrimitiveType::Double),
         nrbf::MemberType::of(nrbf::PrimitiveType::DateTime), nrbf::MemberType::string(), nrbf::MemberType::string(),
         nrbf::MemberType::string()}};
    out.begin_object(nrbf::Writer::kRootId, layout);
    out.int32(-7);
    // Needs 41 bits, so a value cut to 32 would read back as 0.
    out.int64(1LL << 40);
    out.single(0.25f);
    // Far beyond the range of a single, so writing this member at the narrower width could not
    // read back equal.
    out.float64(1e300);
    out.date_time({637135310450000000, DateTimeKind::Utc});
    out.string(std::string(200, 'x'));  // a two-byte length prefix
    out.null();
    // The same text as nombre, after a null: the repeat must read back in full and stay in its own
    // member.
    out.string(std::string(200, 'x'));
    const nrbf::Graph graph = Decode(out.finish());
    const nrbf::Object& root = *graph.root_object();
    EXPECT_EQ(root.library_name(), "Juego, Version=1.0.0.0");
    EXPECT_EQ(root.member("puntos")->as_int(), -7);
    EXPECT_EQ(root.member("record")->as_int(), 1LL << 40);
    EXPECT_EQ(root.member("factor")->as_float(), 0.25f);
    EXPECT_EQ(root.member("exacto")->as_double(), 1e300);
    EXPECT_EQ(root.member("cuando")->as_date_time(), (DateTime{637135310450000000, DateTimeKind::Utc}));
    EXPECT_EQ(root.member("nombre")->as_string(), std::string(200, 'x'));
    EXPECT_TRUE(root.member("apodo")->is_null());
    EXPECT_EQ(root.member("otro")->as_string(), std::string(200, 'x'));
}

// --- The real BinaryFormatter as the judge ----------------------------------------------

std::string ShellQuote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

struct CheckRun {
    // Check() also returns -1 when the checker did not exit normally, a value that no exit status
    // from 0 to 255 can equal.
    int exit_code = -1;
    std::string out;
    std::string err;
};

// Compiles the checker once for the suite, then lets each test write a stream, run the checker on
// it and compare exit code and output. The outcome of the build is kept in static members, which
// SetUp() reads before a test body may run.
class NrbfBinaryFormatterCheck : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Returning here leaves build_root_ null, which SetUp() reports as a skip. A build that
        // fails leaves build_root_ set and built_ false, which SetUp() reports as a failure.
        if (std::system("command -v mcs >/dev/null 2>&1 && command -v mono >/dev/null 2>&1") != 0) return;
        // The checker compiles into a folder of ours; the shared folder is read-only.
        build_root_ = std::make_unique<testing_support::TempDir>();
        // The assignment before the command sets the variable for that command alone, so Check()
        // has to pass the same path again to find the build. Only standard output is dropped;
        // compiler errors stay visible.
        const std::string cmd = "NRBF_CHECK_BUILD=" + ShellQuote((build_root_->path() / "nrbf-check").string()) + " " +
                                ShellQuote((Tools() / "build.sh").string()) + " >/dev/null";
        built_ = std::system(cmd.c_str()) == 0;
    }
    // Releases the folder when the suite ends instead of leaving it to the destruction of statics
    // at program exit.
    static void TearDownTestSuite() { build_root_.reset(); }

    void SetUp() override {
        if (!build_root_) GTEST_SKIP() << "mono's mcs is not installed (apt-get install mono-mcs): no BinaryFormatter check";
        ASSERT_TRUE(built_) << "nrbf-check did not build with " << (Tools() / "build.sh");
    }

    static std::filesystem::path Tools() { return testing_support::SharedDir() / "tools" / "nrbf-check"; }

    // Stores the bytes in a file, runs one checker script on it and returns the exit code with
    // both captured outputs. The counter gives every call its own file names, so two checks in one
    // test do not overwrite each other.
    CheckRun Check(const std::string& tool, const std::string& bytes, const std::string& options = "--strict") {
        const auto file = files_ / ("stream-" + std::to_string(++count_) + ".bin");
        testing_support::WriteFile(file, bytes);
        // Paths are quoted but options are not, so that "--strict --raw" reaches the script as two
        // arguments.
        const std::string cmd = "NRBF_CHECK_BUILD=" + ShellQuote((build_root_->path() / "nrbf-check").string()) + " " +
                                ShellQuote((Tools() / tool).string()) + " " + ShellQuote(file.string()) + " " + options +
                                " >" + ShellQuote(file.string() + ".out") + " 2>" + ShellQuote(file.string() + ".err");
        const int status = std::system(cmd.c_str());
        // std::system() returns a wait status, not the exit code: on Linux an exit with 3 arrives
        // as 768, hence the decoding macros.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, testing_support::ReadFile(file.string() + ".out"),
                testing_support::ReadFile(file.string() + ".err")};
    }

    // Every line the checker prints, looked up in our own decoding of the same bytes.
    static void ExpectOurReadingMatches(const std::string& bytes, const std::string& checker_output) {
        const nrbf::Graph graph = Decode(bytes);
        std::istringstream lines(checker_output);
        std::string line;
        int count = 0;
        while (std::getline(lines, line)) {
            // Splits at the first '=', so a value may contain further ones; the left part is a
            // path that TextAt() can resolve.
            const auto eq = line.find('=');
            ASSERT_NE(eq, std::string::npos) << line;
            EXPECT_EQ(TextAt(*graph.root_object(), line.substr(0, eq)), line.substr(eq + 1)) << line;
            ++count;
        }
        // With no output at all the loop would compare nothing and pass, so at least one line is
        // required.
        EXPECT_GT(count, 0);
    }

    // Static because googletest creates a new fixture object for each test, while the build must
    // outlast them all. files_ and count_ below start afresh with every test.
    static inline std::unique_ptr<testing_support::TempDir> build_root_;
    static inline bool built_ = false;
    testing_support::TempDir files_;
    int count_ = 0;
};

TEST_F(NrbfBinaryFormatterCheck, ReadsTheSettingsWeWrite) {
    const auto defaults = Check("check-settings", nrbf::write_settings_stream({true, true, true, "", true}));
    EXPECT_EQ(defaults.exit_code, 0) << defaults.err;
    EXPECT_EQ(defaults.out, testing_support::ReadFile(SharedFixtures() / "expected" / "settings-default.txt"));

    // Multi-byte text with a quote inside: the length prefix must count bytes, and the checker and
    // TextAt() must escape the quote alike for the comparison to hold.
    const std::string odd = nrbf::write_settings_stream({false, false, true, "日本\"語", true});
    const auto changed = Check("check-settings", odd);
    EXPECT_EQ(changed.exit_code, 0) << changed.err;
    EXPECT_EQ(changed.out, "sonido=false\nmusica=false\nconectadoGoogle=true\nidioma=\"日本\\\"語\"\nayudaDorso=true\n");
    ExpectOurReadingMatches(odd, changed.out);
}

TEST_F(NrbfBinaryFormatterCheck, ReadsTheLegacyProgressWeWrite) {
    LegacyProgressValues v = V6();
    v.levels->clear();
    for (int i = 1; i <= 100; ++i) {
        // Gives ids 1 to 79 and then 10080 to 10100, so the keys have a gap. The step is 3700
        // seconds and 123 ticks of 100 ns, so no time falls on a whole second and rounding would
        // show.
        v.levels->push_back({i < 80 ? i : 10000 + i, 100 * i, 90 * i, i % 4, 20 + i, Local(638404704000000000 + i * 37'000'000'123LL),
                             1 + i % 3});
    }
    v.events_sent->push_back("jugadas_1");  // a repeated string becomes a reference
    const std::string bytes = nrbf::write_legacy_progress_stream(v);
    const auto run = Check("check-progress", bytes);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_NE(run.out.find("datosNiveles.Count=100\n"), std::string::npos) << run.out;
    ExpectOurReadingMatches(bytes, run.out);
    // Prints the same bytes a second way; both listings must agree with our one decoding.
    const auto raw = Check("check-progress", bytes, "--strict --raw");
    EXPECT_EQ(raw.exit_code, 0) << raw.err;
    ExpectOurReadingMatches(bytes, raw.out);

    LegacyProgressValues empty;
    empty.achievements = std::vector<std::string>{};
    empty.events_sent = std::vector<std::string>{};
    empty.levels = std::vector<LegacyLevel>{};
    const auto run_empty = Check("check-progress", nrbf::write_legacy_progress_stream(empty));
    EXPECT_EQ(run_empty.exit_code, 0) << run_empty.err;
    EXPECT_NE(run_empty.out.find("datosNiveles.Count=0\n"), std::string::npos) << run_empty.out;
}

// An older version's file lacks members: the real reader takes it, and says so under --strict.
TEST_F(NrbfBinaryFormatterCheck, AcceptsAStreamWithoutNewerMembers) {
    LegacyProgressValues v = V1ThreeLevels();
    v.omitted_members = {"cantJugadasTot"};
    const auto run = Check("check-progress", nrbf::write_legacy_progress_stream(v));
    // Exit code 3 does not mean the stream was unreadable: the absent member is named on the error
    // output, while the listing is still printed and shows it as 0.
    EXPECT_EQ(run.exit_code, 3) << run.err;
    EXPECT_NE(run.err.find("cantJugadasTot"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("cantJugadasTot=0\n"), std::string::npos) << run.out;
}

}  // namespace
