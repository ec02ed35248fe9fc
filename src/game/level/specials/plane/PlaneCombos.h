// The combos of a plane or propeller.
#pragma once

#include "game/level/specials/Combo.h"

class Plane_BAndJewelCombo final : public Combo {
public:
    void ActiveSpecial(bool IsCreateCarpet_, int toIndex) override;
};

class TwoPlane_BCombo final : public Combo {
public:
    void PlayExchangeSoundByType_B() override { PlayHomingExchangeSfx(HomingExchangeSfxType::Double); }
    void ActiveSpecial(bool IsCreateCarpet_, int toIndex) override;
};

class Plane_BAndBomb_BCombo final : public Combo {
public:
    void PlayExchangeSoundByType_B() override { PlayHomingExchangeSfx(HomingExchangeSfxType::Bomb); }
    void ActiveSpecial(bool IsCreateCarpet_, int toIndex) override;
};

class Plane_BAndRowCol_BCombo final : public Combo {
public:
    void PlayExchangeSoundByType_B() override { PlayHomingExchangeSfx(HomingExchangeSfxType::Rocket); }
    void ActiveSpecial(bool IsCreateCarpet_, int toIndex) override;
};
