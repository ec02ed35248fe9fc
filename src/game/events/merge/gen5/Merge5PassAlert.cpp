/*
 * Runs the pass window of the Merge5 board: a list of levels, each with a free and a paid reward
 * cell, above a buy bar. Cells draw their state from the player's Merge5 record and claim into it,
 * then report position and count through a callback that redraws the shovel total and pops a
 * pooled "+N" item. Init builds the rows first, then picks the row to scroll to. If the event has
 * ended with rewards unclaimed, it goes on to claim them row by row, with the input mask up and
 * the guide callback held back.
 */
#include "game/events/merge/gen5/Merge5PassAlert.h"

#include "engine/animation/Animator.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "game/config/MergeTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/AlertName.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/ScreenU.h"
#include "game/core/TimeU.h"
#include "game/core/nodes/ObjectPool.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/merge/Merge5Data.h"
#include "game/events/merge/MergeU.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/tips/ContentBaseTip.h"
#include "game/shop/IapConfig.h"
#include "game/shop/IapMgr.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ProgressEx.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>
#include <cmath>

FIELDS(Merge5ShovelItem, REQUIRED(canvasGroup), REQUIRED(numText), OPTIONAL(backLightParticle), OPTIONAL(backParticle),
       OPTIONAL(showParticle));
FIELDS(Merge5PassRewardItem, FIELD(isFree), REQUIRED(normalObj), REQUIRED(completeObj), REQUIRED(claimedObj),
       REQUIRED(checkMark), FIELD(countTexts), OPTIONAL(lockAnimator), REQUIRED(clickBtn), REQUIRED(tipAnchor),
       OPTIONAL(lightObj));
FIELDS(Merge5PassItem, REQUIRED(icon), REQUIRED(progress), REQUIRED(freeItem), REQUIRED(paidItem),
       OPTIONAL(bottomLine));
FIELDS(Merge5PassAlert, REQUIRED(txtTime), REQUIRED(txtFinished), REQUIRED(finishTip), REQUIRED(contentTip),
       REQUIRED(scroll), REQUIRED(content), REQUIRED(itemPrefab), REQUIRED(inputMask), REQUIRED(shovelNum),
       REQUIRED(bottomLayout), REQUIRED(bottomDesc), REQUIRED(buyRoot), REQUIRED(buyBtn), REQUIRED(priceTxt),
       REQUIRED(checkMark), FIELD(adaptiveRectArray), REQUIRED(shovelRewardItemPool), HANDLER(OnBuyBtnClick),
       HANDLER(OnClose));

namespace {

Merge5Data& PassRecord() { return PlayerData::GetMerge5Data(); }

constexpr const char* kPassProduct = "MergePass";
// The bottom bar is narrower once the buy button gives way to the check mark.
constexpr float kBottomWidthBought = 814;
constexpr float kBottomWidthForSale = 890;
// A screen no taller than this takes the list shorter and the window lower.
constexpr float kTallScreen = 2199;
constexpr float kShortScreenShrink = 150;
constexpr float kShortScreenDrop = 35;
// The tip's arrows: up over a free reward, up and to the right over a paid one.
constexpr int kArrowUp = 1;
constexpr int kArrowRightUp = 6;

std::string PassTitle() {
    return LanguageMgr::GetTextWithoutLocation(MergeU::GetMergePassTitleId(ActivityType::Merge5));
}

// Past its end, the dig's pass rewards can still be claimed until the period is settled.
bool DigHasEnded() {
    // Either sign is enough: the clock may pass EndTime before the state is set to closed. At
    // EndTime itself the event already counts as ended.
    const ActivityInfo info = PlayerData::GetActivityData().GetActivityInfo(ActivityType::Merge5);
    return info.State == ActivityInfo::kClosed || TimeU::Now() >= info.EndTime;
}

std::string EffectFolder() {
    return "Assets/Res/Prefabs_remote/UI/" + MergeU::GetMergeFolderName(ActivityType::Merge5) + "/";
}

}

