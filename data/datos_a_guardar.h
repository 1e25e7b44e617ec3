#pragma once
#include "data/datos_niveles.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace data {

/// The player's progress, kept whole in gamedata.dat. Members are in the file's order; the
/// lists and `dontUpdVerString` may be null (nullopt) in records read from a file.
struct DatosAGuardar {
    static constexpr std::int32_t VERSION_CONFIG_ULTIMA = 6;
    static constexpr std::int32_t PARTIDAS_HASTA_RATE = 20;

    std::optional<std::vector<std::string>> LogrosDesbloqueados = std::vector<std::string>{};
    std::int32_t segundosPropaganda = 0;
    std::int32_t jugadasPropaganda = 0;
    std::int32_t VERSION = VERSION_CONFIG_ULTIMA;
    std::optional<std::vector<std::string>> EventosEnviados = std::vector<std::string>{};
    std::int32_t partidasHastaRate = PARTIDAS_HASTA_RATE;
    bool muestraRate = true;
    std::map<std::int32_t, DatosNiveles> datosNiveles;
    float dontUpdateVersion = 0;
    std::optional<std::string> dontUpdVerString = std::string("0");
    std::int32_t cantInterstitials = 0;
    std::int32_t cantJugadasTot = 0;

    /// The highest progressive level (code below 10000) with a result; 0 when none.
    std::int32_t UltimoNivel() const;
    /// Finished games over every level record, quick-game boards included.
    std::int32_t GetJugadasHistoricasUpdate() const;

    friend bool operator==(const DatosAGuardar&, const DatosAGuardar&) = default;
};

/// Adds 1 without overflowing: counters read from old files may hold any value.
inline void Incrementar(std::int32_t& counter) {
    if (counter < INT32_MAX) ++counter;
}

}  // namespace data
