/*
 * Runs a race between the player and four robots, with its differences between events taken from a
 * RaceKind. The lasting state is in the activity data, reached through Record(), while ranks and
 * last-shown values are cached in the object. Initialize fills the seats, and Update later replays
 * the time since each robot's last finished level. The player's wins and losses first call Update,
 * then change the player's seat and the ranks. A finished race goes on through Claim to the next
 * round, or through CheckRestartRound to the same round again, and both clear the seats so that
 * Initialize must run anew.
 */
#include "game/events/balloon_race/FiveSeatRace.h"

#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/core/Strings.h"
#include "game/config/EventTables.h"
#include "game/config/HomeTables.h"
#include "game/config/PlayerTables.h"
#include "game/config/RewardConfig.h"
#include "game/core/DebugEx.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PaidPeriods.h"
#include "game/core/PrefsU.h"
#include "game/core/RandomU.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResMgr.h"
#include "game/rewards/RewardU.h"

#include <algorithm>
#include <cmath>

namespace {

ActivityData& Events() { return PlayerData::GetActivityData(); }

// Marks the player's own seat among the robot ids, and is also the index PlayerIndex gives when no
// such seat is found.
constexpr int kNoSeat = -1;
// The download starts this many levels before the event unlocks: with a StartLevel of 30, from
// level 25.
constexpr int kDownloadLookAhead = 5;
// How long after its end a race waits for its window to pay the place it left.
constexpr int64_t kPlaceWaitsMs = 2 * 24 * 3'600'000LL;

// The PlayerName rows in key order, so that a drawn number names a row whatever the keys are.
std::vector<int> NameRowIds() {
    std::vector<int> ids;
    for (const PlayerNameVo& row : PlayerNameCFG::Rows()) ids.push_back(row.Id);
    std::ranges::sort(ids);
    return ids;
}

}

RaceRecord FiveSeatRace::Record() const { return kind.record(Events()); }

void FiveSeatRace::InitConfig() {
    // Filled matches mean the tables were read. While they are empty each call tries again, which
    // is why the targets are cleared below before they are added.
    if (!matches.empty()) return;
    const int rows = int(CompetitionMatchCFG::items.size());
    for (int id = 1; id <= rows; ++id) {
        if (const CompetitionMatchVo* row = CompetitionMatchCFG::getVo(id)) matches.emplace_back(*row);
    }
    // CalcRobotId depends on this ascending order. Being stable, the sort keeps rows of equal
    // score in id order.
    std::ranges::stable_sort(matches, [](const RaceMatch& a, const RaceMatch& b) { return a.Score() < b.Score(); });
    roundTargets.clear();
    // The Parameter lists one target per round: "5|8|10" makes 5 the target of round 1 and 10 that
    // of round 3. A piece that is not a number becomes 0.
    if (const ActivityListVo* row = ActivityListCFG::getVo(kind.type))
        for (const std::string& piece : Strings::Split(row->Parameter, '|'))
            roundTargets.push_back(std::atoi(piece.c_str()));
}

// Answers whether the resources are there now. The call that asks for the download still returns
// false, so Check stops there and goes on only in a later call.
bool FiveSeatRace::CheckDownload(int) const {
    const ActivityThemeTime* themed = GameMgr::activityThemeTimeDic.Find(kind.type);
    const ActivityTheme theme = themed ? themed->Theme : ActivityTheme::None;
    if (GameMgr::IsActivityDownloaded(kind.type, theme)) return true;
    const ActivityListVo* row = ActivityListCFG::getVo(kind.type);
    if (row && PlayerData::MaxUnlockLevelId() >= row->StartLevel - kDownloadLookAhead)
        if (const Ref<ResMgr> resources = ResMgr::Instance())
            resources->DownloadActivityRemoteRes(kind.type, {}, int(theme));
    return false;
}

