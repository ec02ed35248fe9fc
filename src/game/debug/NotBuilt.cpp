/*
 * Defines Merge4_SetDeadlockBoard with nothing but NOT_BUILT() as its body.
 */
#include "engine/core/Fault.h"
#include "game/debug/DebugInterface.h"

void DebugInterface::Merge4_SetDeadlockBoard() { NOT_BUILT(); }
