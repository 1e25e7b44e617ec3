#pragma once
#include "board/board_templates.h"
#include "board/memory_card.h"
#include "board/popup_combo.h"
#include "board/tablero_fichas.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace board_test {

/// A grid written the way a person reads a board: top row first, left to right.
inline board::Grid<int> Rows(std::initializer_list<std::initializer_list<int>> topFirst) {
    const int rows = static_cast<int>(topFirst.size());
    const int columns = static_cast<int>(topFirst.begin()->size());
    board::Grid<int> grid(columns, rows);
    int r = rows - 1;
    for (const auto& row : topFirst) {
        int c = 0;
        for (int code : row) grid(c++, r) = code;
        --r;
    }
    return grid;
}

struct Cell {
    int columna, fila;
};

/// A headless screen with "MainCanvas" (a canvas at 1 pixel per unit) holding the board's
/// container, the board templates registered, and a deck of plain-colour faces.
class BoardTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        board::RegisterBoardTemplates(*engine);
        for (unsigned i = 0; i < 40; ++i)
            faces.push_back(engine::Texture::Solid("face" + std::to_string(i), 8, 0x202020ffu + (i << 24)));
        OpenScreen("BoardTest", [this](engine::Node& root) {
            auto& canvas = root.CreateChild("MainCanvas");
            canvas.AddComponent<engine::Canvas>();
            auto& area = canvas.CreateChild("ContenedorTablero");
            area.AddComponent<engine::RectTransform>().Place({0.5f, 0.5f}, {0, 0}, {900, 1200});
            container = &area;
        });
        screen = engine->screens().currentRoot();
        ASSERT_NE(screen, nullptr);
    }

    /// A board from the real template, with named test sounds, not yet dealt.
    board::TableroFichas& MakeBoard(int jugadores = 1) {
        auto node = engine->templates().Instantiate(board::kBoardTemplate);
        auto* t = node->GetComponent<board::TableroFichas>();
        t->ContenedorTablero = container;
        t->Jugadores = jugadores;
        t->CardImages = faces;
        t->AudioCarta = Clip("CartaGira");
        t->AudioEncuentraPareja = Clip("Pareja");
        t->AudioCombo = Clip("Combo");
        t->AudioCombo2 = Clip("Combo2");
        t->AudioLucky = Clip("Lucky");
        t->AudioError = Clip("Error");
        screen->AddChild(std::move(node));
        return *t;
    }

    board::TableroFichas& Dealt(const board::Grid<int>& grid, int jugadores = 1) {
        auto& t = MakeBoard(jugadores);
        EXPECT_TRUE(t.initTablero(grid.rows(), grid.columns(), grid));
        t.Estado = board::enmEstadoTablero::Activo;
        engine->Frame();
        engine->audio().ClearPlayed();
        return t;
    }

    static engine::AudioClipPtr Clip(const std::string& name) {
        return std::make_shared<engine::AudioClip>(name, 0.2f);
    }

    engine::Vec2 ScreenOf(const board::MemoryCard& card) const {
        return engine->camera().WorldToScreen(card.node().position().xy());
    }

    /// A quick tap on the card's centre: returns after the frame on which the touch began;
    /// the finger lifts on the next frame (which a following tap runs first).
    void Tap(const board::MemoryCard& card) { TapAt(ScreenOf(card)); }
    void TapAt(engine::Vec2 screenPoint) {
        if (fingerLifting_) engine->Frame();
        engine->input().PushTouchDown(0, screenPoint);
        engine->input().PushTouchUp(0, screenPoint);
        engine->Frame();
        fingerLifting_ = true;
    }
    void Tap(board::TableroFichas& t, Cell cell) {
        board::MemoryCard* card = t.cardBoard(cell.columna, cell.fila);
        ASSERT_NE(card, nullptr) << "no card at [" << cell.columna << ", " << cell.fila << "]";
        Tap(*card);
    }

    std::vector<std::string> Sounds() const {
        std::vector<std::string> names;
        for (const auto& p : engine->audio().played()) names.push_back(p.clip);
        return names;
    }
    /// Texts of the bonus popups shown since the last call (those are then taken away).
    std::vector<std::string> TakePopupTexts() const {
        std::vector<std::string> texts;
        for (auto* popup : screen->Find("MainCanvas")->GetComponentsInChildren<board::PopupCombo>()) {
            if (popup->node().destroyPending()) continue;
            if (popup->popupText) texts.push_back(popup->popupText->text());
            popup->node().Destroy();
        }
        return texts;
    }

    double Now() const { return engine->time().scaledTime; }

    std::vector<engine::TexturePtr> faces;
    engine::Node* container = nullptr;
    engine::Node* screen = nullptr;
    bool fingerLifting_ = false;
};

}  // namespace board_test
