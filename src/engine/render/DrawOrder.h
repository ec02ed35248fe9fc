// Questions about what lies on top, answered by the same ordering that draws the frame.
#pragma once

#include <vector>

#include "engine/render/Graphic.h"

// The raycast targets on canvases under a screen point, topmost first. Masks and canvas groups are obeyed;
// opacity is not, so a transparent graphic still blocks. Works with drawing off.
std::vector<Ref<Graphic>> GraphicsAt(Vec2 screenPoint);
// What the frame shows, back to front, as drawing orders it: what comes later is drawn over what comes before.
std::vector<Ref<Drawable>> DrawnBackToFront();
