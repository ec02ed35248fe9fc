/*
 * Shows the keys collected towards a list of milestones, as a bar that replays the gain since its
 * last showing and as a ladder window with a cell for each milestone. SetData draws the bar at
 * LastKeyCount, AddStep grants what the gain has earned and starts the routine that shows it, and
 * LastKeyCount is then moved up to KeyCount. OneStep and MultiStep pay nothing themselves, and a
 * key-level milestone ends them early in LevelPassUpgrade. Row lookups rest on Rank being a row's
 * one-based place in the list, while RowAt and the cells count from zero.
 */
#include "game/events/level_pass/LevelPassCollectBar.h"

#include "engine/animation/Animator.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ScrollView.h"
#include "game/config/EventTables.h"
#include "game/core/DirectionType.h"
#include "game/core/QVConst.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/level_pass/LevelPassData.h"
#include "game/events/level_pass/LevelPassWindows.h"
#include "game/player/PlayerData.h"
#include "game/resources/AutoUnloadRes.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/SingleReward.h"
#include "game/rewards/tips/ContentBaseTip.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/widgets/ProgressEx.h"
#include "game/ui/windows/UIMgr.h"

// Optional parts are tested before use, and PopRewards falls back to the reward icon when there is
// no reward button.
FIELDS(LevelPassCollectBar, REQUIRED(_progressBg), REQUIRED(_collectImg), REQUIRED(_progress), REQUIRED(_reward),
       REQUIRED(_keyReward1), REQUIRED(_keyReward2), OPTIONAL(_bgBtn), OPTIONAL(_rewardBtn), OPTIONAL(_rewardRoot),
       OPTIONAL(_rewardJumpEff), REQUIRED(_completedTxt), REQUIRED(_completedObj));
FIELDS(LevelPassCollectCell, OPTIONAL(_unlockCanvas), OPTIONAL(_reward), OPTIONAL(_keyObj), REQUIRED(_completeObj),
       REQUIRED(_clickBtn), REQUIRED(_idx));
FIELDS(LevelPassCollectLineCell, REQUIRED(_normalBg), REQUIRED(_completeBg), OPTIONAL(_normalTxt),
       OPTIONAL(_completeTxt), OPTIONAL(_effObj), REQUIRED(_idx));
FIELDS(LevelPassCollectAlert, REQUIRED(_innerBg1), REQUIRED(_innerBg2), REQUIRED(_innerBg3), REQUIRED(_alertBg),
       REQUIRED(_titleBg), REQUIRED(_titleTxt), REQUIRED(_closeBtn), REQUIRED(_line), REQUIRED(_scrollRect),
       REQUIRED(_txtTip), REQUIRED(_rewardCells), REQUIRED(_lineCells));

// ---- the rules ----

namespace LevelPassCollect {

// The init call precedes each read, so callers need not prepare the list. It can still be empty,
// which SetData checks before it indexes a row.
const std::vector<const LevelPassRewardVo*>& Rows() {
    ActivityMgr::InitLevelPassRewards();
    return ActivityMgr::LevelPassCollectRewards();
}

namespace {
int N() { return int(Rows().size()); }
// Scans from the end for the last row whose CollectNum is within k, which is the highest milestone
// reached as long as the rows ascend; -1 means none is.
int CollectLevel(int k) {
    for (int index = N() - 1; index >= 0; --index)
        if (Rows().at(size_t(index))->CollectNum <= k) return index;
    return -1;
}
} // namespace

// The number of milestones reached, which is also the zero-based index of the next one. With rows
// at 5, 12 and 20 keys, 4 keys give 0, 14 give 2, and 20 give 3, one past the last row.
int ShowLevel(int k) { return std::clamp(CollectLevel(k) + 1, 0, N()); }

// Takes a one-based milestone number. Number 0 gives 0, which serves as the start of the first
// segment; numbers past the end give 0 too.
int Need(int n) { return n >= 1 && n <= N() ? Rows().at(size_t(n - 1))->CollectNum : 0; }

// Rows of these two ranks lead to the upgrade window instead of paying an item. ShowRewardIcon and
// MultiStep also compare with the ranks directly, so a further upgrade rank would need changes
// there as well.
bool IsKeyLevelRow(const LevelPassRewardVo& row) {
    return row.Rank == kFirstUpgradeRank || row.Rank == kSecondUpgradeRank;
}

// Folds the pass state into the number that ends the sprite names: up to 3 gives 1, 4 gives 2, and
// anything higher gives 3.
int LookOf(int state) { return state <= 3 ? 1 : state == 4 ? 2 : 3; }

} // namespace LevelPassCollect

