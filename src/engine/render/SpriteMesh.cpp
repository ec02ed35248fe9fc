/*
 * Builds the quads that lay a sprite over a rectangle. A simple sprite is one quad; a sliced or
 * tiled one is a grid, for which SliceAxis cuts each axis into strips of low border, middle and
 * high border, and AddGrid adds a quad wherever a column crosses a row. Margins trimmed from the
 * texture still take up their room but get no quad area. KeepFilled works afterwards, on a mesh
 * already built.
 */
#include "engine/render/SpriteMesh.h"

#include <algorithm>

#include "engine/render/MeshCut.h"

namespace {

constexpr int kMaxTilesPerAxis = 128;

// One column or row of a sliced sprite: where it lies, and which pixels of the picture it shows.
struct Strip {
    float from, to;
    float pixelFrom, pixelTo;
};

// One axis of a sprite, in pixels.
struct SpriteAxis {
    float size;
    float trimLow, trimHigh;
    float borderLow, borderHigh;
};

// Leaves out what the trimming took away.
void AddStrip(std::vector<Strip>& strips, const SpriteAxis& axis, Strip strip) {
    const float first = std::max(strip.pixelFrom, axis.trimLow);
    const float last = std::min(strip.pixelTo, axis.size - axis.trimHigh);
    if (strip.to == strip.from || last < first) return;
    // Where the borders meet, the middle has no pixels but may still have length. It is kept,
    // stretching a single line of the picture, and returns here before the division by zero below.
    if (strip.pixelTo == strip.pixelFrom) return strips.push_back(strip);
    // A strip from 0 to 20 that shows pixels 0 to 10, with 4 trimmed off the low side, has scale 2
    // and shrinks to 8 to 20, showing pixels 4 to 10.
    const float scale = (strip.to - strip.from) / (strip.pixelTo - strip.pixelFrom);
    strips.push_back(
        {strip.from + (first - strip.pixelFrom) * scale, strip.to - (strip.pixelTo - last) * scale, first, last});
}

void SliceAxis(std::vector<Strip>& strips, const SpriteAxis& axis, float start, float length, float borderScale,
               float tileScale) {
    strips.clear();
    const Strip middle{start + axis.borderLow * borderScale, start + length - axis.borderHigh * borderScale,
                       axis.borderLow, axis.size - axis.borderHigh};
    AddStrip(strips, axis, {start, middle.from, 0, middle.pixelFrom});
    const float tile = (middle.pixelTo - middle.pixelFrom) * tileScale;
    // A sliced sprite passes a tileScale of 0 and so takes the stretched branch, as does a middle
    // without pixels; the loop would not advance with such a tile. Middles that need
    // kMaxTilesPerAxis tiles or more are stretched too, which bounds the size of the mesh.
    if (tile > 0 && middle.to - middle.from < tile * kMaxTilesPerAxis) {
        for (float from = middle.from; from < middle.to; from += tile) {
            // The last tile is cut short, not squeezed: with tiles of 10 over a middle of 25, it
            // is 5 long and shows only the first half of the middle's pixels.
            const float to = std::min(from + tile, middle.to);
            AddStrip(strips, axis, {from, to, middle.pixelFrom, middle.pixelFrom + (to - from) / tileScale});
        }
    } else {
        AddStrip(strips, axis, middle);
    }
    AddStrip(strips, axis, {middle.to, start + length, middle.pixelTo, axis.size});
}

void AddGrid(Mesh& mesh, const Sprite& sprite, const Rect& rect, Color color, float unitsPerPixel, bool tiled) {
    if (rect.width <= 0 || rect.height <= 0) return;
    const Insets &trim = sprite->trim, &border = sprite->border;
    // One scale for both axes keeps round corners round.
    float scale = unitsPerPixel;
    // Borders of 20 and 20 pixels in a rectangle 20 wide bring a scale of 1 down to 0.5, so they
    // fill it exactly and the middle, left without length, is dropped by AddStrip.
    if (border.left + border.right > 0) scale = std::min(scale, rect.width / (border.left + border.right));
    if (border.bottom + border.top > 0) scale = std::min(scale, rect.height / (border.bottom + border.top));

    // Kept between calls to reuse their memory, so two threads must not build grids at once.
    static std::vector<Strip> columns, rows;
    const float tileScale = tiled ? unitsPerPixel : 0;
    SliceAxis(columns, {sprite->size.x, trim.left, trim.right, border.left, border.right}, rect.x, rect.width, scale,
              tileScale);
    SliceAxis(rows, {sprite->size.y, trim.bottom, trim.top, border.bottom, border.top}, rect.y, rect.height, scale,
              tileScale);
    mesh.UseTexture(sprite->texture);
    for (const Strip& row : rows)
        for (const Strip& column : columns)
            mesh.AddQuad({column.from, row.from}, {column.to, row.to}, sprite.UvAt({column.pixelFrom, row.pixelFrom}),
                         sprite.UvAt({column.pixelTo, row.pixelTo}), color);
}

Vec2 SideDirection(FillOrigin origin) {
    switch (origin) {
    case FillOrigin::Left: return {-1, 0};
    case FillOrigin::Right: return {1, 0};
    case FillOrigin::Bottom: return {0, -1};
    default: return {0, 1};
    }
}

}

