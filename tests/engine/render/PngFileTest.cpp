// Pictures read straight into a bitmap, against files written here a row filter at a time.
#include "engine/render/PngFile.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>

namespace {

// A picture whose channels come from a few values, small ones and ones near 255, so that the filters' sums wrap and
// the nearest-neighbour filter meets ties of every kind.
Bitmap FewValuedPicture(int width, int height, bool opaque) {
    // The twelve values mix low bytes, 128 and bytes next to 255, so a sum such as 254 + 3 passes
    // 255 and must wrap to 1.
    constexpr uint8_t kValues[] = {0, 1, 2, 3, 4, 5, 6, 7, 128, 253, 254, 255};
    Bitmap picture(width, height);
    // A fixed seed gives the same picture on each run, so a failure can be repeated.
    unsigned state = 12345;
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        state = state * 1103515245 + 12345;
        // The generator advances for opacity bytes too, so an opaque picture and one with opacity
        // of the same size share their colour channels. The choice uses the state from bit 16 up
        // because the lowest bits of such a generator repeat after a few steps.
        picture.pixels[i] = (opaque && i % 4 == 3) ? 255 : kValues[(state >> 16) % std::size(kValues)];
    }
    return picture;
}

void AppendBigEndian(std::string& file, uint32_t value) {
    // The highest byte goes first: 13 is written as 0, 0, 0, 13.
    for (int shift = 24; shift >= 0; shift -= 8) file.push_back(char(value >> shift));
}

// The length counts the body alone, while the checksum covers the type and the body together. The
// body is a std::string, so it may hold zero bytes.
void AppendChunk(std::string& file, const char* type, const std::string& body) {
    AppendBigEndian(file, uint32_t(body.size()));
    const std::string typed = type + body;
    file += typed;
    AppendBigEndian(file, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), uInt(typed.size()))));
}

struct Written {
    int colourType = 6; // 2 without opacity
    int bitDepth = 8;
    int interlace = 0;
    // The four letters of the chunk's type; its body is four zero bytes.
    std::string extraChunk; // written before the data, empty for none
    // Each row's filter is filterOf(y): 0 none, 1 left, 2 above, 3 average, 4 the nearest of the three.
    int (*filterOf)(int y) = [](int y) { return y % 5; };
};

// A PNG file of `picture` as `how` says, its data split over two chunks as writers do.
std::string WritePng(const Bitmap& picture, const Written& how = {}) {
    // Colour type 6 keeps four channels and type 2 the first three. Any other type keeps just the
    // first channel, which is why the grey test makes all three colours equal.
    const int channels = how.colourType == 6 ? 4 : how.colourType == 2 ? 3 : 1;
    const size_t stride = size_t(picture.width) * channels;
    std::string straight(stride * picture.height, '\0'), filtered;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            for (int c = 0; c < channels; ++c) straight[y * stride + x * channels + c] = char(picture.At(x, y)[c]);
    // Bytes left of the picture or above it count as 0, as PNG's filters require. The index is
    // signed because i - channels falls below zero in the first pixel of a row, and the cast to
    // uint8_t keeps a byte such as 254 from reading as -2.
    const auto byte = [&](int y, long i) -> int {
        return y < 0 || i < 0 ? 0 : uint8_t(straight[size_t(y) * stride + size_t(i)]);
    };
    for (int y = 0; y < picture.height; ++y) {
        const int filter = how.filterOf(y);
        filtered.push_back(char(filter));
        for (long i = 0; i < long(stride); ++i) {
            const int left = byte(y, i - channels), above = byte(y - 1, i), corner = byte(y - 1, i - channels);
            // The order of the comparisons settles ties: left first, then above, then corner. With
            // left 5, above 2 and corner 4, p is 3 and the distances are 2, 1 and 1, so above is
            // taken. A reader that breaks ties in another order would rebuild other pixels.
            const int p = left + above - corner;
            const int nearest = std::abs(p - left) <= std::abs(p - above) && std::abs(p - left) <= std::abs(p - corner)
                                    ? left
                                : std::abs(p - above) <= std::abs(p - corner) ? above
                                                                              : corner;
            // The average is taken on ints, so 254 and 255 give 254 without wrapping. The last
            // entry serves filter numbers above 4, which PNG does not define: the row then carries
            // its bad number with its bytes unchanged.
            const int predicted[] = {0, left, above, (left + above) / 2, nearest, 0};
            // The difference is kept modulo 256: a byte 2 predicted as 255 is stored as 3, and the
            // reader gets 3 + 255 = 258, which wraps back to 2.
            filtered.push_back(char(byte(y, i) - predicted[std::min(filter, 5)]));
        }
    }
    // compress2 takes the room available in size and leaves the length used there, so the string
    // has to be cut to it before it is split.
    uLongf size = compressBound(uLong(filtered.size()));
    std::string deflated(size, '\0');
    compress2(reinterpret_cast<Bytef*>(deflated.data()), &size, reinterpret_cast<const Bytef*>(filtered.data()),
              uLong(filtered.size()), 9);
    deflated.resize(size);

    std::string file = "\x89PNG\r\n\x1a\n", header;
    AppendBigEndian(header, uint32_t(picture.width));
    AppendBigEndian(header, uint32_t(picture.height));
    // After the two sizes come five single bytes; the zeros are the compression and filter
    // methods, for which PNG defines no other value. The whole body is 13 bytes.
    header += {char(how.bitDepth), char(how.colourType), 0, 0, char(how.interlace)};
    AppendChunk(file, "IHDR", header);
    // The length is given because the text holds a zero byte, at which a plain literal would end:
    // 8 + 1 + 4 = 13.
    AppendChunk(file, "tEXt", std::string("Software\0test", 13));
    if (!how.extraChunk.empty()) AppendChunk(file, how.extraChunk.c_str(), std::string(4, '\0'));
    // Both chunks carry one zlib stream, cut at its middle byte, so a reader has to join them
    // before or while inflating.
    AppendChunk(file, "IDAT", deflated.substr(0, deflated.size() / 2));
    AppendChunk(file, "IDAT", deflated.substr(deflated.size() / 2));
    AppendChunk(file, "IEND", "");
    return file;
}

