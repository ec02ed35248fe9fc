// The two cups' groups of 50: a join draws a place in the player's band, the player writes their own row there, and
// the group is read back, merged with what this device knows, sorted and kept in a local copy. Both cups run one
// machinery; a table of what differs between them stands at the top. A cup keeps the storage that it started with:
// the newest one writes each row as a text that names its owner, the one before it the same without the owner.
#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/core/Strings.h"
#include "engine/os/Os.h"
#include "engine/storage/Files.h"
#include "game/core/DebugEx.h"
#include "game/core/EventMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/launch/FirebaseMgr.h"
#include "game/online/CupRankData.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/online/OwnedRows.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "services/documents/DocumentDatabase.h"

#include <algorithm>

namespace FirebaseDbMgr {

namespace {

// Two cups per minute, counted from 48 hours before the end: no honest row holds more.
constexpr int64_t kCapWindowMs = 172'800'000;
constexpr int64_t kCapPerMs = 1'800'000;
constexpr int kNewest = 5;
constexpr int kOwnerless = 3;

struct CupKind {
    ActivityType type;
    const char* root3;
    const char* root5;
    std::string ActivityData::* rankId;
    int ActivityData::* cupNum;
    int ActivityData::* version;
    int ActivityData::* start;
    void (ActivityData::*setRankId)(const std::string&);
    int64_t* loadTime;
    const char* cacheFile;
    const char* cacheKey;
    const char* badVersionLog;
    const char* joinErrorLog;
    const char* joinEvent;
    bool hasCap;
};

const CupKind kLevelCup{.type = ActivityType::LevelCup,
                        .root3 = "Cup",
                        .root5 = "Cup_New",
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

const CupKind kHamburgerCup{.type = ActivityType::LevelCup2,
                            .root3 = "HamburgerCup",
                            .root5 = "HamburgerCup_New",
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
    OwnedRows<CupRankData> rows{size_t(kCupGroupSize)};
    std::optional<DbPath> groupDoc;
    std::vector<Subscription> listeners;
    bool isLoaded = false;
    std::string docPath;   // issue/band/group
    std::string docDataId; // the position
    bool isJoining = false;
    std::shared_ptr<CupJoinCallbacks> pending;
    Event<> onRankLoaded;
    Event<> onJoined;
};

CupState& StateOf(const CupKind& kind) {
    static CupState levelCup, hamburgerCup;
    return &kind == &kLevelCup ? levelCup : hamburgerCup;
}

ActivityData& Events() { return PlayerData::GetActivityData(); }
const std::string& RankIdOf(const CupKind& kind) { return Events().*kind.rankId; }
int VersionOf(const CupKind& kind) { return Events().*kind.version; }
int64_t EndOf(const CupKind& kind) { return Events().GetActivityInfo(kind.type).EndTime; }
bool IsDocumentVersion(int version) { return version == kNewest || version == kOwnerless; }
const char* RootOf(const CupKind& kind, int version) { return version == kNewest ? kind.root5 : kind.root3; }

std::string RowText(const CupRankData& row, int version) {
    return version == kNewest ? row.ToServerString_New() : row.ToServerString();
}

// The place in the group document follows the saved group id, so that it is right from the first use after a start.
void RestorePlace(const CupKind& kind) {
    CupState& state = StateOf(kind);
    const std::vector<std::string> parts = Strings::Split(RankIdOf(kind), '/');
    if (parts.size() < 4) {
        state.docPath.clear();
        state.docDataId.clear();
        return;
    }
    state.docPath = parts[0] + "/" + parts[1] + "/" + parts[2];
    state.docDataId = parts[3];
}

int64_t Cooldown(const CupKind& kind, bool isSecond) {
    const size_t rows = StateOf(kind).rows.Rows().size();
    if (rows >= 50) return isSecond ? updateCd2_1 : updateCd_1;
    if (rows >= 10) return isSecond ? updateCd2_2 : updateCd_2;
    return isSecond ? updateCd2_3 : updateCd_3;
}

void SetMyItem(const CupKind& kind) {
    StateOf(kind).rows.SetOwn(CupRankData(PlayerData::AccountId(), RankIdOf(kind), PlayerData::NameStr(),
                                          Events().*kind.cupNum, PlayerData::HeadIconId(), PlayerData::HeadBorderId(),
                                          PlayerData::NameStyleId(), PlayerData::BadgeId(), TimeU::Now(), ""));
}

void Sort(const CupKind& kind) {
    try {
        StateOf(kind).rows.Sort(
            [](const CupRankData& a, const CupRankData& b) {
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
    if (!state.rows.IsEmpty() || !state.rows.Own()) return;
    CupRankData own = *state.rows.Own();
    own.rankIndex = 0;
    state.rows.AppendOwn(std::move(own));
}

void ClearJoin(const CupKind& kind) {
    CupState& state = StateOf(kind);
    state.isJoining = false;
    state.pending.reset();
}

// ---- the local copy

void SaveToLocal(const CupKind& kind) {
    try {
        const std::string text = Json::Write(CupRankListWrapper{StateOf(kind).rows.Rows()});
        if (text.empty()) return;
        Files::Write(Os::DataFolder() + "/" + kind.cacheFile, text, Files::Sync::Fast);
        PrefsU::SetString(kind.cacheKey, RankIdOf(kind) + "_" + std::to_string(*kind.loadTime));
    } catch (const std::exception&) {
        // The next read writes it again.
    }
}

void LoadFromLocal(const CupKind& kind) {
    try {
        const std::optional<std::string> text = Files::Read(Os::DataFolder() + "/" + kind.cacheFile);
        if (!text || text->empty()) return;
        std::optional<CupRankListWrapper> cached = Json::Read<CupRankListWrapper>(*text);
        if (cached && !cached->Items.empty()) StateOf(kind).rows.Replace(std::move(cached->Items));
    } catch (const std::exception&) {
        // An unreadable copy is as good as none.
    }
}

void ReadLocalCopy(const CupKind& kind) {
    const std::vector<std::string> parts = Strings::Split(PrefsU::GetString(kind.cacheKey), '_');
    if (parts.size() < 2 || parts[0] != RankIdOf(kind)) return;
    *kind.loadTime = Strings::ParseInt64(parts[1]).value_or(*kind.loadTime);
    LoadFromLocal(kind);
}

// ---- dealing with a read group

void Deal(const CupKind& kind, const Document& group, int version) {
    CupState& state = StateOf(kind);
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const auto& [field, value] : group.fields) {
        if (value.IsText()) pairs.emplace_back(field, value.AsText());
    }
    if (!group.exists || pairs.empty()) return;
    const int64_t end = EndOf(kind);
    const int64_t cap = std::max<int64_t>(0, std::min(TimeU::Now(), end) - end + kCapWindowMs) * 60 / kCapPerMs;
    const bool isCapped = kind.hasCap && version == kNewest;
    for (const auto& [field, text] : pairs) {
        const std::string id = state.docPath + "/" + field;
        const CupRankData parsed = version == kNewest ? CupRankData(text, id, true) : CupRankData(text, id);
        const bool isPlausible = !isCapped || parsed.cup <= cap;
        std::vector<CupRankData>& rows = state.rows.Rows();
        bool isMatched = false;
        for (CupRankData& row : rows) {
            if (row.uid == parsed.uid) {
                if (isPlausible) row.Copy(parsed);
                isMatched = true;
                break;
            }
            if (!parsed.userId.empty() && row.userId == parsed.userId) {
                if (isPlausible && parsed.cup > row.cup) row.Copy(parsed);
                isMatched = true;
                break;
            }
        }
        if (!isMatched && isPlausible) state.rows.Append(parsed);
    }
    SetMyItem(kind);
    if (const CupRankData* own = state.rows.Own()) {
        const CupRankData mine = *own;
        for (CupRankData& row : state.rows.Rows()) {
            if (row.uid == mine.uid || (!mine.userId.empty() && row.userId == mine.userId)) {
                row.Copy(mine);
                break;
            }
        }
    }
    Sort(kind);
    state.onRankLoaded();
    SaveToLocal(kind);
}

// ---- reading the group

std::optional<DbPath> GroupDocument(const CupKind& kind, int version) {
    CupState& state = StateOf(kind);
    if (state.groupDoc) return state.groupDoc;
    if (state.docPath.empty()) return std::nullopt;
    state.groupDoc = DbPath(RootOf(kind, version)).Below(state.docPath);
    return state.groupDoc;
}

// One read of the group document. A timed read of the newest storage notes its start even when it fails, so that the
// next one waits for the cool-down; it logs what dealing with it threw.
void ReadGroupOnce(const CupKind& kind, int version, bool isTimed) {
    DocumentDatabase* documents = Documents();
    const std::optional<DbPath> group = GroupDocument(kind, version);
    if (!documents || !group) return;
    const int64_t loadTime = TimeU::Now();
    const CupKind* cup = &kind;
    documents->Get(*group, Unowned([cup, version, loadTime, isTimed](const Result<Document>& read) {
        if (read.Ok() || (isTimed && version == kNewest)) *cup->loadTime = loadTime;
        if (!read.Ok()) return;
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
    StateOf(kind).listeners.push_back(documents->Listen(*group, Unowned([cup, version](const Result<Document>& read) {
        if (!read.Ok()) return;
        StateOf(*cup).isLoaded = true;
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
        const bool isDue = last < end && (isForce || Cooldown(kind, true) * 1000 < TimeU::Now() - last);
        if (!isDue) return state.onRankLoaded();
        return ReadGroupOnce(kind, version, true);
    }
    if (!state.isLoaded) {
        if (state.listeners.empty()) Listen(kind, version);
        return;
    }
    if (!isForce) return;
    if (last < end) return ReadGroupOnce(kind, version, false);
    state.onRankLoaded();
}

void Load(const CupKind& kind, bool isForce) {
    CupState& state = StateOf(kind);
    RestorePlace(kind);
    if (RankIdOf(kind).empty()) {
        SetMyItem(kind);
        ListOwnIfEmpty(kind);
        *kind.loadTime = TimeU::Now();
        return;
    }
    if (state.rows.IsEmpty()) ReadLocalCopy(kind);
    SetMyItem(kind);
    if (state.rows.IsEmpty()) {
        ListOwnIfEmpty(kind);
    } else {
        const CupRankData own = *state.rows.Own();
        std::vector<CupRankData>& rows = state.rows.Rows();
        const auto listed = std::ranges::find(rows, own.uid, &CupRankData::uid);
        CupRankData appended = own;
        if (listed != rows.end()) {
            appended.lastCupTime = listed->lastCupTime;
            state.rows.EraseAt(size_t(listed - rows.begin()));
        }
        state.rows.RemoveOwnFromList();
        state.rows.AppendOwn(appended);
        Sort(kind);
    }
    const int version = VersionOf(kind);
    if (IsDocumentVersion(version) && FirebaseMgr::IsFirestoreReady()) LoadDocumentGroup(kind, version, isForce);
}

// ---- saving the own row

void SaveRow(const CupKind& kind, const CupRankData& item, Callback<> callback, bool isFirst) {
    CupState& state = StateOf(kind);
    if (RankIdOf(kind).empty()) return;
    RestorePlace(kind);
    if (state.rows.Own()) {
        state.rows.RemoveOwnFromList();
        state.rows.AppendOwn(item);
    }
    Sort(kind);
    const int version = VersionOf(kind);
    DocumentDatabase* documents = Documents();
    if (!IsDocumentVersion(version) || !FirebaseMgr::IsFirestoreReady() || !documents) return;
    if (state.docPath.empty() || state.docDataId.empty()) return;
    const DbPath group = state.groupDoc.value_or(DbPath(RootOf(kind, version)).Below(state.docPath));
    const CupKind* cup = &kind;
    documents->Write(group, DocumentWrite::MergeFields({{state.docDataId, RowText(item, version)}}),
                     Unowned([cup, group, callback, isFirst](const Status& written) {
                         if (!written.Ok()) return;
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
    const std::string field = StateOf(kind).docDataId;
    const std::string text = RowText(item, version);
    const CupKind* cup = &kind;
    documents->RunTransaction(
        group, Unowned([field, text](const Document&) { return DocumentWrite::MergeFields({{field, text}}); }),
        Unowned([cup, group, item, callback](const Status& done) {
            if (!done.Ok()) return;
            CupState& state = StateOf(*cup);
            state.groupDoc = group;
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
    if (events.*kind.start < 1) {
        events.*kind.start = 1;
        if (const std::string& reward = ActivityMgr::JoinCupReward(); !reward.empty())
            events.SaveRewards(kind.type, reward);
    }
    events.SaveData();
    ClearJoin(kind);
    onJoined();
    SetMyItem(kind);
    Sort(kind);
    StateOf(kind).onJoined();
}

void OnJoinFailed(const CupKind& kind, Callback<> onJoinFailed) {
    ClearJoin(kind);
    onJoinFailed();
}

void JoinDocumentGroup(const CupKind& kind, DateTime endTime, int version, Callback<> saved, Callback<> joined,
                       Callback<> failed) {
    DocumentDatabase* documents = Documents();
    const int issue = GetCupRankIssue(endTime);
    const int band = GetGroupIndexByScore();
    const std::string counter = "GroupPlayerNum_" + std::to_string(band);
    const auto drawn = std::make_shared<int>(1);
    const CupKind* cup = &kind;
    documents->RunTransaction(
        DbPath(RootOf(kind, version)).Child(std::to_string(issue)), Unowned([counter, drawn](const Document& counters) {
            const Value* stored = counters.fields.Find(counter);
            *drawn = stored && stored->IsInteger() ? int(stored->AsInteger()) + 1 : 1;
            return DocumentWrite::MergeFields({{counter, *drawn}});
        }),
        Unowned([cup, issue, band, version, drawn, saved, joined, failed](const Status& done) {
            if (!done.Ok()) return OnJoinFailed(*cup, failed);
            const int n = *drawn;
            CupState& state = StateOf(*cup);
            const int group = GetGroupByGroupNum(n, kCupGroupSize);
            state.docPath = Format("{0}/{1}/{2}", issue, band, group);
            state.docDataId = std::to_string(GetGroupPosByGroupNum(n, kCupGroupSize));
            state.groupDoc.reset();
            (Events().*cup->setRankId)(state.docPath + "/" + state.docDataId);
            OnRankIdAssigned(*cup, joined);
            EventMgr::RuvEvent2(cup->joinEvent, "K1", Format("{0}_{1}_{2}", issue, band, group));
            SetMyItem(*cup);
            const CupRankData own = *state.rows.Own();
            if (n == 1) return CreateGroup(*cup, DbPath(RootOf(*cup, version)).Below(state.docPath), own, saved);
            SaveRow(*cup, own, saved, true);
        }));
}

void Join(const CupKind& kind, DateTime endTime, Callback<> callback, Callback<> onJoined, Callback<> onJoinFailed) {
    CupState& state = StateOf(kind);
    if (state.isJoining && state.pending) return state.pending->Register(callback, onJoined, onJoinFailed);
    const auto pending = std::make_shared<CupJoinCallbacks>();
    pending->Register(callback, onJoined, onJoinFailed);
    state.pending = pending;
    state.isJoining = true;
    try {
        const int version = VersionOf(kind);
        if (version < 1 || version > 5 || !IsDocumentVersion(version)) {
            DebugEx::LogError(Format(kind.badVersionLog, version));
            ClearJoin(kind);
            return pending->NotifyFailed();
        }
        if (!FirebaseMgr::IsFirestoreReady() || !Documents()) {
            ClearJoin(kind);
            return pending->NotifyFailed();
        }
        SetMyItem(kind);
        ListOwnIfEmpty(kind);
        JoinDocumentGroup(kind, endTime, version, {pending, [pending] { pending->NotifySaved(); }},
                          {pending, [pending] { pending->NotifyJoined(); }},
                          {pending, [pending] { pending->NotifyFailed(); }});
    } catch (const std::exception& error) {
        ClearJoin(kind);
        pending->NotifyFailed();
        DebugEx::LogError(Format(kind.joinErrorLog, error.what()));
    }
}

void End(const CupKind& kind) {
    CupState& state = StateOf(kind);
    for (const Subscription& listener : state.listeners) listener.Stop();
    state.listeners.clear();
    state.isLoaded = false;
    state.groupDoc.reset();
}

void Clean(const CupKind& kind) { StateOf(kind).rows.Clean(); }

const CupRankData* OwnOf(const CupKind& kind) { return StateOf(kind).rows.Own(); }

}

// ---- group identity, shared by both cups

int GetCupRankIssue(DateTime endTime) { return endTime.Year() * 1000 + endTime.DayOfYear(); }

int GetGroupIndexByScore() {
    const int level = PlayerData::LastPlayLevelId();
    if (!isNewCupGroup) return level <= 100 ? 0 : 1;
    constexpr int kBandEnds[] = {100, 500, 1000, 2000, 4000};
    int band = 0;
    while (band < 5 && level > kBandEnds[band]) ++band;
    return band;
}

int GetGroupByGroupNum(int groupPlayerNum, int macthNum) {
    return groupPlayerNum < 1 ? 0 : (groupPlayerNum + macthNum - 1) / macthNum;
}

int GetGroupPosByGroupNum(int groupPlayerNum, int macthNum) {
    return groupPlayerNum < 1 ? 0 : (groupPlayerNum - 1) % macthNum + 1;
}

// ---- the level cup

void FirstAddPlayerCupToServer(const std::string&, int, DateTime endTime, Callback<> callback, Callback<> onJoined,
                               Callback<> onJoinFailed) {
    Join(kLevelCup, endTime, std::move(callback), std::move(onJoined), std::move(onJoinFailed));
}
void SavePlayerCupData(const CupRankData& item, Callback<> callback, bool isFirst) {
    SaveRow(kLevelCup, item, std::move(callback), isFirst);
}
void LoadCupRankDatabase(bool isForce) { Load(kLevelCup, isForce); }
void LevelCupEnd() { End(kLevelCup); }
void CleanCupRankData() { Clean(kLevelCup); }
const std::vector<CupRankData>& myCupRankList() { return StateOf(kLevelCup).rows.Rows(); }
const CupRankData* GetMyCupRankData() { return OwnOf(kLevelCup); }
bool IsJoiningCup() { return StateOf(kLevelCup).isJoining; }
Event<>& OnRankLoaded() { return StateOf(kLevelCup).onRankLoaded; }
Event<>& OnCupJoined() { return StateOf(kLevelCup).onJoined; }
void SetMyCupRankItem() { SetMyItem(kLevelCup); }
void SortCupRank() { Sort(kLevelCup); }
void SaveCupRankDataToLocal() { SaveToLocal(kLevelCup); }
void LoadCupRankDataToLocal() { LoadFromLocal(kLevelCup); }
int MyCupRankCount() { return int(myCupRankList().size()); }
void SetCupRankId() { RestorePlace(kLevelCup); }
int64_t updateCd() { return Cooldown(kLevelCup, false); }
int64_t updateCd2() { return Cooldown(kLevelCup, true); }

// ---- the hamburger cup

void FirstAddPlayerHamburgerCupToServer(const std::string&, int, DateTime endTime, Callback<> callback,
                                        Callback<> onJoined, Callback<> onJoinFailed) {
    Join(kHamburgerCup, endTime, std::move(callback), std::move(onJoined), std::move(onJoinFailed));
}
void SavePlayerHamburgerCupData(const CupRankData& item, Callback<> callback, bool isFirst) {
    SaveRow(kHamburgerCup, item, std::move(callback), isFirst);
}
void LoadHamburgerCupRankDatabase(bool isForce) { Load(kHamburgerCup, isForce); }
void HamburgerCupEnd() { End(kHamburgerCup); }
void CleanHamburgerCupRankData() { Clean(kHamburgerCup); }
const std::vector<CupRankData>& myHamburgerCupRankList() { return StateOf(kHamburgerCup).rows.Rows(); }
const CupRankData* GetMyHamburgerCupRankData() { return OwnOf(kHamburgerCup); }
bool IsJoiningHamburgerCup() { return StateOf(kHamburgerCup).isJoining; }
Event<>& OnHamburgerRankLoaded() { return StateOf(kHamburgerCup).onRankLoaded; }
Event<>& OnHamburgerCupJoined() { return StateOf(kHamburgerCup).onJoined; }
void SetMyHamburgerCupRankItem() { SetMyItem(kHamburgerCup); }
void SortHamburgerCupRank() { Sort(kHamburgerCup); }
void SaveHamburgerCupRankDataToLocal() { SaveToLocal(kHamburgerCup); }
void LoadHamburgerCupRankDataToLocal() { LoadFromLocal(kHamburgerCup); }
void SetHamburgerRankId() { RestorePlace(kHamburgerCup); }
int64_t updateCd_hamburger() { return Cooldown(kHamburgerCup, false); }
int64_t updateCd2_hamburger() { return Cooldown(kHamburgerCup, true); }

}
