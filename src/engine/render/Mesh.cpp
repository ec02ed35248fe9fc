/*
 * Gathers triangles whose vertices each name a slot in the mesh's own texture list. Choosing a
 * texture sets the current slot and adding a vertex stamps it, so the texture has to be chosen
 * before its vertices are added.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <stdexcept>

// Goes by the indices, so that vertices no triangle uses any more, as cutting leaves behind, do
// not widen the result.
Rect Triangles::BoundsOf(Vec2 Vertex::* member) const {
    if (indices.empty()) return {0, 0, 0, 0};
    const Vertex* all = vertices.data();
    Vec2 min = vertices[indices[0]].*member;
    Vec2 max = min;
    for (uint32_t index : indices) {
        const Vec2& point = all[index].*member;
        if (point.x < min.x) min.x = point.x;
        if (point.x > max.x) max.x = point.x;
        if (point.y < min.y) min.y = point.y;
        if (point.y > max.y) max.y = point.y;
    }
    return Rect::FromCorners(min, max);
}

void Mesh::Clear() {
    vertices.clear();
    indices.clear();
    textures.clear();
    current = -1;
}

void Mesh::UseTexture(const std::shared_ptr<Texture>& texture) {
    // Plain colour is drawn with the white texture, so it too takes up a slot.
    const std::shared_ptr<Texture>& wanted = texture ? texture : Texture::White();
    const auto found = std::find(textures.begin(), textures.end(), wanted);
    if (found == textures.end() && textures.size() == kMaxTextures)
        throw std::length_error("Too many textures in a mesh");
    // For a new texture this is the old size, the very slot that the next line fills. It must be
    // worked out first, since growing the list may invalidate the iterator.
    current = static_cast<int>(found - textures.begin());
    if (found == textures.end()) textures.push_back(wanted);
}

int Mesh::AddVertex(const Vertex& vertex) {
    if (current < 0) UseTexture(nullptr);
    vertices.push_back(vertex);
    vertices.back().texture = static_cast<uint8_t>(current);
    return static_cast<int>(vertices.size()) - 1;
}

void Mesh::AddTriangle(int a, int b, int c) {
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
}

void Mesh::AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    const int first = AddVertex(a);
    AddVertex(b);
    AddVertex(c);
    AddVertex(d);
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first + 2, first + 3, first);
}

void Mesh::AddQuad(Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, Color color) {
    AddQuad({p0, uv0, color}, {{p0.x, p1.y}, {uv0.x, uv1.y}, color}, {p1, uv1, color},
            {{p1.x, p0.y}, {uv1.x, uv0.y}, color});
}

void Mesh::Append(const Mesh& other, const Mat4& transform) {
    const auto first = static_cast<uint32_t>(vertices.size());
    for (Vertex vertex : other.vertices) {
        UseTexture(other.textures.at(vertex.texture));
        vertex.position = Vec2(transform * Vec4(vertex.position, 0, 1));
        AddVertex(vertex);
    }
    // Indices shift by the vertices already here: after 4 of them, the other mesh's index 2
    // becomes 6.
    for (uint32_t index : other.indices) indices.push_back(first + index);
}
