// How a label's letters are dressed. One style suits every font and size, and styles cost no draw call.
#pragma once

#include "engine/core/Math.h"

#include <string>
#include <string_view>

// Colours at the corners of each letter. They multiply the label's colour.
struct TextGradient {
    Color topLeft{1, 1, 1, 1};
    Color topRight{1, 1, 1, 1};
    Color bottomLeft{1, 1, 1, 1};
    Color bottomRight{1, 1, 1, 1};

    static TextGradient Vertical(Color top, Color bottom) { return {top, top, bottom, bottom}; }
    bool operator==(const TextGradient&) const = default;
};

// Lengths are in ems; `width` and `blur` together reach GlyphImage::kSpread at most.
struct LabelStyle {
    // Named styles are the assets of kind "label_style" in this folder.
    static constexpr std::string_view kFolder = "LabelStyles/";

    // The face's gradient.
    Color top{1, 1, 1, 1};
    Color bottom{1, 1, 1, 1};
    Color outline{0, 0, 0, 0};
    float width = 0;
    // How far the outline is drawn out downwards.
    float lip = 0;
    Color shadow{0, 0, 0, 0};
    // How far below the lip the shadow lies.
    float drop = 0;
    float blur = 0;
    std::string source;

    // A style's name, values of the members above, or both: "Shadow outline=#2B7A17 width=0.1".
    // Throws on anything else.
    static LabelStyle Parse(std::string_view text);
};

bool FromText(std::string_view text, LabelStyle& value);
inline std::string ToText(const LabelStyle& value) { return value.source; }