namespace {

int KeyCount() { return PlayerData::GetLevelPassData().KeyCount; }
const LevelPassRewardVo* RowAt(int index) {
    return index >= 0 && index < int(LevelPassCollect::Rows().size()) ? LevelPassCollect::Rows().at(size_t(index))
                                                                      : nullptr;
}
// The keys where the segment of this row starts.
int BaseOf(const LevelPassRewardVo& row) {
    // Rank counts from one and RowAt from zero, so the row before is at Rank - 2. The first row
    // asks for -1, gets null and starts at 0 keys.
    const LevelPassRewardVo* before = RowAt(row.Rank - 2);
    return before ? before->CollectNum : 0;
}

}

// ---- the bar ----

void LevelPassCollectBar::OnCreate() {
    if (_rewardRoot) _rewardRoot->SetEnabled(false);
}

void LevelPassCollectBar::OnEnable() {
    // Each handler added here is removed in OnDisable, so the two lists must be changed together.
    if (_bgBtn) _bgBtn->OnClick({this, &LevelPassCollectBar::OnOpenLadder});
    if (_rewardBtn) _rewardBtn->OnClick({this, &LevelPassCollectBar::OnRewardBtn});
}

// A bar put away during its show (the ended pass's window hides it for its final place) stops the show there: the
// milestones were granted before it began, and the mask it raised over the window goes with it, or nothing of the
// window, its claim and its back key included, would take a touch again.
void LevelPassCollectBar::OnDisable() {
    if (_bgBtn) _bgBtn->onClick.Remove({this, &LevelPassCollectBar::OnOpenLadder});
    if (_rewardBtn) _rewardBtn->onClick.Remove({this, &LevelPassCollectBar::OnRewardBtn});
    if (_mask) _mask->SetActive(false);
    RestoreRoot();
}

void LevelPassCollectBar::OnOpenLadder() { UIMgr::Instance()->ShowAlert(kLadderKey); }

void LevelPassCollectBar::OnRewardBtn() {
    // The tap opens the ladder while no reward set is held, which is so until SetData has found a
    // row.
    if (!_curRewardSet) OnOpenLadder();
}

void LevelPassCollectBar::SetData(Ref<Node> mask) {
    _mask = std::move(mask);
    const std::string look = std::to_string(LevelPassCollect::LookOf(ActivityMgr::GetLevelPassState()));
    ResU::LoadSpriteFromAtlas(_progressBg, "LevelPass_remote", "ProgressBg" + look);
    ResU::LoadSpriteFromNotAtlas(_collectImg, "Activity_Icon", "Icon_Key" + look, {}, true);
    LevelPassData& pass = PlayerData::GetLevelPassData();
    // A negative count stands for no earlier showing. It is set to the present count, so the bar
    // opens without a gain to replay.
    if (pass.LastKeyCount < 0) pass.SetLevelPassLastKeyCount(pass.KeyCount, true);
    const int n = int(LevelPassCollect::Rows().size());
    if (n == 0) return;
    _lastShowLv = LevelPassCollect::ShowLevel(pass.LastKeyCount);
    _curShowLv = LevelPassCollect::ShowLevel(pass.KeyCount);
    // Once every milestone is reached the level equals n, one past the list, so the last row is
    // used instead.
    const LevelPassRewardVo* r = RowAt(std::min(_lastShowLv, n - 1));
    const int base = BaseOf(*r);
    // The bar counts within one segment. With rows at 5, 12 and 20 keys and 7 keys last shown, it
    // stands at 2 of 7.
    _progress->SetData(pass.LastKeyCount - base, r->CollectNum - base);
    _curRewardVo = r;
    _curRewardSet = RewardConfigSet::ParseStr(r->Reward);
    ShowRewardIcon(*r);
    // With milestones still to replay, the routine calls ShowAllReached at its end instead, so
    // that the last reward is seen first.
    if (_curShowLv - _lastShowLv < 1 && _curShowLv >= n) ShowAllReached();
    AddStep();
    // Comes after AddStep, which compares the two counts to find a gain within a segment. Moving
    // it up also keeps the next SetData from granting the same milestones again.
    pass.SetLevelPassLastKeyCount(pass.KeyCount, true);
}

