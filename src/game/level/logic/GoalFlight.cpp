/*
 * Carries a collected item along a bowed curve to its goal's icon while it grows, settles and
 * turns, with an optional shadow and trail beside it. `FlyToGoal` builds one `GoalFlight` per
 * item, awaits the tween from `Launch` and then calls `Land`. The constructor picks the scales,
 * lays both curves and finds a shadow, and `Launch` then splits the time between the tweens. Most
 * steps read what an earlier one left in the shared times and curves, so their order matters. A
 * running level is needed, since the level supplies the easing curve.
 */
#include "game/level/logic/GoalFlight.h"

#include "engine/core/Lists.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/BezierU.h"
#include "game/core/DeviceU.h"
#include "game/core/ScreenU.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/TilePool.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/resources/ResU.h"

namespace {

using Goal = LevelCollectType;

constexpr float kGoalFlightTime = 25.0f / 30;
constexpr float kLoafRiseTime = 0.2f;

// Scales are pairs: the shadow's, then the item's.
struct FlightLook {
    // The base's second number is never set on the item. It only leads to the peak, and the item
    // swells from whatever scale it arrives with.
    Goal type{};
    Vec2 base, peak, end;
    float iconDivisor = 1;
    float growShare = 0; // of the flight's time; 0 for the usual
};

FlightLook LookOf(Goal type, float ownShadowScale) {
    // `grow` leads from the base to the peak, and `settle` from there to the end.
    const auto look = [](Goal kind, Vec2 base, Vec2 grow, float settle, float divisor, float growShare = 0) {
        return FlightLook{kind, base, base * grow, base * grow * settle, divisor, growShare};
    };
    constexpr float kTwoThirds = 2.0f / 3;
    const Vec2 usual(0.62f, 1);
    // Chick and Gacha skip `look` because their peak and end are given outright, not as factors of
    // the base.
    const FlightLook looks[] = {
        look(Goal::Penguin, {0.75f, 1}, {1.287f, 1.1f}, 0.774f, 1),
        look(Goal::Donut, {0.5805f, 0.645f}, Vec2(1.4f), 0.84f, 0.8f, kTwoThirds),
        look(Goal::Candlestick, {0.639f, 0.71f}, Vec2(1.3f), 0.9f, 1, kTwoThirds),
        look(Goal::NutFruit, {0.495f, 0.55f}, Vec2(1.35f), 1.1f, 0.8f, kTwoThirds),
        look(Goal::RingBox, {0.468f, 0.52f}, Vec2(1.6f), 0.92f, 0.8f, 0.75f),
        look(Goal::Pizza, {0.558f, 0.62f}, Vec2(1.15f), 1, 1),
        look(Goal::Bear, usual, {1.54f, 1.1f}, 0.612f, 1),
        look(Goal::OwlStatue, usual, {1.1132f, 0.968f}, 0.765f, 1, kTwoThirds),
        look(Goal::Milk, {0.585f, 0.65f}, Vec2(1.35f), 1, 0.8f),
        look(Goal::Bread, {1.26f, 1.4f}, Vec2(1.55f), 0.7f, 0.8f, kTwoThirds),
        look(Goal::Origami, {0.441f, 0.63f}, Vec2(1.8f), 0.8f, 1, kTwoThirds),
        look(Goal::CandyJar, {0.558f, 0.62f}, Vec2(1.1f), 1, 1, kTwoThirds),
        look(Goal::Key, {0.468f, 0.52f}, Vec2(1.2f), 1.2f, 1, 0.5f),
        look(Goal::SmallGummy, {0.585f, 0.65f}, Vec2(1.4f), 0.92f, 0.8f, 0.2f),
        look(Goal::Train, {0.585f, 0.65f}, Vec2(1.2f), 1 / 1.2f, 1),
        look(Goal::CannedSoda, usual, Vec2(1.2f), 1 / 1.2f, 1, kTwoThirds),
        look(Goal::PaintCan, usual, Vec2(1.2f), 0.88f / 1.2f, 1),
        look(Goal::Ladybug, usual, {0.99556357f, 0.85090905f}, 1.2f * 1.2820513f * 0.86f, 1),
        look(Goal::Slabstone, {ownShadowScale, 1}, Vec2(1.2f), 0.4f / 1.2f, 1),
        {Goal::Chick, usual, {1.2f, 1}, {0.96f, 0.8f}, 1, 0.9f},
        {Goal::Gacha, {0.217f, 0.35f}, {0.752f, 0.94f}, {0.6016f, 0.752f}, 1},
    };
    // A kind without a row gets the usual look: the item peaks at 1.2 and ends at 1 / 0.8 = 1.25
    // times the screen scale.
    const auto found = std::ranges::find(looks, type, &FlightLook::type);
    return found != std::end(looks) ? *found : look(type, usual, Vec2(1.2f), 1 / 1.2f, 0.8f);
}

struct FlightCurve {
    Vec3 start{0}, control{0}, end{0};

