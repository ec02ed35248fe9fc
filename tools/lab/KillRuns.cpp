#include "lab/KillRuns.h"

#include "engine/core/Enum.h"
#include "engine/core/Frame.h"
#include "engine/core/Json.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/storage/Files.h"
#include "engine/storage/Hash.h"
#include "engine/storage/Prefs.h"
#include "game/core/GameMgr.h"
#include "game/level/logic/BoardLogic.h"
#include "game/player/ItemData.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerLocal.h"
#include "game/ui/windows/SceneMgr.h"
#include "lab/EventLedger.h"
#include "lab/EveryEvent.h"
#include "lab/LevelPlay.h"
#include "lab/LevelResume.h"
#include "lab/MergePlay.h"
#include "lab/Monkey.h"
#include "lab/ScratchDisk.h"
#include "lab/bot/Bot.h"

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Frames of a run before its kill: after its screen became playable, or from its start.
constexpr int kLongestLaunch = 900;
// Far longer than any run before its kill.
constexpr double kLongestChildPlay = 600;
constexpr int kMostChangesBeforeAKill = 3;
constexpr int kMostFramesAfterAChange = 2;
// Within the frame after the chosen one, its commit included.
constexpr int kLongestFrameMicroseconds = 4000;
constexpr float kPatienceForPlayable = 60;
// Room on the full disk beyond the save itself, before it is filled.
constexpr uintmax_t kDiskSlack = 256 * 1024;

ENUM(KillPoint, Launch, Play, AfterAChange, AfterAResumedCalm, None);

// ---------------------------------------------------------------------------------------------------------------
// In the child: the game, which reports the state that each frame's commit is about to make permanent.

int reportPipe = -1;
std::string lastLedger;
// What the player did last, for a report.
const Monkey* player = nullptr;
std::set<std::string> unsavedRecords;
std::map<std::string, std::string> recordsInMemory;
std::string lastWallet;
EventLedger::Claims claims;
bool openingEvents = false;
// Whether the save held a player when the player's own play began; one that loses it is told once.
bool heldAPlayer = false;

std::string Ledger() {
    std::string store;
    for (const std::string& key : Prefs::Keys()) {
        const std::vector<uint8_t> blob = Prefs::GetBlob(key);
        store += Format("{0}={1}|{2}|{3}|{4};", key, Prefs::GetString(key), Prefs::GetInt(key), Prefs::GetFloat(key),
                        Sha256(std::string_view(reinterpret_cast<const char*>(blob.data()), blob.size())));
    }
    return Format("coins={0} stars={1} lives={2} level={3} items={4} store={5} events: {6}", Prefs::GetInt("kGoldCoin"),
                  Prefs::GetInt("kStarCount"), Prefs::GetInt("kLifeCount"), Prefs::GetInt("kCurrentLevelId"),
                  Sha256(Prefs::GetString("kItemData")).substr(0, 8), Sha256(store).substr(0, 12),
                  EventLedger::Digests(EventLedger::States()));
}

void Send(std::string lines) {
    for (size_t sent = 0; sent < lines.size();) {
        const ssize_t written = write(reportPipe, lines.data() + sent, lines.size() - sent);
        if (written <= 0) std::_Exit(EXIT_FAILURE);
        sent += size_t(written);
    }
}

std::string Line(char kind, std::string_view text = {}) {
    return std::string(1, kind) + " " + Strings::Replace(std::string(text), "\n", "\t") + "\n";
}

// Where a record in memory and its saved text part, with a little on either side.
std::string WhereTheyPart(const std::string& memory, const std::string& saved) {
    constexpr size_t kAround = 60;
    const size_t at = size_t(std::ranges::mismatch(memory, saved).in1 - memory.begin());
    const size_t from = at > kAround ? at - kAround : 0;
    return Format("\n  in memory: ...{0}...\n  saved:     ...{1}...", memory.substr(from, 2 * kAround),
                  saved.substr(from, 2 * kAround));
}

// What a record keeps of what was shown and of the day's turn: the pop-up counts, tutorials and shown flags of the
// events' entries, the end that each check of an event forced open moves on, and the day's counts with the time of
// their refresh, which every start works out again. Members of these names hold no value.
bool IsOfNoValue(std::string_view member) {
    static constexpr std::string_view kNames[] = {"PopupDailyTimes",   "PopupTotalTimes", "PopupCurLevel",
                                                  "GuideState",        "HasShowUI",       "EndTime",
                                                  "lastDayRefreshTime"};
    return member.starts_with("today") || std::ranges::find(kNames, member) != std::end(kNames);
}

