/*
 * Runs the second mission event's window, where claimed missions send tickets to one shared bar
 * and the bar's fill opens the reward boxes along it. A claim is stored in Mission2Data first; the
 * cell then borrows tickets from the window's pool, each landing adds a share to the bar, and the
 * bar's update callback switches the boxes it has passed. The value on screen therefore lags
 * behind the saved one: animations compare the shown value, while button states read the saved
 * one. After the event's end, a last look grants the reached boxes up front and replays the same
 * flights under a mask, and closing the window collects whatever the replay had not reached.
 */
#include "game/events/mission/Mission2Windows.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/core/Format.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/ScrollView.h"
#include "game/ads/ADMgr.h"
#include "game/config/MissionTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/ScreenU.h"
#include "game/core/TimeU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/events/mission/Mission1Windows.h"
#include "game/events/mission/MissionU.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/layers/FlyRewardGiftBoxAndOpen.h"
#include "game/rewards/tips/ContentBaseTip.h"
#include "game/rewards/tips/RewardTips.h"
#include "game/ui/binders/Binders.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/widgets/ProgressEx.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>

FIELDS(Mission2Ticket, FIELD(_ticketShadowTrans), FIELD(_shadowOriginPos), FIELD(_shadowTargetPos));
FIELDS(Mission2Item, FIELD(_countText), REQUIRED(_checkParticleBind), OPTIONAL(_lockAnimator));
// The box image and the two buttons are used below without a null test, so they have to be bound;
// the two lights are tested before each use and may be absent from a prefab.
FIELDS(Mission2RewardBox, REQUIRED(_boxImg), REQUIRED(_boxBtn), REQUIRED(_openBtn), FIELD(_openBtnBgTrans),
       FIELD(_rewardPopUpPos), OPTIONAL(_topLight), FIELD(_checkGo), OPTIONAL(_backLight),
       REQUIRED(_autoOpenParticleBind), FIELD(_countText), FIELD(_contentTips));
// The bar, its ticket icon and the ticket template are used unchecked. Without the arrival or lock
// template the matching effect is skipped, and the claim still runs to its end.
FIELDS(Mission2MainAlert, OPTIONAL(_staticIllustration), REQUIRED(_totalProgress), REQUIRED(_progressTicketTrans),
       REQUIRED(_ticketTemplate), OPTIONAL(_ticketArriveTemplate), OPTIONAL(_lockTemplate), FIELD(_rewardBoxes),
       FIELD(_mission2Items), FIELD(_mission2StageItems));

namespace {

// One frame at 60 a second, the unit in which the routines below count their waits: 40 * kTick is
// about 0.667 seconds.
constexpr float kTick = 1.0f / 60;
constexpr int kStages2 = Mission2Data::kStageCount, kMissions = Mission2Data::kMissionCount;
// Flights per claim, whatever the mission pays. The shares, the pauses between launches and the
// moment of the tick all depend on it.
constexpr int kTickets = 5;

Mission2Data& Run2() { return PlayerData::GetMission2Data(); }

const Color kPlainColor{0.1171875f, 0.3125f, 0.5859375f, 1}, kClaimableColor{0.07421875f, 0.3125f, 0.0390625f, 1};

// The asset paths of the current opening, filled by PreLoad before a window exists and read again
// by ReleaseOnClose. That is why the list is static and not a member.
std::vector<std::string>& Unload2() {
    static std::vector<std::string> paths;
    return paths;
}

int Threshold(int box) { return ActivityMgr::GetMission2BoxRewardNeedProgress(box); }

// An inactive node counts as free, so hiding a node is all it takes to return it. When every
// pooled node is busy, a clone is made beside the template and kept; the template itself never
// enters the pool. The node comes back already active and still where its last use left it, so the
// caller has to place it.
Ref<Node> TakeFrom(std::vector<Ref<Node>>& pool, const Ref<Node>& source) {
    for (const Ref<Node>& used : pool)
        if (!used->ActiveSelf()) {
            used->SetActive(true);
            return used;
        }
    const Ref<Node> made = Instantiate(source, source->Parent());
    made->SetActive(true);
    pool.push_back(made);
    return made;
}

}

// The tickets a claim pays, one share a flight: the last flight takes what the equal shares leave.
int Mission2TicketShare(int total, int flight) {
    // Integer division rounds down, so a total of 12 gives four flights of 2 and a last one of 12
    // - 8 = 4. A total of 3 gives four flights of 0 and a last one of 3, so the sum stays exact
    // for small rewards too.
    const int share = total / kTickets;
    return flight == kTickets - 1 ? total - share * (kTickets - 1) : share;
}

// ---- A ticket ----

void Mission2Ticket::Init(int) {
    // A pooled ticket still has its shadow where the previous flight moved it, so the shadow goes
    // back to its origin before each new flight.
    if (_ticketShadowTrans && _shadowOriginPos) _ticketShadowTrans->SetLocalPosition(_shadowOriginPos->LocalPosition());
}

