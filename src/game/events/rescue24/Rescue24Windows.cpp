// The rescue's main window: its scene, its strip of reward cells, its play button, and the claims and the story told
// as the cells are taken. What the windows share, the continue and finish windows and the home button are in
// Rescue24EndWindows.cpp.
#include "game/events/rescue24/Rescue24Windows.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/particles/Particles.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/ui/ScrollView.h"
#include "game/ads/ADMgr.h"
#include "game/config/PlayerTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/ScreenU.h"
#include "game/core/TimeU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/mission/MissionU.h"
#include "game/events/rescue24/Rescue24Claims.h"
#include "game/events/rescue24/Rescue24Data.h"
#include "game/events/rescue24/Rescue24WindowParts.h"
#include "game/home/MainScene.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/activity/ActivityNode.h"
#include "game/level/flow/GameStartAlert.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/ActivityFingerGuideData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/layers/FlyRewardGiftBoxAndOpen.h"
#include "game/rewards/tips/ContentBaseTip.h"
#include "game/rewards/tips/RewardTips.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>

// Shows the main window of a timed rescue event: a strip of reward cells, a play button, and the
// yard whose scene changes as story items are used. On start the window draws its cells from the
// reward id it remembered, lets ActivityMgr update the record, then animates the difference
// between the two. A cell keeps its own look and passes taps back through callbacks; the window
// decides between one claim and claiming everything. Payment is settled in Rescue24Claims, and the
// routines here show the result. Steps that must not be interrupted raise a counted input mask, so
// each raise needs its own lowering.
FIELDS(Rescue24Reward, REQUIRED(_itemIcon), FIELD(_countTxt), REQUIRED(_rescueItemIcon), FIELD(_completeImg),
       FIELD(_lockObj), FIELD(_rescueFrame), FIELD(_rewardFrame), FIELD(_countTxt1), FIELD(_countTxt2),
       REQUIRED(_clickBtn), REQUIRED(_claimBtn));
// REQUIRED parts are used here mostly without a test, while FIELD parts may be absent from a
// template and are usually reached through Show or a null check. Moving a part from REQUIRED to
// FIELD therefore means adding a test wherever it is used.
FIELDS(Rescue24Alert, REQUIRED(_contentRect), REQUIRED(_closeBtn), REQUIRED(_playBtn), FIELD(_claimGrayBtn),
       FIELD(_bigRewardBtn), REQUIRED(_descTxt), FIELD(_collectCountTxt), REQUIRED(_playBtnTxt), FIELD(_scrollRoot),
       REQUIRED(_scrollRect), REQUIRED(_textTime), FIELD(_finishedTxt), FIELD(_bottomRoot), FIELD(_oldBg),
       FIELD(_newBg), FIELD(_oldDog), FIELD(_newDog), FIELD(_newHouse), FIELD(_extinguisher),
       REQUIRED(_progressContent), REQUIRED(_progressBar), REQUIRED(_maskObj), REQUIRED(_lastRewardItem),
       FIELD(_moreRewardItemList), FIELD(_bigRewardTip), FIELD(_txtTip), FIELD(_itemShowEff), FIELD(_smokeEff),
       FIELD(_fireEff), FIELD(_roleEff), FIELD(_bgChangeEff), FIELD(_talkRect), FIELD(_talkAnimator), FIELD(_talkBtn),
       FIELD(_talkTxt), FIELD(_extinguisherPos), FIELD(_guideCurve));

namespace {

using Rescue24Parts::kRescueWindows;
using Rescue24Parts::kSecondBoxPath;
using Rescue24Parts::PlayLoop;
using Rescue24Parts::Record;
using Rescue24Parts::RescueState;
using Rescue24Parts::Show;

constexpr float kFrame = 1.0f / 60;
constexpr std::string_view kAtlas = "Rescue24";
constexpr std::string_view kFireSound = "MainScene/24h_Save_fire";
constexpr std::string_view kFingerPath = "Assets/Res/Prefabs/UI/CommonUI/GameStartAlert/GuideFinger";
constexpr std::string_view kFirstBoxPath = "Assets/Res/Effects/Spine/UI/MainScene/RewardBox10";

// Index of the last row, or -1 when the list is empty; callers that use it as a bound or an index
// have to allow for that.
int LastId() { return int(ActivityMgr::Rescue24RewardList().size()) - 1; }
// The record's reward id counts reached rows rather than naming one, so it passes the last index
// only when all are reached. With 8 rows the last index is 7, and the strip is full at 8.
bool IsFull() { return Record().Rescue24RewardId > LastId(); }
bool IsTimeOver() { return TimeU::Now() >= RescueState().EndTime; }

// PreLoad and OnStart both read this list, the one to queue the sprites and the other to register
// them for unloading. A sprite added here gets both.
std::vector<std::string> WindowSprites() {
    std::vector<std::string> paths;
    for (const char* icon : {"Icon_Coin", "Icon_SpecialBomb", "Icon_SpecialRow", "Icon_SpecialColor"})
        paths.push_back(ResU::GetLoadSpriteFromAtlasPath("Common_Icon", icon));
    for (const char* item : {"Item1", "Item2", "Item3"})
        paths.push_back(ResU::GetLoadSpriteFromAtlasPath("Rescue24_remote", item));
    return paths;
}

// Needs both clips. If either is missing the figure is still shown, but whatever it was playing is
// left alone.
void PlayThenLoop(const Ref<Skeleton>& figure, std::string_view once, std::string_view looped) {
    if (!figure) return;
    figure->node->SetActive(true);
    if (figure->HasClip(once) && figure->HasClip(looped)) figure->PlayThenLoop(once, looped);
}

// The fire dies down: its sparks stop coming, and its flames drawn as pictures fade as the last sparks live out.
constexpr float kFlamesDieDown = 0.6f;

// Does not deactivate the effect itself; FlyRescueItem hides it later with a delayed call, once
// there has been time for the last of it to play out.
void PutOut(const Ref<Node>& effect) {
    if (!effect) return;
    for (const Ref<Particles>& particles : effect->GetComponentsInChildren<Particles>(true))
        particles->SetLooping(false);
    for (const Ref<Image>& flame : effect->GetComponentsInChildren<Image>(true))
        Tween::Fade(flame, 0, kFlamesDieDown).SetTarget(effect);
}

}

// ---- A reward cell ----

