// A candy column with a gummy head on its end cell, built like the stone column: each hit draws the candy one cell into
// the head and frees a cell from the far end, and the last one bursts the head at once.
#pragma once

#include "game/level/elements/large/line/RetractingLine.h"

class Animator;
class Skeleton;
class SpriteRenderer;

class TapeMeasure final : public RetractingLine {
public:
    static constexpr float kSpeed = 2.0f, kRelease = 0.5f, kBodyShift = 0.02f;

    int StartElementIndex = -1;

    void Init(const LargeConfig& config) override;
    void OnClick() override;
    void SetHp(int value) override;
    void RemapFrame(GridIndexMap& shift) override;
    // The picture that it draws its body with: one for each way round.
    Ref<SpriteRenderer> ChosenBody() const;

protected:
    void OnEnable() override;
    void OnPreLoad(int count) override;
    void InitView() override;
    Vec3 BodyStartPos() const override;

    float Speed() const override { return kSpeed; }
    float ReleaseFraction() const override { return kRelease; }
    const char* EarlyEndMessage() const override {
        return "糖柱存在受击次数还不够的情况下就回收的情况！showHp:{0} index:{1}";
    }
    OrderedMap<int, Ref<LargeSprite>>& Listed() const override;
    void PlayAttack() override;
    void PlayStop() override;
    void StartEndSequence() override;
    void PlayDestroySound() override;

private:
    Ref<Node> headObj;
    Ref<Node> mainBodyObj;
    Ref<Animator> bodyAnimator;
    Ref<Skeleton> headAnimation;
    Ref<SpriteRenderer> body_R;
    Ref<SpriteRenderer> body_L;
    int headOrder = 0; // the head's drawing order in the template
    bool templateRead = false;
    Vec3 bodyPos_R{0}, bodyPos_L{0};

    COMPONENT(TapeMeasure, RetractingLine);
};

// ---- In the level editor ----
namespace TapeMeasureU {
// Dragged from the start cell to the end cell along a row or a column; refused with a notice otherwise.
void Add_Edit(int start, int end);
// The one whose cells hold this one.
void Remove_Edit(int elementIndex);
void UpdateSprite_Edit();
} // namespace TapeMeasureU