// A key-level row shows one of the two key icons and returns before its reward text is parsed. For
// other rows the first reward of the set stands for them all.
void LevelPassCollectBar::ShowRewardIcon(const LevelPassRewardVo& row) {
    _keyReward1->SetActive(row.Rank == LevelPassCollect::kFirstUpgradeRank);
    _keyReward2->SetActive(row.Rank == LevelPassCollect::kSecondUpgradeRank);
    const bool item = !LevelPassCollect::IsKeyLevelRow(row);
    _reward->node->SetActive(item);
    if (!item) return;
    _reward->node->SetLocalScale(0.62f);
    const RewardConfigSet set = RewardConfigSet::ParseStr(row.Reward);
    if (!set.rewardConfigList.empty())
        _reward->SetData(set.rewardConfigList.front(), SingleRewardType::CollectActivity, {}, 0, true);
}

void LevelPassCollectBar::ShowAllReached() {
    _reward->node->SetActive(false);
    _keyReward1->SetActive(false);
    _keyReward2->SetActive(false);
    _completedObj->SetActive(true);
    _completedTxt->SetActive(true);
    _progress->SetProgressTxt("");
    if (const Ref<Node> caption = _progress->node->Find("Text")) caption->SetActive(false);
}

// Every milestone is granted here, before anything is shown: closing the window during the show loses nothing.
void LevelPassCollectBar::AddStep() {
    const int n = int(LevelPassCollect::Rows().size());
    const int d = _curShowLv - _lastShowLv;
    // Nothing is left to earn past the last milestone, and a negative difference, when the count
    // has dropped below the one last shown, is not replayed.
    if (_lastShowLv >= n || d < 0) return;
    const LevelPassData& pass = PlayerData::GetLevelPassData();
    if (d == 0) {
        // The level is unchanged, so the start of the segment is the milestone last reached: 9
        // keys with rows at 5 and 12 move the bar to 4.
        if (pass.KeyCount != pass.LastKeyCount)
            _progress->SetProgress(pass.KeyCount - LevelPassCollect::Need(_curShowLv), true,
                                   ProgressEx::kFullBarSeconds, 0.5f);
        return;
    }
    if (d == 1) {
        // _curRewardVo is still the row the bar opened on, which is the milestone just completed.
        if (!LevelPassCollect::IsKeyLevelRow(*_curRewardVo)) RewardU::PickReward(*_curRewardSet);
        StartRoutine(OneStep());
        return;
    }
    const LevelPassRewardVo* row = _curRewardVo;
    // The walk goes on past key-level rows, paying no item for them. MultiStep stops its show at
    // such a row, so items beyond it are granted without being shown.
    for (int i = 0; i < d && row; ++i) {
        if (!LevelPassCollect::IsKeyLevelRow(*row)) RewardU::PickReward(RewardConfigSet::ParseStr(row->Reward));
        // Rank is one-based, so used as an index it names the following row.
        row = row->Rank < n ? RowAt(row->Rank) : nullptr;
    }
    StartRoutine(MultiStep(d));
}

// The row the bar comes to rest on: the next milestone to reach, or the last row when all are
// done.
const LevelPassRewardVo* LevelPassCollectBar::Target() const {
    const int n = int(LevelPassCollect::Rows().size());
    return RowAt(_curShowLv < n ? _curShowLv : n - 1);
}

void LevelPassCollectBar::SharedStart() {
    if (_mask) _mask->SetActive(true);
    _pivot.Lower(_rewardRoot ? _rewardRoot->node : nullptr);
    if (_rewardJumpEff) _rewardJumpEff->SetActive(false);
}

void LevelPassCollectBar::RestoreRoot() { _pivot.Restore(_rewardRoot ? _rewardRoot->node : nullptr); }

void LevelPassCollectBar::PopRewards(const RewardConfigSet& rewards) {
    const Ref<Node> from = _rewardBtn ? _rewardBtn->node : _reward->node;
    const std::string path =
        RewardU::PopUpBoxRewards2(rewards, from->Parent(), from->Position(), 80, 120, 80, false, 0.68f, false);
    // The path is handed over for unloading with this bar, unless nothing was loaded.
    if (!path.empty()) AutoUnloadRes::AddNeedUnloadPath_Auto(Ref<Component>(this), path);
}

