// A penguin that cannot be hit. It falls like a piece, and the player brings it down to an exit, where it waddles out
// and flies to its goal.
#pragma once

#include "engine/scene/Delay.h"
#include "game/level/board/ElementInterfaces.h"
#include "game/level/elements/flex/FlexSprite.h"

class Penguin final : public FlexSprite, public IExitCollect {
public:
    // How long the waddle out takes, and when the penguin leaves its cell.
    static constexpr float kCollectTime = 0.9f;
    static constexpr float kLeaveCellTime = 0.4f;

    LevelCollectType CollectType() const override { return LevelCollectType::Penguin; }
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    void PlayCollect(Callback<> callback) override;
    // Only the flight: the exit has counted the goal already.
    void Collected() override;
    void Destroyed() override;
    int GetPlaneTargetWeight(int planeTileIndex, PropellerAim aim) override { return -2; }
    int GetPlaneTargetWeightForNextDown(int targetIndex, PropellerAim aim) override;
    void MoveBegin() override;
    void PlayMoveEndAnim() override;
    void OnClick() override;

    void RendomIdle();
    void CancleWillIdle() { willIdle.Cancel(); }

protected:
    void OnEnable() override;

private:
    void IdleAfter(float seconds);
    void LeaveCell();
    void FinishCollect(Callback<> callback);

    DelayHandle willIdle;

    COMPONENT(Penguin, FlexSprite);
};
