// The combos of a plane: alone or with a plain piece, with a bomb, with a rocket, and two together. Each blows up a
// cross of five cells as it takes off (but for a plane that a colour ball made) and sends off one plane, or three;
// the planes outlive their combo.
#pragma once

#include "game/level/specials/Combo.h"

class CoverSprite;
class SkySprite;
class SurroundSprite;
struct IHomingFly;

// What the four share: the take-off cross, and the carpet that it is about to lay.
class HomingCombo : public Combo {
protected:
    struct CrossEntry {
        int cell = -1;
        Piece element; // missing for a cell that is hit as an empty one
    };
    // The claim on a landing cell, which keeps two planes from spending one hit point twice.
    struct TargetClaim {
        int cell = 0;
        bool lockGround = false;
        Piece target;
        Ref<SkySprite> sky;
        Ref<CoverSprite> cover;
        Ref<SurroundSprite> surround;
    };

    // Left, up, centre, down and right, within the board. Cells in `asEmpty` are hit as empty ones.
    void CollectCross(int row, int col, bool tellNeighbours, std::initializer_list<int> asEmpty = {});
    // While the target is chosen, the cross's cells count as getting carpet, so they are not wanted for it.
    void RegisterTemporaryCrossCarpets();
    void RemoveTemporaryCrossCarpets();
    void ExplodeTargetElements(Ref<SpecialSprite> host, bool tellNeighboursAfter);
    // Books one hit on the cell of a single target, and records the layer that took it.
    static TargetClaim ClaimTarget(int cell, bool lockGround, bool inEveryBuild);
    // Sends a plane from `position`. Without a flying piece nothing flies.
    // A propeller chooses its own cell, from `propellerOrigin` when one is given, else from `fromIndex`.
    void Fly(Ref<ISpecialPlane> homing, int fromIndex, Vec3 position, bool playSwap, const TargetClaim& claim,
             bool setLockGround, SpecialElementType carried, int multiIndex, int propellerOrigin = -1,
             bool randomTarget = false) const;

    std::vector<CrossEntry> targets;
    std::vector<int> temporaryCrossCarpetIndices;
    bool holdsCarpetMap = false;
};

class Plane_BAndJewelCombo final : public HomingCombo {
public:
    void ExchangeSpecial(Piece curSelectElement, Piece element1, Piece element2, int tileIndex1, int tileIndex2,
                         Callback<> callback) override;
    void ActiveSpecial(bool IsCreateCarpet_, int toIndex) override;

    // Logs the first reason why the cell cannot be claimed.
    static void CheckAimGrid(int targetTileIndex);
    // A propeller swapped with a plain piece spins a little longer on the board: the swap completes four frames
    // later, and not while the game is paused. It gives up when either piece was recycled meanwhile.
    static Routine CompletePropellerExchangeAfterFrames(Piece element1, Piece element2, int tileIndex1, int tileIndex2,
                                                        Callback<> callback);
    static constexpr int kPropellerExchangeFrames = 4;

private:
    void FlyPlanes();
    void PreLock();

    Ref<ISpecialPlane> specialPlane;
    int fromIndex = -1;
    TargetClaim claim;
    bool debugLock = false;
};

// Its plane carries a bomb, or a rocket, to the cell where that does most.
class HomingCarryCombo : public HomingCombo {
public:
    void ExchangeSpecial(Piece curSelectElement, Piece element1, Piece element2, int tileIndex1, int tileIndex2,
                         Callback<> callback) override;
    void ActiveSpecial(bool IsCreateCarpet_, int toIndex) override;

protected:
    // The special that the plane carries, and how its landing cell is weighed.
    virtual SpecialElementType CarriedType() const = 0;

private:
    void FlyPlanes();

    Ref<ISpecialPlane> specialPlane;
    int _preTargetTileIndex = 0;
};

class Plane_BAndBomb_BCombo final : public HomingCarryCombo {
public:
    void PlayExchangeSoundByType_B() override { PlayHomingExchangeSfx(HomingExchangeSfxType::Bomb); }

private:
    SpecialElementType CarriedType() const override { return SpecialElementType::SpecialBomb; }
};

class Plane_BAndRowCol_BCombo final : public HomingCarryCombo {
public:
    void PlayExchangeSoundByType_B() override { PlayHomingExchangeSfx(HomingExchangeSfxType::Rocket); }

private:
    SpecialElementType CarriedType() const override;
};

class TwoPlane_BCombo final : public HomingCombo {
public:
    void PlayExchangeSoundByType_B() override { PlayHomingExchangeSfx(HomingExchangeSfxType::Double); }
    void ExchangeSpecial(Piece curSelectElement, Piece element1, Piece element2, int tileIndex1, int tileIndex2,
                         Callback<> callback) override;
    void ActiveSpecial(bool IsCreateCarpet_, int toIndex) override;

private:
    void FlyPlanes();
    void PreLock();

    int planeFromRow = 0;
    int planeFromCol = 0;
    bool _prelocked = false;
    std::array<TargetClaim, 3> claims{};
};
