// The digging board's list of the stages that the gems fill. The pass has the merge boards' pass window
// (MergePassAlert.h).
#pragma once

#include "game/events/merge/MergePassAlert.h"
#include "game/ui/windows/BaseAlert.h"

class TextLabelEx;
class OneRewardTip;
class ScrollView;

// One stage: the progress it needs, what it grants and whether it is done.
class Merge5StageCell final : public Component {
public:
    Ref<TextLabelEx> stageText;
    Ref<TextLabelEx> needText;
    Ref<Node> rewardsRoot;
    Ref<OneRewardTip> rewardPrefab;
    Ref<Node> doneObj;
    Ref<Node> doneBg;
    Ref<Node> currentObj;

    // The stage with its rewards: ticked and on its done background once complete, lit while it is being filled.
    void Init(int stage, bool allDone);

    COMPONENT(Merge5StageCell, Component);
};

class Merge5StageAlert final : public BaseAlert {
public:
    Ref<Node> list;
    Ref<Merge5StageCell> cellPrefab;
    Ref<Merge5StageCell> lastStageRow;
    Ref<Node> extraProgress;
    Ref<ScrollView> scroll;

    // The list stops this far up, and springs back there after a drag beyond it.
    static constexpr float kHighestScroll = 0.65f;

    static void Open();
    void Build();
    void OnClose();
    void OnEndDrag();
    void OnEscape() override { OnClose(); }

private:
    COMPONENT(Merge5StageAlert, BaseAlert);
};
