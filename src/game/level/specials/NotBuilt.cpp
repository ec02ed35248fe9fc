#include "game/level/board/ElementSprite.h"
