// The selection screens as a player and a script see them: the parts the dump shows, every
// text fitting its label in every language, and screenshots for a person to look at
// (written to the artifacts folder).
#include "engine/automation/tree_dump.h"
#include "engine/ui/page_view.h"
#include "session/board_order.h"
#include "session/level_item_list.h"
#include "tests/decks/selection_fixture.h"
#include "tests/support/text_fit.h"

namespace {

using decks_test::SelectionTest;

class SelectionScreensTest : public SelectionTest {
protected:
    // Each misfit is its own non-fatal failure, so one run lists them all. `what` names the
    // screen, since the check covers only the one now open.
    void ExpectEveryTextFits(const std::string& what) {
        for (const auto& miss : testing_support::TextsThatDoNotFit(Root())) ADD_FAILURE() << what << ": " << miss;
    }
    // The first node (depth first) whose state has `key` = `value`, as a script reads a dump.
    static std::string PathWith(const nlohmann::json& node, const std::string& key, const nlohmann::json& value) {
        // The node is tested before its children, which makes the outermost match win. Each node
        // needs "state" and "children", because operator[] on a const json does not add a missing
        // key.
        if (node["state"].contains(key) && node["state"][key] == value) return node["path"];
        for (const auto& child : node["children"])
            if (auto path = PathWith(child, key, value); !path.empty()) return path;
        // An empty path stands for no match, and the caller's loop goes on to the next child when
        // it gets one.
        return "";
    }
    nlohmann::json Dump() const { return engine::DumpNode(Root()); }
};

TEST_F(SelectionScreensTest, TheDumpFindsEveryPartByWhatItIs) {
    Configure("no");
    Open(ui::screen::kDeck);
    nlohmann::json dump = Dump();
    EXPECT_EQ(PathWith(dump, "DeckKey", "c_frutas"), "MainCanvas/SafeArea/Lista/ScrollContent/Deck_c_frutas");
    const std::string ropa = PathWith(dump, "DeckKey", "c_ropa");
    ASSERT_FALSE(ropa.empty());
    EXPECT_EQ(Deck("c_ropa")->node().Path(), ropa);
    EXPECT_EQ(PathWith(dump, "LevelDownloaded", false), ropa);  // the first deck still to download
    EXPECT_EQ(PathWith(dump, "block", false), "MainCanvas/No_Internet_Master");
    EXPECT_EQ(PathWith(dump, "setDeckButtons", true), "MenuManager");

    OpenWith(ui::screen::kNivel, "tema", "c_frutas");
    dump = Dump();
    EXPECT_EQ(PathWith(dump, "Numero", 21), "MainCanvas/SafeArea/Tableros/Tablero_21");
    EXPECT_EQ(All<decks::BotonTablero>().size(), 24u);
    EXPECT_EQ(PathWith(dump, "Tema", "c_frutas"), "MenuManager");

    // Finished before the map opens, so that the new screen shows it: the third argument, 2, is
    // the star count looked up on Nivel_1 below.
    data::GlobalDataManager::Instance().FinNivel(1, 500, 2, 10);
    Open(ui::screen::kNiveles);
    dump = Dump();
    EXPECT_EQ(PathWith(dump, "Nivel", 17), "MainCanvas/SafeArea/Paginas/Contenido/Pagina2/Nivel_17");
    EXPECT_EQ(PathWith(dump, "estrellas", 2), "MainCanvas/SafeArea/Paginas/Contenido/Pagina1/Nivel_1");
    EXPECT_EQ(PathWith(dump, "paginaInicial", 0), "LevelMenu");
}

TEST_F(SelectionScreensTest, TheDeckListPagesWithItsArrows) {
    Open(ui::screen::kDeck);
    RunFrames(2);
    const std::string up = "MainCanvas/SafeArea/ZonaArriba/FlechaArriba";
    const std::string down = "MainCanvas/SafeArea/ZonaAbajo/FlechaAbajo";
    engine::Node& list = *Lsm()->ScrollContent;
    // Taken before any tap, as the base for the paged position; paging down makes y grow.
    const float top = list.localPosition().y;
    EXPECT_FALSE(Root().Find(up)->activeSelf());  // the list starts at its top
    EXPECT_TRUE(Root().Find(down)->activeSelf());

    Tap(down);
    // The list slides to its new place, so it gets a second to arrive before its position is read.
    RunSeconds(1);
    EXPECT_NEAR(list.localPosition().y, top + decks::ScrollPager::kPagina, 1);
    EXPECT_TRUE(Root().Find(up)->activeSelf());
    // The number of pages is not assumed: tapping stops once the down arrow hides. If six more
    // taps are not enough, the check after the loop fails.
    for (int i = 0; i < 6; ++i) {
        if (!Root().Find(down)->activeSelf()) break;
        Tap(down);
        RunSeconds(1);
    }
    EXPECT_FALSE(Root().Find(down)->activeSelf());  // at the bottom: the last decks show
    const auto view = list.parent()->WorldRect();
    const auto last = Deck("c_retro")->node().WorldRect();
    ASSERT_TRUE(view && last);
    // The last deck's lower edge may lie at most one unit below the view's, so the deck is not cut
    // off at the end of the list.
    EXPECT_GE(last->y, view->y - 1);
    Tap(up);
    RunSeconds(1);
    EXPECT_TRUE(Root().Find(down)->activeSelf());
}

TEST_F(SelectionScreensTest, BoardButtonsShowTheirGridAndModifiers) {
    OpenWith(ui::screen::kNivel, "tema", "c_frutas");
    const auto boards = All<decks::BotonTablero>();
    ASSERT_EQ(boards.size(), 24u);
    std::vector<int> shown;
    for (const auto* b : boards) shown.push_back(b->Numero);
    // The expected order is worked out from the same list resource, so a changed list does not
    // need new numbers here.
    const session::LoadedLevelList list =
        session::LoadLevelList(engine::Engine::Current().resources(), session::kJuegoRapidoListPath);
    EXPECT_EQ(shown, session::TablerosPorTamanio(list.list));  // smallest boards first
    // The search result is dereferenced unchecked, so `n` must be the number of a board on this
    // screen.
    const auto numbered = [&](int n) {
        return *std::find_if(boards.begin(), boards.end(), [n](const auto* b) { return b->Numero == n; });
    };
    const decks::BotonTablero& first = *numbered(1);
    // The drawing has one child for each cell; a grid of 3 rows and 4 columns would need 12.
    EXPECT_EQ(first.node().Find("Plano/Dibujo")->childCount(),
              static_cast<std::size_t>(first.filas * first.columnas));
    for (const auto* b : boards) {
        SCOPED_TRACE(b->Numero);
        // Compared both ways: a missing mark fails, and so does a mark on a board without the
        // modifier.
        EXPECT_EQ(b->node().Find("Gira") != nullptr, b->gira);
        EXPECT_EQ(b->node().Find("Cambia") != nullptr, b->cambia);
    }
    // The loop above would also pass if no board had a modifier, so two known boards make sure
    // that both flags occur.
    EXPECT_TRUE(numbered(22)->gira);
    EXPECT_TRUE(numbered(21)->cambia);
}

TEST_F(SelectionScreensTest, EveryTextFitsInEveryLanguage) {
    Open(ui::screen::kDeck);
    ExpectEveryTextFits("M_Deck");
    Open(ui::screen::kDeckMulti);
    ExpectEveryTextFits("M_Deck_Multi");
    // The board screen takes its deck from the "tema" parameter, hence OpenWith instead of Open.
    OpenWith(ui::screen::kNivel, "tema", "c_animales_marinos");
    ExpectEveryTextFits("M_Nivel");
    Open(ui::screen::kNiveles);
    ExpectEveryTextFits("Menu_Niveles");
}

TEST_F(SelectionScreensTest, Screenshots) {
    Configure("no");
    decks::ContentManager::Instance().BuildCatalogue();
    Open(ui::screen::kDeck);
    RunSeconds(0.5);
    Shot("decks_m_deck.png");
    Deck("c_ropa")->DeckSelect();
    RunSeconds(0.5);
    Shot("decks_no_internet.png");
    Panel()->Reintentar();
    // With the network off the retry goes on testing for ten seconds, so half a second in, the
    // panel is still waiting.
    RunSeconds(0.5);
    Shot("decks_no_internet_waiting.png");

    // No menu choice comes before this screen here, so the game type is set by hand; TearDown
    // resets it.
    data::GlobalDataManager::SetTipoJuegoSeleccionado(data::enmTipoJuego::Multiplayer);
    Open(ui::screen::kDeckMulti);
    RunSeconds(0.5);
    Shot("decks_m_deck_multi.png");
    OpenWith(ui::screen::kNivel, "tema", "c_frutas");
    RunSeconds(0.5);
    Shot("decks_m_nivel.png");
    OpenWith(ui::screen::kNivelMulti, "tema", "c_animales");
    RunSeconds(0.5);
    Shot("decks_m_nivel_multi.png");

    // n % 4 gives levels 1 to 5 the star counts 1, 2, 3, 0 and 1, so the first page shows every
    // possible count.
    for (int n = 1; n <= 5; ++n) data::GlobalDataManager::Instance().FinNivel(n, 100, n % 4, 10);
    Open(ui::screen::kNiveles);
    RunSeconds(0.5);
    Shot("decks_menu_niveles_first_page.png");
    for (int n = 6; n <= 79; ++n) data::GlobalDataManager::Instance().FinNivel(n, 100, n % 4, 10);
    Open(ui::screen::kNiveles);
    RunSeconds(0.5);
    // Page indexes start at 0, so with levels 1 to 79 finished the map must open by itself on the
    // fifth page.
    EXPECT_EQ(One<engine::PageView>()->currentPage(), 4);
    Shot("decks_menu_niveles_last_page.png");
}

}  // namespace
