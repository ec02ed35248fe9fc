// The balloon dog's runs that end: what a run let go keeps for its period met again.
#pragma once

namespace BalloonDogRuns {

// Before an ended run closes: its road is kept for its period met again (a clock that stood ahead ended it early).
void LetGo();

}