    // A missing node is passed over, so `Move` can place the shadow and the trail without asking
    // whether there are any.
    void Place(const Ref<Node>& node, float t) const {
        if (node) node->SetPosition(BezierU::CalculateCubicBezierPoint(t, start, control, end));
    }
};

class GoalFlight {
public:
    // The item must be there, as it is asked for its own shadow at once. `look` comes before the
    // shadow, because a pooled loaf shadow takes its first scale from it.
    explicit GoalFlight(const GoalFlightPlan& plan) : plan(plan), item(plan.item), isLoaf(plan.type == Goal::Bread) {
        const Ref<IOwnFlightShadow> own = item->GetComponent<IOwnFlightShadow>();
        look = LookOf(plan.type, own ? own->ShadowScale() : 1);
        LayCurves();
        // A shadow of the item's own is taken even when the plan asks for none.
        if (own)
            shadow = own->TakeShadow();
        else if (plan.needShadow)
            TakePooledShadow();
        if (shadow) shadow->SetPosition(shadowCurve.start);
    }

    // The tween that ends with the landing.
    Tween Launch() {
        TakeTrail();
        // This reads `time` before `SplitTime` shortens it, so the fade starts two thirds into the
        // whole flight, rise included: at about 0.56 s of 0.83 s.
        if (isLoaf && shadow)
            Keep(Tween::Fade(shadow->GetComponent<SpriteRenderer>(), 0, 1.0f / 15).SetDelay(time * 2 / 3));
        // Must precede `Wobble`, `Swell` and `Move`, which use the lead-in and the two shares set
        // here.
        SplitTime();
        if (shadow) shadow->SetLocalScale(look.base.x);
        if (isLoaf) RaiseLoaf();
        Wobble();
        Swell();
        // Comes last because it copies the curves, whose starts `RaiseLoaf` has just lifted.
        return Move();
    }

    void Land() const {
        constexpr float kTrailFade = 0.8f;
        // Kill first, or a tween still running would go on turning a node that is already back in
        // its pool. Origami moves for 0.63 s, for example, while its turn takes 0.83 s.
        for (const Tween& tween : tweens) tween.Kill();
        for (const Ref<Node>& node : {item, shadow}) {
            if (!node) continue;
            // A turn cut short, or a loaf's resting tilt, would otherwise stay on the pooled node.
            node->SetLocalAngle(0);
            ReturnToPool(node);
        }
        if (!trail) return;
        // The trail gets 0.8 s to die away at the goal. The callback holds its own reference,
        // since the flight is gone by then, and leaves alone a trail that was switched off
        // meanwhile.
        Delay(kTrailFade, {trail, [trail = trail] {
                               if (trail->ActiveSelf()) ReturnToPool(trail);
                           }});
    }

private:
    void LayCurves() {
        constexpr float kBow = 5;
        const bool isChick = plan.type == Goal::Chick;
        curve.start = Vec3(Vec2(item->Position()), 0);
        // From a start at (0, 0) a left flight has its control point at (-5, -5), so it dips
        // before it climbs. The chick's lies level with its start.
        curve.control = curve.start + Vec3(plan.isLeft ? -kBow : kBow, isChick ? 0 : -kBow, 0);
        curve.end = Vec3(Vec2(plan.goal), 0);
        time = (isChick ? 17.0f / 30 : kGoalFlightTime) + plan.stagger;

        Vec3 shadowOffset = plan.type == Goal::Penguin ? Vec3(0.054f, -0.927f, 0) : Vec3(0);
        if (isLoaf) {
            curve.end += plan.isOdd ? Vec3(-0.141f, 0.061f, 0) : Vec3(0.107f, -0.061f, 0);
            // A control point halfway between the ends takes the bow out of the curve.
            curve.control = (curve.start + curve.end) / 2.0f;
            shadowOffset = plan.isOdd ? Vec3(0.246f, -1.28f, 0) : Vec3(0.254f, -1.326f, 0);
            // It flies straight, and a short way takes less time.
            const float nearness = glm::distance(curve.start, curve.end) / (7 * ScreenU::ScaledTileSizeX);
            // At half of the seven tiles 0.83 s becomes about 0.51 s. With no distance at all 0.33
            // s remains, still more than the rise that `SplitTime` takes off.
            if (nearness < 1) time *= (time - 0.4f) * nearness + 0.4f;
        }
        // The shadow is offset at the start only. Both curves end at the same point, so it closes
        // up with the item on landing.
        shadowCurve = {curve.start + shadowOffset, curve.control + Vec3(1, -3, 0), curve.end};
    }

