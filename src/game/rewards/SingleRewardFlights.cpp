// Where a reward cell flies, and how: each flight ends by hiding the cell, calling back and announcing the arrival,
// also when there is nowhere to fly.
#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/core/Lists.h"
#include "engine/core/Random.h"
#include "engine/render/Canvas.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "game/core/BezierU.h"
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"
#include "game/core/ItemU.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/StringEx.h"
#include "game/core/sound/AudioMgr.h"
#include "game/home/MainScene.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/level/flow/end/MilestoneAlert.h"
#include "game/profile/UserAvatar.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/SingleReward.h"
#include "game/rewards/flight/FlyAnimU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

namespace {

using BezierU::CalculateCubicBezierPoint;

constexpr std::string_view kFlyCoinText = "Assets/Res/Prefabs/UI/MainScene/Reward/FlyCoinText";
constexpr std::string_view kProfileHit = "Assets/Res/Effects/Particle/UI/MainScene/ProfileCollectParticle_Hit";
// FlyStarToTarget loads these one after the other. The first is destroyed on landing, the second
// is left to linger, so their order matters.
constexpr std::string_view kStarTrails[] = {"Assets/Res/Effects/Particle/UI/MainScene/StarCollectParticle_Trial3",
                                            "Assets/Res/Effects/Particle/UI/MainScene/StarCollectParticle_Trial4"};
constexpr std::string_view kLifeBarTarget = "FlyTarget_LifeBar";
// The copies start 0.1 s apart, so the tenth leaves 0.9 s after the first. The same number divides
// the reward into shares.
constexpr int kCoinCopies = 10;
constexpr int kAboveLayers = 101;

// For a profile item the count is no quantity: GetProfileItemType reads the kind of item from it,
// so callers pass itemNumValue here.
bool IsBadge(int itemId, int count) {
    return itemId == ItemId::Item_ProfileItem && RewardU::GetProfileItemType(count) == ProfileItemType::Badge;
}

bool FliesToButton(int itemId) {
    using enum ItemId;
    return IsAnyOf(itemId, Item_MedicalKit, Item_MergeGift, Item_ProfileItem, Item_BpProfileItem, Item_BpTeamItem);
}

// Swaps the depth of a point. Given the cell's z, it keeps a flight in the cell's own plane; given
// 0 on a difference, it keeps depth out of the swing.
Vec3 Flat(Vec3 point, float z) { return {point.x, point.y, z}; }

// A canvas of its own lifts the cell over every layer for the flight.
Ref<Node> LiftAbove(Ref<Node> cell) {
    // The root is looked up before the cell gets a canvas of its own, so the order is taken from
    // what the cell stands under. Under a root of order 5 the cell gets 106; with no root, 101.
    const Ref<Canvas> under = Canvas::RootOf(*cell);
    const Ref<Canvas> lift = cell->AddComponent<Canvas>();
    lift->SetOverrideSorting(true);
    lift->SetSortingOrder((under ? under->SortingOrder() : 0) + kAboveLayers);
    // The cell is handed back as a marker: ArrivePlain removes the canvas from the node it is
    // given, and an empty Ref means that none was added.
    return cell;
}

// Tells the home screen which item landed. The ladder item has its own sound and takes the target
// along, a life goes to the life bar, and other props are reported by id to the level button.
void AnnounceProp(int itemId, Ref<Node> target) {
    if (itemId == ItemId::Item_LadderItem) {
        AudioMgr::PlaySound("MainScene/BP_Prop_Hit");
        return ObserverMgr::notifyObserver("MainSceneUI_FlyToBtn", int(ItemId::Item_LadderItem), target);
    }
    AudioMgr::PlaySound("MainScene/SFX_PropFlyButton");
    if (itemId == ItemId::Life) return ObserverMgr::notifyObserver("MainSceneUI_FlyToLifeBar");
    ObserverMgr::notifyObserver("MainSceneUI_FlyToLevelBtn", itemId);
}

}

