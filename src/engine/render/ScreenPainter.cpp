/*
 * Turns a mesh in local or world space into clipped triangles in screen space and hands them to
 * the draw list with the look they are drawn with. Place is the centre of it: it copies the mesh,
 * applies the material's cuts in mesh space, moves the vertices to the screen, cuts by the clips
 * and then adds the result whole, inside the mask cells or outside them. The painter's state has
 * to describe the drawable before a Draw call, since place, tint, clips, masks and material are
 * read from there. Working meshes such as shape, piece and rest are members that each call
 * overwrites. The memo variant of Draw also stores the placed triangles, so that an unchanged mesh
 * skips Place the next time.
 */
#include "engine/render/ScreenPainter.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "engine/render/Shaders.h"

namespace {

// Place tests this twice: against the tint before any work, and against the strongest vertex alpha
// once the vertices are at hand.
constexpr float kInvisibleAlpha = 1.0f / 512;
constexpr float kWipeSoftness = 0.1f;
// A pixel is drawn where its middle is covered, so a side this close to the screen's edge still covers it.
constexpr float kEdgeReach = 0.25f;
// The outline's glow needs room round the picture.
constexpr float kOutlineGrowth = 0.1f;

// A fill keeps one side of a threshold on a texture axis, measured from the axis's start or from its end.
struct FillRule {
    int axis;
    bool fromEnd;
    // Counted from the end that fromEnd picks: at amount 0.25 a rule with both flags set keeps
    // coordinates above 0.75, not those below 0.25.
    bool keepsBelow;
};

// By _FillType, from 1: in going down, out going down, out up, in up, in left, out left, out right, in right.
constexpr FillRule kFillTypes[] = {{1, false, true}, {1, false, false}, {1, true, false}, {1, true, true},
                                   {0, false, true}, {0, false, false}, {0, true, false}, {0, true, true}};
// By _FillDirect, from 1: up, down, left, right.
constexpr FillRule kFillDirections[] = {{1, false, false}, {1, false, true}, {0, false, true}, {0, false, false}};

// Twice the signed area of the triangle the two vectors span: positive when b lies
// counterclockwise of a, zero when they are parallel.
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// The plane through three points that carry a value each, as (x factor, y factor, constant).
Vec3 FitPlane(std::span<const Vec2> at, float a, float b, float c) {
    // Solves for the slope that gives b - a along ab and c - a along ac. For points (0,0), (2,0),
    // (0,4) with values 0, 1, 0 the result is (0.5, 0, 0). The points must not lie on one line, or
    // the division is by zero; AddMesh drops such cells first.
    const Vec2 ab = at[1] - at[0], ac = at[2] - at[0];
    const Vec2 slope = Vec2((b - a) * ac.y - (c - a) * ab.y, (c - a) * ab.x - (b - a) * ac.x) / Cross(ab, ac);
    return {slope, a - glm::dot(slope, at[0])};
}

// The bounds may be those from before earlier cuts, because cutting only shrinks the shape and a
// larger box merely skips fewer sides. Skipping a side that already contains the whole box,
// softness included, saves a cut that would change nothing.
void KeepInCell(Triangles& shape, const Rect& bounds, const MaskCell& cell) {
    if (!bounds.Overlaps(cell.bounds)) return shape.indices.clear();
    for (int i = 0; i < cell.sideCount; i++)
        if (!cell.sides[i].Contains(bounds, cell.softness[i])) MeshCut::Keep(shape, cell.sides[i], cell.softness[i]);
}

}

std::optional<Vec2> Affine::Inverse(Vec2 p) const {
    // Cramer's rule on the two axes. With right (2,0), up (0,2) and origin (10,10), the point
    // (14,12) gives (8, 4) / 4 = (2, 1). Parallel or zero axes flatten the plane to a line, and
    // then no single answer exists.
    const float area = Cross(right, up);
    if (area == 0) return std::nullopt;
    return Vec2(Cross(p - origin, up), Cross(right, p - origin)) / area;
}

