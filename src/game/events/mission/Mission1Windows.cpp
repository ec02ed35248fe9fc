// The first mission's windows and their parts: its cells, stage and reward boxes, the main window, the big reward's
// window, the last chance after the end, help and the home button's drop.
// It stays whole: they read one record, share the list of what they unload on closing, and hand each other the drops
// that they fly.
#include "game/events/mission/Mission1Windows.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/ScrollView.h"
#include "game/ads/ADMgr.h"
#include "game/config/MissionTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/QVConst.h"
#include "game/core/ScreenU.h"
#include "game/core/TimeU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/events/mission/MissionU.h"
#include "game/home/MainScene.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/SingleReward.h"
#include "game/rewards/flight/FlyRewardAnimU.h"
#include "game/rewards/tips/ContentBaseTip.h"
#include "game/rewards/tips/RewardTips.h"
#include "game/ui/binders/Binders.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/widgets/ProgressEx.h"
#include "game/ui/windows/TapLine.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>
#include <cmath>

// The parts marked REQUIRED in these tables are used below without a null check, while the
// OPTIONAL ones are tested before use; moving a part to OPTIONAL means adding such a test. The
// clip names here must match what the code builds from a prefix and a colour of kStageColors, such
// as "active_" + "Blue".
FIELDS(Mission1CollectWaterDrop,
       REQUIRED(_skeleton).Clips("active_Yellow", "active_Green", "active_Blue", "active_Pink", "Collect_Yellow",
                                 "Collect_Green", "Collect_Blue", "Collect_Pink"),
       FIELD(_waterDropShadowTrans), FIELD(_shadowOriginPos), FIELD(_shadowTargetPos));
FIELDS(Mission1Item, OPTIONAL(_stageIconSkeleton).Clips("idle_Yellow", "idle_Green", "idle_Blue", "idle_Pink"),
       OPTIONAL(_staticStageGo), FIELD(_stageSprites));
FIELDS(Mission1RewardBox, FIELD(_posArray), REQUIRED(_boxSkeleton), REQUIRED(_shadowSkeleton),
       REQUIRED(_boxSinkFrontFxBind), REQUIRED(_boxSinkBackFxBind), REQUIRED(_boxOpenFxBind),
       REQUIRED(_rippleCanvasGroup), REQUIRED(_rewardPopUpPos), REQUIRED(_bead), REQUIRED(_button),
       FIELD(_contentTips));
FIELDS(Mission1BigRewardBox, FIELD(_maskImg), REQUIRED(_button), FIELD(_contentTips));
FIELDS(Mission1MainAlert, REQUIRED(_claimBtn), FIELD(_missionAreaRect), OPTIONAL(_staticBg), OPTIONAL(_particleBg),
       REQUIRED(_claimGo), FIELD(_claimBtnParent), OPTIONAL(_claimBgImg), FIELD(_zoomBackTrans), FIELD(_zoomFrontTrans),
       OPTIONAL(_beadsParent), FIELD(_bigRewardBoxNode), REQUIRED(_bigRewardBox), FIELD(_beads), FIELD(_mission1Items),
       FIELD(_mission1StageItems), FIELD(_mission1RewardBoxArray), REQUIRED(_waterDropTemplate),
       OPTIONAL(_waterDropArriveTemplate));
FIELDS(Mission1BigRewardAlert, FIELD(_titleParent), REQUIRED(_rewardBoxRect), FIELD(_targetTrans),
       REQUIRED(_rewardsTrans), REQUIRED(_skeleton).Clips("idle", "active", "jump", "open", "open_idle"),
       OPTIONAL(_tapAnimator), FIELD(_tapText), REQUIRED(_bgBtn));
FIELDS(MissionHelpAlert, FIELD(_laytouGroup), FIELD(_mask), REQUIRED(_closeBtn), OPTIONAL(_tapToContinue),
       FIELD(_aniObjs), FIELD(second));
FIELDS(Mission1EnterNode, OPTIONAL(_waterDropImg),
       OPTIONAL(_skeleton).Clips("idle_Yellow", "idle_Green", "idle_Blue", "idle_Pink"), FIELD(_waterDropSprites));

namespace {

// Waits and tweens are written as frame counts at 60 frames a second, so 30 * kFrame is half a
// second whatever the real frame rate is.
constexpr float kFrame = 1.0f / 60;
constexpr int kStages = Mission1Data::kStageCount;

// Gives the live record by reference: a write through it changes the player's data at once, but
// stays in memory until a save.
Mission1Data& Record() { return PlayerData::GetMission1Data(); }

// Index 1 is the text colour of a completed mission whose drop still waits; index 0 serves both
// the unfinished and the collected look.
const std::array<Color, 2> kDescColors{Color{0.234375f, 0.15625f, 0.4296875f, 1},
                                       Color{0.07421875f, 0.3125f, 0.0390625f, 1}};

// Makes a stage fit to index the colour table: with four stages, -1 becomes 0 and 4 becomes 3.
int ClampStage(int stage) { return std::clamp(stage, 0, kStages - 1); }

// One list outlives the window's instances: PreLoad clears and refills it, and ReleaseOnClose
// unloads the paths it holds.
std::vector<std::string>& UnloadPaths() {
    static std::vector<std::string> paths;
    return paths;
}

// A missing image or an empty name leaves the present sprite as it is.
void SetSpriteByName(const Ref<Image>& image, const std::string& name) {
    if (image && !name.empty()) image->SetSprite(Sprite::Load(name));
}

// The comparison is strict, so at the exact second of EndTime the event still counts as running.
// Init and CheckLastChanceEnter both ask this, so that the normal granting and the last look do
// not both start on one reading.
bool EndTimePassed() {
    return PlayerData::GetActivityData().GetActivityInfo(ActivityType::Mission1).EndTime < TimeU::Now();
}

}

// ---- The flying drop ----

void Mission1CollectWaterDrop::Init(int stage) {
    // Call this before any other method of the drop: the stage picks the clips and the curve of
    // the flight.
    _stage = ClampStage(stage);
    _skeleton->node->SetActive(true);
    // Drops are reused, and the last flight left the shadow at its far end, so it goes back to its
    // start and stays hidden until the drop has appeared.
    if (_waterDropShadowTrans && _shadowOriginPos) {
        _waterDropShadowTrans->SetLocalPosition(_shadowOriginPos->LocalPosition());
        _waterDropShadowTrans->SetActive(false);
    }
}

void Mission1CollectWaterDrop::ShowStaticWaterDrop() {
    if (_waterDropShadowTrans) _waterDropShadowTrans->SetActive(true);
    _skeleton->Play("Collect_" + Mission1Look::kStageColors[size_t(_stage)], true);
}

void Mission1CollectWaterDrop::HideStaticWaterDrop() {
    if (_waterDropShadowTrans) _waterDropShadowTrans->SetActive(false);
}

