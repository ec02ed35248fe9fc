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

// Where the faces' ink lies, a box a glyph or an inline sprite, outlines and shadows left out: the field's reach
// around each glyph's picture is not part of its letter.
std::vector<Rect> TextInkBoxes(const ShapedText& text, const TextLayout& layout, int visibleCharacters);