// Starts from a clean state, so a cell that is dressed again can't fly to its former target. When
// nothing is found the target stays null, and the flights then call back without moving.
void SingleReward::FindTarget() {
    target = nullptr;
    _isMainUIRootHide = false;
    if (GameMgr::isInLevelScene) return FindLevelTarget();
    const Ref<MainScene> home = MainScene::Instance();
    if (!home || !home->HomeScreenRoot()) return;
    // The activity's life shares the life bar, so it asks for the target of a plain life, and the
    // check for a hidden bar below covers it too.
    const int asked = itemId == ItemId::Item_ActivityMaxLife_3 ? int(ItemId::Life) : itemId;
    target = home->RewardTarget(asked);
    // While another tab shows, the bars are hidden and a life flies like any prop to the home tab.
    if (target && asked == ItemId::Life) _isMainUIRootHide = target->Name() != kLifeBarTarget;
    // A badge lands where the avatar wears it, not on the head.
    if (IsBadge(itemId, itemNumValue) && home->mainSceneUI && home->mainSceneUI->playerHeadBtn &&
        target == home->mainSceneUI->playerHeadBtn->node)
        if (const Ref<UserAvatar> avatar = home->mainSceneUI->playerAvatar; avatar && avatar->badgeTrans)
            target = avatar->badgeTrans;
}

// In a level only coins fly, into a copy of the coin bar that the first coin cell opens.
void SingleReward::FindLevelTarget() {
    if (itemId != ItemId::GoldCoin) return;
    const Ref<TempGetFlyCoinAlert> bar = UIMgr::Instance()->GetAlert<TempGetFlyCoinAlert>(TempGetFlyCoinAlert::kKey);
    // A copy looks for the bar that the Normal cell opened. With no bar open its target stays
    // null, and FlyCoinToTarget calls back at once.
    if (curRewardType == SingleRewardType::CoinClone) {
        if (bar) target = bar->GetFlyTargetTransform();
        return;
    }
    if (curRewardType != SingleRewardType::Normal) return;
    const int coins = itemNumValue;
    // With the bar already open, this cell's coins are handed to it instead of opening a second
    // one. The Normal cell gets no target itself, as FlyCoin sends copies and they find theirs.
    if (bar) return bar->DoShow(coins);
    // The callback holds the count by value and not the cell, so it doesn't matter whether the
    // cell still exists when the bar has opened.
    UIMgr::Instance()->ShowAlert<TempGetFlyCoinAlert>(TempGetFlyCoinAlert::kKey,
                                                      Unowned([coins](Ref<TempGetFlyCoinAlert> opened) {
                                                          if (opened) opened->DoShow(coins);
                                                      }),
                                                      {.openAnimation = 0, .showBlackBgType = kNoMask});
}

void SingleReward::RewardFly() {
    using enum ItemId;
    // _isMainUIRootHide is set only when a target was found, which is why the prop flight can be
    // entered here without the null check that FlyPropToTarget makes.
    if (itemId == Life || itemId == Item_ActivityMaxLife_3)
        return _isMainUIRootHide ? FlyPropToTarget_NotBox() : FlyLifeToTarget();
    if (itemId == GoldCoin) {
        if (curRewardType == SingleRewardType::CoinClone) return FlyCoinToTarget();
        // A Normal coin cell doesn't travel: the routine fades it out and sends copies, each
        // dressed as CoinClone, and these take the branch above.
        StartRoutine(FlyCoin());
        return;
    }
    if (itemId == Star) return FlyStarToTarget();
    if (FliesToButton(itemId)) return FlyPropToBtnTarget();
    FlyPropToTarget();
}

void SingleReward::BoxClicked() {
    constexpr float kPause = 0.15f;
    ShowBoxFace(false); // the item flies off its tile
    Delay(node, kPause, {this, &SingleReward::RewardFly});
}

// The one null check for both prop flights, which read the target's position straight away. A new
// caller of either must make sure of a target first.
void SingleReward::FlyPropToTarget() {
    if (target) {
        if (IsAnyOf(curRewardType, SingleRewardType::Box, SingleRewardType::CardBoxReward))
            return FlyPropToTarget_IsBox();
        return FlyPropToTarget_NotBox();
    }
    // With nowhere to fly, the callback and the notice go out within this same call and without
    // the landing sound, so whoever waits for the reward still goes on.
    flyCallback();
    if (itemId == ItemId::Life) return ObserverMgr::notifyObserver("MainSceneUI_FlyToLifeBar");
    if (itemId == ItemId::Item_LadderItem)
        return ObserverMgr::notifyObserver("MainSceneUI_FlyToBtn", int(ItemId::Item_LadderItem), Ref<Node>());
    ObserverMgr::notifyObserver("MainSceneUI_FlyToLevelBtn", itemId);
}

