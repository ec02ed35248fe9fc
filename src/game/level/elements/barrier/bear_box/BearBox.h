// A taped-up box of one to five hits that may hide a teddy bear. It shows what it holds only at its last hit point;
// when a box with a bear breaks, the bear jumps out and flies to the goal. Once every bear has been found, the boxes
// that are left break by themselves.
#pragma once

#include "engine/scene/Delay.h"
#include "game/level/elements/barrier/BarrierSprite.h"

class BearBox final : public BarrierSprite, public IGoalHideout {
public:
    void Init_Edit(int tileIndex, Ref<Node> elementObj) override;
    Ref<Animator> shakeAnimator;
    Sprite emptyBox; // the open box at its last hit point, with nobody inside

    bool HasBear() const { return hasBear; }
    void SetHasBear(bool hasbear);

    void UpdateElementSprite() override;
    void PlayBeAttackedSound() override;
    bool UseBaseRemoveDeleyDropTime() const override { return false; }
    float RemoveDeleyDropTime() const override { return 16 / 60.0f; }
    void Init(int elementIndex) override;
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    void Destroyed() override;
    void Collected() override;
    int GetPlaneTargetWeight(int targetIndex, PropellerAim aim) override;
    void OnClick() override;
    void SetHp(int showHp) override;
    void SaveCacheState(CacheData::ElementRecord& record) const override;
    void RestoreCacheState(const CacheData::ElementRecord& record) override;

    // The skeleton stands in for the sprite for `t` seconds.
    void UseSpine(bool use, float t);

    LevelCollectType Inhabitant() const override { return LevelCollectType::Bear; }
    bool IsInhabited() const override { return hasBear; }
    // Breaks without a hit, once the last bear has been found.
    void ClearDestroyed() override;

protected:
    void OnEnable() override;
    void OnPreLoad(int count) override;
    void PreLoadCollect(int count) override;

private:
    void PlayParticle(int code) const;
    void EndSpine();

    bool hasBear = false;
    bool isActive = true;
    DelayHandle useSpineAnim;

    COMPONENT(BearBox, BarrierSprite);
};

namespace BearBoxU {
// A fresh level: puts the bears that the level has drawn into their boxes.
void SetBear();
// In the level editor: the boxes that may hold a bear leave none of the level's bears without a box.
bool checkBearCountIsEnough_Editor();
// In the level editor: a box set to hold a bear shows "1", one set to hold none "0", one left to chance nothing.
void ShowBearBoxGenTypeMark_Edit(Ref<Node> bearBoxObj, int elementIndex);
} // namespace BearBoxU
