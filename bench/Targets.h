// The game's promised figures as one table, each against its target. Returns how many missed it.
#pragma once

#include <string_view>

// `only` is one figure's key: frame, boards, bot, start, open, memory, textures, server or build. Each row is taken
// `takes` times in a row, each take printed with the machine's load while it was taken.
int PrintTargets(std::string_view only = {}, int takes = 1);
