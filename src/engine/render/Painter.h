// What a Drawable hands its meshes to. The painter places them on the screen, applies the drawable's
// material and whatever it inherits (group alpha, tint, masks), and batches them.
#pragma once

#include <array>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

enum class MeshSpace { Local, World };

struct SentMesh;

struct PaintOptions {
    Color tint{1, 1, 1, 1};
    MeshSpace space = MeshSpace::Local;
    Blend blend = Blend::Normal; // additive when either this or the material says so
};

// A mesh as it was last placed on the screen, kept by its drawable: while neither the mesh (its version) nor anything
// that places it has changed, the painter sends these triangles again instead of placing the mesh anew.
struct PaintMemo {
    bool kept = false;
    uint32_t meshVersion = 0;
    std::array<float, 13> placing{};
    const void* material = nullptr;
    Triangles shape;
    std::shared_ptr<SentMesh> sent; // what the draw list made of the shape, once sent again
};

class Painter {
public:
    // The mesh is consumed inside the call, so it may be refilled at once.
    virtual void Draw(const Mesh& mesh, const PaintOptions& options = {}) = 0;
    // The same, with the default options, for a mesh that changes only with its version.
    virtual void Draw(const Mesh& mesh, uint32_t meshVersion, PaintMemo& memo) {
        memo.kept = false;
        Draw(mesh);
    }
    // An empty mesh for the caller to fill and draw, for drawables that change every frame.
    virtual Mesh& Scratch() = 0;

protected:
    ~Painter() = default;
};
