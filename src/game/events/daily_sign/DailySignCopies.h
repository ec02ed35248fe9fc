// One account on two devices: the daily sign-in's days that both copies of the save signed apart
// (player/CloudCopies.h).
#pragma once

#include "engine/core/Value.h"

#include <string>

namespace DailySignCopies {

// The rewards, as a reward text, of the days that the copy kept and the other copy each signed since the copy in
// common: the player signs a day once, and the copy kept was paid it. The other copy's payment of each such day is the
// one it had from its own counts, as the window's table gives it; "" where there is none.
std::string PaidTwice(const Value& kept, const Value& other, const Value& common);
// The same of the new sign-in's days of its run, each paid by its place in the run.
std::string NewPaidTwice(const Value& kept, const Value& other, const Value& common);

} // namespace DailySignCopies
