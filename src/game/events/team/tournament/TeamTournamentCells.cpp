/*
 * Binds the rows of the tournament boards to their data and reacts to taps on them. BindMemberRow
 * and BindHeaderRow both begin with ResetRowPresentation, which clears what an earlier use of the
 * cell left behind, and ConfigureRow then picks the visible part and the row height. Later calls
 * such as Refresh and the taps work from curData and _displayRankIndex, which are set together and
 * cleared together. The chef title is redrawn from the raw score, either at once or flattened,
 * ready for an animation. Taps on a reward go out through callbacks, so the owner of the rows
 * decides what they open.
 */
#include "game/events/team/tournament/TeamTournamentCells.h"

#include "engine/core/Strings.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/scene/Delay.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Layout.h"
#include "game/config/RewardTables.h"
#include "game/core/DeviceU.h"
#include "game/core/ItemU.h"
#include "game/core/NumberU.h"
#include "game/core/StringEx.h"
#include "game/core/display/ChangeSprite.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/CardBadge.h"
#include "game/events/ladder/LadderData.h"
#include "game/events/team/TeamEventU.h"
#include "game/events/team/TeamRowU.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/PlayerData.h"
#include "game/profile/UserAvatar.h"
#include "game/resources/ResU.h"
#include "game/rewards/tips/OneRewardTip.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamBadge.h"
#include "game/social/TeamChatCells.h"
#include "game/social/TeamInfoAlert.h"
#include "game/ui/binders/Binders.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"

// Fields marked REQUIRED include ones used with no null check, such as goRoot in
// ResetRowPresentation and txtCupNum in SetData, so making one OPTIONAL means adding guards at its
// uses.
FIELDS(TeamTournamentPlayerCell, OPTIONAL(tipObj1), OPTIONAL(tipObj2), OPTIONAL(tipObj3), OPTIONAL(tipObj4),
       OPTIONAL(tipObj5), OPTIONAL(itemRect), REQUIRED(goBg1), REQUIRED(goBg2), REQUIRED(csIcon), REQUIRED(txtID),
       REQUIRED(txtCupNum),
       LEFT_OUT(txtReward, "a member row only ever hides it: the place's reward shows in the reward tip"),
       REQUIRED(userAvatar), REQUIRED(userName),
       LEFT_OUT(imgReward, "a member row only ever hides it: the place's reward shows in the reward tip"),
       OPTIONAL(rewardTip), OPTIONAL(btnReward), REQUIRED(goRoot), REQUIRED(bgClickBtn), OPTIONAL(profileBtn),
       OPTIONAL(opPanel), OPTIONAL(opArrowUp), OPTIONAL(opArrowDown), OPTIONAL(titleNameRoot), OPTIONAL(titleNameTxt1),
       OPTIONAL(titleNameTxt2), OPTIONAL(chefIcon1), OPTIONAL(chefIcon2), OPTIONAL(cardBadge), OPTIONAL(edgeEffect));
FIELDS(TeamTournamentTeamCell, OPTIONAL(imgReward));

namespace {

using namespace TeamRowU;

// Scores of 0 and below stop here as 0 points, so the conversion in ActivityMgr only sees scores
// of 1 or more.
int PointsOf(int listScore) { return listScore < 1 ? 0 : ActivityMgr::GetTeamTournamentScore(listScore); }

}

namespace TeamTournamentCellU {

// The index counts from zero: 0 gives Icon_RewardBox11, 1 gives Icon_RewardBox5 and 4 gives
// Icon_RewardBox2. From 5 on, and for a negative index, the result is Icon_RewardBox1.
std::string TeamRewardIconName(int rankIndex) {
    static constexpr const char* kIcons[] = {"Icon_RewardBox11", "Icon_RewardBox5", "Icon_RewardBox4",
                                             "Icon_RewardBox3", "Icon_RewardBox2"};
    return rankIndex >= 0 && rankIndex < 5 ? kIcons[rankIndex] : "Icon_RewardBox1";
}

}

// ---- a member or a header ----

