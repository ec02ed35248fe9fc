/*
 * Holds what was last read from the backend, so that windows can show it again without another
 * read. The own team with its chat and the boards are written to disk whole after a change; other
 * teams and players are held in memory. A Set call normally stamps the data with the current time,
 * and a Get call hands it out while its age is within the limit from FirebaseDbMgr or
 * GetRankUpdateCd. The accessors at the end build a cache on first use, from its file where it has
 * one.
 */
#include "game/online/TeamCaches.h"

#include "engine/core/Json.h"
#include "engine/os/Os.h"
#include "engine/storage/Files.h"
#include "game/core/DebugEx.h"
#include "game/core/TimeU.h"
#include "game/events/ladder/LadderData.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/player/PlayerData.h"

// The times are saved along with the data they belong to, so a copy keeps its age across a restart
// instead of looking newly read.
FIELDS(TeamLocalData, FIELD(chatTimeDict), FIELD(teamTimeDict), FIELD(chatDict), FIELD(teamDict));
FIELDS(RankLocalData, FIELD(ladderLocalTime), FIELD(ladderGlobalTime), FIELD(userLocalTime), FIELD(userGlobalTime),
       FIELD(teamLocalTime), FIELD(teamGlobalTime), FIELD(teamRecommenationTime), FIELD(ladderLocalRankList),
       FIELD(ladderGlobalRankList), FIELD(userLocalRankList), FIELD(userGlobalRankList), FIELD(teamLocalRankList),
       FIELD(teamGlobalRankList), FIELD(teamRecommenationList));

const DataFolder::Entry& OnlineCacheFile() {
    // The largest, the boards with every list full, are some hundreds of kilobytes.
    static const DataFolder::Entry& entry = DataFolder::Declare({
        .path = "*.dat",
        .holds = "the local copies of what the backend read last: the team and its chat, the boards, the cups' and "
                 "team events' groups, the level pass's board",
        .writer = "the game, after each read from the backend",
        .maxBytes = int64_t{8} << 20,
        .missing = "read again from the backend when next shown; offline, the windows show no board",
        .damaged = "set aside (one that does not parse is only left unread), then as when missing",
        .unwritable = "the copy is not kept, and the next read writes it again",
    });
    return entry;
}

namespace {

// Declared with the rest of the table, not at its first use.
[[maybe_unused]] const DataFolder::Entry& kDeclared = OnlineCacheFile();

// At exactly its age an entry still counts.
bool IsFresh(int64_t storedAt, int64_t age) { return TimeU::Now() - storedAt <= age; }

// A key with no stored time counts as stale, so data without its time is not handed out unless the
// caller forces it.
template <class Map, class Key>
bool IsFreshIn(const Map& times, const Key& key, int64_t age) {
    const int64_t* storedAt = times.Find(key);
    return storedAt && IsFresh(*storedAt, age);
}

std::string PathOf(const char* fileName) { return Os::DataFolder() + "/" + fileName; }

template <class Cache>
void SaveFile(const Cache& cache, const char* fileName, std::string_view log) {
    try {
        const std::string text = Json::Write(cache);
        // An empty text is not written, which leaves the file from the last save in place.
        if (text.empty()) return;
        DebugEx::LogError(log);
        DataFolder::Write(OnlineCacheFile(), PathOf(fileName), text, Files::Sync::Fast);
    } catch (const std::exception&) {
        // The next save writes the whole file again.
    }
}

// A file that is missing, empty, unparsable or throws while being read gives a default-built
// cache. Callers therefore get a usable object either way and cannot tell a failed load from a
// first start.
template <class Cache>
Cache LoadFile(const char* fileName) {
    try {
        if (const std::optional<std::string> text = DataFolder::Read(OnlineCacheFile(), PathOf(fileName));
            text && !text->empty())
            if (std::optional<Cache> cache = Json::Read<Cache>(*text)) return std::move(*cache);
    } catch (const std::exception&) {
    }
    return {};
}

// The pointer leads into the cache itself, not to a copy: a later Set call changes what it shows,
// and ResetLadderRankData leaves a ladder pointer dangling. A stale list is hidden but stays
// stored.
template <class List>
List* FreshList(std::optional<List>& list, int64_t storedAt, int64_t age) {
    return list && IsFresh(storedAt, age) ? &*list : nullptr;
}

// With isOnlySave the list is replaced but keeps its old time. A list changed on this device thus
// still expires when the last real read does, rather than putting off the next one.
template <class List>
void StoreList(std::optional<List>& target, int64_t& storedAt, const List& list, bool isOnlySave) {
    target = list;
    if (!isOnlySave) storedAt = TimeU::Now();
}

}

