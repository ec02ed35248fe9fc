// The console's actions on the 24-hour rescue.
#pragma once

namespace Rescue24Debug {

// Undoes the run: guide, record and event record, closed with no opening counted.
void ResetRun();

}
