#include "engine/render/PngFile.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Larger pictures are left to the general codecs, which keep limits of their own.
constexpr uint32_t kMaxSide = 16384;
// Deflate shrinks nothing by more than this, so a file that claims more pixels than its data could hold is left to
// the general codecs to refuse before anything of that size is allocated.
constexpr size_t kMostInflation = 1032;

uint32_t BigEndian(const uint8_t* bytes) {
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
}

bool IsChunk(const uint8_t* type, const char (&name)[5]) { return std::memcmp(type, name, 4) == 0; }

// Chunks that say nothing about how the pixels read. Any other (a palette, a transparent colour, a gamma or a colour
// profile) sends the file to the general codecs, so that it reads exactly as it always did.
bool LeavesPixelsAlone(const uint8_t* type) {
    for (const auto& name : {"tEXt", "zTXt", "iTXt", "tIME", "pHYs"})
        if (std::memcmp(type, name, 4) == 0) return true;
    return false;
}

// One pixel's channels in sixteen-bit lanes, with room for the sums that the filters take.
using Lanes = int16_t __attribute__((vector_size(8)));

template <int Channels>
Lanes Load(const uint8_t* pixel) {
    return Lanes{pixel[0], pixel[1], pixel[2], Channels == 4 ? pixel[3] : uint8_t(0)};
}

template <int Channels>
void Store(uint8_t* pixel, Lanes value) {
    for (int channel = 0; channel < Channels; ++channel) pixel[channel] = uint8_t(value[channel]);
}

Lanes Distance(Lanes difference) {
    const Lanes sign = difference >> 15;
    return (difference ^ sign) - sign;
}

// Of the pixels left, above and above-left, the one nearest to left + above - above-left; ties go in that order.
Lanes Paeth(Lanes left, Lanes above, Lanes corner) {
    const Lanes toLeft = Distance(above - corner), toAbove = Distance(left - corner);
    const Lanes toCorner = Distance(left + above - corner - corner);
    const Lanes notLeft = (toLeft > toAbove) | (toLeft > toCorner);
    const Lanes aboveOrCorner = (above & ~(toAbove > toCorner)) | (corner & (toAbove > toCorner));
    return (left & ~notLeft) | (aboveOrCorner & notLeft);
}

// Undoes a row's filter, reading `filtered` and writing `row`, which may start up to a row before it in the same
// memory: each byte is read before anything is written over it. `above` is the row before, already undone, or null
// for the first row. False for a filter that does not exist.
template <int Channels>
bool Unfilter(int filter, const uint8_t* filtered, uint8_t* row, const uint8_t* above, int width) {
    const size_t length = size_t(width) * Channels;
    if (filter == 0 || (filter == 2 && !above)) {
        std::memmove(row, filtered, length);
        return true;
    }
    if (filter == 2) {
        for (size_t i = 0; i < length; ++i) row[i] = uint8_t(filtered[i] + above[i]);
        return true;
    }
    if (filter > 4) return false;
    constexpr Lanes kByte = {0xff, 0xff, 0xff, 0xff};
    Lanes left{}, corner{};
    for (int x = 0; x < width; ++x) {
        const size_t at = size_t(x) * Channels;
        const Lanes raw = Load<Channels>(filtered + at);
        const Lanes up = above ? Load<Channels>(above + at) : Lanes{};
        const Lanes predicted = filter == 1 ? left : filter == 3 ? (left + up) >> 1 : Paeth(left, up, corner);
        left = (raw + predicted) & kByte;
        Store<Channels>(row + at, left);
        corner = up;
    }
    return true;
}

struct Header {
    uint32_t width = 0;
    uint32_t height = 0;
    int channels = 0;
};

// Calls `visit(type, body, length)` for each chunk in turn up to the end chunk, while it answers true. False when it
// answers false, or when a chunk runs past the end of the file or the file ends before its end chunk.
template <typename Visit>
bool WalkChunks(std::string_view file, Visit visit) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(file.data());
    if (file.size() < 8 || std::memcmp(bytes, kSignature, 8) != 0) return false;
    for (size_t at = 8; at + 12 <= file.size();) {
        const uint32_t length = BigEndian(bytes + at);
        if (length > file.size() - at - 12) return false;
        const uint8_t* type = bytes + at + 4;
        if (IsChunk(type, "IEND")) return true;
        if (!visit(type, bytes + at + 8, length)) return false;
        at += 12 + size_t(length);
    }
    return false;
}

