// What the rewarded and the interstitial unit share: their sources, keeping those loaded, and the mediation's choice.
// InitAd fixes one of three modes:
//     waterfall   the channel's source alone
//     KV          a native source and the slots of the game's own mediation
//     classic     a native source and the channel's
#pragma once

#include "game/ads/sources/ChannelSource.h"
#include "game/ads/sources/KVSlot.h"
#include "game/ads/sources/NativeSource.h"
#include "game/ads/units/BaseAD.h"

class KVRequestChain;

class FullScreenAD : public BaseAD {
public:
    void Update() override;

    bool IsLoaded() const { return AnySource(&AdSource::IsLoaded); }
    bool IsLoading() const { return AnySource(&AdSource::IsLoading); }
    bool IsShowing() const { return AnySource(&AdSource::IsOpening); }
    bool UsesKvChannels() const { return kv1 != nullptr; }
    // Whether the native advert or a slot's is on screen.
    virtual bool IsShowingKvAd() const;
    // One step of loading; every source refuses unless its load is due.
    void Load();

    // A developer's rebuild of the sources, which keeps their paid prices. Meanwhile nothing is shown or started.
    bool isDebugRebuilding = false;
    bool CanDebugRebuild() const;
    void RebuildForDebug();

protected:
    // How often each source of the classic mode has been preferred within a day.
    struct PlayCounts {
        std::optional<double> dateTime_s;
        int nativePlayTimes = 0;
        int oldPlayTimes = 0;

        void StartNewDayIfDue();
    };

    FullScreenAD(KVAdKind kind, float defaultNextWaitTime, int forcedNativePlays);

    // With a pause before their first loads, or without.
    void CreateSources(bool pauseFirst);
    bool IsWaterfall() const { return !native; }
    static bool IsLowMemory();
    static bool IsNativeOnly();
    KVRequestChain& Chain() const;
    bool ShowByMediation(const Callback<bool>& actionEnd, float nextLoadWaitTime);

    virtual bool WantsAdverts() const { return true; }
    // Whether the classic mode's sources take turns to load in the order of their prices.
    virtual bool LoadsByPrice() const = 0;
    virtual void OnSourceLoaded() = 0;
    virtual void OnSlotExpired() {}

    const KVAdKind kind;
    const float defaultNextWaitTime;
    const int forcedNativePlays;
    PlayCounts plays;
    std::unique_ptr<ChannelSource> channel;
    std::unique_ptr<NativeSource> native;
    std::unique_ptr<KVSlot> kv1;
    std::unique_ptr<KVSlot> kv2;

private:
    std::array<AdSource*, 4> Sources() const { return {channel.get(), native.get(), kv1.get(), kv2.get()}; }
    bool AnySource(bool (AdSource::*test)() const) const;
    void LoadClassic();

    KVSlot* SlotOf(KVSlotId slot) const { return slot == KVSlotId::Kv1 ? kv1.get() : kv2.get(); }
    AdLoadType LoadTypeOf(KVSlotId slot) const;
    KVChainContext BuildBContext() const;
    void ExecuteChainTryStart();
    void ExecuteChainAction(const KVChainAction& action);
    void StartKvLoad(const KVChainAction& action);
    void OnKvLoadDone(KVSlotId slot, int generation, bool success, const AdPrice& loaded);
    // A lane's impression: the lane keeps its paid value, and the revenue is reported as this unit's.
    void SetKVEarn(KVSlotId slot, const AdPaidValue& paid);
    void OnNativeLoadSuccess();
    void CheckKvLoadedExpiry();
    bool ShowKv1(const KVChainContext& context, const Callback<bool>& actionEnd, float nextLoadWaitTime);
    void LogKvChannelLoadStatus(std::string_view trigger) const;
    void LogPick(KVPickId pick, const KVChainContext& context) const;

    double nextKvExpiryCheckRealtime = 0;
};