// --- The "+N" shovels. ---

void Merge5ShovelItem::SetNum(int num) { numText->SetTextStr("+" + std::to_string(num)); }

void Merge5ShovelItem::PlayPopupAnim(Callback<> onComplete) {
    Tween::KillAll(node);
    Tween::KillAll(canvasGroup);
    // Starts 60 above wherever the caller has put the node, so the position must be set first. The
    // rise of 220 is measured from that raised start, ending 280 above the caller's point. Scale
    // and alpha are reset because a finished run leaves a pooled item grown and transparent.
    node->SetLocalPosition(node->LocalPosition() + Vec3(0, 60, 0));
    node->SetLocalScale(Vec3(1));
    canvasGroup->SetAlpha(1);
    // The steps last 0.1, 0.2, about 0.17 and 0.8 seconds, some 1.27 in all. The fade begins 0.5
    // into the rise and ends at about 0.77, so the item is gone from sight just before it stops.
    Tween::Sequence()
        .Append(Tween::Scale(node, 1.2f, 0.1f))
        .AppendCallback({this,
                         [this] {
                             node->SetLocalScale(Vec3(1.08f));
                             if (showParticle) showParticle->SetActive(true);
                         }})
        .Append(Tween::Scale(node, 1.2f, 0.2f))
        .AppendInterval(1.0f / 6)
        .Append(Tween::LocalMoveY(node, node->LocalPosition().y + 220, 0.8f).SetEase(Ease::InQuad))
        .Join(Tween::Fade(canvasGroup, 0, 0.2667f).SetDelay(0.5f))
        .SetTarget(node)
        .OnComplete({this, [onComplete] {
                         if (onComplete) onComplete();
                     }});
}

void Merge5ShovelItem::OnDisable() {
    for (const Ref<Node>& particle : {backLightParticle, backParticle, showParticle})
        if (particle) particle->SetActive(false);
    Tween::KillAll(node);
    if (canvasGroup) Tween::KillAll(canvasGroup);
}

// --- A reward cell. ---

void Merge5PassRewardItem::OnEnable() { clickBtn->SetOnClick({this, &Merge5PassRewardItem::OnClickBtn}); }

void Merge5PassRewardItem::OnDestroy() {
    Tween::KillAll(node);
    Tween::KillAll(checkMark);
}

int Merge5PassRewardItem::Count() const {
    if (!row) return 0;
    return isFree ? row->FreeRewardCount : row->PaidRewardCount;
}

void Merge5PassRewardItem::Init(const Merge5PassVo* vo, Callback<Vec3, int> onClaim) {
    row = vo;
    onClaimReward = std::move(onClaim);
    RefreshRewardState(true);
    for (const Ref<TextLabelEx>& label : countTexts) label->SetTextStr(Format("x{0}", Count()));
}

void Merge5PassRewardItem::Refresh() { RefreshRewardState(false); }

// A lock that shows stays until the unlock plays: only the first drawing and the unlock itself set it.
void Merge5PassRewardItem::RefreshRewardState(bool syncLockVisibility) {
    normalObj->SetActive(false);
    completeObj->SetActive(false);
    claimedObj->SetActive(false);
    const Merge5Data& data = PassRecord();
    const Ref<Node> lock = lockAnimator ? lockAnimator->node : nullptr;
    // A paid cell without the pass stays normal and locked even when its level is reached. Past
    // this test claimed is asked before completed, since a level can be both and would otherwise
    // show as still waiting.
    if (isFree || data.IsUnlockPass) {
        if (syncLockVisibility && lock) lock->SetActive(false);
        if (row && data.IsClaimPassReward(row->Level, isFree))
            claimedObj->SetActive(true);
        else if (row && data.IsCompletePassLevel(row->Level))
            completeObj->SetActive(true);
        else
            normalObj->SetActive(true);
        return;
    }
    normalObj->SetActive(true);
    if (syncLockVisibility && lock) lock->SetActive(true);
}