void LevelPassCollectBar::PlayRewardChange(const LevelPassRewardVo& towards) {
    // The callback keeps a pointer to the row, not to the caller's variable, so only rows that
    // outlast the swap may be passed; the routines pass rows of the list.
    const LevelPassRewardVo* row = &towards;
    MilestoneIconU::Swap(_rewardRoot ? _rewardRoot->node : nullptr, false, _rewardJumpEff,
                         {this, [this, row] { ShowRewardIcon(*row); }});
}

// With rows at 5, 12 and 20 and keys going from 7 to 14, the bar fills its segment of 7, the
// reward of row 12 pops, and the bar restarts at 0 of 8 and runs to 2.
Routine LevelPassCollectBar::OneStep() {
    SharedStart();
    const LevelPassRewardVo* t = Target();
    const int prev = _curShowLv == 0 ? 0 : BaseOf(*t);
    const int segment = t->CollectNum - prev, rest = KeyCount() - prev;
    const float fill = _progress->SetProgress(_progress->MaxValue(), true, 1.0f, 0.5f);
    // SetProgress returns the length of its animation in seconds; the reward pops a tenth of a
    // second before the bar is full.
    if (fill - 0.1f > 0) co_await Seconds(fill - 0.1f);
    if (LevelPassCollect::IsKeyLevelRow(*_curRewardVo)) {
        LevelPassUpgrade();
        co_return;
    }
    PopRewards(*_curRewardSet);
    PlayRewardChange(*t);
    co_await Seconds(kStepWait);
    // When the last milestone has been reached there is no further segment, and the values worked
    // out above go unused.
    if (_curShowLv < int(LevelPassCollect::Rows().size())) {
        // The bar is set back to zero on the new scale before it is animated, or it would run on
        // from the full one.
        _progress->SetData(0, segment);
        ShowRewardIcon(*t);
        _progress->SetProgress(rest, true, ProgressEx::kFullBarSeconds, 0.5f);
        _curRewardVo = t;
        _curRewardSet = RewardConfigSet::ParseStr(t->Reward);
        if (_rewardJumpEff) _rewardJumpEff->SetActive(false);
    } else {
        ShowAllReached();
    }
    // Touches are let through again before the final wait; the icon's root is put back after it.
    if (_mask) _mask->SetActive(false);
    co_await Seconds(kStepWait);
    RestoreRoot();
}

// Replays d milestones in turn. With rows at 5, 12 and 20 and keys going from 3 to 14, d is 2: the
// bar fills to 5, restarts on a scale of 7 and fills that, then rests at 2 of 8.
Routine LevelPassCollectBar::MultiStep(int d) {
    SharedStart();
    const LevelPassRewardVo* t = Target();
    const int prev = _curShowLv == 0 ? 0 : BaseOf(*t);
    const int segment = t->CollectNum - prev, rest = KeyCount() - prev;
    const LevelPassRewardVo* c = _curRewardVo;
    int max = _progress->MaxValue();
    // The reward text of the milestone being filled; it moves on with c, so each pass pops the
    // reward of the segment just completed.
    std::string s = c->Reward;
    co_await NextFrame();
    for (int i = 0; i < d; ++i) {
        const float fill = _progress->SetProgress(max, true, ProgressEx::kFullBarSeconds, 0.5f);
        const RewardConfigSet stepReward = RewardConfigSet::ParseStr(s);
        if (fill - 0.1f > 0)
            co_await Seconds(fill - 0.1f);
        else
            co_await NextFrame();
        if (i == d - 1) {
            // The milestone just completed is a key level: the upgrade window takes over.
            if (t->Rank == LevelPassCollect::kFirstUpgradeRank + 1 ||
                t->Rank == LevelPassCollect::kSecondUpgradeRank + 1) {
                LevelPassUpgrade();
                co_return;
            }
            PopRewards(stepReward);
            PlayRewardChange(*t);
            co_await Seconds(kStepWait);
            if (_curShowLv < int(LevelPassCollect::Rows().size())) {
                _progress->SetData(0, segment);
                ShowRewardIcon(*t);
                _progress->SetProgress(rest, true, ProgressEx::kFullBarSeconds, 0.5f);
                _curRewardVo = t;
                _curRewardSet = RewardConfigSet::ParseStr(t->Reward);
            } else {
                ShowAllReached();
            }
        } else {
            // Here c is the milestone just filled, with others after it. The rest of the replay is
            // dropped for the upgrade window.
            if (LevelPassCollect::IsKeyLevelRow(*c)) {
                LevelPassUpgrade();
                co_return;
            }
            PopRewards(stepReward);
            // Kept before c moves on, as the next scale is the distance between the two
            // milestones, for example 12 - 5 = 7.
            const int previous = c->CollectNum;
            if (const LevelPassRewardVo* next = RowAt(c->Rank)) c = next;
            PlayRewardChange(*c);
            co_await Seconds(kStepWait);
            max = c->CollectNum - previous;
            _progress->SetData(0, max);
            ShowRewardIcon(*c);
            s = c->Reward;
        }
        co_await NextFrame();
    }
    if (_mask) _mask->SetActive(false);
    co_await Seconds(kStepWait);
    RestoreRoot();
}

