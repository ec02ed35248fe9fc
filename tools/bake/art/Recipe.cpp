/*
 * Turns the text of a recipe into a drawing. ParseRecipe takes it word by word: the first word of
 * a layer makes a picture through ReadSource, and those after it change that layer through
 * Operate, until "+" lays it on the pile below or "|" makes one layer of the whole pile. Each
 * layer carries a box, which sets its middle and its default sizes, and where possible the extent
 * of its paint, which Surrounded checks on stretched pictures. Brackets, masks and pictures from
 * the library lead back into further recipes, so reading is recursive.
 */
#include "bake/art/Recipe.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "bake/art/Filters.h"

namespace Bake {

namespace {

constexpr double kRadiansInADegree = std::numbers::pi / 180;
constexpr const char* kLetteringFont =
    LARKBLOOM_NODE_MODULES "/@fontsource/baloo-2/files/baloo-2-latin-800-normal.woff2";

// How far a layer's paint reaches, in the units of the recipe.
struct Extent {
    double left = 0, top = 0, right = 0, bottom = 0;

    Extent Grown(double by) const { return {left - by, top - by, right + by, bottom + by}; }
    Extent Joined(const Extent& other) const {
        return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
    }
};

// One unknown extent makes the whole unknown, since a guess could refuse a good recipe or pass a
// bad one.
std::optional<Extent> Joined(const std::optional<Extent>& a, const std::optional<Extent>& b) {
    return a && b ? std::optional(a->Joined(*b)) : std::nullopt;
}

// A drawing and the box that it is moved, turned and scaled by.
struct RecipeLayer {
    Drawing drawing;
    double x = 0, y = 0, width = 0, height = 0; // x and y are its middle
    // Where its paint lies, when that is known: a shape and its finishes, not lines, paths or lettering.
    std::optional<Extent> extent;

    static RecipeLayer Boxed(Drawing drawing, double x, double y, double width, double height) {
        return {std::move(drawing),
                x,
                y,
                width,
                height,
                Extent{x - width / 2, y - height / 2, x + width / 2, y + height / 2}};
    }

    // Default rims and shadows grow with the layer.
    double Percent() const { return std::min(width, height) / 100; }

    // Moves the layer's middle to the new place, scaling and turning about that middle.
    RecipeLayer Placed(double newX, double newY, double scaleX = 1, double scaleY = 1, double degrees = 0) const {
        cairo_matrix_t matrix;
        cairo_matrix_init_translate(&matrix, newX, newY);
        cairo_matrix_rotate(&matrix, degrees * kRadiansInADegree);
        cairo_matrix_scale(&matrix, scaleX, scaleY);
        // Cairo applies the step added last first: the middle goes to the origin, is scaled, then
        // turned, then moved to its new place. Another order would scale or turn about the wrong
        // point.
        cairo_matrix_translate(&matrix, -x, -y);
        std::optional<Extent> moved;
        if (extent) {
            // All four corners are moved, as a turn can make any of them the outermost. The result
            // is the upright box around the turned one.
            for (double cornerX : {extent->left, extent->right}) {
                for (double cornerY : {extent->top, extent->bottom}) {
                    double pointX = cornerX, pointY = cornerY;
                    cairo_matrix_transform_point(&matrix, &pointX, &pointY);
                    const Extent point{pointX, pointY, pointX, pointY};
                    moved = moved ? moved->Joined(point) : point;
                }
            }
        }
        // A negative scale flips the drawing, but the box keeps positive sizes. A turn leaves its
        // width and height alone, so they measure the layer along its own sides.
        return {drawing.Transformed(matrix), newX, newY, width * std::abs(scaleX), height * std::abs(scaleY), moved};
    }
};

// One word of a recipe, with what it needs to read its arguments.
struct RecipeWord : RecipeCall {
    const PictureCanvas& canvas;
    ArtLibrary& library;

