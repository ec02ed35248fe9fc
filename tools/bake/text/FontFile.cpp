/*
 * Finds font files and gives their bytes, cut down to the wanted characters. Extract has FreeType
 * unpack the file into memory, then hands those bytes to HarfBuzz in Subset, unless the whole of
 * the first face is wanted. What can't be opened or cut down ends in Fail.
 */
#include "bake/text/FontFile.h"

#include "engine/core/Fault.h"
#include "engine/core/Strings.h"
#include "engine/storage/Files.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <hb-subset.h>
#include <iconv.h>

#include <cstdio>
#include <memory>

namespace FontFile {
namespace {

template <class T>
std::unique_ptr<T, void (*)(T*)> Owned(T* object, void (*destroy)(T*)) {
    return {object, destroy};
}

// Tag 0 stands for the whole file, so a collection keeps all its faces for Subset to choose from,
// and a WOFF comes out unpacked. The first load has no buffer and only asks for the length.
// Closing the library also frees the face.
std::string Unpack(const std::string& path) {
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    const ScopeExit close([&] { FT_Done_FreeType(library); });
    FT_Face face = nullptr;
    FT_ULong size = 0;
    if (FT_New_Face(library, path.c_str(), 0, &face) || FT_Load_Sfnt_Table(face, 0, 0, nullptr, &size))
        Fail("{} is not a font", path);
    std::string file(size, '\0');
    FT_Load_Sfnt_Table(face, 0, 0, reinterpret_cast<FT_Byte*>(file.data()), &size);
    return file;
}

// The two-byte encodings are handy lists of the characters in everyday use.
void AddEncoding(hb_set_t* characters, const std::string& encoding) {
    const iconv_t converter = iconv_open("UTF-32LE", encoding.c_str());
    if (converter == reinterpret_cast<iconv_t>(-1)) Fail("there is no encoding {}", encoding);
    for (int code = 0x8140; code <= 0xFEFE; ++code) {
        char bytes[] = {char(code >> 8), char(code)};
        uint32_t character = 0;
        char* in = bytes;
        char* out = reinterpret_cast<char*>(&character);
        size_t inLeft = sizeof bytes;
        size_t outLeft = sizeof character;
        // There is room for one character, so two bytes that decode to two characters fail and are
        // skipped, like unassigned codes. Plain ASCII is never reached here and needs a range of
        // its own, such as "20-7E".
        if (iconv(converter, &in, &inLeft, &out, &outLeft) == 0) hb_set_add(characters, character);
    }
    iconv_close(converter);
}

std::string Subset(const std::string& file, int index, std::string_view charsets) {
    const auto input = Owned(hb_subset_input_create_or_fail(), hb_subset_input_destroy);
    hb_subset_input_set_flags(input.get(), HB_SUBSET_FLAGS_NO_HINTING);
    hb_set_t* characters = hb_subset_input_unicode_set(input.get());
    for (const std::string& charset : Strings::Words(charsets)) {
        unsigned first = 0;
        unsigned last = 0;
        // Both numbers must be read for a range. "EUC-KR" gives only the hex digit E before the
        // "U" stops it, so it counts as an encoding.
        if (std::sscanf(charset.c_str(), "%x-%x", &first, &last) == 2) {
            hb_set_add_range(characters, first, last);
        } else {
            AddEncoding(characters, charset);
        }
    }
    // These features hold the other regions' forms and the vertical ones, which would double the size.
    hb_set_t* features = hb_subset_input_set(input.get(), HB_SUBSET_SETS_LAYOUT_FEATURE_TAG);
    for (const char* feature : {"locl", "vert", "vrt2"}) hb_set_del(features, hb_tag_from_string(feature, -1));

    // The blob doesn't copy the bytes, so `file` must outlive it and the face made from it.
    const auto blob = Owned(
        hb_blob_create(file.data(), unsigned(file.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr), hb_blob_destroy);
    const auto face = Owned(hb_face_create(blob.get(), index), hb_face_destroy);
    const auto subset = Owned(hb_subset_or_fail(face.get(), input.get()), hb_face_destroy);
    if (!subset) Fail("the font can't be cut down to {}", charsets);
    const auto result = Owned(hb_face_reference_blob(subset.get()), hb_blob_destroy);
    unsigned size = 0;
    const char* bytes = hb_blob_get_data(result.get(), &size);
    return {bytes, size};
}

}

std::string Locate(std::string_view relativePath) {
    for (const std::string_view root : {LARKBLOOM_NODE_MODULES, "/usr/share/fonts"}) {
        const std::string path = Format("{}/{}", root, relativePath);
        if (Files::Exists(path)) return path;
    }
    return {};
}

std::string Extract(const std::string& path, int index, std::string_view charsets) {
    const std::string file = Unpack(path);
    if (charsets.empty() && index == 0) return file;
    // Another face of a collection goes through Subset even without charsets, as that is what
    // takes it out alone; the range then covers all of Unicode.
    return Subset(file, index, charsets.empty() ? "0-10FFFF" : charsets);
}

}
