/*
 * Moves a node between two local positions, with tweens that begin a frame after they are asked
 * for. Going forward runs from the start to the end plus the notch offset, and going back heads
 * for the start from wherever the node is. A waiting routine and a running tween are both part of
 * a move, so stopping one means stopping both.
 */
#include "game/core/motion/UIEnableMove.h"

#include "engine/os/Display.h"
#include "engine/scene/Node.h"
#include "game/core/GameMgr.h"
#include "game/core/ScreenU.h"

FIELDS(UIEnableMove, FIELD(startPos), FIELD(endPos), FIELD(ease), FIELD(delay), FIELD(duration), FIELD(gameScene),
       FIELD(topAjust), FIELD(offset));

void UIEnableMove::OnEnable() {
    isMoving = false;
    AdjustForNotch();
    if (!GameMgr::isPlayingFirstLaunch) {
        ResetToStart();
        StartMove(delay);
    } else if (!gameScene) {
        ResetToEnd();
    }
}

void UIEnableMove::AdjustForNotch() {
    // Assigned, not added, so repeated calls do not pile up. A notch of 80 raises the end by 40.
    if (topAjust && Display::SafeArea().height < Display::Size().y) offset = {0, ScreenU::GetNotchHeight() * 0.5f, 0};
}

void UIEnableMove::SetOffset(Vec3 emptyRowOrColOffset) {
    // The first call saves the template's positions and later ones start from them, so offsets
    // replace each other. With (30, 60, 0) the start moves by 60 in y only, the end by both.
    if (!std::exchange(isInited, true)) {
        originStartPos = startPos;
        originEndPos = endPos;
    }
    startPos = originStartPos + Vec3(0, emptyRowOrColOffset.y, 0);
    endPos = originEndPos + emptyRowOrColOffset;
    AdjustForNotch();
}

void UIEnableMove::ResetToStart() { node->SetLocalPosition(startPos); }
void UIEnableMove::ResetToEnd() { node->SetLocalPosition(endPos + offset); }

void UIEnableMove::StopMoving() {
    // Without this, a routine still waiting for its frame would start a tween after the kill.
    StopAllRoutines();
    Tween::KillAll(node);
}

void UIEnableMove::StopMoveAndResetToStart() {
    StopMoving();
    ResetToStart();
}

// From the start position, wherever an earlier move has got to when this one begins.
Tween UIEnableMove::SlideIn() {
    return Tween::Value<Vec3>(Unowned([start = startPos] { return start; }),
                              {node, [node = node](Vec3 position) { node->SetLocalPosition(position); }},
                              endPos + offset, duration)
        .SetEase(ease)
        .SetTarget(node);
}

void UIEnableMove::StartMove(float moveDelay) {
    if (IsCloseMove) return ResetToEnd();
    StartRoutine(StartNextFrame(moveDelay));
}

Routine UIEnableMove::StartNextFrame(float moveDelay) {
    co_await NextFrame();
    ResetToStart();
    // The board is only put at its start here, without a slide.
    if (!gameScene) SlideIn().SetDelay(moveDelay);
}

void UIEnableMove::MoveFront() {
    if (IsCloseMove) return ResetToEnd();
    StartRoutine(MoveFrontNextFrame());
}

Routine UIEnableMove::MoveFrontNextFrame() {
    co_await NextFrame();
    SlideIn();
}

void UIEnableMove::MoveBack(Callback<> onComplete) {
    if (IsCloseMove) {
        ResetToStart();
        // The callback runs even without a move, before this returns.
        return onComplete();
    }
    // Must come before the new routine, which it would otherwise stop too.
    StopMoving();
    StartRoutine(MoveBackNextFrame(onComplete));
}

Routine UIEnableMove::MoveBackNextFrame(Callback<> onComplete) {
    co_await NextFrame();
    Tween::LocalMove(node, startPos, duration).SetEase(ease).OnComplete(onComplete);
}

void UIEnableMove::PlayEnterFromStart() {
    isMoving = true;
    AdjustForNotch();
    // MoveFront stops nothing itself, so an earlier move has to be ended here.
    if (!IsCloseMove) StopMoveAndResetToStart();
    MoveFront();
}
