/*
 * Carries one advert from a chain's request to its release. LoadFromChain asks under a generation
 * number, and OnLoadEnd or GiveUpAHungLoad hands the outcome back through loadDone with that
 * number. Show puts the advert on screen; its events come back through delayed callbacks, and
 * those for opening, reward and end count only while isOpening is set. HandleClosed empties the
 * slot before it tells anyone, so whoever hears of the end finds it closed.
 */
#include "game/ads/sources/KVSlot.h"

#include "game/ads/ADMgr.h"
#include "game/ads/kv/KVLog.h"
#include "game/ui/windows/UIMgr.h"

namespace {

// In seconds of real time, counted from the end of the load and not from the request.
constexpr double kAdvertShelfLife = 2400;

}

KVSlot::KVSlot(KVAdKind kind, KVSlotId slotId, LoadDone loadDone, Paid paid)
    : AdSource(kind), slotId(slotId), loadDone(std::move(loadDone)), paid(std::move(paid)) {}

InterstitialADType KVSlot::AdType() const {
    return slotId == KVSlotId::Kv1 ? InterstitialADType::AdmobKV1 : InterstitialADType::AdmobKV2;
}

bool KVSlot::LoadFromChain(const std::string& userGroup, int generation) {
    if (!CanLoad()) return false;
    // Releases an advert that is still held but can no longer be shown, before its pointer is
    // replaced.
    Close();
    loadGeneration = generation;
    isLoading = true;
    askedAt = Time::RealNow();
    const Answered<AdvertPtr> onEnd{
        this, [this, generation](const Result<AdvertPtr>& result) { OnLoadEnd(generation, result); }};
    AdU::Load(AdU::FormatOf(kind), IsRewarded() ? "kv.rewarded" : "kv.interstitial", userGroup,
              AdU::Later(AdU::kEventDelay, onEnd));
    return true;
}

void KVSlot::OnLoadEnd(int generation, const Result<AdvertPtr>& result) {
    using KVAdDebugOverride::Target;
    // An answer whose number has been superseded is not reported, since its load has already ended
    // for the chain. Its advert is destroyed here because nothing else holds it. With load 7 given
    // up, loadGeneration is -1, so a late answer to 7 ends on this line.
    if (generation != loadGeneration) return result.Ok() ? result.value->Destroy() : void();
    isLoading = false;
    askedAt.reset();
    if (result.Ok()) {
        ad = result.value;
        loadedAtRealtime = Time::RealNow();
        Loaded = KVAdDebugOverride::ApplyLoaded(IsRewarded() ? Target::RvKv : Target::IntKv, AdU::ReadLoadedValue(*ad));
        ListenToAdvert();
    } else {
        KVLog::Write(Format("[KVGroup] {0} 加载失败：{1}", LogWord(), result.error));
    }
    // Comes last because the owner may start the next load in this very slot from inside the call,
    // which needs isLoading cleared. After a failure Loaded is still the null that Close left.
    loadDone(slotId, generation, result.Ok(), Loaded);
}

void KVSlot::ListenToAdvert() {
    constexpr float kDelay = AdU::kEventDelay;
    ad->paid.Add(AdU::Later<const AdPaidValue&>(kDelay, {this, &KVSlot::HandlePaid}));
    ad->opened.Add(AdU::Later(kDelay, Callback<>{this, &KVSlot::HandleOpened}));
    // Told before the close, and heard before it: both wait as long.
    ad->rewarded.Add(AdU::Later(kDelay, Callback<>{this, [this] {
                                                       if (isOpening && IsRewarded()) viewer.Earned();
                                                   }}));
    ad->closed.Add(AdU::Later(kDelay, Callback<>{this, [this] { HandleClosed(false); }}));
    ad->failedToShow.Add(AdU::Later<const std::string&>(kDelay, {this, [this](const std::string& error) {
                                                                     KVLog::Write(Format("[KVGroup] {0} 展示失败：{1}",
                                                                                         LogWord(), error));
                                                                     HandleClosed(true);
                                                                 }}));
}

bool KVSlot::Show(Callback<bool> actionEnd, float nextLoadWaitTime) {
    if (!IsLoaded()) return false;
    SetLoadCD(nextLoadWaitTime);
    // Makes IsLoaded false at once, though the advert is held until Close. A caller that needs the
    // price must copy it before Show.
    Loaded = nullptr;
    isOpening = true;
    opened = false;
    AdU::ShowBehindCover(kind, ad);
    UIMgr::Instance()->isWebviewOut = true;
    if (IsRewarded()) {
        viewer.Begin(std::move(actionEnd));
    }
    return true;
}

void KVSlot::HandlePaid(const AdPaidValue& value) {
    KVLog::Write(kind, "产生历史报价：槽={0} 历史报价={1}", KVLog::FormatSlot(slotId), AdU::PriceOf(value));
    paid(slotId, value);
}

void KVSlot::HandleOpened() {
    if (!isOpening || std::exchange(opened, true)) return;
    std::exchange(openedCallback, nullptr)();
    if (!IsRewarded()) ADMgr::Instance()->OnInterstitialAdShow(AdType());
}

void KVSlot::HandleClosed(bool showFailed) {
    if (!isOpening) return;
    // Clears isOpening first, so a close that follows a failed show is ignored and the viewer is
    // answered once.
    Close();
    openedCallback = nullptr;
    const Callback<> completed = std::exchange(completedCallback, nullptr);
    if (opened && !showFailed) completed();
    IsRewarded() ? viewer.End(showFailed) : ADMgr::Instance()->OnInterstitialAdClose(AdType(), showFailed);
}

// Leaves isLoading and loadGeneration alone, so a load in flight still reports to its chain.
void KVSlot::Close() {
    isOpening = false;
    Loaded = nullptr;
    AdU::Release(ad);
}

void KVSlot::GiveUpAHungLoad() {
    if (!isLoading || !askedAt || Time::RealNow() - *askedAt <= AdU::kLongestLoad) return;
    KVLog::Write(Format("[KVGroup] {0} 加载超时", LogWord()));
    // Must precede loadDone, which may start a new load and write its own number here.
    const int generation = std::exchange(loadGeneration, -1);
    isLoading = false;
    askedAt.reset();
    loadDone(slotId, generation, false, Loaded);
}

bool KVSlot::ExpireIfStale() {
    // An advert on screen never expires, since Show has cleared its price and IsLoaded is false.
    // One loaded at 1000 is dropped from 3400 on.
    if (!IsLoaded() || Time::RealNow() - loadedAtRealtime < kAdvertShelfLife) return false;
    Close();
    return true;
}