void TeamTournamentPlayerCell::OnStart() {
    bgClickBtn->SetPressScale(0.98f);
    bgClickBtn->OnClick({this, &TeamTournamentPlayerCell::OnPointerClick});
    if (profileBtn) profileBtn->OnClick({this, &TeamTournamentPlayerCell::OnProfileBtnClick});
    if (btnReward) btnReward->OnClick({this, &TeamTournamentPlayerCell::OnRankRewardBtnClick});
}

void TeamTournamentPlayerCell::OnDestroy() {
    if (bgClickBtn) bgClickBtn->onClick.Clear();
    if (profileBtn) profileBtn->onClick.Clear();
    if (btnReward) btnReward->onClick.Clear();
}

void TeamTournamentPlayerCell::OnUpdate() { CloseOnTapElsewhere(opPanel, bgClickBtn, profileBtn); }

// Tweens are killed before the scale and position are written, since one still running would
// overwrite the rest values on its next step.
void TeamTournamentPlayerCell::ResetRowPresentation() {
    if (opPanel) {
        Tween::KillAll(opPanel);
        opPanel->SetLocalScale(Vec3(1));
        opPanel->SetActive(false);
    }
    Tween::KillAll(goRoot);
    goRoot->SetLocalScale(Vec3(1));
    goRoot->SetAnchoredPosition({0, 0});
    if (edgeEffect) edgeEffect->node->SetActive(false);
    _rowInteractionEnabled = true;
    // Outdates a hide still pending from PlayEdgeEffect, so that it cannot switch off an effect
    // started after the cell was bound again.
    ++_edgeEffectPlayId;
    // The group is looked up but not created here: a row that was never faded through SetRowAlpha
    // may have none, and then there is nothing to restore.
    if (!_rowCanvasGroup) _rowCanvasGroup = node->GetComponent<CanvasGroup>();
    if (_rowCanvasGroup) {
        _rowCanvasGroup->SetAlpha(1);
        _rowCanvasGroup->SetInteractable(true);
        _rowCanvasGroup->SetBlocksRaycasts(true);
    }
}

// Flag 0 shows the member row and 1 to 5 show tipObj1 to tipObj5, so at most one part is visible.
void TeamTournamentPlayerCell::ConfigureRow(int tipFlag) {
    goRoot->SetActive(tipFlag == 0);
    const std::array tips{tipObj1, tipObj2, tipObj3, tipObj4, tipObj5};
    // The resting height of each tip, in the order of the flags. Only y is put back; x stays as it
    // was.
    static constexpr float kRest[] = {-4, -4, 1, -10, -10};
    for (int i = 0; i < 5; ++i) {
        const Ref<Node>& tip = tips.at(size_t(i));
        if (!tip) continue;
        tip->SetActive(tipFlag == i + 1);
        tip->SetAnchoredPosition({tip->AnchoredPosition().x, kRest[i]});
    }
    // Flags 4 and 5 share TitleHeight with any value outside the range. A list that stacks these
    // cells has to read CellHeight after the bind, not before.
    CellHeight = tipFlag == 0                   ? TeamTournamentRankRows::PlayerHeight
                 : tipFlag == 1 || tipFlag == 2 ? TeamTournamentRankRows::NoticeHeight
                 : tipFlag == 3                 ? TeamTournamentRankRows::TitleHeight2
                                                : TeamTournamentRankRows::TitleHeight;
}

void TeamTournamentPlayerCell::BindMemberRow(const TeamTournamentMemberData& data, int rankIndex,
                                             bool interactionEnabled) {
    ResetRowPresentation();
    // Has to follow the reset, which turns interaction back on and would undo a false passed in
    // here.
    _rowInteractionEnabled = interactionEnabled;
    SetData(data, rankIndex);
}

// Clearing the place and the data makes Refresh and the tap handlers return early, so a header
// does not act on the member the cell showed before.
void TeamTournamentPlayerCell::BindHeaderRow(int tipFlag) {
    ResetRowPresentation();
    _displayRankIndex = -1;
    curData = nullptr;
    _rowInteractionEnabled = false;
    ConfigureRow(tipFlag);
}

