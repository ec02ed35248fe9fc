// The player's public record and its copies for the boards, and the six boards: teams, players and the ladder, for
// the world and for the player's region. The player's own row always shows the player as now.
#include "engine/core/Json.h"
#include "engine/core/Strings.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/FirebaseMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/QVConst.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/ladder/LadderData.h"
#include "game/events/level_pass/LevelPassData.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/online/TeamBackend.h"
#include "game/online/TeamCaches.h"
#include "game/player/PlayerData.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamRecords.h"
#include "services/documents/DocumentDatabase.h"
#include "services/realtime/RealtimeDatabase.h"
#include "services/rules/WireNames.h"

#include <algorithm>

namespace FirebaseDbMgr {

using TeamBackend::OwnKey;
using TeamBackend::OwnTeamId;

namespace {

// A board keeps at most this many rows. The cut comes after sorting, so the lowest go, and the
// player's own row can be among them.
constexpr size_t kMaxRows = 300;

std::string OwnTeamText() {
    const PlayerTeamData& team = PlayerData::GetTeamData();
    return TeamWire::TeamText(team.TeamId, team.TeamName, team.TeamBadge);
}

// Country codes below 1 are raised to 1, so a player with no usable code shares the board of
// region 1 and a board name never ends in zero or a negative number.
std::string Region() { return std::to_string(std::max(PlayerData::RemoteCountryCode(), 1)); }

// Names a ladder by the day it ends, as one number of year, month and day: the fifth of March
// gives the year followed by 0305. The offset is in milliseconds and is added before the date is
// taken, so month and year ends carry over properly.
std::string LadderIssue(int64_t offset = 0) {
    const DateTime end = DateTime::FromStamp(PlayerData::GetLadderData().LadderEndTime + offset);
    return std::to_string(end.Year() * 10000 + end.Month() * 100 + end.Day());
}

// Holds the fields that the public record, the player board row and the ladder row have in common.
// Callers add level, keys, region and team themselves, because the ladder row puts other figures
// there.
ValueMap ProfileOf() {
    return {{WireNames::Record::kName, TeamBackend::NameOthersRead()},
            {WireNames::Record::kHead, PlayerData::HeadIconId()},
            {WireNames::Record::kBorder, PlayerData::HeadBorderId()},
            {WireNames::Record::kNameStyle, PlayerData::NameStyleId()},
            {WireNames::Record::kBadge, PlayerData::BadgeId()}};
}

// Higher level comes first, then more keys, then the name in ascending order: level 50 with 3 keys
// stands above level 50 with 2, and both above level 49 with 90. Rows equal in all three keep the
// order they came in.
void SortPlayers(std::vector<UserRankData>& rows) {
    std::ranges::stable_sort(rows, [](const UserRankData& a, const UserRankData& b) {
        if (a.lv != b.lv) return a.lv > b.lv;
        if (a.key != b.key) return a.key > b.key;
        return a.name < b.name;
    });
    if (rows.size() > kMaxRows) rows.resize(kMaxRows);
}

// Higher score comes first and equal scores go by name. Places are read as indexes into this
// order, so a list must pass through here before anyone asks for a place.
void SortLadder(std::vector<LadderRankData>& rows) {
    std::ranges::stable_sort(rows, [](const LadderRankData& a, const LadderRankData& b) {
        if (a.score != b.score) return a.score > b.score;
        return a.name < b.name;
    });
    if (rows.size() > kMaxRows) rows.resize(kMaxRows);
}

// Takes the player's rows out and puts one made now in.
template <class Row>
void RenewOwnRow(std::vector<Row>& rows) {
    const std::string own = OwnKey();
    std::erase_if(rows, [&own](const Row& row) { return row.id == own; });
    // The new row goes to the end whatever its figures, so the list is out of order until the
    // caller sorts it again.
    rows.emplace_back(own, "");
}

// Answers a place counted from 0, or -1 when the player has no row, which also happens when
// sorting cut the row off beyond the limit.
template <class Row>
int IndexOfOwn(const std::vector<Row>& rows) {
    const auto found = std::ranges::find(rows, OwnKey(), &Row::id);
    return found == rows.end() ? -1 : int(found - rows.begin());
}

// The player's place on a ladder board. A server's board ranks its one player first; in the game alone, whose own
// databases hold every board, a board that holds nobody else ranks them against no one: -1, and its place pays no
// prize.
int PlaceAmongOthers(const std::vector<LadderRankData>& rows) {
    // The rows must be sorted already, since the place is an index. With the player alone in the
    // list the answer is 0 if a server draws the groups and -1 if not; one other row is enough to
    // make both cases count alike.
    const std::string own = OwnKey();
    if (!FirebaseMgr::ServerDrawsGroups() &&
        std::ranges::none_of(rows, [&own](const LadderRankData& row) { return row.id != own; }))
        return -1;
    return IndexOfOwn(rows);
}

// The pointer leads into the document passed in, so it is good only as long as that document
// lives. Null stands for a document that does not exist, one without the rows field, or one where
// that field is not a map.
const ValueMap* EntriesMap(const Document& document) {
    const Value* entries = document.fields.Find(WireNames::kBoardRows);
    return document.exists && entries && entries->IsMap() ? &entries->AsMap() : nullptr;
}

// Adds a ladder board's rows, the player's own once however often the board holds it; answers whether it was there.
bool AddLadderRows(const ValueMap& entries, std::vector<LadderRankData>& rows) {
    bool hasOwn = false;
    for (const auto& [key, text] : entries) {
        LadderRankData row(key, TeamWire::Text(text));
        // The exchange answers false for the first own row, which is kept, and true for every
        // later one, which is skipped. Ids are compared rather than map keys, because the row
        // decides its own id when it is built.
        if (row.id == OwnKey() && std::exchange(hasOwn, true)) continue;
        rows.push_back(std::move(row));
    }
    return hasOwn;
}

// ---- the boards of each kind, global or regional ----

struct TeamBoard {
    // This flag picks the document, the cache slot and the log text, so one loading routine serves
    // both boards. The two board types further down work the same way.
    bool isGlobal;
    std::string Document() const { return isGlobal ? WireNames::kTeamBoard : WireNames::kTeamRegionBoard + Region(); }
    TeamRankListData* Cached() const {
        return isGlobal ? rankLocalData().GetGlobalTeamRank() : rankLocalData().GetLocalTeamRank();
    }
    void Store(const TeamRankListData& list) const {
        isGlobal ? rankLocalData().SetGlobalTeamRank(list) : rankLocalData().SetLocalTeamRank(list);
    }
    const char* CacheLog() const { return isGlobal ? "获取全球团队排行榜 缓存数据" : "获取本地团队排行榜 缓存数据"; }
};

// A cached board is answered at once, before this function returns; otherwise the callback runs
// when the read ends. Its flag tells the two apart. Without a database, or when the read gives no
// usable board, the callback does not run.
void GetTeamRanks(TeamBoard board, Callback<const TeamRankListData&, bool> callback) {
    if (TeamRankListData* cached = board.Cached()) {
        DebugEx::LogError(board.CacheLog());
        // The callback gets a copy, so a callback that stores or renews the cached board cannot
        // change the list while it is being read.
        const TeamRankListData copy = *cached;
        return callback(copy, true);
    }
    DocumentDatabase* documents = Documents();
    if (!documents) return;
    documents->Get(DbPath(WireNames::PathOf({"", WireNames::kTeamData})).Child(board.Document()),
                   Unowned([board, callback](const Result<Document>& read) {
                       if (!read.Ok() || !read.value.exists) return;
                       const Value* entries = read.value.fields.Find(WireNames::kBoardRows);
                       // Team rows come as an ordered list, unlike the maps of the player and
                       // ladder boards. They are kept in the order received, with no sorting and
                       // no row added for the player's own team.
                       if (!entries || !entries->IsList()) return;
                       TeamRankListData list;
                       for (const Value& entry : entries->AsList()) list.entries.push_back(TeamWire::Text(entry));
                       board.Store(list);
                       callback(list, false);
                   }));
}

struct UserBoard {
    bool isGlobal;
    std::string Document() const {
        return isGlobal ? WireNames::kPlayerBoard : WireNames::kPlayerRegionBoard + Region();
    }
    UserRankListData* Cached() const {
        return isGlobal ? rankLocalData().GetGlobalUserRank() : rankLocalData().GetLocalUserRank();
    }
    void Store(const UserRankListData& list, bool isOnlySave) const {
        isGlobal ? rankLocalData().SetGlobalUserRank(list, isOnlySave)
                 : rankLocalData().SetLocalUserRank(list, isOnlySave);
    }
    const char* CacheLog() const { return isGlobal ? "获取全球玩家排行榜 缓存数据" : "获取本地玩家排行榜 缓存数据"; }
};

// Forcing skips the cache and reads the document again. The callback's first flag says whether the
// list came from the cache; the second is false on both paths here.
void GetUserRanks(UserBoard board, bool isForce, Callback<const UserRankListData&, bool, bool> callback) {
    if (UserRankListData* cached = isForce ? nullptr : board.Cached()) {
        DebugEx::LogError(board.CacheLog());
        // The cached list itself is changed, since the player may have gained levels or keys after
        // it was stored. Sorting has to follow, and the thresholds come last because they are read
        // from the first and last rows.
        RenewOwnRow(cached->entries);
        SortPlayers(cached->entries);
        SetUserRankLastScore(cached->entries);
        const UserRankListData copy = *cached;
        return callback(copy, true, false);
    }
    DocumentDatabase* documents = Documents();
    if (!documents) return;
    documents->Get(DbPath(WireNames::PathOf({"", WireNames::kTeamData})).Child(board.Document()),
                   Unowned([board, callback](const Result<Document>& read) {
                       if (!read.Ok()) return;
                       const ValueMap* entries = EntriesMap(read.value);
                       if (!entries) return;
                       UserRankListData list;
                       const std::string own = OwnKey();
                       bool hasOwn = false;
                       for (const auto& [key, text] : *entries) {
                           UserRankData row(key, TeamWire::Text(text));
                           // Rows of others more than one level above the highest level this game
                           // knows are dropped: with a highest level of 500, 501 stays and 502
                           // goes. The player's own row is exempt from that check and is kept
                           // once.
                           if (row.id == own) {
                               if (std::exchange(hasOwn, true)) continue;
                           } else if (row.lv > GameMgr::maxLevelId_real() + 1) {
                               continue;
                           }
                           list.entries.push_back(std::move(row));
                       }
                       // A player the board does not hold still gets a row, and the sort then
                       // finds its place or cuts it off.
                       if (!hasOwn) list.entries.emplace_back(own, "");
                       SortPlayers(list.entries);
                       // The sync puts fresher figures of team mates into this list, with 1 for
                       // the world board and 2 for the regional one. When it answers true it has
                       // already sorted the list, updated the thresholds and stored it; only on
                       // false is that left to do here.
                       if (!SyncTeamMemberDataToRankData(board.isGlobal ? 1 : 2, &list)) {
                           SetUserRankLastScore(list.entries);
                           board.Store(list, false);
                       }
                       callback(list, false, false);
                   }));
}

struct LadderBoard {
    bool isGlobal;
    std::string Document() const {
        return isGlobal ? WireNames::kLadderBoard : WireNames::kLadderRegionBoard + Region();
    }
    LadderRankListData* Cached() const {
        return isGlobal ? rankLocalData().GetGlobalLadderRank() : rankLocalData().GetLocalLadderRank();
    }
    void Store(const LadderRankListData& list) const {
        isGlobal ? rankLocalData().SetGlobalLadderRank(list, false) : rankLocalData().SetLocalLadderRank(list, false);
    }
    // A reference to the shared place, so loading a board can write it directly and the world and
    // regional places stay apart.
    int& Rank() const { return isGlobal ? ActivityMgr::LadderGlobalRank : ActivityMgr::LadderLocalRank; }
    const char* CacheLog() const { return isGlobal ? "获取全球天梯榜 缓存数据" : "获取本地天梯榜 缓存数据"; }
};

// The thresholds are updated before the callback, so it already sees the new ones. The tier counts
// are set after it, so a callback that reads them finds those of the previous list.
void Publish(LadderBoard board, const LadderRankListData& list,
             const Callback<const LadderRankListData&, bool, bool>& callback, bool fromCache) {
    SetLadderRankLastScore(list.entries);
    callback(list, fromCache, false);
    ActivityMgr::SetLadderRankTierCounts(board.isGlobal, list.entries);
}

// The failure callback runs when there is no database or the read fails. A board that does not
// exist yet is not a failure: it gives a list with the player alone.
void GetLadderRanks(LadderBoard board, bool isForce, Callback<const LadderRankListData&, bool, bool> callback,
                    Callback<> loadFailCallback) {
    if (LadderRankListData* cached = isForce ? nullptr : board.Cached()) {
        DebugEx::LogError(board.CacheLog());
        RenewOwnRow(cached->entries);
        SortLadder(cached->entries);
        // The place is set before publishing because the callback may read it, and after sorting
        // because it is an index.
        board.Rank() = PlaceAmongOthers(cached->entries);
        const LadderRankListData copy = *cached;
        return Publish(board, copy, callback, true);
    }
    DocumentDatabase* documents = Documents();
    if (!documents) return loadFailCallback();
    documents->Get(DbPath(WireNames::PathOf({"", WireNames::kRanks, WireNames::kLadderBoards, LadderIssue()}))
                       .Child(board.Document()),
                   Unowned([board, callback, loadFailCallback](const Result<Document>& read) {
                       if (!read.Ok()) return loadFailCallback();
                       // The old place is cleared as soon as the read succeeds, so a board that
                       // turns out not to exist leaves -1 and not the place from an earlier list.
                       board.Rank() = -1;
                       LadderRankListData list;
                       if (!read.value.exists) {
                           // This one-row list is published but not stored, so it does not stand
                           // in the cache for a board that may appear later, and the next call can
                           // ask again.
                           list.entries.emplace_back(OwnKey(), "");
                           Publish(board, list, callback, false);
                           return ObserverMgr::notifyObserver("Ladder_RankDataUpdate");
                       }
                       const ValueMap* entries = EntriesMap(read.value);
                       if (!entries) return;
                       // The order from here matters: the own row must be in before the sort, the
                       // sort before the place, and the place and the cache must be set before the
                       // callback and the observers hear of it.
                       if (!AddLadderRows(*entries, list.entries)) list.entries.emplace_back(OwnKey(), "");
                       SortLadder(list.entries);
                       board.Rank() = PlaceAmongOthers(list.entries);
                       board.Store(list);
                       Publish(board, list, callback, false);
                       ObserverMgr::notifyObserver("Ladder_RankDataUpdate");
                   }));
}

}

// ---- the public record ----

void CheckLvAndKeys(int& lv, int& key) {
    lv = PlayerData::MaxUnlockLevelId_real();
    key = PlayerData::GetLevelPassData().KeyCount;
}

void GetUserPublicRecord(const std::string& playerId, Callback<bool, const ValueMap&> callback) {
    RealtimeDatabase* database = DatabaseRef();
    const std::string key = PlayerData::GetAccountId_DB(playerId);
    // A missing database or an id that gives no account key is answered with false at once, and no
    // read is started.
    if (!database || !TeamBackend::IsAccountKey(key)) return callback(false, {});
    // Each part is read by itself: the record as a whole holds the mailboxes too, which are not for others.
    static constexpr std::pair<const char*, const char*> kParts[] = {
        {WireNames::Record::kName, "kNameStr"},
        {WireNames::Record::kHead, "kHeadIconId"},
        {WireNames::Record::kBorder, "kHeadBorderId"},
        {WireNames::Record::kNameStyle, "kNameStyleId"},
        {WireNames::Record::kBadge, "kBadgeId"},
        {WireNames::Record::kRegion, "kRemoteCountryCode"},
        {WireNames::Record::kLevel, "kCurrentLevelId"},
        {WireNames::Record::kKeys, WireNames::Record::kKeys},
        {WireNames::Record::kTeam, WireNames::Record::kTeam}};
    // The count starts at the number of parts, and each answer, good or bad, takes one off. The
    // answer that brings it to zero builds the result, so the callback runs once and the order of
    // the answers does not matter.
    struct Gathered {
        size_t left = std::size(kParts);
        bool isAnyRead = false;
        ValueMap record;
    };
    // The reads finish after this function has returned, so they hold the gathered state together
    // and the last one frees it.
    const auto gathered = std::make_shared<Gathered>();
    for (const auto& [part, saveKey] : kParts) {
        database->Get(TeamBackend::UserNode(key).Child(part),
                      Unowned([callback, gathered, saveKey](const Result<Snapshot>& read) {
                          // A part that failed or is empty is simply left out of the record. The
                          // caller hears true if at least one part was read, so it must expect
                          // missing fields even then.
                          if (read.Ok() && !read.value.value.IsNull()) {
                              gathered->isAnyRead = true;
                              gathered->record[saveKey] = read.value.value;
                          }
                          if (--gathered->left > 0) return;
                          ValueMap& record = gathered->record;
                          // The team text is id_name_badge.
                          const Value team = record.ValueOr(WireNames::Record::kTeam, Value());
                          // A team name may itself hold underscores, so the first piece is the id,
                          // the last the badge, and everything between is joined again:
                          // 12_red_fox_3 gives id 12, name red_fox and badge 3.
                          const std::vector<std::string> parts =
                              team.IsText() ? Strings::Split(team.AsText(), '_') : std::vector<std::string>();
                          // Both ends are checked to be decimal before they are converted, because
                          // std::stoi throws on text that is not a number. A text that fails gives
                          // a record without team data.
                          if (parts.size() >= 3 && TeamBackend::IsDecimalId(parts.front()) &&
                              TeamBackend::IsDecimalId(parts.back())) {
                              const std::vector<std::string> name(parts.begin() + 1, parts.end() - 1);
                              record["kTeamData"] = Json::Print(ValueMap{{"TeamId", std::stoi(parts.front())},
                                                                         {"TeamName", Strings::Join(name, "_")},
                                                                         {"TeamBadge", std::stoi(parts.back())}});
                          }
                          // The raw team text is removed whether or not it could be taken apart,
                          // so callers find a team under kTeamData or not at all.
                          record.erase(WireNames::Record::kTeam);
                          callback(gathered->isAnyRead, record);
                      }));
    }
}

// Makes up to three separate writes: the player's record, the row for the player board and the row
// for the ladder. The callback belongs to the first alone and runs only if that write, or its
// second try, succeeds.
void UpdateUserDataInfoToDatabase(Callback<> callback, bool isAddLadderItem) {
    // In development mode nothing is written unless both debug switches are on.
    if (DebugMgr::IsDevMode() && !(QVConst::DebugTeam && QVConst::DebugUserDataUpload)) return;
    RealtimeDatabase* database = DatabaseRef();
    if (!database) return;
    int lv = 0, key = 0;
    CheckLvAndKeys(lv, key);
    // This map serves the record and the player board. The name may be taken out of the record's
    // copy below, while the board row keeps it.
    ValueMap record = ProfileOf();
    record[WireNames::Record::kLevel] = lv;
    record[WireNames::Record::kKeys] = key;
    record[WireNames::Record::kRegion] = PlayerData::RemoteCountryCode();
    record[WireNames::Record::kTeam] = OwnTeamText();
    // The server stores no name that a mate holds, nor one that no name may be, and would refuse the rest with it: the
    // level and keys go without the name then, the one the record holds staying. A mate who took it since the team was
    // read is found out by the refusal.
    ValueMap own = record;
    const std::string name = PlayerData::NameStr();
    if (WireNames::NameFaultOf(name) != WireNames::NameFault::None || TeamBackend::IsNameOfAMate(name))
        own.erase(WireNames::Record::kName);
    database->UpdateChildren(TeamBackend::UserNode(OwnKey()), own, Unowned([callback, own](const Status& written) {
                                 if (written.Ok()) return callback();
                                 ValueMap rest = own;
                                 // A second try is made only when the server refused the write and
                                 // the name was still in it. Erasing answers 0 when the name had
                                 // already been left out, so the same fields are not sent twice
                                 // and there is no third try.
                                 if (!written.Refused() || !rest.erase(WireNames::Record::kName)) return;
                                 // The database is asked for again, since this answer comes later
                                 // and the pointer from before may no longer hold.
                                 if (RealtimeDatabase* again = DatabaseRef())
                                     again->UpdateChildren(TeamBackend::UserNode(OwnKey()), rest,
                                                           Unowned([callback](const Status& retried) {
                                                               if (retried.Ok()) callback();
                                                           }));
                             }));
    const int level = PlayerData::MaxUnlockLevelId();
    // The board row is written only if the player could appear there. With a lowest known level of
    // 120, level 120 is sent and 119 is not. While no board has been seen, the last hundred levels
    // count: with a highest level of 500, that is from 400 up.
    const bool ranks =
        localUserRankLastScore >= 1 ? level >= localUserRankLastScore : level >= GameMgr::maxLevelId_real() - 100;
    if (ranks) database->UpdateChildren(DbPath(WireNames::kUserRankData).Child(OwnKey()), record, {});

    const LadderData& ladder = PlayerData::GetLadderData();
    // A count equal to the lowest known ladder score is still sent, as ties go by name. A
    // threshold of 0, before any board is known, lets every count that is not negative through.
    if (!isAddLadderItem || ladder.LadderItemCount < localLadderRankLastScore) return;
    // The row's path is built from the end time, so without this check items would be written to a
    // ladder that is already over.
    if (ladder.LadderEndTime <= TimeU::Now()) return;
    ValueMap entry = ProfileOf();
    entry[WireNames::Record::kRegion] = PlayerData::RemoteCountryCode();
    // In a ladder row the level field carries the tier, not the player's level.
    entry[WireNames::Record::kLevel] = ladder.LadderTierId;
    entry[WireNames::Record::kLadderItems] = ladder.LadderItemCount;
    entry[WireNames::Record::kTeam] = OwnTeamText();
    database->UpdateChildren(DbPath(WireNames::kLadderRows).Child(LadderIssue()).Child(OwnKey()), std::move(entry), {});
}

// Sends the public rows if asked, then brings the player's own entry in the team up to date and
// sends that. Without a team, or with one whose members are not loaded, the second half is left
// out.
void UpdateUserData(bool isUpdateRank, bool isAddLadderItem) {
    if (isUpdateRank) UpdateUserDataInfoToDatabase({}, isAddLadderItem);
    TeamData* team = myTeamData();
    if (!team || team->members.empty()) return;
    const std::string own = OwnKey();
    // The entry is taken by reference because each member is held as packed text: it is unpacked,
    // changed and packed back into the same place, and the team update that follows works from
    // that.
    for (auto& [key, wire] : team->members) {
        TeamMemberData member(key, wire);
        if (member.id != own) continue;
        // Taking the profile overwrites the name, so the one the team holds is kept first, to be
        // put back if a mate has the new one.
        const std::string stored = member.name;
        member.TakePlayersProfile();
        // A name a mate holds stays off the team's document, which would refuse the level and keys with it.
        if (TeamBackend::IsNameOfAMate(member.name)) member.name = stored;
        CheckLvAndKeys(member.lv, member.key);
        member.helps = PlayerData::HelpsMadeWeeklyCount();
        wire = member.ToServerString();
        break;
    }
    // The team's entry in the search goes from the document the merge leaves, with the player's new level and keys
    // and every member who joined since this game last read the team: the server takes the entry only as the team
    // document holds it.
    UpdateTeamData(own, Unowned([] { UpdateTeamToDatabase(myTeamData()); }), nullptr, false);
}

// ---- boards ----

void GetGlobalTeamRanks(Callback<const TeamRankListData&, bool> callback) { GetTeamRanks({true}, callback); }
void GetLoaclTeamRanks(Callback<const TeamRankListData&, bool> callback) { GetTeamRanks({false}, callback); }

void GetGlobalUserRanks(bool isForce, Callback<const UserRankListData&, bool, bool> callback) {
    GetUserRanks({true}, isForce, callback);
}
void GetLoaclUserRanks(bool isForce, Callback<const UserRankListData&, bool, bool> callback) {
    GetUserRanks({false}, isForce, callback);
}

void GetGlobalLadderRanks(bool isForce, Callback<const LadderRankListData&, bool, bool> callback,
                          Callback<> loadFailCallback) {
    GetLadderRanks({true}, isForce, callback, loadFailCallback);
}
void GetLoaclLadderRanks(bool isForce, Callback<const LadderRankListData&, bool, bool> callback,
                         Callback<> loadFailCallback) {
    GetLadderRanks({false}, isForce, callback, loadFailCallback);
}

// Reads the world board of the ladder that ends seven days after the current one. The list goes to
// the callback alone: it is not cached, sets no thresholds and tells no observers, since the
// current ladder still uses all of those.
void PreLoadNextGlobalLadderRanks(Callback<const LadderRankListData&, bool, bool> callback) {
    DocumentDatabase* documents = Documents();
    if (!documents) return;
    documents->Get(
        DbPath(WireNames::PathOf({"", WireNames::kRanks, WireNames::kLadderBoards, LadderIssue(7 * TimeU::kMsPerDay)}))
            .Child(WireNames::kLadderBoard),
        Unowned([callback](const Result<Document>& read) {
            if (!read.Ok()) return;
            // The place stays the ended week's until its claim: this answer may come after the week's own board,
            // and the claim pays what that board gave. The week turning takes its place from this list.
            LadderRankListData list;
            // A row made now would carry the items of the running ladder, so its score is set to 0
            // for a ladder the player has not entered yet.
            const auto ownRow = [] {
                LadderRankData row(OwnKey(), "");
                row.score = 0;
                return row;
            };
            if (!read.value.exists) {
                list.entries.push_back(ownRow());
                return callback(list, false, false);
            }
            const ValueMap* entries = EntriesMap(read.value);
            if (!entries) return;
            if (!AddLadderRows(*entries, list.entries)) list.entries.push_back(ownRow());
            SortLadder(list.entries);
            callback(list, false, false);
        }));
}

// Expects sorted rows, as it reads the first and the last. The world and regional boards share
// these two values, so the lower threshold of the two decides whether the player's row is worth
// sending.
void SetUserRankLastScore(const std::vector<UserRankData>& rows) {
    if (rows.empty()) return;
    const UserRankData& last = rows.back();
    int candidate = 0;
    // The player's own row says nothing about what others need to beat, so the one before it is
    // taken when it stands last. With fewer than three rows no threshold is drawn from such a
    // list.
    if (last.id == OwnKey())
        candidate = rows.size() >= 3 ? rows[rows.size() - 2].lv : 0;
    else
        candidate = last.Score();
    // The threshold only goes down once it is set: from 200, a board ending at 180 brings it to
    // 180, and a later one ending at 190 leaves it there.
    if (candidate > 0 && (localUserRankLastScore < 1 || localUserRankLastScore > candidate))
        localUserRankLastScore = candidate;
    const int top = rows.front().Score();
    if (top > 0 && top >= localUserRankFirstScore) localUserRankFirstScore = top;
}

// Works as the player version does, on ladder scores. The result decides whether the ladder row is
// sent when items are added.
void SetLadderRankLastScore(const std::vector<LadderRankData>& rows) {
    if (rows.empty()) return;
    const LadderRankData& last = rows.back();
    int candidate = 0;
    if (last.id == OwnKey())
        candidate = rows.size() >= 3 ? rows[rows.size() - 2].score : 0;
    else
        candidate = last.score;
    if (candidate > 0 && (localLadderRankLastScore < 1 || localLadderRankLastScore > candidate))
        localLadderRankLastScore = candidate;
    const int top = rows.front().score;
    if (top > 0 && top >= localLadderRankFirstScore) localLadderRankFirstScore = top;
}

// Carries the levels and keys of team mates into the player boards, since the team may hold newer
// ones. State 1 is the world board, 2 the regional one and 0 both; a list passed with 1 or 2 is
// worked on in place of the cached board. Answers true only if a row changed or was added.
bool SyncTeamMemberDataToRankData(int state, UserRankListData* rankData) {
    const PlayerTeamData& own = PlayerData::GetTeamData();
    if (own.TeamId <= 0) return false;
    const TeamData* team = teamLocalData().GetCurTeamData(own.TeamId, true);
    if (!team) return false;
    RankLocalData& cache = rankLocalData();
    UserRankListData* global = nullptr;
    UserRankListData* regional = nullptr;
    if (state == 0 || state == 1) global = state == 1 && rankData ? rankData : cache.GetGlobalUserRank();
    if (state == 0 || state == 2) regional = state == 2 && rankData ? rankData : cache.GetLocalUserRank();

    std::optional<UserRankData> bar;
    if (global) {
        std::erase_if(global->entries, [](const UserRankData& row) { return row.id == OwnKey(); });
        // The last row of the others is the mark a mate must pass. It is copied after the player's
        // row is out and before it is back in, and the copy stays valid while rows are added to
        // the list.
        if (!global->entries.empty()) bar = global->entries.back();
        global->entries.emplace_back(OwnKey(), "");
    }
    if (regional) RenewOwnRow(regional->entries);

    bool globalChanged = false, regionalChanged = false;
    const auto refresh = [](std::vector<UserRankData>& rows, const TeamMemberData& member, bool& changed) {
        bool matched = false;
        for (UserRankData& row : rows) {
            // Row ids are brought to the database form first, because the member ids are compared
            // in that form.
            if (PlayerData::GetAccountId_DB(row.id) != member.id) continue;
            matched = true;
            // Level and keys are taken together, so a row never mixes the two sources: a row at
            // level 50 with 10 keys and a member at 51 with 8 gives 51 with 8.
            if (row.lv < member.lv || row.key < member.key) {
                row.lv = member.lv;
                row.key = member.key;
                changed = true;
            }
        }
        // The answer is whether the member has a row, not whether it changed, so a mate whose row
        // is already up to date is not added again. The player's own row, put in above, keeps the
        // player from being added twice too.
        return matched;
    };
    for (const auto& [key, wire] : team->members) {
        const TeamMemberData member(key, wire);
        if (global && !refresh(global->entries, member, globalChanged)) {
            // A mate missing from the world board joins it when nobody else is there or when they
            // pass the mark: with a last row at level 300 and 20 keys, 300 with 21 joins. The
            // regional board only has its existing rows renewed.
            if (!bar || (member.lv >= bar->lv && member.key > bar->key)) {
                global->entries.emplace_back(own, member);
                globalChanged = true;
            }
        }
        if (regional) refresh(regional->entries, member, regionalChanged);
    }
    // A list handed in is stored even if no mate changed it, because it is newly loaded. A cached
    // board is stored again only after a change.
    const bool given = rankData != nullptr;
    if (global) {
        // Sorting is needed even without a change, as the player's row was put at the end. It also
        // cuts off rows that the added mates pushed past the limit.
        SortPlayers(global->entries);
        SetUserRankLastScore(global->entries);
        if (given || globalChanged) cache.SetGlobalUserRank(*global, true);
    }
    if (regional) {
        SortPlayers(regional->entries);
        SetUserRankLastScore(regional->entries);
        if (given || regionalChanged) cache.SetLocalUserRank(*regional, true);
    }
    // Observers are told only of real changes, and the false answer lets the caller finish storing
    // the list itself.
    if (!globalChanged && !regionalChanged) return false;
    ObserverMgr::notifyObserver("Team_MemberDataToRank");
    return true;
}

}
