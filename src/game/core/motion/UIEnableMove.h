// Slides an element from its start to its end position when it is enabled, or the board when the level is ready.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

class UIEnableMove final : public Component {
public:
    // While set, every move jumps to its end: for screenshots.
    static inline bool IsCloseMove = false;

    Vec3 startPos{0}, endPos{0}; // local positions
    Ease ease = Ease::Linear;
    float delay = 0;
    float duration = 0.5f;
    bool gameScene = false; // this is the board
    bool topAjust = false;  // the end makes room for a notch

    // Shifts the end, and the start's height, from where the template put them.
    void SetOffset(Vec3 emptyRowOrColOffset);
    void ResetToStart();
    void ResetToEnd();
    void StopMoveAndResetToStart();
    void StartMove(float moveDelay);
    void MoveFront();
    void MoveBack(Callback<> onComplete = {});
    void PlayEnterFromStart();

private:
    void OnEnable() override;
    void OnUpdate() override; // the board's wait for its level, in level/board/UIEnableMoveBoard.cpp

    void AdjustForNotch();
    void StopMoving();
    Tween SlideIn();
    Routine StartNextFrame(float moveDelay);
    Routine MoveFrontNextFrame();
    Routine MoveBackNextFrame(Callback<> onComplete);

    bool isMoving = false; // the move that waits for the level has begun
    Vec3 offset{0};
    bool isInited = false;
    Vec3 originStartPos{0}, originEndPos{0};
    COMPONENT(UIEnableMove, Component);
};
