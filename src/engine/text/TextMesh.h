// Turns a laid-out text into quads: every shadow, then every outline, then the faces, so that no letter
// covers its neighbour.
#pragma once

#include "engine/render/Mesh.h"
#include "engine/text/LabelStyle.h"
#include "engine/text/TextLayout.h"

struct TextPaint {
    const LabelStyle& style;
    Color color;
    TextGradient gradient;
    // Only the characters before this one, in reading order, are drawn.
    int visibleCharacters;
};

// Returns the index of the first vertex of the faces.
int BuildTextMesh(Mesh& mesh, const ShapedText& text, const TextLayout& layout, const TextPaint& paint);
