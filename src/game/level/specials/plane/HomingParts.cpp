/*
 * Supplies the plane's looks, sounds and pools as a set of small part objects, which
 * MakePlaneParts builds and HomingPartSet owns. The board part borrows the piece it draws for and
 * sets that piece's BoardOnShow mark, while the other parts hold no state and work from their
 * arguments. Two helpers serve the combos that launch flights: one reads and uses up the piece's
 * spin mark, the other takes a flying piece out of its pool.
 */
#include "game/level/specials/plane/HomingParts.h"

#include "game/core/DebugEx.h"
#include "game/core/DeviceU.h"
#include "game/core/ScreenU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/specials/HomingSpecialSelect.h"
#include "game/level/specials/SpecialFx.h"

namespace {

// Appear plays this name and OnPreload fills a pool under it, so both have to go on using the same
// constant.
constexpr std::string_view kMergeFigure = "Total/SpecialPlane_Merge";
constexpr int kMergeFigureOrder = 1660;
constexpr float kMergeShowTime = 0.733f;
constexpr std::string_view kExchangeLight = "Total/ElementExchangeLight_B";

class PlaneBoardPart final : public IHomingBoardPart {
public:
    explicit PlaneBoardPart(IHomingBoardHost& host) : _host(host) {}

    void PlayMerge() override { Appear("Merge", true); }
    void PlayBirth() override { Appear("Merge", false); }
    void StopBirthAndMerge() override {}
    void PlayExchangeStart(int) override {}
    // Tweens are killed first, because one still running on the node, such as the swap's scaling,
    // would write over the angle and scale reset here.
    void OnRecycle() override {
        const Ref<SpecialSprite> piece = _host.HostSprite();
        Tween::KillAll(piece->node);
        piece->node->SetLocalAngle(0);
        piece->node->SetLocalScale(1);
        piece->StopAppearance();
        _host.BoardOnShow = false;
    }

private:
    // Birth and merge share one clip and differ only in the flag passed on. On a low device the
    // mark stays false, though PlayAppearance is still called.
    void Appear(std::string_view clip, bool merged) {
        _host.BoardOnShow = !DeviceU::IsLowDevice();
        _host.HostSprite()->PlayAppearance({kMergeFigure, clip, kMergeFigureOrder}, kMergeShowTime, merged);
    }

