#include "engine/core/Time.h"

#include "engine/core/Format.h"

#include <algorithm>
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

struct {
    bool simulated = false;
    int64_t offsetMs = 0;
    int64_t zoneOffsetMs = 0;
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

int64_t NowMs() {
    using namespace std::chrono;
    if (wallClock.simulated) return wallClock.offsetMs + RealMs();
    return wallClock.offsetMs + duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t ZoneOffsetMs(int64_t utcMs) {
    if (wallClock.simulated) return wallClock.zoneOffsetMs;
    const std::time_t seconds = utcMs / 1000;
    std::tm local{};
    return localtime_r(&seconds, &local) ? int64_t{local.tm_gmtoff} * 1000 : 0;
}

uint64_t simulations = 0;

void Simulate(int64_t utcMs, int64_t zoneOffsetMs) {
    wallClock = {true, utcMs - RealMs(), zoneOffsetMs};
    ++simulations;
}

uint64_t Simulations() { return simulations; }

void Shift(int64_t ms) { wallClock.offsetMs += ms; }

}
