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

// The pictures that the content names, each on its `sheet` line's sheet, its .art file's, or its .svg folder's.
SpriteSheets NamedSheets(Context& bake, ArtLibrary& library);

// Sheets of different kinds (pictures named in .art files, pictures written in place in templates) each keep their own
// copy of a picture that they draw alike, but for one that a sheet among `onePage` holds, which all cut from its page.
// A sheet among `onePage` that needs a second page is a mistake.
void BakeAtlases(Context& bake, const std::vector<SpriteSheets>& kinds, const std::set<std::string>& onePage = {});

// Texture pixels to a unit of the picture's recipe.
double PixelScale(const PictureCanvas& canvas);

} // namespace Bake
