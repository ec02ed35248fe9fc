/*
 * Pays the hamburger cup's collect milestones and shows them on a progress bar, with a list of all
 * milestones behind it. SetData compares the count last shown with the present one, grants every
 * milestone between them, and only then starts a routine that plays the steps; the routines
 * themselves grant nothing. A level here is the number of milestones reached, so it is also the
 * 0-based row of the next one to reach. The list's cells read the same rows from ActivityMgr,
 * highest first, and hand their taps and loaded icon paths to the alert that made them.
 */
#include "game/events/level_cup/LevelHamburgerCollectBar.h"

#include "engine/animation/Animator.h"
#include "engine/core/Format.h"
#include "engine/render/Image.h"
#include "engine/scene/Delay.h"
#include "engine/tween/Tween.h"
#include "game/config/EventTables.h"
#include "game/config/language/LabelColorType.h"
#include "game/core/EventMgr.h"
#include "game/core/NumberU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/level_cup/HamburgerMilestones.h"
#include "game/player/ActivityData.h"
#include "game/player/ActivityFingerGuideData.h"
#include "game/player/PlayerData.h"
#include "game/resources/AutoUnloadRes.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/SingleReward.h"
#include "game/rewards/tips/ContentBaseTip.h"
#include "game/rewards/tips/RewardTips.h"
#include "game/ui/lists/RingList.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ProgressEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(LevelHamburgerCollectBar, LEFT_OUT(_collectRedImg, "no step of the bar ever drives it"), REQUIRED(_progress),
       OPTIONAL(_reward), OPTIONAL(_boxReward), OPTIONAL(_bgBtn), OPTIONAL(_rewardBtn), OPTIONAL(_rewardRoot),
       OPTIONAL(_rewardTip), OPTIONAL(_rewardJumpEff), OPTIONAL(_completedTxt), OPTIONAL(_completedObj),
       OPTIONAL(_bgPath), OPTIONAL(_boxPath));
FIELDS(LevelHamburgerCollectCell, OPTIONAL(UpBg), OPTIONAL(MidBg), OPTIONAL(DownBg), OPTIONAL(DoneLvBg),
       OPTIONAL(CompleteObj), OPTIONAL(UnlockObj), REQUIRED(lvText), REQUIRED(reward), REQUIRED(boxReward),
       REQUIRED(rewardBtn), OPTIONAL(iconLight), OPTIONAL(rewardTip), OPTIONAL(txtTip), OPTIONAL(tipDownPos),
       OPTIONAL(tipUpPos));
FIELDS(LevelHamburgerCollectAlert, REQUIRED(ringList), REQUIRED(closeBtn));

