#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace decks {

/// The seven decks packed with the app, in catalogue order.
inline constexpr std::array<std::string_view, 7> kBuiltInDecks = {
    "c_musica", "c_frutas", "c_cartoon", "c_animales", "c_logos", "c_mobile", "c_vehiculos",
};

/// The ten decks fetched from the content host, in catalogue order (also the download order).
inline constexpr std::array<std::string_view, 10> kDownloadableDecks = {
    "c_ropa",     "c_animales_marinos", "c_banderas", "c_cocina", "c_deportes",
    "c_emojis",   "c_juguetes",         "c_letras",   "c_numeros", "c_retro",
};

/// True when `key` names one of the seventeen decks; letter case matters.
constexpr bool IsDeckKey(std::string_view key) {
  return std::find(kBuiltInDecks.begin(), kBuiltInDecks.end(), key) != kBuiltInDecks.end() ||
         std::find(kDownloadableDecks.begin(), kDownloadableDecks.end(), key) !=
             kDownloadableDecks.end();
}

}  // namespace decks
