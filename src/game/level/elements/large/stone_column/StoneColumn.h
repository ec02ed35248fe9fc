// A stone column with a drill head on its end cell. Each hit draws the stone one cell into the drill and frees a cell
// from the far end; after the last the drill breaks and the column leaves the board.
#pragma once

#include "game/level/elements/large/line/RetractingLine.h"

class Animator;
class Skeleton;

class StoneColumn final : public RetractingLine {
public:
    static constexpr float kSpeed = 1.82f, kRelease = 0.55f, kEndDelay = 0.4f;

    bool UseBaseRemoveDeleyDropTime() const override { return false; }
    void OnClick() override;
    void SetHp(int value) override;

protected:
    void OnEnable() override;
    void OnPreLoad(int count) override;
    void InitView() override;

    float Speed() const override { return kSpeed; }
    float ReleaseFraction() const override { return kRelease; }
    const char* EarlyEndMessage() const override {
        return "石柱存在受击次数还不够的情况下就回收的情况！showHp:{0} index:{1}";
    }
    OrderedMap<int, Ref<LargeSprite>>& Listed() const override;
    void PlayAttack() override;
    void PlayStop() override;
    void StartEndSequence() override;
    void PlayDestroySound() override;

private:
    void PlayIdle();
    void ShowSkeleton(bool shown);
    std::string_view BreakEffect() const;

    Ref<Node> headObj;
    Ref<Node> mainBodyObj;
    Ref<Animator> bodyAnimator;
    Ref<Skeleton> headAnimation;
    Ref<Animator> headClickAnimator;

    COMPONENT(StoneColumn, RetractingLine);
};

// ---- In the level editor ----
namespace StoneColumnU {
// Dragged from the start cell to the end cell along a row or a column; refused with a notice otherwise.
void Add_Edit(int start, int end);
// The one whose cells hold this one.
void Remove_Edit(int elementIndex);
void UpdateSprite_Edit();
} // namespace StoneColumnU
