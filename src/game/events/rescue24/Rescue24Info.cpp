/*
 * Shows one stretch of the rescue's reward ladder at a time, with a bar running from the count of
 * the row before up to the count of the row at _curIdx. ShowNormal, ShowLevelFail and
 * ShowLevelSuccess are the ways in: they release the claim lock, have an empty reward list filled,
 * refresh the scene and then choose the row. _curIdx and _isShowOpen decide what a click on the
 * claim button pays. After a win, a routine replays the gain from the old count to the one already
 * saved.
 */
#include "game/events/rescue24/Rescue24Info.h"

#include "engine/core/Format.h"
#include "engine/render/Image.h"
#include "engine/scene/Delay.h"
#include "game/config/PlayerTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/kinds/ItemId.h"
#include "game/core/motion/TweenProperties.h"
#include "game/events/ActivityMgr.h"
#include "game/events/rescue24/Rescue24Claims.h"
#include "game/events/rescue24/Rescue24Data.h"
#include "game/events/rescue24/Rescue24Windows.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/widgets/ProgressEx.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>

// The REQUIRED parts are used below without a null check. A part listed with plain FIELD may be
// missing from a prefab, so new code has to test it first, as SetOn does.
FIELDS(Rescue24Info, FIELD(_newBg), FIELD(_oldBg), FIELD(_obj1), FIELD(_obj2), FIELD(_obj3), FIELD(_itemIcon),
       FIELD(_rescueItemIcon), FIELD(_itemNumTxt), FIELD(_btnItemIcon), FIELD(_btnRescueItemIcon),
       FIELD(_btnItemNumTxt), REQUIRED(_descTxt), REQUIRED(_btnObj), REQUIRED(_progressObj), REQUIRED(_claimBtn),
       REQUIRED(_progress), FIELD(_bottomLine), FIELD(_talkObj), FIELD(_posTween));

namespace {

// The wait used in place of a fill time when the bar is already full and has nothing to animate.
constexpr float kPanelFrame = 1.0f / 60;

Rescue24Data& PanelRecord() { return PlayerData::GetRescue24Data(); }
// A row that does not exist counts as 0, so callers need no check of their own.
int CountAt(int id) {
    const Rescue24Vo* row = Rescue24U::Row(id);
    return row ? row->Count : 0;
}

void SetOn(const Ref<Node>& part, bool on) {
    if (part) part->SetActive(on);
}

template <class T>
void SetOn(const Ref<T>& part, bool on) {
    if (part) part->node->SetActive(on);
}

// 1 + the last row, the table's last one left out, whose count the items have reached (`strict`: passed); 0 when
// none, or `fallback` when given.
int RowAfterReached(int items, bool strict, int fallback) {
    // With counts 10, 30 and 60, only the first two are compared. For 30 items the plain test
    // gives 2 and the strict one gives 1; for 5 items both give the fallback.
    const int last = int(ActivityMgr::Rescue24RewardList().size()) - 1;
    int found = fallback;
    for (int i = 0; i < last; ++i)
        if (strict ? CountAt(i) < items : CountAt(i) <= items) found = i + 1;
    return found;
}

// The bars and counts announce what changed.
void AnnounceGrant(const RewardConfig& reward) {
    if (reward.itemId == ItemId::Life) return ObserverMgr::notifyObserver("Life_ShowChange");
    if (reward.itemId == ItemId::GoldCoin) return ObserverMgr::notifyObserver("Coin_ShowChange");
    ObserverMgr::notifyObserver("Item_Change", int(reward.itemId));
}

}

void Rescue24Info::OnStart() { _claimBtn->SetOnClick({this, &Rescue24Info::OnClaimBtnClick}); }

void Rescue24Info::OnDestroy() {
    // Each path is held once, because AddNeedUnloadPath drops repeats and empty paths, so
    // redrawing the same icon does not lead to a second unload here.
    for (const std::string& path : _unloadPathList) ResU::UnloadAsset(path);
    _unloadPathList.clear();
}

void Rescue24Info::AddNeedUnloadPath(const std::string& path) {
    if (!path.empty() && std::ranges::find(_unloadPathList, path) == _unloadPathList.end())
        _unloadPathList.push_back(path);
}

void Rescue24Info::SetBottomLineActive(bool active) { SetOn(_bottomLine, active); }

// Stories 0 and 1 have a scene each and share the talk bubble; from 2 on the third scene stays.
// The new background needs exactly 3, so any other value falls back to the old one.
void Rescue24Info::UpdateView() {
    const int story = Rescue24U::StoryProgress();
    SetOn(_newBg, story == 3);
    SetOn(_oldBg, story != 3);
    SetOn(_obj1, story == 0);
    SetOn(_obj2, story == 1);
    SetOn(_obj3, story >= 2);
    SetOn(_talkObj, story <= 1);
}

