/*
 * Feeds pointer and key events through InputFeed and reads them back through Input. Fed events
 * stay queued until Frame::Step, which lets through only as many as keep each press and release
 * visible to a game that polls once a frame.
 */
#include "engine/input/Input.h"

#include "engine/core/Frame.h"

#include <gtest/gtest.h>

TEST(Input, ASwipeFedWithinOneFrameIsStillSeenStepByStep) {
    InputFeed::PointerDown({10, 10});
    InputFeed::PointerMove({50, 10});
    InputFeed::PointerUp({90, 10});
    EXPECT_FALSE(Input::PointerHeld());

    Frame::Step();
    EXPECT_TRUE(Input::PointerPressed() && Input::PointerHeld());
    EXPECT_EQ(Input::PointerPosition().x, 10);
    // The move to 50 and the lift at 90 share this frame, while the release itself waits for the
    // next.
    Frame::Step();
    EXPECT_TRUE(!Input::PointerPressed() && Input::PointerHeld());
    EXPECT_EQ(Input::PointerPosition().x, 90);
    Frame::Step();
    EXPECT_TRUE(Input::PointerReleased() && !Input::PointerHeld());
    Frame::Step();
    EXPECT_FALSE(Input::PointerReleased());
}

TEST(Input, EveryPressOfAKeyCountsButRepeatsOnlyType) {
    InputFeed::PressKey(KeyCode::Back);
    InputFeed::KeyDown(KeyCode::Back);
    Frame::Step();
    EXPECT_TRUE(Input::BackPressed());
    Frame::Step();
    EXPECT_TRUE(Input::BackPressed());

    // Back is still down from the last KeyDown, so this one is a repeat: a stroke, but no press.
    InputFeed::KeyDown(KeyCode::Back);
    Frame::Step();
    EXPECT_FALSE(Input::BackPressed());
    EXPECT_EQ(Input::Strokes().size(), 1u);

    InputFeed::ReleaseKeys();
    Frame::Step();
    EXPECT_FALSE(Input::KeyHeld(KeyCode::Back));
}