Value WithoutWhatHoldsNoValue(Value value) {
    if (value.IsMap()) {
        value.AsMap().erase_if([](const auto& member) { return IsOfNoValue(member.first); });
        for (auto& [key, member] : value.AsMap()) member = WithoutWhatHoldsNoValue(std::move(member));
    } else if (value.IsList()) {
        for (Value& item : value.AsList()) item = WithoutWhatHoldsNoValue(std::move(item));
    }
    return value;
}

// The states that an event's own check sets in memory alone and works out again at its next check, from the rest of
// the save: the card offer paused while the album is out of its reach and open again once it is back (either way),
// and the balloon dog whose run ended with gifts still to take (from running or finished).
struct WorkedOutState {
    ActivityType kind;
    int saved;
    int inMemory;
};
constexpr WorkedOutState kWorkedOutStates[] = {{ActivityType::CardGift, 1, 3},
                                               {ActivityType::CardGift, 3, 1},
                                               {ActivityType::BalloonDog, 1, 3},
                                               {ActivityType::BalloonDog, 2, 3}};

// An entry of the events' record whose state in memory is one that its check worked out from the saved one takes the
// saved state.
void WithTheSavedStatesWorkedOut(Value& memory, const Value& saved) {
    Value* entries = memory.IsMap() ? memory.AsMap().Find("activityInfos") : nullptr;
    const Value& savedEntries = saved.Member("activityInfos");
    if (!entries || !entries->IsMap() || !savedEntries.IsMap()) return;
    for (auto& [id, entry] : entries->AsMap()) {
        const Value& was = savedEntries.Member(id).Member("State");
        ValueMap* now = entry.IsMap() ? &entry.AsMap() : nullptr;
        if (!now || !was.IsInteger() || !now->contains("State") || !now->at("State").IsInteger()) continue;
        const auto kind = ActivityType(entry.Member("Id").IsInteger() ? int(entry.Member("Id").AsInteger()) : -1);
        for (const WorkedOutState& state : kWorkedOutStates)
            if (state.kind == kind && state.saved == was.AsInteger() &&
                state.inMemory == now->at("State").AsInteger()) {
                now->at("State") = was;
                break;
            }
    }
}

}

bool PartOnlyInWhatHoldsNoValue(const std::string& memory, const std::string& saved) {
    std::optional<Value> inMemory = Json::Parse(memory);
    const std::optional<Value> onDisk = Json::Parse(saved);
    if (!inMemory || !onDisk) return false;
    WithTheSavedStatesWorkedOut(*inMemory, *onDisk);
    return WithoutWhatHoldsNoValue(*inMemory) == WithoutWhatHoldsNoValue(*onDisk);
}

