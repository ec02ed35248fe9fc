/*
 * Draws the balloon dog's road: the marks and the tinted strip, the dog with its balloons, the
 * leaves, the scenery that follows the scroll, and the stage items with their chests. The dog node
 * passes balloon calls on to its balloon node, which plays skeleton clips or, in the base class on
 * low devices, switches still images. A stage item gets its config row through Fill, and Refresh
 * puts it in its resting look; the Play methods then animate from set starting values. Claiming
 * and paying are left to ActivityMgr, and the item shows the result.
 */
#include "game/events/balloon_dog/BalloonDogViews.h"

#include "engine/animation/Skeleton.h"
#include "engine/core/Format.h"
#include "engine/os/Display.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Delay.h"
#include "engine/ui/ScrollView.h"
#include "game/config/EventTables.h"
#include "game/core/DeviceU.h"
#include "game/core/NumberU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

#include <cmath>

FIELDS(RepeatImage, OPTIONAL(m_posList));
FIELDS(PureGraphic, OPTIONAL(m_sourceColor), OPTIONAL(m_destColor), OPTIONAL(m_tintStartRatio),
       OPTIONAL(m_tintEndRatio));
FIELDS(BalloonDogBalloonNode, OPTIONAL(rootSkeleton).Clips("Occur", "idle1", "idle2", "idle3"),
       OPTIONAL(breakSkeletons), OPTIONAL(lowImages));
FIELDS(BalloonDogBalloonNodeWithCross);
FIELDS(BalloonDogNode, REQUIRED(skeleton).Clips("stand", "idle", "falldown", "rise"), REQUIRED(balloons),
       OPTIONAL(shadow));
FIELDS(BalloonDogLeaveNode, REQUIRED(image));
FIELDS(BalloonDogBindNode, OPTIONAL(scrollView));
FIELDS(BalloonDogStageItem, REQUIRED(inactiveLevelBg), REQUIRED(activeLevelBg), REQUIRED(levelText),
       OPTIONAL(activeLevelText), REQUIRED(rewardBoxBtn), REQUIRED(claimBtn), REQUIRED(rewardBoxImage), REQUIRED(tick),
       REQUIRED(normalBox), REQUIRED(finalBox), OPTIONAL(activeEffect));

// ---- Graphics ----

void RepeatImage::AddRange(const std::vector<float>& positions) {
    // Positions are shares of the rect's height, 0 at the bottom and 1 at the top. They add to
    // those already there, and duplicates are drawn twice.
    m_posList.insert(m_posList.end(), positions.begin(), positions.end());
    SetMeshDirty();
}

// The sprite lies on its side: its width runs up each mark, its height across it.
void RepeatImage::BuildMesh(Mesh& mesh) {
    const Sprite& sprite = ShownSprite();
    if (!sprite) return;
    const Rect r = node->GetRect();
    const Rect uv = sprite.Uv();
    const Vec2 size = sprite.PixelSize();
    const Color c = GetColor();
    mesh.UseTexture(sprite->texture);
    const float cx = r.Min().x + r.Size().x / 2;
    for (const float f : m_posList) {
        // In a rect 400 high that starts at y = -200, a mark at 0.25 is centred on y = -100.
        const float y = r.Min().y + r.Size().y * f;
        // The index of this quad's first vertex; the triangles below count from it, so each mark
        // keeps its own four corners.
        const int k =
            mesh.AddVertex({.position = {cx - size.x / 2, y - size.y / 2}, .uv = {uv.Min().x, uv.Min().y}, .color = c});
        mesh.AddVertex({.position = {cx + size.x / 2, y - size.y / 2}, .uv = {uv.Min().x, uv.Max().y}, .color = c});
        mesh.AddVertex({.position = {cx + size.x / 2, y + size.y / 2}, .uv = {uv.Max().x, uv.Max().y}, .color = c});
        mesh.AddVertex({.position = {cx - size.x / 2, y + size.y / 2}, .uv = {uv.Max().x, uv.Min().y}, .color = c});
        mesh.AddTriangle(k, k + 1, k + 2);
        mesh.AddTriangle(k + 2, k + 3, k);
    }
}

