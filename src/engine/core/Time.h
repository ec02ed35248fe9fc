// The frame's clocks and the wall clock. Both are fed from outside, so a test or the lab can own them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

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

// A time on the game clock, or a wait reckoned from one: "now + 16 frames" and the now of 16 frames later. Both round
// in their last bits, one way at one moment of a launch and the other way at the next, so a plain comparison of the two
// floats lets the moment decide whether a wait ends on its frame or the next. Moments compare as the times they stand
// for: two a rounding apart are the same time, and a wait ends on its frame however long the launch has run.
class Moment {
public:
    constexpr Moment(float seconds = 0) : seconds(seconds) {}

    constexpr float Seconds() const { return seconds; }

    friend constexpr Moment operator+(Moment at, float wait) { return at.seconds + wait; }
    friend constexpr Moment operator-(Moment at, float wait) { return at.seconds - wait; }
    Moment& operator+=(float wait) { return *this = *this + wait; }

    // What two times a rounding apart may differ by: a float's rounding grows with the time it holds. Some ulps of the
    // larger, which keeps times 1/300 s apart (a frame's end and a hundredth's) apart for nearly two hours of a launch.
    static constexpr double Slack(Moment a, Moment b) {
        const double larger = std::max(a.seconds < 0 ? -a.seconds : a.seconds, b.seconds < 0 ? -b.seconds : b.seconds);
        return kTolerance + larger * 0x1p-21;
    }
    friend constexpr bool operator==(Moment a, Moment b) {
        const double apart = double(a.seconds) - b.seconds;
        return (apart < 0 ? -apart : apart) <= Slack(a, b);
    }
    friend constexpr bool operator<(Moment a, Moment b) { return double(b.seconds) - a.seconds > Slack(a, b); }
    friend constexpr bool operator>(Moment a, Moment b) { return b < a; }
    friend constexpr bool operator<=(Moment a, Moment b) { return !(b < a); }
    friend constexpr bool operator>=(Moment a, Moment b) { return !(a < b); }

private:
    float seconds;
};

// The seconds of a moment, as logs print them.
std::string ToText(Moment at);

// The span between two moments, for what moves over it; whether one has come is a comparison of moments.
inline float Between(Moment from, Moment to) { return to.Seconds() - from.Seconds(); }

}

// The device's idea of the date.
namespace WallClock {

// Milliseconds since 1970-01-01 UTC.
int64_t NowMs();
// Local time minus UTC at that moment.
int64_t ZoneOffsetMs(int64_t utcMs);

// Leaves the system's clock and zone: from here on the date moves with Time::RealNow only.
void Simulate(int64_t utcMs, int64_t zoneOffsetMs = 0);
// Starts the clock at that moment and lets it run with the system's, `pace` of its seconds to one of the system's,
// whatever the frames: the clock of servers whose season has moved them to a day of its own, and plays it faster
// than the wall.
void Run(int64_t utcMs, double pace = 1);
// Counts the calls of Simulate and Run: whoever keeps a time that the clock showed can tell that the clock was set
// anew.
uint64_t Simulations();
// As if the player had moved the device's clock.
void Shift(int64_t ms);

}
