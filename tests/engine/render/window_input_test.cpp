/*
 * Turns hand-built SDL events into engine input and checks what the game would see: touches, back
 * presses and window actions. Translate takes an event and writes to an engine::Input, and
 * BeginFrame then makes what arrived readable, so the tests translate first, begin a frame and
 * only then read. The window measures half the drawable in each direction, so mixing up window
 * points and pixels shows as a factor of two.
 */
#include "engine/input/input.h"
#include "engine/input/sdl_input.h"

#include <gtest/gtest.h>

namespace {

using engine::SdlInput;
using engine::TouchPhase;
using engine::Vec2;

// A 540 × 960 window drawn at 1080 × 1920 pixels (a high-density screen).
constexpr Vec2 kWindow{540, 960};
constexpr Vec2 kPixels{1080, 1920};

// Motion and button events live in different members of the SDL_Event union, so the type decides
// which one is filled, and button is ignored for motion.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        e.button.button = button;
    }
    return e;
}

// SDL reports finger positions as fractions of the window, from 0 to 1 with y growing downwards,
// while the mouse comes in window points.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Key(SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

TEST(WindowInput, LeftMouseIsATouchInPixelsFromTheLowerLeftCorner) {
    SdlInput sdl;
    engine::Input input;
    sdl.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 100, 60), kWindow, kPixels, input);
    input.BeginFrame(1.0f / 30);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(input.GetTouch(0).position.x, 200);
    // SDL counts y from the top: 60 points down is 120 pixels down, which leaves 1800 above the
    // bottom edge.
    EXPECT_FLOAT_EQ(input.GetTouch(0).position.y, 1920 - 120);
    sdl.Translate(Mouse(SDL_MOUSEMOTION, 110, 60), kWindow, kPixels, input);
    input.BeginFrame(1.0f / 30);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(input.GetTouch(0).deltaPosition.x, 20);
    EXPECT_GT(input.GetTouch(0).velocity.x, 0);
    sdl.Translate(Mouse(SDL_MOUSEBUTTONUP, 110, 60), kWindow, kPixels, input);
    input.BeginFrame(1.0f / 30);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
}

TEST(WindowInput, OtherButtonsMovesWithoutAPressAndTouchMirrorsAreIgnored) {
    SdlInput sdl;
    engine::Input input;
    sdl.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT), kWindow, kPixels, input);
    sdl.Translate(Mouse(SDL_MOUSEMOTION, 20, 20), kWindow, kPixels, input);
    // SDL_TOUCH_MOUSEID marks mouse events that SDL makes up from a finger. Taking them as well
    // would count one finger twice.
    sdl.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID), kWindow, kPixels, input);
    input.BeginFrame(1.0f / 30);
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_FALSE(input.hadEvents());
}

TEST(WindowInput, FingersAreTouchesWithTheirOwnIds) {
    SdlInput sdl;
    engine::Input input;
    sdl.Translate(Finger(SDL_FINGERDOWN, 7001, 0.25f, 0.25f), kWindow, kPixels, input);
    sdl.Translate(Finger(SDL_FINGERDOWN, 42, 0.75f, 0.5f), kWindow, kPixels, input);
    input.BeginFrame(1.0f / 30);
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_NE(input.GetTouch(0).fingerId, input.GetTouch(1).fingerId);
    EXPECT_NE(input.GetTouch(0).fingerId, 0);  // 0 is the mouse
    EXPECT_FLOAT_EQ(input.GetTouch(0).position.x, 270);
    // A quarter of the way down is 480 pixels from the top, so 1920 - 480 = 1440 from the bottom.
    EXPECT_FLOAT_EQ(input.GetTouch(0).position.y, 1440);
    sdl.Translate(Finger(SDL_FINGERUP, 7001, 0.25f, 0.25f), kWindow, kPixels, input);
    input.BeginFrame(1.0f / 30);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    // The lifted finger keeps its slot for the frame that reports Ended, and the other, which got
    // no event, turns Stationary.
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Stationary);
}

TEST(WindowInput, EscapeAndAndroidBackAreTheBackKeyAndWindowEventsAskForWork) {
    SdlInput sdl;
    engine::Input input;
    sdl.Translate(Key(SDLK_ESCAPE), kWindow, kPixels, input);
    input.BeginFrame(1.0f / 30);
    EXPECT_TRUE(input.backPressed());
    sdl.Translate(Key(SDLK_AC_BACK), kWindow, kPixels, input);
    input.BeginFrame(1.0f / 30);
    EXPECT_TRUE(input.backPressed());
    sdl.Translate(Key(SDLK_ESCAPE, 1), kWindow, kPixels, input);  // held key repeating
    input.BeginFrame(1.0f / 30);
    // This also shows that the press of the frame before does not carry over.
    EXPECT_FALSE(input.backPressed());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Window events answer through the return value, so no BeginFrame is needed before the check.
    EXPECT_EQ(sdl.Translate(quit, kWindow, kPixels, input), SdlInput::Action::Quit);
    SDL_Event window{};
    window.type = SDL_WINDOWEVENT;
    window.window.event = SDL_WINDOWEVENT_EXPOSED;
    EXPECT_EQ(sdl.Translate(window, kWindow, kPixels, input), SdlInput::Action::Redraw);
    window.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    EXPECT_EQ(sdl.Translate(window, kWindow, kPixels, input), SdlInput::Action::Resize);
}

}  // namespace