// The corners must go round a convex outline in order, in either direction, since the cell is the
// overlap of the half planes along its sides.
MaskCell MaskCell::FromCorners(std::span<const Vec2> corners) {
    MaskCell cell;
    // A collapsed cell keeps these far-off bounds and no sides, so as a clip it overlaps nothing
    // and hides the whole shape instead of letting it through.
    cell.bounds = {-1e9f, -1e9f, 0, 0};
    const float turn = Cross(corners[1] - corners[0], corners[2] - corners[0]);
    // Written as a negated comparison so that NaN corners also end here.
    if (!(std::abs(turn) > 1e-4f)) return cell;
    Vec2 min = corners[0], max = corners[0];
    for (size_t i = 0; i < corners.size(); i++) {
        const Vec2 along = glm::normalize(corners[(i + 1) % corners.size()] - corners[i]);
        // The left-hand normal of a side points inwards for a counterclockwise outline; a negative
        // turn flips it, so a mirrored place still keeps the inside.
        cell.sides[cell.sideCount++] =
            HalfPlane::Through(corners[i], Vec2(-along.y, along.x) * (turn > 0 ? 1.0f : -1.0f));
        min = glm::min(min, corners[i]);
        max = glm::max(max, corners[i]);
    }
    cell.bounds = Rect::FromCorners(min, max);
    return cell;
}

MaskCell MaskCell::FromRect(const Rect& rect, const Affine& toScreen, Vec2 softness) {
    // A negative size counts as zero, which gives an empty cell rather than one turned inside out.
    const float right = rect.x + std::max(rect.width, 0.0f), top = rect.y + std::max(rect.height, 0.0f);
    const Vec2 corners[] = {toScreen({rect.x, rect.y}), toScreen({rect.x, top}), toScreen({right, top}),
                            toScreen({right, rect.y})};
    MaskCell cell = FromCorners(corners);
    // Softness comes in rectangle units and is scaled by the length of each axis: 10 sideways
    // under a right axis of length 2 becomes 20 on the screen. The order below follows the
    // corners: left, top, right, bottom.
    const float sideways = softness.x * glm::length(toScreen.right), upwards = softness.y * glm::length(toScreen.up);
    cell.softness = {sideways, upwards, sideways, upwards};
    return cell;
}

void MaskCell::AddMesh(std::vector<MaskCell>& cells, const Mesh& mesh, const Affine& toScreen) {
    for (size_t i = 0; i + 2 < mesh.indices.size();) {
        const uint32_t* index = &mesh.indices[i];
        // Recognises two triangles indexed a b c, c d a. They become one four-sided cell, so that
        // their shared diagonal is not an edge of the mask.
        const bool isQuad = i + 5 < mesh.indices.size() && index[3] == index[2] && index[5] == index[0];
        i += isQuad ? 6 : 3;
        const Vertex &a = mesh.vertices[index[0]], &b = mesh.vertices[index[1]], &c = mesh.vertices[index[2]];
        const Vec2 corners[] = {toScreen(a.position), toScreen(b.position), toScreen(c.position),
                                isQuad ? toScreen(mesh.vertices[index[4]].position) : Vec2(0)};
        MaskCell cell = FromCorners({corners, isQuad ? 4u : 3u});
        // Also guards FitPlane below, which divides by the area of the same three corners.
        if (cell.sideCount == 0) continue;
        // The sample maps a screen position to texture coordinates through the first three
        // corners. It holds a bare pointer, so the texture must outlive the cell. A plain white
        // texture needs no sample, as the sides alone give the shape.
        if (const std::shared_ptr<Texture>& texture = mesh.textures.at(a.texture); texture != Texture::White())
            cell.sample = {texture.get(), FitPlane(corners, a.uv.x, b.uv.x, c.uv.x),
                           FitPlane(corners, a.uv.y, b.uv.y, c.uv.y)};
        cells.push_back(cell);
    }
}

bool MaskCell::Contains(Vec2 point) const {
    // Without the count test an empty cell would contain every point, because all_of is true for
    // an empty range. Points on an edge count as inside, and softness plays no part.
    return sideCount > 0 && std::all_of(sides.begin(), sides.begin() + sideCount,
                                        [&](const HalfPlane& side) { return side.Distance(point) >= 0; });
}