// ---- the own team and the chat ----

TeamData* TeamLocalData::GetCurTeamData(int teamId, bool isForce) {
    // isForce skips the age check alone: a team that was never stored still gives null.
    TeamData* team = teamDict.Find(teamId);
    if (!team) return nullptr;
    if (!isForce && !IsFreshIn(teamTimeDict, teamId, FirebaseDbMgr::updateCurTeamDataCd)) return nullptr;
    return team;
}

std::optional<std::vector<ChatMessage>> TeamLocalData::GetChatMsg(int teamId, bool isForceLoad) {
    const std::vector<ChatMessage>* chat = chatDict.Find(teamId);
    if (!chat) return std::nullopt;
    if (!isForceLoad && !IsFreshIn(chatTimeDict, teamId, FirebaseDbMgr::updateTeamChatCd)) return std::nullopt;
    // The answer is a copy of the newest kShownMessages, taken from the end in their stored order.
    // With three messages too many, the first three are left out, while chatDict keeps them all.
    if (chat->size() <= size_t(kShownMessages)) return *chat;
    return std::vector<ChatMessage>(chat->end() - kShownMessages, chat->end());
}

void TeamLocalData::SetCurTeamData(const TeamData& teamData) {
    DebugEx::LogError("设置团队信息 缓存数据");
    TeamData fresh = teamData;
    if (const TeamData* stored = teamDict.Find(teamData.id)) {
        // The database's copy of a member can lag behind that member's device: keep the highest level seen.
        for (const auto& [storedKey, storedWire] : stored->members) {
            // A stored level of 120 against an incoming 118 puts the whole stored member text
            // back, not just the level; at equal levels the incoming text stays. Members absent
            // from the incoming team are not brought back, since the inner loop only changes
            // entries that it already has.
            const TeamMemberData before(storedKey, storedWire);
            for (auto& [key, wire] : fresh.members)
                if (PlayerData::GetAccountId_DB(key) == before.id && TeamMemberData(key, wire).lv < before.lv)
                    wire = storedWire;
        }
    }
    teamDict[teamData.id] = std::move(fresh);
    teamTimeDict[teamData.id] = TimeU::Now();
    SaveTeamLocalData();
}

void TeamLocalData::SetCurChatMsg(int teamId, const std::vector<ChatMessage>& msgList) {
    DebugEx::LogError("设置聊天信息 缓存数据");
    chatDict[teamId] = msgList;
    chatTimeDict[teamId] = TimeU::Now();
    // One call can add one team at most, so one removal per call is enough. The team whose chat
    // was stored longest ago goes, and its time and messages go together to keep both maps in
    // step.
    if (chatTimeDict.size() > size_t(kChatTeams)) {
        const auto oldest = std::ranges::min_element(chatTimeDict, {}, [](const auto& entry) { return entry.second; });
        // The number is copied out first because erasing the entry invalidates the iterator.
        const int oldestTeam = oldest->first;
        if (oldestTeam > 0) {
            chatTimeDict.erase(oldestTeam);
            chatDict.erase(oldestTeam);
        }
    }
    SaveTeamLocalData();
}

void TeamLocalData::SaveTeamLocalData() const { SaveFile(*this, kFileName, "保存 缓存数据"); }

// ---- boards ----

