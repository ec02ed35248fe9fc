// A booth of two by two cells, shut by a curtain, with a row of targets behind it. Only specials and boosters reach it
// while the curtain is shut; the first hit pulls it open, each hit after that knocks a target down and counts it where
// it stands, and the last target takes the booth away.
#pragma once

#include "game/level/elements/large/LargeSprite.h"

class Animator;
class SpriteRenderer;

class ShootingTargetBox final : public LargeSprite, public IOneColorSideHitElement {
public:
    bool IsCanBeSide() const override { return doorOpened && LargeSprite::IsCanBeSide(); }
    bool isSideAtkRemoveDuplicate() const override { return !doorOpened || LargeSprite::isSideAtkRemoveDuplicate(); }
    bool isAtkRemoveDuplicate() const override { return !doorOpened || LargeSprite::isAtkRemoveDuplicate(); }
    bool UseBaseRemoveDeleyDropTime() const override { return false; }
    float RemoveDeleyDropTime() const override { return 16 / 60.0f; }
    void Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend,
                  bool isMatched) override;
    void Destroyed() override;
    void Collected() override;
    void OnClick() override;
    // A saved booth: the curtain and the targets of that state, without effect or sound.
    void SetHp(int showHp) override;

    void OpenDoor();
    bool DoorOpened() const { return doorOpened; }
    int TargetCount() const { return int(targetAnis.size()); }
    // Its picture in the level editor shows the booth without its targets.
    void HideTargets();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnPreLoad(int count) override;
    void PreLoadCollect(int count) override;

private:
    void Shake();
    void PlayHit();

    Ref<Animator> basketAni;
    std::vector<Ref<Animator>> targetAnis; // target 0 falls first
    std::vector<Ref<SpriteRenderer>> doorRenders;
    bool doorOpened = false;

    COMPONENT(ShootingTargetBox, LargeSprite);
};

// ---- In the level editor ----
namespace ShootingTargetBoxU {
// A new one with its top-left cell there, unless one starts there already or it would leave the board.
void Add(int elementIndex);
// The one whose footprint holds the cell.
void Remove(int elementIndex);
void UpdateSprite_Edit();
} // namespace ShootingTargetBoxU
