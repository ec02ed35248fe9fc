// The textures that all labels share. A glyph of any font is copied in when it is first drawn.
#pragma once

#include "engine/render/Texture.h"
#include "engine/text/GlyphImage.h"

class Typeface;

struct AtlasGlyph {
    // Null for a glyph without ink.
    std::shared_ptr<Texture> page;
    // The bottom left and top right corners of its quad, in ems from the pen, and of its picture.
    Vec2 min{0};
    Vec2 max{0};
    Vec2 uvMin{0};
    Vec2 uvMax{0};
};

namespace GlyphAtlas {

AtlasGlyph Get(Typeface& face, GlyphId glyph);

} // namespace GlyphAtlas