namespace {

constexpr float kOneItemScale = 0.56f;
constexpr float kBoxSettle = 0.8f;

ActivityData& Cups() { return PlayerData::GetActivityData(); }
// Is 0 until InitCupRewards has filled the rows. SegmentOf then gives -1, for which Row returns
// null.
int Milestones() { return int(ActivityMgr::HamburgerCupCollectRewards.size()); }
// The cups of milestone row `row` (0-based); 0 before the first.
int RankOf(int row) { return row < 0 ? 0 : ActivityMgr::GetLevelHamburgerCollectNum(row + 1); }
const FiftyRewardVo* Row(int row) { return ActivityMgr::GetLevelHamburgerCollectReward(row); }
// The segment a reached count shows: its own below the last milestone, the last one after it.
int SegmentOf(int level) { return level < Milestones() ? level : Milestones() - 1; }

void ShowIfAny(const Ref<Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

// True means that this tap has closed a tip, so the callers stop there and open nothing new.
template <class Tip>
bool HideIfShowing(const Ref<Tip>& tip) {
    if (!tip || !tip->isOnShow) return false;
    tip->Hide(false);
    return true;
}

// Ends 0.1 s before the bar's fill does, so the reward pops just ahead of the full bar: a fill of
// 0.5 s waits 0.4 s. A fill of 0.1 s or less is not waited for at all.
Routine WaitLessAPause(float seconds) {
    if (seconds - 0.1f > 0) co_await Seconds(seconds - 0.1f);
}

}

// ---- the bar ----

void LevelHamburgerCollectBar::OnCreate() {
    if (_rewardRoot) _rewardRoot->SetEnabled(false);
}

void LevelHamburgerCollectBar::OnEnable() {
    if (_bgBtn) _bgBtn->OnClick({this, &LevelHamburgerCollectBar::OnBgBtn});
    if (_rewardBtn) _rewardBtn->OnClick({this, &LevelHamburgerCollectBar::OnRewardBtn});
}

// A handler is removed by the same object and method that OnEnable gave, so the two methods have
// to change together.
void LevelHamburgerCollectBar::OnDisable() {
    if (_bgBtn) _bgBtn->onClick.Remove({this, &LevelHamburgerCollectBar::OnBgBtn});
    if (_rewardBtn) _rewardBtn->onClick.Remove({this, &LevelHamburgerCollectBar::OnRewardBtn});
}

// Draws the bar at the old count first, then lets ShowAddAnimation take it to the new one. With
// milestones at 10, 30 and 60 cups, going from 12 to 35 gives levels 1 and 2, so _addCount is 1
// and the bar starts at 2 of 20. The last count may be moved on only after ShowAddAnimation, which
// still compares the two.
void LevelHamburgerCollectBar::SetData(Callback<std::string_view, bool> resLockCallback) {
    _resLockCallback = std::move(resLockCallback);
    ActivityMgr::InitCupRewards();
    ActivityData& data = Cups();
    // The bar pays from the count it last showed, which the cup's start sets to none: the milestones passed before its
    // first showing are paid then, as the cup's button counts them waiting.
    if (data.LevelHamburgerLastCupNum < 0) data.LevelHamburgerLastCupNum = 0;
    const int last = data.LevelHamburgerLastCupNum;
    _lastShowLv = ActivityMgr::GetLevelHamburgerCollectLv(last);
    _curShowLv = ActivityMgr::GetLevelHamburgerCollectLv(data.LevelHamburgerCupNum);
    const int n = Milestones();
    // Without milestone rows the last count stays where it is, so the next SetData still starts
    // from it.
    if (n == 0) return;
    if (_lastShowLv < n) {
        ShowSegmentOf(_lastShowLv, last);
        _addCount = _curShowLv - _lastShowLv;
        ShowAddAnimation();
    } else {
        _addCount = 0;
        ShowSegmentOf(n, last);
        ShowCompleted();
    }
    // The grants and the count they were paid for are saved together.
    data.LevelHamburgerLastCupNum = data.LevelHamburgerCupNum;
    data.SaveData();
}

// The bar at `cups` in the segment of reached count `level`, with that segment's reward.
void LevelHamburgerCollectBar::ShowSegmentOf(int level, int cups) {
    const int row = SegmentOf(level);
    const int previous = RankOf(row - 1);
    // The bar counts from the milestone before: level 1 of 10, 30, 60 with 12 cups shows 2 of 20.
    // After the last milestone the first number can pass the second, as 70 cups give 40 of 30. The
    // target is kept at 1 or more.
    _progress->SetData(std::max(0, cups - previous), std::max(1, RankOf(row) - previous));
    if (const FiftyRewardVo* shown = Row(row)) {
        SetCurReward(*shown);
        SetRewardIcon(*shown);
    }
}

// Moves the resource lock from the old reward's icon to the new one's. The old path is noted
// rather than unloaded, since OnDestroy unloads the noted paths. The row is kept by pointer, so it
// has to outlive the bar's use of it.
void LevelHamburgerCollectBar::SetCurReward(const FiftyRewardVo& row) {
    if (_curRewardVo) {
        const std::string left = RewardU::GetLevelCupRewardPath(*_curRewardVo);
        _resLockCallback(left, false);
        _rewardIconPaths.push_back(left);
    }
    _curRewardVo = &row;
    _curRewardSet = RewardConfigSet::ParseStr(row.Reward);
    _resLockCallback(RewardU::GetLevelCupRewardPath(row), true);
}

void LevelHamburgerCollectBar::SetRewardIcon(const FiftyRewardVo& row) {
    MilestoneIconU::Show(RewardConfigSet::ParseStr(row.Reward), row.ChestIcon, _reward, _boxReward, _boxRewardPath,
                         kOneItemScale);
}

// Changes the numbers and the icon only. The current reward, which the tip shows and the lock
// follows, stays until SetCurReward.
void LevelHamburgerCollectBar::UpdateData(int collected, int target, const FiftyRewardVo& row) {
    _progress->SetData(collected, std::max(1, target));
    SetRewardIcon(row);
}

void LevelHamburgerCollectBar::ShowCompleted() {
    ShowIfAny(_reward ? _reward->node : nullptr, false);
    ShowIfAny(_boxReward ? _boxReward->node : nullptr, false);
    ShowIfAny(_completedObj, true);
    ShowIfAny(_completedTxt, true);
    if (const Ref<Node> rate = _progress->node->Find("Text")) rate->SetActive(false);
}

// A milestone reached is paid once across an account's two devices: noted with the cup's end in the frame that pays it,
// so that the copies meeting take it once. One that the other device paid (its note comes with its copy) pays nothing
// more here and flies nothing.
bool LevelHamburgerCollectBar::AddCollectRewards(int index, const FiftyRewardVo& row) {
    if (HamburgerMilestones::Paid(index)) return false;
    const RewardConfigSet rewards = RewardConfigSet::ParseStr(row.Reward);
    RewardU::PickReward(rewards);
    PlayerData::NoteRowPaid(ActivityType::LevelCup2, row.Reward, index,
                            Cups().GetActivityInfo(ActivityType::LevelCup2).EndTime);
    // Made at the first milestone paid and then added to, so it gathers what several milestones
    // gave. Those found already paid have returned above and are not in it.
    if (!_collectRewardCfgSet) _collectRewardCfgSet = RewardConfigSet();
    _collectRewardCfgSet->MeregeRewardConfigSet(rewards, false);
    return true;
}

// Every milestone is granted here, before anything is shown: leaving the window during the show loses nothing.
void LevelHamburgerCollectBar::ShowAddAnimation() {
    const int n = Milestones();
    // Nothing to play when all milestones were passed before, or when the present count lies below
    // the level last shown.
    if (_lastShowLv >= n || _curShowLv < _lastShowLv) return;
    const ActivityData& data = Cups();
    if (_addCount == 0) {
        // More cups but no new milestone: the bar moves within its segment. From 12 to 18 cups
        // with milestones at 10 and 30, it runs to 8 of 20.
        if (data.LevelHamburgerCupNum != data.LevelHamburgerLastCupNum)
            _progress->SetProgress(data.LevelHamburgerCupNum - RankOf(_lastShowLv - 1), true,
                                   ProgressEx::kFullBarSeconds, ProgressEx::kLeastSeconds);
        return;
    }
    // This is a copy of the stored guides, so the change counts only through the Set call below.
    ActivityFingerGuideData guides = PlayerData::GetActivityFingerGuideData();
    if (guides.GetCurActivityGuide() == ActivityType::LevelCup2) {
        guides.SetActivityGuideSuccess(ActivityType::None);
        PlayerData::SetActivityFingerGuideData(guides);
    }
    // Covers the rows passed since the last showing: levels 1 to 3 pay rows 1 and 2. The event's
    // name counts from 1, hence row + 1.
    for (int row = _lastShowLv; row < _curShowLv; ++row) {
        const FiftyRewardVo* milestone = Row(row);
        if (!milestone || !AddCollectRewards(row, *milestone)) continue;
        EventMgr::RuvEvent2("Fifty_Burger", "Reward", Format("Reward_{0}", row + 1));
    }
    if (_addCount == 1) {
        StartRoutine(PlayOneFullProgress());
        return;
    }
    // Only the show of several steps is kept in a handle, by which OnBgBtn can cut it short and
    // OnDestroy can stop it. The single step above has none.
    _moreRoutine.Stop();
    _moreRoutine = StartRoutine(PlayMoreFullProgress());
}

// The milestone that the bar ends on: the next one to reach, or the last one when all are reached.
// Null when there are no rows.
const FiftyRewardVo* LevelHamburgerCollectBar::Target() const { return Row(SegmentOf(_curShowLv)); }

void LevelHamburgerCollectBar::SwapTo(const FiftyRewardVo& row, bool isBox) {
    // The callback may run after this call has returned, so it holds a pointer to the row itself
    // and not a reference to the parameter.
    const FiftyRewardVo* next = &row;
    MilestoneIconU::Swap(_rewardRoot ? _rewardRoot->node : nullptr, isBox, _rewardJumpEff,
                         {this, [this, next] { SetRewardIcon(*next); }});
}

// Only the flight of the rewards, which were granted before. It starts from the reward button, or
// from the reward icon where there is no button; with neither, nothing flies.
void LevelHamburgerCollectBar::PopRewards(const RewardConfigSet& rewards) {
    const Ref<Node> from = _rewardBtn ? _rewardBtn->node : _reward ? _reward->node : Ref<Node>();
    if (!from) return;
    const std::string path =
        RewardU::PopUpBoxRewards2(rewards, from->Parent(), from->Position(), 80, 120, 80, true, 0.68f, false);
    if (!path.empty()) AutoUnloadRes::AddNeedUnloadPath_Auto(Ref<Component>(this), path);
}

// The bar after the last step: in the segment of the target, or done.
void LevelHamburgerCollectBar::SettleOnTarget() {
    const FiftyRewardVo* target = Target();
    if (!target) return;
    if (_curShowLv >= Milestones()) return ShowCompleted();
    const int previous = RankOf(SegmentOf(_curShowLv) - 1);
    // The bar is set to empty in the new segment first, so that it then fills from 0 to the cups
    // left over: 35 cups with milestones at 30 and 60 run from 0 to 5 of 30.
    UpdateData(0, target->Rank - previous, *target);
    _progress->SetProgress(Cups().LevelHamburgerCupNum - previous, true, ProgressEx::kFullBarSeconds,
                           ProgressEx::kLeastSeconds);
    SetCurReward(*target);
    ShowIfAny(_rewardJumpEff, false);
}

// One milestone passed: the bar fills up, the reward pops, the icon swaps to the next one and the
// rest of the cups run in. Going from 12 to 35 cups with milestones at 10, 30 and 60, it fills
// from 2 to 20 of 20, then from 0 to 5 of 30.
Routine LevelHamburgerCollectBar::PlayOneFullProgress() {
    const Ref<Node> root = _rewardRoot ? _rewardRoot->node : nullptr;
    _pivot.Lower(root);
    ShowIfAny(_rewardJumpEff, false);
    const FiftyRewardVo* target = Target();
    if (!target || !_curRewardSet) co_return;
    // Copied, because _curRewardSet can be replaced while the routine waits.
    const RewardConfigSet reached = *_curRewardSet;
    co_await WaitLessAPause(_progress->SetProgress(_progress->MaxValue(), true, 1, ProgressEx::kLeastSeconds));
    PopRewards(reached);
    const bool isBox = reached.Count() > 1;
    SwapTo(*target, isBox);
    // A chest gets this wait on top of the usual step wait before the bar moves on.
    if (isBox) co_await Seconds(kBoxSettle);
    co_await Seconds(kStepWait);
    SettleOnTarget();
    co_await Seconds(kStepWait);
    _pivot.Restore(root);
}

// Several milestones passed, one fill for each. From 5 to 35 cups with milestones at 10, 30 and 60
// there are two: up to 10 of 10, then from 0 to 20 of 20, after which the bar settles at 5 of 30.
Routine LevelHamburgerCollectBar::PlayMoreFullProgress() {
    const Ref<Node> root = _rewardRoot ? _rewardRoot->node : nullptr;
    _pivot.Lower(root);
    ShowIfAny(_rewardJumpEff, false);
    const FiftyRewardVo* target = Target();
    // The row being filled is followed in a local, since _curRewardVo keeps the starting row until
    // SettleOnTarget.
    const FiftyRewardVo* r = _curRewardVo;
    if (!target || !r) co_return;
    int max = _progress->MaxValue();
    for (int i = 0; i < _addCount; ++i) {
        co_await NextFrame();
        co_await WaitLessAPause(
            _progress->SetProgress(max, true, ProgressEx::kFullBarSeconds, ProgressEx::kLeastSeconds));
        PopRewards(RewardConfigSet::ParseStr(r->Reward));
        // The last step takes the target and not the row after: once all milestones are reached
        // there is no such row, while the target is then the last one.
        if (i == _addCount - 1) {
            SwapTo(*target, false);
            co_await Seconds(kStepWait);
            SettleOnTarget();
            break;
        }
        const FiftyRewardVo* next = Row(_lastShowLv + i + 1);
        if (!next) break;
        SwapTo(*next, false);
        co_await Seconds(kStepWait);
        // The next fill's length is the distance between two milestones, because the ranks are
        // totals: 30 after 10 gives 20.
        max = next->Rank - r->Rank;
        UpdateData(0, max, *next);
        r = next;
    }
    co_await Seconds(kStepWait);
    _pivot.Restore(root);
}

void LevelHamburgerCollectBar::OnBgBtn() {
    if (_moreRoutine) {
        // The milestones still playing jump to where they end.
        _moreRoutine.Stop();
        // With the routine stopped, its own ending no longer runs. So the running tweens are
        // killed here, and the scale and pivot put back, before the final numbers are drawn; a
        // tween left alive could move the bar away from them again.
        _progress->Kill();
        Tween::KillAll(_progress->node);
        if (_rewardRoot) {
            Tween::KillAll(_rewardRoot->node);
            _rewardRoot->node->SetLocalScale(1);
            _pivot.Restore(_rewardRoot->node);
        }
        ShowIfAny(_rewardJumpEff, false);
        ShowSegmentOf(_curShowLv, Cups().LevelHamburgerCupNum);
        if (_curShowLv >= Milestones()) ShowCompleted();
    }
    // The queue is filled with the icons near the reached level before it is handed to the window.
    const ResQueuePtr queue = ResQueueU::GetQueue();
    LevelHamburgerCollectAlert::PreLoad(*queue);
    UIMgr::Instance()->ShowAlert(LevelHamburgerCollectAlert::kKey,
                                 {.openAnimation = 1, .showBlackBgType = 1, .queue = queue});
}

// One tap has four outcomes: a single item, or a bar without a tip, opens the list; an open tip
// closes; an empty reward does nothing; several items open the tip.
void LevelHamburgerCollectBar::OnRewardBtn() {
    if (!_curRewardSet || !_rewardTip || _curRewardSet->Count() == 1) return OnBgBtn();
    if (HideIfShowing(_rewardTip)) return;
    if (_curRewardSet->Count() == 0) return;
    _rewardTip->node->SetActive(true);
    _rewardTip->Init(*_curRewardSet, true, DirectionType::None, _rewardBtn ? _rewardBtn->node : Ref<Node>());
}

void LevelHamburgerCollectBar::OnDestroy() {
    for (const std::string* path : {&_bgPath, &_boxPath, &_boxRewardPath})
        if (!path->empty()) ResU::UnloadAsset(*path);
    // The icon on show was never replaced, so SetCurReward has not noted its path yet. It joins
    // the others here to be unloaded with them.
    if (_curRewardVo) _rewardIconPaths.push_back(RewardU::GetLevelCupRewardPath(*_curRewardVo));
    for (const std::string& path : _rewardIconPaths)
        if (!path.empty()) ResU::UnloadAsset(path);
    _rewardIconPaths.clear();
    _moreRoutine.Stop();
}

// ---- one milestone of the list ----

void LevelHamburgerCollectCell::InitComponent() {
    RingCell::InitComponent();
    rewardBtn->clickAni = Ref<IClickEx>(this);
    // A negative scale means not read yet. A repeated init so keeps the scale found first.
    if (itemScale < 0) itemScale = reward->node->LocalScale().x;
}

void LevelHamburgerCollectCell::Refresh() {
    RingCell::Refresh();
    InitView();
}

// Fills the cell for its place in the list, which runs downwards from the highest level. With 3
// milestones there are 4 cells: index 0 is level 3 and index 3 is level 0, the start, which has no
// reward. Cells are filled anew for other places, so the old reward and both icons are cleared
// first.
void LevelHamburgerCollectCell::InitView() {
    if (!std::exchange(isInited, true)) curCollectLevel = ActivityMgr::GetLevelHamburgerCollectLv(-1);
    const int n = Milestones();
    const int i = mScrollIndex;
    curLv = n - i;
    curRewardVo = nullptr;
    curRewardSet.reset();
    ShowIfAny(reward->node, false);
    ShowIfAny(boxReward->node, false);
    if (!Reached()) {
        curRewardVo = Row(curLv - 1);
        if (curRewardVo) {
            curRewardSet = RewardConfigSet::ParseStr(curRewardVo->Reward);
            const std::string path = MilestoneIconU::Show(*curRewardSet, curRewardVo->ChestIcon, reward, boxReward,
                                                          boxRewardPath, itemScale);
            // boxRewardPath is read only after Show was given it. The alert is told which icon was
            // loaded: the chest's for several items, otherwise the path Show returned.
            loadCallback(curRewardSet->Count() > 1 ? boxRewardPath : path);
            if (curRewardSet->Count() > 1) reward->node->SetActive(false);
        }
    }
    // The label counts from 1, so the start row, level 0, shows 1 and the first milestone shows 2.
    lvText->SetTextStr(NumberU::GetPlainStr(curLv + 1));
    ShowIfAny(UpBg, i == 0);
    ShowIfAny(MidBg, i > 0 && i < n);
    ShowIfAny(DownBg, i == n);
    const bool reached = Reached();
    ShowIfAny(DoneLvBg, reached);
    ShowIfAny(CompleteObj, reached);
    lvText->SetOutlineColorType(reached ? LabelColorType::Outline1_ButtonTextOutline_Green
                                        : LabelColorType::Outline2_AlertText_Normal);
    rewardBtn->SetInteractable(!reached);
    // With level 2 reached, level 3 is lit as the next one, and level 4 and above carry the lock.
    ShowIfAny(UnlockObj ? UnlockObj->node : nullptr, curLv > curCollectLevel + 1);
    ShowIfAny(iconLight, curLv == curCollectLevel + 1);
}

void LevelHamburgerCollectCell::OnPointerDown(const PointerEvent&) {
    if (!Reached()) AudioMgr::PlaySound("MainScene/Click_Card");
}

void LevelHamburgerCollectCell::OnPointerClick(const PointerEvent&) {
    if (HideIfShowing(txtTip) || HideIfShowing(rewardTip)) return;
    // Leads to the alert's ResetCells. It runs before this cell opens its tip, so the reset does
    // not come after the tip it would meet.
    clickCallback();
    if (!curRewardVo || !curRewardSet || Reached()) return;
    // A cell in the upper half opens its tip downwards and one in the lower half upwards.
    const bool below = node->Position().y > 0;
    const DirectionType side = below ? DirectionType::Down : DirectionType::Up;
    const Vec2 at = below ? tipDownPos : tipUpPos;
    const bool single = curRewardSet->Count() == 1;
    const auto showChest = [&] {
        if (!rewardTip) return;
        rewardTip->node->SetActive(true);
        rewardTip->Init(*curRewardSet, true, side, rewardBtn->node);
        rewardTip->node->SetAnchoredPosition(at);
    };
    // The next milestone has no lock to swing, and only a chest has a tip to open there; a single
    // item ends without a sound.
    if (curLv == curCollectLevel + 1) {
        if (single) return;
        showChest();
        AudioMgr::PlaySound("MainScene/Bubble_Unfold");
        return;
    }
    if (single && txtTip) {
        txtTip->node->SetActive(true);
        txtTip->Init("2022010", side, nullptr, *curRewardSet);
        txtTip->node->SetAnchoredPosition(at);
        txtTip->Show(rewardBtn->node);
    } else if (!single) {
        showChest();
    }
    AudioMgr::PlaySound("MainScene/Bubble_Unfold");
    // The lock swings 0.05 s after the tap. The callback holds the lock itself, so it does not
    // read the cell's field later.
    if (UnlockObj)
        Delay(UnlockObj->node, 0.05f, {UnlockObj, [lock = UnlockObj] {
                                           AudioMgr::PlaySound("MainScene/Lock_Swing");
                                           lock->SetTrigger("click");
                                       }});
}

void LevelHamburgerCollectCell::OnDestroy() {
    if (!boxRewardPath.empty()) ResU::UnloadAsset(boxRewardPath);
}

// ---- the list of milestones ----

void LevelHamburgerCollectAlert::PreLoad(ResQueue& queue) {
    const int from = ActivityMgr::GetLevelHamburgerCollectLv(-1);
    const ResQueuePtr shared = queue.shared_from_this();
    // Starts at the next milestone to reach and goes to row 4 at least, or two rows further: level
    // 0 loads rows 0 to 4, level 3 rows 3 to 5. Rows past the end are null and skipped.
    for (int row = from; row <= std::max(from + 2, 4); ++row)
        if (const FiftyRewardVo* milestone = Row(row)) RewardU::PreLoadHamburgerCollectRewardIcon(*milestone, shared);
}

void LevelHamburgerCollectAlert::OnStart() {
    BaseAlert::OnStart();
    SetData();
}

// The rows must be built before they are counted. One cell more than the milestones leaves room
// for the start row, and the list opens on the reached level: with 3 milestones and 2 reached it
// skips to index 1, which is level 2.
void LevelHamburgerCollectAlert::SetData() {
    ActivityMgr::InitCupRewards();
    const int reached = ActivityMgr::GetLevelHamburgerCollectLv(-1);
    const int n = Milestones();
    ringList->SetBeginDragCallback({this, &LevelHamburgerCollectAlert::ResetCells});
    ringList->Init(n + 1, {this, &LevelHamburgerCollectAlert::MakeCell}, 1);
    ringList->SkipToIndex(n - reached);
}

// Gives the cell its two ways back to the alert before returning it. A row without the cell
// component yields null.
Ref<RingCell> LevelHamburgerCollectAlert::MakeCell(Ref<Node> row) {
    const Ref<LevelHamburgerCollectCell> cell = row ? row->GetComponent<LevelHamburgerCollectCell>() : nullptr;
    if (!cell) return nullptr;
    cell->clickCallback = {this, &LevelHamburgerCollectAlert::ResetCells};
    cell->loadCallback = {this, &LevelHamburgerCollectAlert::OnCellLoad};
    return cell;
}

void LevelHamburgerCollectAlert::ResetCells() { ringList->ResetAll(); }

void LevelHamburgerCollectAlert::OnDestroy() {
    BaseAlert::OnDestroy();
    for (const std::string& path : resList) ResU::UnloadAsset(path);
    resList.clear();
}