void SingleReward::ArrivePlain(Ref<Node> addedCanvas) {
    node->SetActive(false);
    // The canvas is removed on landing, or a cell shown again would still be drawn above the other
    // layers.
    if (addedCanvas)
        if (const Ref<Canvas> lift = addedCanvas->GetComponent<Canvas>()) Destroy(lift);
    flyCallback();
    AnnounceProp(itemId, target);
}

// Draws back and then shoots at the target, following it if it moves. The stages are the optional
// pop, the delay, and 0.8 s of flight.
void SingleReward::FlyPropToTarget_NotBox() {
    constexpr float kFlight = 0.8f, kPop = 0.47f, kEndScaleTime = 0.4f;
    const Vec3 start = node->Position();
    const Vec3 end = Flat(target->Position(), start.z);
    // The control point lies behind the start, on the line from the target: from (0, 0) to (10, 5)
    // it is (-4, -2). This makes the cell back away first.
    const Vec3 swing = start + Flat(start - end, 0) * 0.4f;
    const Ref<Node> lifted = itemId == ItemId::Item_LadderItem ? LiftAbove(node) : Ref<Node>();
    root->SetActive(true);
    animator->SetTrigger("idle");
    // Read before the pop sets the scale to 0.24, or the shrinking in flight would be reckoned
    // from that tiny size.
    const float s0 = node->LocalScale().x;
    const bool pops = isBirthScale && isNormal;
    const bool endsScaled = useEndScale;
    // Shared by the two lambdas below. Once the end scale's tween has started, the flight must
    // stop writing the scale, or both would set it in the same frames.
    const auto scaleTaken = std::make_shared<bool>(false);

    Tween flight = Tween::Sequence();
    // These steps add up to 0.12 + 0.08 + 0.07 + 0.05 + 0.15 = 0.47 s, which is kPop. Change them
    // together, as the end scale's start is reckoned from it.
    if (pops) {
        node->SetLocalScale(0.24f);
        flight.Append(Tween::Scale(node, 1.2f, 0.12f))
            .Append(Tween::Scale(node, 0.89f, 0.08f))
            .Append(Tween::Scale(node, 1.04f, 0.07f))
            .Append(Tween::Scale(node, 1, 0.05f))
            .AppendInterval(0.15f);
    }
    if (curDelay > 0) flight.AppendInterval(curDelay);
    // The capture makes its own, writable copy of the end point. While the target exists the point
    // is refreshed at each step; if the target goes away, the last known point is used.
    const auto place = [this, start, swing, end = Vec3(end), target = target, s0, scaleTaken](float t) mutable {
        if (target) end = Flat(target->Position(), start.z);
        node->SetPosition(CalculateCubicBezierPoint(t, start, swing, end));
        // From a scale of 1 the cell shrinks to 0.86 at t = 0.7 and stays there, since 1 - 0.2
        // would go below the floor.
        if (!*scaleTaken) node->SetLocalScale(std::max(0.86f, s0 - 0.2f * t));
    };
    // InQuint holds the cell back and then rushes it: halfway through the time, t is only about
    // 0.03.
    flight.Append(Tween::Float(0, 1, kFlight, {this, place}).SetEase(Ease::InQuint));
    if (endsScaled) {
        // Timed so that the scaling ends with the flight. With the pop and no delay it starts at
        // 0.47 + 0.4 = 0.87 s and ends at 1.27 s, just as 0.47 + 0.8 does.
        const float at = (pops ? kPop : 0) + std::max(0.f, curDelay) + kEndScaleTime;
        flight.Insert(
            at, Tween::Scale(node, endScale, kEndScaleTime).OnStart(Unowned([scaleTaken] { *scaleTaken = true; })));
    }
    flight.AppendCallback({this, [this, lifted] { ArrivePlain(lifted); }}).SetTarget(node);
}

