// Two colour balls swapped together clear the whole board; two super ones clear it twice.
#pragma once

#include "game/level/specials/ColorCombos.h"

// The board goes off when the clip "active" of its effect ends.
class TwoColor_BCombo : public ColorCombo {
public:
    void PlayExchangeSoundByType_B() override;
    void ExchangeSpecial(Piece curSelectElement, Piece element1, Piece element2, int tileIndex1, int tileIndex2,
                         Callback<> callback) override;
    void ActiveSpecial(bool IsCreateCarpet_, int toIndex) override;

protected:
    // `blasts`: how often the board will be cleared.
    void Begin(bool IsCreateCarpet_, int toIndex, int blasts, std::string_view effectName);
    virtual void LastBlast();
    void Blast(std::string_view sound) const;
    void BrightenSoon() const;

    Ref<Node> effect;

private:
    void OnComplete();
};

class TwoSuperColor_BCombo final : public TwoColor_BCombo {
public:
    void PlayExchangeSoundByType_B() override;
    void ActiveSpecial(bool IsCreateCarpet_, int toIndex) override;

private:
    void FirstBlast() const;
    void LastBlast() override;
};
