// The console's panels of the team battle, the team tournament and the team treasure windows: add to the player's
// score, make the player one who may not take part, start the event afresh, and (treasure) move the team's total and
// the activity score its tier is chosen from.
#pragma once

#include "game/debug/panels/Base_GM.h"

#include "game/core/kinds/ActivityType.h"

// The battle's and the tournament's panels are twins over the player's score of their event.
class TeamScoreEvent_GM : public Base_GM {
public:
    int _editLv = 0;

    void AddCollectCount(int count);
    void OnClick_SetState1();
    template <int N>
    void OnClick_AddCount() {
        AddCollectCount(N);
    }
    void OnClick_AddCountN() { AddCollectCount(_editLv); }
    void OnClick_Reset();

protected:
    virtual ActivityType Kind() const = 0;
    int& Score() const;

    template <class Panel>
    static GMHandlers ScoreTable(std::string title) {
        return GMTable<Panel>(std::move(title))
            .Number("Count", &Panel::_editLv, "数量", GMTakes::WhenDone)
            .Button("SetState1", &Panel::OnClick_SetState1, "不可参加")
            .Button("AddCount100", &Panel::template OnClick_AddCount<100>, "+100")
            .Button("AddCount10", &Panel::template OnClick_AddCount<10>, "+10")
            .Button("AddCount1", &Panel::template OnClick_AddCount<1>, "+1")
            .Button("AddCountN", &Panel::OnClick_AddCountN, "+N")
            .Button("Reset", &Panel::OnClick_Reset, "重置");
    }

    COMPONENT(TeamScoreEvent_GM, Base_GM);
};

class TeamBattleAlert_GM final : public TeamScoreEvent_GM {
public:
    static const GMHandlers& Table();
    const GMHandlers& Handlers() const override;

private:
    ActivityType Kind() const override { return ActivityType::TeamBattle; }
    COMPONENT(TeamBattleAlert_GM, TeamScoreEvent_GM);
};

class TeamTournamentAlert_GM final : public TeamScoreEvent_GM {
public:
    static const GMHandlers& Table();
    const GMHandlers& Handlers() const override;

private:
    ActivityType Kind() const override { return ActivityType::TeamTournament; }
    COMPONENT(TeamTournamentAlert_GM, TeamScoreEvent_GM);
};

class TeamTreasureAlert_GM final : public Base_GM {
public:
    static const GMHandlers& Table();
    const GMHandlers& Handlers() const override;

    int _editLv = 0;
    int _teamActivityScore = 0;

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
