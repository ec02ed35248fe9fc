/*
 * Keeps a picture as premultiplied pixels, reads and writes single ones, finds the visible area,
 * copies pictures into each other and lends the pixels to Cairo for drawing. PNG files hold
 * colours that are not premultiplied, so Png divides the opacity out on a copy and FromPng
 * multiplies it back in. Cairo surfaces made here borrow the pixel buffer and do not own it.
 * Coordinates given to Get and Set are not checked.
 */
#include "bake/art/Raster.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace Bake {

Rgba Raster::Get(int x, int y) const {
    const uint32_t pixel = pixels[y * width + x];
    const auto alpha = static_cast<float>(pixel >> 24);
    // A clear pixel has no colour to recover, and the division below would be by zero.
    if (alpha == 0) return {0, 0, 0, 0};
    const auto part = [&](int shift) { return static_cast<float>((pixel >> shift) & 0xff) / alpha; };
    return {part(16), part(8), part(0), alpha / 255};
}

void Raster::Set(int x, int y, const Rgba& colour) {
    const float alpha = std::clamp(colour.a, 0.0f, 1.0f) * 255;
    // Colours are scaled by the opacity, so that none exceeds it, as premultiplied pixels require.
    // At opacity 0.5, alpha is 127.5: part(1) stores 128 and a red of 0.5 stores 64.
    const auto part = [&](float value) { return static_cast<uint32_t>(std::clamp(value, 0.0f, 1.0f) * alpha + 0.5f); };
    pixels[y * width + x] = part(1) << 24 | part(colour.r) << 16 | part(colour.g) << 8 | part(colour.b);
}

PixelArea Raster::Bounds() const {
    // These start inside out: right stays at -1 if no pixel is visible, which marks the picture as
    // blank.
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (pixels[y * width + x] == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = y;
        }
    }
    return right < 0 ? PixelArea{} : PixelArea{left, top, right - left + 1, bottom - top + 1};
}

Raster Raster::Crop(const PixelArea& area) const {
    Raster part(area.width, area.height);
    // The new raster starts clear, and Paste skips what falls outside it. With area.x at -2, the
    // picture lands at column 2 and the first two columns stay blank.
    part.Paste(*this, -area.x, -area.y, 0);
    return part;
}

// Replaces pixels and does not blend them. Clamping the source position repeats the edge: at x =
// 10 with a bleed of 2, columns 8 and 9 both take source column 0. A bleed needs a source of at
// least one pixel.
void Raster::Paste(const Raster& other, int x, int y, int bleed) {
    for (int row = std::max(0, y - bleed); row < std::min(height, y + other.height + bleed); ++row) {
        const uint32_t* source = &other.pixels[std::clamp(row - y, 0, other.height - 1) * other.width];
        for (int column = std::max(0, x - bleed); column < std::min(width, x + other.width + bleed); ++column) {
            pixels[row * width + column] = source[std::clamp(column - x, 0, other.width - 1)];
        }
    }
}

Raster::Surface Raster::View() const {
    // Cairo wants a pointer it may write through, even where the surface is just read, as in
    // PaintOn.
    auto* bytes = reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(pixels.data()));
    return {cairo_image_surface_create_for_data(bytes, CAIRO_FORMAT_ARGB32, width, height, width * 4),
            cairo_surface_destroy};
}

// The surface from View is released at the end of this line, but the context holds its own
// reference to it.
Raster::Context Raster::Draw() { return {cairo_create(View().get()), cairo_destroy}; }

void Raster::PaintOn(cairo_t* target, double x, double y) const {
    cairo_save(target);
    cairo_set_source_surface(target, View().get(), x, y);
    cairo_paint(target);
    cairo_restore(target);
}

namespace {

void AppendToString(png_structp png, png_bytep bytes, png_size_t size) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(bytes), size);
}

// Needed although it does nothing: given no flush function, libpng would use its own, which takes
// the string for a FILE.
void Flush(png_structp) {}

// libpng requires that its error handler does not return. The exception reaches the catch in
// WritePng, which frees the libpng structures.
[[noreturn]] void Fail(png_structp, png_const_charp message) { throw std::runtime_error(message); }