void Merge5PassRewardItem::PlayUnlockAnim() {
    if (isFree) return;
    if (lockAnimator) lockAnimator->SetTrigger("unlock");
    if (lightObj) {
        lightObj->SetActive(false);
        lightObj->SetActive(true);
    }
}

bool Merge5PassRewardItem::CanClaim() const {
    if (!row) return false;
    const Merge5Data& data = PassRecord();
    if (!isFree && !data.IsUnlockPass) return false;
    return data.IsCompletePassLevel(row->Level) && !data.IsClaimPassReward(row->Level, isFree);
}

bool Merge5PassRewardItem::TryClaim() {
    if (!CanClaim()) return false;
    AudioMgr::PlaySound("MainScene/Collect");
    // The record is written first: the redraw reads the claim from it, and the callback makes the
    // window redraw the shovel total from it.
    PassRecord().ClaimPassReward(row->Level, isFree);
    RefreshRewardState(false);
    if (onClaimReward) onClaimReward(node->Position(), Count());
    if (lightObj) {
        lightObj->SetActive(false);
        lightObj->SetActive(true);
    }
    // The resting scale is read before the mark is shrunk, because the pop ends on it. From a
    // scale of 1 the mark goes 0, then 1.1, then 1.
    const Vec3 scale = checkMark->LocalScale();
    Tween::KillAll(checkMark);
    checkMark->SetLocalScale(Vec3(0));
    Tween::Sequence()
        .Append(Tween::Scale(checkMark, scale * 1.1f, 1.0f / 12))
        .Append(Tween::Scale(checkMark, scale, 0.05f))
        .SetTarget(checkMark);
    return true;
}

void Merge5PassRewardItem::OnClickBtn() {
    if (!row) return;
    const Merge5Data& data = PassRecord();
    // With the pass or on the free side, a reached level is claimed, and an already claimed one
    // does nothing as TryClaim refuses it; an unreached one gets a tip. A paid cell without the
    // pass gets the pass tip, whatever its level.
    if (isFree || data.IsUnlockPass) {
        if (data.IsCompletePassLevel(row->Level)) {
            TryClaim();
            return;
        }
        return ShowTip(LanguageMgr::GetText("2018340"), isFree ? kArrowUp : kArrowRightUp);
    }
    ShowTip(LanguageMgr::GetFormatText("2018328", {PassTitle()}), kArrowRightUp);
    if (lockAnimator) lockAnimator->SetTrigger("click");
}

// A second tap on the same cell closes its tip; a tap on another moves it there.
void Merge5PassRewardItem::ShowTip(const std::string& text, int direction) {
    if (!tip) return;
    // The tip knows its opener by the control the finger presses, so that the press of a second tap leaves it be.
    const Ref<Node> opener = clickBtn->node;
    if (tip->isOnShow && tip->clickBtnObj == opener) return tip->Hide();
    tip->SetWorldPosition(tipAnchor->Position());
    tip->InitWithText(text, DirectionType(direction), node);
    tip->Show(opener);
}

// --- A level. ---

void Merge5PassItem::Init(const Merge5PassVo* vo, bool isLast, Callback<Vec3, int> onClaimReward) {
    row = vo;
    freeItem->Init(vo, onClaimReward);
    paidItem->Init(vo, onClaimReward);
    Draw();
    if (bottomLine) bottomLine->SetActive(!isLast);
}

void Merge5PassItem::Refresh() {
    freeItem->Refresh();
    paidItem->Refresh();
    Draw();
}

void Merge5PassItem::Draw() {
    if (!row) return;
    const std::string atlas = MergeU::GetMergeAtlasName(ActivityType::Merge5);
    ResU::LoadSpriteFromAtlas(icon, atlas, row->Icon);
    // The bar is either full or empty, 1 of 1 or 0 of 1; partial progress towards a level is not
    // drawn.
    progress->SetData(PassRecord().IsCompletePassLevel(row->Level) ? 1 : 0, 1);
    progress->SetProgressTxt(""); // the bar alone, without its numbers
}

