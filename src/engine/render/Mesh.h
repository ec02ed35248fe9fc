// Textured, coloured triangles in a node's local space. Clearing keeps the memory, so a mesh that is
// refilled every frame allocates nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

struct Vertex {
    Vec2 position{0};
    Vec2 uv{0}; // v runs upwards
    Color color{1, 1, 1, 1};
    // For distance-field textures: the field value where the shape ends, and how far it is blurred.
    float edge = 0.5f;
    float softness = 0;
    uint8_t texture = 0; // index into Mesh::textures; set by Mesh::AddVertex
};

struct Triangles {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    bool Empty() const { return indices.empty(); }
    Rect Bounds() const { return BoundsOf(&Vertex::position); }
    Rect UvBounds() const { return BoundsOf(&Vertex::uv); }

private:
    Rect BoundsOf(Vec2 Vertex::* member) const;
};

class Mesh : public Triangles {
public:
    static constexpr int kMaxTextures = 8;

    std::vector<std::shared_ptr<Texture>> textures;

    void Clear();

    // The texture of the vertices added from now on. None, as after Clear, draws plain colour.
    void UseTexture(const std::shared_ptr<Texture>& texture);
    // Returns the vertex's index.
    int AddVertex(const Vertex& vertex);
    void AddTriangle(int a, int b, int c);
    // Corners in order round the quad.
    void AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
    // An upright quad, with vertices (p0.x, p0.y), (p0.x, p1.y), (p1.x, p1.y), (p1.x, p0.y).
    void AddQuad(Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, Color color);
    // Adds another mesh, moved by a matrix.
    void Append(const Mesh& other, const Mat4& transform);

private:
    int current = -1;
};
