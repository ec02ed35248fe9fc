// The first mission event's windows: the main window with its four mission cells, the drops that fly into the
// stage boxes floating in water, the big reward behind its lock, the help and the home button's drop.
#pragma once

#include "engine/scene/Routine.h"
#include "game/config/RewardConfig.h"
#include "game/core/kinds/ActivityType.h"
#include "game/events/mission/MissionWindows.h"
#include "game/resources/AutoUnloadRes.h"
#include "game/ui/windows/BaseAlert.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

class Animator;
class BindParticle;
class ButtonEx;
class CanvasGroup;
class Image;
class Mission1MainAlert;
class ProgressEx;
class ResQueue;
class RewardBoxContentTip;
class ScrollView;
class SingleReward;
class Skeleton;
class TextLabelEx;
class Text_Time;
class TxtContentTip;

namespace Mission1Look {
// Stages 0 to 3 are yellow, green, blue and pink in every view.
inline const std::array<std::string, 4> kStageColors{"Yellow", "Green", "Blue", "Pink"};
}

// A drop in flight from a cell to its stage's box.
class Mission1CollectWaterDrop final : public Component {
public:
    Ref<Skeleton> _skeleton;
    Ref<Node> _waterDropShadowTrans, _shadowOriginPos, _shadowTargetPos;

    void Init(int stage);
    Routine PlayCollectWaterAnim(Vec3 targetPos);
    void ShowStaticWaterDrop();
    void HideStaticWaterDrop();

private:
    int _stage = 0;
    COMPONENT(Mission1CollectWaterDrop, Component);
};

// One mission of the selected stage: its icon, text and bar, then the drop to collect, then a tick.
class Mission1Item final : public MissionItem {
public:
    Ref<Skeleton> _stageIconSkeleton;
    Ref<Image> _staticStageGo;              // the still drop of low-end devices
    std::vector<std::string> _stageSprites; // by stage

    void Init(Mission1MainAlert* owner) { _mission1MainAlert = owner; }
    void Refresh(int stage, int missionId);
    void OnClickButton() override;
    void ClaimMissionReward();
    Routine PlayCollectAnim(Ref<Node> waterDropGo, bool needOpenCardPack, bool isAutoClaim);
    Routine PlayAutoCollectAnim();
    void JumpToFirstUnclaimedStage();

protected:
    int TargetOf(int stage, int missionId) const override;

private:
    Mission1MainAlert* _mission1MainAlert = nullptr;
    COMPONENT(Mission1Item, MissionItem);
};

// A stage's box: one slot lights for each drop collected; the fourth sinks it and opens it.
class Mission1RewardBox final : public Component {
public:
    std::vector<Ref<Node>> _posArray;
    Ref<Skeleton> _boxSkeleton;
    // Plays whatever the box plays, looping.
    Ref<Skeleton> _shadowSkeleton;
    Ref<BindParticle> _boxSinkFrontFxBind, _boxSinkBackFxBind, _boxOpenFxBind;
    Ref<CanvasGroup> _rippleCanvasGroup;
    Ref<Node> _rewardPopUpPos, _bead;
    Ref<ButtonEx> _button;
    Ref<RewardBoxContentTip> _contentTips;

    void Init(int stage, std::string color);
    Vec3 GetWaterDropTargetPos() const;
    void SetWaterDropCount(int count);
    void AddOneWaterDrop();
    bool CanOpen() const;
    void HideAllWaterDrop();
    Routine PlaySinkAndOpenAnim(Callback<> popEndCallback, bool needOpenCardPack);
    void OnClickButton();
    // Where the box's tip opens: a layer drawn over the big reward's box, which stands above the row of boxes, and over
    // the window's help button.
    void SetTipLayer(Ref<Node> layer) { _tipLayer = std::move(layer); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void LiftTip();

    int _stage = 0;
    std::string _color;
    RewardConfigSet _rewardConfigSet;
    Ref<Node> _tipLayer;
    std::optional<Vec3> _tipAt; // the tip's place by the box, as the window's template has it
    COMPONENT(Mission1RewardBox, Component);
};

// The big reward under its lock, with a tip of what it holds.
class Mission1BigRewardBox final : public Component {
public:
    Ref<Image> _maskImg;
    Ref<ButtonEx> _button;
    Ref<RewardBoxContentTip> _contentTips;

    void FadeMask(float time);
    void ShowContentTips();
    void OnClickButton();

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    COMPONENT(Mission1BigRewardBox, Component);
};

class Mission1MainAlert final : public MissionMainAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/Mission/Mission1/Mission1MainAlert";
    static constexpr std::string_view kHelpKey = "Prefabs_remote/UI/Mission/Mission1/Mission1HelpAlert";
    static constexpr int kGuide = 1027;
    static constexpr float kTallMissionArea = 825;

