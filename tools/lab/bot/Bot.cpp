/*
 * Plays a level through the `Driver` by touching cells and controls. `Play` alternates between
 * `AwaitTurn`, which steps the game until the board can take a move or the level has ended, and
 * `MakeBestMove`, which tries the moves from `Choices` until one is counted. A move counts when
 * the game announces "MoveNextStep", not when the touch is sent. `lastProgress` is shared by the
 * waiting and the playing, and the bot is stuck once it lies a minute back. The code also adds a
 * "bot" step to the scripts.
 */
#include "lab/bot/Bot.h"

#include "engine/core/Lists.h"
#include "engine/os/Display.h"
#include "game/core/ObserverMgr.h"
#include "game/level/board/MapGridU.h"
#include "game/level/logic/BoardLogic.h"
#include "game/level/logic/CalmReport.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/ui/windows/UIMgr.h"
#include "lab/LevelPlay.h"
#include "lab/Script.h"

#include <cstdio>

namespace {

// Seconds of real time, so game time that runs fast or stands still does not matter.
constexpr float kStuckAfter = 60;
constexpr float kDismissEvery = 1.5f;

// During a tutorial both cells must be among those it accepts, and a tap is turned down while it
// asks for a swap.
bool TutorialAllows(const BotMove& move) {
    if (!GuideMgr::IsInGuide()) return true;
    return GuideMgr::CheckTileGuide(move.from) && GuideMgr::CheckTileGuide(move.to) &&
           !(move.IsTap() && GuideMgr::IsSwapTileGuide());
}

// `BusyFlags` names these same conditions one by one, so a new one belongs in both.
bool IsSettled(const BoardLogic& board) {
    return board.isAllInitReady() && board.IsCalm() && !board.IsRepairingMap() && !ILevelLogic::isNeedCheckMatch;
}

// Which of the conditions of a settled board are not met.
std::string BusyFlags(const BoardLogic& board) {
    std::string flags;
    if (!board.isAllInitReady()) flags += "[not ready] ";
    if (!board.IsCalm()) flags += "[not calm] ";
    if (board.IsRepairingMap()) flags += "[repairing] ";
    if (ILevelLogic::isNeedCheckMatch) flags += "[match check pending] ";
    return flags;
}

void PlayAsStep(Driver& driver, Script::Args args) {
    Bot bot(driver);
    const BotOutcome outcome = bot.Play(args.empty() ? Bot::kToTheEnd : int(Script::Number(args, 0)));
    // Only being stuck fails the script. A lost level is an outcome like any other and is printed.
    if (outcome == BotOutcome::Stuck) Fail("the bot is stuck: {0}", bot.WhyStuck());
    std::puts(Format("{0} after {1} moves", outcome, bot.MovesMade()).c_str());
}

// Present for its initializer, which registers the step when the program starts.
[[maybe_unused]] const bool botStepAdded =
    Script::AddSteps({{"bot [MOVES]", "Let the bot play the level, or that many moves of it", PlayAsStep}});

}

Bot::Bot(Driver& driver) : driver(driver) {
    // The callback counts through a raw pointer, which would dangle once the bot's counter is
    // gone. The weak pointer to the same counter, handed over with it, is what can tell whether it
    // still lives.
    ObserverMgr::addObserver("MoveNextStep", {std::weak_ptr(movesMade), [count = movesMade.get()] { ++*count; }});
}

BotOutcome Bot::Play(int mostMoves) {
    const int before = MovesMade();
    lastProgress = Time::RealNow();
    for (;;) {
        const BotOutcome outcome = AwaitTurn();
        // The limit counts from the start of this call and is tested after the wait, so the last
        // move has played out before the bot returns. `Playing` then means that the limit was
        // reached with the level still open.
        if (outcome != BotOutcome::Playing || MovesMade() - before >= mostMoves) return outcome;
        if (MakeBestMove()) {
            lastProgress = Time::RealNow();
        } else {
            // A shuffle is due, or a tutorial has something to say.
            driver.Wait(kDismissEvery);
            // The level may have closed during the wait, and dismissing looks at the current
            // board.
            if (BoardLogic::Current()) DismissWhateverShows();
        }
    }
}

BotOutcome Bot::AwaitTurn() {
    double nextDismissal = Time::RealNow() + kDismissEvery;
    // The limit runs from the last progress, not from this call, so repeated waits after refused
    // moves cannot put it off.
    for (; Time::RealNow() - lastProgress < kStuckAfter; driver.Step()) {
        const Ref<BoardLogic> board = BoardLogic::Current();
        if (!board) break;
        if (board->overType == LevelGameOverType::Success) {
            // A win need not wait for a settled board once the award has started or the pieces are
            // hidden.
            if (IsSettled(*board) || board->isNormalAwardTimeStart || board->isChessHided) return BotOutcome::Won;
        } else if (board->gameStatus == LevelGameStatus::Over) {
            // A loss is not called while collected goals are still on their way.
            if (IsSettled(*board) && !board->AreGoalsInFlight()) return BotOutcome::Lost;
        } else if (IsSettled(*board) && board->isPlayable() && !board->isShowNewElement) {
            return BotOutcome::Playing;
        } else if (Time::RealNow() > nextDismissal) {
            DismissWhateverShows();
            nextDismissal = Time::RealNow() + kDismissEvery;
        }
    }
    return BotOutcome::Stuck;
}

