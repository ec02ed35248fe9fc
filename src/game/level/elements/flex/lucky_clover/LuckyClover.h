// A lucky clover wrapped in its bud. The first hit opens the bud; the last one sends out a square of clover leaves,
// which become goals of their own.
#pragma once

#include "engine/scene/Delay.h"
#include "game/level/board/ElementInterfaces.h"
#include "game/level/elements/flex/FlexSprite.h"

class LuckyClover final : public FlexSprite, public IEarnElement {
public:
    static constexpr std::string_view kFloorPath = "Assets/Res/Prefabs/UI/LevelScene/Game/GenLuckCloverFloorToDoAni";
    // How long the leaves take to grow out, during which the board is not yet calm.
    static constexpr float kGrowTime = 0.85f;

    LevelCollectType earnElementCollectType() const override { return LevelCollectType::LuckyCloverLeaf; }
    void SetHp(int showHp) override;
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    void Destroyed() override;
    void OnClick() override;
    void PlayBeAttackedSound() override;
    float RemoveDeleyDropTime() const override { return 16 / 60.0f; }

    void PlayCloverFloorAni();
    void AddFloorAni(const std::string& path, Ref<Node> genCloverFloorObj);

protected:
    void OnEnable() override;
    void OnPreLoad(int count) override;

private:
    // The skeleton plays for a moment, then the still picture comes back.
    void ShowSkeletonFor(float seconds);
    void ShowSprite();

    Ref<Node> spineObj;
    DelayHandle _willSprtie;

    COMPONENT(LuckyClover, FlexSprite);
};
