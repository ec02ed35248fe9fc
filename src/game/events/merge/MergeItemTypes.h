// The item types of the later boards' tables, by their `Type` codes.
#pragma once

#include "engine/core/Enum.h"

ENUM(Merge3ItemType, None = 0, Main = 1, Box = 3, Branch1 = 4, Branch2 = 5, Seed = 6);
ENUM(Merge4ItemType, None = 0, Main = 1, Coin = 2, Box = 3, Branch = 5, Door = 6, Reward = 7);
ENUM(Merge5ItemType, None = 0, Main = 1, Coin = 2, Box = 3, RedGem = 4, BlueGem = 5, Mine = 6, BoxMine = 7,
     RedGemMine = 8, BlueGemMine = 9);
ENUM(Merge6ItemType, None = 0, Generator = 1, Coin = 2, Food1 = 3, Food2 = 4, Food3 = 5, Food4 = 6, Reward = 9);