// Plays the appearing clip in place, then flies to targetPos, a world position. It returns when
// the drop lands, 45 frames after take-off, leaving the node at the target and shrunken;
// ReturnWaterDrop restores the scale.
Routine Mission1CollectWaterDrop::PlayCollectWaterAnim(Vec3 targetPos) {
    AudioMgr::PlaySound("MainScene/Task_System_Collections_appear");
    const std::string appear = "active_" + Mission1Look::kStageColors[size_t(_stage)];
    _skeleton->Play(appear);
    // The clip's own length sets the wait, so a longer appearing clip delays the flight and needs
    // no change here.
    co_await Seconds(_skeleton->Duration(appear));
    ShowStaticWaterDrop();
    AudioMgr::PlaySound("MainScene/Task_System_Collections_fly");
    const Vec3 start = node->Position();
    // The middle point bends the path: the first three stages swing left and down by 3, the fourth
    // dips straight down.
    const Vec3 middle = start + (_stage < 3 ? Vec3(-3, -3, 0) : Vec3(0, -3, 0));
    const Ref<Node> self = node;
    Tween::Float(0, 1, 0.75f,
                 {self,
                  [self, start, middle, targetPos](float t) {
                      // This is a quadratic Bezier curve: t = 0 gives start, t = 1 gives
                      // targetPos, and t = 0.5 gives a quarter of start, half of middle and a
                      // quarter of targetPos. The path is pulled towards middle without touching
                      // it.
                      self->SetPosition((1 - t) * (1 - t) * start + 2 * t * (1 - t) * middle + t * t * targetPos);
                  }})
        .SetEase(Ease::InSine)
        .SetTarget(self);
    // The drop swells for 0.5 seconds and then shrinks for 0.25, which together fill the 0.75
    // seconds of the move. Change one of these times and the others must follow.
    Tween::Scale(node, 1.12f, 0.5f).SetEase(Ease::OutQuad);
    if (_waterDropShadowTrans && _shadowTargetPos) {
        const Vec3 from = _waterDropShadowTrans->LocalPosition();
        // The shadow covers a quarter of its way in the slow first part and the other three
        // quarters in the last 0.25 seconds.
        Tween::LocalMove(_waterDropShadowTrans, from + (_shadowTargetPos->LocalPosition() - from) / 4.0f, 0.5f)
            .SetEase(Ease::InOutCubic);
    }
    // Waits out the first scale tween, so that the second does not pull on the same node at the
    // same time.
    co_await Seconds(30 * kFrame);
    Tween::Scale(node, 0.21f, 0.25f).SetEase(Ease::InCubic);
    if (_waterDropShadowTrans && _shadowTargetPos)
        Tween::LocalMove(_waterDropShadowTrans, _shadowTargetPos->LocalPosition(), 0.25f).SetEase(Ease::InCubic);
    co_await Seconds(15 * kFrame);
}

// ---- A mission's cell ----

int Mission1Item::TargetOf(int stage, int missionId) const {
    return ActivityMgr::GetMission1StageCount(stage, missionId);
}

void Mission1Item::Refresh(int stage, int missionId) {
    // An id without a row in the table leaves the cell showing what it showed before, with its old
    // mission and state.
    const MissionVo* row = MissionCFG::getVo(missionId);
    if (!row) return;
    _missionId = missionId;
    _stage = ClampStage(stage);
    // PlayCollectAnim hides this icon when the drop takes its place, so a redraw has to bring it
    // back.
    _stageIconImg->SetActive(true);
    ResU::LoadSpriteFromAtlas(_iconImg, MissionU::kIconAtlas, MissionU::IconOf(*row));
    // The target depends on the stage as well as the mission, while the progress below is one
    // number per mission: a progress of 6 can complete one stage's target of 5 and still fall
    // short of a later target of 10.
    const int target = ActivityMgr::GetMission1StageCount(_stage, missionId);
    const bool singular = MissionU::HaveSingularAndPlural();
    _descText->SetTextStr(MissionU::MissionText(*row, MissionU::TextKind::Desc, target, singular));
    if (_contentTips)
        _contentTips->InitWithText(MissionU::MissionText(*row, MissionU::TextKind::Tips, target, singular),
                                   DirectionType::None, node);
    const int progress = Record().GetCurProgress(missionId);
    _progress->SetData(progress, target);
    // A low device shows a still sprite and a stronger one the looping skeleton; one is switched
    // off as the other is switched on.
    const bool low = DeviceU::IsLowDevice();
    if (_staticStageGo) {
        _staticStageGo->node->SetActive(low);
        if (low && size_t(_stage) < _stageSprites.size())
            SetSpriteByName(_staticStageGo, _stageSprites[size_t(_stage)]);
    }
    if (_stageIconSkeleton) {
        _stageIconSkeleton->node->SetActive(!low);
        if (!low) _stageIconSkeleton->Play("idle_" + Mission1Look::kStageColors[size_t(_stage)], true);
    }
    const bool collected = Record().IsClaimMissionReward(_stage, missionId);
    // The states are 0 in progress, 1 complete with its drop waiting, 2 collected. Collected is
    // tested first, because a collected mission still has progress >= target: 7 of 5 gives 1
    // before the claim and 2 after it.
    _state = collected ? 2 : progress >= target ? 1 : 0;
    MissionU::ApplyCellLook(_state, _bgImg, _bgSprites, _descText, _descPosArray, kDescColors[_state == 1 ? 1 : 0]);
    // State 0 shows the progress bar and the stage part, state 1 the claim mark and the stage
    // part, state 2 the check mark alone.
    if (_checkGo) _checkGo->SetActive(_state == 2);
    if (_claimGo) _claimGo->SetActive(_state == 1);
    _progress->node->SetActive(_state == 0);
    if (_stageGo) _stageGo->SetActive(_state != 2);
}

// Acts on the state of the last Refresh: a collected cell shows a short notice, a complete one is
// claimed, and an unfinished one opens or closes its tip.
void Mission1Item::OnClickButton() {
    if (_state == 2) {
        UIMgr::Instance()->ShowTip(LanguageMgr::GetText("2025004"), 0, 250, 0);
    } else if (_state == 1) {
        ClaimMissionReward();
    } else if (_contentTips) {
        MissionU::ToggleTip(_contentTips, node);
    }
}

// The drop is saved as collected, and a fourth drop grants its stage's box, before anything flies.
void Mission1Item::ClaimMissionReward() {
    // The record is asked again here because _state stays 1 until the animation redraws the cell
    // two frames later, so a second tap in between must be judged by the record.
    if (!_mission1MainAlert || !Record().CanClaimMissionReward(_stage, _missionId)) return;
    Record().SetMissionRewardClaimed(_stage, _missionId);
    // This must follow the line above: the stage's box can be claimed once the last of its drops
    // is marked, and that may be the one just marked.
    if (Record().CanClaimStageReward(_stage)) Record().ClaimStageReward(_stage);
    _mission1MainAlert->StartRoutine(PlayCollectAnim(_mission1MainAlert->GetWaterDropGo(), true, false));
}

// Flights run on the window: a stage change hides the cells, and must not stop a drop on its way.
Routine Mission1Item::PlayAutoCollectAnim() {
    // The caller marks the drop in the record first. Card packs are not opened with the box here,
    // since the last look gathers them and opens them together at its end.
    return PlayCollectAnim(_mission1MainAlert ? _mission1MainAlert->GetWaterDropGo() : Ref<Node>(), false, true);
}

// Expects the claim to be in the record already, as both the cell's redraw and the landing place
// are read from it. The order is: redraw the cell, fly the drop, fill a place in the box and, if
// that was the last place, open the box.
Routine Mission1Item::PlayCollectAnim(Ref<Node> waterDropGo, bool needOpenCardPack, bool isAutoClaim) {
    Mission1MainAlert* owner = _mission1MainAlert;
    if (!owner || !waterDropGo) co_return;
    // The drop comes out of the pool switched on, so it is hidden until it has been moved onto the
    // cell's icon.
    waterDropGo->SetActive(false);
    const Ref<Mission1CollectWaterDrop> drop = waterDropGo->GetComponent<Mission1CollectWaterDrop>();
    if (!drop) co_return;
    drop->Init(_stage);
    // The tabs are locked after the early exits above, so a missing window or drop does not leave
    // them locked.
    owner->SetStageBtnsEnable(false);
    // A copy is kept because RefreshMissionArea can turn this cell to another stage during the
    // flight, and the landing must still count for the stage the drop came from.
    const int stage = _stage;
    co_await Seconds(2 * kFrame);
    // The record already holds the claim, so this redraws the cell as collected while the drop is
    // in the air.
    Refresh(stage, _missionId);
    if (DeviceU::IsHighDevice() && _claimParticleBind) _claimParticleBind->PlayFx();
    waterDropGo->SetActive(true);
    waterDropGo->SetPosition(_stageIconImg->Position());
    // The flying drop now stands for the icon; leaving both on would show two.
    _stageIconImg->SetActive(false);
    const Vec3 target = owner->GetWaterDropTargetPos(stage);
    co_await StartRoutine(drop->PlayCollectWaterAnim(target));
    AudioMgr::PlaySound("MainScene/Task_System_arrive_box");
    if (DeviceU::IsHighDevice()) owner->PlayWaterDropArriveFx(target);
    // The flying drop goes and the box's own drop appears without a wait between them, so the
    // landing looks like one drop settling.
    owner->ReturnWaterDrop(waterDropGo);
    owner->AddOneBoxWaterDrop(stage);
    // This asks how many drops are shown in the box, not what the record says. The box was granted
    // at the tap, but it opens when the last drop has landed.
    if (owner->CanOpenRewardBox(stage)) {
        // The mask stays up until the window's OnBoxPopEnd, which the box calls after its rewards
        // have popped up.
        owner->ShowMask();
        owner->HideAllWaterDropInBox(stage);
        co_await owner->StartRoutine(owner->PlayRewardBoxSinkAndOpenAnim(stage, needOpenCardPack));
        // In the last look PlayAutoClaimAnim chooses which stage to show, so a jump from here
        // would compete with it.
        if (!isAutoClaim) JumpToFirstUnclaimedStage();
    }
    owner->SetStageBtnsEnable(true);
}

