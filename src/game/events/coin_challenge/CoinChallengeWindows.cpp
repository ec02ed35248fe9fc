/*
 * Runs the challenge's window, its tier rows and the banner that offers its pack elsewhere. The
 * window's Init reads the count, the purchase and the end time from the player's activity data,
 * then fills a list whose rows draw themselves from the same data. A tapped row grants through
 * ActivityMgr first and animates afterwards, telling the window at its start and end so that
 * scrolling is locked meanwhile. Store notifications unlock the rows, and closing the window
 * settles a run that has ended. The banner opens this same window and hangs its host's bonus on
 * two callbacks.
 */
#include "game/events/coin_challenge/CoinChallengeWindows.h"

#include "engine/animation/Animator.h"
#include "engine/core/Format.h"
#include "engine/render/Canvas.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/scene/Delay.h"
#include "engine/tween/Tween.h"
#include "game/ads/ADMgr.h"
#include "game/config/EventTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/EventMgr.h"
#include "game/core/FirebaseMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/ScreenU.h"
#include "game/core/TimeU.h"
#include "game/core/WaitForSecondsU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/coin_challenge/CoinChallengeSale.h"
#include "game/events/gifts/GiftBanner.h"
#include "game/level/flow/end/StepReward.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/SingleReward.h"
#include "game/rewards/tips/ContentBaseTip.h"
#include "game/shop/CoinStoreU.h"
#include "game/shop/IapMgr.h"
#include "game/shop/SaleDrop.h"
#include "game/ui/lists/RingList.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ProgressEx.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>
#include <stdexcept>

FIELDS(CoinChallengeRole, REQUIRED(normalNode), REQUIRED(oneTimeText));
// The clip names are the triggers that OnPointerClick and SetState set on the lock, so they must
// stay the same in all three places.
FIELDS(CoinChallengeCell, REQUIRED(root), REQUIRED(bg1), REQUIRED(bg2), REQUIRED(bg3), REQUIRED(completeMark),
       REQUIRED(reward), REQUIRED(normalGroup), REQUIRED(claimGroup), REQUIRED(finishedGroup), REQUIRED(normalDesc),
       REQUIRED(claimDesc), REQUIRED(finishedDesc), REQUIRED(progress), REQUIRED(rewardBtn), OPTIONAL(claimEffect),
       REQUIRED(lockAnimator).Clips("click", "unlock"), REQUIRED(lockCanvas));
// An OPTIONAL part may be null and goes through Show, a test or PlaySaleDrop. REQUIRED ones are
// often used without a test, as buyBtn is in OnPaySuccess, so moving a field to OPTIONAL means
// checking its uses.
FIELDS(CoinChallengeAlert, REQUIRED(content), REQUIRED(buyBtn), REQUIRED(closeBtn), REQUIRED(ringList),
       REQUIRED(inputMask), REQUIRED(countdownTxt), REQUIRED(finishedTxt), REQUIRED(mostWinTxt), REQUIRED(priceTxt),
       REQUIRED(tipTxt), REQUIRED(unlockedTipTxt), REQUIRED(roleRoot), REQUIRED(txtTip), REQUIRED(discountNode),
       REQUIRED(discountPriceTxt), REQUIRED(fullPriceTxt), OPTIONAL(movingPriceTxt), REQUIRED(movingPriceGroup),
       OPTIONAL(fullPriceText), OPTIONAL(grayPriceGroup), OPTIONAL(discountText), OPTIONAL(lineFx),
       OPTIONAL(strikeLine), OPTIONAL(buyGlowFx), HANDLER(OnBuyBtnClick), HANDLER(CloseView));
FIELDS(CoinChallengeBanner, REQUIRED(_buyBtn), OPTIONAL(_titleTxt), OPTIONAL(_discountTxt), REQUIRED(_descTxt),
       OPTIONAL(_coinTxt), REQUIRED(_priceTxt), OPTIONAL(_livesCountTxt), OPTIONAL(_cdTime), OPTIONAL(_stepRewardObj),
       OPTIONAL(_lifeRewardObj));

