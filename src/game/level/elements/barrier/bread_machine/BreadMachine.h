// A toaster that never wears down: each hit pops two slices of bread, which fly to the goal. Hits that come faster than
// it can toast wait their turn, one every sixth of a second. Once the goal has its bread, every toaster shuts.
#pragma once

#include "engine/core/Time.h"
#include "game/level/elements/barrier/BarrierSprite.h"

class BreadMachine final : public BarrierSprite, public ICantBrokenCreatElement {
public:
    void ReduceHp() override {}
    void Init(int tileIndex) override;
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    void Collected() override;
    int GetPlaneTargetWeight(int targetIndex, PropellerAim aim) override;
    void OnClick() override;
    void Breaked(int atkedElementIndex) override;
    void SetIsEnough(bool playAnim) override;
    void SaveCacheState(CacheData::ElementRecord& record) const override;
    void RestoreCacheState(const CacheData::ElementRecord& record) override;

    void PlayAnimation(std::string_view state, float t);
    void MakeAllBreadDown();
    void CheckAllDown();

    bool IsActive() const { return isActive; }
    int WaitingHits() const { return waitAtkCount; }

protected:
    void OnEnable() override;
    void OnUpdate() override;
    void OnPreLoad(int count) override;
    void PreLoadCollect(int count) override;

private:
    static constexpr float kServeInterval = 1 / 6.0f;
    static constexpr float kQueuedStart = 0.1f;

    void AttackedInTime(float startT);

    bool isActive = true;
    Time::Moment recordAtkTime = -1000;
    int waitAtkCount = 0;
    int collectIndex = -1;
    int breadAddOrder = 13100;
    bool atkedPlaying = false;

    COMPONENT(BreadMachine, BarrierSprite);
};
