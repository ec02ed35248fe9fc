// How a merge board's cells move their item visuals, shared by every board's window: a visual seated in a cell,
// the nudge of a tap and the bounce of a merge, the drop highlight and the selection frame.
#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/Routine.h"

#include <string_view>

class TextLabelEx;

namespace MergeCellMotion {

// The visual hangs from the cell's anchor, gliding home or put there at once.
void Seat(const Ref<Node>& visual, const Ref<Node>& anchor, bool glide);
// "click" nudges the visual (so does "rewardClick", a tap on its bubble), "add" bounces it as a merge lands, "create"
// and "rewardCreate" grow it from nothing as it arrives. A visual still flying home lands there first.
void Play(const Ref<Node>& visual, std::string_view name);
// An item flies home to its anchor from where it stands, on an arc that first rises `jumpHeight` units; returns its
// seconds (0.6 for a rise of 200, in proportion, and 0.000147 a unit of the way). Its scale is the caller's.
float ArcHome(const Ref<Node>& visual, float jumpHeight = 200);
// An item falls straight home, swelling to 1.2 on the way and settling to 1; returns its seconds (0.001 a unit).
float FallHome(const Ref<Node>& visual);
// A bubble's count-down on its label, "04:59" as soon as it shows and "00:00" in its last second. Past its end it
// runs out (`ranOut`) as soon as `mayEnd` allows: not while its window or an advert for it is open.
Routine BubbleCountDown(Ref<TextLabelEx> label, int64_t endTicks, Query<bool> mayEnd, Callback<> ranOut);
// A bubble goes: the visual swells to 1.2 and back (0.2 s each way) while its bubble fades out in 0.4 s; then the
// bubble hides and the burst shows where it was, springing open as it fades, and `faded` runs. The bubble is shown
// for it whatever it was.
void PopBubble(const Ref<Node>& visual, const Ref<Node>& bubble, const Ref<Node>& burst, Callback<> faded = {});
// Ends a pop at once: the bubble back to full strength and hidden, the burst hidden.
void EndBubblePop(const Ref<Node>& bubble, const Ref<Node>& burst);
// The idle hint's nudge of an item towards a world point: twice it leans 0.2 world units that way swelling to 1.1,
// bobs back halfway and out again, and returns (0.2 s a step, 0.1 s between the two, 1.7 s in all); a point on the
// cell itself only pulses the scale. The nudge carries the tween id `id` where one is given, by which it can be
// brought to its end at once. Returns its seconds.
float Nudge(const Ref<Node>& visual, const Ref<Node>& cell, Vec3 towards, std::string_view id = {});
// The selection frame snaps onto a cell.
void Frame(const Ref<Node>& side, const Ref<Node>& cell);

}
