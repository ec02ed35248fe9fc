/*
 * Holds the frame clocks, which move only in Advance, and the wall clock, which is worked out
 * afresh from an offset at each reading. The wall clock follows real frame time when simulated, a
 * multiple of the system's time when paced, and the system's time itself otherwise. Simulate and
 * Run choose among these, and Shift moves whichever is in force through the offset they share.
 */
#include "engine/core/Time.h"

#include "engine/core/Format.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>

namespace {

// After a hitch the game slows down rather than leaping ahead.
constexpr double kLongestFrame = 1.0 / 3;

struct {
    double scaled = 0;
    double unscaled = 0;
    double real = 0;
    float delta = 0;
    float unscaledDelta = 0;
    float scale = 1;
    int frame = 0;
} frameClock;

// Atomic, since a server's threads read it while the one that runs its season moves it.
struct {
    std::atomic<bool> simulated = false;
    // Its meaning goes with the mode: what to add to RealMs or SystemMs, or, when paced, the
    // starting moment itself.
    std::atomic<int64_t> offsetMs = 0;
    std::atomic<int64_t> zoneOffsetMs = 0;
    // While it runs at a pace of its own: the moment it started at, the system's time then, and how many of its
    // milliseconds go by in one of the system's.
    std::atomic<bool> paced = false;
    std::atomic<int64_t> pacedFromMs = 0;
    std::atomic<double> pace = 1;
} wallClock;

int64_t RealMs() { return std::llround(frameClock.real * 1000); }

}

namespace Time {

float Now() { return float(frameClock.scaled); }
double PreciseNow() { return frameClock.scaled; }
float Delta() { return frameClock.delta; }
float UnscaledNow() { return float(frameClock.unscaled); }
double PreciseUnscaledNow() { return frameClock.unscaled; }
float UnscaledDelta() { return frameClock.unscaledDelta; }
double RealNow() { return frameClock.real; }
int FrameCount() { return frameClock.frame; }
float Scale() { return frameClock.scale; }
std::string ToText(Moment at) { return Format("{0}", at.Seconds()); }

void SetScale(float scale) { frameClock.scale = std::max(0.f, scale); }

void Advance(double realSeconds) {
    // A frame of 2 s at scale 0.5 adds 2 to `real`, 1/3 to `unscaled` and 1/6 to `scaled`.
    const double step = std::min(realSeconds, kLongestFrame);
    frameClock.real += realSeconds;
    frameClock.unscaled += step;
    frameClock.scaled += step * frameClock.scale;
    frameClock.unscaledDelta = float(step);
    frameClock.delta = float(step * frameClock.scale);
    ++frameClock.frame;
}

}

namespace WallClock {

int64_t SystemMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t NowMs() {
    if (wallClock.simulated) return wallClock.offsetMs + RealMs();
    // At pace 60, two seconds of the system's time after the start read as the start plus 120000
    // ms.
    if (wallClock.paced)
        return wallClock.offsetMs + std::llround(double(SystemMs() - wallClock.pacedFromMs) * wallClock.pace);
    return wallClock.offsetMs + SystemMs();
}

// Asked for a given moment, since daylight saving changes the answer over the year. Gives 0 when
// the system can't convert the time.
int64_t ZoneOffsetMs(int64_t utcMs) {
    if (wallClock.simulated) return wallClock.zoneOffsetMs;
    const std::time_t seconds = utcMs / 1000;
    std::tm local{};
    return localtime_r(&seconds, &local) ? int64_t{local.tm_gmtoff} * 1000 : 0;
}

uint64_t simulations = 0;

void Simulate(int64_t utcMs, int64_t zoneOffsetMs) {
    wallClock.paced = false;
    // Taking off the real time already gone by makes NowMs show utcMs at once: 5000 with 2000 ms
    // elapsed stores 3000.
    wallClock.offsetMs = utcMs - RealMs();
    wallClock.zoneOffsetMs = zoneOffsetMs;
    wallClock.simulated = true;
    ++simulations;
}

void Run(int64_t utcMs, double pace) {
    wallClock.simulated = false;
    wallClock.pace = pace;
    wallClock.pacedFromMs = SystemMs();
    // At pace 1 a constant difference from the system's time is enough, so the paced branch stays
    // off.
    wallClock.offsetMs = pace == 1 ? utcMs - wallClock.pacedFromMs : utcMs;
    wallClock.paced = pace != 1;
    ++simulations;
}

uint64_t Simulations() { return simulations; }

// Added after the pace has multiplied, so the date moves by exactly `ms` in each mode.
void Shift(int64_t ms) { wallClock.offsetMs += ms; }

}
