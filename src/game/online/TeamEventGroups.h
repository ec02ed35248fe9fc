// The groups of the team battle and the team tournament: each issue of either event places the teams in groups of 30,
// one document a group with a row a team. The first member who asks places the team; the others find its group id.
// Both events share all of it; the tournament's names are the battle's with "Tournament".
#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Fields.h"
#include "engine/core/Value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One team's row of a group: "teamId_name_badge_score" in the group document, under its position.
struct TeamBattleRankData {
    std::string teamId;
    std::string uid; // the row's group id: issue/1/group/position
    std::string name;
    int badgeId = 0;
    int score = 0;
    int rankIndex = 0; // place after sorting, from 0; set on the own row only, never stored in the group

    TeamBattleRankData() = default;
    TeamBattleRankData(std::string teamId, std::string uid, std::string name, int score, int badge);
    // A stored row: only the uid when the text has fewer than four parts; nothing at all unless isNew.
    TeamBattleRankData(const std::string& text, const std::string& id, bool isNew);
    // Everything but the place.
    void Copy(const TeamBattleRankData& other);
    // The text the group document stores; the badge has at least two digits.
    std::string RowText() const;

    RECORD(TeamBattleRankData);
};
using TeamTournamentRankData = TeamBattleRankData;

namespace FirebaseDbMgr {

// What the game knows of one event's group.
struct TeamGroupBoard {
    std::vector<TeamBattleRankData> rows; // sorted after every read and every refresh of the own row
    std::optional<TeamBattleRankData> myItem;
    bool isLoaded = false; // a group read was dealt since the last reset
    bool hasDoc = false;
    std::string docPath; // issue/1/group
    std::string dataIdx; // the own position
    int64_t lastRequestTime = -1;
    // After the week's end the team's node named a group of another week: the ended week has no group of its own
    // to read, so the team has no place in it.
    bool endedWithoutGroup = false;
    // Lets a won level rewrite the team's row; nothing turns it on, so rows are written when a team is placed and
    // by the server's job that rewrites them from the team index.
    bool isOpenWrite = false;
};

TeamGroupBoard& TeamBattleBoard();
TeamGroupBoard& TeamTournamentBoard();

// Whether the team holds a place among a group's rows: in a group a server drew, the place its rows give it, first
// though nobody else was placed there; in the game alone, whose own databases draw every group, only against another
// team in the rows, so a team alone there has none.
bool PlaceDrawnAmong(const std::vector<TeamBattleRankData>& rows);
// The team's place in its group counts: the team's row is in the list the group gave (read now or kept from an
// earlier read), and so is another team's.
bool IsTeamBattlePlaceDrawn();
bool IsTeamTournamentPlaceDrawn();

// The groups' arithmetic: the n-th team of an issue sits in group ceil(n / m) at position ((n - 1) mod m) + 1.
int GetTeamBattleGroupByGroupNum(int groupPlayerNum, int macthNum);
int GetTeamBattleGroupPosByGroupNum(int groupPlayerNum, int macthNum);
int GetTeamTournamentGroupByGroupNum(int groupPlayerNum, int macthNum);
int GetTeamTournamentGroupPosByGroupNum(int groupPlayerNum, int macthNum);

// ---- Team battle ----

std::vector<TeamBattleRankData>& myTeamBattleRankDatas();
bool isTeamBattleDataLoaded();
TeamBattleRankData* GetMyTeamBattleRankData();
// The team's group id of this issue, placing the team when it has none; absent when there is none to have.
void GetTeamBattleId(Callback<const std::optional<std::string>&> callback, Callback<> loadingCallback = {});
// Reads the group when a read is due; answers whether the rows are there.
void LoadTeamBattleData(bool isForce, Callback<bool> callback = {}, Callback<> loadingCallback = {});
void ResetTeamBattle();
void SetMyTeamBattleId(const std::string& battleId);
void SetMyTeamBattleRankItem();
void FirstAddTeamBattleToServer(const std::string& issue, Callback<const std::optional<std::string>&> callback,
                                bool isFirst);
void CreateTeamBattleGroupDoc(const std::string& groupId, const std::string& dataIdx,
                              Callback<const std::optional<std::string>&> callback);
void SavePlayerTeamBattleData(const std::string& dataIdx, Callback<> callback = {});
// Takes a group document's fields (position: row text). False for a document without rows.
bool DealTeamBattleData(const ValueMap& fields);
void SortTeamBattleRank();
void SaveTeamBattleRankDataToLocal();
void LoadTeamBattleRankDataFromLocal();

// ---- Team tournament ----

std::vector<TeamTournamentRankData>& myTeamTournamentRankDatas();
bool isTeamTournamentDataLoaded();
TeamTournamentRankData* GetMyTeamTournamentRankData();
void GetTeamTournamentId(Callback<const std::optional<std::string>&> callback, Callback<> loadingCallback = {});
void LoadTeamTournamentData(bool isForce, Callback<bool> callback = {}, Callback<> loadingCallback = {});
void ResetTeamTournament();
void SetMyTeamTournamentId(const std::string& tournamentId);
void SetMyTeamTournamentRankItem();
void FirstAddTeamTournamentToServer(const std::string& issue, Callback<const std::optional<std::string>&> callback,
                                    bool isFirst);
void CreateTeamTournamentGroupDoc(const std::string& groupId, const std::string& dataIdx,
                                  Callback<const std::optional<std::string>&> callback);
void SavePlayerTeamTournamentData(const std::string& dataIdx, Callback<> callback = {});
bool DealTeamTournamentData(const ValueMap& fields);
void SortTeamTournamentRank();
void SaveTeamTournamentRankDataToLocal();
void LoadTeamTournamentRankDataFromLocal();

// The tournament's place for the home button, kept between runs: -1 when unknown, ended or of another team.
void SaveTeamTournamentMainRank();
int GetTeamTournamentRankIndexForMain();
void ClearTeamTournamentMainRank();

}
