#include "game/events/merge/MergeHandbookWindow.h"

#include "engine/input/Input.h"
#include "engine/render/Image.h"
#include "engine/scene/Delay.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ScrollView.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/tips/OneRewardTip.h"

#include <algorithm>
#include <cmath>

FIELDS(MergeHandbookCell, REQUIRED(bg), REQUIRED(icon), REQUIRED(arrow), REQUIRED(lockObj), OPTIONAL(waitingFx),
       HANDLER(OnClickBtn));
FIELDS(MergeHandbookArea, FIELD(showType), REQUIRED(layoutGroup), REQUIRED(handbookCellPrefab),
       REQUIRED(handbookRewardsRoot), REQUIRED(handbookRewardPrefab), REQUIRED(handbookRewardBtn),
       REQUIRED(rewardCompleteBg), REQUIRED(claimedObj), HANDLER(OnClickHandbookRewardBtn));
FIELDS(MergeHandBookAlert, REQUIRED(areas), REQUIRED(mask), REQUIRED(hand));

namespace {

constexpr int kCoinsACell = 5;
constexpr int kLineCount = 4;

}

// --- A cell. ---

void MergeHandbookCell::Init(const MergeHandbookBook& book, int itemId, bool showArrow, Callback<int> onCollect) {
    id = itemId;
    state = book.state(itemId);
    clickCallback = std::move(onCollect);
    arrow->SetActive(showArrow && !book.isTop(itemId));
    bg->SetActive(state >= 1);
    icon->node->SetActive(state >= 1);
    lockObj->SetActive(state < 1);
    if (waitingFx) waitingFx->SetActive(state == 1);
    const std::string sprite = book.icon(itemId);
    if (state >= 1 && !sprite.empty()) ResU::LoadSpriteFromAtlas(icon, book.atlas(), sprite);
}

// A found item's first tap pays its coins, in the same save as its collection.
void MergeHandbookCell::OnClickBtn() {
    if (state != 1) return;
    state = 2;
    if (waitingFx) waitingFx->SetActive(false);
    PlayerData::SetGoldCoin(PlayerData::GoldCoin() + kCoinsACell);
    RewardU::PopUpRewards3(RewardConfigSet::ParseStr("2_5"), popParent ? popParent : node, icon->node->Position(), 50,
                           100, 0);
    AudioMgr::PlaySound("MainScene/Collect");
    Tween::KillAll(icon->node);
    icon->node->SetLocalScale(Vec3(1.2f));
    Tween::Scale(icon->node, 1, 0.25f).SetEase(Ease::OutBack);
    if (clickCallback) clickCallback(id);
}

// --- An area. ---

const MergeHandbookBook& MergeHandbookArea::Book() const { return window->Book(); }

int MergeHandbookArea::GetState() const {
    if (Book().claimed(showType)) return 2;
    return Book().allCollected(showType) ? 1 : 0;
}

void MergeHandbookArea::Build(MergeHandBookAlert& owner) {
    window = Ref<MergeHandBookAlert>(&owner);
    handbookCellPrefab->node->SetActive(false);
    handbookRewardPrefab->SetActive(false);
    const MergeHandbookBook& book = Book();
    const Ref<Node> grandparent = node->Parent() ? node->Parent()->Parent() : nullptr;
    int n = 0;
    for (const int id : book.ids(showType)) {
        ++n;
        const Ref<MergeHandbookCell> cell = Instantiate(handbookCellPrefab, layoutGroup);
        cell->node->SetActive(true);
        if (book.popsOverBook) cell->popParent = grandparent;
        cell->Init(book, id, n % kLineCount != 0, {this, &MergeHandbookArea::OnClickCell});
    }
    rewardConfigSet = book.reward(showType);
    BuildRewards();
    Refresh();
}

void MergeHandbookArea::BuildRewards() {
    if (!rewardConfigSet) return;
    for (const RewardConfig& reward : rewardConfigSet->rewardConfigList) {
        const Ref<Node> entry = Instantiate(handbookRewardPrefab, handbookRewardsRoot);
        entry->SetActive(true);
        if (const Ref<OneRewardTip> tip = entry->GetComponent<OneRewardTip>()) tip->Init(reward);
        rewards.push_back(entry);
    }
}

void MergeHandbookArea::Refresh() {
    const int state = GetState();
    rewardCompleteBg->SetActive(state == 1);
    claimedObj->SetActive(state == 2);
    for (const Ref<Node>& entry : rewards) entry->SetLocalScale(Vec3(state == 2 ? 0.85f : 1));
}

void MergeHandbookArea::OnClickCell(int itemId) {
    Book().collect(itemId);
    if (GetState() == 1) OnChainCompleted();
}

