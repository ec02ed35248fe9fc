// A candy-floss machine that falls like a piece. Hits in between make it whirr; the last one covers the 3x3 square
// round it with cotton candy, which pieces still fall under, and which raises the cotton-candy goal.
#pragma once

#include "game/level/elements/flex/FlexSprite.h"

class Skeleton;

class CottonCandyMaker final : public FlexSprite, public IEarnElement {
public:
    static constexpr const char* kGenPath = "Assets/Res/Prefabs/UI/LevelScene/Game/GenCommonAni";
    static constexpr float kGenTime = 0.6f;

    LevelCollectType earnElementCollectType() const override { return LevelCollectType::CottonCandy; }
    float RemoveDeleyDropTime() const override { return 0.26666668f; }
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    void SetHp(int showHp) override;
    void OnClick() override;
    void Destroyed() override;
    void PlayBeAttackedSound() override;

    // Keeps out what cotton candy may not cover; it is laid under `root` on those left.
    static void LayCopies(std::vector<int>& cells, Ref<Node> root);

protected:
    void OnEnable() override;
    void OnPreLoad(int count) override;

private:
    void PlayFill();
    void PlayOnce(std::string_view clip);
    void ShowSprite();
    void PlayCreatAni();
    static void PlayGenAni(const std::string& path, Ref<Node> genObj, int cell, Ref<Node> parent, Vec3 at);

    Ref<Skeleton> skeletonAnimation;

    COMPONENT(CottonCandyMaker, FlexSprite);
};
