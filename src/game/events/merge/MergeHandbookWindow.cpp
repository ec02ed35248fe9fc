/*
 * Drives the merge event's handbook, where chains of items are looked at for coins and a completed
 * chain pays a reward. The window builds its areas, and each area fills itself with cells from the
 * window's book. A tap on a found cell pays through MergeHandbookTable, then calls back to the
 * area, which marks the item collected and tests whether the chain is complete. A claim goes
 * through PayChain, which relies on the book's claim mark and on a paid note kept for the board's
 * run. MergeHandbookRewardArea has its own versions of the reward steps, with animated entries,
 * and the last functions load and release reward pictures.
 */
#include "game/events/merge/MergeHandbookWindow.h"

#include "engine/animation/Skeleton.h"
#include "engine/input/Input.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/scene/Delay.h"
#include "engine/scene/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ScrollView.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PaidPeriods.h"
#include "game/core/PrefsU.h"
#include "game/core/kinds/ItemId.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/events/merge/MergeU.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/tips/OneRewardTip.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

FIELDS(MergeHandbookCell, REQUIRED(bg), REQUIRED(icon), REQUIRED(arrow), REQUIRED(lockObj), OPTIONAL(waitingFx),
       OPTIONAL(spine), FIELD(spineIdleAnimName), FIELD(spineClickAnimName), HANDLER(OnClickBtn));
FIELDS(MergeHandbookArea, FIELD(showType), REQUIRED(layoutGroup), REQUIRED(handbookCellPrefab),
       REQUIRED(handbookRewardsRoot), REQUIRED(handbookRewardPrefab), REQUIRED(handbookRewardBtn),
       REQUIRED(rewardCompleteBg), REQUIRED(claimedObj), HANDLER(OnClickHandbookRewardBtn));
FIELDS(MergeHandBookAlert, REQUIRED(areas), REQUIRED(mask), REQUIRED(hand));
FIELDS(MergeHandbookOneReward, REQUIRED(oneRewardTip), REQUIRED(checkTrans), REQUIRED(canvasGroup),
       REQUIRED(completeBackLight), REQUIRED(claimArea));
FIELDS(MergeHandbookRewardArea);

namespace {

constexpr int kCoinsACell = 5;
constexpr int kLineCount = 4;

// What a found item's first tap pays, as a reward's text: what is paid, noted and shown.
std::string CellReward() { return std::to_string(int(ItemId::GoldCoin)) + "_" + std::to_string(kCoinsACell); }

}

// --- What the book pays. ---

namespace {

// A chain's reward is noted apart from its cells' coins, whose parts are the cells' item ids.
constexpr int kChainPart = 100'000;

// Whether the row is noted paid in the board's run (`end` 0: the one its record holds): on the account's other device
// too, whose notes come with its copy, so that a cell or chain it paid pays nothing more here.
bool PaidInTheRun(ActivityType board, int part, int64_t end = 0) { return MergeU::RowPaid(board, part, end); }

}

// A chain's part is its type plus kChainPart, so type 3 is looked up as 100003. Cells use their
// bare item id in the same number space, so item ids have to stay below the chain parts.
bool MergeHandbookTable::ChainPaid(ActivityType board, int type, int64_t end) {
    return PaidInTheRun(board, kChainPart + type, end);
}

// Uses the same part number as ChainPaid; if the two differed, a noted chain would still read as
// unpaid.
void MergeHandbookTable::NoteChainPaid(ActivityType board, int type, const std::string& reward, int64_t end) {
    PlayerData::NoteRowPaid(board, reward, kChainPart + type, end);
}

void MergeHandbookTable::PayCell(const MergeHandbookBook& book, int id) {
    // The note is what makes the payment happen once in a run; the cell's own state is not
    // consulted here.
    if (PaidInTheRun(book.board, id)) return;
    PlayerData::GrantCoins(kCoinsACell);
    PlayerData::NoteRowPaid(book.board, CellReward(), id,
                            PlayerData::GetActivityData().GetActivityInfo(book.board).EndTime);
}