namespace {

constexpr ActivityType kWindowType = ActivityType::CoinChallenge;
// CoinChallengeRules.cpp reads the same key for the red dot, and its kept track of a closed run
// carries the value too. The spelling must match there.
constexpr std::string_view kOpenLvKey = "kCoinChallengeOpenLv";
constexpr std::string_view kSalePack = "Coin_Challenge2";
constexpr std::string_view kCoinIcon = "Assets/ResourcesAssets/Textures/Atlas/Common_Icon/Icon_Coin";
constexpr std::string_view kRolePath = "Assets/Res/Prefabs_remote/UI/CoinChallenge/CoinChallengeRole";
constexpr std::string_view kUnlockFx = "Assets/Res/Effects/Particle/UI/MainScene/BpLvParticle_Hit";
constexpr std::string_view kClaimFx = "Assets/Res/Effects/Particle/UI/MainScene/MergeEndlessParticle_Hit";
// The check mark's growth and the wait after it share this time, so the hit effect starts when the
// mark has reached full size.
constexpr float kGrowTime = 0.26666668f;

ActivityData& WindowEvents() { return PlayerData::GetActivityData(); }
ActivityInfo WindowRecord() { return WindowEvents().GetActivityInfo(kWindowType); }
// coinChallengeState is 0 while unbought, 1 once the run ended unbought with a tier reached, and 2
// when bought.
bool IsPackBought() { return WindowEvents().coinChallengeState >= 2; }
// Past its end the pack unlocks only the tiers reached: with none reached it would sell nothing, as it would once
// home's check has closed the challenge under the window.
bool SellsNothing() {
    // Closing a challenge zeroes its count, so a closed record gives the same answer as an ended
    // one with no tier reached. With a first tier at 5, an ended run at 4 levels sells nothing,
    // while one at 5 still does.
    const ActivityInfo record = WindowRecord();
    const bool over = record.State == 0 || TimeU::Now() >= record.EndTime;
    const int count = WindowEvents().coinChallengeCount;
    return over && !IsPackBought() &&
           std::ranges::none_of(ActivityMgr::coinChallengeVos,
                                [count](const CoinChallengeVo* tier) { return tier->TargetNum <= count; });
}
int WonCount() { return WindowEvents().coinChallengeCount; }

// Accepts null, so optional parts can be passed without a test. The template below does the same
// for components by switching their node; for a plain node this overload is preferred, as both
// match equally well.
void Show(const Ref<Node>& part, bool shown) {
    if (part) part->SetActive(shown);
}

template <class Part>
void Show(const Ref<Part>& part, bool shown) {
    if (part) part->node->SetActive(shown);
}

// The regular pack of the open price tier, only when the shop knows it.
IapProduct* RegularPack() {
    IapProduct* pack = CoinStoreU::GetCoinChallengeProduct();
    return pack && !pack->productConfig.productName.empty() ? pack : nullptr;
}

// Goes through IsCoinChallengeTierClaimed and not the mask alone, so tiers paid on the account's
// other device are counted too.
int CountClaimedTiers() {
    return int(std::ranges::count_if(ActivityMgr::coinChallengeVos, [](const CoinChallengeVo* vo) {
        return ActivityMgr::IsCoinChallengeTierClaimed(vo->Id);
    }));
}

// A row has no link to its window, so the window is looked up among the node's parents and made to
// unload the asset. An empty path, or a node outside a window, registers nothing.
void ReleaseWithWindow(const Ref<Node>& near, const std::string& path) {
    if (path.empty()) return;
    if (const Ref<BaseAlert> window = near ? near->GetComponentInParent<BaseAlert>() : nullptr)
        window->AddNeedUnloadPath(path);
}

}

// ---- What the window shows ----

int CoinChallengeLook::OpenIndex(const std::vector<const CoinChallengeVo*>& tiers, int count) {
    // Finds the tier being worked on: the lowest target above the count, or the last tier once
    // that is reached. With targets 5, 10 and 20, a count of 7 gives index 1 and a count of 20
    // gives index 2. No tiers give 0.
    if (tiers.empty()) return 0;
    int index = int(tiers.size()) - 1;
    if (count >= tiers.back()->TargetNum) return index;
    int best = -1;
    for (int i = 0; i < int(tiers.size()); ++i) {
        const int target = tiers[size_t(i)]->TargetNum;
        // The tiers are sorted by Id, not by target, so the whole list is searched instead of
        // stopping at the first match. Among equal targets the later one wins.
        if (target > count && (best < 0 || target <= tiers[size_t(best)]->TargetNum)) best = i;
    }
    return best < 0 ? index : best;
}

std::string_view CoinChallengeLook::TipTextId(const std::vector<const CoinChallengeVo*>& tiers, int count) {
    // With a last target of 20, a count of 19 takes the first text and 20 the second. An empty
    // list counts as a last target of 1.
    const int last = tiers.empty() ? 1 : tiers.back()->TargetNum;
    return count < last ? "2023003" : "2023004";
}

// ---- The figure ----

void CoinChallengeRole::SetText(bool isDiscount) {
    oneTimeText->SetActive(isDiscount);
    normalNode->SetActive(!isDiscount);
}

// ---- A tier ----

void CoinChallengeCell::OnStart() { rewardBtn->clickAni = Ref<IClickEx>(this); }

void CoinChallengeCell::InitComponent() {
    RingCell::InitComponent();
    rewardBtn->clickAni = Ref<IClickEx>(this);
}

// The row may come back with another tier, so a running claim or entrance must not go on drawing
// the old one. A claim stopped here does not reach claimEnd, which is why the list is locked while
// one plays.
void CoinChallengeCell::OnRecycle() {
    StopAllRoutines();
    DropHitEffect();
}

void CoinChallengeCell::Refresh() {
    RingCell::Refresh();
    InitView();
    StartRoutine(EnterAnimation());
}

// Redraws without starting the entrance routine, for a row that is already on the screen.
void CoinChallengeCell::RefreshView() {
    RingCell::Refresh();
    InitView();
}

void CoinChallengeCell::DropHitEffect() {
    if (hitEffect) Destroy(hitEffect);
    hitEffect = nullptr;
}

