/*
 * Decodes picture files into bitmaps, works on their pixels and writes them as PNG. Decode tries
 * PngFile::Read first and falls back on DecodeWithCodecs, which brings what SDL_image loads to
 * tightly packed RGBA. The other way, SavePng calls EncodePng, which copies the bitmap into an SDL
 * surface through ToSurface. Failures of the codecs are thrown as std::runtime_error.
 */
#include "engine/render/Bitmap.h"

#include "engine/render/PngFile.h"
#include "engine/storage/Files.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Call it straight after the SDL call that made the surface, since SDL_GetError tells only of the
// latest error. The returned pointer frees the surface on every way out.
SurfacePtr OwnSurface(SDL_Surface* surface, const char* failure) {
    if (!surface) throw std::runtime_error(std::string(failure) + ": " + SDL_GetError());
    return {surface, SDL_FreeSurface};
}

// The codecs set themselves up on first use, which is not safe from two threads.
void InitCodecs() {
    static std::once_flag once;
    // A second thread arriving during the setup waits here until it is done.
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG | IMG_INIT_WEBP); });
}

SurfacePtr ToSurface(const Bitmap& bitmap) {
    SurfacePtr surface = OwnSurface(
        SDL_CreateRGBSurfaceWithFormat(0, bitmap.width, bitmap.height, 32, SDL_PIXELFORMAT_RGBA32), "Cannot encode");
    auto* out = static_cast<uint8_t*>(surface->pixels);
    if (bitmap.format == PixelFormat::Rgba) {
        // Rows of a 32-bit surface are width * 4 bytes with no padding, so one copy fits them all.
        std::memcpy(out, bitmap.pixels.data(), bitmap.pixels.size());
        return surface;
    }
    // Any other format is taken as one grey byte a pixel: 128 becomes 128, 128, 128, 255.
    for (uint8_t value : bitmap.pixels) {
        out = std::fill_n(out, 3, value);
        *out++ = 255;
    }
    return surface;
}

}

// BytesPerPixel() runs while the bitmap is still being built, so what it reads must be declared
// before pixels. The cast comes first so that the product is not worked out in int.
Bitmap::Bitmap(int width, int height, PixelFormat format)
    : width(width), height(height), format(format), pixels(static_cast<size_t>(width) * height * BytesPerPixel()) {}

// Needs four bytes a pixel, and must run once for each row, as a second pass would darken it
// again. Adding 127 rounds to the nearest: 200 at alpha 128 becomes 100.
void Bitmap::Premultiply(int firstRow, int rowCount) {
    uint8_t* pixel = At(0, firstRow);
    for (const uint8_t* end = pixel + static_cast<size_t>(rowCount) * width * 4; pixel < end; pixel += 4) {
        const unsigned alpha = pixel[3];
        if (alpha == 255) continue;
        pixel[0] = (pixel[0] * alpha + 127) / 255;
        pixel[1] = (pixel[1] * alpha + 127) / 255;
        pixel[2] = (pixel[2] * alpha + 127) / 255;
    }
}

Bitmap Bitmap::HalfSize() const {
    // Halving rounds down but not below 1: a width of 5 becomes 2, without the last column, and a
    // width of 1 stays, its pixel being read twice. The + 2 below rounds, so 10, 10, 11, 11 gives
    // 11.
    Bitmap half(std::max(1, width / 2), std::max(1, height / 2));
    for (int y = 0; y < half.height; ++y) {
        const uint8_t* top = At(0, std::min(2 * y, height - 1));
        const uint8_t* bottom = At(0, std::min(2 * y + 1, height - 1));
        uint8_t* out = half.At(0, y);
        for (int x = 0; x < half.width; ++x, out += 4) {
            const int left = 4 * std::min(2 * x, width - 1), right = 4 * std::min(2 * x + 1, width - 1);
            for (int channel = 0; channel < 4; ++channel)
                out[channel] = static_cast<uint8_t>((top[left + channel] + top[right + channel] +
                                                     bottom[left + channel] + bottom[right + channel] + 2) /
                                                    4);
        }
    }
    return half;
}

bool Bitmap::IsOpaque() const {
    // Another format or an empty bitmap counts as not opaque.
    if (format != PixelFormat::Rgba || pixels.empty()) return false;
    for (size_t alpha = 3; alpha < pixels.size(); alpha += 4)
        if (pixels[alpha] != 255) return false;
    return true;
}

Bitmap Bitmap::Decode(std::string_view fileBytes) {
    if (std::optional<Bitmap> png = PngFile::Read(fileBytes)) return std::move(*png);
    return DecodeWithCodecs(fileBytes);
}

Bitmap Bitmap::DecodeWithCodecs(std::string_view fileBytes) {
    InitCodecs();
    const char* failure = "Cannot decode a picture";
    // The stream reads fileBytes in place, so they must stay alive until loading ends. Empty input
    // gives a null stream, which none of the checks accept, so it ends in the exception below.
    const std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> stream(
        SDL_RWFromConstMem(fileBytes.data(), static_cast<int>(fileBytes.size())), SDL_RWclose);
    // Only the three kinds a picture may be: the codecs know many more, each with a reader of its own.
    SDL_Surface* (*const load)(SDL_RWops*) = IMG_isPNG(stream.get())    ? IMG_LoadPNG_RW
                                             : IMG_isJPG(stream.get())  ? IMG_LoadJPG_RW
                                             : IMG_isWEBP(stream.get()) ? IMG_LoadWEBP_RW
                                                                        : nullptr;
    if (!load) throw std::runtime_error(std::string(failure) + ": it is not a PNG, JPEG or WebP file");
    // Asked before loading, so PNG bytes that IsWhole turns down do not reach the codec.
    if (load == IMG_LoadPNG_RW && !PngFile::IsWhole(fileBytes))
        throw std::runtime_error(std::string(failure) + ": the PNG file is cut short or damaged");
    SurfacePtr surface = OwnSurface(load(stream.get()), failure);
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32)
        surface = OwnSurface(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0), failure);

    Bitmap bitmap(surface->w, surface->h);
    const auto* row = static_cast<const uint8_t*>(surface->pixels);
    // A surface's pitch may be wider than its pixels, so rows are copied one by one.
    for (int y = 0; y < bitmap.height; y++, row += surface->pitch)
        std::memcpy(bitmap.At(0, y), row, static_cast<size_t>(bitmap.width) * 4);
    return bitmap;
}

std::string Bitmap::EncodePng() const {
    InitCodecs();
    // Room for pixels that do not compress at all.
    std::string bytes(static_cast<size_t>(width + 1) * height * 5 + 1024, '\0');
    SDL_RWops* stream = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 0 leaves the stream open, because its position afterwards is the length of the PNG.
    const bool failed = IMG_SavePNG_RW(ToSurface(*this).get(), stream, 0) != 0;
    bytes.resize(SDL_RWtell(stream));
    SDL_RWclose(stream);
    // Thrown only after the stream is closed, so a failed save does not leak it.
    if (failed) throw std::runtime_error(std::string("Cannot encode a picture: ") + SDL_GetError());
    return bytes;
}

void Bitmap::SavePng(const std::string& path) const {
    // Through the file layer, as every file is written: never through a link, nor into a file that another name shares.
    try {
        // Encoding sits inside the try as well, so its errors also get the path.
        Files::Write(path, EncodePng(), Files::Sync::Fast);
    } catch (const std::exception& error) {
        throw std::runtime_error("Cannot write " + path + ": " + error.what());
    }
}
