// One firing of a special, alone or with the piece that it was swapped with. A combo is used once, and lives as long
// as one of its pending steps holds it.
//
// A swap calls PlayExchangeSoundByType_B and ExchangeSpecial, and when that is over PreActiveSpecial, the level's match
// check and ActiveSpecial. A special on its own calls only ActiveSpecial. Each start is matched by exactly one end.
#pragma once

#include "game/level/specials/SpecialSprite.h"

class Combo : public std::enable_shared_from_this<Combo> {
public:
    using Piece = Ref<ElementSprite>;

    template <class Kind>
    static std::shared_ptr<Kind> Make(Piece first, Piece second = {}) {
        const auto combo = std::make_shared<Kind>();
        combo->elementSpriteA = first;
        combo->elementSpriteB = second;
        return combo;
    }
    virtual ~Combo() = default;

    Piece elementSpriteA;
    Piece elementSpriteB;        // missing for a special on its own
    int moveToIndex = -1;        // the cell that was swapped into
    bool hitTileNeedMove = true; // false: the dragged piece slides onto the other, and both fire there
    bool isCreateCarpet = false;

    virtual void PlayExchangeSoundByType_B() {}
    // `element1` is dragged from `tileIndex1` to `tileIndex2`.
    virtual void ExchangeSpecial(Piece curSelectElement, Piece element1, Piece element2, int tileIndex1, int tileIndex2,
                                 Callback<> callback);
    virtual void PreActiveSpecial(bool IsCreateCarpet_, int toIndex) {}
    virtual void ActiveSpecial(bool IsCreateCarpet_, int toIndex);
    virtual void EndCombo();

    // A special that is swapped off a carpet pulls it along.
    static void SpecialCaptMoveWithCarpet(Piece element, int fromTileIndex, int aimTileIndex);

protected:
    // Whichever of the two pieces is one, the first for choice.
    template <class Kind>
    Ref<Kind> Find() const {
        const Ref<Kind> first = elementSpriteA.As<Kind>();
        return first ? first : elementSpriteB.As<Kind>();
    }
    // A callback that keeps the combo alive.
    template <class Function>
    Callback<> Keeping(Function function) {
        return {shared_from_this(), std::move(function)};
    }

    // Books a special's own hit and locks it, so that nothing else fires or moves it.
    static void Claim(Piece piece, float protectTime);
    void ClaimBoth(float protectTime) const;
    void HideBoth() const;
    // Destroys a piece that the board still holds, and recycles any other.
    static void Dismiss(Piece piece);
    void DismissBoth() const;
    // The same, and nothing falls into their cells before the rockets that replace them have booked their hits.
    void DismissBothForRockets() const;
    static void CountCombinedSpecials();
    // False once there is no board left to act on.
    static bool IsLevelRunning();

    // Takes the second special off the board, if the first has slid onto it.
    void SetMovedExitMap() const;
    void ExchangeSpecialNormal(Piece curSelectElement, Piece element1, Piece element2, int tileIndex1, int tileIndex2,
                               Callback<> callback) const;
    void ExchangeSpecialDoubleColor_B(Piece curSelectElement, Piece element1, Piece element2, int tileIndex2,
                                      Callback<> callback) const;
    void PlayHomingExchangeSfx(HomingExchangeSfxType type) const;

private:
    Tween StartSlide(Piece curSelectElement, Piece element1, Piece element2, int tileIndex2, int lift) const;
};

namespace ComboDetector {

// The combo that dragging the first piece onto the second makes, or null. Either may be missing.
std::shared_ptr<Combo> GetCombo_B(Ref<ElementSprite> elementSprite1, Ref<ElementSprite> elementSprite2);

}
