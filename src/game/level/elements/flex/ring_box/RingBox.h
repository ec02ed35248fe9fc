// A ring box that opens and closes with every move. Only an open box that is not turning can be hit; on the move that
// leaves one move, every box ends up open.
#pragma once

#include "engine/scene/Delay.h"
#include "game/level/board/ElementInterfaces.h"
#include "game/level/elements/flex/FlexSprite.h"

// Two flags hold the state: isOpening says which way the box stands, and _changing says that a
// turn is running. The hit rules need both, so neither flag can be altered without regard to the
// other. StartChange and EndChange bracket a turn, and the cache overrides let the state outlive a
// session.
class RingBox final : public FlexSprite, public IStepChangeElement {
public:
    static constexpr float kChangeTime = 0.5f;

    bool isOpening = false;

    // Nothing is done at this stage of a move; RefreshAfterStep is the callback with work in it.
    void RefreshWhenStep(bool isLastStep) override {}
    void RefreshAfterStep(bool isLastStep, bool isUnderDropableSky) override;
    void SetOpening(bool opening);
    bool IsChanging() const { return _changing; }

    bool IsCanbePreAttackState(bool isSide) const override;
    bool IsCanbeAttackState() const override;
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    void SideAttacked(int atkedElementIndex, int matchColorType) override;
    void Breaked(int atkedElementIndex) override;
    void Destroyed() override;
    bool IgnoreAddWidget(PropellerAim aim) const override;
    int GetPlaneTargetWeight(int targetIndex, PropellerAim aim) override;
    void OnClick() override;
    void AddOrder(int order) override;
    void PlayBeAttackedSound() override;
    bool UseBaseRemoveDeleyDropTime() const override { return false; }
    // The float divisor matters: 16 / 60 in integers would be 0, while this gives about 0.27
    // seconds.
    float RemoveDeleyDropTime() const override { return 16 / 60.0f; }
    float CollectedScale() const override { return 0.52f; }

    void SaveCacheState(CacheData::ElementRecord& record) const override;
    void RestoreCacheState(const CacheData::ElementRecord& record) override;

protected:
    void OnEnable() override;
    void OnPreLoad(int count) override;

private:
    // An open, still box gives true; an open one with a turn running gives false, and so does a
    // closed one.
    bool IsAttackableNow() const { return isOpening && !_changing; }
    // Closed, with nothing over it that still wants hits.
    bool IsShut(PropellerAim aim) const;
    void StartChange(bool aimIsOpening);
    void EndChange(bool aimIsOpening);
    void PlayIdleByType();
    void PlayChangeStatusAni(bool setOpening);
    void PlayClickAniByType();
    void ShowSkeleton(bool skeleton);

    Ref<Animator> spineAnimator;
    Ref<Animator> openClickAnimator;
    Ref<Animator> closeClickAnimator;
    Ref<Node> spriteRoot;
    bool _changing = false;
    bool _oriOpening = false;
    std::vector<Ref<SpriteRenderer>> _renders;
    DelayHandle _changingLTDescr;

    COMPONENT(RingBox, FlexSprite);
};