// The upgrade window closes the leaderboard, so the routine that got here ends with the mask up.
void LevelPassCollectBar::LevelPassUpgrade() {
    // Read now and passed by value, so the window's callback does not reach back into the bar. The
    // first key's place serves for both upgrades.
    const Vec3 startPos = _keyReward1->Position();
    const int level = ActivityMgr::GetLevelPassLv(KeyCount()) + 1;
    // The big key's sprite is loaded through the same queue as the window, so that it is requested
    // along with it.
    const ResQueuePtr queue = ResQueueU::GetQueue();
    (void)queue->Load<Sprite>(
        ResU::GetLoadSpriteFromNotAtlasPath("LevelPass_remote", "BigKey" + std::to_string(level)));
    UIMgr::Instance()->ShowAlert<LevelPassUpgradeAlert>(
        kUpgradeKey, Unowned([startPos](Ref<LevelPassUpgradeAlert> up) {
            if (up) up->Init(startPos);
        }),
        {.openAnimation = 0, .showBlackBgType = 1, .queue = queue, .loadFailed = {this, [this](const std::string&) {
                                                                                      UpgradeNotBuilt();
                                                                                  }}});
}

// Without the upgrade's window, which would have closed the board, the board takes taps again: the mask raised for the
// show goes, and the reward's icon stands where it stood. The stage follows the key level at the next launch's check.
void LevelPassCollectBar::UpgradeNotBuilt() {
    if (_mask) _mask->SetActive(false);
    RestoreRoot();
}

// ---- the ladder ----

void LevelPassCollectCell::OnCreate() {
    // Cells count from zero, as curLv does. With curLv at 2, cells 0 to 2 are complete, cell 3 is
    // the one being worked on, and cells from 4 on show the lock canvas.
    const int curLv = ActivityMgr::GetLevelPassCollectLv(-1);
    _curLv = curLv;
    if (_unlockCanvas) _unlockCanvas->SetActive(curLv + 1 < _idx);
    _isCompleted = curLv >= _idx;
    _completeObj->SetActive(_isCompleted);
    // A key-level milestone pays no item but the next key: its cell shows the key, whatever its row's reward says.
    const LevelPassRewardVo* row = RowAt(_idx);
    const bool keyLevel = row && LevelPassCollect::IsKeyLevelRow(*row);
    if (_reward) _reward->node->SetActive(!_isCompleted && !keyLevel);
    if (_keyObj) _keyObj->SetActive(!_isCompleted && keyLevel);
    // An empty or unreadable reward leaves the icon without new data.
    if (_reward && row && !keyLevel && !row->Reward.empty())
        if (const std::optional<RewardConfig> one = RewardConfig::ParseStr(row->Reward, true))
            _reward->SetData(*one, SingleRewardType::CollectActivity, {}, 0, true);
}

void LevelPassCollectCell::OnEnable() { _clickBtn->OnClick({this, &LevelPassCollectCell::OnClick}); }

void LevelPassCollectCell::OnDisable() { _clickBtn->onClick.Remove({this, &LevelPassCollectCell::OnClick}); }