// Flies along a quadratic curve whose control point lies left of and below the start, so the
// ticket dips before it heads for the bar. Halfway through the curve the position is a quarter
// start, half control point and a quarter target. The callback comes from the wait at the end and
// not from the tweens.
Routine Mission2Ticket::PlayCollectTicketAnim(Vec3 target, Callback<> animEndCallback) {
    AudioMgr::PlaySound("MainScene/Task_System_Collections_fly");
    const Vec3 start = node->Position(), middle = start + Vec3(-2, -3, 0);
    const Ref<Node> self = node;
    Tween::Float(0, 1, 0.6666667f,
                 {self,
                  [self, start, middle, target](float t) {
                      self->SetPosition((1 - t) * (1 - t) * start + 2 * t * (1 - t) * middle + t * t * target);
                  }})
        .SetEase(Ease::InSine)
        .SetTarget(self);
    Tween::Scale(node, 0.84f, 0.6666667f).SetEase(Ease::InCubic);
    if (_ticketShadowTrans && _shadowTargetPos)
        Tween::LocalMove(_ticketShadowTrans, _shadowTargetPos->LocalPosition(), 0.6666667f).SetEase(Ease::InCubic);
    // 40 frames equal the 0.6666667 seconds of the tweens above. Change them together, or the
    // share is added before or after the ticket is seen to land.
    co_await Seconds(40 * kTick);
    if (animEndCallback) animEndCallback();
}

// ---- A mission's cell ----

int Mission2Item::TargetOf(int stage, int missionId) const {
    return ActivityMgr::GetMission2StageTargetCount(stage, missionId);
}

// Draws both halves of the cell from the saved data. The left half goes first because it stores
// the stage and mission that the right half's reward count reads.
void Mission2Item::Refresh(int stage, int missionId, bool needUnlock) {
    RefreshLeftArea(stage, missionId);
    RefreshRightArea(stage, missionId);
    if (_lockAnimator) _lockAnimator->SetTrigger("idle");
    // By now the stage is open in the data, so the right half has hidden the lock and shown the
    // reward. Both are turned back here to give PlayUnlockAnim a lock to remove.
    if (needUnlock) {
        if (_lockAnimator) _lockAnimator->node->SetActive(true);
        if (_stageGo) _stageGo->SetActive(false);
    }
}

// Redraws the icon, text and bar and settles _state: 0 in progress, 1 ready to claim, 2 claimed, 3
// in a later stage. An id without a table row leaves the cell as it was, including its stored
// stage and mission.
void Mission2Item::RefreshLeftArea(int stage, int missionId) {
    const MissionVo* row = MissionCFG::getVo(missionId);
    if (!row) return;
    _stage = stage;
    _missionId = missionId;
    _stageIconImg->SetActive(true);
    ResU::LoadSpriteFromAtlas(_iconImg, MissionU::kIconAtlas, MissionU::IconOf(*row));
    const int target = ActivityMgr::GetMission2StageTargetCount(stage, missionId);
    const bool singular = MissionU::HaveSingularAndPlural();
    _descText->SetTextStr(MissionU::MissionText(*row, MissionU::TextKind::Desc, target, singular));
    // A cell of a stage not yet reached explains that in its tip, in place of the mission's own
    // hint.
    const bool later = Run2().GetCurStage() < stage;
    const std::string tip = later ? LanguageMgr::GetText("2025077")
                                  : MissionU::MissionText(*row, MissionU::TextKind::Tips, target, singular);
    if (_contentTips) _contentTips->InitWithText(tip, DirectionType::None, node);
    const int progress = Run2().GetCurProgress(missionId);
    _progress->SetData(progress, target);
    const bool claimed = Run2().IsClaimMissionReward(stage, missionId);
    // Claimed is tested first because a claimed mission has normally reached its target as well
    // and would otherwise look claimable again.
    _state = claimed ? 2 : progress >= target ? 1 : 0;
    MissionU::ApplyCellLook(_state, _bgImg, _bgSprites, _descText, _descPosArray,
                            _state == 1 ? kClaimableColor : kPlainColor);
    if (_claimGo) _claimGo->SetActive(_state == 1);
    _progress->node->SetActive(_state == 0);
    // Set last on purpose: the look above is chosen from 0, 1 or 2, and only the tap handler sees
    // 3.
    if (!claimed && later) _state = 3;
}

// Kept apart from the left half so that a claim can redraw the two at different times: the left at
// once, the tick and reward only with the last ticket.
void Mission2Item::RefreshRightArea(int stage, int missionId) {
    const bool claimed = Run2().IsClaimMissionReward(stage, missionId);
    const bool later = Run2().GetCurStage() < stage;
    if (_checkGo) _checkGo->SetActive(claimed);
    if (_countText)
        _countText->SetTextStr(NumberU::FormatCounts("x{0}", ActivityMgr::GetMission2RewardCount(_stage, _missionId)));
    if (_stageGo) _stageGo->SetActive(!claimed && !later);
    if (_lockAnimator) _lockAnimator->node->SetActive(!claimed && later);
}

// A claimable cell claims and a claimed one shows a message. A locked cell plays its lock's
// reaction and then falls through to the tip, which an unfinished mission toggles as well.
void Mission2Item::OnClickButton() {
    switch (_state) {
    case 1: ClaimMissionReward(); return;
    case 2: UIMgr::Instance()->ShowTip(LanguageMgr::GetText("2025004"), 0, 250, 0); return;
    case 3:
        if (_lockAnimator) _lockAnimator->SetTrigger("click");
        [[fallthrough]];
    default:
        if (!_contentTips) return;
        MissionU::ToggleTip(_contentTips, node);
    }
}

// The claim and its tickets are saved at the tap; the tickets that fly only show them.
void Mission2Item::ClaimMissionReward() {
    // Mission2Data decides whether the claim counts; if it refuses, no ticket flies.
    if (!_mission2MainAlert || !Run2().ClaimMissionReward(_stage, _missionId)) return;
    // The cell is redrawn only two frames later, so the state changes here to make a second tap in
    // between show the message.
    _state = 2;
    // The count is read after the claim, so it includes this mission and equals kMissions exactly
    // when this was the stage's last one.
    _mission2MainAlert->StartRoutine(PlayCollectAnim(Run2().GetStageMissionClaimedCount(_stage) == kMissions));
}