// Unlike the other prop flight, this one has no pop and no end scale, and it aims at the place
// where the target stood at the start.
void SingleReward::FlyPropToTarget_IsBox() {
    constexpr float kFlight = 0.8f;
    const Ref<Node> lifted = itemId == ItemId::Item_LadderItem ? LiftAbove(node) : Ref<Node>();
    const Vec3 start = node->Position(), end = Flat(target->Position(), start.z);
    // The factors for x and y differ, so the path bends instead of running along one line: from
    // (0, 0) to (10, 10) the control point is (-6, -5).
    const Vec3 swing{start.x + (start.x - end.x) * 0.6f, start.y + (start.y - end.y) * 0.5f, start.z};
    root->SetActive(true);
    animator->SetTrigger("idle");
    const auto place = [this, start, swing, end](float t) {
        node->SetPosition(CalculateCubicBezierPoint(t, start, swing, end));
        // Counted from 1 and not from the cell's present scale, so a cell of another size jumps to
        // 1 as the flight begins and lands at 0.8.
        node->SetLocalScale(1 - 0.2f * t);
    };
    Tween flight = Tween::Sequence();
    if (curDelay > 0) flight.AppendInterval(curDelay);
    flight.Append(Tween::Float(0, 1, kFlight, {this, place}).SetEase(Ease::InQuint))
        .AppendCallback({this, [this, lifted] { ArrivePlain(lifted); }})
        .SetTarget(node);
}

void SingleReward::FlyPropToBtnTarget() {
    // Equals the two scale steps at the end, 0.46666667 + 0.31666666. The arrival hangs on those
    // steps and not on the movement, so the sums must stay equal or the cell is hidden too early
    // or too late.
    constexpr float kFlight = 0.78333336f;
    if (!target) {
        flyCallback();
        return ObserverMgr::notifyObserver("MainSceneUI_FlyToBtn", itemId, Ref<Node>());
    }
    const bool isProfile = itemId == ItemId::Item_ProfileItem;
    // The load is started with an empty callback, as this flight does nothing with the effect
    // itself.
    if (isProfile) ResU::LoadAssetByLocation<Template>(kProfileHit, {});
    // Other profile items land just below the head's middle; a badge on its own point.
    const bool belowHead = isProfile && !IsBadge(itemId, itemNumValue);
    // The offset of 60 is in the target's own space, so it follows the target's scale and
    // rotation. The same function gives the first aim and each later one.
    const auto aim = [belowHead](Ref<Node> at) {
        return belowHead ? at->TransformPoint(Vec3(0, -60, 0)) : at->Position();
    };
    const Vec3 start = node->Position(), end = Flat(aim(target), start.z);
    const Vec3 swing = start + Flat(start - end, 0) * 0.4f;
    root->SetActive(true);
    animator->SetTrigger("idle");
    const auto place = [this, start, swing, end = Vec3(end), target = target, aim](float t) mutable {
        if (target) end = Flat(aim(target), start.z);
        node->SetPosition(CalculateCubicBezierPoint(t, start, swing, end));
    };
    Tween::Float(0, 1, kFlight, {this, place}).SetEase(Ease::InQuint).SetTarget(node);
    const auto arrive = [this] {
        node->SetActive(false);
        flyCallback();
        ObserverMgr::notifyObserver("MainSceneUI_FlyToBtn", itemId, target);
        AudioMgr::PlaySound("MainScene/SFX_PropFlyButton");
    };
    Tween::Sequence()
        .Append(Tween::Scale(node, 1.4f, 0.46666667f))
        .Append(Tween::Scale(node, 0.6f, 0.31666666f))
        .AppendCallback({this, arrive})
        .SetTarget(node);
}