    // Borrowed, not owned: the host has to outlive this part.
    IHomingBoardHost& _host;
};

// Two planes swap in a 0.3 s dance: the dragged one swells, passes over the other and half a cell beyond, and both
// settle on the second cell.
class PlanePairExchangePart final : public IHomingPairExchangePart {
public:
    void PlayPairExchange(Ref<ISpecialPlane> a, Ref<ISpecialPlane> b, int tileIndex1, int tileIndex2,
                          Callback<> onDone) override {
        const Ref<SpecialSprite> first = a ? a->HostSprite() : nullptr;
        const Ref<SpecialSprite> second = b ? b->HostSprite() : nullptr;
        // Without both pieces there is nothing to animate, but onDone must still run, since the
        // combo goes on from it.
        if (!first || !second) return onDone();
        constexpr int kLift = 12000;
        constexpr int kFront = 1600;
        constexpr float kHalf = 0.15f;
        const Ref<ILevelLogic> level = ILevelLogic::Instance();
        const Vec3 p1 = level->getTilePosition(tileIndex1);
        const Vec3 p2 = level->getTilePosition(tileIndex2);
        if (DeviceU::IsHighDevice()) {
            // The light sits a quarter of the way from the second cell towards the first: with x
            // of 0 and 4 it stands at 3. It is turned by 90 when the two share a row.
            const Ref<Node> light =
                SpecialFx::Play(kExchangeLight, p2 + (p1 - p2) * 0.25f, first->Row() == second->Row() ? 90 : 0);
            // It shines for the dance only, shorter than where two other specials swap.
            if (const Ref<PooledEffect> shine = light ? light->GetComponent<PooledEffect>() : nullptr)
                shine->EndAfter(2 * kHalf);
        }
        // Order changes are added and later taken off, so they must sum to zero. The first goes
        // +12000 +1600, then -1600 at half time and -12000 at the end; the second goes +12000,
        // then +1600 at half time and -13600 at the end. That way the first is in front for the
        // first half and the second for the other.
        for (const Ref<SpecialSprite>& piece : {first, second}) {
            piece->AddOrder(kLift);
            piece->ShowBgLight(true);
        }

        const Ref<Node> nodeA = first->node;
        // Scaling takes 1/12 + 0.2 s, just under the 0.3 s of the move, and stops at 0.9; the
        // move's last callback puts the scale back to 1.
        Tween::Sequence()
            .Append(Tween::Scale(nodeA, 1.4f, 1.0f / 12))
            .Append(Tween::Scale(nodeA, 0.9f, 0.2f))
            .SetTarget(nodeA);
        first->AddOrder(kFront);
        // Runs beside the scaling as a sequence of its own. With cells at x 0 and 1 the piece
        // reaches 1.5 after 0.15 s and is back on 1 after 0.3 s.
        Tween::Sequence()
            .Append(Tween::Move(nodeA, p2 + (p2 - p1) * 0.5f, kHalf))
            .AppendCallback({first,
                             [first] {
                                 first->ShowBlackMask(true, 0.15f);
                                 first->AddOrder(-kFront);
                             }})
            .Append(Tween::Move(nodeA, p2, kHalf))
            .AppendCallback({first,
                             [first, second, onDone] {
                                 first->ShowBlackMask(false, 1.0f / 15);
                                 first->AddOrder(-kLift);
                                 first->ShowBgLight(false);
                                 first->node->SetLocalScale(1);
                                 // The second plane's last step, here: the combo that onDone fires takes it away.
                                 if (second) {
                                     second->AddOrder(-kFront - kLift);
                                     second->ShowBgLight(false);
                                 }
                                 onDone();
                             }})
            .SetTarget(nodeA);

        const Ref<Node> nodeB = second->node;
        // The four steps last 5 + 7 + 5 + 1 sixtieths, 0.3 s in all, and end on scale 1, so no
        // reset is needed afterwards.
        Tween::Sequence()
            .Append(Tween::Scale(nodeB, 0.88f, 1.0f / 12))
            .Append(Tween::Scale(nodeB, 1.35f, 0.11666667f))
            .Append(Tween::Scale(nodeB, 1.2f, 1.0f / 12))
            .Append(Tween::Scale(nodeB, 1, 1.0f / 60))
            .SetTarget(nodeB);
        // The second piece goes to the first cell and comes back, which is why both finish on p2.
        Tween::Sequence()
            .Append(Tween::Move(nodeB, p1, kHalf))
            .AppendCallback({second, [second] { second->AddOrder(kFront); }})
            .Append(Tween::Move(nodeB, p2, kHalf))
            .SetTarget(nodeB);
        second->ShowBlackMask(true, 1.0f / 12);
        Delay(nodeB, 1.0f / 12, {second, [second] { second->ShowBlackMask(false, 1.0f / 15); }});
    }
};

class PlaneTakeOffPart final : public IHomingTakeOffPart {
public:
    void PlayTakeOffSfx() override { AudioMgr::PlaySound("LevelScene/Plane_Take_Off"); }
    void PlayTakeOffExplode(Vec3 worldPos) override { SpecialFx::Play("Total/FlyPlaneExplode", worldPos); }
};

class PlaneFlightPart final : public IHomingFlightPart {
public:
    // The multi index is ignored, so the three planes of a double all start from the same spot,
    // slightly off the piece's own position.
    void SetupFlyInstance(Ref<IHomingFly> fly, Vec3 startPos, int) override {
        if (!fly) return;
        const Ref<Node> plane = fly->FlyNode();
        plane->SetLocalScale(1.2f);
        plane->SetPosition(startPos + Vec3(-0.1f, 0.1f, 0) * ScreenU::getPadMapScale(false));
    }
};

class PlaneCarryPart final : public IHomingCarryPart {};

class PlaneExtraPart final : public IHomingExtraPart {
public:
    // The count goes to each pool alike. The merge figure has a pool call of its own, apart from
    // the particles.
    void OnPreload(int count) override {
        SpecialFx::WarmParticles({"Total/FlyPlane", "Total/FlyPlaneShadow", "Total/FlyPlaneExplode",
                                  "Total/FlyPlaneHit", "Total/SpecialPlaneLock"},
                                 count);
        FxPool::Instance()->SetSpecialSpinePool(kMergeFigure, count);
        // Same device test as in PlayPairExchange: elsewhere the light is not played, so it is not
        // warmed.
        if (DeviceU::IsHighDevice()) SpecialFx::WarmParticles({kExchangeLight}, count);
    }
    // Types without a case here stay silent.
    void PlayExchangeSfx(HomingExchangeSfxType type) override {
        switch (type) {
        case HomingExchangeSfxType::Bomb: AudioMgr::PlaySound("LevelScene/Plane_Bomb"); break;
        case HomingExchangeSfxType::Rocket: AudioMgr::PlaySound("LevelScene/Plane_Rocket"); break;
        case HomingExchangeSfxType::Double: AudioMgr::PlaySound("LevelScene/Plane_Double"); break;
        default: break;
        }
    }
};

}