    void TakePooledShadow() {
        constexpr int kLoafShadowOrder = 5500;
        shadow = TilePool::Instance()->GetCollectTargetShadowPool()->ApplyObject(true);
        // An empty pool only means a flight without a shadow.
        if (!shadow) return;
        shadow->SetParent(item->Parent());
        shadow->SetLayer(kFlightLayer);
        const Ref<SpriteRenderer> picture = shadow->GetComponent<SpriteRenderer>();
        const Ref<CollectShadow> material = shadow->GetComponent<CollectShadow>();
        picture->SetColor({0, 0, 0, 70.0f / 255});
        picture->SetSortingOrder(isLoaf ? kLoafShadowOrder : kFlightOrder - 1);
        std::string path;
        if (isLoaf) {
            path = ResU::LoadElementSpriteFromAtlas(picture, "Element_Barrier_BreadMachine", "Bread_Shadow");
            material->SetSpriteDefaultMat();
            shadow->SetLocalAngle(plan.isOdd ? -17 : 19);
            shadow->SetLocalScale(look.base.x);
        } else {
            // The picture is looked up by the kind's name, so a kind that asks for a pooled shadow
            // needs a sprite so named.
            path = ResU::LoadSpriteFromNotAtlas(picture, "ElementCollectTarget", Format("{0}", plan.type));
            material->SetSoftShadowMat();
        }
        ILevelLogic::Instance()->AddUnloadRes(path);
    }

    void TakeTrail() {
        // Without a trail the field stays null, which `Place` and `Land` both accept.
        if (!DeviceU::IsHighDevice()) return;
        if (plan.type == Goal::Bear)
            trail =
                FxPool::PlayAt(FxPool::Instance()->GetBarrierParticlePool("BearBox/BearBoxTrailParticle"), curve.start);
        if (plan.type == Goal::NutFruit)
            trail = FxPool::PlayAt(FxPool::Instance()->GetFlexParticlePool("NutFruit/NutTrailParticle_Collect"),
                                   curve.start);
    }

    void SplitTime() {
        // From here on `time` is the move alone. The loaf gets the 0.2 s back as its lead-in,
        // while Origami and Bear simply fly for less time.
        if (IsAnyOf(plan.type, Goal::Bread, Goal::Origami, Goal::Bear)) time -= kLoafRiseTime;
        leadIn = isLoaf ? kLoafRiseTime : plan.type == Goal::Chick ? 0.7f : 0;
        // With the usual share, stagger does not stretch the swell. A stagger of 0.3 s makes the
        // move 1.13 s, but growing takes 0.33 s and settling 0.5 s, and the rest is flown at the
        // final scale. A look with its own share spreads over the whole time.
        const float shaped = look.growShare > 0 ? time : std::min(time, kGoalFlightTime);
        growTime = shaped * (look.growShare > 0 ? look.growShare : 0.4f);
        settleTime = shaped - growTime;
    }

