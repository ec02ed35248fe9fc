/*
 * Runs the pass window of the merge boards: a scrolling list of levels, each with a free and a
 * paid reward. The window builds a row per level from the board's MergePassTrack, and the cells
 * ask that track what is complete, claimed or unlocked. A claim goes from cell to track, then back
 * through a callback to the window, which pops a "+N" token from a pool. A purchase arrives as a
 * notice, plays the unlock and redraws the rows. Opened after the event's end with rewards
 * unclaimed, the window masks input and claims row by row.
 */
#include "game/events/merge/MergePassAlert.h"

#include "engine/animation/Animator.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "game/config/IapConfig.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/ScreenU.h"
#include "game/core/TimeU.h"
#include "game/core/nodes/ObjectPool.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/merge/MergeU.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/tips/ContentBaseTip.h"
#include "game/shop/IapMgr.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ProgressEx.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>
#include <cmath>

FIELDS(MergePassTokenItem, REQUIRED(canvasGroup), REQUIRED(numText),
       LEFT_OUT(backLightParticle, "the token only ever hides these extra lights; its show effect plays alone"),
       LEFT_OUT(backParticle, "the token only ever hides these extra lights; its show effect plays alone"),
       OPTIONAL(showParticle));
FIELDS(MergePassRewardItem, FIELD(isFree), REQUIRED(normalObj), REQUIRED(completeObj), REQUIRED(claimedObj),
       REQUIRED(checkMark), FIELD(countTexts), OPTIONAL(lockAnimator), REQUIRED(clickBtn), REQUIRED(tipAnchor),
       OPTIONAL(lightObj));
FIELDS(MergePassItem, OPTIONAL(icon), OPTIONAL(descText), REQUIRED(progress), REQUIRED(freeItem), REQUIRED(paidItem),
       OPTIONAL(bottomLine));
FIELDS(MergePassAlert, FIELD(boardType), REQUIRED(txtTime), REQUIRED(txtFinished), REQUIRED(finishTip),
       REQUIRED(contentTip), REQUIRED(scroll), REQUIRED(content), REQUIRED(itemPrefab), REQUIRED(inputMask),
       OPTIONAL(itemNum), REQUIRED(bottomLayout), REQUIRED(bottomDesc), REQUIRED(buyRoot), REQUIRED(buyBtn),
       REQUIRED(priceTxt), REQUIRED(checkMark), FIELD(adaptiveRectArray), REQUIRED(rewardTokenPool),
       HANDLER(OnBuyBtnClick), HANDLER(OnClose));

namespace {

constexpr const char* kPassProduct = "MergePass";
// The bottom bar is narrower once the buy button gives way to the check mark.
constexpr float kBottomWidthBought = 814;
constexpr float kBottomWidthForSale = 890;
// A screen no taller than this takes the list shorter and the window lower.
constexpr float kTallScreen = 2199;
// Taken off the height of the adaptive rects; the constant below is how far the window's root
// moves down.
constexpr float kShortScreenShrink = 150;
constexpr float kShortScreenDrop = 35;
// The tip's arrows: up over a free reward, up and to the right over a paid one.
constexpr int kArrowUp = 1;
constexpr int kArrowRightUp = 6;

std::string PassTitle(ActivityType board) {
    return LanguageMgr::GetTextWithoutLocation(MergeU::GetMergePassTitleId(board));
}

// Past its end, an event's pass rewards can still be claimed until the period is settled.
bool EventHasEnded(ActivityType board) {
    // Either sign is enough: a closed state, or a clock that has reached EndTime, even if the
    // state has not changed yet.
    const ActivityInfo info = PlayerData::GetActivityData().GetActivityInfo(board);
    return info.State == ActivityInfo::kClosed || TimeU::Now() >= info.EndTime;
}

// Ends in a slash, so callers append the bare asset name.
std::string EffectFolder(ActivityType board) {
    return "Assets/Res/Prefabs_remote/UI/" + MergeU::GetMergeFolderName(board) + "/";
}

// Preload and OnEnable both build their paths from this list, so the effects loaded are the ones
// registered for unloading.
std::vector<std::string> EffectNames(const MergePassTrack& pass) {
    return {pass.effectPrefix + "PassClaimParticle", pass.effectPrefix + "PassRewardPopupParticle"};
}

}

// --- The "+N". ---

