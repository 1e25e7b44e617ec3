// Level lists: reading, the authoring limits, and the two packed lists.
#include "session/level_item_list.h"

#include "decks/deck_catalog.h"
#include "engine/store/resources.h"
#include "session/level_item_lists_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

using session::LevelListKind;

// Wraps entries, one JSON object or several separated by commas, in the outer object of a level
// list.
std::string List(const std::string& entries) { return R"({"NivelActual": 1, "levelList": [)" + entries + "]}"; }

TEST(LevelItemList, ReadsEveryFieldUnderItsOwnName) {
    const auto loaded = session::ParseLevelList(List(R"({
        "levelName": "Uno", "levelNumber": 4, "filas": 2, "columnas": 3, "tema": "c_frutas",
        "levelIcon": null, "puntos1Estrella": 1, "puntos2Estrella": 2, "puntos3Estrella": 3,
        "MinTiempo": 10, "MaxTiempo": 20, "puntosTiempo": 300, "RotGrados": 90.5, "RotSegundos": 12,
        "SwapTiempo": 7.25, "SwapCantidad": 3, "tableroDef": [99, -1, 99, 5, -1, 5]})"),
                                                session::kLevelListPath);
    ASSERT_TRUE(loaded.ok()) << loaded.problems.front().ToString();
    ASSERT_EQ(loaded.list.levelList.size(), 1u);
    EXPECT_EQ(loaded.list.NivelActual, 1);
    const session::LevelItem& item = loaded.list.levelList[0];
    EXPECT_EQ(item.levelName, "Uno");
    EXPECT_EQ(item.levelNumber, 4);
    EXPECT_EQ(item.filas, 2);
    EXPECT_EQ(item.columnas, 3);
    EXPECT_EQ(item.tema, "c_frutas");
    EXPECT_EQ(item.puntos3Estrella, 3);
    EXPECT_EQ(item.MaxTiempo, 20);
    EXPECT_EQ(item.puntosTiempo, 300);
    EXPECT_FLOAT_EQ(item.RotGrados, 90.5f);
    EXPECT_FLOAT_EQ(item.RotSegundos, 12);
    EXPECT_FLOAT_EQ(item.SwapTiempo, 7.25f);
    EXPECT_EQ(item.SwapCantidad, 3);
    EXPECT_EQ(item.tableroDef, (std::vector<int>{99, -1, 99, 5, -1, 5}));
    std::string error;
    // Playable counts from 1 and returns a pointer into the loaded list, not a copy, so the
    // addresses match and the pointer is good only as long as `loaded` lives.
    EXPECT_EQ(loaded.Playable(1, &error), &item);
}

TEST(LevelItemList, MissingFieldsKeepTheDefaultsOfAFreshRecord) {
    // Read as a quick list because the entry names no deck, which the progressive list reports as
    // a problem.
    const auto loaded = session::ParseLevelList(List(R"({"filas": 2, "columnas": 2})"), session::kJuegoRapidoListPath);
    ASSERT_TRUE(loaded.ok());
    const session::LevelItem& item = loaded.list.levelList[0];
    EXPECT_EQ(item.levelName, "New level");
    EXPECT_EQ(item.levelNumber, 1);
    EXPECT_TRUE(item.tableroDef.empty());
    EXPECT_EQ(item.SwapCantidad, 0);
}

// One broken entry with the problem it must raise; `message` is only a part of the expected text.
struct Violation {
    const char* name;
    const char* list;
    const char* entry;  // JSON of the second entry; the first one is always fine
    // Empty when the entry as a whole is wrong; the report then has no field part.
    const char* field;
    const char* message;
};

void PrintTo(const Violation& c, std::ostream* os) { *os << c.name; }

class LevelItemCheckTest : public testing::TestWithParam<Violation> {};