void PureGraphic::BuildMesh(Mesh& mesh) {
    const Rect r = node->GetRect();
    const float x0 = r.Min().x, x1 = r.Max().x, y0 = r.Min().y, h = r.Size().y;
    const float a = GetColor().a;
    Color s = m_sourceColor, d = m_destColor;
    // The graphic's own alpha scales both colours, so fading the graphic fades the whole strip
    // evenly.
    s.a *= a;
    d.a *= a;
    // Four pairs of corners from bottom to top make three bands. With ratios 0.4 and 0.6 on a
    // height of 100, the source colour is solid up to 40, blends into the destination colour
    // between 40 and 60, and the destination colour is solid above.
    const Vec2 corners[8] = {{x0, y0},
                             {x1, y0},
                             {x1, y0 + h * m_tintStartRatio},
                             {x0, y0 + h * m_tintStartRatio},
                             {x0, y0 + h * m_tintEndRatio},
                             {x1, y0 + h * m_tintEndRatio},
                             {x1, y0 + h},
                             {x0, y0 + h}};
    int first = -1;
    for (int i = 0; i < 8; ++i) {
        // Corners 0 to 3 bound the lower band and 4 to 7 the upper one; the blend comes from the
        // middle band's triangles, which join vertices of both colours.
        const int index = mesh.AddVertex({.position = corners[i], .color = i < 4 ? s : d});
        if (i == 0) first = index;
    }
    for (const auto& [a0, b0, c0] : {std::tuple{0, 1, 2}, {2, 3, 0}, {3, 2, 5}, {5, 4, 3}, {4, 5, 6}, {6, 7, 4}})
        mesh.AddTriangle(first + a0, first + b0, first + c0);
}

// ---- Balloons ----

void BalloonDogBalloonNode::PlayAnimation(const Ref<Skeleton>& skeleton, std::string_view animName, bool loop) {
    if (!skeleton) return;
    skeleton->ClearTracks();
    skeleton->Play(animName, loop);
    // The pose is reset after the switch so that nothing the previous clip moved stays behind, and
    // the zero advance then applies the new clip's first frame at once instead of leaving the
    // setup pose on show.
    skeleton->SetToSetupPose();
    skeleton->Advance(0);
}

void BalloonDogBalloonNode::ListenToBreaks() {
    // Each listener captures its own skeleton, so a finished break hides that balloon's burst and
    // leaves the others playing.
    for (const Ref<Skeleton>& skeleton : breakSkeletons)
        if (skeleton)
            skeleton->Completed().Add({this, [this, skeleton](TrackEntry&) { OnBreakAnimationComplete(skeleton); }});
}

void BalloonDogBalloonNode::OnStart() {
    // The base class plays no breaks on low devices, so there is nothing to listen to there.
    if (!DeviceU::IsLowDevice()) ListenToBreaks();
}

void BalloonDogBalloonNode::OnBreakAnimationComplete(Ref<Skeleton> skeleton) {
    if (skeleton) skeleton->node->SetActive(false);
}

// Balloons count from 1 while the list counts from 0. An index outside the list throws in at(), so
// callers keep i within 1 and the list's size. The node is switched on again because the end of
// its last break switched it off.
void BalloonDogBalloonNode::PlayBreak(int i, std::string_view animName) {
    const Ref<Skeleton>& skeleton = breakSkeletons.at(size_t(i - 1));
    if (!skeleton) return;
    skeleton->node->SetActive(true);
    PlayAnimation(skeleton, animName, false);
}

