// A machine that takes every hit and never wears down: each hit drops a can out of its outlet, which flies to the goal.
// Hits that come while it is still dropping one wait their turn. Once the goal needs no more cans, every machine on the
// board breaks at once.
#pragma once

#include "engine/scene/Delay.h"
#include "game/level/elements/barrier/BarrierSprite.h"

class VendingMachine final : public BarrierSprite {
public:
    void ReduceHp() override {}
    void OnClickAddOrder() override;
    void OnClickEndReduceOrder() override;
    void PlayBeAttackedSound() override;
    float RemoveDeleyDropTime() const override { return 0.26666668f; }
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    void Destroyed() override;
    void Collected() override;
    int GetPlaneTargetWeight(int targetIndex, PropellerAim aim) override;
    void OnClick() override;

    // Breaks every machine on the board once the goal is complete.
    void BreakAll();
    void ClearDestroyed();

protected:
    void OnEnable() override;
    void OnUpdate() override;
    void OnPreLoad(int count) override;
    void PreLoadCollect(int count) override;

private:
    static constexpr float StartAppearTime = 20 / 60.0f;
    static constexpr float AppearNeedTime = 25 / 60.0f;
    static constexpr float TotalCollectTime = 55 / 60.0f;

    void StartRepearTime(bool isContinue);
    void EndRepear();

    Ref<Node> p;              // the outlet
    Ref<SpriteRenderer> soda; // the can behind the glass
    bool isActive = true;
    int waitAtkCount = 0;
    bool isRepearing = false;
    float startTimeOffset = 0;
    int sodaChangedOrder = 0;
    DelayHandle repearingLTDescr;

    COMPONENT(VendingMachine, BarrierSprite);
};
