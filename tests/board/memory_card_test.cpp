// A single card: turning over, hints, the marker and its own turn.
#include "tests/board/board_fixture.h"

#include "engine/ui/sprite_renderer.h"

namespace board_test {
namespace {

// Works on one card without a board, so the tests call its methods directly and set what a board
// would set. The shown side is told by comparing texture pointers with face and back.
class MemoryCardTest : public BoardTest {
protected:
    // Another frame rate needs a new engine, and with it the templates and a screen again:
    // templates before Instantiate, the screen before AddChild. The two textures belong to the
    // fixture and outlive that restart.
    board::MemoryCard& MakeCard(bool marker, int fps = 30) {
        if (fps != 30) {
            StartEngine(1.0f / static_cast<float>(fps));
            board::RegisterBoardTemplates(*engine);
            OpenScreen("Cards", [](engine::Node&) {});
            screen = engine->screens().currentRoot();
        }
        auto node = engine->templates().Instantiate(board::kCardTemplate);
        auto* card = node->GetComponent<board::MemoryCard>();
        card->SetCard(face, back, marker);
        screen->AddChild(std::move(node));
        return *card;
    }
    engine::TexturePtr face = engine::Texture::Solid("face", 8, 0xff0000ff);
    engine::TexturePtr back = engine::Texture::Solid("back", 8, 0x0000ffff);
};

// vueltas counts how often the face was shown, not the turns, so up and down again makes 1. The
// marker means "never seen" and does not return.
TEST_F(MemoryCardTest, TurningTwiceEndsFaceDownWithOneShowing) {
    auto& card = MakeCard(true);
    EXPECT_TRUE(card.markerShown());
    EXPECT_EQ(card.shownImage(), back);
    card.TurnCard();
    EXPECT_TRUE(card.isTurned);
    EXPECT_EQ(card.shownImage(), face);
    EXPECT_FALSE(card.markerShown());
    card.TurnCard();
    EXPECT_FALSE(card.isTurned);
    EXPECT_EQ(card.vueltas, 1);
    EXPECT_FALSE(card.markerShown());
    EXPECT_EQ(card.shownImage(), back);
}

// isTurned changes at once while the picture follows: the card narrows to its edge, swaps the
// texture, and widens again. The two waits add up to 0.33 s, by which time the flip must be over.
TEST_F(MemoryCardTest, TheFlipOnlyAnimatesAndEndsOnTheShownSide) {
    auto& card = MakeCard(false);
    auto* sprite = card.node().Find("Imagen")->GetComponent<engine::SpriteRenderer>();
    card.TurnCard();
    EXPECT_TRUE(card.isTurned);
    EXPECT_TRUE(card.animating());
    RunSeconds(0.08);
    EXPECT_TRUE(card.animating()) << "a visible turn, not a pop";
    EXPECT_LT(card.node().Find("Imagen")->localScale().x, 0.9f);
    EXPECT_NE(sprite->texture(), face) << "the face shows only once the card is past edge-on";
    RunSeconds(0.25);
    EXPECT_FALSE(card.animating());
    EXPECT_EQ(sprite->texture(), face);
    EXPECT_EQ(card.node().Find("Imagen")->localScale().x, 1.0f);
}

// A hint shows the face without setting isTurned, yet it counts as a showing, which is why vueltas
// is 1 and the marker stays away.
TEST_F(MemoryCardTest, AHintOnANeverTurnedCardCountsItAsSeen) {
    auto& card = MakeCard(true);
    card.MostrarCartaHint();
    EXPECT_EQ(card.shownImage(), face);
    EXPECT_FALSE(card.markerShown());
    EXPECT_FALSE(card.isTurned);
    card.OcultarCartaHint();
    EXPECT_FALSE(card.isTurned);
    EXPECT_EQ(card.vueltas, 1);
    EXPECT_FALSE(card.markerShown());
    EXPECT_EQ(card.shownImage(), back);
}

TEST_F(MemoryCardTest, AHintOnAFoundCardShowsItGreyAndLeavesItFound) {
    auto& card = MakeCard(false);
    card.TurnCard();
    // Set by hand, as the board would on a match. A hint on such a card adds no showing, so
    // vueltas keeps the 1 from the turn above.
    card.matchFound = true;
    card.MostrarCartaHint();
    EXPECT_EQ(card.tint(), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(card.vueltas, 1);
    card.OcultarCartaHint();
    EXPECT_EQ(card.tint(), (engine::Color{1, 1, 1, 1}));
    EXPECT_TRUE(card.isTurned);
    EXPECT_EQ(card.shownImage(), face);
}

// At 60 frames a second a half turn takes 60 frames, 3 degrees a frame on average. rotarGrados is
// the part still to go: above zero after frame 59, exactly zero after frame 60.
TEST_F(MemoryCardTest, AHalfTurnAtSixtyFramesEndsAfterOneSecondUpsideDown) {
    auto& card = MakeCard(false, 60);
    card.Rotar(180);
    RunFrames(59);
    EXPECT_GT(card.rotarGrados(), 0);
    EXPECT_LT(card.node().localRotation(), 180);
    RunFrames(1);
    EXPECT_EQ(card.rotarGrados(), 0);
    EXPECT_FLOAT_EQ(card.node().localRotation(), 180);
    RunFrames(10);
    EXPECT_FLOAT_EQ(card.node().localRotation(), 180);
    EXPECT_FALSE(card.isTurned);
}

TEST_F(MemoryCardTest, ATurnOfZeroOrLessDoesNothing) {
    auto& card = MakeCard(false);
    // The same card serves both angles, so the second check relies on the first having left the
    // rotation at 0.
    for (float angle : {0.0f, -90.0f}) {
        card.Rotar(angle);
        RunFrames(10);
        EXPECT_EQ(card.node().localRotation(), 0) << angle;
    }
}

// If the clone kept a reference to the original's marker, turning the clone would hide the marker
// on the wrong card.
TEST_F(MemoryCardTest, ACloneFindsItsOwnMarker) {
    auto& card = MakeCard(true);
    auto copy = card.node().Clone();
    auto* cloned = copy->GetComponent<board::MemoryCard>();
    screen->AddChild(std::move(copy));
    cloned->TurnCard();
    EXPECT_FALSE(cloned->markerShown());
    EXPECT_TRUE(card.markerShown());
}

}  // namespace
}  // namespace board_test