// The chain's last item collected: its reward comes alive a second later.
void MergeHandbookArea::OnChainCompleted() {
    if (window) window->SetMaskActive(true);
    Delay(node, 1, {this, [this] {
                        if (window) window->SetMaskActive(false);
                        Refresh();
                        AudioMgr::PlaySound("MainScene/Area_Particle2");
                        const char* hint = Book().firstClaimHint;
                        if (PrefsU::GetInt(hint, 0) == 0 && window) {
                            PrefsU::SetInt(hint, 1);
                            window->ShowClickGuide(true, handbookRewardBtn->Position());
                        }
                    }});
}

// The chain's reward, granted with its claim mark in one save.
void MergeHandbookArea::OnClickHandbookRewardBtn() {
    const MergeHandbookBook& book = Book();
    if (book.claimed(showType)) return;
    if (window) window->ShowClickGuide(false, {});
    if (!book.allCollected(showType) || !rewardConfigSet) return;
    RewardU::PickReward(*rewardConfigSet);
    book.setClaimed(showType);
    OnRewardClaimed();
}

void MergeHandbookArea::OnRewardClaimed() {
    RewardU::PopUpRewards3(*rewardConfigSet, node, handbookRewardBtn->Position(), 50, 100, 0);
    AudioMgr::PlaySound("MainScene/Collect");
    Refresh();
}

// --- The window. ---

void MergeHandBookAlert::OnStart() {
    BaseAlert::OnStart();
    hand->SetActive(false);
    mask->SetActive(false);
    for (const Ref<MergeHandbookArea>& area : areas) area->Build(*this);
    // A chain whose reward waits: the hand points at its button.
    int waiting = 0;
    if (!Book().onlyUnclaimed(waiting)) return;
    const Ref<MergeHandbookArea> area = AreaOf(waiting);
    if (!area) return;
    if (ScrollsToWaitingReward()) {
        mask->SetActive(true);
        DelayedCall(0.2f, {this, [this, waiting] { ScrollToTipsPos(waiting); }});
        return;
    }
    const Ref<Node> button = area->handbookRewardBtn;
    DelayedCall(0.3f, {this, [this, button] { ShowClickGuide(true, button->Position()); }});
}

Ref<MergeHandbookArea> MergeHandBookAlert::AreaOf(int itemType) const {
    for (const Ref<MergeHandbookArea>& area : areas)
        if (area->showType == itemType) return area;
    return nullptr;
}

void MergeHandBookAlert::ScrollToTipsPos(int itemType) {
    if (IsDestroyed()) return;
    const Ref<MergeHandbookArea> area = AreaOf(itemType);
    const Ref<ScrollView> scroll = rootObj ? rootObj->GetComponentInChildren<ScrollView>() : nullptr;
    if (!area || !scroll || !scroll->Content()) return SetMaskActive(false);
    const float view = scroll->node->Size().y;
    const float content = scroll->Content()->Size().y;
    const float dy = area->node->Position().y - scroll->node->Position().y;
    const float local = node->InverseTransformPoint(Vec3(0, dy, 0)).y - node->InverseTransformPoint(Vec3(0)).y;
    const float d = content > view ? local / (content - view) : 0;
    const float from = scroll->VerticalNormalizedPosition();
    const float to = std::clamp(from + std::clamp(d, -1.0f, 1.0f), 0.0f, 1.0f);
    const Ref<Node> button = area->handbookRewardBtn;
    Tween::Float(from, to, std::min(std::abs(d) * 0.3f, 1.0f),
                 {scroll, [scroll](float value) { scroll->SetVerticalNormalizedPosition(value); }})
        .SetEase(Ease::Linear)
        .SetTarget(scroll->node)
        .OnComplete({this, [this, button] {
                         SetMaskActive(false);
                         DelayedCall(0.1f, {this, [this, button] { ShowClickGuide(true, button->Position()); }});
                     }});
}

void MergeHandBookAlert::OnUpdate() {
    if (Input::PointerPressed() && hand->ActiveSelf()) hand->SetActive(false);
}

void MergeHandBookAlert::SetMaskActive(bool shown) { mask->SetActive(shown); }

void MergeHandBookAlert::ShowClickGuide(bool shown, Vec3 position) {
    hand->SetActive(shown);
    if (!shown) return;
    hand->SetPosition(position);
    hand->SetLocalPosition(hand->LocalPosition() + Vec3(8, -42, 0));
}

void MergeHandBookAlert::OnCloseBtn() {
    if (IsClosed()) return;
    const Callback<> then = std::exchange(closeCallback, {});
    BaseAlert::OnCloseBtn();
    if (then) then();
}

void MergeHandBookAlert::OnEscape() {
    if (mask->ActiveSelf()) return;
    OnCloseBtn();
}

void MergeHandBookAlert::OnDestroy() {
    ObserverMgr::notifyObserver("Coin_ShowChange");
    BaseAlert::OnDestroy();
}
