// The new tape measure: a ruler box on the start cell, whose tape reaches along a row or a column to the end cell.
// Levels and the editor carry it; the board does not build it at the start of a level, so what the editor needs of
// it is here: its record, its set-up and its picture.
#pragma once

#include "game/core/DirectionType.h"
#include "game/level/elements/large/LargeSprite.h"

class Animator;

class TapeMeasure2 final : public LargeSprite {
public:
    static constexpr float kCell = 1.16f; // a cell, in the element's own units

    // Takes the line from the start cell, where the box stands.
    void Init(const LargeConfig& config) override;
    // Where the tape stands while it still covers `showHp` cells beyond the box.
    Vec3 GetMainBodyPos() const;
    // In the editor only: the tape stretched from the box over the whole line.
    void SetMainBodyScaleY_Edit();

    DirectionType Direction() const { return directionType; }
    Ref<Node> Tape() const { return mainBodyObj; }
    Ref<Animator> Box() const { return boxAnimator; }

protected:
    void OnStart() override;
    void OnEnable() override;

private:
    void InitData(const LargeConfig& config);
    void InitView();
    void PlayIdle();

    Ref<Node> mainBodyObj;
    Ref<Animator> rulerAnimator, boxAnimator;
    DirectionType directionType = DirectionType::None;
    int waitAttackCount = 0;    // hits taken and not yet applied
    float attackCdTime = 0.45f; // the least time between two applied hits
    float curTime = 0;          // since the last applied hit

    COMPONENT(TapeMeasure2, LargeSprite);
};

// ---- In the level editor ----
namespace TapeMeasure2U {
// Dragged from the box's cell to the end of the tape along a row or a column; refused with a notice otherwise.
void Add_Edit(int start, int end);
// The one whose cells hold this one.
void Remove_Edit(int elementIndex);
void UpdateSprite_Edit();
} // namespace TapeMeasure2U