// Creates the CanvasGroup on first use and keeps it for later calls. The value is clamped, so an
// overshooting 1.2 becomes 1.
void TeamTournamentPlayerCell::SetRowAlpha(float alpha) {
    if (!_rowCanvasGroup) _rowCanvasGroup = node->GetComponent<CanvasGroup>();
    if (!_rowCanvasGroup) _rowCanvasGroup = node->AddComponent<CanvasGroup>();
    _rowCanvasGroup->SetAlpha(std::clamp(alpha, 0.f, 1.f));
}

void TeamTournamentPlayerCell::SetData(const TeamTournamentMemberData& memberData, int index) {
    // Stores the place as given, before index may turn into -1 below. Refresh passes this stored
    // place in again, and with -1 stored it would return without redrawing.
    _displayRankIndex = index;
    // Only the address is kept, so the member must stay alive and in place until the next bind or
    // OnRecycle.
    curData = &memberData;
    ConfigureRow(0);
    // The one member of a team of one holds no place among its members: "-", and no reward by place.
    if (!TeamEventU::RanksAmongMates(FirebaseDbMgr::myTeamData())) index = -1;
    ShowMedal(csIcon, txtID, index);
    if (txtReward) txtReward->node->SetActive(false);
    if (imgReward) imgReward->SetActive(false);
    if (rewardTip) rewardTip->node->SetActive(false);
    const int score = memberData._tournamentScore;
    const int points = PointsOf(score);
    const auto& rewards = ActivityMgr::TeamTournamentPlayerRewards;
    // A place alone earns nothing: the first member, at index 0, with a score of 0 has no points
    // and gets a null reward, as does a place beyond the end of the table.
    const bool placed = index >= 0 && index < int(rewards.size()) && points > 0;
    TeamRowU::ShowMemberReward(rewardTip, btnReward, placed ? &rewards.at(size_t(index))->Reward : nullptr);
    const TeamMemberData& member = memberData._memberData;
    isMe = TeamRowU::ShowMemberFace(member, userAvatar, userName);
    // The player's own row takes style, badge and region from the local PlayerData, the other rows
    // from the member record.
    const int style = isMe ? PlayerData::NameStyleId() : member.nameStyleId;
    const int badge = isMe ? PlayerData::BadgeId() : member.badgeId;
    const int region = isMe ? PlayerData::GetLadderData().LadderLastRegionId : member.region;
    const bool showBadge = cardBadge && ItemU::IsCanShowBadge(badge);
    if (cardBadge) {
        cardBadge->node->SetActive(showBadge);
        if (showBadge) cardBadge->Refresh(badge, region, true, {});
    }
    // Comes after the reward tip and the badge are set, because the name's width depends on
    // whether the tip is active. The raw score is passed, not the points, since the title steps
    // are compared with raw scores.
    RefreshTitleName(score, showBadge, false);
    txtID->SetTextStr(NumberU::GetHumenReadStr(index + 1));
    txtCupNum->SetTextStr(score < 0 ? "0" : NumberU::GetHumenReadStr(points));
    goBg1->SetActive(!isMe);
    goBg2->SetActive(isMe);
    Paint(txtCupNum, isMe ? fontColor2 : fontColor1);
    // The plain name colour is painted only when there is no name style; with a style above 0 the
    // text is left alone.
    if (style <= 0 && userName->defaultTxt) Paint(userName->defaultTxt, isMe ? fontColor2 : fontColor1);
}

