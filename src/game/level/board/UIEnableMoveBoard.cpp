// The board's slide into the level: it waits until the level has built the board and the launch has finished.
#include "game/core/GameMgr.h"
#include "game/core/motion/UIEnableMove.h"
#include "game/level/logic/ILevelLogic.h"

namespace {

void MarkBoardArrived() {
    if (ILevelLogic::Instance()) ILevelLogic::Instance()->isbigChessBoardReady = true;
}

}

// Only the board waits for the level; it alone says that the board has arrived.
void UIEnableMove::OnUpdate() {
    if (!gameScene) return;
    if (isMoving || !ILevelLogic::Instance() || !ILevelLogic::Instance()->isMapReady ||
        !GameMgr::isLaunchProgressFinish)
        return;
    isMoving = true;
    if (GameMgr::isPlayingFirstLaunch || IsCloseMove) {
        ResetToEnd();
        MarkBoardArrived();
    } else {
        SlideIn().SetDelay(delay).OnComplete(&MarkBoardArrived);
    }
}