void BalloonDogBalloonNode::PlayBalloonOccurAnimation() {
    if (DeviceU::IsLowDevice()) {
        // Shows the last image, which is the one the idle method picks for a full set: with three
        // images, the image for three balloons.
        for (size_t i = 0; i < lowImages.size(); ++i) lowImages[i]->SetActive(i + 1 == lowImages.size());
        return;
    }
    if (!rootSkeleton) return;
    rootSkeleton->node->SetActive(true);
    PlayAnimation(rootSkeleton, BALLOON_OCCUR_ANIMATION, false);
}

void BalloonDogBalloonNode::PlayBalloonBreakAnimation(int indexFrom, int indexTo) {
    if (DeviceU::IsLowDevice()) return;
    // Both ends are included: 2 to 3 plays break2 and break3. The lower bound is part of the loop
    // condition, so a start below 1 plays nothing at all rather than skipping ahead to balloon 1.
    for (int i = indexFrom; i <= indexTo && i >= 1 && i <= int(breakSkeletons.size()); ++i)
        PlayBreak(i, Format("break{0}", i));
}

void BalloonDogBalloonNode::PlayBalloonIdleAnimation(int index, bool) {
    DisplayBalloonCount = index;
    if (DeviceU::IsLowDevice()) {
        // Image 0 stands for one balloon, so a count of 0 matches no image and hides them all.
        for (size_t i = 0; i < lowImages.size(); ++i) lowImages[i]->SetActive(int(i) == index - 1);
        return;
    }
    if (!rootSkeleton) return;
    rootSkeleton->node->SetActive(index >= 1);
    if (index >= 1) PlayAnimation(rootSkeleton, Format("idle{0}", index), true);
}

// This variant has no still images to fall back on: it listens and plays its skeletons whatever
// the device.
void BalloonDogBalloonNodeWithCross::OnStart() {
    ListenToBreaks();
    if (rootSkeleton) rootSkeleton->Completed().Add({this, &BalloonDogBalloonNodeWithCross::OnRootComplete});
}

void BalloonDogBalloonNodeWithCross::OnRootComplete(TrackEntry& entry) {
    // The occur and idle clips run on the same skeleton and report here too, so the name is
    // checked; otherwise the end of an idle2 pass would drop the display to one balloon. Passing
    // false starts idle1 instead of the cross clip again.
    if (entry.Name() == CROSS_ANIMATION_NAME) PlayBalloonIdleAnimation(1, false);
}

void BalloonDogBalloonNodeWithCross::PlayBalloonOccurAnimation() {
    if (!rootSkeleton) return;
    rootSkeleton->node->SetActive(true);
    PlayAnimation(rootSkeleton, BALLOON_OCCUR_ANIMATION, false);
}

void BalloonDogBalloonNodeWithCross::PlayBalloonBreakAnimation(int indexFrom, int indexTo) {
    for (int i = indexFrom; i <= indexTo && i >= 1 && i <= int(breakSkeletons.size()); ++i)
        PlayBreak(i, i == 1 ? (DisplayBalloonCount == 1 ? "break1" : "break4") : Format("break{0}", i));
}

void BalloonDogBalloonNodeWithCross::PlayBalloonIdleAnimation(int index, bool requireCross) {
    if (!rootSkeleton) return;
    // The cross clip leads into the single balloon's idle. DisplayBalloonCount keeps its old value
    // until that clip completes and OnRootComplete calls back with 1, so a break during the
    // crossing still sees the earlier count.
    if (index == 1 && requireCross) {
        rootSkeleton->node->SetActive(true);
        PlayAnimation(rootSkeleton, CROSS_ANIMATION_NAME, false);
        return;
    }
    DisplayBalloonCount = index;
    rootSkeleton->node->SetActive(index >= 1);
    if (index >= 1) PlayAnimation(rootSkeleton, Format("idle{0}", index), true);
}

// ---- The dog ----

void BalloonDogNode::Play(std::string_view name, bool loop, bool showShadow) {
    // The shadow is set on every change of clip; only the standing dog can ask for it, and the
    // other clips switch it off.
    if (shadow) shadow->SetActive(showShadow);
    skeleton->ClearTracks();
    skeleton->Play(name, loop);
    skeleton->SetToSetupPose();
    skeleton->Advance(0);
}