void Rescue24Reward::OnStart() {
    _clickBtn->SetOnClick({this, &Rescue24Reward::OnClickBtn});
    _claimBtn->SetOnClick({this, &Rescue24Reward::OnClaimBtn});
}

// Releases the sprite paths that Init collected, one for each load it made.
void Rescue24Reward::OnDestroy() {
    for (const std::string& path : _unloadPaths) ResU::UnloadAsset(path);
    _unloadPaths.clear();
}

// Also false before Init, or when the row could not be found.
bool Rescue24Reward::IsStory() const { return _rewardVo && _rewardVo->Type == 2; }

// The window passes the reward id it remembered from before the update, so rows reached since then
// are first drawn locked and ShowOpen can unlock them in view.
void Rescue24Reward::Init(int idx, int lastRewardId, Callback<Ref<Rescue24Reward>> claimCallback,
                          Callback<Ref<Rescue24Reward>, int> clickCallback) {
    _claimCallback = std::move(claimCallback);
    _clickCallback = std::move(clickCallback);
    // An empty list makes the window pass -1 for the last cell. The inner max keeps the upper
    // bound at 0, because std::clamp is undefined when its upper bound is below its lower one.
    _curIdx = std::clamp(idx, 0, std::max(0, LastId()));
    _rewardVo = Rescue24U::Row(_curIdx);
    if (!_rewardVo) return;
    Show(_rescueFrame, IsStory());
    Show(_rewardFrame, !IsStory());
    Show(_rescueItemIcon, IsStory());
    Show(_itemIcon, !IsStory());
    Show(_countTxt, false);
    if (IsStory()) {
        _unloadPaths.push_back(
            ResU::LoadSpriteFromAtlas(_rescueItemIcon, kAtlas, Rescue24U::StoryIcon(*_rewardVo), {}, true));
    } else if (const std::optional<RewardConfig> reward = RewardConfig::ParseStr(_rewardVo->Rewards)) {
        const std::string path =
            ResU::GetLoadItemIdSpritePath(reward->itemId, reward->rewardCount, int(reward->rewardTime));
        _unloadPaths.push_back(ResU::LoadSpriteFromPath(_itemIcon, path));
        // A count of 1 leaves the label hidden. Coins are written in the shortened readable form,
        // other items with an x before the number.
        if (_countTxt && reward->rewardCount >= 2) {
            _countTxt->node->SetActive(true);
            const bool coins = reward->itemId == ItemId::GoldCoin;
            _countTxt->SetTextStr(coins ? NumberU::GetHumenReadStr(reward->rewardCount)
                                        : NumberU::FormatCounts("x{0}", reward->rewardCount));
        }
    }
    for (const Ref<TextLabelEx>& threshold : {_countTxt1, _countTxt2})
        if (threshold) threshold->SetTextStr(NumberU::GetHumenReadStr(_rewardVo->Count));
    _isCompleted = ActivityMgr::IsRescue24ItemCompleted(_curIdx);
    Show(_completeImg, _isCompleted);
    // With lastRewardId 3, rows 0, 1 and 2 can be claimed unless already completed, and rows from
    // 3 on show the lock.
    _claimBtn->node->SetActive(idx <= lastRewardId - 1 && !_isCompleted);
    Show(_lockObj, idx > lastRewardId - 1);
}

// The click callback runs before the claim. For a reached cell the window opens no tip, because
// the collected count already meets the row's threshold, so the two actions do not compete.
void Rescue24Reward::OnClickBtn() {
    if (_isCompleted || !_rewardVo) return;
    if (_clickCallback) _clickCallback(Ref<Rescue24Reward>(this), _rewardVo->Count);
    if (_claimBtn->node->ActiveSelf()) OnClaimBtn();
}

// Tests the live record instead of the id given to Init, so a row counts as reached here even
// while its opening is still being animated.
void Rescue24Reward::OnClaimBtn() {
    if (_isCompleted) return;
    if (_curIdx < Record().Rescue24RewardId && _claimCallback) _claimCallback(Ref<Rescue24Reward>(this));
}

// Plays the unlocking of a row reached since the window was last seen. A row that is already
// completed goes straight to its mark; otherwise the claim button grows from nothing.
void Rescue24Reward::ShowOpen() {
    if (_lockObj) Tween::Scale(_lockObj, 0, 0.2f);
    if (_isCompleted) {
        _claimBtn->node->SetActive(false);
        ShowCompletedLook();
        return;
    }
    Show(_completeImg, false);
    _claimBtn->node->SetActive(true);
    _claimBtn->node->SetLocalScale(Vec3(0));
    Tween::Scale(_claimBtn->node, 1, 0.2f);
}

// The mark's resting scale is 0.45, not 1, so it must grow to that value from zero.
void Rescue24Reward::ShowCompletedLook() {
    if (!_completeImg) return;
    _completeImg->SetActive(true);
    _completeImg->SetLocalScale(Vec3(0));
    Tween::Scale(_completeImg, 0.45f, 0.2f);
}

// The mark is saved by the claim that pays for it; here it only shows.
void Rescue24Reward::ShowComplete() {
    // Set before the tweens start: the claim button can still be tapped while it shrinks, and both
    // click handlers turn back on this flag.
    _isCompleted = true;
    Show(_lockObj, false);
    Tween::Scale(_claimBtn->node, 0, 0.2f);
    ShowCompletedLook();
}

// Pays a plain row through ClaimRow and pops the reward up from the cell. If ClaimRow returns
// nothing, no reward pops up but the cell still takes its completed look. Story rows are not paid
// here.
void Rescue24Reward::PopUpRewards() {
    if (!IsStory()) {
        if (const std::optional<RewardConfig> reward = Rescue24Claims::ClaimRow(_curIdx))
            RewardU::PopUpRewards2(RewardConfigSet{{*reward}}, node, node->Position(), 50, 100, 0);
    }
    ShowComplete();
}

// Gives null while the icon has no sprite, which makes FlyRescueItem skip the flight and go
// straight to the scene change.
Ref<Image> Rescue24Reward::GetRescueItemIcon() const {
    return _rescueItemIcon && _rescueItemIcon->GetSprite() ? _rescueItemIcon : nullptr;
}

// ---- The main window ----

void Rescue24Alert::PreLoad(ResQueue* queue) { MissionU::PreLoadPaths(WindowSprites(), queue); }