void Merge5PassItem::PlayUnlockAnim() { paidItem->PlayUnlockAnim(); }

Ref<Button> Merge5PassItem::GetFreeRewardGuideTarget() const { return freeItem->GuideClickTarget(); }

bool Merge5PassItem::HasClaimableReward() const { return freeItem->CanClaim() || paidItem->CanClaim(); }

bool Merge5PassItem::TryClaimAll() {
    // Both claims run before the results are joined. Writing them inside the || would skip the
    // paid reward whenever the free one succeeded.
    const bool free = freeItem->TryClaim();
    const bool paid = paidItem->TryClaim();
    return free || paid;
}

int Merge5PassItem::Level() const { return row ? row->Level : 0; }

// --- The window. ---

void Merge5PassAlert::Preload(ResQueue& queue) {
    if (!DeviceU::IsHighDevice()) return;
    for (const char* name : {"Merge5PassClaimParticle", "Merge5PassRewardPopupParticle"})
        queue.Load<Template>(EffectFolder() + name);
}

void Merge5PassAlert::Open(Callback<> onClosed, bool isAutoPop, Callback<Ref<Button>> onGuideReady) {
    const ResQueuePtr queue = ResQueueU::GetQueue();
    Preload(*queue);
    UIMgr::Instance()->ShowAlert<Merge5PassAlert>(
        AlertName::Alert_Merge5Pass(), Unowned([onClosed, isAutoPop, onGuideReady](Ref<Merge5PassAlert> window) {
            if (!window) return;
            window->closed = onClosed;
            window->Init(isAutoPop);
            if (onGuideReady) window->TryNotifyPassGuideReady(onGuideReady);
        }),
        {.openAnimation = 1, .showBlackBgType = 1, .queue = queue});
}

void Merge5PassAlert::OnStart() {
    BaseAlert::OnStart();
    // A short screen takes the list shorter and the window a little lower.
    if (float(ScreenU::ds_height()) > kTallScreen) return;
    for (const Ref<Node>& rect : adaptiveRectArray)
        if (rect) rect->SetHeight(rect->Size().y - kShortScreenShrink);
    if (rootObj) rootObj->SetAnchoredPosition(rootObj->AnchoredPosition() - Vec2(0, kShortScreenDrop));
}

void Merge5PassAlert::OnEnable() {
    BaseAlert::OnEnable();
    ObserverMgr::addObserver("CoinStore_PaySuccess", {this, &Merge5PassAlert::OnPaySuccess});
    scroll->onValueChanged.Add({this, &Merge5PassAlert::OnScroll});
    // The same device test as in Preload, so the effects are listed for unloading only where they
    // were queued for loading.
    if (DeviceU::IsHighDevice())
        for (const char* name : {"Merge5PassClaimParticle", "Merge5PassRewardPopupParticle"})
            AddNeedUnloadPath(EffectFolder() + name);
}

void Merge5PassAlert::OnDisable() {
    ObserverMgr::RemoveObserver("CoinStore_PaySuccess", {this, &Merge5PassAlert::OnPaySuccess});
    scroll->onValueChanged.Remove({this, &Merge5PassAlert::OnScroll});
    // Stops the scroll of the automatic claiming, which would otherwise move the list and go on to
    // the next claim after the window is disabled.
    Tween::KillAll(scroll);
    BaseAlert::OnDisable();
}

void Merge5PassAlert::Init(bool isAutoPop) {
    InitCountdown();
    InitContent();
    RefreshBottom();
    // Has to be known before MoveContent, which ends in InvokePassGuideReady; that call lowers the
    // mask and starts the guide unless this flag is set.
    autoClaiming = ShouldAutoClaim();
    MoveContent();
    if (isAutoPop) {
        finishTip->Init("2018341", DirectionType::None, nullptr);
        finishTip->Show();
    }
    if (autoClaiming) StartAutoClaim();
}