// Prefers a stage with something to collect and falls back to one still to be completed. A
// negative answer from both leaves the view where it is.
void Mission1Item::JumpToFirstUnclaimedStage() {
    if (!_mission1MainAlert || Record().MissionList.empty()) return;
    int stage = Record().GetFirstUnclaimedStage();
    if (stage < 0) stage = Record().GetFirstUncompletedStage();
    if (stage >= 0) _mission1MainAlert->RefreshMissionArea(stage, false);
}

// ---- A stage's box ----

void Mission1RewardBox::OnEnable() { _button->SetOnClick({this, &Mission1RewardBox::OnClickButton}); }
void Mission1RewardBox::OnDisable() {}

// Draws the box from the record: a claimed one stands open with its bead and no drops, an
// unclaimed one is closed and holds the drops collected so far.
void Mission1RewardBox::Init(int stage, std::string color) {
    _stage = stage;
    _color = std::move(color);
    _rewardConfigSet = ActivityMgr::GetMission1RewardConfigSet(stage);
    if (_contentTips) {
        _contentTips->Init(_rewardConfigSet, false, DirectionType::None, node);
        _contentTips->SetDescTxt(ActivityMgr::GetMission1StageRewardBoxDesc(stage));
    }
    HideAllWaterDrop();
    // With the colour Blue this gives "Blue_open_idle" for a claimed box and "Blue_idle" for one
    // still shut.
    const std::string idle = _color + (Record().IsClaimStageReward(stage) ? "_open_idle" : "_idle");
    _boxSkeleton->Play(idle, true);
    // The four boxes bob out of step: each starts its loop at a random moment.
    _boxSkeleton->Advance(VisualRandom::Range(0.0f, _boxSkeleton->Duration(idle)));
    _shadowSkeleton->Play(idle, true);
    if (!Record().IsClaimStageReward(stage)) SetWaterDropCount(Record().GetStageClaimedCount(stage));
    _bead->SetActive(Record().IsClaimStageReward(stage));
}

// Gives the place for the drop that has just been marked in the record, so the mark has to come
// before this call.
Vec3 Mission1RewardBox::GetWaterDropTargetPos() const {
    if (_posArray.empty()) return node->Position();
    // The count includes the drop now flying, hence the minus one: after the second claim the
    // count is 2 and the drop goes to slot 1. The clamp turns a count of 0 into slot 0 and keeps a
    // large count on the last slot.
    const int slot = std::clamp(Record().GetStageClaimedCount(_stage) - 1, 0, int(_posArray.size()) - 1);
    return _posArray[size_t(slot)]->Position();
}

// A count of 2 shows slots 0 and 1 and hides the rest; a count above the number of slots shows
// them all.
void Mission1RewardBox::SetWaterDropCount(int count) {
    for (size_t i = 0; i < _posArray.size(); ++i) _posArray[i]->SetActive(int(i) < count);
}

// Fills the first hidden slot and stops. When several drops land close together each takes the
// next free slot, and a full box stays as it is.
void Mission1RewardBox::AddOneWaterDrop() {
    for (const Ref<Node>& slot : _posArray)
        if (!slot->ActiveSelf()) return slot->SetActive(true);
}

// Reads the slots' visibility, so HideAllWaterDrop makes it false again for a box that has slots.
// With an empty _posArray, all_of gives true.
bool Mission1RewardBox::CanOpen() const {
    return std::ranges::all_of(_posArray, [](const Ref<Node>& slot) { return slot->ActiveSelf(); });
}

void Mission1RewardBox::HideAllWaterDrop() { SetWaterDropCount(0); }

Routine Mission1RewardBox::PlaySinkAndOpenAnim(Callback<> popEndCallback, bool needOpenCardPack) {
    // The grant was made when the fourth drop was collected; this only shows it, and always tells the window.
    struct Tell {
        Callback<> call;
        bool told = false;
        // This runs when the coroutine's frame is destroyed, so an animation cut off before its
        // pop-up still calls back. Without the call OnBoxPopEnd would not run, and the mask would
        // stay over the window.
        ~Tell() {
            if (!told && call) call();
        }
    } tell{popEndCallback};
    AudioMgr::PlaySound("MainScene/Task_System_into_water");
    const std::string sink = _color + "_sink_Max";
    _boxSkeleton->Play(sink);
    _shadowSkeleton->Play(sink, true);
    const float sinkTime = _boxSkeleton->Duration(sink);
    const bool high = DeviceU::IsHighDevice();
    if (high) Tween::Fade(_rippleCanvasGroup, 0, 0.3f);
    // These 6 frames are 0.1 seconds, which the later wait takes off again: a sink clip of 1.2
    // seconds is waited for as 0.1 + 1.1. The max covers a clip shorter than that.
    co_await Seconds(6 * kFrame);
    if (high) {
        _boxSinkFrontFxBind->PlayFx();
        _boxSinkBackFxBind->PlayFx();
        // The ripples faded out as the box went down; they come back one second after the splash.
        Tween::Fade(_rippleCanvasGroup, 1, 0.1f).SetDelay(1);
    }
    co_await Seconds(std::max(0.0f, sinkTime - 0.1f));
    AudioMgr::PlaySound("MainScene/Task_System_open");
    const std::string open = _color + "_open";
    _boxSkeleton->Play(open);
    _shadowSkeleton->Play(open, true);
    const float openTime = _boxSkeleton->Duration(open);
    _bead->SetActive(true);
    co_await Seconds(4 * kFrame);
    if (high) _boxOpenFxBind->PlayFx();
    co_await Seconds(10 * kFrame);
    co_await NextFrame();
    // From here the pop-up owns the duty to call back. The flag is set first, or the destructor
    // would call a second time and OnBoxPopEnd would count one box twice.
    tell.told = true;
    RewardU::PopUpBoxRewards2(_rewardConfigSet, _rewardPopUpPos, _rewardPopUpPos->Position(), 50, 100, 0, true, 0.68f,
                              needOpenCardPack, popEndCallback);
    // The 4 and 10 frames and the single frame above make about 15, or 0.25 seconds, already spent
    // of the opening clip. For a clip of 1.5 seconds this waits the other 1.25, and then the open
    // loop takes over.
    co_await Seconds(std::max(0.0f, openTime - 0.25f));
    _boxSkeleton->Play(_color + "_open_idle", true);
    _shadowSkeleton->Play(_color + "_open_idle", true);
}

