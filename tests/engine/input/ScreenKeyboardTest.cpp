/*
 * Drives the one current ScreenKeyboard with text and keys fed through Input, stepping frames so
 * that they arrive. A keyboard stays visible until it is confirmed, dismissed, closed or replaced,
 * and its text can still be read afterwards.
 */
#include "engine/input/ScreenKeyboard.h"

#include "engine/core/Frame.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>

namespace {

void Type(std::string text) {
    InputFeed::Text(std::move(text));
    Frame::Step();
}

void Press(KeyCode key) {
    InputFeed::PressKey(key);
    Frame::StepFrames(2);
}

}

TEST(ScreenKeyboard, KeysTypeIntoItUntilTheyConfirmOrDismissIt) {
    const auto keyboard = ScreenKeyboard::Open("", {.asciiOnly = true, .placeholder = "EN"});
    EXPECT_EQ(ScreenKeyboard::Current(), keyboard);
    // The control character is dropped on entry: had it been kept, the Backspace below would
    // remove it and leave the exclamation mark.
    Type("Hé, you!\x01");
    Press(KeyCode::Backspace);
    EXPECT_EQ(keyboard->Text(), "Hé, you") << "a letter beyond the layout is typed, for the game to judge";
    EXPECT_TRUE(keyboard->IsVisible());

    keyboard->SetText("Hi");
    Press(KeyCode::Enter);
    // Typed after Enter has confirmed, so it must not reach the finished text.
    Type("x");
    EXPECT_EQ(keyboard->Status(), KeyboardStatus::Done);
    EXPECT_EQ(keyboard->Text(), "Hi");
    EXPECT_EQ(ScreenKeyboard::Current(), nullptr);

    const auto dismissed = ScreenKeyboard::Open("draft");
    Press(KeyCode::Back);
    EXPECT_EQ(dismissed->Status(), KeyboardStatus::Canceled);
    EXPECT_EQ(dismissed->Text(), "draft");
}

TEST(ScreenKeyboard, AnotherKeyboardDismissesTheOneBeforeAndEnterBreaksLinesWhereAsked) {
    const auto first = ScreenKeyboard::Open("a");
    // Opening the second cancels the first at once, with no frame between, and later text goes to
    // the second alone.
    const auto second = ScreenKeyboard::Open("é", {.multiline = true});
    EXPECT_EQ(first->Status(), KeyboardStatus::Canceled);
    Type("ü");
    Press(KeyCode::Enter);
    Type("b");
    EXPECT_EQ(first->Text(), "a");
    EXPECT_EQ(second->Text(), "éü\nb");
    EXPECT_TRUE(second->IsVisible());
    // Closing from code counts as a cancel, even with text entered.
    second->Close();
    EXPECT_EQ(second->Status(), KeyboardStatus::Canceled);
    EXPECT_EQ(ScreenKeyboard::Current(), nullptr);
}
