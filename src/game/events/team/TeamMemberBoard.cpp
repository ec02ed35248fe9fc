/*
 * Ranks the members of the player's team for the battle and the treasure, and draws the rows.
 * Build joins the team's stored records with the player's local score, sorts them, and notes where
 * the two separators go. The member cells then read those rows by scroll index, and two helpers
 * tell from the scroll position whether the player's own row is out of sight. The battle's team
 * cell builds on the shared group row and adds the reward of the place. Cells keep pointers into
 * the rows, so they need a refresh after a rebuild.
 */
#include "game/events/team/TeamMemberBoard.h"

#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Pointer.h"
#include "game/config/RewardConfig.h"
#include "game/config/RewardTables.h"
#include "game/core/FirebaseMgr.h"
#include "game/core/NumberU.h"
#include "game/core/TimeU.h"
#include "game/core/display/ChangeSprite.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/team/TeamEventU.h"
#include "game/events/team/TeamRowU.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/profile/UserAvatar.h"
#include "game/rewards/tips/OneRewardTip.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamBadge.h"
#include "game/social/TeamChatCells.h"
#include "game/social/TeamInfoAlert.h"
#include "game/social/TeamRecords.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"

#include <algorithm>

FIELDS(TeamMemberCell, OPTIONAL(tipObj1), OPTIONAL(tipObj2), OPTIONAL(itemRect), REQUIRED(goBg1), REQUIRED(goBg2),
       REQUIRED(csIcon), REQUIRED(txtID), REQUIRED(txtCupNum),
       LEFT_OUT(txtReward, "a member row only ever hides it: the place's reward shows in the reward tip"),
       REQUIRED(userAvatar), REQUIRED(userName),
       LEFT_OUT(imgReward, "a member row only ever hides it: the place's reward shows in the reward tip"),
       OPTIONAL(rewardTip), OPTIONAL(btnReward), REQUIRED(goRoot), REQUIRED(bgClickBtn), OPTIONAL(profileBtn),
       OPTIONAL(opPanel), OPTIONAL(opArrowUp), OPTIONAL(opArrowDown), OPTIONAL(playEnterAnim));
FIELDS(TeamBattlePlayerCell);
FIELDS(TeamTreasureRankCell);
FIELDS(TeamBattleTeamCell, OPTIONAL(imgReward), OPTIONAL(txtReward), OPTIONAL(playEnterAnim));

namespace {

constexpr float kRowWidth = 1068;
using namespace TeamRowU;

// The index is the place counted from 0. An index outside the table, an empty slot and a row with
// an empty reward text all give null, so callers test just one thing; a place of -1 is therefore
// allowed.
template <class Vo>
const Vo* RewardRow(const std::vector<const Vo*>& rows, int index) {
    return index >= 0 && index < int(rows.size()) && rows.at(size_t(index)) && !rows.at(size_t(index))->Reward.empty()
               ? rows.at(size_t(index))
               : nullptr;
}

}

// ---- the rows ----

