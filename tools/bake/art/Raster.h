// A picture in memory, laid out as Cairo draws it: premultiplied ARGB, top row first.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bake/art/Palette.h"

namespace Bake {

struct PixelArea {
    int x = 0, y = 0, width = 0, height = 0;
};

class Raster {
public:
    using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
    using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

    Raster() = default;
    Raster(int width, int height) : width(width), height(height), pixels(static_cast<size_t>(width) * height) {}

    int Width() const { return width; }
    int Height() const { return height; }

    Rgba Get(int x, int y) const;
    void Set(int x, int y, const Rgba& colour);
    float Alpha(int x, int y) const { return static_cast<float>(pixels[y * width + x] >> 24) / 255; }

    // The smallest area that holds everything visible; empty for a blank picture.
    PixelArea Bounds() const;
    // The area may reach beyond the picture, where it is blank.
    Raster Crop(const PixelArea& area) const;
    // Copies another picture in, and repeats its outermost pixels `bleed` times so that filtering finds no seam.
    void Paste(const Raster& other, int x, int y, int bleed);

    Context Draw(); // valid while the raster lives
    void PaintOn(cairo_t* target, double x, double y) const;

    // Quick to write, for what the bake keeps for itself. `small` tries several ways of writing the same pixels and
    // keeps the smallest file, a third smaller or so, at many times the cost: for what the game packs and downloads.
    std::string Png(bool small = false) const;
    static Raster FromPng(const std::string& png);

private:
    Surface View() const;

    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
};

} // namespace Bake