// Call this before the window starts. CheckAutoAction, which OnStart can reach at once, reads the
// id, and a negative one means that no cell is claimed automatically. The callback is kept for
// OnCloseBtn.
void Rescue24Alert::GameStartClick(int id, Callback<int> closeCallback) {
    _closeCallback = std::move(closeCallback);
    _gameStartClicId = id;
}

void Rescue24Alert::OnEnable() {
    ObserverMgr::addObserver("RescueGuideShow", {this, &Rescue24Alert::OnGuideShow});
    ObserverMgr::addObserver("RescueGuideOver", {this, &Rescue24Alert::OnGuideOver});
}

// Mirrors OnEnable name for name; an observer added there needs its removal here, or guide events
// would still be sent to a disabled window.
void Rescue24Alert::OnDisable() {
    ObserverMgr::RemoveObserver("RescueGuideShow", {this, &Rescue24Alert::OnGuideShow});
    ObserverMgr::RemoveObserver("RescueGuideOver", {this, &Rescue24Alert::OnGuideOver});
}

void Rescue24Alert::OnDestroy() {
    // The fire sound is looped by InitView, so a window closed before the fire is put out has to
    // stop it here.
    AudioMgr::StopSound(kFireSound);
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", int(kRescueWindows));
    BaseAlert::OnDestroy();
}

// The order matters: lay out, remember the reward id, build the cells from it, update the rewards,
// then set the buttons and the scene, which read the updated record.
void Rescue24Alert::OnStart() {
    for (const std::string& path : WindowSprites()) AddNeedUnloadPath(path);
    BaseAlert::OnStart();
    _closeBtn->SetOnClick({this, &Rescue24Alert::OnCloseBtn});
    _playBtn->SetOnClick({this, &Rescue24Alert::OnPlayBtnClick});
    if (_claimGrayBtn) _claimGrayBtn->SetOnClick({this, &Rescue24Alert::OnGrayBtn});
    if (_bigRewardBtn) _bigRewardBtn->SetOnClick({this, &Rescue24Alert::OnBigRewardBtn});
    if (_talkBtn)
        _talkBtn->SetOnClick({this, [this] {
                                  // Taps on the dog's line do nothing until the guide is
                                  // completed, so the dog does not talk over the guide's steps.
                                  if (GuideMgr::IsGuideCompleted(kGuide)) ClickTalk();
                              }});
    LayOut();
    ActivityMgr::CheckRescue24Rewards();
    _showNewRescueItemId = ActivityMgr::GetCurRescue24ItemId();
    // A negative id marks a first opening. The strip then starts at position 7, and step 3 of the
    // guide scrolls it back to position 0; _isFirst keeps ShowProgressOnOpen from moving it before
    // that.
    if (Record().Rescue24RewardId < 0) {
        _isFirst = true;
        Record().SetRescue24RewardId(0);
        _scrollRect->Content()->SetAnchoredPosition(Vec2(_progressPosList[7], 0));
    }
    _maxId = LastId();
    // Taken before UpdateRescue24Rewards below, so that whatever the update adds shows as a
    // difference. Read afterwards, the two ids would match and no row would be revealed.
    _lastRewardId = Record().Rescue24RewardId;
    if (const Rescue24Vo* big = ActivityMgr::Rescue24BigReward())
        _bigRewardCfgSet = RewardConfigSet::ParseStr(big->Rewards);
    const Callback<Ref<Rescue24Reward>> claim{this, &Rescue24Alert::ClaimRescueItem};
    const Callback<Ref<Rescue24Reward>, int> click{this, &Rescue24Alert::OnCellClick};
    _lastRewardItem->Init(_maxId, _lastRewardId, claim, click);
    // The last row has a cell of its own outside the list. With 8 rows _maxId is 7: rows 0 to 6
    // use the list and row 7 uses _lastRewardItem.
    for (int i = 0; i < _maxId && i < int(_moreRewardItemList.size()); ++i)
        _moreRewardItemList[size_t(i)]->Init(i, _lastRewardId, claim, click);
    // Hides the template's spare cells. The max matters for an empty list, where -1 turned into
    // size_t would become a huge start index and hide nothing.
    for (size_t i = size_t(std::max(0, _maxId)); i < _moreRewardItemList.size(); ++i)
        _moreRewardItemList[i]->node->SetActive(false);
    ActivityMgr::UpdateRescue24Rewards();
    UpdateBtns();
    InitView();
}

// Fits the content between the notch and the banner. A screen 2340 high with a notch of 80 and a
// banner of 140 leaves a room of 2120; that lies within 1820 to 2180, so it becomes the height,
// and the content is moved up by 30.
void Rescue24Alert::LayOut() {
    const float notch = float(ScreenU::GetNotchHeight());
    const Ref<ADMgr> ads = ADMgr::Instance();
    const float banner = ads && ads->isCanShowBanner() ? 140 : 0;
    const float room = float(std::max(ScreenU::ds_height(), 1920)) - (banner + notch);
    const float h = std::clamp(room, 1820.0f, 2180.0f);
    _contentRect->SetSize(Vec2(1080, h));
    // When the room is below the smallest height, the content moves down by half the excess, so
    // its top stays under the notch and the foot runs over. At 1920 with a notch of 100 and a
    // banner of 140 the room is 1680, the height 1820, and the offset 20 - 70 = -50.
    _contentRect->SetAnchoredPosition(Vec2(0, (banner - notch) / 2 - (h > room ? (h - room) / 2 : 0)));
    // A content shorter than the screen it was drawn for keeps its play button as far above its foot as it stood, and
    // the dog's line beside the dog in the yard: the parts stand from the content's middle, so the foot rises by half
    // of what the content lost.
    if (h >= 1920 || !_bottomRoot) return;
    const Vec2 bottom = _bottomRoot->AnchoredPosition();
    // At the smallest height of 1820 this lifts the foot by 50.
    _bottomRoot->SetAnchoredPosition(Vec2(bottom.x, bottom.y + (1920 - h) / 2));
}

// Sets the buttons for a running event and hands over to ShowFinishedView when time is up. The
// countdown has that same method as its end callback, so a window left open switches by itself. A
// full strip hides the close button, leaving the claim on the play button as the way on.
void Rescue24Alert::UpdateBtns() {
    if (IsTimeOver()) return ShowFinishedView();
    const bool full = IsFull();
    _descTxt->SetTextId("2004904");
    _textTime->node->Parent()->SetActive(true);
    _textTime->SetEndTime(RescueState().EndTime, {this, &Rescue24Alert::ShowFinishedView});
    Show(_finishedTxt, false);
    Show(_claimGrayBtn, false);
    _closeBtn->node->SetActive(!full);
    _playBtn->node->SetActive(!_isFullClaimClicked);
    if (!full) return _playBtnTxt->SetTextId("1001001");
    const bool several = ActivityMgr::GetUnclaimRescue24Items().size() > 1;
    _playBtnTxt->SetTextId(several ? "1001049" : "1001021");
}

