// The two cups' groups of 50: a join draws a place in the player's band, the player writes their own row there, and
// the group is read back, merged with what this device knows, sorted and kept in a local copy. Both cups run one
// machinery; a table of what differs between them stands at the top. A cup keeps the storage that it started with:
// the newest one writes each row as a text that names its owner into a group document, the one before it the same
// without the owner; the first cups kept their counts and rows in the realtime tree.
#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/core/Strings.h"
#include "engine/os/Os.h"
#include "engine/storage/Files.h"
#include "game/core/DebugEx.h"
#include "game/core/EventMgr.h"
#include "game/core/FirebaseMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/online/CupRankData.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/online/OwnedRows.h"
#include "game/online/TeamBackend.h"
#include "game/online/TeamCaches.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "services/documents/DocumentDatabase.h"
#include "services/realtime/RealtimeDatabase.h"
#include "services/rules/WireNames.h"

#include <algorithm>

namespace FirebaseDbMgr {

namespace {

// Two cups per minute, counted from 48 hours before the end: no honest row holds more.
constexpr int64_t kCapWindowMs = 172'800'000;
// Thirty minutes. The cap in MergeRows grants 60 cups for each such span, which is two per minute.
// At the end of the window that makes 172,800,000 * 60 / 1,800,000 = 5760 cups.
constexpr int64_t kCapPerMs = 1'800'000;
// These numbers are compared with the version held in ActivityData, so each must keep its meaning
// for as long as a season may still carry it.
constexpr int kNewest = 5;
constexpr int kOwnerless = 3;
// The realtime storages of the first cups, still read and written for a season that started on them.
constexpr int kFirst = 1;
// This one holds the ownerless row text under root4, while kFirst is written as a map under root1.
constexpr int kRealtimeStrings = 4;
// The storage between them: a document for each row, in a collection for each group.
constexpr int kRowDocuments = 2;

// A kind is told apart by its address, not by its contents: StateOf compares pointers, and the
// asynchronous callbacks carry a pointer to it. Use the two constants below and never a copy.
struct CupKind {
    ActivityType type;
    // The five roots follow the storage versions 1 to 5. RootOf picks among them: 1 and 4 are
    // paths in the realtime tree, 2, 3 and 5 are paths in the document database.
    const char* root1;
    std::string root2;
    const char* root3;
    const char* root4;
    const char* root5;
    // The member pointers let the shared code reach this cup's own fields in ActivityData. The id
    // is read through rankId but written through setRankId.
    std::string ActivityData::* rankId;
    int ActivityData::* cupNum;
    int ActivityData::* version;
    int ActivityData::* start;
    void (ActivityData::*setRankId)(const std::string&);
    // Lives in ActivityMgr, in milliseconds. It holds the start of the last read that answered,
    // the time of a Load without a place, or -1 after Clean.
    int64_t* loadTime;
    const char* cacheFile;
    // The preference beside the cache file. It stores the group id and the load time, and so tells
    // whether the file belongs to the current place.
    const char* cacheKey;
    const char* badVersionLog;
    const char* joinErrorLog;
    const char* joinEvent;
    // The cap takes effect only together with the newest storage version; see the call in Deal.
    bool hasCap;
};

// The two log texts say that the version is not valid for a join, and that the join request threw.
// Format puts the version or the error text in place of {0}.
const CupKind kLevelCup{.type = ActivityType::LevelCup,
                        .root1 = WireNames::kCups,
                        .root2 = WireNames::PathOf({WireNames::kRanks, WireNames::kCups}),
                        .root3 = WireNames::kCupDocuments,
                        .root4 = WireNames::kCupsPacked,
                        .root5 = WireNames::kCupDocumentsNew,
                        .rankId = &ActivityData::CupRankId,
                        .cupNum = &ActivityData::LevelCupNum,
                        .version = &ActivityData::LevelCupVersion,
                        .start = &ActivityData::LevelCupStart,
                        .setRankId = &ActivityData::SetLevelCupRankId,
                        .loadTime = &ActivityMgr::LevelCupLoadDataTime,
                        .cacheFile = "cupRankList.dat",
                        .cacheKey = "kSaveCupRankList",
                        .badVersionLog = "奖杯赛加入版本无效：{0}",
                        .joinErrorLog = "奖杯赛加入请求异常：{0}",
                        .joinEvent = "Fifty_Cup",
                        .hasCap = true};

// Without a cap, this cup's rows are merged whatever number of cups they show, in the newest
// storage too.
const CupKind kHamburgerCup{.type = ActivityType::LevelCup2,
                            .root1 = WireNames::kHamburgerCups,
                            .root2 = WireNames::PathOf({WireNames::kRanks, WireNames::kHamburgerCups}),
                            .root3 = WireNames::kHamburgerCupDocuments,
                            .root4 = WireNames::kHamburgerCupsPacked,
                            .root5 = WireNames::kHamburgerCupDocumentsNew,
                            .rankId = &ActivityData::HamburgerCupRankId,
                            .cupNum = &ActivityData::LevelHamburgerCupNum,
                            .version = &ActivityData::LevelHamburgerCupVersion,
                            .start = &ActivityData::LevelHamburgerCupStart,
                            .setRankId = &ActivityData::SetHamburgerCupRankId,
                            .loadTime = &ActivityMgr::LevelHamburgerCupLoadDataTime,
                            .cacheFile = "hamburgerCupRankList.dat",
                            .cacheKey = "kSaveHamburgerCupRankList",
                            .badVersionLog = "汉堡赛加入版本无效：{0}",
                            .joinErrorLog = "汉堡赛加入请求异常：{0}",
                            .joinEvent = "Fifty_Burger",
                            .hasCap = false};

// What this device holds of one cup's group.
struct CupState {
    // The own row can exist while the list is still empty, so code that needs it in the list has
    // to append it.
    OwnedRows<CupRankData> rows{size_t(kCupGroupSize)};
    // Built from the root and docPath on first use and then reused. Whatever moves the player to
    // another place has to reset it, as the document join does, or reads would go on in the former
    // group.
    std::optional<DbPath> groupDoc;
    std::vector<Subscription> listeners;
    // Set only when a listener has answered. A single read sets hasRead instead, so this also
    // tells the load functions whether the live rows are arriving.
    bool isLoaded = false;
    // The rows came from a read that answered (now, or kept in the local copy from an earlier one): what a place is
    // known from. A read that failed leaves it as it was.
    bool hasRead = false;
    // For a saved id of issue/2/3/17 this is issue/2/3, and docDataId is 17, which is also the
    // name of the player's field in the group document.
    std::string docPath;   // issue/band/group
    std::string docDataId; // the position
    bool isJoining = false;
    // The callbacks of all callers waiting for the running join. ClearJoin drops this reference,
    // but the callbacks handed to the join functions hold their own.
    std::shared_ptr<CupJoinCallbacks> pending;
    // Also raised when a load finds no read due, so a caller that waits for it can go on with the
    // rows already held.
    Event<> onRankLoaded;
    Event<> onJoined;
};

// The states are made at first use and live until the program ends, so callbacks that answer late
// still find them.
CupState& StateOf(const CupKind& kind) {
    static CupState levelCup, hamburgerCup;
    return &kind == &kLevelCup ? levelCup : hamburgerCup;
}

ActivityData& Events() { return PlayerData::GetActivityData(); }
const std::string& RankIdOf(const CupKind& kind) { return Events().*kind.rankId; }
int VersionOf(const CupKind& kind) { return Events().*kind.version; }
int64_t EndOf(const CupKind& kind) { return Events().GetActivityInfo(kind.type).EndTime; }
// Row documents are left out although they use the same database, because they need a collection
// for a group and not one document.
bool IsDocumentVersion(int version) { return version == kNewest || version == kOwnerless; }
bool IsRealtimeVersion(int version) { return version == kFirst || version == kRealtimeStrings; }
// A version that none of the tests names ends at root3, so callers check the version before they
// come here.
std::string RootOf(const CupKind& kind, int version) {
    if (version == kFirst) return kind.root1;
    if (version == kRealtimeStrings) return kind.root4;
    if (version == kRowDocuments) return kind.root2;
    return version == kNewest ? kind.root5 : kind.root3;
}

// The reader has to match this choice: Deal uses the three-argument constructor for exactly the
// version that writes the owner here.
std::string RowText(const CupRankData& row, int version) {
    return version == kNewest ? row.ToServerString_New() : row.ToServerString();
}

// The place in the group document follows the saved group id, so that it is right from the first use after a start.
void RestorePlace(const CupKind& kind) {
    CupState& state = StateOf(kind);
    const std::vector<std::string> parts = Strings::Split(RankIdOf(kind), '/');
    // An empty or incomplete id clears both parts. SaveRow and GroupDocument take the empty path
    // as a sign that there is no place.
    if (parts.size() < 4) {
        state.docPath.clear();
        state.docDataId.clear();
        return;
    }
    state.docPath = parts[0] + "/" + parts[1] + "/" + parts[2];
    state.docDataId = parts[3];
}

// The result is in seconds and callers multiply it by 1000. It depends on how many rows are
// listed, the own row included: 50 or more, 10 to 49, or fewer than 10.
int64_t Cooldown(const CupKind& kind, bool isSecond) {
    const size_t rows = StateOf(kind).rows.Rows().size();
    if (rows >= 50) return isSecond ? updateCd2_1 : updateCd_1;
    if (rows >= 10) return isSecond ? updateCd2_2 : updateCd_2;
    return isSecond ? updateCd2_3 : updateCd_3;
}

void SetMyItem(const CupKind& kind) {
    // In a row, userId is the account and uid is the place id, so the same player at two places
    // has two uids. The time is set to now on each call, which is why Load puts the listed time
    // back.
    StateOf(kind).rows.SetOwn(CupRankData(PlayerData::AccountId(), RankIdOf(kind), TeamBackend::NameOthersRead(),
                                          Events().*kind.cupNum, PlayerData::HeadIconId(), PlayerData::HeadBorderId(),
                                          PlayerData::NameStyleId(), PlayerData::BadgeId(), TimeU::Now(), ""));
}

// True once a listener or a read has answered, or a local copy was loaded. End clears only the
// first of the two flags, so a place stays known after the listeners stop.
bool IsPlaceKnown(const CupKind& kind) {
    const CupState& state = StateOf(kind);
    return state.isLoaded || state.hasRead;
}

bool IsPlaceDrawn(const CupKind& kind) {
    // A place that is saved and known still counts as drawn only if the server draws the groups or
    // the list shows somebody other than the player.
    return !RankIdOf(kind).empty() && IsPlaceKnown(kind) &&
           (FirebaseMgr::ServerDrawsGroups() || StateOf(kind).rows.HoldsOthers());
}

void Sort(const CupKind& kind) {
    try {
        StateOf(kind).rows.Sort(
            [](const CupRankData& a, const CupRankData& b) {
                // More cups come first. With equal cups the earlier time wins, so 12 cups at time
                // 500 stand before 12 cups at time 900.
                if (a.cup != b.cup) return a.cup > b.cup;
                return a.lastCupTime < b.lastCupTime;
            },
            [](const CupRankData& row) -> const std::string& { return row.uid; }, RankIdOf(kind));
    } catch (const std::exception&) {
        // The list keeps its order.
    }
}

// The own row at the end of an empty list.
void ListOwnIfEmpty(const CupKind& kind) {
    CupState& state = StateOf(kind);
    // Does nothing before SetMyItem has made an own row, or when rows are listed already.
    if (!state.rows.IsEmpty() || !state.rows.Own()) return;
    // Works on a copy, because the row that it comes from is held by the same object that
    // AppendOwn changes.
    CupRankData own = *state.rows.Own();
    own.rankIndex = 0;
    state.rows.AppendOwn(std::move(own));
}

void ClearJoin(const CupKind& kind) {
    CupState& state = StateOf(kind);
    // Callers do this before they notify anyone, so a callback that starts a new join is not
    // attached to the finished one.
    state.isJoining = false;
    state.pending.reset();
}

// ---- the local copy

void SaveToLocal(const CupKind& kind) {
    // The file is written before the preference. If the write throws, the preference keeps its old
    // value and does not vouch for a file that was not finished.
    try {
        const std::string text = Json::Write(CupRankListWrapper{StateOf(kind).rows.Rows()});
        if (text.empty()) return;
        DataFolder::Write(OnlineCacheFile(), Os::DataFolder() + "/" + kind.cacheFile, text, Files::Sync::Fast);
        // For example issue/2/3/17_1000. The id is made of numbers and slashes, so the underscore
        // splits it cleanly when ReadLocalCopy takes it apart.
        PrefsU::SetString(kind.cacheKey, RankIdOf(kind) + "_" + std::to_string(*kind.loadTime));
    } catch (const std::exception&) {
        // The next read writes it again.
    }
}

void LoadFromLocal(const CupKind& kind) {
    // Does not check whose group the file holds; ReadLocalCopy makes that check before it calls
    // this.
    try {
        const std::optional<std::string> text =
            DataFolder::Read(OnlineCacheFile(), Os::DataFolder() + "/" + kind.cacheFile);
        if (!text || text->empty()) return;
        std::optional<CupRankListWrapper> cached = Json::Read<CupRankListWrapper>(*text);
        // An empty list changes nothing. Otherwise the cached rows replace the list and count as a
        // read, so the place is known even with no connection.
        if (cached && !cached->Items.empty()) {
            StateOf(kind).rows.Replace(std::move(cached->Items));
            StateOf(kind).hasRead = true;
        }
    } catch (const std::exception&) {
        // An unreadable copy is as good as none.
    }
}

void ReadLocalCopy(const CupKind& kind) {
    const std::vector<std::string> parts = Strings::Split(PrefsU::GetString(kind.cacheKey), '_');
    // A copy saved for another place is refused. When the id matches, the stored load time comes
    // back too, so the cool-down goes on across a restart and standings read after the end are not
    // read again.
    if (parts.size() < 2 || parts[0] != RankIdOf(kind)) return;
    *kind.loadTime = Strings::ParseInt64(parts[1]).value_or(*kind.loadTime);
    LoadFromLocal(kind);
}

// ---- dealing with a read group

// Rows read from the group merge into the list: a row takes the values read under its id, or those of its owner's
// other place when they hold more cups; a row that no honest game could hold is left out.
void MergeRows(const CupKind& kind, const std::vector<CupRankData>& parsedRows, bool isCapped) {
    CupState& state = StateOf(kind);
    const int64_t end = EndOf(kind);
    // The cap grows from 0 at 48 hours before the end to 5760 at the end and then stays. With 24
    // hours left it is 86,400,000 * 60 / 1,800,000 = 2880. Multiplying first keeps parts of half
    // an hour: one minute gives 2. The product can pass 32 bits, hence int64_t.
    const int64_t cap = std::max<int64_t>(0, std::min(TimeU::Now(), end) - end + kCapWindowMs) * 60 / kCapPerMs;
    for (const CupRankData& parsed : parsedRows) {
        const bool isPlausible = !isCapped || parsed.cup <= cap;
        std::vector<CupRankData>& rows = state.rows.Rows();
        bool isMatched = false;
        for (CupRankData& row : rows) {
            // The same place takes what was read even if it has fewer cups, since the stored row
            // is the newer word on that place.
            if (row.uid == parsed.uid) {
                // A row above the cap still counts as matched, so the values listed before stay as
                // they are.
                if (isPlausible) row.Copy(parsed);
                isMatched = true;
                break;
            }
            // Ownerless rows have an empty userId. Without this test they would all match each
            // other and collapse into one.
            if (!parsed.userId.empty() && row.userId == parsed.userId) {
                if (isPlausible && parsed.cup > row.cup) row.Copy(parsed);
                isMatched = true;
                break;
            }
        }
        if (!isMatched && isPlausible) state.rows.Append(parsed);
    }
    // The stored own row may lag behind this device, so the own row is made anew from the player's
    // data and laid over the listed one.
    SetMyItem(kind);
    if (const CupRankData* own = state.rows.Own()) {
        // A copy, so that the values written do not depend on the rows changed in the loop.
        const CupRankData mine = *own;
        for (CupRankData& row : state.rows.Rows()) {
            // The second test finds the player's row at another place, but only when the account
            // id is not empty.
            if (row.uid == mine.uid || (!mine.userId.empty() && row.userId == mine.userId)) {
                row.Copy(mine);
                break;
            }
        }
    }
    // Sorted before the event, so that its listeners see the final order, and before the save, so
    // that the file keeps it.
    Sort(kind);
    state.onRankLoaded();
    SaveToLocal(kind);
}

void Deal(const CupKind& kind, const Document& group, int version) {
    CupState& state = StateOf(kind);
    std::vector<CupRankData> parsed;
    for (const auto& [field, value] : group.fields) {
        // A field that is not text cannot be a row and is passed over.
        if (!value.IsText()) continue;
        // The field name is the position, so docPath issue/2/3 and field 17 give issue/2/3/17.
        // That is the form of a saved rank id, and MergeRows matches on it.
        const std::string id = state.docPath + "/" + field;
        parsed.push_back(version == kNewest ? CupRankData(value.AsText(), id, true) : CupRankData(value.AsText(), id));
    }
    // A group that is missing or has no rows leaves the list alone, and neither raises
    // onRankLoaded nor writes the local copy.
    if (!group.exists || parsed.empty()) return;
    MergeRows(kind, parsed, kind.hasCap && version == kNewest);
}

// The realtime storages' children: old row strings, and in the first storage also JSON rows.
void DealRealtime(const CupKind& kind, const Snapshot& group) {
    std::vector<CupRankData> parsed;
    for (const Snapshot& child : group.Children()) {
        // The last four parts of the path make the place id, whatever the depth of the root:
        // root/issue/2/3/17 gives issue/2/3/17. A shorter path falls back to the child's own key.
        const std::vector<std::string> at = Strings::Split(child.path.Text(), '/');
        const std::string id =
            at.size() >= 4 ? Strings::Join(std::span(at.data() + at.size() - 4, 4), "/") : child.Key();
        if (child.value.IsMap()) {
            // These rows know no owner, name style or badge, so those stay empty or 0. Their own
            // uid is used if they have one, and a map that does not convert is skipped.
            if (const std::optional<CupRankData_Old> old = Json::FromValue<CupRankData_Old>(child.value)) {
                CupRankData row("", old->uid.empty() ? id : old->uid, old->name, old->cup, old->headIcon,
                                old->borderIcon, 0, 0, old->lastCupTime, "");
                parsed.push_back(std::move(row));
            }
        } else if (child.value.IsText()) {
            parsed.emplace_back(child.value.AsText(), id);
        }
    }
    if (parsed.empty()) return;
    // No cap applies to the realtime storages, whichever cup it is.
    MergeRows(kind, parsed, false);
}

// ---- reading the group

std::optional<DbPath> GroupDocument(const CupKind& kind, int version) {
    CupState& state = StateOf(kind);
    // The kept path is returned without looking at the version, which counts only when the path is
    // first built.
    if (state.groupDoc) return state.groupDoc;
    if (state.docPath.empty()) return std::nullopt;
    state.groupDoc = DbPath(RootOf(kind, version)).Below(state.docPath);
    return state.groupDoc;
}

// One read of the group document; its start is noted only when it answers, so that a read that failed is never taken
// for the final standings. A timed read logs what dealing with it threw.
void ReadGroupOnce(const CupKind& kind, int version, bool isTimed) {
    DocumentDatabase* documents = Documents();
    const std::optional<DbPath> group = GroupDocument(kind, version);
    if (!documents || !group) return;
    // Taken before the request goes out. A read that starts one second before the end and answers
    // one second after is noted as before the end, so a later one is still due for the final
    // standings.
    const int64_t loadTime = TimeU::Now();
    const CupKind* cup = &kind;
    documents->Get(*group, Unowned([cup, version, loadTime, isTimed](const Result<Document>& read) {
        if (!read.Ok()) return;
        *cup->loadTime = loadTime;
        // Set before the rows are dealt with, so an empty group, or one that throws while it is
        // parsed, still counts as read.
        StateOf(*cup).hasRead = true;
        try {
            Deal(*cup, read.value, version);
        } catch (const std::exception& error) {
            if (isTimed) DebugEx::LogError(error.what());
        }
    }));
}

void Listen(const CupKind& kind, int version) {
    DocumentDatabase* documents = Documents();
    const std::optional<DbPath> group = GroupDocument(kind, version);
    if (!documents || !group) return;
    const CupKind* cup = &kind;
    // The subscription is kept so that End can stop it.
    StateOf(kind).listeners.push_back(documents->Listen(*group, Unowned([cup, version](const Result<Document>& read) {
        // After an error isLoaded stays false while the listener remains in the list, so a later
        // load waits for it and attaches no second one.
        if (!read.Ok()) return;
        // The load time is left alone here. A forced load can therefore still make a full read
        // after the end, even if the listener has been answering all along.
        StateOf(*cup).isLoaded = StateOf(*cup).hasRead = true;
        try {
            Deal(*cup, read.value, version);
        } catch (const std::exception&) {
            // The next snapshot deals again.
        }
    })));
}

void LoadDocumentGroup(const CupKind& kind, int version, bool isForce) {
    CupState& state = StateOf(kind);
    const int64_t end = EndOf(kind);
    const int64_t last = *kind.loadTime;
    if (!isOpenListen) {
        // Forcing skips the cool-down but not the end: once a read has started at or after the
        // end, none follows. After Clean the time is -1, so the cool-down has long passed and the
        // first read is due at once.
        const bool isDue = last < end && (isForce || Cooldown(kind, true) * 1000 < TimeU::Now() - last);
        if (!isDue) return state.onRankLoaded();
        return ReadGroupOnce(kind, version, true);
    }
    if (!state.isLoaded) {
        // Only the first load attaches a listener. Loads that come before its first answer return
        // quietly, and the event follows with the answer.
        if (state.listeners.empty()) Listen(kind, version);
        return;
    }
    // The listener keeps the rows current, so an unforced load has nothing to do.
    if (!isForce) return;
    if (last < end) return ReadGroupOnce(kind, version, false);
    state.onRankLoaded();
}

// The realtime storages have no listener: a read is due after the first cool-down, until one has started after the
// end. The group node is issue/band/group of the saved id.
void LoadRealtimeGroup(const CupKind& kind, int version, bool isForce) {
    const int64_t end = EndOf(kind);
    const int64_t last = *kind.loadTime;
    // The cool-down here is the first set of values, where a group document uses the second.
    const bool isDue = last < end && (isForce || Cooldown(kind, false) * 1000 < TimeU::Now() - last);
    if (!isDue) return StateOf(kind).onRankLoaded();
    RealtimeDatabase* database = DatabaseRef();
    const std::vector<std::string> parts = Strings::Split(RankIdOf(kind), '/');
    // With no database or no complete place nothing is read, and no event is raised either.
    if (!database || parts.size() < 4) return;
    const int64_t loadTime = TimeU::Now();
    const CupKind* cup = &kind;
    // The whole group node is read, so its children are the places 1 to 50 that DealRealtime takes
    // apart.
    database->Get(DbPath(RootOf(kind, version)).Child(parts[0]).Child(parts[1]).Child(parts[2]),
                  Unowned([cup, loadTime](const Result<Snapshot>& read) {
                      if (!read.Ok()) return;
                      *cup->loadTime = loadTime;
                      StateOf(*cup).hasRead = true;
                      DealRealtime(*cup, read.value);
                  }));
}

// A group of row documents is read whole and replaces the list, in the order the documents came.
void DealRowDocuments(const CupKind& kind, const std::vector<Document>& documents) {
    std::vector<CupRankData> rows;
    for (const Document& document : documents)
        if (std::optional<CupRankData> row = Json::FromValue<CupRankData>(Value(document.fields)))
            rows.push_back(std::move(*row));
    // Documents that do not convert were left out above. If none is left, the list and the local
    // copy stay as they are.
    if (rows.empty()) return;
    CupState& state = StateOf(kind);
    // Replacing, not merging, means that a row missing from the collection also goes from the
    // list. No cap is applied on this path.
    state.rows.Replace(std::move(rows));
    Sort(kind);
    state.onRankLoaded();
    SaveToLocal(kind);
}

std::optional<DbPath> GroupCollection(const CupKind& kind) {
    const std::vector<std::string> parts = Strings::Split(RankIdOf(kind), '/');
    if (parts.size() < 4) return std::nullopt;
    // The fourth part of the id, the position, names the player's document inside this collection,
    // as SaveRow writes it.
    return DbPath(kind.root2).Child(parts[0]).Child(parts[1]).Child(parts[2]);
}

// One read of the collection; its start is noted only when it succeeds, so a failed read may be tried again at once.
// A timed read of the level cup logs what dealing with it threw.
void ReadRowDocumentsOnce(const CupKind& kind, bool isTimed) {
    DocumentDatabase* documents = Documents();
    const std::optional<DbPath> collection = GroupCollection(kind);
    if (!documents || !collection) return;
    const int64_t loadTime = TimeU::Now();
    const CupKind* cup = &kind;
    documents->GetCollection(*collection, Unowned([cup, loadTime, isTimed](const Result<std::vector<Document>>& read) {
        if (!read.Ok()) return;
        *cup->loadTime = loadTime;
        StateOf(*cup).hasRead = true;
        try {
            DealRowDocuments(*cup, read.value);
        } catch (const std::exception& error) {
            // The hamburger cup drops what it threw without a word.
            if (isTimed && cup == &kLevelCup) DebugEx::LogError(error.what());
        }
    }));
}

// Listening to the group's collection works as listening to a group document: the first load attaches the
// listener, later ones read again only when forced and only until a read has started after the end.
void LoadRowDocuments(const CupKind& kind, bool isForce) {
    CupState& state = StateOf(kind);
    const int64_t end = EndOf(kind);
    const int64_t last = *kind.loadTime;
    if (!isOpenListen) {
        // Unlike a group document, a collection waits for the first cool-down, although both are
        // read from the same database.
        const bool isDue = last < end && (isForce || Cooldown(kind, false) * 1000 < TimeU::Now() - last);
        if (!isDue) return state.onRankLoaded();
        return ReadRowDocumentsOnce(kind, true);
    }
    if (!state.isLoaded) {
        DocumentDatabase* documents = Documents();
        const std::optional<DbPath> collection = GroupCollection(kind);
        // The last test keeps a second listener from being attached while the first has not
        // answered yet.
        if (!documents || !collection || !state.listeners.empty()) return;
        const CupKind* cup = &kind;
        state.listeners.push_back(
            documents->ListenToCollection(*collection, Unowned([cup](const Result<std::vector<Document>>& read) {
                if (!read.Ok()) return;
                StateOf(*cup).isLoaded = StateOf(*cup).hasRead = true;
                try {
                    DealRowDocuments(*cup, read.value);
                } catch (const std::exception&) {
                    // The next snapshot deals again.
                }
            })));
        return;
    }
    if (!isForce) return;
    if (last < end) return ReadRowDocumentsOnce(kind, false);
    state.onRankLoaded();
}

void Load(const CupKind& kind, bool isForce) {
    CupState& state = StateOf(kind);
    // Comes before everything else, because GroupDocument and Deal build their paths and ids from
    // docPath.
    RestorePlace(kind);
    // A player without a place sees only their own row. Nothing is requested, and no event is
    // raised.
    if (RankIdOf(kind).empty()) {
        SetMyItem(kind);
        ListOwnIfEmpty(kind);
        *kind.loadTime = TimeU::Now();
        return;
    }
    // The copy is used only while nothing is listed, so it cannot overwrite rows that a read
    // brought in during this run.
    if (state.rows.IsEmpty()) ReadLocalCopy(kind);
    SetMyItem(kind);
    if (state.rows.IsEmpty()) {
        ListOwnIfEmpty(kind);
    } else {
        // SetMyItem has just run, so the own row exists here.
        const CupRankData own = *state.rows.Own();
        std::vector<CupRankData>& rows = state.rows.Rows();
        const auto listed = std::ranges::find(rows, own.uid, &CupRankData::uid);
        CupRankData appended = own;
        if (listed != rows.end()) {
            // The fresh own row carries the present time, which would drop the player behind
            // others with equal cups. If it was listed at 500 and a rival with the same cups
            // stands at 700, keeping 500 holds the player in front.
            appended.lastCupTime = listed->lastCupTime;
            state.rows.EraseAt(size_t(listed - rows.begin()));
        }
        // The row found by its place is erased above, and this removes the own row in case it is
        // listed otherwise, so that the append leaves it there once.
        state.rows.RemoveOwnFromList();
        state.rows.AppendOwn(appended);
        Sort(kind);
    }
    const int version = VersionOf(kind);
    // Decided before the test below, because the realtime storages do not need Firestore to be
    // ready.
    if (IsRealtimeVersion(version)) return LoadRealtimeGroup(kind, version, isForce);
    // The list then stays with the local copy and the own row, already sorted, until a later load.
    if (!FirebaseMgr::IsFirestoreReady()) return;
    if (version == kRowDocuments) return LoadRowDocuments(kind, isForce);
    if (IsDocumentVersion(version)) LoadDocumentGroup(kind, version, isForce);
}

// ---- saving the own row

// The row comes by value: it may be the own row that this replaces.
void SaveRow(const CupKind& kind, CupRankData item, Callback<> callback, bool isFirst) {
    CupState& state = StateOf(kind);
    // Without a place there is no address to write to, and the callback is not called. It runs
    // only after a write that succeeded.
    if (RankIdOf(kind).empty()) return;
    RestorePlace(kind);
    // The row leaves with the name that others may read, even if the caller passed another one.
    item.name = TeamBackend::NameOthersReadOf(item.name);
    // The list is updated before the write is sent, so the player sees the new cups at once,
    // whether or not the write succeeds.
    if (state.rows.Own()) {
        state.rows.RemoveOwnFromList();
        state.rows.AppendOwn(item);
    }
    Sort(kind);
    const int version = VersionOf(kind);
    if (IsRealtimeVersion(version)) {
        RealtimeDatabase* database = DatabaseRef();
        if (!database) return;
        const Value row = version == kFirst ? Value(item.ToDictionary()) : Value(item.ToServerString());
        // The rank id serves as a path below the root, so this sets the one place and leaves the
        // other members' rows untouched.
        database->UpdateChildren(DbPath(RootOf(kind, version)), {{RankIdOf(kind), row}},
                                 Unowned([callback](const Status& written) {
                                     if (written.Ok()) callback();
                                 }));
        return;
    }
    DocumentDatabase* documents = Documents();
    if (!FirebaseMgr::IsFirestoreReady() || !documents) return;
    if (version == kRowDocuments) {
        const CupKind* cup = &kind;
        // Here the whole rank id is the path of a document that holds just this row.
        documents->Write(DbPath(kind.root2).Below(RankIdOf(kind)), DocumentWrite::MergeAll(item.ToDictionary()),
                         Unowned([cup, callback, isFirst](const Status& written) {
                             if (!written.Ok()) return;
                             // Loading only after the write has succeeded lets the first read or
                             // listener find the player's own row in the group.
                             if (isFirst) Load(*cup, false);
                             callback();
                         }));
        return;
    }
    if (!IsDocumentVersion(version)) return;
    if (state.docPath.empty() || state.docDataId.empty()) return;
    const DbPath group = state.groupDoc.value_or(DbPath(RootOf(kind, version)).Below(state.docPath));
    const CupKind* cup = &kind;
    // Only the player's own field is named. The group document is shared by up to 50 members, and
    // a write of the whole document would wipe out their rows.
    documents->Write(group, DocumentWrite::MergeFields({{state.docDataId, RowText(item, version)}}),
                     Unowned([cup, group, callback, isFirst](const Status& written) {
                         if (!written.Ok()) return;
                         // Kept only after success, so later reads and saves reuse a path that has
                         // proved to work.
                         StateOf(*cup).groupDoc = group;
                         if (isFirst) Load(*cup, false);
                         callback();
                     }));
}

// The first member of a band writes the group's first row inside a transaction.
void CreateGroup(const CupKind& kind, const DbPath& group, const CupRankData& item, Callback<> callback) {
    DocumentDatabase* documents = Documents();
    if (!documents) return;
    const int version = VersionOf(kind);
    // The field and the text are fixed now, as the transaction runs later and the state may have
    // changed by then.
    const std::string field = StateOf(kind).docDataId;
    const std::string text = RowText(item, version);
    const CupKind* cup = &kind;
    documents->RunTransaction(
        group, Unowned([field, text](const Document&) { return DocumentWrite::MergeFields({{field, text}}); }),
        Unowned([cup, group, item, callback](const Status& done) {
            if (!done.Ok()) return;
            CupState& state = StateOf(*cup);
            state.groupDoc = group;
            // The own row enters the list here, as SaveRow does it on the other path. No load
            // follows this first write.
            if (state.rows.Own()) {
                state.rows.RemoveOwnFromList();
                state.rows.AppendOwn(item);
            }
            Sort(*cup);
            callback();
        }));
}

// ---- joining

void OnRankIdAssigned(const CupKind& kind, Callback<> onJoined) {
    ActivityData& events = Events();
    // A start below 1 marks the first join of the period. Setting it to 1 makes sure that the
    // reward for joining is given once, even if a place is assigned again.
    if (events.*kind.start < 1) {
        events.*kind.start = 1;
        if (const std::string& reward = ActivityMgr::JoinCupReward(); !reward.empty())
            events.SaveRewards(kind.type, reward);
    }
    // Saves the new rank id, which the caller has set just before, together with the start and the
    // reward.
    events.SaveData();
    // Cleared before the callbacks run, so they already see the join as finished.
    ClearJoin(kind);
    onJoined();
    // The own row made before the join had no place id; this one carries the new one, which the
    // sort and the listeners of onJoined need.
    SetMyItem(kind);
    Sort(kind);
    StateOf(kind).onJoined();
}

void OnJoinFailed(const CupKind& kind, Callback<> onJoinFailed) {
    // Clearing first lets the failure callback try again with a fresh join.
    ClearJoin(kind);
    onJoinFailed();
}

void JoinDocumentGroup(const CupKind& kind, DateTime endTime, int version, Callback<> saved, Callback<> joined,
                       Callback<> failed) {
    DocumentDatabase* documents = Documents();
    const int issue = GetCupRankIssue(endTime);
    const int band = GetGroupIndexByScore();
    // One document for each issue holds a counter for each band, so members of different bands
    // draw from separate numbers.
    const std::string counter = WireNames::kPlacesDrawnInBand + std::to_string(band);
    // Shared between the two callbacks. A Firestore transaction may run its body again after a
    // conflict; each run overwrites the number, and the one that was committed is left.
    const auto drawn = std::make_shared<int>(1);
    const CupKind* cup = &kind;
    documents->RunTransaction(
        DbPath(RootOf(kind, version)).Child(std::to_string(issue)), Unowned([counter, drawn](const Document& counters) {
            // A counter that is missing or not a whole number starts at 1. The number drawn is the
            // count after this player has been added.
            const Value* stored = counters.fields.Find(counter);
            *drawn = stored && stored->IsInteger() ? int(stored->AsInteger()) + 1 : 1;
            return DocumentWrite::MergeFields({{counter, *drawn}});
        }),
        Unowned([cup, issue, band, version, drawn, saved, joined, failed](const Status& done) {
            if (!done.Ok()) return OnJoinFailed(*cup, failed);
            const int n = *drawn;
            CupState& state = StateOf(*cup);
            // With groups of 50, the 50th member gets group 1, position 50, and the 51st gets
            // group 2, position 1.
            const int group = GetGroupByGroupNum(n, kCupGroupSize);
            state.docPath = Format("{0}/{1}/{2}", issue, band, group);
            state.docDataId = std::to_string(GetGroupPosByGroupNum(n, kCupGroupSize));
            // The kept path may belong to an earlier place, and SaveRow would prefer it to the new
            // docPath.
            state.groupDoc.reset();
            (Events().*cup->setRankId)(state.docPath + "/" + state.docDataId);
            OnRankIdAssigned(*cup, joined);
            EventMgr::RuvEvent2(cup->joinEvent, "K1", Format("{0}_{1}_{2}", issue, band, group));
            // The joined callbacks and listeners have run by now, so the row is built once more
            // from the player's present data before it is saved.
            SetMyItem(*cup);
            const CupRankData own = *state.rows.Own();
            // Only the first member of the whole band goes through the transaction. The first of a
            // later group, such as number 51, saves with SaveRow.
            if (n == 1) return CreateGroup(*cup, DbPath(RootOf(*cup, version)).Below(state.docPath), own, saved);
            SaveRow(*cup, own, saved, true);
        }));
}

// The realtime storages count a band's members in its node; the first save writes the row, with no group to make.
void JoinRealtimeGroup(const CupKind& kind, DateTime endTime, int version, Callback<> saved, Callback<> joined,
                       Callback<> failed) {
    // Not tested for null here, because Join has already made sure of it for these versions.
    RealtimeDatabase* database = DatabaseRef();
    const int issue = GetCupRankIssue(endTime);
    const int band = GetGroupIndexByScore();
    const CupKind* cup = &kind;
    database->RunTransaction(
        DbPath(RootOf(kind, version))
            .Child(std::to_string(issue))
            .Child(std::to_string(band))
            .Child(WireNames::kPlacesDrawn),
        [](const Value& stored) { return Value(stored.IsInteger() ? stored.AsInteger() + 1 : int64_t(1)); },
        Unowned([cup, issue, band, saved, joined, failed](const Result<Value>& done) {
            // The place comes from the committed value, so an answer that is not a whole number is
            // a failed join.
            if (!done.Ok() || !done.value.IsInteger()) return OnJoinFailed(*cup, failed);
            const int n = int(done.value.AsInteger());
            (Events().*cup->setRankId)(Format("{0}/{1}/{2}/{3}", issue, band, GetGroupByGroupNum(n, kCupGroupSize),
                                              GetGroupPosByGroupNum(n, kCupGroupSize)));
            // Unlike the document join, this one sets only the saved id, and docPath and docDataId
            // are derived from it.
            RestorePlace(*cup);
            OnRankIdAssigned(*cup, joined);
            EventMgr::RuvEvent2(cup->joinEvent, "K1",
                                Format("{0}_{1}_{2}", issue, band, GetGroupByGroupNum(n, kCupGroupSize)));
            SetMyItem(*cup);
            SaveRow(*cup, *StateOf(*cup).rows.Own(), saved, false);
        }));
}

// Row documents count a band's members in a document of their own; the first member stamps the band's document.
void JoinRowDocuments(const CupKind& kind, DateTime endTime, int, Callback<> saved, Callback<> joined,
                      Callback<> failed) {
    DocumentDatabase* documents = Documents();
    const int issue = GetCupRankIssue(endTime);
    const int band = GetGroupIndexByScore();
    const auto drawn = std::make_shared<int>(1);
    const CupKind* cup = &kind;
    documents->RunTransaction(
        DbPath(kind.root2).Child(std::to_string(issue)).Child(WireNames::kPlacesDrawnInBand + std::to_string(band)),
        Unowned([drawn](const Document& counter) {
            // The same counting as in JoinDocumentGroup, but each band has its own counter
            // document, so one field name serves them all.
            const Value* count = counter.fields.Find(WireNames::kBandCount);
            *drawn = count && count->IsInteger() ? int(count->AsInteger()) + 1 : 1;
            return DocumentWrite::MergeAll({{WireNames::kBandCount, *drawn}});
        }),
        Unowned([cup, issue, band, drawn, saved, joined, failed](const Status& done) {
            if (!done.Ok()) return OnJoinFailed(*cup, failed);
            const int n = *drawn;
            const int group = GetGroupByGroupNum(n, kCupGroupSize);
            (Events().*
             cup->setRankId)(Format("{0}/{1}/{2}/{3}", issue, band, group, GetGroupPosByGroupNum(n, kCupGroupSize)));
            OnRankIdAssigned(*cup, joined);
            EventMgr::RuvEvent2(cup->joinEvent, "K1", Format("{0}_{1}_{2}", issue, band, group));
            SetMyItem(*cup);
            const CupRankData own = *StateOf(*cup).rows.Own();
            // Everyone but the band's first member can save at once, since the band's document is
            // stamped by the first.
            if (n != 1) return SaveRow(*cup, own, saved, true);
            // Asked for again, because this runs in a later callback and the database may no
            // longer be there.
            DocumentDatabase* documents = Documents();
            if (!documents) return;
            const int64_t now = TimeU::Now();
            documents->RunTransaction(
                DbPath(cup->root2).Child(std::to_string(issue)).Child(std::to_string(band)),
                Unowned([now](const Document&) { return DocumentWrite::MergeAll({{WireNames::kBandBegan, now}}); }),
                Unowned([cup, own, saved](const Status& made) {
                    // The row is written only after the stamp has succeeded; otherwise the place
                    // stays assigned and the saved callback is not called.
                    if (made.Ok()) SaveRow(*cup, own, saved, true);
                }));
        }));
}

void Join(const CupKind& kind, DateTime endTime, Callback<> callback, Callback<> onJoined, Callback<> onJoinFailed) {
    CupState& state = StateOf(kind);
    // A second call during a join adds its callbacks to the running one. A second request would
    // draw another number and leave an unused place in the group.
    if (state.isJoining && state.pending) return state.pending->Register(callback, onJoined, onJoinFailed);
    const auto pending = std::make_shared<CupJoinCallbacks>();
    pending->Register(callback, onJoined, onJoinFailed);
    state.pending = pending;
    state.isJoining = true;
    try {
        const int version = VersionOf(kind);
        // The bounds are the storage versions 1 to 5. Any other number would fall through to the
        // document join below.
        if (version < 1 || version > 5) {
            DebugEx::LogError(Format(kind.badVersionLog, version));
            ClearJoin(kind);
            return pending->NotifyFailed();
        }
        // Checks only the database that this version uses, so a season in the realtime tree can be
        // joined without Firestore.
        const bool isUsable =
            IsRealtimeVersion(version) ? DatabaseRef() != nullptr : FirebaseMgr::IsFirestoreReady() && Documents();
        if (!isUsable) {
            ClearJoin(kind);
            return pending->NotifyFailed();
        }
        // Shows the player in the list while the place is still being drawn. The row has no new
        // place id yet; OnRankIdAssigned makes it again.
        SetMyItem(kind);
        ListOwnIfEmpty(kind);
        const auto join = IsRealtimeVersion(version) ? &JoinRealtimeGroup
                          : version == kRowDocuments ? &JoinRowDocuments
                                                     : &JoinDocumentGroup;
        // Each callback holds the pending object. The saved notice arrives after ClearJoin has let
        // go of it, and would otherwise have nobody left to tell.
        join(kind, endTime, version, {pending, [pending] { pending->NotifySaved(); }},
             {pending, [pending] { pending->NotifyJoined(); }}, {pending, [pending] { pending->NotifyFailed(); }});
    } catch (const std::exception& error) {
        // Reached only by what is thrown while the request is being started. Answers that come
        // later report through the callbacks.
        ClearJoin(kind);
        pending->NotifyFailed();
        DebugEx::LogError(Format(kind.joinErrorLog, error.what()));
    }
}

void End(const CupKind& kind) {
    CupState& state = StateOf(kind);
    // Stops the updates but keeps the rows, the place and the load time, so the standings can
    // still be shown. With isLoaded false and no listeners, the next load attaches a new one.
    for (const Subscription& listener : state.listeners) listener.Stop();
    state.listeners.clear();
    state.isLoaded = false;
    state.groupDoc.reset();
}

// The period's read goes with its rows: the next period's group is read afresh, at once.
void Clean(const CupKind& kind) {
    // Also takes away the claim that the place is known. The load time of -1 lies before any end
    // and is older than any cool-down.
    StateOf(kind).rows.Clean();
    StateOf(kind).hasRead = false;
    *kind.loadTime = -1;
}

const CupRankData* OwnOf(const CupKind& kind) { return StateOf(kind).rows.Own(); }

}

// ---- group identity, shared by both cups

int GetCupRankIssue(DateTime endTime) { return endTime.Year() * 1000 + endTime.DayOfYear(); }

int GetGroupIndexByScore() {
    const int level = PlayerData::LastPlayLevelId();
    // The former split has two bands: level 100 is in band 0, level 101 in band 1.
    if (!isNewCupGroup) return level <= 100 ? 0 : 1;
    // Each number is the last level of its band: 100 gives 0, 101 and 500 give 1, 501 gives 2, and
    // all above 4000 give 5. Two devices that disagree on these would put equal players into
    // different bands.
    constexpr int kBandEnds[] = {100, 500, 1000, 2000, 4000};
    int band = 0;
    while (band < 5 && level > kBandEnds[band]) ++band;
    return band;
}

int GetGroupByGroupNum(int groupPlayerNum, int macthNum) {
    // Division rounded up, counting groups from 1: for 50 places, members 1 to 50 give 1 and
    // member 51 gives 2. A number below 1 gives 0, which is no group.
    return groupPlayerNum < 1 ? 0 : (groupPlayerNum + macthNum - 1) / macthNum;
}

int GetGroupPosByGroupNum(int groupPlayerNum, int macthNum) {
    // Positions run from 1 to the group size, not from 0: member 50 gets 50, member 51 gets 1,
    // member 100 gets 50.
    return groupPlayerNum < 1 ? 0 : (groupPlayerNum - 1) % macthNum + 1;
}

// ---- the level cup

void FirstAddPlayerCupToServer(const std::string&, int, DateTime endTime, Callback<> callback, Callback<> onJoined,
                               Callback<> onJoinFailed) {
    // The two unnamed arguments are not used; the own row is built from the player's data.
    Join(kLevelCup, endTime, std::move(callback), std::move(onJoined), std::move(onJoinFailed));
}
void SavePlayerCupData(const CupRankData& item, Callback<> callback, bool isFirst) {
    // SaveRow copies the item, so the row that GetMyCupRankData returns may be passed in here.
    SaveRow(kLevelCup, item, std::move(callback), isFirst);
}
void LoadCupRankDatabase(bool isForce) { Load(kLevelCup, isForce); }
void LevelCupEnd() { End(kLevelCup); }
void CleanCupRankData() { Clean(kLevelCup); }
// A reference to the live list. Loads, saves and listeners change it, so do not hold rows or
// iterators across them.
const std::vector<CupRankData>& myCupRankList() { return StateOf(kLevelCup).rows.Rows(); }
// Null until an own row has been set, for instance by a load or a join.
const CupRankData* GetMyCupRankData() { return OwnOf(kLevelCup); }
bool IsJoiningCup() { return StateOf(kLevelCup).isJoining; }
Event<>& OnRankLoaded() { return StateOf(kLevelCup).onRankLoaded; }
Event<>& OnCupJoined() { return StateOf(kLevelCup).onJoined; }
void SetMyCupRankItem() { SetMyItem(kLevelCup); }
bool IsCupPlaceKnown() { return IsPlaceKnown(kLevelCup); }
bool IsCupPlaceDrawn() { return IsPlaceDrawn(kLevelCup); }
void SortCupRank() { Sort(kLevelCup); }
void SaveCupRankDataToLocal() { SaveToLocal(kLevelCup); }
// Takes the file as it is, without comparing its group with the saved place, and replaces the list
// when the file has rows.
void LoadCupRankDataToLocal() { LoadFromLocal(kLevelCup); }
int MyCupRankCount() { return int(myCupRankList().size()); }
void SetCupRankId() { RestorePlace(kLevelCup); }
// In seconds, and it changes as the list grows.
int64_t updateCd() { return Cooldown(kLevelCup, false); }
int64_t updateCd2() { return Cooldown(kLevelCup, true); }

// ---- the hamburger cup

void FirstAddPlayerHamburgerCupToServer(const std::string&, int, DateTime endTime, Callback<> callback,
                                        Callback<> onJoined, Callback<> onJoinFailed) {
    // As for the level cup, the first two arguments are ignored. The two cups have separate
    // states, so both joins may run at the same time.
    Join(kHamburgerCup, endTime, std::move(callback), std::move(onJoined), std::move(onJoinFailed));
}
void SavePlayerHamburgerCupData(const CupRankData& item, Callback<> callback, bool isFirst) {
    SaveRow(kHamburgerCup, item, std::move(callback), isFirst);
}
void LoadHamburgerCupRankDatabase(bool isForce) { Load(kHamburgerCup, isForce); }
void HamburgerCupEnd() { End(kHamburgerCup); }
void CleanHamburgerCupRankData() { Clean(kHamburgerCup); }
const std::vector<CupRankData>& myHamburgerCupRankList() { return StateOf(kHamburgerCup).rows.Rows(); }
// May be null, as for the level cup.
const CupRankData* GetMyHamburgerCupRankData() { return OwnOf(kHamburgerCup); }
bool IsJoiningHamburgerCup() { return StateOf(kHamburgerCup).isJoining; }
Event<>& OnHamburgerRankLoaded() { return StateOf(kHamburgerCup).onRankLoaded; }
Event<>& OnHamburgerCupJoined() { return StateOf(kHamburgerCup).onJoined; }
void SetMyHamburgerCupRankItem() { SetMyItem(kHamburgerCup); }
bool IsHamburgerCupPlaceKnown() { return IsPlaceKnown(kHamburgerCup); }
bool IsHamburgerCupPlaceDrawn() { return IsPlaceDrawn(kHamburgerCup); }
void SortHamburgerCupRank() { Sort(kHamburgerCup); }
void SaveHamburgerCupRankDataToLocal() { SaveToLocal(kHamburgerCup); }
// Skips the check of the saved place, as its level cup counterpart does.
void LoadHamburgerCupRankDataToLocal() { LoadFromLocal(kHamburgerCup); }
void SetHamburgerRankId() { RestorePlace(kHamburgerCup); }
int64_t updateCd_hamburger() { return Cooldown(kHamburgerCup, false); }
int64_t updateCd2_hamburger() { return Cooldown(kHamburgerCup, true); }

}
