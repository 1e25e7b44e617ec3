// A dealt 4 x 3 board, half face up, drawn headless and kept as a picture for a person.
#include "tests/board/board_fixture.h"

#include "board/board_layout.h"

#include <SDL.h>

#include <cstdlib>

namespace board_test {
namespace {

// Follows a board from deal to pixels: the cards are dealt and half of them turned, the screen is
// written to a file, and that file is loaded back and sampled at each card's centre. A failure can
// thus come from the layout, the flip, the drawing or the saving.
class BoardRenderTest : public BoardTest {};

// Red, green, blue, yellow, magenta, cyan faces.
constexpr unsigned kColours[] = {0xe53935ff, 0x43a047ff, 0x1e88e5ff, 0xfdd835ff, 0x8e24aaff, 0x00acc1ff};

// Reads four bytes a pixel and returns the first three as red, green and blue. Screen y grows
// upwards, so in a picture 1920 high y 0 is row 1919. Nothing is bounds-checked: the point must
// lie inside the picture.
std::array<int, 3> PixelAt(const engine::Texture& picture, engine::Vec2 screen) {
    SDL_Surface* s = picture.surface();
    const int x = static_cast<int>(screen.x);
    const int y = s->h - 1 - static_cast<int>(screen.y);  // the picture's top row comes first
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
    const std::uint8_t* p = row + static_cast<std::ptrdiff_t>(x) * 4;
    return {p[0], p[1], p[2]};
}

// Compares each channel with a tolerance of less than 8 and ignores alpha: for 0xe53935ff red is
// 229, so 222 to 236 pass.
bool Close(std::array<int, 3> a, unsigned rgba) {
    const int r = static_cast<int>(rgba >> 24), g = static_cast<int>((rgba >> 16) & 0xff),
              b = static_cast<int>((rgba >> 8) & 0xff);
    return std::abs(a[0] - r) < 8 && std::abs(a[1] - g) < 8 && std::abs(a[2] - b) < 8;
}

TEST_F(BoardRenderTest, DealtFourByThreeBoardHalfFaceUp) {
    // Replaced before MakeBoard, which hands the faces to the board; the index of a face is its
    // motif code.
    faces.clear();
    for (unsigned i = 0; i < 6; ++i)
        faces.push_back(engine::Texture::Solid("face" + std::to_string(i), 64, kColours[i]));
    // The screen gives the board a container of the grid's shape, so the cards stay square.
    auto& t = MakeBoard();
    const engine::Vec2 grid = board::BoardSize(4, 3, 1.0f, t.EspacioCartas);
    const engine::Rect area = board::FitAspect({0, 0, 900, 1200}, grid);
    container->GetComponent<engine::RectTransform>()->SetSize({area.w, area.h});
    ASSERT_TRUE(t.initTablero(3, 4, Rows({{0, 1, 2, 3}, {4, 5, 0, 1}, {2, 3, 4, 5}})));
    t.Estado = board::enmEstadoTablero::Activo;
    engine->Frame();
    std::vector<board::MemoryCard*> up;
    // An even sum of column and row picks a chequered half, 6 of the 12 cards. They are turned
    // directly, not by touch, so they need not form moves.
    for (board::MemoryCard* card : t.Cards())
        if ((card->columna + card->fila) % 2 == 0) {
            card->TurnCard();
            up.push_back(card);
        }
    ASSERT_EQ(up.size(), 6u);
    RunSeconds(0.5);  // flips done

    const auto file = testing_support::ArtifactsDir() / "board" / "board_4x3_half_up.png";
    if (!engine->backend().Screenshot(*engine, file)) GTEST_SKIP() << "this backend draws no screenshots";
    std::string error;
    auto picture = engine::Texture::Load(file, &error);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->width(), 1080);
    EXPECT_EQ(picture->height(), 1920);
    for (const board::MemoryCard* card : t.Cards()) {
        // ScreenOf gives points on the 1080 x 1920 screen, so the sample hits the card only if the
        // picture has that size.
        const auto pixel = PixelAt(*picture, ScreenOf(*card));
        const unsigned colour = kColours[card->codigo];
        if (card->isTurned)
            EXPECT_TRUE(Close(pixel, colour)) << card->node().name();
        else
            EXPECT_FALSE(Close(pixel, colour)) << card->node().name() << " should show its back";
    }
}

}  // namespace
}  // namespace board_test
