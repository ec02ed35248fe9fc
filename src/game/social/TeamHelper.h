// The windows' one way to the player's team in the backend. It keeps development builds from changing teams, and
// counts the player's team actions into the day's activity. Answers arrive later, on the main thread.
#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Value.h"
#include "game/social/TeamRole.h"

#include <string>
#include <vector>

// Declarations are enough here, because these types appear only behind pointers and references. A
// caller that reads an answer includes the header of its type. TeamRole is passed by value and so
// is included in full.
struct CardRequest;
struct ChatMessage;
struct LadderRankListData;
struct LifeRequest;
struct Status;
struct TeamData;
struct TeamMemberData;
struct TeamRankData_DB;
struct TeamRankListData;
struct TeamRecommendationListData;
struct TeamRequest;
struct UserRankListData;

namespace TeamHelper {

void FirstOpenTeam(Callback<> callback);
// Where a development build refuses the call, the callback gets false before this returns, so set
// up whatever it touches beforehand. The same holds for EditTeam and JoinTeam.
void CreateTeam(const std::string& name, int badge, const std::string& desc, int type, int requireLv, int requireKey,
                Callback<bool> callback);
void EditTeam(const std::string& name, int badge, const std::string& desc, int teamType, int requireLv, int requireKey,
              Callback<bool> callback);
void JoinTeam(const TeamData* teamData, Callback<bool> callback);
void UpdateTeamAfterChangeAccount(Callback<> callback);
// Takes the player's own id by itself. The failure callback may be left out, and then the caller
// is not told of a failure through it.
void LeaveTeam(Callback<> callback, Callback<> failCallback = {});
void TeamKickOut(const std::string& memberId, Callback<> callback, Callback<> failCallback = {});
void AgreeJoin(const std::string& playerId, int headIconId, int boardId, int nameStyleId, int badgeId, int level,
               int key, const std::string& playerName, Callback<bool> done = {});
void DisagreeJoin(const std::string& playerId, Callback<const Status&> done = {});
void CoLeader(const std::string& memberId, int teamId, TeamRole teamRole, Callback<> callback, Callback<> failCallback);
void DemoteLeader(const std::string& memberId, Callback<> callback, Callback<> failCallback);
// Fetches a team, from the cache of the own team while it is fresh.
void GetTeamInfo(int teamId, Callback<const TeamData*> callback = {}, Callback<> loadingCallback = {});
void SearchTeams(const std::string& teamName, Callback<const std::vector<TeamRankData_DB>*> callback);
// The second callback is for showing a loading state, as are the loading callbacks of the other
// fetches; the result comes through the first.
void GetRecommendedTeamList(Callback<const TeamRecommendationListData*> callback, Callback<> startLoadingCallback);
void GetTeamRequestList(Callback<const std::vector<TeamRequest>&> callback);
void GetUserTeamData_DB(Callback<bool, int> callback, const std::string& playerId);
void GetTeamRank(bool isGlobal, Callback<const TeamRankListData&, bool> callback);
void GetUserRank(bool isForce, bool isGlobal, Callback<const UserRankListData&, bool, bool> callback);
void GetLadderRank(bool isForce, bool isGlobal, Callback<const LadderRankListData&, bool, bool> callback,
                   Callback<> loadFailCallback);
void PreLoadNextGlobalLadderRanks(Callback<const LadderRankListData&, bool, bool> callback);
// Adds one to the player's chat count for the day on each call, so call it once per message.
void SendChatMessage(const ValueMap& msg, int teamId, Callback<int, const ValueMap&> callback);
void GetChatMessages(bool isForce, Callback<const std::vector<ChatMessage>&> callback, Callback<> loadingCallback);
// Each call counts as one request of the day, whatever the answer turns out to be.
void RequestLives(Callback<bool> callback);
void HelpLife(const std::string& id, const std::string& memberId, int helpCount,
              Callback<const ValueMap*, const Status&> callback);
void GetLivesRequestList(Callback<const std::vector<LifeRequest>&> callback, Callback<> loadingCallback);
// Starts collecting the lives that team mates sent.
void AddFreeLives(Callback<bool> callback = {});
// Has no callback, so a caller cannot tell an upload from one skipped in a development build.
void UpdateUserData(bool isUpdateRank, bool isAddLadderItem);
// Does nothing for a player without a team.
void SendBpGift();
void GetCardRequestList(Callback<const std::vector<CardRequest>&> callback, Callback<> loadingCallback);
// Without a team this returns at once and the callback is never called, so check for a team before
// showing anything that waits for the answer.
void SendCardRequest(int cardId, Callback<bool, int> callback);
void HelpCardRequest(const std::string& memberId, Callback<bool, const Status&> callback);
void AddHelpCard(const TeamMemberData& memberData, int cardId, Callback<int> callback);
// Hands out the cards that team mates gave.
void AddFreeCards(Callback<bool> callback = {});

}