// Only a mesh that its own vertices and its place decide is kept: no mask, clip, property or shading of its own.
void ScreenPainter::Draw(const Mesh& mesh, uint32_t meshVersion, PaintMemo& memo) {
    const bool plain = DrawList::KeepsLastFrame() && !state.masked && state.clips.empty() &&
                       (!state.properties || state.properties->Empty()) &&
                       (!state.material || (state.material->shading == Shading::Standard &&
                                            state.material->blend == Blend::Normal && state.material->Empty()));
    if (!plain) {
        // Makes the next plain call place the mesh anew, whatever the memo held before.
        memo.kept = false;
        trace.otherCalls++;
        return Place(mesh, PaintOptions{});
    }
    const Affine& place = state.localToScreen;
    // The kept triangles are already in screen space, so a change of place or screen size spoils
    // them. Tint belongs here too, because Place stores nothing for an invisible mesh and has to
    // run again once it shows.
    const std::array<float, 13> placing{
        place.right.x, place.right.y, place.up.x,   place.up.y,  place.origin.x,    place.origin.y,   state.tint.r,
        state.tint.g,  state.tint.b,  state.tint.a, state.flash, list.screenSize.x, list.screenSize.y};
    if (!(memo.kept && memo.meshVersion == meshVersion && memo.placing == placing && memo.material == state.material)) {
        remembering = &memo.shape;
        remembered = false;
        // What was sent belongs to the old triangles and must not be reused for the new ones.
        if (memo.sent) memo.sent->valid = false;
        Place(mesh, PaintOptions{});
        memo.kept = remembered;
        // Place may return before it uses the pointer; left set, it would make a later unrelated
        // call write into this memo.
        remembering = nullptr;
        memo.meshVersion = meshVersion;
        memo.placing = placing;
        memo.material = state.material;
        if (!memo.kept) {
            trace.otherCalls++;
            return;
        }
    } else {
        list.AddKept(memo.shape, mesh.textures, LookFor({}), memo.sent);
    }
    // From here the trace holds the memo, mesh and look that SendAgain takes.
    trace.keptCalls++;
    trace.memo = &memo;
    trace.mesh = &mesh;
    trace.look = LookFor({});
}

// Nothing is compared here: the caller must know that mesh, place and screen are as they were when
// the memo was filled.
void ScreenPainter::SendAgain(PaintMemo& memo, const Mesh& mesh, const Look& look) {
    list.AddKept(memo.shape, mesh.textures, look, memo.sent);
}

Mesh& ScreenPainter::Scratch() {
    scratch.Clear();
    return scratch;
}

void ScreenPainter::Draw(const Mesh& mesh, const PaintOptions& options) {
    trace.otherCalls++;
    Place(mesh, options);
}

void ScreenPainter::Place(const Mesh& mesh, const PaintOptions& options) {
    Look look = LookFor(options);
    if (mesh.Empty() || look.tint.a < kInvisibleAlpha) return;
    shape = mesh;
    // Comes before the cuts, so that the texture box and the outline's growth are worked out from
    // the whole picture.
    if (look.shading != Shading::Standard && !PrepareShading(look)) return;
    if (!look.properties.Empty()) {
        // These cuts run before the move to the screen, so they turn and scale with the picture.
        // The sector is centred on the uncut mesh, so a fill does not shift it.
        CutByFill(look.properties);
        CutByWipe(look.properties);
        MeshCut::KeepSector(shape, mesh.Bounds().Center(), {0, 1}, look.properties.Float("_Progress", 1), true);
    }

    const Affine& toScreen = options.space == MeshSpace::World ? state.worldToScreen : state.localToScreen;
    float strongest = 0;
    for (Vertex& vertex : shape.vertices) {
        vertex.position = toScreen(vertex.position);
        if (vertex.color.a > strongest) strongest = vertex.color.a;
    }
    // Taken once before the remaining cuts; it still encloses whatever they leave.
    const Rect bounds = shape.Bounds(), screen{0, 0, list.screenSize.x, list.screenSize.y};
    if (strongest < kInvisibleAlpha || !bounds.Overlaps(screen)) return;
    if (look.shading == Shading::Ripple) CutToRipple(look.properties);
    for (const MaskCell* clip : state.clips) KeepInCell(shape, bounds, *clip);

    const bool beyondScreen = bounds.x <= kEdgeReach && bounds.y <= kEdgeReach &&
                              bounds.Max().x >= screen.width - kEdgeReach &&
                              bounds.Max().y >= screen.height - kEdgeReach;
    // Whether a picture over the whole screen hides it may change with its texture's pixels, so it is never kept.
    if (beyondScreen) remembering = nullptr;
    // Comes before this shape is added, since only what was drawn earlier is hidden. A masked
    // shape may have holes, so it does not count.
    if (!state.masked && beyondScreen && HidesTheScreen(mesh, look)) list.ForgetHidden();
    if (remembering) {
        *std::exchange(remembering, nullptr) = shape;
        remembered = true;
    }
    if (!state.masked)
        list.Add(shape, mesh.textures, look);
    else if (state.maskInverted)
        DrawOutsideMask(mesh, look);
    else
        DrawInsideMask(mesh, look);
}