// The second half of InitView's delayed fill. It sets the same parts as the waiting branch there,
// so a change to the claimable look belongs in both, and adds the growth from a tenth of its size.
void CoinChallengeCell::ShowClaimable() {
    progress->SetData(taskVo->TargetNum, taskVo->TargetNum);
    Show(finishedGroup, false);
    Show(bg1, false);
    Show(bg3, false);
    Show(completeMark, false);
    Show(bg2, true);
    Show(reward, true);
    rewardBtn->SetInteractable(true);
    Show(normalGroup, false);
    Show(claimGroup, true);
    claimGroup->SetLocalScale(0.1f);
    Tween::Scale(claimGroup, 1, kGrowTime).SetEase(Ease::OutBack).SetTarget(Ref<Object>(this));
}

void CoinChallengeCell::InitView() {
    DropHitEffect();
    const auto& tiers = ActivityMgr::coinChallengeVos;
    if (tiers.empty()) return;
    const int index = ScrollDataIndex();
    // An index outside the tiers leaves taskVo null, and OnPointerClick tests for that before it
    // claims.
    taskVo = index >= 0 && index < int(tiers.size()) ? tiers[size_t(index)] : nullptr;
    if (!taskVo) return;
    const int count = WonCount();
    const int max = taskVo->TargetNum;
    const std::string desc = LanguageMgr::GetCountText("2023006", max);
    // Any of the three groups may be switched on later without a redraw, so all their labels get
    // the text now.
    for (const Ref<TextLabelEx>& label : {normalDesc, claimDesc, finishedDesc}) label->SetTextStr(desc);

    // The row pictures the first reward of the tier, while a claim pays everything in the tier's
    // reward text.
    rewardConfig = RewardConfigSet::ParseStr(ActivityMgr::GetCoinChallengeVoRewardByTier(taskVo));
    if (!rewardConfig->rewardConfigList.empty())
        ReleaseWithWindow(node, reward->SetData(rewardConfig->rewardConfigList.front(), SingleRewardType::NewFriendTask,
                                                {}, 0, true));

    if (count < max) {
        // lastLv is the count the window showed last time, and -1 asks for no animation. With a
        // target of 10, a lastLv of 3 and a count of 7, the bar is drawn at 3 and then runs to 7.
        // With -1 it is drawn at 7 at once.
        if (lastLv == -1) {
            lastLv = count;
            progress->SetData(count, max);
        } else if (lastLv >= count || isPlayProgress) {
            progress->SetData(count, max);
        } else {
            progress->SetData(lastLv, max);
            progress->SetProgress(count, true, 1);
        }
        state = 0;
        Show(normalGroup, true);
        Show(bg1, true);
        Show(reward, true);
        for (const Ref<Node>& part : {claimGroup, bg2, bg3, completeMark, finishedGroup}) Show(part, false);
        rewardBtn->SetInteractable(true);
    } else {
        // Taking the target for -1 makes the test below fail, so a row filled after a drag is
        // drawn finished or claimable straight away.
        if (lastLv == -1) lastLv = max;
        // State 0 is a tier not reached, 1 reached but unclaimed, 2 claimed. State 1 says nothing
        // about the purchase, which is tested at the tap.
        state = ActivityMgr::IsCoinChallengeTierClaimed(taskVo->Id) ? 2 : 1;
        if (lastLv < max && state == 1 && !isPlayProgress) {
            // Reached since the last opening: the bar fills first, then the tier turns claimable.
            Show(finishedGroup, false);
            Show(normalGroup, true);
            Show(bg1, true);
            Show(reward, true);
            for (const Ref<Node>& part : {claimGroup, bg2, bg3, completeMark}) Show(part, false);
            progress->SetData(lastLv, max);
            // SetProgress returns how long the fill takes, and the change of look is timed by it.
            const float time = progress->SetProgress(max, true, 1);
            Delay(node, time, {this, &CoinChallengeCell::ShowClaimable});
        } else {
            progress->SetData(max, max);
            const bool waiting = state == 1;
            Show(claimGroup, waiting);
            Show(bg2, waiting);
            Show(reward, waiting);
            Show(finishedGroup, !waiting);
            Show(bg3, !waiting);
            Show(completeMark, !waiting);
            Show(normalGroup, false);
            Show(bg1, false);
            rewardBtn->SetInteractable(waiting);
        }
    }
    // In spite of its name this means the bar has had its animation. FillCell clears it for a
    // newly filled row, and later redraws of the same row go straight to the end value.
    isPlayProgress = true;
    Show(lockAnimator, !IsPackBought());
}

void CoinChallengeCell::OnPointerClick(const PointerEvent&) {
    // The state before the tap is kept because a successful claim sets it to 2, and ShowMask
    // ignores 2: given the new state, it would neither lock the list nor count the claim.
    const int tapped = state;
    if (!IsPackBought()) {
        // An unbought pack only swings the lock here. The tip that explains it comes from
        // ShowMask, through claimStart below.
        Delay(node, 0.05f, {this, [this] {
                                AudioMgr::PlaySound("MainScene/Lock_Swing");
                                lockAnimator->SetTrigger("click");
                            }});
    } else if (taskVo && tapped == 1 && rewardConfig && !rewardConfig->rewardConfigList.empty()) {
        // Granted, marked and saved in this frame, before anything moves: a second tap or a kill pays nothing more.
        if (ActivityMgr::ClaimCoinChallengeTier(taskVo->Id)) {
            state = 2;
            ObserverMgr::notifyObserver("Coin_ShowChange");
            ObserverMgr::notifyObserver("Life_ShowReward");
            StartRoutine(ClaimAnimation());
        }
    }
    // Must follow the claim: ShowMask counts the claimed tiers to see whether this one was the
    // last.
    claimStart(tapped, rewardBtn->node);
}

