#include "engine/input/ScreenKeyboard.h"

#include "engine/core/Frame.h"
#include "engine/core/Strings.h"
#include "engine/input/Input.h"

namespace {

std::shared_ptr<ScreenKeyboard>& Shown() {
    static std::shared_ptr<ScreenKeyboard> shown;
    return shown;
}

void DropLastCharacter(std::string& text) {
    while (!text.empty() && (text.back() & 0xC0) == 0x80) text.pop_back();
    if (!text.empty()) text.pop_back();
}

// The layout is what the phone offers first; the keys of this machine, like a phone's long press or another
// keyboard, type any letter, and the game judges what it takes (and says why it refuses one).
std::string Typed(std::string_view utf8) {
    std::string kept;
    for (const char32_t character : Strings::DecodeUtf8(utf8)) {
        if (character < U' ' || character == 0x7F) continue;
        kept += Strings::EncodeUtf8(std::u32string(1, character));
    }
    return kept;
}

void TypeIntoScreenKeyboard() { ScreenKeyboard::TypeIntoCurrent(); }

}

FRAME_STEP(Input, TypeIntoScreenKeyboard);

std::shared_ptr<ScreenKeyboard> ScreenKeyboard::Open(std::string text, KeyboardOptions options) {
    if (Shown()) Shown()->Close();
    Shown() = std::make_shared<ScreenKeyboard>(std::move(text), std::move(options));
    return Shown();
}

std::shared_ptr<ScreenKeyboard> ScreenKeyboard::Current() { return Shown(); }

void ScreenKeyboard::Close() {
    if (status == KeyboardStatus::Visible) status = KeyboardStatus::Canceled;
    if (Shown().get() == this) Shown().reset();
}

void ScreenKeyboard::TypeIntoCurrent() {
    // Held here, so that closing it during the loop keeps it alive to the end.
    const std::shared_ptr<ScreenKeyboard> keyboard = Shown();
    if (!keyboard) return;
    for (const KeyStroke& stroke : Input::Strokes()) {
        if (!keyboard->IsVisible()) break;
        switch (stroke.key) {
        case KeyCode::Back: keyboard->Close(); break;
        case KeyCode::Enter:
            if (keyboard->options.multiline) {
                keyboard->text += '\n';
            } else {
                keyboard->status = KeyboardStatus::Done;
                Shown().reset();
            }
            break;
        case KeyCode::Backspace: DropLastCharacter(keyboard->text); break;
        default: keyboard->text += Typed(stroke.text); break;
        }
    }
}
