/*
 * Plays levels unattended. OnUpdate waits until the level logic is ready and a short delay has
 * passed, then makes timed moves while the level runs and deals with its end. Moves reach the
 * board through Swipe, which sets the level's pointer flags and calls its touch handler. The end
 * of a play leads to NextPlay, which reloads the same level or starts the Advance routine to look
 * for the next one that has a config. Both ways clear tempInitLevel, so the wait for a ready level
 * begins anew.
 */
#include "game/debug/AutoGameTest.h"

#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "game/config/ConfigMgr.h"
#include "game/config/LevelTables.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/ElementU.h"
#include "game/core/GameMgr.h"
#include "game/core/ScreenU.h"
#include "game/core/camera/MainCamera.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/elements/terrain/WoodObstructU.h"
#include "game/level/logic/BoardLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/level/specials/SpecialSprite.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/ui/windows/SceneMgr.h"

#include <algorithm>
#include <limits>
#include <set>

FIELDS(AutoGameTest, FIELD(usefulMatch), FIELD(minInputDuration), FIELD(maxInputDuration), FIELD(speed),
       FIELD(startLevel), FIELD(endLevel), FIELD(eachLevelTimes), FIELD(pause));

namespace {

constexpr float kInputDelay = 1.5f;
constexpr float kOverLimitDev = 30, kOverLimit = 10;
constexpr int kDraws = 10000;
// Measured against kDraws: 3000 of 10000 draws, or 30%, tap a special although a match is
// available.
constexpr int kSpecialTapShare = 3000;
constexpr int kNoLevel = std::numeric_limits<int>::max();

Ref<AutoGameTest> instance;

bool CanSwapAt(int cell) {
    return !CoverSpriteU::IsCoverAndCanotExchangeable(cell) && !SurroundSpriteU::IsSurroundAndCanotExchangeable(cell) &&
           !SkySpriteU::IsTileLock(cell) && !SkySpriteU::IsSky(cell);
}

// True for cells one step apart in a row or column. With 9 columns, cells 8 and 9 are (row 0,
// column 8) and (row 1, column 0), a distance of 9, so the end of one row does not touch the start
// of the next.
bool Adjacent(int a, int b) {
    const int cols = std::max(1, ElementU::MapCol);
    return std::abs(a / cols - b / cols) + std::abs(a % cols - b % cols) == 1;
}

}

// Creates the player on first use, on a node that outlives scene loads because the player itself
// reloads the level scene. IsInstanced asks without creating one.
Ref<AutoGameTest> AutoGameTest::Instance() {
    if (instance) return instance;
    const Ref<Node> holder = Node::Create("AutoTest");
    Scenes::KeepAcrossScenes(holder);
    instance = holder->AddComponent<AutoGameTest>();
    return instance;
}

bool AutoGameTest::IsInstanced() { return bool(instance); }

void AutoGameTest::Dispose() {
    if (!instance) return;
    // The time scale belongs to the whole game and would stay sped up after the player is gone.
    GameMgr::SetGameTimeScale(1);
    Destroy(instance->node);
    instance = {};
}

void AutoGameTest::SetSpeed(int value) {
    if (value < 0) return;
    speed = value;
    GameMgr::SetGameTimeScale(float(value));
}

void AutoGameTest::SetInputDuration(float min, float max) {
    minInputDuration = min;
    maxInputDuration = max;
    NextDuration();
}

void AutoGameTest::NextDuration() { currentDuration = Random::Range(minInputDuration, maxInputDuration); }

void AutoGameTest::OnLevelChangedReset() {
    tempInitLevel = false;
    tempOverTime = 0;
    // With no wait left, the next tick of RunMoveTimer is due at once and then draws a real
    // interval.
    currentDuration = 0;
}

// ---- Setting it up

std::optional<std::vector<int>> AutoGameTest::ParseLevelList(std::string_view text) {
    // Callers take front() and back() of the result, so blank text is refused here.
    if (Strings::Trim(text).empty()) {
        DebugEx::LogError("输入为空！");
        return std::nullopt;
    }
    std::vector<int> levels;
    for (const std::string& piece : Strings::Split(text, ',')) {
        const std::optional<int> level = Strings::ParseInt(piece);
        if (!level) {
            DebugEx::LogError("输入有错误！：" + piece);
            return std::nullopt;
        }
        levels.push_back(*level);
    }
    // NextLevelId returns the first entry above the current level, which is the nearest one only
    // in ascending order.
    std::ranges::sort(levels);
    return levels;
}