int Rescue24Info::SegmentStart(int idx) const { return idx > 0 ? CountAt(idx - 1) : 0; }

// With counts 10 and 30, row 1 starts at 10 and is 20 long. Row 0 starts at 0.
int Rescue24Info::SegmentLength(int idx) const { return CountAt(idx) - SegmentStart(idx); }

void Rescue24Info::ShowRowIcons(const Rescue24Vo& row, const Ref<Image>& item, const Ref<Image>& story,
                                const Ref<TextLabelEx>& count) {
    const bool isStory = row.Type == 2;
    SetOn(story, isStory);
    SetOn(item, !isStory);
    // Hidden first, so that a story row, a reward that does not parse or an amount below 2 leaves
    // no number from the row drawn before.
    SetOn(count, false);
    if (isStory) {
        // The loader's path is kept for OnDestroy, which unloads it with the panel.
        if (story) AddNeedUnloadPath(ResU::LoadSpriteFromAtlas(story, "Rescue24", Rescue24U::StoryIcon(row), {}, true));
        return;
    }
    const std::optional<RewardConfig> reward = RewardConfig::ParseStr(row.Rewards);
    if (!reward) return;
    if (item)
        AddNeedUnloadPath(ResU::LoadSpriteFromPath(
            item, ResU::GetLoadItemIdSpritePath(reward->itemId, reward->rewardCount, int(reward->rewardTime))));
    if (!count || reward->rewardCount < 2) return;
    count->node->SetActive(true);
    const bool coins = reward->itemId == ItemId::GoldCoin;
    count->SetTextStr(coins ? NumberU::GetHumenReadStr(reward->rewardCount)
                            : NumberU::FormatCounts("x{0}", reward->rewardCount));
}

void Rescue24Info::ShowIcons(const Rescue24Vo& row, bool) {
    ShowRowIcons(row, _itemIcon, _rescueItemIcon, _itemNumTxt);
    // The button's own icons stand for what a click would pay, so an unclaimed row before the
    // current one takes their place, while the main icons keep the current row.
    const bool earlierOpen = _curIdx > 0 && !ActivityMgr::IsRescue24ItemCompleted(_curIdx - 1);
    const Rescue24Vo* shown = earlierOpen ? Rescue24U::Row(_curIdx - 1) : &row;
    if (shown) ShowRowIcons(*shown, _btnItemIcon, _btnRescueItemIcon, _btnItemNumTxt);
}

void Rescue24Info::ShowIcons_Open(int id) {
    const Rescue24Vo* row = Rescue24U::Row(id);
    if (!row) return;
    ShowRowIcons(*row, _itemIcon, _rescueItemIcon, _itemNumTxt);
    // A row already claimed leaves the button's icons as they were.
    if (!ActivityMgr::IsRescue24ItemCompleted(id)) ShowRowIcons(*row, _btnItemIcon, _btnRescueItemIcon, _btnItemNumTxt);
}

void Rescue24Info::ShowClaimLayout() {
    _btnObj->SetActive(true);
    _progressObj->SetActive(false);
    _descTxt->SetTextId("2004030");
}

// k is the length of the stretch and n the part of it filled. k must not be negative, since it is
// the upper bound of the clamp.
void Rescue24Info::ShowProgressLayout(int k, int n) {
    _btnObj->SetActive(false);
    _progressObj->SetActive(true);
    // ShowClaimLayout puts a text id on this same label, so the id is emptied before the composed
    // text goes in.
    _descTxt->SetTextId("");
    _descTxt->SetTextStr(Rescue24U::CountText("20049352", "2004935", "20049351", k));
    _progress->SetData(std::clamp(n, 0, k), k);
}

void Rescue24Info::ShowSegment(int idx, int shown) {
    // Set before ShowIcons, which reads _curIdx to find the row before.
    _curIdx = idx;
    _curVo = Rescue24U::Row(idx);
    if (!_curVo) return;
    ShowIcons(*_curVo, false);
    // With counts 10 and 30, showing 18 items on row 1 gives 8 of 20.
    ShowProgressLayout(SegmentLength(idx), shown - SegmentStart(idx));
}

