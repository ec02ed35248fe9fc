// What differs between the plane and the propeller around the piece on the board lives in a set of parts that the
// piece makes on first use: its looks on the board, the swap of two of them, the take-off, the flying piece's start,
// and the sounds and pools of their combos.
#pragma once

#include "game/level/specials/SpecialSprite.h"

#include <memory>

class CoverSprite;
class SkySprite;
class SurroundSprite;

// A flying plane or propeller, as its combo drives it.
struct IHomingFly {
    virtual ~IHomingFly() = default;
    virtual Ref<Node> FlyNode() = 0;
    // The combo's claim took the target's ground too. Before SetTarget.
    virtual void SetLockGround(bool lockGround) = 0;
    // Launches it. `target` is the element that the combo booked a hit on, and at most one of the layers is the one
    // that took that hit. `index` numbers it in a flight of three (0 to 2), or is -1.
    virtual void SetTarget(int startTileIndex, int targetTileIndex, Ref<ElementSprite> target, Ref<SkySprite> targetSky,
                           Ref<CoverSprite> targetCover, Ref<SurroundSprite> targetSurround, bool isCreateCarpet,
                           SpecialElementType specialType, int index, bool playSwap) = 0;
};

// The piece on the board, as its parts see it.
struct IHomingBoardHost {
    virtual ~IHomingBoardHost() = default;
    virtual Ref<SpecialSprite> HostSprite() = 0;
    // One of the parts' looks stands in for the piece's own picture.
    bool BoardOnShow = false;
    // The piece spins in its swap, and the flying piece is to go on with that spin.
    bool IsBoardSpinning = false;
};

struct IHomingBoardPart {
    virtual ~IHomingBoardPart() = default;
    virtual void Setup() {}
    virtual void PlayMerge() = 0;
    virtual void PlayBirth() = 0;
    virtual void StopBirthAndMerge() = 0;
    virtual void PlayExchangeStart(int recycleDelayFrames) = 0;
    virtual void OnRecycle() = 0;
};

struct IHomingPairExchangePart {
    virtual ~IHomingPairExchangePart() = default;
    // `a` is dragged from `tileIndex1` onto `b`.
    virtual void PlayPairExchange(Ref<ISpecialPlane> a, Ref<ISpecialPlane> b, int tileIndex1, int tileIndex2,
                                  Callback<> onDone) = 0;
};

struct IHomingTakeOffPart {
    virtual ~IHomingTakeOffPart() = default;
    virtual void PlayTakeOffSfx() = 0;
    virtual void PlayTakeOffExplode(Vec3 worldPos) = 0;
};

struct IHomingFlightPart {
    virtual ~IHomingFlightPart() = default;
    virtual void SetupFlyInstance(Ref<IHomingFly> fly, Vec3 startPos, int multiIndex) = 0;
};

struct IHomingCarryPart {
    virtual ~IHomingCarryPart() = default;
};

struct IHomingExtraPart {
    virtual ~IHomingExtraPart() = default;
    virtual void OnPreload(int count) = 0;
    virtual void PlayExchangeSfx(HomingExchangeSfxType type) = 0;
};

struct IHomingPartContracts {
    virtual ~IHomingPartContracts() = default;
    virtual IHomingBoardPart& Board() = 0;
    virtual IHomingPairExchangePart& PairExchange() = 0;
    virtual IHomingTakeOffPart& TakeOff() = 0;
    virtual IHomingFlightPart& Flight() = 0;
    virtual IHomingExtraPart& Extra() = 0;
};

// One special's set of parts. The board part is set up as the set is made.
class HomingPartSet final : public IHomingPartContracts {
public:
    HomingPartSet(std::unique_ptr<IHomingBoardPart> board, std::unique_ptr<IHomingPairExchangePart> pairExchange,
                  std::unique_ptr<IHomingTakeOffPart> takeOff, std::unique_ptr<IHomingFlightPart> flight,
                  std::unique_ptr<IHomingCarryPart> carry, std::unique_ptr<IHomingExtraPart> extra);
    IHomingBoardPart& Board() override { return *board; }
    IHomingPairExchangePart& PairExchange() override { return *pairExchange; }
    IHomingTakeOffPart& TakeOff() override { return *takeOff; }
    IHomingFlightPart& Flight() override { return *flight; }
    IHomingExtraPart& Extra() override { return *extra; }

private:
    std::unique_ptr<IHomingBoardPart> board;
    std::unique_ptr<IHomingPairExchangePart> pairExchange;
    std::unique_ptr<IHomingTakeOffPart> takeOff;
    std::unique_ptr<IHomingFlightPart> flight;
    std::unique_ptr<IHomingCarryPart> carry;
    std::unique_ptr<IHomingExtraPart> extra;
};

// The plane's parts.
std::unique_ptr<IHomingPartContracts> MakePlaneParts(IHomingBoardHost& host);
// The propeller's parts: it spins on the board when swapped, and its flying piece goes on with that spin.
std::unique_ptr<IHomingPartContracts> MakePropellerParts(IHomingBoardHost& host);

namespace HomingBoardHostU {

// Whether the flying piece plays its own swap look: yes, unless the piece on the board has started its spin. The
// spin mark is used up.
bool ConsumePlaySwap(Ref<ISpecialPlane> plane);

}
