// What the windows of both gift chains share: the board whose chain they show, the mask while a cell is taken, the
// count-down and the reward tip, and their closing. A chain's own window lays out and moves its cells.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Routine.h"
#include "game/core/kinds/ActivityType.h"
#include "game/ui/windows/BaseAlert.h"

#include <string>
#include <vector>

class ButtonEx;
class RewardBoxContentTip;
class ResQueue;
class Text_Time;

class ChainWindow : public BaseAlert, public IActivityAlert, public IActivityAutoPopAlert {
public:
    Ref<ButtonEx> closeBtn;
    Ref<Text_Time> cdTxt;
    Ref<RewardBoxContentTip> rewardTip;
    Ref<Node> Mask;
    std::vector<Vec3> cellPosList;
    int curRewardIdx = 0;

    float openBlackMaskAlphaValue() const override { return 0.9f; }
    void OnCloseBtn() override;
    void OnEscape() override;
    // A cell's grant has begun: nothing else may be pressed until the chain has moved on.
    void ClickBuyBtn();
    // The taken cell has played: the chain moves on.
    void ShowNext();

    ActivityType Board() const { return board; }

protected:
    void OnStart() override;
    void OnDestroy() override;
    virtual Routine ShowNextRewards() = 0;
    // Starts loading the pictures (and templates) a chain's window needs, into the queue when there is one.
    static void LoadSprites(const std::vector<std::string>& paths, ResQueue* queue);
    static void LoadTemplates(const std::vector<std::string>& paths, ResQueue* queue);

    ActivityType board = ActivityType::Merge;

    COMPONENT(ChainWindow, BaseAlert);
};