void Rescue24Info::ShowNormal() {
    _isClaimingReward = false;
    // Has to come before the rows are looked up, as it builds the reward list when that is still
    // empty.
    ActivityMgr::CheckRescue24Rewards();
    UpdateView();
    const std::vector<int> open = ActivityMgr::GetUnclaimRescue24Items();
    if (!open.empty()) {
        _isShowOpen = true;
        // The list is built in ascending order, so the lowest unclaimed row is offered first; the
        // ShowNormal after its claim brings up the next.
        _curIdx = open.front();
        _curVo = Rescue24U::Row(_curIdx);
        ShowIcons_Open(_curIdx);
        ShowClaimLayout();
        return;
    }
    _isShowOpen = false;
    const int count = PanelRecord().Rescue24ItemCount;
    // Below the first threshold the fallback keeps the row already shown, which is 0 on a new
    // panel.
    ShowSegment(RowAfterReached(count, false, _curIdx), count);
    if (count - SegmentStart(_curIdx) < 1 && _curIdx > 0 && !ActivityMgr::IsRescue24ItemCompleted(_curIdx - 1))
        ShowClaimLayout();
}

void Rescue24Info::ShowLevelFail() {
    _isClaimingReward = false;
    ActivityMgr::CheckRescue24Rewards();
    UpdateView();
    _isShowOpen = false;
    const int count = PanelRecord().Rescue24ItemCount;
    ShowSegment(RowAfterReached(count, false, _curIdx), count);
    if (count - SegmentStart(_curIdx) >= 1) return;
    // Standing exactly on the threshold of the row before: that row's stretch shows full.
    const int before = std::max(0, _curIdx - 1);
    // With counts 10, 30 and 60 and exactly 30 items, row 2 would show 0 of 30; the bar shows row
    // 1's 20 of 20 instead, while the icons stay on row 2. On row 0 the bar stays empty.
    const int k = SegmentLength(before);
    ShowProgressLayout(k, _curIdx >= 1 ? k : 0);
}

void Rescue24Info::ShowLevelSuccessProgress(int idx, int shown, bool animate) {
    _curIdx = idx;
    _curVo = Rescue24U::Row(idx);
    if (!_curVo) return;
    int k = SegmentLength(idx), n = shown - SegmentStart(idx);
    if (animate && n < 1) {
        const int before = std::max(0, idx - 1);
        k = SegmentLength(before);
        n = idx >= 1 ? k : 0;
    }
    ShowIcons(*_curVo, false);
    ShowProgressLayout(k, n);
    // Replaces the value just set by ShowProgressLayout: an animated row starts empty, and the
    // caller then fills it.
    _progress->SetData(animate ? 0 : std::clamp(n, 0, k), k);
}

void Rescue24Info::ShowLevelSuccess() {
    _isClaimingReward = false;
    ActivityMgr::CheckRescue24Rewards();
    UpdateView();
    const int count = PanelRecord().Rescue24ItemCount;
    const int gained = ActivityMgr::Rescue24CollectNum;
    const int added = gained > 0 ? gained * ActivityMgr::DoubleFactor() : 0;
    // The saved count already holds the gain, so the starting point is worked out backwards. With
    // 35 items, 3 gained and a factor of 2, added is 6 and the bar starts from 29.
    const int before = count - added;
    _curIdx = RowAfterReached(before, false, 0);
    // Strict, so that landing exactly on a threshold fills the current stretch and stays there
    // instead of moving on to an empty next one.
    const int target = RowAfterReached(count, true, 0);
    ShowLevelSuccessProgress(_curIdx, before, false);
    const int cur = _progress->CurValue();
    const int steps = target - _curIdx;
    // steps can be -1: standing on a threshold with nothing gained, the plain test has passed that
    // row and the strict one has not.
    if (steps < 1) {
        if (added > 0)
            Delay(_progress->node, 1, {_progress, [bar = _progress, cur, added] {
                                           bar->SetProgress(cur + added, true, ProgressEx::kFullBarSeconds,
                                                            ProgressEx::kLeastSeconds);
                                       }});
        return;
    }
    StartRoutine(steps == 1 ? OneStep(added, cur) : ManySteps(added, steps));
}

// Returns the time given by SetProgress, which the routines wait out before changing rows.
float Rescue24Info::FillToMax() { return _progress->SetProgress(_progress->MaxValue(), true, 1, 0.5f); }

Routine Rescue24Info::OneStep(int added, int cur) {
    co_await Seconds(1);
    if (added <= 0) co_return;
    // Read before the next row is shown, because that replaces the bar's maximum.
    const int previousMax = _progress->MaxValue();
    const bool wasFull = _progress->CurValue() >= previousMax;
    const float t = FillToMax();
    co_await Seconds(wasFull ? kPanelFrame : std::max(0.0f, t - 0.1f));
    ShowLevelSuccessProgress(_curIdx + 1, PanelRecord().Rescue24ItemCount, true);
    // The overflow goes to the new row: 19 of 20 with 6 added fills the old stretch and leaves 5
    // on the next.
    _progress->SetProgress(std::clamp(cur + added - previousMax, 0, _progress->MaxValue()), true, 1, 0.5f);
}

