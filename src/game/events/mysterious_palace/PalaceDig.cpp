// A dig shown: the pick's swing and the blocks breaking, the gems dug free flying into their slots, and, when the
// stage is done, its change: the plate rolls aside, the view goes through the wall, the reward box drops onto the
// reward row, and the next board slides in, or after the last stage every reward left is claimed and shown. The
// state is final before this starts; only the claim after the last stage is made here.
#include "engine/core/Math.h"
#include "engine/particles/Particles.h"
#include "engine/render/Image.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/events/mysterious_palace/PalaceStage.h"
#include "game/events/mysterious_palace/PalaceWindows.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>

namespace {

// Plays a dig as one coroutine over a state that has already changed. DoBlockUnlockAnimation takes
// the gem flags and the stage index from before and after the change and hands them to
// CheckBlockAnimation, which waits for fixed times or for the lengths its helpers return. The
// helpers start tweens and return at once, so it is the waits in the routine that keep the steps
// in order. A dig that leaves the stage unfinished ends once its gems have flown. A finished stage
// goes on to the wall, the box and the next board, with the input mask held by BlockerGuard.
constexpr float kFrame = 1.f / 60;
// Must match the sequence in PlayItemFlyAnimation: 25 frames of growing and 38 of flying are 63
// frames, and 63 / 60 = 1.05 seconds. If it were shorter, the routine would go on while the last
// gem is still in the air.
constexpr float kFlight = 1.05f;

int DigStageCount() { return ActivityMgr::GetMPMaxStageCount(); }

// The input stays blocked through a stage's change and is given back however the routine ends, a stage whose gems
// had no place included, unless the end hands it on to the card packs' window.
struct BlockerGuard {
    Ref<MysteriousPalaceMainAlert> window;
    bool held = false;
    void Hold() {
        held = true;
        if (window) window->SetMaskActive(true);
    }
    // Clears the flag without touching the mask, so from here on someone else has to lower it: the
    // callback of the card packs' window, or the SetMaskActive(false) that follows the call.
    void HandOn() { held = false; }
    ~BlockerGuard() {
        if (held && window) window->SetMaskActive(false);
    }
};

}

// A quadratic Bezier curve whose bend point lies a fifth of the way along x and, in y, on the far
// side of the start from the end, so the gem first backs away and then swoops in. From (0, 0) to
// (100, 200) the bend is (20, -60), and at t = 0.5 the point is (35, 20). At t = 0 and t = 1 it
// gives exactly start and end.
Vec3 PalaceLook::FlightPoint(Vec3 start, Vec3 end, float t) {
    const Vec3 bend(start.x + 0.2f * (end.x - start.x), start.y + 0.3f * (start.y - end.y), start.z);
    return (1 - t) * (1 - t) * start + 2 * t * (1 - t) * bend + t * t * end;
}

// Both "before" values have to be read ahead of CheckStartMPNextStage, which may move MPStage on.
// The routine gets them as plain numbers, because by the time it runs on, the player data
// describes the new stage. The caller took originFlag before it unlocked the blocks.
void MysteriousPalaceMainAlert::DoBlockUnlockAnimation(int x, int y, int64_t originFlag) {
    const int64_t current = GetItemUnlockFlag();
    const int originStage = PlayerData::GetActivityData().MPStage;
    ActivityMgr::CheckStartMPNextStage();
    const int curStage = PlayerData::GetActivityData().MPStage;
    StartRoutine(CheckBlockAnimation(x, y, originFlag, current, originStage, curStage));
}