void BalloonDogNode::PlayDogStandAnimation(bool showShadow) { Play(DOG_STAND_ANIMATION, true, showShadow); }
void BalloonDogNode::PlayDogIdleAnimation() { Play(DOG_IDLE_ANIMATION, true, false); }
void BalloonDogNode::PlayDogRiseAnimation() { Play(DOG_RISE_ANIMATION, true, false); }
// The fall is the one clip played once; the others loop until another replaces them.
void BalloonDogNode::PlayDogFallDownAnimation() { Play(DOG_FALL_ANIMATION, false, false); }
void BalloonDogNode::PlayBalloonOccurAnimation() { balloons->PlayBalloonOccurAnimation(); }
void BalloonDogNode::PlayBalloonBreakAnimation(int indexFrom, int indexTo) {
    balloons->PlayBalloonBreakAnimation(indexFrom, indexTo);
}
void BalloonDogNode::PlayBalloonIdleAnimation(int index, bool requireCross) {
    balloons->PlayBalloonIdleAnimation(index, requireCross);
}

// ---- Leaves and scenery ----

std::string_view BalloonDogLeaveNode::LeaveOf(int stageIdx) {
    static constexpr std::string_view kLeaves[] = {"leave_3", "leave_1", "leave_2", "leave_4"};
    // The leaves repeat every four stages, starting at stage 2: stages 2 and 6 both get leave_3.
    // Stage 1 gives -1, and since % keeps the sign in C++, adding 4 before the second % turns it
    // into 3, which is leave_4, and keeps the index inside the array.
    return kLeaves[size_t(((stageIdx - 2) % 4 + 4) % 4)];
}

void BalloonDogLeaveNode::CalcLeaveDisplay(int stageIdx) {
    ResU::LoadSpriteFromNotAtlas(image, "BalloonDog_remote", LeaveOf(stageIdx), {}, true);
}

void BalloonDogBindNode::OnEnable() {
    // The flag pairs each registration with one removal, so enabling twice doesn't make the
    // scenery listen twice.
    if (!scrollView || bound) return;
    scrollView->OnValueChanged({this, &BalloonDogBindNode::OnScroll});
    bound = true;
}

void BalloonDogBindNode::OnDisable() {
    if (!scrollView || !bound) return;
    scrollView->onValueChanged.Remove({this, &BalloonDogBindNode::OnScroll});
    bound = false;
}

void BalloonDogBindNode::OnScroll(Vec2) {
    const Ref<Node> content = scrollView->Content();
    if (!content) return;
    const float viewport = scrollView->Viewport()->GetRect().Size().y;
    const float span = content->GetRect().Size().y - viewport;
    // The share lets the scenery use up its own extra height just as the list reaches its end.
    // With a viewport of 1000, content of 3000 and scenery of 1500, it is 500 / 2000 = 0.25, so
    // content moved by 800 moves the scenery by 200. Content that fits the viewport has no span to
    // divide by and takes 1, and the cap stops taller scenery from outrunning the list.
    const float share = span > 0 ? std::min((node->GetRect().Size().y - viewport) / span, 1.0f) : 1.0f;
    node->SetAnchoredPosition({node->AnchoredPosition().x, content->AnchoredPosition().y * share});
}

// ---- A stage of the road ----

void BalloonDogStageItem::OnStart() {
    rewardBoxBtn->OnClick({this, &BalloonDogStageItem::OnRewardBoxBtnClick});
    claimBtn->OnClick({this, &BalloonDogStageItem::OnClaimBtnClick});
}

int BalloonDogStageItem::Stage() const { return row ? row->Stage : -1; }

void BalloonDogStageItem::Fill(const BalloonDogVo* stageRow, BubbleCallback bubble, PopUpCallback popUp) {
    // The row is held by pointer, not copied, so it has to outlive its use here.
    row = stageRow;
    rewardBubble = std::move(bubble);
    rewardPopUp = std::move(popUp);
    Refresh();
}