// Moves the event through its states: closed to open, open to finished or closed at its end, and
// finished to closed once the place is paid. Nothing moves until the resources are downloaded.
void FiveSeatRace::Check() {
    InitConfig();
    ActivityData& data = Events();
    const ActivityInfo info = data.GetActivityInfo(kind.type);
    if (!CheckDownload(info.Id)) return;
    if (info.State == ActivityInfo::kFinished) {
        // The place left when the race ended is paid from its window, which its home button opens. A button that the
        // column's cap hides takes no tap, so a race whose end is two days past pays it here, as the window would,
        // once, and closes; the race running now opens.
        if (TimeU::Now() < info.EndTime + kPlaceWaitsMs) return;
        // As the window does, the robots first catch up to the end (wins made offline left them behind), and so
        // the place waits for a connection.
        if (DeviceU::IsNoInternet()) return;
        Update();
        RewardConfigSet rewards;
        // A successful claim resets and closes the event itself, because its state is no longer
        // open. Only when there was nothing to pay must that be done here.
        if (Claim(rewards) < 0) {
            Reset();
            data.SetActivityState(kind.type, ActivityInfo::kClosed);
            data.SaveData();
        }
        // The state is closed by now on either path, so this second pass takes the closed branch
        // and does not come back here.
        return Check();
    }
    if (info.State == ActivityInfo::kClosed) {
        data.SetActivityState(kind.type, ActivityInfo::kClosed);
        data.SetActivityEndTime(kind.type, -1);
        if (ActivityMgr::CheckActivityOpen(kind.type, true)) {
            // Comes after the opening because Reset begins the count of boxes under the end time
            // that holds at that moment.
            Reset();
            *kind.showPic = true;
        }
        data.SaveData();
        return;
    }
    if (info.State != ActivityInfo::kOpen) return;
    if (info.EndTime >= TimeU::Now()) {
        if (IsInitialized())
            Update();
        else if (info.HasShowUI == 0)
            *kind.showPic = true;
        return;
    }
    // A place with a reward is kept as finished, seats and all, so that it can still be claimed.
    // Without one there is nothing to wait for.
    if (HasReward()) {
        data.SetActivityState(kind.type, ActivityInfo::kFinished);
    } else {
        Reset();
        data.SetActivityState(kind.type, ActivityInfo::kClosed);
    }
    data.SaveData();
}

bool FiveSeatRace::TryStart(bool showTips, bool needInit) {
    // Stands before the tests of time and network, so a race already under way is reported as
    // started even offline or after its end.
    if (needInit && IsInitialized()) return true;
    const ActivityInfo info = Events().GetActivityInfo(kind.type);
    if (info.State == ActivityInfo::kClosed || TimeU::Now() >= info.EndTime) return false;
    if (ActivityMgr::CheckNetworkDisconnection(showTips)) return false;
    if (needInit) Initialize();
    return true;
}

// Sets up a new race in the current round. Seat 0 is the player, with -1 as robot and name, and
// seats 1 to 4 are robots.
void FiveSeatRace::Initialize() {
    const RaceRecord race = Record();
    const std::vector<int> nameRows = NameRowIds();
    const int n = int(nameRows.size());
    std::vector<int> used;
    race.progress.assign(kSeats, 0);
    // The robots' time starts now. Update replays from these stamps, so an older one would give
    // them levels before the race began.
    race.times.assign(kSeats, TimeU::Now());
    race.names.assign(kSeats, kNoSeat);
    for (int seat = 1; seat < kSeats && n > 0; ++seat) {
        // Four different names; a table too short for that repeats them rather than draw for ever.
        int drawn = RandomU::randomInt(0, n - 1);
        while (int(used.size()) < n && std::ranges::find(used, drawn) != used.end())
            drawn = RandomU::randomInt(0, n - 1);
        used.push_back(drawn);
        race.names[size_t(seat)] = nameRows[size_t(drawn)];
    }
    if (n < kSeats - 1)
        DebugEx::LogError(Format("{0}: PlayerName has {1} rows, too few for four robots", kind.logName, n));
    race.robotIds.assign(kSeats, kNoSeat);
    // The score of earlier races chooses the robots, so a claim or a failed race changes the
    // opponents of the next one.
    for (int seat = 1; seat < kSeats; ++seat) race.robotIds[size_t(seat)] = CalcRobotId(race.score);
    // The rank lists outlive a race. With all progress at zero, seat order is the right ranking to
    // begin with.
    InitRankList();
    SyncLastShownPositions();
    SetShownFailedFlag(0);
    Events().SaveData();
    EventMgr::RuvEvent2(kind.analytics, "K1", Format("Start_{0}", race.round));
}