    const std::string& Text(size_t n) const {
        if (n >= arguments.size()) throw std::runtime_error(fmt::format("'{}' needs more arguments", name));
        return arguments[n];
    }
    double Number(size_t n) const {
        // The names w and h stand for the canvas size, so that w is 100 on a canvas 100 units
        // wide. They are needed just for a text that does not evaluate by itself.
        if (const auto plain = Notation::Evaluate(Text(n))) return *plain;
        return Notation::Number(Text(n), {{"w", std::to_string(canvas.width)}, {"h", std::to_string(canvas.height)}});
    }
    // Optional arguments: the numbers come first, and the paint is last whichever of them are given.
    bool EndsInPaint() const {
        // A gradient is judged by its first colour: "green.lip>white" is cut to "green.lip", in
        // which Knows looks for "green".
        return !arguments.empty() &&
               library.Colours().Knows(arguments.back().substr(0, arguments.back().find_first_of(">*")));
    }
    size_t NumberCount() const { return arguments.size() - (EndsInPaint() ? 1 : 0); }
    // The closing paint does not count as a number, so in "rect(#f80)" the corner falls back to
    // its usual value.
    double Number(size_t n, double usual) const { return n < NumberCount() ? Number(n) : usual; }
    std::string PaintText(const char* usual) const { return EndsInPaint() ? arguments.back() : usual; }
    Paint LastPaint(const char* usual = "#fff") const { return library.Colours().ParsePaint(PaintText(usual)); }
    Paint PaintAt(size_t n) const { return library.Colours().ParsePaint(Text(n)); }

    // A gradient as it stands, or the shades of a single colour.
    Paint Ramp(size_t n) const {
        const std::string& colour = Text(n);
        if (colour.find('>') != std::string::npos) return PaintAt(n);
        // Runs from dark to light: "green" becomes "green.lip>green.bottom>green.top>green.pale".
        return library.Colours().ParsePaint(fmt::format("{0}.lip>{0}.bottom>{0}.top>{0}.pale", colour));
    }

