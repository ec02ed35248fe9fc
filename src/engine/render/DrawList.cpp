#include "engine/render/DrawList.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

// Every pixel of a batch pays for all of its textures and features, in full on a software rasteriser. A
// mesh joins a batch until that waste outweighs a draw call, which is taken to cost this many screens of
// texture reads. So a backdrop gets the plainest shader, and dozens of icons and labels share one call.
// Measured on the processor's rasteriser, a draw call costs less than a hundredth of a screen: the event boards
// took the same time with anything from 0.005 to 0.05, and a third more at 0.4. The upper end keeps a level's
// board within its count of calls.
constexpr float kDrawCallCost = 0.05f;
// How many batches back a mesh looks for one to join.
constexpr int kLookBack = 32;
// Screen pixels round a mesh that count as touching it, so that an edge's pixel shared by two meshes keeps its order.
constexpr float kOverlapMargin = 1;
// How many of a batch's meshes are looked at one by one before it counts as touching all that lies round them.
constexpr int kTouchesLookedAt = 24;
// How far round a point of a picture the texels that shade it may lie, its two smaller copies and the blending
// between neighbours included, in texels of the picture itself.
constexpr float kTexelReach = 8;
// A cover narrower than this many pixels is not worth the backdrop's extra triangles round it.
constexpr float kLeastCover = 8;

Rect Union(const Rect& a, const Rect& b) {
    const Vec2 min = glm::min(a.Min(), b.Min()), max = glm::max(a.Max(), b.Max());
    return Rect::FromCorners(min, max);
}

Rect Grown(const Rect& rect, float margin) {
    return {rect.x - margin, rect.y - margin, rect.width + 2 * margin, rect.height + 2 * margin};
}

uint8_t ToByte(float value) { return value <= 0 ? 0 : value >= 1 ? 255 : static_cast<uint8_t>(value * 255 + 0.5f); }

uint16_t MaskCoordinate(const Vec3& map, const Vec2& point) {
    return static_cast<uint16_t>(std::clamp(map.x * point.x + map.y * point.y + map.z, 0.0f, 1.0f) * 65535 + 0.5f);
}

// Twice the area of a triangle, or of a convex polygon's corners in order.
float DoubledArea(std::span<const Vec2> corners) {
    float doubled = 0;
    for (size_t i = 0; i < corners.size(); i++) {
        const Vec2 &a = corners[i], &b = corners[(i + 1) % corners.size()];
        doubled += a.x * b.y - a.y * b.x;
    }
    return std::fabs(doubled);
}

// Twice the area of the part of a triangle on the screen, from (0, 0) to `screen`.
float DoubledAreaOnScreen(const Vec2& a, const Vec2& b, const Vec2& c, Vec2 screen) {
    // Each side of the screen cuts a corner off at most, so seven corners are enough.
    std::array<Vec2, 7> corners{a, b, c}, kept;
    size_t count = 3;
    for (int side = 0; side < 4 && count > 0; side++) {
        const int axis = side % 2;
        const float edge = side < 2 ? 0 : screen[axis];
        const auto inside = [&](const Vec2& p) { return side < 2 ? p[axis] >= edge : p[axis] <= edge; };
        size_t keptCount = 0;
        for (size_t i = 0; i < count; i++) {
            const Vec2 &from = corners[i], &to = corners[(i + 1) % count];
            if (inside(from)) kept[keptCount++] = from;
            if (inside(from) != inside(to))
                kept[keptCount++] = from + (to - from) * ((edge - from[axis]) / (to[axis] - from[axis]));
        }
        corners = kept;
        count = keptCount;
    }
    return count < 3 ? 0 : DoubledArea({corners.data(), count});
}

// The pixels a shape covers on the screen: what lies beyond its edges is never shaded.
float AreaOnScreen(const Triangles& shape, Vec2 screen) {
    const Rect bounds = shape.Bounds();
    const bool within = bounds.x >= 0 && bounds.y >= 0 && bounds.Max().x <= screen.x && bounds.Max().y <= screen.y;
    const Vertex* all = shape.vertices.data();
    const uint32_t* end = shape.indices.data() + shape.indices.size();
    float doubled = 0;
    for (const uint32_t* index = shape.indices.data(); index + 2 < end; index += 3) {
        const Vec2 &a = all[index[0]].position, &b = all[index[1]].position, &c = all[index[2]].position;
        doubled += within ? std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x))
                          : DoubledAreaOnScreen(a, b, c, screen);
    }
    return doubled / 2;
}

