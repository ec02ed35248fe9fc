// A reward layer that lays a granted set out in a grid under a title and a line, then flies it home on a tap (or
// opens its card packs first). The events' layers differ only in their titles, their entrances and their exits; the
// grid, its place on the screen, the tap and the closing are this one mechanism. It only shows: the caller has
// granted everything.
#pragma once

#include "game/config/RewardConfig.h"
#include "game/ui/windows/BaseAlert.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Animator;
class ButtonEx;
class CanvasGroup;
class SingleReward;
class TextLabelEx;
enum class SingleRewardType : int;

class FlyRewardGridLayer : public BaseAlert {
public:
    // The top edge of the reward layer, the title's, the description's and the tap text's heights, and the layer's
    // scale, for n rewards on a screen of this height; nothing where the template's places stand.
    struct Layout {
        float layerRaise = 0;
        float titleY = 0;
        float descY = 0;
        float tapY = 0;
        float layerScale = 1;
    };
    static std::optional<Layout> LayoutFor(int n, int designHeight, float banner);
    // Higher priorities first: the cells, made from the end, put the lowest first.
    static void SortRewards(RewardConfigSet& rewards);

    virtual void OnTapBtnClick();
    void CloseView(bool isFly);
    const std::vector<Ref<SingleReward>>& Cells() const { return *singleRewardList; }

protected:
    void OnStart() override;
    void OnDestroy() override;

    // Places the grid, the title, the tap text and, where `withDescription`, the line for the set's size.
    void SetUIPosition(bool withDescription);
    // Where the grid rose for the banner into the title's or the description's lines, it comes down below them. The
    // routines that show the cells call it once the texts are set (waiting for the cells does).
    void KeepGridBelowTheTexts();
    std::optional<float> TopOfTheTapText() const;
    // Makes a cell of the set's type for every reward, small and hidden at its start; they arrive one by one.
    void GetRewards(SingleRewardType type);
    // Waits, five seconds at most, until every cell has arrived; then the grid keeps below the texts.
    Routine AwaitCells();
    // The tap: once, a quarter of a second later the packs open or the cells leave by `leave`.
    void CollectOnce(std::function<Routine()> leave);
    virtual void PlayOpenCardPackAnim() = 0;
    virtual Routine FlyOutRoutine() = 0;
    void ShowTapToContinueText();
    void HideTapToContinueText();

    Ref<Node> rewardBoxLayer;
    Ref<ButtonEx> getRewardBtn;
    Ref<TextLabelEx> title;
    Ref<TextLabelEx> descTxt;
    Ref<TextLabelEx> tapToContinueTxt;
    Ref<Animator> tapToContinueAnimator;
    Ref<Node> bgEffect;
    Ref<CanvasGroup> bgCanvasGroup;

    std::optional<RewardConfigSet> rewardConfigSet;
    float gridBannerRaise = 0; // what the grid rose for the banner where the texts keep their places
    std::shared_ptr<std::vector<Ref<SingleReward>>> singleRewardList =
        std::make_shared<std::vector<Ref<SingleReward>>>();
    bool isClicked = false;
    std::vector<Vec2> startPosList, endPosList;
    Callback<> closeCallback;
    bool isNeedFly = true;
    int initRewardCount = 0;

    COMPONENT(FlyRewardGridLayer, BaseAlert);
};