// The robot ids are the one sign of a race under way. ClearRaceData and Reset end it by emptying
// them.
bool FiveSeatRace::IsInitialized() const { return !Record().robotIds.empty(); }

// Takes the last row whose score is not above the given one: with rows at 0, 10 and 20, a score of
// 15 takes the row at 10. A score below them all gets the lowest row, and an empty table gives -1.
int FiveSeatRace::CalcRobotId(int performanceScore) {
    InitConfig();
    if (matches.empty()) return kNoSeat;
    const RaceMatch* chosen = &matches.front();
    for (const RaceMatch& match : matches)
        if (match.Score() <= performanceScore) chosen = &match;
    return chosen->GetRobotId();
}

// Plays one robot's levels from srcTime towards dstTime and returns its new progress. lastTime
// receives the end of the last level that fitted, and failed tells whether a loss emptied its
// progress on the way, even if it won again later.
int FiveSeatRace::CalcRobotProgress(int robotId, int64_t srcTime, int64_t dstTime, int curProgress, int maxProgress,
                                    int64_t& lastTime, bool& failed) const {
    failed = false;
    lastTime = srcTime;
    const CompetitionRobotVo* robot = CompetitionRobotCFG::getVo(robotId);
    if (!robot || curProgress >= maxProgress || srcTime >= dstTime) return curProgress;
    while (curProgress < maxProgress && srcTime < dstTime) {
        // A percentage around 100 that varies the level's length: an Interval of 90 at 120 gives
        // 108 seconds.
        const int spread = RandomU::randomInt(100 - robot->FloatLower, 99 + robot->FloatUpper);
        // Whole seconds, counted in integers: a float product falls a second short of some exact ones. A level of at
        // least a second, so that a short row cannot hold the game in this loop.
        const int64_t step = std::max<int64_t>(1, int64_t(robot->Interval) * spread / 100);
        const int64_t next = srcTime + step * 1000;
        // A level that would end after dstTime is not counted, and its time is kept for the next
        // call. With 250 seconds and levels of 108, two fit, lastTime moves by 216, and 34 seconds
        // are left over.
        if (next > dstTime) break;
        // Probability is a percentage. In a kind without lossEmpties a lost level costs the robot
        // only its time.
        if (RandomU::randomInt(0, 99) < robot->Probability) {
            ++curProgress;
        } else if (kind.lossEmpties) {
            failed = true;
            curProgress = 0;
        }
        srcTime = next;
    }
    lastTime = srcTime;
    return curProgress;
}