namespace TeamMemberBoard {

// More points come first; on equal points the earlier time does. Scores of 50 at time 120, 50 at
// time 100 and 70 sort as 70, 50 at 100, 50 at 120. Two equal rows compare false both ways, which
// the sort requires.
bool Before(const TeamEventMemberData& a, const TeamEventMemberData& b) {
    if (a._score != b._score) return a._score > b._score;
    return a._activityTime < b._activityTime;
}

void Build(ActivityType type, const TeamData& team, Rows& board) {
    const bool isBattle = type == ActivityType::TeamBattle;
    const int64_t endTime = PlayerData::GetActivityData().GetActivityInfo(type).EndTime;
    const bool ended = TimeU::Now() >= endTime;
    // The battle and the treasure run over different periods; CountedScore gets the start, the end
    // and whether the end has passed, to judge which stored points count.
    const int64_t periodStart = isBattle ? TeamEventU::BattlePeriodStart() : TeamEventU::TreasureWeekStart();
    const PlayerTeamData& own = PlayerData::GetTeamData();
    // Emptying the vector ends the life of the old rows, and pointers into them with it.
    board.rows.clear();
    for (const auto& [id, wire] : team.members) {
        // The player's stored entry is skipped here and a row from local state is added after the
        // loop, so the player appears once.
        if (TeamEventU::IsOwnId(id)) continue;
        TeamEventMemberData row{._memberData = TeamMemberData(id, wire)};
        // A member with no activity entry still gets a row, with the default score and time.
        if (const std::string* activity = team.memberDatas.Find(id)) {
            const TeamMemberActivityData data(id, *activity);
            row._activityTime = data.ActivityTime;
            row._score = TeamEventU::CountedScore(data, type, periodStart, endTime, ended);
        }
        board.rows.push_back(std::move(row));
    }
    TeamEventMemberData mine;
    mine._memberData.id = PlayerData::GetAccountId_DB();
    mine._memberData.TakePlayersState();
    // Comes from the player's own record, so points just won show even if the team's copy is
    // older.
    mine._score = isBattle ? own.BattleScore : own.TreasureScore;
    // The player's record keeps team seconds; the rows compare game time, so the player gains no tie.
    mine._activityTime = TeamEventU::OwnActivityTime();
    // In a battle the stored time is used when the stored score matches the local one, so the
    // player ranks by the time kept in the team's record. With 40 stored and 40 local the stored
    // time counts; with 40 stored and 50 local, OwnActivityTime stays. A negative score never
    // matches.
    if (isBattle)
        if (const std::string* activity = team.memberDatas.Find(mine._memberData.id)) {
            const TeamMemberActivityData data(mine._memberData.id, *activity);
            const int stored = TeamEventU::CountedScore(data, type, periodStart, endTime, ended);
            if (stored >= 0 && stored == own.BattleScore) mine._activityTime = data.ActivityTime;
        }
    board.rows.push_back(std::move(mine));
    // Rows equal in both score and time keep the order they were added in, which puts the player,
    // added last, behind the others.
    std::ranges::stable_sort(board.rows, Before);
    // The separators stand before the first member of these rows with no points and the first who may not score: a
    // rebuild from a newer record places them anew.
    board.flag1 = board.flag2 = -1;
    // Works only on sorted rows. Scores 30, 0, 0, -1 give flag1 = 1 and flag2 = 3; scores 30, -1
    // leave flag1 at -1, meaning no such separator, and give flag2 = 1.
    for (size_t i = 0; i < board.rows.size(); ++i) {
        TeamEventMemberData& row = board.rows.at(i);
        row._rankIdx = int(i);
        if (board.flag1 < 0 && row._score == 0) board.flag1 = int(i);
        if (board.flag2 < 0 && row._score < 0) board.flag2 = int(i);
    }
}

// Returns 1 when the player's row lies below the visible part, 2 when it lies above, and -1 when
// it is in view. If ITEM_HEIGHT were 100, row 7 without a separator would start at 700; in a view
// 500 high, a curY under 310 gives 1, one over 730 gives 2, and the range between gives -1.
int NeedShowMyItem(int myRankIndex, float curY, float scrollH, int flag1, int flag2) {
    // The row that carries a separator is itself pushed down by it, hence >= and not >. A flag of
    // -1 has to be ruled out first, or each row would count as below it.
    const bool belowSeparator = (flag2 >= 0 && myRankIndex >= flag2) || (flag1 >= 0 && myRankIndex >= flag1);
    const float top = float(myRankIndex) * ITEM_HEIGHT + (belowSeparator ? ITEM_TIP_HEIGHT : 0);
    if (curY < top - (scrollH - ITEM_HEIGHT) + 10) return 1;
    if (top + 30 < curY) return 2;
    return -1;
}

// The same test and margins for the board of teams, whose rows have no separators.
int NeedShowMyTeamItem(int myRankIndex, float curY, float scrollH) {
    const float top = float(myRankIndex) * ITEM_HEIGHT;
    if (curY < top - (scrollH - ITEM_HEIGHT) + 10) return 1;
    if (curY > top + 30) return 2;
    return -1;
}

}

