/*
 * Opens a level in the driven game and plays it by row and column instead of by screen point. Both
 * ways of opening save a returning player at the level, launch the game, load the level scene and
 * wait for the first move. Swaps and taps turn a cell into a screen point through the live camera
 * and board, so they need the level scene to be up. The same functions serve C++ callers and the
 * script steps registered here.
 */
#include "lab/LevelPlay.h"

#include "engine/assets/Assets.h"
#include "game/config/ConfigMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/camera/MainCamera.h"
#include "game/level/data/LevelText.h"
#include "game/level/logic/BoardLogic.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/windows/SceneMgr.h"
#include "lab/Gallery.h"
#include "lab/Script.h"

#include <cstdio>

namespace LevelPlay {
namespace {

constexpr int kSwapFrames = 3;

void LaunchAt(Driver& driver, int levelId) {
    driver.SaveReturningPlayer(levelId);
    driver.Launch();
    // The home screen has opened the win streak by now; a board opens as it was written, without its boosters.
    ActivityData& events = PlayerData::GetActivityData();
    events.SetActivityState(ActivityType::WinningStreak, ActivityInfo::kClosed);
    events.WinningStreakCount = -1;
}

// A special piece is tested first, so its letter hides its colour: special type 2 gives '|'
// whatever the colour. With no piece, '_' marks a null grid and '.' an empty cell; '#' is a piece
// that is neither special nor one of the five colours.
char LetterOf(const MapGrid& grid) {
    const Ref<ElementSprite> element = grid.elementSprite;
    if (!element) return grid.isNullGrid ? '_' : '.';
    if (element->IsSpecial()) return " -|*^@"[int(element->GetSpecialElementType())];
    return element->IsFiveColorBaseElement() ? " rgbyp"[int(element->GetFlexElementType())] : '#';
}

int Whole(Script::Args args, size_t index) { return int(Script::Number(args, index)); }

[[maybe_unused]] const bool levelFamilyIsListed = Gallery::AddFamily("level", Open);

[[maybe_unused]] const bool levelStepsAdded = Script::AddSteps({
    {"swap ROW COL ROW COL", "Drag a piece onto its neighbour; rows and columns count from 0",
     [](Driver& d, Script::Args a) { Swap(d, Whole(a, 0), Whole(a, 1), Whole(a, 2), Whole(a, 3)); }},
    {"tap-cell ROW COL", "Tap a cell", [](Driver& d, Script::Args a) { TapCell(d, Whole(a, 0), Whole(a, 1)); }},
    {"calm [SECONDS]", "Wait for the board to come to rest",
     [](Driver& d, Script::Args a) { WaitUntilCalm(d, Script::Number(a, 0, Driver::kPatience)); }},
    {"board", "Print the board", [](Driver&, Script::Args) { std::puts(BoardText().c_str()); }},
});

}

std::shared_ptr<LevelConfig> LoadShowcase(const std::string& name) {
    const auto file = Assets::Load<Blob>(LevelText::kShowcaseFolder + name);
    if (!file) Fail("there is no showcase level \"{0}\"", name);
    return LevelConfig::LoadLevelConfig(file->Bytes(), kSpareLevelId);
}

void Open(Driver& driver, const std::string& name) {
    // The first character decides: "12" opens level 12, while an empty name or one that starts
    // with a letter goes to the showcase folder.
    if (name.empty() || !std::isdigit(name[0])) return Open(driver, LoadShowcase(name));
    LaunchAt(driver, std::stoi(name));
    EnterAndWait(driver, std::stoi(name));
}

void Open(Driver& driver, std::shared_ptr<LevelConfig> level) {
    // Id 0 counts as unset. The caller's own object is changed, since the pointer is shared.
    if (level->levelId == 0) level->levelId = kSpareLevelId;
    LaunchAt(driver, level->levelId);
    // Must come before EnterAndWait, which asks ConfigMgr for the level by this id.
    ConfigMgr::Instance()->ProvideLevel(level);
    EnterAndWait(driver, level->levelId);
}

void EnterAndWait(Driver& driver, int levelId) {
    Enter(driver, levelId);
    // An introduction or a tutorial is for the caller to get past.
    driver.WaitUntil("the player's first move", [] {
        const Ref<BoardLogic> board = BoardLogic::Current();
        return board->isAllInitReady() && (board->isShowNewElement || (board->isPlayable() && board->IsCalm()));
    });
}

void Enter(Driver& driver, int levelId) {
    // Shared with the callback, so that a late answer still writes to a live flag if the wait has
    // already ended.
    const auto isLoaded = std::make_shared<bool>();
    ConfigMgr::Instance()->GetLevelConfig(levelId, {isLoaded, [isLoaded] { *isLoaded = true; }});
    driver.WaitUntil("the level's file", [&] { return *isLoaded && !SceneMgr::isSceneLoading; });
    GameMgr::lastSelectLevelId = levelId;
    GameMgr::FromCacheLevel = false; // as the start window does: a new level never resumes a saved one
    SceneMgr::Instance()->LoadScene(SceneName::kLevel);
    driver.WaitForScene(SceneName::kLevel);
}

Vec2 PointOf(int row, int col) {
    return MainCamera::mainCamera->WorldToScreenPoint(ILevelLogic::Instance()->getTilePosition(row, col));
}

void Swap(Driver& driver, int row, int col, int toRow, int toCol) {
    driver.Drag(PointOf(row, col), PointOf(toRow, toCol), kSwapFrames);
}

void TapCell(Driver& driver, int row, int col) { driver.TapAt(PointOf(row, col)); }

void WaitUntilCalm(Driver& driver, float timeout) {
    // Lets a move just made reach the board first; otherwise the calm from before it could end the
    // wait at once.
    driver.Step(2);
    const auto isAtRest = [] {
        const Ref<BoardLogic> board = BoardLogic::Current();
        // A board that is gone, hidden or passed counts as at rest, because a winning move may
        // never bring back a calm one.
        return !board || board->isChessHided || board->isLevelPass || board->IsCalm();
    };
    driver.WaitUntil("the board to come to rest", isAtRest, timeout);
}

std::string BoardText() {
    std::string text;
    for (const MapGrid* grid : MapGridU::MapElementGridArr()) {
        // Breaks the line before each row but the first, so the text has no newline at its end.
        if (grid->col == 0 && grid->row > 0) text += '\n';
        text += LetterOf(*grid);
    }
    return text;
}

// Counting starts at the first call, which returns 0, and the total is never reset. Call it once
// before play and compare later results: 5 before a move and 8 after it means 3 units sent.
int RescueEnergySent() {
    static int units = 0;
    // A static initialiser runs once, so repeated calls don't add a second observer and count
    // double.
    static const bool listening = [] {
        ObserverMgr::addObserver("Rescue_Element_Energy", [](int sent) { units += sent; });
        return true;
    }();
    (void)listening;
    return units;
}

}
