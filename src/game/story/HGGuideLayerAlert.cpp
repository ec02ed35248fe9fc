#include "game/story/HGGuideLayerAlert.h"

#include "game/core/ObserverMgr.h"

FIELDS(HGGuideLayerAlert, REQUIRED(guideRoot), REQUIRED(finger));

void HGGuideLayerAlert::OnStart() {
    BaseAlert::OnStart();
    ObserverMgr::addObserver("HelpGame_HideGuideAlert", {this, &HGGuideLayerAlert::OnHideGuide});
}

void HGGuideLayerAlert::SetGuideLayerData(Ref<Node> guideBtn, HelpGameGuideStep guideStep) {
    step = guideStep;
    if (!guideBtn) return;
    lifted = guideBtn;
    oldParent = guideBtn->Parent();
    oldSiblingIndex = guideBtn->SiblingIndex();
    guideBtn->SetParent(guideRoot, true);
    finger->SetPosition(guideBtn->Position());
    finger->SetActive(true);
}

void HGGuideLayerAlert::PutBack() {
    if (!lifted || !oldParent) return;
    lifted->SetParent(oldParent, true);
    lifted->SetSiblingIndex(oldSiblingIndex);
    lifted = {};
}

void HGGuideLayerAlert::OnHideGuide() {
    PutBack();
    OnCloseBtn();
}

void HGGuideLayerAlert::OnDestroy() {
    ObserverMgr::RemoveObserver("HelpGame_HideGuideAlert", {this, &HGGuideLayerAlert::OnHideGuide});
    PutBack();
    BaseAlert::OnDestroy();
}
