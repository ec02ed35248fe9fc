// The key and the door: a level that unlocks the next stage sends the key from the strip into the door, whose open
// overlay then waits with its small vortex; a tap on it asks, and entering sweeps the board into the store, swallows
// the items diagonal by diagonal in the large vortex and lays out the next stage. The record already holds each
// step before anything flies, so a kill at any frame reopens on the board the rules chose.
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/scene/Delay.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroups.h"
#include "game/config/MergeTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/AlertName.h"
#include "game/core/DebugEx.h"
#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/core/nodes/ObjectPool.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/merge/gen4/Merge4GuideAlert.h"
#include "game/events/merge/gen4/Merge4View.h"
#include "game/player/ActivityData.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(Merge4DoorOpen, REQUIRED(backImg), REQUIRED(largeVortex), REQUIRED(smallVortex), REQUIRED(doorScaleTrans),
       REQUIRED(rotateRootTrans), REQUIRED(canvasGroup), FIELD(rotateSpeed), FIELD(scaleSpeed), FIELD(moveSpeed),
       HANDLER(OnDoorClick));

namespace {

constexpr float F(int frames) { return float(frames) / 60; }
constexpr float kKeyTipsSeconds = 1.5f;
constexpr float kKeyTipsRise = 36;

}

// --- Unlocking: the key flies into the door. ---

void Merge4View::UnlockDoor(int itemId) {
    const Merge4ItemVo* row = Merge4ItemCFG::getVo(itemId);
    if (!row) return;
    const int door = doors.DoorCell();
    if (row->Type == MergeDoors::kMain && MergeDoors::IsUnlockLevel(row->Idx) && door >= 0 && Data().Merge4NeedOpenDoor)
        StartRoutine(FlyKeyAnim(door));
    else if (isPlayingFlyKeyAnim) {
        // A level that unlocks a stage on a board that has no door for the key: nothing else lifts the mask.
        isPlayingFlyKeyAnim = false;
        LiftMask();
    }
}

Routine Merge4View::FlyKeyAnim(int doorGrid) {
    mask->SetActive(true);
    const Ref<Merge4Item> door = CellAt(doorGrid);
    const Ref<Node> doorVisual = door->mergeIcon ? door->mergeIcon->node : nullptr;
    // The animated key spins on its way; the still one flies as it is.
    const Ref<Node> key = SliderKey();
    const Ref<Node> keyHome = key->Parent();
    const Ref<Animator> spin = key != keyObj ? key->GetComponentInChildren<Animator>(true) : nullptr;
    if (spin) spin->SetBool("NeedRotate", true);
    key->SetParent(effectRoot, true);
    keyBg->SetActive(false);
    key->SetActive(true);
    key->SetLocalScale(Vec3(0));
    co_await Seconds(F(13));
    blackMask->SetActive(true);
    if (doorVisual) doorVisual->SetParent(effectRoot, true);
    Tween::Scale(key, 1.1f, F(10));
    AudioMgr::PlaySound("MainScene/DoorMerge_Key_get");
    co_await Seconds(F(10));
    Tween::Scale(key, 1, F(4));
    co_await Seconds(F(28));
    const Vec3 target = doorVisual ? doorVisual->Position() : door->node->Position();
    Tween::Move(key, target, F(20));
    Tween::Scale(key, 0.3f, F(20));
    co_await Seconds(F(20));
    AudioMgr::PlaySound("MainScene/DoorMerge_Key_use");
    if (hitPool && hitPool->objectTemplate)
        if (const Ref<Node> hit = hitPool->ApplyObject(true)) {
            hit->SetPosition(target);
            DelayedCall(1, {hitPool, [pool = hitPool, hit] { pool->ReturnObject(hit); }});
        }
    if (spin) spin->SetBool("NeedRotate", false);
    key->SetParent(keyHome, true);
    key->SetActive(false);
    if (doorVisual) Tween::Scale(doorVisual, 1.2f, F(10));
    co_await Seconds(F(10));
    if (doorVisual) Tween::Scale(doorVisual, 1.16f, F(2));
    co_await Seconds(F(2));
    // The overlay takes the door's place; the door's own visual goes home, hidden.
    PlaceDoorOverlay(doorGrid);
    doorOpen->node->SetParent(doorOpenAnimRoot, true);
    doorOpen->ShowOutlineLightAnim();
    doorOpen->ShowSmallVortex();
    Tween::Scale(doorOpen->node, 0.96f, F(10));
    if (doorVisual) {
        Tween::KillAll(doorVisual);
        doorVisual->SetLocalScale(Vec3(1));
        door->SetChild(door->mergeIcon, false);
        doorVisual->SetActive(false);
    }
    co_await Seconds(F(10));
    Tween::Scale(doorOpen->node, 1, F(8));
    co_await Seconds(F(9));
    // While the door's guide is due the black mask stays, and the guide lifts the open door out of it.
    const bool guideDue = MergeDoors::IsShowGuideState(MergeDoors::kDoorGuide);
    if (!guideDue) {
        blackMask->SetActive(false);
        doorOpen->node->SetParent(openDoorRoot, true);
    }
    UpdateSliderKey(doors.Stage() + 1);
    co_await Seconds(F(9));
    isDoorOpen = true;
    isPlayingFlyKeyAnim = false;
    if (guideDue) co_return ShowDoorGuide(doorGrid);
    mask->SetActive(false);
    ShowHandTipsLoop(CellAt(doorGrid)->node->Position());
}

