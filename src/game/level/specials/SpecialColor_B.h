// The colour ball, which clears one colour, and the super colour ball, which clears two. They put on the show; their
// combos choose the targets and land the hits.
#pragma once

#include "game/level/specials/SpecialSprite.h"

class SpecialColor_B : public SpecialSprite {
public:
    static constexpr float kLitValue = 1.1f;
    // The colours that colour balls are clearing just now, one entry for each ball. It ends with the board.
    static std::vector<int>& MatchTypes();

    // The trembling of a piece that waits for the ball to finish. Killing the node's tweens ends it.
    static void Tremble(Ref<Node> piece);

    std::shared_ptr<Combo> ClickComb() override;
    void UpdateGameState() override {}
    void PlayMergeAnim() override;
    void PlayBirthAnim() override;
    void MarkAndReturnToPool() override;
    void ReleaseData() override;

    // ---- The show, in its order ----
    virtual void StartBomb();
    // `complete` runs when the ray arrives.
    void ShowLine(Ref<ElementSprite> tile, bool isSpecial, Callback<> complete = {});
    void CancelLightForElement(int cell);
    void CancelAudio();
    // A flash of its colour on every piece that is still lit.
    void PlayLightBomb();
    void StopBackFrontLightAnim();
    void AttackSide(ElementList* removeDuplicateList, ElementList* removeSkySpritesDuplicateList, int matchColorType,
                    RemoveDuplicateType removeDuplicateType) override;
    // Its exit. `action` runs at the end of that, or as soon as the ball is recycled.
    void Export(Callback<> action);

    // It spins for `time`, and its picture stays hidden afterwards.
    void PlayExchangeDoubleColor(float time);

protected:
    void OnDisable() override;
    void OnPreLoad(int count) override;
    bool CanActivateByClick() const override;

    // The one skeletal effect that plays all its clips.
    virtual std::string_view SpecialColor_Merge() const { return "Total/SpecialColor_Merge"; }
    virtual int MergeOrder() const { return 3353; }

    // The rays of light behind it and the sparks before it.
    void StartLights();

    Ref<Skeleton> _rotateSpineAnimation;
    // Both by cell.
    OrderedMap<int, Ref<ElementSprite>> _lightTile;
    OrderedMap<int, Ref<Node>> _targetLights;

private:
    static constexpr Vec3 SpineLocalOffset{0, 0.01f, 0};

    Ref<Skeleton> ShowClip(std::string_view clip, int orderAboveSprite, bool loop);
    void Appear(std::string_view clip, bool merged);
    void LightTarget(Ref<ElementSprite> tile, Vec3 position, const Callback<>& complete);
    void HitSide(int cell, ElementList* hitElements, ElementList* hitSkies, int color, RemoveDuplicateType filter);

    Ref<Skeleton> _backLightAnimation;
    Ref<Skeleton> _frontLightAnimation;
    int _whirlAudioSerialId = 0;
    bool _isPlayingWhirlAudio = false;
    DelayHandle exportEnd;

    COMPONENT(SpecialColor_B, SpecialSprite);
};

// The colour ball of the older set of specials. It puts on the same rays, keeps a register of colours of its own, and
// leaves through its own figure rather than the shared exit.
class SpecialColor final : public SpecialColor_B {
public:
    // The colours that older balls are clearing just now, one entry for each ball. It ends with the board.
    static std::vector<int>& matchTypes();

    std::shared_ptr<Combo> ClickComb() override;
    // Its own halo spins, in the same lights.
    void StartBomb() override;
    // Puts out every struck piece; `isSpecial` false takes their lightning away too.
    void CancelLight(bool isSpecial);
    // Its own figure plays "export" once; `complete` runs when that ends, unless the ball is recycled first.
    void PlayExport(Callback<> complete);

    COMPONENT(SpecialColor, SpecialColor_B);
};

class SuperSpecialColor_B final : public SpecialColor_B {
public:
    // Missing unless it is firing.
    Ref<Skeleton> RotatingSpine() const { return _rotateSpineAnimation; }

    std::shared_ptr<Combo> ClickComb() override;
    // Each neighbour takes one side hit that carries both colours.
    void AttackSide(ElementList* removeDuplicateList, ElementList* removeSkySpritesDuplicateList, int matchColorType,
                    int matchColorType2);
    using SpecialColor_B::AttackSide;

protected:
    void OnEnable() override;
    void OnOtherActiveSpecial() override { ShowIdleEffects(false); }
    void OnActiveSpecial(bool IsCreateCarpet) override;
    std::string_view SpecialColor_Merge() const override { return "Total/SuperSpecialColor_Merge"; }
    int MergeOrder() const override { return SpecialColor_B::MergeOrder() + 1; }

private:
    void ShowIdleEffects(bool show);
    static void DestroySide_(int index, ElementList* removeDuplicateList, int matchColorType, int matchColorType2);

    std::vector<Ref<Node>> idleEffects;

    COMPONENT(SuperSpecialColor_B, SpecialColor_B);
};