void MergePassTokenItem::SetNum(int num) { numText->SetTextStr("+" + NumberU::GetHumenReadStr(num)); }

// The token must already stand at its place, since the start is 60 above wherever it is. The
// tokens are pooled, so earlier tweens are killed and scale and alpha reset first.
void MergePassTokenItem::PlayPopupAnim(Callback<> onComplete) {
    Tween::KillAll(node);
    Tween::KillAll(canvasGroup);
    node->SetLocalPosition(node->LocalPosition() + Vec3(0, 60, 0));
    node->SetLocalScale(Vec3(1));
    canvasGroup->SetAlpha(1);
    Tween::Sequence()
        .Append(Tween::Scale(node, 1.2f, 0.1f))
        .AppendCallback({this,
                         [this] {
                             // Drops from 1.2 to 1.08 at once, so that the next step can swell it
                             // to 1.2 a second time. The token then holds for a sixth of a second
                             // and rises 220 while fading out.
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

// Flies the token in two legs: a curved one from start to mid, where it bounces and rests, then a
// straight one to the target after a short pull back. The times are absolute positions in one
// sequence, about 1.75 seconds long, so changing one step means checking those that overlap it.
void MergePassTokenItem::PlayFlyToTargetAnim(Vec3 start, Vec3 mid, Vec3 target, Callback<> onLanded) {
    Tween::KillAll(node);
    if (canvasGroup) Tween::KillAll(canvasGroup);
    if (showParticle) showParticle->SetActive(true);
    // The way is worked out where the token lives, in the layout's own units.
    const Ref<Node> parent = node->Parent();
    const auto local = [&](Vec3 world) { return parent ? parent->InverseTransformPoint(world) : world; };
    const Vec3 from = local(start);
    Vec3 over = local(mid), to = local(target);
    // A single depth for all three points keeps the flight in the plane of its start.
    over.z = to.z = from.z;
    node->SetLocalPosition(from);
    node->SetLocalScale(Vec3(0.2f));
    if (canvasGroup) canvasGroup->SetAlpha(1);
    // The curve bends through a point 10 above the middle of the leg. At t = 0.5 the control point
    // weighs one half, so the token passes 5 above the straight line.
    const Vec3 control = (from + over) * 0.5f + Vec3(0, 10, 0);
    const float away = glm::length(over - to);
    // The pull back points away from the target and is 15% of the second leg, at most 50: a leg of
    // 200 gives 30, a leg of 400 gives 50. When mid and target coincide there is no direction to
    // divide out, and the target itself is used.
    const Vec3 windUp = away * away > 0.0001f ? over + (over - to) / away * std::min(0.15f * away, 50.0f) : to;
    const Ref<Node> self = node;
    Tween::Sequence()
        .InsertCallback(1.0f / 30, Unowned([] { AudioMgr::PlaySound("MainScene/Task_System_Collections_fly"); }))
        .Insert(1.0f / 30, Tween::Float(0, 1, 0.793f - 1.0f / 30,
                                        {self,
                                         [self, from, control, over](float t) {
                                             const float u = 1 - t;
                                             self->SetLocalPosition(u * u * from + 2 * u * t * control + t * t * over);
                                         }})
                               .SetEase(Ease::OutSine))
        .Insert(1.0f / 30, Tween::Scale(node, 1.2f, 0.72f).SetEase(Ease::OutCubic))
        .InsertCallback(0.693f, {this,
                                 [this] {
                                     if (backLightParticle) backLightParticle->SetActive(true);
                                     if (backParticle) {
                                         backParticle->SetPosition(node->Position());
                                         backParticle->SetActive(true);
                                     }
                                     AudioMgr::PlaySound("MainScene/Item_Land1");
                                 }})
        .Insert(0.76f, Tween::LocalMoveY(node, over.y - 25, 0.06f).SetEase(Ease::OutQuad))
        .Insert(0.82f, Tween::LocalMoveY(node, over.y, 0.18f).SetEase(Ease::InOutCubic))
        .Insert(1.2f, Tween::LocalMove(node, windUp, 0.267f))
        .Insert(1.42f, Tween::LocalMove(node, to, 1.0f / 3).SetEase(Ease::InSine))
        .Insert(1.587f, Tween::Scale(node, 0.9f, 1.0f / 6))
        .SetTarget(node)
        .OnComplete({this, [onLanded] {
                         AudioMgr::PlaySound("MainScene/BP_Prop_Hit");
                         if (onLanded) onLanded();
                     }});
}

// Switching the token off also ends its tweens, so a flight or popup cut short does not go on
// moving it at its next use.
void MergePassTokenItem::OnDisable() {
    for (const Ref<Node>& particle : {backLightParticle, backParticle, showParticle})
        if (particle) particle->SetActive(false);
    Tween::KillAll(node);
    if (canvasGroup) Tween::KillAll(canvasGroup);
}

// --- A reward cell. ---

void MergePassRewardItem::OnEnable() { clickBtn->SetOnClick({this, &MergePassRewardItem::OnClickBtn}); }

void MergePassRewardItem::OnDestroy() {
    Tween::KillAll(node);
    Tween::KillAll(checkMark);
}

int MergePassRewardItem::Count() const { return isFree ? row.FreeRewardCount : row.PaidRewardCount; }

// The track must be set before this call, because the first drawing reads it. This is also the
// drawing that sets the lock; later ones through Refresh leave it alone.
void MergePassRewardItem::Init(const MergePassLevel& level, Callback<Vec3, int> onClaim) {
    row = level;
    onClaimReward = std::move(onClaim);
    RefreshRewardState(true);
    for (const Ref<TextLabelEx>& label : countTexts) label->SetTextStr(NumberU::FormatCounts("x{0}", Count()));
}

void MergePassRewardItem::Refresh() { RefreshRewardState(false); }

// A lock that shows stays until the unlock plays: only the first drawing and the unlock itself set it.
void MergePassRewardItem::RefreshRewardState(bool syncLockVisibility) {
    // All three looks go off first, and each path below turns exactly one back on.
    normalObj->SetActive(false);
    completeObj->SetActive(false);
    claimedObj->SetActive(false);
    const Ref<Node> lock = lockAnimator ? lockAnimator->node : nullptr;
    // A paid cell of a pass not yet bought skips this branch and shows the normal look under its
    // lock, even when its level has been reached.
    if (track && (isFree || track->IsUnlockPass())) {
        if (syncLockVisibility && lock) lock->SetActive(false);
        // Claimed is asked before complete, because a claimed level is normally complete as well
        // and would otherwise show as still waiting.
        if (row.Level > 0 && track->IsClaimPassReward(row.Level, isFree))
            claimedObj->SetActive(true);
        else if (row.Level > 0 && track->IsCompletePassLevel(row.Level))
            completeObj->SetActive(true);
        else
            normalObj->SetActive(true);
        return;
    }
    normalObj->SetActive(true);
    if (syncLockVisibility && lock) lock->SetActive(true);
}

void MergePassRewardItem::PlayUnlockAnim() {
    if (isFree) return;
    if (lockAnimator) lockAnimator->SetTrigger("unlock");
    // Switching the light off and on again restarts it, even if it was left on by an earlier play.
    if (lightObj) {
        lightObj->SetActive(false);
        lightObj->SetActive(true);
    }
}

bool MergePassRewardItem::CanClaim() const {
    if (!track || row.Level < 1) return false;
    if (!isFree && !track->IsUnlockPass()) return false;
    return track->IsCompletePassLevel(row.Level) && !track->IsClaimPassReward(row.Level, isFree);
}

// Does nothing and returns false for a cell with nothing to claim, so taps and the automatic
// claiming can both call it without a test of their own.
bool MergePassRewardItem::TryClaim() {
    if (!CanClaim()) return false;
    AudioMgr::PlaySound("MainScene/Collect");
    track->ClaimPassReward(row.Level, isFree);
    // The redraw and the callback come after the track has recorded the claim: the redraw reads
    // the claimed state, and the window's callback rereads the item count.
    RefreshRewardState(false);
    if (onClaimReward) onClaimReward(node->Position(), Count());
    if (lightObj) {
        lightObj->SetActive(false);
        lightObj->SetActive(true);
    }
    // The resting scale is read before the mark is set to 0, since the pop has to end on it: up to
    // 1.1 times that scale, then back.
    const Vec3 scale = checkMark->LocalScale();
    Tween::KillAll(checkMark);
    checkMark->SetLocalScale(Vec3(0));
    Tween::Sequence()
        .Append(Tween::Scale(checkMark, scale * 1.1f, 1.0f / 12))
        .Append(Tween::Scale(checkMark, scale, 0.05f))
        .SetTarget(checkMark);
    if (!track->claimedNotice.empty()) ObserverMgr::notifyObserver(track->claimedNotice);
    return true;
}

// A tap has three outcomes. An open cell on a reached level claims, which does nothing if already
// claimed; an open cell on a later level tells that it is not reached; a paid cell without the
// pass asks for the purchase and shakes the lock, whatever the level.
void MergePassRewardItem::OnClickBtn() {
    // Called before any test, so the window's hook hears taps that claim nothing too.
    if (onTapped) onTapped();
    if (!track || row.Level < 1) return;
    if (isFree || track->IsUnlockPass()) {
        if (track->IsCompletePassLevel(row.Level)) {
            TryClaim();
            return;
        }
        return ShowTip(LanguageMgr::GetText(track->notReachedTipId), isFree ? kArrowUp : kArrowRightUp);
    }
    ShowTip(LanguageMgr::GetFormatText("2018328", {PassTitle(track->event)}), kArrowRightUp);
    if (lockAnimator) lockAnimator->SetTrigger("click");
}

// A second tap on the same cell closes its tip; a tap on another moves it there.
void MergePassRewardItem::ShowTip(const std::string& text, int direction) {
    if (!tip) return;
    // The tip knows its opener by the control the finger presses, so that the press of a second tap leaves it be.
    const Ref<Node> opener = clickBtn->node;
    if (tip->isOnShow && tip->clickBtnObj == opener) return tip->Hide();
    tip->SetWorldPosition(tipAnchor->Position());
    // The tip stands over the list at the list's own size, which a short screen fits smaller than the tip's layer.
    const Ref<Node> layer = tip->node->Parent();
    const float layerScale = layer ? layer->WorldScale().x : 0;
    // The ratio of the two world scales: a list at 0.45 over a layer at 0.5 shows the tip at 0.9.
    // Without a parent, or with one scaled to 0, the tip keeps its full size.
    tip->shownScale = layerScale > 0 ? tipAnchor->WorldScale().x / layerScale : 1;
    tip->InitWithText(text, DirectionType(direction), node);
    tip->Show(opener);
}

// --- A level. ---

void MergePassItem::Init(const MergePassTrack& pass, const MergePassLevel& level, bool isLast,
                         Callback<Vec3, int> onClaimReward) {
    // The address is kept and not a copy, so the track must outlive the row and its cells.
    track = &pass;
    row = level;
    for (const Ref<MergePassRewardItem>& cell : {freeItem, paidItem}) {
        // Given before Init, which draws the cell at once and would find no track otherwise.
        cell->track = &pass;
        cell->Init(level, onClaimReward);
    }
    Draw();
    if (bottomLine) bottomLine->SetActive(!isLast);
}

void MergePassItem::Refresh() {
    freeItem->Refresh();
    paidItem->Refresh();
    Draw();
}

void MergePassItem::Draw() {
    if (!track || row.Level < 1) return;
    if (icon) ResU::LoadSpriteFromAtlas(icon, MergeU::GetMergeAtlasName(track->event), row.Icon);
    if (descText && !track->needTextId.empty())
        descText->SetTextStr(LanguageMgr::GetFormatText(track->needTextId, {NumberU::GetHumenReadStr(row.Need)}));
    // A negative progress means the track has no count to show. The bar is then simply full or
    // empty, by whether the level is complete.
    const int done = track->Progress();
    if (done >= 0) {
        // The bar counts up to the level's need and shows its numbers, never past its end.
        progress->SetData(std::min(done, row.Need), row.Need);
        return;
    }
    progress->SetData(track->IsCompletePassLevel(row.Level) ? 1 : 0, 1);
    // Must follow SetData, which writes the numbers this clears.
    progress->SetProgressTxt(""); // the bar alone, without its numbers
}

void MergePassItem::PlayUnlockAnim() { paidItem->PlayUnlockAnim(); }

Ref<Button> MergePassItem::GetFreeRewardGuideTarget() const { return freeItem->GuideClickTarget(); }

bool MergePassItem::HasClaimableReward() const { return freeItem->CanClaim() || paidItem->CanClaim(); }

bool MergePassItem::TryClaimAll() {
    // Both claims run into locals first; joined directly with ||, a successful free claim would
    // skip the paid one.
    const bool free = freeItem->TryClaim();
    const bool paid = paidItem->TryClaim();
    return free || paid;
}

// --- The window. ---

const MergePassTrack* MergePassTrack::For(ActivityType board) {
    // Null stands for a board without a pass. Open and Preload stop on it, while Track()
    // dereferences the result, so boardType has to be one of the boards listed here.
    switch (board) {
    case ActivityType::Merge5: return &Merge5PassTrack();
    case ActivityType::Merge6: return &Merge6PassTrack();
    default: return nullptr;
    }
}

const MergePassTrack& MergePassAlert::Track() const { return *MergePassTrack::For(boardType); }

void MergePassAlert::Preload(ActivityType board, ResQueue& queue) {
    const MergePassTrack* pass = MergePassTrack::For(board);
    if (!pass || !DeviceU::IsHighDevice()) return;
    for (const std::string& name : EffectNames(*pass)) queue.Load<Template>(EffectFolder(board) + name);
}

void MergePassAlert::Open(ActivityType board, Callback<> onClosed, bool isAutoPop, Callback<Ref<Button>> onGuideReady,
                          Callback<Ref<MergePassAlert>> onOpened) {
    const MergePassTrack* pass = MergePassTrack::For(board);
    if (!pass) return;
    const ResQueuePtr queue = ResQueueU::GetQueue();
    Preload(board, *queue);
    // The window's callback runs in a fixed order: the close callback is stored, Init builds the
    // rows, onOpened sees the finished window, and the guide comes last because it needs the first
    // row's button.
    UIMgr::Instance()->ShowAlert<MergePassAlert>(
        pass->windowKey(), Unowned([onClosed, isAutoPop, onGuideReady, onOpened](Ref<MergePassAlert> window) {
            if (!window) return;
            window->closed = onClosed;
            window->Init(isAutoPop);
            if (onOpened) onOpened(window);
            if (onGuideReady) window->TryNotifyPassGuideReady(onGuideReady);
        }),
        {.openAnimation = 1, .showBlackBgType = 1, .queue = queue});
}

void MergePassAlert::OnStart() {
    BaseAlert::OnStart();
    // A short screen takes the list shorter and the window a little lower.
    if (float(ScreenU::ds_height()) > kTallScreen) return;
    // The rects shrink from their present height, so 1200 becomes 1050; running this twice would
    // shrink them twice.
    for (const Ref<Node>& rect : adaptiveRectArray)
        if (rect) rect->SetHeight(rect->Size().y - kShortScreenShrink);
    if (rootObj) rootObj->SetAnchoredPosition(rootObj->AnchoredPosition() - Vec2(0, kShortScreenDrop));
}

void MergePassAlert::OnEnable() {
    BaseAlert::OnEnable();
    ObserverMgr::addObserver("CoinStore_PaySuccess", {this, &MergePassAlert::OnPaySuccess});
    scroll->onValueChanged.Add({this, &MergePassAlert::OnScroll});
    // The board is tested first because Track() cannot be called for one without a pass. The
    // device test matches the one in Preload.
    if (DeviceU::IsHighDevice() && MergePassTrack::For(boardType))
        for (const std::string& name : EffectNames(Track())) AddNeedUnloadPath(EffectFolder(boardType) + name);
}

void MergePassAlert::OnDisable() {
    ObserverMgr::RemoveObserver("CoinStore_PaySuccess", {this, &MergePassAlert::OnPaySuccess});
    scroll->onValueChanged.Remove({this, &MergePassAlert::OnScroll});
    // The automatic scrolling is a tween on the scroll view, and it must not go on once the window
    // is off.
    Tween::KillAll(scroll);
    BaseAlert::OnDisable();
}

void MergePassAlert::Init(bool isAutoPop) {
    InitCountdown();
    InitContent();
    RefreshBottom();
    // Decided before MoveContent, whose last step would otherwise lift the mask and hand the guide
    // its cell while claiming is about to start. The claiming itself starts last, from the
    // position MoveContent has set.
    autoClaiming = ShouldAutoClaim();
    MoveContent();
    if (isAutoPop) {
        finishTip->Init(Track().autoPopTipId, DirectionType::None, nullptr);
        finishTip->Show();
    }
    if (autoClaiming) StartAutoClaim();
}

void MergePassAlert::InitCountdown() {
    const ActivityInfo info = PlayerData::GetActivityData().GetActivityInfo(boardType);
    if (EventHasEnded(boardType)) {
        txtTime->node->SetActive(false);
        txtFinished->SetActive(true);
        return;
    }
    txtTime->node->SetActive(true);
    txtFinished->SetActive(false);
    // If the event ends while the window is open, this swaps the labels and no more. Automatic
    // claiming is decided in Init, so it waits for the next opening.
    txtTime->SetEndTime(info.EndTime, {this, [this] {
                                           txtTime->node->SetActive(false);
                                           txtFinished->SetActive(true);
                                       }});
}

void MergePassAlert::InitContent() {
    // The rows are built once; a later Init on the same window keeps them instead of adding a
    // second set.
    if (std::exchange(contentBuilt, true)) return;
    const MergePassTrack& pass = Track();
    const std::string popPath = EffectFolder(boardType) + pass.tokenName;
    if ((rewardTokenPool->objectTemplate = ResU::LoadAsset<Template>(popPath))) AddNeedUnloadPath(popPath);
    const Callback<Vec3, int> pop{this, &MergePassAlert::PlayRewardTokenPopAnim};
    const std::vector<MergePassLevel> levels = pass.Levels();
    for (size_t i = 0; i < levels.size(); ++i) {
        // The prefab itself serves as the first row, so a pass of ten levels makes nine copies.
        const Ref<MergePassItem> item = i == 0 ? itemPrefab : Instantiate(itemPrefab, content);
        item->node->SetActive(true);
        item->node->SetName("PassLevel" + std::to_string(levels[i].Level));
        for (const Ref<MergePassRewardItem>& cell : {item->freeItem, item->paidItem}) {
            cell->tip = contentTip;
            // The window's hook is looked up at the moment of the tap, so it may be set after the
            // list is built.
            cell->onTapped = {this, [this] {
                                  if (onRewardTapped) onRewardTapped();
                              }};
        }
        item->Init(pass, levels[i], i + 1 == levels.size(), pop);
        rows.push_back(item);
    }
    RedrawItemCount();
}

void MergePassAlert::RedrawItemCount() {
    if (itemNum) itemNum->SetTextStr(NumberU::GetHumenReadStr(Track().ItemCount()));
}

// The count is redrawn first, so it stays right even when no token can be had from the pool.
void MergePassAlert::PlayRewardTokenPopAnim(Vec3 position, int count) {
    RedrawItemCount();
    if (IsDestroyed()) return;
    const Ref<Node> popped = rewardTokenPool->ApplyObject(true);
    const Ref<MergePassTokenItem> item = popped ? popped->GetComponent<MergePassTokenItem>() : nullptr;
    if (!item) return;
    // The position has to be set before PlayPopupAnim, which reads it as its starting point.
    popped->SetPosition(position);
    item->SetNum(count);
    item->PlayPopupAnim({this, [this, popped] {
                             if (popped) rewardTokenPool->ReturnObject(popped);
                         }});
}

// Covers three states: bought shows the check mark and the narrow bar, on sale shows the button
// with its price, and not bought with sales over shows a text alone. The product is looked up in
// the second state, and OnBuyBtnClick does nothing without it.
void MergePassAlert::RefreshBottom() {
    const std::string title = PassTitle(boardType);
    const bool bought = Track().IsUnlockPass();
    bottomLayout->SetWidth(bought ? kBottomWidthBought : kBottomWidthForSale);
    checkMark->SetActive(bought);
    // An ended pass sells no more, nor asks to be bought: its paid track would open for a run that is over.
    const bool onSale = !bought && MergeU::SalesOpen(boardType);
    buyRoot->SetActive(onSale);
    if (!bought && !onSale) return bottomDesc->SetTextStr(LanguageMgr::GetText("2018266"));
    bottomDesc->SetTextStr(LanguageMgr::GetFormatText(bought ? "2018326" : "2018325", {title}));
    if (bought) return;
    product = IapMgr::GetProductByName(kPassProduct);
    if (product) priceTxt->SetTextStr(product->GetLocalPriceStr());
}

void MergePassAlert::OnBuyBtnClick() {
    // Sales are tested again at the press, since the event may have ended after the button was
    // drawn.
    if (!product || Track().IsUnlockPass() || !MergeU::SalesOpen(boardType)) return;
    EventMgr::RuvEvent2(Track().analyticsEvent, "Click_Purchase", "");
    IapMgr::PurchaseProduct(product, {.event = boardType});
}

// The notice comes for purchases of other kinds too, so the product type is tested. The rows are
// redrawn without touching their locks, which leaves those to the unlock animation.
void MergePassAlert::OnPaySuccess(const Payload& payload) {
    const IapProduct* sold = payload.Get<IapProduct*>(0);
    if (!sold || sold->productType != IapProductType::MergePass) return;
    PlayUnlockAnim();
    for (const Ref<MergePassItem>& row : rows) row->Refresh();
    RefreshBottom();
}

void MergePassAlert::PlayUnlockAnim() {
    AudioMgr::PlaySound("Common/Lock_Open");
    for (const Ref<MergePassItem>& row : rows) row->PlayUnlockAnim();
}

// The list opens on the first reward that waits, else on the first level still to reach.
void MergePassAlert::MoveContent() {
    // The heights and row positions read below are right only after the new rows have been laid
    // out.
    Layout::Rebuild(*content);
    const MergePassTrack& pass = Track();
    int target = -1;
    for (size_t i = 0; i < rows.size() && target < 0; ++i) {
        const int level = rows[i]->Level();
        // The paid reward counts as waiting only once the pass is bought; otherwise the list would
        // stop at the first reached level for a reward that cannot be taken.
        if (pass.IsCompletePassLevel(level) &&
            (!pass.IsClaimPassReward(level, true) || (pass.IsUnlockPass() && !pass.IsClaimPassReward(level, false))))
            target = int(i);
    }
    // Runs when no reward waits. If every level is complete too, target stays -1 and the list is
    // left where it is.
    for (size_t i = 0; i < rows.size() && target < 0; ++i)
        if (!pass.IsCompletePassLevel(rows[i]->Level())) target = int(i);
    const float overflow = content->Size().y - scroll->Viewport()->Size().y;
    if (target >= 0 && overflow > 0) {
        // The row's centre to the middle of the viewport, as far as the list's ends allow.
        const Ref<Node>& row = rows[size_t(target)]->node;
        // Positions are measured from the content's middle and turned into a distance from its
        // top, where the scroll value is 1. With a content of 2000, a viewport of 800 and a row at
        // y = 0, fromTop is 1000, the offset 600 and the overflow 1200, which gives 0.5. A row
        // near the top would pass 1 and is clamped.
        const float fromTop = content->Size().y / 2 - row->LocalPosition().y;
        const float offset = fromTop - scroll->Viewport()->Size().y / 2;
        scroll->SetVerticalNormalizedPosition(std::clamp(1 - offset / overflow, 0.0f, 1.0f));
    }
    InvokePassGuideReady();
}

// If the mask is still up for the arranging wait, the delayed handOver will pick up the callback
// stored here, so nothing is called now.
void MergePassAlert::TryNotifyPassGuideReady(Callback<Ref<Button>> onReady) {
    if (onReady && !rows.empty()) guideReady = std::move(onReady);
    if (!inputMask->ActiveSelf()) InvokePassGuideReady();
}

// While the list arranges itself taps wait, for as long as the board's pass asks; then the guide gets its cell.
void MergePassAlert::InvokePassGuideReady() {
    // Handing over lifts the mask, which has to stay down over the list while it claims by itself.
    if (autoClaiming) return;
    const auto handOver = [this] {
        SetMask(false);
        if (!guideReady || rows.empty()) return;
        // Taken out of the field before it is called, so a later MoveContent or delayed call
        // cannot hand over a second time.
        const Callback<Ref<Button>> ready = std::exchange(guideReady, {});
        // Stored before the guide is told, because OnEscape uses it to see whether the guide holds
        // the button.
        guideTarget = rows.front()->GetFreeRewardGuideTarget();
        ready(guideTarget);
    };
    const float wait = Track().arrangeMaskSeconds;
    if (wait <= 0) return handOver();
    SetMask(true);
    DelayedCall(wait, {this, handOver});
}

// A tip stays over its cell only while the list stands.
void MergePassAlert::OnScroll(Vec2 position) {
    // A negative lastScrollY counts as a move; after that, a change below 0.001 leaves the tip
    // open.
    if (lastScrollY < 0 || std::abs(position.y - lastScrollY) >= 0.001f)
        if (contentTip->isOnShow) contentTip->Hide(false);
    lastScrollY = position.y;
}

void MergePassAlert::SetMask(bool isShow) { inputMask->SetActive(isShow); }

bool MergePassAlert::ShouldAutoClaim() const {
    return EventHasEnded(boardType) && Track().GetUnclaimedPassRewardSlotCount() > 0;
}

// --- Claiming by itself, once the event has ended: a row at a time, the list scrolling to the next. ---

size_t MergePassAlert::NextClaimableRow(size_t from) const {
    while (from < rows.size() && !rows[from]->HasClaimableReward()) ++from;
    // Equals rows.size() when nothing is left to claim, so callers compare before they index.
    return from;
}

void MergePassAlert::StartAutoClaim() {
    const size_t first = NextClaimableRow(0);
    // Row 0 is a mere starting point when nothing waits: ContinueAutoClaim searches again and then
    // finishes.
    autoClaimRow = first < rows.size() ? first : 0;
    SetMask(true);
    scroll->StopMovement();
    DelayedCall(kAutoClaimStartDelay, {this, &MergePassAlert::ContinueAutoClaim});
}

// One step of the loop: claim a row, find the next one, and come back here through ScrollThenClaim
// after a delay. After the last row the same delay passes before the mask is lifted, and no
// scrolling follows.
void MergePassAlert::ContinueAutoClaim() {
    if (IsDestroyed()) return;
    autoClaimRow = NextClaimableRow(autoClaimRow);
    if (autoClaimRow >= rows.size()) return FinishAutoClaim();
    rows[autoClaimRow]->TryClaimAll();
    const size_t next = NextClaimableRow(autoClaimRow + 1);
    if (next >= rows.size()) {
        DelayedCall(kAutoClaimStepDelay, {this, &MergePassAlert::FinishAutoClaim});
        return;
    }
    // Rows with nothing to claim are skipped in one scroll: from row 2 to row 5 the gap is 3.
    const int gap = int(next - autoClaimRow);
    autoClaimRow = next;
    DelayedCall(kAutoClaimStepDelay, {this, [this, gap] { ScrollThenClaim(gap); }});
}

void MergePassAlert::ScrollThenClaim(int rowCount) {
    if (IsDestroyed() || rows.empty()) return;
    // The distance between the first two rows includes the layout's spacing, and is positive
    // because y falls down the list. A single row has no neighbour, so its height is used.
    const float step = rows.size() > 1 ? rows[0]->node->AnchoredPosition().y - rows[1]->node->AnchoredPosition().y
                                       : rows[0]->node->Size().y;
    const float overflow = content->Size().y - scroll->Viewport()->Size().y;
    if (step > 0 && overflow > 0) {
        const float from = scroll->VerticalNormalizedPosition();
        // Moving down lowers the scroll value: three rows of 200 over an overflow of 1200 take off
        // 0.5. The clamp stops at the bottom of the list.
        const float to = std::clamp(from - step * float(rowCount) / overflow, 0.0f, 1.0f);
        // At the bottom already, or with a list that fits the viewport, there is nothing to
        // scroll, and the claiming goes on at once through the call at the end.
        if (std::abs(to - from) >= 0.0001f) {
            scroll->StopMovement();
            Tween::KillAll(scroll);
            Tween::Float(from, to, kAutoClaimScrollDuration,
                         {this, [this](float position) { scroll->SetVerticalNormalizedPosition(position); }})
                .SetEase(Ease::OutCubic)
                .SetTarget(scroll)
                .SetLink(node)
                .OnComplete({this, &MergePassAlert::ContinueAutoClaim});
            return;
        }
    }
    ContinueAutoClaim();
}

void MergePassAlert::FinishAutoClaim() {
    if (IsDestroyed()) return;
    autoClaiming = false;
    SetMask(false);
}

// The back key waits while the window claims by itself, and while the guide holds one of its rewards above its
// cover: closed beneath the guide, the window would leave it holding a reward of nothing, over a board out of reach.
void MergePassAlert::OnEscape() {
    // The button still set as guideTarget but no longer under this window's node means the guide
    // has moved it elsewhere.
    const bool guideHolds = guideTarget && !guideTarget->node->IsChildOf(node);
    if (!inputMask->ActiveSelf() && !guideHolds) OnClose();
}

void MergePassAlert::OnClose() {
    // Copied before OnCloseBtn, so the caller's callback can run last, after the closing and its
    // notice, without going back to the window's field.
    const Callback<> after = closed;
    OnCloseBtn();
    if (!Track().closedNotice.empty()) ObserverMgr::notifyObserver(Track().closedNotice);
    if (after) after();
}
