// The level pass's leaderboard: once a season the player draws a place in a subgroup of 20 of the realtime tree, writes
// their row after each key gain, and reads the subgroup back, merged with a local copy. A player holding two places
// of one season keeps the current one and takes the other away.
#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/core/Strings.h"
#include "engine/os/Os.h"
#include "engine/storage/Files.h"
#include "game/core/FirebaseMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/ladder/LadderData.h"
#include "game/events/level_pass/LevelPassData.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/online/OwnedRows.h"
#include "game/online/TeamBackend.h"
#include "game/online/TeamCaches.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "services/realtime/RealtimeDatabase.h"
#include "services/rules/WireNames.h"

// rankIndex is listed here with the row's other fields but left out of ToDictionary, so the row
// sent to the server carries no list position.
FIELDS(LevelPassRankData, FIELD(i), FIELD(u), FIELD(n), FIELD(h), FIELD(b), FIELD(s), FIELD(z), FIELD(k), FIELD(t),
       FIELD(r), FIELD(rankIndex));

// The arguments don't follow the order of the fields: key comes fourth, ahead of the icons. Five
// ints stand side by side, so a swapped pair would still compile. rankIndex isn't set here.
LevelPassRankData::LevelPassRankData(std::string userId, std::string uid, std::string name, int key, int headIcon,
                                     int borderIcon, int nameStyle, int badge, int64_t keyTime, int region)
    : i(std::move(userId)), u(std::move(uid)), n(std::move(name)), h(headIcon), b(borderIcon), s(nameStyle), z(badge),
      k(key), t(keyTime), r(region) {}

// Takes over every field of rankData except rankIndex, which belongs to the row's position in this
// list and changes only when the list is ordered again.
void LevelPassRankData::Copy(const LevelPassRankData& rankData) {
    const int keep = rankIndex;
    *this = rankData;
    rankIndex = keep;
}

ValueMap LevelPassRankData::ToDictionary() const {
    return {{WireNames::LevelPassRow::kAccount, i},   {WireNames::LevelPassRow::kPlace, u},
            {WireNames::LevelPassRow::kName, n},      {WireNames::LevelPassRow::kKeys, k},
            {WireNames::LevelPassRow::kHead, h},      {WireNames::LevelPassRow::kBorder, b},
            {WireNames::LevelPassRow::kNameStyle, s}, {WireNames::LevelPassRow::kBadge, z},
            {WireNames::LevelPassRow::kTime, t},      {WireNames::LevelPassRow::kRegion, r}};
}

