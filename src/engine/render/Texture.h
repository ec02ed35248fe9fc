// A picture that can be drawn. Its size is known from the start; its pixels are decoded and sent to
// the graphics card only when something needs them, so a run that draws nothing decodes nothing.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

#include "engine/core/Math.h"
#include "engine/render/Bitmap.h"

class Texture : public std::enable_shared_from_this<Texture> {
public:
    using Decoder = std::function<Bitmap()>;
    // The mipmaps below the picture itself. Smaller ones would mix the neighbours in an atlas.
    static constexpr int kMipmaps = 2;

    // Keeps its pixels, so it can be changed later with Write.
    static std::shared_ptr<Texture> Create(Bitmap bitmap);
    // An RGBA picture of that size. The decoder owns what it reads and may run on any thread.
    static std::shared_ptr<Texture> Lazy(int width, int height, Decoder decoder);
    static const std::shared_ptr<Texture>& White();

    Texture(int width, int height, PixelFormat format, Decoder decoder);
    ~Texture();

    int Width() const { return width; }
    int Height() const { return height; }
    Vec2 Size() const { return Vec2(width, height); }
    PixelFormat Format() const { return format; }
    // Whether every pixel is known to be fully opaque: false until its pixels are decoded. Any thread.
    bool Opaque() const { return opaque; }

    // Decodes now, so that the first frame that shows it need not. For loader threads; does nothing
    // while drawing is off.
    void Prefetch();
    // The same, but decodes with `now` (what a loader has in hand) instead of the texture's own decoder, which stays
    // for any later decode.
    void Prefetch(const Decoder& now);
    // Replaces a rectangle of pixels; (x, y) is its top-left corner.
    void Write(int x, int y, const Bitmap& patch);
    // Opacity, 0 to 1, at a texture coordinate (v runs upwards).
    float AlphaAt(Vec2 uv);
    // The colour there, its opacity not multiplied in: what the page shows at that point, for a check of how a text
    // reads on it. A distance field gives white at its opacity.
    Color ColorAt(Vec2 uv);
    // Whether every texel from column `left` to `right` and row `top` to `bottom` (rows from the top, ends excluded)
    // is fully opaque: false until its pixels are known, and for a distance field. Main thread.
    bool OpaqueWithin(int left, int top, int right, int bottom) const;

private:
    friend class GlDevice;

    void Decode() { Decode(decoder); }
    // The texel at a texture coordinate, the pixels decoded and kept for the next look; under `decoding`.
    const uint8_t* TexelAt(Vec2 uv);
    void Decode(const Decoder& with);
    // Notes which blocks of the rows from `top` to `bottom` are fully opaque.
    void MapOpaqueBlocks(int top, int bottom);

    int width;
    int height;
    PixelFormat format;
    Decoder decoder;
    std::mutex decoding;
    Bitmap bitmap;
    bool keepPixels = false;
    std::atomic<bool> opaque = false;
    // A bit for each block of kOpaqueBlock by kOpaqueBlock texels, row by row, set when all its texels are fully
    // opaque; made once, when the pixels are first known, and kept when they leave for the card.
    static constexpr int kOpaqueBlock = 4;
    std::vector<uint64_t> opaqueBlocks;
    int blocksWide = 0;
    std::atomic<bool> blocksMapped = false;
    // The colours of `bitmap` are multiplied by their opacity already, as the card wants them, and its mipmaps are
    // made: done while decoding, which is off the main thread when prefetched. Empty mipmaps are left to the card.
    bool premultiplied = false;
    std::vector<Bitmap> mipmaps;
    // The rows that the graphics card has not seen yet.
    int staleTop = 0;
    int staleBottom;
    unsigned glName = 0;
    int glGeneration = 0;
};
