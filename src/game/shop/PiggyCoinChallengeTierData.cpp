/*
 * Registers the fields of the tier record and lets it store itself whole through PlayerData.
 */
#include "game/shop/PiggyCoinChallengeTierData.h"

#include "game/player/PlayerData.h"

FIELDS(PiggyCoinChallengeTierData, FIELD(OpenTier), FIELD(PeriodStartTime), FIELD(PeriodEndTime), FIELD(HasBought),
       FIELD(PeriodOwner));

void PiggyCoinChallengeTierData::SaveData() { PlayerData::SetPiggyCoinChallengeTierData(*this); }