Routine MysteriousPalaceMainAlert::CheckBlockAnimation(int x, int y, int64_t originFlag, int64_t currentFlag,
                                                       int originStageIndex, int curStageIndex) {
    const MysteriousPalaceStageConfig* stage = ActivityMgr::GetMPStageConfig(originStageIndex);
    if (!stage) co_return;
    // CheckStartMPNextStage moved the stage on exactly when the index grew, for example from 2 to
    // 3. This one flag decides whether the routine stops after the gems or plays the whole change.
    const bool complete = originStageIndex < curStageIndex;
    // The guard does nothing until Hold is called, so the short dig that ends early leaves the
    // mask as it found it.
    BlockerGuard blocker{Ref<MysteriousPalaceMainAlert>(this)};
    if (complete) {
        // The next wall is asked for at the very start, since it arrives through a callback and
        // has to be in m_nextWallNode by step 16. After the last stage the index equals the stage
        // count; if no prefab has that number, LoadWallNode returns without loading. The small
        // scale and the dim mask are where the passage of step 9 starts from.
        LoadWallNode(false, curStageIndex, m_wallBackContainer);
        m_wallBackContainer->SetLocalScale(0.6f);
        SetImageAlpha(m_wallBackMask, 0.7f);
        m_revealAllNode->SetActive(false);
        blocker.Hold();
    }
    // 2. The dig itself.
    if (x != -1 && y != -1) {
        // A dig of a single block: the pick swings for 12 frames before the block breaks, so the
        // break falls on the blow. The pair -1, -1 comes from the reveal-all button and goes to
        // the other branch, which has no swing.
        m_curBoardNode->PlayPickingAnimation(x, y);
        co_await Seconds(12 * kFrame);
        m_curBoardNode->PlayBlockBreakAnimation(x, y, true);
    } else {
        m_curBoardNode->PlayAllBlockBreakAnimation();
    }
    co_await Seconds(18 * kFrame);
    // 3.
    if (complete) m_curBoardNode->PlayPickNodeInAnimation();
    co_await Seconds(6 * kFrame);
    // 4. The gems dug free fly to the wall. A stage whose gems had no place frees none and still changes.
    if (currentFlag != originFlag) {
        // Keeps the bits set now that were not set before. With 0101 before and 0111 after, freed
        // is 0010 and only gem 1 flies. The unsigned types make the shift below a plain logical
        // one even if the top bit is set.
        const uint64_t freed = uint64_t(currentFlag) & ~uint64_t(originFlag);
        const int items = int(stage->Items().size());
        for (int i = 0; i < items; ++i) {
            if (!((freed >> (unsigned(i) % 64)) & 1)) continue;
            // The wait stands before each flight, so the gems start 4 frames apart. The wait after
            // the loop then covers the flight of the last one: with three gems that is 3 * 4 / 60
            // + 1.05 = 1.25 seconds in all.
            co_await Seconds(4 * kFrame);
            PlayItemFlyAnimation(i);
        }
        co_await Seconds(kFlight);
    } else if (!complete) {
        co_return;
    }
    // 5.
    if (!complete) co_return;
    // 6. What is left of the board breaks; the board dims.
    m_curBoardNode->PlayAllBlockBreakAnimation();
    if (m_boardMask) Track(Tween::Fade(m_boardMask, 0.3f, 1));
    co_await Seconds(1.1f);
    // 7. The plate shakes,
    AudioMgr::PlaySound("MainScene/Mine_Door_open");
    // The shake reports its own length, and the routine waits for that before the plate rolls.
    // Without a wall the step takes no time.
    if (m_curWallNode) co_await Seconds(m_curWallNode->PlayPlateShakeAnimation());
    // 8. and rolls aside.
    if (m_curWallNode) m_curWallNode->PlayPlateRotateQuitAnimation();
    co_await Seconds(6 * 0.15f);
    // 9. Through the passage.
    AudioMgr::PlaySound("MainScene/Mine_Track_In");
    // The wall gives the length of the passage; the fixed number stands in when there is no wall,
    // so that the tweens and waits below still have a length.
    float d = m_curWallNode ? m_curWallNode->PlayWallScaleOutAnimation() : 2.85f;
    if (m_wallBackMask && m_wallBackContainer) {
        Track(Tween::Fade(m_wallBackMask, 0.3f, d));
        // The three parts add up to d: 0.3 + (d - 0.6) + 0.3. The wall behind shrinks a little
        // from 0.6 to 0.57, grows to 0.81 and settles at 0.8, the scale from which step 15 goes
        // on. A change to d has to leave it above 0.6, or the middle part has no time.
        Track(Tween::Sequence()
                  .Append(Tween::Scale(m_wallBackContainer, m_wallBackContainer->LocalScale().x - 0.03f, 0.3f)
                              .SetEase(Ease::InOutSine))
                  .Append(Tween::Scale(m_wallBackContainer, 0.81f, d - 0.6f).SetEase(Ease::InOutCubic))
                  .Append(Tween::Scale(m_wallBackContainer, 0.8f, 0.3f).SetEase(Ease::InOutSine))
                  .SetTarget(m_wallBackContainer));
    }
    // Stage indices start at 0, so with five stages an index of 5 means that stage 4 was the last
    // and there is no next board to bring in.
    const bool last = curStageIndex >= DigStageCount();
    if (!last) {
        co_await Seconds(d);
    } else {
        // The passage still takes d seconds in total, but is split: the board leaves in the first
        // 0.75 and the completion texts come in during the rest. With d = 2.85 the second wait is
        // 2.1 seconds.
        d -= 0.75f;
        PlayCurrentBoardOutAnimation(0.75f);
        co_await Seconds(0.75f);
        // 10.
        PlayAbsolutelyCompleteAnimation(0.75f);
        co_await Seconds(d);
    }
    // 11. The box drops onto the row.
    d = PlayRewardBoxDropAnimation(originStageIndex);
    if (m_curWallNode) m_curWallNode->PlayRewardShadowFadeOutAnimation();
    co_await Seconds(d);
    AudioMgr::PlaySound("MainScene/Mine_Unlock_Box");
    PlayRewardBoxActiveEffect(originStageIndex);
    // Both twins of the row's node are redrawn, and only now, when the copy of the box has landed.
    // MPStage is already past this stage, so Fill gets it as reached.
    RefreshSingleRewardNode(false, originStageIndex);
    RefreshSingleRewardNode(true, originStageIndex);
    if (last) {
        // 12. The last stage: every reward left is claimed and shown, stage by stage.
        for (const Ref<MysteriousPalaceRewardNode>& outer : m_outsideRewardNodeList) outer->PlayActiveEffectScaleOut();
        co_await Seconds(12 * kFrame);
        RewardConfigSet merged;
        // Bit s of the result stands for stage s, and merged collects the rewards for the card
        // packs' window below. Stages claimed earlier by a tap are not meant to be shown again, so
        // the loop skips those whose bit is clear.
        const uint64_t claimed = uint64_t(ActivityMgr::ClaimMPAllReward(merged));
        // 13.
        for (int s = 0; s < int(m_outsideRewardNodeList.size()); ++s) {
            if (!((claimed >> (unsigned(s) % 64)) & 1)) continue;
            PlayRewardBoxActiveEffect(s);
            const MysteriousPalaceStageConfig* claimedStage = ActivityMgr::GetMPStageConfig(s);
            // The last argument is false because the mask is already held here; with true, the
            // pop-up would lower it when it finished, in the middle of this loop. The result is a
            // third of a second per reward, so three rewards wait about 1 + 0.2 seconds before the
            // next stage.
            const float seconds = ShowRewardPopUp(s, claimedStage ? claimedStage->Reward() : RewardConfigSet{}, false);
            co_await Seconds(seconds + 0.2f);
        }
        const Ref<MysteriousPalaceMainAlert> self(this);
        if (const Ref<CardMgr> cards = CardMgr::Instance()) {
            // The mask stays up while the card packs' window is open, and its callback lowers it.
            // If there is no CardMgr the guard is still held, and its destructor lowers the mask
            // at the co_return.
            blocker.HandOn();
            cards->ShowOpenCardPackAlert(merged, 1, Unowned([self] {
                                             if (self) self->SetMaskActive(false);
                                         }),
                                         true);
        }
        RefreshRevealAllNode();
        co_return;
    }
    co_await Seconds(12 * kFrame);
    // 15. The next board slides in under the next wall.
    d = 2;
    PlayCurrentBoardOutAnimation(0.75f);
    AudioMgr::PlaySound("MainScene/Mine_Track_In");
    if (m_curWallNode) m_curWallNode->PlayRewardTableOutAnimation(d);
    if (m_wallBackMask) Track(Tween::Fade(m_wallBackMask, 0, d));
    if (m_wallBackContainer)
        Track(Tween::Sequence()
                  .Append(Tween::Scale(m_wallBackContainer, m_wallBackContainer->LocalScale().x - 0.01f, 0.2f)
                              .SetEase(Ease::InOutSine))
                  .Append(Tween::Scale(m_wallBackContainer, 1.01f, d - 0.4f).SetEase(Ease::InOutCubic))
                  .Append(Tween::Scale(m_wallBackContainer, 1, 0.2f).SetEase(Ease::InOutSine))
                  .SetTarget(m_wallBackContainer));
    PlayCurrentRewardNodeMoveAnimation(curStageIndex, 0.75f);
    PlayProgressBarMoveAnimation(curStageIndex, 0.75f);
    if (m_boardMask) Track(Tween::Fade(m_boardMask, 0, 0.75f));
    if (m_nextBoardNode) {
        // Sizes and fills the spare board, which reads MPStage and so shows the new stage. Its
        // position is left alone, because PlayNextBoardInAnimation sets the starting place itself.
        // The old board is not refreshed here, or it would show the new stage while sliding out.
        RefreshBoard(m_nextBoardNode, true, false);
        m_nextBoardNode->RefreshPickCount();
        m_nextBoardNode->RefreshAddBtnDisplay();
        m_nextBoardNode->PreparePickNodeOutAnimation();
        PlayNextBoardInAnimation(0.75f);
    }
    co_await Seconds(d);
    // 16. The next wall and board take the places of the old.
    if (!m_nextWallNode || !m_wallFrontContainer || !m_curBoardNode || !m_nextBoardNode) {
        // Reached, for one, when the next wall has not loaded. Nothing is lost by closing: the
        // stage has already moved on, and a window opened again builds itself from MPStage. The
        // guard lets go first, so that its destructor does not touch the mask of a closed window.
        blocker.HandOn();
        SetMaskActive(false);
        UIMgr::Instance()->CloseAlert(this);
        co_return;
    }
    Destroy(m_curWallNode->node);
    // m_nextWallNode has to be emptied after the move, since step 16 takes a value there as proof
    // that the wall of the coming stage has loaded.
    m_curWallNode = m_nextWallNode;
    m_nextWallNode = nullptr;
    m_curWallNode->node->SetParent(m_wallFrontContainer, true);
    m_curBoardNode->node->SetActive(false);
    // The two boards take turns: the one just hidden becomes the spare that the next change fills
    // and slides in.
    std::swap(m_curBoardNode, m_nextBoardNode);
    co_await Seconds(m_curBoardNode->PlayPickNodeOutAnimation());
    // 17.
    blocker.HandOn();
    SetMaskActive(false);
    RefreshRevealAllNode();
}