void Mission1RewardBox::OnClickButton() {
    // An opened box has nothing left to announce, so a tap on it does nothing.
    if (Record().IsClaimStageReward(_stage) || !_contentTips) return;
    AudioMgr::PlaySound("Common/SFX_ButtonClick");
    // The tip is moved just before it opens; when it is already showing, the toggle closes it and
    // its place does not matter.
    if (!_contentTips->isOnShow) LiftTip();
    MissionU::ToggleTip(_contentTips, _button->node);
}

// The tip opens above its box, where the big reward's box and the help button would hide the rewards it lists: it is
// drawn in the layer over them, at its place by the box.
void Mission1RewardBox::LiftTip() {
    if (!_tipLayer) return;
    const Ref<Node> tip = _contentTips->node;
    // The offset is read once, before the first move. After that the tip's local position is
    // relative to the layer and no longer tells where it belongs beside its box.
    if (!_tipAt) _tipAt = tip->LocalPosition();
    // The offset is turned into a world position from the box's present place, so the tip follows
    // a box that the layout has moved since the last time.
    const Vec3 at = node->TransformPoint(*_tipAt);
    if (tip->Parent() != _tipLayer) tip->SetParent(_tipLayer, false);
    // Last among its siblings means drawn over them, including another box's tip in the same
    // layer.
    tip->SetAsLastSibling();
    tip->SetPosition(at);
}

// ---- The big reward's box ----

void Mission1BigRewardBox::OnStart() {
    if (!_contentTips) return;
    _contentTips->Init(ActivityMgr::GetMission1BigRewardConfigSet(), false, DirectionType::None, node);
    _contentTips->SetDescTxt(ActivityMgr::GetMission1BigRewardBoxDesc());
}

void Mission1BigRewardBox::OnEnable() { _button->SetOnClick({this, &Mission1BigRewardBox::OnClickButton}); }
void Mission1BigRewardBox::OnDisable() {}

// Fades the mask out over the given seconds; PlayUnlockAnim uses it to uncover the box before the
// window closes.
void Mission1BigRewardBox::FadeMask(float time) {
    if (_maskImg) Tween::Fade(_maskImg, 0, time);
}

// PlayGuide calls this when the guide is done, to open the tip without a tap.
void Mission1BigRewardBox::ShowContentTips() {
    if (_contentTips) _contentTips->Show(_button->node);
}

void Mission1BigRewardBox::OnClickButton() {
    AudioMgr::PlaySound("Common/SFX_ButtonClick");
    if (!_contentTips) return;
    MissionU::ToggleTip(_contentTips, _button->node);
}

// ---- The main window ----

void Mission1MainAlert::PreLoad(ResQueue* queue) {
    std::vector<std::string>& paths = UnloadPaths();
    // Starting empty keeps paths of an earlier opening, whose missions may differ, from being
    // unloaded again.
    paths.clear();
    // A mission without a row in the table is skipped and adds no icon path.
    for (const OneMissionData& mission : Record().MissionList)
        if (const MissionVo* row = MissionCFG::getVo(mission.MissionId)) paths.push_back(MissionU::IconPath(*row));
    paths.emplace_back("Assets/Res/Prefabs/UI/MainScene/Reward/PopRewards");
    // The rows' looks once done and collected (their _bgSprites), which a row takes as its mission completes or the
    // last look collects it.
    for (const char* art : {"M1_CellDone", "M1_CellClaimed"}) paths.push_back(std::string("Art/") + art);
    MissionU::PreLoadPaths(paths, queue);
}

int Mission1MainAlert::CurStage() const { return Record().GetCurStage(); }

// The flag is saved with the record's next save.
void Mission1MainAlert::SortOnFirstLook() {
    // The order is settled once per record, so the rows do not change places on later openings.
    if (Record().IsSortedByTextWidth) return;
    SortMissionDataByTextWidth();
    Record().IsSortedByTextWidth = true;
}

void Mission1MainAlert::ClearRedPoint() { ActivityMgr::SetMission1RedPoint(false); }

void Mission1MainAlert::OnEnable() {
    MissionMainAlert::OnEnable();
    _claimBtn->SetOnClick({this, &Mission1MainAlert::OnClaimBtn});
}

void Mission1MainAlert::SetUIPosition() { MissionU::PadLayout(_layout, 140, 0); }

// Sets the whole window up from the record for the given stage. The cells get their pointer to the
// window before they are drawn, because claims and flights go through it.
void Mission1MainAlert::Init(int stage) {
    _claimGo->SetActive(Record().CanClaimBigReward());
    HideMask();
    if (_staticBg) _staticBg->SetActive(!DeviceU::IsHighDevice());
    if (_particleBg) _particleBg->SetActive(DeviceU::IsHighDevice());
    MissionU::ShowTimeLeft(activityType(), _timeGo, _textTime, _finishTextGo);
    for (int s = 0; s < int(_beads.size()); ++s) _beads[size_t(s)]->SetActive(Record().IsClaimStageReward(s));
    for (const Ref<Mission1Item>& cell : _mission1Items) cell->Init(this);
    RefreshMissionArea(stage, true);
    for (int s = 0; s < int(_mission1RewardBoxArray.size()); ++s) {
        _mission1RewardBoxArray[size_t(s)]->Init(s, Mission1Look::kStageColors[size_t(ClampStage(s))]);
        // The layer is the help button's parent, so a lifted tip can be placed after that button
        // and be drawn over it.
        _mission1RewardBoxArray[size_t(s)]->SetTipLayer(_helpBtn->node->Parent());
    }
    // After the end this is left to CheckLastChanceEnter, which does its own granting; running
    // both would set two shows going over the same boxes.
    if (!EndTimePassed()) StartRoutine(GrantBoxesOfLandedDrops());
}

// A box whose four drops have all landed is earned, whatever left it shut (a record the developer's panel reset): it
// is granted and opens now, as the fourth drop would have done. After the end the last look does the same.
Routine Mission1MainAlert::GrantBoxesOfLandedDrops() {
    for (int stage = 0; stage < kStages; ++stage) {
        // The record is asked as each stage's turn comes, so a stage claimed while an earlier box
        // was opening is passed over.
        if (!Record().CanClaimStageReward(stage)) continue;
        // The grant comes before the show, so closing the window during the animation does not
        // lose it.
        Record().ClaimStageReward(stage);
        co_await OpenBoxWithoutDrop(stage);
    }
}

// The shown drops are taken away and the box sinks as it would after a flight. In normal play card
// packs open with the pop-up; in the last look they wait in _cardPacks.
Routine Mission1MainAlert::OpenBoxWithoutDrop(int stage) {
    ShowMask();
    HideAllWaterDropInBox(stage);
    co_await StartRoutine(PlayRewardBoxSinkAndOpenAnim(stage, !_isAutoClaim));
}

void Mission1MainAlert::RefreshMissionArea(int stage, bool isInit) {
    // A list still gliding from a swipe would go on moving after the reset to the top on the next
    // line.
    _scrollRect->StopMovement();
    if (_contentRect) _contentRect->SetLocalPosition({0, 0, 0});
    const std::vector<OneMissionData>& list = Record().MissionList;
    // Cells and missions are paired by index, so the record's order is the order on screen.
    // Missions beyond the number of cells are not shown.
    for (size_t i = 0; i < _mission1Items.size() && i < list.size(); ++i)
        _mission1Items[i]->Refresh(stage, list[i].MissionId);
    for (size_t i = list.size(); i < _mission1Items.size(); ++i) _mission1Items[i]->node->SetActive(false);
    for (const Ref<MissionStageItem>& tab : _mission1StageItems) tab->SetState(tab->Stage == stage, tab->Stage);
    StartRoutine(PlayMissionShowAnim(isInit));
}

void Mission1MainAlert::SetAllMissionItemsActive(bool active) {
    // Stops at the shorter of the two, so the spare cells that RefreshMissionArea hid are not
    // switched on again.
    const size_t count = std::min(_mission1Items.size(), Record().MissionList.size());
    for (size_t i = 0; i < count; ++i) _mission1Items[i]->node->SetActive(active);
}

