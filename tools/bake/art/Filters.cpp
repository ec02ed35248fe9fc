/*
 * Changes the pixels of a raster in place. Most colour filters go through Repaint, which passes
 * over fully transparent pixels and so leaves the outline alone. Filters that add a layer first
 * work out its coverage from the picture's alpha, as a plane of one float a pixel, and then slide
 * it beneath with PutBehind. Nothing here enlarges the raster, so a layer is cut off at its edges.
 */
#include "bake/art/Filters.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace Bake {

namespace Filters {
namespace {

constexpr float kHalfTurn = std::numbers::pi_v<float>;

// One number a pixel.
struct Plane {
    int width, height;
    std::vector<float> values;

    float& operator()(int x, int y) { return values[y * width + x]; }
    // Beyond the border this repeats the nearest edge value, whereas the call operator does no
    // range check.
    float Clamped(int x, int y) const {
        return values[std::clamp(y, 0, height - 1) * width + std::clamp(x, 0, width - 1)];
    }
};

template <class Measure>
Plane MeasurePlane(const Raster& raster, Measure measure) {
    Plane plane{raster.Width(), raster.Height(),
                std::vector<float>(static_cast<size_t>(raster.Width()) * raster.Height())};
    for (int y = 0; y < plane.height; ++y) {
        for (int x = 0; x < plane.width; ++x) plane(x, y) = measure(x, y);
    }
    return plane;
}

Plane Silhouette(const Raster& raster) {
    return MeasurePlane(raster, [&](int x, int y) { return raster.Alpha(x, y); });
}

// Passes every row, then every column, through `change`.
template <class Change>
void ChangeLines(Plane& plane, Change change) {
    std::vector<float> line;
    // Rows and columns differ only in their steps through the values. With a width of 10, pixel 3
    // of column 2 is value 2 * 1 + 3 * 10 = 32. The columns start from what the rows left, which
    // makes a line filter work in both directions.
    const auto pass = [&](int lines, int length, int lineStep, int step) {
        line.resize(length);
        for (int n = 0; n < lines; ++n) {
            for (int at = 0; at < length; ++at) line[at] = plane.values[n * lineStep + at * step];
            change(line);
            for (int at = 0; at < length; ++at) plane.values[n * lineStep + at * step] = line[at];
        }
    };
    pass(plane.height, plane.width, plane.width, 1);
    pass(plane.width, plane.height, 1, plane.width);
}

// Three box blurs come close to a Gaussian one.
void Soften(Plane& plane, float radius) {
    // A radius of 6 gives a reach of 3, so each box is 7 pixels wide. The reach is at least 1, so
    // even a radius of 0 blurs; a caller who wants no blur must not call this.
    const int reach = std::max(1, static_cast<int>(std::lround(radius / 2)));
    std::vector<float> sums;
    ChangeLines(plane, [&](std::vector<float>& line) {
        const int length = static_cast<int>(line.size());
        sums.assign(length + 1, 0);
        for (int pass = 0; pass < 3; ++pass) {
            // sums[n] is the total of the first n values, so a box of whatever width costs one
            // subtraction.
            for (int at = 0; at < length; ++at) sums[at + 1] = sums[at] + line[at];
            for (int at = 0; at < length; ++at) {
                // Divides by the full box even at the ends of the line, so whatever lies outside
                // counts as empty. With a reach of 1, the first pixel of a line of ones becomes
                // 2/3.
                line[at] = (sums[std::min(length, at + reach + 1)] - sums[std::max(0, at - reach)]) /
                           static_cast<float>(2 * reach + 1);
            }
        }
    });
}

// How far each pixel lies outside the silhouette; exact up to `limit`.
Plane DistanceOutside(const Raster& raster, float limit) {
    const int reach = static_cast<int>(limit) + 2;
    // Pixels that no edge reaches keep limit + 2, which is far enough out for Rim to give them no
    // colour.
    Plane distance = MeasurePlane(raster, [&](int x, int y) { return raster.Alpha(x, y) >= 0.5f ? 0 : limit + 2; });
    // The outermost rows and columns are not tried as edge pixels, so that each one tried has four
    // neighbours to read.
    for (int y = 1; y + 1 < distance.height; ++y) {
        for (int x = 1; x + 1 < distance.width; ++x) {
            const float alpha = raster.Alpha(x, y);
            const float emptiest = std::min(
                {raster.Alpha(x - 1, y), raster.Alpha(x + 1, y), raster.Alpha(x, y - 1), raster.Alpha(x, y + 1)});
            const float fullest = std::max(
                {raster.Alpha(x - 1, y), raster.Alpha(x + 1, y), raster.Alpha(x, y - 1), raster.Alpha(x, y + 1)});
            // An edge pixel is at least half covered with a neighbour that is not, or less than
            // half covered, but not empty, with a neighbour that is.
            if (alpha >= 0.5f ? emptiest >= 0.5f : (fullest < 0.5f || alpha == 0)) continue;
            // An edge pixel: its coverage tells where within it the edge runs.
            for (int row = std::max(0, y - reach); row <= std::min(distance.height - 1, y + reach); ++row) {
                for (int column = std::max(0, x - reach); column <= std::min(distance.width - 1, x + reach); ++column) {
                    const float away =
                        std::sqrt(static_cast<float>((column - x) * (column - x) + (row - y) * (row - y)));
                    // A fully covered pixel has its edge half a pixel out from its centre, so the
                    // next pixel is 1 + 0.5 - 1 = 0.5 away. At half coverage the edge runs through
                    // the centre and the distance is simply `away`. Several edge pixels may reach
                    // the same place, and the nearest wins.
                    distance(column, row) = std::min(distance(column, row), away + 0.5f - alpha);
                }
            }
        }
    }
    return distance;
}

// Replaces each visible pixel by change(colour, x, y).
template <class Change>
void Repaint(Raster& raster, Change change) {
    for (int y = 0; y < raster.Height(); ++y) {
        for (int x = 0; x < raster.Width(); ++x) {
            const Rgba colour = raster.Get(x, y);
            if (colour.a > 0) raster.Set(x, y, change(colour, x, y));
        }
    }
}

// Slides a layer, given as a colour for each pixel, under the picture.
template <class Layer>
void PutBehind(Raster& raster, Layer layer) {
    // The layer is worked out in full before the raster is replaced, so `layer` may still read the
    // old picture.
    Raster behind(raster.Width(), raster.Height());
    for (int y = 0; y < raster.Height(); ++y) {
        for (int x = 0; x < raster.Width(); ++x) behind.Set(x, y, layer(x, y));
    }
    raster.PaintOn(behind.Draw().get(), 0, 0);
    raster = std::move(behind);
}

// Clamps the opacity, so callers can pass raw results below 0 or above 1, as Rim and Glow do.
Rgba Faded(Rgba colour, float opacity) {
    colour.a *= std::clamp(opacity, 0.0f, 1.0f);
    return colour;
}

// Gives the target the colour's own alpha, so that the mix changes the shade and not the coverage.
Rgba Towards(const Rgba& colour, Rgba target, float share) {
    target.a = colour.a;
    return Rgba::Mix(colour, target, share);
}

// Measures the place as a share of the area, from 0 at its left or top. Outwards is 0 in the
// centre, 1 at the middle of a side and about 1.41 in a corner. Pixels outside the area, such as
// those of a rim, give shares below 0 or above 1.
Rgba PaintAt(const Paint& paint, const PixelArea& area, int x, int y) {
    const float across = static_cast<float>(x - area.x) / static_cast<float>(area.width);
    const float down = static_cast<float>(y - area.y) / static_cast<float>(area.height);
    if (paint.direction == Paint::Direction::Outwards) return paint.At(2 * std::hypot(across - 0.5f, down - 0.5f));
    return paint.At(paint.direction == Paint::Direction::Across ? across : down);
}

float Chroma(const Rgba& c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }

// The angle in radians, from minus to plus half a turn: red is 0 and green a third of a turn.
// Greys give 0 too, so a hue means something only together with Chroma.
float Hue(const Rgba& c) { return std::atan2(std::numbers::sqrt3_v<float> * (c.g - c.b), 2 * c.r - c.g - c.b); }

// The average brightness of the chosen pixels lands in the middle of the ramp, so dark and pale pictures dye alike.
template <class Choose>
void DyeChosen(Raster& raster, const Paint& ramp, Choose share) {
    constexpr float kMiddle = 0.42f, kWantedSpread = 0.17f, kMostContrast = 3;
    // The tiny starting weight keeps the divisions below defined when no pixel is chosen.
    double total = 0, squares = 0, weight = 1e-6;
    // This first round only gathers sums and hands each colour back as it was.
    Repaint(raster, [&](const Rgba& colour, int, int) {
        total += colour.Brightness() * colour.a * share(colour);
        squares += colour.Brightness() * colour.Brightness() * colour.a * share(colour);
        weight += colour.a * share(colour);
        return colour;
    });
    const auto average = static_cast<float>(total / weight);
    // The standard deviation of the brightness, with a floor against rounding below zero and
    // against flat pictures.
    const auto spread = static_cast<float>(std::sqrt(std::max(squares / weight - average * average, 1e-6)));
    // Contrast is raised up to threefold but never lowered. A spread of 0.085 gives 2, so a pixel
    // 0.1 brighter than the average lands at 0.42 + 0.2 = 0.62 on the ramp.
    const float contrast = std::clamp(kWantedSpread / spread, 1.0f, kMostContrast);
    Repaint(raster, [&](const Rgba& colour, int, int) {
        return Towards(colour, ramp.At(kMiddle + (colour.Brightness() - average) * contrast), share(colour));
    });
}

// A jagged line from the edge towards the middle, with a side branch.
void TraceCrack(cairo_t* pen, const PixelArea& area, int index) {
    constexpr int kSteps = 5;
    constexpr double kGoldenAngle = 2.4;
    // The seed depends on the index alone, so the same crack comes out on each call. Crack relies
    // on this when it draws the lines again in a second ink.
    std::minstd_rand dice(index + 3);
    const auto jitter = [&] { return static_cast<double>(dice() % 1000) / 1000; };
    const double angle = -1.15 + index * kGoldenAngle;
    const double stride = std::min(area.width, area.height) * 0.115;
    // At 0.5 the ellipse would touch the sides of the area; 0.55 starts the line slightly further
    // out, so that it comes in across the edge.
    double x = area.x + area.width * (0.5 + 0.55 * std::cos(angle));
    double y = area.y + area.height * (0.5 + 0.55 * std::sin(angle));
    cairo_move_to(pen, x, y);
    for (int step = 0; step < kSteps; ++step) {
        // Heads back towards the middle, swerving by 0.3 to 0.8 radians to alternate sides.
        const double heading = angle + kHalfTurn + (step % 2 == 0 ? 1 : -1) * (0.3 + 0.5 * jitter());
        x += stride * std::cos(heading);
        y += stride * std::sin(heading);
        cairo_line_to(pen, x, y);
        if (step != 2) continue;
        // Draws the branch and then returns to the fork, so the main line goes on from there.
        cairo_line_to(pen, x + stride * 1.2 * std::cos(heading + 0.5), y + stride * 1.2 * std::sin(heading + 0.5));
        cairo_move_to(pen, x, y);
    }
}

} // namespace

void Fade(Raster& raster, float opacity) {
    Repaint(raster, [&](const Rgba& colour, int, int) { return Faded(colour, opacity); });
}

void TurnHue(Raster& raster, float degrees) {
    constexpr float kSixth = kHalfTurn / 3;
    Repaint(raster, [&](const Rgba& c, int, int) {
        // The hue counted in sixths of a turn, so red is 0, green 2 and blue 4 or -2.
        const float sixths = (Hue(c) + degrees * kHalfTurn / 180) / kSixth;
        const auto part = [&](float offset) {
            // The second fmod brings negative values into the range from 0 to 6 as well.
            const float k = std::fmod(std::fmod(offset + sixths, 6.0f) + 6, 6.0f);
            // Each channel runs between the strongest and the weakest value of the old colour.
            // Pure red turned by 120 degrees has 2 sixths: red gets k = 1 and drops to 0, green
            // gets k = 5 and stays at 1, blue gets k = 3 and is 0.
            return std::max({c.r, c.g, c.b}) - Chroma(c) * std::clamp(std::min(k, 4 - k), 0.0f, 1.0f);
        };
        return Rgba{part(5), part(3), part(1), c.a};
    });
}

void Saturate(Raster& raster, float factor) {
    Repaint(raster, [&](const Rgba& colour, int, int) {
        const float grey = colour.Brightness();
        // A factor of 0 asks for full grey, 1 for no change, and more than 1 gives a negative
        // share.
        return Towards(colour, {grey, grey, grey}, 1 - factor);
    });
}

void Lighten(Raster& raster, float amount) {
    const Rgba target = amount > 0 ? Rgba{1, 1, 1} : Rgba{0, 0, 0};
    Repaint(raster, [&](const Rgba& colour, int, int) { return Towards(colour, target, std::abs(amount)); });
}

void Multiply(Raster& raster, const Rgba& by) {
    Repaint(raster, [&](const Rgba& c, int, int) { return Rgba{c.r * by.r, c.g * by.g, c.b * by.b, c.a * by.a}; });
}

void Fill(Raster& raster, const Paint& paint) {
    const PixelArea area = raster.Bounds();
    Repaint(raster, [&](const Rgba& colour, int x, int y) {
        const Rgba over = PaintAt(paint, area, x, y);
        // The paint's own alpha is how strongly it covers; the picture's alpha stays.
        return Towards(colour, over, over.a);
    });
}

void Dye(Raster& raster, const Paint& darkToLight) {
    DyeChosen(raster, darkToLight, [](const Rgba&) { return 1.0f; });
}

void Swap(Raster& raster, const Rgba& from, const Paint& darkToLight) {
    constexpr float kHueReach = 0.7f, kHueEdge = 0.2f, kLeastChroma = 0.15f;
    DyeChosen(raster, darkToLight, [&](const Rgba& colour) {
        // The remainder takes the shorter way round the circle: hues of 3 and -3 are about 0.28
        // apart, not 6.
        const float apart = std::abs(std::remainder(Hue(colour) - Hue(from), 2 * kHalfTurn));
        // The share is full up to 0.5 radians apart and fades to nothing at 0.7. Weak colours
        // count for less, since the hue of a near grey says little.
        return std::clamp((kHueReach - apart) / kHueEdge, 0.0f, 1.0f) * std::min(Chroma(colour) / kLeastChroma, 1.0f);
    });
}

void Blur(Raster& raster, float radius) {
    // Colours are weighted by alpha before the blur and divided by the blurred alpha after it, so
    // that transparent pixels lend no colour to their neighbours. Repaint would not do here,
    // because the blur has to reach pixels that were empty.
    const auto softened = [&](auto measure) {
        Plane plane =
            MeasurePlane(raster, [&](int x, int y) { return measure(raster.Get(x, y)) * raster.Alpha(x, y); });
        Soften(plane, radius);
        return plane;
    };
    Plane r = softened([](const Rgba& c) { return c.r; }), g = softened([](const Rgba& c) { return c.g; });
    Plane b = softened([](const Rgba& c) { return c.b; }), a = softened([](const Rgba&) { return 1.0f; });
    for (int y = 0; y < raster.Height(); ++y) {
        for (int x = 0; x < raster.Width(); ++x) {
            const float alpha = std::max(a(x, y), 1e-5f);
            raster.Set(x, y, {r(x, y) / alpha, g(x, y) / alpha, b(x, y) / alpha, alpha});
        }
    }
}

void Rim(Raster& raster, float width, const Paint& paint) {
    const PixelArea area = raster.Bounds();
    Plane distance = DistanceOutside(raster, width);
    // Opacity falls from 1 to 0 over the last pixel. For a width of 4, a distance of 3.5 gives 1,
    // 4 gives 0.5 and 4.5 gives 0. The area was taken before the rim was added, so a gradient is
    // measured on the picture itself.
    PutBehind(raster, [&](int x, int y) { return Faded(PaintAt(paint, area, x, y), width + 0.5f - distance(x, y)); });
}

void Shadow(Raster& raster, float drop, float softness, const Rgba& colour) {
    Plane shape = Silhouette(raster);
    if (softness > 0) Soften(shape, softness);
    const auto rows = static_cast<int>(std::lround(drop));
    // A pixel takes the coverage found `rows` above it, so a positive drop moves the shadow down.
    PutBehind(raster, [&](int x, int y) { return Faded(colour, shape.Clamped(x, y - rows)); });
}

void Glow(Raster& raster, float radius, const Rgba& colour) {
    constexpr float kStrength = 1.8f;
    Plane shape = Silhouette(raster);
    Soften(shape, radius);
    // The strength makes up for what the blur thins out; coverage above about 0.56 ends fully
    // opaque.
    PutBehind(raster, [&](int x, int y) { return Faded(colour, shape(x, y) * kStrength); });
}

void Lip(Raster& raster, float depth, const Rgba& colour) {
    const Plane shape = Silhouette(raster);
    const auto rows = static_cast<int>(std::lround(depth));
    PutBehind(raster, [&](int x, int y) {
        float cover = 0;
        // Takes the fullest of the pixels above, up to the depth, which gives a solid band where a
        // single shifted copy could leave gaps. A depth that rounds to 0 gives no lip.
        for (int up = 1; up <= rows; ++up) cover = std::max(cover, shape.Clamped(x, y - up));
        return Faded(colour, cover);
    });
}

void Puff(Raster& raster, float radius) {
    constexpr float kLight = 0.75f, kShade = 0.55f;
    // The blurred silhouette serves as a height map: it rises from the outline towards the middle.
    Plane height = Silhouette(raster);
    Soften(height, radius);
    Repaint(raster, [&](const Rgba& colour, int x, int y) {
        const float slopeX = height.Clamped(x + 1, y) - height.Clamped(x - 1, y);
        const float slopeY = height.Clamped(x, y + 1) - height.Clamped(x, y - 1);
        // Positive where the height rises downwards or to the right, which is on the upper and
        // left flanks. A wider blur gives gentler slopes, so the radius is multiplied back in.
        // Flat parts give 0 and keep their colour.
        const float facing = std::clamp((0.4f * slopeX + 0.9f * slopeY) * radius * 0.75f, -1.0f, 1.0f);
        if (facing > 0) return Towards(colour, {1, 1, 0.96f}, facing * kLight);
        // Squaring deepens the shade instead of greying it: a red of 0.8 becomes 0.64 * 0.72 =
        // 0.46.
        const Rgba deeper{colour.r * colour.r * 0.72f, colour.g * colour.g * 0.6f, colour.b * colour.b * 0.72f};
        return Towards(colour, deeper, -facing * kShade * 1.5f);
    });
}

void Crack(Raster& raster, int severity) {
    const PixelArea area = raster.Bounds();
    const double width = std::min(area.width, area.height) * 0.032;
    const Raster::Context pen = raster.Draw();
    // ATOP draws only where the picture already is and keeps its alpha, so the parts of a line
    // outside the shape vanish.
    cairo_set_operator(pen.get(), CAIRO_OPERATOR_ATOP);
    cairo_set_line_cap(pen.get(), CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(pen.get(), width);
    for (const Rgba& ink : {Rgba{1, 1, 1, 0.55f}, Rgba{0.2f, 0.08f, 0.1f, 0.8f}}) {
        for (int index = 0; index < severity * 2; ++index) TraceCrack(pen.get(), area, index);
        cairo_set_source_rgba(pen.get(), ink.r, ink.g, ink.b, ink.a);
        cairo_stroke(pen.get());
        // Shifts the second, dark ink up and to the left, so the light one shows along its lower
        // right. The stroke has already cleared the path, so the lines are traced afresh.
        cairo_translate(pen.get(), -width * 0.4, -width * 0.6);
    }
}

} // namespace Filters

} // namespace Bake