void SingleReward::FlyLifeToTarget() {
    if (!target) {
        flyCallback();
        return ObserverMgr::notifyObserver("MainSceneUI_FlyToLifeBar");
    }
    // Ends 0.7 units below the target's origin, at the cell's own depth. The point is taken once,
    // so this flight doesn't follow a moving bar.
    const Vec3 end{target->Position().x, target->Position().y - 0.7f, node->Position().z};
    root->SetActive(true);
    const auto arrive = [this] {
        node->SetActive(false);
        flyCallback();
        ObserverMgr::notifyObserver("MainSceneUI_FlyToLifeBar");
        AudioMgr::PlaySound("MainScene/SFX_PropFlyButton");
    };
    Tween flight = Tween::Sequence();
    // With birth scale the cell swells to 1.5 and shrinks to 0.65 on the way, after a pop if it is
    // normal. Without it the cell keeps its size, and only then is curDelay waited for.
    if (isBirthScale) {
        if (isNormal) {
            node->SetLocalScale(0.24f);
            flight.Append(Tween::Scale(node, 1.632f, 0.12f))
                .Append(Tween::Scale(node, 1.224f, 0.08f))
                .Append(Tween::Scale(node, 1.44f, 0.07f))
                .Append(Tween::Scale(node, 1.2f, 0.07f))
                .AppendInterval(0.12f);
        }
        // The joined scaling runs beside the move and lasts just as long: 0.38 + 0.27 = 0.65 s.
        flight.Append(Tween::Move(node, end, 0.65f).SetEase(Ease::InSine))
            .Join(Tween::Sequence().Append(Tween::Scale(node, 1.5f, 0.38f)).Append(Tween::Scale(node, 0.65f, 0.27f)));
    } else {
        if (curDelay > 0) flight.AppendInterval(curDelay);
        flight.Append(Tween::Move(node, end, 0.65f).SetEase(Ease::InSine));
    }
    flight.AppendCallback({this, arrive}).SetTarget(node);
}

// The star waits for both trails to be answered for, loaded or not, before it flies. They load in
// a chain: the first one's callback asks for the second, whose callback starts the flight.
void SingleReward::FlyStarToTarget() {
    if (!target) {
        flyCallback();
        return ObserverMgr::notifyObserver("MainSceneUI_FlyToStarBar");
    }
    if (isNormal) node->SetLocalScale(0.17f);
    const Ref<Node> parent = node->Parent();
    if (DeviceU::IsLowDevice() || !parent) return FlyStarWithTrails({}, {});
    // Each trail that does not come is left out; the star flies all the same.
    const auto trail = [this](Ref<Node> made) {
        if (!made) return made;
        made->SetPosition(node->Position());
        // As first sibling the trail is drawn behind the star.
        made->SetAsFirstSibling();
        made->SetActive(true);
        return made;
    };
    const auto second = [this, trail](Ref<Node> first, const std::string& path, Ref<Node> made) {
        // A trail that failed is released here, since the arrival releases only those that came.
        // Each path is thus given back once.
        if (!made) ResU::UnloadAsset(path);
        FlyStarWithTrails(first, trail(made));
    };
    const auto first = [this, parent, trail, second](const std::string& path, Ref<Node> made) {
        if (!made) ResU::UnloadAsset(path);
        const Ref<Node> kept = trail(made);
        // The lambda carries the first trail, which may be null, over to the second one's
        // callback.
        ResU::Instantiate(kStarTrails[1], parent,
                          {this, [kept, second](const std::string& p, Ref<Node> m) { second(kept, p, m); }});
    };
    ResU::Instantiate(kStarTrails[0], parent, {this, first});
}

