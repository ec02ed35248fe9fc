/*
 * Switches the node's graphic between the grey material and none of its own, loading the grey one
 * on creation unless it is already set.
 */
#include "game/core/display/GreyShow.h"

#include "engine/render/Graphic.h"
#include "game/resources/ResU.h"

FIELDS(GreyShow, FIELD(GreyMat));

namespace {

constexpr const char* kGreyMaterialPath = "Assets/Res/Materials/UIGray_ETC1";

}

void GreyShow::OnCreate() {
    if (GreyMat) return;
    // The component may be gone when the load finishes; the asset is then released again.
    const auto loaded = [self = Ref(this)](const std::string& path, const std::shared_ptr<MaterialData>& material) {
        if (!self || !material) return ResU::UnloadAsset(path);
        self->GreyMat = material;
        // The component is usually added and asked for grey in one go, ahead of the load.
        if (self->isGrey) self->ShowGrey();
    };
    ResU::LoadAsset<MaterialData>(kGreyMaterialPath, Unowned(loaded));
}

void GreyShow::OnDestroy() {
    ResU::UnloadAsset(kGreyMaterialPath);
    RemoveGrey();
}

void GreyShow::SetGrey(bool grey) {
    // Remembered even while GreyMat is empty, so the load callback can apply it later.
    isGrey = grey;
    if (const Ref<Graphic> ui = node->GetComponent<Graphic>()) ui->SetMaterial(grey ? GreyMat : nullptr);
}
