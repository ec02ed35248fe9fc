// Pixels in memory, and their conversion from and to picture files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class PixelFormat {
    Rgba,     // four bytes a pixel, alpha not premultiplied
    Distance, // one byte a pixel: a distance field with its edge at 128, or a look-up table
};

struct Bitmap {
    int width = 0;
    int height = 0;
    PixelFormat format = PixelFormat::Rgba;
    std::vector<uint8_t> pixels; // rows from the top, without padding

    Bitmap() = default;
    // All zero: transparent.
    Bitmap(int width, int height, PixelFormat format = PixelFormat::Rgba);

    // Reads a PNG, JPEG or WebP file's bytes; throws when they are none of these. Any thread.
    static Bitmap Decode(std::string_view fileBytes);
    // The same through the general codecs alone, without the game's own reader of its atlas pages.
    static Bitmap DecodeWithCodecs(std::string_view fileBytes);
    std::string EncodePng() const;
    // Throws when the file cannot be written.
    void SavePng(const std::string& path) const;

    int BytesPerPixel() const { return format == PixelFormat::Rgba ? 4 : 1; }
    // Multiplies the colour of these rows of RGBA pixels by their opacity, as the graphics card blends them.
    void Premultiply(int firstRow, int rowCount);
    // Half as wide and as high (rounded down, and one pixel at least), each pixel the mean of the four it covers: the
    // next mipmap of premultiplied RGBA pixels.
    Bitmap HalfSize() const;
    // Whether every pixel is RGBA at full opacity, so that nothing drawn under it shows through.
    bool IsOpaque() const;
    uint8_t* At(int x, int y) { return &pixels[Offset(x, y)]; }
    const uint8_t* At(int x, int y) const { return &pixels[Offset(x, y)]; }

private:
    size_t Offset(int x, int y) const { return (static_cast<size_t>(y) * width + x) * BytesPerPixel(); }
};