// Hides the cells, lets a frame pass and then plays their entry, with two more frames' wait when
// the window has just opened.
Routine Mission1MainAlert::PlayMissionShowAnim(bool isInit) {
    SetAllMissionItemsActive(false);
    co_await NextFrame();
    const bool shortArea = !_missionAreaRect || _missionAreaRect->Size().y <= kTallMissionArea;
    // Before the guide is done, a short area shows its cells at once: PlayGuide scrolls this list,
    // and an entry animation would move the cells under it.
    if (!GuideMgr::IsGuideCompleted(kGuide) && shortArea) {
        SetAllMissionItemsActive(true);
        co_return;
    }
    if (isInit) co_await Seconds(2 * kFrame);
    std::vector<Ref<Node>> cells;
    for (size_t i = 0; i < _mission1Items.size() && i < Record().MissionList.size(); ++i)
        cells.push_back(_mission1Items[i]->node);
    MissionU::PlayCellsEntry(node, cells);
}

// Opens the guide, waits for its completion and then shows the big reward's tip. In a short area
// the list is scrolled first, so that the guide opens on cells at rest.
Routine Mission1MainAlert::PlayGuide() {
    co_await NextFrame();
    if (!_missionAreaRect || _missionAreaRect->Size().y > kTallMissionArea) {
        GuideMgr::OpenUI(node->Name());
        HideMask();
    } else {
        co_await ScrollList(0, 1);
        GuideMgr::OpenUI(node->Name());
        HideMask();
    }
    // The condition is polled until the guide is marked complete, so the tip does not cover the
    // guide's own steps.
    co_await Until([] { return GuideMgr::IsGuideCompleted(kGuide); });
    _bigRewardBox->ShowContentTips();
}

void Mission1MainAlert::SortMissionDataByTextWidth() {
    std::vector<OneMissionData>& list = Record().MissionList;
    if (list.empty() || _mission1Items.empty()) return;
    // The first cell is lent to the sort as a measuring tool for each text's width; the cells
    // themselves do not change places.
    MissionU::SortByTextWidth(
        list, [](void* cell, int id) { return static_cast<Mission1Item*>(cell)->GetTextPreferredWidth(id); },
        _mission1Items[0].operator->());
    // The new order is saved because cells take their missions by index, and an unsaved order
    // would differ at the next start.
    Record().SaveData();
}

void Mission1MainAlert::OnStageTab(int stage) { RefreshMissionArea(stage, false); }

// Takes a drop from the pool or makes a copy of the template, and hands it over switched on. The
// taker gives it back with ReturnWaterDrop. In the last look several fly at once, so the pool
// grows to as many as were in the air together.
Ref<Node> Mission1MainAlert::GetWaterDropGo() {
    if (!_dropPool.empty()) {
        const Ref<Node> drop = _dropPool.back();
        _dropPool.pop_back();
        drop->SetActive(true);
        return drop;
    }
    const Ref<Node> drop = Instantiate(_waterDropTemplate, _waterDropTemplate->Parent());
    drop->SetActive(true);
    return drop;
}

void Mission1MainAlert::ReturnWaterDrop(Ref<Node> drop) {
    if (!drop) return;
    drop->SetActive(false);
    // A flight ends at a scale of 0.21; without this reset the next flight would begin with a drop
    // a fifth of its size.
    drop->SetLocalScale(1);
    _dropPool.push_back(drop);
}

Vec3 Mission1MainAlert::GetWaterDropTargetPos(int stage) {
    // An unknown stage sends the drop to the window's own position, so the flight still has an
    // end.
    if (stage < 0 || stage >= int(_mission1RewardBoxArray.size())) return node->Position();
    return _mission1RewardBoxArray[size_t(stage)]->GetWaterDropTargetPos();
}

void Mission1MainAlert::PlayWaterDropArriveFx(Vec3 position) {
    if (!_waterDropArriveTemplate) return;
    Ref<Node> fx;
    // Effects that have switched off are used again; a new copy is made when the whole pool is
    // still showing.
    for (const Ref<Node>& used : _arrivePool)
        if (!used->ActiveSelf()) fx = used;
    if (!fx) {
        fx = Instantiate(_waterDropArriveTemplate, _waterDropArriveTemplate->Parent());
        _arrivePool.push_back(fx);
    }
    fx->SetPosition(position);
    // Switching off and on restarts the effect even if the copy came out of the template already
    // active.
    fx->SetActive(false);
    fx->SetActive(true);
}

// This and the next two methods clamp the stage but do not check the array, so the prefab must
// supply a box for each stage.
void Mission1MainAlert::AddOneBoxWaterDrop(int stage) {
    _mission1RewardBoxArray[size_t(ClampStage(stage))]->AddOneWaterDrop();
}
bool Mission1MainAlert::CanOpenRewardBox(int stage) {
    return _mission1RewardBoxArray[size_t(ClampStage(stage))]->CanOpen();
}
void Mission1MainAlert::HideAllWaterDropInBox(int stage) {
    _mission1RewardBoxArray[size_t(ClampStage(stage))]->HideAllWaterDrop();
}

Routine Mission1MainAlert::PlayRewardBoxSinkAndOpenAnim(int stage, bool needOpenCardPack) {
    const Ref<Mission1RewardBox> box = _mission1RewardBoxArray[size_t(ClampStage(stage))];
    // The bead in the big reward's row lights as the box starts to sink, ahead of the box's own
    // bead.
    if (stage >= 0 && stage < int(_beads.size())) _beads[size_t(stage)]->SetActive(true);
    co_await box->StartRoutine(box->PlaySinkAndOpenAnim({this, &Mission1MainAlert::OnBoxPopEnd}, needOpenCardPack));
}

// The last look saves every box it grants at once, so the claim waits until the last of them has opened too.
void Mission1MainAlert::OnBoxPopEnd() {
    // With two boxes granted by the last look the count goes 2, 1, 0, and the claim below may come
    // in at the second call. The floor of 0 keeps an extra call from taking it negative.
    if (_isAutoClaim) _autoBoxesToOpen = std::max(0, _autoBoxesToOpen - 1);
    // With card packs waiting, the claim is started by the callback of the pack window in
    // PlayAutoClaimAnim; going on here would start it twice.
    if (_isAutoClaim && !_cardPacks.empty()) return;
    HideMask();
    if (Record().CanClaimBigReward() && _autoBoxesToOpen == 0) StartRoutine(PlayShowClaimAnim());
}

// The mask stands through the claim's entry: a claim tapped while it came in would start the unlock, whose mask the
// entry's end then took away, leaving the close to cut the unlock short before the big reward's window opened.
Routine Mission1MainAlert::PlayShowClaimAnim() {
    ShowMask();
    // The half second of rest is skipped when the last stage's box, index 3, holds a card pack.
    if (!CardMgr::HaveCardPackReward(ActivityMgr::GetMission1RewardConfigSet(3))) co_await Seconds(30 * kFrame);
    // In the last look the window can't be closed by its button before the big reward is taken;
    // OnClaimBtn switches the button on again.
    if (_isAutoClaim) _closeBtn->SetInteractable(false);
    // The button grows from 0.62 past its size to 1.1 in 0.1 seconds and settles at 1 in 4 frames.
    // The 6 frames between let the first tween finish before the second begins.
    if (_claimBtnParent) _claimBtnParent->SetLocalScale(0.62f);
    co_await NextFrame();
    _claimGo->SetActive(true);
    if (_claimBgImg) {
        _claimBgImg->SetAlpha(0);
        Tween::Fade(_claimBgImg, 1, 10 * kFrame);
    }
    if (_claimBtnParent) Tween::Scale(_claimBtnParent, 1.1f, 0.1f);
    co_await Seconds(6 * kFrame);
    if (_claimBtnParent) Tween::Scale(_claimBtnParent, 1, 4 * kFrame);
    HideMask();
}

