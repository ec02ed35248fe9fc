// Every advert source asks for its loads here, so that loads of one type never overlap and are spaced out.
#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Enum.h"
#include "engine/core/OrderedMap.h"

#include <deque>

ENUM(AdLoadType, Other, Banner, Interstitial, RV, NativeInterstitial, NativeRV, RVKV2, InterstitialKV2);

struct AdEvent {
    Callback<> call;
    AdLoadType type = AdLoadType::Other;
    // Seconds to wait once it is at the head of its queue.
    float waitTime = 0;
    // Whether the queue then stands still until StopHold, or for 30 s.
    bool isHold = false;
    // The pause after that.
    float nextTime = 0;
};

// One queue for each type.
class AdLoadQueues {
public:
    // A second request of a type that is waiting is dropped, unless the type is Other.
    void AddAdEvent(AdEvent request);
    void StopHold(AdLoadType type);
    void StopHoldAll();
    // Every frame. Runs at most one request of each queue.
    void UpdateEvent();

private:
    struct AdLoadQueue {
        std::deque<AdEvent> queue;
        std::optional<float> holdOnTime;
        float nextTime = 0;
    };

    static void UpdateOneQueue(AdLoadQueue& lane);

    // By pointer, since a request may open another queue while it runs.
    OrderedMap<AdLoadType, std::unique_ptr<AdLoadQueue>> adLoadQueues;
};
