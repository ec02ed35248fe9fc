// The live events' reward box: it flies in on a curve of its event, opens (on a first tap, when asked) and spreads
// its rewards over the chest layouts; a tap collects them and the event hears that they have been collected.
//
// Collecting and closing are in FlyRewardGiftBoxAndOpenCollect.cpp.
#pragma once

#include "game/config/RewardConfig.h"
#include "game/core/kinds/ActivityType.h"
#include "game/ui/windows/BaseAlert.h"

class Animator;
class ButtonEx;
class Image;
class Skeleton;
class SingleReward;
class TextLabelEx;

class FlyRewardGiftBoxAndOpen final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/Reward/FlyRewardGiftBoxAndOpen";

    // Without a box the window just closes.
    void ShowRewardLayer(Ref<Node> rewardBoxSpineObj, const RewardConfigSet& rewardConfigSet, ActivityType type,
                         bool needClickOpen, Callback<> closeCallback = {}, bool isRewardsDisappear = false);
    // Before ShowRewardLayer. Each non-empty text shows its line.
    void SetTitle(std::string_view title1, std::string_view title2 = {});
    void SetProfileInfo1TextId(std::string textId) { profileInfo1TextId = std::move(textId); }
    void ShowBlackBgImg();
    void OnClickGetRewardBtn();

    // The tap text's height on a screen of this height.
    static float TapTextY(int designHeight, bool canShowBanner);
    // The bend of the box's flight from s to e, by the event that gives it.
    static Vec2 FlightBend(ActivityType type, Vec2 s, Vec2 e);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void SetUIPosition();
    Routine FlyRewardBoxAni();
    void OpenRewardBox();
    Routine GetRewards();
    void ShowRewards();
    void ShowTapToContinueText();
    void HideTapToContinueText();

    void FlyItems();
    void ChooseBranch();
    Routine FlyItems_IEnumerator();
    Routine FlyItemsWithDisappear_IEnumerator();
    Routine FlyProfileItems_IEnumerator();
    void PlayOpenCardPackAnim();
    void ShowProfileBorder();
    void Ending();
    // The notices of the event, then the caller's callback; for a layer that may have closed.
    Callback<> CloseStep() const;
    Callback<> LockStep() const;
    Callback<> AfterFlight() const;

    Ref<Image> blackBgImg;
    Ref<Node> rewardBoxLayer;
    Ref<Node> giftBoxMask;
    Ref<ButtonEx> getRewardBtn;
    Ref<TextLabelEx> tapToContinueTxt;
    Ref<Animator> tapToContinueAnimator;
    Ref<TextLabelEx> m_title1;
    Ref<TextLabelEx> m_title2;
    Ref<Node> boxBgEffect;
    std::string boxBgEffectPath;

    Ref<Node> rewardBoxObj;
    Ref<Skeleton> rewardBoxSpineAni;
    Ref<Skeleton> rewardBoxSpineAniMask;
    RewardConfigSet rewardConfigSet;
    std::vector<Ref<SingleReward>> singleRewardList;
    bool isClicked = false;
    bool isHaveProfileItem = false;
    bool isHaveCardPack = false;
    Ref<SingleReward> profileItemReward;
    Vec3 startPos{0};
    float posY = -200;
    Vec3 endPos{0};
    ActivityType activityType = ActivityType::None;
    bool needClickOpen = false;
    bool isOpen = false;
    std::string profileInfo1TextId = "2002055";
    Callback<> closeCallback;
    bool isRewardsDisappear = false;
    int loadedCount = 0;
    bool flightDone = false;

    COMPONENT(FlyRewardGiftBoxAndOpen, BaseAlert);
};
