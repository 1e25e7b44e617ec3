#pragma once
// The four files the game saves in its data folder, written with a number and read back:
// what the kill tests check after a save process died half-way.
#include "data/save_game_manager.h"
#include "data/settings_file.h"
#include "engine/store/atomic_file.h"
#include "engine/store/preferences.h"
#include "platform/content/content_cache.h"
#include "platform/content/sha256.h"

#include <nlohmann/json.hpp>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace data_test {

inline constexpr const char* kSavedDeck = "c_animales";

/// A cached content file whose name and bytes carry `n`.
inline content::CatalogFile CachedFile(long n) {
    const std::string bytes = std::to_string(n);
    return {"f" + bytes + ".png", static_cast<std::int64_t>(bytes.size()), content::Sha256Hex(bytes)};
}

/// Saves each of the four files once, holding `n`, in the game's order of a finished game.
inline void SaveEachFileOnce(const std::filesystem::path& dir, long n) {
    const data::SaveGameManager manager(dir, [] { return 5; });
    engine::Preferences prefs(dir / "preferences.json");
    content::ContentCache cache(dir / "content");
    data::DatosAGuardar datos;
    datos.cantJugadasTot = static_cast<std::int32_t>(n);
    manager.SaveGameData(datos);
    data::DatosConfig config;
    config.idioma = std::to_string(n);
    data::SaveSettingsFile(manager.rutaSettings().string(), config);
    prefs.SetInt("partidas", static_cast<int>(n));
    prefs.Save();
    if (!cache.Store(kSavedDeck, CachedFile(n), std::to_string(n))) cache.SaveIndex();
}

/// What each file ("gamedata", "settings", "preferences", "index") holds when read back; -1
/// for a file not there. Files that are there but not whole go to `damage`.
inline std::map<std::string, long> ReadBack(const std::filesystem::path& dir, std::vector<std::string>& damage) {
    std::map<std::string, long> found{{"gamedata", -1}, {"settings", -1}, {"preferences", -1}, {"index", -1}};
    if (auto bytes = engine::ReadWholeFile(dir / "gamedata.dat")) {
        const auto report = data::SaveGameManager(dir, [] { return 5; }, true).LoadGameDataReport();
        if (report.datos) found["gamedata"] = report.datos->cantJugadasTot;
        else damage.push_back("gamedata.dat does not load: " + *bytes);
    }
    if (auto bytes = engine::ReadWholeFile(dir / "settings.bin")) {
        std::string error;
        if (auto config = data::DecodeDatosConfig(*bytes, &error)) found["settings"] = std::stol(config->idioma);
        else damage.push_back("settings.bin does not decode: " + error);
    }
    for (const auto& [name, file] : {std::pair{"preferences", dir / "preferences.json"},
                                     std::pair{"index", dir / "content" / "index.json"}}) {
        auto bytes = engine::ReadWholeFile(file);
        if (!bytes) continue;
        try {
            const auto doc = nlohmann::json::parse(*bytes);
            if (std::string(name) == "preferences") {
                found[name] = doc.at("partidas").get<long>();
            } else {
                // The newest file the index lists.
                long newest = -1;
                for (const auto& [id, entry] : doc.at("files").items())
                    newest = std::max(newest, std::stol(id.substr(std::strlen(kSavedDeck) + 2)));
                found[name] = newest;
            }
        } catch (const std::exception& e) {
            damage.push_back(file.filename().string() + " is not whole: " + e.what());
        }
    }
    return found;
}

}  // namespace data_test
