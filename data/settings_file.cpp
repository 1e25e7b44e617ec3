/*
 * Turns the settings record into the binary stream kept on disk and back, and decides what the
 * game plays with when that fails. Loading reads the file, decodes its object graph and copies the
 * members into a DatosConfig; a missing, unreadable or undecodable file yields a default record
 * plus log lines, so the caller gets a record in each case. Saving encodes the record and hands
 * the bytes to the atomic writer.
 */
#include "data/settings_file.h"

#include "data/utf8_text.h"
#include "engine/core/log.h"
#include "engine/store/atomic_file.h"
#include "platform/nrbf/reader.h"
#include "platform/nrbf/settings_stream.h"


namespace data {
namespace {

bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// Succeeds without touching `target` when the member is absent, so the caller must have set it
// beforehand; a member of another type is an error.
bool ReadBool(const nrbf::Object& root, const char* name, bool& target, std::string* error) {
    const nrbf::Value* value = root.member(name);
    if (!value) return true;  // absent: stays false, as the old formatter left it
    const auto flag = value->as_bool();
    if (!flag) return Fail(error, std::string("member ") + name + " is not a Boolean");
    target = *flag;
    return true;
}

}  // namespace

std::string EncodeDatosConfig(const DatosConfig& c) {
    // The values go in by position, and two neighbouring Booleans could be swapped without a
    // compile error, so keep this order.
    return nrbf::write_settings_stream({c.sonido, c.musica, c.conectadoGoogle, c.idioma, c.ayudaDorso});
}

std::optional<DatosConfig> DecodeDatosConfig(std::string_view bytes, std::string* error) {
    auto graph = nrbf::read_graph(bytes);
    if (!graph) {
        Fail(error, graph.error().message);
        return std::nullopt;
    }
    const nrbf::Object* root = graph.value().root_object();
    if (!root) {
        Fail(error, "the stream's root is not an object");
        return std::nullopt;
    }
    const std::string& name = root->class_name();
    const auto dot = name.rfind('.');
    // Only the part after the last dot is compared: "A.B.DatosConfig" and a bare "DatosConfig"
    // both pass, whatever the namespace.
    if ((dot == std::string::npos ? name : name.substr(dot + 1)) != "DatosConfig") {
        Fail(error, "the stream holds a " + name + ", not a DatosConfig");
        return std::nullopt;
    }
    // Spelled out rather than DatosConfig{}, so that absent members read as false or empty
    // whatever defaults the type has.
    DatosConfig c{false, false, false, {}, false};
    if (!ReadBool(*root, "sonido", c.sonido, error) || !ReadBool(*root, "musica", c.musica, error) ||
        !ReadBool(*root, "conectadoGoogle", c.conectadoGoogle, error) ||
        !ReadBool(*root, "ayudaDorso", c.ayudaDorso, error))
        return std::nullopt;
    if (const nrbf::Value* idioma = root->member("idioma"); idioma && !idioma->is_null()) {
        const auto text = idioma->as_string();
        if (!text) {
            Fail(error, "member idioma is not a string");
            return std::nullopt;
        }
        c.idioma = ValidUtf8(*text);
    }
    return c;
}

DatosConfig LoadSettingsFile(const std::string& path, bool* unreadable) {
    // Cleared before anything else, so a flag left true by an earlier call does not outlive a
    // successful load.
    if (unreadable) *unreadable = false;
    const engine::FileRead read = engine::ReadFileChecked(path);
    if (read.missing()) {
        engine::Log::Info("CONFIGURACION: Se cargan valores default");
        engine::Log::Info("No existe el archivo " + path);
        return DatosConfig{};
    }
    if (read.failed()) {
        engine::Log::Error("CONFIGURACION: Se cargan valores default");
        engine::Log::Error("Error loading config data: " + read.error +
                           "; playing on with the default settings, and the file is left as it is");
        if (unreadable) *unreadable = true;
        return DatosConfig{};
    }
    std::string reason;
    if (auto config = DecodeDatosConfig(read.bytes, &reason)) {
        engine::Log::Info("CONFIGURACION: Se cargan valores guardados");
        return *config;
    }
    engine::Log::Error("ERROR DE SERIALIZACIÓN DE DATOS: Se cargan valores default");
    engine::Log::Info(path + ": " + reason);
    return DatosConfig{};
}

std::optional<std::string> SaveSettingsFile(const std::string& path, const DatosConfig& config) {
    return engine::WriteFileAtomically(path, EncodeDatosConfig(config));
}

}  // namespace data
