/*
 * Translates SDL events one at a time into calls on InputFeed. Feed sorts them by type: pointer
 * positions first pass through the placement, key events go to FeedKey, and wheel steps and typed
 * text are handed on directly. FeedKey finds the KeyCode and drops keys that have none. Nothing is
 * remembered here between events.
 */
#include "engine/os/WindowInput.h"

#include "engine/input/Input.h"

#include <SDL.h>

namespace {

constexpr std::pair<SDL_Keycode, KeyCode> kNamedKeys[] = {
    {SDLK_ESCAPE, KeyCode::Back},
    {SDLK_AC_BACK, KeyCode::Back},
    {SDLK_RETURN, KeyCode::Enter},
    {SDLK_KP_ENTER, KeyCode::Enter},
    {SDLK_BACKSPACE, KeyCode::Backspace},
    {SDLK_DELETE, KeyCode::Delete},
    {SDLK_TAB, KeyCode::Tab},
    {SDLK_SPACE, KeyCode::Space},
    {SDLK_LEFT, KeyCode::Left},
    {SDLK_RIGHT, KeyCode::Right},
    {SDLK_UP, KeyCode::Up},
    {SDLK_DOWN, KeyCode::Down},
    {SDLK_HOME, KeyCode::Home},
    {SDLK_END, KeyCode::End},
    {SDLK_LSHIFT, KeyCode::Shift},
    {SDLK_RSHIFT, KeyCode::Shift},
    {SDLK_LCTRL, KeyCode::Control},
    {SDLK_RCTRL, KeyCode::Control},
    {SDLK_LALT, KeyCode::Alt},
    {SDLK_RALT, KeyCode::Alt},
};

KeyCode KeyCodeOf(SDL_Keycode key) {
    // Counts on the letters, the digits and the F keys each standing in unbroken order in KeyCode:
    // SDLK_c is 2 past SDLK_a, so it becomes A + 2.
    const auto after = [](KeyCode first, int steps) { return static_cast<KeyCode>(static_cast<int>(first) + steps); };
    if (key >= SDLK_a && key <= SDLK_z) return after(KeyCode::A, key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return after(KeyCode::Digit0, key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return after(KeyCode::F1, key - SDLK_F1);
    for (const auto& [name, code] : kNamedKeys)
        if (name == key) return code;
    return KeyCode::None;
}

void FeedKey(const SDL_KeyboardEvent& event) {
    const KeyCode key = KeyCodeOf(event.keysym.sym);
    if (key == KeyCode::None) return;
    if (event.state == SDL_RELEASED) return InputFeed::KeyUp(key);
    InputFeed::KeyDown(key);
    if (key == KeyCode::V && (event.keysym.mod & KMOD_CTRL)) {
        // SDL hands out a copy that must go back through SDL_free, and the pointer is dead after
        // that.
        char* pasted = SDL_GetClipboardText();
        InputFeed::Text(pasted);
        SDL_free(pasted);
    }
}

}

void WindowInput::Feed(const SDL_Event& event, const Placement& placement) {
    // The half aims at the middle of the window pixel: with scale 2 and offset 0, x = 10 becomes
    // 21, not 20.
    const auto onScreen = [&](int x, int y) { return (Vec2(x, y) + 0.5f) * placement.scale + placement.offset; };
    switch (event.type) {
    case SDL_MOUSEMOTION: InputFeed::PointerMove(onScreen(event.motion.x, event.motion.y)); break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) InputFeed::PointerDown(onScreen(event.button.x, event.button.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) InputFeed::PointerUp(onScreen(event.button.x, event.button.y));
        break;
    case SDL_MOUSEWHEEL: InputFeed::Wheel({event.wheel.preciseX, event.wheel.preciseY}); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: FeedKey(event.key); break;
    case SDL_TEXTINPUT: InputFeed::Text(event.text.text); break;
    case SDL_WINDOWEVENT:
        // A key let go while another window has the focus may not be reported here, so it could
        // seem held for good.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) InputFeed::ReleaseKeys();
        break;
    default: break;
    }
}
