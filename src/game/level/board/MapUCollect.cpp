/*
 * Delivers collected colours and jigsaw pieces to the board objects that ask for them. A caller
 * asks whether anything is still wanted, then hands over a start position; the code chooses the
 * targets, lifts a copy above the board, flies it along a curve and informs the target when it
 * lands. For a colour, the collectors that tie for first place are served together, while a jigsaw
 * piece claims a single frame before it takes off. The drawing order and the spacing of flights
 * come from counters kept with the board, which MoveToElement resets after a pause.
 */
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/DeviceU.h"
#include "game/core/ScreenU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/level/board/FxPool.h"
#include "game/level/board/MapU.h"
#include "game/level/board/TilePool.h"
#include "game/level/board/layers/LayerRegistries.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/rewards/flight/BoardFlights.h"

namespace {

using Collectors = std::vector<Ref<ICollectElement>>;

// The flights of one board.
struct CollectorTraffic {
    // MoveToElement renews this before it looks for targets, so a call that finds none still
    // counts as traffic.
    Time::Moment lastCollectTypeElementTime = 0;
    int collectIndex_CollectTypeElement = 0;   // flights since the last pause: a later one is drawn on top
    int moveGoalsCount_CollectTypeElement = 0; // those still within their stagger
};

// Looked up through the current level on each call; the delayed step in TakeStagger asks again
// instead of holding on to a reference.
CollectorTraffic& Traffic() { return ILevelLogic::Instance()->Board().Local<CollectorTraffic>(); }

// The cloths, then the punch boxes, that ask for the colour.
std::vector<Ref<IColorCollectElement>> ColorCollectors(LevelCollectType color, bool underSkiesToo) {
    // With underSkiesToo false, punch boxes still covered by a sky are left out. Cloths are
    // considered either way, as they are sky sprites themselves. IsNeedCollect passes false, the
    // choice of a target passes true.
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    std::vector<Ref<IColorCollectElement>> found;
    const auto consider = [&](Ref<ElementSprite> object) {
        const auto collector = object.As<IColorCollectElement>();
        if (collector && collector->CollectColorType() == color) found.push_back(collector);
    };
    for (const int cell : level->Board().picnicClothLocatedArr) consider(SkySpriteU::GetSky(cell));
    for (const auto& [cell, config] : level->levelConfig->punchBoxConfigDic)
        if (underSkiesToo || !SkySpriteU::IsSky(cell)) consider(level->GetElementSprite(cell));
    return found;
}

// Those that are not `isFull` and whose priority no other comes `before`.
template <class Before>
Collectors FirstInLine(LevelCollectType color, bool (IColorCollectElement::*isFull)() const, Before before) {
    // One pass holds the best priority so far: a better one empties the list, an equal one joins
    // it. With std::less and priorities 3, 1, 1 the list becomes {3}, then {1}, then both of
    // priority 1.
    Collectors first;
    int best = 0;
    for (const Ref<IColorCollectElement>& collector : ColorCollectors(color, true)) {
        if ((*collector.*isFull)()) continue;
        const int priority = collector->CollectColorPriority();
        // An empty list means nothing has been accepted yet, so the starting 0 in best is not
        // compared with a real priority.
        if (first.empty() || before(priority, best)) {
            first.clear();
            best = priority;
        }
        if (priority == best) first.push_back(collector);
    }
    return first;
}

// Cells whose sky is gone are skipped silently; a sky that is no jigsaw frame is logged as a data
// error and skipped too.
Collectors EmptyFramesOf(const JigsawGroup& group) {
    Collectors empty;
    for (const int cell : group.list) {
        const Ref<SkySprite> sky = SkySpriteU::GetSky(cell);
        const auto frame = sky.As<IJigsawFrame>();
        if (sky && !frame) DebugEx::LogError("数据错误！");
        if (frame && !frame->filled) empty.push_back(frame);
    }
    return empty;
}

// The last frame of a jigsaw that lacks only one, or else those of the jigsaws that come first.
Collectors NextJigsawFrames() {
    // Both answers are gathered in one pass, because only at its end is it known whether some
    // jigsaw lacks a single frame.
    Collectors lastFrames, firstFrames;
    int firstIndex = 0;
    for (const JigsawGroup& group : ILevelLogic::Instance()->levelConfig->jigsawGroupList) {
        const Collectors empty = EmptyFramesOf(group);
        if (empty.empty()) continue;
        if (empty.size() == 1) lastFrames.push_back(empty.front());
        if (firstFrames.empty() || group.groupIndex < firstIndex) {
            firstFrames.clear();
            firstIndex = group.groupIndex;
        }
        // Jigsaws that share the lowest index pool their frames, so a piece may go to either of
        // them.
        if (group.groupIndex == firstIndex) firstFrames.insert(firstFrames.end(), empty.begin(), empty.end());
    }
    if (lastFrames.empty()) return firstFrames;
    // One is drawn at random, so the list has a single entry and two calls on the same board may
    // differ.
    return {lastFrames[Random::Range(0, int(lastFrames.size()))]};
}

// It is filled from now on, so that no other piece chooses it. Missing when all are.
Ref<IJigsawFrame> ClaimJigsawFrame(bool flying) {
    const Collectors frames = NextJigsawFrames();
    if (frames.empty()) return nullptr;
    // The cast holds because EmptyFramesOf adds nothing but jigsaw frames.
    const auto frame = frames[Random::Range(0, int(frames.size()))].As<IJigsawFrame>();
    frame->filled = true;
    frame->flying = flying;
    return frame;
}

void LiftCopy(Ref<Node> copy, Vec3 position, float scale) {
    copy->SetPosition(position);
    copy->SetLocalScale(scale);
    copy->SetLayer(kFlightLayer, true);
    // The counter moves on even when the copy has no picture to sort.
    const int order = kFlightOrder + Traffic().collectIndex_CollectTypeElement++;
    if (const auto picture = copy->GetComponentInChildren<SpriteRenderer>()) picture->SetSortingOrder(order);
}

// Takes a place in the queue and returns its delay in seconds. Seven flights sent at once get 0,
// 0.05, 0.1, 0.15, 0.2, 0.25 and again 0.25; each gives its place back once its own delay has
// passed.
float TakeStagger() {
    constexpr int kMostWaiting = 5;
    const float stagger = std::min(Traffic().moveGoalsCount_CollectTypeElement++, kMostWaiting) * 0.05f;
    Delay(stagger, {ILevelLogic::Instance(), [] {
                        int& waiting = Traffic().moveGoalsCount_CollectTypeElement;
                        // Kept from going below zero, which would give a later flight a negative
                        // stagger.
                        waiting = std::max(0, waiting - 1);
                    }});
    return stagger;
}

// The distance is counted in tiles and ignores depth. 3 tiles take 0.625 s, 18 tiles 0.9375 s, and
// 10.5 tiles, halfway between, about 0.78 s.
float CollectorFlightTime(Vec3 start, Vec3 end) {
    constexpr float kShortest = 0.625f, kNearCells = 3, kFarCells = 18;
    const float cells = glm::length(Vec2(end - start)) / ScreenU::ScaledTileSizeX;
    return kShortest * (1 + 0.5f * Math::InverseLerp(kNearCells, kFarCells, cells));
}

// A falling flight bends near its start, any other near its end. From (2, 3) to (4, 0) the bend is
// -3 and the control point (-1, 6.5); from (2, 0) to (4, 3) it is (7, 6.5).
Vec3 CollectorControlPoint(Vec3 start, Vec3 end) {
    constexpr float kRise = 3.5f;
    const float bend = (start.x + end.x) / 2 * (start.x > end.x ? 1 : -1);
    return end.y < start.y ? start + Vec3(bend, kRise, 0) : end + Vec3(-bend, kRise, 0);
}

// Without a target the copy still goes back, so the return stays outside the test.
void LandInCollector(Ref<Node> copy, Ref<ICollectElement> target) {
    if (target) {
        target->PlayHit();
        target->RemoveCollectFlying();
        target->OnCollectTargetDestroyed();
        // The frame has counted as filled since it was claimed, but its picture appears only now.
        if (const auto frame = target.As<IJigsawFrame>()) frame->ShowSprite();
    }
    ReturnToPool(copy);
}

void FlyIntoCollector(Ref<Node> copy, Ref<ICollectElement> target, LevelCollectType type) {
    using namespace ElementCollectAnimU;
    // Paired with RemoveCollectFlying in LandInCollector; a flight that skips one of them leaves
    // the target's count wrong.
    target->AddCollectFlying();
    const Vec3 start = copy->Position();
    const Vec3 end = target->CollectColorToPos();
    const Vec3 control = CollectorControlPoint(start, end);
    // The stagger lengthens the flight instead of delaying its start: two copies sent together
    // over the same distance leave together and land 0.05 s apart.
    const float time = TakeStagger() + CollectorFlightTime(start, end);
    ILevelLogic::AddWaitCalmTime(time);

    FlyAlong(copy, start, control, end, time).OnComplete(Unowned([=] { LandInCollector(copy, target); }));
    Tilt(copy, time);
    Sprite shadow;
    if (type == LevelCollectType::JigsawPiece) {
        Tween::Scale(copy, 1 / 1.03f, time);
        if (const auto picture = copy->GetComponentInChildren<SpriteRenderer>()) shadow = picture->GetSprite();
    } else {
        // The two parts take 40% and 60% of the time, so the scaling ends exactly with the flight.
        Tween::Sequence()
            .Append(Tween::Scale(copy, 1.05f, 0.4f * time))
            .Append(Tween::Scale(copy, 0.45f, 0.6f * time))
            .SetTarget(copy);
        if (!DeviceU::IsLowDevice()) {
            const auto trails = FxPool::Instance()->GetSkyParticPool("PicnicCloth/PicnicBlanket_Collect_Particle");
            FlyAlong(FxPool::PlayAt(trails, start), start, control, end, time);
        }
    }
    // The shadow has the same ends and duration as the copy, but its control point lies 3 lower,
    // which makes its path flatter.
    ElementShadowAnim(copy, type, start, control + Vec3(1, -3, 0), end, time, shadow);
}

// It swells on the spot before it sets off.
void SendJigsawPiece(Vec3 startPos) {
    constexpr float kSwellTime = 0.25f, kSettleTime = 11.0f / 60;
    // Claimed before the sound and the copy, so that nothing is seen or heard when no frame is
    // empty.
    const Ref<IJigsawFrame> frame = ClaimJigsawFrame(true);
    if (!frame) return;
    AudioMgr::PlaySound("LevelScene/Jigsaw_Puzzle_Appear");
    const Ref<Node> copy = Instantiate(frame->CollectCopyObj(), TilePool::Instance()->node);
    copy->SetActive(true);
    LiftCopy(copy, startPos, 0.68f);
    copy->SetLocalAngle(-10);
    // Covers just the swelling, about 0.43 s; FlyIntoCollector adds the time of the flight when
    // that begins.
    ILevelLogic::AddWaitCalmTime(kSwellTime + kSettleTime);
    Tween::Sequence()
        .Append(Tween::Scale(copy, 1.4f, kSwellTime))
        .Join(Tween::Rotate(copy, Vec3(0), kSwellTime).SetEase(Ease::Linear))
        .Append(Tween::Scale(copy, 1.3f, kSettleTime))
        .SetTarget(copy)
        .OnComplete({frame, [=] { FlyIntoCollector(copy, frame, LevelCollectType::JigsawPiece); }});
}

}

