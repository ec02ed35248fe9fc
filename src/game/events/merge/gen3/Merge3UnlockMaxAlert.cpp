/*
 * Registers the window's component, which adds no fields to its base.
 */
#include "game/events/merge/gen3/Merge3UnlockMaxAlert.h"

FIELDS(Merge3UnlockMaxAlert);
