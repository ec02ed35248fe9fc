// A ladybug that climbs: after every move it changes places with what stands above it, while the way up is open. It
// falls like a piece, and leaves the board at an exit.
#pragma once

#include "engine/scene/Delay.h"
#include "game/level/board/ElementInterfaces.h"
#include "game/level/elements/flex/FlexSprite.h"

class MapGrid;

class Ladybug final : public FlexSprite, public IExitCollect, public IStepChangeElement, public ICalmChangeElement {
public:
    // The wait between the start of the flight clip and the exchange of the two cells.
    static constexpr float kSwapDelay = 1 / 6.0f;
    static constexpr float kSwapTime = 7 / 30.0f;

    LevelCollectType CollectType() const override { return LevelCollectType::Ladybug; }
    void PlayCollect(Callback<> callback) override;
    void Collected() override;
    void Destroyed() override;
    // One fixed weight, whatever the cell or the aim.
    int GetPlaneTargetWeight(int planeTileIndex, PropellerAim aim) override { return -2; }
    int GetPlaneTargetWeightForNextDown(int targetIndex, PropellerAim aim) override;
    float RemoveDeleyDropTime() const override { return 17 / 60.0f; }

    void RefreshWhenStep(bool isLeftEndStep) override { ResetStepData(); }
    void RefreshAfterStep(bool isLeftEndStep, bool isUnderDropableSky) override;
    void RefreshAfterCalm() override { ResetStepData(); }
    void WillSwapTo(int elementIndex2) override;
    void SetIsDropMoving(bool value) override;
    void OnClick() override;

    // Not a pure question: it uses up droped and swaped as it reads them, so a second call may
    // answer differently.
    bool CheckMoveUp(bool& wait);
    bool IsMovingUp() const { return isMovingUp; }
    int WaitCount() const { return waitCount; }
    // Clears only the marks of the last move; climbs owed in waitCount stay owed.
    void ResetStepData() { droped = swaped = false; }

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    bool CheckSelfMovable() const;
    bool CheckThrowDownPass() const;
    bool CheckUpCanExchange() const;
    bool CheckUpWillFill(const MapGrid* grid) const;
    bool CheckDownGridDropable(const MapGrid* grid) const;
    void PlayMoveUp();
    void RendomIdle();
    void CancleWillIdle();
    void IdleAfter(float seconds);

    // A fall has begun since the last reset, so the next check that reads it refuses the climb.
    bool droped = false;
    bool isMovingUp = false;
    // Climbs still owed. A fall, or a way up that can no longer fill, sets it back to zero.
    int waitCount = 0;
    bool swaped = false;
    // The one pending return to idle; it is cancelled when the ladybug leaves.
    DelayHandle willIdle;
    // Seconds gathered towards the next retry.
    float t = 0;

    COMPONENT(Ladybug, FlexSprite);
};