namespace {

// A frame whose commit changes the wallet (a cost or a grant) while a record that the same frame changed stays in
// memory: a kill now would keep the cost and lose the goods, or the other way round. The records are the player's and
// the events' (their progress, boards and passes), each saved whole under its own key. A record changed in memory
// alone, in a frame that commits nothing of value, is state that the game works out again (a day's refresh, say).
// Start-up, which works out much of that at once, is left out. The stock of items is checked at the end of every
// frame. Told once for each time it happens.
std::string UnsavedRecords() {
    if (!PlayerData::IsPlayerDataReady()) return {};
    std::string wallet = EventLedger::Wallet();
    const bool walletChanged = std::exchange(lastWallet, wallet) != wallet && player;
    std::set<std::string> unsaved;
    std::string text;
    const auto look = [&](const char* name, std::string memory, const std::string& saved) {
        std::string& before = recordsInMemory[name];
        const bool changedNow = std::exchange(before, memory) != memory;
        if (memory == saved) return;
        if (!walletChanged && !changedNow && !unsavedRecords.contains(name)) return;
        if (std::string_view(name) == "ItemData" ||
            (walletChanged && changedNow && !PartOnlyInWhatHoldsNoValue(memory, saved)))
            unsaved.insert(name);
        if (unsaved.contains(name) && !unsavedRecords.contains(name))
            text += Format("\n{0}{1}", name, WhereTheyPart(memory, saved));
    };
#define VALUE(type, Name, key, step)
#define ALWAYS VALUE
#define CUSTOM VALUE
#define WHOLE(type, Name, key, step) look(#Name, Json::Write(PlayerData::Get##Name()), Prefs::GetString(key));
#define CLOUD_ONLY(type, key)
#include "game/player/PlayerValues.inc"
    unsavedRecords = std::move(unsaved);
    if (text.empty()) return {};
    return Line('U', Format("a frame ended with records changed but not saved:{0}\nafter:\n{1}", text,
                            player ? player->Trail() : std::string("the start")));
}

// Each commit's claims and purchases, by event, as they come: a kill may end the run at any moment.
std::string NewClaims() {
    const std::map<ActivityType, int> before = claims.Counts();
    // What the switchboard opens is not the player's.
    claims.Look(!openingEvents);
    std::string text;
    for (const auto& [kind, count] : claims.Counts()) {
        const auto was = before.find(kind);
        if (const int added = count - (was == before.end() ? 0 : was->second); added > 0)
            text += Format("{0}{1}={2}", text.empty() ? "" : " ", kind, added);
    }
    return text.empty() ? std::string() : Line('C', text);
}

// Told at once, since a kill may come before the run ends; with what the player did last, the first time.
std::string NewFaults() {
    if (Faults::Count() == 0) return {};
    static bool told = false;
    const std::string trail = player && !std::exchange(told, true) ? "\n" + player->Trail() : "";
    return Line('F', Strings::Join(Faults::Take(), "\n") + trail);
}

// A save that no longer holds the player it was given (an account deleted, say) would leave the runs after it testing
// a new player, and telling nothing of the save: the chain says so.
void WatchThePlayer() {
    if (!player || !heldAPlayer || Prefs::GetInt("kCurrentLevelId") > 0) return;
    heldAPlayer = false;
    Fault("the save no longer holds the player it was given; the runs after this one would test a new player");
}

// The first calm of a board that the start resumed, once, with the level as the player sees it then.
std::string ResumedCalm() {
    static bool told = false;
    const Ref<BoardLogic> board = BoardLogic::Current();
    if (told || !GameMgr::IsUseCacheLevelContent() || !board || !board->isAllInitReady() || !board->IsCalm()) return {};
    told = true;
    return Line('Q', Sha256(LevelResume::Snapshot()).substr(0, 16));
}

// Sorts before the commit of the same phase.
void AnnounceLedger() {
    if (reportPipe < 0) return;
    WatchThePlayer();
    std::string lines = NewFaults() + UnsavedRecords() + ResumedCalm();
    // Nothing written since the last commit leaves the ledger as it was told.
    if (std::string ledger = Prefs::Uncommitted() ? Ledger() : lastLedger; ledger != lastLedger) {
        lines += Line('L', lastLedger = std::move(ledger)) + NewClaims();
    }
    Send(lines + Line('T'));
}

FRAME_STEP(Commit, AnnounceLedger);

bool IsPlayable() {
    if (Driver::IsHomePresented()) return true;
    const Ref<BoardLogic> board = BoardLogic::Current();
    return board && board->isPlayable();
}

// Wins levels as a player would, through the bot, and leaves the windows that follow to the monkey: the level's end,
// its rewards and chests, and whatever the home screen offers on the way back.
void PlayTheCampaign(Driver& driver, Monkey& monkey) {
    constexpr double kBetweenLevels = 20;
    while (Faults::Count() == 0) {
        // Past the last level, the last one is played again: there is no other to play.
        if (!BoardLogic::Current() && !SceneMgr::isSceneLoading)
            LevelPlay::Enter(driver, std::min(PlayerData::MaxUnlockLevelId_real(), GameMgr::maxLevelId_real()));
        if (BoardLogic::Current()) Bot(driver).Play();
        monkey.Play(kBetweenLevels);
    }
}

// Plays a merge board, opened from the home screen, and whatever the board and the home offer on the way: its boxes,
// orders and stages, its passes and gift chains, their purchases. The board is opened again whenever the player is
// back at home.
void PlayTheBoard(Driver& driver, Monkey& monkey, ActivityType board) {
    constexpr double kBetweenOpenings = 20;
    monkey.PlayTheBoards();
    while (Faults::Count() == 0) {
        // A level that the start resumed is played out first.
        if (BoardLogic::Current() && !SceneMgr::isSceneLoading) Bot(driver).Play();
        MergePlay::Open(driver, board);
        monkey.Play(kBetweenOpenings);
    }
}

// A player gets past what a level shows before its first move: a new element, an offer of moves, a tutorial, or,
// for a level left with no moves, the out-of-moves window.
void WaitUntilPlayable(Driver& driver) {
    const double end = Time::RealNow() + kPatienceForPlayable;
    while (!IsPlayable()) {
        if (Time::RealNow() >= end)
            Fail("waited {0} s for a playable screen\n{1}", kPatienceForPlayable, driver.Describe());
        if (BoardLogic::Current() && !SceneMgr::isSceneLoading)
            Bot(driver).Play(0);
        else
            driver.Step();
    }
}

ENUM(KillPlay, Monkey, Campaign, Board);

[[noreturn]] void PlayUntilKilled(DriverOptions game, int level, bool stopWhenPlayable, KillPlay play, bool everyEvent,
                                  int pipe) {
    reportPipe = pipe;
    // Never destroyed: the game ends as a kill would end it, so the save holds no more than the frames committed. A
    // clean exit would commit once more, after the last frame told, and the next start would find a store it never
    // heard of.
    std::optional<Driver> driver;
    try {
        const bool startsNew = !Files::Exists(game.dataFolder + "/prefs.db");
        Prefs::Open(game.dataFolder);
        Send(Line('S', lastLedger = Ledger()));
        claims.Look();
        Prefs::Close();
        driver.emplace(game);
        if (startsNew) driver->SaveReturningPlayer(level);
        driver->Launch();
        WaitUntilPlayable(*driver);
        Send(Line('R', GameMgr::IsUseCacheLevelContent() ? "resumed" : ""));
        // Straight away: a clean exit would save once more.
        if (stopWhenPlayable) std::_Exit(EXIT_SUCCESS);
        // The switches live in memory only: each start sets them again, as a developer would.
        if (everyEvent) {
            openingEvents = true;
            // Each run's seed counts up, and so does the round of rivals that it holds.
            EveryEvent::Open(*driver, int(game.seed));
            openingEvents = false;
        }
        // The player's own play begins: the commits that a kill after a change counts are the player's from here,
        // not the switchboard's.
        Send(Line('P'));
        heldAPlayer = Prefs::GetInt("kCurrentLevelId") > 0;
        {
            Monkey monkey(*driver, int(game.seed));
            monkey.KeepTheAccount();
            player = &monkey;
            try {
                // Each run's seed counts up, and the board it plays goes round them all.
                const std::span<const ActivityType> boards = MergePlay::Boards();
                if (play == KillPlay::Campaign)
                    PlayTheCampaign(*driver, monkey);
                else if (play == KillPlay::Board)
                    PlayTheBoard(*driver, monkey, boards[game.seed % boards.size()]);
                else
                    monkey.Play(kLongestChildPlay);
            } catch (const GameError& error) {
                Fault("{0}", error.what());
            }
            if (Faults::Count() > 0) Send(Line('F', Strings::Join(Faults::Take(), "\n") + "\n" + monkey.Trail()));
            player = nullptr;
        }
    } catch (const std::exception& error) {
        Send(Line('F', error.what()));
    }
    if (Faults::Count() > 0) Send(Line('F', Strings::Join(Faults::Take(), "\n")));
    std::fflush(nullptr);
    std::_Exit(EXIT_SUCCESS);
}

// ---------------------------------------------------------------------------------------------------------------
// In the parent: starts, watches and kills the children, and compares each save with what had been committed.

struct RunPlan {
    KillPoint point = KillPoint::None;
    // Frames, or changes for AfterAChange.
    int target = 0;
    int framesAfter = 0;
    int microseconds = 0;
    int longestPlay = 0;
    // All at random, through the levels, or on a merge board (with every event open).
    KillPlay play = KillPlay::Monkey;
    bool everyEvent = false;
    // Killed again at the first calm of a level that the start resumed, whatever else was planned.
    bool killAResumedCalm = false;
    std::function<void()> onPlayable;
};

struct RunSeen {
    std::vector<std::string> ledgers; // the start, then each one committed
    std::string failure;
    bool playable = false;
    // The start resumed an unfinished level, and how it stood at its first calm.
    bool resumed = false;
    std::string resumedCalm;
    bool killed = false;
    KillPoint landed = KillPoint::None;
    int changes = 0;
    int frames = 0;
    std::map<ActivityType, int> claims;
};

RunSeen Watch(pid_t child, FILE* lines, const RunPlan& plan) {
    RunSeen seen;
    int frames = 0, framesPlayable = 0, framesInPlay = 0, changesInPlay = 0, claimsInPlay = 0;
    bool playing = false;
    std::optional<int> killAt;
    std::optional<int> killAtResumedCalm;
    const auto kill = [&](KillPoint landed) {
        if (seen.killed) return;
        usleep(useconds_t(plan.microseconds));
        ::kill(child, SIGKILL);
        seen.killed = true;
        seen.landed = landed;
    };
    char* buffer = nullptr;
    size_t capacity = 0;
    for (ssize_t length; (length = getline(&buffer, &capacity, lines)) > 0;) {
        const std::string text(buffer + std::min<ssize_t>(2, length), buffer + length - 1);
        switch (buffer[0]) {
        case 'S': seen.ledgers.push_back(text); break;
        case 'L':
            seen.ledgers.push_back(text);
            ++seen.changes;
            changesInPlay += playing;
            if (plan.point == KillPoint::AfterAChange && plan.play != KillPlay::Board && playing &&
                changesInPlay == plan.target)
                killAt = frames + plan.framesAfter;
            break;
        case 'R':
            seen.playable = true;
            seen.resumed = text == "resumed";
            if (plan.onPlayable) plan.onPlayable();
            break;
        case 'Q':
            seen.resumedCalm = text;
            // After the commit of that frame, which the lines of the next one follow.
            if (plan.killAResumedCalm && !seen.killed) killAtResumedCalm = frames + 2 + plan.framesAfter;
            break;
        case 'P': playing = true; break;
        case 'C':
            EventLedger::Claims::Add(seen.claims, text);
            // A board's run is killed after its claims and purchases, not after each move it saves.
            if (plan.point == KillPoint::AfterAChange && plan.play == KillPlay::Board && playing &&
                ++claimsInPlay == plan.target)
                killAt = frames + plan.framesAfter;
            break;
        case 'F':
        case 'U': seen.failure += Strings::Replace(text, "\t", "\n") + "\n"; break;
        case 'T':
            ++frames;
            framesPlayable += seen.playable;
            framesInPlay += playing;
            if (plan.point == KillPoint::Launch && frames >= plan.target) kill(KillPoint::Launch);
            if (plan.point == KillPoint::Play && framesPlayable >= plan.target) kill(KillPoint::Play);
            if (killAtResumedCalm && frames >= *killAtResumedCalm) kill(KillPoint::AfterAResumedCalm);
            if (killAt && frames >= *killAt) kill(KillPoint::AfterAChange);
            // A run whose player changes too little is killed in play all the same: the frames that the switchboard
            // takes to open every event are not the player's.
            if (plan.point == KillPoint::AfterAChange && framesInPlay >= plan.longestPlay) kill(KillPoint::Play);
            break;
        default: break;
        }
    }
    std::free(buffer);
    seen.frames = frames;
    int status = 0;
    waitpid(child, &status, 0);
    if (!seen.killed && plan.point != KillPoint::None && seen.failure.empty())
        seen.failure = Format("the game ended by itself, with status {0}", status);
    return seen;
}

RunSeen RunChild(const DriverOptions& game, int level, const RunPlan& plan) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) Fail("no pipe for the game");
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) Fail("the game cannot be started");
    if (child == 0) {
        close(ends[0]);
        PlayUntilKilled(game, level, plan.point == KillPoint::None, plan.play, plan.everyEvent, ends[1]);
    }
    close(ends[1]);
    FILE* lines = fdopen(ends[0], "r");
    RunSeen seen = Watch(child, lines, plan);
    std::fclose(lines);
    return seen;
}