HomingPartSet::HomingPartSet(std::unique_ptr<IHomingBoardPart> board,
                             std::unique_ptr<IHomingPairExchangePart> pairExchange,
                             std::unique_ptr<IHomingTakeOffPart> takeOff, std::unique_ptr<IHomingFlightPart> flight,
                             std::unique_ptr<IHomingCarryPart> carry, std::unique_ptr<IHomingExtraPart> extra)
    : board(std::move(board)), pairExchange(std::move(pairExchange)), takeOff(std::move(takeOff)),
      flight(std::move(flight)), carry(std::move(carry)), extra(std::move(extra)) {
    // `this->` is needed: the parameter of the same name hides the member and is null once it has
    // been moved from. The board part itself must not be null.
    this->board->Setup();
}

// Only the board part is given the host; the rest get what they need with each call.
std::unique_ptr<IHomingPartContracts> MakePlaneParts(IHomingBoardHost& host) {
    return std::make_unique<HomingPartSet>(std::make_unique<PlaneBoardPart>(host),
                                           std::make_unique<PlanePairExchangePart>(),
                                           std::make_unique<PlaneTakeOffPart>(), std::make_unique<PlaneFlightPart>(),
                                           std::make_unique<PlaneCarryPart>(), std::make_unique<PlaneExtraPart>());
}

bool HomingBoardHostU::ConsumePlaySwap(Ref<ISpecialPlane> plane) {
    // Anything that is no board host counts as not spinning, so the swap look plays. For a
    // spinning host the first call gives false and clears the mark, and a second call gives true;
    // call it once per launch and share the result.
    const auto host = plane.As<IHomingBoardHost>();
    if (!host) return true;
    return !std::exchange(host->IsBoardSpinning, false);
}

Ref<IHomingFly> HomingSpecialSelect::CreateFly() {
    // Returns null, after logging, when the pool yields no object or the object has no IHomingFly
    // component, so callers have to check.
    const std::string name = GetFlyEffectName();
    const Ref<ObjectPool> pool = SpecialFx::Pool(name);
    const Ref<Node> made = pool ? pool->ApplyObject(true) : nullptr;
    if (!made) {
        DebugEx::LogErrorFormat("HomingSpecialSelect.CreateFly 池取出失败 effect:{0}", name);
        return nullptr;
    }
    if (const Ref<IHomingFly> fly = made->GetComponent<IHomingFly>()) return fly;
    DebugEx::LogErrorFormat("HomingSpecialSelect.CreateFly 未找到 IHomingFly effect:{0}", name);
    return nullptr;
}