    Ref<ButtonEx> _claimBtn;
    Ref<Node> _missionAreaRect, _staticBg, _particleBg;
    Ref<Node> _claimGo, _claimBtnParent;
    Ref<CanvasGroup> _claimBgImg;
    Ref<Node> _zoomBackTrans, _zoomFrontTrans, _beadsParent, _bigRewardBoxNode;
    Ref<Mission1BigRewardBox> _bigRewardBox;
    std::vector<Ref<Node>> _beads;
    std::vector<Ref<Mission1Item>> _mission1Items;
    std::vector<Ref<MissionStageItem>> _mission1StageItems;
    std::vector<Ref<Mission1RewardBox>> _mission1RewardBoxArray;
    Ref<Node> _waterDropTemplate, _waterDropArriveTemplate;

    static void PreLoad(ResQueue* queue);
    ActivityType activityType() const override { return ActivityType::Mission1; }
    void Init(int stage) override;
    void RefreshMissionArea(int stage, bool isInit);
    Ref<Node> GetWaterDropGo();
    void ReturnWaterDrop(Ref<Node> drop);
    Vec3 GetWaterDropTargetPos(int stage);
    void PlayWaterDropArriveFx(Vec3 position);
    void AddOneBoxWaterDrop(int stage);
    bool CanOpenRewardBox(int stage);
    void HideAllWaterDropInBox(int stage);
    Routine PlayRewardBoxSinkAndOpenAnim(int stage, bool needOpenCardPack);
    Routine PlayShowClaimAnim();

protected:
    void OnEnable() override;
    const std::vector<Ref<MissionStageItem>>& StageTabs() const override { return _mission1StageItems; }
    int CurStage() const override;
    void SortOnFirstLook() override;
    void ClearRedPoint() override;
    void CheckLastChanceEnter() override;
    int Guide() const override { return kGuide; }
    Routine PlayGuide() override;
    void SetUIPosition() override;
    std::string_view HelpKey() const override { return kHelpKey; }
    void OnStageTab(int stage) override;
    void ReleaseOnClose() override;

private:
    void SortMissionDataByTextWidth();
    void OnClaimBtn();
    void OnBoxPopEnd();
    void AutoClaimRewards();
    void SetAllMissionItemsActive(bool active);
    Routine PlayMissionShowAnim(bool isInit);
    Routine PlayAutoClaimAnim();
    Routine PlayUnlockAnim();
    Routine GrantBoxesOfLandedDrops();
    Routine OpenBoxWithoutDrop(int stage);

    std::vector<Ref<Node>> _dropPool, _arrivePool;
    int _autoBoxesToOpen = 0;           // boxes the last look has granted and not yet opened
    int _autoGrantedBoxes = 0;          // a bit for each box the last look granted
    bool _autoGrantedBigReward = false; // the last look granted the big reward
    COMPONENT(Mission1MainAlert, MissionMainAlert);
};

// The big reward after its unlock: the box flies from its place in the main window to the middle, a tap opens it
// and lays the rewards out, a second tap sends them to the bars. The reward was granted by the claim.
class Mission1BigRewardAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/Mission/Mission1/Mission1BigRewardAlert";

    Ref<Node> _titleParent, _rewardBoxRect, _targetTrans, _rewardsTrans;
    Ref<Skeleton> _skeleton;
    Ref<Animator> _tapAnimator;
    Ref<TextLabelEx> _tapText;
    Ref<ButtonEx> _bgBtn;

    void Show(Vec3 startPos, bool isAutoClaim);
    bool IsOpen() const { return _isOpen; }

protected:
    void OnEnable() override;

private:
    void OnClickBgBtn();
    void PreInstantiate(RewardConfigSet set);
    Routine PlayShowAnim();
    Routine PlayRewardBoxOpenAnim();
    Routine FlyItems();
    bool _isOpen = false, _busy = true;
    std::vector<Ref<SingleReward>> _singleRewardList;
    RewardConfigSet _rewardConfigSet;
    COMPONENT(Mission1BigRewardAlert, BaseAlert);
};

// How the first mission event works, in pictures that pop in one after another; both mission events' help.
class MissionHelpAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey2 = "Prefabs_remote/UI/Mission/Mission2/Mission2HelpAlert";

    Ref<Node> _laytouGroup, _mask;
    Ref<ButtonEx> _closeBtn;
    Ref<Animator> _tapToContinue;
    std::vector<Ref<Node>> _aniObjs;
    bool second = false; // the second event's help: its spacing and pauses

    void ShowNormal(Ref<BaseAlert> view);
    void OnClose();
    void OnEscape() override;
    // The gap between the pictures for a design height, and whether a banner can show.
    static float SpacingFor(bool second, int designHeight);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void SetUIPosition();
    Routine PlayItems();
    Ref<BaseAlert> _view;
    COMPONENT(MissionHelpAlert, BaseAlert);
};

// The first mission event's home button: the current stage's drop in its colour.
class Mission1EnterNode final : public Component {
public:
    Ref<Image> _waterDropImg;
    Ref<Skeleton> _skeleton;
    std::vector<std::string> _waterDropSprites;

    void Refresh();

protected:
    void OnStart() override { Refresh(); }
    COMPONENT(Mission1EnterNode, Component);
};
