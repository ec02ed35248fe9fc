/*
 * Gives the propeller its looks and sounds as a set of parts that share one host piece. The board
 * part trades the host's still picture for an animated figure during birth, merge and swap, and
 * tells the rest of the game through the host's BoardOnShow and IsBoardSpinning flags. The pair
 * part starts two such spins by way of each piece's contracts, then slides one piece. The
 * remaining parts keep no state.
 */
#include "game/core/DeviceU.h"
#include "game/core/QVConst.h"
#include "game/core/sound/AudioMgr.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/specials/SpecialFx.h"
#include "game/level/specials/plane/HomingParts.h"

#include "engine/animation/Skeleton.h"
#include "engine/render/SpriteRenderer.h"

namespace {

constexpr std::string_view kPropellerFigure = "Total/SpecialPropeller_Merge";
constexpr Vec3 kSpineLocalOffset{-0.051f, -0.091f, 0};
constexpr float kBirthMergeTime = 1.3f;
constexpr std::string_view kTakeOffSound = "LevelScene/Propeller_FLy";
constexpr std::string_view kExchangeLightFx = "Total/ElementExchangeLight_B";

// Stopping first makes a second take-off restart the sound, not lay another copy over the first.
void PlayTakeOffSound() {
    AudioMgr::StopSound(kTakeOffSound);
    AudioMgr::PlaySound(kTakeOffSound);
}

class PropellerBoardPart final : public IHomingBoardPart {
public:
    explicit PropellerBoardPart(IHomingBoardHost& host) : _host(host) {}

    void PlayMerge() override { Appear("Merge", true); }
    void PlayBirth() override { Appear("Grant", false); }
    // Each new board animation begins here, so a pending end of spin or an older figure cannot
    // disturb it. IsBoardSpinning is left alone; in this part only OnRecycle clears it.
    void StopBirthAndMerge() override {
        StopSpin();
        _host.HostSprite()->StopAppearance();
        _host.BoardOnShow = false;
    }
    // The propeller spins up where it stands, for the swap and the frames its combo waits.
    void PlayExchangeStart(int recycleDelayFrames) override {
        StopBirthAndMerge();
        const Ref<SpecialSprite> piece = _host.HostSprite();
        _host.BoardOnShow = true;
        _host.IsBoardSpinning = true;
        // The piece may go back to the pool and be handed out again before the delay ends. The
        // count taken here tells that use from the next, so a stale callback does not show the
        // picture of a reused piece.
        const int reuse = piece->returnToPoolTimes;
        piece->ShowSprite(false);
        _spin = piece->ShowFigure(Figure(piece, "ExchangeSwap"));
        // The wait is the swap time plus the extra frames at 60 a second: 4 frames add about 0.067
        // seconds. The callback uses this part's own fields, so StopSpin has to cancel it before
        // the part is destroyed.
        _spinEnd = Delay(piece->node, float(recycleDelayFrames) / 60 + QVConst::ExchangeTime,
                         {piece, [this, piece, reuse] {
                              SpecialSprite::DropFigure(_spin);
                              if (_host.BoardOnShow && piece->returnToPoolTimes == reuse) piece->ShowSprite(true);
                          }});
    }
    void OnRecycle() override {
        StopBirthAndMerge();
        const Ref<SpecialSprite> piece = _host.HostSprite();
        // Tweens are killed before angle and scale are reset, else one still running could write
        // over the clean pose that the next use of the piece starts from.
        Tween::KillAll(piece->node);
        piece->node->SetLocalAngle(0);
        piece->node->SetLocalScale(1);
        _host.BoardOnShow = false;
        _host.IsBoardSpinning = false;
    }

private:
    // The figure takes the picture's sorting order as it is at this moment, so a change of order
    // meant for it has to be made first.
    static SpecialSprite::Figure Figure(const Ref<SpecialSprite>& piece, std::string_view clip) {
        return {kPropellerFigure, clip, piece->spriteRenderer->SortingOrder(), kSpineLocalOffset};
    }
    void Appear(std::string_view clip, bool merged) {
        StopBirthAndMerge();
        // This must follow StopBirthAndMerge, which clears the flag. On low-end devices the flag
        // stays false, though the appearance is still requested.
        _host.BoardOnShow = !DeviceU::IsLowDevice();
        const Ref<SpecialSprite> piece = _host.HostSprite();
        piece->PlayAppearance(Figure(piece, clip), kBirthMergeTime, merged);
    }
    void StopSpin() {
        _spinEnd.Cancel();
        SpecialSprite::DropFigure(_spin);
    }

