// The frame's clocks and the wall clock. Both are fed from outside, so a test or the lab can own them.
#pragma once

#include <cstdint>

// Seconds since start-up. All of them stand still during a frame.
namespace Time {

// A wait this close to its end is over: six steps of 1/60 s are 0.1f, whichever way they round.
inline constexpr double kTolerance = 1e-5;

// Game time, which follows the time scale.
float Now();
double PreciseNow();
float Delta();

// The same frames at normal speed.
float UnscaledNow();
double PreciseUnscaledNow();
float UnscaledDelta();

// Counts hitches and time spent in the background in full, which the other clocks cut short.
double RealNow();

// 0 before the first frame.
int FrameCount();

// Takes effect from the next frame. 0 stops game time.
float Scale();
void SetScale(float scale);

// Called by Frame::Step.
void Advance(double realSeconds);

}

// The device's idea of the date.
namespace WallClock {

// Milliseconds since 1970-01-01 UTC.
int64_t NowMs();
// Local time minus UTC at that moment.
int64_t ZoneOffsetMs(int64_t utcMs);

// Leaves the system's clock and zone: from here on the date moves with Time::RealNow only.
void Simulate(int64_t utcMs, int64_t zoneOffsetMs = 0);
// Counts the calls of Simulate: whoever keeps a time that the clock showed can tell that the clock was set anew.
uint64_t Simulations();
// As if the player had moved the device's clock.
void Shift(int64_t ms);

}
