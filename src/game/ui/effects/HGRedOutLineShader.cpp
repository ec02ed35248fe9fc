/*
 * Loads the outline material when enabled, gives a private copy of it to the node's image and
 * skeleton, and changes the copy's alpha to make it pulse. The pulse runs in OnUpdate once
 * ShowRedLight has been called.
 */
#include "game/ui/effects/HGRedOutLineShader.h"

#include "engine/animation/Skeleton.h"
#include "engine/core/Lists.h"
#include "engine/render/Image.h"
#include "game/resources/ResU.h"

FIELDS(HGRedOutLineShader, FIELD(alpha), FIELD(timeSacle), HANDLER(ShowRedLight));

namespace {

constexpr const char* kOutlineMaterialPath = "Assets/Res/Effects/Shader/RedOutLine/OutterGlow";
constexpr float kStrongestGlow = 0.2f;

}

void HGRedOutLineShader::OnEnable() {
    LoadOutlineFor(node->GetComponent<Image>());
    LoadOutlineFor(node->GetComponent<Skeleton>());
}

void HGRedOutLineShader::LoadOutlineFor(Ref<Drawable> drawable) {
    if (!drawable) return;
    materialPath = kOutlineMaterialPath;
    const auto loaded = [self = Ref(this), drawable](const std::string& path,
                                                     const std::shared_ptr<MaterialData>& shared) {
        // The component or the drawable may be gone when the load ends; the material is then
        // released at once.
        if (self && drawable && shared)
            self->Outline(drawable, shared);
        else
            ResU::UnloadAsset(path);
    };
    ResU::LoadAsset<MaterialData>(materialPath, Unowned(loaded));
}

void HGRedOutLineShader::Outline(Ref<Drawable> drawable, const Material& shared) {
    if (const Ref<Image> image = drawable.As<Image>()) image->SetNativeSize();
    // One copy serves both drawables, so a single SetColor moves them together and the shared
    // asset keeps its colour.
    if (!material) material = shared.Copy();
    drawable->SetMaterial(material);
    Lists::AddUnique(outlined, drawable);
    // Outlining switches the pulse off, so ShowRedLight has to come after it.
    isShowRedLight = false;
    SetGlow(0);
}

void HGRedOutLineShader::ShowRedLight() {
    isShowRedLight = true;
    SetGlow(0);
}

void HGRedOutLineShader::OnUpdate() {
    if (!isShowRedLight || Time::FrameCount() % std::max(timeSacle, 1) != 0) return;
    // The sign of alpha is the pulse's direction. With a step of 0.06 the glow goes 0, 0.06, 0.12,
    // 0.18, 0.24, then turns back to 0.18.
    if (materialAlpha > kStrongestGlow || materialAlpha < 0) alpha = -alpha;
    SetGlow(materialAlpha + alpha);
}

void HGRedOutLineShader::SetGlow(float value) {
    materialAlpha = value;
    if (material) material->SetColor("_Color", {1, 0, 0, materialAlpha});
}

void HGRedOutLineShader::OnDestroy() {
    if (!materialPath.empty()) ResU::UnloadAsset(std::exchange(materialPath, {}));
    for (const Ref<Drawable>& drawable : outlined)
        if (drawable) drawable->SetMaterial(nullptr);
}