// Picks the title for a score and redraws it. With steps at 100 and 300, a score of 150 shows the
// first title, 300 the second and 99 none.
void TeamTournamentPlayerCell::RefreshTitleName(int rawScore, bool showBadge, bool isAni) {
    if (!userName) return;
    if (tmpTitleNameObj) {
        Destroy(tmpTitleNameObj);
        tmpTitleNameObj = nullptr;
    }
    const int stage1 = ActivityMgr::TeamTournamentCollectStage1Count;
    const int stage2 = ActivityMgr::TeamTournamentCollectStage2Count;
    // A step count below 1 means no such step; without that test a count of 0 would give the title
    // to a score of 0.
    const bool second = stage2 >= 1 && rawScore >= stage2;
    const bool first = stage1 >= 1 && rawScore >= stage1;
    const bool shown = (second || first) && titleNameRoot;
    if (titleNameRoot) {
        // When an animated change goes from the first title to the second, a copy of the old one
        // stays visible while the real one is flattened. It must be made before the icons are
        // switched below, as it copies their present state.
        if (isAni && second && shown && titleNameRoot->ActiveSelf() && chefIcon1 && chefIcon1->ActiveSelf()) {
            tmpTitleNameObj = Instantiate(titleNameRoot, titleNameRoot->Parent());
            tmpTitleNameObj->SetLocalPosition(titleNameRoot->LocalPosition());
            tmpTitleNameObj->SetLocalScale(Vec3(1));
            tmpTitleNameObj->SetActive(true);
        }
        titleNameRoot->SetActive(shown);
        // With isAni the title is left with no height, and a later call without it restores full
        // scale.
        titleNameRoot->SetLocalScale(isAni ? Vec3(1, 0, 0) : Vec3(1));
    }
    // Runs before the early return, so that a row without a title gets its name back at height 0.
    LayoutNameWithTitle(shown, showBadge, isAni);
    if (!shown) return;
    if (titleNameTxt1) titleNameTxt1->SetActive(!second);
    if (chefIcon1) chefIcon1->SetActive(!second);
    if (titleNameTxt2) titleNameTxt2->SetActive(second);
    if (chefIcon2) chefIcon2->SetActive(second);
    Layout::Rebuild(*titleNameRoot);
}

// A badge shifts name and title right by 120, and a title lifts the name by 30.8. With badge and
// reward tip both visible the name narrows from 358 to 296. In an animated call only the title
// moves and the name stays put.
void TeamTournamentPlayerCell::LayoutNameWithTitle(bool titleShown, bool showBadge, bool isAni) {
    const float x = showBadge ? 120 : 0;
    if (!isAni) {
        userName->node->SetAnchoredPosition({x, titleShown ? 30.8f : 0});
        const bool narrow = showBadge && rewardTip && rewardTip->node->ActiveSelf();
        userName->node->SetSizeDelta({narrow ? 296.f : 358.f, 100});
    }
    if (titleNameRoot) titleNameRoot->SetAnchoredPosition({x, titleNameRoot->AnchoredPosition().y});
}

// Shows the final state at once, with the chef icons back at full scale. The badge counts only if
// it is active in the hierarchy, so the row itself has to be active for the badge's offset to
// apply.
void TeamTournamentPlayerCell::RefreshTitleByScore(int rawScore) {
    RefreshTitleName(rawScore, cardBadge && cardBadge->node->ActiveInHierarchy(), false);
    if (chefIcon1) chefIcon1->SetLocalScale(Vec3(1));
    if (chefIcon2) chefIcon2->SetLocalScale(Vec3(1));
}

// Switches texts and icons to the new title but leaves it flattened, so GetTitleChefRect can
// already return the new icon as a target.
void TeamTournamentPlayerCell::PrepareTitleChefFlyTarget(int rawScore) {
    RefreshTitleName(rawScore, cardBadge && cardBadge->node->ActiveInHierarchy(), true);
}

// Prefers the second icon, then the first, then the whole title. The result is null when none is
// active, and callers must allow for it.
Ref<Node> TeamTournamentPlayerCell::GetTitleChefRect() const {
    if (chefIcon2 && chefIcon2->ActiveSelf()) return chefIcon2;
    if (chefIcon1 && chefIcon1->ActiveSelf()) return chefIcon1;
    if (titleNameRoot && titleNameRoot->ActiveSelf()) return titleNameRoot;
    return nullptr;
}

Ref<Node> TeamTournamentPlayerCell::GetScoreRect() const { return txtCupNum ? txtCupNum->node : nullptr; }

