// The example screen of docs/architecture.md ("Screens"), built and tapped as a test so that
// the example stays true.
#include "engine/automation/tree_dump.h"
#include "engine/scene/node.h"
#include "tests/support/engine_fixture.h"
#include "ui/build.h"
#include "ui/game_button.h"
#include "ui/modal_panel.h"
#include "ui/parts.h"
#include "ui/style.h"
#include "ui/subscriptions.h"

#include <nlohmann/json.hpp>

namespace ejemplo {

// A panel: shows, and reports what the player did. It never calls its controller.
class UIConfirmar : public engine::Component {
public:
    engine::Event<> onAceptar;
};

// A component of a Part shows its public fields in `dump` under their own names.
class BotonDeck : public engine::Component {
public:
    std::string DeckKey;
    void ExposeState(nlohmann::json& state) const override { state["DeckKey"] = DeckKey; }
};

// The controller finds its parts when the screen comes alive and subscribes to them.
class EjemploManager : public engine::Component {
public:
    std::string elegido;

protected:
    void Awake() override {
        const engine::Node& root = *node().parent();
        auto& confirmar = ui::Require<UIConfirmar>(root, "MainCanvas/UIConfirmar");
        auto& panel = ui::Require<ui::ModalPanel>(root, "MainCanvas/UIConfirmar");
        subs_.Add(confirmar, confirmar.onAceptar, [this, &panel] { panel.Hide(); });
        for (auto* deck : root.Find("MainCanvas/SafeArea/Decks")->GetComponentsInChildren<BotonDeck>(true)) {
            auto& boton = ui::Require<ui::GameButton>(deck->node());
            subs_.Add(boton, boton.onClick, [this, &panel, key = deck->DeckKey] {
                elegido = key;
                panel.Show();
            });
        }
    }

private:
    ui::Subscriptions subs_;
};

// The builder: rows, columns and grids of the kit, sizes and colours from the style.
void BuildEjemplo(engine::Node& root) {
    const ui::Style& s = ui::style();
    engine::Node& canvas = ui::ScreenCanvas(root);
    engine::Node& safe = *canvas.Find("SafeArea");
    engine::Node& decks = ui::Grid(safe, "Decks", {1000, 1200}, {300, 300}, 3);
    for (const char* key : {"c_animales", "c_frutas", "c_logos"}) {
        ui::GameButton& b = ui::IconButton(decks, std::string("BotonDeck_") + key, s.art.play, 280, ui::Sound::Delayed);
        b.node().AddComponent<BotonDeck>().DeckKey = key;
    }
    ui::ModalPanel& panel = ui::Modal(canvas, "UIConfirmar", "Pausa.Titulo", 800);
    auto& confirmar = panel.node().AddComponent<UIConfirmar>();
    engine::Ref<UIConfirmar> ref(&confirmar);
    ui::TextButton(panel.box(), "BotonAceptar", "Pausa.Continuar", s.sizes.mainButton).onClick.Add([ref] {
        if (UIConfirmar* c = ref.get()) c->onAceptar.Raise();
    });
    root.CreateChild("EjemploManager").AddComponent<EjemploManager>();
}

}  // namespace ejemplo

namespace {

class ExampleScreenTest : public testing_support::EngineTest {
protected:
    // The node whose `state` has `key` = `value`, as a script reading a dump finds it.
    static std::string PathWith(const nlohmann::json& node, const std::string& key, const std::string& value) {
        if (node["state"].contains(key) && node["state"][key] == value) return node["path"];
        for (const auto& child : node["children"])
            if (auto path = PathWith(child, key, value); !path.empty()) return path;
        return "";
    }
    void TapNode(const std::string& path) {
        const auto rect = engine->screens().currentRoot()->Find(path)->WorldRect();
        ASSERT_TRUE(rect) << path;
        const engine::Vec2 at{rect->x + rect->w / 2, rect->y + rect->h / 2};
        engine->input().PushTouchDown(0, at);
        engine->Frame();
        engine->input().PushTouchUp(0, at);
        engine->Frame();
    }
};

TEST_F(ExampleScreenTest, ADeckButtonIsFoundByItsKeyAndTheControllerHearsIt) {
    OpenScreen("Ejemplo", ejemplo::BuildEjemplo);
    RunFrames(2);
    const nlohmann::json dump = engine::DumpNode(*engine->screens().currentRoot());
    const std::string path = PathWith(dump, "DeckKey", "c_frutas");
    ASSERT_EQ(path, "MainCanvas/SafeArea/Decks/BotonDeck_c_frutas");
    TapNode(path);
    RunSeconds(1);  // a navigation button waits for its beep
    engine::Node& root = *engine->screens().currentRoot();
    EXPECT_EQ(root.Find("EjemploManager")->GetComponent<ejemplo::EjemploManager>()->elegido, "c_frutas");
    EXPECT_TRUE(root.Find("MainCanvas/UIConfirmar")->activeSelf());
    RunFrames(10);
    TapNode("MainCanvas/UIConfirmar/Caja/BotonAceptar");
    EXPECT_FALSE(root.Find("MainCanvas/UIConfirmar")->activeSelf());
}

TEST_F(ExampleScreenTest, AScreenWithoutAPartItsControllerNeedsFailsNamingIt) {
    engine::LogCapture log;
    EXPECT_THROW(OpenScreen("Roto", [](engine::Node& root) { root.CreateChild("EjemploManager").AddComponent<ejemplo::EjemploManager>(); }),
                 ui::MissingPart);
    EXPECT_TRUE(log.Contains("missing part MainCanvas/UIConfirmar"));
}

}  // namespace
