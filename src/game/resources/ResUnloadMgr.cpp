/*
 * Keeps released paths in a queue and hands them to ResU once their delay is over; OnUpdate looks
 * at the front entry alone, so entries must stay in order.
 */
#include "game/resources/ResUnloadMgr.h"

#include "game/resources/ResU.h"

namespace {

constexpr float kUnloadDelaySeconds = 5;

}

FIELDS(ResUnloadMgr);

void ResUnloadMgr::AddUnload(const std::string& realPath) {
    if (std::ranges::count(waiting, realPath, &Waiting::path) == 0)
        waiting.push_back({realPath, Time::Now() + kUnloadDelaySeconds});
}

void ResUnloadMgr::RemoveUnload(const std::string& realPath) {
    std::erase_if(waiting, [&](const Waiting& entry) { return entry.path == realPath; });
}

void ResUnloadMgr::UnloadAll() {
    while (!waiting.empty()) UnloadFirst();
}

void ResUnloadMgr::OnUpdate() {
    while (!waiting.empty() && Time::Now() >= waiting.front().dueTime) UnloadFirst();
}

void ResUnloadMgr::UnloadFirst() {
    // The path is taken out first, since erasing the entry destroys the string that ResU still
    // needs.
    const std::string path = std::move(waiting.front().path);
    waiting.erase(waiting.begin());
    ResU::AutoUnloadAssetWithoutDelay(path);
}