RunPlan PlanRun(SeededRandom& chance, bool first, int longestPlay, bool everyEvent) {
    RunPlan plan{.microseconds = chance.Next(kLongestFrameMicroseconds),
                 .longestPlay = longestPlay,
                 .play = chance.Next(2) == 0 ? KillPlay::Campaign : KillPlay::Monkey,
                 .everyEvent = everyEvent};
    // With every event open, a third of the runs play a merge board.
    if (everyEvent && chance.Next(3) == 0) plan.play = KillPlay::Board;
    const int roll = chance.Next(100);
    if (roll < 15 && !first) {
        plan.point = KillPoint::Launch;
        plan.target = chance.Next(1, kLongestLaunch);
    } else if (roll < 50) {
        plan.point = KillPoint::Play;
        plan.target = chance.Next(1, longestPlay);
    } else {
        plan.point = KillPoint::AfterAChange;
        plan.target = chance.Next(1, kMostChangesBeforeAKill + 1);
        plan.framesAfter = chance.Next(kMostFramesAfterAChange + 1);
    }
    return plan;
}

// The save that a start finds must be one that a frame committed whole: the last one announced, or, when the kill
// fell inside that commit, the one before it.
std::vector<std::string> Committable(const RunSeen& seen) {
    const size_t count = seen.ledgers.size();
    if (count == 0) return {};
    if (!seen.killed || count == 1) return {seen.ledgers.back()};
    return {seen.ledgers[count - 2], seen.ledgers[count - 1]};
}

