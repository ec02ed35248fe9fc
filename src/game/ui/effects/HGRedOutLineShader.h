// A slowly pulsing red outline round the image or skeleton of a decoration.
#pragma once

#include "engine/render/Drawable.h"

class HGRedOutLineShader : public Component {
public:
    void ShowRedLight();

    float alpha = 0.05f; // the pulse's step
    int timeSacle = 6;   // frames between steps

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnUpdate() override;
    void LoadOutlineFor(Ref<Drawable> drawable);
    void Outline(Ref<Drawable> drawable, const Material& shared);
    void SetGlow(float value);

    std::vector<Ref<Drawable>> outlined;
    Material material; // its own copy
    bool isShowRedLight = false;
    float materialAlpha = 0;
    std::string materialPath;

    COMPONENT(HGRedOutLineShader, Component);
};
