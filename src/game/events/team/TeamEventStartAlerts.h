// The start windows of the team battle, the team treasure and the team tournament: they announce the event, explain it,
// and lead the player to the event's window, to the team tab without a team, or into the next level.
#pragma once

#include "game/ui/windows/BaseAlert.h"

class ButtonEx;
class TextLabelEx;

class TeamEventStartAlert : public BaseAlert, public IActivityAutoPopAlert {
public:
    Ref<ButtonEx> _closeBtn, _sureBtn;
    Ref<TextLabelEx> _descTxt, _btnTxt;
    bool _isHTP = false;
    bool _isCanOpenMain = false;

    void ShowHTP();
    void OnSureClick();
    void OnCloseBtn() override;
    void OnShowTeamAlert();

protected:
    void OnStart() override;
    void OnDestroy() override;
    void OpenMain() const;

    COMPONENT(TeamEventStartAlert, BaseAlert);
};

class TeamTreasureStartAlert final : public TeamEventStartAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/TeamTreasure/TeamTreasureStartAlert";
    ActivityType activityType() const override { return ActivityType::TeamTreasure; }
    COMPONENT(TeamTreasureStartAlert, TeamEventStartAlert);
};

class TeamBattleStartAlert final : public TeamEventStartAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/TeamBattle/TeamBattleStartAlert";
    ActivityType activityType() const override { return ActivityType::TeamBattle; }
    COMPONENT(TeamBattleStartAlert, TeamEventStartAlert);
};

class TeamTournamentStartAlert final : public TeamEventStartAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/TeamTournament/TeamTournamentStartAlert";
    ActivityType activityType() const override { return ActivityType::TeamTournament; }
    COMPONENT(TeamTournamentStartAlert, TeamEventStartAlert);
};
