// What the backend read last, kept so that windows open without a database read each time. Each entry carries the
// game time at which it was stored, and a read answers nothing once it is older than its setting's age. The team
// and rank caches survive restarts in files of the data folder; the cache of other teams and players lives for
// one run.
#pragma once

#include "engine/core/OrderedMap.h"
#include "engine/core/Value.h"
#include "engine/storage/DataFolder.h"
#include "game/social/ChatMessage.h"
#include "game/social/TeamRecords.h"

#include <optional>
#include <string>

// The row of the data folder's table of every local copy of the backend's records ("teamLocalData.dat",
// "cupRankList.dat" and the rest), which are read and written through it.
const DataFolder::Entry& OnlineCacheFile();

// The player's own team and the recent chat of up to three teams: "teamLocalData.dat".
class TeamLocalData {
public:
    static constexpr const char* kFileName = "teamLocalData.dat";
    static constexpr int kShownMessages = 50;
    static constexpr int kChatTeams = 3;

    OrderedMap<int, int64_t> chatTimeDict;
    OrderedMap<int, int64_t> teamTimeDict;
    OrderedMap<int, std::vector<ChatMessage>> chatDict;
    OrderedMap<int, TeamData> teamDict;

    // Null when absent and, unless forced, when older than the own team's age.
    TeamData* GetCurTeamData(int teamId, bool isForce);
    // At most the last 50; none when absent and, unless forced, older than the chat's age.
    std::optional<std::vector<ChatMessage>> GetChatMsg(int teamId, bool isForceLoad);
    // Keeps the higher level of a member whose stored copy is ahead of the database's. Saves.
    void SetCurTeamData(const TeamData& teamData);
    // Keeps the chats of the three teams stored last. Saves.
    void SetCurChatMsg(int teamId, const std::vector<ChatMessage>& msgList);
    void SaveTeamLocalData() const;

    RECORD(TeamLocalData);
};

// The boards and the recommended teams: "rankLocalData.dat".
class RankLocalData {
public:
    static constexpr const char* kFileName = "rankLocalData.dat";

    int64_t ladderLocalTime = 0;
    int64_t ladderGlobalTime = 0;
    int64_t userLocalTime = 0;
    int64_t userGlobalTime = 0;
    int64_t teamLocalTime = 0;
    int64_t teamGlobalTime = 0;
    int64_t teamRecommenationTime = 0;
    std::optional<LadderRankListData> ladderLocalRankList;
    std::optional<LadderRankListData> ladderGlobalRankList;
    std::optional<UserRankListData> userLocalRankList;
    std::optional<UserRankListData> userGlobalRankList;
    std::optional<TeamRankListData> teamLocalRankList;
    std::optional<TeamRankListData> teamGlobalRankList;
    std::optional<TeamRecommendationListData> teamRecommenationList;

    // Each null when absent or stale; the ladder's age follows its week.
    LadderRankListData* GetLocalLadderRank();
    LadderRankListData* GetGlobalLadderRank();
    UserRankListData* GetLocalUserRank();
    UserRankListData* GetGlobalUserRank();
    TeamRankListData* GetLocalTeamRank();
    TeamRankListData* GetGlobalTeamRank();
    TeamRecommendationListData* GetTeamRecommendationList();
    int64_t GetCurGlobalLadderRankCd() const;
    int64_t GetCurGlobalUserRankCd() const;
    // In the first two hours of a ladder week a list lives until the next of 5 min, 30 min, 1 h and 2 h; later 4 h.
    static int64_t GetRankUpdateCd(int64_t lastUpdateTime);

    // isOnlySave replaces the list without renewing its age. Each saves.
    void SetLocalLadderRank(const LadderRankListData& list, bool isOnlySave);
    void SetGlobalLadderRank(const LadderRankListData& list, bool isOnlySave);
    void SetLocalUserRank(const UserRankListData& list, bool isOnlySave);
    void SetGlobalUserRank(const UserRankListData& list, bool isOnlySave);
    void SetLocalTeamRank(const TeamRankListData& list);
    void SetGlobalTeamRank(const TeamRankListData& list);
    void SetTeamRecommendationList(const TeamRecommendationListData& list);
    // A new ladder week: both ladder lists go.
    void ResetLadderRankData();
    void SaveRankLocalData() const;

    RECORD(RankLocalData);
};

// Other teams' documents and other players' profiles, for this run.
class TeamAndPlayerInfoData {
public:
    OrderedMap<std::string, int64_t> playerTimeDict;
    OrderedMap<int, int64_t> teamTimeDict;
    OrderedMap<std::string, ValueMap> playerDict;
    OrderedMap<int, TeamData> teamDict;

    TeamData* GetTeamData(int teamId, bool isForce);
    // The cached part of a player's save; none when absent or older than the user-data refresh time.
    std::optional<ValueMap> GetPlayerProfileData(const std::string& playerId);
    void SetTeamData(const TeamData& teamData);
    // Stamped with now.
    void SetPlayerProfileData(const std::string& playerId, const ValueMap& record);
};

namespace FirebaseDbMgr {

// Each made, or read from its file, on first use.
TeamLocalData& teamLocalData();
RankLocalData& rankLocalData();
TeamAndPlayerInfoData& teamAndPlayerInfoData();
void LoadTeamLocalData();
void LoadRankLocalData();

}