// Hides the close button whether or not the strip is full, which also disables OnEscape. The play
// button then either claims, if full, or leads to the continue step, and its label follows that
// choice.
void Rescue24Alert::ShowFinishedView() {
    const bool full = IsFull();
    _closeBtn->node->SetActive(false);
    _textTime->node->Parent()->SetActive(false);
    Show(_finishedTxt, true);
    _playBtn->node->SetActive(!_isFullClaimClicked);
    Show(_claimGrayBtn, false);
    _descTxt->SetTextId(full ? "2004904" : "2004905");
    if (!full) return _playBtnTxt->SetTextId("1001003");
    const bool several = ActivityMgr::GetUnclaimRescue24Items().size() > 1;
    _playBtnTxt->SetTextId(several ? "1001049" : "1001021");
}

// Draws the scene at rest for the story stage: 0 is the fire with the old dog, 1 the old dog
// without fire, 2 the new dog before the old background, 3 the new background and house.
// FlyRescueItem animates from one stage to the next, so a change to either should be matched in
// the other.
void Rescue24Alert::InitView() {
    if (_collectCountTxt) _collectCountTxt->SetTextStr(NumberU::GetHumenReadStr(Record().Rescue24ItemCount));
    Show(_extinguisher, false);
    const int story = Rescue24U::StoryProgress();
    Show(_newBg, story >= 3);
    Show(_oldBg, story < 3);
    Show(_fireEff, story == 0);
    Show(_oldDog, story <= 1);
    Show(_newDog, story >= 2);
    Show(_newHouse, story >= 3);
    if (story >= 2) PlayLoop(_newDog, "idle");
    if (story >= 3) PlayLoop(_newHouse, "idle2");
    if (story <= 1) PlayLoop(_oldDog, story == 1 ? "idle2" : "idle");
    if (story == 0) AudioMgr::PlaySound(kFireSound, true);
    ShowProgressOnOpen();
}

// Turns a number of reached rows and a collected count into a bar width. Entry k of
// _progressLenList is the width with k rows reached, and the count moves the bar between entries.
// With thresholds 10 and 30, one row reached and 20 collected, the share is (20 - 10) / (30 - 10)
// = 0.5, halfway from entry 1 to entry 2.
float Rescue24Alert::BarWidth(int id, int count) {
    const auto& rows = ActivityMgr::Rescue24RewardList();
    const int n = int(rows.size());
    constexpr int lens = int(std::size(_progressLenList));
    if (n < 1) return _progressLenList[0];
    // Capped at the next threshold, so a count that has run ahead of the reached rows cannot push
    // the bar past the next cell.
    if (id < n) count = std::min(count, rows[size_t(id)]->Count);
    if (id < 1) {
        const int first = std::max(1, rows[0]->Count);
        return _progressLenList[0] + (_progressLenList[1] - _progressLenList[0]) * float(count) / float(first);
    }
    const int k = std::min(id, lens - 1);
    // Past the last row or the last stored width there is nothing to move towards, so the stored
    // width is used as it is.
    if (id >= lens - 1 || id >= n) return _progressLenList[k];
    const float from = float(rows[size_t(k - 1)]->Count), to = float(rows[size_t(k)]->Count);
    // Two equal thresholds would divide by zero; the step is treated as complete instead.
    const float share = to > from ? (float(count) - from) / (to - from) : 1;
    return _progressLenList[k] + (_progressLenList[k + 1] - _progressLenList[k]) * share;
}

void Rescue24Alert::SetBar(float width) { _progressBar->node->SetSize(Vec2(width, 45)); }

// The position is clamped, so callers may pass -1 or an index past the end. StopMovement comes
// first so that leftover scrolling does not pull against the new position. Zero seconds jumps
// without a tween.
void Rescue24Alert::ScrollTo(int position, float seconds) {
    const int at = std::clamp(position, 0, int(std::size(_progressPosList)) - 1);
    _scrollRect->StopMovement();
    const Vec2 to(_progressPosList[at], _scrollRect->Content()->AnchoredPosition().y);
    if (seconds <= 0) return _scrollRect->Content()->SetAnchoredPosition(to);
    Tween::AnchoredMove(_scrollRect->Content(), to, seconds).SetTarget(node);
}

// Starts from what the player last saw, then either grows the bar or, if rows were reached since,
// starts RevealRows. The automatic claim or finger follows in both cases, after the reveal when
// there is one.
void Rescue24Alert::ShowProgressOnOpen() {
    // Puts the last reached row in view: with 3 rows reached the strip goes to position 2.
    if (!_isFirst) ScrollTo(_lastRewardId < 1 ? 0 : _lastRewardId - 1, 0);
    SetBar(BarWidth(_lastRewardId, Record().LastRescue24CollectCount));
    const int count = Record().Rescue24ItemCount;
    if (Record().Rescue24RewardId - _lastRewardId < 1) {
        if (count > Record().LastRescue24CollectCount) {
            const Ref<Node> bar = _progressBar->node;
            Tween::Resize(bar, Vec2(BarWidth(_lastRewardId, count), 45), 0.3f).SetTarget(node);
        }
        if (GuideMgr::IsGuideCompleted(kGuide)) _autoTalkShowTween = DelayedCall(3, {this, &Rescue24Alert::ClickTalk});
        CheckAutoAction();
    } else {
        StartRoutine(RevealRows());
    }
    // Saved last, because the starting width and the comparison above both need the old count.
    // Saved earlier, the bar would open at its final width and not grow.
    Record().SetLastRescue24CollectCount(count);
}