// Receives an effect once it has loaded. If nothing could be made, the asset is released at once;
// otherwise the new effect replaces the row's earlier one, so a row holds one at a time.
void CoinChallengeCell::PlaceHitEffect(const std::string& path, Ref<Node> made, Ref<Node> at, bool withSound) {
    if (!made) {
        ResU::UnloadAsset(path);
        return;
    }
    DropHitEffect();
    hitEffect = made;
    made->SetLocalScale(1);
    // The position is copied in local terms, so it fits where both nodes have the same parent.
    // SetState creates its effect under the lock canvas's parent for this.
    made->SetLocalPosition(at->LocalPosition());
    if (withSound) Delay(made, 0.05f, {made, [] { AudioMgr::PlaySound("MainScene/Prop_Hit3"); }});
}

// Display alone, since the tier is already paid. The row waits 0.45 s, lets the mark grow for
// about 0.27 s, calls claimEnd at about 0.72 s and redraws a third of a second later, at about
// 1.05 s in all.
Routine CoinChallengeCell::ClaimAnimation() {
    if (rewardConfig)
        ReleaseWithWindow(node, RewardU::PopUpRewards(*rewardConfig, node, reward->node->Position(), 50, 100));
    state = 2;
    Show(finishedGroup, true);
    Show(bg3, true);
    Show(claimEffect, true);
    for (const Ref<Node>& part : {claimGroup, normalGroup, bg1, bg2, completeMark}) Show(part, false);
    Show(reward, false);
    AudioMgr::PlaySound("MainScene/50_Consecutive_Victories_Light");
    co_await Seconds(0.45f);

    completeMark->SetActive(true);
    completeMark->SetLocalScale(0.1f);
    Tween::Scale(completeMark, 1, kGrowTime).SetEase(Ease::OutBack).SetTarget(Ref<Object>(this));
    co_await Seconds(kGrowTime);

    ReleaseWithWindow(node, std::string(kClaimFx));
    const Ref<Node> mark = completeMark;
    ResU::Instantiate(kClaimFx, rewardBtn->node, {this, [this, mark](const std::string& path, Ref<Node> made) {
                                                      PlaceHitEffect(path, made, mark, true);
                                                  }});
    claimEnd(completeMark);
    co_await Seconds(1.0f / 3);
    // Redraws from the saved claim, which gives state 2. As the bar has had its animation, no fill
    // is played.
    Refresh();
}

// OnPaySuccess passes 1 to the list when the pack is bought; other values do nothing.
void CoinChallengeCell::SetState(int value) {
    if (value != 1) return;
    const Ref<Node> canvas = lockCanvas->node;
    ResU::Instantiate(kUnlockFx, canvas->Parent(), {this, [this, canvas](const std::string& path, Ref<Node> made) {
                                                        if (made) ReleaseWithWindow(node, path);
                                                        PlaceHitEffect(path, made, canvas, false);
                                                    }});
    lockCanvas->SetOverrideSorting(true);
    lockAnimator->SetTrigger("unlock");
    AudioMgr::PlaySound("Common/Lock_Open");
    // Gives the unlock clip 0.7 s before the redraw, in which the lock disappears because the pack
    // now counts as bought.
    Delay(node, 0.7f, {this, &CoinChallengeCell::RefreshView});
}

Routine CoinChallengeCell::EnterAnimation() {
    // One entrance for a row. FillCell also passes isRingListInit to SetEnterAnimFlag, telling
    // rows of the first fill from those filled later.
    if (hasPlayEnterAnim) co_return;
    hasPlayEnterAnim = true;
    root->node->SetActive(false);
    // The first visible index is read a frame later, after Init has moved the list to the current
    // tier. Until its turn comes the row's content stays hidden.
    co_await WaitForSecondsU::GetWaitByFrameCount(1);
    const Ref<RingList> list = node->GetComponentInParent<RingList>();
    const int first = list ? list->GetFirstShowIndex() : -1;
    // The row's place below the first visible one. Data index 6 with first index 4 gives 2; a row
    // above the first, or a negative result, gives 0, and a missing list counts from the top.
    const int i = std::max(ScrollDataIndex() - std::max(first, 0), 0);
    co_await WaitForSecondsU::GetWaitByFrameCount(1);
    const Ref<Node> self = node;
    if (i == 0) {
        root->node->SetActive(true);
        self->SetLocalScale(0.92f);
        root->SetAlpha(0.6f);
        Tween::Sequence()
            .Append(Tween::Scale(self, 1.02f, 0.05f))
            .Join(Tween::Fade(root, 1, 0.11666667f))
            .Append(Tween::Scale(self, 1, 0.06666667f))
            .SetTarget(Ref<Object>(this));
        co_return;
    }
    self->SetLocalScale(0.23f);
    root->SetAlpha(0.15f);
    // The rows come in one after another, a twelfth of a second apart: place 1 waits nothing,
    // place 3 waits 2/12, about 0.17 s.
    co_await Seconds(float(i - 1) / 12);
    root->node->SetActive(true);
    Tween::Sequence()
        .Append(Tween::Scale(self, 1.02f, 0.13333334f))
        .Join(Tween::Fade(root, 1, 0.18333334f))
        .Append(Tween::Scale(self, 1, 0.05f))
        .SetTarget(Ref<Object>(this));
}

