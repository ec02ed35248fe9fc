// The player's hands: one pointer (a finger or the mouse), the keys and typed text. The state stands
// still during a frame. Positions are screen pixels from the bottom-left corner.
#pragma once

#include "engine/core/Enum.h"
#include "engine/core/Math.h"

#include <span>
#include <string>

// Back is the phone's back key, and Escape on a desktop.
ENUM(KeyCode, None, Back, Enter, Backspace, Delete, Tab, Space, Left, Right, Up, Down, Home, End, Shift, Control, Alt,
     Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, A, B, C, D, E, F, G, H, I, J, K, L,
     M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12);

// A key going down or repeating, or else a piece of typed text.
struct KeyStroke {
    KeyCode key = KeyCode::None;
    std::string text;
};

namespace Input {

Vec2 PointerPosition();
// A press and its release never fall in one frame, so polling misses no tap.
bool PointerPressed();
bool PointerHeld(); // from the frame of the press to the one before the release
bool PointerReleased();
// Notches turned this frame; y is positive away from the player.
Vec2 Wheel();

bool KeyPressed(KeyCode key);
bool KeyHeld(KeyCode key);
bool KeyReleased(KeyCode key);
inline bool BackPressed() { return KeyPressed(KeyCode::Back); }
// This frame's strokes in order, for editing text.
std::span<const KeyStroke> Strokes();

}

// For the window, the lab and tests. What is fed takes effect in order, from the next frame on.
namespace InputFeed {

void PointerMove(Vec2 position);
void PointerDown(Vec2 position);
void PointerUp(Vec2 position);
void Wheel(Vec2 notches);
// Again for a key that is held is a repeat.
void KeyDown(KeyCode key);
void KeyUp(KeyCode key);
void Text(std::string utf8);
// Lets go of every key, for when the window loses the focus and will not hear of it.
void ReleaseKeys();

// Down and up: two frames.
void Tap(Vec2 position);
void PressKey(KeyCode key);
// Whether all that was fed has taken effect.
bool IsDrained();

}
