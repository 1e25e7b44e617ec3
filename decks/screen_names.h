/*
 * Holds the names of the deck and board screens and other fixed names as `inline` constants, one
 * object each for the whole program.
 */
#pragma once

namespace decks {

inline constexpr const char* kMDeck = "M_Deck";
inline constexpr const char* kMDeckMulti = "M_Deck_Multi";
inline constexpr const char* kMNivel = "M_Nivel";
inline constexpr const char* kMNivelMulti = "M_Nivel_Multi";
inline constexpr const char* kMenuNiveles = "Menu_Niveles";
inline constexpr const char* kMenu = "Menu";
inline constexpr const char* kProgresivo = "Progresivo";
inline constexpr const char* kJuegoMultijugador = "JuegoMultijugador";

}  // namespace decks
