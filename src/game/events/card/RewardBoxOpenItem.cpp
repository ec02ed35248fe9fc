/*
 * Shows a reward box from its flight to the moment its rewards leave for their bars. Init sorts a
 * copy of the rewards, starts loading a hidden cell for each and loads the box; the landing then
 * reports through _initCallback, or a failure through _failedCallback. OpenRewardBox plays the
 * opening and pops the cells, and FlyItems later sends them off. Cells keep the index of their
 * reward in singleRewardList, with null for one that has not loaded, so each later step has to
 * check for null. OpenCardPack is another way out, which hands the rewards to the pack window.
 */
#include "game/events/card/RewardBoxOpenItem.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/core/Format.h"
#include "engine/scene/Delay.h"
#include "engine/tween/Tween.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/DeviceU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/WaitForSecondsU.h"
#include "game/core/nodes/NodeEx.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/events/card/OpenCardPackAlert.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/SingleReward.h"
#include "game/rewards/flight/FlyRewardAnimU.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(RewardBoxOpenItem, REQUIRED(rewardBoxLayer), REQUIRED(giftBoxMask));

namespace {

constexpr std::string_view kArrivalHit = "Assets/Res/Effects/Particle/UI/MainScene/CoinCollectParticle_Hit";
constexpr float kFlightTime = 0.35f;
constexpr float kPopGap = 0.08f;
// Used only to time the callback when the last cell is missing; it does not set the speed of the
// pop itself.
constexpr float kPopTime = 0.33f;

}

void RewardBoxOpenItem::SortRewards(RewardConfigSet& rewards) { FlyRewardAnimU::SortRewards(rewards); }

void RewardBoxOpenItem::Init(const std::string& rewardBoxName, const RewardConfigSet& rewards, Callback<> initCallback,
                             Vec3 givenStart, bool banner, Callback<> failedCallback) {
    needRewardBanner = banner;
    rewardConfigSet = rewards;
    SortRewards(rewardConfigSet);
    // Needs the banner flag and the sorted rewards set above: the cells take their order from the
    // one and their type from the other.
    PreInstantiate();
    _initCallback = std::move(initCallback);
    _failedCallback = std::move(failedCallback);
    const std::string path = std::string(kBoxFolder) + rewardBoxName;
    if (rewardBoxName.empty() || !ResU::Exists(path)) {
        // Without its box the window would wait for a landing that never comes.
        DebugEx::LogError(Format("RewardBoxOpenItem: 宝箱模板不存在 Path:{0}", path));
        return _failedCallback();
    }
    ResU::Instantiate(path, rewardBoxLayer, {this, [this, givenStart](const std::string& p, Ref<Node> box) {
                                                 OnBoxArrived(p, box);
                                                 // OnBoxArrived leaves the skeleton null when it has
                                                 // reported a failure, so the flight does not start
                                                 // and _initCallback does not run as well.
                                                 if (rewardBoxSpineAni) StartRoutine(FlyRewardBoxAni(givenStart));
                                             }});
}

void RewardBoxOpenItem::OnBoxArrived(const std::string& path, Ref<Node> box) {
    if (!box) {
        ResU::UnloadAsset(path);
        return _failedCallback();
    }
    AddNeedUnloadPath(path);
    rewardBoxSpineAni = box->GetComponent<Skeleton>();
    // The skeleton may sit on the box's root or on a child, even an inactive one.
    if (!rewardBoxSpineAni) rewardBoxSpineAni = box->GetComponentInChildren<Skeleton>(true);
    if (!rewardBoxSpineAni) {
        Destroy(box);
        return _failedCallback();
    }
    box->SetLocalScale(1);
}

void RewardBoxOpenItem::PreInstantiate() {
    const int n = rewardConfigSet.Count();
    pendingCells = n;
    // Sized up front, because cells may arrive in any order and each writes to its own slot.
    singleRewardList.assign(size_t(n), nullptr);
    AddNeedUnloadPath(RewardU::kSingleRewardPath);
    for (int i = 0; i < n; ++i) {
        const RewardConfig reward = rewardConfigSet.rewardConfigList[size_t(i)];
        const auto arrived = [this, i, reward](const std::string& path, Ref<Node> made) {
            --pendingCells;
            if (!made) return ResU::UnloadAsset(path);
            made->SetLocalPosition(Vec3(endPos, 0));
            made->SetLocalAngle(0);
            const Ref<SingleReward> cell = made->GetComponent<SingleReward>();
            // A prefab without the component is dropped and its slot stays null, just like a
            // failed load.
            if (!cell) return Destroy(made);
            cell->SetData(reward, needRewardBanner ? SingleRewardType::CardBoxReward : SingleRewardType::Box, {}, 0,
                          true);
            // Hidden until PopRewards gets to it; only the root inside is switched off, the cell's
            // own node stays active.
            cell->root->SetActive(false);
            singleRewardList[size_t(i)] = cell;
        };
        ResU::Instantiate(RewardU::kSingleRewardPath, rewardBoxLayer, {this, arrived});
    }
}

