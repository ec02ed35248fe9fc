// The painter of a frame: takes meshes to the screen, cuts them by fills and masks, and adds them to a draw list.
#pragma once

#include <array>

#include "engine/render/DrawList.h"
#include "engine/render/MeshCut.h"
#include "engine/render/Painter.h"

// A 2D transform: a point maps to x * right + y * up + origin.
struct Affine {
    Vec2 right{1, 0};
    Vec2 up{0, 1};
    Vec2 origin{0};

    Vec2 operator()(const Vec2& p) const {
        return {right.x * p.x + up.x * p.y + origin.x, right.y * p.x + up.y * p.y + origin.y};
    }
    // The point that maps to `p`; none when the transform has collapsed.
    std::optional<Vec2> Inverse(Vec2 p) const;
};

// A convex piece of a mask, on the screen.
struct MaskCell {
    std::array<HalfPlane, 4> sides;
    std::array<float, 4> softness{}; // pixels, for each side
    int sideCount = 0;
    Rect bounds;
    MaskSample sample; // without a texture the cell is opaque

    // With three or four corners. A cell without area contains nothing.
    static MaskCell FromCorners(std::span<const Vec2> corners);
    static MaskCell FromRect(const Rect& rect, const Affine& toScreen, Vec2 softness = Vec2(0));
    // Adds a cell for each quad or lone triangle of a mesh.
    static void AddMesh(std::vector<MaskCell>& cells, const Mesh& mesh, const Affine& toScreen);

    bool Contains(Vec2 point) const;
};

// What the next meshes are drawn with.
struct PaintState {
    Affine localToScreen;
    Affine worldToScreen;
    Color tint{1, 1, 1, 1};
    float flash = 0;
    const MaterialData* material = nullptr;
    const MaterialProperties* properties = nullptr;
    // Only what lies in every one of these is drawn.
    std::vector<const MaskCell*> clips;
    // When masked, only what lies in any of these cells is drawn; or, inverted, what lies in none.
    bool masked = false;
    bool maskInverted = false;
    std::vector<const MaskCell*> maskCells;
};

class ScreenPainter final : public Painter {
public:
    explicit ScreenPainter(DrawList& list) : list(list) {}

    void Draw(const Mesh& mesh, const PaintOptions& options) override;
    void Draw(const Mesh& mesh, uint32_t meshVersion, PaintMemo& memo) override;
    Mesh& Scratch() override;

    // What one drawable sent between BeginTrace and EndTrace: how many meshes it sent as placed and kept, and how
    // many else, and the last kept one with its look.
    struct Trace {
        int keptCalls = 0;
        int otherCalls = 0;
        PaintMemo* memo = nullptr;
        const Mesh* mesh = nullptr;
        Look look;
    };
    void BeginTrace() { trace = {}; }
    Trace EndTrace() { return trace; }
    // Sends a kept mesh's placed triangles again, as the memo path sent them with that look.
    void SendAgain(PaintMemo& memo, const Mesh& mesh, const Look& look);

    PaintState state;

private:
    void Place(const Mesh& mesh, const PaintOptions& options);

    Look LookFor(const PaintOptions& options) const;
    bool HidesTheScreen(const Mesh& mesh, const Look& look) const;
    void CutByFill(const PropertyStack& values);
    void CutByWipe(const PropertyStack& values);
    bool PrepareShading(Look& look);
    void CutToRipple(const PropertyStack& values);
    void DrawInsideMask(const Mesh& mesh, const Look& look);
    void DrawOutsideMask(const Mesh& mesh, const Look& look);

    DrawList& list;
    // Where the shape that Draw adds is copied, for a mesh that may be sent again; cleared when it adds none.
    Triangles* remembering = nullptr;
    bool remembered = false;
    Trace trace;
    Mesh scratch;
    Triangles shape;
    Triangles piece;
    Triangles rest;
    Triangles offcut;
};