// ---- The window ----

void CoinChallengeAlert::PreLoad(ResQueue* queue) {
    // The icon is loaded as a Sprite and the figure as a Template, so a path added to this list
    // needs its own type. An asset that does not exist is skipped.
    for (const std::string_view path : {kCoinIcon, kRolePath}) {
        const std::string asset(path);
        if (!ResU::Exists(asset)) continue;
        if (path == kCoinIcon) {
            ResQueueU::Preload<Sprite>(queue, asset);
        } else {
            ResQueueU::Preload<Template>(queue, asset);
        }
    }
}

void CoinChallengeAlert::Open(Callback<Ref<CoinChallengeAlert>> opened) {
    const ResQueuePtr queue = ResQueueU::GetQueue();
    PreLoad(queue.get());
    UIMgr::Instance()->ShowAlert<CoinChallengeAlert>(kKey, std::move(opened),
                                                     {.openAnimation = 1, .showBlackBgType = 1, .queue = queue});
}

void CoinChallengeAlert::OnStart() {
    BaseAlert::OnStart();
    for (const std::string_view path : {kCoinIcon, kRolePath, kUnlockFx, kClaimFx}) AddNeedUnloadPath(path);
    Layout();
    // Both are registered before Init and removed in OnDestroy with the same object and method
    // pairs; a pair added here needs its removal there.
    ObserverMgr::addObserver("CoinStore_PaySuccess_Rewards", {this, &CoinChallengeAlert::OnPackGranted});
    ObserverMgr::addObserver("CoinStore_PaySuccess", {this, &CoinChallengeAlert::OnPaySuccess});
    Init();
}

// Keeps the content below the screen's notch, and 150 above the bottom edge when an ad banner can
// be shown.
void CoinChallengeAlert::Layout() {
    content->SetOffsetMax({content->OffsetMax().x, -float(ScreenU::GetNotchHeight())});
    const Ref<ADMgr> ads = ADMgr::Instance();
    content->SetOffsetMin({content->OffsetMin().x, ads && ads->isCanShowBanner() ? 150.0f : 0.0f});
}