Routine RewardBoxOpenItem::FlyRewardBoxAni(Vec3 givenStart) {
    const Ref<Node> box = rewardBoxSpineAni->node;
    box->SetLocalScale(0);
    co_await NextFrame();
    // Back to full size before InverseTransformPoint is used below, since a node scaled to 0 has
    // no inverse transform.
    box->SetLocalScale(1);
    Delay(node, 0.6f, {this, [] { AudioMgr::PlaySound("MainScene/Area_Chest_Fly_Land"); }});
    NodeU::MoveToNewParentAndCorrectPos(box, rewardBoxLayer);
    const int n = rewardConfigSet.Count();
    // The list starts with the height for one reward, but one reward, like none or more than the
    // maximum, gets -200; two rewards read entry 1.
    posY = n >= 2 && n <= RewardU::kMaxChestRewards ? RewardU::boxPosYList[size_t(n - 1)] : -200;
    endPos = {0, posY};
    // A start within a hair of the origin means that none was given. With posY at -200 the box
    // then sets out from (-400, -500).
    if (givenStart.x * givenStart.x + givenStart.y * givenStart.y + givenStart.z * givenStart.z < 1e-10f)
        startPos = {-400, posY - 300};
    else
        startPos = Vec2(box->InverseTransformPoint(givenStart));
    box->SetLocalPosition(Vec3(startPos, 0));
    box->SetLocalScale(0.55f);
    // Behind its siblings, so the cells are drawn over the box. The hit effect, when it loads,
    // goes behind the box in turn.
    box->SetAsFirstSibling();
    if (DeviceU::IsHighDevice()) {
        // Copied, because the effect may finish loading later and should mark where the flight
        // began.
        const Vec2 at = startPos;
        ResU::Instantiate(kArrivalHit, rewardBoxLayer, {this, [this, at](const std::string& path, Ref<Node> hit) {
                                                            if (!hit) return ResU::UnloadAsset(path);
                                                            AddNeedUnloadPath(path);
                                                            hit->SetLocalPosition(Vec3(at, 0));
                                                            hit->SetLocalScale(1);
                                                            hit->SetAsFirstSibling();
                                                        }});
    }
    // A quadratic curve with its control point 200 above a quarter of the two ends' sum. From
    // (-400, -500) to (0, -200) the bend is (-100, 25), and halfway through the box is at (-150,
    // -162.5).
    const Vec2 from = startPos, to = endPos, bend = (startPos + endPos) * 0.25f + Vec2(0, 200);
    Tween::Float(0, 1, kFlightTime,
                 {box,
                  [box, from, to, bend](float t) {
                      const Vec2 p = (1 - t) * (1 - t) * from + 2 * t * (1 - t) * bend + t * t * to;
                      box->SetLocalPosition(Vec3(p, 0));
                  }})
        .SetTarget(box);
    Tween::Scale(box, 1, 0.32f);
    co_await Seconds(kFlightTime);
    // The callback runs first, so "active" starts after whatever the callback does to the
    // skeleton.
    _initCallback();
    rewardBoxSpineAni->Play("active", true);
}

// False until a box with a skeleton has arrived, and it stays false when loading failed.
bool RewardBoxOpenItem::HasBox() const { return bool(rewardBoxSpineAni); }

Ref<Node> RewardBoxOpenItem::GetBoxNode() const { return rewardBoxSpineAni ? rewardBoxSpineAni->node : nullptr; }

Ref<Animator> RewardBoxOpenItem::GetRewardBoxAnimator() const {
    return rewardBoxSpineAni ? rewardBoxSpineAni->node->GetComponent<Animator>() : nullptr;
}

void RewardBoxOpenItem::OpenRewardBox(Callback<> boxOpenedCallback) {
    _boxOpenedCallback = std::move(boxOpenedCallback);
    AudioMgr::PlaySound("MainScene/Area_Chest_Open");
    if (rewardBoxSpineAni) {
        rewardBoxSpineAni->PlayThenLoop("Open", "light");
        // A second copy of the box goes under giftBoxMask, at the same world position so that the
        // two line up, and plays its own animation, "Open_1".
        const Ref<Node> copy = Instantiate(rewardBoxSpineAni->node, giftBoxMask);
        copy->SetPosition(rewardBoxSpineAni->node->Position());
        rewardBoxSpineAniMask = copy->GetComponent<Skeleton>();
        if (rewardBoxSpineAniMask) rewardBoxSpineAniMask->Play("Open_1");
    }
    // Runs without a box too, so the rewards still pop and the callback still comes.
    Delay(node, 0.21f, {this, &RewardBoxOpenItem::PopRewards});
}