void AutoGameTest::ConfigureRange(TestMode mode, int from, int to, int times, bool useful, float minDuration,
                                  float maxDuration, int runSpeed) {
    SetPause(true);
    SetTestMode(mode);
    // This also sets currentLevel, the number from which NextPlay and Advance carry on.
    SetStartLevel(from);
    SetEndLevel(to);
    SetEachLevelTestTimes(times);
    SetUsefulMatch(useful);
    SetInputDuration(minDuration, maxDuration);
    SetSpeed(runSpeed);
    SetPause(false);
    GuideMgr::SetEnableGuide(false);
}

void AutoGameTest::ConfigureList(std::vector<int> levels, bool useful, float minDuration, float maxDuration,
                                 int runSpeed) {
    // Read before the vector is moved away. The list must not be empty.
    const int first = levels.front(), last = levels.back();
    SetListLevel(std::move(levels));
    ConfigureRange(TestMode::ListLevel, first, last, 1, useful, minDuration, maxDuration, runSpeed);
}

// ---- Every frame

void AutoGameTest::OnUpdate() {
    if (pause) return;
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (!level || !level->isAllInitReady()) {
        // While no level is ready the flag stays down, so the input delay starts afresh with the
        // next one that is.
        tempInitLevel = false;
        return;
    }
    if (!tempInitLevel) {
        tempInitLevel = true;
        inputableT = Time::Now() + kInputDelay;
    }
    if (Time::Now() < inputableT) return;
    // Done before the isPlayable check, so the steps are restored even while the board takes no
    // moves.
    if (!level->levelConfig || level->levelConfig->levelDifficultyType <= LevelDifficultyType::OneShot) RepairSteps();
    if (!level->isPlayable()) return;
    if (level->gameStatus == LevelGameStatus::Start) {
        RunMoveTimer();
        // Arms HandleOver again. It acts once per level end, and the flag it sets stays up until a
        // level is seen running.
        tempLevelChanged = false;
    } else if (level->gameStatus == LevelGameStatus::Over) {
        HandleOver();
    }
}

// So that no level runs out of moves.
void AutoGameTest::RepairSteps() {
    // Caps the used steps at 1 while a move is being resolved and at 0 otherwise. A move that
    // raises usedStep to 1 keeps that value until the board settles, then it drops back to 0.
    const Ref<BoardLogic> board = ILevelLogic::Instance().As<BoardLogic>();
    const int resolving = board && board->IsOprateActiving() ? 1 : 0;
    if (LevelSceneMgr::usedStep > resolving) LevelSceneMgr::usedStep = resolving;
}

void AutoGameTest::RunMoveTimer() {
    tempCd += Time::Delta();
    if (tempCd < currentDuration) return;
    // Keeps the overshoot: at 0.53 s with a wait of 0.5 s, 0.03 s already counts towards the next
    // move. It must come before NextDuration replaces the wait.
    tempCd -= currentDuration;
    NextDuration();
    // Checked before the count rises: with a cap of 20, twenty moves are made, and the next due
    // tick ends the play as not won.
    if (moveCap > 0 && movesThisPlay >= moveCap) {
        if (onPlayEnded) onPlayEnded({currentLevel, currentTimes, false, movesThisPlay});
        return NextPlay();
    }
    ++movesThisPlay;
    MakeMove();
}

void AutoGameTest::HandleOver() {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    // Until gameEnd is set, only the time spent in Over is counted. Past the limit a won level is
    // treated as ended anyway, while with another outcome the count restarts and the wait goes on.
    if (!level->gameEnd) {
        tempOverTime += Time::Delta();
        const float limit = DebugMgr::IsDevMode() ? kOverLimitDev : kOverLimit;
        if (tempOverTime <= limit) return;
        const int seconds = int(tempOverTime);
        DebugEx::LogErrorFormat("自动化测试 游戏切换到Over状态又{0}s后仍未结算", seconds);
        tempOverTime = 0;
        if (level->overType != LevelGameOverType::Success) return;
        DebugEx::LogErrorFormat("自动化测试 游戏切换到Over状态为获胜 虽然{0}s后仍未结算 可以点击结算，继续下一个挂机",
                                seconds);
    }
    if (tempLevelChanged) return;
    tempLevelChanged = true;
    // NextPlay raises currentTimes and zeroes movesThisPlay, so the report has to go out first.
    if (onPlayEnded)
        onPlayEnded({currentLevel, currentTimes, level->overType == LevelGameOverType::Success, movesThisPlay});
    NextPlay();
    tempOverTime = 0;
}

