/*
 * Turns the old binary progress stream into a DatosAGuardar and brings its fields up to date.
 * DecodeLegacyProgress parses the object graph, checks the class of the root and copies the
 * members by name through MemberReader, leaving the levels to ReadNiveles. One member of the wrong
 * type rejects the whole record, while an absent one is accepted. UpgradeLegacyProgress is a
 * separate step for the decoded record and chooses its changes by the VERSION read.
 */
#include "data/legacy_progress.h"

#include "data/utf8_text.h"
#include "platform/nrbf/collections.h"
#include "platform/nrbf/reader.h"

#include <cmath>
#include <limits>

namespace data {
namespace {

// Reads of one member: absent leaves the zero value; a value of another type is an error.
class MemberReader {
public:
    // Keeps a reference to the object, so the object must outlive the reader. `error` may be null,
    // in which case failures show in ok() alone.
    MemberReader(const nrbf::Object& object, std::string* error) : object_(object), error_(error) {}

    bool ok() const { return ok_; }

    void Int(const char* name, std::int32_t& target) {
        const nrbf::Value* v = Find(name);
        if (!v) return;
        if (auto n = v->as_int32()) target = *n;
        else Fail(name, "is not a 32-bit integer");
    }
    void Bool(const char* name, bool& target) {
        const nrbf::Value* v = Find(name);
        if (!v) return;
        if (auto b = v->as_bool()) target = *b;
        else Fail(name, "is not a Boolean");
    }
    // A double beyond the range of float, such as 1e39, becomes 0.0 as well, because converting it
    // would be undefined.
    void Float(const char* name, float& target) {
        const nrbf::Value* v = Find(name);
        if (!v) return;
        const auto f = v->as_double();
        if (!f) return Fail(name, "is not a number");
        // NaN and infinities are legal in the old stream; the progress file writes them as 0.0,
        // so they are carried as that rather than costing the whole record.
        target = std::isfinite(*f) && std::abs(*f) <= std::numeric_limits<float>::max() ? static_cast<float>(*f) : 0.0f;
    }
    // A null string counts as absent and leaves the target as it was.
    void String(const char* name, std::optional<std::string>& target) {
        const nrbf::Value* v = Find(name);
        if (!v || v->is_null()) return;
        if (auto s = v->as_string()) target = ValidUtf8(*s);
        else Fail(name, "is not a string");
    }
    // Items gather in a local list that replaces the target once they have all passed, so a
    // failure leaves the target untouched. An empty list gives an empty vector, which stays
    // distinct from the null of an absent one.
    void List(const char* name, std::optional<std::vector<std::string>>& target) {
        const nrbf::Value* v = Find(name);
        if (!v || v->is_null()) return;
        const nrbf::Object* list = v->as_object();
        const auto items = list ? nrbf::list_items(*list) : std::nullopt;
        if (!items) return Fail(name, "is not a list of strings");
        std::vector<std::string> out;
        out.reserve(items->size());
        for (const nrbf::Value& item : *items) {
            if (item.is_null()) continue;  // a null name stands for no event
            const auto text = item.as_string();
            if (!text) return Fail(name, "holds an item that is not a string");
            out.push_back(ValidUtf8(*text));
        }
        target = std::move(out);
    }
    // A UTC value is shifted by the offset this device's zone has at that very instant, not by
    // today's offset.
    void Date(const char* name, LocalDateTime& target) {
        const nrbf::Value* v = Find(name);
        if (!v) return;
        const auto date = v->as_date_time();
        if (!date) return Fail(name, "is not a DateTime");
        // Local and unspecified values hold the wall clock already.
        target = date->kind == nrbf::DateTimeKind::Utc ? LocalDateTime::FromUtcTicks(date->ticks)
                                                        : LocalDateTime(date->ticks);
    }
    const nrbf::Value* Find(const char* name) const { return object_.member(name); }
    // Keeps the first message and ignores later ones, and `ok_` does not recover. Callers can thus
    // read a run of members and check ok() once at the end. A message reads like
    // "DatosAGuardar.VERSION is not a 32-bit integer".
    void Fail(const char* name, const char* what) {
        if (ok_ && error_) *error_ = object_.class_name() + "." + name + " " + what;
        ok_ = false;
    }

private:
    const nrbf::Object& object_;
    std::string* error_;
    bool ok_ = true;
};

// An absent or null dictionary means no levels and succeeds. Levels stored before a bad one remain
// in `target`, which does no harm because the caller then drops the whole record.
bool ReadNiveles(MemberReader& root, std::map<std::int32_t, DatosNiveles>& target, std::string* error) {
    const nrbf::Value* v = root.Find("datosNiveles");
    if (!v || v->is_null()) return true;
    const nrbf::Object* dictionary = v->as_object();
    const auto entries = dictionary ? nrbf::int_dictionary_entries(*dictionary) : std::nullopt;
    if (!entries) {
        root.Fail("datosNiveles", "is not a dictionary of level records");
        return false;
    }
    for (const nrbf::IntKeyEntry& entry : *entries) {
        const nrbf::Object* object = entry.value->as_object();
        if (!object) continue;  // a null record: nothing to keep
        // Replaces the member's default of Now(): a level without a date must not look as if it
        // had been played at the moment of conversion.
        DatosNiveles nivel{.ultimaJugada = {}};
        // Each level gets its own reader, with its own ok state and class name, but writes to the
        // same error text.
        MemberReader r(*object, error);
        r.Int("puntuacionMaxima", nivel.puntuacionMaxima);
        r.Int("puntuacionUltima", nivel.puntuacionUltima);
        r.Int("estrellas", nivel.estrellas);
        r.Int("movimientos", nivel.movimientos);
        r.Date("ultimaJugada", nivel.ultimaJugada);
        r.Int("cantJugadasHistoricas", nivel.cantJugadasHistoricas);
        if (!r.ok()) return false;
        target[entry.key] = nivel;
    }
    return true;
}

}  // namespace

std::optional<DatosAGuardar> DecodeLegacyProgress(std::string_view bytes, std::string* error) {
    auto graph = nrbf::read_graph(bytes);
    if (!graph) {
        if (error) *error = graph.error().message;
        return std::nullopt;
    }
    const nrbf::Object* root = graph.value().root_object();
    // Stays empty without a root, so the checks below can use it before the null case is reported.
    const std::string name = root ? root->class_name() : std::string();
    // The namespace is cut off before comparing: "Juego.DatosAGuardar" and plain "DatosAGuardar"
    // both pass.
    const auto dot = name.rfind('.');
    if (!root || (dot == std::string::npos ? name : name.substr(dot + 1)) != "DatosAGuardar") {
        if (error) *error = root ? "the stream holds a " + name + ", not a DatosAGuardar" : "the stream's root is not an object";
        return std::nullopt;
    }

    DatosAGuardar d;
    // Takes back defaults of a new record that would otherwise pass for values from the stream.
    // VERSION matters most: left at 0, it sends a record without that member through the oldest
    // upgrade path.
    d.LogrosDesbloqueados.reset();
    d.VERSION = 0;
    d.EventosEnviados.reset();
    d.partidasHastaRate = 0;
    d.muestraRate = false;
    d.dontUpdVerString.reset();

    MemberReader r(*root, error);
    r.List("LogrosDesbloqueados", d.LogrosDesbloqueados);
    r.Int("segundosPropaganda", d.segundosPropaganda);
    r.Int("jugadasPropaganda", d.jugadasPropaganda);
    r.Int("VERSION", d.VERSION);
    r.List("EventosEnviados", d.EventosEnviados);
    r.Int("partidasHastaRate", d.partidasHastaRate);
    r.Bool("muestraRate", d.muestraRate);
    r.Float("dontUpdateVersion", d.dontUpdateVersion);
    r.String("dontUpdVerString", d.dontUpdVerString);
    r.Int("cantInterstitials", d.cantInterstitials);
    r.Int("cantJugadasTot", d.cantJugadasTot);
    // The levels are read after the plain members have passed, so an earlier error message is not
    // replaced.
    if (!r.ok() || !ReadNiveles(r, d.datosNiveles, error)) return std::nullopt;
    return d;
}

// The first two steps add up, while the last chain takes one branch. Version 1 gets the rating
// countdown, an empty event list, cleared counters and a recomputed total; version 3 the counters
// and total; version 5 the total alone; from 6 on nothing changes. As VERSION stays the same, a
// second call would repeat the steps and restart the countdown of a version 1 record.
void UpgradeLegacyProgress(DatosAGuardar& d, const std::function<std::int32_t()>& remoteRatingInterval) {
    const std::int32_t v = d.VERSION;
    if (v < 2) {
        d.partidasHastaRate = remoteRatingInterval();
        d.muestraRate = true;
    }
    if (v < 3) d.EventosEnviados = std::vector<std::string>{};
    if (v < 4) {
        d.dontUpdateVersion = 0;
        d.cantInterstitials = 0;
        d.cantJugadasTot = d.GetJugadasHistoricasUpdate();
    } else if (v == 4) {
        d.cantInterstitials = 0;
        d.cantJugadasTot = d.GetJugadasHistoricasUpdate();
    } else if (v == 5) {
        d.cantJugadasTot = d.GetJugadasHistoricasUpdate();
    }
}

}  // namespace data
