#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/nrbf/types.h"

namespace nrbf {

/// One level record of the old progress file.
struct LegacyLevel {
    std::int32_t code = 0;
    std::int32_t best_score = 0;    ///< puntuacionMaxima
    std::int32_t last_score = 0;    ///< puntuacionUltima
    std::int32_t stars = 0;         ///< estrellas
    std::int32_t moves = 0;         ///< movimientos
    DateTime last_played;           ///< ultimaJugada
    std::int32_t games_played = 0;  ///< cantJugadasHistoricas
};

/// The values of the old progress record, in stream order; nullopt writes a null.
struct LegacyProgressValues {
    std::optional<std::vector<std::string>> achievements;  ///< LogrosDesbloqueados
    std::int32_t ad_seconds = 0;                           ///< segundosPropaganda
    std::int32_t ad_games = 0;                             ///< jugadasPropaganda
    std::int32_t version = 0;                              ///< VERSION
    std::optional<std::vector<std::string>> events_sent;   ///< EventosEnviados
    std::int32_t games_until_rate = 0;                     ///< partidasHastaRate
    bool show_rate = false;                                ///< muestraRate
    std::optional<std::vector<LegacyLevel>> levels;        ///< datosNiveles, in insertion order
    float dont_update_version = 0;                         ///< dontUpdateVersion
    std::optional<std::string> dont_update_version_text;   ///< dontUpdVerString
    std::int32_t interstitials = 0;                        ///< cantInterstitials
    std::int32_t total_games = 0;                          ///< cantJugadasTot
    /// Root members to leave out (plain names such as "cantJugadasTot"), as an older game
    /// version that lacked them wrote the file.
    std::vector<std::string> omitted_members;
};

/// The old progress file `gamedata.bin` as the game's BinaryFormatter wrote it: class
/// DatosAGuardar with List<string> and Dictionary<int, DatosNiveles> members, objects in
/// breadth-first order, lists and dictionary sized as the runtime grows them.
std::string write_legacy_progress_stream(const LegacyProgressValues& values);

}  // namespace nrbf
