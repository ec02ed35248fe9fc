// How a merge board's cells move their item visuals, shared by every board's window: a visual seated in a cell,
// the nudge of a tap and the bounce of a merge, the drop highlight and the selection frame.
#pragma once

#include "engine/scene/Node.h"

#include <string_view>

namespace MergeCellMotion {

// The visual hangs from the cell's anchor, gliding home or put there at once.
void Seat(const Ref<Node>& visual, const Ref<Node>& anchor, bool glide);
// "click" nudges the visual, "add" bounces it as a merge lands.
void Play(const Ref<Node>& visual, std::string_view name);
// The highlight over a cell a drop would merge onto, breathing; hidden for none.
void Highlight(const Ref<Node>& light, const Ref<Node>& cell);
// The selection frame snaps onto a cell.
void Frame(const Ref<Node>& side, const Ref<Node>& cell);

}
