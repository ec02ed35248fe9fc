// The rows of the player and team boards: the place, the player or team, and a panel that opens their profile or
// their team's card.
#pragma once

#include "game/social/TeamRecords.h"
#include "game/ui/lists/RingCell.h"

class ButtonEx;
class CardBadge;
class Image;
class TeamBadge;
class TextLabelEx;
class UserAvatar;
class UserName;

// A row of the player board: the level, and the level pass's keys past the last level.
class PlayerRankCell final : public RingCell {
public:
    static constexpr Color fontColor1 = Color::Bytes(50, 60, 70);
    static constexpr Color fontColor2 = Color::Bytes(20, 50, 15);
    static constexpr Color fontColor3 = Color::Bytes(170, 100, 90);
    static constexpr Color fontColor4 = Color::Bytes(50, 120, 30);

    Ref<Node> goRoot, goBg1, goBg2, medalObj, keyObj;
    Ref<Image> keyBg, keyNumBg, keyIcon;
    Ref<TextLabelEx> rankIdTxt, teamNameTxt, lvNumTxt, lvTxt, keyNumTxt;
    Ref<CardBadge> cardBadge;
    Ref<UserAvatar> userAvatar;
    // The name block: the name in its style, and the team under it.
    Ref<Node> nameObj, userNameRect, teamNameRect;
    Ref<UserName> userName;
    Ref<ButtonEx> clickBtn, profileBtn;
    Ref<Node> opPanel, opArrowUp, opArrowDown;
    const std::vector<UserRankData>* users = nullptr;
    bool isLocalRank = false;
    bool isMe = false;
    bool haveKey = false;
    int playEnterAnim = 0; // 1: slide in at the next redraw, then 2
    int recordBtnClickFrame = -100;
    Vec2 leftPos{-20, 0};

    void Refresh() override;
    void ResetState() override;
    void SetData(const UserRankData& row, int index);
    void ShowEntryAni(int index);
    // The player's own row shows the badge just equipped.
    void RefreshProfile();
    // A tap opens the row's panel, or closes it.
    void OnPointerClick();
    void OnProfileBtnClick();

protected:
    void OnStart() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    // The badge beside the avatar moves the name block aside.
    void ShowBadge(int badge, int region);

    COMPONENT(PlayerRankCell, RingCell);
};

class TeamRankCell final : public RingCell {
public:
    Ref<Node> goBg1, goBg2, medalObj;
    Ref<TextLabelEx> rankIdTxt, teamNameTxt, teamMemberTxt, teamScoreTxt, teamMember, teamScore;
    Ref<TeamBadge> teamBadge;
    Ref<ButtonEx> clickBtn, viewBtn;
    Ref<Node> opPanelObj, opArrowUp, opArrowDown;
    const std::vector<TeamRankData>* teams = nullptr;
    bool isLocalRank = false;
    bool isMyTeam = false;
    int curTeamId = -1;
    int recordBtnClickFrame = -100;

    void Refresh() override;
    void ResetState() override;
    void SetData(const TeamRankData& row, int index);
    void OnPointerClick();
    void OnViewBtnClick();

protected:
    void OnStart() override;
    void OnUpdate() override;

    COMPONENT(TeamRankCell, RingCell);
};
