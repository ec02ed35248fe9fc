// The player's own saved team state: membership, today's activity and the scores of the team events.
#pragma once

#include "engine/core/Fields.h"
#include "game/core/PaidPeriods.h"

struct PlayerTeamData {
    int TeamOldId = -1;                       // kept in the record; stays −1
    int TeamId = -1;                          // the player's team number
    std::string TeamName;                     // the team's name
    int TeamBadge = -1;                       // the team's badge
    int64_t ActivityTime = 0;                 // time of the last counted team activity, server seconds
    int PassLvCount = 0;                      // levels won today
    int ChatMsgCount = 0;                     // chat messages sent today
    int SendLiveCount = 0;                    // lives sent to members today
    int RequestLiveTimes = 0;                 // life requests made today
    int SendCardCount = 0;                    // cards sent to members today
    int RequestCardTimes = 0;                 // card requests made today
    int TodayTeamActivityScore = 0;           // today's activity score
    int TeamActivityScore = 0;                // the activity score of the earlier days of this week
    int TreasureScore = 0;                    // raw score in the running team treasure; −1: may not take part
    int LastTreasureScore = 0;                // raw score of the finished team treasure
    int JoinTeamTreasureScore = 0;            // the team's treasure score from the other members when the player joined
    int LastShowTeamTreasureScore = -1;       // score last shown by the treasure window; −1: none
    int TreasureRewardMask = 0;               // bits of the treasure reward boxes already claimed (bit i + 1 for box i)
    int TreasureTierType = -1;                // the treasure tier shown; −1: none
    int BattleScore = 0;                      // raw score in the running team battle; −1: may not take part
    int LastBattleScore = 0;                  // raw score of the finished team battle
    int JoinTreasureCount = 0;                // times this week the player started scoring in a team treasure
    int JoinBattleCount = 0;                  // times this week the player started scoring in a team battle
    int BattleState = 0;                      // 1 once the player's team has entered the running battle
    int TournamentScore = 0;                  // raw count in the running team tournament; −1: may not take part
    int LastShowTeamTournamentScore = -1;     // count last shown by the tournament window
    int LastRankShowTeamTournamentScore = -1; // count last shown by the tournament ranking
    int LastTournamentScore = 0;              // raw count of the finished team tournament
    int TournamentScoreIssue = 20261123;      // issue of TournamentScore: the tournament's end date in UTC as yyyyMMdd
    int TournamentState = 0;                  // 1 once the player's team has entered the running tournament
    int JoinTournamentCount = 0;              // times this week the player started scoring in a team tournament
    std::vector<std::string> FreeLives;       // names of members whose sent lives wait to be collected
    PaidPeriods CountedDays;                  // the local days whose counts began, so that none begins twice

    // Sends "Team_FreeLives_Change", also when the list is the same.
    void SetFreeLives(std::vector<std::string> list);
    void SaveData();
    // 2 a day, with the day's sends, requests, won levels (at most 10) and chat (at most 3), and 10 for each team
    // event taken part in this week. With isNeedCheckTime the day is rolled first.
    int GetTeamActivityScore(bool isNeedCheckTime);
    // The day and week roll: a local day that the counts have not counted yet clears the daily counts; a new week (by
    // the Friday rule) the week's. A day counted before, which a clock turned back or forward again reaches, clears
    // nothing: the counts of the day counted last stand.
    void CheckTeamActivityTime();
    // A won level: the team's level count and, where above -1, the points of one team event. Saves.
    void AddPassLvCount(int count, int treasureScore, int battleScore, int tournamentScore);
    void AddChatMsgCount(int count);
    void AddSendLiveCount(int count);
    void AddRequestLiveTimes(int count);
    void AddSendCardCount(int count);
    void AddRequestCardTimes(int count);
    void ResetTeamData(bool isDataSave);
    // A new event of that kind opens, or (isLeaveTeam) the player's team changed while it ran.
    void ResetTeamTreasure(bool isLeaveTeam);
    void ResetTeamBattle(bool isLeaveTeam);
    void ResetTeamTournament(bool isLeaveTeam);
    bool IsTeamTreasureNotAllowed() const { return TreasureScore < 0 && TreasureRewardMask != 0; }
    bool IsTeamBattleNotAllowed() const { return BattleScore < 0; }
    bool IsTeamTournamentNotAllowed() const { return TournamentScore < 0; }
    // What the other members had scored in the running treasure when the player joined.
    void SetTeamTreasureByJoinTeam();
    // What the player publishes in the team document.
    std::string GetTeamActivityScoreStr() const;
    // The tournament count that a member's title shows.
    static int GetChefTitleScore(int displayIssue, int scoreIssue, int score, int lastScore);

    RECORD(PlayerTeamData);

private:
    void SaveActivityData();
    void CountAction(int& counter, int count);
    // Notes the local day of `now` as counted: false when it was counted already, or lies before the save's first day.
    bool BeginsADay(int64_t now);
};