void AutoGameTest::NextPlay() {
    // After a capped play the old level is still running while Advance looks for the next one;
    // this keeps moves off it for kInputDelay seconds.
    inputableT = Time::Now() + kInputDelay;
    ++currentTimes;
    movesThisPlay = 0;
    // With eachLevelTimes at 2, the first end raises currentTimes to 2 and replays the level, and
    // the second raises it to 3 and moves on. Zero or less replays the level without end.
    if (eachLevelTimes > 0 && currentTimes > eachLevelTimes) return SetNextLevel();
    DebugEx::LogErrorFormat("自动化测试 再次当前关:{0}", currentLevel);
    LoadLevelScene();
    tempInitLevel = false;
    tempOverTime = 0;
    NextDuration();
}

void AutoGameTest::LoadLevelScene() {
    // These values are static and outlast the scene, so what the last play left is cleared before
    // loading. LoadScene gets only the scene's name; the level number goes into lastSelectLevelId.
    GameMgr::unlockedNextLevelId = false;
    LevelSceneMgr::activatePlaneCount = 0;
    LevelSceneMgr::activateBombCount = 0;
    GameMgr::FromCacheLevel = false;
    GameMgr::IsRescueLevel = false;
    GameMgr::lastSelectLevelId = currentLevel;
    SceneMgr::Instance()->LoadScene(SceneName::kLevel);
}

// ---- The next level

int AutoGameTest::NextLevelId(int level) const {
    switch (testMode) {
    case TestMode::MinMaxAllLevel: return level + 1;
    // The rows may be in any order, since the smallest LV above the level is sought: from 4, rows
    // 10, 4 and 7 give 7. With none left, kNoLevel lies beyond any smaller endLevel and ends the
    // run.
    case TestMode::NewElement: {
        int next = kNoLevel;
        for (const ElementalGuidanceVo& row : ElementalGuidanceCFG::Rows())
            if (row.LV > level) next = std::min(next, row.LV);
        return next;
    }
    // In the list 3, 5, 7, level 5 leads to 7, and 7 falls through to 8, which is past an endLevel
    // of 7 and so ends the run. Repeated entries are played as one, as only a larger number is
    // taken.
    case TestMode::ListLevel: {
        for (const int listed : lvList)
            if (listed > level) return listed;
        return level + 1;
    }
    }
    return level + 1;
}

void AutoGameTest::SetNextLevel() { StartRoutine(Advance()); }

Routine AutoGameTest::Advance() {
    currentLevel = NextLevelId(currentLevel);
    // Empty outside means that no answer has come yet; a value holding a null pointer means that
    // the level has no config. The callback shares ownership, so it can still write here after the
    // routine has ended.
    auto requested = std::make_shared<std::optional<std::shared_ptr<LevelConfig>>>();
    bool asked = false;
    while (true) {
        if (currentLevel > endLevel) {
            DebugEx::LogError("测试结束");
            finished = true;
            co_return;
        }
        if (requested->has_value() && **requested) {
            currentTimes = 1;
            DebugEx::LogErrorFormat("自动化测试 下一关:{0}", currentLevel);
            LoadLevelScene();
            tempInitLevel = false;
            tempOverTime = 0;
            currentDuration = 0;
            co_return;
        }
        if (requested->has_value()) {
            // That level has no config: on to the next one.
            DebugEx::LogErrorFormat("关卡配置不存在：{0}", currentLevel);
            // The request for this next level goes out in the same pass, and its number is checked
            // against endLevel one frame later.
            currentLevel = NextLevelId(currentLevel);
            requested->reset();
            asked = false;
        }
        // The loop comes round every frame, so the flag keeps it to one request per level.
        if (!asked) {
            asked = true;
            ConfigMgr::Instance()->GetLevelConfig(
                currentLevel, Unowned([requested](std::shared_ptr<LevelConfig> level) { *requested = level; }), true);
        }
        co_await NextFrame();
    }
}

// ---- Moves

