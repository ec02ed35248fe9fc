// The second mission event's windows: five missions a stage, the tickets that a claim sends to one bar, and the
// three boxes on it.
#pragma once

#include "engine/scene/Routine.h"
#include "game/config/RewardConfig.h"
#include "game/core/kinds/ActivityType.h"
#include "game/events/mission/MissionWindows.h"
#include "game/ui/windows/BaseAlert.h"

#include <string>
#include <vector>

class Animator;
class BindParticle;
class ButtonEx;
class CanvasGroup;
class Image;
class Mission2MainAlert;
class MissionStageItem;
class ProgressEx;
class ResQueue;
class RewardBoxContentTip;
class ScrollView;
class TextLabelEx;
class Text_Time;
class TxtContentTip;

// A claim's tickets fly in five flights of an equal share each; the last takes what the equal shares leave.
int Mission2TicketShare(int total, int flight);

// A ticket in flight from a cell to the bar.
class Mission2Ticket final : public Component {
public:
    Ref<Node> _ticketShadowTrans, _shadowOriginPos, _shadowTargetPos;

    void Init(int stage);
    Routine PlayCollectTicketAnim(Vec3 target, Callback<> animEndCallback);
    COMPONENT(Mission2Ticket, Component);
};

// The owner pointer starts null and comes in through Init, so Init has to run before anything here
// that reaches for the window. On the data side a claim is keyed by stage and mission id together,
// which is why the refresh methods take both.
class Mission2Item final : public MissionItem {
public:
    Ref<TextLabelEx> _countText;
    Ref<BindParticle> _checkParticleBind;
    Ref<Animator> _lockAnimator;

    void Init(Mission2MainAlert* owner) { _mission2MainAlert = owner; }
    void Refresh(int stage, int missionId, bool needUnlock);
    void RefreshLeftArea(int stage, int missionId);
    void RefreshRightArea(int stage, int missionId);
    void PlayUnlockAnim(int index);
    Routine PlayAutoCollectAnim();
    void OnClickButton() override;

protected:
    int TargetOf(int stage, int missionId) const override;

private:
    void ClaimMissionReward();
    Routine PlayCollectAnim(bool isLastInStage);
    // A plain pointer set by Init, which takes no ownership; the item must not use it after the
    // window has gone.
    Mission2MainAlert* _mission2MainAlert = nullptr;
    COMPONENT(Mission2Item, MissionItem);
};

// The data class counts boxes from 0: box 0 is bit 0 of BoxRewardClaimFlag and table row 201, box
// 2 is bit 2 and row 203.
class Mission2RewardBox final : public Component {
public:
    Ref<Image> _boxImg;
    Ref<ButtonEx> _boxBtn, _openBtn;
    Ref<Node> _openBtnBgTrans, _rewardPopUpPos, _topLight, _checkGo, _backLight;
    Ref<BindParticle> _autoOpenParticleBind;
    Ref<TextLabelEx> _countText;
    Ref<RewardBoxContentTip> _contentTips;

    void Init(int index);
    void Refresh();
    bool IsCloseState() const;
    void PlaySwitchToOpenStateAnim();
    void PlayAutoOpenAnim();
    void PlayTopLightFadeAnim();
    int State() const { return _state; }
    void OnClickBoxBtn();
    void OnClickOpenBtn();

protected:
    void OnEnable() override;

private:
    void RefreshButton();
    // Both start at 0, which is also the index of the first box, so an index read before Init
    // can't be told from a real one.
    int _index = 0, _state = 0;
    RewardConfigSet _rewardConfigSet;
    COMPONENT(Mission2RewardBox, Component);
};

class Mission2MainAlert final : public MissionMainAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/Mission/Mission2/Mission2MainAlert";
    static constexpr int kGuide = 1028;

    Ref<Node> _staticIllustration;
    Ref<ProgressEx> _totalProgress;
    Ref<Node> _progressTicketTrans, _ticketTemplate, _ticketArriveTemplate, _lockTemplate;
    // Where a position in this list is passed to Mission2Data as a box index, the order of the
    // list decides which claim bit and which table row is used, so reordering it changes which
    // reward is paid.
    std::vector<Ref<Mission2RewardBox>> _rewardBoxes;
    // Mission2Data::GetLastCanClaimMissionIndex answers with a position in MissionList, or -1 when
    // nothing can be claimed; test for -1 before using such an answer as an index here.
    std::vector<Ref<Mission2Item>> _mission2Items;
    std::vector<Ref<MissionStageItem>> _mission2StageItems;

    static void PreLoad(ResQueue* queue);
    ActivityType activityType() const override { return ActivityType::Mission2; }
    void Init(int stage) override;
    void RefreshMissionArea(int stage, bool isInit, bool needUnlock);
    // Forms a pair with ReturnTicket around _ticketPool: a node taken here has to be handed back
    // there, or it can't be used again.
    Ref<Node> GetTicketGo();
    void ReturnTicket(Ref<Node> ticket);
    Vec3 GetTicketAnimTargetPos() const;
    void PlayTicketArriveFx(Vec3 position);
    void PlayProgressTicketAnim();
    void PlayProgressAnim(int addProgress);
    void RefreshTotalProgressStartValue();
    void PlayMissionItemLockAnim(Vec3 position);
    bool NeedMoveMissionContentByLast() const;
    bool NeedMoveMissionContentByFirst() const;
    void MoveMissionContentToTop();

protected:
    // Hands the base a reference to this window's own list, not a copy, so the list must not be
    // resized while the base is walking it.
    const std::vector<Ref<MissionStageItem>>& StageTabs() const override { return _mission2StageItems; }
    int CurStage() const override;
    void SortOnFirstLook() override;
    void ClearRedPoint() override;
    void CheckLastChanceEnter() override;
    int Guide() const override { return kGuide; }
    Routine PlayGuide() override;
    void SetUIPosition() override;
    std::string_view HelpKey() const override;
    void OnStageTab(int stage) override;
    void ReleaseOnClose() override;

private:
    void SortMissionDataByTextWidth();
    void TotalProgressAnimUpdateCallback(int curVal);
    void PinFillToBoxes();
    void AutoClaimRewards();
    Routine PlayMissionShowAnim(bool isInit, bool needUnlock);
    Routine PlayAutoClaimAnim();
    void PlayMissionItemsUnlockAnim();
    // Static, so the time can depend on the box index alone and not on the state of the window or
    // of a box.
    static float OpenSeconds(int boxIndex);

    // One pool for each kind of effect node, kept apart so that a node made from one template is
    // not taken for another.
    std::vector<Ref<Node>> _ticketPool, _arrivePool, _lockPool;
    std::vector<int> _autoBoxesAtStart; // boxes that the last chance found reached before its tickets
    int _totalProgressStartValue = 0, _playingPopupAnimCount = 0;
    COMPONENT(Mission2MainAlert, MissionMainAlert);
};
