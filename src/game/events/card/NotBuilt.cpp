/*
 * Registers CardPackItemWithNum with an empty field list and defines nothing else.
 */
#include "engine/core/Fault.h"
#include "game/events/card/CardPackItemWithNum.h"

FIELDS(CardPackItemWithNum);
