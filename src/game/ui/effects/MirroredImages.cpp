/*
 * Draws a whole picture from a sprite that holds only a half or a quarter of it, by laying
 * mirrored copies side by side. ImageEx writes its own mesh, as a grid over the full rectangle
 * whose texture coordinates run forwards and then back. Image_Mirror_Slice replaces the mesh of an
 * image: it cuts the rectangle into regions, and MirrorRegion fills each with one copy, sliced so
 * that borders keep their proportions. Both end in AddStopGrid.
 */
#include "game/ui/effects/MirroredImages.h"

#include "game/core/DebugEx.h"

FIELDS(ImageEx, FIELD(mirrorType));
FIELDS(Image_Mirror_Slice, FIELD(mirrorType), FIELD(sliceType), FIELD(sliceScale));
FIELDS(Image_Mirror_SliceScaleY);

namespace {

// A line across a region, and the texture coordinate on it.
struct Stop {
    float at;
    float uv;
};

// The quads between neighbouring stops, column by column. Both faces are drawn, so mirrored quads need no care.
void AddStopGrid(Mesh& mesh, std::initializer_list<Stop> xs, std::initializer_list<Stop> ys, Color color) {
    // Four stops across and two up make three quads. Two neighbouring stops with the same uv
    // stretch a single line of the texture between them.
    for (const Stop* x = xs.begin(); x + 1 != xs.end(); x++)
        for (const Stop* y = ys.begin(); y + 1 != ys.end(); y++)
            mesh.AddQuad({x[0].at, y[0].at}, {x[1].at, y[1].at}, {x[0].uv, y[0].uv}, {x[1].uv, y[1].uv}, color);
}

// One copy of the sprite. A negative width or height mirrors it.
class MirrorRegion {
public:
    MirrorRegion(Mesh& mesh, const Image& image, const Rect& region, float scale, bool scalesWithHeight)
        : mesh(mesh), color(image.GetColor()), border(image.ShownSprite()->border),
          pixels(image.ShownSprite().PixelSize()), uv(image.ShownSprite().Uv()),
          sign(Math::Sign(region.width), Math::Sign(region.height)), scale(scale) {
        const Insets& trim = image.ShownSprite()->trim;
        // Trim is the empty margin cut from the sprite, and the sign makes it point inwards in
        // mirrored regions too. With x 100, width -50 and trims of 4 left and 2 right, left lies
        // at 96 and right at 52. Only the vertical margin can grow with the region's height.
        const Vec2 padding = sign * Vec2(1, scalesWithHeight ? std::abs(region.height) / pixels.y : 1);
        const Vec2 from = region.Min() + padding * Vec2(trim.left, trim.bottom);
        const Vec2 to = region.Max() - padding * Vec2(trim.right, trim.top);
        left = {from.x, uv.x};
        right = {to.x, uv.Max().x};
        bottom = {from.y, uv.y};
        top = {to.y, uv.Max().y};
        size = glm::abs(to - from);
    }

    void Add(Image_Mirror_Slice::SliceType slicing) {
        using enum Image_Mirror_Slice::SliceType;
        switch (slicing) {
        case None: return Grid({left, right}, {bottom, top});
        case TopBottom: return Grid({left, right}, {bottom, AboveBottom(scale), BelowTop(scale), top});
        // The body is scaled with the drawn height, so it keeps its shape until the width runs
        // out.
        case Right: return Grid({left, BodyEnd(Fitted(size.y / pixels.y * scale, size.x)), Stretched()}, {bottom, top});
        case TopBottomRight: return AddTopBottomRight();
        case BottomRight: return AddBottomRight();
        case LeftRight: return AddLeftRight();
        }
    }

private:
    void Grid(std::initializer_list<Stop> xs, std::initializer_list<Stop> ys) { AddStopGrid(mesh, xs, ys, color); }

