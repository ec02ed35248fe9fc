// Components that change how the label on their node is drawn.
#pragma once

#include "engine/render/Graphic.h"

// One vertical gradient over the whole text, in place of its colour. Outlines keep theirs.
class Text_Gradient : public MeshEffect {
public:
    void SetColors(Color top, Color bottom);
    void ModifyMesh(Mesh& mesh) override;

protected:
    Color topColor;
    Color bottomColor;
    // Whether the gradient fades with the graphic's own colour.
    bool multiGraphicAlpha = false;

    COMPONENT(Text_Gradient, MeshEffect);
};

class Text_Gradient_Default final : public Text_Gradient {
public:
    Text_Gradient_Default();

    COMPONENT(Text_Gradient_Default, Text_Gradient);
};

// Bends a title over an arch. Disabled, it leaves the text straight.
class CurvedLabelText final : public MeshEffect {
public:
    void ModifyMesh(Mesh& mesh) override;

private:
    // Negative for a smile.
    float radius = 2000;

    COMPONENT(CurvedLabelText, MeshEffect);
};

// Gives the label a material of its own that carries stencil values.
class TextStencil final : public Component {
public:
    static constexpr int kCompareAlways = 8;
    static constexpr int kOperationKeep = 0;

    void ApplyStencil();
    void ApplyStencilToMaterial(const Material& material) const;
    void RestoreOriginal();
    void SetStencil(int stencilId, int compare) { SetStencilWithOperation(stencilId, compare, stencilOp); }
    void SetStencilWithOperation(int stencilId, int compare, int operation);

protected:
    void OnStart() override;

private:
    int stencilRef = 0;
    int stencilComp = kCompareAlways;
    int stencilOp = kOperationKeep;
    int stencilWriteMask = 255;
    int stencilReadMask = 255;
    int colorMask = 15;
    bool applyOnStart = true;
    std::optional<Material> originalMaterial;

    COMPONENT(TextStencil, Component);
};
