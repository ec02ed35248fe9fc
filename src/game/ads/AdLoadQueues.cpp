/*
 * Spaces out the loads of each type by taking its lane through a hold, a pause and then the wait
 * of the request at its head. A frame advances just one of these, so their times add up. With a
 * hold of 4 s, a nextTime of 2 and a waitTime of 1, the next call runs about 7 s after the last.
 */
#include "game/ads/AdLoadQueues.h"

#include "engine/core/Time.h"
#include "game/core/DebugEx.h"

namespace {

constexpr float kLongestHold = 30;

}

void AdLoadQueues::AddAdEvent(AdEvent request) {
    std::unique_ptr<AdLoadQueue>& lane = adLoadQueues[request.type];
    if (!lane) lane = std::make_unique<AdLoadQueue>();
    // The request of a source that was replaced must not stand in its successor's way.
    std::erase_if(lane->queue, [](const AdEvent& waiting) { return !waiting.call.IsAlive(); });
    if (request.type != AdLoadType::Other && !lane->queue.empty())
        return DebugEx::LogErrorFormat("类型{0}广告已经在加载!", request.type);
    lane->queue.push_back(std::move(request));
}

void AdLoadQueues::StopHold(AdLoadType type) {
    if (const auto* lane = adLoadQueues.Find(type)) (*lane)->holdOnTime.reset();
}

void AdLoadQueues::StopHoldAll() {
    for (const auto& [type, lane] : adLoadQueues) lane->holdOnTime.reset();
}

void AdLoadQueues::UpdateEvent() {
    for (size_t i = 0; i < adLoadQueues.size(); ++i) UpdateOneQueue(*adLoadQueues.begin()[i].second);
}

void AdLoadQueues::UpdateOneQueue(AdLoadQueue& lane) {
    if (lane.holdOnTime) {
        if (Time::Now() > *lane.holdOnTime + kLongestHold) lane.holdOnTime.reset();
    } else if (lane.nextTime > 0) {
        lane.nextTime -= Time::Delta();
    } else if (!lane.queue.empty() && (lane.queue.front().waitTime -= Time::Delta()) < 0) {
        // Taken off the queue before it runs, so that the call may ask for another load of its own
        // type without being refused as a duplicate.
        const AdEvent request = std::move(lane.queue.front());
        lane.queue.pop_front();
        lane.nextTime = request.nextTime;
        // Set before the call, so that a StopHold made inside it is not overwritten.
        if (request.isHold) lane.holdOnTime = Time::Now();
        request.call();
    }
}
