// What an event's entry button shows, inside the node that its event loads into the button: the titles of the open,
// start and ended looks, a countdown, a line or circle progress bar, a red dot with a count, a rank, a message line,
// two banners, and items that jump into the button when a level has won them. Every part is optional.
#pragma once

#include "engine/core/Enum.h"
#include "game/home/nodes/PlayerHeadIcon.h"
#include "game/resources/AutoUnloadRes.h"

class Animator;
class Image;
class OneReward;
class TextLabelEx;
class Text_Time;

class ActivityNode final : public UnLoadResComponent {
public:
    NESTED_ENUM(JumpPlayFrom, JumpToLeft = 0, JumpToRight = 1);
    using ProgressType = ProcessNode::ProgressType;

    static constexpr std::string_view kHitEffectPath =
        "Assets/Res/Effects/Particle/UI/MainScene/CoinCollectParticle_Hit";
    static constexpr std::string_view kRewardItemPath = "Assets/Res/Prefabs/UI/MainScene/RewardNew/OneReward";
    static constexpr int kMaxJumpItems = 10;

    bool ignoreProcessFullBtnScaleAnim = false;
    Ref<Node> doubleObj;
    Ref<Node> doubleHit;
    Ref<TextLabelEx> jumpNumTex;
    Ref<Node> jumpObj;
    JumpPlayFrom jumpPlayFrom = JumpPlayFrom::JumpToRight;
    ProgressType progressType = ProgressType::None;
    Ref<Image> progressImage;
    int totalAngle = 270;
    Ref<TextLabelEx> progressText;
    Ref<TextLabelEx> openText;
    Ref<TextLabelEx> endText;
    Ref<TextLabelEx> startText;
    Ref<Text_Time> endlessTimeText;
    Ref<TextLabelEx> msgText;
    Ref<Node> red;
    Ref<TextLabelEx> redCountText;
    Ref<Node> normalTitleBg;
    Ref<Node> openTitleBg;
    Ref<Node> startTitleBg;
    Ref<Node> fullObj;
    Ref<Node> nonFullObj;
    Ref<Node> rankBg;
    Ref<TextLabelEx> rankText;
    Ref<Node> bannerObj;
    Ref<Animator> bannerAni;
    Ref<TextLabelEx> bannerTxt1;
    Ref<TextLabelEx> bannerTxt2;
    Ref<Node> bannerRewardObj;
    Ref<Animator> bannerRewardAni;
    Ref<Node> bannerRewardEff;
    Ref<Node> bannerRewardRoot;

    // Made while it runs.
    Ref<Node> jumpObjContent;
    Ref<Node> doubleObjCopy;
    Ref<Node> collectEff;
    Ref<OneReward> rewardItem;

    // A countdown to a stamp; at its end the ended look, then finishCB. The update action is not used.
    void SetEndLessTime(int64_t endlessTime, Callback<> finishCB = {}, Callback<> updateFunc = {});
    // Moves the running countdown's end, keeping its finish action.
    void UpdateEndLessTime(int64_t endlessTime);

    void SetOpen(bool isAni, bool needComplete);
    void SetStart();
    void SetEnd();

    // The total must be above 0.
    void SetProgress(int current, int total, float progressAnimTime, bool isNeedComplete, Callback<> callback = {});
    // A time of 0 sets the bar at once; a negative one animates it over half a second.
    void SetProgress(float progress, float progressAnimTime, bool needComplete, Callback<> callback = {});
    void SetProgressTxt(int current, int total);

    void SetRankActive(bool active);
    void SetRankText(int rank);

    void SetMsg(std::string_view msg, bool isNeedTitleBg);
    void ShowMsg(std::string_view msg, bool isNeedTitleBg);
    void HideMsg();
    Ref<Node> GetMsgTxt() const;

    void ShowRedCount(int count);
    void ShowRed();
    void HideRed();

    // Up to ten items jump into the button; with isDouble the count doubles on the way, under a doubling mark.
    void PlayJumpItems(int count, bool isDouble, Callback<> lastJumpHitEndCallback, Callback<> lastJumpHitCallback);
    void PlayBanner(std::string_view txt1, std::string_view txt2);
    // Shows the first reward of the text on a banner, then flies it to its bar.
    void OpenRewardBanner(std::string_view rewardStr);
    void CloseRewardBanner();
    void HideJumpAni();

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    enum class Look { Open, Start, End, Countdown };
    void SetLook(Look look);
    void SetTitleBgs(bool open, bool start, bool normal);
    bool SharesTheMessagesPlate(const Ref<Node>& text) const;

    Ref<Node> Root() const;
    void Bounce(float peak, int loops);
    void PlayHitEffect(float scale);
    void CompleteProgress(float time, bool needComplete, Callback<> callback);
    Routine JumpItems(int count, bool isDouble, Callback<> lastJumpHitEndCallback, Callback<> lastJumpHitCallback);
    void ShowDoubleMark(int doubledCount);
    void JumpOneItem(int index);
    void FlyRewardItem(int itemId, int count);

    COMPONENT(ActivityNode, UnLoadResComponent);
};
