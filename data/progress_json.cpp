/*
 * Turns a progress record into JSON text and back. Encoding appends straight to one growing string
 * in a fixed member order, with small writers for strings, numbers, lists and levels. Decoding
 * parses the text into a tree first, then walks its members and hands each known one to a reader
 * for its type. A reader that rejects a value leaves the default in place, so one bad member costs
 * itself and not the record. Member names are spelled out in both directions, so a new or renamed
 * member has to change in both.
 */
#include "data/progress_json.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace data {
namespace {

using Json = nlohmann::json;

// Copies unescaped stretches in one piece and stops at characters JSON forbids inside a string.
// For `a"b` the loop stops at index 1, appends `a`, sets `run` to 2 and writes the escaped quote;
// `b` follows after the loop. The unsigned cast matters: UTF-8 bytes from 0x80 up would be
// negative where char is signed, and would be taken for control characters.
void AppendString(std::string& out, std::string_view text) {
    out.push_back('"');
    std::size_t run = 0;  // start of the characters that need no escape
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(text.substr(run, i - run));
        run = i + 1;
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default: {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", c);
                out += escape;
            }
        }
    }
    // When the last character was escaped, `run` equals the size and this appends nothing.
    out.append(text.substr(run));
    out.push_back('"');
}

template <class Int>
void AppendInt(std::string& out, Int value) {
    // A 64-bit integer takes at most 20 characters with its sign, so the conversion cannot run out
    // of room and its error code is not looked at.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

// `,"name":value`, a member after the first.
template <class Int>
void AppendIntMember(std::string& out, std::string_view name, Int value) {
    // The name goes out unescaped, so it must hold no quote, backslash or control character.
    out += ",\"";
    out += name;
    out += "\":";
    AppendInt(out, value);
}

// Shortest text that reads back as the same float, always with a decimal point ("0.0", "1.5",
// "1.0e+20"). Values JSON cannot hold are written as 0.0 so the file stays readable.
void AppendFloat(std::string& out, float value) {
    if (!std::isfinite(value)) value = 0;
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    if (text.find('.') != std::string_view::npos) {
        out += text;
        return;
    }
    // No point in the text: either a whole number or a bare exponent form. "3" becomes "3.0";
    // "1e+20" is split at the `e` into "1", ".0" and "e+20". The check before the last append is
    // needed because substr throws when given npos.
    const std::size_t e = text.find('e');
    out += text.substr(0, e);
    out += ".0";
    if (e != std::string_view::npos) out += text.substr(e);
}

// A missing list and an empty one stay distinct, as null and [], and ReadList restores the same
// difference.
void AppendList(std::string& out, const std::optional<std::vector<std::string>>& list) {
    if (!list) {
        out += "null";
        return;
    }
    out.push_back('[');
    for (std::size_t i = 0; i < list->size(); ++i) {
        if (i) out.push_back(',');
        AppendString(out, (*list)[i]);
    }
    out.push_back(']');
}

void AppendNivel(std::string& out, const DatosNiveles& n) {
    out += "{\"puntuacionMaxima\":";
    AppendInt(out, n.puntuacionMaxima);
    AppendIntMember(out, "puntuacionUltima", n.puntuacionUltima);
    AppendIntMember(out, "estrellas", n.estrellas);
    AppendIntMember(out, "movimientos", n.movimientos);
    out += ",\"ultimaJugada\":\"";
    // Needs no escaping: the round-trip form consists of digits, '-', ':', '.', '+' and 'T'.
    n.ultimaJugada.AppendRoundTrip(out);
    out += '"';
    AppendIntMember(out, "cantJugadasHistoricas", n.cantJugadasHistoricas);
    out.push_back('}');
}

// Readers for one member: each leaves `target` alone when the value has another type.
void ReadInt(const Json& value, std::int32_t& target) {
    constexpr auto lo = std::numeric_limits<std::int32_t>::min();
    constexpr auto hi = std::numeric_limits<std::int32_t>::max();
    // The parser stores non-negative integers as unsigned, and is_number_integer() is true for
    // those as well, so the second test keeps this branch to signed values. A value such as
    // 3000000000 fits no int32 and leaves `target` as it was.
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        const auto v = value.get<std::int64_t>();
        if (v >= lo && v <= hi) target = static_cast<std::int32_t>(v);
    } else if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(hi)) target = static_cast<std::int32_t>(v);
    } else if (value.is_number_float()) {
        const double v = value.get<double>();
        // Whole floats count as integers: 5.0 is read as 5, while 5.5 is ignored. The range is
        // tested before the cast because converting an out-of-range double is undefined.
        if (std::trunc(v) == v && v >= lo && v <= hi) target = static_cast<std::int32_t>(v);
    }
}