TEST_P(LevelItemCheckTest, ReportsListEntryAndField) {
    const Violation& v = GetParam();
    // Names a known deck, so it passes under either list's rules and the first problem can only
    // come from the second entry.
    const std::string good = R"({"filas": 4, "columnas": 3, "tema": "c_musica"})";
    const auto loaded = session::ParseLevelList(List(good + ", " + v.entry), v.list);
    ASSERT_FALSE(loaded.ok()) << v.name;
    const auto& p = loaded.problems.front();
    EXPECT_EQ(p.list, v.list);
    EXPECT_EQ(p.entry, 2);
    EXPECT_EQ(p.field, v.field);
    EXPECT_NE(p.message.find(v.message), std::string::npos) << p.ToString();
    // For a bad `filas` the report starts with the list name and ": entry 2, field filas: "; for
    // an entry that is no object, with the list name and ": entry 2: ".
    const std::string where =
        std::string(v.list) + ": entry 2" + (*v.field ? std::string(", field ") + v.field : "") + ": ";
    // rfind from position 0 can match only at the very start, which makes this a prefix test.
    EXPECT_EQ(p.ToString().rfind(where, 0), 0u) << p.ToString();
    // The good entry stays playable; the bad one is not dealt.
    std::string error;
    // ok() is false for the list as a whole, yet each entry is judged by its own problems.
    EXPECT_NE(loaded.Playable(1, &error), nullptr);
    EXPECT_EQ(loaded.Playable(2, &error), nullptr);
    EXPECT_NE(error.find("entry 2"), std::string::npos) << error;
}

const char* const kNormal = session::kLevelListPath;
const char* const kRapido = session::kJuegoRapidoListPath;

// The boards are chosen so that the expected limit is the one reported first. The 74 random cells
// are even in number and fit the 80 of an 8 x 10 grid, so only the limit of 72 is passed; motif 36
// occurs twice, so its pairing is right and only its range is wrong. In TrailingZeroOdd the
// missing fourth cell counts as a single motif 0, which has no partner. 4294967296 is 2^32, too
// large for 32 bits.
const Violation kViolations[] = {
    {"MoreThan72Random", kRapido, R"({"filas": 9, "columnas": 9})", "filas", "81 cards"},
    {"OddRandomBoard", kRapido, R"({"filas": 5, "columnas": 5})", "filas", "odd"},
    {"NoRows", kRapido, R"({"filas": 0, "columnas": 5})", "filas", "at least one row"},
    {"TemplateLongerThanGrid", kRapido, R"({"filas": 1, "columnas": 2, "tableroDef": [99, 99, 99]})", "tableroDef",
     "3 cells, more than"},
    {"OddRandomCells", kRapido, R"({"filas": 2, "columnas": 2, "tableroDef": [99, 99, 99, -1]})", "tableroDef",
     "odd number of random cells"},
    {"OddFixedMotif", kRapido, R"({"filas": 2, "columnas": 2, "tableroDef": [5, 5, 5, -1]})", "tableroDef",
     "fixed motif 5 occurs 3 times"},
    {"TrailingZeroOdd", kRapido, R"({"filas": 2, "columnas": 2, "tableroDef": [99, 99, -1]})", "tableroDef",
     "trailing cells"},
    {"MotifBeyondEveryDeck", kRapido, R"({"filas": 1, "columnas": 2, "tableroDef": [36, 36]})", "tableroDef",
     "fixed motif 36"},
    {"MoreThan72RandomCells", kRapido,
     R"({"filas": 8, "columnas": 10, "tableroDef": [)"
     "99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,"
     "99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,99,"
     "99,99]}",
     "tableroDef", "74 random cells"},
    {"UnknownDeck", kNormal, R"({"filas": 2, "columnas": 2, "tema": "c_dinosaurios"})", "tema", "c_dinosaurios"},
    {"ProgressiveLevelWithoutDeck", kNormal, R"({"filas": 2, "columnas": 2})", "tema", "names its deck"},
    {"QuickBoardWithUnknownDeck", kRapido, R"({"filas": 2, "columnas": 2, "tema": "Animales"})", "tema", "Animales"},
    {"WrongType", kRapido, R"({"filas": "4", "columnas": 3})", "filas", "expected a whole number"},
    {"FractionForAnInt", kRapido, R"({"filas": 4.5, "columnas": 2})", "filas", "4.5"},
    {"TooLarge", kRapido, R"({"filas": 4294967296, "columnas": 2})", "filas", "32-bit"},
    {"TemplateOfStrings", kRapido, R"({"filas": 1, "columnas": 2, "tableroDef": ["a", 1]})", "tableroDef[0]",
     "whole number"},
    {"MisspeltField", kRapido, R"({"Filas": 4, "filas": 2, "columnas": 2})", "Filas", "unknown field"},
    {"NotAnObject", kRapido, R"([1, 2])", "", "expected an object"},
};
// GoogleTest makes the test names from `name`, so each must be unique and consist of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Limits, LevelItemCheckTest, testing::ValuesIn(kViolations),
                         [](const testing::TestParamInfo<Violation>& param) { return param.param.name; });

