/*
 * Registers the top-item window, which adds no fields of its own.
 */
#include "game/events/merge/gen5/Merge5UnlockMaxAlert.h"

FIELDS(Merge5UnlockMaxAlert);
