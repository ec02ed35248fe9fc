// What follows from spending a move.
#include "game/level/logic/BoardLogic.h"

#include "game/core/DebugEx.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/elements/terrain/MovingFrameU.h"
#include "game/level/logic/BoardHooks.h"
#include "game/level/logic/CellHits.h"
#include "game/level/logic/LevelSceneMgr.h"

// Carries out what spending a move sets off. PerformCostLife runs after the step has been charged
// and either lets waiting start items in or ends the level. OperateAftPerformCostLife raises
// play.IsOprateActiving and schedules the after-move hooks, and CheckOprateActiveEnd lowers that
// flag once no combo or cake bomb is running. If moves remain it also sets
// play.isNeedChangeStepStatus.
void BoardLogic::RefreshWhenStepChangeStatus() {
    if (!gameEnd && !isNormalAwardTimeStart && !MovingFrameU::Cache().states.empty())
        MovingFrameU::Cache().pending = true;

    const bool isLeftEndStep = LevelSceneMgr::getRemainStep_IncludeExtra() == 1;
    for (const MapGrid* grid : MapGridU::MapElementGridArr()) {
        const Ref<IStepChangeElement> element = grid->elementSprite.As<IStepChangeElement>();
        if (element && !CellHits::HasLayerOver(grid->elementIndex)) element->RefreshWhenStep(isLeftEndStep);
    }
    for (const MapGrid* grid : MapGridU::MapElementGridArr()) {
        for (const Ref<ElementSprite>& falling : {grid->fillingElement, grid->passingElement, grid->AimingByElement}) {
            const Ref<IStepChangeElement> element = falling.As<IStepChangeElement>();
            // Elements already in the map were handled by the first loop, so this one takes just
            // those still on their way into a cell.
            if (element && !falling->InMap() && !SurroundSpriteU::IsSurround(falling->elementIndex))
                element->RefreshWhenStep(isLeftEndStep);
        }
    }
}

void BoardLogic::PerformCostLife() {
    ClearAllTips();
    const int movesLeft = LevelSceneMgr::getRemainStep_IncludeExtra();
    if (movesLeft > 0) {
        if (HasStartItemsToPlace() && LevelSceneMgr::usedStep >= levelConfig->useStartPropsRoundNumber)
            PlaceStartItems();
    } else {
        // With Over already set, the release that UpdateHandleInput simulates drops the held piece
        // instead of firing it as a tap.
        SetGameStatus(LevelGameStatus::Over);
        if (levelConfig->levelDifficultyType == LevelDifficultyType::Coin) LevelSceneMgr::SetLevelSuccess();
        UpdateHandleInput();
    }
    ObserverMgr::notifyObserver("MoveNextStep");
    ObserverMgr::notifyObserver("LevelUI_InitStep", movesLeft);
}

void BoardLogic::OperateAftPerformCostLife() {
    constexpr float kAfterMove = 0.45f;
    play.IsOprateActiving = true;
    Delay(kAfterMove, {this, [] { BoardHooks::Run(BoardStep::AfterMove); }});
}

void BoardLogic::CheckOprateActiveEnd() {
    // While a combo or cake bomb runs the flag stays raised, so a later call has to finish the
    // job.
    if (IsDestroyed || !play.IsOprateActiving || GameMgr::hasActivingCombo() || GameMgr::isCakeBombing()) return;
    play.IsOprateActiving = false;
    const int movesLeft = LevelSceneMgr::getRemainStep_IncludeExtra();
    DebugEx::LogErrorFormat("RingBox: remainStep_IncludeExtra {0}", movesLeft);
    if (movesLeft > 0) play.isNeedChangeStepStatus = true;
}
