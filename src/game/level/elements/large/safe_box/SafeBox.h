// A steel safe of two by two cells and up to five hits. Each hit cracks it further, with a bigger burst of bolts; the
// last one bursts its door open and takes it away. It counts for its goal once, when it goes.
#pragma once

#include "game/level/elements/large/LargeSprite.h"

class SafeBox final : public LargeSprite {
public:
    static constexpr int kMostHp = 5;

    int atkedAddOrder() const override { return 0; }
    void PlayBeAttackedSound() override;
    float RemoveDeleyDropTime() const override { return 16 / 60.0f; }
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    // Also played after every hit, for the damage it has come to.
    void OnClick() override;
    // A saved safe: the end pose of that damage, without motion or sound.
    void SetHp(int showHp) override;

    int LastTrigger() const { return lastTrigger; }

protected:
    void OnEnable() override;
    void OnPreLoad(int count) override;

private:
    int lastTrigger = -1;
    Ref<Node> spine; // the drawing of the safe, with the animator of its damage
    Ref<Animator> spineAnimator;

    COMPONENT(SafeBox, LargeSprite);
};

// ---- In the level editor ----
namespace SafeBoxU {
// A new one with its top-left cell there, unless one starts there already or it would leave the board.
void Add(int elementIndex);
// The one whose footprint holds the cell.
void Remove(int elementIndex);
void UpdateSprite_Edit();
} // namespace SafeBoxU
