// The 24-hour rescue's windows: the main window with its rescue scene (a fire beside an old dog and its old house,
// which the extinguisher, the medicine and the dog house put right), its strip of reward cells and its play button;
// the continue window offered when the time runs out; the finish window with the second big reward; the home entry
// button that shows the scene as far as the story has come.
#pragma once

#include "engine/scene/Routine.h"
#include "engine/tween/Curve.h"
#include "game/config/RewardConfig.h"
#include "game/core/kinds/ActivityType.h"
#include "game/ui/windows/BaseAlert.h"

#include <optional>
#include <string>
#include <vector>

class ActivityButton;
class ActivityNode;
class Animator;
class ButtonEx;
class CanvasGroup;
class Image;
class ResQueue;
class RewardBoxContentTip;
class ScrollView;
class Skeleton;
class TrackEntry;
class TextLabelEx;
class Text_Time;
class TxtContentTip;
struct Rescue24Vo;

namespace Rescue24U {

// The texts of a count in the player's language: Russian takes its own form for 2 to 4.
bool IsRussianFew(int count);
// The text of a threshold of `count`: the Russian form for 2 to 4, the plural with the count, or the text of one.
std::string CountText(const char* few, const char* many, const char* one, int count);
// The story row's picture in the event's atlas: "Item" and the row's story number.
std::string StoryIcon(const Rescue24Vo& row);
// How far the story has come: 0 none, 1 the fire is out, 2 the dog is well, 3 the new house stands.
int StoryProgress();
// The row of id `id`, null past the ladder.
const Rescue24Vo* Row(int id);
// Opens the main window, or in State 3 and beyond the finish window, each after its loads.
void OpenWindow(int showBlackBgType = 1);

}

// A reward row's cell on the strip.
class Rescue24Reward final : public Component {
public:
    Ref<Image> _itemIcon;
    Ref<TextLabelEx> _countTxt;
    Ref<Image> _rescueItemIcon;
    Ref<Node> _completeImg, _lockObj, _rescueFrame, _rewardFrame;
    Ref<TextLabelEx> _countTxt1, _countTxt2;
    Ref<ButtonEx> _clickBtn, _claimBtn;

    void Init(int idx, int lastRewardId, Callback<Ref<Rescue24Reward>> claimCallback,
              Callback<Ref<Rescue24Reward>, int> clickCallback);
    int CurIdx() const { return _curIdx; }
    const Rescue24Vo* RewardVo() const { return _rewardVo; }
    bool IsStory() const;
    void ShowOpen();
    void ShowComplete();
    // An ordinary row is granted here (its mark saved with it) and pops up from the cell; every row then shows
    // itself claimed.
    void PopUpRewards();
    void AutoClickClaimBtn() { OnClaimBtn(); }
    Ref<Image> GetRescueItemIcon() const;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnClickBtn();
    void OnClaimBtn();
    void ShowCompletedLook();

    const Rescue24Vo* _rewardVo = nullptr;
    Callback<Ref<Rescue24Reward>> _claimCallback;
    Callback<Ref<Rescue24Reward>, int> _clickCallback;
    int _curIdx = 0;
    bool _isCompleted = false;
    std::vector<std::string> _unloadPaths;
    COMPONENT(Rescue24Reward, Component);
};

