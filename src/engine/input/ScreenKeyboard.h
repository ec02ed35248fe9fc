// The phone's own keyboard, opened over the game and polled each frame for its text and whether the player
// confirmed or dismissed it. Here the keys type into it: Enter confirms it, Back dismisses it.
#pragma once

#include "engine/core/Enum.h"

#include <memory>
#include <string>

ENUM(KeyboardStatus, Visible, Done, Canceled);

struct KeyboardOptions {
    bool asciiOnly = false; // a layout of Latin letters, digits and punctuation first; it refuses no letter typed
    bool autocorrection = true;
    bool multiline = false; // Enter starts a line instead of confirming
    bool secure = false;
    std::string placeholder;
};

class ScreenKeyboard {
public:
    // One keyboard is open at a time: opening another dismisses the one before.
    static std::shared_ptr<ScreenKeyboard> Open(std::string text, KeyboardOptions options = {});
    // The keyboard that is up, or none.
    static std::shared_ptr<ScreenKeyboard> Current();

    const std::string& Text() const { return text; }
    // Also while it is up, as when the game refuses a character.
    void SetText(std::string value) { text = std::move(value); }
    KeyboardStatus Status() const { return status; }
    bool IsVisible() const { return status == KeyboardStatus::Visible; }
    const KeyboardOptions& Options() const { return options; }
    // Dismisses it, as the player would.
    void Close();

    ScreenKeyboard(std::string text, KeyboardOptions options) : text(std::move(text)), options(std::move(options)) {}

    // For the frame loop: this frame's keys.
    static void TypeIntoCurrent();

private:
    std::string text;
    KeyboardOptions options;
    KeyboardStatus status = KeyboardStatus::Visible;
};