int64_t RankLocalData::GetRankUpdateCd(int64_t lastUpdateTime) {
    // The answer is how long a list read at lastUpdateTime stays fresh. Without a ladder end time,
    // or from two hours after the start on, that is four hours.
    constexpr int64_t kLong = 4 * TimeU::kMsPerHour;
    const int64_t end = PlayerData::GetLadderData().LadderEndTime;
    if (end < 1) return kLong;
    // The ladder's start is taken as seven days before its end. A read from before the start
    // counts as made at the start, so it gets five minutes.
    const int64_t into = std::max<int64_t>(0, lastUpdateTime - (end - 7 * TimeU::kMsPerDay));
    // A list lasts until the next mark after its read. Read 12 minutes in, it is past the 5-minute
    // mark and gets 30 - 12 = 18 minutes; read at exactly 30 minutes, it gets 30 more, up to the
    // one-hour mark.
    for (const int64_t mark :
         {5 * TimeU::kMsPerMinute, 30 * TimeU::kMsPerMinute, TimeU::kMsPerHour, 2 * TimeU::kMsPerHour})
        if (into < mark) return mark - into;
    return kLong;
}

// The two ladder boards work out their limit from their own read time, so they can expire at
// different moments; the player and team boards below use the fixed updateRankCd.
LadderRankListData* RankLocalData::GetLocalLadderRank() {
    return FreshList(ladderLocalRankList, ladderLocalTime, GetRankUpdateCd(ladderLocalTime));
}
LadderRankListData* RankLocalData::GetGlobalLadderRank() {
    return FreshList(ladderGlobalRankList, ladderGlobalTime, GetRankUpdateCd(ladderGlobalTime));
}
UserRankListData* RankLocalData::GetLocalUserRank() {
    return FreshList(userLocalRankList, userLocalTime, FirebaseDbMgr::updateRankCd);
}
UserRankListData* RankLocalData::GetGlobalUserRank() {
    return FreshList(userGlobalRankList, userGlobalTime, FirebaseDbMgr::updateRankCd);
}
TeamRankListData* RankLocalData::GetLocalTeamRank() {
    return FreshList(teamLocalRankList, teamLocalTime, FirebaseDbMgr::updateRankCd);
}
TeamRankListData* RankLocalData::GetGlobalTeamRank() {
    return FreshList(teamGlobalRankList, teamGlobalTime, FirebaseDbMgr::updateRankCd);
}
TeamRecommendationListData* RankLocalData::GetTeamRecommendationList() {
    return FreshList(teamRecommenationList, teamRecommenationTime, FirebaseDbMgr::updateTeamRecommendationCd);
}
// This is the time gone by since the last stamped read, not the time left to wait. After
// ResetLadderRankData it is huge, because the stored time is then -1.
int64_t RankLocalData::GetCurGlobalLadderRankCd() const { return TimeU::Now() - ladderGlobalTime; }
int64_t RankLocalData::GetCurGlobalUserRankCd() const { return TimeU::Now() - userGlobalTime; }

void RankLocalData::SetLocalLadderRank(const LadderRankListData& list, bool isOnlySave) {
    DebugEx::LogError("设置本地天梯榜 缓存数据");
    StoreList(ladderLocalRankList, ladderLocalTime, list, isOnlySave);
    SaveRankLocalData();
}
void RankLocalData::SetGlobalLadderRank(const LadderRankListData& list, bool isOnlySave) {
    DebugEx::LogError("设置全球天梯榜 缓存数据");
    StoreList(ladderGlobalRankList, ladderGlobalTime, list, isOnlySave);
    SaveRankLocalData();
}
void RankLocalData::SetLocalUserRank(const UserRankListData& list, bool isOnlySave) {
    DebugEx::LogError("设置本地玩家排行榜 缓存数据");
    StoreList(userLocalRankList, userLocalTime, list, isOnlySave);
    SaveRankLocalData();
}
void RankLocalData::SetGlobalUserRank(const UserRankListData& list, bool isOnlySave) {
    DebugEx::LogError("设置全球玩家排行榜 缓存数据");
    StoreList(userGlobalRankList, userGlobalTime, list, isOnlySave);
    SaveRankLocalData();
}
// Team boards and recommendations have no save-only form: storing them restarts their age each
// time.
void RankLocalData::SetLocalTeamRank(const TeamRankListData& list) {
    DebugEx::LogError("设置本地团队排行榜 缓存数据");
    StoreList(teamLocalRankList, teamLocalTime, list, false);
    SaveRankLocalData();
}
void RankLocalData::SetGlobalTeamRank(const TeamRankListData& list) {
    DebugEx::LogError("设置全球团队排行榜 缓存数据");
    StoreList(teamGlobalRankList, teamGlobalTime, list, false);
    SaveRankLocalData();
}
void RankLocalData::SetTeamRecommendationList(const TeamRecommendationListData& list) {
    DebugEx::LogError("设置推荐团队 缓存数据");
    StoreList(teamRecommenationList, teamRecommenationTime, list, false);
    SaveRankLocalData();
}