// Flies a copy of the gem, not the gem itself, since the copy has to leave the board and move in
// m_animationContainer's space. The original is hidden as soon as the copy stands in its place.
// The caller does not wait here, so several gems can be in flight together.
float MysteriousPalaceMainAlert::PlayItemFlyAnimation(int index) {
    AudioMgr::PlaySound("MainScene/Mine_Jewel_Appear");
    const Ref<MysteriousPalaceGemNode> gem = m_curBoardNode->GetGemNode(index);
    if (!gem) return kFlight;
    const Ref<MysteriousPalaceGemNode> copy = Instantiate(gem, m_animationContainer);
    copy->node->SetPosition(gem->node->Position());
    copy->node->SetLocalScale(gem->node->LocalScale());
    copy->CopyFrom(*gem);
    gem->node->SetActive(false);
    copy->SetFlyShadowActive(true);
    copy->SetPlaceShadowActive(false);
    copy->UpdateFlyShadow();
    // The wall is taken once and captured, so the gem lands in the wall it set out for, even if
    // m_curWallNode has changed by then.
    const Ref<MysteriousPalaceWallNode> wall = m_curWallNode;
    const Vec3 start = copy->node->LocalPosition();
    // The slot's position is turned into the container's local space, because the flight moves the
    // copy's local position. With no wall the gem shrinks to nothing at the container's origin.
    const Vec3 end = wall ? m_animationContainer->InverseTransformPoint(wall->GetGemPosition(index)) : Vec3(0);
    const float endScale = wall ? wall->GetGemScale(index) : 0;
    const Ref<Node> picture = copy->GetGemTransform();
    // The landing sits in OnKill, so it also happens when the window closes in mid-flight and
    // kills its tracked tweens: the gem is put into the wall and the copy is destroyed either way.
    Track(Tween::Sequence()
              .Append(Tween::Scale(picture, 1.7f, 25 * kFrame).SetEase(Ease::OutBounce))
              .AppendCallback({copy, [] { AudioMgr::PlaySound("MainScene/Mine_Jewel_Fly"); }})
              .Append(Tween::Float(0, 1, 38 * kFrame,
                                   {copy,
                                    [copy, start, end](float t) {
                                        copy->node->SetLocalPosition(PalaceLook::FlightPoint(start, end, t));
                                    }})
                          .SetEase(Ease::InCubic))
              .Join(Tween::Scale(picture, endScale, 38 * kFrame).SetEase(Ease::InCubic))
              .OnUpdate({copy, [copy] { copy->UpdateFlyShadow(); }})
              .OnKill(Unowned([copy, wall, index] {
                  AudioMgr::PlaySound("MainScene/Mine_Jewel_Inlay");
                  if (wall) {
                      wall->SetGemActive(index, true);
                      wall->PlayGemActiveEffect(index);
                  }
                  if (copy) Destroy(copy->node);
              }))
              .SetTarget(copy->node));
    return kFlight;
}