void Merge5PassAlert::InitCountdown() {
    const ActivityInfo info = PlayerData::GetActivityData().GetActivityInfo(ActivityType::Merge5);
    if (DigHasEnded()) {
        txtTime->node->SetActive(false);
        txtFinished->SetActive(true);
        return;
    }
    txtTime->node->SetActive(true);
    txtFinished->SetActive(false);
    // If time runs out while the window is open, the labels swap as above. Automatic claiming is
    // decided in Init alone and does not start from here.
    txtTime->SetEndTime(info.EndTime, {this, [this] {
                                           txtTime->node->SetActive(false);
                                           txtFinished->SetActive(true);
                                       }});
}

void Merge5PassAlert::InitContent() {
    if (std::exchange(contentBuilt, true)) return;
    const std::string popPath = EffectFolder() + "Merge5ShovelItem";
    if ((shovelRewardItemPool->objectTemplate = ResU::LoadAsset<Template>(popPath))) AddNeedUnloadPath(popPath);
    const Callback<Vec3, int> pop{this, &Merge5PassAlert::PlayShovelRewardPopAnim};
    const int levels = int(Merge5PassCFG::Rows().size());
    // Levels are expected to run from 1 without a gap. With rows 1, 2 and 4 the count is 3, level
    // 3 finds no row, and the list stops after level 2.
    for (int level = 1; level <= levels; ++level) {
        const Merge5PassVo* row = Merge5PassCFG::getVo(level);
        if (!row) break;
        // Level 1 uses the prefab node itself, and the others are copied from it after it has been
        // filled. Init must therefore set everything that differs between levels, or a copy would
        // show level 1's.
        const Ref<Merge5PassItem> item = level == 1 ? itemPrefab : Instantiate(itemPrefab, content);
        item->node->SetActive(true);
        item->node->SetName("PassLevel" + std::to_string(level));
        for (const Ref<Merge5PassRewardItem>& cell : {item->freeItem, item->paidItem}) cell->tip = contentTip;
        item->Init(row, level == levels, pop);
        rows.push_back(item);
    }
    RedrawShovels();
}

void Merge5PassAlert::RedrawShovels() { shovelNum->SetTextStr(std::to_string(PassRecord().Merge5ItemNum)); }

void Merge5PassAlert::PlayShovelRewardPopAnim(Vec3 position, int count) {
    // The total is redrawn before the pool is asked, so it is right even when no item can be had
    // for the effect.
    RedrawShovels();
    const Ref<Node> popped = shovelRewardItemPool->ApplyObject(true);
    const Ref<Merge5ShovelItem> item = popped ? popped->GetComponent<Merge5ShovelItem>() : nullptr;
    if (!item) return;
    // Must come before PlayPopupAnim, which reckons its start and end from the node's present
    // position.
    popped->SetPosition(position);
    item->SetNum(count);
    item->PlayPopupAnim({this, [this, popped] {
                             if (popped) shovelRewardItemPool->ReturnObject(popped);
                         }});
}

void Merge5PassAlert::RefreshBottom() {
    const std::string title = PassTitle();
    const bool bought = PassRecord().IsUnlockPass;
    bottomLayout->SetWidth(bought ? kBottomWidthBought : kBottomWidthForSale);
    buyRoot->SetActive(!bought);
    checkMark->SetActive(bought);
    bottomDesc->SetTextStr(LanguageMgr::GetFormatText(bought ? "2018326" : "2018325", {title}));
    if (bought) return;
    product = IapMgr::GetProductByName(kPassProduct);
    if (product) priceTxt->SetTextStr(product->GetLocalPriceStr());
}

void Merge5PassAlert::OnBuyBtnClick() {
    // The product stays set after a purchase, so the record is asked as well; this keeps a second
    // tap from buying the pass again.
    if (!product || PassRecord().IsUnlockPass) return;
    EventMgr::RuvEvent2("MergeDigBP", "Click_Purchase", "");
    IapMgr::PurchaseProduct(product);
}