void TeamTournamentPlayerCell::PlayEdgeEffect() {
    if (!DeviceU::IsHighDevice() || !edgeEffect) return;
    const Ref<Node> eff = edgeEffect->node;
    if (eff->Parent() != goRoot) eff->SetParent(goRoot, false);
    eff->SetAsFirstSibling();
    eff->SetAnchoredPosition({0, 760});
    eff->SetLocalScale(Vec3(1));
    // Off and on again, so that an effect already showing starts afresh.
    eff->SetActive(false);
    eff->SetActive(true);
    // Each play takes its own number. If a second play begins half a second after the first, the
    // first delay finds a newer number and leaves the effect running until the second delay ends
    // it.
    const int id = ++_edgeEffectPlayId;
    Delay(node, 1, {this, [this, id, eff] {
                        if (id != _edgeEffectPlayId || !eff) return;
                        eff->SetActive(false);
                        eff->SetLocalScale(Vec3(0));
                    }});
}

void TeamTournamentPlayerCell::ShowEntryAni(int index) { SlideInMemberRow(goRoot, {tipObj1, tipObj2}, leftPos, index); }

// Redraws from the kept member without ResetRowPresentation, so the row's alpha, its interaction
// flag and an open panel survive.
void TeamTournamentPlayerCell::Refresh() {
    if (_displayRankIndex < 0 || !curData) return;
    SetData(*curData, _displayRankIndex);
}

// Keeps the bound member and place, unlike OnRecycle.
void TeamTournamentPlayerCell::ResetState() {
    RingCell::ResetState();
    HidePanel(opPanel);
}

// Dropping the pointer matters because the member list may be replaced while the cell is unused.
void TeamTournamentPlayerCell::OnRecycle() {
    ResetRowPresentation();
    _displayRankIndex = -1;
    curData = nullptr;
}

void TeamTournamentPlayerCell::OnPointerClick() {
    if (!_rowInteractionEnabled || _displayRankIndex < 0 || !curData || !Enabled()) return;
    TogglePanel(opPanel, opArrowUp, opArrowDown, node, recordBtnClickFrame);
}

void TeamTournamentPlayerCell::OnProfileBtnClick() {
    if (!_rowInteractionEnabled || !curData) return;
    AudioMgr::PlaySound("MainScene/Click_Card");
    HidePanel(opPanel);
    ShowMemberProfile(curData->_memberData);
}

void TeamTournamentPlayerCell::OnRankRewardBtnClick() {
    if (_rowInteractionEnabled && curData && btnReward) OnRankRewardBtnCallback(btnReward->node);
}

// ---- a team ----

void TeamTournamentTeamCell::SetData(const TeamTournamentRankData& teamData, int index) {
    TeamGroupRowCell::SetData(teamData, index);
    // Cleared first, so a reused row does not keep the reward of the place it showed before.
    rewardConfigSet.reset();
    if (imgReward) imgReward->node->SetActive(false);
    const auto& rewards = ActivityMgr::TeamTournamentTeamRewards;
    // A place past the table or with an empty reward string shows no box and leaves
    // rewardConfigSet without a value.
    if (index >= 0 && index < int(rewards.size()) && !rewards.at(size_t(index))->Reward.empty()) {
        if (imgReward) {
            imgReward->node->SetActive(true);
            ResU::LoadSpriteFromNotAtlas(imgReward, "RewardBox_Icon", TeamTournamentCellU::TeamRewardIconName(index));
        }
        rewardConfigSet = RewardConfigSet::ParseStr(rewards.at(size_t(index))->Reward);
    }
}

const std::vector<TeamTournamentRankData>& TeamTournamentTeamCell::Rows() const {
    return FirebaseDbMgr::myTeamTournamentRankDatas();
}

// The set is passed on even when it holds no value, so the callback has to accept that.
void TeamTournamentTeamCell::OnRankRewardBtnClick() {
    if (btnReward) OnRankRewardBtnCallback(btnReward->node, rewardConfigSet, "");
}