void SingleReward::FlyStarWithTrails(Ref<Node> firstTrail, Ref<Node> secondTrail) {
    constexpr float kFlight = 0.85f;
    // Loading the trails may have taken a while since the target was checked, so it is checked
    // again. Without one the curve leads back to where the star began.
    const Vec3 start = node->Position(), targetAt = target ? target->Position() : start;
    const Vec2 d = Vec2(start - targetAt);
    // The two control points bulge to the right, more so in height the farther the star has to
    // rise or fall. From (0, 0) to (5, 10) the curve starts at (-0.6, -0.6), with p1 at (3.4, 0.4)
    // and p2 at (7, 7).
    const Vec3 p2{targetAt.x + 2, targetAt.y - 0.3f * std::abs(d.y), start.z};
    const Vec3 start2 = start + Vec3(-0.6f, -0.6f, 0);
    const Vec3 p1{start2.x + 4, start2.y + 0.1f * std::abs(d.y), start.z};
    root->SetActive(true);
    animator->SetTrigger("idle");
    const auto place = [this, start2, p1, p2, end = targetAt, target = target, firstTrail,
                        secondTrail](float t) mutable {
        if (target) end = target->Position();
        node->SetPosition(CalculateCubicBezierPoint(t, start2, p1, p2, end));
        // Over the curve the star shrinks from 1 to 0.4, while its icon makes one full turn. The
        // icon alone is turned, not the cell.
        node->SetLocalScale(1 - 0.6f * t);
        starIconImg->node->SetLocalEulerAngles({0, 0, 360 * t});
        for (const Ref<Node>& trail : {firstTrail, secondTrail})
            if (trail) trail->SetPosition(node->Position());
    };
    const auto arrive = [this, firstTrail, secondTrail] {
        node->SetActive(false);
        if (firstTrail) {
            ResU::UnloadAsset(kStarTrails[0]);
            Destroy(firstTrail);
        }
        // The second trail stays for 1.5 s after landing so that it can fade, and its asset is
        // released at 3 s, well after the trail that uses it is destroyed.
        if (secondTrail) {
            Delay(node, 1.5f, {secondTrail, [secondTrail] { Destroy(secondTrail); }});
            Delay(3.0f, Unowned([] { ResU::UnloadAsset(kStarTrails[1]); }));
        }
        flyCallback();
        ObserverMgr::notifyObserver("MainSceneUI_FlyToStarBar");
    };
    // Runs as a step of the sequence just before the curve, so the 0.45 s count from the start of
    // the curve and the sound comes about halfway along its 0.85 s.
    const auto sound = [this] {
        Delay(node, 0.45f, Unowned([] { AudioMgr::PlaySound("MainScene/Star_Collect", false, true); }));
    };
    Tween::Sequence()
        .Append(Tween::Scale(node, 1.15f, 0.12f))
        .Append(Tween::Scale(node, 0.86f, 0.08f))
        .Append(Tween::Scale(node, 1, 0.08f).SetEase(Ease::InOutQuint))
        .AppendInterval(0.08f)
        .Append(Tween::Move(node, start2, 0.083333336f))
        .AppendCallback({this, sound})
        .Append(Tween::Float(0, 1, kFlight, {this, place}).SetEase(Ease::InQuad))
        .AppendCallback({this, arrive})
        .SetTarget(node);
}

void SingleReward::FlyCoinToTarget() {
    // For a copy the callback is the one made in MakeCoinCopy, so its share, or the end of the
    // whole flight, is reported even with no bar to fly to.
    if (!target) return flyCallback();
    FlyAnimU::PlayCoinRewardBezierToTarget(
        {node, root, animator, coinSpine, coinShadowSpine}, target,
        {.applyStartPositionJitter = true, .applySpineFadeIn = true, .onArrive = {this, [this] { flyCallback(); }}});
}

// Fades the cell out in place and loads the label for the amount. The cell's node stays active,
// because the copies are timed by it and start from its position.
Routine SingleReward::FlyCoin() {
    animator->SetTrigger("disappear");
    co_await Seconds(0.1f);
    if (canvasGroup) Tween::Fade(canvasGroup, 0, 0.2f);
    const Ref<Node> parent = node->Parent();
    // A label that fails to load is released and passed on as null; the coins fly without it.
    const auto arrived = [this](const std::string& path, Ref<Node> text) {
        if (!text) ResU::UnloadAsset(path);
        ShowFlyCoinTxt(text);
    };
    if (parent) ResU::Instantiate(kFlyCoinText, parent, {this, arrived});
}

