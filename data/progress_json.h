#pragma once
#include "data/datos_a_guardar.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace data {

/// The progress record as compact JSON, members in the file's order, `UltimoNivel` last.
std::string EncodeProgressJson(const DatosAGuardar& datos);

/// What a progress document held.
struct ProgressDocument {
    /// The record; nullopt when the document is the literal null.
    std::optional<DatosAGuardar> datos;
};

/// Why a progress document could not be read.
struct ProgressError {
    std::string message;
};

/// Reads a progress document onto a new record: members it names overwrite the record's,
/// members of the wrong type keep their new-record values, unknown members and
/// `UltimoNivel` are ignored. An error when the text is not a JSON object (or null).
std::variant<ProgressDocument, ProgressError> DecodeProgressJson(std::string_view json);

}  // namespace data
