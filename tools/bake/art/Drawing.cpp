#include "bake/art/Drawing.h"

#include <cairo-ft.h>
#include <fmt/format.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <stdexcept>

namespace Bake {

namespace {

uint64_t HashOfDescription(std::string_view text) {
    uint64_t hash = 0xcbf29ce484222325;
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3;
    return hash;
}

void PaintSvg(cairo_t* target, const std::string& document, double width, double height) {
    GError* error = nullptr;
    RsvgHandle* svg =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(document.data()), document.size(), &error);
    if (svg != nullptr) {
        const RsvgRectangle viewport{0, 0, width, height};
        rsvg_handle_render_document(svg, target, &viewport, &error);
        g_object_unref(svg);
    }
    if (error == nullptr) return;
    const std::string message = error->message;
    g_error_free(error);
    throw std::runtime_error(message);
}

// Kept for the whole run: Cairo's glyph cache outlives any owner that we could give the face.
cairo_font_face_t* LetteringFace(const std::string& file) {
    static FT_Library library = nullptr;
    static cairo_font_face_t* face = nullptr;
    if (face != nullptr) return face;
    FT_Face font = nullptr;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, file.c_str(), 0, &font) != 0) {
        throw std::runtime_error(fmt::format("cannot read the font {}", file));
    }
    return face = cairo_ft_font_face_create_for_ft_face(font, FT_LOAD_NO_HINTING);
}

void PaintLettering(cairo_t* target, const std::string& words, const std::string& fontFile, double width,
                    double height) {
    constexpr double kTracingSize = 200;
    static std::mutex fontInUse;
    const std::scoped_lock lock(fontInUse);
    Raster scrap(1, 1);
    const Raster::Context tracer = scrap.Draw();
    cairo_set_font_face(tracer.get(), LetteringFace(fontFile));
    cairo_set_font_size(tracer.get(), kTracingSize);
    cairo_text_path(tracer.get(), words.c_str());
    double left = 0, top = 0, right = 0, bottom = 0;
    cairo_path_extents(tracer.get(), &left, &top, &right, &bottom);
    if (right <= left) return;

    const double fit = std::min(width / (right - left), height / (bottom - top));
    cairo_translate(target, width / 2, height / 2);
    cairo_scale(target, fit, fit);
    cairo_translate(target, -(left + right) / 2, -(top + bottom) / 2);
    cairo_path_t* outline = cairo_copy_path(tracer.get());
    cairo_append_path(target, outline);
    cairo_path_destroy(outline);
    cairo_set_source_rgb(target, 1, 1, 1);
    cairo_fill(target);
}

} // namespace

Drawing::Drawing(const std::string& description, Painter painter)
    : key(HashOfDescription(description)), painter(std::make_shared<const Painter>(std::move(painter))) {}

Drawing Drawing::Svg(const std::string& key, std::function<std::string()> document, double width, double height) {
    return {fmt::format("svg {} {} {}", width, height, key),
            [=, document = std::move(document)](cairo_t* target) { PaintSvg(target, document(), width, height); }};
}

Drawing Drawing::Lettering(const std::string& words, const std::string& fontFile, double width, double height) {
    return {fmt::format("lettering {} {} {}", width, height, words),
            [=](cairo_t* target) { PaintLettering(target, words, fontFile, width, height); }};
}

Drawing Drawing::Under(const Drawing& top) const {
    if (!painter) return top;
    return {fmt::format("stack {} {}", key, top.key), [bottom = *this, top](cairo_t* target) {
                bottom.PaintOn(target);
                top.PaintOn(target);
            }};
}

Drawing Drawing::Transformed(const cairo_matrix_t& m) const {
    if (m.xx * m.yy == m.xy * m.yx) return {};
    if (m.xx == 1 && m.yy == 1 && m.xy == 0 && m.yx == 0 && m.x0 == 0 && m.y0 == 0) return *this;
    return {fmt::format("place {} {:.5f} {:.5f} {:.5f} {:.5f} {:.3f} {:.3f}", key, m.xx, m.xy, m.yx, m.yy, m.x0, m.y0),
            [inner = *this, m](cairo_t* target) {
                cairo_transform(target, &m);
                inner.PaintOn(target);
            }};
}

Drawing Drawing::Filtered(const std::string& filterKey, double reach, Filter filter) const {
    return {fmt::format("filter {} {}", key, filterKey),
            [inner = *this, reach, filter = std::move(filter)](cairo_t* target) {
                cairo_matrix_t placement;
                cairo_get_matrix(target, &placement);
                const double scale = std::sqrt(std::abs(placement.xx * placement.yy - placement.xy * placement.yx));
                const int margin = static_cast<int>(reach * scale) + 3;

                // Painted with a margin, so that what lies just outside the picture still casts its shadow into it.
                cairo_surface_t* surface = cairo_get_target(target);
                Raster layer(cairo_image_surface_get_width(surface) + 2 * margin,
                             cairo_image_surface_get_height(surface) + 2 * margin);
                placement.x0 += margin;
                placement.y0 += margin;
                const Raster::Context pen = layer.Draw();
                cairo_set_matrix(pen.get(), &placement);
                inner.PaintOn(pen.get());

                const PixelArea used = layer.Bounds();
                if (used.width == 0) return;
                Raster part =
                    layer.Crop({used.x - margin, used.y - margin, used.width + 2 * margin, used.height + 2 * margin});
                filter(part, static_cast<float>(scale));
                cairo_identity_matrix(target);
                part.PaintOn(target, used.x - 2 * margin, used.y - 2 * margin);
            }};
}

Drawing Drawing::Masked(const Drawing& mask, bool keepInside) const {
    return {fmt::format("mask {} {} {}", key, mask.key, keepInside),
            [inner = *this, mask, keepInside](cairo_t* target) {
                cairo_push_group(target);
                inner.PaintOn(target);
                cairo_push_group(target);
                mask.PaintOn(target);
                cairo_pop_group_to_source(target);
                cairo_set_operator(target, keepInside ? CAIRO_OPERATOR_DEST_IN : CAIRO_OPERATOR_DEST_OUT);
                cairo_paint(target);
                cairo_pop_group_to_source(target);
                cairo_paint(target);
            }};
}

Raster Drawing::Paint(int width, int height, double scale) const {
    // SVG filters leave stair-steps on edges; painting twice as large smooths them where they would show.
    constexpr int kLargestOversampled = 600 * 600;
    const int times = width * height <= kLargestOversampled ? 2 : 1;
    Raster large(width * times, height * times);
    const Raster::Context pen = large.Draw();
    cairo_scale(pen.get(), scale * times, scale * times);
    PaintOn(pen.get());

    Raster raster(width, height);
    const Raster::Context reducer = raster.Draw();
    cairo_scale(reducer.get(), 1.0 / times, 1.0 / times);
    large.PaintOn(reducer.get(), 0, 0);
    return raster;
}

void Drawing::PaintOn(cairo_t* target) const {
    if (!painter) return;
    cairo_save(target);
    (*painter)(target);
    cairo_restore(target);
}

} // namespace Bake
