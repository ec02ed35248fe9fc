// One row of a team's member list: place, avatar, name in its style, badge, role and tournament title, level, keys
// and, inside the player's own team, the helps of the week. A tap on another member's row opens what the player may
// do with them; the buttons only spare the player a refusal, the server checks every role.
#pragma once

#include "engine/core/Math.h"
#include "game/social/TeamMemberData.h"
#include "game/social/TeamRecords.h"
#include "game/ui/lists/RingCell.h"

#include <map>

class ButtonEx;
class CardBadge;
class Image;
class RectMask;
class TextLabelEx;
class UserAvatar;
class UserName;

// The strip under a member's name with the role and title marks. Wider than its mask, it glides to its end and back,
// resting at each end.
class TeamMemberTitle final : public Component {
public:
    static constexpr float ScrollSpeed = 40;
    static constexpr float PauseDuration = 0.8f;

    Ref<RectMask> _mask;
    Ref<Node> _content;

    void RefreshScroll();
    bool IsScrolling() const { return _isScrolling; }
    float ContentX() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    Routine WaitAndInit();
    void InitScroll();
    void PutBack();

    Ref<Node> _contentRT;
    float _originX = 0;
    bool _originInited = false;
    float _minX = 0, _maxX = 0;
    bool _isScrolling = false;
    bool _scrollDir = true; // towards smaller x
    bool _isPausing = false;
    float _pauseTimer = 0;

    COMPONENT(TeamMemberTitle, Component);
};

class TeamMemberInfoCell final : public RingCell {
public:
    static constexpr Color fontColor1 = Color::Bytes(50, 60, 70);
    static constexpr Color fontColor2 = Color::Bytes(20, 50, 15);
    static constexpr Color fontColor3 = Color::Bytes(170, 100, 90);
    static constexpr Color fontColor4 = Color::Bytes(50, 120, 30);
    static constexpr int kMaxCoLeaders = TeamWire::kMostCoLeaders;

    Ref<Node> goRoot, goBg1, goBg2, csIcon, nameObj, userNameRect;
    Ref<TextLabelEx> rankIdTxt, roleTxt, chefTxt1, chefTxt2, keyNumTxt, helpNumTxt, lvNumTxt, helpTxt, lvTxt;
    Ref<UserName> userName;
    Ref<CardBadge> cardBadge;
    Ref<TeamMemberTitle> titleObj;
    Ref<Node> roleObj, roleIcon, chefTitleObj, chefIcon1, chefIcon2, andIcon;
    Ref<ButtonEx> clickBtn, demoteBtn, coLeaderBtn, kickBtn, profileBtn, profileBtn2;
    Ref<UserAvatar> userAvatar;
    Ref<Node> opPanel, opArrowUp, opArrowDown;
    Ref<Node> helpObj, helpBg1, helpBg2, keyObj;
    Ref<Image> keyBg, keyNumBg, keyIcon;

    // Set by the window's fill step.
    int playEnterAnim = 0; // 1: play the entrance at the next redraw, 2: played
    std::optional<TeamData> teamData;
    const std::vector<TeamMemberData>* dataList = nullptr;
    const std::map<std::string, TeamMemberActivityData>* activityDatas = nullptr;
    TeamRole curRole = TeamRole::None;
    int coLeaderCount = 0;
    Callback<> opCallback;

    bool isInMyTeam = false;
    bool isMe = false;
    std::optional<TeamMemberData> curData;
    Vec2 leftPos{-20, 0};

    void Refresh() override;
    void ResetState() override;
    void SetOpCallback(Callback<> callback) { opCallback = std::move(callback); }
    void SetData();
    void ShowEntryAni(int index);
    void RefreshChefTitle(const TeamMemberData& member, int displayIssue);

    void OnPointerClick();
    void OnCoLeaderBtnClick();
    void OnDemoteBtnClick();
    void OnKickBtnClick();
    void OnProfileBtnClick();
    void HidePanel();

    // The width of the name for what the row shows beside it.
    static float NameWidth(bool hasBadge, bool hasKeys, bool inOwnTeam);

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    const TeamMemberData* Member() const;

    COMPONENT(TeamMemberInfoCell, RingCell);
};