// Going from 5 to 65 items over counts 10, 30, 60 and 100 fills row 0, then rows 1 and 2
// completely, and ends with 5 of 40 on row 3.
Routine Rescue24Info::ManySteps(int added, int steps) {
    co_await Seconds(1);
    if (added < 1) co_return;
    const bool wasFull = _progress->CurValue() >= _progress->MaxValue();
    const float t = FillToMax();
    co_await Seconds(wasFull ? kPanelFrame : std::max(0.0f, t - 0.1f));
    for (int i = 0; i < steps; ++i) {
        // Read anew each round, since ShowLevelSuccessProgress moves _curIdx forward.
        const int r = _curIdx;
        if (i == steps - 1) {
            ShowLevelSuccessProgress(r + 1, PanelRecord().Rescue24ItemCount, true);
            _progress->SetProgress(std::clamp(PanelRecord().Rescue24ItemCount - CountAt(r), 0, _progress->MaxValue()),
                                   true, 1, 0.5f);
            co_return;
        }
        ShowLevelSuccessProgress(r + 1, CountAt(r + 1), true);
        co_await Seconds(_progress->SetProgress(_progress->MaxValue(), true, 1, 0.5f));
    }
}

// An ordinary row is paid here, its mark saved with it; a story row opens the main window, which claims it with
// its animation.
void Rescue24Info::OnClaimBtnClick() {
    // Holds off further clicks while a paid reward is still animating; the ShowNormal at the end
    // of the delays lifts it.
    if (_isClaimingReward) return;
    const int before = _curIdx - 1;
    const Rescue24Vo* shownRow = Rescue24U::Row(_curIdx);
    const Rescue24Vo* beforeRow = Rescue24U::Row(before);
    if (_isShowOpen && shownRow && shownRow->Type != 2) {
        if (ActivityMgr::IsRescue24ItemCompleted(_curIdx)) return ShowNormal();
        const std::optional<RewardConfig> reward = Rescue24Claims::ClaimRow(_curIdx);
        // Nothing was paid, so the panel is only redrawn and the lock stays off.
        if (!reward) return ShowNormal();
        _isClaimingReward = true;
        const Ref<Node> from = _btnItemIcon ? _btnItemIcon->node : _claimBtn->node;
        RewardU::PopUpRewards2(RewardConfigSet{{*reward}}, node->Parent(), from->Position(), 50, 100, 0);
        AnnounceGrant(*reward);
        if (_posTween) Delay(node, 0.6f, {this, [this] { _posTween->PlayReverse(); }});
        // The panel is redrawn about 1.1 seconds after the claim, once the old icon has moved out
        // and the tween has been restarted.
        Delay(node, 1, {this, [this] {
                            if (_posTween) {
                                _posTween->ResetToBeginning(true);
                                _posTween->PlayForward();
                            }
                            Delay(node, 0.1f, {this, &Rescue24Info::ShowNormal});
                        }});
        ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", int(ActivityType::Rescue24));
        return;
    }
    // With no open row on show, the click goes to the row before the current one, and the panel is
    // redrawn at once, without the tween.
    if (!_isShowOpen && beforeRow && beforeRow->Type != 2) {
        if (const std::optional<RewardConfig> reward = Rescue24Claims::ClaimRow(before)) {
            const Ref<Node> from = _btnItemIcon ? _btnItemIcon->node : _claimBtn->node;
            RewardU::PopUpRewards2(RewardConfigSet{{*reward}}, node, from->Position(), 50, 100, 0);
            AnnounceGrant(*reward);
        }
        ShowNormal();
        ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", int(ActivityType::Rescue24));
        return;
    }
    // -1 tells the main window that there is no row to claim.
    const int row = _isShowOpen ? _curIdx : beforeRow ? before : -1;
    // The start window makes way for the rescue's main window, which is handed OpenGameStart as
    // the way back to it.
    UIMgr::Instance()->CloseAlert_KeepBlack(GameStartAlert::kKey);
    const ResQueuePtr queue = ResQueueU::GetQueue();
    Rescue24Alert::PreLoad(queue.get());
    UIMgr::Instance()->ShowAlert<Rescue24Alert>(Rescue24Alert::kKey, Unowned([row](Ref<Rescue24Alert> window) {
                                                    if (window)
                                                        window->GameStartClick(row, &Rescue24Info::OpenGameStart);
                                                }),
                                                {.openAnimation = 1, .showBlackBgType = 2, .queue = queue});
}

void Rescue24Info::OpenGameStart(int showBlackBgType) { GameStartAlert::OpenForNextLevel(showBlackBgType); }