// A level resumed and killed again after its first calm, when its file had been written again, is resumed once more as
// it stood then: a phone that kills the game twice must not lose it.
void CheckResumedAgain(KillReport& report, int run, const RunSeen& before, const RunSeen& seen) {
    if (before.landed != KillPoint::AfterAResumedCalm || !seen.playable) return;
    if (!seen.resumed)
        return report.faults.push_back(Format(
            "run {0}: the level that the run before resumed, killed after its first calm, was not resumed", run));
    if (!seen.resumedCalm.empty() && seen.resumedCalm != before.resumedCalm)
        return report.faults.push_back(
            Format("run {0}: the level killed after its first calm came back other than it stood", run));
    ++report.resumedAgain;
}

void CheckStart(KillReport& report, int run, const RunSeen& seen, const std::vector<std::string>& committable) {
    if (!seen.failure.empty()) report.faults.push_back(Format("run {0}: {1}", run, seen.failure));
    if (seen.ledgers.empty()) return report.faults.push_back(Format("run {0}: the game never read its save", run));
    if (!committable.empty() && std::ranges::find(committable, seen.ledgers.front()) == committable.end())
        report.faults.push_back(Format("run {0}: the save holds\n  {1}\nbut the game had committed\n  {2}", run,
                                       seen.ledgers.front(), Strings::Join(committable, "\n  or ")));
    // A resumed board may come to rest before what the level shows first lets the player move.
    if (!seen.playable && seen.landed != KillPoint::Launch && seen.landed != KillPoint::AfterAResumedCalm)
        report.faults.push_back(Format("run {0}: no playable screen", run));
}

