// The waits that the steps of start-up share.
#pragma once

#include "engine/core/Callback.h"
#include "engine/scene/Routine.h"

#include <string>

struct AssetResult;

namespace LaunchWaits {

// About two seconds, and about three.
inline constexpr int kShortPolls = 60;
inline constexpr int kDownloadPolls = 90;

// These two go on in the end whether or not the condition holds, and do not wait when it holds already.
Routine Poll(Query<bool> condition, int limit = kShortPolls);
Routine Frames(Query<bool> condition, int limit);
// A failure is no fault here: the result says why.
Routine Load(std::string path, AssetResult* result);

// Real milliseconds since that real time, for the timing log.
double MsSince(double started);

}