// The big reward is saved as claimed at the press; the unlock only shows it.
void Mission1MainAlert::OnClaimBtn() {
    _closeBtn->SetInteractable(true);
    Mission1Data& data = Record();
    // A second press finds the flag set and starts nothing.
    if (data.IsClaimedBigReward) return;
    // AutoClaimRewards has already dealt with the grant in the last look, so here the claim is
    // just marked and saved; going through ClaimBigReward could pay it again.
    if (_isAutoClaim) {
        data.IsClaimedBigReward = true;
        data.SaveData();
    } else {
        if (!data.CanClaimBigReward()) return;
        data.ClaimBigReward();
    }
    StartRoutine(PlayUnlockAnim());
}

// The show runs 296 frames, close to 5 seconds, with the mask up throughout. It changes nothing in
// the record, so the waits can be altered without touching what the player receives.
Routine Mission1MainAlert::PlayUnlockAnim() {
    ShowMask();
    co_await Seconds(6 * kFrame);
    if (_claimBgImg) Tween::Fade(_claimBgImg, 0, 0.1f);
    if (_claimBtnParent) Tween::Scale(_claimBtnParent, 0, 0.1f);
    co_await Seconds(4 * kFrame);
    AudioMgr::PlaySound("MainScene/Task_System_Zoom_in");
    const auto zoom = [this](float front, float back, float seconds) {
        if (_zoomFrontTrans) Tween::Scale(_zoomFrontTrans, front, seconds);
        if (_zoomBackTrans) Tween::Scale(_zoomBackTrans, back, seconds);
    };
    zoom(0.98f, 0.99f, 10 * kFrame);
    co_await Seconds(2 * kFrame);
    // By now 6 frames have passed since the button began to shrink, the full 0.1 seconds of that
    // tween.
    _claimGo->SetActive(false);
    co_await Seconds(8 * kFrame);
    zoom(1.5f, 1.25f, 56 * kFrame);
    co_await Seconds(56 * kFrame);
    // The zoom eases back within 20 of the 32 frames waited, which leaves 12 frames of stillness
    // before the blinking.
    zoom(1.45f, 1.22f, 20 * kFrame);
    co_await Seconds(32 * kFrame);
    // Three blinks of 12 frames off and 12 on take 1.2 seconds and end with the beads showing.
    for (int blink = 0; blink < 3; ++blink) {
        if (_beadsParent) _beadsParent->SetActive(false);
        co_await Seconds(12 * kFrame);
        if (_beadsParent) _beadsParent->SetActive(true);
        AudioMgr::PlaySound("MainScene/Task_System_Lock_light");
        co_await Seconds(12 * kFrame);
    }
    co_await Seconds(26 * kFrame);
    AudioMgr::PlaySound("MainScene/Task_System_Lock_open");
    // The fade takes 1.3 of the 1.5 seconds waited next, so the box stands uncovered for a moment
    // before the window closes.
    _bigRewardBox->FadeMask(1.3f);
    co_await Seconds(90 * kFrame);
    // The window closes into the big reward's own, which takes over its dark background.
    _isPopRewardBox = true;
    // What the next window needs is read before this one closes: the box's world position, so that
    // the new box starts where the old one stood, and whether this was the last look.
    const Vec3 from = _bigRewardBoxNode ? _bigRewardBoxNode->Position() : node->Position();
    const bool autoClaim = _isAutoClaim;
    OnCloseBtn_KeepBlackBg();
    HideMask();
    UIMgr::Instance()->ShowAlert<Mission1BigRewardAlert>(
        Mission1BigRewardAlert::kKey,
        Unowned([from, autoClaim](Ref<Mission1BigRewardAlert> big) { big->Show(from, autoClaim); }),
        {.openAnimation = 0, .showBlackBgType = 2});
}

// ---- The big reward's window ----

void Mission1BigRewardAlert::OnEnable() {
    BaseAlert::OnEnable();
    _bgBtn->SetOnClick({this, &Mission1BigRewardAlert::OnClickBgBtn});
}

void Mission1BigRewardAlert::Show(Vec3 startPos, bool isAutoClaim) {
    _rewardConfigSet = ActivityMgr::GetMission1BigRewardConfigSet();
    // The last look granted the coins when the window opened: the bar holds them back until they fly in. The bar is
    // redrawn directly, since a change notice would set it to the real count again.
    const Ref<MainScene> home = MainScene::Instance();
    // The coins are held back only if the bar shows the full count now; if it already differs,
    // another flight may be holding some back.
    if (isAutoClaim && home && home->mainSceneUI && GameMgr::currShowGoldCoinValue == PlayerData::GoldCoin()) {
        int coins = 0;
        // The first gold coin entry is taken and the search stops there; a set without coins
        // leaves the amount at 0.
        for (const RewardConfig& reward : _rewardConfigSet.rewardConfigList)
            if (reward.itemId == int(ItemId::GoldCoin)) {
                coins = reward.rewardCount;
                break;
            }
        home->mainSceneUI->ShowPreCoinCount(coins);
    }
    const bool packs = CardMgr::HaveCardPackReward(_rewardConfigSet);
    // Without card packs the rewards sit 150 lower.
    _rewardsTrans->SetLocalPosition({0, packs ? -250.0f : -400.0f, 0});
    // The reward cells are requested before the box flies in, which gives them the length of that
    // show to load.
    PreInstantiate(_rewardConfigSet);
    _rewardBoxRect->SetPosition(startPos);
    StartRoutine(PlayShowAnim());
}

// The set comes by value, so sorting it here leaves the order of _rewardConfigSet alone.
void Mission1BigRewardAlert::PreInstantiate(RewardConfigSet set) {
    FlyRewardAnimU::SortRewards(set);
    const std::string path = "Assets/Res/Prefabs/UI/MainScene/Reward/SingleRewardPrefab";
    AddNeedUnloadPath(path);
    for (const RewardConfig& reward : set.rewardConfigList) {
        ResU::Instantiate(path, _rewardsTrans, {this, [this, reward](const std::string& at, Ref<Node> made) {
                                                    const Ref<SingleReward> cell =
                                                        made ? made->GetComponent<SingleReward>() : nullptr;
                                                    // A result without the reward component is given up
                                                    // and its asset unloaded; the list then has one cell
                                                    // fewer.
                                                    if (!cell) return ResU::UnloadAsset(at);
                                                    made->SetLocalPosition({0, 0, 0});
                                                    cell->SetData(reward, SingleRewardType::Box, {}, 0, true);
                                                    _singleRewardList.push_back(cell);
                                                    // Cells may arrive in any order, so the list is
                                                    // sorted again after each arrival and FlyItems can
                                                    // launch them from one side to the other.
                                                    FlyRewardAnimU::SortByWorldX(_singleRewardList);
                                                }});
    }
}

Routine Mission1BigRewardAlert::PlayShowAnim() {
    // Taps on the background are ignored from here until the box has landed and begun to jump.
    _busy = true;
    if (_titleParent) _titleParent->SetLocalScale(0);
    _skeleton->Play("idle", true);
    co_await NextFrame();
    // The box first lifts by 50 in 5 frames and then moves to its target height in 0.5 seconds.
    // The waits of 6 and 31 frames are one longer than each tween, so the two do not overlap.
    Tween::AnchoredMoveY(_rewardBoxRect, _rewardBoxRect->AnchoredPosition().y + 50, 5 * kFrame);
    co_await Seconds(6 * kFrame);
    if (_targetTrans) Tween::MoveY(_rewardBoxRect, _targetTrans->Position().y, 0.5f).SetEase(Ease::InCubic);
    co_await Seconds(31 * kFrame);
    if (_titleParent) Tween::Scale(_titleParent, 1, 35 * kFrame).SetEase(Ease::OutBack);
    if (_tapText) _tapText->SetTextId("1002026");
    if (_tapAnimator) TapLine::Show(*_tapAnimator);
    _skeleton->Play("active");
    AudioMgr::PlaySound("MainScene/Area_Chest_Fly_Land");
    co_await Seconds(1);
    _skeleton->Play("jump", true);
    _busy = false;
}

