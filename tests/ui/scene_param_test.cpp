// The screen parameters: reading, writing and opening screens with them.
#include "ui/scene_param.h"

#include "tests/support/engine_fixture.h"

namespace {

using ui::SceneParam;

// Starts each test on an open, empty screen A with no parameters. The frame matters because a
// loaded screen opens on the next one.
class SceneParamTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        for (const char* name : {"A", "B"}) engine->screens().Register(name, [](engine::Node&) {});
        SceneParam::Load("A");
        engine->Frame();
    }
};

TEST_F(SceneParamTest, MissingParametersAndKeysReadAsEmpty) {
    EXPECT_EQ(SceneParam::getSceneParameters(), nullptr);
    EXPECT_EQ(SceneParam::getParam("nivel"), "");
    // Creates the map, so the second read meets a missing key where the first met no map at all.
    SceneParam::setParam("tema", "c_frutas");
    EXPECT_EQ(SceneParam::getParam("nivel"), "");
}

TEST_F(SceneParamTest, SetParamCreatesTheMapAndReplacesValues) {
    SceneParam::setParam("nivel", "3");
    ASSERT_NE(SceneParam::getSceneParameters(), nullptr);
    SceneParam::setParam("nivel", "4");
    EXPECT_EQ(SceneParam::getParam("nivel"), "4");
    // A size of 1 shows that the second value took the first one's place.
    EXPECT_EQ(SceneParam::getSceneParameters()->size(), 1u);
}

TEST_F(SceneParamTest, LoadWithAMapKeepsThatMapItselfAndOpensTheScreen) {
    auto map = std::make_shared<SceneParam::Map>(SceneParam::Map{{"t_juego", "rapido"}, {"nivel", "2"}});
    SceneParam::Load("B", map);
    // Compares the shared pointers, so an equal copy of the map would fail.
    EXPECT_EQ(SceneParam::getSceneParameters(), map);
    (*map)["tema"] = "c_logos";  // the caller's map is the current one
    EXPECT_EQ(SceneParam::getParam("tema"), "c_logos");
    engine->Frame();
    EXPECT_EQ(engine->screens().currentName(), "B");
    // Opening a screen by other means leaves the parameters as they are.
    engine->screens().Load("A");
    engine->Frame();
    EXPECT_EQ(SceneParam::getParam("nivel"), "2");
}

// The pair becomes the whole set of parameters and is not merged into the old one, so nivel reads
// as empty.
TEST_F(SceneParamTest, LoadWithOnePairReplacesEverything) {
    SceneParam::setParam("nivel", "7");
    SceneParam::Load("B", "tema", "c_musica");
    EXPECT_EQ(SceneParam::getParam("tema"), "c_musica");
    EXPECT_EQ(SceneParam::getParam("nivel"), "");
    engine->Frame();
    EXPECT_EQ(engine->screens().currentName(), "B");
}

TEST_F(SceneParamTest, LoadWithoutParametersClearsThem) {
    SceneParam::setParam("nivel", "7");
    SceneParam::Load("B");
    // Checked before a frame runs: the parameters go at the call itself, not when B opens.
    EXPECT_EQ(SceneParam::getSceneParameters(), nullptr);
    EXPECT_EQ(SceneParam::getParam("nivel"), "");
}

}  // namespace