// Whether one quad of the shape covers the whole screen with opaque pixels, so that nothing drawn before shows.
bool ScreenPainter::HidesTheScreen(const Mesh& mesh, const Look& look) const {
    // Errs towards no: a missed case only costs drawing hidden pictures, while a wrong yes would
    // lose visible ones.
    if (look.shading != Shading::Standard || look.additive || look.tint.a < 1) return false;
    const Vec2 screen = list.screenSize;
    const std::vector<uint32_t>& indices = shape.indices;
    // Steps by one triangle, not by six indices, because a quad may start after an odd number of
    // triangles.
    for (size_t i = 0; i + 5 < indices.size(); i += 3) {
        const uint32_t* index = &indices[i];
        if (index[3] != index[2] || index[5] != index[0]) continue;
        const Vertex &a = shape.vertices[index[0]], &b = shape.vertices[index[1]], &c = shape.vertices[index[2]],
                     &d = shape.vertices[index[4]];
        const Vec2 low = glm::min(a.position, c.position), high = glm::max(a.position, c.position);
        if (low.x > kEdgeReach || low.y > kEdgeReach || high.x < screen.x - kEdgeReach ||
            high.y < screen.y - kEdgeReach)
            continue;
        // Upright, with a and c at opposite corners, so that its two triangles fill the rectangle between them.
        const Vec2 ab(a.position.x, c.position.y), cd(c.position.x, a.position.y);
        if (!((b.position == ab && d.position == cd) || (b.position == cd && d.position == ab))) continue;
        const bool opaque = std::all_of(index, index + 6, [&](uint32_t corner) {
            const Vertex& vertex = shape.vertices[corner];
            const std::shared_ptr<Texture>& texture = mesh.textures.at(vertex.texture);
            return vertex.color.a * look.tint.a >= 1 && vertex.texture == a.texture && texture->Opaque();
        });
        if (opaque) return true;
    }
    return false;
}

Look ScreenPainter::LookFor(const PaintOptions& options) const {
    Look look;
    look.tint = state.tint * options.tint;
    look.flash = state.flash;
    look.additive = options.blend == Blend::Additive || (state.material && state.material->blend == Blend::Additive);
    if (state.material) look.shading = state.material->shading;
    look.properties = {state.properties, state.material};
    if (!look.properties.Empty()) {
        look.grey = look.properties.Float("_Grey");
        look.light = look.properties.Float("_Light", 1);
    }
    return look;
}

// False when the effect would show nothing, which saves a copy of the screen for those that need one.
bool ScreenPainter::PrepareShading(Look& look) {
    const PropertyStack& values = look.properties;
    // Stays the range from before the outline grows the coordinates.
    look.uvBox = shape.UvBounds();
    if (look.shading == Shading::Blur) return values.Float("_Size") > 0;
    if (look.shading == Shading::Ripple) {
        const float age = values.Float("_BombTime") * values.Float("_Speed");
        return values.Float("_Radius") > 0 &&
               (values.Float("_WaveCount") > 0 || (age > 0 && age < Shaders::kRippleEnd));
    }
    if (look.shading == Shading::Outline) {
        const Vec2 middle = shape.Bounds().Center(), uvMiddle = look.uvBox.Center();
        for (Vertex& vertex : shape.vertices) {
            // Position and texture coordinates grow by the same share, so the picture keeps its
            // scale and only gains a margin: a width from -50 to 50 becomes -55 to 55, and
            // coordinates from 0 to 1 become -0.05 to 1.05.
            vertex.position += (vertex.position - middle) * kOutlineGrowth;
            vertex.uv += (vertex.uv - uvMiddle) * kOutlineGrowth;
        }
    }
    return true;
}

