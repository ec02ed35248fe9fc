// Sends collected things to their goals, and counts those in the air: the level does not end before they have landed.
#include "game/level/logic/BoardLogic.h"

#include "engine/core/Lists.h"
#include "game/core/DebugEx.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/level/board/CollectFlyItem.h"
#include "game/level/board/PoolShelf.h"
#include "game/level/logic/GoalFlight.h"

namespace {

// Waits for the item's own flight to end, then hands its node back to the pool. StartGoalFlight
// does the counting, so nothing is counted here.
Routine FlyByItself(Ref<CollectFlyItem> flier, CollectFlyPlayContext context) {
    co_await flier->Play(context);
    // The item can be gone by the time the wait is over, and then there is no node left to return.
    if (!flier) co_return;
    // Tweens stop before the node goes back, or one still running would go on moving it in the
    // pool.
    flier->KillFlyTweens();
    ReturnToPool(flier->node);
}

// For a flight that has nowhere to go.
Routine GroundFlight(Ref<Node> item) {
    // The item may be null here, since MoveToUIGoalItem sends a missing item this way too.
    if (item) ReturnToPool(item);
    co_return;
}

}

void BoardLogic::AddFlyingCount(LevelCollectType type) { ++flights.flyingCountDic[type]; }

void BoardLogic::RemoveFlyingCount(LevelCollectType type) {
    // A removal with nothing in the air is ignored, so this never takes a count below zero.
    if (GetCollectingCount(type) > 0) --flights.flyingCountDic[type];
}

// Looks the type up without adding an entry; a type that has never flown counts as 0.
int BoardLogic::GetCollectingCount(LevelCollectType type) const {
    const auto found = flights.flyingCountDic.find(type);
    return found == flights.flyingCountDic.end() ? 0 : found->second;
}

bool BoardLogic::AreGoalsInFlight() const {
    // Both counts are asked, since AddFlyingCount can raise the count of a type without a flight
    // started by StartGoalFlight.
    return flights.movingGoals > 0 ||
           std::ranges::any_of(flights.flyingCountDic, [](const auto& entry) { return entry.second > 0; });
}

void BoardLogic::MoveToUIGoalItem(Ref<Node> item, LevelCollectType type, int goalIndex, bool isLeft, bool needShadow) {
    // Bread and origami set off at once but still take a slot, which makes the flights after them
    // wait longer.
    const float stagger = TakeStaggerSlot(!IsAnyOf(type, LevelCollectType::Bread, LevelCollectType::Origami));
    const bool isOdd = flights.breadIndex++ % 2 == 1;
    const Ref<Node> icon = GoalIcon(goalIndex);
    // A missing item or icon still goes through StartGoalFlight, so the goal is counted and the
    // screen refreshed as after a real flight.
    if (!item || !icon) return StartGoalFlight(GroundFlight(item), type, goalIndex);
    StartGoalFlight(FlyToGoal({item, type, icon->Position(), isLeft, needShadow, stagger, isOdd, ScreenScale()}), type,
                    goalIndex);
}

void BoardLogic::FlyCollectToUI(Ref<Node> item, LevelCollectType type, int goalIndex, std::optional<bool> isLeft,
                                int orderOffset) {
    // Unlike in MoveToUIGoalItem, a null item counts nothing and refreshes nothing.
    if (!item) return;
    const Ref<CollectFlyItem> flier = item->GetComponent<CollectFlyItem>();
    if (!flier) DebugEx::LogErrorFormat("FlyCollectToUI 缺少 CollectFlyItem: {0}", item->Name());
    const Ref<Node> icon = GoalIcon(goalIndex);
    if (!flier || !icon) return StartGoalFlight(GroundFlight(item), type, goalIndex);

    const Vec3 start(Vec2(item->Position()), 0);
    const Vec3 end(Vec2(icon->Position()), 0);
    const float stagger = flier->IgnoreStagger() ? 0 : TakeStaggerSlot(true);
    // With no side given, the item's place decides: starting at x 3 for an icon at x 1 gives true.
    StartGoalFlight(FlyByItself(flier, {start, end, isLeft.value_or(start.x > end.x), stagger, orderOffset}), type,
                    goalIndex);
}

// Only a flight that waits gives its slot back.
float BoardLogic::TakeStaggerSlot(bool waits) {
    constexpr int kLastSlot = 5;
    constexpr float kSlotTime = 0.05f;
    const int slot = flights.moveGoalsCount++;
    // Slots 0, 1 and 2 wait 0, 0.05 and 0.1 seconds; from slot 5 on the wait stays at 0.25.
    const float wait = waits ? std::min(slot, kLastSlot) * kSlotTime : 0;
    if (wait > 0) Delay(wait, {this, [this] { --flights.moveGoalsCount; }});
    return wait;
}

// Both counts go up before the routines start, and AwaitLanding takes both down again, so the two
// must stay paired.
void BoardLogic::StartGoalFlight(Routine flight, LevelCollectType type, int goalIndex) {
    ++flights.movingGoals;
    AddFlyingCount(type);
    StartRoutine(AwaitLanding(StartRoutine(std::move(flight)), type, goalIndex));
}

// Apart from the flight itself, so that the goal is counted however that ends.
Routine BoardLogic::AwaitLanding(RoutineHandle flight, LevelCollectType type, int goalIndex) {
    // Whoever collected it counts it after this call, and the screen must see that.
    co_await NextFrame();
    co_await flight;
    --flights.movingGoals;
    RemoveFlyingCount(type);
    // Sent last, so that a listener reading the counts finds this flight already taken off.
    ObserverMgr::notifyObserver("LevelUI_RefreshTarget", goalIndex);
}

void BoardLogic::ColorActive(Ref<ElementSprite> colorBall, int doubleType) {
    if (!isOneOnOneActive) return;
    const int cells = int(std::ranges::count_if(MapGridU::MapElementGridArr(), &MapGrid::isInMapNotNullGrid));
    // A negative doubleType gives no energy; 2 on a board of 60 live cells gives 120.
    const int energy = std::max(doubleType, 0) * cells;
    GameMgr::oneOnOneEnergyCountInOneLevel += energy;
    ShowOneOnOneEnergy(colorBall, energy);
}

void BoardLogic::ColorShowLine(Ref<ElementSprite> target) {
    if (!isOneOnOneActive) return;
    ++GameMgr::oneOnOneEnergyCountInOneLevel;
    AddOneOnOneEnergy(target, 1);
}

void BoardLogic::ColorEnd(Ref<ElementSprite> colorBall) {
    if (isOneOnOneActive) HideOneOnOneEnergy(colorBall);
}

// The one-on-one race shows its own energy instead.
void BoardLogic::ShowCollectItemAni(int elementIndex, int count) {
    if (!isOneOnOneActive) ShowEventCollect(elementIndex, count);
}