void FiveSeatRace::Update() {
    if (!IsInitialized() || IsFinished() || DeviceU::IsNoInternet()) return;
    const RaceRecord race = Record();
    // Robots play no further than the event's end, however late the update comes.
    const int64_t end = std::min(Events().GetActivityInfo(kind.type).EndTime, TimeU::Now());
    const int target = MaxProgress(race.round);
    // The ranks are not saved, so a new session has to build them from the saved progress first.
    if (rankList.size() != size_t(kSeats)) UpdateRank();
    const int finishers = kind.finishersOf(race.round);
    int finished = 0;
    // Goes through the seats by rank, so the robots in front are the first to take the places open
    // to finishers. The ranks are sorted again only after the loop, since changing them inside it
    // could skip a seat or visit it twice.
    for (int position = 0; position < kSeats; ++position) {
        const size_t seat = size_t(rankList.at(size_t(position)));
        if (race.robotIds.at(seat) == kNoSeat) continue;
        if (race.progress.at(seat) < target) {
            // Once enough robots have finished, the rest stop one short: with a target of 10 and
            // one finisher, the others can reach 9.
            const int cap = finished < finishers ? target : target - 1;
            int64_t last = 0;
            bool failed = false;
            race.progress[seat] = CalcRobotProgress(race.robotIds[seat], race.times.at(seat), end, race.progress[seat],
                                                    cap, last, failed);
            race.times[seat] = last;
            if (race.progress[seat] >= target) ++finished;
            if (failed) SetShouldShowFail(int(seat), true);
        } else {
            ++finished;
        }
    }
    UpdateRank();
    Events().SaveData();
}

void FiveSeatRace::NotifySuccess() {
    if (!IsInitialized()) return;
    // The robots catch up before the win is counted, so one that reached the target earlier keeps
    // its place, and a race it has thereby finished takes no more wins.
    Update();
    if (IsFinished()) return;
    const int player = PlayerIndex();
    if (player < 0) return DebugEx::LogError(Format("{0}: can't find player in robots list!!!", kind.logName));
    const RaceRecord race = Record();
    if (race.progress.at(size_t(player)) >= MaxProgress(race.round)) return;
    *kind.gottenProgress = true;
    ++race.progress[size_t(player)];
    // The time of the win decides between seats with equal progress, the earlier one ranking
    // higher.
    race.times.at(size_t(player)) = TimeU::Now();
    UpdateRank();
    Events().SaveData();
}

// Only kinds where a loss empties the progress react. A player with no progress yet has nothing to
// lose and gets no failure mark.
void FiveSeatRace::NotifyFailed() {
    if (!kind.lossEmpties || !IsInitialized()) return;
    Update();
    if (IsFinished()) return;
    const int player = PlayerIndex();
    if (player < 0) return DebugEx::LogError(Format("{0}: can't find player in robots list!!!", kind.logName));
    const RaceRecord race = Record();
    if (race.progress.at(size_t(player)) < 1) return;
    SetShouldShowFail(player, true);
    race.progress[size_t(player)] = 0;
    race.times.at(size_t(player)) = TimeU::Now();
    UpdateRank();
    Events().SaveData();
}

// Rounds count from one. A round without a target gives 0, which any progress reaches, so its
// seats would count as complete.
int FiveSeatRace::MaxProgress(int round) {
    InitConfig();
    return round >= 1 && round <= int(roundTargets.size()) ? roundTargets[size_t(round - 1)] : 0;
}

// Finds the first seat marked -1. That is seat 0 after Initialize, even if a missing match table
// gave the robots -1 too.
int FiveSeatRace::PlayerIndex() const {
    const std::vector<int>& robots = Record().robotIds;
    const auto at = std::ranges::find(robots, kNoSeat);
    return at == robots.end() ? kNoSeat : int(at - robots.begin());
}

int FiveSeatRace::CompleteCount() {
    if (!IsInitialized()) return 0;
    const RaceRecord race = Record();
    const int target = MaxProgress(race.round);
    return int(std::ranges::count_if(race.progress, [target](int progress) { return progress >= target; }));
}

bool FiveSeatRace::IsFinished() { return IsInitialized() && CompleteCount() >= kind.finishedAt; }

bool FiveSeatRace::IsPlayerComplete() {
    const int player = PlayerIndex();
    const RaceRecord race = Record();
    return player >= 0 && size_t(player) < race.progress.size() &&
           race.progress[size_t(player)] >= MaxProgress(race.round);
}

// The two lists are inverses: rankList gives the seat at a position, rankDict the position of a
// seat. Both must change together.
void FiveSeatRace::InitRankList() {
    rankList = {0, 1, 2, 3, 4};
    rankDict = {0, 1, 2, 3, 4};
}

