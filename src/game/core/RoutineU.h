// Routines for code that has no component of its own. They end with the scene, or with the level through Dispose.
#pragma once

#include "engine/scene/Routine.h"

namespace RoutineU {

RoutineHandle StartRoutine(Routine routine);
void Dispose();
// For a manager that lives for the whole run: the routine goes on across changes of scene.
RoutineHandle StartLastingRoutine(Routine routine);

// Not yet started: each waits, then calls back once. A frame here is 1/60 s.
Routine DelayFixedFrames(int frameCount, Callback<> callback);
Routine DelayFixedTimes(float delayTime, Callback<> callback);

}
