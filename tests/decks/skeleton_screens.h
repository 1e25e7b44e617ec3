/*
 * Builds selection screens with just the nodes and components their controllers work on, for tests
 * that check behaviour and not appearance. Each builder fills an empty root: it adds the
 * controller, then a canvas, and on the deck and map screens it creates the parts and stores them
 * in the controller's fields. RegisterScreens ties the builders to the screen names and must run
 * before a test loads one of them.
 */
#pragma once
// Bare versions of the selection screens: the controllers and their parts, no look.
#include "decks/boton_deck.h"
#include "decks/boton_nivel.h"
#include "decks/deck_catalog.h"
#include "decks/level_menu.h"
#include "decks/level_select_manager.h"
#include "decks/menu_no_internet.h"
#include "decks/screen_names.h"
#include "engine/core/engine.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/page_view.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_build.h"
#include "ui/toggle_button.h"

#include <string>

namespace decks_test {

inline void BuildDeckSkeleton(engine::Node& root) {
    namespace ui = engine::ui;
    auto& manager = root.CreateChild("MenuManager").AddComponent<decks::LevelSelectManager>();
    engine::Node& canvas = ui::AddCanvas(root);
    engine::Node& lista = ui::Element(canvas, "Lista", {0.5f, 0.5f}, {0, 0}, {900, 1200});
    auto& scroll = lista.AddComponent<engine::ScrollRect>();
    // Room for 17 rows of 200 units, 3400 in all.
    engine::Node& contenido = ui::Element(lista, "ScrollContent", {0.5f, 1}, {0, 0}, {900, 17 * 200});
    scroll.SetContent(&contenido);
    manager.ScrollContent = &contenido;
    float y = -100;
    // `y` is captured by reference, so each call moves the next row down by 200: the first sits at
    // -100, the third at -500. Calls must therefore follow the order of the list.
    auto add = [&](std::string_view key) {
        engine::Node& n = ui::Element(contenido, "Deck_" + std::string(key), {0.5f, 1}, {0, y}, {800, 180});
        y -= 200;
        n.AddComponent<engine::Image>();
        auto& boton = n.AddComponent<decks::BotonDeck>();
        boton.DeckKey = std::string(key);
        boton.Download = &ui::Element(n, "Download", {1, 1}, {0, 0}, {60, 60});
        // The click handler outlives this function, so it keeps its own copy of this reference and
        // captures no local.
        const engine::Ref<decks::BotonDeck> ref(&boton);
        n.AddComponent<engine::Button>().onClick.Add([ref] { ref->DeckSelect(); });
    };
    for (const auto key : decks::kBuiltInDecks) add(key);
    for (const auto key : decks::kDownloadableDecks) add(key);

    engine::Node& panel = ui::Stretch(canvas, "No_Internet_Master");
    auto& menu = panel.AddComponent<decks::MenuNoInternet>();
    // No click handler is attached to this node, so a test starts a retry by calling Reintentar on
    // the menu.
    menu.RetryButton = &ui::Element(panel, "BotonReintentar", {0.5f, 0.5f}, {0, 0}, {300, 100});
    menu.Wait = &ui::Element(panel, "Wait", {0.5f, 0.5f}, {0, 200}, {100, 100});
    // Hidden last, once its parts are in place; it stays so until something activates it.
    panel.SetActive(false);
}

// Has the controller but no board buttons, so a test can check only what the manager does by
// itself.
inline void BuildBoardSkeleton(engine::Node& root) {
    root.CreateChild("MenuManager").AddComponent<decks::LevelSelectManager>();
    engine::ui::AddCanvas(root);
}

inline void BuildLevelMapSkeleton(engine::Node& root) {
    namespace ui = engine::ui;
    auto& menu = root.CreateChild("LevelMenu").AddComponent<decks::LevelMenu>();
    engine::Node& canvas = ui::AddCanvas(root);
    engine::Node& view = ui::Element(canvas, "Paginas", {0.5f, 0.5f}, {0, 0}, {1000, 1400});
    auto& pages = view.AddComponent<engine::PageView>();
    engine::Node& contenido = ui::Element(view, "Contenido", {0, 0.5f}, {0, 0}, {1000, 1400});
    pages.SetContent(&contenido);
    // The same node is the page view's content and the menu's button container, so the pages below
    // belong to both.
    menu.ContenedorBotones = &contenido;
    menu.TotEstrellas = &ui::Element(canvas, "TotEstrellas", {0.5f, 1}, {0, -100}, {300, 80})
                             .AddComponent<engine::Label>("", 40);
    for (int p = 0; p < 5; ++p) {
        engine::Node& page = contenido.CreateChild("Pagina" + std::to_string(p + 1));
        page.AddComponent<engine::Image>();
        for (int i = 0; i < 16; ++i) {
            // Levels count from 1 across the pages: page index 1 and button 0 give 1 * 16 + 0 + 1
            // = 17, and the last of the 5 * 16 is 80.
            const int n = p * 16 + i + 1;
            engine::Node& b = page.CreateChild("Nivel_" + std::to_string(n));
            b.AddComponent<engine::Image>();
            auto& boton = b.AddComponent<decks::BotonNivel>();
            boton.Nivel = n;
            boton._boton = &b.AddComponent<engine::Button>();
            // The stars are three separate fields; their addresses let the loop below fill them by
            // index. The leading :: is needed because `ui` means engine::ui inside this function.
            engine::Ref<::ui::ToggleButton>* stars[] = {&boton.Estrella1, &boton.Estrella2, &boton.Estrella3};
            for (int s = 0; s < 3; ++s) {
                engine::Node& star = b.CreateChild("Estrella" + std::to_string(s + 1));
                star.AddComponent<engine::Image>();
                *stars[s] = &star.AddComponent<::ui::ToggleButton>();
            }
            boton.imgOff = &b.CreateChild("Candado");
        }
    }
}

inline void RegisterScreens(engine::Engine& engine) {
    auto& screens = engine.screens();
    screens.Register(decks::kMDeck, BuildDeckSkeleton);
    screens.Register(decks::kMDeckMulti, BuildDeckSkeleton);
    screens.Register(decks::kMNivel, BuildBoardSkeleton);
    screens.Register(decks::kMNivelMulti, BuildBoardSkeleton);
    screens.Register(decks::kMenuNiveles, BuildLevelMapSkeleton);
    // Empty builders make these names loadable, so a choice that leads there can be checked by the
    // name of the open screen.
    for (const char* other : {decks::kMenu, decks::kProgresivo, decks::kJuegoMultijugador})
        screens.Register(other, [](engine::Node&) {});
}

}  // namespace decks_test