// Whether every pixel of a mesh comes out fully opaque: opaque pictures in opaque colours, read plainly.
bool IsOpaque(const Triangles& shape, const Batch& own, const Look& look) {
    if (look.shading != Shading::Standard || look.additive || own.mask || own.features & kFeatureDistance) return false;
    for (int i = 0; i < own.textureCount; i++)
        if (!own.textures[i]->Opaque()) return false;
    return std::ranges::all_of(shape.vertices, [&](const Vertex& vertex) { return vertex.color.a * look.tint.a >= 1; });
}

int SlotOf(const Batch& batch, const Texture* texture) {
    int slot = 0;
    while (slot < batch.textureCount && batch.textures[slot] != texture) slot++;
    return slot;
}

}

const MaterialProperties::Entry* PropertyStack::Find(std::string_view name) const {
    const MaterialProperties::Entry* entry = own ? own->Find(name) : nullptr;
    return entry || !material ? entry : material->Find(name);
}

float PropertyStack::Float(std::string_view name, float fallback) const {
    const MaterialProperties::Entry* entry = Find(name);
    return entry ? entry->value.x : fallback;
}

int Batch::Slots() const { return static_cast<int>(std::bit_ceil(static_cast<unsigned>(textureCount))); }

float Batch::WorkPerPixel() const {
    return Slots() + (features & kFeatureMask ? 1 : 0) + (features & kFeatureDistance ? 0.4f : 0) +
           (features & kFeatureRecolor ? 0.3f : 0);
}

bool DrawList::KeepsLastFrame() {
    static const bool keeps = [] {
        const char* anew = std::getenv("LARKBLOOM_DRAW_ANEW");
        return !anew || std::string_view(anew).empty() || std::string_view(anew) == "0";
    }();
    return keeps;
}

void DrawList::Reset(Vec2 size) {
    screenSize = size;
    vertices.clear();
    indices.clear();
    batches.clear();
    hiddenTextures.clear();
    covers.clear();
    meshCount = 0;
    keptCount = 0;
    startsWithBackdrop = false;
    pieces.clear();
    lastPieceOf.clear();
    outOfOrder = false;
}

void DrawList::ForgetHidden() {
    std::vector<Texture*> hidden = std::move(hiddenTextures);
    const auto keep = [&hidden](Texture* texture) {
        if (texture && std::ranges::find(hidden, texture) == hidden.end()) hidden.push_back(texture);
    };
    for (const Batch& batch : batches) {
        for (int i = 0; i < batch.textureCount; i++) keep(batch.textures[i]);
        keep(batch.mask);
    }
    Reset(screenSize);
    hiddenTextures = std::move(hidden);
    startsWithBackdrop = true;
}

float Batch::Waste() const { return area * WorkPerPixel() - neededWork; }

std::optional<Batch> DrawList::Joined(const Batch& batch, const Batch& newcomer) const {
    Batch joined = batch;
    if (joined.look.shading != Shading::Standard || newcomer.look.shading != Shading::Standard) return std::nullopt;
    if (joined.mask && newcomer.mask && joined.mask != newcomer.mask) return std::nullopt;
    for (int i = 0; i < newcomer.textureCount; i++) {
        if (SlotOf(joined, newcomer.textures[i]) < joined.textureCount) continue;
        if (joined.textureCount == Mesh::kMaxTextures) return std::nullopt;
        joined.textures[joined.textureCount++] = newcomer.textures[i];
    }
    if (newcomer.mask) joined.mask = newcomer.mask;
    joined.features |= newcomer.features;
    joined.opaque = joined.opaque && newcomer.opaque;
    joined.area += newcomer.area;
    joined.neededWork += newcomer.neededWork;
    joined.indexCount += newcomer.indexCount;
    joined.bounds = Union(joined.bounds, newcomer.bounds);
    if (joined.Waste() > kDrawCallCost * screenSize.x * screenSize.y) return std::nullopt;
    return joined;
}

