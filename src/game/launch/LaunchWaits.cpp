/*
 * Lets start-up routines wait for a condition with a limit, or for an asset without one.
 */
#include "game/launch/LaunchWaits.h"

#include "engine/assets/Assets.h"
#include "engine/core/Time.h"

namespace LaunchWaits {

Routine Poll(Query<bool> condition, int limit) {
    constexpr float kInterval = 0.034f;
    // At 0.034 seconds each, 60 polls last 2.04 seconds.
    for (int poll = 0; poll < limit && !condition(); ++poll) co_await Seconds(kInterval);
}

Routine Frames(Query<bool> condition, int limit) {
    for (int frame = 0; frame < limit && !condition(); ++frame) co_await NextFrame();
}

Routine Load(std::string path, AssetResult* result) {
    // Shared, so an answer arriving after the routine has ended still has somewhere to go.
    const auto answer = std::make_shared<std::optional<AssetResult>>();
    Assets::TryLoadAsync(path, Unowned([answer](const AssetResult& loaded) { *answer = loaded; }));
    co_await Until([&] { return answer->has_value(); });
    *result = **answer;
}

double MsSince(double started) { return (Time::RealNow() - started) * 1000; }

}