float MysteriousPalaceMainAlert::PlayRewardBoxDropAnimation(int stageIndex) {
    // A length of 0 tells the caller that there is nothing to wait for.
    if (!m_curWallNode || !m_curWallNode->GetRewardBox()) return 0;
    const Ref<Node> box = m_curWallNode->GetRewardBox();
    const Ref<Node> copy = Instantiate(box, m_animationContainer);
    copy->SetPosition(box->Position());
    copy->SetLocalScale(box->LocalScale());
    box->SetActive(false);
    const int n = int(m_outsideRewardNodeList.size());
    // The stage index is clamped to the row, so the box lands on an existing node. The row and the
    // container have different parents, hence the change into local space.
    const Vec3 target =
        n > 0 ? m_animationContainer->InverseTransformPoint(
                    m_outsideRewardNodeList[size_t(std::clamp(stageIndex, 0, n - 1))]->GetRewardBoxPosition())
              : Vec3(0);
    constexpr float seconds = 43 * kFrame;
    Tween jump = Tween::LocalJump(copy, target, 600, 1, seconds);
    // An empty curve leaves the jump with its default easing; an empty scale curve below keeps the
    // copy at scale 1.
    if (!m_rewardDropMoveCurve.Empty()) jump.SetEase(m_rewardDropMoveCurve);
    const Curve scaleCurve = m_rewardDropScaleCurve;
    Track(Tween::Sequence()
              .Append(jump)
              .Join(Tween::Float(0, 1, seconds,
                                 {copy,
                                  [copy, scaleCurve](float t) {
                                      copy->SetLocalScale(scaleCurve.Empty() ? 1 : scaleCurve.Evaluate(t));
                                  }}))
              .OnKill(Unowned([copy] {
                  if (copy) Destroy(copy);
              }))
              .SetTarget(copy));
    return seconds;
}