TEST(PngFiles, EveryRowFilterReadsBackTheSamePixelsWithAndWithoutOpacity) {
    struct Case {
        const char* name;
        int (*filterOf)(int y);
    };
    const Case cases[] = {
        {"none", [](int) { return 0; }},    {"left", [](int) { return 1; }},
        {"above", [](int) { return 2; }},   {"average", [](int) { return 3; }},
        {"nearest", [](int) { return 4; }}, {"each in turn", [](int y) { return (y * 3 + 1) % 5; }},
    };
    for (const Case& test : cases) {
        for (const bool opaque : {false, true}) {
            SCOPED_TRACE(std::string(test.name) + (opaque ? ", without opacity" : ", with opacity"));
            const Bitmap picture = FewValuedPicture(13, 9, opaque);
            // Colour type 2 stores no opacity, so the comparison below also needs the reader to
            // fill in 255 for each pixel.
            const std::string file = WritePng(picture, {.colourType = opaque ? 2 : 6, .filterOf = test.filterOf});
            // With one filter for all rows, the top row is also filtered against a row of zeros
            // above it. The mixed case runs 1, 4, 2, 0, 3 and round again, so a row often builds
            // on one that was filtered differently.
            const std::optional<Bitmap> read = PngFile::Read(file);
            ASSERT_TRUE(read);
            EXPECT_EQ(read->width, 13);
            EXPECT_EQ(read->height, 9);
            EXPECT_EQ(read->pixels, picture.pixels);
        }
    }
}

TEST(PngFiles, WhatTheGamesOwnWriterWritesReadsBackWhole) {
    Bitmap picture = FewValuedPicture(97, 61, false);
    // Smooth runs among the noise, so that the writer picks its filters row by row.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 97; ++x) std::memset(picture.At(x, y), (x + y) & 0xff, 3);
    const std::optional<Bitmap> read = PngFile::Read(picture.EncodePng());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->pixels, picture.pixels);
}

// Other kinds are left to the general codecs, which read them as before; damaged files fail there as they always did.
TEST(PngFiles, OtherKindsAndDamagedFilesGoToTheGeneralCodecs) {
    const Bitmap grey = [] {
        // Each pixel's three colours are set to its first channel and its opacity is 255, so one
        // stored channel is enough to rebuild the same pixels.
        Bitmap picture = FewValuedPicture(6, 4, true);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x) std::memset(picture.At(x, y), picture.At(x, y)[0], 3);
        return picture;
    }();
    const std::string greyFile = WritePng(grey, {.colourType = 0});
    EXPECT_FALSE(PngFile::Read(greyFile));
    EXPECT_EQ(Bitmap::Decode(greyFile).pixels, grey.pixels);

    const Bitmap colour = FewValuedPicture(6, 4, false);
    const std::string gamma = WritePng(colour, {.extraChunk = "gAMA"});
    EXPECT_FALSE(PngFile::Read(gamma)) << "a gamma chunk may change how the colours read";
    EXPECT_FALSE(PngFile::Read(WritePng(colour, {.extraChunk = "tRNS"})));
    // Here and in the next check just a header byte changes, while the rows stay 8 bits deep and
    // not interlaced. A reader that overlooked the byte would return a picture and fail the test.
    EXPECT_FALSE(PngFile::Read(WritePng(colour, {.bitDepth = 16})));
    EXPECT_FALSE(PngFile::Read(WritePng(colour, {.interlace = 1})));

    const std::string whole = WritePng(colour);
    ASSERT_TRUE(PngFile::Read(whole));
    // The row at y = 2 names filter 5, which PNG lacks, inside a file whose chunks and checksums
    // are all well formed.
    std::string wrongFilter = WritePng(colour, {.filterOf = [](int y) { return y == 2 ? 5 : 0; }});
    // The end chunk takes 12 bytes, so cutting 30 also reaches into the last data chunk.
    std::string cut = whole.substr(0, whole.size() - 30);
    std::string wrongData = whole;
    // The first data chunk's body begins 4 bytes after the start of its type, so this flips bits
    // in the body's byte 16 and leaves the checksum as it was.
    wrongData[wrongData.find("IDAT") + 20] ^= 0x5a;
    std::string tooLarge = whole;
    // The width sits after 8 bytes of signature, 4 of length and 4 of type, at offset 16. It
    // becomes 0x3fff, 16383 pixels, where the data holds rows of 6. The count is passed because
    // the literal starts with zero bytes.
    tooLarge.replace(16, 4, "\x00\x00\x3f\xff", 4);
    for (const std::string* damaged : {&wrongFilter, &cut, &wrongData, &tooLarge}) {
        EXPECT_FALSE(PngFile::Read(*damaged));
        EXPECT_ANY_THROW(Bitmap::Decode(*damaged));
    }
}

}
