#pragma once

// Where the parts of the deck, board and level-map screens sit, from the top of the screen.
// The builders put them there and the controllers find them there (README lists them).
namespace decks::paths {

inline constexpr const char* kEncabezado = "MainCanvas/SafeArea/Encabezado";
inline constexpr const char* kBotonInicio = "MainCanvas/SafeArea/Encabezado/BotonInicio";
inline constexpr const char* kBotonVolver = "MainCanvas/SafeArea/Encabezado/BotonVolver";

// Deck screens.
inline constexpr const char* kLista = "MainCanvas/SafeArea/Lista";
inline constexpr const char* kScrollContent = "MainCanvas/SafeArea/Lista/ScrollContent";
inline constexpr const char* kFlechaArriba = "MainCanvas/SafeArea/ZonaArriba/FlechaArriba";
inline constexpr const char* kFlechaAbajo = "MainCanvas/SafeArea/ZonaAbajo/FlechaAbajo";
inline constexpr const char* kNoInternet = "MainCanvas/No_Internet_Master";

// Children of the no-internet panel.
inline constexpr const char* kReintentar = "Caja/BotonReintentar";
inline constexpr const char* kWait = "Caja/Wait";
inline constexpr const char* kRueda = "Caja/Wait/Rueda";
inline constexpr const char* kBarra = "Caja/Wait/Barra/Relleno";
inline constexpr const char* kProgreso = "Caja/Wait/Progreso";
inline constexpr const char* kCerrar = "Caja/BotonCerrar";

// Board screens.
inline constexpr const char* kTableros = "MainCanvas/SafeArea/Tableros";

// Level map.
inline constexpr const char* kPaginas = "MainCanvas/SafeArea/Paginas";
inline constexpr const char* kContenedorBotones = "MainCanvas/SafeArea/Paginas/Contenido";
inline constexpr const char* kTotEstrellas = "MainCanvas/SafeArea/Encabezado/Titulo/Estrellas/TotEstrellas";
inline constexpr const char* kNavegacion = "MainCanvas/SafeArea/Navegacion";

}  // namespace decks::paths
