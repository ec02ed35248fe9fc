// Between a unit's slots and its request chain: carrying out the chain's actions, and choosing what to show.
#include "game/ads/units/FullScreenAD.h"

#include "game/ads/ADMgr.h"
#include "game/ads/kv/KVDisplayPicker.h"
#include "game/ads/kv/KVGroupHelper.h"

namespace {

// Given to ADMgr as the nextTime of a queued slot load.
constexpr float kSlotQueuePause = 3;
// Seconds between two looks for stale adverts.
constexpr double kExpiryCheckInterval = 5;

std::string DescribeSource(const AdSource* source) {
    const char* state = !source ? "无通道" : source->IsLoaded() ? "已加载" : source->IsLoading() ? "加载中" : "未加载";
    return Format("{0} 价={1}", state, source ? source->Loaded : nullptr);
}

std::string DescribeCandidate(const KVCandidate& candidate) {
    return Format("{0} 加载价={1} 历史价={2}", KVLog::FormatBool(candidate.Ready), candidate.Loaded, candidate.OnPaid);
}

}

// Names a slot's loads in ADMgr's queue. Queuing and StopHold both use this mapping, so a hold is
// released under the type that it was taken with.
AdLoadType FullScreenAD::LoadTypeOf(KVSlotId slot) const {
    if (kind == KVAdKind::RV) return slot == KVSlotId::Kv2 ? AdLoadType::RVKV2 : AdLoadType::RV;
    return slot == KVSlotId::Kv2 ? AdLoadType::InterstitialKV2 : AdLoadType::Interstitial;
}

// Needs the KV mode, in which kv1 and native are set. The second slot is optional: without it the
// chain sees an empty candidate that cannot load.
KVChainContext FullScreenAD::BuildBContext() const {
    return {.Tier = KVGroupHelper::Tier(),
            .Kv1 = kv1->Candidate(),
            .Kv2 = kv2 ? kv2->Candidate() : KVCandidate(),
            .Native = native->Candidate(),
            .Kv1CanLoad = kv1->CanLoad(),
            .Kv2CanLoad = kv2 && kv2->CanLoad()};
}

void FullScreenAD::ExecuteChainTryStart() {
    // The chain may answer with several actions, which are carried out in its order.
    for (const KVChainAction& action : Chain().TryStart(BuildBContext())) ExecuteChainAction(action);
}

void FullScreenAD::ExecuteChainAction(const KVChainAction& action) {
    // Released before anything else, and for actions of every kind, so that an action which loads
    // nothing can still free the queue.
    if (action.StopHold) ADMgr::Instance()->StopHold(LoadTypeOf(action.HoldSlot));
    if (action.Kind != KVChainActionKind::Load) return;
    if (!action.Enqueue) return StartKvLoad(action);
    // The queued load holds its place until a later action of the chain carries StopHold for that
    // slot.
    ADMgr::Instance()->AddAdEvent({.call = {kv1.get(), [this, action] { StartKvLoad(action); }},
                                   .type = LoadTypeOf(action.Slot),
                                   .isHold = true,
                                   .nextTime = kSlotQueuePause});
}

void FullScreenAD::StartKvLoad(const KVChainAction& action) {
    KVSlot* slot = SlotOf(action.Slot);
    // A queued load runs later than it was decided, and by then the slot may be gone or occupied.
    // The chain is told of the cancellation and its next action is carried out at once, so that it
    // does not wait for an answer that will not come.
    if (!slot || !slot->CanLoad()) return ExecuteChainAction(Chain().OnLoadCancelled(action.Generation, action.Slot));
    KVLog::Write(kind, "开始加载 加载序号={0} 槽={1} 分组={2} 排队={3}", action.Generation,
                 KVLog::FormatSlot(action.Slot), KVLog::FormatGroup(action.UserGroup),
                 KVLog::FormatBool(action.Enqueue));
    slot->LoadFromChain(action.UserGroup, action.Generation);
}

void FullScreenAD::SetKVEarn(KVSlotId slot, const AdPaidValue& paid) {
    KVSlot* lane = SlotOf(slot);
    if (!lane) return;
    // The paid price stays on the slot, where the next context and the native window's starting
    // price read it. The revenue is reported directly for a rewarded advert and through ADMgr for
    // an interstitial.
    lane->SetOnPaid(AdU::PriceOf(paid));
    if (kind == KVAdKind::RV)
        AdU::ReportRevenue(paid, "RewardAd_Admob");
    else
        ADMgr::Instance()->OnInterstitialAdEarn(lane->AdType(), paid);
}

void FullScreenAD::OnKvLoadDone(KVSlotId slot, int generation, bool success, const AdPrice& loaded) {
    // The chain hears of failures and timeouts too, and before the unit does, since its answer may
    // be the next load or the release of a hold.
    ExecuteChainAction(Chain().OnLoadFinished(generation, slot, success, loaded, SlotOf(slot)->OnPaid));
    if (!success) return;
    LogKvChannelLoadStatus(KVLog::FormatSlot(slot));
    OnSourceLoaded();
}