void CoinChallengeAlert::Init() {
    // Holds the last step reached, refreshed before each block. If something throws, the number
    // goes into both logs and into the new exception, while the original error's text goes to
    // Firebase alone.
    int line = 0;
    try {
        line = CrashU::LineNum(__LINE__);
        ActivityMgr::InitCoinChallengeCfg();
        role = roleRoot->GetComponentInChildren<CoinChallengeRole>();
        isRingListInit = false;

        line = CrashU::LineNum(__LINE__);
        const int count = WonCount();
        // The old count is read before the new one is stored, as the bars grow from it. Storing
        // also puts out home's red dot, which needs the live count to be above the seen one. After
        // 3, a count of 7 gives lastLv 3 and stores 7.
        lastLv = PrefsU::GetInt(kOpenLvKey, 1);
        PrefsU::SetInt(kOpenLvKey, count);

        line = CrashU::LineNum(__LINE__);
        product = RegularPack();
        // OnBuyBtnClick prefers this product, so it must be empty unless the discount is really
        // shown below.
        discountProduct = nullptr;
        if (product) {
            const std::string price = product->GetLocalPriceStr();
            priceTxt->SetTextStr(price);
            if (movingPriceTxt) movingPriceTxt->SetTextStr(price);
            const auto& most = product->productConfig.rewardConfigSet1.rewardConfigList;
            if (!most.empty()) mostWinTxt->SetTextStr(NumberU::GetHumenReadStr(most.front().rewardCount));
        }
        Show(priceTxt, product != nullptr);

        line = CrashU::LineNum(__LINE__);
        if (role) role->SetText(false);
        Show(discountNode, false);
        Show(movingPriceGroup, false);

        line = CrashU::LineNum(__LINE__);
        const auto& tiers = ActivityMgr::coinChallengeVos;
        if (IsPackBought()) {
            Show(unlockedTipTxt, true);
            Show(tipTxt, false);
            Show(buyBtn, false);
        } else {
            Show(unlockedTipTxt, false);
            Show(tipTxt, true);
            Show(buyBtn, product != nullptr);
            tipTxt->SetTextStr(LanguageMgr::GetText(std::string(CoinChallengeLook::TipTextId(tiers, count))));
            // The sale needs the regular pack as well, because that one's price is shown as the
            // full price beside it.
            if (product && ActivityMgr::IsCoinChallengeDiscount() && !SellsNothing()) {
                IapProduct* sale = IapMgr::GetProductByName(kSalePack);
                if (sale && !sale->productConfig.productName.empty()) {
                    discountProduct = sale;
                    Show(discountNode, true);
                    Show(priceTxt, false);
                    discountPriceTxt->SetTextStr(sale->GetLocalPriceStr());
                    fullPriceTxt->SetTextStr(product->GetLocalPriceStr());
                    if (role) role->SetText(true);
                    StartRoutine(DiscountAnimation());
                }
            }
        }

        line = CrashU::LineNum(__LINE__);
        const ActivityInfo record = WindowRecord();
        // A closed record is not taken as finished: its countdown gets 0 as its end, and CloseView
        // then pays nothing for it.
        isFinished = record.State != 0 && TimeU::Now() >= record.EndTime;
        Show(finishedTxt, isFinished);
        if (countdownTxt) Show(countdownTxt->node->Parent(), !isFinished);
        if (!isFinished)
            countdownTxt->SetEndTime(record.State == 0 ? 0 : record.EndTime, {this, &CoinChallengeAlert::OnTimeEnd});
        // Comes after the purchase part, which may have just shown the buy button and the discount
        // that this call hides again.
        TakeAwayAPackOfNothing();

        line = CrashU::LineNum(__LINE__);
        if (tiers.empty()) return;
        finishCount = CountClaimedTiers();

        line = CrashU::LineNum(__LINE__);
        ringList->SetBeginDragCallback({this, &CoinChallengeAlert::OnListDragBegin});
        isListDrag = false;
        // FillCell reads lastLv, isListDrag and isRingListInit, so these are set beforehand.
        // isRingListInit turns true only at the end of Init.
        ringList->Init(int(tiers.size()), {this, &CoinChallengeAlert::FillCell});

        line = CrashU::LineNum(__LINE__);
        if (lastLv >= count) {
            ringList->SetScrollRectEnable(true);
        } else {
            // Bars are about to grow, so the list is held still for half a second. A finger
            // dragging it would fill new rows without the animation.
            ringList->SetScrollRectEnable(false);
            Delay(node, 0.5f, {this, [this] { ringList->SetScrollRectEnable(true); }});
        }
        lockCount = 0;
        endIdxs.clear();

        line = CrashU::LineNum(__LINE__);
        curIdx = CoinChallengeLook::OpenIndex(tiers, count);
        ringList->SkipToIndex(curIdx);
        isRingListInit = true;
    } catch (const std::exception& error) {
        const std::string message = Format("CoinChallengeAlert.Init 崩溃行数:{0}", line);
        FirebaseMgr::LogException(Format("{0} {1}", message, error.what()));
        DebugEx::LogError(message);
        throw std::runtime_error(message);
    }
}

// Prepares a row before it draws itself. After the first drag lastLv is passed as -1, so rows
// scrolled into view do not replay the growth. The two callbacks are the row's only way to the
// window.
Ref<RingCell> CoinChallengeAlert::FillCell(Ref<Node> row) {
    const Ref<CoinChallengeCell> cell = row->GetComponent<CoinChallengeCell>();
    if (!cell) return cell;
    cell->SetEnterAnimFlag(isRingListInit);
    cell->lastLv = isListDrag ? -1 : lastLv;
    cell->isPlayProgress = false;
    cell->claimStart = {this, &CoinChallengeAlert::ShowMask};
    cell->claimEnd = {this, &CoinChallengeAlert::UpdateProgress};
    return cell;
}

// Answers a row's tap. A claimed tier does nothing, a reached one with the pack bought is a claim
// that has just started, and the rest get a tip above the row.
void CoinChallengeAlert::ShowMask(int cellState, Ref<Node> tipParent) {
    if (cellState == 2) return;
    if (cellState == 1 && IsPackBought()) {
        ringList->SetScrollRectEnable(false);
        // Counts the claims in play. Two quick claims make 2; the end of the first leaves 1 and
        // the list stays locked, and the end of the second frees it.
        ++lockCount;
        finishCount = CountClaimedTiers();
        endIdxs.push_back(finishCount);
        // With the last tier claimed the run has no more to give, so it goes to state 2 at once,
        // without waiting for its time. Home's button shows in state 1 only and goes at its next
        // refresh.
        if (finishCount >= int(ActivityMgr::coinChallengeVos.size())) {
            ActivityData& data = WindowEvents();
            data.SetActivityState(kWindowType, 2);
            data.SaveData();
            EventMgr::RuvEventShopKind("CoinChallenge", "K1",
                                       Format("Claim_{0}", ActivityMgr::coinChallengeVos.back()->Id),
                                       ActivityMgr::IsCoinChallengeDiscount());
        }
        return;
    }
    if (!tipParent) return;
    if (!txtTip->isOnShow) txtTip->node->SetActive(true);
    // State 1 gets here only without the pack, since the bought case has returned above. The other
    // text is for a tier not yet reached.
    txtTip->Init(cellState == 1 ? "2023011" : "2023009", DirectionType::Up, nullptr);
    txtTip->SetWorldPosition(tipParent->Position() + Vec3(0, 1, 0));
    txtTip->ToggleShow(tipParent);
}