// A small disk of its own, holding a copy of the save, with room to play until it is filled.
class FullDisk : public ScratchDisk {
public:
    explicit FullDisk(const std::string& save) : ScratchDisk(SizeFor(save)) {
        std::filesystem::copy(save, folder(), std::filesystem::copy_options::recursive);
        std::filesystem::remove(folder() + "/lock");
    }

    std::string folder() const { return Folder() + "/save"; }

private:
    static uintmax_t SizeFor(const std::string& save) {
        uintmax_t size = kDiskSlack;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(save))
            if (entry.is_regular_file()) size += entry.file_size();
        return size;
    }
};

void CheckFullDisk(KillReport& report, const KillOptions& options, const std::vector<std::string>& committable) {
    FullDisk disk(options.game.dataFolder);
    DriverOptions game = options.game;
    game.dataFolder = disk.folder();
    // The disk fills up once the game is playable, and it plays on for a minute. Its first fault must be the save's.
    const RunSeen filling =
        RunChild(game, options.level,
                 {.point = KillPoint::Play, .target = options.longestPlay, .onPlayable = [&] { disk.Fill(); }});
    CheckStart(report, report.runs, {.ledgers = filling.ledgers, .playable = filling.playable}, committable);
    // A start on the full disk. The game that filled it freed what it held open as it ended (the store's shared
    // memory, a file written aside), and a start in that room saves without a word where a device really full says
    // "Disk full": the disk is filled again first.
    const uintmax_t freed = std::filesystem::space(disk.folder()).available;
    disk.Fill();
    const RunSeen full = RunChild(game, options.level, {.point = KillPoint::Launch, .target = kLongestLaunch});
    const auto firstLine = [](const std::string& text) { return text.substr(0, text.find('\n')); };
    report.fullDisk = Format("while playing: {0}; at the start (on {1} bytes freed and filled again): {2}",
                             firstLine(filling.failure), freed, firstLine(full.failure));
    // Which start it was, and what it did, so that a silent one can be told from one that said something else.
    for (const RunSeen* seen : {&filling, &full})
        if (seen->failure.find("disk is full") == std::string::npos)
            report.faults.push_back(Format(
                "{0} the game said {1} ({2} frames, {3} commits that changed the save, {4}, the disk {5} bytes free)",
                seen == &filling ? "while playing on the disk it filled," : "at the start on the full disk,",
                seen->failure.empty() ? std::string("nothing") : "\"" + firstLine(seen->failure) + "\"", seen->frames,
                seen->changes, seen->playable ? "playable" : "never playable",
                std::filesystem::space(disk.folder()).available));
    disk.Empty();
    // Room again: the start finds a save that a frame committed whole. A commit that failed is tried again, and one
    // may fit on the full disk after all, so any state that either run announced may have been the last to fit.
    const RunSeen after = RunChild(game, options.level, {});
    std::vector<std::string> announced = filling.ledgers;
    announced.insert(announced.end(), full.ledgers.begin(), full.ledgers.end());
    CheckStart(report, report.runs + 1, after, announced);
}

}