// Answers true only when the reward is granted by this call. An already claimed or incomplete
// chain, or one with no reward, changes nothing.
bool MergeHandbookTable::PayChain(const MergeHandbookBook& book, int type) {
    if (book.claimed(type) || !book.allCollected(type)) return false;
    const std::optional<RewardConfigSet> reward = book.reward(type);
    if (!reward) return false;
    // The run's notes say the chain is paid although the book has no claim mark. The mark is set
    // to catch up, and false tells the caller not to show a reward being handed out.
    if (PaidInTheRun(book.board, kChainPart + type)) {
        book.setClaimed(type);
        return false;
    }
    RewardU::PickReward(*reward);
    PlayerData::NoteRowPaid(book.board, reward->ToStr(), kChainPart + type,
                            PlayerData::GetActivityData().GetActivityInfo(book.board).EndTime);
    book.setClaimed(type);
    return true;
}

// --- A cell. ---

void MergeHandbookCell::Init(const MergeHandbookBook& book, int itemId, bool showArrow, Callback<int> onCollect) {
    // Only the book's address is kept, so the book must outlive the cell.
    this->book = &book;
    id = itemId;
    // State 0 is locked, 1 is found but not yet tapped, 2 is tapped. Picture and background show
    // from 1 upward, the waiting effect and the skeleton at 1 alone.
    state = book.state(itemId);
    clickCallback = std::move(onCollect);
    // The arrow leads to the next item, so the chain's top item has none even in the middle of a
    // line.
    arrow->SetActive(showArrow && !book.isTop(itemId));
    bg->SetActive(state >= 1);
    icon->node->SetActive(state >= 1);
    lockObj->SetActive(state < 1);
    if (waitingFx) waitingFx->SetActive(state == 1);
    if (spine) {
        spine->node->SetActive(state == 1);
        if (state == 1) spine->Play(spineIdleAnimName, true);
    }
    const std::string sprite = book.icon(itemId);
    if (state >= 1 && !sprite.empty()) ResU::LoadSpriteFromAtlas(icon, book.atlas(), sprite);
}

// A found item's first tap pays its coins, in the same save as its collection.
void MergeHandbookCell::OnClickBtn() {
    if (state != 1) return;
    // Set before anything is paid or shown, so a second tap fails the test above.
    state = 2;
    if (waitingFx) waitingFx->SetActive(false);
    // The skeleton answers the tap a moment later and stays until the book is next opened.
    if (spine)
        Delay(node, 0.2f, {this, [this] {
                               // Tested again because the skeleton may have been hidden in the 0.2
                               // seconds between.
                               if (spine && spine->node->ActiveInHierarchy()) spine->Play(spineClickAnimName);
                           }});
    if (book) MergeHandbookTable::PayCell(*book, id);
    RewardU::PopUpRewards3(RewardConfigSet::ParseStr(CellReward()), popParent ? popParent : node,
                           icon->node->Position(), 50, 100, 0);
    AudioMgr::PlaySound("MainScene/Collect");
    // Ends a bounce still running on the icon, which would otherwise compete with the new one from
    // 1.2 down to 1.
    Tween::KillAll(icon->node);
    icon->node->SetLocalScale(Vec3(1.2f));
    Tween::Scale(icon->node, 1, 0.25f).SetEase(Ease::OutBack);
    // Comes after the payment: the area's handler marks the item collected in the book and may
    // find that this was the chain's last one.
    if (clickCallback) clickCallback(id);
}

// --- An area. ---

const MergeHandbookBook& MergeHandbookArea::Book() const { return window->Book(); }

// Gives 0 for an unfinished chain, 1 for a reward waiting and 2 for a claimed one. The claim is
// tested first because a claimed chain normally has all its items collected as well.
int MergeHandbookArea::GetState() const {
    if (Book().claimed(showType)) return 2;
    return Book().allCollected(showType) ? 1 : 0;
}

