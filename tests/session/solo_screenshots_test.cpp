// Screenshots of the solo screen for a person to look at: a game in progress, the deal, a
// miss, the results, the pause panel and the load error (written to the artifacts folder).
#include "tests/session/solo_fixture.h"

#include <filesystem>

namespace solo_test {
namespace {

class SoloScreenshotTest : public SoloTest {};

TEST_F(SoloScreenshotTest, GameInProgressAndResults) {
    listaRapida = Lista(6, {{"filas", 6}, {"columnas", 4}});
    Open("rapido", "5", "c_animales");
    // One pair found, and a card turned for the next move.
    std::map<int, std::vector<board::MemoryCard*>> pairs;
    for (board::MemoryCard* card : Board()->Cards()) pairs[card->codigo].push_back(card);
    auto it = pairs.begin();
    TapCard(*it->second[0]);
    TapCard(*it->second[1]);
    RunSeconds(1.2);
    ++it;
    TapCard(*it->second[0]);
    RunSeconds(0.5);
    Shot("solo_game_in_progress.png");

    FinishWith(1840, 260, 41.0f);
    RunSeconds(1.2);
    Shot("solo_results.png");
}

TEST_F(SoloScreenshotTest, TheDealAndAMiss) {
    listaRapida = Lista(6, {{"filas", 6}, {"columnas", 4}});
    Open("rapido", "5", "c_animales");
    RunSeconds(0.25);
    Shot("solo_mid_deal.png");
    RunSeconds(0.6);
    std::map<int, std::vector<board::MemoryCard*>> pairs;
    for (board::MemoryCard* card : Board()->Cards()) pairs[card->codigo].push_back(card);
    TapCard(*pairs.begin()->second[0]);
    TapCard(*std::next(pairs.begin())->second[0]);
    RunSeconds(0.4);  // red, and shaking
    Shot("solo_miss.png");
}

TEST_F(SoloScreenshotTest, PauseAndLoadError) {
    Open("normal", "3");
    Lm()->Pausa();
    RunSeconds(0.5);  // the panel fades in in real time
    Shot("solo_pause.png");

    Open("rapido", "1", "c_ropa");
    RunSeconds(0.5);
    Shot("solo_load_error.png");
}

}  // namespace
}  // namespace solo_test