// ---- member rows ----

void TeamMemberCell::OnStart() {
    bgClickBtn->SetPressScale(0.98f);
    bgClickBtn->OnClick({this, &TeamMemberCell::OnPointerClick});
    if (profileBtn) profileBtn->OnClick({this, &TeamMemberCell::OnProfileBtnClick});
    if (btnReward) btnReward->OnClick({this, &TeamMemberCell::OnRankRewardBtnClick});
}

void TeamTreasureRankCell::OnStart() {
    // The base call binds the buttons; without it the row wouldn't react to taps.
    TeamMemberCell::OnStart();
    if (opArrowDown) opArrowDown->SetAnchoredPosition({-0.8f, -140});
}

void TeamMemberCell::OnDestroy() {
    if (bgClickBtn) bgClickBtn->onClick.Clear();
    if (profileBtn) profileBtn->onClick.Clear();
    if (btnReward) btnReward->onClick.Clear();
}

void TeamMemberCell::OnUpdate() { CloseOnTapElsewhere(opPanel, bgClickBtn, profileBtn); }

// Shows the first separator for 1, the second for 2 and none for another value. The 0 case matters
// as much as the others: it brings a reused cell back to the plain height. A layout that lacks
// either separator keeps its height untouched.
void TeamMemberCell::SetTip(int flag) {
    if (!tipObj1 || !tipObj2) return;
    tipObj1->SetActive(flag == 1);
    tipObj2->SetActive(flag == 2);
    const bool tip = flag == 1 || flag == 2;
    // The list needs the taller height to leave room for the separator above the row.
    CellHeight =
        tip ? TeamMemberBoard::ITEM_HEIGHT + TeamMemberBoard::ITEM_TIP_HEIGHT - 8 : TeamMemberBoard::ITEM_HEIGHT;
    if (itemRect) itemRect->SetSize({kRowWidth, CellHeight});
}

void TeamMemberCell::SetData(const TeamEventMemberData& memberData, int index) {
    const bool isBattle = Kind() == ActivityType::TeamBattle;
    curData = &memberData;
    goRoot->SetActive(true);
    // In the game alone the one member of a team of one holds no place within it: "-", and no reward by place. With a
    // server the team ranks its one member first.
    const bool alone = !FirebaseMgr::ServerDrawsGroups() && MemberDataList && MemberDataList->size() == 1;
    // The place decides the medal and the reward, while the separators below go by the index,
    // which stays valid for a team of one.
    const int place = alone ? -1 : index;
    ShowMedal(csIcon, txtID, place);
    SetTip(index == flag1 ? 1 : index == flag2 ? 2 : 0);
    if (imgReward) imgReward->SetActive(false);
    if (txtReward) txtReward->node->SetActive(false);
    if (rewardTip) rewardTip->node->SetActive(false);
    const std::string* reward = nullptr;
    // Each event has its own table of rewards by place, and the row types differ, so both branches
    // end in a pointer to the reward text; null means no reward.
    if (isBattle) {
        if (const auto* row = RewardRow(ActivityMgr::TeamBattlePlayerRewards, place)) reward = &row->Reward;
    } else if (const auto* row = RewardRow(ActivityMgr::TeamTreasureRankRewards, place)) {
        reward = &row->Reward;
    }
    // A place alone earns nothing: the first row with 0 points shows no reward, with 1 point it
    // does.
    TeamRowU::ShowMemberReward(rewardTip, btnReward, memberData._score > 0 ? reward : nullptr);
    const TeamMemberData& member = memberData._memberData;
    // Must run before the style, backgrounds and colours below, which all depend on isMe.
    isMe = TeamRowU::ShowMemberFace(member, userAvatar, userName);
    // The player's style is read from the live profile, so a change shows without waiting for the
    // team's record.
    const int style = isMe ? PlayerData::NameStyleId() : member.nameStyleId;
    // Scores below zero mark members who may not score and are shown as 0.
    txtCupNum->SetTextStr(NumberU::GetHumenReadStr(std::max(memberData._score, 0)));
    goBg1->SetActive(!isMe);
    goBg2->SetActive(isMe);
    Paint(txtCupNum, isMe ? fontColor2 : isBattle ? fontColor1 : fontColor3);
    // Just a name without a style is painted here; one with a style id above 0 keeps its own look.
    if (style <= 0 && userName->defaultTxt) Paint(userName->defaultTxt, isMe ? fontColor2 : fontColor1);
}

