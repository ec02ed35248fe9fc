// What a Drawable hands its meshes to. The painter places them on the screen, applies the drawable's
// material and whatever it inherits (group alpha, tint, masks), and batches them.
#pragma once

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

enum class MeshSpace { Local, World };

struct PaintOptions {
    Color tint{1, 1, 1, 1};
    MeshSpace space = MeshSpace::Local;
    Blend blend = Blend::Normal; // additive when either this or the material says so
};

class Painter {
public:
    // The mesh is consumed inside the call, so it may be refilled at once.
    virtual void Draw(const Mesh& mesh, const PaintOptions& options = {}) = 0;
    // An empty mesh for the caller to fill and draw, for drawables that change every frame.
    virtual Mesh& Scratch() = 0;

protected:
    ~Painter() = default;
};