// Each cell pops to its place in turn; the last one that came calls back, so a cell that failed to load does not
// leave the window waiting.
void RewardBoxOpenItem::PopRewards() {
    std::vector<int> present;
    for (int i = 0; i < int(singleRewardList.size()); ++i)
        if (singleRewardList[size_t(i)]) present.push_back(i);
    const Callback<> opened = _boxOpenedCallback;
    if (present.empty()) return opened();
    // Cells are handed over with their original index, so the final one can report the end only if
    // it loaded.
    const bool lastIsThere = present.back() == rewardConfigSet.Count() - 1;
    for (const int i : present) {
        const Ref<SingleReward> cell = singleRewardList[size_t(i)];
        // The delay follows the index, not the place among the loaded cells, so a missing cell
        // leaves a gap of 0.08 seconds. The rewards are copied into the call.
        Delay(node, float(i) * kPopGap, Unowned([rewards = rewardConfigSet, cell, i, opened] {
                  FlyRewardAnimU::ShowBoxRewards(rewards, cell, i, opened);
              }));
    }
    // Stands in for the missing last cell. With four rewards and the fourth absent, the callback
    // comes after 2 * 0.08 + 0.33 + 0.02 = 0.51 seconds.
    if (!lastIsThere) Delay(node, float(present.back()) * kPopGap + kPopTime + 0.02f, opened);
}

void RewardBoxOpenItem::OpenCardPack(Vec3 from, std::vector<int> packs, Callback<> hideFirstPackCallback,
                                     bool autoCheckDeckCompleted) {
    RewardFlyConfigSet flight;
    flight.Add(rewardConfigSet);
    const SingleRewardType type = needRewardBanner ? SingleRewardType::CardReward : SingleRewardType::Normal;
    // Holds copies and not this item, so the rewards can still fly after the box's window has
    // gone. It is used after the packs, and also when the pack window fails to load, so the
    // rewards fly either way.
    const Callback<> flyRewards = Unowned([flight, type] { RewardU::FlyReward(flight, {}, type); });
    const auto opened = [packs, from, flyRewards, hideFirstPackCallback,
                         autoCheckDeckCompleted](Ref<OpenCardPackAlert> window) {
        window->OpenCardPackInRewardBox(packs, LanguageMgr::GetText("2004855"), from, flyRewards, {},
                                        hideFirstPackCallback, autoCheckDeckCompleted);
    };
    UIMgr::Instance()->ShowAlert<OpenCardPackAlert>(
        CardMgr::GetOpenCardAlertPath(), Unowned(opened),
        {.openAnimation = 1, .showBlackBgType = 2, .loadFailed = Unowned([flyRewards](const std::string&) {
                                                       flyRewards();
                                                   })});
}

void RewardBoxOpenItem::FlyItems() {
    Delay(node, 0.25f, {this, [this] {
                            if (boxBgEffect) Destroy(boxBgEffect);
                            if (!boxBgEffectPath.empty()) ResU::UnloadAsset(boxBgEffectPath);
                            if (rewardBoxSpineAniMask) rewardBoxSpineAniMask->node->SetActive(false);
                            if (const Ref<Animator> animator = GetRewardBoxAnimator()) {
                                // Enabled first so that it can act on the trigger. A box without
                                // an Animator is simply hidden.
                                animator->SetEnabled(true);
                                animator->SetTrigger("GiftBoxDisAppear");
                            } else if (rewardBoxSpineAni) {
                                rewardBoxSpineAni->node->SetActive(false);
                            }
                            StartRoutine(FlyItemsAni());
                        }});
}

Routine RewardBoxOpenItem::FlyItemsAni() {
    co_await Seconds(0.25f);
    // Cells leave 0.12 seconds apart by index: the third goes 0.24 after the first. Each call is
    // tied to its cell rather than to this item.
    for (int i = 0; i < int(singleRewardList.size()); ++i)
        if (const Ref<SingleReward> cell = singleRewardList[size_t(i)])
            Delay(node, float(i) * 0.12f, {cell, [cell] { cell->BoxClicked(); }});
    // A fixed wait, whatever the number of cells. The bars are told to refresh only after it,
    // about 1.9 seconds after FlyItems was called.
    co_await Seconds(1.4f);
    for (const char* key : {"Coin_ShowChange", "Life_ShowChange", "Item_Change", "Star_ShowChange"})
        ObserverMgr::notifyObserver(key);
}

void RewardBoxOpenItem::OnDestroy() {
    for (const Ref<SingleReward>& cell : singleRewardList)
        if (cell) Destroy(cell->node);
    singleRewardList.clear();
    // Drops the pops, flights and callbacks still waiting on this node, whose cells have just been
    // destroyed.
    CancelDelays(node);
    ResAutoUnloadComponent::OnDestroy();
}