// Flights run on the window: a stage change hides the cells, and must not stop tickets on their way.
Routine Mission2Item::PlayAutoCollectAnim() { return PlayCollectAnim(false); }

// Shows a claim that is already stored. Tickets leave 10 frames apart, at 0, 10, 20, 30 and 40,
// and each adds its own share on landing. The last look passes false for isLastInStage because
// PlayAutoClaimAnim moves from stage to stage itself.
Routine Mission2Item::PlayCollectAnim(bool isLastInStage) {
    Mission2MainAlert* owner = _mission2MainAlert;
    if (!owner) co_return;
    const Vec3 start = _stageIconImg->Position();
    // Copies, because a refresh of the cell for another stage overwrites the fields while this
    // routine is suspended.
    const int stage = _stage, missionId = _missionId;
    // The stage tabs stay off until the last ticket has landed, so the player cannot switch the
    // cells to another stage in the middle of a claim.
    owner->SetStageBtnsEnable(false);
    co_await Seconds(2 * kTick);
    RefreshLeftArea(stage, missionId);
    if (DeviceU::IsHighDevice() && _claimParticleBind) _claimParticleBind->PlayFx();
    const int total = ActivityMgr::GetMission2RewardCount(stage, missionId);
    // Marks where the bar stands before this claim, so that the update callback opens only the
    // boxes passed from here on.
    owner->RefreshTotalProgressStartValue();
    AudioMgr::PlaySound("MainScene/Task_System_Collections_appear");
    for (int i = 0; i < kTickets; ++i) {
        const Ref<Node> ticketGo = owner->GetTicketGo();
        const Ref<Mission2Ticket> ticket = ticketGo->GetComponent<Mission2Ticket>();
        ticketGo->SetPosition(start);
        ticketGo->SetLocalScale(1);
        const int share = Mission2TicketShare(total, i);
        if (ticket) {
            ticket->Init(stage);
            ticket->StartRoutine(ticket->PlayCollectTicketAnim(
                owner->GetTicketAnimTargetPos(), {owner, [owner, ticketGo, share] {
                                                      if (DeviceU::IsHighDevice())
                                                          owner->PlayTicketArriveFx(owner->GetTicketAnimTargetPos());
                                                      owner->ReturnTicket(ticketGo);
                                                      owner->PlayProgressTicketAnim();
                                                      owner->PlayProgressAnim(share);
                                                      AudioMgr::PlaySound("MainScene/Task_System_arrive_progress");
                                                  }}));
        } else {
            // A template without the ticket component cannot fly; its share is added at once so
            // that the bar still reaches the full amount.
            owner->ReturnTicket(ticketGo);
            owner->PlayProgressAnim(share);
        }
        // The tick pops in as the fifth ticket leaves, not when it lands.
        if (i == kTickets - 1) {
            RefreshRightArea(stage, missionId);
            if (_checkGo) {
                _checkGo->SetLocalScale(0.1f);
                Tween::Scale(_checkGo, 1, 0.26666668f).SetEase(Ease::OutBack);
            }
            if (_checkParticleBind) _checkParticleBind->PlayFx();
        } else {
            co_await Seconds(10 * kTick);
        }
    }
    // Waits out the last ticket's 40 frames of flight before the tabs come back and the next stage
    // is shown.
    co_await Seconds(40 * kTick);
    owner->SetStageBtnsEnable(true);
    // The final stage has no successor, so its cells simply stay as they are.
    if (isLastInStage && stage < kStages2 - 1) owner->RefreshMissionArea(stage + 1, false, true);
}

// Opens one cell's lock, each cell 4 frames after the one before it: the lock goes, the reward
// pops in, then a pause follows. The last cell also ends the scene for the whole list, scrolling
// it back to the top and lifting the mask.
void Mission2Item::PlayUnlockAnim(int index) {
    Mission2MainAlert* owner = _mission2MainAlert;
    if (!owner) return;
    if (_stageGo) _stageGo->SetLocalScale(0.1f);
    // In the last look PlayAutoClaimAnim does the scrolling, so it is left out here.
    const bool scroll = owner->NeedMoveMissionContentByLast() && !owner->IsAutoClaim();
    const bool lastCell = index == kMissions - 1;
    const Ref<Mission2Item> self(this);
    Tween sequence = Tween::Sequence().SetTarget(node);
    sequence.AppendInterval(float(index) * 4 * kTick);
    sequence.AppendCallback({this, [self, owner] {
                                 AudioMgr::PlaySound("MainScene/Task_System_Unlock");
                                 if (self->_lockAnimator) {
                                     // The cell's own lock disappears and a pooled copy plays the
                                     // breaking at the same place, so the cell is free for its
                                     // reward while the effect runs on.
                                     self->_lockAnimator->node->SetActive(false);
                                     owner->PlayMissionItemLockAnim(self->_lockAnimator->node->Position());
                                 }
                             }});
    sequence.AppendInterval(0.06666667f);
    sequence.AppendCallback({this, [self] {
                                 if (!self->_stageGo) return;
                                 self->_stageGo->SetActive(true);
                                 Tween::Scale(self->_stageGo, 1, 0.1f);
                             }});
    sequence.AppendInterval(0.45f);
    if (scroll && lastCell) {
        sequence.AppendCallback({this, [owner] { owner->MoveMissionContentToTop(); }});
        // Keeps the mask up for the length of the scroll, so no tap falls on a moving list.
        sequence.AppendInterval(0.3f);
    }
    // During the last look the mask has to stay until every stage has been collected;
    // PlayAutoClaimAnim lifts it.
    if (lastCell && !owner->IsAutoClaim()) sequence.AppendCallback({this, [owner] { owner->HideMask(); }});
}

