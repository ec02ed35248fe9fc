// The console's panels of the team battle, the team tournament and the team treasure windows: add to the player's
// score, make the player one who may not take part, start the event afresh, and (treasure) move the team's total and
// the activity score its tier is chosen from.
#pragma once

#include "game/debug/panels/Base_GM.h"

class TeamBattleAlert_GM final : public Base_GM {
public:
    static const GMHandlers& Table();
    const GMHandlers& Handlers() const override;

    int _editLv = 0;

    std::string InitInput_Count() { return "0"; }
    void OnInputEnd_Count(const std::string& text);
    void TeamBattle_AddCollectCount(int count);
    void OnClick_SetState1();
    template <int N>
    void OnClick_AddCount() {
        TeamBattle_AddCollectCount(N);
    }
    void OnClick_AddCountN() { TeamBattle_AddCollectCount(_editLv); }
    void OnClick_Reset();

private:
    COMPONENT(TeamBattleAlert_GM, Base_GM);
};

class TeamTournamentAlert_GM final : public Base_GM {
public:
    static const GMHandlers& Table();
    const GMHandlers& Handlers() const override;

    int _editLv = 0;

    std::string InitInput_Count() { return "0"; }
    void OnInputEnd_Count(const std::string& text);
    void TeamTournament_AddCollectCount(int count);
    void OnClick_SetState1();
    template <int N>
    void OnClick_AddCount() {
        TeamTournament_AddCollectCount(N);
    }
    void OnClick_AddCountN() { TeamTournament_AddCollectCount(_editLv); }
    void OnClick_Reset();

private:
    COMPONENT(TeamTournamentAlert_GM, Base_GM);
};

class TeamTreasureAlert_GM final : public Base_GM {
public:
    static const GMHandlers& Table();
    const GMHandlers& Handlers() const override;

    int _editLv = 0;
    int _teamActivityScore = 0;

    std::string InitInput_Count() { return "0"; }
    void OnInputEnd_Count(const std::string& text);
    // The score the tier is chosen from, with the bonus already set.
    std::string InitInput_CurTeamScore();
    void OnInputValue_CurTeamScore(const std::string& text);
    void TeamTreasure_AddCollectCount(int count);
    void TeamTreasure_AddTeamCollectCount(int count);
    void OnClick_SetState1();
    void OnClick_SetState2();
    void OnClick_AddTeamCount100() { TeamTreasure_AddTeamCollectCount(100); }
    void OnClick_ReduceTeamCount100() { TeamTreasure_AddTeamCollectCount(-100); }
    template <int N>
    void OnClick_AddCount() {
        TeamTreasure_AddCollectCount(N);
    }
    void OnClick_AddCountN() { TeamTreasure_AddCollectCount(_editLv); }
    void OnClick_Reset() { Reset(false); }
    void OnClick_ResetNew() { Reset(true); }
    void OnClick_ChangeTeamScore();

private:
    void Reset(bool clearLastWeek);
    COMPONENT(TeamTreasureAlert_GM, Base_GM);
};
