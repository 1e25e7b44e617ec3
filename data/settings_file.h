#pragma once
#include "data/datos_config.h"

#include <optional>
#include <string>
#include <string_view>

namespace data {

/// settings.bin as the old game's BinaryFormatter wrote it: class DatosConfig with the five
/// auto-property members.
std::string EncodeDatosConfig(const DatosConfig& config);

/// Reads a settings stream, matching members by name (plain or auto-property form); a member
/// the stream lacks reads as false or empty. nullopt, with the reason in `error`, when the
/// bytes are not a settings record.
std::optional<DatosConfig> DecodeDatosConfig(std::string_view bytes, std::string* error = nullptr);

/// Loads the settings file at `path` with the game's log lines; every failure gives a new
/// record. `unreadable` (optional) is set when the file exists but could not be read
/// (permission, I/O error): unlike a damaged file it must not be written over.
DatosConfig LoadSettingsFile(const std::string& path, bool* unreadable = nullptr);

/// Replaces the settings file atomically; the reason when that failed (the old file stays).
std::optional<std::string> SaveSettingsFile(const std::string& path, const DatosConfig& config);

}  // namespace data
