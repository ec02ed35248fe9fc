// A sprite in the world, at its own size around its pivot.
#pragma once

#include "engine/render/Drawable.h"
#include "engine/render/SpriteMesh.h"

class SpriteRenderer : public Drawable {
public:
    const Sprite& GetSprite() const { return sprite; }
    void SetSprite(Sprite value) { sprite = std::move(value); }

    bool FlipX() const { return flipX; }
    bool FlipY() const { return flipY; }
    void SetFlipX(bool value) { flipX = value; }
    void SetFlipY(bool value) { flipY = value; }

    void SetMode(SpriteMode value) { mode = value; }
    // In world units: the sprite's own until one is set. The sprite is stretched, sliced or tiled to fit.
    Vec2 Size() const;
    void SetSize(Vec2 value) { size = value; }

    Rect LocalBounds() const override;
    // Adds what it draws, in local space: for combining many sprites into one mesh.
    void AddTo(Mesh& mesh) const;
    void Draw(Painter& painter) override;

private:
    Rect UnflippedBounds() const;

    Sprite sprite;
    SpriteMode mode = SpriteMode::Sliced;
    Vec2 size{-1};
    bool flipX = false;
    bool flipY = false;

    COMPONENT(SpriteRenderer, Drawable);
};
