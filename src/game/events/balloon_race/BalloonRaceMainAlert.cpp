#include "game/events/balloon_race/BalloonRaceMainAlert.h"

FIELDS(BalloonRaceMainAlert);

void BalloonRaceMainAlert::PreLoad(ResQueue*) {}
