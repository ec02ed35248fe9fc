/*
 * Forwards team calls to FirebaseDbMgr and hands the caller's callbacks on, keeping no state of
 * its own. Around that forwarding sit three kinds of local work: a check for development builds
 * before some calls, ids and the team number filled in from PlayerData, and counts added to the
 * player's own team record. A counted action is sent first and counted right after, without
 * waiting for its answer, so the counts stand for actions asked for rather than confirmed.
 */
#include "game/social/TeamHelper.h"

#include "game/core/DebugMgr.h"
#include "game/core/QVConst.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/PlayerData.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamMemberData.h"
#include "game/ui/windows/UIMgr.h"

namespace TeamHelper {
namespace {

// Development builds change no team unless the developer asks for it.
bool PassesDevGuard(const char* refusal, const Callback<bool>& callback) {
    // The debug switch lets a development build through, and a release build passes whatever the
    // switch says. Creating, editing and joining ask here before they reach the backend.
    if (QVConst::DebugTeam || !DebugMgr::IsDevMode()) return true;
    UIMgr::Instance()->ShowTip(refusal, 0, 250, 0);
    // A refused caller still gets its answer, and gets it before its own call returns, so a window
    // that waits on the callback is not left waiting.
    callback(false);
    return false;
}

// Returns a reference into PlayerData, so a count added through it lands in the player's record
// itself and not in a copy.
PlayerTeamData& Own() { return PlayerData::GetTeamData(); }

}

void FirstOpenTeam(Callback<> callback) { FirebaseDbMgr::FirstOpenTeam(callback); }

void CreateTeam(const std::string& name, int badge, const std::string& desc, int type, int requireLv, int requireKey,
                Callback<bool> callback) {
    // On a refusal the guard has already shown the tip and answered false, so returning here keeps
    // the callback from being answered twice.
    if (!PassesDevGuard("测试包无法创建团队", callback)) return;
    FirebaseDbMgr::CreateTeam(name, badge, desc, type, requireLv, requireKey, callback);
}

void EditTeam(const std::string& name, int badge, const std::string& desc, int teamType, int requireLv, int requireKey,
              Callback<bool> callback) {
    if (!PassesDevGuard("测试包无法编辑团队", callback)) return;
    FirebaseDbMgr::EditTeam(name, badge, desc, teamType, requireLv, requireKey, callback);
}

void JoinTeam(const TeamData* teamData, Callback<bool> callback) {
    if (!PassesDevGuard("测试包无法加入团队", callback)) return;
    FirebaseDbMgr::RequestJoinTeam(teamData, callback);
}

void UpdateTeamAfterChangeAccount(Callback<> callback) { FirebaseDbMgr::UpdateTeamAfterChangeAccount(callback); }
void LeaveTeam(Callback<> callback, Callback<> failCallback) {
    // Leaving and kicking out are one backend call that differs only in the id: the player's own
    // here, the chosen member's in TeamKickOut.
    FirebaseDbMgr::LeaveTeam(PlayerData::GetAccountId_DB(), callback, failCallback);
}
void TeamKickOut(const std::string& memberId, Callback<> callback, Callback<> failCallback) {
    FirebaseDbMgr::LeaveTeam(memberId, callback, failCallback);
}

void AgreeJoin(const std::string& playerId, int headIconId, int boardId, int nameStyleId, int badgeId, int level,
               int key, const std::string& playerName, Callback<bool> done) {
    FirebaseDbMgr::AgreeMemberJoin(playerId, headIconId, boardId, nameStyleId, badgeId, level, key, playerName, done);
}

void DisagreeJoin(const std::string& playerId, Callback<const Status&> done) {
    FirebaseDbMgr::DisagreeMemberJoin(playerId, done);
}

void CoLeader(const std::string& memberId, int teamId, TeamRole teamRole, Callback<> callback,
              Callback<> failCallback) {
    // The backend call takes the role as a plain number, so the numeric values of TeamRole matter
    // beyond this program's own code and should not be reordered.
    FirebaseDbMgr::TeamCoLead(memberId, teamId, int(teamRole), callback, failCallback);
}

void DemoteLeader(const std::string& memberId, Callback<> callback, Callback<> failCallback) {
    FirebaseDbMgr::TeamDemoteLead(memberId, callback, failCallback);
}

void GetTeamInfo(int teamId, Callback<const TeamData*> callback, Callback<> loadingCallback) {
    FirebaseDbMgr::GetTeamInfo(teamId, callback, loadingCallback);
}

void SearchTeams(const std::string& teamName, Callback<const std::vector<TeamRankData_DB>*> callback) {
    FirebaseDbMgr::SearchTeams(teamName, callback);
}

void GetRecommendedTeamList(Callback<const TeamRecommendationListData*> callback, Callback<> startLoadingCallback) {
    FirebaseDbMgr::GetTeamRecommendations(callback, startLoadingCallback);
}

void GetTeamRequestList(Callback<const std::vector<TeamRequest>&> callback) {
    FirebaseDbMgr::GetTeamRequires(callback);
}

void GetUserTeamData_DB(Callback<bool, int> callback, const std::string& playerId) {
    // The id goes through GetAccountId_DB first, since the backend call takes the account id in
    // its database form.
    FirebaseDbMgr::GetUserTeamData_DB(PlayerData::GetAccountId_DB(playerId), callback);
}

void GetTeamRank(bool isGlobal, Callback<const TeamRankListData&, bool> callback) {
    // The global and the local ranks are separate backend requests with the same answer type; the
    // flag only picks which one is sent. The user and ladder ranks below choose in the same way.
    if (isGlobal) return FirebaseDbMgr::GetGlobalTeamRanks(callback);
    FirebaseDbMgr::GetLoaclTeamRanks(callback);
}

void GetUserRank(bool isForce, bool isGlobal, Callback<const UserRankListData&, bool, bool> callback) {
    if (isGlobal) return FirebaseDbMgr::GetGlobalUserRanks(isForce, callback);
    FirebaseDbMgr::GetLoaclUserRanks(isForce, callback);
}

void GetLadderRank(bool isForce, bool isGlobal, Callback<const LadderRankListData&, bool, bool> callback,
                   Callback<> loadFailCallback) {
    if (isGlobal) return FirebaseDbMgr::GetGlobalLadderRanks(isForce, callback, loadFailCallback);
    FirebaseDbMgr::GetLoaclLadderRanks(isForce, callback, loadFailCallback);
}

void PreLoadNextGlobalLadderRanks(Callback<const LadderRankListData&, bool, bool> callback) {
    FirebaseDbMgr::PreLoadNextGlobalLadderRanks(callback);
}

void SendChatMessage(const ValueMap& msg, int teamId, Callback<int, const ValueMap&> callback) {
    FirebaseDbMgr::SendChatMsg(msg, teamId, true, callback);
    // Adds one per message sent. ChatMsgCount is among the day's counts that TeamCopies merges
    // between two devices, so a new path for sending chat has to count here too.
    Own().AddChatMsgCount(1);
}

void GetChatMessages(bool isForce, Callback<const std::vector<ChatMessage>&> callback, Callback<> loadingCallback) {
    FirebaseDbMgr::GetTeamChatMsg(isForce, callback, loadingCallback);
}

void RequestLives(Callback<bool> callback) {
    FirebaseDbMgr::SendLifeRequest(callback);
    Own().AddRequestLiveTimes(1);
}

void HelpLife(const std::string& id, const std::string& memberId, int helpCount,
              Callback<const ValueMap*, const Status&> callback) {
    FirebaseDbMgr::HelpLifeRequest(id, memberId, helpCount, callback);
    // Counts one help per call, whatever helpCount is: a call with helpCount 3 still adds 1.
    Own().AddSendLiveCount(1);
}

void GetLivesRequestList(Callback<const std::vector<LifeRequest>&> callback, Callback<> loadingCallback) {
    FirebaseDbMgr::GetLivesRequestList(callback, loadingCallback);
}

void AddFreeLives(Callback<bool> callback) { FirebaseDbMgr::AddMyFreeLives(callback); }

void UpdateUserData(bool isUpdateRank, bool isAddLadderItem) {
    // A development build uploads only with both debug switches on; DebugTeam alone, which is
    // enough for PassesDevGuard, is not enough here. A skipped upload shows no tip.
    const bool uploads = (QVConst::DebugUserDataUpload && QVConst::DebugTeam) || !DebugMgr::IsDevMode();
    if (uploads) FirebaseDbMgr::UpdateUserData(isUpdateRank, isAddLadderItem);
}

void SendBpGift() {
    // A team number of 0 or below means that the player is in no team, and then there is nobody to
    // send to.
    if (Own().TeamId > 0) FirebaseDbMgr::SendBpGift();
}

void GetCardRequestList(Callback<const std::vector<CardRequest>&> callback, Callback<> loadingCallback) {
    FirebaseDbMgr::GetCardRequestList(callback, loadingCallback);
}

void SendCardRequest(int cardId, Callback<bool, int> callback) {
    // Tested before sending, so that a player without a team neither asks the backend nor gains a
    // counted request.
    if (Own().TeamId <= 0) return;
    FirebaseDbMgr::RequestCard(cardId, callback);
    Own().AddRequestCardTimes(1);
}

void HelpCardRequest(const std::string& memberId, Callback<bool, const Status&> callback) {
    FirebaseDbMgr::HelpCardRequest(memberId, callback);
    Own().AddSendCardCount(1);
}

void AddHelpCard(const TeamMemberData& memberData, int cardId, Callback<int> callback) {
    // Only the member's id goes on to the backend; the rest of the member's data is not read.
    FirebaseDbMgr::AddHelpCard_DB(memberData.id, cardId, callback);
}

void AddFreeCards(Callback<bool> callback) { FirebaseDbMgr::AddMyFreeCards(callback); }

}