    void RaiseLoaf() {
        const auto raise = [&](const Ref<Node>& node, FlightCurve& way, float scale) {
            // `way` is the member curve itself, so the flight sets off from where the rise ends
            // and does not jump back.
            way.start.y += 0.5f;
            Keep(Tween::Move(node, way.start, kLoafRiseTime).SetEase(Ease::Linear));
            Keep(Tween::Scale(node, scale, kLoafRiseTime));
        };
        raise(item, curve, 1.82f);
        raise(shadow, shadowCurve, 1.5042688f);
    }

    void Wobble() {
        const float tilt = plan.type == Goal::Penguin ? 20 : plan.type == Goal::Ladybug ? 0 : -20;
        const float rest = !isLoaf ? 0 : plan.isOdd ? 7 : -18;
        const auto turn = [&](const Ref<Node>& node, float wait, float out, float back) {
            // A loaf ignores the times passed in: 0.3 s of waiting and two turns of 8/30 s end at
            // 0.83 s.
            if (isLoaf) {
                wait = 0.3f;
                out = back = 8.0f / 30;
            }
            InTurn(node, wait, Tween::Rotate(node, {0, 0, tilt}, out), Tween::Rotate(node, {0, 0, rest}, back));
        };
        if (IsAnyOf(plan.type, Goal::Slabstone, Goal::Gacha)) return;
        // The item turns by fixed times, but its shadow follows the split of the flight. Of the
        // chick only the shadow turns.
        if (plan.type != Goal::Chick) turn(item, 0, 1.0f / 3, 0.5f);
        turn(shadow, leadIn, growTime, settleTime);
    }

    void Swell() {
        // The loaf hangs for a moment after its rise. The pause is taken out of its growing time,
        // so it peaks together with its shadow. Even the shortest flight leaves 0.089 s to grow,
        // just over the 0.083 s pause.
        const float pause = isLoaf ? 1.0f / 12 : 0;
        InTurn(item, leadIn + pause, Tween::Scale(item, look.peak.y, growTime - pause),
               Tween::Scale(item, look.end.y * plan.screenScale / look.iconDivisor, settleTime)
                   .SetEase(plan.type == Goal::Milk ? Ease::InCubic : Ease::OutQuad));
        InTurn(shadow, leadIn, Tween::Scale(shadow, look.peak.x, growTime),
               Tween::Scale(shadow, look.end.x, settleTime));
    }

    Tween Move() const {
        const auto place = [curve = curve, shadowCurve = shadowCurve, item = item, shadow = shadow,
                            trail = trail](float t) {
            curve.Place(item, t);
            curve.Place(trail, t);
            shadowCurve.Place(shadow, t);
        };
        // Not kept in `tweens`: the caller awaits this one, so it has ended by the time `Land`
        // kills the others.
        const Tween move = Tween::Float(0, 1, time, Unowned(place)).SetDelay(leadIn).SetLink(item);
        if (IsAnyOf(plan.type, Goal::Candlestick, Goal::OwlStatue)) return move.SetEase(Ease::InOutQuad);
        if (plan.type == Goal::Chick) return move.SetEase(Ease::InSine);
        return move.SetEase(ILevelLogic::Instance()->ElementCollectAncu);
    }

    void InTurn(const Ref<Node>& node, float wait, Tween first, Tween second) {
        if (node) Keep(Tween::Sequence().AppendInterval(wait).Append(first).Append(second).SetTarget(node));
    }
    void Keep(Tween tween) { tweens.push_back(tween); }

    const GoalFlightPlan plan;
    const Ref<Node> item;
    const bool isLoaf;
    Ref<Node> shadow, trail;
    FlightLook look;
    FlightCurve curve, shadowCurve;
    // In seconds. `LayCurves` sets `time`, and `SplitTime` cuts it and fills in the rest.
    float time = 0, leadIn = 0, growTime = 0, settleTime = 0;
    std::vector<Tween> tweens; // some outlast the flight, and must not follow the item into its pool
};

}

Routine FlyToGoal(GoalFlightPlan plan) {
    // Done before the flight reads the item's position, so that no earlier tween pulls against the
    // new ones.
    if (plan.type == Goal::Train) Tween::KillAll(plan.item);
    GoalFlight flight(plan);
    // The start and the shadow are already fixed by now; only the launch waits.
    if (plan.type == Goal::Bread && plan.isOdd) co_await Seconds(5.0f / 60);
    co_await flight.Launch();
    flight.Land();
}