void FiveSeatRace::UpdateRank() {
    if (rankList.size() != size_t(kSeats)) InitRankList();
    const RaceRecord race = Record();
    if (race.progress.size() == size_t(kSeats) && race.times.size() == size_t(kSeats)) {
        // More progress ranks first, then the earlier time, then the lower seat, so no two seats
        // tie. With progress 3, 5, 2, 0, 5 and seat 4 earlier than seat 1, rankList becomes 4, 1,
        // 0, 2, 3 and rankDict 2, 1, 3, 4, 0.
        std::ranges::sort(rankList, [&race](int a, int b) {
            const size_t x = size_t(a), y = size_t(b);
            if (race.progress[x] != race.progress[y]) return race.progress[x] > race.progress[y];
            if (race.times[x] != race.times[y]) return race.times[x] < race.times[y];
            return a < b;
        });
    }
    for (int position = 0; position < kSeats; ++position) rankDict.at(size_t(rankList[size_t(position)])) = position;
}

int FiveSeatRace::Rank(int index, bool updateRaceData) {
    if (updateRaceData) Update();
    if (rankDict.size() != size_t(kSeats)) UpdateRank();
    return index >= 0 && index < kSeats ? rankDict[size_t(index)] : -1;
}

std::vector<int> FiveSeatRace::RankList(bool updateRaceData) {
    if (updateRaceData) Update();
    if (rankList.size() != size_t(kSeats)) UpdateRank();
    return rankList;
}

// The player must have reached the target, and the tables must hold a row for that round and
// place.
bool FiveSeatRace::HasReward() {
    if (!IsInitialized()) return false;
    const int player = PlayerIndex();
    if (player < 0 || !IsPlayerComplete()) return false;
    return kind.rewardOf(Record().round, Rank(player, false)).has_value();
}

void FiveSeatRace::DropClaimedCards(RewardConfigSet& rewards, int bit) const {
    if (!IsGetReward(bit)) return;
    std::vector<RewardConfig>& list = rewards.rewardConfigList;
    // Goes from the back, so that erasing an entry does not shift those still to be looked at.
    for (size_t i = list.size(); i-- > 0;)
        if (CardMgr::IsCardPack(list[i].itemId)) list.erase(list.begin() + std::ptrdiff_t(i));
}

bool FiveSeatRace::IsGetReward(int bit) const {
    const RaceRecord race = Record();
    // Where cards are remembered by place, this applies only from round 3 on. Claim sets no bits
    // in the earlier rounds either.
    if (!kind.cardsByRound && race.round < 3) return false;
    // The limit of 31 keeps the shift within the positive range of an int. Bit 3 is the value 8.
    return bit >= 0 && bit < 31 && (race.pickReward & (1 << bit)) != 0;
}

void FiveSeatRace::SetRewardState(int bit) {
    if (bit < 0 || bit >= 31) return;
    int& picked = Record().pickReward;
    if ((picked & (1 << bit)) != 0) return;
    picked |= 1 << bit;
    Events().SaveData();
}

