#include "data/save_game_manager.h"

#include "data/base64.h"
#include "data/legacy_progress.h"
#include "data/progress_json.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/atomic_file.h"
#include "services/services_manager.h"

namespace data {

SaveGameManager::SaveGameManager() : SaveGameManager(engine::Engine::Current().dataDir()) {}

SaveGameManager::SaveGameManager(const std::filesystem::path& dataDir, RatingInterval remoteRatingInterval)
    : rutaDatos_(dataDir.string() + "/gamedata.dat"),
      rutaLegacy_(dataDir.string() + "/gamedata.bin"),
      rutaSettings_(dataDir.string() + "/settings.bin"),
      remoteRatingInterval_(remoteRatingInterval ? std::move(remoteRatingInterval) : RatingInterval([] { return services::ServicesManager::PartidasRate(); })) {}

std::string SaveGameManager::Encode(const DatosAGuardar& datos) { return EncodeBase64(EncodeProgressJson(datos)); }

bool SaveGameManager::SaveGameData(const DatosAGuardar& datos) const {
    if (auto error = engine::WriteFileAtomically(rutaDatos_, Encode(datos))) {
        engine::Log::Error("Error saving game data: " + *error);
        return false;
    }
    return true;
}

void SaveGameManager::ClearGameData() const {
    std::error_code ec;
    if (!std::filesystem::remove(rutaDatos_, ec) && ec)
        engine::Log::Error("Error deleting game data: " + ec.message());
}

std::optional<DatosAGuardar> SaveGameManager::ConvertGameData() const {
    std::error_code ec;
    if (!std::filesystem::exists(rutaLegacy_, ec)) return std::nullopt;

    std::string reason = "the file cannot be opened";
    std::optional<DatosAGuardar> datos;
    if (const auto bytes = engine::ReadWholeFile(rutaLegacy_)) datos = DecodeLegacyProgress(*bytes, &reason);
    if (!datos) {
        engine::Log::Warning("Error de serialización en version anterior");
        engine::Log::Info(rutaLegacy_.string() + ": " + reason);
        // Kept aside rather than deleted: it may still be recovered by hand.
        if (!engine::MoveAside(rutaLegacy_, ".unreadable"))
            engine::Log::Warning("cannot move " + rutaLegacy_.string() + " aside; it stays where it is");
        return std::nullopt;
    }
    engine::Log::Info("Se cargan los datos del JUEGO para convertir a nueva version");
    UpgradeLegacyProgress(*datos, remoteRatingInterval_);

    if (std::filesystem::exists(rutaDatos_, ec)) {
        const auto previous = engine::ReadWholeFile(rutaDatos_);
        const auto backup = rutaDatos_.string() + ".bak";
        if (!previous || engine::WriteFileAtomically(backup, *previous)) {
            // Without the backup the newer file must not be replaced.
            engine::Log::Error("Error saving game data: cannot keep " + rutaDatos_.string() + " as " + backup +
                               "; the old progress file stays for the next start");
            return datos;
        }
    }
    if (!SaveGameData(*datos)) return datos;  // the old file stays, so the next start converts again
    if (!std::filesystem::remove(rutaLegacy_, ec) && ec)
        engine::Log::Warning("cannot delete " + rutaLegacy_.string() + ": " + ec.message());
    return std::nullopt;
}

std::optional<DatosAGuardar> SaveGameManager::LoadGameData() const {
    if (auto unsaved = ConvertGameData()) return unsaved;
    std::error_code ec;
    if (!std::filesystem::exists(rutaDatos_, ec)) return DatosAGuardar{};

    std::string reason = "the file cannot be opened";
    if (const auto text = engine::ReadWholeFile(rutaDatos_)) {
        if (const auto json = DecodeBase64(*text)) {
            auto decoded = DecodeProgressJson(*json);
            if (auto* document = std::get_if<ProgressDocument>(&decoded)) return std::move(document->datos);
            reason = std::get<ProgressError>(decoded).message;
        } else {
            reason = "the text is not Base64";
        }
    }
    const bool kept = engine::MoveAside(rutaDatos_, ".unreadable");
    engine::Log::Error("Error loading game data: " + rutaDatos_.string() + ": " + reason +
                       (kept ? "; kept as " + rutaDatos_.string() + ".unreadable" : std::string()) +
                       "; starting from a new record");
    return DatosAGuardar{};
}

}  // namespace data
