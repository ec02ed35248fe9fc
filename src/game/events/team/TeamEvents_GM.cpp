/*
 * Backs debug buttons that change the player's own event scores, the team's loaded record and the
 * events' open state. The player's values live in PlayerTeamData and are saved by each handler
 * that sets them, while the team's total lives in the record that FirebaseDbMgr holds. Score
 * additions pass through one gate on the event's State, so they do nothing while the event isn't
 * running. The resets share one order: close the window, clear the stored values, reopen the event
 * record, then run the event's check.
 */
#include "game/events/team/TeamEvents_GM.h"

#include "engine/core/Strings.h"
#include "game/config/RewardConfig.h"
#include "game/core/QVConst.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/team/battle/TeamBattleWindows.h"
#include "game/events/team/tournament/TeamTournamentAlert.h"
#include "game/events/team/treasure/TeamTreasureWindows.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamRecords.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(TeamScoreEvent_GM);
FIELDS(TeamBattleAlert_GM);
FIELDS(TeamTournamentAlert_GM);
FIELDS(TeamTreasureAlert_GM);
GM_PANEL(TeamBattleAlert_GM, "TeamBattleAlert_GM");
GM_PANEL(TeamTournamentAlert_GM, "TeamTournamentAlert_GM");
GM_PANEL(TeamTreasureAlert_GM, "TeamTreasureAlert_GM");

namespace {

// Text that is no number gives 0, which OnClick_ChangeTeamScore then ignores along with other
// values that aren't positive.
int ParsedOrZero(const std::string& text) { return Strings::ParseInt(text).value_or(0); }
PlayerTeamData& GmOwn() { return PlayerData::GetTeamData(); }
ActivityInfo GmInfoOf(ActivityType type) { return PlayerData::GetActivityData().GetActivityInfo(type); }

// The event record starts over, so that its check opens it at once when its rule allows.
void ReopenRecord(ActivityType type) {
    ActivityData& data = PlayerData::GetActivityData();
    // Open times are set just for an event that already has a record; the state goes back to 0
    // either way.
    if (data.activityInfos.Find(int(type))) data.SetActivityOpenTimes(type, 0);
    data.SetActivityState(type, 0);
    data.SaveData();
}

}

// ---- the battle and the tournament ----

const GMHandlers& TeamBattleAlert_GM::Table() {
    // A function's static is built once, at the first call, so the reference handed out stays
    // valid for the rest of the run.
    static const GMHandlers table = ScoreTable<TeamBattleAlert_GM>("团队战");
    return table;
}

const GMHandlers& TeamTournamentAlert_GM::Table() {
    static const GMHandlers table = ScoreTable<TeamTournamentAlert_GM>("团队竞赛");
    return table;
}

// Returns a reference into the player's record, so callers change the stored score in place and
// must call SaveData themselves. A kind other than TeamBattle leads to the tournament's score.
int& TeamScoreEvent_GM::Score() const {
    return Kind() == ActivityType::TeamBattle ? GmOwn().BattleScore : GmOwn().TournamentScore;
}

void TeamScoreEvent_GM::AddCollectCount(int count) {
    // State 1 alone lets points in; in another state the button leaves the score as it was.
    if (GmInfoOf(Kind()).State != 1) return;
    Score() = SumOfCounts(Score(), count);
    GmOwn().SaveData();
}

void TeamScoreEvent_GM::OnClick_SetState1() {
    // A score below zero marks a player who can't score: the member board sorts such a row last
    // and prints its score as 0.
    Score() = -1;
    GmOwn().SaveData();
}

void TeamScoreEvent_GM::OnClick_Reset() {
    const bool battle = Kind() == ActivityType::TeamBattle;
    // The window goes first, so that it doesn't stay open over values that are being cleared.
    UIMgr::Instance()->CloseAlert(battle ? TeamBattleAlert::kKey : TeamTournamentAlert::kKey);
    if (battle)
        GmOwn().ResetTeamBattle(true);
    else
        GmOwn().ResetTeamTournament(true);
    // This has to stand before the check below, which would otherwise find the event's old state
    // and times.
    ReopenRecord(Kind());
    if (battle)
        ActivityMgr::CheckTeamBattleActivity(false);
    else
        ActivityMgr::CheckTeamTournamentActivity(false);
}

// ---- the treasure ----

