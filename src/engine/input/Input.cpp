/*
 * Turns input that arrives at any moment into a state that stands still for a whole frame. The
 * InputFeed functions only append to a queue. Once a frame, Advance clears what belonged to the
 * last frame and applies queued events in order until one has to wait. The Input functions then
 * read the result: presses, releases, wheel and strokes last one frame, while the position and the
 * held flags carry over.
 */
#include "engine/input/Input.h"

#include "engine/core/Frame.h"

#include <bitset>
#include <deque>

namespace {

// F12 has to stay the last key: the bitsets are sized by it and indexed by the key's number,
// without a range check.
constexpr size_t kKeyCount = size_t(KeyCode::F12) + 1;

// The vector is a position for Move and notches for Wheel. Down and Up carry none, because the
// feed queues a Move ahead of them.
struct FedInput {
    enum class Kind { Move, Down, Up, Wheel, KeyDown, KeyUp, Text };

    Kind kind;
    Vec2 vector{0};
    KeyCode key = KeyCode::None;
    std::string text{};
};

class InputState {
public:
    void Advance() {
        pressed = released = moved = false;
        wheel = Vec2(0);
        keysPressed.reset();
        keysReleased.reset();
        strokes.clear();
        // The first event that must wait holds back all behind it, so the order survives between
        // pointer and keys. A tap on an idle pointer takes two frames: its move and press, then
        // its release.
        while (!fed.empty() && !MustWait(fed.front())) {
            Apply(fed.front());
            fed.pop_front();
        }
    }

    std::deque<FedInput> fed;

    Vec2 position{0};
    Vec2 wheel{0};
    bool pressed = false;
    bool held = false;
    bool released = false;
    std::bitset<kKeyCount> keysPressed;
    std::bitset<kKeyCount> keysHeld;
    std::bitset<kKeyCount> keysReleased;
    std::vector<KeyStroke> strokes;

private:
    // However slow the frames, the game sees where a press began, where it was dragged to, and then its end.
    bool MustWait(const FedInput& input) const {
        // Even a Move waits behind a press or release, so PointerPosition still tells where that
        // happened.
        if (pressed || released) return true;
        // Pressed at A and let go at B takes three frames: the press at A, the pointer held at B,
        // then the release.
        if (input.kind == FedInput::Kind::Up) return moved;
        if (input.kind == FedInput::Kind::Down) return !strokes.empty(); // they belong to the field it may leave
        return input.kind == FedInput::Kind::KeyUp && keysPressed[size_t(input.key)];
    }

    void Apply(FedInput& input) {
        const size_t key = size_t(input.key);
        switch (input.kind) {
        case FedInput::Kind::Move:
            moved |= input.vector != position;
            position = input.vector;
            break;
        // A second Down while held is no new press, and an Up without a Down is no release.
        case FedInput::Kind::Down: pressed = !std::exchange(held, true); break;
        case FedInput::Kind::Up: released = std::exchange(held, false); break;
        case FedInput::Kind::Wheel: wheel += input.vector; break;
        case FedInput::Kind::KeyDown:
            // A repeat adds a stroke but no new press.
            if (!keysHeld[key]) keysPressed.set(key);
            keysHeld.set(key);
            strokes.push_back({input.key, {}});
            break;
        case FedInput::Kind::KeyUp:
            if (keysHeld[key]) keysReleased.set(key);
            keysHeld.reset(key);
            break;
        case FedInput::Kind::Text: strokes.push_back({KeyCode::None, std::move(input.text)}); break;
        }
    }

    bool moved = false;
};

InputState inputState;

void ApplyFedInput() { inputState.Advance(); }

}

FRAME_STEP(Input, ApplyFedInput);

namespace Input {

Vec2 PointerPosition() { return inputState.position; }
bool PointerPressed() { return inputState.pressed; }
bool PointerHeld() { return inputState.held; }
bool PointerReleased() { return inputState.released; }
Vec2 Wheel() { return inputState.wheel; }

bool KeyPressed(KeyCode key) { return inputState.keysPressed[size_t(key)]; }
bool KeyHeld(KeyCode key) { return inputState.keysHeld[size_t(key)]; }
bool KeyReleased(KeyCode key) { return inputState.keysReleased[size_t(key)]; }
// The span views the live vector, which the next Advance clears, so it must not be kept past the
// frame.
std::span<const KeyStroke> Strokes() { return inputState.strokes; }

}

namespace InputFeed {

void PointerMove(Vec2 position) { inputState.fed.push_back({FedInput::Kind::Move, position}); }

void PointerDown(Vec2 position) {
    PointerMove(position);
    inputState.fed.push_back({FedInput::Kind::Down});
}

void PointerUp(Vec2 position) {
    PointerMove(position);
    inputState.fed.push_back({FedInput::Kind::Up});
}

void Wheel(Vec2 notches) { inputState.fed.push_back({FedInput::Kind::Wheel, notches}); }
void KeyDown(KeyCode key) { inputState.fed.push_back({.kind = FedInput::Kind::KeyDown, .key = key}); }
void KeyUp(KeyCode key) { inputState.fed.push_back({.kind = FedInput::Kind::KeyUp, .key = key}); }
void Text(std::string utf8) { inputState.fed.push_back({.kind = FedInput::Kind::Text, .text = std::move(utf8)}); }

// Queued for every key, held or not: Apply ignores a KeyUp for a key that is not down.
void ReleaseKeys() {
    for (const KeyCode key : EnumValues<KeyCode>()) KeyUp(key);
}

void Tap(Vec2 position) {
    PointerDown(position);
    PointerUp(position);
}

void PressKey(KeyCode key) {
    KeyDown(key);
    KeyUp(key);
}

bool IsDrained() { return inputState.fed.empty(); }

}
