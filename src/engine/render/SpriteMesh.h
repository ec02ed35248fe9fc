// The ways to lay a sprite over a rectangle. Each adds to a mesh; an empty sprite gives plain colour.
#pragma once

#include "engine/core/Enum.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"

ENUM(SpriteMode, Simple, Sliced, Tiled, Filled);
ENUM(FillMethod, Horizontal, Vertical, Radial);
ENUM(FillOrigin, Left, Right, Bottom, Top);

namespace SpriteMesh {

// Stretched over the rectangle, which stands for the whole picture with its trimmed margins.
void AddSimple(Mesh& mesh, const Sprite& sprite, const Rect& rect, Color color);
// Corners keep their size, `unitsPerPixel` local units to a pixel, and shrink evenly where they do not fit.
void AddSliced(Mesh& mesh, const Sprite& sprite, const Rect& rect, Color color, float unitsPerPixel);
// Like AddSliced, with the sides and the middle repeated instead of stretched.
void AddTiled(Mesh& mesh, const Sprite& sprite, const Rect& rect, Color color, float unitsPerPixel);

// Cuts a mesh down to a fraction of the rectangle, starting from one of its sides.
void KeepFilled(Mesh& mesh, const Rect& rect, FillMethod method, FillOrigin origin, float amount,
                bool clockwise = true);

}
