// A source keeps one rewarded advert or one interstitial loaded: idle, loading, loaded, opening, and idle again.
// A rewarded source answers the screen itself. An interstitial one reports to ADMgr, and is then told to Close.
#pragma once

#include "game/ads/AdLoadQueues.h"
#include "game/ads/AdU.h"

class AdSource : public Object {
public:
    virtual bool IsLoaded() const { return isLoaded; }
    bool IsLoading() const { return isLoading; }
    bool IsOpening() const { return isOpening; }
    KVCandidate Candidate() const { return {IsLoaded(), Loaded, OnPaid}; }

    // No load for that many seconds of game time.
    void SetLoadCD(float cd);
    // The same, but only while it is waiting to load.
    void RefreshLoadCD(float cd);
    // Both arguments are a rewarded advert's.
    virtual bool Show(Callback<bool> actionEnd, float nextLoadWaitTime) = 0;
    virtual void Close() = 0;
    void SetOnPaid(AdPrice value);

    // The price of the advert it holds, and what the last one paid; that also in millionths.
    AdPrice Loaded;
    AdPrice OnPaid;
    int64_t ecpm = 0;
    Callback<> onLoadSuccess;

protected:
    explicit AdSource(KVAdKind kind) : kind(kind) {}

    bool IsRewarded() const { return kind == KVAdKind::RV; }
    bool IsIdle() const;

    KVAdKind kind;
    bool isLoading = false;
    bool isLoaded = false;
    bool isOpening = false;
    RewardedViewer viewer;

private:
    float loadCd = -1;
};

// A source that loads by itself, through the load queue, and waits longer after each failure.
class RetryingSource : public AdSource {
public:
    // Every frame; it does nothing unless a load is due.
    virtual void Load();

protected:
    RetryingSource(KVAdKind kind, AdLoadType loadType) : AdSource(kind), loadType(loadType) {}

    // Whether to give up its turn when another advert of its kind is loaded by then.
    virtual bool LoadsOneAtATime() const = 0;
    virtual void Request() = 0;
    void EndLoad(bool success);

private:
    void TakeTurn();
    float RetryDelay() const;

    AdLoadType loadType;
    int curRetryCount = 0;
};
