// A slot of the game's own mediation. It decides nothing: it loads the group that its chain names.
#pragma once

#include "game/ads/sources/AdSource.h"

class KVSlot final : public AdSource {
public:
    // With the generation, whether it succeeded, and the price.
    using LoadDone = Callback<KVSlotId, int, bool, const AdPrice&>;
    // The revenue of an impression goes to the owner's earnings, which keep it and report it.
    using Paid = Callback<KVSlotId, const AdPaidValue&>;

    KVSlot(KVAdKind kind, KVSlotId slotId, LoadDone loadDone, Paid paid);
    ~KVSlot() override { AdU::Release(ad); }

    bool IsLoaded() const override { return ad && Loaded && ad->CanShow(); }
    bool CanLoad() const { return IsIdle(); }
    bool LoadFromChain(const std::string& userGroup, int generation);
    bool Show(Callback<bool> actionEnd, float nextLoadWaitTime) override;
    void Close() override;
    // Drops an advert that has waited for forty minutes.
    bool ExpireIfStale();
    // Every frame: a load left unanswered for 50 s ends as a failure for its chain, and its answer, should it come,
    // is let go.
    void GiveUpAHungLoad();
    InterstitialADType AdType() const;

    // For the advert being shown, each at most once: it has opened; it has closed after opening.
    Callback<> openedCallback;
    Callback<> completedCallback;

private:
    void OnLoadEnd(int generation, const Result<AdvertPtr>& result);
    void ListenToAdvert();
    void HandlePaid(const AdPaidValue& paid);
    void HandleOpened();
    void HandleClosed(bool showFailed);
    std::string_view LogWord() const { return IsRewarded() ? "激励槽" : "插屏槽"; }

    KVSlotId slotId;
    LoadDone loadDone;
    Paid paid;
    AdvertPtr ad;
    int loadGeneration = 0;
    std::optional<double> askedAt; // real time
    double loadedAtRealtime = 0;
    bool opened = false;
};
