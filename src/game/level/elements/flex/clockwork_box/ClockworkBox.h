// A wind-up box with a special inside. A hit springs it open and shows the special; a second hit while it is open
// breaks it and leaves the special in its cell. A move in which it is not hit winds it shut again, and the special
// goes. The plain box draws its special from the level's weights; the others always hold the same one.
#pragma once

#include "engine/scene/Delay.h"
#include "game/level/board/ElementInterfaces.h"
#include "game/level/data/ObjectConfigs.h"
#include "game/level/elements/flex/FlexSprite.h"

#include <memory>

class Animator;
class SortingGroup;
class SpecialSprite;

class ClockworkBox final : public FlexSprite, public IStepChangeElement {
public:
    static constexpr int kClosedHp = 2;
    static constexpr float kTurnTime = 0.5f;

    void Init(int elementIndex) override;
    void SetHp(int showHp) override;
    // A resumed plain box: the weights it was saved with, and the special that was inside.
    void SetSpecial(SpecialElementType type, std::shared_ptr<ClockworkBoxConfig> config);
    SpecialElementType GetRandomType() const;
    SpecialElementType specialType() const;
    bool IsChanging() const { return changing; }

    void RefreshWhenStep(bool isLeftEndStep) override {}
    void RefreshAfterStep(bool isLeftEndStep, bool isUnderDropableSky) override;

    bool IsCanbeAttackState() const override;
    bool IsCanbePreAttackState(bool isSide) const override;
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    void SideAttacked(int atkedElementIndex, int matchColorType) override;
    void Destroyed() override;
    // Its special goes back to its own pool with it.
    void MarkAndReturnToPool() override;
    void OnClick() override;
    void AddOrder(int order) override;
    int atkedAddOrder() const override { return 2000; }
    int GetPlaneTargetWeight(int targetIndex, PropellerAim aim) override;
    void PlayBeAttackedSound() override {}
    float RemoveDeleyDropTime() const override { return 0.2f; }
    float CollectedScale() const override { return 0.52f; }

    void SaveCacheState(CacheData::ElementRecord& record) const override;
    void RestoreCacheState(const CacheData::ElementRecord& record) override;

protected:
    void OnEnable() override;
    void OnPreLoad(int count) override;

private:
    bool IsFixedKind() const;
    void PlayBoth(std::string_view clip, float normalizedTime = 0);
    void PutSpecialInside();
    void StartOpening();
    void StartClosing();
    void ReturnSpecial();

    Ref<Animator> spineAnimator_Front;
    Ref<Animator> spineAnimator_Back;
    Ref<Node> content; // holds the special while it is inside
    Ref<Drawable> render1;
    Ref<Drawable> render2;
    Ref<SortingGroup> render3; // the special's, while it is inside
    bool changing = false;
    bool beAtking = false;
    Ref<SpecialSprite> special;
    std::shared_ptr<ClockworkBoxConfig> config;
    int atkedStep = -1;
    DelayHandle turnCall;

    COMPONENT(ClockworkBox, FlexSprite);
};
