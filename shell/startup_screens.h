#pragma once

namespace engine {
class Node;
}

namespace shell {

/// "Splash": the title, the progress bar "MainCanvas/SafeArea/Contenido/Barra", the hidden
/// update panel "MainCanvas/MenuUpdate", the controller node "SplashScreen" (SplashScreen,
/// UpdateManager, ConsentManager) and the player-data manager "GlobalDataContainer".
void BuildSplashScreen(engine::Node& root);

/// "FirstOpen": the year list "MainCanvas/SafeArea/Contenido/Caja/Lista" (a snapping list whose
/// entries are "Vacio", "Anio_1920" … and "Anio_--"), the buttons "BotonOK", "BotonNoAcepto"
/// under "Contenido/Caja", "BotonPrivacidad" under "Contenido", and the controller "FirstOpenMenu".
void BuildFirstOpenScreen(engine::Node& root);

}  // namespace shell