void BalloonDogStageItem::Refresh() {
    if (!row) return;
    const int s = row->Stage;
    // Passed is judged by the stage the road last showed, not by the player's real stage, so a
    // stage won since then keeps its inactive look until the shown stage moves on. With 3 last
    // shown, stages 1 and 2 count as passed.
    const bool passed = s < ActivityMgr::GetLastShownStageIdx();
    const bool claimed = PlayerData::GetActivityData().IsBalloonDogRewardClaimed(s);
    RefreshRewardIcon();
    activeLevelBg->node->SetActive(passed);
    activeLevelBg->SetFillAmount(passed ? 1 : 0);
    tick->SetActive(claimed);
    // A claim animation stopped early can leave the tick at any scale from 0 up, so the full size
    // is set again. The claim button's position below is restored for the same reason.
    if (claimed) tick->SetLocalScale(1);
    claimBtn->node->SetActive(passed && !claimed);
    claimBtn->node->SetAnchoredPosition({CLAIM_ANCHOR_END_X, claimBtn->node->AnchoredPosition().y});
    // The label counts levels from the start of the road, not within the stage: stages of 3, 5 and
    // 7 levels show 3, 8 and 15.
    int levels = 0;
    for (const BalloonDogVo* stage : ActivityMgr::GetBalloonDogStageList(PlayerData::GetActivityData().BalloonDogType))
        if (stage->Stage <= s) levels += stage->Level;
    levelText->SetTextStr(NumberU::GetPlainStr(levels));
    if (activeLevelText) activeLevelText->SetTextStr(NumberU::GetPlainStr(levels));
}

void BalloonDogStageItem::RefreshRewardIcon() {
    if (!row) return;
    const int stages = int(ActivityMgr::GetBalloonDogStageList(PlayerData::GetActivityData().BalloonDogType).size());
    // The stage whose number equals the list's size is the last and shows the final box; of 10
    // stages, 1 to 9 use the normal one. Only the normal box has its sprite loaded below.
    const bool normal = row->Stage < stages;
    normalBox->SetActive(normal);
    finalBox->SetActive(!normal);
    if (!normal || row->ChestIcon.empty()) return;
    const bool claimed = PlayerData::GetActivityData().IsBalloonDogRewardClaimed(row->Stage);
    // A claimed chest takes the icon whose name has "_2" added.
    ResU::LoadSpriteFromNotAtlas(rewardBoxImage, "RewardBox_Icon", claimed ? row->ChestIcon + "_2" : row->ChestIcon, {},
                                 true);
}

bool BalloonDogStageItem::IsClaimedButtonActive() const { return claimBtn->node->ActiveSelf(); }

void BalloonDogStageItem::KillTweens() {
    // Running tweens are stopped before new ones start, or two of them would write the same button
    // position or scale.
    for (const Tween& tween : tweens) tween.Kill();
    tweens.clear();
}

void BalloonDogStageItem::PlayActiveAnimation() {
    KillTweens();
    claimBtn->node->SetActive(true);
    // The button starts from its outer position whatever Refresh left, because Refresh places it
    // at the end of this slide.
    claimBtn->node->SetAnchoredPosition({CLAIM_ANCHOR_START_X, claimBtn->node->AnchoredPosition().y});
    tweens.push_back(
        Tween::AnchoredMoveX(claimBtn->node, CLAIM_ANCHOR_END_X, CLAIM_ANIMATION_DURATION).SetEase(Ease::OutBack));
    activeLevelBg->node->SetActive(true);
    activeLevelBg->SetFillAmount(0);
    tweens.push_back(Tween::Float(0, 1, ACTIVE_FILL_AMOUNT_ANIMATION_DURATION,
                                  {activeLevelBg, [bg = activeLevelBg](float v) { bg->SetFillAmount(v); }})
                         .SetTarget(activeLevelBg->node));
    if (!activeEffect) return;
    activeEffect->SetActive(true);
    // The delay belongs to the effect's node, which lets OnRecycle cancel it through that node.
    Delay(activeEffect, 0.5f, {activeEffect, [effect = activeEffect] { effect->SetActive(false); }});
}

