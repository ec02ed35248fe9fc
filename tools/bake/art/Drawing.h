// A parsed recipe: a tree of vector sources, placements and filters that can be painted at any resolution.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "bake/art/Raster.h"

namespace Bake {

class Drawing {
public:
    // Gets the layer's pixels, and how many of them make one unit of the recipe.
    using Filter = std::function<void(Raster&, float scale)>;

    Drawing() = default; // draws nothing

    // `document` is called only when the drawing is painted, and `key` must stand for what it gives.
    static Drawing Svg(const std::string& key, std::function<std::string()> document, double width, double height);
    // White lettering, centred in a box and as large as fits.
    static Drawing Lettering(const std::string& words, const std::string& fontFile, double width, double height);

    Drawing Under(const Drawing& top) const;
    Drawing Transformed(const cairo_matrix_t& matrix) const;
    // `reach` is how far the filter may draw beyond the layer.
    Drawing Filtered(const std::string& key, double reach, Filter filter) const;
    Drawing Masked(const Drawing& mask, bool keepInside) const;

    // Equal for drawings that look the same, and stable from run to run.
    uint64_t Key() const { return key; }

    Raster Paint(int width, int height, double scale) const;

private:
    using Painter = std::function<void(cairo_t*)>;

    Drawing(const std::string& description, Painter painter);
    void PaintOn(cairo_t* target) const;

    uint64_t key = 0;
    std::shared_ptr<const Painter> painter;
};

} // namespace Bake
