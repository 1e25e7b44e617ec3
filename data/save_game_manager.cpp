#include "data/save_game_manager.h"

#include "data/base64.h"
#include "data/legacy_progress.h"
#include "data/progress_json.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/atomic_file.h"
#include "services/services_manager.h"

namespace data {

namespace {

// Modification time, or nullopt when the file is missing or cannot be asked.
std::optional<std::filesystem::file_time_type> ModifiedAt(const std::filesystem::path& path) {
    std::error_code ec;
    const auto time = std::filesystem::last_write_time(path, ec);
    if (ec) return std::nullopt;
    return time;
}

}  // namespace

SaveGameManager::SaveGameManager()
    : SaveGameManager(engine::Engine::Current().dataDir(), {}, engine::Engine::Current().readOnly()) {}

SaveGameManager::SaveGameManager(const std::filesystem::path& dataDir, RatingInterval remoteRatingInterval,
                                 bool readOnly)
    : rutaDatos_(dataDir.string() + "/gamedata.dat"),
      rutaLegacy_(dataDir.string() + "/gamedata.bin"),
      rutaSettings_(dataDir.string() + "/settings.bin"),
      remoteRatingInterval_(remoteRatingInterval ? std::move(remoteRatingInterval) : RatingInterval([] { return services::ServicesManager::PartidasRate(); })),
      readOnly_(readOnly) {}

std::string SaveGameManager::Encode(const DatosAGuardar& datos) { return EncodeBase64(EncodeProgressJson(datos)); }

bool SaveGameManager::SaveGameData(const DatosAGuardar& datos) const {
    if (readOnly_) return false;
    if (auto error = engine::WriteFileAtomically(rutaDatos_, Encode(datos))) {
        engine::Log::Error("Error saving game data: " + *error);
        return false;
    }
    return true;
}

void SaveGameManager::ClearGameData() const {
    if (readOnly_) return;
    std::error_code ec;
    if (!std::filesystem::remove(rutaDatos_, ec) && ec)
        engine::Log::Error("Error deleting game data: " + ec.message());
}

std::optional<DatosAGuardar> SaveGameManager::ConvertGameData() const {
    const auto legacyTime = ModifiedAt(rutaLegacy_);
    if (!legacyTime) return std::nullopt;
    const std::string convertedAside = ".converted";

    // A progress file written after the legacy one already holds it (converted by an earlier
    // start, then played on): converting again would put older progress over newer.
    if (const auto datosTime = ModifiedAt(rutaDatos_); datosTime && *datosTime > *legacyTime) {
        engine::Log::Info(rutaLegacy_.string() + " is older than " + rutaDatos_.string() +
                          ": already converted, not converted again");
        if (!readOnly_ && !engine::MoveAside(rutaLegacy_, convertedAside))
            engine::Log::Warning("cannot move " + rutaLegacy_.string() + " aside; it stays where it is");
        return std::nullopt;
    }

    const engine::FileRead read = engine::ReadFileChecked(rutaLegacy_);
    if (read.failed()) {
        // Not damaged, only out of reach for now: left alone for a later start.
        engine::Log::Error("Error loading game data: " + read.error + "; the old progress file is left as it is");
        return std::nullopt;
    }
    std::string reason;
    std::optional<DatosAGuardar> datos = DecodeLegacyProgress(read.bytes, &reason);
    if (!datos) {
        engine::Log::Warning("Error de serialización en version anterior");
        engine::Log::Info(rutaLegacy_.string() + ": " + reason);
        // Kept aside rather than deleted: it may still be recovered by hand.
        if (!readOnly_ && !engine::MoveAside(rutaLegacy_, ".unreadable"))
            engine::Log::Warning("cannot move " + rutaLegacy_.string() + " aside; it stays where it is");
        return std::nullopt;
    }
    engine::Log::Info("Se cargan los datos del JUEGO para convertir a nueva version");
    UpgradeLegacyProgress(*datos, remoteRatingInterval_);
    if (readOnly_) return datos;

    std::error_code ec;
    if (std::filesystem::exists(rutaDatos_, ec)) {
        // The newer file is replaced by the converted record, so it is kept as a backup first
        // (a rename needs no free space; a copy is the fallback).
        const auto backup = rutaDatos_.string() + ".bak";
        if (!engine::MoveAside(rutaDatos_, ".bak")) {
            const auto previous = engine::ReadWholeFile(rutaDatos_);
            if (!previous || engine::WriteFileAtomically(backup, *previous)) {
                engine::Log::Error("Error saving game data: cannot keep " + rutaDatos_.string() + " as " + backup +
                                   "; the old progress file stays for the next start");
                return datos;
            }
        }
    }
    // Not saved: the run plays on with it and saves it at the next save point; from then on the
    // newer progress file marks the legacy one as converted.
    if (!SaveGameData(*datos)) return datos;
    if (!engine::MoveAside(rutaLegacy_, convertedAside))
        engine::Log::Warning("cannot move " + rutaLegacy_.string() + " aside: " +
                             "it stays, older than the progress file, and is not converted again");
    return std::nullopt;
}

std::optional<DatosAGuardar> SaveGameManager::LoadGameData() const { return LoadGameDataReport().datos; }

SaveGameManager::LoadReport SaveGameManager::LoadGameDataReport() const {
    LoadReport report;
    if (auto unsaved = ConvertGameData()) {
        report.datos = std::move(unsaved);
        report.unsaved = !readOnly_;
        return report;
    }
    const engine::FileRead read = engine::ReadFileChecked(rutaDatos_);
    if (read.missing()) {
        report.datos = DatosAGuardar{};
        return report;
    }
    if (read.failed()) {
        engine::Log::Error("Error loading game data: " + read.error +
                           "; playing on with a new record, and the file is left as it is (not saved over this run)");
        report.datos = DatosAGuardar{};
        report.unreadable = true;
        return report;
    }

    std::string reason;
    if (const auto json = DecodeBase64(read.bytes)) {
        auto decoded = DecodeProgressJson(*json);
        if (auto* document = std::get_if<ProgressDocument>(&decoded)) {
            report.datos = std::move(document->datos);
            return report;
        }
        reason = std::get<ProgressError>(decoded).message;
    } else {
        reason = "the text is not Base64";
    }
    const bool kept = !readOnly_ && engine::MoveAside(rutaDatos_, ".unreadable");
    engine::Log::Error("Error loading game data: " + rutaDatos_.string() + ": " + reason +
                       (kept ? "; kept as " + rutaDatos_.string() + ".unreadable" : std::string()) +
                       "; starting from a new record");
    report.datos = DatosAGuardar{};
    return report;
}

}  // namespace data