void SpriteMesh::AddSimple(Mesh& mesh, const Sprite& sprite, const Rect& rect, Color color) {
    if (!sprite) {
        mesh.UseTexture(nullptr);
        mesh.AddQuad({rect.x, rect.y}, {rect.x + rect.width, rect.y + rect.height}, {0, 0}, {1, 1}, color);
        return;
    }
    const SpriteData& data = *sprite.operator->();
    const Vec2 low(data.trim.left, data.trim.bottom);
    const Vec2 high(data.size.x - data.trim.right, data.size.y - data.trim.top);
    // The scale comes from the whole picture: 50 pixels over a width of 100 with 5 trimmed on the
    // left start the quad 10 units in.
    const float scaleX = rect.width / data.size.x, scaleY = rect.height / data.size.y;
    mesh.UseTexture(data.texture);
    mesh.AddQuad({rect.x + low.x * scaleX, rect.y + low.y * scaleY},
                 {rect.x + high.x * scaleX, rect.y + high.y * scaleY}, sprite.UvAt(low), sprite.UvAt(high), color);
}

void SpriteMesh::AddSliced(Mesh& mesh, const Sprite& sprite, const Rect& rect, Color color, float unitsPerPixel) {
    if (sprite && sprite->border.Any())
        AddGrid(mesh, sprite, rect, color, unitsPerPixel, false);
    else
        AddSimple(mesh, sprite, rect, color);
}

void SpriteMesh::AddTiled(Mesh& mesh, const Sprite& sprite, const Rect& rect, Color color, float unitsPerPixel) {
    // Goes to the grid even without a border, since the whole picture is then the middle that
    // repeats.
    if (sprite)
        AddGrid(mesh, sprite, rect, color, unitsPerPixel, true);
    else
        AddSimple(mesh, sprite, rect, color);
}

void SpriteMesh::KeepFilled(Mesh& mesh, const Rect& rect, FillMethod method, FillOrigin origin, float amount,
                            bool clockwise) {
    const Vec2 size(rect.width, rect.height);
    const Vec2 center = Vec2(rect.x, rect.y) + size * 0.5f;
    if (method == FillMethod::Radial)
        return MeshCut::KeepSector(mesh, center, SideDirection(origin), amount, clockwise);
    const Vec2 side = method == FillMethod::Horizontal ? Vec2(origin == FillOrigin::Right ? 1 : -1, 0)
                                                       : Vec2(0, origin == FillOrigin::Top ? 1 : -1);
    // For a width of 100 from x = 0, an amount of 0.25 from the left puts the cut at 50 - 100 *
    // 0.25 = 25. An amount of 0 puts it on the starting side, and 1 on the far one.
    MeshCut::Keep(mesh, HalfPlane::Through(center + side * size * (0.5f - amount), side));
}