void FullScreenAD::OnNativeLoadSuccess() {
    // This also runs in classic mode, where there are no slots to describe.
    if (kv1) LogKvChannelLoadStatus("Native");
    OnSourceLoaded();
}

void FullScreenAD::CheckKvLoadedExpiry() {
    if (!kv1 || Time::RealNow() < nextKvExpiryCheckRealtime) return;
    // The update runs every frame but the slots are looked at every five seconds or so: after a
    // look at 100 the next comes at 105 or later. An advert may therefore outlive its shelf life
    // slightly.
    nextKvExpiryCheckRealtime = Time::RealNow() + kExpiryCheckInterval;
    bool anyExpired = false;
    for (const KVSlotId slot : {KVSlotId::Kv1, KVSlotId::Kv2}) {
        if (!SlotOf(slot) || !SlotOf(slot)->ExpireIfStale()) continue;
        // The chain is told of each slot by itself, while the unit and the buttons are told once
        // below, even if both slots expired together.
        Chain().OnSlotExpired(slot);
        anyExpired = true;
    }
    if (!anyExpired) return;
    OnSlotExpired();
    AdU::RefreshAdvertButtons();
}

// Shows one advert or returns false. A loaded native one goes first when it has priority or the
// chain forces it; otherwise the picker compares the prices of all three candidates.
bool FullScreenAD::ShowByMediation(const Callback<bool>& actionEnd, float nextLoadWaitTime) {
    const bool hasPriority = KVGroupHelper::ShouldPrioritizeNative(kind);
    if (native->IsLoaded() && (hasPriority || Chain().ShouldForceNative())) {
        const bool shown = native->Show(actionEnd, nextLoadWaitTime);
        // Only a show that happened and came from priority is counted here; one that the chain
        // forced is not.
        if (shown && hasPriority) KVGroupHelper::RecordNativePriorityPlay(kind);
        return shown;
    }
    // Taken before any Show, which clears the price of the source shown.
    const KVChainContext context = BuildBContext();
    const KVPickId pick = KVDisplayPicker::Pick(context.Tier, context.Kv1, context.Kv2, context.Native);
    LogPick(pick, context);
    if (pick == KVPickId::Native) return native->Show(actionEnd, nextLoadWaitTime);
    if (pick == KVPickId::Kv1) return ShowKv1(context, actionEnd, nextLoadWaitTime);
    if (pick == KVPickId::None) return false;
    // Must come before Show, which sets kv2's price to null.
    Chain().SyncKv2CachedPriceFromPlayed(kv2->Loaded);
    const bool shown = kv2->Show(actionEnd, nextLoadWaitTime);
    Chain().OnSlotConsumed(KVSlotId::Kv2);
    return shown;
}

bool FullScreenAD::ShowKv1(const KVChainContext& context, const Callback<bool>& actionEnd, float nextLoadWaitTime) {
    if (!kv1->Show(actionEnd, nextLoadWaitTime)) return false;
    KVRequestChain* chain = &Chain();
    if (KVDisplayPicker::NativeLostComparison(context.Kv1, context.Native)) {
        // Set after Show, which is early enough because the opening arrives through a delayed
        // callback. The loss is recorded only if the advert opens, so a failed show does not count
        // against native.
        kv1->openedCallback = {chain, &KVRequestChain::RecordNativeComparisonLoss};
    }
    // The price comes from the context and is captured by value, since the slot has already
    // cleared its own. The chain gets it when the advert closes after opening, and not when the
    // show fails.
    kv1->completedCallback = {chain, [chain, played = context.Kv1.Loaded] { chain->OnKv1Played(played); }};
    chain->OnSlotConsumed(KVSlotId::Kv1);
    return true;
}

void FullScreenAD::LogKvChannelLoadStatus(std::string_view trigger) const {
    DebugEx::LogErrorFormat("{0}槽加载状态 触发={1} | Kv1={2} | Kv2={3} | Native={4}", KVLog::Prefix(kind), trigger,
                            DescribeSource(kv1.get()), DescribeSource(kv2.get()), DescribeSource(native.get()));
}

// Logs the snapshot that the choice was made from and not the live sources, so the line explains
// the pick.
void FullScreenAD::LogPick(KVPickId pick, const KVChainContext& context) const {
    KVLog::Write(kind, "选槽播放：{0} 档位={1} | Kv1就绪={2} | Kv2就绪={3} | Native就绪={4}",
                 pick == KVPickId::None ? "无" : EnumName(pick), KVLog::FormatTier(context.Tier),
                 DescribeCandidate(context.Kv1), DescribeCandidate(context.Kv2), DescribeCandidate(context.Native));
}