TEST(LevelItemList, TrailingCellsCountAsMotifZero) {
    // [0, 99, 99] on 2 x 2: the missing fourth cell is a second motif 0.
    const auto loaded =
        session::ParseLevelList(List(R"({"filas": 2, "columnas": 2, "tableroDef": [0, 99, 99]})"), kRapido);
    EXPECT_TRUE(loaded.ok()) << loaded.problems.front().ToString();
}

TEST(LevelItemList, BrokenFilesAreReportedForTheWholeList) {
    // In turn: no text, a cut-off object, a wrong root type, a list of the wrong type, an empty
    // list and no list at all.
    for (const char* text : {"", "{", "[]", R"({"levelList": {}})", R"({"levelList": []})", R"({"NivelActual": 1})"}) {
        const auto loaded = session::ParseLevelList(text, kRapido);
        ASSERT_FALSE(loaded.ok()) << text;
        // Entries count from 1, so 0 stands for the list itself.
        EXPECT_EQ(loaded.problems.front().entry, 0) << text;
        std::string error;
        EXPECT_EQ(loaded.Playable(1, &error), nullptr);
    }
}

TEST(LevelItemList, PlayableRefusesNumbersOutsideTheList) {
    const auto loaded = session::ParseLevelList(List(R"({"filas": 2, "columnas": 2})"), kRapido);
    std::string error;
    // With a single entry only number 1 exists; 0 is refused as well, not taken as an index.
    EXPECT_EQ(loaded.Playable(0, &error), nullptr);
    EXPECT_EQ(loaded.Playable(2, &error), nullptr);
    EXPECT_NE(error.find("no entry 2"), std::string::npos) << error;
}

TEST(ParseNivel, TakesDecimalNumbersFromOne) {
    EXPECT_EQ(session::ParseNivel("1"), 1);
    EXPECT_EQ(session::ParseNivel("80"), 80);
    // The whole text must be digits. A sign or a leading space, which strtol would accept, is
    // refused, and so is a number too large for an int.
    for (const char* bad : {"", "0", "-1", "+3", " 3", "3a", "1.0", "99999999999"})
        EXPECT_EQ(session::ParseNivel(bad), std::nullopt) << bad;
}

// The lists packed with the game.
class PackedLevelListsTest : public testing::Test {
protected:
    engine::Resources resources = engine::Resources::Default("gemelas");
    // `name` is both the resource name without ".json" and the list name that selects the rules.
    // EXPECT_TRUE does not stop the test, so a missing resource is parsed as empty text, which
    // yields a list with a problem and no entries.
    session::LoadedLevelList Load(const char* name) {
        auto text = resources.ReadText(std::string(name) + ".json");
        EXPECT_TRUE(text) << name;
        return session::ParseLevelList(text.value_or(""), name);
    }
};

