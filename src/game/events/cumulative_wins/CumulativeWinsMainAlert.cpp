#include "game/events/cumulative_wins/CumulativeWinsMainAlert.h"

FIELDS(CumulativeWinsMainAlert);

void CumulativeWinsMainAlert::PreLoad(ResQueue*) {}