void SingleReward::ShowFlyCoinTxt(Ref<Node> text) {
    // Heard over a board that a level has hidden, as the coins' landing is.
    AudioMgr::PlaySound("MainScene/Coin_Collect", false, true);
    // One inactive copy serves as the pattern for all the coins. It is taken while the cell may be
    // fading, so MakeCoinCopy has to set the alpha and the scales again.
    const Ref<Node> copyTemplate = InstantiateInactive(node, node->Parent());
    if (text) text->SetActive(false);
    for (int i = 0; i < kCoinCopies; ++i)
        Delay(node, float(i) * 0.1f, {this, [this, i, text, copyTemplate] { MakeCoinCopy(i, text, copyTemplate); }});
}

void SingleReward::MakeCoinCopy(int index, Ref<Node> text, Ref<Node> copyTemplate) {
    if (!copyTemplate) return;
    const Ref<Node> parent = node->Parent();
    const Ref<SingleReward> copy = Instantiate(copyTemplate, parent)->GetComponent<SingleReward>();
    copy->root->SetLocalScale(1);
    copy->node->SetLocalScale(1);
    copy->node->SetLocalPosition(node->LocalPosition());
    copy->node->SetActive(true);
    if (copy->canvasGroup) copy->canvasGroup->SetAlpha(1);
    // Each new coin joins the same parent, so the label is moved to the top again each time.
    if (text) text->SetAsLastSibling();
    // The last copy has been made by now, so the pattern is no longer needed.
    if (index == kCoinCopies - 1) Destroy(copyTemplate);
    // A random head start, below 0.4 s, keeps the coins from turning in step. The coin and its
    // shadow get the same one, so they stay matched.
    const float phase = float(VisualRandom::Range(0, 23)) / 60;
    for (const auto& [figure, clip] :
         {std::pair{copy->coinSpine, "rotate"}, {copy->coinShadowSpine, "rotate_shadow"}}) {
        figure->Play(clip, true);
        figure->Advance(phase);
    }
    if (!rewardCfg) rewardCfg = RewardConfig{ItemId::GoldCoin, 10};
    // Whole division: for 57 coins the share is 5, and the nine copies before the last report 45
    // together. The last reports no share but the end, so the remainder is not announced here.
    const int share = std::max(0, rewardCfg->rewardCount / kCoinCopies);
    const bool inLevel = GameMgr::isInLevelScene;
    // Copied out of the cell, so that landed needs nothing from it and can run after the cell is
    // gone.
    const Callback<> owner = flyCallback;
    const auto landed = [index, share, inLevel, owner] {
        if (index < kCoinCopies - 1)
            return ObserverMgr::notifyObserver(inLevel ? "TempCoinFlyHit" : "MainSceneUI_FlyToCoinBar", share);
        owner();
        ObserverMgr::notifyObserver(inLevel ? "TempCoinFlyEnd" : "Coin_ShowChange");
    };
    // Must come after the scale, position and activation above, since dressing as CoinClone also
    // starts the flight.
    copy->SetData(*rewardCfg, SingleRewardType::CoinClone, Unowned(landed), 0, true);
    // The label is shown once, with the first coin.
    if (index != 0 || !text) return;

    text->SetLocalPosition(node->LocalPosition());
    text->SetLocalScale(0.3f);
    text->SetActive(true);
    if (const Ref<TextLabelEx> label = text->GetComponentInChildren<TextLabelEx>())
        label->SetTextStr("+" + NumberU::GetHumenReadStr(rewardCfg->rewardCount));
    const Ref<CanvasGroup> fade = text->GetComponent<CanvasGroup>();
    if (fade) fade->SetAlpha(0);
    Tween rise = Tween::Sequence()
                     .Append(Tween::LocalMoveY(text, node->LocalPosition().y + 140, 1.9166666f))
                     .Join(Tween::Scale(text, 1, 0.4f));
    // The label is fully seen at 0.93 s and starts to fade at 1.52 s. The fade ends at about 2.02
    // s, later than the rise, and so puts off the clean-up below until the label has vanished.
    if (fade) rise.Join(Tween::Fade(fade, 1, 0.93333334f)).Insert(1.5166667f, Tween::Fade(fade, 0, 0.5f));
    rise.AppendCallback(Unowned([text] {
            if (text) Destroy(text);
            // Gives back the load made in FlyCoin, after the label that uses it is destroyed.
            ResU::UnloadAsset(kFlyCoinText);
        }))
        .SetTarget(text);
}
