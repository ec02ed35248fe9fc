// A frame of two by two cells with four moles. Each hit sends one down and counts it for the goal; after a move in
// which the frame was not hit, one comes back up and the goal takes it back. The last hit breaks the frame.
#pragma once

#include "engine/scene/Routine.h"
#include "game/level/elements/large/LargeSprite.h"

class Animator;
class Skeleton;

class Mole final : public LargeSprite, public IStepChangeElement {
public:
    static constexpr int kMoles = 4;

    int atkStep = 0;
    bool isPlayingDownAnim = false;
    bool isPlayingUpAnim = false;

    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    void SideAttacked(int atkedElementIndex, int matchColorType) override;
    void OnClick() override;
    void SetHp(int showHp) override;
    void RefreshWhenStep(bool) override {}
    void RefreshAfterStep(bool isLeftEndStep, bool isUnderDropableSky) override;
    void Reset();

    bool IsMoleUp(int index) const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnPreLoad(int count) override;

private:
    Routine PlayMoleDownAnim(int hitPoints);
    Routine PlayMoleUpAnim(int hitPoints);
    Routine ClickMoles();
    // The idles that every play shows (when the moles are placed, after a pop) take a number of play's stream, which
    // the deals that the levels were tuned with count; those after a tap take none.
    void PlayMoleIdleAnim(int index, bool tapped = false);
    void IdleTheMolesUp(bool tapped = false);
    void RecoverRefreshGoal();
    void Smoke(int index);
    void ShowMole(int index, bool shown);

    Ref<Animator> clickAnimator;
    std::vector<Ref<Node>> moleTransforms;
    std::vector<Ref<Skeleton>> skeletons;
    static constexpr int animOrders[kMoles] = {1, 3, 0, 2};

    COMPONENT(Mole, LargeSprite);
};

// ---- In the level editor ----
namespace MoleU {
// A new one with its top-left cell there, unless one starts there already or it would leave the board.
void Add(int elementIndex);
// The one whose footprint holds the cell.
void Remove(int elementIndex);
void UpdateSprite_Edit();
} // namespace MoleU
