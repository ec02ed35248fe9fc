// What the rows of the team events' boards share: the medal of the first three, the slide in from the right, the
// pop-up panel of a row that opens above or below it (closing it is the list kit's, as for every row), and a member's
// profile.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/ui/lists/RowU.h"

#include <initializer_list>

class ChangeSprite;
class Node;
class TextLabelEx;
struct TeamMemberData;

namespace TeamRowU {

using RowU::CloseOnTapElsewhere;
using RowU::HidePanel;
using RowU::Paint;

// The medal of the first three; the number further down.
void ShowMedal(const Ref<ChangeSprite>& medal, const Ref<TextLabelEx>& number, int index);
// The slide of a row, from the right: rows further down start further out and arrive later.
void SlideIn(const Ref<Node>& target, Vec2 leftPos, float y, int index, float width);
// A member row's entry: the row slides in, its separator tips with it a little lower.
void SlideInMemberRow(const Ref<Node>& root, std::initializer_list<Ref<Node>> tips, Vec2 leftPos, int index);
// Opens or closes a row's panel; a second tap within five frames is ignored.
void TogglePanel(const Ref<Node>& panel, const Ref<Node>& up, const Ref<Node>& down, const Ref<Node>& row,
                 int& lastFrame);
// A board's member opens the player's own profile, or another's as the board knows them (no level, no team).
void ShowMemberProfile(const TeamMemberData& member);

}
