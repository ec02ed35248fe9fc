/*
 * Changes how a text is drawn without touching its words. Text_Gradient and CurvedLabelText
 * rewrite the vertices in ModifyMesh, one their colours and the other their positions. TextStencil
 * swaps the label's material for a copy with stencil values, and keeps the first material to copy
 * from and to put back.
 */
#include "game/ui/text/TextEffects.h"

#include "engine/text/Label.h"

#include <span>

FIELDS(Text_Gradient, FIELD(topColor), FIELD(bottomColor), FIELD(multiGraphicAlpha));
FIELDS(Text_Gradient_Default);
FIELDS(CurvedLabelText, FIELD(radius));
FIELDS(TextStencil, FIELD(stencilRef), FIELD(stencilComp), FIELD(stencilOp), FIELD(stencilWriteMask),
       FIELD(stencilReadMask), FIELD(colorMask), FIELD(applyOnStart));

void Text_Gradient::SetColors(Color top, Color bottom) {
    topColor = top;
    bottomColor = bottom;
    // The colours reach the vertices only when the mesh is built again.
    SetMeshDirty();
}

void Text_Gradient::ModifyMesh(Mesh& mesh) {
    const Ref<Graphic> graphic = node->GetComponent<Graphic>();
    const Ref<Label> label = graphic.As<Label>();
    // In a label's mesh the vertices before the first face keep their own colours; for another
    // graphic the gradient covers them all.
    const std::span<Vertex> faces = std::span(mesh.vertices).subspan(label ? label->FirstFaceVertex() : 0);
    if (faces.empty()) return;

    // The range is that of the whole mesh, so several lines share one gradient. Between heights 0
    // and 40, a vertex at 10 is a quarter of the way from bottomColor to topColor.
    const auto [lowest, highest] =
        std::ranges::minmax(faces, {}, [](const Vertex& vertex) { return vertex.position.y; });
    // The gradient replaces the vertex colours, so the graphic's alpha has to be multiplied in
    // again.
    const Color fade = Color::White().WithAlpha(multiGraphicAlpha ? graphic->Alpha() : 1);
    for (Vertex& vertex : faces)
        vertex.color = Math::Lerp(bottomColor, topColor,
                                  Math::InverseLerp(lowest.position.y, highest.position.y, vertex.position.y)) *
                       fade;
}

Text_Gradient_Default::Text_Gradient_Default() {
    topColor = Color::Bytes(255, 255, 240);
    bottomColor = Color::Bytes(255, 250, 210);
}

void CurvedLabelText::ModifyMesh(Mesh& mesh) {
    // A radius of 0 leaves the text straight, and would be divided by below.
    if (radius == 0) return;
    // The circle's centre lies below the text for a positive radius, which arches it, and above
    // for a negative one, which makes it sag.
    const Vec2 hub = node->GetRect().Center() - Vec2(0, radius);
    // The middle rises as far as the ends sink.
    const Vec2 lift(0, radius * (1 - std::cos(mesh.Bounds().width / 2 / radius)) / 2);
    for (Vertex& vertex : mesh.vertices) {
        const Vec2 arm = vertex.position - hub;
        // The distance along the line becomes distance along the arc. With a radius of 200, a
        // vertex 100 to the right at the rect's middle height turns by 0.5 radians: before the
        // lift it lands about 96 to the right and 24 lower.
        const float angle = arm.x / radius;
        vertex.position = hub + lift + Vec2(std::sin(angle), std::cos(angle)) * arm.y;
    }
}

void TextStencil::OnStart() {
    if (applyOnStart) ApplyStencil();
}

void TextStencil::ApplyStencil() {
    const Ref<Label> label = node->GetComponent<Label>();
    if (!label) return;
    // Kept from the first call only, so that applying again starts from the label's own material
    // and not from a copy made here.
    if (!originalMaterial) originalMaterial = label->GetMaterial();
    // The values go into a copy, so that other users of the original do not change with it. A
    // label that had no material gets a new one.
    const Material modifiedMaterial = *originalMaterial ? originalMaterial->Copy() : Material(Shading::Standard);
    ApplyStencilToMaterial(modifiedMaterial);
    label->SetMaterial(modifiedMaterial);
}

void TextStencil::ApplyStencilToMaterial(const Material& material) const {
    material->SetInt("_Stencil", stencilRef);
    material->SetInt("_StencilComp", stencilComp);
    material->SetInt("_StencilOp", stencilOp);
    material->SetInt("_StencilWriteMask", stencilWriteMask);
    material->SetInt("_StencilReadMask", stencilReadMask);
    material->SetInt("_ColorMask", colorMask);
}

void TextStencil::RestoreOriginal() {
    const Ref<Label> label = node->GetComponent<Label>();
    // Does nothing before the first ApplyStencil. The original stays remembered, so the stencil
    // can be applied again.
    if (label && originalMaterial) label->SetMaterial(*originalMaterial);
}

void TextStencil::SetStencilWithOperation(int stencilId, int compare, int operation) {
    stencilRef = stencilId;
    stencilComp = compare;
    stencilOp = operation;
    ApplyStencil();
}
