// The team battle's and the team tournament's groups, one implementation with a table of what differs.
#include "game/online/TeamEventGroups.h"

#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/core/Strings.h"
#include "engine/os/Os.h"
#include "engine/storage/Files.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/FirebaseMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/online/TeamCaches.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamRecords.h"
#include "services/documents/DocumentDatabase.h"
#include "services/realtime/RealtimeDatabase.h"
#include "services/rules/WireNames.h"

#include <algorithm>

// These fields make up the JSON of the cached list. The group document holds the same row as one
// RowText string, without uid or rankIndex.
FIELDS(TeamBattleRankData, FIELD(teamId), FIELD(uid), FIELD(name), FIELD(badgeId), FIELD(score), FIELD(rankIndex));

namespace {

struct RankListWrapper {
    std::vector<TeamBattleRankData> Items;
    RECORD(RankListWrapper);
};

}

FIELDS(RankListWrapper, FIELD(Items));

TeamBattleRankData::TeamBattleRankData(std::string teamId, std::string uid, std::string name, int score, int badge)
    : teamId(std::move(teamId)), uid(std::move(uid)), name(std::move(name)), badgeId(badge), score(score) {}

// Reads a row of a group document. With isNew false or an empty text nothing is set, and with
// fewer than four parts just uid is. For example "12_Foxes_03_450" gives teamId "12", name
// "Foxes", badge 3 and score 450; a badge or score that does not parse becomes 0.
TeamBattleRankData::TeamBattleRankData(const std::string& text, const std::string& id, bool isNew) {
    if (!isNew || text.empty()) return;
    uid = id;
    const std::vector<std::string> parts = Strings::Split(text, '_');
    if (parts.size() < 4) return;
    teamId = parts[0];
    name = parts[1];
    badgeId = Strings::ParseInt(parts[2]).value_or(0);
    score = Strings::ParseInt(parts[3]).value_or(0);
}

// rankIndex stays as it was in the target, because it tells a place in a sorted board and not
// something about the team. Sort sets it again for the player's own row.
void TeamBattleRankData::Copy(const TeamBattleRankData& other) {
    teamId = other.teamId;
    uid = other.uid;
    name = other.name;
    badgeId = other.badgeId;
    score = other.score;
}

// The order of the parts must match the parsing constructor. Team 12 named Foxes with badge 3 and
// score 450 becomes "12_Foxes_03_450"; the padding of the badge is lost again when it is parsed.
std::string TeamBattleRankData::RowText() const { return Format("{0}_{1}_{2:D2}_{3}", teamId, name, badgeId, score); }