void Merge5PassAlert::OnPaySuccess(const Payload& payload) {
    const IapProduct* sold = payload.Get<IapProduct*>(0);
    if (!sold || sold->productType != IapProductType::MergePass) return;
    PlayUnlockAnim();
    // These redraws read IsUnlockPass, so the record must already hold the purchase when the
    // notice comes. Refresh leaves the locks alone, and their animation plays on.
    for (const Ref<Merge5PassItem>& row : rows) row->Refresh();
    RefreshBottom();
}

void Merge5PassAlert::PlayUnlockAnim() {
    AudioMgr::PlaySound("Common/Lock_Open");
    for (const Ref<Merge5PassItem>& row : rows) row->PlayUnlockAnim();
}

// The list opens on the first reward that waits, else on the first level still to reach.
void Merge5PassAlert::MoveContent() {
    Layout::Rebuild(*content);
    const Merge5Data& data = PassRecord();
    int target = -1;
    for (size_t i = 0; i < rows.size() && target < 0; ++i) {
        const int level = rows[i]->Level();
        // An unclaimed paid reward counts only with the pass bought. Without it, a reached level
        // whose free reward is taken is passed over.
        if (data.IsCompletePassLevel(level) &&
            (!data.IsClaimPassReward(level, true) || (data.IsUnlockPass && !data.IsClaimPassReward(level, false))))
            target = int(i);
    }
    for (size_t i = 0; i < rows.size() && target < 0; ++i)
        if (!data.IsCompletePassLevel(rows[i]->Level())) target = int(i);
    const float overflow = content->Size().y - scroll->Viewport()->Size().y;
    if (target >= 0 && overflow > 0) {
        // The row's centre to the middle of the viewport, as far as the list's ends allow.
        const Ref<Node>& row = rows[size_t(target)]->node;
        // Position 1 is the top of the list and 0 the bottom. With content 2000 high, a viewport
        // of 800 and a row at 300, fromTop is 700, offset is 300 and overflow 1200, giving 0.75. A
        // row at 900 would give 1.25 and is held at 1.
        const float fromTop = content->Size().y / 2 - row->LocalPosition().y;
        const float offset = fromTop - scroll->Viewport()->Size().y / 2;
        scroll->SetVerticalNormalizedPosition(std::clamp(1 - offset / overflow, 0.0f, 1.0f));
    }
    InvokePassGuideReady();
}

void Merge5PassAlert::TryNotifyPassGuideReady(Callback<Ref<Button>> onReady) {
    if (onReady && !rows.empty()) guideReady = std::move(onReady);
    // While the mask is up the callback is only kept. Otherwise MoveContent has already run and it
    // is called at once.
    if (!inputMask->ActiveSelf()) InvokePassGuideReady();
}

void Merge5PassAlert::InvokePassGuideReady() {
    if (autoClaiming) return;
    SetMask(false);
    if (!guideReady || rows.empty()) return;
    // Emptied before the call, so that it runs once and a new one set from inside the call is not
    // lost.
    const Callback<Ref<Button>> ready = std::exchange(guideReady, {});
    ready(rows.front()->GetFreeRewardGuideTarget());
}

// A tip stays over its cell only while the list stands.
void Merge5PassAlert::OnScroll(Vec2 position) {
    // A negative lastScrollY stands for no earlier position. After that a change under 0.001, such
    // as 0.5000 to 0.5004, leaves the tip open.
    if (lastScrollY < 0 || std::abs(position.y - lastScrollY) >= 0.001f)
        if (contentTip->isOnShow) contentTip->Hide(false);
    lastScrollY = position.y;
}

void Merge5PassAlert::SetMask(bool isShow) { inputMask->SetActive(isShow); }

