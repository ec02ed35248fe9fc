// Pictures, which downloads bring as well as the game's own files: its own reader of atlas pages, and the general
// codecs behind it. The first byte picks how the rest is read. Even: the rest is a picture file, decoded as the game
// decodes it. Odd: the rest is a picture's rows already filtered, each behind its filter's byte, which are written
// into a whole, well-formed PNG file; then the game's reader must read it exactly as the general codecs do, and must
// not leave to them a file of its own kind that they can read.
#include "engine/render/Bitmap.h"
#include "engine/render/PngFile.h"
#include "tests/fuzz/FuzzTargets.h"

#include <zlib.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>

namespace Fuzz {
namespace {

std::optional<Bitmap> ByCodecs(std::string_view file) try {
    return Bitmap::DecodeWithCodecs(file);
} catch (const std::exception&) {
    return std::nullopt;
}

void AppendBigEndian(std::string& file, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) file.push_back(char(value >> shift));
}

void AppendChunk(std::string& file, const char* type, std::string_view body) {
    AppendBigEndian(file, uint32_t(body.size()));
    const size_t typed = file.size();
    file += type;
    file += body;
    AppendBigEndian(file,
                    uint32_t(crc32(0, reinterpret_cast<const Bytef*>(file.data() + typed), uInt(file.size() - typed))));
}

// The second byte: bit 0 opacity, the rest the width less one. The rows that fit whole, at least one.
std::optional<std::string> WellFormedFile(Input input) {
    if (input.size() < 2) return std::nullopt;
    const int channels = input[0] & 1 ? 4 : 3, width = (input[0] >> 1) + 1;
    const std::string_view rows = Text(input.subspan(1));
    const size_t rowBytes = size_t(width) * channels + 1, height = rows.size() / rowBytes;
    if (height == 0) return std::nullopt;
    const std::string_view filtered = rows.substr(0, height * rowBytes);

    uLongf size = compressBound(uLong(filtered.size()));
    std::string deflated(size, '\0');
    compress2(reinterpret_cast<Bytef*>(deflated.data()), &size, reinterpret_cast<const Bytef*>(filtered.data()),
              uLong(filtered.size()), 1);
    deflated.resize(size);

    std::string file = "\x89PNG\r\n\x1a\n", header;
    AppendBigEndian(header, uint32_t(width));
    AppendBigEndian(header, uint32_t(height));
    header += {8, char(channels == 4 ? 6 : 2), 0, 0, 0};
    AppendChunk(file, "IHDR", header);
    AppendChunk(file, "IDAT", deflated);
    AppendChunk(file, "IEND", "");
    return file;
}

void RunPicture(Input input) {
    if (input.empty()) return;
    if (input[0] % 2 == 0) {
        try {
            Bitmap::Decode(Text(input.subspan(1)));
        } catch (const std::exception&) {
            // A picture that cannot be read fails its load, as the game has it.
        }
        return;
    }
    const std::optional<std::string> file = WellFormedFile(input.subspan(1));
    if (!file) return;
    const std::optional<Bitmap> own = PngFile::Read(*file), general = ByCodecs(*file);
    if (general && !own) std::abort(); // a well-formed page left to the slower codecs
    if (own && general &&
        (own->width != general->width || own->height != general->height || own->pixels != general->pixels))
        std::abort();
}

// Pictures as the game writes them, and rows under each filter, with and without opacity.
std::vector<Bytes> PictureSeeds(const Content&) {
    std::vector<Bytes> seeds;
    Bitmap picture(9, 7);
    for (size_t i = 0; i < picture.pixels.size(); ++i) picture.pixels[i] = uint8_t(i * 37 % 251);
    const std::string written = picture.EncodePng();
    Bytes file{0};
    file.insert(file.end(), written.begin(), written.end());
    seeds.push_back(std::move(file));
    for (const int channels : {3, 4}) {
        constexpr int kWidth = 5;
        Bytes rows{1, uint8_t((kWidth - 1) << 1 | (channels == 4))};
        for (int filter = 0; filter <= 4; ++filter) {
            rows.push_back(uint8_t(filter));
            for (int i = 0; i < kWidth * channels; ++i) rows.push_back(uint8_t(filter * 61 + i * 29));
        }
        seeds.push_back(std::move(rows));
    }
    return seeds;
}

}

extern const Target kPicture{"picture", RunPicture, PictureSeeds};

}
