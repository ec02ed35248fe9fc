// The mini levels that are played inside a rescue story.
#pragma once

namespace RescueTempDecorateU {

inline bool TempMini_NoCostStep = false; // while one is played, moves are free

}
