#pragma once
#include <string>

namespace data {

/// The player's settings, kept in settings.bin. A new record has everything switched on and no
/// language chosen (empty `idioma`).
struct DatosConfig {
    bool sonido = true;
    bool musica = true;
    bool conectadoGoogle = true;  ///< carried in the file; nothing reads it
    std::string idioma;
    bool ayudaDorso = true;  ///< marker on cards that were never turned

    friend bool operator==(const DatosConfig&, const DatosConfig&) = default;
};

}  // namespace data
