// The bar of a room's tasks: how many are done, with a mark between each two and a label "done/total".
#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

class TextLabelEx;

class HGProgressUI final : public Component {
public:
    Ref<Node> progress; // the fill; its width is the progress shown
    Ref<TextLabelEx> rateText;
    float fillWidth = 580;
    Ref<Node> SplitContent;

    void refreshProgress(bool needAnimation, int finishCount);
    void InitSplits();
    void Reset();
    void ShowSceneProgress(int sceneId);
    void RefreshProgressText(int sceneId);
    float getProgressFillLength(int decorationCount) const;
    // Where a light that flies into the bar ends: a quarter of a task beyond the fill, a little above it.
    Vec3 GetNextPorgressPoint() const;

private:
    void OnEnable() override;
    void SetFill(float width);
    void OnFill(float width);

    Ref<Node> SplitItemGo;
    float headOffsetlen = 0;
    float duration = 0.5f;
    int curSceneId = -1;
    Tween _tweenCore;
    std::vector<Ref<Node>> splits;
    float _willEndFillAmount = 0;

    COMPONENT(HGProgressUI, Component);
};
