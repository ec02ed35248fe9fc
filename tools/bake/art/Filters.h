// What a recipe can do to the pixels of a layer. Lengths are in pixels, and the raster has room for them at its edges.
#pragma once

#include "bake/art/Raster.h"

namespace Bake {

namespace Filters {

void Fade(Raster& raster, float opacity);
void TurnHue(Raster& raster, float degrees);
void Saturate(Raster& raster, float factor);
void Lighten(Raster& raster, float amount); // towards white, or towards black when negative
void Multiply(Raster& raster, const Rgba& colour);
void Fill(Raster& raster, const Paint& paint); // paints over the silhouette

// Repaints in shades of one colour, keeping the picture's light and shade.
void Dye(Raster& raster, const Paint& darkToLight);
// The same, for only those parts whose hue is near that of `from`.
void Swap(Raster& raster, const Rgba& from, const Paint& darkToLight);

void Blur(Raster& raster, float radius);
void Rim(Raster& raster, float width, const Paint& paint);
void Shadow(Raster& raster, float drop, float softness, const Rgba& colour);
void Glow(Raster& raster, float radius, const Rgba& colour);
void Lip(Raster& raster, float depth, const Rgba& colour); // thickness, seen from slightly below
void Puff(Raster& raster, float radius);                   // rounds a flat shape with light from above
void Crack(Raster& raster, int severity);

} // namespace Filters

} // namespace Bake