// Both texts are switched on, but only the lower one grows from 0. The state it ends in is the one
// RefreshCompleteText sets when the window opens with the stages already done.
void MysteriousPalaceMainAlert::PlayAbsolutelyCompleteAnimation(float duration) {
    AudioMgr::PlaySound("MainScene/Aireworks");
    for (const Ref<Node>& text : {m_txtCompleteUpTrans, m_txtCompleteDownTrans})
        if (text) text->SetActive(true);
    if (m_txtCompleteDownTrans) {
        m_txtCompleteDownTrans->SetLocalScale(0);
        Track(Tween::Scale(m_txtCompleteDownTrans, 1, duration).SetEase(Ease::OutBack));
    }
    if (m_fireworkEffect) {
        m_fireworkEffect->node->SetActive(true);
        m_fireworkEffect->Play();
    }
}

// Aims at the resting place less the height of the background, not at the current place less that
// height, so the goal is the same wherever the board stands. With a rest of 75 and a height of 900
// it goes to -825.
void MysteriousPalaceMainAlert::PlayCurrentBoardOutAnimation(float duration) {
    if (!m_curBoardNode) return;
    const float rest = GetBoardShouldPlacePosition(m_curBoardNode).y;
    Track(Tween::AnchoredMoveY(m_curBoardNode->node, rest - m_boardBgTrans->Size().y, duration));
}

// The counterpart of the move out: the board is first put one background height above its resting
// place and then comes down to it, so the two boards seem to travel together.
void MysteriousPalaceMainAlert::PlayNextBoardInAnimation(float duration) {
    if (!m_nextBoardNode) return;
    const Vec2 rest = GetBoardShouldPlacePosition(m_nextBoardNode);
    m_nextBoardNode->node->SetAnchoredPosition(rest + Vec2(0, m_boardBgTrans->Size().y));
    Track(Tween::AnchoredMoveY(m_nextBoardNode->node, rest.y, duration));
}

// The target is clamped, so an index past the row leaves the marker on the last node. At each
// update the masked twins are set back onto the outer nodes, which keeps the two rows in line
// while the marker moves.
void MysteriousPalaceMainAlert::PlayCurrentRewardNodeMoveAnimation(int targetStageIndex, float duration) {
    const int n = int(m_outsideRewardNodeList.size());
    if (n < 1) return;
    const float x = RewardNodeX(std::clamp(targetStageIndex, 0, n - 1));
    Track(Tween::MoveX(m_currentRewardNode, x, duration)
              .OnUpdate(
                  {this, [this] {
                       for (size_t i = 0; i < m_maskedRewardNodeList.size() && i < m_outsideRewardNodeList.size(); ++i)
                           m_maskedRewardNodeList[i]->node->SetPosition(m_outsideRewardNodeList[i]->node->Position());
                   }}));
}

void MysteriousPalaceMainAlert::PlayProgressBarMoveAnimation(int targetStageIndex, float duration) {
    // Uses the same share as RefreshProgressBar, so the width the tween ends on is the one a plain
    // refresh would set.
    const float to = m_progressBarContainer->Size().x * PalaceLook::BarShare(targetStageIndex, DigStageCount());
    const Ref<Node> bar = m_progressBar;
    Tween::Float(bar->Size().x, to, duration, {bar, [bar](float width) { bar->SetWidth(width); }}).SetTarget(bar);
}