// Whether any mesh of the batch comes within reach: the meshes one by one, since a batch of things spread over the
// screen covers little of the rectangle round them all.
bool DrawList::Touches(int batch, const Rect& reach) const {
    if (!reach.Overlaps(batches[batch].bounds)) return false;
    int lookedAt = 0;
    for (int piece = lastPieceOf[batch]; piece != kNoPiece; piece = pieces[piece].previousInBatch)
        if (reach.Overlaps(pieces[piece].bounds) || ++lookedAt == kTouchesLookedAt) return true;
    return false;
}

// A mesh may join any batch back to the first that one of its meshes overlaps, or that has a shading other than the
// standard one, which may read what lies behind it: what it covers is then the same whichever comes first. Of those,
// it joins the one that its textures and features cost least more; at a tie the earliest, which leaves the later
// ones free for what is drawn over it. A backdrop's batch takes nothing more, so that it can go ahead as it was.
int DrawList::TryJoin(const Batch& newcomer) {
    const Rect reach = Grown(newcomer.bounds, kOverlapMargin);
    const int last = static_cast<int>(batches.size()) - 1;
    const int first = startsWithBackdrop ? 1 : 0;
    int chosen = -1;
    float leastCost = 0;
    std::optional<Batch> best;
    const int earliest = std::max(first, last - kLookBack);
    for (int index = last; index >= earliest; index--) {
        const Batch& batch = batches[index];
        if (std::optional<Batch> joined = Joined(batch, newcomer)) {
            const float cost = joined->Waste() - batch.Waste();
            if (chosen < 0 || cost <= leastCost) {
                chosen = index;
                leastCost = cost;
                best = std::move(joined);
            }
        }
        if (index == earliest || batch.look.shading != Shading::Standard || Touches(index, reach)) break;
    }
    if (chosen >= 0) batches[chosen] = *best;
    return chosen;
}

Batch DrawList::OwnBatch(const Triangles& shape, std::span<const std::shared_ptr<Texture>> textures, const Look& look,
                         const MaskSample* mask) const {
    Batch own;
    for (const std::shared_ptr<Texture>& texture : textures) {
        own.textures.at(own.textureCount++) = texture.get();
        if (texture->Format() == PixelFormat::Distance) own.features |= kFeatureDistance;
    }
    if (look.grey > 0 || look.light != 1 || look.flash > 0) own.features |= kFeatureRecolor;
    if (mask) {
        own.mask = mask->texture;
        own.features |= kFeatureMask;
    }
    own.look = look;
    own.bounds = shape.Bounds();
    own.indexCount = static_cast<uint32_t>(shape.indices.size());
    own.area = AreaOnScreen(shape, screenSize);
    own.neededWork = own.area * own.WorkPerPixel();
    return own;
}

int DrawList::Place(const Batch& own) {
    meshCount++;
    int batch = TryJoin(own);
    if (batch < 0) {
        batch = static_cast<int>(batches.size());
        batches.push_back(own);
    }
    outOfOrder = outOfOrder || batch + 1 < std::ssize(batches);
    if (batch == std::ssize(lastPieceOf)) lastPieceOf.push_back(kNoPiece);
    pieces.push_back({static_cast<uint32_t>(batch), own.firstIndex, own.indexCount, own.bounds, lastPieceOf[batch]});
    lastPieceOf[batch] = static_cast<int>(pieces.size()) - 1;
    return batch;
}

