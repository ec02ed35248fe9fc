// The plane on the board, which a square of four makes. It hits its own cell and its four neighbours, takes off and
// flies to the most wanted cell of the board. What it looks like and sounds like is up to its parts.
#pragma once

#include "game/level/specials/plane/HomingParts.h"

class SpecialPlane_B final : public SpecialSprite, public ISpecialPlane, public IHomingBoardHost {
public:
    Ref<SpecialSprite> HostSprite() override { return Ref<SpecialSprite>(this); }
    IHomingPartContracts& Contracts() override;
    void StopBirthAndMerge() override { Contracts().Board().StopBirthAndMerge(); }
    void PlayExchangeSfx(HomingExchangeSfxType type) override { Contracts().Extra().PlayExchangeSfx(type); }

    std::shared_ptr<Combo> ClickComb() override;
    float RemoveDeleyDropTime() const override { return 0.41333336f; }
    void PlayMergeAnim() override { Contracts().Board().PlayMerge(); }
    void PlayBirthAnim() override { Contracts().Board().PlayBirth(); }
    // Its poses while two planes swap: lit, and shaded behind the other.
    void ShowBgLight(bool show) override;
    void ShowBlackMask(bool show, float duration) override;
    void AddOrder(int order) override;
    void MarkAndReturnToPool() override;

    Ref<SpriteRenderer> Glow() const { return _glow; }
    Ref<SpriteRenderer> NoShadow() const { return _noShadow; }
    Ref<SpriteRenderer> OnlyShadow() const { return _onlyShadow; }

protected:
    void OnPreLoad(int count) override { Contracts().Extra().OnPreload(count); }

private:
    Ref<SpriteRenderer> _glow;
    Ref<SpriteRenderer> _noShadow;
    Ref<SpriteRenderer> _onlyShadow;
    bool _debugLock = false;
    std::unique_ptr<IHomingPartContracts> _contracts;

    COMPONENT(SpecialPlane_B, SpecialSprite);
};