// ---- A box on the bar ----

void Mission2RewardBox::OnEnable() {
    _boxBtn->SetOnClick({this, &Mission2RewardBox::OnClickBoxBtn});
    _openBtn->SetOnClick({this, &Mission2RewardBox::OnClickOpenBtn});
}

// The index comes first because the state, the tip and the picture all depend on it. The reward
// set is kept for both ways of opening the box.
void Mission2RewardBox::Init(int index) {
    _index = index;
    _rewardConfigSet = ActivityMgr::GetMission2RewardConfigSet(index);
    if (_contentTips) {
        _contentTips->Init(_rewardConfigSet, false, DirectionType::None, node);
        _contentTips->SetDescTxt(ActivityMgr::GetMission2RewardBoxDesc(index));
    }
    if (_countText) _countText->SetTextStr(NumberU::GetHumenReadStr(Threshold(index)));
    Refresh();
}

// Derives the state from the saved progress, not from the bar: 2 claimed, 1 reached, 0 still
// closed. A claim saves its tickets before they fly, so calling this early would open the box
// ahead of the fill.
void Mission2RewardBox::RefreshButton() {
    const Mission2Data& data = Run2();
    _state = data.IsClaimBoxReward(_index) ? 2 : data.TotalProgress >= Threshold(_index) ? 1 : 0;
    if (_checkGo) _checkGo->SetActive(_state == 2);
    if (_openBtnBgTrans) _openBtnBgTrans->SetActive(_state != 2);
    if (_countText) _countText->node->SetActive(_state == 0);
    _openBtn->node->SetActive(_state == 1);
    if (_backLight) _backLight->SetActive(_state == 1);
}

// Redraws the box without animation. The top light marks the first box still locked, and the
// picture has to follow RefreshButton because it depends on the state found there.
void Mission2RewardBox::Refresh() {
    if (_topLight) _topLight->SetActive(Mission2Data::GetFirstLockBoxIndex() == _index);
    if (_backLight) _backLight->SetActive(false);
    _openBtn->node->SetActive(false);
    RefreshButton();
    // Box rows are keyed from 201, so box 0 reads row 201 and box 2 reads row 203. Without a row
    // the picture stays unchanged.
    const MissionRewardBoxVo* row = MissionRewardBoxCFG::getVo(201 + _index);
    if (row)
        ResU::LoadSpriteFromNotAtlas(_boxImg, "RewardBox_Icon",
                                     _state == 2 ? row->RewardBoxIcon + "_2" : row->RewardBoxIcon);
}

// Asks what is on screen, not what is saved. In the last look the claim flag is set before the
// fill arrives, and the visible count is what still marks the box as unopened.
bool Mission2RewardBox::IsCloseState() const { return _countText && _countText->node->ActiveSelf(); }

// Shrinks the button's backing, changes the state while it is smallest and lets it spring back, so
// the switch is hidden in the motion. Without the backing the change is immediate.
void Mission2RewardBox::PlaySwitchToOpenStateAnim() {
    if (!_openBtnBgTrans) return RefreshButton();
    const Ref<Mission2RewardBox> self(this);
    Tween::Scale(_openBtnBgTrans, 0.2f, 0.06666667f)
        .OnComplete({this, [self] {
                         self->RefreshButton();
                         Tween::Scale(self->_openBtnBgTrans, 1, 0.1f).SetEase(Ease::OutBack);
                         if (self->_topLight)
                             if (const Ref<CanvasGroup> group = self->_topLight->GetComponent<CanvasGroup>())
                                 Tween::Fade(group, 0, 0.85f);
                     }});
}

// Shows an opening and claims nothing: AutoClaimRewards has already set the flag, so Refresh draws
// the opened picture.
void Mission2RewardBox::PlayAutoOpenAnim() {
    if (_autoOpenParticleBind) _autoOpenParticleBind->PlayFx();
    Refresh();
    RewardU::PopUpBoxRewards2(_rewardConfigSet, _rewardPopUpPos, _rewardPopUpPos->Position(), 50, 100, 0, true, 0.68f,
                              false);
}

// Lights the next box once the fill has passed the one before it. The canvas group is added on
// first use, as the fade needs one to act on.
void Mission2RewardBox::PlayTopLightFadeAnim() {
    if (!_topLight) return;
    _topLight->SetActive(true);
    Ref<CanvasGroup> group = _topLight->GetComponent<CanvasGroup>();
    if (!group) group = _topLight->AddComponent<CanvasGroup>();
    group->SetAlpha(0);
    Tween::Fade(group, 1, 0.85f);
}

void Mission2RewardBox::OnClickBoxBtn() {
    AudioMgr::PlaySound("Common/SFX_ButtonClick");
    // Tapping a reached box does the same as its open button. After this only a closed box reacts,
    // and a second tap on it hides the tip again.
    if (_state == 1) return OnClickOpenBtn();
    if (_state != 0 || !_contentTips) return;
    if (_contentTips->isOnShow) return _contentTips->Hide(false);
    _contentTips->SetDescTxt(ActivityMgr::GetMission2RewardBoxDesc(_index));
    // The boxes stand side by side on the bar: the one whose tip opens is drawn over the others.
    node->SetAsLastSibling();
    _contentTips->Show(_boxBtn->node);
}