namespace {

GpuVertex VertexBase(const Look& look, const MaskSample* mask) {
    GpuVertex out{};
    out.grey = ToByte(look.grey);
    out.light = ToByte(look.light * 128 / 255);
    out.flash = ToByte(look.flash);
    out.maskBase = !mask || mask->inverted ? 255 : 0;
    out.maskGain = !mask ? 128 : mask->inverted ? 0 : 255;
    return out;
}

// Into the card's form; each slot is the mesh's own texture, or the batch's slot for it when `slots` are given.
void Convert(const Triangles& shape, const Look& look, const MaskSample* mask, const bool* isField,
             const uint8_t* slots, std::vector<GpuVertex>& into) {
    GpuVertex out = VertexBase(look, mask);
    for (const Vertex& vertex : shape.vertices) {
        out.x = vertex.position.x;
        out.y = vertex.position.y;
        out.u = vertex.uv.x;
        out.v = vertex.uv.y;
        if (mask) {
            out.maskU = MaskCoordinate(mask->u, vertex.position);
            out.maskV = MaskCoordinate(mask->v, vertex.position);
        }
        const float alpha = std::fmin(vertex.color.a * look.tint.a, 1.0f);
        out.color[0] = ToByte(vertex.color.r * look.tint.r * alpha);
        out.color[1] = ToByte(vertex.color.g * look.tint.g * alpha);
        out.color[2] = ToByte(vertex.color.b * look.tint.b * alpha);
        out.color[3] = look.additive ? 0 : ToByte(alpha);
        const int texture = vertex.texture % Mesh::kMaxTextures;
        out.slot = slots ? slots[texture] : static_cast<uint8_t>(texture);
        out.edge = isField[texture] ? std::max<uint8_t>(ToByte(vertex.edge), 1) : 0;
        out.softness = ToByte(vertex.softness);
        into.push_back(out);
    }
}

bool SameLook(const Look& a, const Look& b) {
    return a.tint == b.tint && a.grey == b.grey && a.light == b.light && a.flash == b.flash &&
           a.additive == b.additive && a.shading == b.shading && a.properties.own == b.properties.own &&
           a.properties.material == b.properties.material && a.uvBox == b.uvBox;
}

}

void DrawList::Add(const Triangles& shape, std::span<const std::shared_ptr<Texture>> textures, const Look& look,
                   const MaskSample* mask, bool kept) {
    if (shape.Empty()) return;
    keptCount += kept ? 1 : 0;
    if (!mask) NoteCovers(shape, textures, look);
    Batch own = OwnBatch(shape, textures, look, mask);
    own.firstIndex = static_cast<uint32_t>(indices.size());
    own.opaque = IsOpaque(shape, own, look);
    const int batch = Place(own);

    uint8_t slots[Mesh::kMaxTextures] = {};
    bool isField[Mesh::kMaxTextures] = {};
    for (int i = 0; i < own.textureCount; i++) {
        slots[i] = static_cast<uint8_t>(SlotOf(batches[batch], own.textures[i]));
        isField[i] = own.textures[i]->Format() == PixelFormat::Distance;
    }
    const auto firstVertex = static_cast<uint32_t>(vertices.size());
    Convert(shape, look, mask, isField, slots, vertices);
    for (uint32_t index : shape.indices) indices.push_back(firstVertex + index);
}

void DrawList::AddKept(const Triangles& shape, std::span<const std::shared_ptr<Texture>> textures, const Look& look,
                       std::shared_ptr<SentMesh>& kept) {
    if (shape.Empty()) return;
    NoteCovers(shape, textures, look);
    if (!kept) kept = std::make_shared<SentMesh>();
    SentMesh& sent = *kept;
    bool sameTextures = sent.valid && std::ssize(textures) == sent.own.textureCount;
    for (int i = 0; sameTextures && i < sent.own.textureCount; i++)
        sameTextures = sent.own.textures[i] == textures[i].get();
    if (!sameTextures || !SameLook(look, sent.look)) {
        sent.own = OwnBatch(shape, textures, look, nullptr);
        sent.look = look;
        sent.opaqueColours = std::ranges::all_of(
            shape.vertices, [&](const Vertex& vertex) { return vertex.color.a * look.tint.a >= 1; });
        bool isField[Mesh::kMaxTextures] = {};
        for (int i = 0; i < sent.own.textureCount; i++)
            isField[i] = sent.own.textures[i]->Format() == PixelFormat::Distance;
        sent.vertices.clear();
        Convert(shape, look, nullptr, isField, nullptr, sent.vertices);
        sent.valid = true;
    }
    keptCount++;
    Batch own = sent.own;
    own.look = look;
    own.firstIndex = static_cast<uint32_t>(indices.size());
    // A texture's opacity is known only once its pixels are, so it is asked every time.
    own.opaque = sent.opaqueColours && look.shading == Shading::Standard && !look.additive &&
                 !(own.features & kFeatureDistance) &&
                 std::all_of(own.textures.begin(), own.textures.begin() + own.textureCount,
                             [](const Texture* texture) { return texture->Opaque(); });
    const int batch = Place(own);

    uint8_t slots[Mesh::kMaxTextures] = {};
    bool moved = false;
    for (int i = 0; i < own.textureCount; i++) {
        slots[i] = static_cast<uint8_t>(SlotOf(batches[batch], own.textures[i]));
        moved = moved || slots[i] != i;
    }
    const auto firstVertex = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), sent.vertices.begin(), sent.vertices.end());
    if (moved)
        for (GpuVertex& vertex : std::span(vertices).subspan(firstVertex)) vertex.slot = slots[vertex.slot];
    for (uint32_t index : shape.indices) indices.push_back(firstVertex + index);
}