// The header, and the pixel data of every data chunk joined; false for a file of another kind.
bool ReadChunks(std::string_view file, Header& header, std::string& data) {
    if (file.size() < 8 + 25) return false;
    bool first = true;
    return WalkChunks(file, [&](const uint8_t* type, const uint8_t* body, uint32_t length) {
        if (std::exchange(first, false)) {
            if (!IsChunk(type, "IHDR") || length != 13) return false;
            header.width = BigEndian(body);
            header.height = BigEndian(body + 4);
            // Eight bits a channel; colour type 2 (RGB) or 6 (RGBA); the only compression and filtering; no
            // interlacing.
            if (body[8] != 8 || (body[9] != 2 && body[9] != 6) || body[10] != 0 || body[11] != 0 || body[12] != 0)
                return false;
            header.channels = body[9] == 6 ? 4 : 3;
            return true;
        }
        if (IsChunk(type, "IDAT")) {
            data.append(reinterpret_cast<const char*>(body), length);
            return true;
        }
        return LeavesPixelsAlone(type);
    });
}

libdeflate_decompressor& Decompressor() {
    thread_local const std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)> decompressor(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    return *decompressor;
}

} // namespace

bool PngFile::IsWhole(std::string_view file) {
    return WalkChunks(file, [](const uint8_t*, const uint8_t*, uint32_t) { return true; });
}

std::optional<Bitmap> PngFile::Read(std::string_view file) {
    Header header;
    std::string data;
    data.reserve(file.size());
    if (!ReadChunks(file, header, data)) return std::nullopt;
    if (header.width == 0 || header.height == 0 || header.width > kMaxSide || header.height > kMaxSide)
        return std::nullopt;
    const int width = int(header.width), height = int(header.height), channels = header.channels;
    const size_t stride = size_t(width) * channels;
    const size_t filteredSize = (stride + 1) * height;
    if (filteredSize / kMostInflation > data.size()) return std::nullopt;

    // The rows are inflated into the bitmap's own memory, each behind the byte that names its filter, and undone
    // in place a little further up; a picture without opacity then spreads its pixels out to four bytes each.
    Bitmap bitmap;
    bitmap.width = width;
    bitmap.height = height;
    const size_t pixelBytes = size_t(width) * height * 4;
    bitmap.pixels.resize(std::max(filteredSize, pixelBytes));
    uint8_t* pixels = bitmap.pixels.data();
    size_t inflated = 0;
    if (libdeflate_zlib_decompress(&Decompressor(), data.data(), data.size(), pixels, filteredSize, &inflated) !=
            LIBDEFLATE_SUCCESS ||
        inflated != filteredSize)
        return std::nullopt;
    for (int y = 0; y < height; ++y) {
        const uint8_t* filtered = pixels + size_t(y) * (stride + 1);
        uint8_t* row = pixels + size_t(y) * stride;
        const uint8_t* above = y > 0 ? row - stride : nullptr;
        const bool known = channels == 4 ? Unfilter<4>(filtered[0], filtered + 1, row, above, width)
                                         : Unfilter<3>(filtered[0], filtered + 1, row, above, width);
        if (!known) return std::nullopt;
    }
    if (channels == 3) {
        // From the end, so that no pixel is written over before it is read.
        for (size_t pixel = size_t(width) * height; pixel-- > 0;) {
            const uint8_t red = pixels[3 * pixel], green = pixels[3 * pixel + 1], blue = pixels[3 * pixel + 2];
            pixels[4 * pixel] = red;
            pixels[4 * pixel + 1] = green;
            pixels[4 * pixel + 2] = blue;
            pixels[4 * pixel + 3] = 255;
        }
    }
    bitmap.pixels.resize(pixelBytes);
    return bitmap;
}
