// A bomb on its own, with a rocket and with another bomb. These end at once; their blasts keep the board busy.
#pragma once

#include "game/level/specials/Combo.h"

class Bomb_BAndJewelCombo final : public Combo {
public:
    void ActiveSpecial(bool IsCreateCarpet_, int toIndex) override;
    // Nothing falls into the blast's cells for `bombDropTime`.
    void ActiveSpecial_Wave(bool IsCreateCarpet_, int toIndex, float bombDropTime);

private:
    float _bombDropTime = 17.0f / 60;
};

// Its two pieces jump past each other before they fire.
class BombPairCombo : public Combo {
public:
    void ExchangeSpecial(Piece curSelectElement, Piece element1, Piece element2, int tileIndex1, int tileIndex2,
                         Callback<> callback) override;
    void ActiveSpecial(bool IsCreateCarpet_, int toIndex) override;

protected:
    // Both pieces have been claimed.
    virtual void OnComplete() = 0;
};

// Three rows and three columns.
class Bomb_BAndRowCol_BCombo final : public BombPairCombo {
public:
    void PlayExchangeSoundByType_B() override;

private:
    void OnComplete() override;
    // One rocket on the centre's line, and one on the line to either side; the `first` side first.
    void LaunchThree(SpecialElementType type, int centre, DirectionType first) const;
};

// Seven cells by seven, without the corners.
class TwoBomb_BCombo final : public BombPairCombo {
public:
    void PlayExchangeSoundByType_B() override;

private:
    void OnComplete() override;
};