void CoinChallengeAlert::UpdateProgress(Ref<Node>) {
    --lockCount;
    if (!endIdxs.empty()) endIdxs.erase(endIdxs.begin());
    if (lockCount > 0) return;
    ringList->SetScrollRectEnable(true);
    lockCount = 0;
    endIdxs.clear();
}

void CoinChallengeAlert::OnListDragBegin() {
    isListDrag = true;
    if (txtTip->isOnShow) txtTip->Hide();
}

// The time can run out while the window is open. Setting isFinished here makes CloseView settle
// the run, and the pack stays on sale if a tier was reached.
void CoinChallengeAlert::OnTimeEnd() {
    isFinished = true;
    Show(finishedTxt, true);
    if (countdownTxt) Show(countdownTxt->node->Parent(), false);
    TakeAwayAPackOfNothing();
}

// Once the challenge is over its pack is not sold, nor asked for, where no tier was reached.
void CoinChallengeAlert::TakeAwayAPackOfNothing() {
    if (!SellsNothing()) return;
    Show(buyBtn, false);
    Show(discountNode, false);
    Show(movingPriceGroup, false);
    Show(tipTxt, false);
}

void CoinChallengeAlert::OnBuyBtnClick() {
    IapProduct* pack = discountProduct ? discountProduct : product;
    // What the sale holds is fixed at the tap: the run and its reached, unclaimed rewards. The
    // store can still pay them if the challenge closes before the purchase does.
    if (pack) IapMgr::PurchaseProduct(pack, CoinChallengeSale::Current());
}

// The first payload item is the bought product. The discount pack is matched by name, so it is
// recognised even when this window did not offer it.
bool CoinChallengeAlert::IsOwnPack(const Payload& payload) const {
    const IapProduct* bought = payload.Get<IapProduct*>(0);
    return bought && ((product && bought->productName == product->productName) || bought->productName == kSalePack);
}

// With the store's grant: what the banner's host promised (its moves, its lives) is saved with the sale, so that a
// kill before the thanks close loses none of it.
void CoinChallengeAlert::OnPackGranted(const Payload& payload) {
    if (!IsOwnPack(payload)) return;
    // The callback is taken out before it runs. OnPaySuccess does the same, so whichever notice
    // comes first pays the host's bonus and the other finds nothing.
    if (Callback<> grant = std::exchange(grantCallback_onBuy, {})) grant();
}

void CoinChallengeAlert::OnPaySuccess(const Payload& payload) {
    if (!IsOwnPack(payload)) return;
    isBuySucceed = true;
    if (Callback<> grant = std::exchange(grantCallback_onBuy, {})) grant();
    Tween::Scale(buyBtn->node, 0, 0.1f).SetTarget(Ref<Object>(this));
    // Sends the unlock to the rows, whose SetState plays the opening lock.
    ringList->SetState(1);
    Show(unlockedTipTxt, true);
    Show(tipTxt, false);
}

void CoinChallengeAlert::CloseView() {
    // Read before anything is closed: the check below empties the data this is worked out from.
    const bool nothingToPay = ActivityMgr::GetCoinChallengeRewardStr().empty();
    // The queue may go on when no reward window follows. An ended run that still owes something
    // leaves the flag alone, as its reward window opens next.
    if (!isFinished || nothingToPay) isNextAutoPop = true;
    // An ended challenge with nothing to pay closes before the home queue goes on, so that the end of its walk finds
    // the period over and opens what the challenge held back (the piggy bank, which shares its period).
    if (isFinished && nothingToPay) ActivityMgr::CheckCoinChallengeActivity(true);
    // After a purchase made through the banner, its callback closes this window together with the
    // host; otherwise the window closes itself.
    if (isBuySucceed && closeCallback_afterBuy)
        closeCallback_afterBuy();
    else
        OnCloseBtn();
    if (!isFinished || nothingToPay) return;
    // The payout grants and closes the run in one go. If it finds nothing left to pay, the run is
    // closed here instead.
    if (!ActivityMgr::GetCoinChallengeRewards({}, false, false)) ActivityMgr::CheckCoinChallengeActivity(true);
}

void CoinChallengeAlert::OnEscape() {
    // While the input mask is up, the escape key is ignored like other input.
    if (!inputMask->ActiveSelf()) CloseView();
}

void CoinChallengeAlert::OnDestroy() {
    // The banner's callbacks capture a handle to this window, so both are emptied before the base
    // class tears it down.
    grantCallback_onBuy = {};
    closeCallback_afterBuy = {};
    BaseAlert::OnDestroy();
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", kWindowType);
    ObserverMgr::RemoveObserver("CoinStore_PaySuccess_Rewards", {this, &CoinChallengeAlert::OnPackGranted});
    ObserverMgr::RemoveObserver("CoinStore_PaySuccess", {this, &CoinChallengeAlert::OnPaySuccess});
}