void Merge4View::PlaceDoorOverlay(int grid) {
    doorOpen->node->SetParent(openDoorRoot, false);
    doorOpen->node->SetActive(true);
    doorOpen->node->SetPosition(CellAt(grid)->node->Position());
    doorOpen->node->SetLocalScale(Vec3(1));
}

// A board reopened with its door waiting shows the open door at once.
Routine Merge4View::InitDoor() {
    co_await NextFrame();
    doorOpen->node->SetActive(false);
    if (!Data().Merge4NeedOpenDoor) co_return;
    isDoorOpen = true;
    const int door = doors.DoorCell();
    if (door < 0) co_return;
    if (CellAt(door)->mergeIcon) CellAt(door)->mergeIcon->node->SetActive(false);
    PlaceDoorOverlay(door);
    doorOpen->ShowSmallVortex();
}

// --- Taps. ---

void Merge4View::OnClickCloseDoor(int grid) {
    if (isDoorOpen) return;
    keyTips->SetActive(true);
    keyTips->SetPosition(CellAt(grid)->node->Position());
    keyTips->SetLocalPosition(keyTips->LocalPosition() + Vec3(0, kKeyTipsRise, 0));
    Tween::KillAll(keyTips);
    keyTips->SetLocalScale(Vec3(0));
    Tween::Scale(keyTips, 1, 0.1f).SetTarget(keyTips);
    Tween::Scale(keyTips, 0, 0.1f).SetDelay(kKeyTipsSeconds).SetTarget(keyTips);
}

void Merge4View::OnClickOpenDoor() {
    if (!isDoorOpen) return;
    StopNormalHandHint();
    UIMgr::Instance()->ShowAlert<Merge4NewStageTips>(
        AlertName::Alert_Merge4NewStageTips(),
        {this,
         [this](Ref<Merge4NewStageTips> tips) {
             doorOpen->node->SetParent(openDoorRoot, true);
             blackMask->SetActive(false);
             tips->enterNewStageAction = {this, &Merge4View::OpenDoor};
             if (GameMgr::isMerge4Guide && guideView && guideView->GetCurGuideType() == Merge4GuideAlert::kDoorGuide)
                 guideView->FinishDoorGuide();
         }},
        {.openAnimation = 1, .showBlackBgType = 1});
}

// --- Entering. ---

void Merge4View::OpenDoor() {
    DebugEx::LogError("点击开门");
    StopNormalHandHint();
    StopDeadlockHandHint();
    // The board, the store and the next stage are saved before anything moves; the old board's visuals then go
    // down the vortex, and the new stage is drawn once they are gone.
    const int width = doors.Width();
    const std::vector<std::vector<int>> groups = MergeDoors::SwallowGroups(Board(), width);
    for (const Ref<Merge4Item>& cell : mergeItems)
        if (cell->mergeIcon) cell->mergeIcon->StopCountDown();
    OnClickCloseGetTip();
    doors.OpenDoor(TimeU::DateTimeUtcNow());
    mask->SetActive(true);
    SetSide(false, -1);
    StartRoutine(PlayDoorOpenAnim(groups, width));
}

Routine Merge4View::PlayDoorOpenAnim(std::vector<std::vector<int>> groups, int width) {
    blackMask->SetActive(true);
    doorOpen->node->SetParent(doorOpenAnimRoot, true);
    doorOpen->clickEnabled = false;
    doorOpen->ShowOutlineLight();
    co_await Seconds(F(13));
    doorOpen->PlayDoorScaleAnim();
    co_await PlayItemsRotateAroundAnim(std::move(groups), width);
    blackMask->SetActive(false);
    whiteMask->node->SetActive(true);
    whiteMask->SetAlpha(0);
    co_await Tween::Fade(whiteMask, 1, 0.5f);
    Tween::Fade(whiteMask, 0, 0.5f);
    isDoorOpen = false;
    doorOpen->Reset();
    doorOpen->clickEnabled = true;
    InitMap();
    SetUIPosition();
    UpdateSliderKey(-1);
    RefreshAdAndRepository();
    co_await Seconds(F(30));
    whiteMask->node->SetActive(false);
    mask->SetActive(false);
    if (doors.Stage() == 2) ShowRepositoryGuide();
}

