// The versus board as the window draws it, only what changed each frame, against whole
// frames: the deal and the countdown, a pair found, a miss passing the turn.
#include "tests/session/versus_fixture.h"
#include "tests/support/kept_picture.h"

#include <cstdint>
#include <string>

namespace versus_test {
namespace {

class VersusRedrawTest : public VersusTest {
protected:
    VersusRedrawTest() { screenSize = {720, 1280}; }  // the window's size in `./dev perf`
    std::uint64_t DrawAndCheck(const std::string& what, int frames) {
        return testing_support::ExpectChangesDrawnAsWhole(*engine, kept, what, frames);
    }
    testing_support::KeptPicture kept{true, 720, 1280};
};

TEST_F(VersusRedrawTest, TheBoardsChangesDrawnAloneGiveTheWholeFrame) {
    Open("3");
    DrawAndCheck("the deal and the countdown", 180);
    ASSERT_EQ(Lm()->EstadoJuego(), session::enmEstadoJuego::Activo);
    FindPair();
    EXPECT_GE(DrawAndCheck("a pair found", 45), 3u);
    Miss();
    EXPECT_GT(DrawAndCheck("the turn passing", 45), 0u);
}

}  // namespace
}  // namespace versus_test