// An ordinary function and not a coroutine: the full price is shown as soon as it is called, and
// the routine handed back is PlaySaleDrop's own.
Routine CoinChallengeAlert::DiscountAnimation() {
    Show(fullPriceText, true);
    return PlaySaleDrop({.movingPrice = movingPriceGroup,
                         .fullPrice = fullPriceText,
                         .salePrice = grayPriceGroup,
                         .discount = discountText,
                         .strikeLine = strikeLine,
                         .lineFx = lineFx,
                         .buyGlowFx = buyGlowFx});
}

// ---- The banner ----

std::string CoinChallengeBanner::Place() const { return GiftBannerU::Place(isInLifeStore); }

void CoinChallengeBanner::OnEnable() {
    _buyBtn->SetOnClick({this, &CoinChallengeBanner::OnBuyBtnClick});
    listening = true;
}

// The flag pairs this with OnEnable, so the click is cleared once for each time it was set.
void CoinChallengeBanner::OnDisable() {
    if (std::exchange(listening, false)) _buyBtn->SetOnClick({});
}

void CoinChallengeBanner::OnStart() {
    Init();
    // The 5 in this text equals the moves GrantHostBonus adds in a level; change them together.
    GiftBannerU::ShowHostPage(isInLifeStore, _stepRewardObj, _lifeRewardObj, _descTxt, _livesCountTxt,
                              LanguageMgr::GetFormatText("2012222", {"5"}));
}

void CoinChallengeBanner::Init() {
    // The sale pack is offered only to a player who has not bought. Without a product the price
    // keeps its old text and no event is sent, but a tap still opens the window.
    const bool sale = !IsPackBought() && ActivityMgr::IsCoinChallengeDiscount();
    _iapProduct = sale ? IapMgr::GetProductByName(kSalePack) : CoinStoreU::GetCoinChallengeProduct();
    // Fixed texts, not worked out from the two prices, so a price change has to be followed here
    // by hand.
    if (_discountTxt) _discountTxt->SetTextStr(sale ? "85%" : "75%");
    if (_iapProduct) {
        _priceTxt->SetTextStr(_iapProduct->GetLocalPriceStr());
        const auto& first = _iapProduct->productConfig.rewardConfigSet1.rewardConfigList;
        if (_coinTxt && !first.empty()) _coinTxt->SetTextStr(NumberU::GetHumenReadStr(first.front().rewardCount));
        EventMgr::RuvEvent2(Place(), "Banner_Show", _iapProduct->productName);
    }
    if (_cdTime && WindowRecord().State != 0) _cdTime->SetEndTime(WindowRecord().EndTime);
}

void CoinChallengeBanner::OnBuyBtnClick() {
    if (!GameMgr::isInLevelScene) UIMgr::Instance()->CloseAllAlert();
    // In a level or the life store the banner has a host that promised a bonus. Elsewhere no
    // callbacks are set, and the window closes in its usual way.
    const bool keepHost = GameMgr::isInLevelScene || isInLifeStore;
    const bool inLifeStore = isInLifeStore;
    const std::string name = _iapProduct ? _iapProduct->productName : std::string();
    // Captures copies and not the banner, which may be gone by the time the window has loaded or
    // closes.
    CoinChallengeAlert::Open(Unowned([keepHost, inLifeStore, name](Ref<CoinChallengeAlert> window) {
        if (!window || !keepHost) return;
        window->grantCallback_onBuy = {window, [inLifeStore] { GrantHostBonus(inLifeStore); }};
        window->closeCallback_afterBuy = {window, [window, inLifeStore, name] { AfterBuy(window, inLifeStore, name); }};
    }));
    if (_iapProduct) EventMgr::RuvEvent2(Place(), "Banner_Click", _iapProduct->productName);
}

// The pack's own grant came from the store; the banner adds what its host promised in the same moment and saves it,
// so that a game killed before the window closes keeps it.
void CoinChallengeBanner::GrantHostBonus(bool inLifeStore) {
    if (inLifeStore) {
        // Fills the lives up to the maximum: with a maximum of 5 and 2 left, 3 are added. Full or
        // above it, nothing is added and nothing is saved.
        const int missing = std::max(GameMgr::LifeMaxCount() - PlayerData::LifeCount(), 0);
        if (missing > 0) {
            PlayerData::AddLife(missing);
            PlayerData::SaveCoinAndItem();
        }
    } else {
        LevelSceneMgr::AddBoughtMoves(5);
    }
}

// Once the bought window closes, the banner's host goes with it.
void CoinChallengeBanner::AfterBuy(Ref<CoinChallengeAlert> window, bool inLifeStore, const std::string& name) {
    if (inLifeStore) {
        if (window) window->OnCloseBtn();
        UIMgr::Instance()->CloseAlert("Prefabs/UI/CommonUI/LifeStore/LifeStoreAlert");
        if (!GameMgr::isInLevelScene) ObserverMgr::notifyObserver("Life_ShowReward");
    } else {
        // Outside the life store all windows are closed, the bought one among them, so it needs no
        // call of its own.
        UIMgr::Instance()->CloseAllAlert();
    }
    // Sent when the bought window closes, not when the store reports the purchase. The name is
    // empty if the banner had no product.
    if (!name.empty()) EventMgr::RuvEvent2(GiftBannerU::Place(inLifeStore), "Banner_Purchase", name);
}