TEST_F(PackedLevelListsTest, BothListsPassTheCheck) {
    std::ostringstream out, err;
    EXPECT_EQ(session::RunLevelsCheck(resources, out, err), 0) << err.str();
    // The result alone is not enough: anything written to the error stream fails the test too.
    EXPECT_TRUE(err.str().empty()) << err.str();
}

TEST_F(PackedLevelListsTest, EightyLevelsGrowingWithBuiltInDecksFirstAndModifiersLater) {
    const auto loaded = Load(session::kLevelListPath);
    // Stops the test on a wrong size, since front() and back() below are undefined on an empty
    // list.
    ASSERT_EQ(loaded.list.levelList.size(), 80u);
    int previousCells = 0;
    for (std::size_t i = 0; i < loaded.list.levelList.size(); ++i) {
        const auto& item = loaded.list.levelList[i];
        const int number = static_cast<int>(i) + 1;
        SCOPED_TRACE("level " + std::to_string(number));
        if (number <= 20) {
            EXPECT_NE(std::find(decks::kBuiltInDecks.begin(), decks::kBuiltInDecks.end(), item.tema),
                      decks::kBuiltInDecks.end());
        }
        const bool modified = item.RotGrados > 0 || item.SwapCantidad > 0;
        if (number <= 40) {
            EXPECT_FALSE(modified);
        }
        // A template can have holes, so its grid size may overstate its cards: 2 x 3 with two
        // holes deals 4. Such levels are neither compared nor remembered, and the next plain board
        // is measured against the last plain one.
        if (!item.HasTemplate()) {
            EXPECT_GE(item.filas * item.columnas, previousCells);
            previousCells = item.filas * item.columnas;
        }
        // One and two stars may need the same score, but three stars must need more than two.
        EXPECT_LE(item.puntos1Estrella, item.puntos2Estrella);
        EXPECT_LT(item.puntos2Estrella, item.puntos3Estrella);
        EXPECT_LT(item.MinTiempo, item.MaxTiempo);
    }
    EXPECT_EQ(loaded.list.levelList.front().filas * loaded.list.levelList.front().columnas, 12);
    EXPECT_EQ(loaded.list.levelList.back().filas * loaded.list.levelList.back().columnas, 72);
}

TEST_F(PackedLevelListsTest, QuickBoardsRangeFromTwelveToSeventyTwoCardsInPortrait) {
    const auto loaded = Load(session::kJuegoRapidoListPath);
    ASSERT_FALSE(loaded.list.levelList.empty());
    // The start values lie outside the expected 12 to 72, so the first board in that range
    // replaces both.
    int smallest = 1000, largest = 0, templates = 0, modified = 0;
    for (const auto& item : loaded.list.levelList) {
        const int cells = item.filas * item.columnas;
        smallest = std::min(smallest, cells);
        largest = std::max(largest, cells);
        templates += item.HasTemplate();
        // The || is evaluated before the addition, so a board that both turns and swaps adds 1,
        // not 2.
        modified += item.RotGrados > 0 || item.SwapCantidad > 0;
        EXPECT_LE(item.columnas, 8) << item.levelName;  // fits a phone held upright
        // A quarter turn exchanges width and height: 4 rows of 3 would stand as 3 rows of 4. The
        // cast drops any fraction; 90 % 180 is 90 and asks for a square, while 180 gives 0 and
        // fits any grid.
        if (item.RotGrados > 0 && static_cast<int>(item.RotGrados) % 180 != 0) {
            EXPECT_EQ(item.filas, item.columnas) << item.levelName << ": a quarter turn needs a square grid";
        }
    }
    EXPECT_EQ(smallest, 12);
    EXPECT_EQ(largest, 72);
    EXPECT_GE(templates, 3);
    EXPECT_GE(modified, 2);
}

}  // namespace