// The box is granted and saved as claimed at the tap, once; a second tap finds it claimed.
void Mission2RewardBox::OnClickOpenBtn() {
    if (_state != 1 || !Run2().ClaimBoxReward(_index)) return;
    RefreshButton();
    const MissionRewardBoxVo* row = MissionRewardBoxCFG::getVo(201 + _index);
    const std::string path = "Assets/Res/Effects/Spine/UI/MainScene/" + (row ? row->RewardBoxSpine : std::string());
    // The loading callback below may run after this box is gone, so it holds copies and does not
    // touch the box object.
    const RewardConfigSet rewards = _rewardConfigSet;
    const Ref<Node> boxButton = _boxBtn->node;
    ResU::Instantiate(path, node, Unowned([rewards, boxButton](const std::string& at, Ref<Node> box) {
                          // The claim is already stored, so if the animated box cannot load, the
                          // only thing left to do is close the window; the reveal is skipped.
                          if (!box) {
                              ResU::UnloadAsset(at);
                              UIMgr::Instance()->CloseAlert(Mission2MainAlert::kKey);
                              return;
                          }
                          box->SetLocalPosition({0, 0, 0});
                          box->SetLocalScale(0.4f);
                          // The still picture gives way to the animated box that has just been
                          // placed over it.
                          if (boxButton) boxButton->SetActive(false);
                          UIMgr::Instance()->ShowAlert<FlyRewardGiftBoxAndOpen>(
                              FlyRewardGiftBoxAndOpen::kKey,
                              Unowned([box, rewards](Ref<FlyRewardGiftBoxAndOpen> layer) {
                                  layer->SetTitle(LanguageMgr::GetText("1002025"));
                                  layer->ShowRewardLayer(box, rewards, ActivityType::Mission2, true);
                              }),
                              {.openAnimation = 0, .showBlackBgType = 0});
                          UIMgr::Instance()->CloseAlert(Mission2MainAlert::kKey);
                      }));
}

// ---- The main window ----

void Mission2MainAlert::PreLoad(ResQueue* queue) {
    // Cleared on every opening, so that closing unloads this opening's paths and not an older
    // list.
    std::vector<std::string>& paths = Unload2();
    paths.clear();
    if (DeviceU::IsHighDevice())
        paths.emplace_back("Assets/Res/Prefabs_remote/UI/Mission/Mission2Particle/Mission2CharacterSpine");
    for (int box = 0; box < Mission2Data::kBoxCount; ++box)
        if (const MissionRewardBoxVo* row = MissionRewardBoxCFG::getVo(201 + box)) {
            paths.push_back("Assets/Res/Textures/NotAtlas/RewardBox_Icon/" + row->RewardBoxIcon);
            // The opened picture is loaded as well because a box can change to it while the window
            // is up.
            paths.push_back("Assets/Res/Textures/NotAtlas/RewardBox_Icon/" + row->RewardBoxIcon + "_2");
            paths.push_back("Assets/Res/Effects/Spine/UI/MainScene/" + row->RewardBoxSpine);
        }
    for (const OneMissionData& mission : Run2().MissionList)
        if (const MissionVo* row = MissionCFG::getVo(mission.MissionId)) paths.push_back(MissionU::IconPath(*row));
    paths.emplace_back("Assets/Res/Prefabs/UI/MainScene/Reward/PopRewards");
    // The rows' looks once done and collected (their _bgSprites), which a row takes as its mission completes or the
    // last look collects it.
    for (const char* art : {"M2_CellDone", "M2_CellClaimed"}) paths.push_back(std::string("Art/") + art);
    MissionU::PreLoadPaths(paths, queue);
}

int Mission2MainAlert::CurStage() const { return Run2().GetCurStage(); }

void Mission2MainAlert::SortOnFirstLook() {
    if (Run2().IsSortedByTextWidth) return;
    // Set before the sort so that the save at the sort's end comes after it. The order is then
    // fixed, and rows do not move between openings.
    Run2().IsSortedByTextWidth = true;
    SortMissionDataByTextWidth();
}

void Mission2MainAlert::ClearRedPoint() { ActivityMgr::SetMission2RedPoint(false); }

std::string_view Mission2MainAlert::HelpKey() const { return MissionHelpAlert::kKey2; }

void Mission2MainAlert::SetUIPosition() { MissionU::PadLayout(_layout, 200, 30); }

// Narrowest text first, so that the list reads evenly; equal widths by id.
void Mission2MainAlert::SortMissionDataByTextWidth() {
    std::vector<OneMissionData>& list = Run2().MissionList;
    if (list.empty() || _mission2Items.empty()) return;
    // The first cell serves only as a ruler: it measures the text of every mission in the list,
    // whichever row that mission ends up in.
    MissionU::SortByTextWidth(
        list, [](void* cell, int id) { return static_cast<Mission2Item*>(cell)->GetTextPreferredWidth(id); },
        _mission2Items[0].operator->());
    Run2().SaveData();
}

