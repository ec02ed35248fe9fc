// A crate of two by two cells with a door in front of a row of milk bottles. The first hit breaks the door; each hit
// after that breaks a bottle, which counts for the milk goal where it stands. The last bottle takes the crate away.
#pragma once

#include "game/level/elements/large/LargeSprite.h"

class Animator;
class SpriteRenderer;

class MilkBasket final : public LargeSprite {
public:
    void UpdateElementSprite() override;
    // Until the door has been open a moment, a clearing that reaches several of its cells hits it once.
    bool isSideAtkRemoveDuplicate() const override;
    bool isAtkRemoveDuplicate() const override;
    void PlayBeAttackedSound() override {}
    float RemoveDeleyDropTime() const override { return 16 / 60.0f; }
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    void Destroyed() override;
    void Collected() override;
    void OnClick() override;
    // A saved basket: the door and the bottles of that state, without effect or sound.
    void SetHp(int showHp) override;

    void OpenDoor() { doorOpened = true; }
    bool DoorOpened() const { return doorOpened; }
    int BottleCount() const { return int(milkAnis.size()); }
    // How many bottles are still standing.
    int BottlesShown() const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnPreLoad(int count) override;
    void PreLoadCollect(int count) override;

private:
    void PlayDoorBroken();
    void PlayMilkBreak();
    void ShakeByAttack();

    Ref<Animator> basketAni;
    std::vector<Ref<Animator>> milkAnis; // bottle 0 breaks first
    Ref<SpriteRenderer> basket;
    Ref<Node> door;
    bool doorOpened = false;

    COMPONENT(MilkBasket, LargeSprite);
};

// ---- In the level editor ----
namespace MilkBasketU {
// A new one with its top-left cell there, unless one starts there already or it would leave the board.
void Add(int elementIndex);
// The one whose footprint holds the cell.
void Remove(int elementIndex);
void UpdateSprite_Edit();
} // namespace MilkBasketU