bool Bot::MakeBestMove() {
    constexpr int kMostRefusals = 8;
    const int before = MovesMade();
    int tried = 0;
    for (const BotMove& move : Choices()) {
        // Moves that the tutorial rules out are passed over and do not count as refusals.
        if (!TutorialAllows(move)) continue;
        Touch(move);
        if (MovesMade() > before) return true;
        // After a refusal the board has to come to rest before the next try. If it does not become
        // playable, the remaining choices are dropped.
        if (++tried == kMostRefusals || AwaitTurn() != BotOutcome::Playing) break;
    }
    return false;
}

std::vector<BotMove> Bot::Choices() {
    // The next number follows from the last alone, so the same starting `choice` repeats the same
    // picks. The low sixteen bits are dropped because in such a generator they vary least.
    const auto nextChoice = [this] { return (choice = choice * 1664525u + 1013904223u) >> 16; };
    if (player == BotPlayer::Beginner) {
        std::vector<BotMove> seen = MovesInReadingOrder();
        if (seen.empty()) return seen;
        // The eye lands on a row and reads on from there, round to the top again.
        const int firstRow = int(nextChoice() % uint32_t(ElementU::MapRow));
        // Both parts keep their reading order. With nine rows and a first row of 4, rows 4 to 8
        // come first and then 0 to 3.
        std::ranges::stable_partition(seen,
                                      [&](const BotMove& move) { return ElementU::GetRow(move.from) >= firstRow; });
        return seen;
    }
    std::vector<BotMove> moves = RankMoves();
    if (player == BotPlayer::Skilled) return moves;
    const auto isSpecial = [](int cell) {
        const MapGrid* grid = MapGridU::GetMapGrid(cell);
        return grid && grid->elementSprite && grid->elementSprite->IsSpecial();
    };
    std::vector<BotMove> plain = moves;
    std::erase_if(plain,
                  [&](const BotMove& move) { return move.IsTap() || isSpecial(move.from) || isSpecial(move.to); });
    // With no plain match on the board even a newcomer tries a special.
    if (plain.empty()) return moves;
    // Brings one of the first three plain moves to the front, or one of fewer if there are not so
    // many. The rest follow as fallbacks in case it is refused.
    std::swap(plain[0], plain[nextChoice() % std::min<size_t>(3, plain.size())]);
    return plain;
}

void Bot::Touch(const BotMove& move) {
    using namespace ElementU;
    if (move.IsTap())
        LevelPlay::TapCell(driver, GetRow(move.from), GetCol(move.from));
    else
        LevelPlay::Swap(driver, GetRow(move.from), GetCol(move.from), GetRow(move.to), GetCol(move.to));
    driver.Step(2); // for the board to notice that it is busy
}

void Bot::DismissWhateverShows() {
    const std::vector<Ref<BaseAlert>>& windows = UIMgr::Instance()->AlertList();
    const bool isCovered = windows.size() > 1; // by more than the level's own screen
    if (!isCovered && !GuideMgr::IsInGuide() && !BoardLogic::Current()->isShowNewElement) return;

    std::vector<Ref<Node>> controls = driver.ReachableControls();
    // Only controls of the topmost window remain. If no window covers the level, the list is
    // emptied on purpose, and the tap for a tutorial or a new element goes to the screen's left
    // edge.
    std::erase_if(controls,
                  [&](const Ref<Node>& control) { return !isCovered || !control->IsChildOf(windows.back()->node); });
    const auto closer = std::ranges::find_if(controls, [](const Ref<Node>& control) {
        return control->Name().find("lose") != std::string::npos; // Close, closeBtn
    });
    if (!controls.empty())
        driver.Tap(closer != controls.end() ? *closer : controls.front());
    else
        driver.TapAt(Vec2(Display::Size()) * Vec2(0.01f, 0.5f)); // beside the board
}

std::string Bot::WhyStuck() const {
    const Ref<BoardLogic> board = BoardLogic::Current();
    if (!board) return "no level is running";
    // A level lost is no hold-up: its moves ran out with goals left, and the offer of more moves is on its way.
    const bool lost = board->gameStatus == LevelGameStatus::Over && board->overType != LevelGameOverType::Success;
    // The first reason that fits is given, so the order matters: a lost board may also be
    // unsettled, and moves are ranked only when nothing else explains the stop.
    const std::string reason = lost                 ? "the level was lost: its moves ran out with goals left"
                               : !IsSettled(*board) ? "the board never came to rest. " + BusyFlags(*board) +
                                                          CalmReport::WhyNotCalm(Time::Now())
                               : !board->isPlayable() ? "input stayed blocked"
                               : RankMoves().empty()  ? "the board offers no move"
                                                      : "every move was refused";
    return Format("after {0} moves {1}\n{2}\n{3}", MovesMade(), reason, LevelPlay::BoardText(), driver.Describe());
}
