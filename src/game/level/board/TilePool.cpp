#include "game/level/board/TilePool.h"

FIELDS(TilePool);