// One way of writing the file: which filters the rows may use, and how the result is deflated. A picture with no
// see-through pixel drops its opacity.
std::string WritePng(const std::vector<uint32_t>& straight, int width, int height, bool opaque, int filters,
                     int strategy) {
    std::string file;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) throw std::runtime_error("cannot write a picture");
    try {
        png_set_write_fn(png, &file, AppendToString, Flush);
        png_set_IHDR(png, info, width, height, 8, opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, filters);
        png_set_compression_level(png, 9);
        png_set_compression_mem_level(png, 9);
        png_set_compression_strategy(png, strategy);
        png_write_info(png, info);
        // On a little-endian machine a 32-bit ARGB pixel lies in memory as blue, green, red,
        // alpha.
        png_set_bgr(png);
        // The rows still have four bytes to a pixel; this makes libpng drop the fourth, as the
        // file has three channels.
        if (opaque) png_set_filler(png, 0, PNG_FILLER_AFTER);
        for (int y = 0; y < height; ++y)
            png_write_row(png, reinterpret_cast<png_const_bytep>(&straight[static_cast<size_t>(y) * width]));
        png_write_end(png, info);
    } catch (...) {
        png_destroy_write_struct(&png, &info);
        throw;
    }
    png_destroy_write_struct(&png, &info);
    return file;
}

} // namespace

std::string Raster::Png(bool small) const {
    Raster straight = *this;
    bool opaque = true;
    for (uint32_t& pixel : straight.pixels) {
        const uint32_t alpha = pixel >> 24;
        opaque = opaque && alpha == 255;
        // Zero would divide by zero, and full opacity leaves the colours as they are.
        if (alpha == 0 || alpha == 255) continue;
        const auto part = [&](int shift) {
            // Adding half of alpha rounds to the nearest: 64 at alpha 128 gives 16384 / 128 = 128.
            // The limit of 255 keeps a channel from spilling into the one above it.
            return std::min((((pixel >> shift) & 0xff) * 255 + alpha / 2) / alpha, 255u) << shift;
        };
        pixel = alpha << 24 | part(16) | part(8) | part(0);
    }
    if (small) {
        // The same pixels written several ways; the smallest file is kept.
        std::string smallest;
        for (const auto [filters, strategy] : {std::pair{PNG_ALL_FILTERS, Z_DEFAULT_STRATEGY},
                                               {PNG_ALL_FILTERS, Z_FILTERED},
                                               {PNG_FILTER_SUB, Z_DEFAULT_STRATEGY},
                                               {PNG_FILTER_UP, Z_DEFAULT_STRATEGY},
                                               {PNG_FILTER_PAETH, Z_DEFAULT_STRATEGY}}) {
            std::string file = WritePng(straight.pixels, width, height, opaque, filters, strategy);
            if (smallest.empty() || file.size() < smallest.size()) smallest = std::move(file);
        }
        return smallest;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_BGRA;
    image.flags = PNG_IMAGE_FLAG_FAST;
    // An upper bound for the file; the write replaces it with the true length, to which the string
    // is then cut.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::string png(size, '\0');
    if (png_image_write_to_memory(&image, png.data(), &size, 0, straight.pixels.data(), 0, nullptr) == 0) {
        throw std::runtime_error(image.message);
    }
    png.resize(size);
    return png;
}

Raster Raster::FromPng(const std::string& png) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, png.data(), png.size()) == 0) throw std::runtime_error(image.message);
    // Set after the header is read, which fills in the file's own format; libpng then converts to
    // this one.
    image.format = PNG_FORMAT_BGRA;
    Raster raster(static_cast<int>(image.width), static_cast<int>(image.height));
    if (png_image_finish_read(&image, nullptr, raster.pixels.data(), 0, nullptr) == 0) {
        throw std::runtime_error(image.message);
    }
    for (uint32_t& pixel : raster.pixels) {
        const uint32_t alpha = pixel >> 24;
        // The reverse of Png, rounded: 128 at alpha 128 gives 16511 / 255 = 64. A clear pixel
        // becomes 0 whatever its colour, which is what Bounds looks for.
        const auto part = [&](int shift) { return (((pixel >> shift) & 0xff) * alpha + 127) / 255 << shift; };
        pixel = alpha << 24 | part(16) | part(8) | part(0);
    }
    return raster;
}

} // namespace Bake