// Prepares everything from the saved progress. The fill's stops are set before the bar gets its
// value, and the start value equals that progress, so boxes reached earlier are drawn as open and
// not animated again. The cells learn their window before they are shown, since claiming and
// unlocking go through it.
void Mission2MainAlert::Init(int stage) {
    if (_staticIllustration) _staticIllustration->SetActive(DeviceU::IsLowDevice());
    for (int b = 0; b < int(_rewardBoxes.size()); ++b) _rewardBoxes[size_t(b)]->Init(b);
    MissionU::ShowTimeLeft(activityType(), _timeGo, _textTime, _finishTextGo);
    PinFillToBoxes();
    _totalProgress->SetData(Run2().TotalProgress, Threshold(Mission2Data::kBoxCount - 1));
    _totalProgressStartValue = Run2().TotalProgress;
    _totalProgress->SetOnAnimUpdateCallback({this, &Mission2MainAlert::TotalProgressAnimUpdateCallback});
    for (const Ref<Mission2Item>& cell : _mission2Items) cell->Init(this);
    RefreshMissionArea(stage, true, false);
}

// Shows one stage from the top of the list. Row i takes mission i of the saved order, and cells
// beyond the list's end are hidden. Called with needUnlock, the cells first appear locked and open
// after their entry.
void Mission2MainAlert::RefreshMissionArea(int stage, bool isInit, bool needUnlock) {
    _scrollRect->StopMovement();
    if (_contentRect) _contentRect->SetLocalPosition({0, 0, 0});
    const std::vector<OneMissionData>& list = Run2().MissionList;
    for (size_t i = 0; i < _mission2Items.size() && i < list.size(); ++i)
        _mission2Items[i]->Refresh(stage, list[i].MissionId, needUnlock);
    for (size_t i = list.size(); i < _mission2Items.size(); ++i) _mission2Items[i]->node->SetActive(false);
    for (const Ref<MissionStageItem>& tab : _mission2StageItems) tab->SetState(tab->Stage == stage, tab->Stage);
    StartRoutine(PlayMissionShowAnim(isInit, needUnlock));
}

// Hides the cells, lets a frame pass and brings them in one by one. With needUnlock the mask stays
// up from here until the last cell's unlock lifts it.
Routine Mission2MainAlert::PlayMissionShowAnim(bool isInit, bool needUnlock) {
    if (needUnlock) ShowMask();
    const size_t count = std::min(_mission2Items.size(), Run2().MissionList.size());
    std::vector<Ref<Node>> cells;
    for (size_t i = 0; i < count; ++i) {
        cells.push_back(_mission2Items[i]->node);
        _mission2Items[i]->node->SetActive(false);
    }
    co_await NextFrame();
    // While the guide is still to come and the list is too long for the viewport, the cells appear
    // at once, because PlayGuide measures and scrolls this same list.
    if (!GuideMgr::IsGuideCompleted(kGuide) && count == size_t(kMissions) &&
        MissionU::NeedMoveY(_viewportRect, cells.back()) > 180) {
        for (const Ref<Node>& cell : cells) cell->SetActive(true);
        co_return;
    }
    if (isInit) co_await Seconds(2 * kTick);
    MissionU::PlayCellsEntry(node, cells);
    if (needUnlock) {
        // Gives the entry 5 frames for each cell after the first plus a quarter second, so four
        // cells wait 15 / 60 + 0.25 = 0.5 seconds before their locks open.
        co_await Seconds(float(count - 1) * 5 * kTick + 0.25f);
        PlayMissionItemsUnlockAnim();
    }
}

void Mission2MainAlert::PlayMissionItemsUnlockAnim() {
    // Position 1 is the top of the list and 0 the bottom. A list that does not fit runs down while
    // its locks open, so the lower cells are seen too.
    if (NeedMoveMissionContentByLast()) ScrollList(1, 0);
    for (size_t i = 0; i < _mission2Items.size() && i < Run2().MissionList.size(); ++i)
        _mission2Items[i]->PlayUnlockAnim(int(i));
}

Routine Mission2MainAlert::PlayGuide() {
    co_await NextFrame();
    const bool hidden =
        !_mission2Items.empty() && MissionU::NeedMoveY(_viewportRect, _mission2Items.back()->node) > 180;
    // Runs a long list from the bottom to the top and waits for it, so the guide opens on a still
    // list with the first cell in view.
    if (hidden) co_await ScrollList(0, 1);
    GuideMgr::OpenUI(node->Name());
    HideMask();
}

void Mission2MainAlert::OnStageTab(int stage) {
    AudioMgr::PlaySound("Common/SFX_ButtonClick");
    RefreshMissionArea(stage, false, false);
}

Ref<Node> Mission2MainAlert::GetTicketGo() { return TakeFrom(_ticketPool, _ticketTemplate); }

void Mission2MainAlert::ReturnTicket(Ref<Node> ticket) {
    if (ticket) ticket->SetActive(false);
}

Vec3 Mission2MainAlert::GetTicketAnimTargetPos() const { return _progressTicketTrans->Position(); }

// The pool hands the effect over active at its old place; switching it off and on after the move
// starts it afresh at the new one.
void Mission2MainAlert::PlayTicketArriveFx(Vec3 position) {
    if (!_ticketArriveTemplate) return;
    const Ref<Node> fx = TakeFrom(_arrivePool, _ticketArriveTemplate);
    fx->SetPosition(position);
    fx->SetActive(false);
    fx->SetActive(true);
}

void Mission2MainAlert::PlayProgressTicketAnim() {
    Tween::Sequence()
        .Append(Tween::Scale(_progressTicketTrans, 1.2f, 0.1f))
        .Append(Tween::Scale(_progressTicketTrans, 1, 0.1f))
        .SetTarget(_progressTicketTrans);
}

