/*
 * Checks that a toggle button shows the picture that matches its value, from its first appearance
 * through flips and a direct set. Make opens a screen with an image and a toggle on the same node,
 * and the test then compares the image's sprite with the two textures held by the fixture.
 */
#include "ui/toggle_button.h"

#include "engine/render/texture.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

namespace {

class ToggleButtonTest : public testing_support::EngineTest {
protected:
    ui::ToggleButton& Make(bool valor) {
        ui::ToggleButton* made = nullptr;
        OpenScreen("Toggle", [&](engine::Node& root) {
            engine::Node& node = root.CreateChild("Boton");
            image = &node.AddComponent<engine::Image>();
            made = &node.AddComponent<ui::ToggleButton>();
            made->ImagenOn = on;
            made->ImagenOff = off;
            // Set while the screen is still being built, so the button comes up with this value
            // and needs no later call.
            made->_valor = valor;
        });
        return *made;
    }
    engine::TexturePtr on = engine::Texture::Solid("on", 4, 0x00ff00ffu);
    engine::TexturePtr off = engine::Texture::Solid("off", 4, 0xff0000ffu);
    engine::Image* image = nullptr;
};

TEST_F(ToggleButtonTest, ShowsItsInitialValueAndFlips) {
    for (bool initial : {true, false}) {
        SCOPED_TRACE(initial);
        ui::ToggleButton& t = Make(initial);
        EXPECT_EQ(image->sprite(), initial ? on : off);
        t.Toggle();
        EXPECT_EQ(t.Valor(), !initial);
        EXPECT_EQ(image->sprite(), initial ? off : on);
        t.Toggle();
        EXPECT_EQ(image->sprite(), initial ? on : off);
        // Starting from true this changes the value; starting from false it sets the value already
        // held, and the picture must stay off.
        t.SetValor(false);
        EXPECT_EQ(image->sprite(), off);
    }
}

}  // namespace
