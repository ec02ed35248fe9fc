// The rows of the team tournament's two boards: a member (with the chef title beside the name) or one of the member
// board's headers, and a team of the tournament group.
#pragma once

#include "engine/core/Math.h"
#include "game/config/RewardConfig.h"
#include "game/events/team/TeamGroupRowCell.h"
#include "game/events/team/tournament/TeamTournamentRows.h"
#include "game/online/TeamEventGroups.h"
#include "game/ui/lists/RingCell.h"

#include <optional>

class BindParticle;
class ButtonEx;
class CanvasGroup;
class CardBadge;
class ChangeSprite;
class Image;
class OneRewardTip;
class TeamBadge;
class TextLabelEx;
class UserAvatar;
class UserName;

// One cell type serves both members and headers, so it can be reused for either. Bind it through
// BindMemberRow or BindHeaderRow: SetData alone does not close an open panel, stop tweens or
// restore a faded row.
class TeamTournamentPlayerCell final : public RingCell {
public:
    // fontColor1 is for other members' rows, fontColor2 for the player's own.
    static constexpr Color fontColor1 = Color::Bytes(50, 60, 70);
    static constexpr Color fontColor2 = Color::Bytes(20, 50, 15);

    Ref<Node> tipObj1, tipObj2, tipObj3, tipObj4, tipObj5, itemRect, goBg1, goBg2;
    Ref<ChangeSprite> csIcon;
    Ref<TextLabelEx> txtID, txtCupNum, txtReward;
    Ref<UserAvatar> userAvatar;
    Ref<UserName> userName;
    Ref<Node> imgReward;
    Ref<OneRewardTip> rewardTip;
    Ref<ButtonEx> btnReward, bgClickBtn, profileBtn;
    Ref<Node> goRoot, opPanel, opArrowUp, opArrowDown;
    Ref<Node> titleNameRoot, titleNameTxt1, titleNameTxt2, chefIcon1, chefIcon2;
    Ref<CardBadge> cardBadge;
    Ref<BindParticle> edgeEffect;
    int playEnterAnim = 0;
    // Rewritten by ConfigureRow at each bind; 188 holds only until the first one.
    float CellHeight = 188;
    bool isMe = false;
    int recordBtnClickFrame = -100;
    // Not owned. Null in a header or a recycled cell, otherwise it points at the member passed to
    // SetData.
    const TeamTournamentMemberData* curData = nullptr;
    Callback<Ref<Node>> OnRankRewardBtnCallback;
    const std::vector<TeamTournamentMemberData>* MemberDataList = nullptr;
    Vec2 leftPos{-20, 0};

    // Zero-based place, or -1 when no member is bound.
    int DisplayRankIndex() const { return _displayRankIndex; }
    void BindMemberRow(const TeamTournamentMemberData& data, int rankIndex, bool interactionEnabled);
    void BindHeaderRow(int tipFlag);
    void SetData(const TeamTournamentMemberData& memberData, int index);
    void SetRowAlpha(float alpha);
    Ref<Node> GetScoreRect() const;
    void RefreshTitleByScore(int rawScore);
    void PrepareTitleChefFlyTarget(int rawScore);
    Ref<Node> GetTitleChefRect() const;
    void PlayEdgeEffect();
    void ShowEntryAni(int index);
    void Refresh() override;
    void ResetState() override;
    void OnRecycle() override;
    void OnPointerClick();
    void OnProfileBtnClick();
    void OnRankRewardBtnClick();

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void ConfigureRow(int tipFlag);
    void ResetRowPresentation();
    void RefreshTitleName(int rawScore, bool showBadge, bool isAni);
    void LayoutNameWithTitle(bool titleShown, bool showBadge, bool isAni);

    // Holds the place the caller gave, even where the row shows none because the team has a single
    // member.
    int _displayRankIndex = -1;
    // Gates the three tap handlers. ResetRowPresentation sets it to true, and the bind methods
    // then give it its final value.
    bool _rowInteractionEnabled = true;
    Ref<CanvasGroup> _rowCanvasGroup;
    // Only ever counts up, so a delayed hide can tell whether its own play is still the latest.
    int _edgeEffectPlayId = 0;
    // Copy of the first title, kept during the change to the second. The next RefreshTitleName
    // destroys it, so there is at most one.
    Ref<Node> tmpTitleNameObj;

    COMPONENT(TeamTournamentPlayerCell, RingCell);
};

class TeamTournamentTeamCell final : public TeamGroupRowCell {
public:
    Ref<Image> imgReward;
    // Has a value only when the team's place has a reward in the table.
    std::optional<RewardConfigSet> rewardConfigSet;
    Callback<Ref<Node>, std::optional<RewardConfigSet>, std::string> OnRankRewardBtnCallback;

    void SetData(const TeamTournamentRankData& teamData, int index) override;
    void OnRankRewardBtnClick() override;

protected:
    const std::vector<TeamTournamentRankData>& Rows() const override;

    COMPONENT(TeamTournamentTeamCell, TeamGroupRowCell);
};

namespace TeamTournamentCellU {
// The reward box icon of a team's place: the best boxes for the first places.
std::string TeamRewardIconName(int rankIndex);
}