namespace FirebaseDbMgr {

namespace {

// With at most 11 days left a player joins the second group, which has its own rewards.
constexpr int64_t kLateJoinMs = 950'400'000;
constexpr const char* kRoot = WireNames::kLevelPassBoard;
constexpr const char* kCacheFile = "levelPassRankList.dat";
// The file holds the rows, while this preference holds "<rank id>_<read time>", which tells whose
// rows they are and how old.
constexpr const char* kCacheKey = "kSaveLevelPassRankList";

struct LevelPassRankListWrapper {
    std::vector<LevelPassRankData> Items;
    RECORD(LevelPassRankListWrapper);
};
FIELDS(LevelPassRankListWrapper, FIELD(Items));

struct LevelPassBoard {
    OwnedRows<LevelPassRankData> rows{size_t(kLevelPassGroupSize)};
    Event<> onLoaded;
};

// Built on the first call, so code running during static initialisation can't meet an
// unconstructed board.
LevelPassBoard& Board() {
    static LevelPassBoard board;
    return board;
}

const std::string& RankId() { return PlayerData::GetLevelPassData().RankId; }
// Returned by reference because callers assign through it. The time itself is kept in ActivityMgr,
// in milliseconds.
int64_t& LastRead() { return ActivityMgr::LevelPassRankLoadDataTime; }

// issue/group/subgroup, the parent of the player's row.
DbPath SubgroupOf(const std::string& rankId) { return DbPath(kRoot).Below(rankId).Parent(); }

// Builds the player's own row from the current player data and stamps it with the present time.
// RankId must already be stored, since it becomes the row's u, by which rows are matched.
void SetMyLevelPassRankItem() {
    const LevelPassData& pass = PlayerData::GetLevelPassData();
    Board().rows.SetOwn(LevelPassRankData(PlayerData::AccountId(), pass.RankId, TeamBackend::NameOthersRead(),
                                          pass.KeyCount, PlayerData::HeadIconId(), PlayerData::HeadBorderId(),
                                          PlayerData::NameStyleId(), PlayerData::BadgeId(), TimeU::Now(),
                                          PlayerData::GetLadderData().LadderLastRegionId));
}

void SaveLevelPassRankDataToLocal() {
    try {
        const std::string text = Json::Write(LevelPassRankListWrapper{Board().rows.Rows()});
        if (text.empty()) return;
        DataFolder::Write(OnlineCacheFile(), Os::DataFolder() + "/" + kCacheFile, text, Files::Sync::Fast);
        // Written after the file: if that write throws, the earlier stamp stays beside the earlier
        // rows.
        PrefsU::SetString(kCacheKey, RankId() + "_" + std::to_string(LastRead()));
    } catch (const std::exception&) {
        // The next read writes it again.
    }
}

void LoadLevelPassRankDataToLocal() {
    try {
        const std::optional<std::string> text =
            DataFolder::Read(OnlineCacheFile(), Os::DataFolder() + "/" + kCacheFile);
        if (!text || text->empty()) return;
        std::optional<LevelPassRankListWrapper> cached = Json::Read<LevelPassRankListWrapper>(*text);
        // An empty cached list is ignored, so it can't replace rows already held.
        if (cached && !cached->Items.empty()) Board().rows.Replace(std::move(cached->Items));
    } catch (const std::exception&) {
        // An unreadable copy is as good as none.
    }
}

void RemoveLevelPassRankData(const std::string& rankId) {
    if (RealtimeDatabase* database = DatabaseRef()) database->Remove(DbPath(kRoot).Below(rankId));
}

// Merges a read subgroup into the held rows by place, then lets the player's local data win over
// what the server returned for them, and gives up any other place listed under their account. Held
// rows that the snapshot lacks are kept.
void DealLevelPassRankData(const Snapshot& subgroup) {
    const std::vector<Snapshot> children = subgroup.Children();
    if (children.empty()) return;
    LevelPassBoard& board = Board();
    for (const Snapshot& child : children) {
        // The realtime database can return a node with small integer keys as an array, with null
        // in unused slots. Places start at 1, so slot 0 is one of these.
        if (child.value.IsNull()) continue;
        const std::optional<LevelPassRankData> row = Json::FromValue<LevelPassRankData>(child.value);
        if (!row) return;
        std::vector<LevelPassRankData>& rows = board.rows.Rows();
        const auto listed = std::ranges::find(rows, row->u, &LevelPassRankData::u);
        if (listed != rows.end())
            listed->Copy(*row);
        else
            board.rows.Append(*row);
    }
    SetMyLevelPassRankItem();
    // A copy, because the loop below erases from the list while still comparing against this row.
    const LevelPassRankData own = *board.rows.Own();
    const std::string& account = PlayerData::AccountId();
    // Runs from the back because erasing moves only later rows, which have been visited. With five
    // rows, erasing index 3 moves row 4 to 3, and the next one looked at is 2.
    for (size_t index = board.rows.Rows().size(); index-- > 0;) {
        LevelPassRankData& row = board.rows.Rows()[index];
        if (row.i != account) continue;
        if (row.u == own.u) {
            row.Copy(own);
            continue;
        }
        // row refers into the list, so its place is copied out before the erase ends that row.
        const std::string stale = row.u;
        board.rows.EraseAt(index);
        RemoveLevelPassRankData(stale);
    }
    // Sorting comes before onLoaded so that listeners find the rows in their final order.
    SortLevelPassRank();
    board.onLoaded();
    SaveLevelPassRankDataToLocal();
}

// Reads the subgroup when the held rows are old enough. isForce skips the waiting time but not the
// check against the season's end.
void LoadLevelPassRankItemRankData(bool isForce) {
    const int64_t end = PlayerData::GetActivityData().GetActivityInfo(ActivityType::LevelPass2).EndTime;
    // A read made at or after the end already holds the final standings, so listeners are just
    // told to use the held rows.
    if (LastRead() >= end) return Board().onLoaded();
    const int64_t now = TimeU::Now();
    if (!isForce && now - LastRead() <= levelPassupdateCd2() * 1000) return Board().onLoaded();
    RealtimeDatabase* database = DatabaseRef();
    if (!database) return;
    database->Get(SubgroupOf(RankId()), Unowned([now](const Result<Snapshot>& read) {
                      if (!read.Ok()) return;
                      // Set only on success, so a failed read doesn't start the waiting time. It
                      // is the moment of the request, not of the reply, and comes before the merge
                      // because saving the local copy records it.
                      LastRead() = now;
                      DealLevelPassRankData(read.value);
                  }));
}

}

void FirstAddPlayerLevelPassToServer(const std::string&, int, DateTime endTime, Callback<bool> callback, bool isFirst) {
    const int issue = GetLevelPassRankIssue(endTime);
    const int group = GetLevelPassGroupIndexByScore();
    RealtimeDatabase* database = DatabaseRef();
    if (!database) return;
    // The counter is raised in a transaction so that two players joining together get different
    // numbers. The function may run again with a newer stored value, so it must depend on its
    // argument alone. A missing or non-integer counter starts at 1.
    database->RunTransaction(
        DbPath(kRoot).Child(std::to_string(issue)).Child(std::to_string(group)).Child(WireNames::kPlacesDrawn),
        [](const Value& stored) { return Value(stored.IsInteger() ? stored.AsInteger() + 1 : int64_t(1)); },
        Unowned([issue, group, callback, isFirst](const Result<Value>& done) {
            if (!done.Ok() || !done.value.IsInteger()) return callback(false);
            const int n = int(done.value.AsInteger());
            const std::string rankId =
                Format("{0}/{1}/{2}/{3}", issue, group, GetLevelPassGroupByGroupNum(n, kLevelPassGroupSize),
                       GetLevelPassGroupPosByGroupNum(n, kLevelPassGroupSize));
            // The order matters: the own row takes its place from the stored rank id, and the save
            // uses that id as the path to write.
            PlayerData::GetLevelPassData().SetLevelPassRankId(rankId, group, true);
            SetMyLevelPassRankItem();
            SavePlayerLevelPassData(*Board().rows.Own(), callback, isFirst);
        }));
}

// Puts item in the list as the player's row, sorts, then sends it. item is taken by value, as the
// caller passes the board's own row, which is replaced here.
void SavePlayerLevelPassData(LevelPassRankData item, Callback<bool> callback, bool) {
    if (RankId().empty()) return;
    item.n = TeamBackend::NameOthersReadOf(item.n);
    LevelPassBoard& board = Board();
    if (board.rows.Own()) {
        board.rows.RemoveOwnFromList();
        board.rows.AppendOwn(item);
    }
    SortLevelPassRank();
    RealtimeDatabase* database = DatabaseRef();
    if (!database) return;
    // The key is the whole path below the root, so this update replaces that one row and leaves
    // the rest of the subgroup alone.
    database->UpdateChildren(DbPath(kRoot), {{RankId(), item.ToDictionary()}},
                             Unowned([callback](const Status& written) { callback(written.Ok()); }));
}

// Shows what is held locally first, then asks for a fresh read: an empty list is filled from the
// local copy, the player's row is rebuilt from current data, and the read follows if it is due.
void LoadLevelPassRankDatabase(bool isForce) {
    if (RankId().empty()) return;
    LevelPassBoard& board = Board();
    if (board.rows.IsEmpty()) {
        const std::vector<std::string> parts = Strings::Split(PrefsU::GetString(kCacheKey), '_');
        // A rank id contains digits and slashes, never an underscore, so the split is clean. A
        // copy saved under another place, such as last season's, doesn't match and is ignored.
        if (parts.size() >= 2 && parts[0] == RankId()) {
            LastRead() = Strings::ParseInt64(parts[1]).value_or(LastRead());
            LoadLevelPassRankDataToLocal();
        }
    }
    SetMyLevelPassRankItem();
    LevelPassRankData own = *board.rows.Own();
    if (board.rows.IsEmpty()) {
        own.rankIndex = 0;
        board.rows.AppendOwn(own);
    } else {
        std::vector<LevelPassRankData>& rows = board.rows.Rows();
        const auto listed = std::ranges::find(rows, own.u, &LevelPassRankData::u);
        if (listed != rows.end()) {
            // The rebuilt row is stamped with the present time. Keeping the listed time stops the
            // sort below from putting the player behind others with equal keys.
            own.t = listed->t;
            board.rows.EraseAt(size_t(listed - rows.begin()));
        }
        board.rows.RemoveOwnFromList();
        board.rows.AppendOwn(own);
        SortLevelPassRank();
    }
    LoadLevelPassRankItemRankData(isForce);
}

void SortLevelPassRank() {
    try {
        Board().rows.Sort(
            [](const LevelPassRankData& a, const LevelPassRankData& b) {
                // More keys come first, and a tie goes to the earlier time: 13 keys lead 12, and
                // 12 keys at time 500 lead 12 at time 900.
                if (a.k != b.k) return a.k > b.k;
                return a.t < b.t;
            },
            [](const LevelPassRankData& row) -> const std::string& { return row.u; }, RankId());
    } catch (const std::exception&) {
        // The list keeps its order.
    }
}

const std::vector<LevelPassRankData>& myLevelPassRankList() { return Board().rows.Rows(); }
const LevelPassRankData* GetMyLevelPassRankData() { return Board().rows.Own(); }
// Either a read time is on record or the list holds more than a single row.
bool IsLevelPassPlaceKnown() { return LastRead() > 0 || Board().rows.Rows().size() > 1; }
bool IsLevelPassPlaceDrawn() {
    return !RankId().empty() && IsLevelPassPlaceKnown() &&
           (FirebaseMgr::ServerDrawsGroups() || Board().rows.HoldsOthers());
}
// The season's read goes with its rows: the next season's group is read afresh, at once.
void CleanLevelPassRankData() {
    Board().rows.Clean();
    // Below any real time, so the waiting time counts as over and IsLevelPassPlaceKnown no longer
    // passes on its first test.
    LastRead() = -1;
}
// The level pass keeps no listener and no handle to let go of.
void LevelPassEnd() {}
Event<>& OnLevelPassRankLoaded() { return Board().onLoaded; }

// The day of the year stays below 1000, so each end date gives its own number: 1 March 2025 is day
// 60 and gives 2025060.
int GetLevelPassRankIssue(DateTime endTime) { return endTime.Year() * 1000 + endTime.DayOfYear(); }

int GetLevelPassGroupIndexByScore() {
    const int64_t end = PlayerData::GetActivityData().GetActivityInfo(ActivityType::LevelPass2).EndTime;
    // Exactly 11 days left already counts as late. After the end the difference is negative, which
    // also gives 1.
    return end - TimeU::Now() <= kLateJoinMs ? 1 : 0;
}

// Division rounded up, giving subgroups counted from 1. With 20 to a subgroup, 20 gives 39 / 20 =
// 1, 21 gives 40 / 20 = 2 and 45 gives 64 / 20 = 3. Numbers below 1 give 0, which no drawn place
// uses.
int GetLevelPassGroupByGroupNum(int groupPlayerNum, int macthNum) {
    return groupPlayerNum < 1 ? 0 : (groupPlayerNum + macthNum - 1) / macthNum;
}

// The place within the subgroup, from 1 to macthNum: with 20, number 20 gets place 20, 21 gets 1
// and 45 gets 5. It must be given the same size as GetLevelPassGroupByGroupNum, or two numbers
// could share a path.
int GetLevelPassGroupPosByGroupNum(int groupPlayerNum, int macthNum) {
    return groupPlayerNum < 1 ? 0 : (groupPlayerNum - 1) % macthNum + 1;
}

// The waiting time between reads in seconds, chosen by how full the held list is, the player's own
// row included: 12 rows give updateCd2_2.
int64_t levelPassupdateCd2() {
    const size_t rows = Board().rows.Rows().size();
    if (rows >= 20) return updateCd2_1;
    if (rows >= 10) return updateCd2_2;
    return updateCd2_3;
}

}
