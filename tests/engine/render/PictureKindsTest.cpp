// The kinds of picture file the game reads: PNG, JPEG and WebP, and nothing else the general codecs happen to know.
#include "engine/render/Bitmap.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using WriteFile = int (*)(SDL_Surface*, SDL_RWops*);

// `picture` as a file that `write` writes into memory.
std::string WrittenAs(const Bitmap& picture, WriteFile write) {
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(picture.pixels.data()), picture.width, picture.height,
                                           32, picture.width * 4, SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    std::string bytes(size_t(picture.width) * picture.height * 8 + 4096, '\0');
    SDL_RWops* stream = SDL_RWFromMem(bytes.data(), int(bytes.size()));
    EXPECT_EQ(write(surface.get(), stream), 0) << SDL_GetError();
    bytes.resize(size_t(SDL_RWtell(stream)));
    SDL_RWclose(stream);
    return bytes;
}

TEST(PictureKinds, AJpegIsReadAndAKindThatPicturesNeverComeInIsRefused) {
    Bitmap picture(16, 8);
    for (size_t i = 0; i < picture.pixels.size(); ++i) picture.pixels[i] = i % 4 == 3 ? 255 : uint8_t(i * 7);

    const Bitmap jpeg =
        Bitmap::Decode(WrittenAs(picture, [](SDL_Surface* s, SDL_RWops* to) { return IMG_SaveJPG_RW(s, to, 0, 90); }));
    EXPECT_EQ(jpeg.width, 16);
    EXPECT_EQ(jpeg.height, 8);

    const std::string bmp = WrittenAs(picture, [](SDL_Surface* s, SDL_RWops* to) { return SDL_SaveBMP_RW(s, to, 0); });
    ASSERT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_THROW(Bitmap::Decode(bmp), std::runtime_error);
    EXPECT_THROW(Bitmap::Decode("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"/>"),
                 std::runtime_error);
}

// A chunk whose length runs on past the end of the file: the general codecs would take it for a long chunk and read
// on for minutes through nothing. It is refused at once, as is a file cut short before its end chunk.
TEST(PictureKinds, APngWhoseChunkRunsPastItsEndOrThatIsCutShortIsRefused) {
    Bitmap picture(6, 5);
    for (size_t i = 0; i < picture.pixels.size(); ++i) picture.pixels[i] = uint8_t(i * 11);
    const std::string whole = picture.EncodePng();
    ASSERT_EQ(Bitmap::Decode(whole).pixels, picture.pixels);

    constexpr size_t kAfterHeader = 8 + 25;
    std::string runsOn = whole;
    runsOn.insert(kAfterHeader, std::string("\x7f\xff\xff\xf0tEXtSoftware", 16));
    std::string cutShort = whole.substr(0, whole.size() - 12);
    for (const std::string* damaged : {&runsOn, &cutShort}) EXPECT_THROW(Bitmap::Decode(*damaged), std::runtime_error);
}

}
