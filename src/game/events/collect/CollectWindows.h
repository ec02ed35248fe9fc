// The collect events' windows: what to collect for this stage, the whole ladder of stages, and the count of a won
// level popping up before it flies into the home bar. The red event wins wherever both are open.
#pragma once

#include "game/config/RewardConfig.h"
#include "game/core/DirectionType.h"
#include "game/ui/lists/RingCell.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/BaseAlert.h"

#include <optional>
#include <set>

class Animator;
class BindParticle;
class CanvasGroup;
class CollectActivityBar;
class DoubleRewardContentTip;
class Image;
class ResQueue;
class RewardBoxContentTip;
class RingList;
class SingleReward;
class TextLabelEx;
class TxtContentTip;
struct StageRewardVo;

namespace CollectActivityU {
// The running collect event: the red one first, the plane one when the red one is closed, else none.
ActivityType Running();
// The pop-up queue's questions: a won level brought items; a stage reward is kept (the red event's first), and what it
// holds; a stage was finished since the bar last showed.
bool CheckCollectActivityItems();
bool CheckCollectActivityItems2(ActivityType& activityType, std::string& rewardStr);
bool CheckCollectActivityLvUp();
}

class CollectActivityAlert final : public BaseAlert, public IActivityAutoPopAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/CollectActivity/CollectActivityAlert";

    Ref<Node> redObj, planeObj;
    Ref<TextLabelEx> contentRedTxt, contentPlaneTxt;
    Ref<CollectActivityBar> activityBar;
    Ref<ButtonEx> closeBtn, sureBtn;
    Ref<Node> _redRoleRoot_high, _redRoleRoot_low, _planeRoleRoot_high, _planeRoleRoot_low, _planePrice;
    Ref<Node> _propellerRoleRoot_high, _propellerRoleRoot_low, _propellerPrice;
    bool isFormProgressView = false;

    static void PreLoad(ResQueue&) {}
    ActivityType activityType() const override { return CollectActivityU::Running(); }
    void SetData(bool isFormProgress);
    void OnCloseBtn() override;
    void OnSureClick();

private:
    void SetRoleRoots(bool red, bool plane, bool propeller);
    COMPONENT(CollectActivityAlert, BaseAlert);
};

class CollectActivityProgressAlert final : public BaseAlert, public IActivityAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/CollectActivity/CollectActivityProgressAlert";

    Ref<Node> redObj, planeObj;
    Ref<CollectActivityBar> activityBar;
    Ref<RingList> ringList;
    Ref<ButtonEx> closeBtn, helpBtn;

    // The next three stages' icons, and every one up to stage five while fewer than two are done.
    static void PreLoad(ResQueue& queue);
    ActivityType activityType() const override { return CollectActivityU::Running(); }
    bool useGM() const override { return true; }
    void SetData();
    void OnCloseBtn() override;
    void OnHelpClick();
    void OnListDragBegin();
    void OnCellLoadSprite(const std::string& path);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Ref<RingCell> MakeCell(Ref<Node> row);
    std::set<std::string> resList;
    COMPONENT(CollectActivityProgressAlert, BaseAlert);
};

class CollectItemShowAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/CollectActivity/CollectItemShowAlert";
    static constexpr std::string_view kEffectPath = "Assets/Res/Prefabs/UI/MainScene/CollectActivity/CollectEffect";
    static constexpr std::string_view kLightPath = "Assets/Res/Effects/Particle/UI/MainScene/RewardMiddleLightParticle";

    Ref<Node> numObj, planeObj, redObj;
    Ref<TextLabelEx> numTxt;
    Ref<Node> aniObj;
    Ref<Animator> doubleAnim;
    Ref<BindParticle> numEff;
    Ref<Animator> animator;
    Ref<Node> bgEffRoot;
    Ref<Node> bgEffObj;
    Ref<CanvasGroup> lightEffObj;

    static void Preload(const std::shared_ptr<ResQueue>& queue);
    float openBlackMaskAlphaValue() const override { return 0; }
    void InitView();
    static void PreLoadSound();

protected:
    void OnCreate() override;

private:
    void AppearEffect();
    void DoubleCount();
    void HandOver();
    void OnEffectMade(const std::string& path, Ref<Node> made);
    COMPONENT(CollectItemShowAlert, BaseAlert);
};

// One stage of the progress window's ladder: its number, its reward, and whether it is done, current or locked.
class CollectActivityCell final : public RingCell, public IClickEx {
public:
    Ref<Node> UpBg, MidBg, DownBg;
    Ref<Node> RedLvBg, PlaneLvBg, DoneLvBg;
    Ref<Node> CompleteObj;
    Ref<Animator> UnlockObj;
    Ref<TextLabelEx> lvText;
    Ref<SingleReward> reward;
    Ref<Image> boxReward;
    Ref<ButtonEx> rewardBtn;
    Ref<Node> iconLight;
    Ref<RewardBoxContentTip> rewardTip;
    Ref<TxtContentTip> txtTip;
    Ref<DoubleRewardContentTip> doubleTip;
    Vec2 tipDownPos{0, -80};
    Vec2 tipUpPos{0, 82};

    Callback<> clickCallback;
    Callback<const std::string&> loadCallback;

    void InitComponent() override;
    void Refresh() override;
    void ResetState() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

    int CurLv() const { return curLv; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void InitView();
    bool Completed() const;
    void ShowDoubleTip(DirectionType direction, Vec2 at);
    void ShowChestTip(DirectionType direction, Vec2 at);
    void ShakeLock();

    int curLv = 0;
    const StageRewardVo* curRewardVo = nullptr;
    std::optional<RewardConfigSet> curRewardSet;
    std::string boxRewardPath;
    COMPONENT(CollectActivityCell, RingCell);
};
