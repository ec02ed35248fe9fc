/*
 * Turns sprites and insets into text and back, loads sprites through Assets, and works out where a
 * picture lies in the world and in its texture. Positions in a picture count from the bottom left
 * of the untrimmed whole, while its place in the texture counts from the top left of the stored
 * pixels; UvAt joins the two, and Uv is built on it.
 */
#include "engine/render/Sprite.h"

#include "engine/assets/Assets.h"
#include "engine/core/Fault.h"
#include "engine/core/Strings.h"

bool FromText(std::string_view text, Insets& value) {
    std::vector<float> n;
    for (const std::string& word : Strings::Words(text, " ,")) {
        const std::optional<float> number = Strings::ParseFloat(word);
        if (!number) return false;
        n.push_back(*number);
    }
    if (n.size() != 1 && n.size() != 2 && n.size() != 4) return false;
    // The modulo repeats a short list: "5" sets all four sides, and "3,7" gives left and right 3,
    // bottom and top 7. An empty list was refused above, so it does not divide by zero.
    value = {n[0], n[1 % n.size()], n[2 % n.size()], n[3 % n.size()]};
    return true;
}

std::string ToText(const Insets& value) {
    return Format("{0},{1},{2},{3}", value.left, value.bottom, value.right, value.top);
}

bool FromText(std::string_view pathOrName, Sprite& value) {
    value = Sprite::Load(pathOrName);
    // Empty text is a valid empty sprite. A name that fails to load gives false, with `value`
    // already overwritten.
    return value || pathOrName.empty();
}

std::string ToText(const Sprite& value) { return value ? value->path : std::string(); }

Sprite::Sprite(SpriteData data) : data(std::make_shared<const SpriteData>(std::move(data))) {}

Sprite Sprite::Of(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
    SpriteData data;
    data.size = texture->Size();
    data.texture = std::move(texture);
    data.pixelsPerUnit = pixelsPerUnit;
    return Sprite(std::move(data));
}

Sprite Sprite::Load(std::string_view pathOrName) {
    if (pathOrName.empty()) return {};
    if (pathOrName.find('/') != std::string_view::npos) return Assets::Load<SpriteData>(pathOrName);
    return Assets::Load<SpriteData>("Art/" + std::string(pathOrName));
}

const SpriteData* Sprite::operator->() const {
    if (!data) Fail("Use of an empty sprite");
    return data.get();
}

std::string Sprite::Name() const {
    if (!data) return {};
    // Without a slash rfind gives npos, and adding 1 wraps it to 0, which keeps the whole path.
    const std::string file = data->path.substr(data->path.rfind('/') + 1);
    return file.substr(0, file.rfind('.'));
}

Rect Sprite::Bounds() const {
    const Vec2 size = WorldSize();
    return {-size.x * data->pivot.x, -size.y * data->pivot.y, size.x, size.y};
}

Rect Sprite::Uv() const {
    const Insets& trim = (*this)->trim;
    const Vec2 min = UvAt({trim.left, trim.bottom});
    const Vec2 max = UvAt({data->size.x - trim.right, data->size.y - trim.top});
    return Rect::FromCorners(min, max);
}

Vec2 Sprite::UvAt(Vec2 pixel) const {
    const SpriteData& sprite = *operator->();
    const float fromLeft = sprite.origin.x + pixel.x - sprite.trim.left;
    // With origin.y 20, a height of 64 and 4 trimmed off the top, pixel.y 60 gives 20 + 64 - 4 -
    // 60 = 20, the first stored row.
    const float fromTop = sprite.origin.y + sprite.size.y - sprite.trim.top - pixel.y;
    return {fromLeft / sprite.texture->Width(), 1 - fromTop / sprite.texture->Height()};
}
