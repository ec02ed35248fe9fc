// Questions about what lies on top, answered by the same ordering that draws the frame.
#pragma once

#include <vector>

#include "engine/render/Graphic.h"

// The raycast targets on canvases under a screen point, topmost first. Masks and canvas groups are obeyed;
// opacity is not, so a transparent graphic still blocks. Works with drawing off.
std::vector<Ref<Graphic>> GraphicsAt(Vec2 screenPoint);
// While one stands, GraphicsAt answers every point from the ordering made for the first: for a caller that asks of
// many points of one frame and changes nothing between, such as a look over every control a finger could reach.
class FrameHeldStill {
public:
    FrameHeldStill();
    ~FrameHeldStill();
    FrameHeldStill(const FrameHeldStill&) = delete;
    FrameHeldStill& operator=(const FrameHeldStill&) = delete;
};
// What the frame shows, back to front, as drawing orders it: what comes later is drawn over what comes before.
std::vector<Ref<Drawable>> DrawnBackToFront();