void MergeHandbookArea::Build(MergeHandBookAlert& owner) {
    // Has to be set before Book() is called, since Book() reads through it.
    window = Ref<MergeHandBookAlert>(&owner);
    // The cell and the reward entry are templates that stay hidden; each copy is switched on after
    // it is made.
    handbookCellPrefab->node->SetActive(false);
    handbookRewardPrefab->SetActive(false);
    const MergeHandbookBook& book = Book();
    const Ref<Node> grandparent = node->Parent() ? node->Parent()->Parent() : nullptr;
    int n = 0;
    for (const int id : book.ids(showType)) {
        ++n;
        const Ref<MergeHandbookCell> cell = Instantiate(handbookCellPrefab, layoutGroup);
        cell->node->SetActive(true);
        // Otherwise popParent is left alone, and a cell without one shows its popup under its own
        // node.
        if (book.popsOverBook) cell->popParent = grandparent;
        // The count n starts at 1, so with four cells in a line the 4th, 8th and 12th get no
        // arrow, as the next item sits on a new line.
        cell->Init(book, id, n % kLineCount != 0, {this, &MergeHandbookArea::OnClickCell});
    }
    rewardConfigSet = book.reward(showType);
    BuildRewards();
    Refresh();
}

void MergeHandbookArea::BuildRewards() {
    // A chain without a reward still gets its cells, just no entries.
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
    // Entries shrink to 0.85 once claimed and go back to full size in the other states, so Refresh
    // can be called repeatedly.
    for (const Ref<Node>& entry : rewards) entry->SetLocalScale(Vec3(state == 2 ? 0.85f : 1));
}

void MergeHandbookArea::OnClickCell(int itemId) {
    Book().collect(itemId);
    // The state is read after collect, so the last item's tap turns it from 0 to 1. A chain
    // already claimed gives 2 and does not start the completion again.
    if (GetState() == 1) OnChainCompleted();
}

