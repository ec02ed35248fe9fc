// Explosions. A blast books all its hits at once, so that nothing else aims at those elements, and then lands them
// through the level's combo queue, spreading from its centre. The board is busy until its last step has run.
#pragma once

#include "engine/core/Enum.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class ElementSprite;

// A chocolate blast hits all its cells at once.
ENUM(BombType, Normal, Chocolate);

// The ripple of a blast, with which the pieces round it are pushed and bounce.
struct BombRipple {
    bool showShader = false;
    float raduis = 0.13f;
    float shakeSize = 0.3f;
    float shaderDelay = 2.0f / 15;
    float waveSpeed = 1;
};

namespace MapBombU {

// The square of `Range` cells to each side. The attacker may be missing. Nothing falls into it for `bombDropTime`.
void BombRange(Vec3 position, int tileIndex, Ref<ElementSprite> attacker, int Range, bool isCreateCarpet,
               bool removeConer, float bombDropTime, BombType bombType, const BombRipple& ripple = {});
// The specials' blast: a ring a frame.
void BombRange_New_B(Vec3 position, int tileIndex, Ref<ElementSprite> attacker, int Range, bool isCreateCarpet,
                     bool removeConer, float bombDropTime);

// The whole board. The cake has raised GameMgr::totalActivatingCakeCount itself.
void BombAll(int startX, int startY, Vec3 startPos, Ref<ElementSprite> attackTile, bool isCreateCarpet, bool showBomb);
void BombAllByCake(Vec3 startPos, Ref<ElementSprite> attackTile, bool isCreateCarpet, bool showBomb);

}