void DrawList::Finish() {
    if (outOfOrder) LayOut();
    CutBackdrop();
}

void DrawList::LayOut() {
    uint32_t first = 0;
    std::vector<uint32_t> next(batches.size());
    for (size_t i = 0; i < batches.size(); i++) {
        batches[i].firstIndex = next[i] = first;
        first += batches[i].indexCount;
    }
    laidOut.resize(indices.size());
    for (const Piece& piece : pieces) {
        std::copy_n(indices.begin() + piece.firstIndex, piece.indexCount, laidOut.begin() + next[piece.batch]);
        next[piece.batch] += piece.indexCount;
    }
    indices.swap(laidOut);
    outOfOrder = false;
}

// The quads of a plain picture over the backdrop whose texels, and all that blends into them, are fully opaque: the
// whole pixels they cover show only them.
void DrawList::NoteCovers(const Triangles& shape, std::span<const std::shared_ptr<Texture>> textures,
                          const Look& look) {
    if (!startsWithBackdrop || batches.empty() || look.shading != Shading::Standard || look.additive || look.tint.a < 1)
        return;
    const std::vector<uint32_t>& quad = shape.indices;
    for (size_t i = 0; i + 5 < quad.size(); i += 3) {
        const uint32_t* index = &quad[i];
        if (index[3] != index[2] || index[5] != index[0]) continue;
        const Vertex &a = shape.vertices[index[0]], &b = shape.vertices[index[1]], &c = shape.vertices[index[2]],
                     &d = shape.vertices[index[4]];
        i += 3;
        // Upright, a and c at opposite corners, and each texture axis along a screen axis.
        const bool bUpright = b.position == Vec2(a.position.x, c.position.y) &&
                              d.position == Vec2(c.position.x, a.position.y) && b.uv == Vec2(a.uv.x, c.uv.y) &&
                              d.uv == Vec2(c.uv.x, a.uv.y);
        const bool dUpright = d.position == Vec2(a.position.x, c.position.y) &&
                              b.position == Vec2(c.position.x, a.position.y) && d.uv == Vec2(a.uv.x, c.uv.y) &&
                              b.uv == Vec2(c.uv.x, a.uv.y);
        if (!(bUpright || dUpright) || a.position.x == c.position.x || a.position.y == c.position.y ||
            a.uv.x == c.uv.x || a.uv.y == c.uv.y)
            continue;
        if (a.texture != b.texture || a.texture != c.texture || a.texture != d.texture ||
            std::min({a.color.a, b.color.a, c.color.a, d.color.a}) * look.tint.a < 1)
            continue;
        const Texture& texture = *textures[a.texture];
        if (texture.Format() != PixelFormat::Rgba) continue;
        // The texels shown, rows from the top. A pixel is shaded from the texels round the point it shows, so the
        // pixels left out show points that far within the texels found opaque: within all of them, or else within
        // all but a rim as wide, for a picture whose edge softens.
        const Vec2 size = texture.Size();
        const float left = std::min(a.uv.x, c.uv.x) * size.x, right = std::max(a.uv.x, c.uv.x) * size.x,
                    top = (1 - std::max(a.uv.y, c.uv.y)) * size.y, bottom = (1 - std::min(a.uv.y, c.uv.y)) * size.y;
        const auto opaque = [&](float rim) {
            return texture.OpaqueWithin(
                static_cast<int>(std::floor(left + rim)), static_cast<int>(std::floor(top + rim)),
                static_cast<int>(std::ceil(right - rim)), static_cast<int>(std::ceil(bottom - rim)));
        };
        // A picture opaque throughout reads nothing else, however far its texels blend.
        float within = texture.Opaque() ? 0 : kTexelReach;
        if (within > 0 && !opaque(0)) {
            if (!opaque(kTexelReach)) continue;
            within = 2 * kTexelReach;
        }
        if (left + within >= right - within || top + within >= bottom - within) continue;
        // Where those points lie on the screen, to whole pixels within.
        const auto along = [](float from, float to, float uvFrom, float uvTo, float uv) {
            return from + (to - from) * (uv - uvFrom) / (uvTo - uvFrom);
        };
        const float x0 = along(a.position.x, c.position.x, a.uv.x, c.uv.x, (left + within) / size.x),
                    x1 = along(a.position.x, c.position.x, a.uv.x, c.uv.x, (right - within) / size.x),
                    y0 = along(a.position.y, c.position.y, a.uv.y, c.uv.y, 1 - (top + within) / size.y),
                    y1 = along(a.position.y, c.position.y, a.uv.y, c.uv.y, 1 - (bottom - within) / size.y);
        const Vec2 low = glm::max(glm::ceil(glm::min(Vec2(x0, y0), Vec2(x1, y1))), Vec2(0)),
                   high = glm::min(glm::floor(glm::max(Vec2(x0, y0), Vec2(x1, y1))), screenSize);
        if (high.x - low.x < kLeastCover || high.y - low.y < kLeastCover) continue;
        covers.push_back(Rect::FromCorners(low, high));
    }
}

