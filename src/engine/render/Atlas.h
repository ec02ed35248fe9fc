// The baked form of pictures. A page is an asset of kind "atlas": its width, its height and a PNG file.
// Each picture on it is an asset of kind "sprite" that needs the page, holds an AtlasEntry and loads as SpriteData.
#pragma once

#include "engine/render/Sprite.h"

// Lengths are in pixels of the page, and mean what those of SpriteData do.
struct AtlasEntry {
    float x, y;
    float width, height;
    Insets trim;
    Insets border;
    float pixelsPerUnit;
};