void ReadBool(const Json& value, bool& target) {
    if (value.is_boolean()) target = value.get<bool>();
}

void ReadFloat(const Json& value, float& target) {
    if (!value.is_number()) return;
    const double v = value.get<double>();
    // Compared as a double before narrowing, so 1e39, beyond the float range, keeps the old value.
    if (std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max()) target = static_cast<float>(v);
}

void ReadNullableString(const Json& value, std::optional<std::string>& target) {
    if (value.is_null()) target.reset();
    else if (value.is_string()) target = value.get<std::string>();
}

void ReadList(const Json& value, std::optional<std::vector<std::string>>& target) {
    if (value.is_null()) {
        target.reset();
        return;
    }
    if (!value.is_array()) return;
    // Filled apart from `target`, so a list with a wrong item changes nothing: ["a",null,"b"]
    // gives two names, ["a",7] leaves the previous list.
    std::vector<std::string> items;
    items.reserve(value.size());
    for (const Json& item : value) {
        if (item.is_null()) continue;  // a null name stands for no event
        if (!item.is_string()) return;
        items.push_back(item.get<std::string>());
    }
    target = std::move(items);
}

std::optional<std::int32_t> ParseCode(const std::string& key) {
    std::int32_t code = 0;
    const char* end = key.data() + key.size();
    const auto result = std::from_chars(key.data(), end, code);
    // The whole key must be a number in int32 range: "12" is accepted, while "12a", "+3" and an
    // empty key are not.
    if (result.ec != std::errc{} || result.ptr != end || key.empty()) return std::nullopt;
    return code;
}

DatosNiveles ReadNivel(const Json& object) {
    // The date starts at tick 0, and `dated` tells whether a valid one replaced it; an unparsable
    // date therefore ends like an absent one.
    DatosNiveles nivel{.ultimaJugada = {}};
    bool dated = false;
    for (const auto& [name, value] : object.items()) {
        if (name == "puntuacionMaxima") ReadInt(value, nivel.puntuacionMaxima);
        else if (name == "puntuacionUltima") ReadInt(value, nivel.puntuacionUltima);
        else if (name == "estrellas") ReadInt(value, nivel.estrellas);
        else if (name == "movimientos") ReadInt(value, nivel.movimientos);
        else if (name == "cantJugadasHistoricas") ReadInt(value, nivel.cantJugadasHistoricas);
        else if (name == "ultimaJugada" && value.is_string()) {
            if (auto date = LocalDateTime::ParseRoundTrip(value.get_ref<const std::string&>())) {
                nivel.ultimaJugada = *date;
                dated = true;
            }
        }
    }
    if (!dated) nivel.ultimaJugada = LocalDateTime::Now();  // as a new record would have it
    return nivel;
}

void ReadNiveles(const Json& value, std::map<std::int32_t, DatosNiveles>& target) {
    if (!value.is_object()) return;
    // The finished map replaces the target instead of merging into it. Entries with a bad key or a
    // non-object value are dropped singly. Keys come in text order, so if "007" and "7" both
    // occur, "7" is read later and wins.
    std::map<std::int32_t, DatosNiveles> niveles;
    for (const auto& [key, entry] : value.items()) {
        const auto code = ParseCode(key);
        if (!code || !entry.is_object()) continue;
        niveles[*code] = ReadNivel(entry);
    }
    target = std::move(niveles);
}

}  // namespace