// Pays the player's place once and moves the event on. Returns the round or the place, depending
// on the kind, or -1 with an empty set if there is nothing to pay.
int FiveSeatRace::Claim(RewardConfigSet& rewards) {
    rewards = {};
    if (!HasReward()) return -1;
    const int player = PlayerIndex();
    if (player < 0) return -1;
    const RaceRecord race = Record();
    // Copied because the record refers to the save: StartNextRound or Reset changes the round
    // below, and the return value must be the one that was paid.
    const int round = race.round;
    const int place = Rank(player, false);
    const std::optional<RaceReward> row = kind.rewardOf(round, place);
    if (!row) return -1;
    EventMgr::RuvEvent2(kind.analytics, "K1",
                        kind.cardsByRound ? Format(kind.claimWord, round) : Format(kind.claimWord, round, place + 1));
    race.score += row->score;
    EventMgr::RuvEvent2(kind.analytics, "K1", Format(kind.scoreWord, race.score));
    race.canClaimShown = false;
    // The box's number in the run, the claims of this copy's race counted from the run's beginning: two copies that
    // went on apart from one copy number their boxes alike, each its first since then first.
    const int64_t end = Events().GetActivityInfo(kind.type).EndTime;
    const int box = PlayerData::GetSettledRuns().NextInTurn(int(kind.type), end);
    if (!row->rewards.empty()) {
        rewards = RewardConfigSet::ParseStr(row->rewards);
        // Card packs once per round, or in the repeated round once per place.
        const int bit = kind.cardsByRound ? round : place + 1;
        // Must come before SetRewardState sets the same bit, or the first claim would already lose
        // its card packs.
        DropClaimedCards(rewards, bit);
        // A box the account's other device claimed in the run, whose copy brought what it paid, is claimed here for
        // nothing more.
        if (PlayerData::IsRunPaid(kind.type, box, end)) rewards = {};
        RewardU::PickReward(rewards);
        if (kind.cardsByRound || round >= 3) SetRewardState(bit);
        // Noted with the run, in the frame that pays it, for a copy of the save on another device that claims the same
        // box apart: when the copies meet it is paid once.
        PlayerData::NoteRunPaid(kind.type, rewards.ToStr(), box, end);
        PlayerData::SaveCoinAndItem();
        ObserverMgr::notifyObserver("Coin_ShowChange");
        ObserverMgr::notifyObserver("Life_ShowReward");
    }
    ActivityData& data = Events();
    const ActivityInfo info = data.GetActivityInfo(kind.type);
    // While the event still runs the next round is prepared. Otherwise this was its last place,
    // and the event closes.
    if (info.State == ActivityInfo::kOpen && TimeU::Now() < info.EndTime) {
        StartNextRound();
    } else {
        Reset();
        data.SetActivityState(kind.type, ActivityInfo::kClosed);
    }
    data.SaveData();
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", kind.type);
    return kind.cardsByRound ? round : place;
}

void FiveSeatRace::StartNextRound() {
    const RaceRecord race = Record();
    // Read before ClearRaceData, since the player's seat can't be found once the robot ids are
    // gone.
    const int place = Rank(PlayerIndex(), false);
    // Places 0, 1 and 2 give the start types 2, 3 and 4. Any other place gives 0.
    kind.setStartType(place >= 0 && place <= 2 ? place + 2 : 0);
    // Round 3 repeats: a claim there leads to round 3 again.
    race.round = std::min(race.round + 1, 3);
    ClearRaceData();
    Events().SaveData();
    *kind.showPic = true;
}

// Clears a race that ended without a reward for the player, so the same round can be run again.
// True means it was cleared. An unclaimed reward stops this, and an event past its end is closed
// instead.
bool FiveSeatRace::CheckRestartRound() {
    if (HasReward()) return false;
    ActivityData& data = Events();
    if (TimeU::Now() >= data.GetActivityInfo(kind.type).EndTime) {
        data.SetActivityState(kind.type, ActivityInfo::kClosed);
        data.SaveData();
        ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", kind.type);
        return false;
    }
    if (!IsFinished()) return false;
    const RaceRecord race = Record();
    if (!kind.failWord.empty()) {
        const std::optional<RaceReward> first = kind.rewardOf(race.round, 0);
        // Lowers the score by the fail value of the first place's row, so the next robots may come
        // from a lower match row. Without such a row it stays as it is.
        race.score -= first ? first->fail : 0;
        EventMgr::RuvEvent2(kind.analytics, "K1", Format(kind.failWord, race.score));
    }
    ClearRaceData();
    *kind.showPic = true;
    kind.setStartType(1);
    data.SaveData();
    return true;
}

