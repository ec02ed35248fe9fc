// The sources of a unit, and their loading.
#include "game/ads/units/FullScreenAD.h"

#include "engine/os/Os.h"
#include "game/ads/kv/KVGroupHelper.h"
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"
#include "game/core/QVConst.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/ui/windows/SceneMgr.h"

namespace {

constexpr int kLeastMemoryForVideoMb = 1800;
constexpr double kPlayCountWindow = 86'400;

bool IsGameBusyLoading() {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    return SceneMgr::isSceneLoading || (level && !level->isMapReady);
}

}

void FullScreenAD::PlayCounts::StartNewDayIfDue() {
    // Also puts both counts back to zero. The day runs from the first count and not from midnight:
    // one begun at 1000 lasts through 87400 and is renewed by the first call after that.
    if (!dateTime_s || Time::RealNow() - *dateTime_s > kPlayCountWindow) *this = {Time::RealNow()};
}

FullScreenAD::FullScreenAD(KVAdKind kind, float defaultNextWaitTime, int forcedNativePlays)
    : kind(kind), defaultNextWaitTime(defaultNextWaitTime), forcedNativePlays(forcedNativePlays) {}

bool FullScreenAD::IsLowMemory() { return Os::Device().memoryMb < kLeastMemoryForVideoMb; }

bool FullScreenAD::IsNativeOnly() { return GameMgr::IsOnlyNativeAdDevice; }

KVRequestChain& FullScreenAD::Chain() const { return KVGroupHelper::Chain(kind); }

void FullScreenAD::CreateSources(bool pauseFirst) {
    // The old sources go first, since the new mode may leave some of these null and a leftover
    // would still be loaded and asked.
    channel = nullptr;
    native = nullptr;
    kv1 = nullptr;
    kv2 = nullptr;
    const bool usesKv = KVGroupHelper::IsEnabled();
    if (usesKv) {
        const KVSlot::LoadDone loadDone{this, &FullScreenAD::OnKvLoadDone};
        const KVSlot::Paid paid{this, &FullScreenAD::SetKVEarn};
        kv1 = std::make_unique<KVSlot>(kind, KVSlotId::Kv1, loadDone, paid);
        if (Chain().IsKv2Enabled()) kv2 = std::make_unique<KVSlot>(kind, KVSlotId::Kv2, loadDone, paid);
    } else {
        channel = std::make_unique<ChannelSource>(kind);
        channel->onLoadSuccess = {this, &FullScreenAD::OnSourceLoaded};
    }
    if (!GameMgr::IsRussia) {
        // Looks up kv1 at each request and keeps no copy, so the native window starts from the
        // slot's current price, or from null without a slot.
        const auto kv1Price = [this] { return kv1 ? KVLayerPrice::PaidOrLoaded(kv1->OnPaid, kv1->Loaded) : nullptr; };
        native = std::make_unique<NativeSource>(kind, usesKv, Query<AdPrice>{this, kv1Price});
        native->onLoadSuccess = {this, &FullScreenAD::OnNativeLoadSuccess};
    }
    for (AdSource* source : Sources()) {
        if (source && pauseFirst) source->SetLoadCD(defaultNextWaitTime);
    }
}

// Every mode leaves some sources null, so they are skipped before the test is called.
bool FullScreenAD::AnySource(bool (AdSource::*test)() const) const {
    return std::ranges::any_of(Sources(), [test](const AdSource* source) { return source && (source->*test)(); });
}

bool FullScreenAD::IsShowingKvAd() const {
    return (native && native->IsOpening()) || (kv1 && kv1->IsOpening()) || (kv2 && kv2->IsOpening());
}

void FullScreenAD::Update() {
    if (isDebugRebuilding) {
        // Lets a chain already under way go on, so that CanDebugRebuild can become true, but
        // starts no idle one.
        if (kv1 && Chain().IsBusy()) ExecuteChainTryStart();
        return;
    }
    if (IsGameBusyLoading() || !WantsAdverts()) return;
    // Stale adverts and hung loads are cleared before Load, so that an emptied slot can be filled
    // again in the same update.
    CheckKvLoadedExpiry();
    for (KVSlot* slot : {kv1.get(), kv2.get()})
        if (slot) slot->GiveUpAHungLoad();
    Load();
}

void FullScreenAD::Load() {
    // The channel loads alone in waterfall mode, and in classic mode when native adverts are
    // switched off. Past the next line there is no channel, so the mode is KV and native is set.
    if (IsWaterfall() || (channel && !QVConst::enableAdmobNative)) return channel ? channel->Load() : void();
    if (channel) return LoadClassic();
    native->Load();
    if (!IsNativeOnly() && !IsLowMemory()) ExecuteChainTryStart();
}

void FullScreenAD::LoadClassic() {
    if (DeviceU::IsOneAdInRaw() && IsLoaded()) return;
    if (IsNativeOnly() || IsLowMemory()) return native->Load();
    // The channel may go first only once native has a known price and its forced plays. With
    // forcedNativePlays 2, two native plays, one channel play and prices of 3 for native and 5 for
    // the channel, the channel loads first; at 6 for native, native does.
    const bool nativeHasHadItsTurn = native->ecpm != 0 && plays.nativePlayTimes >= forcedNativePlays;
    const bool channelPromisesMore = channel->ecpm == 0 || plays.oldPlayTimes < 1 || native->ecpm < channel->ecpm;
    if (LoadsByPrice() && nativeHasHadItsTurn && channelPromisesMore) channel->Load();
    native->Load();
    // Reached even when the channel went first; a source whose load is not due refuses, so the
    // second call does no harm.
    channel->Load();
}

bool FullScreenAD::CanDebugRebuild() const { return !IsShowing() && !IsLoading() && !Chain().IsBusy(); }

// The first slot and the classic source stand in for each other, since the rebuild may change the mode.
void FullScreenAD::RebuildForDebug() {
    if (IsWaterfall()) return;
    const auto paidSources = [this] {
        return std::array<AdSource*, 3>{kv1 ? static_cast<AdSource*>(kv1.get()) : channel.get(), kv2.get(),
                                        native.get()};
    };
    // Prices are copied out before CreateSources destroys their sources. The lambda is called
    // afresh afterwards because the earlier pointers are gone by then. A price paid to kv1 sits at
    // index 0 and so passes to the channel if the rebuild ends in classic mode.
    std::array<AdPrice, 3> paid;
    for (size_t i = 0; i < paid.size(); ++i) {
        if (const AdSource* source = paidSources()[i]) paid[i] = source->OnPaid;
    }
    CreateSources(true);
    for (size_t i = 0; i < paid.size(); ++i) {
        if (AdSource* source = paidSources()[i]) source->SetOnPaid(paid[i]);
    }
    OnSlotExpired();
}