void TeamMemberCell::Refresh() {
    const int index = ScrollDataIndex();
    // The list is set from outside and may still be null, or be shorter than when the cell was
    // placed; the cell then stays as it is.
    if (!MemberDataList || index < 0 || index >= int(MemberDataList->size())) return;
    SetData(MemberDataList->at(size_t(index)), index);
    if (playEnterAnim == 1) {
        // Set before the slide, so it plays once and not at each later refresh.
        playEnterAnim = 2;
        ShowEntryAni(index);
    }
}

// The separators are passed along with the root, so that they move in with the row they belong to.
void TeamMemberCell::ShowEntryAni(int index) { SlideInMemberRow(goRoot, {tipObj1, tipObj2}, leftPos, index); }

void TeamMemberCell::ResetState() {
    RingCell::ResetState();
    // Keeps an open option panel from following the reused cell to another member.
    HidePanel(opPanel);
}

void TeamMemberCell::OnPointerClick() {
    if (!MemberDataList || ScrollDataIndex() < 0 || ScrollDataIndex() >= int(MemberDataList->size())) return;
    // Taken again at each tap, since a rebuild of the board replaces the rows and the pointer from
    // SetData may be stale.
    curData = &MemberDataList->at(size_t(ScrollDataIndex()));
    TogglePanel(opPanel, opArrowUp, opArrowDown, node, recordBtnClickFrame);
}

void TeamMemberCell::OnProfileBtnClick() {
    AudioMgr::PlaySound("MainScene/Click_Card");
    HidePanel(opPanel);
    // Nothing has been drawn into the cell yet, so there is no member to show.
    if (!curData) return;
    ShowMemberProfile(curData->_memberData);
}

void TeamMemberCell::OnRankRewardBtnClick() {
    if (btnReward) OnRankRewardBtnCallback(btnReward->node);
}

// ---- team rows ----

void TeamBattleTeamCell::SetData(const TeamBattleRankData& teamData, int index) {
    // The base draws the row first. It is called with -1 when the group holds no place to draw,
    // and such a row gets no reward either.
    TeamGroupRowCell::SetData(teamData, index);
    const auto* reward = index < 0 ? nullptr : RewardRow(ActivityMgr::TeamBattleTeamRewards, index);
    // Without a reward the set is empty, which hides the icon and the text that a reused cell may
    // still show from another place.
    const RewardConfigSet set = reward ? RewardConfigSet::ParseStr(reward->Reward) : RewardConfigSet();
    if (imgReward) imgReward->SetActive(set.Count() > 0);
    if (txtReward) {
        txtReward->node->SetActive(set.Count() > 0);
        // The text gives the count of the first reward only; front() needs the check for a set
        // that isn't empty.
        if (set.Count() > 0) txtReward->SetTextStr(NumberU::GetHumenReadStr(set.rewardConfigList.front().rewardCount));
    }
}

// The base class indexes these rows and keeps a pointer to one, so this has to be a reference to
// lasting storage, not to a temporary.
const std::vector<TeamBattleRankData>& TeamBattleTeamCell::Rows() const {
    return FirebaseDbMgr::myTeamBattleRankDatas();
}

void TeamBattleTeamCell::OnRankRewardBtnClick() {
    if (btnReward) OnRankRewardBtnCallback(btnReward->node);
}
