// The 72-card solo board as the window draws it, only what changed each frame, against whole
// frames: the clock ticking in its box, the hint button's reminder wobble over the header, and
// cards turning and a pair found, pixel for pixel.
#include "engine/ui/animator.h"
#include "session/boton_hint.h"
#include "tests/session/solo_fixture.h"
#include "tests/support/kept_picture.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace solo_test {
namespace {

using testing_support::KeptPicture;

class SoloRedrawTest : public SoloTest {
protected:
    SoloRedrawTest() { screenSize = {720, 1280}; }  // the window's size in `./dev perf`
    std::uint64_t DrawAndCheck(const std::string& what, int frames) {
        return testing_support::ExpectChangesDrawnAsWhole(*engine, kept, what, frames);
    }
    KeptPicture kept{true, 720, 1280};
};

TEST_F(SoloRedrawTest, TheBoardsChangesDrawnAloneGiveTheWholeFrame) {
    listaRapida.clear();  // the packed quick boards: number 12 has 72 cards
    Open("rapido", "12");
    ASSERT_EQ(Board()->Cards().size(), 72u);
    kept.renderer->SetCheckChanges(true);
    DrawAndCheck("the deal and the opening popups", 150);
    EXPECT_GE(DrawAndCheck("the clock", 65), 2u);

    engine->FindNode("MainCanvas/SafeArea/Encabezado/Booster_Lupa")
        ->GetComponent<engine::Animator>()
        ->SetTrigger(session::BotonHint::kRecordatorio);
    EXPECT_GE(DrawAndCheck("the hint button's reminder", 30), 20u);

    std::map<int, std::vector<board::MemoryCard*>> pairs;
    for (board::MemoryCard* card : Board()->Cards()) pairs[card->codigo].push_back(card);
    TapCard(*pairs.begin()->second[0]);
    TapCard(*pairs.begin()->second[1]);
    EXPECT_GT(DrawAndCheck("a pair found", 45), 10u);
}

}  // namespace
}  // namespace solo_test
