// A tutorial's tip as it stands on the screen, and the one rule by which every tutorial lays its bubble out.
//
// A step puts its bubble where its own rule says (an offset from what it teaches); `TipLayout::KeepClear` then leaves
// it there when, bubble and tail, it lies whole on the screen, clear of what the step teaches (and what its next step
// teaches), of the texts the player is to read there and of the board a lesson plays on, and hides no other text in
// part. Elsewhere, as on a screen of another shape than the one the step was laid out on, it moves the bubble up or
// down to the nearest place that does, on the side of what it teaches that the step chose where it can; where no
// place does and the tip allows it, it draws the bubble smaller until one does. Windows that show such tips say what
// stands on the screen through `ShowsTutorialTip`, which the lab reads too.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

#include <optional>
#include <vector>

struct TutorialTip {
    Ref<Node> bubble;                // its tail is among its pictures
    std::vector<Ref<Node>> pointers; // the arrow or the hand on show
    // Of those, the hand that taps what the step teaches: it lies on it, and its wrist may reach past the screen's
    // foot.
    Ref<Node> hand;
    // What the step teaches, in screen pixels: the holes it cuts or the parts it lifts above the dark.
    std::vector<Rect> taught;
    // What holds the texts the step asks the player to read: the taught control, with its caption and its count.
    std::vector<Ref<Node>> readable;
    // What the player looks over while the step shows, in screen pixels: the board of a lesson played on it, a cell
    // a rectangle with its rim. The bubble stands clear of it wherever the screen has room, else hides as little of
    // it as it can.
    std::vector<Rect> inSight;
    // What the lesson's next step teaches, in screen pixels, where this step leads to it: the cells a booster is to be
    // used on once it is tapped. The player reads them as this step shows, so the bubble stays off them.
    std::vector<Rect> teachesNext;
    // What the step before put into use and still stands above the dark as this one shows (a booster, lifted by its
    // own overlay while the player picks a piece): it is drawn over the bubble, so the bubble stays off it.
    std::vector<Rect> inUse;
    // Where the screen has no place for the bubble at its own size that keeps all this clear, it may be drawn smaller,
    // down to this share of its size.
    float leastScale = 1;
};

class ShowsTutorialTip {
public:
    virtual ~ShowsTutorialTip() = default;
    // The tip of the step on show, once the step has come up; nothing between steps.
    virtual std::optional<TutorialTip> TipOnShow() const = 0;
};

namespace TipLayout {

// In screen pixels: a node's own rectangle, and what its shown pictures cover (a bubble with its tail).
Rect OnScreen(const Node& node);
Rect OnScreen(const Node& node, const Rect& world);
std::optional<Rect> Drawn(const Node& node);
// Where the shown texts under a node are drawn, in screen pixels, one rectangle a text.
std::vector<Rect> TextsUnder(const Node& node);
// How far ahead of an arrow's point, along its way (a unit step on one axis, y up), the nearest of the taught
// rectangles on its line begins; none when none lies ahead (one the point has sunk into by under half the arrow counts,
// below 0).
std::optional<float> GapAhead(const Rect& arrow, Vec2 way, const std::vector<Rect>& taught);

// Moves the bubble as the rule above says, measured at its own size whatever pop it is playing. `above` is the side of
// what it teaches that the step chose for it; none: the side it was put on. Returns the share of its size the bubble
// is to stand at (below 1 only where the tip allows it to shrink); a window that pops its bubble pops it to that.
float KeepClear(const TutorialTip& tip, std::optional<bool> above = std::nullopt);
// Turns a bubble's tail to the side of it that faces what the step teaches and slides it along that side to over its
// middle, as far as the side reaches. KeepClear does this wherever it leaves the bubble.
void AimTail(const TutorialTip& tip);

}
