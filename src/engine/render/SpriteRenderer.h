// A sprite in the world, at its own size around its pivot.
#pragma once

#include "engine/render/Drawable.h"
#include "engine/render/SpriteMesh.h"

class SpriteRenderer : public Drawable {
public:
    const Sprite& GetSprite() const { return sprite; }
    void SetSprite(Sprite value) {
        sprite = std::move(value);
        NoteChange();
    }

    bool FlipX() const { return flipX; }
    bool FlipY() const { return flipY; }
    void SetFlipX(bool value) {
        flipX = value;
        NoteChange();
    }
    void SetFlipY(bool value) {
        flipY = value;
        NoteChange();
    }

    void SetMode(SpriteMode value) {
        mode = value;
        NoteChange();
    }
    // In world units: the sprite's own until one is set. The sprite is stretched, sliced or tiled to fit.
    Vec2 Size() const;
    void SetSize(Vec2 value) {
        size = value;
        NoteChange();
    }

    Rect LocalBounds() const override;
    // Adds what it draws, in local space: for combining many sprites into one mesh.
    void AddTo(Mesh& mesh) const;
    // Its mesh is built again only when what it is built from has changed, so that a sprite at rest sends the
    // triangles it placed before.
    void Draw(Painter& painter) override;

private:
    Rect UnflippedBounds() const;

    // What the mesh was built from.
    struct Shape {
        Sprite sprite;
        SpriteMode mode = SpriteMode::Sliced;
        Vec2 size{-1};
        bool flipX = false;
        bool flipY = false;
        Color color;
        bool operator==(const Shape&) const = default;
    };

    Sprite sprite;
    SpriteMode mode = SpriteMode::Sliced;
    Vec2 size{-1};
    bool flipX = false;
    bool flipY = false;
    Mesh mesh;
    Shape meshShape;
    uint32_t meshVersion = 0;
    PaintMemo placed;

    COMPONENT(SpriteRenderer, Drawable);
};
