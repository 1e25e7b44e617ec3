#pragma once

namespace ui::screen {

/// The names the screens are registered and opened under.
inline constexpr const char* kSplash = "Splash";               ///< start-up
inline constexpr const char* kFirstOpen = "FirstOpen";         ///< first-run age question
inline constexpr const char* kMenu = "Menu";                   ///< main menu
inline constexpr const char* kDeck = "M_Deck";                 ///< deck choice, quick game
inline constexpr const char* kDeckMulti = "M_Deck_Multi";      ///< deck choice, versus
inline constexpr const char* kNivel = "M_Nivel";               ///< board choice, quick game
inline constexpr const char* kNivelMulti = "M_Nivel_Multi";    ///< board choice, versus
inline constexpr const char* kNiveles = "Menu_Niveles";        ///< level map
inline constexpr const char* kProgresivo = "Progresivo";       ///< solo game
inline constexpr const char* kMultijugador = "JuegoMultijugador";  ///< versus game
inline constexpr const char* kOnlineMenu = "JuegoOnline_Menu";     ///< online menu
inline constexpr const char* kEngineTest = "EngineTest";           ///< the engine's own test screen

inline constexpr const char* kAll[] = {kSplash,      kFirstOpen, kMenu,        kDeck,         kDeckMulti,  kNivel,
                                       kNivelMulti, kNiveles,   kProgresivo, kMultijugador, kOnlineMenu, kEngineTest};

}  // namespace ui::screen
