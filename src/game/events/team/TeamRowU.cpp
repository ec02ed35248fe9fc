/*
 * Draws and animates the parts that the team boards' rows have in common, working on the nodes a
 * cell hands in. The functions hold no state of their own: the tap guard's frame counter belongs
 * to the caller and is passed by reference. Movement and scaling run as tweens, so a function
 * returns before its effect has finished, and each new animation first kills the one running on
 * the same node. The face and profile functions take the player's own details from the device and
 * another member's from the board's record.
 */
#include "game/events/team/TeamRowU.h"

#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "game/config/RewardConfig.h"
#include "game/core/NumberU.h"
#include "game/core/display/ChangeSprite.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/team/TeamEventU.h"
#include "game/player/PlayerData.h"
#include "game/profile/PlayerProfileAlert.h"
#include "game/profile/UserAvatar.h"
#include "game/rewards/tips/OneRewardTip.h"
#include "game/social/TeamChatCells.h"
#include "game/social/TeamMemberData.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"

#include <string>

namespace TeamRowU {
namespace {

// The panel of a row opens above it when the list leaves too little room below it, else below.
void OpenPanel(const Ref<Node>& panel, const Ref<Node>& up, const Ref<Node>& down, const Ref<Node>& row) {
    // Room is what the viewport still shows below the row: a row's y falls going down the list and
    // the content's y grows as it scrolls. With a viewport of 1000, a scroll of 200 and a row at
    // -700 the room is 500, under 560, so the panel opens above. A missing parent counts as 0.
    const Ref<Node> content = row ? row->Parent() : Ref<Node>();
    const Ref<Node> viewport = content ? content->Parent() : Ref<Node>();
    const float room = (viewport ? viewport->Size().y : 0) + (content ? content->AnchoredPosition().y : 0) +
                       (row ? row->AnchoredPosition().y : 0);
    const bool above = room < 560;
    if (down) down->SetActive(above);
    if (up) up->SetActive(!above);
    // The pivot lies outside the panel's own box, on the side facing the row, so the scale from 0
    // makes it grow out of the row.
    panel->SetPivot(above ? Vec2(0.5f, -0.16f) : Vec2(0.5f, 1.2f));
    panel->SetAnchoredPosition(above ? Vec2(-346, 65) : Vec2(-346, -48));
    // Siblings draw in order, so the row goes last to keep its panel over the neighbouring rows.
    if (row) row->SetAsLastSibling();
    AudioMgr::PlaySound("MainScene/Bubble_Unfold");
    // A closing tween still under way would switch the panel off when it completes, so it is
    // killed before the panel is shown.
    Tween::KillAll(panel);
    panel->SetLocalScale(Vec3(0));
    panel->SetActive(true);
    Tween::Scale(panel, 1, 0.2f).SetEase(Ease::OutBack);
}

}

// The medal of the first three; the number further down; "-" for a row that holds no place (below 0).
void ShowMedal(const Ref<ChangeSprite>& medal, const Ref<TextLabelEx>& number, int index) {
    const bool medalled = index >= 0 && index < 3;
    medal->node->SetActive(medalled);
    if (medalled) medal->ChangeImageToIndex(index, true);
    number->SetTextStr(index < 0 ? "-" : NumberU::GetHumenReadStr(index + 1));
    number->node->SetActive(!medalled);
}

// The slide of a row, from the right: rows further down start further out and arrive later.
void SlideIn(const Ref<Node>& target, Vec2 leftPos, float y, int index, float width) {
    if (!target) return;
    // A target with no width yet still starts at least 100 out.
    const float w = std::max(100.0f, width);
    Tween::KillAll(target);
    // At width 1000 and index 2 the row starts at 1300, takes 19/60 s to reach leftPos.x, then
    // 7/60 s to settle at 0.
    target->SetAnchoredPosition({w + w * float(index) * 0.15f, y});
    Tween::AnchoredMove(target, {leftPos.x, y}, float(2 * index + 15) / 60)
        .OnComplete({target, [target, y] { Tween::AnchoredMove(target, {0, y}, 7.0f / 60); }});
}

void SlideInMemberRow(const Ref<Node>& root, std::initializer_list<Ref<Node>> tips, Vec2 leftPos, int index) {
    // The tips use the row's width rather than their own, so they travel in step with it.
    const float w = root->Size().x;
    SlideIn(root, leftPos, 0, index, w);
    for (const Ref<Node>& tip : tips)
        if (tip) SlideIn(tip, leftPos, -4, index, w);
}

// The row is the list's cell, which the room below it is measured from.
void TogglePanel(const Ref<Node>& panel, const Ref<Node>& up, const Ref<Node>& down, const Ref<Node>& row,
                 int& lastFrame) {
    // After a tap taken at frame 100 the next one counts from frame 106.
    if (!panel || Time::FrameCount() <= lastFrame + 5) return;
    lastFrame = Time::FrameCount();
    // The panel stays active until its closing tween ends, so a tap in that time restarts the
    // closing instead of opening it.
    if (!panel->ActiveSelf()) return OpenPanel(panel, up, down, row);
    Tween::KillAll(panel);
    Tween::Scale(panel, 0, 0.15f).OnComplete({panel, [panel] { panel->SetActive(false); }});
}

bool ShowMemberReward(const Ref<OneRewardTip>& tip, const Ref<ButtonEx>& button, const std::string* reward) {
    bool shown = false;
    // Text that parses to no reward is caught by the count, which also guards the front() below.
    if (tip && reward && !reward->empty()) {
        const RewardConfigSet set = RewardConfigSet::ParseStr(*reward);
        if (set.Count() > 0) {
            tip->node->SetActive(shown = true);
            tip->Init(set.rewardConfigList.front(), -1, true, {}, true, false);
        }
    }
    if (button) button->node->SetActive(shown);
    return shown;
}

bool ShowMemberFace(const TeamMemberData& member, const Ref<UserAvatar>& avatar, const Ref<UserName>& name) {
    const bool isMe = TeamEventU::IsOwnId(member.id);
    avatar->Init(isMe ? PlayerData::HeadIconId() : member.headIconId,
                 isMe ? PlayerData::HeadBorderId() : member.headBorderId, 0, -99);
    name->SetTextFontSize(55, true, 5, 55);
    name->Init(isMe ? PlayerData::NameStyleId() : member.nameStyleId,
               TeamText::NameOr(isMe ? PlayerData::NameStr() : member.name));
    return isMe;
}

void ShowMemberProfile(const TeamMemberData& m) {
    if (TeamEventU::IsOwnId(m.id)) return PlayerProfileAlert::Show(1, 1);
    PlayerProfileAlert::Show({.playerId = m.id,
                              .playerName = m.name,
                              .headIconId = m.headIconId,
                              .boardId = m.headBorderId,
                              .nameStyleId = m.nameStyleId,
                              .badgeId = m.badgeId,
                              .lv = -1,
                              .teamId = -1,
                              .teamName = "",
                              .teamBadge = -1,
                              .key = 0,
                              .isTeamDataChange = false,
                              .hasPlayerData = true});
}

}