// Opens the new rows one at a time under the mask. From 2 to 4 reached, it handles rows 2 and 3:
// the bar grows to entry 3 and row 2 opens, then to entry 4 and row 3 opens. Each cell waits out
// the 0.3 seconds of the bar's tween, so it unlocks as the bar arrives.
Routine Rescue24Alert::RevealRows() {
    SetMask(true);
    co_await Seconds(0.2f);
    const int reached = Record().Rescue24RewardId;
    for (int i = _lastRewardId; i < reached; ++i) {
        if (i > 1 && i < _maxId) ScrollTo(i - 1, 0.3f);
        const float width = _progressLenList[std::min(i + 1, int(std::size(_progressLenList)) - 1)];
        Tween::Resize(_progressBar->node, Vec2(width, 45), 0.3f).SetTarget(node);
        co_await Seconds(0.3f);
        AudioMgr::PlaySound("MainScene/24h_Save_General_appear");
        if (const Ref<Rescue24Reward> cell = CellOf(i)) cell->ShowOpen();
        co_await Seconds(0.2f);
    }
    if (reached - 1 < int(std::size(_progressPosList))) ScrollTo(reached - 1, 0.3f);
    _lastRewardId = reached;
    // The loop stops the bar exactly at a threshold; this adds the part already collected towards
    // the next row.
    Tween::Resize(_progressBar->node, Vec2(BarWidth(reached, Record().Rescue24ItemCount), 45), 0.3f).SetTarget(node);
    UpdateBtns();
    SetMask(false);
    CheckAutoAction();
}

// Maps a row to its cell. The last row is checked first because its cell is not in the list; a row
// without a cell gives null, so callers must test the result.
Ref<Rescue24Reward> Rescue24Alert::CellOf(int row) const {
    if (row == _maxId) return _lastRewardItem;
    return row >= 0 && row < int(_moreRewardItemList.size()) ? _moreRewardItemList[size_t(row)] : nullptr;
}

// Chooses what the window does by itself once it has settled. A full strip points the finger at
// the play button. Otherwise a row given through GameStartClick is claimed automatically, or the
// finger points at the current item's cell.
void Rescue24Alert::CheckAutoAction() {
    if (IsFull()) {
        if (RescueState().State != 1 && RescueState().State != 2) return;
        SetMask(true);
        DelayedCall(0.3f, {this, [this] {
                               if (!_isFullClaimClicked) ShowFinger(PlayFingerPlace(), std::nullopt);
                               SetMask(false);
                           }});
        return;
    }
    const bool automatic = _gameStartClicId >= 0;
    const int row = automatic ? _gameStartClicId : _showNewRescueItemId;
    // The finger is offered just for the newest reached row: with 3 rows reached, the item must be
    // row 2.
    if (!automatic && (row < 0 || row != Record().Rescue24RewardId - 1)) return;
    const Ref<Rescue24Reward> cell = CellOf(row);
    if (!cell) return;
    // Raised after the last early return, since the delayed call below is what lowers it. Its 0.3
    // seconds outlast the 0.2 of the scroll, so the cell has come to rest before it is clicked.
    SetMask(true);
    if (automatic) ScrollTo(row, 0.2f);
    DelayedCall(0.3f, {this, [this, cell, automatic] {
                           if (cell && automatic) {
                               cell->AutoClickClaimBtn();
                           } else if (cell && cell->node->ActiveInHierarchy() &&
                                      _scrollRect->Viewport()->WorldRect().Contains(Vec2(cell->node->Position()))) {
                               ShowFinger(node, cell->node->Position());
                           } else if (_fingerObj) {
                               _fingerObj->SetActive(false);
                           }
                           SetMask(false);
                       }});
}

void Rescue24Alert::ShowTalk(std::string_view textId) {
    if (!_talkTxt) return;
    // Cancels the pending automatic line and the previous line's hiding, so a new line gets its
    // full 3 seconds.
    CancelTween(_autoTalkShowTween);
    CancelTween(_talkShowTween);
    _talkTxt->SetTextId(std::string(textId));
    if (_talkRect) _talkRect->SetActive(true);
    if (_talkAnimator) _talkAnimator->SetTrigger("show");
    _isTalkShowing = true;
    _talkShowTween = DelayedCall(3, {this, &Rescue24Alert::HideTalk});
}

// The flag keeps the hide trigger from being set twice. The line's node stays active, and its
// animator takes it out of view.
void Rescue24Alert::HideTalk() {
    if (!_isTalkShowing) return;
    CancelTween(_talkShowTween);
    _isTalkShowing = false;
    if (_talkAnimator) _talkAnimator->SetTrigger("hide");
}

void Rescue24Alert::ClickTalk() {
    struct Talk {
        const char *first, *second;
        bool newDog;
        const char *idle, *sound;
    };
    // One entry for each story stage: two lines to choose from, which dog speaks, the clip it
    // returns to after Click, and its sound. The dog and the idle clip must agree with what
    // InitView shows at that stage.
    static constexpr Talk kTalks[] = {
        {"2004911", "2004924", false, "idle", "MainScene/24h_Save_dog_sad"},
        {"2004912", "2004925", false, "idle2", "MainScene/24h_Save_dog_sad"},
        {"2004913", "2004926", true, "idle", "MainScene/24h_Save_dog_happy"},
        {"2004914", "2004915", true, "idle", "MainScene/24h_Save_dog_happy"},
    };
    const Talk& talk = kTalks[std::clamp(Rescue24U::StoryProgress(), 0, 3)];
    ShowTalk(VisualRandom::Value() < 0.5f ? talk.first : talk.second);
    PlayThenLoop(talk.newDog ? _newDog : _oldDog, "Click", talk.idle);
    AudioMgr::PlaySound(talk.sound);
}

