/*
 * Ranks within a team; member texts store them as numbers, so order matters.
 */
#pragma once

#include "engine/core/Enum.h"

ENUM(TeamRole, None, Leader, CoLeader);
