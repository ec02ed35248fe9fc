// How often the online features refresh, and which of them are open. The remote configuration may change each.
#pragma once

#include "engine/core/Callback.h"
#include "engine/core/DateTime.h"
#include "engine/core/Fields.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Value.h"
#include "services/core/Result.h"
#include "services/rules/WireNames.h"

#include <cstdint>
#include <string>
#include <vector>

class DocumentDatabase;
class RealtimeDatabase;
struct CardRequest;
struct ChatMessage;
enum class ChatRefusal;
struct LadderRankData;
struct LadderRankListData;
struct LifeRequest;
struct Snapshot;
struct TeamData;
struct TeamRankData_DB;
struct TeamRankListData;
struct TeamRecommendationListData;
struct TeamRequest;
struct UserRankData;
struct UserRankListData;
template <class T>
struct Result;

struct CupRankData;

// One row of the level pass's leaderboard; the short names are those of the database and of the local copy.
struct LevelPassRankData {
    std::string i; // the player's account
    std::string u; // the row's rank id: issue/group/subgroup/position
    std::string n; // name
    int h = 0;     // avatar
    int b = 0;     // avatar border
    int s = 0;     // name style
    int z = 0;     // badge
    int k = 0;     // keys of the season: the score
    int64_t t = 0; // when the row was built; the earlier of two equal scores ranks first
    int r = 0;     // region
    int rankIndex = 0;

    LevelPassRankData() = default;
    LevelPassRankData(std::string userId, std::string uid, std::string name, int key, int headIcon, int borderIcon,
                      int nameStyle, int badge, int64_t keyTime, int region);
    // Every field but rankIndex.
    void Copy(const LevelPassRankData& rankData);
    ValueMap ToDictionary() const;
    RECORD(LevelPassRankData);
};