namespace MapU {

bool IsNeedCollect(LevelCollectType collectType) {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (!level || !level->levelConfig) return false;
    // Frames claimed by pieces still in the air are already filled, so they no longer count as
    // needed.
    if (collectType == LevelCollectType::JigsawPiece)
        return std::ranges::any_of(level->levelConfig->jigsawGroupList,
                                   [](const JigsawGroup& group) { return !EmptyFramesOf(group).empty(); });
    return std::ranges::any_of(ColorCollectors(collectType, false),
                               [](const auto& collector) { return !collector->IsCollectColorOver(); });
}

// Adds up the configured amounts, so the result does not shrink as the level is played.
int GetTotalNeedCollectCount(LevelCollectType collectType) {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (!level || !level->levelConfig) return 0;
    int total = 0;
    const auto add = [&](const auto& configs) {
        for (const auto& [cell, config] : configs)
            if (config->collectType == collectType) total += config->collectCount;
    };
    add(level->levelConfig->picnicClothDic);
    add(level->levelConfig->punchBoxConfigDic);
    return total;
}

// Collectors that still have room come first, lowest priority value first. When none has, those
// not yet finished are taken in the opposite order, so that late pieces still have somewhere to
// go. Several targets come back when priorities tie.
Collectors GetCollectTypeElementList(LevelCollectType collectType) {
    if (collectType == LevelCollectType::JigsawPiece) return NextJigsawFrames();
    const Collectors open = FirstInLine(collectType, &IColorCollectElement::IsWillCollectColorOver, std::less());
    return open.empty() ? FirstInLine(collectType, &IColorCollectElement::IsCollectColorOver, std::greater()) : open;
}

void CollectedElementTarget(LevelCollectType collectType, Vec3 startPos, bool isNeedFly) {
    if (isNeedFly) return MoveToElement(collectType, startPos);
    if (collectType == LevelCollectType::JigsawPiece) {
        // Without a flight the frame is claimed and shown in one step.
        if (const auto frame = ClaimJigsawFrame(false)) frame->ShowSprite();
        return;
    }
    for (const Ref<ICollectElement>& target : GetCollectTypeElementList(collectType))
        target->OnCollectTargetDestroyed();
}

void MoveToElement(LevelCollectType collectType, Vec3 startPos) {
    constexpr float kPause = 5;
    // std::exchange stores the present time and yields the previous one, so the pause is measured
    // from the last call, not from the last reset.
    if (Time::Now() > std::exchange(Traffic().lastCollectTypeElementTime, Time::Now()) + kPause)
        Traffic().collectIndex_CollectTypeElement = 0;
    if (collectType == LevelCollectType::JigsawPiece) return SendJigsawPiece(startPos);

    for (const Ref<ICollectElement>& target : GetCollectTypeElementList(collectType)) {
        const Ref<Node> copy = TilePool::Instance()->GetCollectTargetPool(collectType)->ApplyObject();
        if (!copy) continue;
        LiftCopy(copy, startPos, 0.65f);
        FlyIntoCollector(copy, target, collectType);
    }
}

}