void AutoGameTest::MakeMove() {
    // With usefulMatch set, the choices are tried in order: a pair of specials, a known match (or
    // at times a tap on a special instead), a swipe from a lone special, and a random swipe if the
    // board offers none of these.
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (!usefulMatch) return RandomSwipe();
    if (SwapSpecials()) return;
    const std::span<const MatchInfo> matches = level->GetAllExchangedMatchable();
    std::vector<Ref<ElementSprite>> specials;
    for (const Ref<ElementSprite>& piece : level->Board().specialElementSprites)
        if (piece && piece.Is<SpecialSprite>() && piece->IsExchangeable() && CanSwapAt(piece->elementIndex))
            specials.push_back(piece);
    if (!matches.empty()) {
        if (!specials.empty() && Random::Range(0, kDraws) < kSpecialTapShare) {
            const Ref<ElementSprite>& piece = specials.at(Random::Range(0, int(specials.size())));
            const Vec3 at = level->getTilePosition(piece->elementIndex);
            return Swipe(at, at);
        }
        const MatchInfo& match = matches[Random::Range(0, int(matches.size()))];
        const int cols = std::max(1, ElementU::MapCol);
        const int cell = match.moveTile->elementIndex;
        const int row = cell / cols, col = cell % cols;
        Vec3 offset{0, 0, 0};
        // Only one axis is used, the column first. With 9 columns, cell 22 is row 2, column 4, so
        // a moveX of 3 swipes one tile left. Row numbers grow downwards while y grows upwards,
        // hence the plus for a smaller row.
        if (match.moveX < col)
            offset.x = -ScreenU::ScaledTileSizeX;
        else if (match.moveX > col)
            offset.x = ScreenU::ScaledTileSizeX;
        else if (match.moveY < row)
            offset.y = ScreenU::ScaledTileSizeY;
        else if (match.moveY > row)
            offset.y = -ScreenU::ScaledTileSizeY;
        const Vec3 from = level->getTilePosition(cell);
        return Swipe(from, from + offset);
    }
    if (specials.empty()) return RandomSwipe();
    const Ref<ElementSprite>& piece = specials.at(Random::Range(0, int(specials.size())));
    const Vec3 at = level->getTilePosition(piece->elementIndex);
    Swipe(at, at + RandomDirection());
}

// Two swappable specials side by side always make their combination first.
bool AutoGameTest::SwapSpecials() {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    const auto& pieces = level->Board().specialElementSprites;
    std::vector<std::pair<int, int>> pairs;
    std::set<std::pair<int, int>> seen;
    const auto swappable = [](const Ref<ElementSprite>& piece) {
        return piece && piece.Is<SpecialSprite>() && piece->IsExchangeable() && CanSwapAt(piece->elementIndex);
    };
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (!swappable(pieces[i])) continue;
        for (size_t j = i + 1; j < pieces.size(); ++j) {
            if (!swappable(pieces[j])) continue;
            const int a = pieces[i]->elementIndex, b = pieces[j]->elementIndex;
            if (!Adjacent(a, b) || WoodObstructU::CheckObstructBetweenTwoIndex(a, b)) continue;
            // Each pair of entries is visited once, so a repeat means that a cell has more than
            // one entry in the list. Storing both orders catches it whichever way round it comes.
            if (!seen.insert({a, b}).second) {
                DebugEx::LogErrorFormat("特消重复：elementIndex:{0} {1}", a, pieces[i]->node->Name());
                continue;
            }
            seen.insert({b, a});
            // Both directions go in, so either piece may be the one that is dragged.
            pairs.push_back({a, b});
            pairs.push_back({b, a});
        }
    }
    if (pairs.empty()) return false;
    const auto& [from, to] = pairs.at(Random::Range(0, int(pairs.size())));
    Swipe(level->getTilePosition(from), level->getTilePosition(to));
    return true;
}

void AutoGameTest::RandomSwipe() {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    Vec3 from = level->getTilePosition(Random::Range(0, std::max(1, ElementU::MapGridCount)));
    // The sum is a squared length, so 1e-10 stands for a distance of 0.00001: a start practically
    // at the origin is moved half a tile to the right.
    if (from.x * from.x + from.y * from.y + from.z * from.z < 1e-10f) from = {ScreenU::ScaledTileSizeX / 2, 0, 0};
    Swipe(from, from + RandomDirection());
}

Vec3 AutoGameTest::RandomDirection() const {
    // Each direction takes 2000 of the 10000 draws, or 20%. The last 20% give no offset, so the
    // swipe ends where it began and is a tap.
    const int draw = Random::Range(0, kDraws);
    if (draw < 2000) return {-ScreenU::ScaledTileSizeX, 0, 0};
    if (draw < 4000) return {ScreenU::ScaledTileSizeX, 0, 0};
    if (draw < 6000) return {0, -ScreenU::ScaledTileSizeY, 0};
    if (draw < 8000) return {0, ScreenU::ScaledTileSizeY, 0};
    return {0, 0, 0};
}

void AutoGameTest::Swipe(Vec3 from, Vec3 to) {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    const Ref<Camera> camera = MainCamera::mainCamera;
    if (!level || !camera) return;
    from.z = to.z = 0;
    level->ClearAllTips();
    const auto feed = [&](bool down, bool up, Vec3 at) {
        level->mouseButtonDown = down;
        level->mouseButtonUp = up;
        level->TouchAtPosition(camera->WorldToScreenPoint(at));
    };
    // Press, drag and release go out in this order within a single call, so a gesture never
    // stretches over several frames.
    feed(true, false, from);
    feed(false, false, to);
    feed(false, true, to);
}