// The first tap opens the box, the second sends the rewards off. FlyItems leaves _busy set, so
// further taps do nothing while the window closes.
void Mission1BigRewardAlert::OnClickBgBtn() {
    if (_busy) return;
    if (!_isOpen)
        StartRoutine(PlayRewardBoxOpenAnim());
    else
        StartRoutine(FlyItems());
}

Routine Mission1BigRewardAlert::PlayRewardBoxOpenAnim() {
    _busy = true;
    _skeleton->Play("open");
    if (_tapAnimator) Tween::Scale(_tapAnimator->node, 0, 0.1f);
    co_await Seconds(6 * kFrame);
    // The text changes at the moment the hint has shrunk to nothing, so the swap isn't seen.
    if (_tapText) _tapText->SetTextId("1002022");
    if (_tapAnimator) Tween::Scale(_tapAnimator->node, 1, 0.1f);
    // The 0.1 already waited is taken off, and the rewards come out 35 frames before the clip
    // ends. For a clip of 2 seconds that is at about 1.42 seconds.
    co_await Seconds(std::max(0.0f, _skeleton->Duration("open") - 0.1f - 35 * kFrame));
    _isOpen = true;
    for (const Ref<SingleReward>& cell : _singleRewardList)
        if (cell) cell->root->SetActive(true);
    FlyRewardAnimU::ShowRewards(_rewardConfigSet, _singleRewardList);
    co_await Seconds(24 * kFrame);
    _skeleton->Play("open_idle", true);
    _busy = false;
}

// The items fly to their bars; the packs of the reward open after them.
Routine Mission1BigRewardAlert::FlyItems() {
    _busy = true;
    Tween::Scale(_rewardBoxRect, 1.15f, 2 * kFrame);
    co_await Seconds(2 * kFrame);
    for (size_t k = 0; k < _singleRewardList.size(); ++k) {
        const Ref<SingleReward> cell = _singleRewardList[k];
        // The cells leave 0.12 seconds apart: at 0, 0.12, 0.24 and so on. Each call holds its own
        // copy of the cell, so the loop may move on.
        if (cell) DelayedCall(float(k) * 0.12f, {cell, [cell] { cell->BoxClicked(); }});
    }
    if (_tapAnimator) Tween::Scale(_tapAnimator->node, 0, 10 * kFrame);
    Tween::Scale(_rewardBoxRect, 0.78f, 4 * kFrame);
    co_await Seconds(4 * kFrame);
    Tween::Scale(_rewardBoxRect, 0, 0.1f);
    co_await Seconds(8 * kFrame);
    if (_titleParent) Tween::Scale(_titleParent, 0, 0.25f);
    co_await Seconds(0.35f);
    const RewardConfigSet rewards = _rewardConfigSet;
    // The window closes now; the bars are told after the flights, so the notice must outlive it.
    Delay(3, Unowned([] {
              // These notices make the bars read their real counts again, including coins that
              // Show held back.
              for (const char* key : {"Coin_ShowChange", "Life_ShowChange", "Item_Change", "Star_ShowChange"})
                  ObserverMgr::notifyObserver(key);
          }));
    if (CardMgr::HaveCardPackReward(rewards)) RewardU::PlayOpenCardPack(rewards);
    OnCloseBtn_RemoveBlackBg();
}

// ---- The last chance after the end ----

void Mission1MainAlert::CheckLastChanceEnter() {
    // Before the end there is no last look, and the window stays as Init set it up.
    if (!EndTimePassed()) return;
    Mission1Data& data = Record();
    // The chance is saved as used before anything is granted or shown, so leaving halfway does not
    // bring it back. ReleaseOnClose reads the same flag.
    data.IsUseLastEnterChance = true;
    data.SaveData();
    _isAutoClaim = true;
    // If the big reward is due, the close button is locked until its claim is pressed, so the show
    // can't be shut with the button before that.
    if (data.CanAutoClaimBigReward()) _closeBtn->SetInteractable(false);
    ShowMask();
    AutoClaimRewards();
    StartRoutine(PlayAutoClaimAnim());
}

// Everything complete is granted at once, and each stage box is saved as claimed with its grant, so that a kill in
// the animation neither loses nor repeats one.
void Mission1MainAlert::AutoClaimRewards() {
    _cardPacks.clear();
    _autoBoxesToOpen = _autoGrantedBoxes = 0;
    Mission1Data& data = Record();
    for (int stage = 0; stage < kStages; ++stage) {
        // A stage counts when its missions are complete, whether or not their drops were
        // collected; a box claimed earlier is left out, so it is not paid twice.
        if (data.GetCompleteMissionRewardCount(stage) != Mission1Data::kMissionCount || data.IsClaimStageReward(stage))
            continue;
        // The event's value is "10" followed by the stage from 1: stage 0 reports "101" and stage
        // 3 "104". The big reward's "105" below continues the row.
        EventMgr::RuvEvent2("Task1", "Task_Reward", Format("10{0}", stage + 1));
        const RewardConfigSet rewards = ActivityMgr::GetMission1RewardConfigSet(stage);
        // One bit per stage: claiming stages 0 and 2 gives 1 + 4 = 5.
        data.StageRewardClaimFlag |= 1 << stage;
        // Remembers which boxes were granted just now, as opposed to earlier; PlayAutoClaimAnim
        // needs it for boxes that no flight will open.
        _autoGrantedBoxes |= 1 << stage;
        ++_autoBoxesToOpen;
        RewardU::PickReward(rewards);
        data.NotePaid(rewards, stage + 1);
        // The packs are put aside in stage order, to be opened in one window after the boxes.
        for (const int pack : CardMgr::GetCardPacksInConfigSet(rewards)) _cardPacks.push_back(pack);
    }
    // Kept apart from the payment check: a big reward already paid for this run is not paid again,
    // but ReleaseOnClose still has to mark it as claimed.
    _autoGrantedBigReward = data.CanAutoClaimBigReward();
    if (_autoGrantedBigReward && !PlayerData::IsRunPaid(ActivityType::Mission1, Mission1Data::kBigRewardPart)) {
        EventMgr::RuvEvent2("Task1", "Task_Reward", "105");
        const RewardConfigSet big = ActivityMgr::GetMission1BigRewardConfigSet();
        RewardU::PickReward(big);
        data.NotePaid(big, Mission1Data::kBigRewardPart);
    }
    data.SaveData();
}

