// The board of the player's team members that the battle and the treasure windows both show: the rows ranked by the
// running event's score, the separators before the first member with no points and the first who may not score, the
// row views, their option panel and their slide in.
#pragma once

#include "engine/core/Math.h"
#include "game/core/kinds/ActivityType.h"
#include "game/events/team/TeamGroupRowCell.h"
#include "game/online/TeamEventGroups.h"
#include "game/social/TeamMemberData.h"
#include "game/ui/lists/RingCell.h"

#include <vector>

class ButtonEx;
class ChangeSprite;
class OneRewardTip;
class TeamBadge;
class TextLabelEx;
class UserAvatar;
class UserName;
struct TeamData;

// One member's row: the member, the event score as the board shows it (negative: changed teams during the event),
// when the member's record was last written (ms since 1970, -1 without one) and the place after sorting.
struct TeamEventMemberData {
    TeamMemberData _memberData;
    int _score = 0;
    int64_t _activityTime = -1;
    int _rankIdx = 0;
};
using TeamBattleMemberData = TeamEventMemberData;
using TeamTreasureMemberData = TeamEventMemberData;

namespace TeamMemberBoard {

inline constexpr float ITEM_HEIGHT = 188;
inline constexpr float ITEM_TIP_HEIGHT = 90;

struct Rows {
    std::vector<TeamEventMemberData> rows;
    // The index of the first row with no points, and of the first with a negative score; -1 for none.
    int flag1 = -1, flag2 = -1;
};

// The rows of the team for the battle or the treasure, the player's own last, sorted, ranked and flagged.
void Build(ActivityType type, const TeamData& team, Rows& board);
// Higher score first; on a tie the earlier record first.
bool Before(const TeamEventMemberData& a, const TeamEventMemberData& b);
// Where the pinned own row stands against the visible part: 1 below it, 2 above it, -1 within.
int NeedShowMyItem(int myRankIndex, float curY, float scrollH, int flag1, int flag2);
int NeedShowMyTeamItem(int myRankIndex, float curY, float scrollH);

}

// A member row of either window; the treasure's differs in its score colour and its entry slide.
class TeamMemberCell : public RingCell {
public:
    static constexpr Color fontColor1 = Color::Bytes(50, 60, 70);
    static constexpr Color fontColor2 = Color::Bytes(20, 50, 15);
    static constexpr Color fontColor3 = Color::Bytes(20, 60, 116);

    Ref<Node> tipObj1, tipObj2, itemRect, goBg1, goBg2;
    Ref<ChangeSprite> csIcon;
    Ref<TextLabelEx> txtID, txtCupNum, txtReward;
    Ref<UserAvatar> userAvatar;
    Ref<UserName> userName;
    Ref<Node> imgReward;
    Ref<OneRewardTip> rewardTip;
    Ref<ButtonEx> btnReward, bgClickBtn, profileBtn;
    Ref<Node> goRoot, opPanel, opArrowUp, opArrowDown;
    int playEnterAnim = 0; // 0 none, 1 at the next refresh, 2 played
    int flag1 = -1, flag2 = -1;
    float CellHeight = 188;
    bool isMe = false;
    int recordBtnClickFrame = -100;
    const TeamEventMemberData* curData = nullptr;
    Callback<Ref<Node>> OnRankRewardBtnCallback;
    const std::vector<TeamEventMemberData>* MemberDataList = nullptr;
    Vec2 leftPos{-20, 0};

    void SetData(const TeamEventMemberData& memberData, int index);
    void SetTip(int flag);
    void Refresh() override;
    void ShowEntryAni(int index);
    void ResetState() override;
    void OnPointerClick();
    void OnProfileBtnClick();
    void OnRankRewardBtnClick();

protected:
    virtual ActivityType Kind() const = 0;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    COMPONENT(TeamMemberCell, RingCell);
};

class TeamBattlePlayerCell final : public TeamMemberCell {
protected:
    ActivityType Kind() const override { return ActivityType::TeamBattle; }
    COMPONENT(TeamBattlePlayerCell, TeamMemberCell);
};

class TeamTreasureRankCell final : public TeamMemberCell {
protected:
    ActivityType Kind() const override { return ActivityType::TeamTreasure; }
    void OnStart() override;
    COMPONENT(TeamTreasureRankCell, TeamMemberCell);
};

// A team of the battle group, with the coins of its place.
class TeamBattleTeamCell final : public TeamGroupRowCell {
public:
    Ref<TextLabelEx> txtReward;
    Ref<Node> imgReward;
    Callback<Ref<Node>> OnRankRewardBtnCallback;

    void SetData(const TeamBattleRankData& teamData, int index) override;
    void OnRankRewardBtnClick() override;

protected:
    const std::vector<TeamBattleRankData>& Rows() const override;

    COMPONENT(TeamBattleTeamCell, TeamGroupRowCell);
};
