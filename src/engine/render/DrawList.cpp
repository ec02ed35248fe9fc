#include "engine/render/DrawList.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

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

float AreaOf(const Triangles& shape) {
    const Vertex* all = shape.vertices.data();
    const uint32_t* end = shape.indices.data() + shape.indices.size();
    float doubled = 0;
    for (const uint32_t* index = shape.indices.data(); index + 2 < end; index += 3) {
        const Vec2 &a = all[index[0]].position, &b = all[index[1]].position, &c = all[index[2]].position;
        doubled += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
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

void DrawList::Reset(Vec2 size) {
    screenSize = size;
    vertices.clear();
    indices.clear();
    batches.clear();
    hiddenTextures.clear();
    meshCount = 0;
    keptCount = 0;
    startsWithBackdrop = false;
    pieces.clear();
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

bool DrawList::Join(Batch& batch, const Batch& newcomer) const {
    Batch joined = batch;
    if (joined.look.shading != Shading::Standard || newcomer.look.shading != Shading::Standard) return false;
    if (joined.mask && newcomer.mask && joined.mask != newcomer.mask) return false;
    for (int i = 0; i < newcomer.textureCount; i++) {
        if (SlotOf(joined, newcomer.textures[i]) < joined.textureCount) continue;
        if (joined.textureCount == Mesh::kMaxTextures) return false;
        joined.textures[joined.textureCount++] = newcomer.textures[i];
    }
    if (newcomer.mask) joined.mask = newcomer.mask;
    joined.features |= newcomer.features;
    joined.opaque = joined.opaque && newcomer.opaque;
    joined.area += newcomer.area;
    joined.neededWork += newcomer.neededWork;
    joined.indexCount += newcomer.indexCount;
    joined.bounds = Union(joined.bounds, newcomer.bounds);
    const float waste = joined.area * joined.WorkPerPixel() - joined.neededWork;
    if (waste > kDrawCallCost * screenSize.x * screenSize.y) return false;
    batch = joined;
    return true;
}

// A mesh joins the latest batch that can take it, so long as it reaches over none of the batches drawn after that
// one: what it covers is then the same whichever comes first. Shadings other than the standard one may read what
// lies behind them, so a mesh never passes one.
int DrawList::TryJoin(const Batch& newcomer) {
    const Rect reach = Grown(newcomer.bounds, kOverlapMargin);
    const int last = static_cast<int>(batches.size()) - 1;
    for (int index = last; index >= 0 && index >= last - kLookBack; index--) {
        Batch& batch = batches[index];
        if (Join(batch, newcomer)) return index;
        if (batch.look.shading != Shading::Standard || reach.Overlaps(batch.bounds)) break;
    }
    return -1;
}

void DrawList::Add(const Triangles& shape, std::span<const std::shared_ptr<Texture>> textures, const Look& look,
                   const MaskSample* mask, bool kept) {
    if (shape.Empty()) return;
    meshCount++;
    keptCount += kept ? 1 : 0;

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
    own.firstIndex = static_cast<uint32_t>(indices.size());
    own.indexCount = static_cast<uint32_t>(shape.indices.size());
    own.area = std::min(AreaOf(shape), screenSize.x * screenSize.y);
    own.neededWork = own.area * own.WorkPerPixel();
    own.opaque = IsOpaque(shape, own, look);
    int batch = TryJoin(own);
    if (batch < 0) {
        batch = static_cast<int>(batches.size());
        batches.push_back(own);
    }
    outOfOrder = outOfOrder || batch + 1 < std::ssize(batches);
    pieces.push_back({static_cast<uint32_t>(batch), own.firstIndex, own.indexCount});

    uint8_t slots[Mesh::kMaxTextures] = {};
    bool isField[Mesh::kMaxTextures] = {};
    for (int i = 0; i < own.textureCount; i++) {
        slots[i] = static_cast<uint8_t>(SlotOf(batches[batch], own.textures[i]));
        isField[i] = own.textures[i]->Format() == PixelFormat::Distance;
    }

    GpuVertex out{};
    out.grey = ToByte(look.grey);
    out.light = ToByte(look.light * 128 / 255);
    out.flash = ToByte(look.flash);
    out.maskBase = !mask || mask->inverted ? 255 : 0;
    out.maskGain = !mask ? 128 : mask->inverted ? 0 : 255;
    const auto firstVertex = static_cast<uint32_t>(vertices.size());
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
        out.slot = slots[texture];
        out.edge = isField[texture] ? std::max<uint8_t>(ToByte(vertex.edge), 1) : 0;
        out.softness = ToByte(vertex.softness);
        vertices.push_back(out);
    }
    for (uint32_t index : shape.indices) indices.push_back(firstVertex + index);
}

void DrawList::Finish() {
    if (!outOfOrder) return;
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
    const uint32_t used = indices.empty() ? 0 : *std::ranges::max_element(indices) + 1;
    vertices.assign(other.vertices.begin(), other.vertices.begin() + used);
    meshCount = 1;
    startsWithBackdrop = other.startsWithBackdrop;
}

DrawStats DrawList::Stats() const {
    DrawStats stats{static_cast<int>(batches.size()), meshCount, static_cast<int>(indices.size() / 3)};
    for (const Batch& batch : batches) stats.overdraw += batch.area / (screenSize.x * screenSize.y);
    stats.keptMeshes = keptCount;
    return stats;
}
