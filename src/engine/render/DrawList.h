// One frame's triangles in screen pixels, grouped into as few draw calls as pays. Knows nothing of GL.
#pragma once

#include <array>
#include <optional>
#include <span>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

// A drawable's own values over its material's.
struct PropertyStack {
    const MaterialProperties* own = nullptr;
    const MaterialProperties* material = nullptr;

    bool Empty() const { return (!own || own->Empty()) && (!material || material->Empty()); }
    const MaterialProperties::Entry* Find(std::string_view name) const;
    float Float(std::string_view name, float fallback = 0) const;
};

// Everything about a mesh's shading that is not in its vertices.
struct Look {
    Color tint{1, 1, 1, 1};
    float grey = 0;
    float light = 1;
    float flash = 0;
    bool additive = false;
    Shading shading = Shading::Standard;
    // For the other shadings:
    PropertyStack properties;
    Rect uvBox{0, 0, 1, 1};
};

// A texture whose opacity hides a mesh, and how screen points map to its coordinates.
struct MaskSample {
    Texture* texture = nullptr;
    Vec3 u{0}; // u = dot(u, (x, y, 1))
    Vec3 v{0};
    bool inverted = false;
};

struct GpuVertex {
    float x, y;
    float u, v;
    uint16_t maskU, maskV;
    uint8_t color[4];                 // premultiplied, so that alpha 0 adds light
    uint8_t slot, grey, light, flash; // light is halved
    uint8_t edge, softness;           // edge 0: not a distance field
    uint8_t maskBase, maskGain;       // coverage = base + (2 * gain - 1) * mask alpha
};

// The parts of the standard shader that a batch needs.
enum ShaderFeature : unsigned { kFeatureDistance = 1, kFeatureRecolor = 2, kFeatureMask = 4 };

struct Batch {
    std::array<Texture*, Mesh::kMaxTextures> textures{};
    int textureCount = 0;
    Texture* mask = nullptr;
    unsigned features = 0;
    Look look;   // of its only mesh, unless the shading is standard
    Rect bounds; // of all its meshes, in screen pixels
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    float area = 0;       // pixels on the screen
    float neededWork = 0; // what its meshes would cost, each in a batch of its own
    // Every pixel it draws is fully opaque, so it replaces what lies under it and need not be blended.
    bool opaque = false;

    // Shaders are compiled for 1, 2, 4 or 8 textures.
    int Slots() const;
    float WorkPerPixel() const;
    // What its pixels cost beyond what its meshes would, each drawn with only its own textures and features.
    float Waste() const;
};

// A mesh's triangles as a draw list took them in, kept with the mesh so that sending them again costs only a copy.
struct SentMesh {
    std::vector<GpuVertex> vertices; // each slot the mesh's own texture, until a batch gives it its own
    Batch own;                       // its batch were it drawn alone, with no indices yet
    bool opaqueColours = false;      // every vertex fully opaque
    Look look;                       // what the vertices were coloured for
    bool valid = false;
};

class DrawList {
public:
    // Whether a frame may copy from the last, kept meshes and the walk's copied parts, and leave out of its backdrop
    // what opaque pictures hide. LARKBLOOM_DRAW_ANEW=1, read once, draws every frame in full, so that pictures taken
    // with and without it can be compared.
    static bool KeepsLastFrame();

    void Reset(Vec2 screenSize);
    // `kept`: the shape is one that its drawable placed on an earlier frame, sent again.
    void Add(const Triangles& shape, std::span<const std::shared_ptr<Texture>> textures, const Look& look,
             const MaskSample* mask = nullptr, bool kept = false);
    // The same for a shape sent before unchanged, with what the list made of it then, which it makes anew if the
    // look or the textures differ or `sent` is not valid.
    void AddKept(const Triangles& shape, std::span<const std::shared_ptr<Texture>> textures, const Look& look,
                 std::shared_ptr<SentMesh>& sent);
    // Leaves out what was added so far, which the next mesh hides wholly. Its textures are still sent to the card, so
    // that what a cover hides (a screen being made ready beneath another) shows without a wait once uncovered.
    void ForgetHidden();
    // Lays each batch's indices out together, once a mesh may have joined a batch before the last, and leaves out of a
    // backdrop what opaque pictures drawn over it hide.
    void Finish();
    DrawStats Stats() const;
    // Whether the first batch starts with a picture that hides the whole screen: a backdrop.
    bool StartsWithBackdrop() const { return startsWithBackdrop; }
    // Whether the first batch draws exactly what `other`'s first batch drew: the same triangles, textures and shading.
    bool FirstBatchIsThatOf(const DrawList& other) const;
    // The first batch alone, with what it reads of the vertices.
    void KeepFirstBatchOf(const DrawList& other);

    Vec2 screenSize{0};
    std::vector<GpuVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<Batch> batches;
    std::vector<Texture*> hiddenTextures; // of what ForgetHidden left out, each once
    // Whole pixels of the screen that opaque pictures drawn over the backdrop replace, so that it need not shade them.
    std::vector<Rect> covers;

private:
    // A mesh's run of indices, as added, and the batch that draws it.
    struct Piece {
        uint32_t batch;
        uint32_t firstIndex;
        uint32_t indexCount;
        Rect bounds;
        int previousInBatch; // or kNoPiece
    };
    static constexpr int kNoPiece = -1;

    int TryJoin(const Batch& newcomer);
    Batch OwnBatch(const Triangles& shape, std::span<const std::shared_ptr<Texture>> textures, const Look& look,
                   const MaskSample* mask) const;
    // Lets the mesh join a batch or start one, and notes its piece; gives the batch.
    int Place(const Batch& own);
    // The batch with the newcomer in it; none when it cannot take it.
    std::optional<Batch> Joined(const Batch& batch, const Batch& newcomer) const;
    bool Touches(int batch, const Rect& reach) const;
    void LayOut();
    void NoteCovers(const Triangles& shape, std::span<const std::shared_ptr<Texture>> textures, const Look& look);
    void CutBackdrop();

    int meshCount = 0;
    int keptCount = 0;
    bool startsWithBackdrop = false;
    std::vector<Piece> pieces;
    std::vector<int> lastPieceOf; // of each batch
    std::vector<uint32_t> laidOut;
    bool outOfOrder = false;
};