// Diagonal by diagonal from the top-left corner, three frames apart, each with its covers.
Routine Merge4View::PlayItemsRotateAroundAnim(std::vector<std::vector<int>> groups, int width) {
    co_await Seconds(F(14));
    if (groups.empty()) co_return;
    AudioMgr::PlaySound("MainScene/DoorMerge_Door_change");
    int last = -1;
    for (const std::vector<int>& group : groups) {
        const int diagonal = group.front() / width + group.front() % width;
        if (last >= 0 || diagonal != 0) co_await Seconds(F(3));
        last = diagonal;
        for (int grid : group) {
            const Ref<Merge4Item> cell = CellAt(grid);
            if (cell->mergeIcon) doorOpen->AddToRotate(cell->mergeIcon->node);
            if (cell->cover1->ActiveSelf()) doorOpen->AddToRotate(cell->cover1);
            if (cell->cover2->ActiveSelf()) doorOpen->AddToRotate(cell->cover2);
        }
    }
    co_await Seconds(F(66));
}

// --- The open door. ---

void Merge4DoorOpen::OnCreate() {
    originColor = backImg->GetColor();
    originScale = doorScaleTrans->LocalScale();
}

void Merge4DoorOpen::Init(Callback<> action) { clickAction = std::move(action); }

void Merge4DoorOpen::OnDoorClick() {
    if (clickEnabled && clickAction) clickAction();
}

void Merge4DoorOpen::OnUpdate() {
    if (!isStart) return;
    const float dt = Time::Delta();
    rotateRootTrans->SetLocalAngle(rotateRootTrans->LocalEulerAngles().z - rotateSpeed * dt);
    const float s = rotateRootTrans->LocalScale().x;
    rotateRootTrans->SetLocalScale(Vec3(s + (0.3f - s) * std::clamp(dt * scaleSpeed, 0.0f, 1.0f)));
    const Vec3 centre = node->Position();
    const float pull = std::clamp(dt * moveSpeed, 0.0f, 1.0f);
    for (const Ref<Node>& visual : swallowed)
        if (visual) visual->SetPosition(visual->Position() + (centre - visual->Position()) * pull);
}

void Merge4DoorOpen::StartAnim() {
    if (std::exchange(isStart, true)) return;
    Tween::Fade(canvasGroup, 0.3f, 1.1f).SetTarget(node);
}

void Merge4DoorOpen::AddToRotate(const Ref<Node>& visual) {
    StartAnim();
    homes.push_back({visual, visual->Parent(), visual->SiblingIndex()});
    visual->SetParent(rotateRootTrans, true);
    swallowed.push_back(visual);
    Delay(visual, 1.1f, {visual, [visual] { visual->SetActive(false); }});
}

void Merge4DoorOpen::Reset() {
    for (const Home& home : homes) {
        if (!home.visual || !home.parent) continue;
        home.visual->SetParent(home.parent, false);
        home.visual->SetSiblingIndex(home.index);
        home.visual->SetLocalPosition(Vec3(0));
        home.visual->SetLocalEulerAngles(Vec3(0));
        home.visual->SetLocalScale(Vec3(1));
        home.visual->SetActive(true);
    }
    homes.clear();
    node->SetActive(false);
}

void Merge4DoorOpen::ShowOutlineLight() { backImg->SetColor(Color(1, 1, 1, 1)); }
void Merge4DoorOpen::HideOutlineLight() { backImg->SetColor(originColor); }

void Merge4DoorOpen::ShowOutlineLightAnim() {
    ShowOutlineLight();
    Delay(node, 0.2f, {this, [this] { HideOutlineLight(); }});
}

void Merge4DoorOpen::ShowLargeVortex() {
    largeVortex->SetActive(true);
    smallVortex->SetActive(false);
}

void Merge4DoorOpen::ShowSmallVortex() {
    largeVortex->SetActive(false);
    smallVortex->SetActive(true);
}

void Merge4DoorOpen::PlayDoorScaleAnim() {
    ShowLargeVortex();
    Tween::Sequence()
        .Append(Tween::Scale(doorScaleTrans, 1.85f, F(32)))
        .Append(Tween::Scale(doorScaleTrans, 1.7f, F(4)))
        .SetTarget(node);
}

void Merge4DoorOpen::OnDisable() {
    Tween::KillAll(node);
    doorScaleTrans->SetLocalScale(originScale);
    canvasGroup->SetAlpha(1);
    isStart = false;
    rotateRootTrans->SetLocalEulerAngles(Vec3(0));
    rotateRootTrans->SetLocalScale(Vec3(1));
    HideOutlineLight();
    swallowed.clear();
}
