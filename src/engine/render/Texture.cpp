/*
 * Holds a texture's pixels in memory, decoding them when first needed, and answers questions about
 * their colour and opacity. Prefetch, Write, ColorAt and AlphaAt take the `decoding` lock and then
 * share Decode, which does nothing while there are pixels. Decoded RGBA is normally premultiplied
 * and given mipmaps, so readers and writers check `premultiplied` to know which form they face. A
 * map with a bit for each block of pixels lets OpaqueWithin answer without touching the pixels.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "engine/core/Frame.h"
#include "engine/os/Display.h"
#include "engine/render/GlDevice.h"

std::shared_ptr<Texture> Texture::Create(Bitmap bitmap) {
    auto texture = std::make_shared<Texture>(bitmap.width, bitmap.height, bitmap.format, nullptr);
    // Has to be asked before the bitmap is moved away below.
    texture->opaque = bitmap.IsOpaque();
    texture->bitmap = std::move(bitmap);
    texture->keepPixels = true;
    texture->MapOpaqueBlocks(0, texture->height);
    return texture;
}

std::shared_ptr<Texture> Texture::Lazy(int width, int height, Decoder decoder) {
    return std::make_shared<Texture>(width, height, PixelFormat::Rgba, std::move(decoder));
}

const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> white = [] {
        Bitmap pixel(1, 1);
        pixel.pixels.assign(4, 255);
        return Create(std::move(pixel));
    }();
    return white;
}

Texture::Texture(int width, int height, PixelFormat format, Decoder decoder)
    : width(width), height(height), format(format), decoder(std::move(decoder)), staleBottom(height) {}

Texture::~Texture() {
    if (glName != 0) GlDevice::Discard(glName, glGeneration, width, height, format);
}

void Texture::Prefetch() { Prefetch(decoder); }

void Texture::Prefetch(const Decoder& now) {
    if (!Display::Draws()) return;
    {
        // The inner scope releases the lock before GlDevice is told, so that call does not run
        // with `decoding` held.
        const std::lock_guard lock(decoding);
        if (glName != 0 || !bitmap.pixels.empty()) return;
        Decode(now);
    }
    GlDevice::Decoded(weak_from_this());
}

// Call with `decoding` held.
void Texture::Decode(const Decoder& with) {
    if (!bitmap.pixels.empty()) return;
    opaque = false;
    premultiplied = false;
    mipmaps.clear();
    // A page is decoded straight into memory of its own, with no blank of its size made first only to be written
    // over; a broken file leaves the blank, so that it fails once and not on every frame.
    if (!with) {
        bitmap = Bitmap(width, height, format);
        return;
    }
    const Frame::CostScope timed(FrameCost::Decode);
    try {
        Bitmap decoded = with();
        // Later code finds its way through the bitmap by the texture's own width, height and
        // format, so a mismatch would read outside the pixels.
        if (decoded.width != width || decoded.height != height || decoded.format != format)
            throw std::runtime_error("A texture's pixels do not match its stated size");
        bitmap = std::move(decoded);
    } catch (...) {
        bitmap = Bitmap(width, height, format);
        throw;
    }
    opaque = bitmap.IsOpaque();
    if (!blocksMapped) MapOpaqueBlocks(0, height);
    // Pixels that are kept stay as they were made. AlphaAt reads the same opacity either way.
    if (format == PixelFormat::Rgba && !keepPixels) {
        bitmap.Premultiply(0, height);
        premultiplied = true;
        // Each level halves the one before it. This follows the premultiplying, so that the colour
        // of transparent pixels does not bleed into the edges of the smaller levels.
        for (int level = 0; level < kMipmaps; ++level)
            mipmaps.push_back((level == 0 ? bitmap : mipmaps.back()).HalfSize());
    }
}

void Texture::Write(int x, int y, const Bitmap& patch) {
    if (patch.format != format || x < 0 || y < 0 || x + patch.width > width || y + patch.height > height)
        throw std::out_of_range("A patch does not fit its texture");
    if (patch.pixels.empty()) return;
    const std::lock_guard lock(decoding);
    // The patch needs the rest of the picture beneath it. If decoding throws, the patch is not
    // applied.
    Decode();
    keepPixels = true;
    mipmaps.clear();
    // Goes only from true to false: an opaque patch over the one transparent spot does not set it
    // again. A false here therefore does not prove that the texture has transparency.
    opaque = opaque && patch.IsOpaque();
    Bitmap premultipliedPatch;
    if (premultiplied) {
        premultipliedPatch = patch;
        premultipliedPatch.Premultiply(0, patch.height);
    }
    // The patch has to be in the same form as the pixels it joins, premultiplied or not.
    const Bitmap& rows = premultiplied ? premultipliedPatch : patch;
    for (int row = 0; row < patch.height; row++)
        std::memcpy(bitmap.At(x, y + row), rows.At(0, row), static_cast<size_t>(patch.width) * patch.BytesPerPixel());
    // One range covers all patches: rows 2 to 5 and then 20 to 24 leave 2 to 24 stale, with the
    // bottom row not included.
    staleTop = std::min(staleTop, y);
    staleBottom = std::max(staleBottom, y + patch.height);
    MapOpaqueBlocks(y, y + patch.height);
}

void Texture::MapOpaqueBlocks(int top, int bottom) {
    if (format != PixelFormat::Rgba || bitmap.pixels.empty()) return;
    blocksWide = (width + kOpaqueBlock - 1) / kOpaqueBlock;
    const int blocksHigh = (height + kOpaqueBlock - 1) / kOpaqueBlock;
    opaqueBlocks.resize((static_cast<size_t>(blocksWide) * blocksHigh + 63) / 64);
    std::vector<uint8_t> full(blocksWide);
    // Starts at the block that holds `top` and reads blocks in full, because a block touched only
    // in part still depends on its other rows. Blocks at the right and bottom edges may be
    // smaller; they count only the pixels that exist.
    for (int blockRow = top / kOpaqueBlock; blockRow < blocksHigh && blockRow * kOpaqueBlock < bottom; blockRow++) {
        std::ranges::fill(full, 1);
        for (int y = blockRow * kOpaqueBlock; y < std::min(height, (blockRow + 1) * kOpaqueBlock); y++) {
            const uint8_t* alpha = bitmap.At(0, y) + 3;
            for (int x = 0; x < width; x++) full[x / kOpaqueBlock] &= alpha[4 * x] == 255;
        }
        for (int blockColumn = 0; blockColumn < blocksWide; blockColumn++) {
            const size_t bit = static_cast<size_t>(blockRow) * blocksWide + blockColumn;
            const uint64_t mask = uint64_t{1} << (bit % 64);
            // Clears as well as sets, since a patch can make an opaque block transparent.
            opaqueBlocks[bit / 64] = full[blockColumn] ? opaqueBlocks[bit / 64] | mask : opaqueBlocks[bit / 64] & ~mask;
        }
    }
    blocksMapped = true;
}

// True is certain, false is not: blocks count whole, so a transparent pixel just outside the
// rectangle but in a block it touches gives false. So do an unmapped texture and an empty or
// overhanging rectangle.
bool Texture::OpaqueWithin(int left, int top, int right, int bottom) const {
    if (!blocksMapped || left < 0 || top < 0 || right > width || bottom > height || left >= right || top >= bottom)
        return false;
    const int firstColumn = left / kOpaqueBlock, lastColumn = (right - 1) / kOpaqueBlock;
    // A row's blocks a word at a time.
    for (int blockRow = top / kOpaqueBlock; blockRow <= (bottom - 1) / kOpaqueBlock; blockRow++) {
        const size_t first = static_cast<size_t>(blockRow) * blocksWide + firstColumn,
                     last = static_cast<size_t>(blockRow) * blocksWide + lastColumn;
        for (size_t word = first / 64; word <= last / 64; word++) {
            const size_t from = word == first / 64 ? first % 64 : 0, to = word == last / 64 ? last % 64 : 63;
            // Bits `from` to `to`, both included: 3 to 5 gives 63 & ~7 = 56. The end at 63 is a
            // case of its own because a shift by 64 is undefined.
            const uint64_t wanted =
                (to == 63 ? ~uint64_t{0} : (uint64_t{1} << (to + 1)) - 1) & ~((uint64_t{1} << from) - 1);
            if ((opaqueBlocks[word] & wanted) != wanted) return false;
        }
    }
    return true;
}

// Call with `decoding` held, and use the pointer only while it is, since it points into the
// bitmap. Rows run down while v runs up, and the clamp puts a uv of exactly 1 on the last pixel.
const uint8_t* Texture::TexelAt(Vec2 uv) {
    Decode();
    keepPixels = true;
    const int x = std::clamp(static_cast<int>(uv.x * width), 0, width - 1);
    const int y = std::clamp(static_cast<int>((1 - uv.y) * height), 0, height - 1);
    return bitmap.At(x, y);
}

Color Texture::ColorAt(Vec2 uv) {
    const std::lock_guard lock(decoding);
    const uint8_t* pixel = TexelAt(uv);
    if (bitmap.BytesPerPixel() == 1) return Color::White().WithAlpha(pixel[0] / 255.0f);
    const float alpha = pixel[3] / 255.0f;
    Color color = Color::Bytes(pixel[0], pixel[1], pixel[2], pixel[3]);
    // Undoes the premultiplying: a stored red of 64 with an alpha of 128 gives 0.5. Where alpha is
    // 0 there is nothing to divide by, and the stored colour is returned.
    if (premultiplied && alpha > 0) color = {color.r / alpha, color.g / alpha, color.b / alpha, alpha};
    return color;
}

float Texture::AlphaAt(Vec2 uv) {
    const std::lock_guard lock(decoding);
    // Alpha is the last byte of a pixel, be it the only one or the fourth.
    return TexelAt(uv)[bitmap.BytesPerPixel() - 1] / 255.0f;
}