KillReport RunKills(const KillOptions& options) {
    KillOptions chain = options;
    if (chain.game.dataFolder.empty()) chain.game.dataFolder = Files::CreateTemporaryFolder();
    // Every event can be open only at its moment, at which each start's clock then begins, and from its level on.
    if (options.everyEvent && !chain.game.now) chain.game.now = EveryEvent::Moment();
    if (options.everyEvent) chain.level = std::max(chain.level, EveryEvent::kLevel);
    SeededRandom chance(options.game.seed);
    // A stream of its own, so that a seed's other kills stay as they were chosen.
    SeededRandom secondKills(int(options.game.seed) + 7919);
    KillReport report;
    std::vector<std::string> committable;
    RunSeen before;
    for (int run = 0; run <= options.runs; ++run) {
        const bool last = run == options.runs;
        RunPlan plan = last ? RunPlan{} : PlanRun(chance, run == 0, options.longestPlay, options.everyEvent);
        // Half the levels that a start resumes are killed again at their first calm; never two runs in a row, so that
        // the level resumed once more plays on.
        const bool secondKill = secondKills.Next(2) == 0;
        plan.killAResumedCalm = !last && secondKill && before.landed != KillPoint::AfterAResumedCalm;
        DriverOptions game = chain.game;
        game.seed += uint64_t(run);
        const RunSeen seen = RunChild(game, chain.level, plan);
        CheckStart(report, run, seen, committable);
        CheckResumedAgain(report, run, before, seen);
        committable = Committable(seen);
        report.changes += std::max(0, int(seen.ledgers.size()) - 1);
        for (const auto& [kind, count] : seen.claims) report.claims[kind] += count;
        if (options.trace)
            std::fprintf(stderr, "run %d: %s after %d frames, %d changes\n  from %s\n  to   %s\n", run,
                         seen.killed ? EnumName(seen.landed).c_str() : "no kill", seen.frames, seen.changes,
                         seen.ledgers.empty() ? "no save" : seen.ledgers.front().c_str(),
                         seen.ledgers.empty() ? "no save" : seen.ledgers.back().c_str());
        if (last) break;
        ++report.runs;
        report.killsInLaunch += seen.landed == KillPoint::Launch;
        report.killsInPlay += seen.landed == KillPoint::Play;
        report.killsAfterAChange += seen.landed == KillPoint::AfterAChange;
        report.killsAfterAResumedCalm += seen.landed == KillPoint::AfterAResumedCalm;
        before = seen;
    }
    if (options.fullDisk) CheckFullDisk(report, chain, committable);
    if (options.game.dataFolder.empty()) Files::RemoveFolder(chain.game.dataFolder);
    return report;
}

std::string KillReport::Summary() const {
    std::string text =
        Format("runs={0} kills: launch={1} play={2} after-a-change={3} after-a-resumed-calm={4} "
               "committed-changes={5} faults={6}",
               runs, killsInLaunch, killsInPlay, killsAfterAChange, killsAfterAResumedCalm, changes, faults.size());
    text += Format("\nlevels resumed again after a kill at their first calm: {0}", resumedAgain);
    text += "\nclaims and purchases by event: " + EventLedger::Claims::Describe(claims);
    if (!fullDisk.empty()) text += "\nfull disk: " + fullDisk;
    for (const std::string& fault : faults) text += "\n" + fault;
    return text;
}
