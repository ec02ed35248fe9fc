// Paints pictures and packs them into atlas pages, with a sprite asset for each (engine/render/Atlas.h loads them).
#pragma once

#include <set>

#include "bake/art/Library.h"

namespace Bake {

struct SpriteOrder {
    std::string path;
    Picture picture;
    Place where;
};

// The sprites of a sheet share pages, and so draw calls. Pictures are cached one by one, pages as a whole.
using SpriteSheets = std::map<std::string, std::vector<SpriteOrder>>;

// A sheet among `onePage` that needs a second page is a mistake.
void BakeAtlases(Context& bake, const SpriteSheets& sheets, const std::set<std::string>& onePage = {});

// Texture pixels to a unit of the picture's recipe.
double PixelScale(const PictureCanvas& canvas);

} // namespace Bake