// The chain's last item collected: its reward comes alive a second later.
void MergeHandbookArea::OnChainCompleted() {
    // While the mask is up OnEscape does nothing, so Escape can't close the window before the
    // delayed step runs.
    if (window) window->SetMaskActive(true);
    Delay(node, 1, {this, [this] {
                        if (window) window->SetMaskActive(false);
                        Refresh();
                        AudioMgr::PlaySound("MainScene/Area_Particle2");
                        const char* hint = Book().firstClaimHint;
                        // The hint's stored value goes from 0 to 1 when the hand is first shown,
                        // and later completions under the same key skip it.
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
    if (MergeHandbookTable::PayChain(book, showType))
        OnRewardClaimed();
    else
        Refresh(); // claimed on the account's other device: the button goes
}

void MergeHandbookArea::OnRewardClaimed() {
    // The set can be read without a test: PayChain answers true only when the book has a reward
    // for this type, and Build filled rewardConfigSet from that same call.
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
    // When it answers true, waiting holds a chain type, which AreaOf compares with each area's
    // showType. A type without an area here gets no hand.
    if (!Book().onlyUnclaimed(waiting)) return;
    const Ref<MergeHandbookArea> area = AreaOf(waiting);
    if (!area) return;
    if (ScrollsToWaitingReward()) {
        // Raised before the delay, so Escape is ignored until the scroll is over. ScrollToTipsPos
        // then has to lower it, whether it scrolls or gives up.
        mask->SetActive(true);
        DelayedCall(0.2f, {this, [this, waiting] { ScrollToTipsPos(waiting); }});
        return;
    }
    const Ref<Node> button = area->handbookRewardBtn;
    // The button's position is read when the delay ends, not now, so the hand lands where the
    // button is by then.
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
    // Nothing to scroll to: the mask raised by OnStart still has to come down, or Escape would
    // stay blocked.
    if (!area || !scroll || !scroll->Content()) return SetMaskActive(false);
    const float view = scroll->node->Size().y;
    const float content = scroll->Content()->Size().y;
    const float dy = area->node->Position().y - scroll->node->Position().y;
    // Converts the world distance dy into the window's local units. Subtracting the transformed
    // zero point cancels the window's own position and leaves only the scale.
    const float local = node->InverseTransformPoint(Vec3(0, dy, 0)).y - node->InverseTransformPoint(Vec3(0)).y;
    // The distance as a share of the scrollable length. With a view of 1000, content of 3000 and
    // an area 500 below, d is -500 / 2000 = -0.25, so a scroll at 1 goes to 0.75. Content that
    // fits the view gives 0, which also avoids dividing by zero.
    const float d = content > view ? local / (content - view) : 0;
    const float from = scroll->VerticalNormalizedPosition();
    const float to = std::clamp(from + std::clamp(d, -1.0f, 1.0f), 0.0f, 1.0f);
    const Ref<Node> button = area->handbookRewardBtn;
    // The time grows with the distance and is capped at one second: for d = -0.25 it is 0.075
    // seconds.
    Tween::Float(from, to, std::min(std::abs(d) * 0.3f, 1.0f),
                 {scroll, [scroll](float value) { scroll->SetVerticalNormalizedPosition(value); }})
        .SetEase(Ease::Linear)
        .SetTarget(scroll->node)
        .OnComplete({this, [this, button] {
                         // The hand comes only after the scroll has stopped, because the button
                         // moves along with the content until then.
                         SetMaskActive(false);
                         DelayedCall(0.1f, {this, [this, button] { ShowClickGuide(true, button->Position()); }});
                     }});
}

void MergeHandBookAlert::OnUpdate() {
    // A press anywhere puts the hand away, not just one on the button it points at.
    if (Input::PointerPressed() && hand->ActiveSelf()) hand->SetActive(false);
}

void MergeHandBookAlert::SetMaskActive(bool shown) { mask->SetActive(shown); }

void MergeHandBookAlert::ShowClickGuide(bool shown, Vec3 position) {
    hand->SetActive(shown);
    if (!shown) return;
    hand->SetPosition(position);
    // The offset is in the hand's local units and is added after the world position is set; the
    // other way round SetPosition would overwrite it.
    hand->SetLocalPosition(hand->LocalPosition() + Vec3(8, -42, 0));
}

void MergeHandBookAlert::OnCloseBtn() {
    if (IsClosed()) return;
    // The callback is taken out of the window before closing, so it runs at most once and no
    // longer depends on the member once the base class has closed the window.
    const Callback<> then = std::exchange(closeCallback, {});
    BaseAlert::OnCloseBtn();
    if (then) then();
}

void MergeHandBookAlert::OnEscape() {
    if (mask->ActiveSelf()) return;
    OnCloseBtn();
}

void MergeHandBookAlert::OnDestroy() {
    // Sent from here rather than from OnCloseBtn, so it goes out whichever way the window comes to
    // be destroyed.
    ObserverMgr::notifyObserver("Coin_ShowChange");
    BaseAlert::OnDestroy();
}

namespace {

constexpr float kClaimedAlpha = 0.4f;

// Squashes the entry wide and low, overshoots slightly the other way twice and settles at 1, in
// about 0.18 seconds after the first frame. The node is taken by value because the routine goes on
// after its caller has returned; a reference could dangle.
Routine Spring(Ref<Node> entry) {
    co_await NextFrame();
    entry->SetLocalScale(Vec3(1.1f, 0.85f, 1));
    co_await Tween::Scale(entry, Vec3(0.98f, 1.02f, 1), 1.0f / 12);
    co_await Tween::Scale(entry, Vec3(1.01f, 0.99f, 1), 0.05f);
    Tween::Scale(entry, Vec3(1), 0.05f);
}

}

// --- A reward entry. ---

void MergeHandbookOneReward::Init(const RewardConfig& config, int state) {
    reward = config;
    oneRewardTip->Init(config, -1, true);
    // Coins show as a heap; a card pack's picture sits left of its middle, and so does its glow.
    if (config.itemId == int(ItemId::GoldCoin) && oneRewardTip->rewardIcon)
        ResU::LoadSpriteFromAtlas(oneRewardTip->rewardIcon, "Common_Icon", "Icon_CoinMore");
    completeBackLight->SetLocalPosition(Vec3(CardMgr::IsCardPack(config.itemId) ? -8.0f : 0.0f, 0, 0));
    Refresh(state);
}

// Takes the same numbers as the area's GetState: 1 lights the entry and its claim area, 2 dims it
// to 0.4 and shows the tick.
void MergeHandbookOneReward::Refresh(int state) {
    claimArea->SetActive(state == 1);
    SetCheckActive(state == 2);
    SetAlpha(state == 2 ? kClaimedAlpha : 1);
    completeBackLight->SetActive(state == 1);
}

void MergeHandbookOneReward::ShowRewardActiveFx() {
    AudioMgr::PlaySound("MainScene/Mining_Merge_fly");
    StartRoutine(Spring(node));
}

void MergeHandbookOneReward::PlayPickRewardAnim() {
    RewardU::PopUpSingleReward(reward, node, oneRewardTip->node->Position(), 0, false, 0.7f);
    SetAlpha(kClaimedAlpha);
    const Ref<Node> check = checkTrans;
    // The entry dims at once but the tick waits a second. Refresh(2) makes the tick visible before
    // it is scaled from 0.1 up to 1 over 0.2666667 seconds, which is 16 frames at 60 a second.
    Tween::Sequence()
        .AppendInterval(1)
        .AppendCallback({this,
                         [this, check] {
                             SetCheckActive(true);
                             Refresh(2);
                             check->SetLocalScale(Vec3(0.1f));
                             Tween::Scale(check, 1, 0.2666667f).SetEase(Ease::OutBack).SetTarget(check);
                         }})
        .SetTarget(node);
}

void MergeHandbookOneReward::SetAlpha(float alpha) { canvasGroup->SetAlpha(alpha); }

void MergeHandbookOneReward::SetCheckActive(bool shown) { checkTrans->SetActive(shown); }

void MergeHandbookOneReward::OnDestroy() {
    // The pick sequence is targeted at the entry's node and the tick's scaling at the tick, so
    // each needs its own kill. A sequence left running would call back into a destroyed entry.
    Tween::KillAll(node);
    if (checkTrans) Tween::KillAll(checkTrans);
    Component::OnDestroy();
}

// --- An area. ---

void MergeHandbookRewardArea::BuildRewards() {
    if (!rewardConfigSet) return;
    const int state = GetState();
    for (const RewardConfig& reward : rewardConfigSet->rewardConfigList) {
        const Ref<Node> made = Instantiate(handbookRewardPrefab, handbookRewardsRoot);
        made->SetActive(true);
        const Ref<MergeHandbookOneReward> entry = made->GetComponent<MergeHandbookOneReward>();
        // A copy without the component stays on screen but is not kept in entries, so later
        // refreshes and animations pass it by.
        if (!entry) continue;
        entry->Init(reward, state);
        entries.push_back(entry);
    }
}

void MergeHandbookRewardArea::Refresh() {
    const int state = GetState();
    rewardCompleteBg->SetActive(state == 1);
    claimedObj->SetActive(false); // each entry wears its own tick, and a claimed chain has no button
    handbookRewardBtn->SetActive(state != 2);
    for (const Ref<MergeHandbookOneReward>& entry : entries) entry->Refresh(state);
}

// The chain's last item looked at: a second later its reward comes alive.
void MergeHandbookRewardArea::OnChainCompleted() {
    window->SetMaskActive(true);
    // Unlike the plain area's step, the delayed one replays each entry's spring and fades in the
    // glow.
    Delay(node, 1, {this, &MergeHandbookRewardArea::PlayActiveAnim});
}

void MergeHandbookRewardArea::PlayActiveAnim() {
    if (!window) return;
    window->SetMaskActive(false);
    for (const Ref<MergeHandbookOneReward>& entry : entries) {
        entry->ShowRewardActiveFx();
        // Switches on the claim area and the back light directly, without going through the area's
        // Refresh.
        entry->Refresh(1);
    }
    rewardCompleteBg->SetActive(true);
    const Ref<CanvasGroup> glow = rewardCompleteBg->GetOrAddComponent<CanvasGroup>();
    // Starts from nothing each time, since the group may be left at full alpha by an earlier fade.
    glow->SetAlpha(0);
    Tween::Fade(glow, 1, 0.25f);
    // The first chain completed in a run shows where its reward is claimed.
    const char* hint = Book().firstClaimHint;
    if (PrefsU::GetInt(hint, 0) != 0) return;
    PrefsU::SetInt(hint, 1);
    // The mask goes up again for 2 seconds and the hand appears after 1.25, so Escape stays
    // blocked for the hand's first 0.75 seconds.
    window->SetMaskActive(true);
    Delay(node, 2, {this, [this] {
                        if (window) window->SetMaskActive(false);
                    }});
    Delay(node, 1.25f, {this, [this] {
                            if (window) window->ShowClickGuide(true, handbookRewardBtn->Position());
                        }});
}

void MergeHandbookRewardArea::OnRewardClaimed() {
    // Refresh is not called here: it would put each entry in state 2 at once, and the tick would
    // show before its one-second wait. Only the background and the button are switched off
    // directly.
    PlayPickRewardsAnim();
    rewardCompleteBg->SetActive(false);
    handbookRewardBtn->SetActive(false);
}

void MergeHandbookRewardArea::PlayPickRewardsAnim() {
    window->SetMaskActive(true);
    // The second matches the interval in PlayPickRewardAnim, so Escape works again about when the
    // ticks appear.
    Delay(node, 1, {this, [this] {
                        if (window) window->SetMaskActive(false);
                    }});
    for (const Ref<MergeHandbookOneReward>& entry : entries) entry->PlayPickRewardAnim();
}

// --- The pictures of the chains' rewards. ---

void ReleaseHandbookRewards(std::vector<std::string>& paths) {
    // The list is emptied as it is read, so calling this twice does not unload a path twice.
    for (const std::string& path : std::exchange(paths, {})) ResU::UnloadAsset(path);
}

void PreloadHandbookRewards(ResQueue* queue, const std::vector<std::string>& handbookRewards,
                            std::vector<std::string>& paths) {
    // This forgets the old paths without unloading them, so a list still in use has to go through
    // ReleaseHandbookRewards first.
    paths.clear();
    const auto load = [queue, &paths](std::string path, bool sprite) {
        if (queue)
            sprite ? (void)queue->Load<Sprite>(path) : (void)queue->Load<Template>(path);
        else
            sprite ? ResU::LoadAsset<Sprite>(path, {}) : ResU::LoadAsset<Template>(path, {});
        // One path is stored per load, repeats included, so the release makes as many unloads as
        // there were loads. The string is moved only after the load has used it.
        paths.push_back(std::move(path));
    };
    for (const std::string& text : handbookRewards)
        for (const RewardConfig& reward : RewardConfigSet::ParseStr(text).rewardConfigList)
            load(CardMgr::IsCardPack(reward.itemId)
                     ? CardMgr::GetCardPackIconWithNumPath(reward.itemId % 10)
                     : ResU::GetLoadItemIdSpritePath(reward.itemId, reward.rewardCount, int(reward.rewardTime)),
                 true);
    // Loaded whatever the rewards are, even for an empty list, and as a template rather than a
    // sprite.
    load(CardMgr::GetCardPackItemWithNumPath(), false);
}
