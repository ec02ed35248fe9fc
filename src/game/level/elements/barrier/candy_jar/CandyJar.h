// A glass jar of sweets that takes every hit and never wears down: each hit pops one candy out of its mouth, which
// flies to the goal. Hits that come while a candy is still on its way up wait their turn, one a frame. Once the goal
// needs no more candies, every jar on the board breaks at once.
#pragma once

#include "engine/scene/Delay.h"
#include "game/level/board/ElementInterfaces.h"
#include "game/level/elements/barrier/BarrierSprite.h"

class Drawable;
class ObjectPool;

class CandyJar final : public BarrierSprite, public ICollectEnoughBrokenElement, public IExitStopDropThrowElement {
public:
    void ReduceHp() override {}
    void OnClickAddOrder() override;
    void OnClickEndReduceOrder() override;
    void PlayBeAttackedSound() override;
    float RemoveDeleyDropTime() const override { return 16 / 60.0f; }
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    void Destroyed() override;
    // Pops one candy, with the goal's icon inside it.
    void Collected() override;
    int GetPlaneTargetWeight(int targetIndex, PropellerAim aim) override;
    void OnClick() override;

    // Breaks every jar on the board once the goal is complete.
    void CheckAllBreak();
    void OnBreakAll();

    int WaitingHits() const { return waitAtkCount; }
    bool IsActive() const { return isActive; }

protected:
    void OnEnable() override;
    void OnUpdate() override;
    void OnPreLoad(int count) override;
    void PreLoadCollect(int count) override;

private:
    static constexpr float oncePlayNeedTime = 1 / 12.0f; // from the start of a release to the candy leaving the jar
    static constexpr float totalCollectTime = 0.5f;      // the release clip

    void AttackedInTime(float startTime);
    void BeginCollectFlyImmediate(Ref<Node> collectTargetObj);
    void FlushPendingFlyImmediate();
    void TrackFlyTween(DelayHandle tween);
    void CreateCollectTarget(Ref<Node> collectTargetObj);
    void ScheduleOrderReduce(float delay);
    void CancelOrderReduceTween(bool callOnComplete);
    void GetRender(Ref<Node> trans);
    void ReturnCandyLater(Ref<Node> candy);

    Ref<ObjectPool> candyPool; // its node is the jar's mouth
    Ref<Node> flash;           // the glint on the rim as a candy leaves
    Ref<Drawable> rim;         // the candy and its icon sort with the rim
    bool isActive = true;
    int waitAtkCount = 0;
    bool atkedPlaying = false;
    DelayHandle atkedPlayingLTDescr;
    bool orderRaised = false;
    DelayHandle orderReduceLTDescr;
    std::vector<Ref<Node>> pendingFlyCollectTargets;
    std::vector<DelayHandle> pendingFlyTweens;
    bool renderInit = false;
    std::vector<Ref<Drawable>> renderList;

    COMPONENT(CandyJar, BarrierSprite);
};
