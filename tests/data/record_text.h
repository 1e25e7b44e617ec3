/*
 * Turns progress and settings records into lines of text that tests can compare with the expected
 * files stored beside the binary fixtures. A test loads a fixture, decodes it, and passes the
 * record to the text function for its type, which relies on small helpers for strings, lists,
 * floats and dates. Names, order and number formats have to match the stored files exactly, so a
 * change here means changing those files too. The helpers keep null apart from empty, so a mix-up
 * between the two shows in the comparison.
 */
#pragma once
// The records in the "name=value" form of the fixtures' expected/*.txt files.
#include "data/datos_a_guardar.h"
#include "data/datos_config.h"
#include "tests/support/temp_dir.h"

#include <charconv>
#include <filesystem>
#include <sstream>
#include <string>

namespace data_test {

inline std::filesystem::path Fixtures() { return testing_support::SharedDir() / "fixtures" / "nrbf"; }

inline std::string Fixture(const std::string& name) { return testing_support::ReadFile(Fixtures() / name); }

// Null has no quotes, so it stays distinct from the text "null". Quotes inside the string are not
// escaped.
inline std::string Quoted(const std::optional<std::string>& s) { return s ? "\"" + *s + "\"" : "null"; }

// A null list gives null and an empty one gives []. Two items a and b give ["a","b"], with the
// comma put before every item but the first.
inline std::string List(const std::optional<std::vector<std::string>>& list) {
    if (!list) return "null";
    std::string out = "[";
    for (std::size_t i = 0; i < list->size(); ++i) out += (i ? ",\"" : "\"") + (*list)[i] + "\"";
    return out + "]";
}

inline std::string FloatText(float value) {
    char buffer[32];
    // Without a precision this writes the shortest text that reads back as the same float, so 3.1f
    // gives 3.1 and zero gives a plain 0. No terminator is written, hence the string is built from
    // the end pointer.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

inline std::string DateText(const data::LocalDateTime& date) {
    const auto c = date.ToCivil();
    char buffer[80];
    // The fraction is padded to seven digits because it counts ticks: a quarter of a second prints
    // as .2500000. The word Local is fixed text, not taken from the date. A date in year 9999
    // needs 59 characters, which fits the buffer.
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld Local ticks=%lld", c.year, c.month,
                  c.day, c.hour, c.minute, c.second, static_cast<long long>(c.fraction),
                  static_cast<long long>(date.ticks()));
    return buffer;
}

inline std::string ProgressText(const data::DatosAGuardar& d) {
    std::ostringstream out;
    out << "LogrosDesbloqueados=" << List(d.LogrosDesbloqueados) << "\n"
        << "segundosPropaganda=" << d.segundosPropaganda << "\n"
        << "jugadasPropaganda=" << d.jugadasPropaganda << "\n"
        << "VERSION=" << d.VERSION << "\n"
        << "EventosEnviados=" << List(d.EventosEnviados) << "\n"
        << "partidasHastaRate=" << d.partidasHastaRate << "\n"
        << "muestraRate=" << (d.muestraRate ? "true" : "false") << "\n"
        << "dontUpdateVersion=" << FloatText(d.dontUpdateVersion) << "\n"
        << "dontUpdVerString=" << Quoted(d.dontUpdVerString) << "\n"
        << "cantInterstitials=" << d.cantInterstitials << "\n"
        << "cantJugadasTot=" << d.cantJugadasTot << "\n"
        << "datosNiveles.Count=" << d.datosNiveles.size() << "\n";
    for (const auto& [code, n] : d.datosNiveles) {
        // Every line of a level repeats its code, as in datosNiveles[5].estrellas=2, so a
        // difference names the level it belongs to.
        const std::string p = "datosNiveles[" + std::to_string(code) + "].";
        out << p << "puntuacionMaxima=" << n.puntuacionMaxima << "\n"
            << p << "puntuacionUltima=" << n.puntuacionUltima << "\n"
            << p << "estrellas=" << n.estrellas << "\n"
            << p << "movimientos=" << n.movimientos << "\n"
            << p << "ultimaJugada=" << DateText(n.ultimaJugada) << "\n"
            << p << "cantJugadasHistoricas=" << n.cantJugadasHistoricas << "\n";
    }
    return out.str();
}

inline std::string SettingsText(const data::DatosConfig& c) {
    const auto flag = [](bool b) { return b ? "true" : "false"; };
    std::ostringstream out;
    out << "sonido=" << flag(c.sonido) << "\nmusica=" << flag(c.musica) << "\nconectadoGoogle=" << flag(c.conectadoGoogle)
        << "\nidioma=\"" << c.idioma << "\"\nayudaDorso=" << flag(c.ayudaDorso) << "\n";
    return out.str();
}

/// An expected file with the auto-property names written plainly ("<sonido>k__BackingField"
/// becomes "sonido").
inline std::string PlainNames(std::string text) {
    for (std::size_t open; (open = text.find('<')) != std::string::npos;) {
        const std::size_t close = text.find(">k__BackingField", open);
        // A < without the suffix after it ends the loop and leaves the remaining text as it is.
        // Going on would find the same character again and never finish.
        if (close == std::string::npos) break;
        // The suffix goes first, since removing the < before it would shift the position in close
        // by one.
        text.erase(close, std::string(">k__BackingField").size());
        text.erase(open, 1);
    }
    return text;
}

}  // namespace data_test