// A backdrop of one upright quad in one colour is drawn as the rectangles that the covers leave of it, each with its
// texture where it was, and the picture stays the same. Not past a shading that reads what lies behind it, which
// would read the pixels left out.
void DrawList::CutBackdrop() {
    if (!KeepsLastFrame() || !startsWithBackdrop || covers.empty() || batches.empty() || batches[0].indexCount != 6 ||
        batches[0].firstIndex != 0 || vertices.size() < 4)
        return;
    for (const Batch& batch : batches)
        if (batch.look.shading == Shading::Blur || batch.look.shading == Shading::Ripple) return;
    if (std::ranges::any_of(std::span(indices).first(6), [](uint32_t index) { return index >= 4; })) return;
    const GpuVertex corner = vertices[indices[0]], opposite = vertices[indices[2]];
    if (vertices[indices[1]].x == vertices[indices[4]].x && vertices[indices[1]].y == vertices[indices[4]].y) return;
    for (int i = 0; i < 6; i++) {
        const GpuVertex& vertex = vertices[indices[i]];
        if (std::memcmp(vertex.color, corner.color, 4) != 0) return;
        const bool onCorner = vertex.x == corner.x || vertex.x == opposite.x;
        const bool onRow = vertex.y == corner.y || vertex.y == opposite.y;
        // Each texture axis along a screen axis.
        if (!onCorner || !onRow || (vertex.u != (vertex.x == corner.x ? corner.u : opposite.u)) ||
            (vertex.v != (vertex.y == corner.y ? corner.v : opposite.v)))
            return;
    }
    if (corner.x == opposite.x || corner.y == opposite.y) return;

    // Bands between every edge of a cover, and in each the runs of pixels that no cover of the band takes.
    std::vector<float> edges{0, screenSize.y};
    for (const Rect& cover : covers) {
        edges.push_back(cover.y);
        edges.push_back(cover.Max().y);
    }
    std::ranges::sort(edges);
    edges.erase(std::ranges::unique(edges).begin(), edges.end());
    struct Run {
        float from, to;
        bool operator==(const Run&) const = default;
    };
    std::vector<Rect> kept;
    std::vector<Run> runs, lastRuns, taken;
    size_t bandStart = kept.size();
    for (size_t band = 0; band + 1 < edges.size(); band++) {
        const float y0 = edges[band], y1 = edges[band + 1];
        taken.clear();
        for (const Rect& cover : covers)
            if (cover.y <= y0 && cover.Max().y >= y1) taken.push_back({cover.x, cover.Max().x});
        std::ranges::sort(taken, {}, &Run::from);
        runs.clear();
        float at = 0;
        for (const Run& cover : taken) {
            if (cover.from > at) runs.push_back({at, cover.from});
            at = std::max(at, cover.to);
        }
        if (at < screenSize.x) runs.push_back({at, screenSize.x});
        // A band whose runs are those of the band below lengthens its rectangles.
        if (band > 0 && runs == lastRuns) {
            for (size_t i = bandStart; i < kept.size(); i++) kept[i].height = y1 - kept[i].y;
            continue;
        }
        bandStart = kept.size();
        for (const Run& run : runs) kept.push_back({run.from, y0, run.to - run.from, y1 - y0});
        lastRuns = runs;
    }

    const auto at = [&](float x, float y) {
        GpuVertex vertex = corner;
        vertex.x = x;
        vertex.y = y;
        vertex.u = corner.u + (opposite.u - corner.u) * (x - corner.x) / (opposite.x - corner.x);
        vertex.v = corner.v + (opposite.v - corner.v) * (y - corner.y) / (opposite.y - corner.y);
        return vertex;
    };
    std::vector<GpuVertex> cut;
    std::vector<uint32_t> cutIndices;
    float area = 0;
    for (const Rect& piece : kept) {
        const auto first = static_cast<uint32_t>(cut.size());
        cut.push_back(at(piece.x, piece.y));
        cut.push_back(at(piece.x, piece.Max().y));
        cut.push_back(at(piece.Max().x, piece.Max().y));
        cut.push_back(at(piece.Max().x, piece.y));
        for (const uint32_t k : {0, 1, 2, 2, 3, 0}) cutIndices.push_back(first + k);
        area += piece.width * piece.height;
    }
    if (area >= batches[0].area) return;

    // The backdrop's four corners come first, so the pieces take their place and the rest moves along.
    const auto moved = static_cast<uint32_t>(cut.size()) - 4;
    cut.insert(cut.end(), vertices.begin() + 4, vertices.end());
    vertices.swap(cut);
    for (uint32_t& index : std::span(indices).subspan(6)) index += moved;
    indices.erase(indices.begin(), indices.begin() + 6);
    indices.insert(indices.begin(), cutIndices.begin(), cutIndices.end());
    const auto grown = static_cast<uint32_t>(cutIndices.size()) - 6;
    for (size_t i = 1; i < batches.size(); i++) batches[i].firstIndex += grown;
    Batch& backdrop = batches[0];
    backdrop.indexCount = static_cast<uint32_t>(cutIndices.size());
    backdrop.area = area;
    backdrop.neededWork = area * backdrop.WorkPerPixel();
}