// Adds to the bar's own value. The saved progress already holds the whole claim, so using it here
// would fill the bar with the first ticket.
void Mission2MainAlert::PlayProgressAnim(int addProgress) {
    const int current = _totalProgress->CurValue();
    _totalProgress->Kill();
    _totalProgress->SetProgress(current + addProgress, true, ProgressEx::kFullBarSeconds, ProgressEx::kLeastSeconds);
}

void Mission2MainAlert::RefreshTotalProgressStartValue() { _totalProgressStartValue = _totalProgress->CurValue(); }

// Plays the breaking lock on a pooled copy; hiding it after one second is also what returns it to
// the pool.
void Mission2MainAlert::PlayMissionItemLockAnim(Vec3 position) {
    if (!_lockTemplate) return;
    const Ref<Node> lock = TakeFrom(_lockPool, _lockTemplate);
    lock->SetPosition(position);
    if (const Ref<Animator> animator = lock->GetComponent<Animator>()) animator->SetTrigger("unlock");
    DelayedCall(1, {lock, [lock] { lock->SetActive(false); }});
}

// Tells whether the last cell lies too far outside the viewport. It decides both the scroll down
// before an unlock and the scroll back up after it, so the two belong together.
bool Mission2MainAlert::NeedMoveMissionContentByLast() const {
    return !_mission2Items.empty() && MissionU::NeedMoveY(_viewportRect, _mission2Items.back()->node) > 94;
}

bool Mission2MainAlert::NeedMoveMissionContentByFirst() const {
    return !_mission2Items.empty() && MissionU::NeedMoveY(_viewportRect, _mission2Items.front()->node) < 168;
}

void Mission2MainAlert::MoveMissionContentToTop() { ScrollList(_scrollRect->NormalizedPosition().y, 1); }

// The time a box's opening takes, in frames turned to seconds: 33 plus 15 for each reward, so
// three rewards take 78 / 60 = 1.3 seconds.
float Mission2MainAlert::OpenSeconds(int boxIndex) {
    return float(ActivityMgr::GetMission2RewardConfigSet(boxIndex).Count() * 15 + 33) / 60;
}

// The boxes stand along the bar where the window has room for them, not at their thresholds' shares of it: the fill
// reaches each box as the tickets reach its threshold, and runs straight between them, so that a box opens as the
// fill arrives under it.
void Mission2MainAlert::PinFillToBoxes() {
    const Ref<Node> track = _totalProgress->fillBg ? _totalProgress->fillBg : _totalProgress->node;
    const Rect rect = track->GetRect();
    std::vector<std::pair<float, float>> stops;
    // A track without width yields no stops, which also keeps the division below from dividing by
    // zero.
    for (int b = 0; b < int(_rewardBoxes.size()) && rect.width > 0; ++b) {
        // Measured in the track's own space, so the window's scale does not matter. On a track
        // from -100 with a width of 200, a box at 60 gives (60 + 100) / 200 = 0.8 of the fill.
        const float x = track->InverseTransformPoint(_rewardBoxes[size_t(b)]->node->Position()).x;
        stops.emplace_back(float(Threshold(b)), std::clamp((x - rect.x) / rect.width, 0.0f, 1.0f));
    }
    _totalProgress->fillStops = std::move(stops);
}

// Runs as the bar moves and opens each box whose threshold lies above the start value and not
// above the current one. With a start of 40, a box at 50 opens once the bar shows 50, while a box
// at 30 is left alone.
void Mission2MainAlert::TotalProgressAnimUpdateCallback(int curVal) {
    for (int b = 0; b < int(_rewardBoxes.size()); ++b) {
        const int threshold = Threshold(b);
        const Ref<Mission2RewardBox> box = _rewardBoxes[size_t(b)];
        if (curVal < threshold || _totalProgressStartValue >= threshold || !box->IsCloseState()) continue;
        // In the last look, boxes the saved progress had already reached are opened by
        // PlayAutoClaimAnim before any ticket flies, so they are kept out here.
        if (_isAutoClaim && std::ranges::find(_autoBoxesAtStart, b) == _autoBoxesAtStart.end()) {
            box->PlayAutoOpenAnim();
            // Takes back the count AutoClaimRewards added for this box, once its rewards have had
            // time to pop up. The card packs wait for the count to reach zero.
            DelayedCall(OpenSeconds(b), {this, [this] { --_playingPopupAnimCount; }});
        } else {
            box->PlaySwitchToOpenStateAnim();
        }
        if (b + 1 < int(_rewardBoxes.size())) _rewardBoxes[size_t(b + 1)]->PlayTopLightFadeAnim();
    }
}

// ---- The last chance after the end ----

void Mission2MainAlert::CheckLastChanceEnter() {
    // While the event still runs there is nothing to do. Past its end the rewards are granted
    // before the routine starts, because the routine plays from the lists the grant fills.
    if (PlayerData::GetActivityData().GetActivityInfo(ActivityType::Mission2).EndTime >= TimeU::Now()) return;
    Run2().IsUseLastEnterChance = true;
    _isAutoClaim = true;
    ShowMask();
    AutoClaimRewards();
    StartRoutine(PlayAutoClaimAnim());
}

