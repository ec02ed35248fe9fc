// The gift box that a caller hands over with rewards it has granted: the box flies to the middle, lands, opens and
// spreads its rewards; a tap sends them to their bars (or lets them vanish), and the bars refresh at the end.
//
// Its fly-out, the card packs, the border and the endings are in FlyRewardGiftBoxCollect.cpp.
#pragma once

#include "game/config/RewardConfig.h"
#include "game/ui/windows/BaseAlert.h"

class Animator;
class ButtonEx;
class CanvasGroup;
class Image;
class Skeleton;
class SingleReward;
class TextLabelEx;

class FlyRewardGiftBox final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/Reward/FlyRewardGiftBox";
    using CellsCallback = Callback<const std::vector<Ref<SingleReward>>&>;

    // `returnType` 2 goes on to the shop tab and 1 to the coin store. Without a box the window just closes.
    void ShowRewardLayer(Ref<Node> rewardBoxSpineObj, const RewardConfigSet& rewardConfigSet,
                         std::string rewardsBoxType, std::string_view boxResPath, int returnType, bool isNeedCloseBlack,
                         bool isRewardsDisappear, CellsCallback disappearEndCallback = {},
                         Callback<> closeCallback = {});
    const std::vector<Ref<SingleReward>>& GetSingleRewards() const { return singleRewardList; }
    void ShowBlackBgImg();
    void OnTapBtnClick();

    // Three wide, 300 apart, centred on `posY`; every cell starts almost on the box.
    static void GetRewardsPos(int n, float posY, std::vector<Vec2>& starts, std::vector<Vec2>& ends);
    // Higher priority values first, so that the cells, made from the end, put the lowest first.
    static void SortRewards(RewardConfigSet& rewards);
    // The landing height, and where the title and the tap text stand, on a screen of this height.
    struct Layout {
        float posY;
        float titleY;
        float tapY;
    };
    static Layout LayoutFor(int designHeight);
    // Where the flying box stands at `u` of its flight from `start` to the apex: the sign-in's, the decoration's and
    // the level cup's boxes arc over towards their landing height `land`, the others dip on a plain bend.
    static Vec3 FlightPoint(std::string_view kind, Vec3 start, Vec3 land, float u);

    bool isOpenGiftNeedClick = false;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void SetUIPosition();
    void PreLoadAssets();
    Routine FlyRewardBoxAni();
    Routine OpenRewardBoxAni();
    void GetRewards();
    void ShowRewards();
    void ShowBoxRewards(Ref<SingleReward> cell, int index);
    void ShowTapToContinueText();
    void HideTapToContinueText();

    // Collecting and closing.
    void FlyItems();
    void ChooseBranch();
    void HideSelfUiBeforeProfileBorderAlert();
    Routine FlyItems_IEnumerator();
    Routine FlyItemsWithDisappear_IEnumerator();
    Routine FlyProfileItems_IEnumerator();
    Routine RunFlyGiftBoxStandardFadeThenDelayedClose_IEnumerator();
    Routine RunFlyGiftBoxProfileDisappearEnd_IEnumerator();
    void PlayOpenCardPackAnim();
    void ShowProfileBorderAfterCardPack();
    void ReleaseBlackBg(bool onlyWhenPopped);
    void FadeLayer();
    void FinishA();
    void FinishB();
    void SetForbidClickForMerge6StageRewardIfNeeded();
    Callback<> AfterFlight() const;

    Ref<Image> blackBgImg;
    Ref<Node> rewardBoxLayer;
    Ref<Node> giftBoxMask;
    Ref<ButtonEx> getRewardBtn;
    Ref<Node> title;
    Ref<TextLabelEx> tapToContinueTxt;
    Ref<Animator> tapToContinueAnimator;

    Ref<Node> rewardBoxObj;
    Ref<Skeleton> rewardBoxSpineAni;
    RewardConfigSet rewardConfigSet;
    std::vector<Ref<SingleReward>> singleRewardList;
    bool isOpening = false;
    bool isOpened = false;
    bool isClicked = false;
    std::string rewardsBoxType;
    int rewardReturnType = -1;
    Ref<Node> boxBgEffect;
    Ref<CanvasGroup> boxBgCanvasGroup;
    std::string boxBgEffectPath;
    Ref<Node> boxArriveEffect;
    std::string boxArriveEffectPath;
    Ref<Node> boxExploreEffect;
    std::string boxExploreEffectPath;
    Vec3 startPos{0};
    float posY = 370;
    Vec3 endPos{0};
    std::vector<Vec2> startPosList, endPosList;
    bool haveCardPack = false;
    bool isNeedCloseBlackBg = false;
    bool isHaveProfileItem = false;
    Ref<SingleReward> profileItemReward;
    float _posY = 150;
    bool isRewardsDisappear = false;
    CellsCallback disappearEndCallback;
    Callback<> closeCallback;
    int initRewardCount = 0;
    bool flightDone = false;

    COMPONENT(FlyRewardGiftBox, BaseAlert);
};