bool DrawList::FirstBatchIsThatOf(const DrawList& other) const {
    if (batches.empty() || other.batches.empty() || screenSize != other.screenSize) return false;
    const Batch &mine = batches[0], &theirs = other.batches[0];
    if (mine.textures != theirs.textures || mine.mask != theirs.mask || mine.features != theirs.features ||
        mine.opaque != theirs.opaque || mine.look.shading != Shading::Standard ||
        theirs.look.shading != Shading::Standard || mine.indexCount != theirs.indexCount)
        return false;
    for (uint32_t i = 0; i < mine.indexCount; i++) {
        const uint32_t index = indices[mine.firstIndex + i];
        if (index != other.indices[theirs.firstIndex + i] || index >= other.vertices.size()) return false;
        if (std::memcmp(&vertices[index], &other.vertices[index], sizeof(GpuVertex)) != 0) return false;
    }
    return true;
}

void DrawList::KeepFirstBatchOf(const DrawList& other) {
    Reset(other.screenSize);
    if (other.batches.empty()) return;
    Batch first = other.batches[0];
    const auto from = other.indices.begin() + first.firstIndex;
    indices.assign(from, from + first.indexCount);
    first.firstIndex = 0;
    first.look.properties = {};
    batches.push_back(first);
    pieces.push_back({0, 0, first.indexCount, first.bounds, kNoPiece});
    lastPieceOf.push_back(0);
    const uint32_t used = indices.empty() ? 0 : *std::ranges::max_element(indices) + 1;
    vertices.assign(other.vertices.begin(), other.vertices.begin() + used);
    meshCount = 1;
    startsWithBackdrop = other.startsWithBackdrop;
}

DrawStats DrawList::Stats() const {
    DrawStats stats{static_cast<int>(batches.size()), meshCount, static_cast<int>(indices.size() / 3)};
    std::vector<const Texture*> read;
    for (const Batch& batch : batches) {
        stats.overdraw += batch.area / (screenSize.x * screenSize.y);
        read.insert(read.end(), batch.textures.begin(), batch.textures.begin() + batch.textureCount);
        if (batch.mask) read.push_back(batch.mask);
    }
    std::ranges::sort(read);
    stats.pages = static_cast<int>(std::ranges::unique(read).begin() - read.begin());
    stats.keptMeshes = keptCount;
    return stats;
}
