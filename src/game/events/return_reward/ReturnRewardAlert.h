// The welcome back: a player who returns after a long absence is granted the absence's rewards as the window opens,
// sees them in a grid under fireworks, and a tap sends them to the bars.
#pragma once

#include "engine/scene/Routine.h"
#include "game/config/RewardConfig.h"
#include "game/ui/windows/BaseAlert.h"

#include <vector>

class Animator;
class ButtonEx;
class SingleReward;
class TextLabelEx;

class ReturnRewardAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/ReturnReward/ReturnRewardAlert";

    Ref<TextLabelEx> title, desc, tapToContinueTxt;
    Ref<ButtonEx> getRewardBtn;
    Ref<Node> rewardsTrans;
    Ref<Animator> tapToContinueAnimator;
    Ref<Node> fireworkBig, fireworkSmall; // templates of the big firework and of the waves'
    Ref<Node> P1;
    std::vector<Ref<Node>> P2Arr, P3Arr;

    // Coins, lives, timed pre-level boosters, then the rest, each by item id.
    static void SortRewards(std::vector<RewardConfig>& rewards);
    // Where each of n rewards starts and ends in an area of that height: rows of three, the last one centred.
    static void GridPositions(int n, float areaHeight, std::vector<Vec2>& starts, std::vector<Vec2>& ends);
    bool IsClicked() const { return isClicked; }
    void OnGetReward();
    // The back key goes on as the tap does: the rewards fly to their bars and the home screen's pop-ups go on.
    void OnEscape() override { OnGetReward(); }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Routine Intro();
    Routine Fireworks();
    Routine FlyAway();
    void ShowReward(size_t index);
    void Burst(const Ref<Node>& source, const Ref<Node>& at, bool sound);

    std::vector<Vec2> startPosList, endPosList;
    RewardConfigSet rewardConfigSet;
    std::vector<Ref<SingleReward>> singleRewardList;
    bool isClicked = false;
    COMPONENT(ReturnRewardAlert, BaseAlert);
};