namespace FirebaseDbMgr {
namespace {

// Turns the number drawn from the counter into a group and a position. Clients that share a
// counter must divide by the same size, or two different numbers could fall on one position.
constexpr int kGroupSize = WireNames::kTeamGroupSize;
// Load compares with greater-than, so the next read of a group document may start 2000 ms after
// the last one.
constexpr int64_t kRequestSpacingMs = 1999;
// Serves both as the suffix of the counter field and as the middle segment of the document path,
// so numbers drawn from a band's counter lead to groups of that same band.
constexpr const char* kBand = "1";
// The band's counter of the groups' document.
const std::string kCounterField = std::string(WireNames::kTeamsDrawnInBand) + kBand;

// What sets one event apart from the other. The functions below take a GroupKind and reach the
// event's board, load time, preference and team fields through it. The usual path is GetId, which
// finds the stored id or draws a place through FirstAdd, then SetMyId, which splits the id into
// document path and position, then Load, which reads the document and hands it to Deal. Member
// pointers keep the shared code free of branches on the event.
struct GroupKind {
    ActivityType type;
    const char* node;       // below TeamData/<team id> in the realtime tree
    const char* collection; // of the counter and the group documents
    const char* cacheFile;
    const char* cachePref;
    std::string TeamData::* groupId;
    // Below 1 the player has no row of their own on the board: SetMyRankItem drops it.
    int PlayerTeamData::* state;
    int TeamRankData_DB::* score;
    // Points at the stamp kept in ActivityMgr, in milliseconds. Load compares it with the event's
    // end and the update interval, and SaveToLocal stores it beside the group id.
    int64_t* loadTime;
    TeamGroupBoard& (*board)();
    void (*setState)(int64_t endTime);
    // Turns on the two things the battle lacks: the place stored for the home button, and writing
    // scores in non-release builds even when the board is not open for writing.
    bool isTournament;
};

// These live for the whole run, so the replies of requests can reach them through the kind at any
// later time.
TeamGroupBoard battleBoard, tournamentBoard;

const GroupKind kBattle{ActivityType::TeamBattle,
                        WireNames::kBattleGroupId,
                        WireNames::kBattleGroups,
                        "teamBattleRankList.dat",
                        "kSaveTeamBattleRankList",
                        &TeamData::battleId,
                        &PlayerTeamData::BattleState,
                        &TeamRankData_DB::battleScore,
                        &ActivityMgr::TeamBattleLoadDataTime,
                        &TeamBattleBoard,
                        &ActivityMgr::SetTeamBattleState,
                        false};
const GroupKind kTournament{ActivityType::TeamTournament,
                            WireNames::kTournamentGroupId,
                            WireNames::kTournamentGroups,
                            "teamTournamentRankList.dat",
                            "kSaveTeamTournamentRankList",
                            &TeamData::tournamentId,
                            &PlayerTeamData::TournamentState,
                            &TeamRankData_DB::tournamentScore,
                            &ActivityMgr::TeamTournamentLoadDataTime,
                            &TeamTournamentBoard,
                            &ActivityMgr::SetTeamTournamentState,
                            true};

using IdCallback = Callback<const std::optional<std::string>&>;

// Fetched anew at each use, so a reply that arrives later sees the state and end the event has by
// then, not those at the time of the request.
ActivityInfo InfoOf(const GroupKind& kind) { return PlayerData::GetActivityData().GetActivityInfo(kind.type); }

// Empty both when no team record is at hand and when the team has no group yet; callers treat the
// two alike.
std::string TeamGroupIdOf(const GroupKind& kind) {
    const TeamData* team = myTeamData();
    return team ? team->*kind.groupId : std::string();
}

DbPath GroupNode(const GroupKind& kind, int teamId) {
    return DbPath(WireNames::kTeamData).Child(std::to_string(teamId)).Child(kind.node);
}

// groupPath has three segments, such as issue/1/3 for the third group of band 1, while the counter
// document sits directly at the issue.
DbPath GroupDocument(const GroupKind& kind, const std::string& groupPath) {
    return DbPath(kind.collection).Below(groupPath);
}

// The row that a group document holds for the player's team.
std::string OwnRowText(const GroupKind& kind) {
    const TeamData* team = myTeamData();
    if (!team) return {};
    const TeamRankData_DB rank(*team);
    // The uid may stay empty here, since RowText leaves it out. Whoever reads the document builds
    // it from the document path and the field name.
    return TeamBattleRankData(std::to_string(rank.id), "", rank.name, rank.*kind.score, rank.badge).RowText();
}

// Both results count from 1, and 0 stands for a number or size below 1. With m = 10, n = 10 gives
// group (10 + 9) / 10 = 1 and position 9 % 10 + 1 = 10, while n = 11 gives group 2 and position 1.
int GroupOf(int n, int m) { return n < 1 || m < 1 ? 0 : (n + m - 1) / m; }
int PositionOf(int n, int m) { return n < 1 || m < 1 ? 0 : (n - 1) % m + 1; }

// Names compare without regard to case first, so that "apple" and "Birch" stand as a reader expects.
bool NameBefore(const std::string& a, const std::string& b) {
    const std::string la = Strings::FoldCase(a), lb = Strings::FoldCase(b);
    // The exact comparison settles names that differ in case alone, so "Fox" and "fox" keep a
    // definite order instead of counting as equal.
    return la != lb ? la < lb : a < b;
}

// Orders the rows by falling score, then name, leaves one row per team and renews myItem from the
// result. With A at 90, the own team at 70 and A again at 60, the second A goes and the own row
// gets rankIndex 1. Other rows' rankIndex is not set, so their place is their position in the
// list.
void Sort(const GroupKind& kind) {
    TeamGroupBoard& board = kind.board();
    std::ranges::stable_sort(board.rows, [](const TeamBattleRankData& a, const TeamBattleRankData& b) {
        if (a.score != b.score) return a.score > b.score;
        return NameBefore(a.name, b.name);
    });
    // Cleared first, so that a board without a row of the player's team leaves no place from an
    // earlier sort behind.
    board.myItem.reset();
    std::vector<TeamBattleRankData> kept;
    kept.reserve(kGroupSize);
    const std::string own = std::to_string(PlayerData::GetTeamData().TeamId);
    for (TeamBattleRankData& row : board.rows) {
        // As the rows are already sorted, the copy that stays is the team's best-scored one.
        if (std::ranges::any_of(kept, [&](const TeamBattleRankData& k) { return k.teamId == row.teamId; })) continue;
        kept.push_back(std::move(row));
        if (kept.back().teamId == own) {
            // Counts from 0 and is taken from the kept list, so dropped duplicates further up do
            // not push the place down.
            kept.back().rankIndex = int(kept.size()) - 1;
            board.myItem = kept.back();
        }
    }
    board.rows = std::move(kept);
}

// Brings myItem up to date with the player's and the team's own data. The place is left alone: an
// existing item keeps its rankIndex until Sort runs.
void SetMyRankItem(const GroupKind& kind) {
    TeamGroupBoard& board = kind.board();
    const PlayerTeamData& own = PlayerData::GetTeamData();
    if (own.*kind.state < 1) {
        board.myItem.reset();
        return;
    }
    const TeamData* team = myTeamData();
    // The full group id, such as issue/1/3/7, has the same form as the uid that Deal gives the row
    // at position 7. That equality is how Deal and Load find the own row in the list, so the two
    // forms must stay in step.
    const std::string uid = team ? team->*kind.groupId : std::string();
    const int score = team ? TeamRankData_DB(*team).*kind.score : 0;
    if (!board.myItem) board.myItem.emplace();
    TeamBattleRankData& item = *board.myItem;
    item.uid = uid;
    item.teamId = std::to_string(own.TeamId);
    item.name = own.TeamName;
    item.score = score;
    item.badgeId = own.TeamBadge;
}

// Writes the rows to the file and then the preference as group id, underscore, load time. Load
// uses the file only if that id is the team's present group. An exception from the file write
// skips the preference, which then keeps its earlier value.
void SaveToLocal(const GroupKind& kind) {
    const std::string groupId = TeamGroupIdOf(kind);
    if (groupId.empty()) return;
    try {
        const std::string text = Json::Write(RankListWrapper{kind.board().rows});
        if (!text.empty())
            DataFolder::Write(OnlineCacheFile(), Os::DataFolder() + "/" + kind.cacheFile, text, Files::Sync::Fast);
        PrefsU::SetString(kind.cachePref, groupId + "_" + std::to_string(*kind.loadTime));
    } catch (const std::exception&) {
        // The next dealt read writes the whole list again.
    }
}

// Rows change only when the file yields a list that is not empty; a missing, empty or unreadable
// file leaves them as they were. isLoaded is not touched, so a forced Load still reads the
// document.
void LoadFromLocal(const GroupKind& kind) {
    try {
        const std::optional<std::string> text =
            DataFolder::Read(OnlineCacheFile(), Os::DataFolder() + "/" + kind.cacheFile);
        if (!text || text->empty()) return;
        std::optional<RankListWrapper> list = Json::Read<RankListWrapper>(*text);
        if (list && !list->Items.empty()) kind.board().rows = std::move(list->Items);
    } catch (const std::exception&) {
    }
}

void SaveMainRank(const GroupKind& kind);
void ClearMainRank() { PrefsU::DeleteKey("kTeamTournamentMainRank"); }

// Replaces the board with the fields of a group document, where the field name is the position and
// the value the row's text. Returns false and leaves the board as it was when there are no fields
// or one of them is not text.
bool Deal(const GroupKind& kind, const ValueMap& fields) {
    TeamGroupBoard& board = kind.board();
    if (fields.empty()) return false;
    // Checked in a pass of its own before the rows are cleared, so one bad field cannot leave the
    // board half filled.
    for (const auto& [position, text] : fields) {
        if (!text.IsText()) {
            DebugEx::LogError("团队分组数据格式错误: " + position);
            return false;
        }
    }
    board.rows.clear();
    for (const auto& [position, text] : fields) {
        const TeamBattleRankData row(text.AsText(), board.docPath + "/" + position, true);
        auto same = std::ranges::find(board.rows, row.uid, &TeamBattleRankData::uid);
        if (same != board.rows.end())
            same->Copy(row);
        else
            board.rows.push_back(row);
    }
    // The document may hold an older score, name or badge of the player's team than the client
    // does, so the local values are laid over the own row before sorting.
    SetMyRankItem(kind);
    if (board.myItem) {
        auto own = std::ranges::find(board.rows, board.myItem->uid, &TeamBattleRankData::uid);
        if (own != board.rows.end()) own->Copy(*board.myItem);
    }
    // Sorting comes before both saves: the file then holds the final order, and SaveMainRank reads
    // the rankIndex that Sort has just set.
    Sort(kind);
    board.isLoaded = true;
    SaveToLocal(kind);
    if (kind.isTournament) SaveMainRank(kind);
    return true;
}

// Adopts a group id. From issue/1/3/7 the document path becomes issue/1/3 and dataIdx 7; an id
// with fewer than four parts leaves both as they were. An empty id changes nothing.
void SetMyId(const GroupKind& kind, const std::string& groupId) {
    if (groupId.empty()) return;
    TeamGroupBoard& board = kind.board();
    const std::vector<std::string> parts = Strings::Split(groupId, '/');
    if (parts.size() > 3) {
        board.docPath = parts[0] + "/" + parts[1] + "/" + parts[2];
        board.dataIdx = parts[3];
    }
    // Compared first, so that adopting the same id again, as GetId does for a stored one, does not
    // update the team record each time.
    if (TeamData* team = myTeamData(); team && team->*kind.groupId != groupId) {
        team->*kind.groupId = groupId;
        UpdateTeamData(PlayerData::GetAccountId_DB(), {}, team, false);
    }
    const ActivityInfo info = InfoOf(kind);
    // An event that is not running keeps its state, even though the id has been taken over.
    if (info.State > 0) kind.setState(info.EndTime);
}

// Needs docPath, which SetMyId or FirstAdd sets. Without a path, position, database or team it
// returns without calling back, and a failed write does not call back either, so nothing should
// wait on this callback alone.
void SaveOwnRow(const GroupKind& kind, const std::string& dataIdx, Callback<> callback) {
    TeamGroupBoard& board = kind.board();
    DocumentDatabase* documents = Documents();
    if (board.docPath.empty() || dataIdx.empty() || !documents) return;
    const std::string text = OwnRowText(kind);
    if (text.empty()) return;
    // The kinds are constants that last for the whole run, so the reply may hold a pointer to one
    // after this call has returned.
    const GroupKind* k = &kind;
    // Merging touches just the team's own position and leaves the other teams' rows in the
    // document as they are.
    documents->Write(GroupDocument(kind, board.docPath), DocumentWrite::MergeFields({{dataIdx, text}}),
                     Unowned([k, callback](const Status& status) {
                         if (!status.Ok()) return;
                         k->board().hasDoc = true;
                         callback();
                     }));
}

// Used for the first number drawn in an issue. The row is written to the group document first and
// the id to the team's node second, so a stored id leads to a row that is already there. Each
// failure on the way answers with no id.
void CreateGroupDoc(const GroupKind& kind, const std::string& groupPath, const std::string& dataIdx,
                    IdCallback callback) {
    const TeamData* team = myTeamData();
    DocumentDatabase* documents = Documents();
    if (!team || !documents) return callback(std::nullopt);
    const std::string text = OwnRowText(kind);
    kind.board().dataIdx = dataIdx;
    // Taken now, so the id goes to the team whose row was written even if the player's team record
    // changes before the reply.
    const int teamId = team->id;
    const GroupKind* k = &kind;
    documents->RunTransaction(
        GroupDocument(kind, groupPath),
        Unowned([dataIdx, text](const Document&) { return DocumentWrite::MergeFields({{dataIdx, text}}); }),
        Unowned([k, groupPath, dataIdx, teamId, callback](const Status& status) {
            if (!status.Ok()) return callback(std::nullopt);
            const std::string id = groupPath + "/" + dataIdx;
            RealtimeDatabase* database = DatabaseRef();
            if (!database) return callback(std::nullopt);
            database->UpdateChildren(DbPath(WireNames::kTeamData).Child(std::to_string(teamId)), {{k->node, id}},
                                     Unowned([k, id, callback](const Status& written) {
                                         if (!written.Ok()) return callback(std::nullopt);
                                         SetMyId(*k, id);
                                         callback(id);
                                     }));
        }));
}

// Places the team in the issue's next free position. Whatever stops the placing answers "no group", so the window
// that waits for it can say so instead of waiting for ever.
void FirstAdd(const GroupKind& kind, const std::string& issue, IdCallback callback) {
    DocumentDatabase* documents = Documents();
    if (!documents) return callback(std::nullopt);
    TeamGroupBoard& board = kind.board();
    // Until the placing is answered the board shows the player's own row alone, at index 0,
    // instead of the rows of an earlier group.
    SetMyRankItem(kind);
    board.rows.clear();
    if (board.myItem) {
        board.myItem->rankIndex = 0;
        board.rows.push_back(*board.myItem);
    }
    if (!myTeamData()) return callback(std::nullopt);
    // Carries the drawn number from the transaction to its completion. The update assigns it from
    // the stored counter and does not add to it, so if the update runs again the last run's number
    // counts.
    const auto counted = std::make_shared<int>(0);
    const GroupKind* k = &kind;
    documents->RunTransaction(DbPath(kind.collection).Child(issue), Unowned([counted](const Document& counter) {
                                  // A counter that is missing or not a number counts as 0, so the
                                  // first team of an issue draws 1.
                                  const Value& stored = counter.fields.ValueOr(kCounterField, Value());
                                  *counted = int(TeamWire::Number(stored).value_or(0)) + 1;
                                  return DocumentWrite::MergeFields({{kCounterField, *counted}});
                              }),
                              Unowned([k, issue, counted, callback](const Status& status) {
                                  if (!status.Ok()) return callback(std::nullopt);
                                  const int n = *counted;
                                  TeamGroupBoard& b = k->board();
                                  // The number after a full group opens the next one: kGroupSize +
                                  // 1 gives position 1 and the path issue/1/2.
                                  const std::string position = std::to_string(PositionOf(n, kGroupSize));
                                  b.docPath = issue + "/" + kBand + "/" + std::to_string(GroupOf(n, kGroupSize));
                                  SetMyRankItem(*k);
                                  if (n == 1) return CreateGroupDoc(*k, b.docPath, position, callback);
                                  const std::string candidate = b.docPath + "/" + position;
                                  // Provisional: if another member's id was stored first, SetMyId
                                  // below replaces both the path and this position with those of
                                  // the stored id.
                                  b.dataIdx = position;
                                  RealtimeDatabase* database = DatabaseRef();
                                  const TeamData* team = myTeamData();
                                  if (!database || !team) return callback(std::nullopt);
                                  // Two members may place the team at once: the id stored first stays, and both adopt
                                  // it.
                                  database->RunTransaction(
                                      GroupNode(*k, team->id), Unowned([candidate](const Value& stored) {
                                          return stored.IsNull() ? Value(candidate) : stored;
                                      }),
                                      Unowned([k, callback](const Result<Value>& written) {
                                          const std::string id = written.Ok() ? TeamWire::Text(written.value) : "";
                                          if (id.empty()) return callback(std::nullopt);
                                          // Must run before SaveOwnRow, which then writes to the
                                          // path and position of the id that was kept, not to
                                          // those of the candidate.
                                          SetMyId(*k, id);
                                          SaveOwnRow(*k, k->board().dataIdx, {});
                                          callback(id);
                                      }));
                              }));
}

// Looks for the id in three steps: the team record at hand, if its id belongs to the current
// issue; then the team's node in the realtime database; then a new place through FirstAdd.
// loadingCallback runs just when the database has to be asked.
void GetId(const GroupKind& kind, IdCallback callback, Callback<> loadingCallback) {
    const int teamId = PlayerData::GetTeamData().TeamId;
    const TeamData* team = myTeamData();
    if (teamId <= 0 || !team) return callback(std::nullopt);
    const ActivityInfo info = InfoOf(kind);
    if (info.State <= 0) return callback(std::nullopt);
    // Holds for one answer only: it is set again below if the node still names a group of another
    // week.
    kind.board().endedWithoutGroup = false;
    const std::string issue = GetTeamBattleIssue(info.EndTime);
    const std::string stored = team->*kind.groupId;
    if (!stored.empty() && stored.starts_with(issue)) {
        SetMyId(kind, stored);
        return callback(stored);
    }
    RealtimeDatabase* database = DatabaseRef();
    if (!database) return callback(std::nullopt);
    loadingCallback();
    const GroupKind* k = &kind;
    database->Get(GroupNode(kind, teamId), Unowned([k, issue, callback](const Result<Snapshot>& read) {
                      // A failed read must not go on to FirstAdd, as the team may well have a
                      // group already and would draw another number.
                      if (!read.Ok()) return callback(std::nullopt);
                      const std::string id = TeamWire::Text(read.value.value);
                      // After the week's end, an id of another week is not its group: the ended week is read
                      // without one.
                      if (!id.empty() && !id.starts_with(issue) && InfoOf(*k).EndTime < TimeU::Now()) {
                          k->board().endedWithoutGroup = true;
                          return callback(std::nullopt);
                      }
                      // An id of an earlier issue is the server's to clear; the team is placed anew only once it
                      // has gone.
                      if (!id.empty()) {
                          SetMyId(*k, id);
                          return callback(id);
                      }
                      FirstAdd(*k, issue, callback);
                  }));
}

void AddOwnRowAlone(TeamGroupBoard& board) {
    if (board.myItem && board.rows.empty()) {
        board.myItem->rankIndex = 0;
        board.rows.push_back(*board.myItem);
    }
}

// Fills the board from the cache, then from the group document if a read is due. The callback gets
// true when the rows can be shown, which includes the case where no read was needed, and false
// when there is no group or the read failed.
void Load(const GroupKind& kind, bool isForce, Callback<bool> callback, Callback<> loadingCallback) {
    TeamGroupBoard& board = kind.board();
    const std::string groupId = TeamGroupIdOf(kind);
    const ActivityInfo info = InfoOf(kind);
    const int64_t endTime = info.EndTime;
    // Ids begin with their issue, so the prefix tells whether the stored id belongs to the week
    // that ends at endTime.
    const bool ownWeek = !groupId.empty() && groupId.starts_with(GetTeamBattleIssue(endTime));
    if (board.endedWithoutGroup && info.State > 0 && endTime > 0 && endTime < TimeU::Now() && !ownWeek) {
        // The ended week has no group of its own: the team's node names one of another week, that a member placed
        // it in after this player's week had ended, whose places are not this week's. The board is final and holds
        // no row of the team, so no place of the team is shown or paid.
        board.rows.clear();
        board.myItem.reset();
        board.isLoaded = true;
        *kind.loadTime = TimeU::Now();
        return callback(true);
    }
    // Without a group there is no document to read: the player's own row is shown alone and the
    // answer is false.
    if (groupId.empty()) {
        board.isLoaded = false;
        SetMyRankItem(kind);
        AddOwnRowAlone(board);
        return callback(false);
    }
    // After a start or a Reset the board has no path yet while the team record may still know the
    // id. An id of another week is not taken over.
    if ((board.docPath.empty() || board.dataIdx.empty()) && ownWeek) SetMyId(kind, groupId);
    if (board.rows.empty()) {
        // The cached time becomes the load time along with the rows, so a recent cache also holds
        // off the next unforced read. A time that does not parse becomes -1, which makes a read
        // due.
        const std::vector<std::string> cached = Strings::Split(PrefsU::GetString(kind.cachePref), '_');
        if (cached.size() >= 2 && cached[0] == groupId) {
            *kind.loadTime = Strings::ParseInt64(cached[1]).value_or(-1);
            LoadFromLocal(kind);
        }
    }
    SetMyRankItem(kind);
    if (board.myItem) {
        if (board.rows.empty()) {
            AddOwnRowAlone(board);
        } else {
            // The old copy is taken out and the fresh one added, then Sort finds its new place, so
            // a change in the own score shows before the document is read again.
            auto same = std::ranges::find(board.rows, board.myItem->uid, &TeamBattleRankData::uid);
            if (same != board.rows.end()) board.rows.erase(same);
            board.rows.push_back(*board.myItem);
            Sort(kind);
        }
    }
    const int64_t now = TimeU::Now();
    // Rows read at or after the end are final: with an end at 10000 and a load at 10500 nothing
    // more is due, unless the load is forced and the board was never dealt. Before the end, an
    // unforced load also waits for updateCd_1 seconds, so with 60 it reads once more than 60000 ms
    // have passed.
    const bool isDue = *kind.loadTime < endTime || (isForce && !board.isLoaded);
    if (isDue && (isForce || now - *kind.loadTime > int64_t(updateCd_1) * 1000)) {
        DocumentDatabase* documents = Documents();
        if (!documents) return callback(false);
        // The id is stored once the group has been written to, so a known path stands for an
        // existing document after a restart, when no write of this run has set the flag.
        if (!board.hasDoc && !board.docPath.empty()) board.hasDoc = true;
        if (!board.hasDoc) return callback(false);
        // A call that comes sooner sends no second request and ends at the last line, answering
        // true with the rows at hand.
        if (board.lastRequestTime < 1 || now - board.lastRequestTime > kRequestSpacingMs) {
            loadingCallback();
            // Set before the request goes out, so calls made while the reply is pending are held
            // off too.
            board.lastRequestTime = now;
            const GroupKind* k = &kind;
            documents->Get(GroupDocument(kind, board.docPath),
                           Unowned([k, now, callback](const Result<Document>& read) {
                               // A failed read leaves the load time alone, so the next call past
                               // the spacing may ask again. A missing document does renew it, and
                               // unforced loads then wait for the interval.
                               if (!read.Ok()) return callback(false);
                               *k->loadTime = now;
                               if (!read.value.exists) {
                                   DebugEx::LogError("团队分组文档不存在");
                                   return callback(false);
                               }
                               // The load time has to be set by now, because Deal passes through
                               // SaveToLocal, which stores it with the group id.
                               callback(Deal(*k, read.value.fields));
                           }));
            return;
        }
    }
    callback(true);
}

void Reset(const GroupKind& kind) {
    TeamGroupBoard& board = kind.board();
    board.isLoaded = false;
    // Below 1, so the spacing does not hold back the first request after a reset.
    board.lastRequestTime = -1;
    board.hasDoc = false;
    board.docPath.clear();
    board.dataIdx.clear();
    board.myItem.reset();
    board.endedWithoutGroup = false;
    if (kind.isTournament) ClearMainRank();
}

void SaveAfterScore(const GroupKind& kind) {
    // The battle depends on isOpenWrite in all builds, the tournament just in release builds;
    // elsewhere the tournament writes regardless.
    const bool mayWrite = kind.isTournament && !DebugMgr::IsReleaseMode() ? true : kind.board().isOpenWrite;
    if (Documents() && mayWrite && !TeamGroupIdOf(kind).empty()) SaveOwnRow(kind, kind.board().dataIdx, {});
}

// Stores the place as issue, team id and index joined by underscores, for
// GetTeamTournamentRankIndexForMain to use before the board is loaded. Nothing is written without
// an own row or a team, or once the event has ended.
void SaveMainRank(const GroupKind& kind) {
    const TeamGroupBoard& board = kind.board();
    const int teamId = PlayerData::GetTeamData().TeamId;
    const ActivityInfo info = InfoOf(kind);
    if (!board.myItem || teamId <= 0 || info.EndTime < TimeU::Now()) return;
    // A team alone in its group keeps no place for the home button.
    const int place = PlaceDrawnAmong(board.rows) ? board.myItem->rankIndex : -1;
    PrefsU::SetString("kTeamTournamentMainRank", GetTeamTournamentIssue(info.EndTime) + "_" + std::to_string(teamId) +
                                                     "_" + std::to_string(place));
}

}

TeamGroupBoard& TeamBattleBoard() { return battleBoard; }
TeamGroupBoard& TeamTournamentBoard() { return tournamentBoard; }

// Whether a place in these rows means anything. It does if the server draws the groups, or else if
// at least one row belongs to another team; a list with just the player's team, or an empty one,
// has no place to show.
bool PlaceDrawnAmong(const std::vector<TeamBattleRankData>& rows) {
    if (FirebaseMgr::ServerDrawsGroups()) return true;
    const std::string own = std::to_string(PlayerData::GetTeamData().TeamId);
    return std::ranges::any_of(rows, [&own](const TeamBattleRankData& row) { return row.teamId != own; });
}
bool IsTeamBattlePlaceDrawn() { return battleBoard.myItem && PlaceDrawnAmong(battleBoard.rows); }
bool IsTeamTournamentPlaceDrawn() { return tournamentBoard.myItem && PlaceDrawnAmong(tournamentBoard.rows); }

int GetTeamBattleGroupByGroupNum(int n, int m) { return GroupOf(n, m); }
int GetTeamBattleGroupPosByGroupNum(int n, int m) { return PositionOf(n, m); }
int GetTeamTournamentGroupByGroupNum(int n, int m) { return GroupOf(n, m); }
int GetTeamTournamentGroupPosByGroupNum(int n, int m) { return PositionOf(n, m); }

// ---- Team battle ----

std::vector<TeamBattleRankData>& myTeamBattleRankDatas() { return battleBoard.rows; }
bool isTeamBattleDataLoaded() { return battleBoard.isLoaded; }
// Points into the board, where Sort, SetMyRankItem and Reset may destroy the item. Fetch it again
// after any of them instead of keeping the pointer.
TeamBattleRankData* GetMyTeamBattleRankData() { return battleBoard.myItem ? &*battleBoard.myItem : nullptr; }
void GetTeamBattleId(IdCallback callback, Callback<> loadingCallback) { GetId(kBattle, callback, loadingCallback); }
void LoadTeamBattleData(bool isForce, Callback<bool> callback, Callback<> loadingCallback) {
    Load(kBattle, isForce, callback, loadingCallback);
}
void SaveTeamBattleData() { SaveAfterScore(kBattle); }
void ResetTeamBattle() { Reset(kBattle); }
void SetMyTeamBattleId(const std::string& battleId) { SetMyId(kBattle, battleId); }
void SetMyTeamBattleRankItem() { SetMyRankItem(kBattle); }
void FirstAddTeamBattleToServer(const std::string& issue, IdCallback callback, bool) {
    FirstAdd(kBattle, issue, callback);
}
void CreateTeamBattleGroupDoc(const std::string& groupId, const std::string& dataIdx, IdCallback callback) {
    CreateGroupDoc(kBattle, groupId, dataIdx, callback);
}
void SavePlayerTeamBattleData(const std::string& dataIdx, Callback<> callback) {
    SaveOwnRow(kBattle, dataIdx, callback);
}
bool DealTeamBattleData(const ValueMap& fields) { return Deal(kBattle, fields); }
void SortTeamBattleRank() { Sort(kBattle); }
void SaveTeamBattleRankDataToLocal() { SaveToLocal(kBattle); }
// Does not compare group ids; Load does that through the preference before it reads the file, and
// another caller has to do the same to avoid showing rows of a different group.
void LoadTeamBattleRankDataFromLocal() { LoadFromLocal(kBattle); }

// ---- Team tournament ----

std::vector<TeamTournamentRankData>& myTeamTournamentRankDatas() { return tournamentBoard.rows; }
bool isTeamTournamentDataLoaded() { return tournamentBoard.isLoaded; }
// Valid no longer than its battle counterpart: the next sort or reset of the board ends it.
TeamTournamentRankData* GetMyTeamTournamentRankData() {
    return tournamentBoard.myItem ? &*tournamentBoard.myItem : nullptr;
}
void GetTeamTournamentId(IdCallback callback, Callback<> loadingCallback) {
    GetId(kTournament, callback, loadingCallback);
}
void LoadTeamTournamentData(bool isForce, Callback<bool> callback, Callback<> loadingCallback) {
    Load(kTournament, isForce, callback, loadingCallback);
}
void SaveTeamTournamentData() { SaveAfterScore(kTournament); }
void ResetTeamTournament() { Reset(kTournament); }
void SetMyTeamTournamentId(const std::string& tournamentId) { SetMyId(kTournament, tournamentId); }
void SetMyTeamTournamentRankItem() { SetMyRankItem(kTournament); }
void FirstAddTeamTournamentToServer(const std::string& issue, IdCallback callback, bool) {
    FirstAdd(kTournament, issue, callback);
}
void CreateTeamTournamentGroupDoc(const std::string& groupId, const std::string& dataIdx, IdCallback callback) {
    CreateGroupDoc(kTournament, groupId, dataIdx, callback);
}
void SavePlayerTeamTournamentData(const std::string& dataIdx, Callback<> callback) {
    SaveOwnRow(kTournament, dataIdx, callback);
}
// Unlike the battle's, a successful deal also renews the place stored for the home button.
bool DealTeamTournamentData(const ValueMap& fields) { return Deal(kTournament, fields); }
void SortTeamTournamentRank() { Sort(kTournament); }
void SaveTeamTournamentRankDataToLocal() { SaveToLocal(kTournament); }
void LoadTeamTournamentRankDataFromLocal() { LoadFromLocal(kTournament); }

void SaveTeamTournamentMainRank() { SaveMainRank(kTournament); }
void ClearTeamTournamentMainRank() { ClearMainRank(); }

// The place counted from 0, or -1 for none. A loaded board answers first; before that the stored
// place does, provided it was saved for the same issue and the same team. A stored text ending in
// _12_3 gives 3 to team 12 and -1 to team 13.
int GetTeamTournamentRankIndexForMain() {
    const ActivityInfo info = InfoOf(kTournament);
    // An end of 0 does not count as a past one, so an event without an end time goes on to the
    // checks below.
    if (info.EndTime >= 1 && info.EndTime < TimeU::Now()) return -1;
    if (tournamentBoard.isLoaded && tournamentBoard.myItem)
        return IsTeamTournamentPlaceDrawn() ? tournamentBoard.myItem->rankIndex : -1;
    const int teamId = PlayerData::GetTeamData().TeamId;
    if (teamId <= 0) return -1;
    const std::vector<std::string> parts = Strings::Split(PrefsU::GetString("kTeamTournamentMainRank"), '_');
    if (parts.size() <= 2 || parts[0] != GetTeamTournamentIssue(info.EndTime) || parts[1] != std::to_string(teamId))
        return -1;
    const std::optional<int> rank = Strings::ParseInt(parts[2]);
    // SaveMainRank stores -1 for a team alone in its group, and that comes back here as no place.
    return rank && *rank >= 0 ? *rank : -1;
}

}