Routine Mission1MainAlert::PlayAutoClaimAnim() {
    Mission1Data& data = Record();
    if (data.MissionList.empty()) {
        HideMask();
        co_return;
    }
    co_await NextFrame();
    co_await Seconds(0.3f);
    // Read before the loop, since marking drops as collected changes the answer.
    const int last = data.GetLastUnclaimedStage();
    for (int stage = 0; stage < kStages; ++stage) {
        // The index of the stage's last waiting drop tells the loop below which flight to wait
        // for.
        const int lastIndex = data.GetLastCanClaimMissionIndex(stage);
        if (lastIndex == -1) {
            // Granted now with every drop already in it: no flight fills it, so it opens by itself, or the claim
            // and the close button would wait for it for good.
            if (_autoGrantedBoxes & (1 << stage)) co_await OpenBoxWithoutDrop(stage);
            continue;
        }
        // The loop below indexes the list up to kMissionCount, so a shorter list ends the show
        // here; the grants are already saved.
        if (data.MissionList.size() < size_t(Mission1Data::kMissionCount)) {
            HideMask();
            co_return;
        }
        bool first = true;
        for (int j = 0; j < Mission1Data::kMissionCount; ++j) {
            const int id = data.MissionList[size_t(j)].MissionId;
            if (!data.CanClaimMissionReward(stage, id)) continue;
            if (first) {
                first = false;
                // The view turns to this stage at its first waiting drop, so stages with nothing
                // to collect are not shown.
                RefreshMissionArea(stage, false);
                if (_contentRect) _contentRect->SetLocalPosition({0, 0, 0});
            }
            const Ref<Mission1Item> cell = _mission1Items[size_t(j)];
            if (const float seconds = ScrollIntoView(cell->node); seconds > 0) co_await Seconds(seconds);
            // Marked before the flight, because the cell's redraw and the slot the drop aims for
            // are both read from the record.
            data.SetMissionRewardClaimed(stage, id);
            // Flights start 12 frames apart, and the stage's last one is waited for along with the
            // box it may open. With drops 0, 1 and 3 waiting, 0 and 1 overlap, and the next stage
            // begins after 3 is done.
            if (j == lastIndex) {
                co_await StartRoutine(cell->PlayAutoCollectAnim());
            } else {
                StartRoutine(cell->PlayAutoCollectAnim());
                co_await Seconds(12 * kFrame);
            }
        }
    }
    // After a completed stage the view moves on to the next: last = 1 shows stage 2. The fourth
    // stage, index 3, has none after it.
    if (last >= 0 && last <= 2 && data.IsCompleteThisStage(last)) {
        RefreshMissionArea(last + 1, false);
        co_await Seconds(12 * kFrame);
    }
    HideMask();
    if (!_cardPacks.empty())
        CardMgr::Instance()->ShowOpenCardPackAlert(_cardPacks, 1,
                                                   {this,
                                                    [this] {
                                                        // OnBoxPopEnd held the claim back while packs were
                                                        // waiting, so it is started here once they have been
                                                        // opened.
                                                        if (Record().CanClaimBigReward())
                                                            StartRoutine(PlayShowClaimAnim());
                                                    }},
                                                   "", true);
}

// ---- Closing ----

void Mission1MainAlert::ReleaseOnClose() {
    MissionU::UnloadPaths(UnloadPaths());
    // The last look granted everything before its show; Back may close the window before the show has marked it all
    // (its drops collected, its big reward claimed). What was granted is marked so, or the run kept when it ends would
    // hold it as still owed.
    if (_isAutoClaim) {
        Mission1Data& data = Record();
        // The walk is over a copy of the list, so it does not depend on the record leaving its
        // list untouched while drops are marked.
        for (int stage = 0; stage < kStages; ++stage)
            for (const OneMissionData& mission : std::vector(data.MissionList))
                if (data.CanClaimMissionReward(stage, mission.MissionId))
                    data.SetMissionRewardClaimed(stage, mission.MissionId);
        if (_autoGrantedBigReward) data.IsClaimedBigReward = true;
        data.SaveData();
    }
    // This comes after the marks above, so the check finds the record in its final state.
    if (Record().IsUseLastEnterChance) ActivityMgr::CheckMission1();
}

// ---- Help ----

float MissionHelpAlert::SpacingFor(bool second, int h) {
    const float best = ScreenU::BestSize.y, design = ScreenU::DesignSize.y;
    // The share is 0 at the design height or below and 1 at the best height or above. It needs the
    // two heights to differ.
    const float share = std::clamp((float(h) - design) / (best - design), 0.0f, 1.0f);
    if (!second) return share * 100;
    // The second page is drawn tighter: at the design height this gives 0 - 100 = -100, halfway 25
    // - 50 = -25, and at the best height 50 - 10 = 40. The lower limit of 10 is what makes the
    // last one 40 and not 50.
    const float squeeze = std::clamp((1 - (std::min(float(h), best) - design) / (best - design)) * 100, 10.0f, 100.0f);
    return share * 50 - squeeze;
}

// Both banner shifts add to the present position, so a second call would move the parts again;
// OnStart makes the one call needed.
void MissionHelpAlert::SetUIPosition() {
    if (!_laytouGroup) return;
    const Ref<ColumnLayout> column = _laytouGroup->GetComponent<ColumnLayout>();
    if (!column) return;
    const int h = ScreenU::ds_height();
    float spacing = SpacingFor(second, h);
    if (ADMgr::Instance() && ADMgr::Instance()->isCanShowBanner() && float(h) < ScreenU::BestSize.y) {
        const float room = ScreenU::BannerRoom(140, *_laytouGroup->Parent());
        // Raising the lower edge by the banner's room keeps the column clear of it; the first page
        // also gives up 10 of its spacing.
        _laytouGroup->SetOffsetMin({_laytouGroup->OffsetMin().x, _laytouGroup->OffsetMin().y + room});
        if (!second) spacing -= 10;
    }
    // The hint to tap stands at the foot of the screen, where the banner would cover it.
    if (ADMgr::Instance() && ADMgr::Instance()->isCanShowBanner() && _tapToContinue) {
        const Ref<Node> hint = _tapToContinue->node;
        hint->SetAnchoredPosition(hint->AnchoredPosition() + Vec2(0, ScreenU::BannerRoom(140, *hint->Parent())));
    }
    column->SetSpacing(spacing);
}

void MissionHelpAlert::OnStart() {
    BaseAlert::OnStart();
    SetUIPosition();
    _closeBtn->SetOnClick({this, &MissionHelpAlert::OnClose});
}

void MissionHelpAlert::OnDestroy() { BaseAlert::OnDestroy(); }

void MissionHelpAlert::ShowNormal(Ref<BaseAlert> view) {
    // The window that asked for help is kept, so that OnClose can refresh it and show it again.
    _view = view;
    if (_mask) _mask->SetActive(true);
    StartRoutine(PlayItems());
}

Routine MissionHelpAlert::PlayItems() {
    // With five parts the waits are 0.1, 0.1, 0.3, 0.1 and 0.2 seconds. Each part takes 0.5
    // seconds to grow, so neighbours overlap.
    for (size_t i = 0; i < _aniObjs.size(); ++i) {
        const bool lastOne = i + 1 == _aniObjs.size();
        if (second)
            co_await Seconds(i == 2 ? 0.3f : lastOne ? 0.2f : 0.1f);
        else if (i == 2)
            co_await Seconds(0.3f);
        else
            co_await Seconds(lastOne ? 0.2f : 0.1f);
        Tween::Scale(_aniObjs[i], 1, 0.5f).SetEase(Ease::OutBack);
    }
    co_await Seconds(0.2f);
    if (_tapToContinue) TapLine::Show(*_tapToContinue);
    co_await Seconds(5 * kFrame);
    // The mask holds back OnEscape too, so from here on the page can be left with it.
    if (_mask) _mask->SetActive(false);
}

void MissionHelpAlert::OnClose() {
    // The refresh applies to a mission window; another kind of owner fails the cast and is at most
    // made visible again by the next line.
    if (const Ref<MissionMainAlert> owner = _view.As<MissionMainAlert>()) owner->RefreshViewOnCloseHelpAlert();
    if (_view && _view->rootObj && !_view->rootObj->ActiveSelf()) _view->rootObj->SetActive(true);
    OnCloseBtn();
}

void MissionHelpAlert::OnEscape() {
    // While the parts are still coming in the mask is up, and the key is ignored.
    if (_mask && _mask->ActiveSelf()) return;
    OnClose();
}

// ---- The home button's drop ----

void Mission1EnterNode::Refresh() {
    const bool low = DeviceU::IsLowDevice();
    if (_waterDropImg) _waterDropImg->node->SetActive(low);
    if (_skeleton) _skeleton->node->SetActive(!low);
    // Follows the record's current stage, so call this again after the stage changes to give the
    // button its new colour.
    const int stage = ClampStage(Record().GetCurStage());
    if (low && _waterDropImg && size_t(stage) < _waterDropSprites.size())
        SetSpriteByName(_waterDropImg, _waterDropSprites[size_t(stage)]);
    else if (!low && _skeleton)
        _skeleton->Play("idle_" + Mission1Look::kStageColors[size_t(stage)], true);
}
