/*
 * Draws a sprite from a mesh in local space that it keeps between frames. Draw compares the
 * present settings with those the mesh was built from, rebuilds it through AddTo if they differ,
 * and raises the version that goes to the painter with it. A negative size.x stands for the
 * sprite's own size.
 */
#include "engine/render/SpriteRenderer.h"

FIELDS(SpriteRenderer, FIELD(sprite), FIELD(mode), FIELD(size), FIELD(flipX), FIELD(flipY));

Vec2 SpriteRenderer::Size() const {
    if (size.x >= 0) return size;
    return sprite ? sprite.WorldSize() : Vec2(0);
}

Rect SpriteRenderer::UnflippedBounds() const {
    if (!sprite) return {};
    const Vec2 extent = Size();
    return Rect::FromCorners(-extent * sprite->pivot, extent * (1.f - sprite->pivot));
}

Rect SpriteRenderer::LocalBounds() const {
    Rect bounds = UnflippedBounds();
    // Mirrors around the pivot at 0: a span from -1 to 2 becomes -2 to 1.
    if (flipX) bounds.x = -bounds.x - bounds.width;
    if (flipY) bounds.y = -bounds.y - bounds.height;
    return bounds;
}

void SpriteRenderer::AddTo(Mesh& mesh) const {
    if (!sprite) return;
    // The mesh may already hold other sprites, so only the vertices added from here on are
    // flipped.
    const size_t first = mesh.vertices.size();
    const float unitsPerPixel = 1 / sprite->pixelsPerUnit;
    if (mode == SpriteMode::Tiled)
        SpriteMesh::AddTiled(mesh, sprite, UnflippedBounds(), color, unitsPerPixel);
    else if (mode == SpriteMode::Sliced)
        SpriteMesh::AddSliced(mesh, sprite, UnflippedBounds(), color, unitsPerPixel);
    else
        SpriteMesh::AddSimple(mesh, sprite, UnflippedBounds(), color);
    if (!flipX && !flipY) return;
    for (Vertex& vertex : std::span(mesh.vertices).subspan(first))
        vertex.position *= Vec2(flipX ? -1 : 1, flipY ? -1 : 1);
}

void SpriteRenderer::Draw(Painter& painter) {
    Shape shape{sprite, mode, size, flipX, flipY, color};
    // Version 0 means never built; without that test, settings equal to a default Shape would
    // leave the mesh unbuilt.
    if (meshVersion == 0 || !(shape == meshShape)) {
        mesh.Clear();
        AddTo(mesh);
        meshShape = std::move(shape);
        ++meshVersion;
    }
    painter.Draw(mesh, meshVersion, placed);
}
