// Small scenes and plain sprites for the tests of drawing.
#pragma once

#include "engine/os/Display.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

// A white sprite, one world unit wide at the default size.
inline Sprite WhiteSprite(int pixels = 100) {
    Bitmap bitmap(pixels, pixels);
    // Filling all four channels with 255 makes the sprite opaque as well as white.
    std::ranges::fill(bitmap.pixels, 255);
    return Sprite::Of(Texture::Create(std::move(bitmap)));
}

// The order ranks whole canvases against each other: the hit test expects an image on canvas 2
// ahead of those on canvas 1.
inline Ref<Node> AddCanvas(int order = 0) {
    const Ref<Node> node = Node::Create("Canvas");
    node->AddComponent<Canvas>()->SetSortingOrder(order);
    return node;
}

inline Ref<Image> AddImage(Ref<Node> parent, Vec2 size, Color color = {}, Vec2 position = Vec2(0)) {
    const Ref<Node> node = Node::Create("Image", parent);
    node->SetSize(size);
    node->SetAnchoredPosition(position);
    const Ref<Image> image = node->AddComponent<Image>();
    image->SetColor(color);
    return image;
}

// Tests pass an empty parent for a sprite that stands on its own. The sprite is taken by value and
// moved on, so callers can reuse theirs, and sprites made from it share its texture.
inline Ref<SpriteRenderer> AddSprite(Ref<Node> parent, Sprite sprite, int order = 0, Color color = {}) {
    const Ref<SpriteRenderer> renderer = Node::Create("Sprite", parent)->AddComponent<SpriteRenderer>();
    renderer->SetSprite(std::move(sprite));
    renderer->SetSortingOrder(order);
    renderer->SetColor(color);
    return renderer;
}
