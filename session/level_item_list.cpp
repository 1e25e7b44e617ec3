/*
 * Turns the JSON text of an authored level list into LevelItem records and gathers what is wrong
 * with them as LevelProblem values. ParseLevelList walks the document: a Reader converts each
 * entry field by field, and CheckLevelItem then tests the board rules on entries that converted
 * cleanly. Problems carry an entry number from 1, or 0 for the list as a whole, and Playable
 * relies on that number to decide which entries may be handed out. LoadLevelList adds resource
 * reading and logging around the parser.
 */
#include "session/level_item_list.h"

#include "board/pair_draw.h"
#include "decks/deck_catalog.h"
#include "engine/core/log.h"
#include "engine/store/resources.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <map>

namespace session {
namespace {

using Json = nlohmann::json;

// Converts JSON values into typed fields and stamps each problem with the same list name and entry
// number. It holds references to the name and the problem vector, so both must outlive it. A
// scalar conversion that fails leaves its target at the previous value.
struct Reader {
    const std::string& list;
    int entry;
    std::vector<LevelProblem>& problems;

    void Problem(const std::string& field, const std::string& message) {
        problems.push_back({list, entry, field, message});
    }

    static std::string TypeOf(const Json& value) { return value.type_name(); }

    // Stores the value only when it is an integer that fits an int; otherwise a problem is added.
    // A value written as 2.0 is a floating-point number to the JSON library and is refused too.
    void Int(const std::string& field, const Json& value, int& out) {
        // Tested first because is_number_integer is also true for unsigned values, and one above
        // the long long range would wrap if read as signed. 3000000000 comes in here, exceeds
        // 2147483647 and falls through to the message about 32 bits.
        if (value.is_number_unsigned()) {
            if (value.get<unsigned long long>() <= static_cast<unsigned long long>(std::numeric_limits<int>::max())) {
                out = static_cast<int>(value.get<unsigned long long>());
                return;
            }
        } else if (value.is_number_integer()) {
            const auto wide = value.get<long long>();
            if (wide >= std::numeric_limits<int>::min() && wide <= std::numeric_limits<int>::max()) {
                out = static_cast<int>(wide);
                return;
            }
        } else {
            Problem(field, "expected a whole number, got " + (value.is_number() ? value.dump() : TypeOf(value)));
            return;
        }
        Problem(field, "the number " + value.dump() + " does not fit a 32-bit integer");
    }
    void Float(const std::string& field, const Json& value, float& out) {
        if (!value.is_number()) {
            Problem(field, "expected a number, got " + TypeOf(value));
            return;
        }
        const double d = value.get<double>();
        // Range is tested on the double, before narrowing, since converting a value beyond float's
        // range is undefined. 1e39 is reported here, while 0.1 passes and merely loses precision.
        if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max()) {
            Problem(field, "the number " + value.dump() + " is out of range");
            return;
        }
        out = static_cast<float>(d);
    }
    void String(const std::string& field, const Json& value, std::string& out, bool nullable) {
        if (nullable && value.is_null()) return;
        if (!value.is_string()) {
            Problem(field, "expected a string, got " + TypeOf(value));
            return;
        }
        out = value.get<std::string>();
    }
    // Reads the cells in order and stops at the first bad one, so a broken template yields one
    // problem, named like tableroDef[3], and out keeps just the cells before it. A null leaves out
    // untouched.
    void IntArray(const std::string& field, const Json& value, std::vector<int>& out) {
        if (value.is_null()) return;
        if (!value.is_array()) {
            Problem(field, "expected an array of whole numbers, got " + TypeOf(value));
            return;
        }
        out.clear();
        for (std::size_t i = 0; i < value.size(); ++i) {
            int cell = 0;
            const std::size_t before = problems.size();
            Int(field + "[" + std::to_string(i) + "]", value[i], cell);
            if (problems.size() != before) return;
            out.push_back(cell);
        }
    }

