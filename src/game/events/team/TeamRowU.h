// What the rows of the team events' boards share: the medal of the first three, the slide in from the right, the
// pop-up panel of a row that opens above or below it (closing it is the list kit's, as for every row), a member's
// reward, face and profile.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/ui/lists/RowU.h"

#include <initializer_list>
#include <string>

class ButtonEx;
class ChangeSprite;
class Node;
class OneRewardTip;
class TextLabelEx;
class UserAvatar;
class UserName;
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
// A member row's reward: the first of a reward text in the row's tip, and the reward's button beside it, which is
// pressed for its bubble; a row without a reward (none given, or one that holds nothing) offers neither. Answers
// whether it shows.
bool ShowMemberReward(const Ref<OneRewardTip>& tip, const Ref<ButtonEx>& button, const std::string* reward);
// A member row's face: the avatar and name of the player's own as the device has them, another's as the board has
// them. Answers whether it is the player's own.
bool ShowMemberFace(const TeamMemberData& member, const Ref<UserAvatar>& avatar, const Ref<UserName>& name);
// A board's member opens the player's own profile, or another's as the board knows them (no level, no team).
void ShowMemberProfile(const TeamMemberData& member);

}
