// The small windows of a team's management: promote, demote and remove a member, leave with a warning, switch to an
// open team, and edit the team. Each that asks the backend shows a spinner and gives its buttons back after 10 s.
// The backend refuses what the player's role does not allow; hiding buttons is only for the player's ease.
#pragma once

#include "engine/scene/Delay.h"
#include "game/social/TeamMemberData.h"
#include "game/social/TeamRecords.h"
#include "game/ui/windows/BaseAlert.h"

class ButtonEx;
class TeamBadge;
class TextInput;
class TextLabelEx;
class UserAvatar;

// A question about one member, answered by the backend.
class TeamMemberOpAlert : public BaseAlert {
public:
    static constexpr float kPatience = 10;

    Ref<UserAvatar> userAvatar;
    Ref<ButtonEx> sureBtn, cancelBtn;
    Ref<TextLabelEx> descTxt;
    Ref<Node> loadingObj;
    TeamMemberData curData;
    Callback<> opCallback;
    bool isSuccess = false;
    DelayHandle timeOutCall;

    void InitView(const TeamMemberData& data, Callback<> callback);
    void OnCloseBtn() override;
    void OnSureBtnClick();

protected:
    void OnStart() override;
    virtual std::string QuestionTextId() const = 0;
    virtual void Ask() = 0;
    void OnOpBack();
    void OnTimeout();

    COMPONENT(TeamMemberOpAlert, BaseAlert);
};

class TeamCoLeaderAlert final : public TeamMemberOpAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/CommonUI/Team/TeamCoLeaderAlert";

private:
    std::string QuestionTextId() const override { return "2004565"; }
    void Ask() override;

    COMPONENT(TeamCoLeaderAlert, TeamMemberOpAlert);
};

class TeamDemoteAlert final : public TeamMemberOpAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/CommonUI/Team/TeamDemoteAlert";

private:
    std::string QuestionTextId() const override { return "2004566"; }
    void Ask() override;

    COMPONENT(TeamDemoteAlert, TeamMemberOpAlert);
};

class TeamKickOutAlert final : public TeamMemberOpAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/CommonUI/Team/TeamKickOutAlert";

private:
    std::string QuestionTextId() const override { return "2004567"; }
    void Ask() override;
    void OnKickedOut();

    COMPONENT(TeamKickOutAlert, TeamMemberOpAlert);
};

// Opens one of the three member windows and hands it the member.
template <class Window>
void ShowMemberOp(const TeamMemberData& member, Callback<> done);

// The last word before leaving while a team event still holds something for the player.
class TeamQuitAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/CommonUI/Team/TeamQuitAlert";

    Ref<TextLabelEx> _descTxt;
    Ref<ButtonEx> _sureBtn, _cancelBtn;
    Callback<> _callback;

    void Init(const std::string& descTxtId, Callback<> callback);
    void OnSureBtnClick();

protected:
    void OnStart() override;

    COMPONENT(TeamQuitAlert, BaseAlert);
};

// Moving from the player's team to an open one.
class TeamChangeAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/CommonUI/Team/TeamChangeAlert";

    Ref<TeamBadge> curTeamBadge, newTeamBadge;
    Ref<TextLabelEx> curTeamNameTxt, newTeamNameTxt;
    Ref<ButtonEx> sureBtn, cancelBtn;
    std::optional<TeamData> newTeamData;
    Callback<bool> clickCallback, joinCallback;

    void InitView(const TeamData& team, Callback<bool> onClick, Callback<bool> onJoin);
    void OnSureBtnClick();

protected:
    void OnStart() override;

    COMPONENT(TeamChangeAlert, BaseAlert);
};

// The leader's or a co-leader's changes to the team: its description, type and required level.
class TeamEditAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/CommonUI/Team/TeamEditAlert";

    Ref<TeamBadge> teamBadge;
    Ref<TextLabelEx> teamNameTxt, selectTeamTypeTxt, selectRequiresLvTxt;
    Ref<TextInput> descInput;
    Ref<ButtonEx> teamTypeAddBtn, teamTypeReduceBtn, requiredLvAddBtn, requiredLvReduceBtn, sureBtn;
    Ref<Node> loadingObj;
    std::string curTeanDesc;
    int curTeamType = 1, curTeamRequireLv = 0, curTeamRequireKey = 0;
    bool isSuccess = false;
    Callback<> editCallback;
    DelayHandle timeOutCall;

    void InitView(Callback<> callback);
    void OnRequiredLvBtnClick();
    void OnRequiredLvReduceBtnClick();
    void OnTypeBtnClick();
    void OnSureBtnClick();
    // Closes only while no edit is on its way.
    void OnCloseBtn() override;

protected:
    void OnStart() override;

private:
    void ShowValues();
    void OnEditTeam(bool ok);
    void OnTimeout();

    COMPONENT(TeamEditAlert, BaseAlert);
};
