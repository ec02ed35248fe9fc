// Glass, clover leaves and cotton candy that a producer lays during play. Each raises its goal by what is new.
#include "game/core/DebugEx.h"
#include "game/core/ObserverMgr.h"
#include "game/level/board/TilePool.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/elements/large/LargeSprite.h"
#include "game/level/elements/layers/CottonCandy.h"
#include "game/level/elements/layers/Grounds.h"
#include "game/level/logic/BoardHooks.h"
#include "game/level/logic/BoardLogic.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"

namespace {

// A producer's effect also reports when the scene takes it down.
bool IsBoardEnding() { return !ILevelLogic::Instance() || ILevelLogic::Instance()->IsDestroyed; }

// A count of zero is passed on as it is, which happens when a producer hits cells that were all
// covered already.
void RaiseGoal(LevelCollectType goal, int count) {
    ILevelLogic::Instance()->levelConfig->levelTargetConfig.addCollectTypeCount(goal, count);
}

void ReportRepeats(int count) {
    if (const Ref<BoardLogic> board = BoardLogic::Current()) board->ReportSownRepeats(count);
}

// The lambda holds the goal by value because it runs a tenth of a second later, when the caller's
// frame is gone.
void RefreshGoalSoon(LevelCollectType goal) {
    const auto refresh = [goal] {
        ObserverMgr::notifyObserver("LevelUI_RefreshTarget", CollectTargetU::GetLevelGoalIndex(goal), false);
    };
    Delay(0.1f, {ILevelLogic::Instance(), refresh});
}

// Lays a fresh ground on each cell, and answers on how many there was none of that kind.
template <class Kind>
int SowGround(const std::vector<int>& cells, GroundType type) {
    int fresh = 0;
    for (const int cell : cells) {
        const Ref<GroundSprite> old = MapGridU::GetMapGrid(cell)->groundSprite;
        // The old ground is judged before it goes back to its pool. With five cells of which two
        // already hold this kind, fresh ends at 3, the goal grows by 3 and 2 are reported as
        // repeats. A ground of another kind is replaced and still counts as fresh.
        if (!old.Is<Kind>()) ++fresh;
        if (old) old->MarkAndReturnToPool();
        const Ref<Kind> ground = TilePool::Instance()->Take<Kind>(type);
        ground->Init(cell);
        GroundSpriteU::AddGround(cell, ground);
    }
    // The joins between grounds depend on neighbours, so they are refreshed once, after the whole
    // list is laid.
    ElementSpliceU::RefreshAllGround();
    return fresh;
}

void CreateGlassByList(const std::vector<int>& cells, std::optional<bool> addGlassCollectTarget) {
    if (IsBoardEnding()) return;
    const int fresh = SowGround<Glass>(cells, GroundType::Glass2);
    // An absent flag means true. With false the goal stays as it is, and the listeners of
    // SnowCannonGlassPlaced get the cells and the fresh count instead.
    if (addGlassCollectTarget.value_or(true))
        RaiseGoal(LevelCollectType::Glass, fresh);
    else
        ObserverMgr::notifyObserver("SnowCannonGlassPlaced", cells, fresh);
    ReportRepeats(int(cells.size()) - fresh);
    RefreshGoalSoon(LevelCollectType::Glass);
}

void CreateLuckyFloverFloorByList(const std::vector<int>& cells) {
    if (IsBoardEnding()) return;
    const int fresh = SowGround<LuckyCloverLeaf>(cells, GroundType::LuckyCloverLeaf);
    RaiseGoal(LevelCollectType::LuckyCloverLeaf, fresh);
    // This runs after SowGround, which has put a leaf on each listed cell; the cast relies on
    // that.
    for (const int cell : cells) MapGridU::GetMapGrid(cell)->groundSprite.As<LuckyCloverLeaf>()->PlayIdleAni();
    ReportRepeats(int(cells.size()) - fresh);
    RefreshGoalSoon(LevelCollectType::LuckyCloverLeaf);
}

void CreateCottonCandyByList(const std::vector<int>& cells) {
    if (IsBoardEnding()) return;
    int added = 0;
    for (const int cell : cells) {
        const MapGrid* grid = MapGridU::GetLiveGrid(cell);
        // Unlike the grounds, candy never replaces anything: a cell is passed over when it has no
        // live grid, already has a sky layer or holds a large sprite.
        if (!grid || grid->skySprite || grid->elementSprite.Is<LargeSprite>()) continue;
        const Ref<CottonCandy> candy = TilePool::Instance()->Take<CottonCandy>(SkyType::CottonCandy);
        if (!candy) {
            DebugEx::LogError("CreateCottonCandyByList GetSkyPool(SkyType.CottonCandy) == null");
            // An empty answer from the pool ends the loop but not the function, so candies laid
            // before it still raise the goal.
            break;
        }
        candy->Init(cell);
        added += SkySpriteU::AddCottonCandyByRuntime(cell, candy);
    }
    RaiseGoal(LevelCollectType::CottonCandy, added);
    ReportRepeats(added);
    RefreshGoalSoon(LevelCollectType::CottonCandy);
}

void ForEachSower(void (*visit)(std::string_view key, const ObserverMgr::Listener& listener)) {
    visit("CreateGlassByList", CreateGlassByList);
    // Notifiers must use the key as written here; it is spelled differently from the function.
    visit("CreateLuckyCloverFloorByList", CreateLuckyFloverFloorByList);
    visit("CreateCottonCandyByList", CreateCottonCandyByList);
}

void StopHearingSowers() { ForEachSower(ObserverMgr::RemoveObserver); }

void HearSowers() {
    // Removing first keeps a second start of the board from registering the same listener twice.
    // Both directions walk ForEachSower, so a key added there is also dropped on Dispose.
    StopHearingSowers();
    ForEachSower(
        [](std::string_view key, const ObserverMgr::Listener& listener) { ObserverMgr::addObserver(key, listener); });
}

}

BOARD_HOOK(Cells, HearSowers);
BOARD_HOOK(Dispose, StopHearingSowers);
