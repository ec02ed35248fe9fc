// The propeller on the board: the other form of the piece that a square of four makes. It plays the same as the
// plane; only its looks and sounds differ, and those are up to its parts.
#pragma once

#include "game/level/specials/plane/HomingParts.h"

class SpecialPropeller_B final : public SpecialSprite, public ISpecialPlane, public IHomingBoardHost {
public:
    Ref<SpecialSprite> HostSprite() override { return Ref<SpecialSprite>(this); }
    IHomingPartContracts& Contracts() override;
    void StopBirthAndMerge() override { Contracts().Board().StopBirthAndMerge(); }
    void PlayExchangeSfx(HomingExchangeSfxType type) override { Contracts().Extra().PlayExchangeSfx(type); }

    std::shared_ptr<Combo> ClickComb() override;
    float RemoveDeleyDropTime() const override { return 0.41333336f; }
    void PlayMergeAnim() override { Contracts().Board().PlayMerge(); }
    void PlayBirthAnim() override { Contracts().Board().PlayBirth(); }
    // Its swap look is its spin, so it has no poses of its own.
    void ShowBgLight(bool) override {}
    void ShowBlackMask(bool, float) override {}
    void MarkAndReturnToPool() override;

protected:
    void OnPreLoad(int count) override { Contracts().Extra().OnPreload(count); }

private:
    bool _debugLock = false;
    std::unique_ptr<IHomingPartContracts> _contracts;

    COMPONENT(SpecialPropeller_B, SpecialSprite);
};