    IHomingBoardHost& _host;
    Ref<Skeleton> _spin;
    DelayHandle _spinEnd;
};

// Two propellers swapped: both spin, and only the dragged one slides onto the other's cell.
class PropellerPairExchangePart final : public IHomingPairExchangePart {
public:
    void PlayPairExchange(Ref<ISpecialPlane> a, Ref<ISpecialPlane> b, int tileIndex1, int tileIndex2,
                          Callback<> onDone) override {
        const Ref<SpecialSprite> first = a ? a->HostSprite() : nullptr;
        const Ref<SpecialSprite> second = b ? b->HostSprite() : nullptr;
        // With either piece missing there is nothing to animate, but the swap must still complete,
        // so onDone fires at once and no order has been touched.
        if (!first || !second) return onDone();
        constexpr int kLift = 12000;
        constexpr int kFront = 800;
        // The dragged piece ends up 12800 higher and the other 12000, so both rise by a large step
        // and the dragged one gains 800 on its partner. The callback takes off the same amounts.
        first->AddOrder(kLift);
        first->AddOrder(kFront);
        second->AddOrder(kLift);
        // No extra frames are asked for: each spin lasts QVConst::ExchangeTime, just as long as
        // the slide.
        a->Contracts().Board().PlayExchangeStart(0);
        b->Contracts().Board().PlayExchangeStart(0);
        const Vec3 p2 = ILevelLogic::Instance()->getTilePosition(tileIndex2);
        Tween::Sequence()
            .Append(Tween::Move(first->node, p2, QVConst::ExchangeTime))
            .AppendCallback({first,
                             [first, second, onDone] {
                                 first->AddOrder(-kLift);
                                 first->AddOrder(-kFront);
                                 // The second one's step comes first: the combo that onDone fires takes it away.
                                 if (second) second->AddOrder(-kLift);
                                 onDone();
                             }})
            .SetTarget(first->node);
    }
};

class PropellerTakeOffPart final : public IHomingTakeOffPart {
public:
    void PlayTakeOffSfx() override { PlayTakeOffSound(); }
    void PlayTakeOffExplode(Vec3 worldPos) override { SpecialFx::Play("Total/FlyPlaneExplode", worldPos); }
};

class PropellerFlightPart final : public IHomingFlightPart {
public:
    void SetupFlyInstance(Ref<IHomingFly> fly, Vec3 startPos, int) override {
        if (!fly) return;
        const Ref<Node> propeller = fly->FlyNode();
        propeller->SetLocalScale(1);
        propeller->SetPosition(startPos);
    }
};

// Adds nothing to the defaults of IHomingCarryPart.
class PropellerCarryPart final : public IHomingCarryPart {};

class PropellerExtraPart final : public IHomingExtraPart {
public:
    void OnPreload(int count) override {
        SpecialFx::WarmParticles(
            {"Total/FlyPropeller", "Total/FlyPropellerShadow", "Total/FlyPlaneExplode", "Total/FlyPlaneHit"}, count);
        // The figure is a skeleton and is warmed in a pool of its own, apart from the particles.
        FxPool::Instance()->SetSpecialSpinePool(kPropellerFigure, count);
        if (DeviceU::IsHighDevice()) SpecialFx::WarmParticles({kExchangeLightFx}, count);
    }
    // Types without a case here stay silent.
    void PlayExchangeSfx(HomingExchangeSfxType type) override {
        switch (type) {
        case HomingExchangeSfxType::Bomb:
        case HomingExchangeSfxType::Rocket: AudioMgr::PlaySound("LevelScene/Propeller_RocketBomb"); break;
        case HomingExchangeSfxType::Double: PlayTakeOffSound(); break;
        default: break;
        }
    }
};

}

// The board part keeps a reference to `host`, so the host must outlive the set. Both hosts own
// their set, and free it when they are recycled.
std::unique_ptr<IHomingPartContracts> MakePropellerParts(IHomingBoardHost& host) {
    return std::make_unique<HomingPartSet>(
        std::make_unique<PropellerBoardPart>(host), std::make_unique<PropellerPairExchangePart>(),
        std::make_unique<PropellerTakeOffPart>(), std::make_unique<PropellerFlightPart>(),
        std::make_unique<PropellerCarryPart>(), std::make_unique<PropellerExtraPart>());
}