// Saving at once keeps the old ladder's lists from coming back out of the file at the next start.
void RankLocalData::ResetLadderRankData() {
    ladderLocalTime = ladderGlobalTime = -1;
    ladderLocalRankList.reset();
    ladderGlobalRankList.reset();
    SaveRankLocalData();
}

void RankLocalData::SaveRankLocalData() const { SaveFile(*this, kFileName, "保存 排行榜缓存数据"); }

// ---- other teams and players ----

TeamData* TeamAndPlayerInfoData::GetTeamData(int teamId, bool isForce) {
    TeamData* team = teamDict.Find(teamId);
    if (!team || (!isForce && !IsFreshIn(teamTimeDict, teamId, FirebaseDbMgr::updateTeamDataCd))) return nullptr;
    return team;
}

std::optional<ValueMap> TeamAndPlayerInfoData::GetPlayerProfileData(const std::string& playerId) {
    const ValueMap* profile = playerDict.Find(playerId);
    // There is no forced read here: an expired profile is withheld even though it is still in
    // playerDict.
    if (!profile || !IsFreshIn(playerTimeDict, playerId, FirebaseDbMgr::updateUserDataCd)) return std::nullopt;
    return *profile;
}

// Replaces the stored team outright, without the level comparison that SetCurTeamData makes for
// the own team, and writes no file.
void TeamAndPlayerInfoData::SetTeamData(const TeamData& teamData) {
    teamDict[teamData.id] = teamData;
    teamTimeDict[teamData.id] = TimeU::Now();
}

void TeamAndPlayerInfoData::SetPlayerProfileData(const std::string& playerId, const ValueMap& record) {
    playerDict[playerId] = record;
    playerTimeDict[playerId] = TimeU::Now();
}

// ---- loading ----

namespace FirebaseDbMgr {
namespace {

std::optional<TeamLocalData> teamCache;
std::optional<RankLocalData> rankCache;
std::optional<TeamAndPlayerInfoData> infoCache;

}

TeamLocalData& teamLocalData() {
    if (!teamCache) LoadTeamLocalData();
    return *teamCache;
}

RankLocalData& rankLocalData() {
    if (!rankCache) LoadRankLocalData();
    return *rankCache;
}

TeamAndPlayerInfoData& teamAndPlayerInfoData() {
    // Starts empty on every run, since this cache has no file to load.
    if (!infoCache) infoCache.emplace();
    return *infoCache;
}

void LoadTeamLocalData() {
    // A second load would overwrite what has been stored in memory since the first, including
    // anything a failed save left out of the file.
    if (teamCache) return;
    teamCache = LoadFile<TeamLocalData>(TeamLocalData::kFileName);
    // Runs after teamCache is filled, so a handler that calls teamLocalData() gets the loaded
    // cache instead of starting the load again.
    OnTeamLocalDataLoaded();
}

void LoadRankLocalData() {
    if (rankCache) return;
    rankCache = LoadFile<RankLocalData>(RankLocalData::kFileName);
}

}
