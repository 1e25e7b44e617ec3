#include "session/balance/bot_memory.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using session::balance::BotMemory;
using session::balance::BotProfile;

BotProfile Profile(float memoryMoves, float followSwap = 1, float keepOnTurn = 1) {
    BotProfile p;
    p.name = "test";
    p.memoryMoves = memoryMoves;
    p.followSwap = followSwap;
    p.keepOnTurn = keepOnTurn;
    return p;
}

constexpr float kNever = std::numeric_limits<float>::infinity();

TEST(BotMemoryTest, PlaysWhatItRemembers) {
    BotMemory memory(Profile(kNever), 1, 8);
    memory.Saw(2, 5, 0);
    memory.Saw(6, 5, 1);
    memory.Saw(3, 1, 1);
    const std::vector<int> faceDown = {0, 1, 2, 3, 4, 5, 6, 7};
    const int first = memory.ChooseFirst(faceDown, 2);
    EXPECT_TRUE(first == 2 || first == 6) << "a known pair comes first";
    // The second card: the known partner of what the first one showed.
    EXPECT_EQ(memory.ChooseSecond({0, 1, 3, 4, 5, 6, 7}, 2, 5, 2), 6);
    for (int i = 0; i < 20; ++i) {
        const int second = memory.ChooseSecond({0, 1, 2, 4, 5, 6, 7}, 3, 1, 2);
        EXPECT_TRUE(second != 2 && second != 6) << "no partner known: a card it knows nothing of, got " << second;
    }
    // Nothing known: never a card it has seen when an unseen one is left.
    BotMemory fresh(Profile(kNever), 2, 4);
    fresh.Saw(0, 7, 0);
    for (int i = 0; i < 20; ++i) EXPECT_NE(fresh.ChooseFirst({0, 1, 2, 3}, 1), 0);
}

TEST(BotMemoryTest, FoundCardsAreForgotten) {
    BotMemory memory(Profile(kNever), 1, 4);
    memory.Saw(0, 3, 0);
    memory.Found(0);
    EXPECT_FALSE(memory.Belief(0, 1));
}

TEST(BotMemoryTest, FacesFadeWithTheMovesSinceTheyWereSeen) {
    BotMemory perfect(Profile(kNever), 1, 1), short_(Profile(1.0f), 1, 1);
    perfect.Saw(0, 4, 0);
    short_.Saw(0, 4, 0);
    EXPECT_EQ(perfect.Belief(0, 1000), 4);
    EXPECT_EQ(short_.Belief(0, 0), 4) << "just seen";
    EXPECT_FALSE(short_.Belief(0, 100)) << "a hundred moves later, with a memory of about one move";
}

TEST(BotMemoryTest, ModifiersDisturbWhatIsKnown) {
    // A swap moves card i to where card i + 1 stood. Followed, the belief moves with the card;
    // lost, it stays on the place, now under the card that came from the previous place.
    struct Case {
        float follow;
        int believedOn;
    } cases[] = {{1.0f, 4}, {0.0f, 2}};
    for (const Case& c : cases) {
        BotMemory memory(Profile(kNever, c.follow), 1, 6);
        memory.Saw(4, 9, 0);
        memory.Swapped({2, 4, 5});
        EXPECT_EQ(memory.Belief(c.believedOn, 1), 9) << "follow " << c.follow;
        for (int card : {0, 1, 2, 3, 4, 5}) {
            if (card != c.believedOn) {
                EXPECT_FALSE(memory.Belief(card, 1)) << card;
            }
        }
    }
    BotMemory keeps(Profile(kNever, 1, 1), 1, 2), loses(Profile(kNever, 1, 0), 1, 2);
    keeps.Saw(1, 3, 0);
    loses.Saw(1, 3, 0);
    keeps.Turned();
    loses.Turned();
    EXPECT_EQ(keeps.Belief(1, 1), 3);
    EXPECT_FALSE(loses.Belief(1, 1));
}

}  // namespace