const GMHandlers& TeamTreasureAlert_GM::Table() {
    using P = TeamTreasureAlert_GM;
    // The count field fills _editLv, which "+N" reads. The activity field has a getter for the
    // number first shown and a setter for the typed one, and typing changes nothing in the event
    // until the ChangeTeamScore button is pressed.
    static const GMHandlers table =
        GMTable<P>("团队宝藏")
            .Number("Count", &P::_editLv, "数量", GMTakes::WhenDone)
            .Input("CurTeamScore", &P::InitInput_CurTeamScore, &P::OnInputValue_CurTeamScore, nullptr, "团队活跃")
            .Button("SetState1", &P::OnClick_SetState1, "不可参加")
            .Button("SetState2", &P::OnClick_SetState2, "后加入")
            .Button("AddTeamCount100", &P::OnClick_AddTeamCount100, "团队+100")
            .Button("ReduceTeamCount100", &P::OnClick_ReduceTeamCount100, "团队-100")
            .Button("AddCount100", &P::OnClick_AddCount<100>, "+100")
            .Button("AddCount10", &P::OnClick_AddCount<10>, "+10")
            .Button("AddCount1", &P::OnClick_AddCount<1>, "+1")
            .Button("AddCountN", &P::OnClick_AddCountN, "+N")
            .Button("Reset", &P::OnClick_Reset, "重置")
            .Button("ResetNew", &P::OnClick_ResetNew, "重置新周")
            .Button("ChangeTeamScore", &P::OnClick_ChangeTeamScore, "改活跃");
    return table;
}

std::string TeamTreasureAlert_GM::InitInput_CurTeamScore() {
    const TeamData* team = FirebaseDbMgr::myTeamData();
    if (!team) return "0";
    // The running score is taken while its time stamp lies before last Friday, otherwise the score
    // set aside as the last one. With 300 chosen and a debug bonus of 50 the field shows 350;
    // without a loaded team it shows a bare 0.
    const int score = TimeU::IsBeforeLastFriday(team->lastTeamActivityScoreTime) ? team->teamActivityScore
                                                                                 : team->lastTeamActivityScore;
    return std::to_string(score + QVConst::DebugTeamActivityScore);
}

void TeamTreasureAlert_GM::OnInputValue_CurTeamScore(const std::string& text) {
    _teamActivityScore = ParsedOrZero(text);
}

void TeamTreasureAlert_GM::TeamTreasure_AddCollectCount(int count) {
    if (GmInfoOf(ActivityType::TeamTreasure).State != 1) return;
    GmOwn().TreasureScore = SumOfCounts(GmOwn().TreasureScore, count);
    GmOwn().SaveData();
}

void TeamTreasureAlert_GM::TeamTreasure_AddTeamCollectCount(int count) {
    TeamData* team = FirebaseDbMgr::myTeamData();
    // A looser gate than the player's own: a State above 0 is enough, but the team's record must
    // be loaded.
    if (GmInfoOf(ActivityType::TeamTreasure).State <= 0 || !team) return;
    // The amount goes to the members-who-left part of the total, so no present member's score
    // changes. The count may be negative, as the -100 button passes. Nothing here saves the
    // record.
    team->leftMemberTreasureScore = SumOfCounts(team->leftMemberTreasureScore, count);
}

void TeamTreasureAlert_GM::OnClick_SetState1() {
    GmOwn().TreasureScore = -1;
    // Adds the bit of value 2 and keeps the others, so a mask of 1 becomes 3.
    GmOwn().TreasureRewardMask |= 2;
    GmOwn().SaveData();
}

// Puts the player in the state of one who joined late: no points, no reward marks, and the same
// 10000 as both the join score and the team's left-member score. Without a loaded team just the
// player's half is set.
void TeamTreasureAlert_GM::OnClick_SetState2() {
    GmOwn().TreasureScore = 0;
    GmOwn().TreasureRewardMask = 0;
    GmOwn().JoinTeamTreasureScore = 10000;
    if (TeamData* team = FirebaseDbMgr::myTeamData()) team->leftMemberTreasureScore = 10000;
    GmOwn().SaveData();
}

// Starts the treasure afresh; clearLastWeek also wipes the team's score and tier of the week
// before. The tier is set to -1 on both the player's and the team's side before the check at the
// end runs.
void TeamTreasureAlert_GM::Reset(bool clearLastWeek) {
    UIMgr::Instance()->CloseAlert(TeamTreasureAlert::kKey);
    GmOwn().TreasureTierType = -1;
    GmOwn().SaveData();
    // The team's half needs a positive TeamId as well as a loaded record, so a player outside a
    // team changes no team's data.
    if (TeamData* team = FirebaseDbMgr::myTeamData(); team && GmOwn().TeamId > 0) {
        team->treasureTierType = -1;
        if (clearLastWeek) {
            team->lastTeamActivityScore = 0;
            team->lastTreasureTierType = -1;
        }
    }
    GmOwn().ResetTeamTreasure(true);
    ReopenRecord(ActivityType::TeamTreasure);
    ActivityMgr::CheckTeamTreasureActivity(false);
}

void TeamTreasureAlert_GM::OnClick_ChangeTeamScore() {
    if (!FirebaseDbMgr::myTeamData() || _teamActivityScore <= 0) return;
    // The typed number replaces the earlier bonus and isn't added to it: 200 after 50 leaves 200.
    // It must be in place before the reset that follows.
    QVConst::DebugTeamActivityScore = _teamActivityScore;
    ActivityMgr::ResetTeamTreasure();
}