void LevelPassCollectCell::OnClick() {
    if (!_txtTip) return;
    // The ladder hands one tip to all its cells, so a tap on any cell first closes a tip left open
    // by another.
    if (_txtTip->isOnShow) return _txtTip->Hide();
    // Completed cells and the one being worked on are not locked and have nothing to explain.
    if (_idx <= _curLv + 1) return;
    const Vec3 at = node->Position();
    // The tip opens towards the middle, taking world zero as the centre: a cell below it uses an
    // Up direction and the larger offset, and the sign of x picks left or right.
    const bool low = at.y < 0;
    const DirectionType direction = low ? (at.x < 0 ? DirectionType::LeftUp : DirectionType::RightUp)
                                        : (at.x < 0 ? DirectionType::LeftDown : DirectionType::RightDown);
    _txtTip->Init("2004053", direction, {});
    _txtTip->SetWorldPosition(at + Vec3(0, low ? 1.4f : 0.8f, 0));
    _txtTip->Show(_clickBtn->node);
    AudioMgr::PlaySound("MainScene/Bubble_Unfold");
}

void LevelPassCollectLineCell::OnCreate() {
    _curLv = ActivityMgr::GetLevelPassCollectLv(-1);
    const bool normal = _curLv < _idx;
    _normalBg->node->SetActive(normal);
    _completeBg->node->SetActive(!normal);
    if (_normalTxt) _normalTxt->node->SetActive(normal);
    if (_completeTxt) _completeTxt->node->SetActive(!normal);
    // The effect marks the single cell after the last one completed.
    if (_effObj) _effObj->SetActive(_idx == _curLv + 1);
}

void LevelPassCollectAlert::OnCreate() {
    _curState = ActivityMgr::GetLevelPassState();
    _curLv = ActivityMgr::GetLevelPassCollectLv(-1);
    const int look = LevelPassCollect::LookOf(_curState);
    if (_curState <= 5) {
        AddNeedUnloadPath(ResU::LoadSpriteFromNotAtlas(_alertBg, "LevelPass_remote", "Alert" + std::to_string(look)));
        AddNeedUnloadPath(ResU::LoadSpriteFromNotAtlas(_titleBg, "LevelPass_remote", "TitleBg" + std::to_string(look)));
        _innerBg1->SetActive(look == 1);
        _innerBg2->SetActive(look == 2);
        _innerBg3->SetActive(look == 3);
        // Looks run from 1 to 3 and the colours from index 0, so the table needs an entry for each
        // look.
        _titleTxt->SetOutlineColorType(QVConst::LevelPassTxtOutlineColors.at(size_t(look - 1)));
    }
    const int n = int(LevelPassCollect::Rows().size());
    const int keys = KeyCount();
    float f = float(_curLv + 1);
    if (_curLv < n - 1) {
        // Need is one-based, so these are the keys of the milestone reached and of the next one.
        // Before the first milestone curLv is -1, and the segment starts at 0.
        const int from = LevelPassCollect::Need(_curLv + 1), to = LevelPassCollect::Need(_curLv + 2);
        // The line ends between 0.25 and 0.8 of the way into the next cell. With rows at 5, 12 and
        // 20 and 14 keys, curLv is 1 and f is 2.25 + 0.55 * 2 / 8 = 2.3875, or 573 units high. The
        // max keeps two equal milestones from dividing by zero.
        f = float(_curLv) + 1.25f + 0.55f * float(keys - from) / float(std::max(1, to - from));
    }
    _line->SetSizeDelta({40, 240 * f});
    // The first three rows leave the scroll where it stands. Beyond them it follows the share
    // completed, so level 5 of 20 gives 0.25, and the last three rows go straight to 1.
    if (_curLv >= 3)
        _scrollRect->SetVerticalNormalizedPosition(_curLv >= n - 3 ? 1
                                                                   : std::clamp(float(_curLv) / float(n), 0.f, 1.f));
    for (const Ref<LevelPassCollectCell>& cell : _rewardCells)
        if (cell) cell->Init(_txtTip);
}

void LevelPassCollectAlert::OnEnable() {
    BaseAlert::OnEnable();
    _closeBtn->OnClick({this, &LevelPassCollectAlert::OnCloseBtn});
}

// Mirrors OnEnable: the handler goes before the base class shuts down.
void LevelPassCollectAlert::OnDisable() {
    _closeBtn->onClick.Remove({this, &LevelPassCollectAlert::OnCloseBtn});
    BaseAlert::OnDisable();
}
