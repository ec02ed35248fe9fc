// The tournament's small windows: the rules page with the own team's place, and the title window of a new tier.
#pragma once

#include "engine/scene/Routine.h"
#include "game/ui/windows/BaseAlert.h"

#include <vector>

class Animator;
class ButtonEx;
class CanvasGroup;
class CardBadge;
class ChangeSprite;
class ColumnLayout;
class TeamBadge;
class TeamTournamentAlert;
class TextLabelEx;
class UserAvatar;
class UserName;

// OnStart only lays the page out and binds the close button; ShowNormal has to follow to fill in
// the team and reveal the panels.
class TeamTournamentHelpAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/TeamTournament/TeamTournamentHelpAlert";
    // About 20, 50 and 15 of 255, a dark green given to both the name and the score of the own
    // team.
    static constexpr Color MyTeamColor{0.078431375f, 0.19607843f, 0.05882353f, 1};

    Ref<ColumnLayout> laytouGroup;
    Ref<ButtonEx> closeBtn;
    Ref<Node> mask;
    Ref<Animator> tapToContinue;
    Ref<Node> centerObj;
    std::vector<Ref<Node>> aniObjs;
    Ref<TeamBadge> teamBadge;
    Ref<TextLabelEx> teamNameTxt, teamScoreTxt;
    Ref<ChangeSprite> csIcon;
    Ref<TextLabelEx> txtID;
    // Set by ShowNormal and null before that, so OnClose tests it.
    Ref<TeamTournamentAlert> mainAlert;

    static void PreLoad() {}
    void ShowNormal(Ref<TeamTournamentAlert> view);
    void OnClose();
    void OnEscape() override;
    void SetUIPosition();
    void RefreshMyTeam();

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    COMPONENT(TeamTournamentHelpAlert, BaseAlert);
};

// Nothing but layout and the close button is ready after OnStart. Init supplies the content and
// starts the entrance.
class TeamTournamentUpgradeAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/TeamTournament/TeamTournamentUpgradeAlert";

    Ref<TextLabelEx> _titleTxt, _titleNameTxt1, _titleNameTxt2, _descTxt1, _descTxt2;
    Ref<Node> _userObj, _iconObj, _icon1, _icon2, _chefIcon1, _chefIcon2;
    Ref<ButtonEx> _closeBtn;
    Ref<Animator> _tapToContinueAni;
    Ref<CardBadge> _cardBadge;
    Ref<UserAvatar> _userAvatar;
    Ref<UserName> _userName;
    Ref<ChangeSprite> _rankIcon;
    Ref<TextLabelEx> _rankTxt, _scoreTxt;
    Ref<CanvasGroup> _glowEff;

    float openBlackMaskAlphaValue() const override { return 0.9f; }
    void Init(int idx, Callback<Ref<Node>> onCloseCallback);
    void OnClose();
    void OnEscape() override { OnClose(); }
    Ref<Node> GetBadgeFlySource() const;
    void RefreshMyRank();
    void HideAll();
    void SetUIPosition();

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Routine Appear();

    // Kept so that HideAll and OnClose can stop Appear midway.
    RoutineHandle _appearRoutine;
    // Emptied as OnClose takes it out to call it.
    Callback<Ref<Node>> _onCloseCallback;
    // The value last given to Init; 2 makes the second icon the preferred fly source.
    int _upgradeIdx = 1;
    // Set by the first OnClose and not cleared again, so one window instance closes once.
    bool _isClose = false;

    COMPONENT(TeamTournamentUpgradeAlert, BaseAlert);
};
