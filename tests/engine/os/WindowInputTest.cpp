/*
 * Feeds hand-made SDL events through WindowInput and checks what Input reports a frame later.
 */
#include "engine/os/WindowInput.h"

#include "engine/core/Frame.h"
#include "engine/input/Input.h"

#include <SDL.h>
#include <gtest/gtest.h>

TEST(WindowInput, TheLeftButtonIsAFingerAndEscapeIsBack) {
    // A HiDPI window 400 points tall, with a bar of 30 pixels on its left.
    const WindowInput::Placement placement{{2, -2}, {-30, 800}};
    SDL_Event event{};
    event.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_RIGHT, .x = 20, .y = 100};
    WindowInput::Feed(event, placement);
    Frame::Step();
    EXPECT_FALSE(Input::PointerHeld());

    // The same event is sent again with only the button changed, so the button alone decides.
    event.button.button = SDL_BUTTON_LEFT;
    WindowInput::Feed(event, placement);
    Frame::Step();
    EXPECT_TRUE(Input::PointerPressed());
    // The middle of the point is mapped: (20 + 0.5) * 2 - 30 = 11 and (100 + 0.5) * -2 + 800 =
    // 599.
    EXPECT_EQ(Input::PointerPosition(), Vec2(11, 599));

    event.key = {.type = SDL_KEYDOWN, .state = SDL_PRESSED, .keysym = {.sym = SDLK_ESCAPE}};
    WindowInput::Feed(event, placement);
    Frame::Step();
    EXPECT_TRUE(Input::BackPressed());
}