class Rescue24Alert final : public BaseAlert, public IActivityAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/Rescue24/Rescue24Alert";
    static constexpr int kGuide = 1031;
    // Told when the next level's file cannot be read.
    static constexpr std::string_view kNoLevelTip = "2020012";

    Ref<Node> _contentRect;
    Ref<ButtonEx> _closeBtn, _playBtn, _claimGrayBtn, _bigRewardBtn;
    Ref<TextLabelEx> _descTxt, _collectCountTxt, _playBtnTxt;
    Ref<Node> _scrollRoot;
    Ref<ScrollView> _scrollRect;
    Ref<Text_Time> _textTime;
    Ref<Node> _finishedTxt, _bottomRoot;
    Ref<Image> _oldBg, _newBg;
    Ref<Skeleton> _oldDog, _newDog, _newHouse, _extinguisher;
    Ref<Node> _progressContent;
    Ref<Image> _progressBar;
    Ref<Node> _maskObj;
    Ref<Rescue24Reward> _lastRewardItem;
    std::vector<Ref<Rescue24Reward>> _moreRewardItemList;
    Ref<RewardBoxContentTip> _bigRewardTip;
    Ref<TxtContentTip> _txtTip;
    Ref<Node> _itemShowEff, _smokeEff, _fireEff, _roleEff, _bgChangeEff;
    Ref<Node> _talkRect;
    Ref<Animator> _talkAnimator;
    Ref<ButtonEx> _talkBtn;
    Ref<TextLabelEx> _talkTxt;
    Ref<Node> _extinguisherPos;
    // How the strip slides back to its first row while the tutorial shows it.
    Curve _guideCurve;

    // Strip places that bring a row's cell into view, and the bar's width as rows are reached.
    static constexpr float _progressPosList[] = {0, -260, -530, -780, -1050, -1300, -1575, -1824};
    static constexpr float _progressLenList[] = {100, 300, 580, 820, 1100, 1400, 1640, 1880, 2140, 2400, 2640};

    static void PreLoad(ResQueue* queue);
    // From the level windows' panel: claims row `id` by itself once open, and calls back instead of the home chain
    // when it closes.
    void GameStartClick(int id, Callback<int> closeCallback);
    ActivityType activityType() const override { return ActivityType::Rescue24; }
    bool useGM() const override { return true; }
    void OnEscape() override;
    void OnCloseBtn() override;
    // The bar's width for `count` items with `id` rows reached.
    static float BarWidth(int id, int count);
    bool IsFullClaimClicked() const { return _isFullClaimClicked; }
    void OnPlayBtnClick();
    void ShowTalk(std::string_view textId);

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    void LayOut();
    void UpdateBtns();
    void ShowFinishedView();
    void InitView();
    void ShowProgressOnOpen();
    Routine RevealRows();
    void CheckAutoAction();
    void ClickTalk();
    void HideTalk();
    void ScrollTo(int position, float seconds);
    void SetBar(float width);
    Ref<Rescue24Reward> CellOf(int row) const;
    void OnCellClick(Ref<Rescue24Reward> cell, int count);
    void OnBigRewardBtn();
    void OnGrayBtn();
    void ShowFinger(Ref<Node> parent, std::optional<Vec3> worldPos);
    // Where the finger stands to point at the play button: its end, clear of its word, where the template marks it.
    Ref<Node> PlayFingerPlace() const;
    void PlaceFinger();
    void OnGuideShow(int guideId, int step);
    void OnGuideOver(int guideId);

    // The claims, the story animations and the first big reward.
    void ClaimRescueItem(Ref<Rescue24Reward> cell);
    void ShowRescueItem(Ref<Rescue24Reward> cell);
    Routine AutoShowRescueItem(Ref<Rescue24Reward> cell);
    Routine AutoClaimItems(std::vector<int> rows, RewardConfigSet bigReward);
    Routine FlyRescueItem(Ref<Rescue24Reward> cell, bool isAuto);
    void MoveItemShowEffect(Ref<Rescue24Reward> cell);
    void OnRewardBoxLoaded(const std::string& path, Ref<Node> box, RewardConfigSet rewards);
    void SetMask(bool on);

    RewardConfigSet _bigRewardCfgSet;
    bool _isFirst = false;
    int _lastRewardId = -1;
    int _maxId = 0;
    int _gameStartClicId = -1;
    Callback<int> _closeCallback;
    int _showNewRescueItemId = -1;
    DelayHandle _talkShowTween, _autoTalkShowTween;
    bool _isTalkShowing = false;
    Ref<Node> _fingerObj;
    bool _isFingerLoading = false;
    Ref<Node> _pendingFingerParent;
    std::optional<Vec3> _pendingFingerWorldPos;
    bool _isFullClaimClicked = false;
    int _maskCount = 0;
    COMPONENT(Rescue24Alert, BaseAlert);
};

// Offered when the time runs out before every row was reached: eight more hours, free.
class Rescue24ContinueAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/Rescue24/Rescue24ContinueAlert";

    Ref<ButtonEx> _closeBtn, _sureBtn;
    Ref<TextLabelEx> _descTxt;

    static void PreLoad(ResQueue& queue);
    void OnSure();
    void OnDecline();

protected:
    void OnStart() override;
    void OnDestroy() override;
    void OnEscape() override;

private:
    bool _isAnswered = false;
    COMPONENT(Rescue24ContinueAlert, BaseAlert);
};

// After the first big reward: the wait for the second, and the second once the shortened time has run out.
class Rescue24FinishRewardAlert final : public BaseAlert, public IActivityAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/Rescue24/Rescue24FinishRewardAlert";
    static constexpr std::string_view kFirstShowKey = "Rescue24FinishReward_FirstShow";

    Ref<ButtonEx> _closeBtn, _maskBtn, _grayBtn, _sureBtn, _rewardBtn;
    Ref<TextLabelEx> _descTxt;
    Ref<Text_Time> _textTime;
    Ref<Node> _rewardBoxRect;
    Ref<RewardBoxContentTip> _bigRewardTip;
    Ref<Node> _ribbonEff;

    static void PreLoad(ResQueue* queue);
    ActivityType activityType() const override { return ActivityType::Rescue24; }
    bool useGM() const override { return true; }
    void OnEscape() override;
    void OnSure();
    bool IsSureUsed() const { return _isSureUsed; }
    // The second big reward's box has arrived, or could not: then the window closes, the reward being paid.
    void OnBoxLoaded(const std::string& path, Ref<Node> box, RewardConfigSet rewards);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnTimeEnd();
    void OnClose();
    void OnGray();
    void OnRewardBtn();

    RewardConfigSet _bigRewardCfgSet;
    bool _isSureUsed = false;
    COMPONENT(Rescue24FinishRewardAlert, BaseAlert);
};

// The home entry button's scene.
class Rescue24Btn final : public Component {
public:
    Ref<Node> _oldBg, _newBg;
    Ref<Skeleton> _spine1, _spine2, _spine3, _spine4;
    Ref<Node> _obj1, _obj2, _obj3, _obj4;
    Ref<Node> _talkObj;
    Ref<ActivityNode> _activityNode;

    void UpdateBtn(Ref<ActivityButton> activityBtn);

protected:
    void OnDestroy() override;

private:
    void OnHouseEvent(TrackEntry& entry, const std::string& name);
    bool _listensToHouse = false;
    COMPONENT(Rescue24Btn, Component);
};
