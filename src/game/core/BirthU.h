// Timing of the pieces that a spawner emits one after another, so that they fall as one unbroken column.
// `birthIndex` counts the pieces already emitted in the current run.
#pragma once

namespace BirthU {

// The time to fall the distance s from speed v0, accelerating at g up to vMax.
float GetTime(float v0, float vMax, float g, float s);
float GetFadeInTime(int birthIndex);
// How long the spawner waits before it may emit again.
float GetNextBirthDuretion(int birthIndex);
float GetBirthSpeed(int birthIndex);
// Call after changing the drop constants.
void ClearCatch();

} // namespace BirthU
