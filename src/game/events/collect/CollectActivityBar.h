// The collect event's bar on the home screen, under the top bar: the event's stage, its progress, its countdown, and
// the count that a won level brought flying into it. The windows of the event carry a bar of their own, which only
// shows the stage.
#pragma once

#include "engine/core/Callback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "game/config/RewardConfig.h"
#include "game/rewards/MilestoneIconU.h"

#include <optional>
#include <string_view>
#include <vector>

class BindParticle;
class ButtonEx;
class DoubleRewardContentTip;
class Image;
class ProgressEx;
class RewardBoxContentTip;
class SingleReward;
class Text_Time;
struct StageRewardVo;

class CollectActivityBar final : public Component {
public:
    Ref<Node> redBgImg, planeBgImg;
    Ref<Node> progressRedBg, progressPlaneBg;
    Ref<Node> collectRedImg, collectPlaneImg;
    Ref<Node> cdRedBg, cdPlaneBg;
    Ref<Text_Time> cdTime;
    Ref<ProgressEx> progress;
    Ref<SingleReward> reward;
    Ref<Image> boxReward;
    Ref<ButtonEx> bgBtn, rewardBtn;
    Ref<Node> rewardRoot;
    Ref<RewardBoxContentTip> rewardTip;
    Ref<DoubleRewardContentTip> doubleTip;
    Ref<BindParticle> rewardJumpEff;

    static constexpr std::string_view kHomeBarPath = "Assets/Res/Prefabs/UI/MainScene/Main/CollectActivityBar";
    static constexpr std::string_view kHitEffectPath =
        "Assets/Res/Effects/Particle/UI/MainScene/CoinCollectParticle_Hit";

    // Stops the count that is flying into the bar, leaving the bar as it was.
    void StopCollectPresentation();
    // Draws the bar as it stood before the last level; `setResLock` holds the icons that the bar shows.
    void SetData(Callback<std::string_view, bool> setResLock);
    // The count that the show window flew here joins the bar.
    void ShowAddNums(Ref<Node> number);
    // The bar's end, once its final reward has flown.
    void SetEndAni() { isAniEnd = true; }
    bool IsAniEnd() const { return isAniEnd; }

    // The home screen's bar grants, when it goes, what the pop-up queue has not come to yet.
    bool SettleRewardsOnDestroy() const { return settleRewardsOnDestroy; }
    void SetSettleRewardsOnDestroy(bool value) { settleRewardsOnDestroy = value; }

    void OnBgClick();
    void OnRewardClick();

    // For tests: what the bar shows and how far a presentation has come.
    const StageRewardVo* CurRewardVo() const { return curRewardVo; }
    const std::vector<int>& PackLevels() const { return packLevelList; }
    int PresentationVersion() const { return _collectPresentationVersion; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void SetCurReward(const StageRewardVo* row);
    void SetRewardIcon(const RewardConfigSet& set, const StageRewardVo& row);
    void SetRewardIcon();
    void UpdateData(int count, int target, const StageRewardVo& row);
    void OnCountdownFinishCD();
    void OnItemsArrived();
    void OnHitEffect(const std::string& path, Ref<Node> effect, int version);
    void ShowAddAnimation();
    float Fill(int value, float d);
    void BeginPresentation();
    void EndPresentation();
    void PopOut(const RewardConfigSet& set);
    void AddPackLevels(const RewardConfigSet& set);
    // Opens the packs met on the way, and answers whether there were any.
    bool OpenPacksAtEnd();
    void ShowRewardChangeAni(const StageRewardVo* row);
    void ShowRewardChangeAni_Box(const StageRewardVo* row);
    void SwapTo(const StageRewardVo* row, bool isBox);
    void ShowJumpEffect(bool shown);
    Routine PlayOneFullProgress(bool finished);
    Routine PlayMoreFullProgress();

    bool settleRewardsOnDestroy = false;
    bool isAniEnd = false;
    bool listening = false;
    std::string boxRewardPath;
    const StageRewardVo* curRewardVo = nullptr;
    std::optional<RewardConfigSet> curRewardSet;
    std::vector<std::string> rewardIconPaths;
    Callback<std::string_view, bool> resLockCallback;
    std::vector<int> packLevelList;
    Ref<Node> _flyingCollectItem;
    int _collectPresentationVersion = 0;
    MilestoneIconU::LoweredPivot _pivot;

    COMPONENT(CollectActivityBar, Component);
};
