/*
 * Registers both components without fields; the wiping is in their shared template.
 */
#include "game/ui/widgets/TrailHideClear.h"

FIELDS(TrailHideClear);
FIELDS(TrailHideClear_Particle);
