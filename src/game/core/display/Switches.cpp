/*
 * Applies switches to images, nodes and components. The window watcher polls on a timer; the
 * others decide once, in OnCreate.
 */
#include "game/core/display/Switches.h"

#include "engine/render/Image.h"
#include "engine/scene/Scenes.h"
#include "game/core/DeviceU.h"
#include "game/core/QVConst.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(ABTestReplaceImageSprite, FIELD(_abTestGroup), FIELD(_replaceSprite), FIELD(_setNativeSize));
FIELDS(HighDeviceShow, FIELD(child));
FIELDS(LowDisable, FIELD(behaviour));
FIELDS(DevActive, FIELD(go), FIELD(go2), FIELD(go3));
FIELDS(ShowWithoutUIAlert1, FIELD(target), FIELD(frequence));

void ABTestReplaceImageSprite::OnCreate() {
    const Ref<Image> image = node->GetComponent<Image>();
    if (!image || !_replaceSprite || !GameMgr::IsInABTest(_abTestGroup)) return;
    image->SetSprite(_replaceSprite);
    if (_setNativeSize) image->SetNativeSize();
}

void HighDeviceShow::OnCreate() {
    if (child) child->SetActive(DeviceU::IsHighDevice());
}

void LowDisable::OnCreate() {
    if (behaviour && DeviceU::IsLowDevice()) behaviour->SetEnabled(false);
}

void DevActive::OnCreate() {
    // This setting is program-wide, and nothing in this component puts it back.
    QVConst::kDebugMode = 0;
    for (const Ref<Node>& tool : {go, go2, go3})
        if (tool) tool->SetActive(true);
    Scenes::KeepAcrossScenes(node);
}

void ShowWithoutUIAlert1::OnUpdate() {
    if (!target) return;
    t += Time::Delta();
    if (t <= frequence) return;
    t = 0;
    Check();
}

void ShowWithoutUIAlert1::Check() {
    const bool hasWindow = UIMgr::Instance()->HasAlert1("");
    // The target is out of step when its active state equals hasWindow. Only then does the count
    // rise, and a check that finds it in step does not reset it. The check in OnStart can be the
    // first, so with a frequence of 1 the change comes about a second later.
    if (!target || target->ActiveSelf() != hasWindow || ++times <= 1) return;
    times = 0;
    target->SetActive(!hasWindow);
}
