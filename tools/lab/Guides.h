// The tutorials that stand in the way of the pop-up walk: what the step on show waits for, read from the step
// itself, and that input played as a player's finger plays it (down, moves, up, frames between).
//
// A level's or a rescue board's step (the overlay GuideView) says what it waits for by its target's kind and cells;
// a merge board's guide window shows it: its hand taps or drags, else what it lifted above its dark is tapped, else
// its dark, which ends a step that only explains.
#pragma once

#include "engine/scene/Component.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct Clip;
class Driver;

namespace Guides {

// How the walk passes the steps of one kind, or, where `walkable` is false, why it cannot.
struct Kind {
    std::string_view name;
    std::string_view passage;
    bool walkable = true;
};
// One for each kind of target that a level's tutorial step may have, by its name in the code (GuideTargetType).
std::span<const Kind> LevelStepKinds();
// The kinds that `code` (a source as ContentCheck::WithoutComments gives it) defines for a level's step, in the order
// it gives them: the enumerators of GuideTargetType. Empty where it does not define them.
std::vector<std::string> StepKindsIn(std::string_view code);

// One for each class of guide window that the game defines, by its name in the code: walked as a tutorial step,
// with each window made from it, or, where `walkable` is false, passed as any pop-up is, and why that does.
std::span<const Kind> GuideWindowKinds();
// Each class that `code` (a source without comments) defines as made from another, with that one:
// {"Merge3GuideAlert", "MergeBoardGuideAlert"}.
std::vector<std::pair<std::string, std::string>> GuideWindowsIn(std::string_view code);

// What a guide's hand shows with a clip, in the hand's own units: a tap where it stands, or a drag from one point
// to another. Nothing when the clip moves the hand in a way that no straight drag plays (a bend, a turn).
struct Gesture {
    Vec2 from{0}, to{0};
    bool IsTap() const { return from == to; }
};
std::optional<Gesture> GestureOf(const Clip& clip);

// What the hand of the merge board's guide on show plays, in screen points: a tap, or a drag that its clip shows or
// that the guide moves it along (watched for a while). Nothing when no board guide shows its hand.
std::optional<Gesture> HandShows(Driver& driver);

// The tutorial step that stands in the walk's way, named for the walk ("GuideView 1000.1", "MergeGuideAlert 0.2",
// "HGGuideLayerAlert decorationBtn"); empty when none does.
std::string Standing(const Driver& driver);
// Whether that step has come in whole and takes input.
bool Ready(const Driver& driver);
// Plays once what the standing step waits for, as the `tried`th try at that step; false when none stands ready.
// Fails on a step that the walk cannot pass.
bool PassStep(Driver& driver, size_t tried = 0);

}
