/*
 * Keeps a graphic's mesh between frames and rebuilds it on demand. Setters only mark it dirty; the
 * next GetMesh builds the plain shape, lets the node's enabled effects change it in turn, and
 * raises the version that Draw hands on with it. Shadows and outlines are such effects, and append
 * tinted copies to the same mesh.
 */
#include "engine/render/Graphic.h"

FIELDS(Graphic, FIELD(raycastTarget));
FIELDS(MeshEffect);
FIELDS(DropShadow, FIELD(effectColor), FIELD(effectDistance));
FIELDS(DropOutline);

bool Graphic::Hits(Vec2 localPoint) const { return node->GetRect().Contains(localPoint); }

void Graphic::SetFixedSize(Vec2 size) {
    node->SetAnchors(node->AnchorMin(), node->AnchorMin());
    node->SetSizeDelta(size);
}

const Mesh& Graphic::GetMesh() {
    const Rect rect = node->GetRect();
    // Rectangle and colour are compared here, so a change to either rebuilds the mesh without a
    // call to SetMeshDirty.
    if (!meshDirty && rect == meshRect && color == meshColor) return mesh;
    meshDirty = false;
    ++meshVersion;
    meshRect = rect;
    meshColor = color;
    mesh.Clear();
    BuildMesh(mesh);
    for (const Ref<Component>& component : node->ComponentSpan()) {
        auto* effect = dynamic_cast<MeshEffect*>(&*component);
        if (effect && effect->Enabled() && !mesh.Empty()) effect->ModifyMesh(mesh);
    }
    return mesh;
}

void Graphic::Draw(Painter& painter) {
    // Fetched first, since GetMesh may raise meshVersion and the order in which arguments are
    // evaluated is not fixed.
    const Mesh& shown = GetMesh();
    painter.Draw(shown, meshVersion, placed);
}

void Graphic::PreferredSizeChanged() {
    if (onPreferredSizeChanged) onPreferredSizeChanged(*node);
}

void MeshEffect::SetMeshDirty() {
    if (const Ref<Graphic> graphic = node->GetComponent<Graphic>()) graphic->SetMeshDirty();
}

void DropShadow::SetEffectColor(Color value) {
    effectColor = {Math::Clamp01(value.r), Math::Clamp01(value.g), Math::Clamp01(value.b), Math::Clamp01(value.a)};
    SetMeshDirty();
}

void DropShadow::SetEffectDistance(Vec2 value) {
    effectDistance = value;
    SetMeshDirty();
}

void DropShadow::ModifyMesh(Mesh& mesh) { AddCopiesBehind(mesh, {effectDistance}); }

void DropShadow::AddCopiesBehind(Mesh& mesh, std::initializer_list<Vec2> offsets) const {
    // Counted before the loop, so that later offsets copy the original and not the earlier copies.
    const size_t vertexCount = mesh.vertices.size();
    const auto indexCount = std::ssize(mesh.indices);
    for (Vec2 offset : offsets) {
        const auto first = static_cast<uint32_t>(mesh.vertices.size());
        for (size_t i = 0; i < vertexCount; i++) {
            Vertex copy = mesh.vertices[i];
            copy.position += offset;
            // A vertex at alpha 0.5 with an effect alpha of 0.5 gives 0.25, so the copies fade
            // with their graphic.
            copy.color = effectColor.WithAlpha(effectColor.a * copy.color.a);
            mesh.vertices.push_back(copy);
        }
        for (int i = 0; i < indexCount; i++) mesh.indices.push_back(first + mesh.indices[i]);
    }
    // Triangles draw in index order, so the original's go last, on top: a quad's 6 indices with
    // four copies become 30, the original in the last 6.
    std::rotate(mesh.indices.begin(), mesh.indices.begin() + indexCount, mesh.indices.end());
}

void DropOutline::ModifyMesh(Mesh& mesh) {
    const Vec2 across(effectDistance.x, -effectDistance.y);
    AddCopiesBehind(mesh, {effectDistance, across, -across, -effectDistance});
}