void BalloonDogStageItem::OnClaimBtnClick() {
    // The animation runs only for an accepted claim. ActivityMgr refuses a stage not yet passed, a
    // chest already claimed or a run in another state, and by the time it returns true the claim
    // is saved, so stopping the animation loses no reward.
    if (row && ActivityMgr::ClaimBalloonDogReward(row->Id)) PlayClaimRewardAnimation();
}

void BalloonDogStageItem::PlayClaimRewardAnimation() {
    KillTweens();
    claimBtn->node->SetActive(true);
    claimBtn->node->SetAnchoredPosition({CLAIM_ANCHOR_END_X, claimBtn->node->AnchoredPosition().y});
    // The button slides back but stays active; the next Refresh hides it. A second click on the
    // way finds the chest claimed and is refused.
    tweens.push_back(Tween::AnchoredMoveX(claimBtn->node, CLAIM_ANCHOR_START_X, CLAIM_ANIMATION_DURATION));
    tick->SetActive(true);
    tick->SetLocalScale(0);
    // The tick stays at scale 0 for a third of a second before it grows, so it follows the start
    // of the button's slide.
    tweens.push_back(Tween::Scale(tick, 1, TICK_ANIMATION_DURATION).SetDelay(1.0f / 3));
    AudioMgr::PlaySound("MainScene/Prop_Hit3");
    if (row && !row->Reward.empty() && rewardPopUp) {
        // The text is copied because the item may be filled with another row before the delay
        // ends, while the pop-up has to show the reward just claimed.
        const std::string reward = row->Reward;
        Delay(node, 0.3f, {this, [this, reward] { rewardPopUp(reward, normalBox->Position()); }});
    }
    // The claim flag is already set here, so this swaps the chest to its claimed icon.
    RefreshRewardIcon();
}

void BalloonDogStageItem::OnRewardBoxBtnClick() {
    if (!row) return;
    const Ref<Node> target = normalBox->ActiveSelf() ? rewardBoxImage->node : finalBox;
    const Ref<Camera> camera = UIMgr::Instance() ? UIMgr::Instance()->uiCamera : nullptr;
    // A chest in the upper half of the screen gets its bubble anchored near its bottom edge, one
    // in the lower half near its top edge, which leaves the bubble room on screen. Without a
    // camera the chest counts as lower.
    const bool upper = camera && camera->WorldToScreenPoint(target->Position()).y > float(Display::Height()) / 2;
    const Vec2 size = target->GetRect().Size(), pivot = target->Pivot();
    // The point is relative to the pivot: centred across, and 60 inside the chosen edge. For a
    // chest 200 high with its pivot in the middle, y is 60 - 100 = -40 in the upper half and -60 +
    // 100 = 40 in the lower.
    const Vec3 local = upper ? Vec3(size.x * (0.5f - pivot.x), 60 + size.y * (0 - pivot.y), 0)
                             : Vec3(size.x * (0.5f - pivot.x), -60 + size.y * (1 - pivot.y), 0);
    rewardBubble(target->TransformPoint(local), row->Reward, upper ? DirectionType::LeftDown : DirectionType::LeftUp,
                 rewardBoxBtn->node);
}

void BalloonDogStageItem::OnRecycle() {
    if (activeEffect) {
        activeEffect->SetActive(false);
        // A switch-off still pending would otherwise hit the effect after the item has been reused
        // for another stage.
        CancelDelays(activeEffect);
    }
    // Tweens left running would go on moving the button and tick of the next stage shown here; the
    // Refresh in Fill then restores their resting values.
    KillTweens();
}
