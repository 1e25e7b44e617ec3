/*
 * Turns decoded NRBF values into text that tests can compare with expected lines from a file.
 * TextAt walks a dotted path from a root object and hands the value it reaches to CheckerText,
 * which picks a form by type. A path that cannot be followed gives a text in angle brackets
 * instead of an exception, so a failed comparison shows where the walk stopped.
 */
#include "tests/platform/nrbf/checker_text.h"

#include <charconv>
#include <cstdio>
#include <fstream>

#include "platform/nrbf/collections.h"
#include "tests/support/temp_dir.h"

namespace nrbf_test {

namespace {

std::string Quote(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                // Without the cast, bytes from 0x80 up would be negative where char is signed, and
                // UTF-8 text would be escaped instead of copied.
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned char>(c));
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

template <class T>
std::string Shortest(T v) {
    // Without a precision, to_chars writes the fewest digits that read back to the same T. The
    // type matters: 0.1f gives "0.1", but widened to double it would give 0.10000000149011612.
    char buf[64];
    auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    return std::string(buf, end);
}

std::string DateText(nrbf::DateTime t) {
    // A tick is 100 ns, counted from 0001-01-01.
    constexpr std::int64_t kTicksPerDay = 864'000'000'000;
    const std::int64_t days = t.ticks / kTicksPerDay;
    std::int64_t rest = t.ticks % kTicksPerDay;
    // Civil date from days since 1970-01-01 (H. Hinnant's algorithm); 0001-01-01 is day -719162.
    std::int64_t z = days - 719162 + 719468;
    // An era is 400 years, or 146097 days. Division truncates towards zero, so a negative `z` is
    // shifted first to round down.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March, which puts the leap day at the end of the year. For 1970-01-01
    // `doy` is 306 and `mp` is 10, giving January 1, and the year goes up by one.
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    const std::int64_t fraction = rest % 10'000'000;
    rest /= 10'000'000;
    // Indexed by `kind`, which must be 0 to 3; 2 and 3 both print as "Local".
    static constexpr const char* kKinds[] = {"Unspecified", "Utc", "Local", "Local"};
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lld.%07lld %s ticks=%lld",
                  static_cast<long long>(year), static_cast<long long>(month), static_cast<long long>(day),
                  static_cast<long long>(rest / 3600), static_cast<long long>(rest / 60 % 60),
                  static_cast<long long>(rest % 60), static_cast<long long>(fraction),
                  kKinds[static_cast<int>(t.kind)], static_cast<long long>(t.ticks));
    return buf;
}

}  // namespace

std::filesystem::path SharedFixtures() { return testing_support::SharedDir() / "fixtures" / "nrbf"; }

std::filesystem::path LocalFixtures() { return std::filesystem::path(__FILE__).parent_path() / "fixtures"; }

std::string CheckerText(const nrbf::Value& value) {
    const auto& data = value.data();
    if (value.is_null()) return "null";
    if (auto b = value.as_bool()) return *b ? "true" : "false";
    if (auto i = std::get_if<std::int64_t>(&data)) return std::to_string(*i);
    if (auto u = std::get_if<std::uint64_t>(&data)) return std::to_string(*u);
    if (auto f = value.as_float()) return Shortest(*f);
    if (auto d = value.as_double()) return Shortest(*d);
    if (auto s = value.as_string()) return Quote(*s);
    if (auto t = value.as_date_time()) return DateText(*t);
    if (auto t = value.as_time_span()) return "timespan ticks=" + std::to_string(t->ticks);
    if (const nrbf::Object* object = value.as_object()) {
        // An object that list_items accepts prints its items, as in [1,2]; others show only their
        // class name.
        auto items = nrbf::list_items(*object);
        if (!items) return "<" + object->class_name() + ">";
        std::string out = "[";
        for (const auto& item : *items) out += (out.size() > 1 ? "," : "") + CheckerText(item);
        return out + "]";
    }
    return "<array>";
}

std::string TextAt(const nrbf::Object& root, std::string_view path) {
    const nrbf::Object* object = &root;
    const nrbf::Value* value = nullptr;
    while (!path.empty()) {
        const auto dot = path.find('.');
        std::string_view segment = path.substr(0, dot);
        path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
        // A plain value at the end of a path is fine; it is an error only when another segment
        // follows, hence the check here.
        if (!object) return "<not an object before " + std::string(segment) + ">";
        // "Count" is taken as the number of dictionary entries before members are looked up, and
        // ends the walk at once.
        if (segment == "Count") {
            auto entries = nrbf::int_dictionary_entries(*object);
            return entries ? std::to_string(entries->size()) : "<not a dictionary>";
        }
        std::string_view key;
        if (const auto bracket = segment.find('['); bracket != std::string_view::npos) {
            // The 2 stands for both brackets, so ']' must end the segment: "x[12]" has 5
            // characters with '[' at 1, which leaves 2 for "12".
            key = segment.substr(bracket + 1, segment.size() - bracket - 2);
            segment = segment.substr(0, bracket);
        }
        value = object->member(segment);
        if (!value) return "<no member " + std::string(segment) + ">";
        if (!key.empty()) {
            const nrbf::Object* dictionary = value->as_object();
            auto entries = dictionary ? nrbf::int_dictionary_entries(*dictionary) : std::nullopt;
            if (!entries) return "<not a dictionary: " + std::string(segment) + ">";
            // Cleared so that a key not found can be told from one that was.
            value = nullptr;
            for (const auto& entry : *entries) {
                // Keys are compared as text, so "07" does not find key 7.
                if (std::to_string(entry.key) == key) value = entry.value;
            }
            if (!value) return "<no key " + std::string(key) + ">";
        }
        object = value->as_object();
    }
    return value ? CheckerText(*value) : "<empty path>";
}

std::vector<std::pair<std::string, std::string>> ReadExpectedLines(const std::filesystem::path& file) {
    std::vector<std::pair<std::string, std::string>> lines;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        // Only the first '=' splits, since the text may hold more, as in "timespan ticks=5". A
        // line without one becomes a name with empty text.
        const auto eq = line.find('=');
        lines.emplace_back(line.substr(0, eq), eq == std::string::npos ? "" : line.substr(eq + 1));
    }
    return lines;
}

}  // namespace nrbf_test
