// What the lab's eyes share: where the screen draws a node and its lines, what of it shows through its masks and
// groups, and what is on its way elsewhere.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <set>
#include <span>
#include <string>
#include <vector>

class Image;
class Label;
class Node;
class Object;

namespace Eyes {

bool MatchesPath(Ref<Node> node, std::span<const std::string> steps);
// "Window/name": enough for Find, and short enough to read.
std::string ShortPath(Ref<Node> node);

Rect ScreenRectOf(Ref<Node> node);
Rect WholeScreen();
// Where a label's lines are drawn, whatever its own rectangle.
Rect ScreenRectOfLines(const Label& label);
// What of a label's lines its masks let show: a row half scrolled out of a list covers nothing below the list.
Rect ShownRectOfLines(const Label& label);
// Where a label's letters are drawn on the screen, a box a glyph, as much of each as its masks let show; a letter
// they hide whole is left out.
std::vector<Rect> ShownInkBoxes(const Label& label);
// The rectangle masks above a node that clip it, nearest first: an Unmasked node lets its tree out of those above it.
std::vector<Ref<Node>> MasksAbove(Ref<Node> node);
// Whether a screen point of a node is let through by the masks above it.
bool IsUnmasked(Ref<Node> node, Vec2 screenPoint);

bool IsFadedOut(Ref<Node> node);
// Neither it nor a group above it is part faded: a text that fades in or out may pass over another.
bool IsOpaque(const Label& label);
float GroupAlpha(Ref<Node> node);
// How opaque a picture is drawn at a screen point, its masks and groups included.
float OpacityAt(const Image& image, Vec2 screenPoint);

// A copy of a text shown again over it through a window: the same words on the same lines, clipped by a mask that the
// text itself is not under, as a selector's marker carries the row's labels in its own colours and shows the one it
// stands on. Returns that window.
Ref<Node> WindowShowingAgain(const Label& copy, const Label& text);

// How much of a text a picture drawn over it hides: the points across the middle of each line's letters under an
// opaque part of the picture. A sixteenth of a line, a letter of a short word, is more than an outline or the tip of
// a tail.
enum class Hidden { Nothing, Part, Whole };
Hidden HiddenBy(const Image& picture, const Label& label);

// What tweens that will end are moving now: a picture on its way somewhere may pass over anything.
std::set<const Object*> MovingTargets();
// It, or a node above it, is moved by such a tween or plays the first turn of a clip.
bool IsOnTheMove(Ref<Node> node, const std::set<const Object*>& moving);
// It, or a node above it, is a rig that plays a clip: a bolt that the code fires strikes and is gone, and a hand that
// taps a button comes and goes over its caption, whatever they cross, as long as they leave the words whole.
bool IsPlayedByARig(Ref<Node> node);

std::vector<Ref<Label>> VisibleLabels();
std::vector<Ref<Node>> ActiveControls();
// The fitted frame that a window's page stands in, for a window whose page is fitted apart from the dimmed screen.
Ref<Node> WindowFrame(const Ref<Node>& part);

}