    LevelItem Entry(const Json& object) {
        LevelItem item;
        if (!object.is_object()) {
            Problem("", "expected an object with the fields of a level, got " + TypeOf(object));
            return item;
        }
        using Field = std::function<void(const Json&)>;
        // The lambdas write into this call's item by reference, which is why the table is built
        // anew for each entry. A new LevelItem field needs a row here, or its key is reported as
        // unknown. Absent keys are not reported and keep their defaults.
        const std::map<std::string, Field> fields = {
            {"levelName", [&](const Json& v) { String("levelName", v, item.levelName, false); }},
            {"levelNumber", [&](const Json& v) { Int("levelNumber", v, item.levelNumber); }},
            {"filas", [&](const Json& v) { Int("filas", v, item.filas); }},
            {"columnas", [&](const Json& v) { Int("columnas", v, item.columnas); }},
            {"tema", [&](const Json& v) { String("tema", v, item.tema, true); }},
            {"levelIcon", [&](const Json& v) { String("levelIcon", v, item.levelIcon, true); }},
            {"puntos1Estrella", [&](const Json& v) { Int("puntos1Estrella", v, item.puntos1Estrella); }},
            {"puntos2Estrella", [&](const Json& v) { Int("puntos2Estrella", v, item.puntos2Estrella); }},
            {"puntos3Estrella", [&](const Json& v) { Int("puntos3Estrella", v, item.puntos3Estrella); }},
            {"MinTiempo", [&](const Json& v) { Int("MinTiempo", v, item.MinTiempo); }},
            {"MaxTiempo", [&](const Json& v) { Int("MaxTiempo", v, item.MaxTiempo); }},
            {"puntosTiempo", [&](const Json& v) { Int("puntosTiempo", v, item.puntosTiempo); }},
            {"RotGrados", [&](const Json& v) { Float("RotGrados", v, item.RotGrados); }},
            {"RotSegundos", [&](const Json& v) { Float("RotSegundos", v, item.RotSegundos); }},
            {"SwapTiempo", [&](const Json& v) { Float("SwapTiempo", v, item.SwapTiempo); }},
            {"SwapCantidad", [&](const Json& v) { Int("SwapCantidad", v, item.SwapCantidad); }},
            {"tableroDef", [&](const Json& v) { IntArray("tableroDef", v, item.tableroDef); }},
        };
        for (const auto& [key, value] : object.items()) {
            const auto it = fields.find(key);
            if (it == fields.end())
                Problem(key, "unknown field (a misspelt name would leave its value at the default)");
            else
                it->second(value);
        }
        return item;
    }
};

std::string Plural(long long n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

LevelListKind LevelListKindOf(std::string_view listName) {
    return listName == kLevelListPath ? LevelListKind::Progresivo : LevelListKind::JuegoRapido;
}

std::string LevelProblem::ToString() const {
    std::string text = list;
    // Entry 0 is left out of the text. Entry 3 with field filas gives "Niveles/LevelList: entry 3,
    // field filas: ...", and a list-wide problem gives "Niveles/LevelList: field levelList:
    // missing".
    if (entry > 0) text += ": entry " + std::to_string(entry);
    if (!field.empty()) text += (entry > 0 ? ", field " : ": field ") + field;
    return text + ": " + message;
}

std::vector<LevelProblem> CheckLevelItem(const LevelItem& item, LevelListKind kind, const std::string& listName,
                                         int entry) {
    std::vector<LevelProblem> problems;
    auto problem = [&](const std::string& field, const std::string& message) {
        problems.push_back({listName, entry, field, message});
    };
    if (item.filas < 1) problem("filas", "a board needs at least one row, got " + std::to_string(item.filas));
    if (item.columnas < 1)
        problem("columnas", "a board needs at least one column, got " + std::to_string(item.columnas));

    if (kind == LevelListKind::Progresivo) {
        if (item.tema.empty())
            problem("tema", "a progressive level names its deck; none given");
        else if (!decks::IsDeckKey(item.tema))
            problem("tema", "\"" + item.tema + "\" is not a deck of the catalogue");
    } else if (!item.tema.empty() && !decks::IsDeckKey(item.tema)) {
        problem("tema", "\"" + item.tema + "\" is not a deck of the catalogue");
    }
    if (item.filas < 1 || item.columnas < 1) return problems;

    // Widened before multiplying, so that large authored sizes such as 100000 x 100000 do not
    // overflow an int.
    const long long cells = static_cast<long long>(item.filas) * item.columnas;
    const std::string grid = std::to_string(item.columnas) + " x " + std::to_string(item.filas);
    if (!item.HasTemplate()) {
        // The size limit comes first and hides the parity message: 9 x 9 = 81 is reported as too
        // many, 5 x 7 = 35 as odd, and 6 x 6 = 36 passes.
        if (cells > board::MAX_CARTAS_RANDOM)
            problem("filas", "a random board of " + grid + " has " + std::to_string(cells) + " cards, at most " +
                                 std::to_string(board::MAX_CARTAS_RANDOM) + " can be drawn");
        else if (cells % 2 != 0)
            problem("filas", "a random board of " + grid + " has an odd number of cards (" + std::to_string(cells) +
                                 "), so one can never be matched");
        return problems;
    }

    const auto length = static_cast<long long>(item.tableroDef.size());
    if (length > cells) {
        problem("tableroDef", Plural(length, "cell", "cells") +
                                  ", more than filas x columnas = " + std::to_string(cells) + " (" + grid + ")");
        return problems;
    }
    long long randoms = 0;
    std::map<int, long long> fixed;
    for (int value : item.tableroDef) {
        // 99 must be picked out before the test for fixed motifs, which it would also satisfy.
        // Negative values are holes and count in neither tally.
        if (value == kMotivoRandom)
            ++randoms;
        else if (value >= 0)
            ++fixed[value];
    }
    // A 4 x 4 board with 14 template values adds 2 to motif 0, so the missing cells take part in
    // the parity test below.
    if (cells > length) fixed[0] += cells - length;  // trailing cells hold motif 0
    if (randoms > board::MAX_CARTAS_RANDOM)
        problem("tableroDef", Plural(randoms, "random cell", "random cells") + " (99), at most " +
                                  std::to_string(board::MAX_CARTAS_RANDOM) + " can be drawn");
    else if (randoms % 2 != 0)
        problem("tableroDef", "an odd number of random cells (99): " + std::to_string(randoms) +
                                  ", so one card can never be matched");
    for (const auto& [motif, count] : fixed) {
        if (motif >= board::CANT_MOTIVOS_CARTA)
            problem("tableroDef", "fixed motif " + std::to_string(motif) + " is beyond the " +
                                      std::to_string(board::CANT_MOTIVOS_CARTA) +
                                      " images every deck holds (use 0 to 35, or 99 for a random card)");
        if (count % 2 != 0)
            problem("tableroDef",
                    "fixed motif " + std::to_string(motif) + " occurs " + Plural(count, "time", "times") +
                        (motif == 0 && cells > length ? " (trailing cells missing from the template count as 0)" : "") +
                        ", so one card can never be matched");
    }
    return problems;
}

// The pointer returned points into list.levelList, so it holds only while this object lives and
// the vector is unchanged. On success error is not written; a caller that does not want the reason
// may pass null.
const LevelItem* LoadedLevelList::Playable(int number, std::string* error) const {
    auto fail = [&](const std::string& why) -> const LevelItem* {
        if (error) *error = why;
        return nullptr;
    };
    const int count = static_cast<int>(list.levelList.size());
    if (number < 1 || number > count)
        return fail(name + ": there is no entry " + std::to_string(number) + " (the list has " + std::to_string(count) +
                    ")");
    // A problem with entry 0 concerns the whole list and therefore blocks every entry, even
    // well-formed ones; a problem of entry 4 blocks entry 4 alone.
    for (const auto& p : problems)
        if (p.entry == 0 || p.entry == number) return fail(p.ToString() + "; the entry is not dealt");
    return &list.levelList[static_cast<std::size_t>(number - 1)];
}

LoadedLevelList ParseLevelList(std::string_view jsonText, const std::string& listName) {
    LoadedLevelList loaded;
    loaded.name = listName;
    Json doc;
    try {
        doc = Json::parse(jsonText);
    } catch (const std::exception& e) {
        loaded.problems.push_back({listName, 0, "", std::string("not valid JSON: ") + e.what()});
        return loaded;
    }
    if (!doc.is_object()) {
        loaded.problems.push_back({listName, 0, "", "expected an object {\"levelList\": [...], \"NivelActual\": N}"});
        return loaded;
    }
    // Entry 0 marks what this reader reports as list-wide, which makes Playable refuse the whole
    // list, even for one unknown top-level key.
    Reader top{listName, 0, loaded.problems};
    for (const auto& [key, value] : doc.items()) {
        if (key == "NivelActual") {
            top.Int("NivelActual", value, loaded.list.NivelActual);
        } else if (key != "levelList") {
            top.Problem(key, "unknown field");
        }
    }
    const auto it = doc.find("levelList");
    if (it == doc.end() || !it->is_array()) {
        top.Problem("levelList", it == doc.end() ? "missing" : "expected an array, got " + Reader::TypeOf(*it));
        return loaded;
    }
    const LevelListKind kind = LevelListKindOf(listName);
    int number = 0;
    for (const auto& entry : *it) {
        ++number;
        Reader reader{listName, number, loaded.problems};
        const std::size_t before = loaded.problems.size();
        LevelItem item = reader.Entry(entry);
        // The board rules run only on entries that converted without a problem. Otherwise a filas
        // given as text would stay 0 and be reported a second time as a board without rows.
        if (loaded.problems.size() == before)
            for (auto& p : CheckLevelItem(item, kind, listName, number)) loaded.problems.push_back(std::move(p));
        // Faulty entries are stored as well, because Playable finds entry k at index k - 1 and
        // skipping one would shift those after it.
        loaded.list.levelList.push_back(std::move(item));
    }
    if (number == 0) top.Problem("levelList", "the list has no entries");
    return loaded;
}

LoadedLevelList LoadLevelList(const engine::Resources& resources, const std::string& listName) {
    LoadedLevelList loaded;
    if (auto text = resources.ReadText(listName + ".json")) {
        loaded = ParseLevelList(*text, listName);
    } else {
        loaded.name = listName;
        loaded.problems.push_back(
            {listName, 0, "", "the list \"" + listName + ".json\" is not among the packed resources"});
    }
    for (const auto& p : loaded.problems) engine::Log::Error("level list: " + p.ToString());
    return loaded;
}

std::optional<int> ParseNivel(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // Checking the characters first rules out signs, spaces and trailing text. "007" gives 7; "0"
    // and "-3" give nothing.
    for (char ch : text)
        if (ch < '0' || ch > '9') return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Digits alone can still be too large: 99999999999 makes from_chars report out of range, and
    // the result is empty, not a clipped number.
    if (ec != std::errc{} || end != text.data() + text.size() || value < 1) return std::nullopt;
    return value;
}

}  // namespace session
