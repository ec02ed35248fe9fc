// The digging event's life: a period opened with a fresh site and five shovels, and its close.
#pragma once

namespace MergeDig {

// The event has just opened: its red dot, its keys reset, a fresh record with five shovels, one more period.
void StartPeriod();
// The home screen's check of the event, and the console's fresh period.
void CheckDig();
void FreshDig();

}
