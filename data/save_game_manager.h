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

    /// What a load found besides the record.
    struct LoadReport {
        std::optional<DatosAGuardar> datos;  ///< as LoadGameData() gives it
        /// The record is not on disk yet (a converted legacy record that could not be saved):
        /// it must be saved at the next save point.
        bool unsaved = false;
        /// gamedata.dat exists but could not be read (permission, I/O error): the run plays on
        /// a new record and must never write over that file.
        bool unreadable = false;
    };

    /// On the engine's data folder (read-only when the engine is).
    SaveGameManager();
    /// On `dataDir`. `remoteRatingInterval` gives an old record its rating countdown, asked
    /// from the loading thread; by default the analytics service's "partidas_rate" (5 while
    /// it is not ready). A `readOnly` manager decodes and converts in memory only: it never
    /// writes, moves or deletes a file.
    explicit SaveGameManager(const std::filesystem::path& dataDir, RatingInterval remoteRatingInterval = {},
                             bool readOnly = false);

    /// Converts a legacy file, then reads gamedata.dat; a missing file gives a new record,
    /// a damaged one is moved aside as gamedata.dat.unreadable and also gives a new record.
    /// nullopt when the document is the JSON literal null.
    std::optional<DatosAGuardar> LoadGameData() const;
    /// The same, telling also whether the record still has to be saved and whether the file
    /// could not be read at all.
    LoadReport LoadGameDataReport() const;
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
    /// Converts gamedata.bin at most once. Gives the record to play with when the conversion
    /// could not reach the disk (or the manager is read-only); nullopt when gamedata.dat is to
    /// be read as usual.
    std::optional<DatosAGuardar> ConvertGameData() const;

    std::filesystem::path rutaDatos_;
    std::filesystem::path rutaLegacy_;
    std::filesystem::path rutaSettings_;
    RatingInterval remoteRatingInterval_;
    bool readOnly_ = false;
};

}  // namespace data
