/*
 * Moves a reward from the window that shows it to its button or bar on the home screen, and tells
 * the screen when it lands. Collect looks up the target, sends the node along a curve with
 * FlyPropToTarget, and on landing runs the caller's callback before the observers are notified.
 * CollectCoin takes another way: it creates a fresh reward cell and hands the callback to that
 * cell. Where a target or a cell is missing, the callback still runs, at once, so a waiting caller
 * goes on.
 */
#include "game/rewards/flight/RewardCollectU.h"

#include "engine/render/Canvas.h"
#include "engine/tween/Tween.h"
#include "game/core/BezierU.h"
#include "game/core/GameMgr.h"
#include "game/core/ItemU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/sound/AudioMgr.h"
#include "game/home/MainScene.h"
#include "game/resources/ResU.h"
#include "game/rewards/SingleReward.h"
#include "game/ui/windows/UIMgr.h"

namespace {

// A profile item also passes the node it flew to, the other boosters just their id, and a life
// nothing.
void AnnounceLanding(ItemId itemId, Ref<Node> target) {
    if (itemId == ItemId::Life)
        ObserverMgr::notifyObserver("MainSceneUI_FlyToLifeBar");
    else if (itemId == ItemId::Item_ProfileItem)
        ObserverMgr::notifyObserver("MainSceneUI_FlyToBtn", itemId, target);
    else
        ObserverMgr::notifyObserver("MainSceneUI_FlyToLevelBtn", itemId);
}

// Returns null after logging when the current scene has no screen to hold the coins.
Ref<Node> SceneCoinContainer() {
    if (GameMgr::isInLevelScene) {
        if (const auto canvas = UIMgr::Instance()->GetCanvas(UIOrder::SceneLevelAlert)) return canvas->node;
        DebugEx::LogError("缺少飞奖励容器1");
        return nullptr;
    }
    const Ref<Node> root = MainScene::Instance() ? MainScene::Instance()->HomeScreenRoot() : nullptr;
    if (!root) DebugEx::LogError("缺少飞奖励容器2");
    return root;
}

}

namespace RewardCollectU {

Ref<Node> GetTarget(ItemId itemId) {
    if (GameMgr::isInLevelScene || !MainScene::Instance()) return nullptr;
    return MainScene::Instance()->RewardTarget(itemId);
}

void Collect(Ref<Node> obj, ItemId itemId, float fromSize, Callback<> callback) {
    const Ref<Node> target = GetTarget(itemId);
    const bool isProfileItem = itemId == ItemId::Item_ProfileItem;
    const bool canFly =
        isProfileItem || itemId == ItemId::Life || itemId == ItemId::Item_SuperColor || ItemU::IsBoosterItem(itemId);
    // A level scene has no target, so a call made there ends here too: the node is hidden and the
    // callback runs without a flight.
    if (!target || !canFly) {
        DebugEx::LogErrorFormat(
            target ? "存在未实现的飞奖励类型！itemId:{0}" : "RewardCollectU ItemId:{0} target == null", int(itemId));
        obj->SetActive(false);
        return callback();
    }
    if (isProfileItem)
        ResU::LoadAssetByLocation<Template>("Assets/Res/Effects/Particle/UI/MainScene/ProfileCollectParticle_Hit", {});
    // The node may be destroyed during the flight, so it is checked again before it is hidden.
    const auto land = [=] {
        if (obj) obj->SetActive(false);
        AudioMgr::PlaySound("MainScene/SFX_PropFlyButton");
        callback();
        AnnounceLanding(itemId, target);
    };
    FlyPropToTarget(obj, target, {0, isProfileItem ? -60 : 0}, fromSize, itemId == ItemId::Life ? 0.65f : 0.86f,
                    Unowned(land));
}

void CollectCoin(Vec3 position, int coinCount, Ref<Node> content, Callback<> callback) {
    const auto start = [=](const std::string&, Ref<Node> cell) {
        if (!cell) return callback();
        cell->SetLocalScale(1);
        cell->SetPosition(position);
        cell->SetActive(true);
        // From here the cell has the callback, and this function does not call it again.
        cell->GetComponent<SingleReward>()->SetData({ItemId::GoldCoin, coinCount}, SingleRewardType::Normal, callback,
                                                    0, true);
    };
    ResU::Instantiate("Assets/Res/Prefabs/UI/MainScene/Reward/SingleRewardPrefab",
                      content ? content : SceneCoinContainer(), Unowned(start));
}

// Both nodes must exist at the call, and `fromSize` must not be zero, since it is a divisor.
void FlyPropToTarget(Ref<Node> obj, Ref<Node> target, Vec2 targetInnerOffset, float fromSize, float endScale,
                     Callback<> callback) {
    constexpr float kReferenceSize = 300;
    const float sizeFactor = kReferenceSize / fromSize, startScale = obj->LocalScale().x;
    const Vec3 start = obj->Position();
    const Vec2 aim(target->TransformPoint(Vec3(targetInnerOffset, 0)));
    // The control point lies behind the start, away from the target: from (0, 0) towards (100,
    // 200) it is (-40, -80), so the node first draws back.
    const Vec3 windUp = start + Vec3(Vec2(start) - aim, 0) * 0.4f;

    const auto place = [=, end = aim](float t) mutable {
        // The end is read anew at each step to follow a target that moves; if the target goes, the
        // last known point stays.
        if (target) end = Vec2(target->Position());
        obj->SetPosition(BezierU::CalculateCubicBezierPoint(t, start, windUp, Vec3(end, start.z)));
        // At `fromSize` 300, a start scale of 1 and `endScale` 0.86, the scale is 0.9 at t = 0.5
        // and holds at 0.86 from t = 0.7.
        obj->SetLocalScale(std::max(startScale - 0.2f * t / sizeFactor, sizeFactor * endScale));
    };
    Tween::Float(0, 1, 0.8f, {obj, place}).SetEase(Ease::InQuint).OnComplete(std::move(callback));
}

}
