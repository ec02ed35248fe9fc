// Moments of this run that several modules compare with now, in milliseconds since 1970.
#pragma once

#include "engine/core/Ref.h"

#include <cstdint>

class Node;

namespace GlobalU {

// When the last level scene ended.
inline int64_t Last_Play_Game_Time = 0;
// The previous launch.
inline int64_t Last_Login_Time = 0;
// The previous launch, then the moment at which each new day was noticed.
inline int64_t Last_CheckNewDay_Time = 0;

// Greys out a node and everything below it, and switches its buttons off; false undoes both.
void GreyShow(Ref<Node> go, bool b);

} // namespace GlobalU
