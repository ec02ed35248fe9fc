/*
 * Lists both members as the fields by which the record is saved.
 */
#include "game/player/DatePassLvData.h"

FIELDS(DatePassLvData, FIELD(Date), FIELD(lvCount));
