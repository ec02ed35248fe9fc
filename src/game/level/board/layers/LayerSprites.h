// The bases of the four layers round a cell's element. From the bottom: ground, (element), surround, cover, sky.
#pragma once

#include "game/level/board/ElementSprite.h"

// What the four have in common.
class LayerSprite : public ElementSprite {
public:
    // Also moves it to the cell.
    void Init(int tileIndex) override;
    void OnClick() override;

protected:
    void PlaceOn(int tileIndex);

    COMPONENT(LayerSprite, ElementSprite);
};

// Its Hp is always showHp less the hits that are booked on it.
class GroundSprite : public LayerSprite {
public:
    GroundType groundType{};

    void StoreHp(int) override {}
    void StoreShowHp(int value) override;
    void SetLockCount(int value) override;
    void InitSkyCoverHidden() override;
    void Breaked(int atkedElementIndex) override;

    virtual bool IsAttackable() const { return false; }
    // Answers whether the hit was taken.
    virtual bool Attacked(bool isSpecial);
    using ElementSprite::Attacked;
    // Whether it lies under that cell: for a ground of several cells.
    virtual bool Contains(int tileIndex) const { return tileIndex == elementIndex; }

protected:
    void OnPreLoad(int count) override;
    void OnAfterLockOutTimeTopLayer() override {}
    void DebugHp() override {}

    COMPONENT(GroundSprite, LayerSprite);
};

// A layer that takes the hits meant for the element. The element holds the lock, and repairs the layer's hit points.
class ShieldSprite : public LayerSprite {
public:
    int GetPlaneTargetWeight(int targetIndex, PropellerAim aim) override;
    void Breaked(int atkedElementIndex) override;

protected:
    bool IgnoreCheckHpState() const override { return true; }
    void OnAfterLockOutTime() override {}

    COMPONENT(ShieldSprite, LayerSprite);
};

class CoverSprite : public ShieldSprite {
public:
    CoverType coverType{};

    // Emptying the cell's slot is up to the kind.
    void Destroyed() override;

protected:
    void OnPreLoad(int count) override;

    COMPONENT(CoverSprite, ShieldSprite);
};

// One that may drop travels with the element that falls out of its cell.
class SurroundSprite : public ShieldSprite {
public:
    SurroundType surroundType{};

    void Init(int tileIndex) override { PlaceOn(tileIndex); }
    void StoreHp(int value) override;
    void StoreShowHp(int value) override;
    void Destroyed() override { MarkAndReturnToPool(); }
    void PlayEntrence(float fadeInTime) override { FadeIn(fadeInTime); }

    virtual void BindToDropElement(Ref<ElementSprite> element);
    virtual void RemoveBindByNewBind();
    // Leaves the slot of its cell, and enters that of the cell that its element has reached.
    virtual void RemoveByDropBind();
    virtual void ChangeByDropBind(int dropingToIndex);

    COMPONENT(SurroundSprite, ShieldSprite);
};

class SkySprite : public LayerSprite {
public:
    SkyType skyType{};

    void Init(int tileIndex) override { PlaceOn(tileIndex); }
    void OnClick() override {}
    void Breaked(int atkedElementIndex) override;

    // Lands one booked hit.
    virtual void Attacked();
    using ElementSprite::Attacked;
    virtual int GetPlaneTargetSkyWeight(int tileIndex);
    // Once the whole board stands.
    virtual void LateInit() {}

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool IgnoreCheckHpState() const override { return true; }
    void OnAfterLockOutTimeTopLayer() override {}

    // For a sky of one cell: empties its slot, unlocks the cell, and soon looks for a match there.
    void FreeCell();
    // For a Breaked that takes one hit, and not all.
    void BreakOnce();
    // After a landed hit: the points left are what it still shows less the hits booked on it. A hit that nothing booked
    // (a rocket's path, a cross, a side hit) takes no point ahead, and would leave one too many for the aim of planes.
    void SettleHp() { StoreHp(std::max(0, showHp() - LockCount())); }

    COMPONENT(SkySprite, LayerSprite);
};