// The full strip is tested before the time, so rewards already reached can still be claimed after
// the event ends. After that come the ended event, the player who has run out of levels, and last
// the next level.
void Rescue24Alert::OnPlayBtnClick() {
    if (IsFull()) {
        if (_isFullClaimClicked) return;
        _isFullClaimClicked = true;
        Show(_fingerObj, false);
        _playBtn->SetInteractable(false);
        // Disabled at once and hidden when the shrinking ends. The callback holds the button's
        // node itself and not the window.
        Tween::Scale(_playBtn->node, 0, 0.2f).OnComplete({_playBtn->node, [button = _playBtn->node] {
                                                              button->SetActive(false);
                                                          }});
        // A null cell tells ClaimRescueItem that the play button asked, so there is no single row
        // to fall back on.
        ClaimRescueItem(nullptr);
        return;
    }
    const ActivityInfo info = RescueState();
    if (IsTimeOver()) {
        // At state 3 or above, or at state 2 with the continue counter at 2 or more, the window
        // closes and the activity is checked again. In other cases the continue window is offered
        // over the kept backdrop.
        if (info.State >= 3 || (info.State == 2 && Record().Rescue24Continue >= 2)) {
            isNextAutoPop = true;
            OnCloseBtn_RemoveBlackBg();
            ActivityMgr::CheckRescue24Activity(true);
            return;
        }
        OnCloseBtn_KeepBlackBg();
        const ResQueuePtr queue = ResQueueU::GetQueue();
        Rescue24ContinueAlert::PreLoad(*queue);
        UIMgr::Instance()->ShowAlert(Rescue24ContinueAlert::kKey,
                                     {.openAnimation = 1, .showBlackBgType = 2, .queue = queue});
        return;
    }
    if (PlayerData::MaxUnlockLevelId() > GameMgr::maxLevelId()) {
        MainScene::OpenLevelPass(1);
        return;
    }
    // The window stands, untouchable, until the level has been read: it hands its backdrop on to the level's window
    // only then, and a level that cannot be read leaves the player here, told so, with every control back.
    SetMask(true);
    GameStartAlert::OpenForNextLevel(kAdoptedMask, 1,
                                     {this,
                                      [this] {
                                          SetMask(false);
                                          OnCloseBtn_KeepBlackBg();
                                      }},
                                     {this, [this] {
                                          SetMask(false);
                                          UIMgr::Instance()->ShowTip(LanguageMgr::GetText(std::string(kNoLevelTip)), 0,
                                                                     250);
                                      }});
}

// Tells the player how many items a locked cell needs. A tap while the tip is open just closes it,
// and a cell whose threshold is already met shows none.
void Rescue24Alert::OnCellClick(Ref<Rescue24Reward> cell, int count) {
    if (!_txtTip || !cell || !cell->RewardVo()) return;
    if (_txtTip->isOnShow) return _txtTip->Hide();
    if (Record().Rescue24ItemCount >= count) return;
    const Rescue24Vo& row = *cell->RewardVo();
    // A story row names its own item through a text chosen by its reward string. Counts that take
    // the Russian few form go to the general text instead, which has three forms to pick from.
    std::string text;
    if (row.Type == 2 && !Rescue24U::IsRussianFew(count))
        text = LanguageMgr::GetCountText(row.Rewards == "1"   ? "2004930"
                                         : row.Rewards == "2" ? "2004931"
                                                              : "2004932",
                                         count);
    else
        text = Rescue24U::CountText("20049202", "2004920", "20049201", count);
    // Takes the cell's x and keeps the tip's own height. The anchored x is read after this move,
    // and it picks the arrow: 200 gives RightUp, -200 gives LeftUp, and anything from -120 to 120
    // gives Up.
    _txtTip->node->SetPosition(Vec3(cell->node->Position().x, _txtTip->node->Position().y, 0));
    const float x = _txtTip->node->AnchoredPosition().x;
    _txtTip->InitWithText(text,
                          x < -120  ? DirectionType::LeftUp
                          : x > 120 ? DirectionType::RightUp
                                    : DirectionType::Up,
                          cell->node);
    // The tip lets by a press on the control that opened it, whose tap then puts it away.
    _txtTip->Show(cell->_clickBtn->node);
}

// Works as a toggle, and step 4 of the guide calls it too, to open the tip without a tap.
void Rescue24Alert::OnBigRewardBtn() {
    if (!_bigRewardTip) return;
    if (_bigRewardTip->isOnShow) return _bigRewardTip->Hide();
    _bigRewardTip->Init(_bigRewardCfgSet, true, DirectionType::Down, _bigRewardBtn->node);
}

void Rescue24Alert::OnGrayBtn() { UIMgr::Instance()->ShowTip(LanguageMgr::GetText("2004923")); }

// One finger serves the whole window. The target is stored before anything else, so a call made
// during loading changes where the finger will land and does not load a second one.
void Rescue24Alert::ShowFinger(Ref<Node> parent, std::optional<Vec3> worldPos) {
    _pendingFingerParent = parent;
    _pendingFingerWorldPos = worldPos;
    if (_fingerObj) return PlaceFinger();
    if (_isFingerLoading) return;
    _isFingerLoading = true;
    AddNeedUnloadPath(kFingerPath);
    ResU::Instantiate(kFingerPath, parent ? parent : node, {this, [this](const std::string&, Ref<Node> made) {
                                                                // Cleared before the result is tested, so that after
                                                                // a failed load the next call can try again.
                                                                _isFingerLoading = false;
                                                                if (!made) return;
                                                                _fingerObj = made;
                                                                PlaceFinger();
                                                            }});
}

Ref<Node> Rescue24Alert::PlayFingerPlace() const {
    const Ref<Node> place = _playBtn->node->Find("FingerPlace");
    return place ? place : _playBtn->node;
}

void Rescue24Alert::PlaceFinger() {
    if (!_fingerObj) return;
    // The parent is set before the position, because a local position of zero means the middle of
    // whichever parent the finger has at that moment.
    _fingerObj->SetParent(_pendingFingerParent ? _pendingFingerParent : node);
    if (_pendingFingerWorldPos)
        _fingerObj->SetPosition(*_pendingFingerWorldPos);
    else
        _fingerObj->SetLocalPosition(Vec3(0));
    _fingerObj->SetActive(true);
}

void Rescue24Alert::OnUpdate() {
    // A press anywhere hides the finger but keeps the object, which PlaceFinger shows again when
    // it is next needed.
    if (Input::PointerPressed() && _fingerObj && _fingerObj->ActiveSelf()) _fingerObj->SetActive(false);
    // Dragging the strip puts away the tip of a cell.
    if (_txtTip && _txtTip->isOnShow && Input::PointerHeld() && _scrollRect->Velocity() != Vec2(0)) _txtTip->Hide();
    // A locked cell's tip stands where the line under the yard stands: the line gives way to it while it shows.
    const bool tipShown = _txtTip && _txtTip->isOnShow;
    // The two values are equal exactly when the line is in the wrong state, so SetActive is called
    // on a change and not every frame.
    if (_descTxt->node->ActiveSelf() == tipShown) _descTxt->node->SetActive(!tipShown);
}

// Step 3 scrolls the strip from the far end, where a first opening left it, back to its start.
// Step 4 opens the big reward's tip.
void Rescue24Alert::OnGuideShow(int guideId, int step) {
    if (guideId != kGuide) return;
    if (step == 4) OnBigRewardBtn();
    if (step == 3)
        DelayedCall(0.2f, {this, [this] {
                               Tween::AnchoredMove(
                                   _scrollRect->Content(),
                                   Vec2(_progressPosList[0], _scrollRect->Content()->AnchoredPosition().y), 1.5f)
                                   .SetEase(_guideCurve)
                                   .SetTarget(node);
                           }});
}