std::string EncodeProgressJson(const DatosAGuardar& d) {
    std::string out;
    // An estimate that saves regrowth: ten levels reserve 400 + 1900 = 2300 bytes, and a longer
    // text still fits.
    out.reserve(400 + d.datosNiveles.size() * 190);
    out += "{\"LogrosDesbloqueados\":";
    AppendList(out, d.LogrosDesbloqueados);
    AppendIntMember(out, "segundosPropaganda", d.segundosPropaganda);
    AppendIntMember(out, "jugadasPropaganda", d.jugadasPropaganda);
    AppendIntMember(out, "VERSION", d.VERSION);
    out += ",\"EventosEnviados\":";
    AppendList(out, d.EventosEnviados);
    AppendIntMember(out, "partidasHastaRate", d.partidasHastaRate);
    out += ",\"muestraRate\":";
    out += d.muestraRate ? "true" : "false";
    out += ",\"datosNiveles\":{";
    bool first = true;
    for (const auto& [code, nivel] : d.datosNiveles) {
        if (!first) out.push_back(',');
        first = false;
        // JSON names must be strings, so the numeric code is quoted here and turned back by
        // ParseCode.
        out.push_back('"');
        AppendInt(out, code);
        out += "\":";
        AppendNivel(out, nivel);
    }
    out += "},\"dontUpdateVersion\":";
    AppendFloat(out, d.dontUpdateVersion);
    out += ",\"dontUpdVerString\":";
    if (d.dontUpdVerString) AppendString(out, *d.dontUpdVerString);
    else out += "null";
    AppendIntMember(out, "cantInterstitials", d.cantInterstitials);
    AppendIntMember(out, "cantJugadasTot", d.cantJugadasTot);
    // Comes from a method call, so a value edited in the file has no effect on the next load.
    AppendIntMember(out, "UltimoNivel", d.UltimoNivel());
    out.push_back('}');
    return out;
}

std::variant<ProgressDocument, ProgressError> DecodeProgressJson(std::string_view text) {
    // With `false` as the third argument malformed text gives a discarded value instead of an
    // exception, which the next line turns into an error.
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) return ProgressError{"the text is not a JSON document"};
    if (doc.is_null()) return ProgressDocument{};
    if (!doc.is_object()) return ProgressError{std::string("the document is a JSON ") + doc.type_name() + ", not an object"};

    // Begins with the defaults of a new record, which is what members absent from the text keep.
    // If a name occurs twice, the parser has kept the last value.
    DatosAGuardar d;
    for (const auto& [name, value] : doc.items()) {
        if (name == "LogrosDesbloqueados") ReadList(value, d.LogrosDesbloqueados);
        else if (name == "segundosPropaganda") ReadInt(value, d.segundosPropaganda);
        else if (name == "jugadasPropaganda") ReadInt(value, d.jugadasPropaganda);
        else if (name == "VERSION") ReadInt(value, d.VERSION);
        else if (name == "EventosEnviados") ReadList(value, d.EventosEnviados);
        else if (name == "partidasHastaRate") ReadInt(value, d.partidasHastaRate);
        else if (name == "muestraRate") ReadBool(value, d.muestraRate);
        else if (name == "datosNiveles") ReadNiveles(value, d.datosNiveles);
        else if (name == "dontUpdateVersion") ReadFloat(value, d.dontUpdateVersion);
        else if (name == "dontUpdVerString") ReadNullableString(value, d.dontUpdVerString);
        else if (name == "cantInterstitials") ReadInt(value, d.cantInterstitials);
        else if (name == "cantJugadasTot") ReadInt(value, d.cantJugadasTot);
    }
    return ProgressDocument{std::move(d)};
}

}  // namespace data
