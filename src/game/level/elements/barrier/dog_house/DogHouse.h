// A dog house of one to five layers, which may hide a dog. Each hit sends the dog running to an empty house beside
// it, if it has one; a dog is found when its house falls with nowhere left to run.
#pragma once

#include "game/level/elements/barrier/BarrierSprite.h"

class Skeleton;

class DogHouse final : public BarrierSprite, public IGoalHideout {
public:
    Ref<Skeleton> skeleton; // the house and its dog
    bool IsPlayingDisappearAnim = false;
    bool IsPlayingAppearAnim = false;

    bool HasDog() const { return hasDog; }
    void SetHasDog(bool value) { hasDog = value; }
    bool IsPlayingAnim() const { return IsPlayingAppearAnim || IsPlayingDisappearAnim; }

    // A resumed level: its layers and whether it holds the dog.
    void SetRecover(int savedShowHp, bool withDog);
    void SetHp(int savedShowHp) override { SetRecover(savedShowHp, hasDog); }
    void SaveCacheState(CacheData::ElementRecord& record) const override;
    void RestoreCacheState(const CacheData::ElementRecord& record) override;

    void InitDogState(int elementIndex);
    void PlayAppearAnim();
    void PlayDisappearAnim();

    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    void Destroyed() override;
    void Collected() override;
    int GetPlaneTargetWeight(int targetIndex, PropellerAim aim) override;
    void OnClick() override;

    LevelCollectType Inhabitant() const override { return LevelCollectType::Dog; }
    bool IsInhabited() const override { return hasDog; }
    void ClearDestroyed() override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnPreLoad(int count) override;

private:
    void ReactToHit();
    // Sends the dog to an empty house beside this one. False when it stays.
    bool CheckAttackedDogMove();
    bool TakesFleeingDog() const;
    void PlayIdle();
    void PlayClick();
    void PlayHitEffect() const;
    void PlayDisappearEffect() const;
    Routine Disappear();
    Routine Appear();

    bool hasDog = false;
    bool _destroyFlag = false;
    bool _isClearDestroyed = false;

    COMPONENT(DogHouse, BarrierSprite);
};

namespace DogHouseU {
// Shows the dogs that the level dealt at its start.
void SetDog();
}