void Rescue24Alert::OnGuideOver(int guideId) {
    if (guideId == kGuide) ShowFinger(PlayFingerPlace(), std::nullopt);
}

void Rescue24Alert::OnEscape() {
    // Escape follows the close button: it does nothing under the mask, on a full strip or after
    // the event has ended.
    if (_maskCount > 0 || !_closeBtn->node->ActiveInHierarchy()) return;
    OnCloseBtn();
}

void Rescue24Alert::OnCloseBtn() {
    if (!_closeCallback) {
        isNextAutoPop = true;
        return BaseAlert::OnCloseBtn();
    }
    // Copied before closing, since the window that owns the member may be gone by the time the
    // callback is run.
    const Callback<int> callback = _closeCallback;
    OnCloseBtn_KeepBlackBg();
    callback(2);
}

// Counts raises so that overlapping steps can each hold the mask. Two raises and one lowering
// leave 1, which still blocks input. The floor at 0 keeps an extra lowering from cancelling a
// later raise.
void Rescue24Alert::SetMask(bool on) {
    _maskCount = std::max(0, _maskCount + (on ? 1 : -1));
    _maskObj->SetActive(_maskCount > 0);
}

// ---- Claims and the story ----

void Rescue24Alert::ClaimRescueItem(Ref<Rescue24Reward> cell) {
    // Once the third story item is reached, any claim becomes a claim of everything, whichever
    // cell was tapped. Before that a tapped cell is claimed alone.
    if (Rescue24Claims::IsReached(ActivityMgr::Rescue24ItemId3())) {
        // Whatever asks for it, the claim-all runs once a window: the play button stands down with it.
        if (!_isFullClaimClicked && cell) {
            _isFullClaimClicked = true;
            _playBtn->node->SetActive(false);
        }
        Rescue24Claims::ClaimAll claimed = Rescue24Claims::ClaimAllThenBigReward();
        // Nothing was left to pay, so no routine starts and the finger guide is not marked as
        // done.
        if (claimed.rows.empty() && claimed.bigReward.Count() < 1) return;
        StartRoutine(AutoClaimItems(std::move(claimed.rows), std::move(claimed.bigReward)));
    } else if (cell) {
        // The second story item has to wait for the first, because the scene's stages are played
        // in that order; the player gets a tip instead.
        if (cell->CurIdx() == ActivityMgr::Rescue24ItemId2() &&
            !ActivityMgr::IsRescue24ItemCompleted(ActivityMgr::Rescue24ItemId1())) {
            UIMgr::Instance()->ShowTip(LanguageMgr::GetText("2004934"), 0, 250);
            return;
        }
        ShowRescueItem(cell);
    } else {
        return;
    }
    ActivityFingerGuideData& guides = PlayerData::GetActivityFingerGuideData();
    if (guides.GetCurActivityGuide() == kRescueWindows) guides.SetActivityGuideSuccess(kRescueWindows);
}

void Rescue24Alert::MoveItemShowEffect(Ref<Rescue24Reward> cell) {
    if (!_itemShowEff) return;
    _itemShowEff->SetActive(false);
    _itemShowEff->SetPosition(cell->node->Position());
    _itemShowEff->SetAsLastSibling();
    _itemShowEff->SetActive(true);
}

// A plain row pays and shows itself. A story row must first be accepted by UseStoryItem; if it is
// refused, the cell keeps its claim button and the scene does not change.
void Rescue24Alert::ShowRescueItem(Ref<Rescue24Reward> cell) {
    MoveItemShowEffect(cell);
    if (!cell->IsStory()) {
        cell->PopUpRewards();
        return;
    }
    if (!Rescue24Claims::UseStoryItem(cell->CurIdx())) return;
    cell->ShowComplete();
    StartRoutine(FlyRescueItem(cell, false));
}

// Shows a row without paying it. It does not go through PopUpRewards, which would call ClaimRow a
// second time. Awaiting the flight keeps one story scene from starting before the last has
// finished.
Routine Rescue24Alert::AutoShowRescueItem(Ref<Rescue24Reward> cell) {
    MoveItemShowEffect(cell);
    if (cell->IsStory()) {
        cell->ShowComplete();
        co_await FlyRescueItem(cell, true);
    } else {
        // The claim-all has paid it already; the cell only shows it.
        if (const std::optional<RewardConfig> reward =
                cell->RewardVo() ? RewardConfig::ParseStr(cell->RewardVo()->Rewards) : std::nullopt)
            RewardU::PopUpRewards2(RewardConfigSet{{*reward}}, cell->node, cell->node->Position(), 50, 100, 0);
        cell->ShowComplete();
        co_await Seconds(0.4f);
    }
}