    // The body is the sprite without its right border; its last column is stretched to the far side.
    float BodyWidth() const { return pixels.x - border.right; }
    // Where the right border begins in the texture. BodyEnd and Stretched share this coordinate,
    // so the column between them repeats one line of pixels and the border itself isn't drawn.
    float BodyEndU() const { return right.uv - uv.width * border.right / pixels.x; }
    Stop BodyEnd(float k) const { return {left.at + sign.x * BodyWidth() * k, BodyEndU()}; }
    Stop Stretched() const { return {right.at, BodyEndU()}; }
    float Fitted(float k, float room) const {
        // Shrinks k just enough for the body to fit: a body of 80 with k 2 would take 160, so in a
        // room of 120 k becomes 1.5.
        return std::abs(k * BodyWidth()) > room ? k * room / std::abs(k * BodyWidth()) : k;
    }

    Stop AboveBottom(float k) const {
        return {bottom.at + sign.y * border.bottom * k, bottom.uv + uv.height * border.bottom / pixels.y};
    }
    Stop BelowTop(float k) const {
        return {top.at - sign.y * border.top * k, top.uv - uv.height * border.top / pixels.y};
    }

    void AddTopBottomRight() {
        const float bands = border.bottom + border.top;
        // Borders of 30 and 10 in a height of 20 at scale 1 give k 0.5, so they take 15 and 5 and
        // don't overlap. The body's width uses the same k.
        const float k = size.y < bands ? scale * size.y / bands : scale;
        Grid({left, BodyEnd(k), Stretched()}, {bottom, AboveBottom(k), BelowTop(k), top});
    }

    void AddBottomRight() {
        const Stop split{top.at - sign.y * Fitted(scale, size.y) * (pixels.y - border.right), BelowTop(scale).uv};
        // The bottom stop repeats the split's coordinate, so the lowest row stretches one line of
        // texture down to the edge.
        Grid({left, BodyEnd(Fitted(scale, size.x)), Stretched()}, {{bottom.at, split.uv}, split, top});
    }

    void AddLeftRight() {
        const float caps = border.left + border.right;
        // The sign is part of k, so both caps reach inwards in a mirrored region as well.
        const float k = sign.x * (pixels.x < caps ? scale * pixels.x / caps : scale);
        const Stop afterLeft{left.at + border.left * k, left.uv + uv.width * border.left / pixels.x};
        Grid({left, afterLeft, {right.at - border.right * k, BodyEndU()}, right}, {bottom, top});
    }

    Mesh& mesh;
    Color color;
    Insets border;
    Vec2 pixels;
    Rect uv;
    Vec2 sign;
    float scale;
    Stop left{}, right{}, bottom{}, top{};
    Vec2 size{0};
};

}

void ImageEx::BuildMesh(Mesh& mesh) {
    // Without a sprite or a mirror type the ordinary image mesh is built.
    if (!ShownSprite() || mirrorType == ImageMirrorType::None) return Image::BuildMesh(mesh);
    mesh.UseTexture(ShownSprite()->texture);
    if (mirrorType == ImageMirrorType::Horizontal)
        AddHorizontal(mesh);
    else if (mirrorType == ImageMirrorType::Vertical)
        AddVertical(mesh);
    else
        AddQuarters(mesh);
}

void ImageEx::AddHorizontal(Mesh& mesh) const {
    const Rect rect = node->GetRect(), uv = ShownSprite().Uv();
    const Stop left{rect.x, uv.x}, right{rect.Max().x, uv.x}, bottom{rect.y, uv.y}, top{rect.Max().y, uv.Max().y};
    // The sprite fills the left half, and u runs back from the centre for the right half.
    if (Mode() == SpriteMode::Simple)
        return AddStopGrid(mesh, {left, {rect.Center().x, uv.Max().x}, right}, {bottom, top}, color);
    const Vec2 pixels = ShownSprite().PixelSize();
    const float border = ShownSprite()->border.left;
    // The cap follows the drawn height to keep its shape: a border of 10 on a sprite 40 high,
    // drawn 80 high, becomes 20 wide. The middle column then repeats the texture line at the
    // border's inner edge.
    const float cap = border * (pixels.y > 0 ? rect.height / pixels.y : 1);
    const float u = uv.x + uv.width * border / pixels.x;
    AddStopGrid(mesh, {left, {left.at + cap, u}, {right.at - cap, u}, right}, {bottom, top}, color);
}