    // The box is the whole canvas, but the extent stays unknown, because the paint may lie
    // anywhere in it or beyond.
    RecipeLayer Whole(Drawing drawing) const {
        return {std::move(drawing), canvas.width / 2, canvas.height / 2, canvas.width, canvas.height};
    }
    RecipeLayer Fitted(const Drawing& drawing, double width, double height) const {
        // The smaller ratio keeps the proportions and lets all of it fit: a picture of 200 by 100
        // on a canvas of 100 by 100 is halved to 100 by 50 and centred.
        const double fit = std::min(canvas.width / width, canvas.height / height);
        return RecipeLayer::Boxed(drawing, width / 2, height / 2, width, height)
            .Placed(canvas.width / 2, canvas.height / 2, fit, fit);
    }
    Drawing Svg(const std::string& body) const {
        std::string document =
            fmt::format("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 {} {}' overflow='visible'>{}</svg>",
                        canvas.width, canvas.height, body);
        // The lambda takes its own copy of the text, since the local one ends with this call.
        return Drawing::Svg(document, [document] { return document; }, canvas.width, canvas.height);
    }
    Drawing Filled(const std::string& element) const {
        // A lone argument is left alone, because it may be path data, which also starts with a
        // letter. Number accepts w and h, so those still pass as a last argument.
        if (!EndsInPaint() && !arguments.empty() &&
            std::isalpha(static_cast<unsigned char>(arguments.back()[0])) != 0 && arguments.size() > 1) {
            Number(arguments.size() - 1); // a misspelt colour must not pass for white
        }
        // Even a single colour is written as a gradient named p, so that an element can use the
        // same name for its stroke.
        return Svg(fmt::format("{}<{} fill='url(#p)'/>", LastPaint().SvgGradient("p"), element));
    }
    RecipeLayer Filtered(RecipeLayer layer, double reach, const std::string& settings, Drawing::Filter filter) const {
        // A lambda cannot be compared or printed, so the name and settings spell out what it does.
        // Whatever a filter captures that changes its result belongs in the settings too.
        layer.drawing = layer.drawing.Filtered(name + settings, reach, std::move(filter));
        return layer;
    }
};

using Word = const RecipeWord&;
using Layer = const RecipeLayer&;

RecipeLayer RectShape(Word word) {
    // With fewer than four numbers the shape covers the canvas, and the first number, if there is
    // one, is the corner.
    const bool whole = word.NumberCount() < 4;
    const double x = whole ? 0 : word.Number(0), y = whole ? 0 : word.Number(1);
    const double width = whole ? word.canvas.width : word.Number(2),
                 height = whole ? word.canvas.height : word.Number(3);
    // A corner of 30 on a box of 40 by 20 is cut to 10, half of the shorter side.
    const double corner = std::min({word.Number(whole ? 0 : 4, 0), width / 2, height / 2});
    return RecipeLayer::Boxed(
        word.Filled(fmt::format("rect x='{}' y='{}' width='{}' height='{}' rx='{}'", x, y, width, height, corner)),
        x + width / 2, y + height / 2, width, height);
}

RecipeLayer OvalShape(Word word) {
    const double x = word.Number(0, word.canvas.width / 2), y = word.Number(1, word.canvas.height / 2);
    // The default is a circle that touches the left or top edge, whichever is nearer:
    // "oval(20,30)" gets a radius of 20. A single radius serves both ways.
    const double across = word.Number(2, std::min(x, y)), down = word.Number(3, across);
    return RecipeLayer::Boxed(word.Filled(fmt::format("ellipse cx='{}' cy='{}' rx='{}' ry='{}'", x, y, across, down)),
                              x, y, across * 2, down * 2);
}

// Path data, or just the corners.
std::string PathData(Word word) {
    // SVG joins further pairs of numbers after an M with straight lines, so bare corners make a
    // polygon.
    return std::isalpha(static_cast<unsigned char>(word.Text(0)[0])) != 0 ? word.Text(0) : "M" + word.Text(0);
}

RecipeLayer PathShape(Word word) {
    // Rounds the corners with a stroke in the same paint. Half of a stroke lies outside the path,
    // so it is twice as wide as the rounding, and the shape grows by that rounding. The closing z
    // carries the stroke along the last side as well.
    const double rounding = word.Number(1, 0);
    const char* edge = rounding > 0 ? "url(#p)" : "none";
    return word.Whole(word.Filled(fmt::format("path d='{}' stroke='{}' stroke-width='{}' stroke-linejoin='round'",
                                              PathData(word) + (rounding > 0 ? "z" : ""), edge, rounding * 2)));
}

RecipeLayer Refilled(Word word, Layer layer, const Paint& paint) {
    return word.Filtered(layer, 0, paint.SvgGradient("fill"),
                         [paint](Raster& raster, float) { Filters::Fill(raster, paint); });
}

// The width has no default. A gradient is drawn in its first colour, then repainted.
RecipeLayer LineShape(Word word) {
    const Paint paint = word.LastPaint();
    const RecipeLayer line = word.Whole(
        word.Svg(fmt::format("<path d='{}' fill='none' stroke='{}' stroke-opacity='{}' stroke-width='{}' "
                             "stroke-linecap='round' stroke-linejoin='round'/>",
                             PathData(word), paint.stops[0].Hex().substr(0, 7), paint.stops[0].a, word.Number(1))));
    // An SVG gradient would vanish on a straight line, whose box has no area.
    return paint.stops.size() > 1 ? Refilled(word, line, paint) : line;
}

RecipeLayer StarShape(Word word) {
    // Outer and inner corners take turns, so there are twice as many as spikes. The first is outer
    // and points straight up.
    const auto corners = static_cast<int>(word.Number(0)) * 2;
    const double side = std::min(word.canvas.width, word.canvas.height), rounding = word.Number(2, 0) * side / 100;
    std::string points;
    for (int n = 0; n < corners; ++n) {
        // Room is left for the stroke that rounds the corners. With a side of 100 and a rounding
        // of 4, the outer corners lie at 46, and half of the stroke of 8 brings them back to 50.
        const double radius = (side / 2 - rounding) * (n % 2 == 0 ? 1 : word.Number(1, 0.5));
        const double angle = 360.0 * n / corners * kRadiansInADegree;
        points += fmt::format("{:.2f} {:.2f} ", word.canvas.width / 2 + radius * std::sin(angle),
                              word.canvas.height / 2 - radius * std::cos(angle));
    }
    RecipeLayer star = word.Whole(word.Filled(
        fmt::format("path d='M{}z' stroke='url(#p)' stroke-width='{}' stroke-linejoin='round'", points, rounding * 2)));
    // The star is drawn in the largest square of the canvas, so that square is its box. On a
    // canvas of 200 by 100, "at" and default sizes then go by 100, not 200.
    star.width = star.height = side;
    return star;
}

RecipeLayer TextShape(Word word) {
    // The paint is taken by position, not with LastPaint, so that a misspelt colour throws.
    const Paint paint = word.arguments.size() > 1 ? word.PaintAt(1) : Paint{{Rgba{1, 1, 1, 1}}};
    return Refilled(word,
                    word.Whole(Drawing::Lettering(word.Text(0), kLetteringFont, word.canvas.width, word.canvas.height)),
                    paint);
}

// In the SVG text, '@paint' stands for any paint of the recipe language.
RecipeLayer SvgShape(Word word) {
    std::string body, gradients;
    // The call was split at its commas, which belong to the SVG text, so they are put back.
    for (const std::string& piece : word.arguments) body += (body.empty() ? "" : ",") + piece;
    for (size_t at = body.find('@'); at != std::string::npos; at = body.find('@', at)) {
        const size_t end = std::min(body.find_first_of("'\"", at), body.size());
        const Paint paint = word.library.Colours().ParsePaint(body.substr(at + 1, end - at - 1));
        const bool plain = paint.stops.size() == 1;
        // The position makes each id different: the search moves on through the body, and no
        // replacement holds an '@'. Gradients are gathered apart so that they do not shift the
        // positions.
        if (!plain) gradients += paint.SvgGradient(fmt::format("p{}", at));
        body.replace(at, end - at, plain ? paint.stops[0].Hex() : fmt::format("url(#p{})", at));
    }
    return word.Whole(word.Svg(gradients + body));
}

// ReadSource looks here before it asks the library, so a picture with one of these names is out of
// reach of recipes.
const std::map<std::string, RecipeLayer (*)(Word)> kShapes = {
    {"rect", RectShape},   {"oval", OvalShape}, {"path", PathShape}, {"line", LineShape},
    {"spikes", StarShape}, {"text", TextShape}, {"svg", SvgShape},
};

RecipeLayer Adjusted(Word word, Layer layer, double amount, void (*filter)(Raster&, float)) {
    return word.Filtered(layer, 0, std::to_string(amount),
                         [=](Raster& raster, float) { filter(raster, static_cast<float>(amount)); });
}

// A filter with a length and a paint, which draws `reach` lengths beyond the layer.
template <class Apply>
RecipeLayer Edged(Word word, Layer layer, double usualPercent, const char* usualPaint, double reach, Apply apply) {
    // A length may be negative: its sign goes on to the filter, while the reach is taken without
    // it.
    const double length = word.Number(0, usualPercent * layer.Percent());
    const Paint paint = word.LastPaint(usualPaint);
    return word.Filtered(
        layer, std::abs(length) * reach, paint.SvgGradient(std::to_string(length)),
        [=](Raster& raster, float scale) { apply(raster, static_cast<float>(length) * scale, paint); });
}

bool IsStretched(const PictureCanvas& canvas) {
    return std::ranges::any_of(canvas.slice, [](double border) { return border > 0; });
}

// A finish painted around the shape: rim, glow, lip or shadow. On a stretched picture whatever of it lies past the
// canvas is cut off, and the stretching spreads the cut along the edges, so that such a finish is refused there.
template <class Apply>
RecipeLayer Surrounded(Word word, Layer layer, double usualPercent, const char* usualPaint, double reach, Apply apply) {
    RecipeLayer finished = Edged(word, layer, usualPercent, usualPaint, reach, apply);
    // Lines, paths, lettering and bracketed recipes have no known extent, so they are not checked.
    if (!layer.extent) return finished;
    // The same length as in Edged; the two must stay in step, or the check would measure another
    // finish than the one drawn.
    const double length = std::abs(word.Number(0, usualPercent * layer.Percent())) * reach;
    // The grown extent is kept, so finishes add up: a second one is measured from the edge of the
    // first. The box does not grow, so default sizes stay the same.
    finished.extent = layer.extent->Grown(length);
    constexpr double kSlack = 1; // a slip of a pixel is not seen
    const Extent& around = *finished.extent;
    // A rectangle over a whole canvas of 100 by 100 with the default rim reaches 2.5 units past
    // it, and is refused if the picture has slices.
    const double past =
        std::max({-around.left, -around.top, around.right - word.canvas.width, around.bottom - word.canvas.height});
    if (IsStretched(word.canvas) && past > kSlack) {
        throw std::runtime_error(fmt::format("the {} reaches {:g} past the edge of a stretched picture, which cuts it "
                                             "off; draw it inside, as a shape under the one it frames",
                                             word.name, past));
    }
    return finished;
}

RecipeLayer PutAt(Word word, Layer layer) {
    const double across = word.Number(2, layer.width) / layer.width;
    // Without a height the proportions are kept: a layer of 40 by 20 put at a width of 80 is
    // scaled by 2, and its height becomes 40.
    return layer.Placed(word.Number(0), word.Number(1), across, word.Number(3, layer.height * across) / layer.height);
}

RecipeLayer Repeated(Word word, Layer layer) {
    RecipeLayer all = layer;
    // The layer itself is the first of the count, so "repeat(3,10)" adds copies at 10 and 20, each
    // above the one before. The box remains that of the first, and later turns and moves go by its
    // middle.
    for (int n = 1; n < word.Number(0); ++n) {
        const RecipeLayer copy = layer.Placed(layer.x + n * word.Number(1), layer.y + n * word.Number(2, 0));
        all.drawing = all.drawing.Under(copy.drawing);
        all.extent = Joined(all.extent, copy.extent);
    }
    return all;
}

RecipeLayer Ringed(Word word, Layer layer) {
    RecipeLayer all = word.Whole({});
    for (int n = 0; n < word.Number(0); ++n) {
        // Taking the layer as a whole canvas makes it turn about the middle of the canvas, not its
        // own. With a count of 4 the copies stand at 0, 90, 180 and 270 degrees.
        all.drawing =
            all.drawing.Under(word.Whole(layer.drawing).Placed(all.x, all.y, 1, 1, 360 * n / word.Number(0)).drawing);
    }
    return all;
}

RecipeLayer MaskedBy(Word word, RecipeLayer layer, bool keepInside) {
    // The mask is read on the same canvas and does not follow earlier moves of the layer. Masking
    // adds no paint, so the extent still holds, though it may be wider than what is left.
    layer.drawing = layer.drawing.Masked(ParseRecipe(word.Text(0), word.canvas, word.library), keepInside);
    return layer;
}

// What may follow the first word of a layer. Each entry returns a new layer and leaves the given
// one as it was.
const std::map<std::string, RecipeLayer (*)(Word, Layer)> kOperations = {
    {"at", PutAt},
    {"move", [](Word w, Layer l) { return l.Placed(l.x + w.Number(0), l.y + w.Number(1)); }},
    {"scale", [](Word w, Layer l) { return l.Placed(l.x, l.y, w.Number(0), w.Number(1, w.Number(0))); }},
    {"rot", [](Word w, Layer l) { return l.Placed(l.x, l.y, 1, 1, w.Number(0)); }},
    {"flip", [](Word, Layer l) { return l.Placed(l.x, l.y, -1, 1); }},
    {"flipy", [](Word, Layer l) { return l.Placed(l.x, l.y, 1, -1); }},
    {"mirror",
     [](Word w, Layer l) {
         // Reflects across the middle of the canvas, whereas "flip" turns the layer over in place:
         // a middle at 30 on a canvas of 100 gets a copy at 70. The pair takes the whole canvas as
         // its box.
         const RecipeLayer copy = l.Placed(w.canvas.width - l.x, l.y, -1, 1);
         RecipeLayer both = w.Whole(l.drawing.Under(copy.drawing));
         both.extent = Joined(l.extent, copy.extent);
         return both;
     }},
    {"repeat", Repeated},
    {"ring", Ringed},
    {"clip", [](Word w, Layer l) { return MaskedBy(w, l, true); }},
    {"cut", [](Word w, Layer l) { return MaskedBy(w, l, false); }},
    {"alpha", [](Word w, Layer l) { return Adjusted(w, l, w.Number(0), Filters::Fade); }},
    {"hue", [](Word w, Layer l) { return Adjusted(w, l, w.Number(0), Filters::TurnHue); }},
    {"sat", [](Word w, Layer l) { return Adjusted(w, l, w.Number(0), Filters::Saturate); }},
    {"grey", [](Word w, Layer l) { return Adjusted(w, l, 0, Filters::Saturate); }},
    {"light", [](Word w, Layer l) { return Adjusted(w, l, w.Number(0), Filters::Lighten); }},
    {"crack",
     [](Word w, Layer l) {
         return Adjusted(w, l, w.Number(0, 1), [](Raster& r, float n) { Filters::Crack(r, static_cast<int>(n)); });
     }},
    {"fill", [](Word w, Layer l) { return Refilled(w, l, w.PaintAt(0)); }},
    {"tint",
     [](Word w, Layer l) {
         const Rgba colour = w.library.Colours().Colour(w.Text(0));
         return w.Filtered(l, 0, colour.Hex(), [colour](Raster& r, float) { Filters::Multiply(r, colour); });
     }},
    {"dye",
     [](Word w, Layer l) {
         const Paint ramp = w.Ramp(0);
         return w.Filtered(l, 0, ramp.SvgGradient(""), [ramp](Raster& r, float) { Filters::Dye(r, ramp); });
     }},
    {"swap",
     [](Word w, Layer l) {
         const Rgba from = w.library.Colours().Colour(w.Text(0));
         const Paint ramp = w.Ramp(1);
         // The gradient text just describes the filter here; the colour to be replaced goes in as
         // its id, so that it is part of the settings.
         return w.Filtered(l, 0, ramp.SvgGradient(from.Hex()), [=](Raster& r, float) { Filters::Swap(r, from, ramp); });
     }},
    {"rim", [](Word w, Layer l) { return Surrounded(w, l, 2.5, "#fff", 1, Filters::Rim); }},
    {"blur",
     [](Word w, Layer l) {
         // Goes through Edged, as "puff" does, so it is not refused on stretched pictures, and its
         // paint is not used.
         return Edged(w, l, 3, "#fff", 2, [](Raster& r, float n, const Paint&) { Filters::Blur(r, n); });
     }},
    {"puff",
     [](Word w, Layer l) {
         return Edged(w, l, 6, "#fff", 2, [](Raster& r, float n, const Paint&) { Filters::Puff(r, n); });
     }},
    {"glow",
     [](Word w, Layer l) {
         // Takes the first colour of the paint, as "shadow" does, while "lip" takes the last. For
         // a named colour with three shades that means the top shade here and the bottom one for
         // "lip".
         return Surrounded(w, l, 5, "#fff6c8", 2,
                           [](Raster& r, float n, const Paint& p) { Filters::Glow(r, n, p.At(0)); });
     }},
    {"lip",
     [](Word w, Layer l) {
         return Surrounded(w, l, 4, "#2a104080", 1,
                           [](Raster& r, float n, const Paint& p) { Filters::Lip(r, n, p.At(1)); });
     }},
    {"shadow",
     [](Word w, Layer l) {
         return Surrounded(w, l, 2.5, "#2a104058", 3,
                           [](Raster& r, float n, const Paint& p) { Filters::Shadow(r, n, n * 0.8f, p.At(0)); });
     }},
};

RecipeLayer ReadSource(const std::string& text, Word word) {
    // ParseCall has already refused a word whose first bracket closes before its end, so the last
    // character is the matching bracket and can be cut off with the first.
    if (text.starts_with('('))
        return word.Whole(ParseRecipe(text.substr(1, text.size() - 2), word.canvas, word.library));
    if (text.starts_with(':'))
        return word.Fitted(word.library.Emoji().Find(text.substr(1)), EmojiSet::kSide, EmojiSet::kSide);
    if (const auto shape = kShapes.find(word.name); shape != kShapes.end()) return shape->second(word);
    const Picture& picture = word.library.Find(word.name, word.arguments);
    // A picture is scaled from its own canvas to this one, whatever units its recipe uses.
    return word.Fitted(picture.drawing, picture.canvas.width, picture.canvas.height);
}

RecipeLayer Operate(Word word, Layer layer) {
    if (const auto operation = kOperations.find(word.name); operation != kOperations.end())
        return operation->second(word, layer);
    std::vector<std::string> known;
    for (const auto& [name, operation] : kOperations) known.push_back(name);
    throw std::runtime_error(fmt::format("there is no operation '{}'{}; a new layer starts with ' + '", word.name,
                                         Notation::Suggestion(word.name, known)));
}

} // namespace

RecipeCall ParseCall(const std::string& word) {
    const size_t open = word.find('(');
    if (open == std::string::npos) return {word, {}};
    // Something after the closing bracket, as in "rect(5)rot(10)", means that two words have run
    // together.
    if (Notation::ClosingBracket(word, open) + 1 != word.size()) {
        throw std::runtime_error(fmt::format("a blank is missing in '{}'", word));
    }
    return {word.substr(0, open), Notation::Split(word.substr(open + 1, word.size() - open - 2), ',')};
}

bool IsRecipeWord(const std::string& name) { return kShapes.contains(name); }

// In "rect + oval | rim", "+" lays the rectangle below, "|" joins the oval with it into one layer,
// and the rim then goes around both. Without the "|" it would go around the oval alone.
Drawing ParseRecipe(const std::string& recipe, const PictureCanvas& canvas, ArtLibrary& library) {
    Drawing below;
    std::optional<Extent> belowExtent;
    // Kept apart from the extent, where nothing means unknown and not that there are no layers
    // yet.
    bool belowEmpty = true;
    std::optional<RecipeLayer> layer;
    for (const std::string& text : Notation::Split(recipe, ' ')) {
        const RecipeWord word{ParseCall(text), canvas, library};
        if (text != "+" && text != "|") {
            // After "+" there is no layer, so the next word must be a source. After "|" there is
            // one, so the next word is an operation.
            layer = layer ? Operate(word, *layer) : ReadSource(text, word);
            continue;
        }
        if (!layer) throw std::runtime_error(fmt::format("a layer is missing before '{}'", text));
        belowExtent = belowEmpty ? layer->extent : Joined(belowExtent, layer->extent);
        belowEmpty = false;
        // The exchange empties the layer for the next word, so its extent has to be read before
        // this.
        below = below.Under(std::exchange(layer, std::nullopt)->drawing);
        if (text == "|") {
            layer = word.Whole(std::exchange(below, {}));
            // Whole leaves the extent unknown; restoring it keeps the joined layer under the check
            // for stretched pictures.
            layer->extent = belowExtent;
            belowEmpty = true;
        }
    }
    // Reached by an empty recipe and by one that ends in "+". One that ends in "|" is complete, as
    // the joined layer remains.
    if (!layer) throw std::runtime_error("the recipe is unfinished");
    return below.Under(layer->drawing);
}

} // namespace Bake