// Flies a copy of the item's icon from the cell into the yard, then plays the change for its story
// stage. With isAuto the caller already holds the mask; a single claim raises and lowers its own.
Routine Rescue24Alert::FlyRescueItem(Ref<Rescue24Reward> cell, bool isAuto) {
    if (!isAuto) SetMask(true);
    const std::string story = cell->RewardVo() ? cell->RewardVo()->Rewards : "";
    Ref<Node> copy;
    if (const Ref<Image> icon = cell->GetRescueItemIcon()) {
        copy = Instantiate(icon->node, _lastRewardItem->node->Parent());
        copy->SetPosition(icon->node->Position());
        const bool first = story == "1" && _extinguisherPos;
        // The first item flies to the extinguisher's place and the others to the old dog, where
        // their effects happen.
        const Vec3 target = first ? _extinguisherPos->Position() : _oldDog ? _oldDog->node->Position() : Vec3(0);
        const float scale = first ? _extinguisherPos->LocalScale().x : 1.2f;
        Tween::Scale(copy, scale, 1.0f / 3).SetEase(Ease::InOutCubic);
        co_await Seconds(1.0f / 3);
        Tween::Move(copy, target, 2.0f / 3).SetEase(Ease::InOutCubic);
        AudioMgr::PlaySound("MainScene/Thanksgiving_Items_Fiy");
        co_await Seconds(2.0f / 3);
        // The first item's copy vanishes at once because the animated extinguisher takes its
        // place; the others fade into the scene.
        if (story == "1")
            copy->SetActive(false);
        else if (const Ref<Image> picture = copy->GetComponent<Image>())
            Tween::Fade(picture, 0, 0.2f);
    }
    const bool low = DeviceU::IsLowDevice();
    if (story == "1") {
        PlayThenLoop(_extinguisher, "active", "active");
        if (_extinguisher && _extinguisher->HasClip("active")) _extinguisher->Play("active");
        AudioMgr::PlaySound("MainScene/24h_Save_extinguisher_use");
        co_await Seconds(0.2f);
        Show(_smokeEff, true);
        // Low devices give the smoke longer before the flames are put out and wait less
        // afterwards. The totals match: 0.8 + 1 + 0.7 and 0.5 + 1 + 1 both come to 2.5 seconds.
        co_await Seconds(low ? 0.8f : 0.5f);
        PutOut(_fireEff);
        co_await Seconds(1);
        AudioMgr::StopSound(kFireSound);
        co_await Seconds(low ? 0.7f : 1);
        Show(_extinguisher, false);
        PlayThenLoop(_oldDog, "active", "idle2");
        DelayedCall(0.3f, {this, [this] { ShowTalk("2004916"); }});
        DelayedCall(3, {this, [this] {
                            Show(_fireEff, false);
                            Show(_smokeEff, false);
                        }});
    } else if (story == "2") {
        Show(_roleEff, true);
        co_await Seconds(0.2f);
        // The new dog is shown before the old one is hidden, so the yard is not left empty between
        // them.
        PlayThenLoop(_newDog, "active", "idle");
        Show(_oldDog, false);
        DelayedCall(0.7f, {this, [this] { ShowTalk("2004917"); }});
        AudioMgr::PlaySound("MainScene/24h_Save_medicine_use");
        AudioMgr::PlaySound("MainScene/24h_Save_dog_Conversion");
    } else if (story == "3") {
        co_await Seconds(0.2f);
        if (_oldBg) Tween::Fade(_oldBg, 0, 0.6f);
        if (_newBg) {
            // Activated and made transparent in the same step, so the new background fades in
            // while the old one fades out.
            _newBg->node->SetActive(true);
            _newBg->SetColor(Color{1, 1, 1, 0});
            Tween::Fade(_newBg, 1, 0.6f);
        }
        Show(_bgChangeEff, true);
        co_await Seconds(0.3f);
        Show(_oldDog, false);
        PlayLoop(_newDog, "idle");
        PlayThenLoop(_newHouse, "active2", "idle2");
        DelayedCall(0.7f, {this, [this] { ShowTalk("2004918"); }});
        AudioMgr::PlaySound("MainScene/24h_Save_doghouse_use");
        AudioMgr::PlaySound("MainScene/24h_Save_dog_Scene_Renewal");
    }
    // Lowered before the closing second, so a single claim gives control back early while a claim
    // of everything still pauses between rows.
    if (!isAuto) SetMask(false);
    if (copy) Destroy(copy);
    co_await Seconds(1);
}

// Everything was paid at the tap; this walks the strip and shows each row, then the big reward's box.
Routine Rescue24Alert::AutoClaimItems(std::vector<int> rows, RewardConfigSet bigReward) {
    SetMask(true);
    for (const int row : rows) {
        // The last two rows are shown without scrolling: with _maxId 7, rows 0 to 5 scroll. The
        // wait of 0.32 seconds slightly outlasts the 0.3 of the tween, so the cell's position is
        // final when its effect is placed.
        if (row <= _maxId - 2) {
            ScrollTo(std::min(row, int(std::size(_progressPosList)) - 1), 0.3f);
            co_await Seconds(0.32f);
        }
        const Ref<Rescue24Reward> cell = CellOf(row);
        if (!cell) continue;
        co_await AutoShowRescueItem(cell);
    }
    co_await Seconds(1);
    if (bigReward.Count() > 0) {
        AddNeedUnloadPath(kFirstBoxPath);
        const Ref<Node> parent = _bigRewardBtn ? _bigRewardBtn->node : node;
        // A second raise, on behalf of the box that is loading. The routine lowers its own at the
        // end, which leaves the count at 1 until OnRewardBoxLoaded lowers it or closes the window.
        SetMask(true);
        ResU::Instantiate(kFirstBoxPath, parent, {this, [this, bigReward](const std::string& path, Ref<Node> box) {
                                                      OnRewardBoxLoaded(path, box, bigReward);
                                                  }});
    }
    co_await Seconds(kFrame);
    SetMask(false);
}

void Rescue24Alert::OnRewardBoxLoaded(const std::string& path, Ref<Node> box, RewardConfigSet rewards) {
    if (!box || rewards.Count() < 1) {
        // Lowers the mask raised for the load; without this a box that failed to load would leave
        // the window blocked.
        SetMask(false);
        ResU::UnloadAsset(path);
        return;
    }
    box->SetLocalPosition(Vec3(0));
    box->SetLocalScale(Vec3(0.1f));
    const Ref<Rescue24Alert> self(this);
    // Runs after this window has been closed, so it captures the path alone and is not bound to
    // the window. It releases the box's asset and then opens the finish window.
    const auto afterReward = Unowned([path] {
        ResU::UnloadAsset(path);
        const ResQueuePtr queue = ResQueueU::GetQueue();
        Rescue24FinishRewardAlert::PreLoad(queue.get());
        UIMgr::Instance()->ShowAlert(Rescue24FinishRewardAlert::kKey, {.showBlackBgType = 1, .queue = queue});
    });
    UIMgr::Instance()->ShowAlert<FlyRewardGiftBoxAndOpen>(
        FlyRewardGiftBoxAndOpen::kKey, Unowned([self, box, rewards, afterReward](Ref<FlyRewardGiftBoxAndOpen> layer) {
            if (!layer) return;
            // The box hangs under this window, so the reward layer is given it before the window
            // closes.
            layer->ShowRewardLayer(box, rewards, kRescueWindows, false, afterReward, false);
            if (self) self->OnCloseBtn_KeepBlackBg();
        }),
        {.openAnimation = 0, .showBlackBgType = 0, .loadFailed = Unowned([self, path](const std::string&) {
                                                       // If the layer cannot be loaded the window stays
                                                       // open, so the box's asset is released and the mask
                                                       // lowered to give the player control again.
                                                       ResU::UnloadAsset(path);
                                                       if (self) self->SetMask(false);
                                                   })});
}