void ImageEx::AddVertical(Mesh& mesh) const {
    const Rect rect = node->GetRect(), uv = ShownSprite().Uv();
    const Stop left{rect.x, uv.x}, right{rect.Max().x, uv.Max().x};
    const float bottom = rect.y, top = rect.Max().y;
    // In Simple mode the sprite's top lies on both outer edges and its bottom on the centre line.
    // The other modes turn this round: the bottom border caps both ends.
    if (Mode() == SpriteMode::Simple)
        return AddStopGrid(mesh, {left, right}, {{bottom, uv.Max().y}, {rect.Center().y, uv.y}, {top, uv.Max().y}},
                           color);
    const Vec2 pixels = ShownSprite().PixelSize();
    const float border = ShownSprite()->border.bottom;
    const float cap = border * (pixels.x > 0 ? rect.width / pixels.x : 1);
    const float v = uv.y + uv.height * border / pixels.y;
    AddStopGrid(mesh, {left, right}, {{bottom, uv.y}, {bottom + cap, v}, {top - cap, v}, {top, uv.y}}, color);
}

// The sprite is the top-left quarter.
void ImageEx::AddQuarters(Mesh& mesh) const {
    const Rect rect = node->GetRect(), uv = ShownSprite().Uv();
    const Stop left{rect.x, uv.x}, across{rect.Center().x, uv.Max().x}, right{rect.Max().x, uv.x};
    // v falls to its minimum at the middle and u peaks there, so the sprite's bottom-right corner
    // meets its three reflections at the centre.
    const Stop bottom{rect.y, uv.Max().y}, middle{rect.Center().y, uv.y}, top{rect.Max().y, uv.Max().y};
    AddStopGrid(mesh, {left, across, right}, {bottom, middle}, color);
    AddStopGrid(mesh, {left, across, right}, {middle, top}, color);
}

bool Image_Mirror_Slice::OnPopulateMesh(Mesh& toFill, Graphic& graph) {
    const auto* image = dynamic_cast<const Image*>(&graph);
    if (!image || !image->ShownSprite() || (mirrorType == MirrorType::None && sliceType == SliceType::None))
        return false;
    toFill.Clear();
    toFill.UseTexture(image->ShownSprite()->texture);
    // Turns border pixels into the rectangle's units: twice the pixelsPerUnit gives borders half
    // as wide.
    const float scale = sliceScale * kDesignUnitsPerWorldUnit / image->ShownSprite()->pixelsPerUnit;
    const auto add = [&](const Rect& region) {
        MirrorRegion(toFill, *image, region, scale, ScalesWithHeight()).Add(sliceType);
    };

    const Rect rect = image->node->GetRect();
    const Vec2 half = rect.Size() / 2.f;
    switch (mirrorType) {
    case MirrorType::None: add(rect); break;
    case MirrorType::LeftToRight:
        add({rect.x, rect.y, half.x, rect.height});
        // Starts at the right edge and runs back. In a rectangle from 0 to 100 the regions are 0
        // to 50 and 100 to 50, so both copies meet with their right sides.
        add({rect.Max().x, rect.y, -half.x, rect.height});
        break;
    case MirrorType::LeftUpToAll:
        // Regions start on the horizontal centre line and go up or down, so the sprite's bottom
        // lies on that line and its top on the outer edge.
        for (float height : {half.y, -half.y}) add({rect.x, rect.Center().y, half.x, height});
        for (float height : {half.y, -half.y}) add({rect.Max().x, rect.Center().y, -half.x, height});
        break;
    default: DebugEx::LogError("需要实现更多拓展！");
    }
    return true;
}

bool Image_Mirror_Slice::SetNativeSize(Graphic& graph) {
    if (mirrorType == MirrorType::None) return false;
    const auto* image = dynamic_cast<const Image*>(&graph);
    // A sprite with a design size of 50 by 40 gives 100 by 40, or 100 by 80 when mirrored both
    // ways. Without a sprite the size stays as it is.
    if (image && image->ShownSprite())
        graph.SetFixedSize(image->ShownSprite().DesignSize() * Vec2(2, mirrorType == MirrorType::LeftUpToAll ? 2 : 1));
    return true;
}
