#include "game/level/board/ElementSprite.h"
#include "game/level/board/MapBombU.h"

[[gnu::weak]] void MapBombU::BombRange_New_B(Vec3, int, Ref<ElementSprite>, int, bool, bool, float) { NOT_BUILT(); }
[[gnu::weak]] void MapBombU::BombAll(int, int, Vec3, Ref<ElementSprite>, bool, bool) { NOT_BUILT(); }