void ScreenPainter::CutByFill(const PropertyStack& values) {
    const int type = static_cast<int>(values.Float("_FillType"));
    const int direction = static_cast<int>(values.Float("_FillDirect"));
    // A type out of range means no fill, even if a direction is set; a valid direction then
    // overrides the type's rule.
    if (type < 1 || type > std::ssize(kFillTypes)) return;
    const FillRule rule = direction >= 1 && direction <= std::ssize(kFillDirections) ? kFillDirections[direction - 1]
                                                                                     : kFillTypes[type - 1];
    float threshold = values.Float("_FillAmount");
    if (rule.fromEnd) threshold = 1 - threshold;
    if (values.Float("_FillRelative") > 0) {
        const Rect box = shape.UvBounds();
        // Rescales the threshold to the part of the texture the picture uses: half of a range from
        // 0.5 to 0.75 lies at 0.625.
        threshold = rule.axis == 0 ? box.x + box.width * threshold : box.y + box.height * threshold;
    }
    Vec2 kept(0);
    // The kept side is the higher one when exactly the end, or exactly neither flag, decides so:
    // type 1 at 0.25 keeps v below 0.25, type 2 keeps v above it.
    kept[rule.axis] = rule.keepsBelow == rule.fromEnd ? 1 : -1;
    MeshCut::Keep(shape, HalfPlane::Through(Vec2(threshold), kept), 0, &Vertex::uv);
}

void ScreenPainter::CutByWipe(const PropertyStack& values) {
    const Vec2 direction(values.Float("_FillDirX"), values.Float("_FillDirY"));
    // No direction means no wipe, and normalizing a zero vector would give NaN.
    if (direction == Vec2(0)) return;
    const Rect box = shape.Bounds();
    if (box.width <= 0 || box.height <= 0) return;
    // Distances are in picture sizes, and the middle of the picture lies at amount 0.5.
    HalfPlane wiped = HalfPlane::Through(box.Center(), -glm::normalize(direction) / Vec2(box.width, box.height));
    // The added softness lets a full wipe show the far edge: for direction (1,0) at amount 1 the
    // right edge gets -0.5 + 1 - 0.5 + 0.1 = 0.1, which is the softness itself.
    wiped.offset += values.Float("_FillAmount") - 0.5f + kWipeSoftness;
    MeshCut::Keep(shape, wiped, kWipeSoftness);
}

// A single ripple bends only the pixels that its ring has reached.
void ScreenPainter::CutToRipple(const PropertyStack& values) {
    const MaterialProperties::Entry* position = values.Find("_Position");
    if (!position || values.Float("_WaveCount") > 0) return;
    const float life = values.Float("_BombTime") * values.Float("_Speed") / Shaders::kRippleEnd;
    // Half the side of a square round the ring, in screen units, growing with age. That is why
    // this runs after the vertices are moved to the screen.
    const float reach = life * Shaders::kRippleReach * values.Float("_Radius") * list.screenSize.y;
    const Vec2 corner = Vec2(position->value) * list.screenSize - reach;
    KeepInCell(shape, shape.Bounds(), MaskCell::FromRect({corner.x, corner.y, 2 * reach, 2 * reach}, {}));
}

void ScreenPainter::DrawInsideMask(const Mesh& mesh, const Look& look) {
    const Rect bounds = shape.Bounds();
    for (const MaskCell* cell : state.maskCells) {
        if (!bounds.Overlaps(cell->bounds)) continue;
        // Each cell cuts its own copy of the full shape. With no cells nothing is drawn.
        piece = shape;
        KeepInCell(piece, bounds, *cell);
        list.Add(piece, mesh.textures, look, cell->sample.texture ? &cell->sample : nullptr);
    }
}

// Carves the cells out one by one. What a textured cell covers is drawn through its inverted texture.
void ScreenPainter::DrawOutsideMask(const Mesh& mesh, const Look& look) {
    const Rect bounds = shape.Bounds();
    for (const MaskCell* cell : state.maskCells) {
        if (!bounds.Overlaps(cell->bounds)) continue;
        piece = shape;
        rest.vertices.clear();
        rest.indices.clear();
        // Each side sends what lies beyond it to rest and passes the remainder on, so the offcuts
        // do not overlap. For a square cell within a larger picture that makes four strips, and
        // piece ends as the part inside the cell.
        for (int i = 0; i < cell->sideCount; i++) {
            offcut = piece;
            MeshCut::Keep(offcut, cell->sides[i].Flipped());
            MeshCut::Append(rest, offcut);
            MeshCut::Keep(piece, cell->sides[i]);
        }
        // The next cell carves only what is still outside the earlier ones; with no cells the
        // whole shape is drawn at the end.
        shape = rest;
        if (!cell->sample.texture) continue;
        MaskSample inverted = cell->sample;
        inverted.inverted = true;
        list.Add(piece, mesh.textures, look, &inverted);
    }
    list.Add(shape, mesh.textures, look);
}