// Every box that the complete missions' tickets reach is granted now, saved as claimed with the last look's mark in
// the same save, so that a kill in the animation neither loses nor repeats one.
void Mission2MainAlert::AutoClaimRewards() {
    _cardPacks.clear();
    _autoBoxesAtStart.clear();
    Mission2Data& data = Run2();
    int sum = 0;
    // A later stage counts only if all missions before it are complete. The unfinished stage
    // itself is still counted, since its share is added before the test.
    for (int stage = 0; stage < kStages2; ++stage) {
        sum += data.GetCanClaimProgressThisStage(stage);
        if (data.GetCompleteMissionRewardCount(stage) != kMissions) break;
    }
    for (int b = 0; b < Mission2Data::kBoxCount; ++b) {
        const int threshold = Threshold(b);
        // Stopping at the first box out of reach relies on thresholds that rise with the index.
        if (threshold > sum) break;
        if (data.IsClaimBoxReward(b)) continue;
        EventMgr::RuvEvent2("Task2", "Task_Reward", Format("20{0}", b + 1));
        const RewardConfigSet rewards = ActivityMgr::GetMission2RewardConfigSet(b);
        RewardU::PickReward(rewards);
        data.NotePaid(rewards, b);
        for (const int pack : CardMgr::GetCardPacksInConfigSet(rewards)) _cardPacks.push_back(pack);
        // With a saved progress of 30, a sum of 70 and unclaimed boxes at 20, 50 and 80, the first
        // goes to the boxes opened at the start, the second is counted as a popup to wait for, and
        // the third is never reached.
        if (data.TotalProgress < threshold)
            ++_playingPopupAnimCount;
        else
            _autoBoxesAtStart.push_back(b);
        // One bit for each box, so box 2 sets the value 4. A box with its bit set is skipped above
        // and not granted twice.
        data.BoxRewardClaimFlag |= 1 << b;
    }
    data.SaveData();
}

// Replays what AutoClaimRewards granted: first the boxes that need no tickets, one after another,
// then each open stage's missions. The mask stays up throughout, and each way out lifts it.
Routine Mission2MainAlert::PlayAutoClaimAnim() {
    Mission2Data& data = Run2();
    if (data.MissionList.empty()) {
        HideMask();
        co_return;
    }
    co_await NextFrame();
    co_await Seconds(0.3f);
    for (const int b : _autoBoxesAtStart) {
        _rewardBoxes[size_t(b)]->PlayAutoOpenAnim();
        co_await Seconds(OpenSeconds(b));
    }
    // Read once before the loop, because collecting a stage's missions can move the current stage
    // on.
    const int first = data.GetCurStage();
    for (int stage = first; stage < kStages2; ++stage) {
        if (stage > first) {
            if (data.GetCompleteMissionRewardCount(stage - 1) != kMissions) break;
            if (_contentRect) _contentRect->SetLocalPosition({0, 0, 0});
            RefreshMissionArea(stage, false, true);
            // Leaves time for the entry and the unlocking before tickets fly; four cells give 20 /
            // 60 + 0.8, about 1.13 seconds.
            co_await Seconds(float(kMissions) * 5 * kTick + 0.8f);
        }
        if (NeedMoveMissionContentByFirst()) {
            MoveMissionContentToTop();
            co_await Seconds(0.3f);
        }
        const int last = data.GetLastCanClaimMissionIndex(stage);
        // -1 means the stage has nothing left to collect. The loop still goes on, as the next
        // stage may be open if this one was completed earlier.
        if (last == -1) continue;
        for (int j = 0; j < kMissions && j < int(data.MissionList.size()); ++j) {
            const int id = data.MissionList[size_t(j)].MissionId;
            if (!data.CanClaimMissionReward(stage, id)) continue;
            const Ref<Mission2Item> cell = _mission2Items[size_t(j)];
            if (const float seconds = ScrollIntoView(cell->node); seconds > 0) co_await Seconds(seconds);
            // Claims directly in the data, not through the cell's tap, which would also switch to
            // the next stage by itself.
            data.ClaimMissionReward(stage, id);
            // Earlier cells overlap, starting half a second apart. The last one is awaited, so the
            // cells are not reused for the next stage while its tickets fly.
            if (j == last) {
                co_await StartRoutine(cell->PlayAutoCollectAnim());
            } else {
                StartRoutine(cell->PlayAutoCollectAnim());
                co_await Seconds(30 * kTick);
            }
        }
    }
    if (_cardPacks.empty()) {
        HideMask();
        co_return;
    }
    // The pack window opens only when every box counted in the grant has finished its popup, so it
    // does not cover them.
    co_await Until([this] { return _playingPopupAnimCount < 1; });
    HideMask();
    CardMgr::Instance()->ShowOpenCardPackAlert(_cardPacks, 1, {}, "", false);
}

// ---- Closing ----

void Mission2MainAlert::ReleaseOnClose() {
    MissionU::UnloadPaths(Unload2());
    Tween::KillAll(node);
    // The last look granted its boxes before its show; Back may close the window before the show has collected every
    // ticket it flies. They are collected as the show would have, so the run kept when it ends holds none as owed.
    if (_isAutoClaim) {
        Mission2Data& data = Run2();
        const int first = data.GetCurStage();
        for (int stage = first; stage < kStages2; ++stage) {
            // The same stopping rule as in the show, so that closing early collects from the same
            // stages.
            if (stage > first && data.GetCompleteMissionRewardCount(stage - 1) != kMissions) break;
            // Loops over a copy of the list, so a claim that changes the saved list cannot upset
            // the iteration.
            for (const OneMissionData& mission : std::vector(data.MissionList))
                data.ClaimMissionReward(stage, mission.MissionId);
        }
    }
    // Has to follow the collecting above, which works on the run that this check may end.
    if (Run2().IsUseLastEnterChance) ActivityMgr::CheckMission2();
}