namespace FirebaseDbMgr {

inline bool isOpenListen = false; // ranks are listened to, not polled
inline bool isCloseTeamChat = false;
inline bool isRealTimeChat = true;
inline bool isOpenCupViewProfile = true;
inline int CupDataVersion = 5;

// Seconds between refreshes of the two cups' ranks: 3 for the top places, 2 for the middle, 1 for the rest.
inline int updateCd_1 = 3600, updateCd_2 = 300, updateCd_3 = 120;
inline int updateCd2_1 = 3600, updateCd2_2 = 300, updateCd2_3 = 120;

// Milliseconds.
inline int updateTeamDataCd = 14'400'000;
inline int updateTeamChatCd = 30'000;
inline int updateCurTeamDataCd = 600'000;
inline int updateUserDataCd = 14'400'000;
inline int updateRankCd = 14'400'000;
inline int updateTeamRecommendationCd = 1'800'000;
inline int updateTeamRequestCd = 300'000;
inline int updateUserApplyCd = 1'800'000;

// The advert revenue, in dollars, at which a player's first week is reported.
inline double ADValueThreshold_D7 = 50;

// The two databases, or null while the cloud services are not ready for them.
RealtimeDatabase* DatabaseRef();
DocumentDatabase* Documents();

// ---- The player's team (its records, caches and membership) ----

// The player's team document as last read; null until known and after leaving.
TeamData* myTeamData();
// Sets up the team events' rewards when the team becomes known.
void SetMyTeamData(const TeamData* teamData);
// Every change of the player's team goes through here: saves it, resets what belongs to the old team.
void SetTeamId(int id, const std::string& name, int badge, const TeamData* curTeamData);
// The team feature opens: the player has no team yet, and says so in the user record.
void FirstOpenTeam(Callback<> callback);
// Reads a team; concurrent reads of one team share one read. The own team comes from its fresh cache.
void GetTeamInfo(int teamId, Callback<const TeamData*> callback, Callback<> loadingCallback = {});
// The same from the database, whatever the cache holds: a member who joined since the cache was filled is known.
void ReadTeamInfoAfresh(int teamId, Callback<const TeamData*> callback);
int GetValidRegion();
// The issue of a team battle or tournament: its end date in UTC as yyyyMMdd.
std::string GetTeamBattleIssue(int64_t endTime);
std::string GetTeamTournamentIssue(int64_t endTime);
// A player's team number, from their user record: (true, id), -1 when none; (false, -1) when the read failed.
void GetUserTeamData_DB(const std::string& playerId, Callback<bool, int> callback);
// Follows the player's own team field.
void AddTeamListener(Callback<const Result<Snapshot>&> handler);
void RemoveTeamListener();
// Writes the team's entry in the index that the search and the boards read.
void UpdateTeamToDatabase(const TeamData* teamData);
// Merges the player's member entry and the week's activity into the team document.
void UpdateTeamData(const std::string& memberId, Callback<> callback, const TeamData* teamData, bool isInit);
// Called once the team cache is read from its file.
void OnTeamLocalDataLoaded();

// The player creates, edits, joins, leaves; a leader manages.
void CreateTeam(const std::string& name, int badge, const std::string& desc, int teamType, int requireLv,
                int requireKey, Callback<bool> callback);
void CreateTeam_DB(int teamId);
void EditTeam(const std::string& name, int badge, const std::string& desc, int teamType, int requireLv, int requireKey,
              Callback<bool> callback);
void AddTeamMember(const TeamData& teamData, const std::string& memberId, const std::string& data,
                   Callback<bool> callback);
// The player leaves (memberId is the player) or removes memberId from the player's team; `failCallback` runs where a
// write of it was refused or failed, once the player has been told.
void LeaveTeam(const std::string& memberId, Callback<> callback, Callback<> failCallback = {});
// The team's document lists the player no more (taken out, or gone on another device of theirs): this device follows
// at once, and the player's record and what the document may still hold of them follow it.
void FollowTeamLeftElsewhere();
// Answers the team id written, or -1 when the field was left or the write failed, and the write's answer.
void UpdateUserDataTeamIdToDatabase(const std::string& playerId, int teamId, const std::string& teamName, int teamBadge,
                                    Callback<int, const Status&> callback);
void RemoveMemberFormTeamDoc(int teamId, const std::string& memberId, Callback<> callback,
                             Callback<> failCallback = {});
void RemoveTeamFromDatabase(int teamId);
void TeamCoLead(const std::string& memberId, int teamId, int teamRole, Callback<> callback, Callback<> failCallback);
void TeamDemoteLead(const std::string& memberId, Callback<> callback, Callback<> failCallback);
void UpdateTeamAfterChangeAccount(Callback<> callback);
// Teams whose name starts with `name`, best score first; null when the search failed.
void SearchTeams(const std::string& name, Callback<const std::vector<TeamRankData_DB>*> callback);
void GetTeamRecommendations(Callback<const TeamRecommendationListData*> callback, Callback<> startLoadingCallback);

// ---- Join requests ----

void RequestJoinTeam(const TeamData* teamData, Callback<bool> callback);
void AddTeamRequireToDatabase(const TeamData& teamData);
void AddUserDataTeamRequestToDatabase(const std::string& playerId, int teamId, Callback<bool> callback);
void GetTeamRequires(Callback<const std::vector<TeamRequest>&> callback);
// Accepts an application: `done` answers whether the applicant is in the team by it (or was already), the request
// dropped here only then; one not taken has told the player why.
void AgreeMemberJoin(const std::string& memberId, int headIconId, int boardId, int nameStyleId, int badgeId, int level,
                     int key, const std::string& playerName, Callback<bool> done = {});
// Refuses an application: `done` has the answer of the request's removal from the team's list, and the request is
// dropped here only once it is removed there.
void DisagreeMemberJoin(const std::string& memberId, Callback<const Status&> done = {});
void RemoveTeamRequireFromDatabase(const std::string& playerId, const std::string& teamId,
                                   Callback<const Status&> done = {});
void RemoveUserDataTeamRequestFromDatabase(int teamId, const std::string& playerId, Callback<bool> callback);
void RemoveAllUserDataTeamRequestFromDatabase(const std::string& playerId, Callback<bool> callback);
void GetUserRequestData_DB(const std::string& playerId);
void AddTeamRequestListener(Callback<const Result<Snapshot>&> handler);
void RemoveTeamRequestListener();

// ---- Life and card requests ----

void SendLifeRequest(Callback<bool> callback);
// Answers the request as it stood after the help, or null when it was gone, and the database's answer: a help refused
// (the request closed, or helped by this player already) or one that could not reach it (it goes again on its own).
void HelpLifeRequest(const std::string& id, const std::string& memberId, int curHelpCount,
                     Callback<const ValueMap*, const Status&> callback);
void AddHelpFreeLives_DB(const std::string& memberId, int totalCount);
void AddMyFreeLives(Callback<bool> callback);
void GetLivesRequestList(Callback<const std::vector<LifeRequest>&> callback, Callback<> loadingCallback = {});
void RemoveFreeLives_DB(const std::string& memberId, Callback<bool> callback);
void RequestCard(int cardId, Callback<bool, int> callback);
void SendCardRequest(int cardId, Callback<bool, int> callback);
// Closes a member's card request; false when it was gone, so that only one member gives, with the answer why: a
// request gone answers as the refusal of one closed by another.
void HelpCardRequest(const std::string& memberId, Callback<bool, const Status&> callback);
// Answers the card id once it is in the mailbox, or -1 when it could not be put there.
void AddHelpCard_DB(const std::string& memberId, int cardId, Callback<int> callback);
// The same, under the second `second` (team time) that the giver keeps for it, answering the database's answer: the
// database takes a card once under the second it went under, so that a card sent `again` is never given twice.
void GiveCardUnder(const std::string& memberId, int cardId, int64_t second, bool again, Callback<const Status&> done);
// A close of a member's card request, again, for a giver who does not know whether theirs was taken: answers true
// when the request is gone and it was this player who closed it, false when another did or it stands again.
void CloseCardRequestAgain(const std::string& memberId, Callback<const Status&, bool> done);
// Whether the card this player sent a member under the second `second` went into the member's mailbox, for a giver
// whose send was refused or never answered: the database knows it, whether or not the two are still team mates.
// Answers the database's answer and, when it answered, whether the card is there (or was, and was collected).
void WasCardTaken(const std::string& memberId, int64_t second, Callback<const Status&, bool> done);
// Lets go the helps kept for a team the player is no longer in, which takes them no more.
void LetGoHelpsOfTeamsLeft();
void AddMyFreeCards(Callback<bool> callback);
void GetCardRequestList(Callback<const std::vector<CardRequest>&> callback, Callback<> loadingCallback = {});
void RemoveCardRequest(const std::string& memberId);

// ---- Chat ----

// Of the player's team, in ascending id.
std::vector<ChatMessage>& curChatList();
// The change counters this device has accounted for, and its own last changes.
inline int lastLifeOpId = 0, lastSendLifeOpId = 0, lastCardOpId = 0, lastSendCardRequestOpId = 0, lastRequestOpId = 0,
           lastSendMsgId = 0, lastMsgId = 0;
// Answers the id and the message once it is stored; failed(-1, message) when it could not be.
void SendChatMsg(const ValueMap& chatData, int teamId, bool isShowMsg, Callback<int, const ValueMap&> callback);
void GetTeamChatMsg(bool isForce, Callback<const std::vector<ChatMessage>&> callback, Callback<> loadingCallback = {});
void AddTeamChatListener(Callback<const Result<Snapshot>&> msgCountValueChanged,
                         Callback<const Result<Snapshot>&> lifeCountValueChanged,
                         Callback<const Result<Snapshot>&> cardRequestValueChanged);
void RemoveTeamChatListener();
// Sends again the texts of the player's team that the database has not taken yet, in the order they were typed, but
// those it refused: each of those goes again only once what it was refused for is mended (SendAgainAtATap).
void SendUnsentChat();
// Those texts, to show as not sent.
std::vector<ValueMap> UnsentChat();
// Why the kept text that the chat shows as `shown` was refused; None where it was not refused, or is not kept.
ChatRefusal RefusalOf(const ChatMessage& shown);
// A tap on the mark of a text not sent: one the database could not take (a lost connection) goes again as it was
// built; one it refused goes again only rebuilt with what it was refused for mended (the player's name, changed
// since), and otherwise stays where it is and answers why, for the player to be told.
ChatRefusal SendAgainAtATap(const ChatMessage& shown);
void SendBpGift();
// Sends the pass gift kept from a purchase whose send was killed or failed, once; lets it go for a team left.
void SendPendingPassGift();

// ---- The user record and the boards ----

inline int localUserRankLastScore = -1, localUserRankFirstScore = -1;
inline int localLadderRankLastScore = -1, localLadderRankFirstScore = -1;
void UpdateUserDataInfoToDatabase(Callback<> callback, bool isAddLadderItem);
void UpdateUserData(bool isUpdateRank, bool isAddLadderItem);
void CheckLvAndKeys(int& lv, int& key);
// Another player's public record, which anyone may read where their cloud save is theirs alone: answered as the
// keys of a cloud save that the profile card shows (name, avatar, border, style, badge, region, level, team), and
// the level-pass keys under "K". False when none of it could be read.
void GetUserPublicRecord(const std::string& playerId, Callback<bool, const ValueMap&> callback);
void GetGlobalTeamRanks(Callback<const TeamRankListData&, bool> callback);
void GetLoaclTeamRanks(Callback<const TeamRankListData&, bool> callback);
void GetGlobalUserRanks(bool isForce, Callback<const UserRankListData&, bool, bool> callback);
void GetLoaclUserRanks(bool isForce, Callback<const UserRankListData&, bool, bool> callback);
void GetGlobalLadderRanks(bool isForce, Callback<const LadderRankListData&, bool, bool> callback,
                          Callback<> loadFailCallback);
void GetLoaclLadderRanks(bool isForce, Callback<const LadderRankListData&, bool, bool> callback,
                         Callback<> loadFailCallback);
void PreLoadNextGlobalLadderRanks(Callback<const LadderRankListData&, bool, bool> callback);
bool SyncTeamMemberDataToRankData(int state, UserRankListData* rankData);
void SetUserRankLastScore(const std::vector<UserRankData>& rows);
void SetLadderRankLastScore(const std::vector<LadderRankData>& rows);

// ---- The level pass's leaderboard: subgroups of 20 in the realtime tree ----

// Joins a subgroup; the row comes from the player's record, not from the name and keys given.
void FirstAddPlayerLevelPassToServer(const std::string& name, int key, DateTime endTime, Callback<bool> callback = {},
                                     bool isFirst = true);
// Puts the row in place of the own row and writes it.
void SavePlayerLevelPassData(LevelPassRankData item, Callback<bool> callback = {}, bool isFirst = false);
void LoadLevelPassRankDatabase(bool isForce);
void SortLevelPassRank();
// The subgroup as known here, sorted; the own row is one of them once loaded.
const std::vector<LevelPassRankData>& myLevelPassRankList();
const LevelPassRankData* GetMyLevelPassRankData();
// The group was read, in this run or by the copy kept from a read before: until then the list holds the player's own
// row alone, and no place is known.
bool IsLevelPassPlaceKnown();
// The player holds a place in the group: a seat in it, and its standings read; in the game alone, whose own databases
// draw every group, also someone else in it. A server's group ranks its one player first. Without them the list holds
// their own row alone, drawn against no one, and its place is neither shown nor paid.
bool IsLevelPassPlaceDrawn();
void CleanLevelPassRankData();
void LevelPassEnd();
Event<>& OnLevelPassRankLoaded();
// The players of one of the level pass's groups.
inline constexpr int kLevelPassGroupSize = WireNames::kLevelPassGroupSize;
int GetLevelPassRankIssue(DateTime endTime);
int GetLevelPassGroupIndexByScore();
int GetLevelPassGroupByGroupNum(int groupPlayerNum, int macthNum);
int GetLevelPassGroupPosByGroupNum(int groupPlayerNum, int macthNum);
// Seconds between reads, by the size of the list.
int64_t levelPassupdateCd2();

// ---- The two cups' groups of 50 ----

inline bool isNewCupGroup = true; // six score bands, not two
inline constexpr int kCupGroupSize = WireNames::kCupGroupSize;

// The level cup: joining it (the row comes from the saved player, not from the name and cup given), saving the own
// row, and reading the group. Hears of its end and forgets its rows when the cup ends.
void FirstAddPlayerCupToServer(const std::string& name, int cup, DateTime endTime, Callback<> callback = {},
                               Callback<> onJoined = {}, Callback<> onJoinFailed = {});
void SavePlayerCupData(const CupRankData& item, Callback<> callback = {}, bool isFirst = false);
void LoadCupRankDatabase(bool isForce);
void LevelCupEnd();
void CleanCupRankData();
const std::vector<CupRankData>& myCupRankList();
const CupRankData* GetMyCupRankData();
bool IsJoiningCup();
Event<>& OnRankLoaded();
Event<>& OnCupJoined();
void SetMyCupRankItem();
void SortCupRank();
void SaveCupRankDataToLocal();
void LoadCupRankDataToLocal();
// The number of rows of the group as last read.
int MyCupRankCount();
// The group's standings were read: by a read or a listener in this run, or kept from a read before. Until then the
// list holds the player's own row alone, and no place is known.
bool IsCupPlaceKnown();
// The player holds a place in the group: a group id, and its standings read; in the game alone, whose own databases
// draw every group, also someone else in it. A server's group ranks its one player first. Without them (no group took
// them, the group was never read, or in the game alone nobody else joined it) the list holds their own row alone,
// drawn against no one: no place is shown or paid.
bool IsCupPlaceDrawn();
// Restores the place in the group document from the saved group id.
void SetCupRankId();
int64_t updateCd();
int64_t updateCd2();

// The hamburger cup: the same, with its own rows, storage and notifications.
void FirstAddPlayerHamburgerCupToServer(const std::string& name, int cup, DateTime endTime, Callback<> callback = {},
                                        Callback<> onJoined = {}, Callback<> onJoinFailed = {});
void SavePlayerHamburgerCupData(const CupRankData& item, Callback<> callback = {}, bool isFirst = false);
void LoadHamburgerCupRankDatabase(bool isForce);
void HamburgerCupEnd();
void CleanHamburgerCupRankData();
const std::vector<CupRankData>& myHamburgerCupRankList();
const CupRankData* GetMyHamburgerCupRankData();
bool IsJoiningHamburgerCup();
Event<>& OnHamburgerRankLoaded();
Event<>& OnHamburgerCupJoined();
void SetMyHamburgerCupRankItem();
void SortHamburgerCupRank();
void SaveHamburgerCupRankDataToLocal();
void LoadHamburgerCupRankDataToLocal();
void SetHamburgerRankId();
bool IsHamburgerCupPlaceKnown();
bool IsHamburgerCupPlaceDrawn();
int64_t updateCd_hamburger();
int64_t updateCd2_hamburger();

// Both cups' group identity: the issue of the cup's end, the player's band, and a member's group and position.
int GetCupRankIssue(DateTime endTime);
int GetGroupIndexByScore();
int GetGroupByGroupNum(int groupPlayerNum, int macthNum);
int GetGroupPosByGroupNum(int groupPlayerNum, int macthNum);

void SaveTeamBattleData();
void SaveTeamTournamentData();

}
