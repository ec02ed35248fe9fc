// A named region of a texture. Sprite is a cheap shared handle; it may be empty.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

// Distances inwards from the four sides of a rectangle.
struct Insets {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;

    bool Any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
    bool operator==(const Insets&) const = default;
};

// "all", "horizontal,vertical" or "left,bottom,right,top".
bool FromText(std::string_view text, Insets& value);
std::string ToText(const Insets& value);

constexpr float kDesignUnitsPerWorldUnit = 100;

// The asset behind a Sprite. Lengths are in the texture's pixels.
struct SpriteData {
    std::string path;
    std::shared_ptr<Texture> texture;
    Vec2 origin{0}; // top-left corner of the stored pixels, from the texture's top-left corner
    Vec2 size{0};   // of the whole picture, with the margins that were trimmed
    Insets trim;    // transparent margins left out of the texture
    Insets border;  // nine-slice border, measured from the sides of the whole picture
    Vec2 pivot{0.5f};
    float pixelsPerUnit = kDesignUnitsPerWorldUnit; // 50 for art stored at half resolution
};

class Sprite {
public:
    Sprite() = default;
    Sprite(std::nullptr_t) {}
    Sprite(std::shared_ptr<const SpriteData> data) : data(std::move(data)) {}
    Sprite(std::shared_ptr<SpriteData> data) : data(std::move(data)) {}
    explicit Sprite(SpriteData data);
    // The whole of a texture.
    static Sprite Of(std::shared_ptr<Texture> texture, float pixelsPerUnit = kDesignUnitsPerWorldUnit);
    // Loads by asset path, or by short art name such as "coin". A missing one is a fault, and empty.
    static Sprite Load(std::string_view pathOrName);

    explicit operator bool() const { return data != nullptr; }
    bool operator==(const Sprite&) const = default;
    // Throws on the empty sprite, as do the accessors below, Name aside.
    const SpriteData* operator->() const;

    // The last segment of its path, without an extension.
    std::string Name() const;
    Vec2 PixelSize() const { return (*this)->size; }
    Vec2 WorldSize() const { return PixelSize() / (*this)->pixelsPerUnit; }
    Vec2 DesignSize() const { return PixelSize() * (kDesignUnitsPerWorldUnit / (*this)->pixelsPerUnit); }
    // The whole picture around its pivot, in world units.
    Rect Bounds() const;
    // The texture coordinates of the stored pixels; v runs upwards.
    Rect Uv() const;
    // The texture coordinate of a point of the whole picture, in pixels from its bottom-left corner.
    Vec2 UvAt(Vec2 pixel) const;

private:
    std::shared_ptr<const SpriteData> data;
};

bool FromText(std::string_view pathOrName, Sprite& value);
std::string ToText(const Sprite& value);