// Keeps the round, the score and the claimed card bits, which must last from race to race. Reset
// clears those as well.
void FiveSeatRace::ClearRaceData() {
    const RaceRecord race = Record();
    race.progress.clear();
    race.times.clear();
    race.robotIds.clear();
    race.names.clear();
    Events().SaveData();
}

void FiveSeatRace::Reset() {
    const RaceRecord race = Record();
    race.round = 1;
    race.score = 0;
    race.progress.clear();
    race.times.clear();
    race.robotIds.clear();
    race.names.clear();
    race.pickReward = 0;
    // Claim counts its boxes under the same kind and end time, so the numbering begins again with
    // this run.
    PlayerData::GetSettledRuns().BeginInTurn(int(kind.type), Events().GetActivityInfo(kind.type).EndTime);
    Events().SaveData();
    // Round 1 then differs from the last shown round, and ShouldShowFirstEnterTips answers true
    // again.
    SetLastShownRound(0);
}

void FiveSeatRace::ResetData() {
    ActivityData& data = Events();
    data.SetActivityState(kind.type, ActivityInfo::kClosed);
    data.SetActivityEndTime(kind.type, -1);
    Reset();
}

// ---- What the race window showed last ----

std::vector<int> FiveSeatRace::LastShownPositions() {
    // Read from the preferences once and then kept in memory. A missing, unreadable or empty value
    // gives five zeros.
    if (!lastShownPositions) {
        const std::string stored = PrefsU::GetString(kind.positionKey);
        std::optional<std::vector<int>> read = stored.empty() ? std::nullopt : Json::Read<std::vector<int>>(stored);
        lastShownPositions = read && !read->empty() ? *read : std::vector<int>(kSeats, 0);
    }
    return *lastShownPositions;
}

void FiveSeatRace::SyncLastShownPositions() {
    const std::vector<int>& progress = Record().progress;
    // A cleared race has no progress, and what was shown last is then kept.
    if (progress.empty()) return;
    lastShownPositions = progress;
    PrefsU::SetString(kind.positionKey, Json::Write(progress));
}

int FiveSeatRace::LastShownRound() {
    // A negative value means the preference has not been read yet.
    if (lastShownRound < 0) lastShownRound = PrefsU::GetInt(kind.roundKey, 0);
    return lastShownRound;
}

void FiveSeatRace::SetLastShownRound(int round) {
    if (LastShownRound() == round) return;
    lastShownRound = round;
    PrefsU::SetInt(kind.roundKey, round);
}

// Asking also marks the round as shown, so a second call in the same round gives false.
bool FiveSeatRace::ShouldShowFirstEnterTips() {
    const int round = Record().round;
    if (round == LastShownRound()) return false;
    SetLastShownRound(round);
    return true;
}

int FiveSeatRace::ShownFailedFlag() {
    // A kind without a key keeps no failure marks: reading gives 0 and setting does nothing.
    if (kind.failedKey.empty()) return 0;
    if (shownFailedFlag < 0) shownFailedFlag = PrefsU::GetInt(kind.failedKey, 0);
    return shownFailedFlag;
}

void FiveSeatRace::SetShownFailedFlag(int flag) {
    if (kind.failedKey.empty()) return;
    shownFailedFlag = flag;
    PrefsU::SetInt(kind.failedKey, flag);
}

bool FiveSeatRace::ShouldShowFail(int index) {
    return index >= 0 && index < 31 && (ShownFailedFlag() & (1 << index)) != 0;
}

void FiveSeatRace::SetShouldShowFail(int index, bool shouldShow) {
    // An unchanged bit ends here, so the preference is written only when something changes.
    if (index < 0 || index >= 31 || ShouldShowFail(index) == shouldShow) return;
    // Changes one seat's bit and leaves the others: with the flag at 2, marking seat 2 gives 6,
    // and clearing seat 1 then gives 4.
    SetShownFailedFlag(shouldShow ? ShownFailedFlag() | (1 << index) : ShownFailedFlag() & ~(1 << index));
}