bool Merge5PassAlert::ShouldAutoClaim() const {
    return DigHasEnded() && PassRecord().GetUnclaimedPassRewardSlotCount() > 0;
}

// --- Claiming by itself, once the dig has ended: a row at a time, the list scrolling to the next. ---

size_t Merge5PassAlert::NextClaimableRow(size_t from) const {
    while (from < rows.size() && !rows[from]->HasClaimableReward()) ++from;
    // Equals rows.size() when nothing is left to claim, so callers test the result against the
    // size before using it.
    return from;
}

void Merge5PassAlert::StartAutoClaim() {
    const size_t first = NextClaimableRow(0);
    autoClaimRow = first < rows.size() ? first : 0;
    // The mask keeps taps and the back key out until FinishAutoClaim lowers it; the list's own
    // motion is stopped so that it does not carry on under the claims.
    SetMask(true);
    scroll->StopMovement();
    DelayedCall(kAutoClaimStartDelay, {this, &Merge5PassAlert::ContinueAutoClaim});
}

void Merge5PassAlert::ContinueAutoClaim() {
    if (IsDestroyed()) return;
    autoClaimRow = NextClaimableRow(autoClaimRow);
    if (autoClaimRow >= rows.size()) return FinishAutoClaim();
    rows[autoClaimRow]->TryClaimAll();
    // Looked up before the wait: when no claimable row follows, the run ends after the pause
    // without a scroll.
    const size_t next = NextClaimableRow(autoClaimRow + 1);
    if (next >= rows.size()) {
        DelayedCall(kAutoClaimStepDelay, {this, &Merge5PassAlert::FinishAutoClaim});
        return;
    }
    // From row 2 to row 5 the gap is 3, as rows with nothing to claim are scrolled past in one
    // move.
    const int gap = int(next - autoClaimRow);
    autoClaimRow = next;
    DelayedCall(kAutoClaimStepDelay, {this, [this, gap] { ScrollThenClaim(gap); }});
}

void Merge5PassAlert::ScrollThenClaim(int rowCount) {
    if (IsDestroyed() || rows.empty()) return;
    // The distance between two rows includes their spacing; a single row has only its own height
    // to go by.
    const float step = rows.size() > 1 ? rows[0]->node->AnchoredPosition().y - rows[1]->node->AnchoredPosition().y
                                       : rows[0]->node->Size().y;
    const float overflow = content->Size().y - scroll->Viewport()->Size().y;
    if (step > 0 && overflow > 0) {
        const float from = scroll->VerticalNormalizedPosition();
        // With a step of 200, a gap of 3 and an overflow of 1200, the list goes from 1 to 0.5. The
        // lower end holds it at 0.
        const float to = std::clamp(from - step * float(rowCount) / overflow, 0.0f, 1.0f);
        if (std::abs(to - from) >= 0.0001f) {
            scroll->StopMovement();
            Tween::KillAll(scroll);
            Tween::Float(from, to, kAutoClaimScrollDuration,
                         {this, [this](float position) { scroll->SetVerticalNormalizedPosition(position); }})
                .SetEase(Ease::OutCubic)
                .SetTarget(scroll)
                .SetLink(node)
                .OnComplete({this, &Merge5PassAlert::ContinueAutoClaim});
            return;
        }
    }
    ContinueAutoClaim();
}

void Merge5PassAlert::FinishAutoClaim() {
    if (IsDestroyed()) return;
    autoClaiming = false;
    SetMask(false);
}

void Merge5PassAlert::OnEscape() {
    // The window cannot be closed by the back key while rewards are being claimed under the mask.
    if (!inputMask->ActiveSelf()) OnClose();
}

void Merge5PassAlert::OnClose() {
    // Copied first, since closing may destroy the window that holds it. The board's shovel count
    // is refreshed after the close, and the opener's callback comes last.
    const Callback<> after = closed;
    OnCloseBtn();
    ObserverMgr::notifyObserver("Merge5_RefreshShovelNum");
    if (after) after();
}
