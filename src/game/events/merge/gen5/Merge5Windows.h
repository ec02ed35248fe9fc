// The digging board's list of the stages that the gems fill. The pass has the merge boards' pass window
// (MergePassAlert.h).
#pragma once

#include "game/events/merge/MergePassAlert.h"
#include "game/ui/windows/BaseAlert.h"

class TextLabelEx;
class OneRewardTip;

// One stage: the progress it needs, what it grants and whether it is done.
class Merge5StageCell final : public Component {
public:
    Ref<TextLabelEx> stageText;
    Ref<TextLabelEx> needText;
    Ref<Node> rewardsRoot;
    Ref<OneRewardTip> rewardPrefab;
    Ref<Node> doneObj;
    Ref<Node> currentObj;

    COMPONENT(Merge5StageCell, Component);
};

class Merge5StageAlert final : public BaseAlert {
public:
    Ref<Node> list;
    Ref<Merge5StageCell> cellPrefab;

    static void Open();
    void Build();
    void OnClose();
    void OnEscape() override { OnClose(); }

private:
    COMPONENT(Merge5StageAlert, BaseAlert);
};
