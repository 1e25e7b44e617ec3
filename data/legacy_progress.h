#pragma once
#include "data/datos_a_guardar.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace data {

/// Reads the progress record of the old binary file gamedata.bin. Members are matched by name
/// (plain or auto-property form); those the stream lacks read as 0, false or null, since the
/// old formatter ran no constructor. nullopt, with the reason in `error`, when the bytes are
/// not such a record.
std::optional<DatosAGuardar> DecodeLegacyProgress(std::string_view bytes, std::string* error = nullptr);

/// Brings a record read from the old file up to date as its VERSION asks; VERSION itself keeps
/// the value read. `remoteRatingInterval` is asked only for records older than version 2.
void UpgradeLegacyProgress(DatosAGuardar& datos, const std::function<std::int32_t()>& remoteRatingInterval);

}  // namespace data
