// For diagnosing a board that never comes to rest.
#pragma once

#include "engine/core/Time.h"

#include <string>

namespace CalmReport {

// The first thing that keeps it busy, as a log line. Empty when nothing is found.
std::string WhyNotCalm(Time::Moment mapTime);

}
