#pragma once
#include "data/datos_a_guardar.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

namespace data {

/// Reads and writes the progress file gamedata.dat (Base64 of UTF-8 JSON) in the data folder,
/// converting the old binary gamedata.bin first when one is there. Holds only paths, so a copy
/// can load on a worker thread.
class SaveGameManager {
public:
    using RatingInterval = std::function<std::int32_t()>;

    /// On the engine's data folder.
    SaveGameManager();
    /// On `dataDir`. `remoteRatingInterval` gives an old record its rating countdown, asked
    /// from the loading thread; by default the analytics service's "partidas_rate" (5 while
    /// it is not ready).
    explicit SaveGameManager(const std::filesystem::path& dataDir, RatingInterval remoteRatingInterval = {});

    /// Converts a legacy file, then reads gamedata.dat; a missing file gives a new record,
    /// one that cannot be read is moved aside as gamedata.dat.unreadable and also gives a new
    /// record. nullopt when the document is the JSON literal null.
    std::optional<DatosAGuardar> LoadGameData() const;
    /// Replaces gamedata.dat atomically; false (logged) when that failed, the old file staying.
    bool SaveGameData(const DatosAGuardar& datos) const;
    /// Deletes gamedata.dat; a missing file is no error.
    void ClearGameData() const;

    /// The file's text for `datos`: Base64 of the compact JSON, no line break.
    static std::string Encode(const DatosAGuardar& datos);

    const std::filesystem::path& rutaDatos() const { return rutaDatos_; }
    const std::filesystem::path& rutaLegacy() const { return rutaLegacy_; }
    const std::filesystem::path& rutaSettings() const { return rutaSettings_; }

private:
    /// A converted record that could not be saved (the legacy file is kept for the next run).
    std::optional<DatosAGuardar> ConvertGameData() const;

    std::filesystem::path rutaDatos_;
    std::filesystem::path rutaLegacy_;
    std::filesystem::path rutaSettings_;
    RatingInterval remoteRatingInterval_;
};

}  // namespace data
