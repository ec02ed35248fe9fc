/*
 * Ties four moles to the hit points: mole i is up when i is at least 4 minus showHp, so they go
 * down from index 0 and come back in the reverse order. Attacked and RefreshAfterStep move the
 * number down and up, and each then starts a routine that is handed the new number and works out
 * its mole from it. The step stored in atkStep decides whether a move lets a mole return. The two
 * isPlaying flags hold back taps, and the one for going down also holds back recovery.
 */
#include "game/level/elements/large/mole/Mole.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "game/core/ObserverMgr.h"
#include "game/core/RandomU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/level/board/FxPool.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/LevelSceneMgr.h"

FIELDS(Mole, OPTIONAL(clickAnimator).Clips("CurtainClickClip"));

namespace {
constexpr std::string_view kDirt = "Mole/MoleDirtBlockParticle";
constexpr std::string_view kFrameBreak = "Mole/MoleFrameBreakParticle";
constexpr std::string_view kSmoke = "Mole/MoleSmokeParticle";

// Keeps any hit point sum within 0 to 3, so the lists can be indexed with the result.
int ClampMole(int index) { return std::min(std::max(index, 0), Mole::kMoles - 1); }
} // namespace

void Mole::OnCreate() {
    LargeSprite::OnCreate();
    for (int index = 0; index < kMoles; ++index) {
        const Ref<Node> found = node->Find(Format("moles/mole{0}", index));
        moleTransforms.push_back(found);
        // A missing mole still gets an empty entry, so both lists have four entries and share
        // their indices.
        skeletons.push_back(found ? found->GetComponentInChildren<Skeleton>(true) : Ref<Skeleton>{});
    }
}

void Mole::OnEnable() {
    LargeSprite::OnEnable();
    // All moles are shown again, as an earlier use may have ended with some hidden or with a flag
    // still set.
    Reset();
    IdleTheMolesUp();
}

void Mole::Reset() {
    isPlayingDownAnim = isPlayingUpAnim = false;
    for (int index = 0; index < kMoles; ++index) ShowMole(index, true);
}

void Mole::ShowMole(int index, bool shown) {
    if (index >= 0 && index < int(moleTransforms.size()) && moleTransforms[index])
        moleTransforms[index]->SetActive(shown);
}

bool Mole::IsMoleUp(int index) const {
    return index >= 0 && index < int(moleTransforms.size()) && moleTransforms[index] &&
           moleTransforms[index]->ActiveSelf();
}

void Mole::IdleTheMolesUp(bool tapped) {
    // With showHp 3 the loop covers moles 1 to 3; with 0 it covers none.
    for (int index = kMoles - showHp(); index < kMoles; ++index) PlayMoleIdleAnim(index, tapped);
}

void Mole::PlayMoleIdleAnim(int index, bool tapped) {
    const Ref<Skeleton>& skeleton = skeletons[ClampMole(index)];
    if (!skeleton) return;
    // Comes after the skeleton test, so a mole without a skeleton takes no number from the stream.
    if (!tapped) RandomU::KeepPlace();
    // Each mole starts its idle somewhere else, so that they do not move together.
    const int r = VisualRandom::Range(0, 121);
    const TrackEntryPtr entry = skeleton->Play("idle", true);
    // A start of 60 gives 1 second and 61 gives 321/60, or 5.35 seconds, so no idle begins between
    // those two times.
    if (entry) entry->SetTrackTime((r < 61 ? r : r + 260) / 60.0f, true);
}

void Mole::SetHp(int value) {
    StoreShowHp(value);
    StoreHp(value);
    // A value of 3 hides mole 0 alone. This only sets the picture: no routine runs and the goal is
    // left as it is.
    for (int index = 0; index < kMoles; ++index) ShowMole(index, index >= kMoles - value);
}

void Mole::SideAttacked(int atkedElementIndex, int matchColorType) {
    if (IsCanbeAttackState()) LargeSprite::SideAttacked(atkedElementIndex, matchColorType);
}

void Mole::Attacked(int atkedElementIndex, bool isSpecial, float delay, bool attackGroundAndAppend, bool isMatched) {
    if (!IsCanbeAttackState()) return;
    // Read before the base class handles the hit, so that the break effect and the energy notice
    // both use the place where the frame stood when it was struck.
    const Vec3 where = node->Position();
    LargeSprite::Attacked(atkedElementIndex, isSpecial, delay, attackGroundAndAppend, isMatched);
    // Marks this move as one with a hit, which keeps RefreshAfterStep from raising a mole in it.
    atkStep = LevelSceneMgr::usedStep;
    if (showHp() > 0) {
        // Counted even past the target, as a mole coming back takes its unit away again.
        Collected();
        StartRoutine(PlayMoleDownAnim(showHp()));
    } else {
        FxPool::PlayAt(FxPool::Instance()->GetLargeParticlePool(kFrameBreak), where);
        AudioMgr::PlaySound("LevelScene/SFX_Elements_Mole_break");
    }
    ObserverMgr::notifyObserver("Rescue_Element_Energy", 1, where);
}

void Mole::Smoke(int index) {
    if (const Ref<Node>& mole = moleTransforms[index])
        FxPool::PlayAt(FxPool::Instance()->GetLargeParticlePool(kSmoke), mole->Position() + Vec3(0, 0.06f, 0));
}

Routine Mole::PlayMoleDownAnim(int hitPoints) {
    // The object may be pooled and used again while the routine waits. A changed returnToPoolTimes
    // shows that, and gone is asked after every wait before anything is touched.
    const int life = returnToPoolTimes;
    const auto gone = [this, life] { return returnToPoolTimes != life || showHp() <= 0; };
    if (clickAnimator) clickAnimator->Play("CurtainClickClip");
    co_await NextFrame(8);
    if (gone()) co_return;
    isPlayingDownAnim = true;
    // The number is the one left after the hit: 3 gives mole 0 and 1 gives mole 2. It is passed by
    // value, so a second hit during the wait does not change which mole this run lowers.
    const int index = ClampMole(3 - hitPoints);
    ShowMole(index, true);
    AudioMgr::PlaySound("LevelScene/SFX_Elements_Mole_Disappear");
    // Stays 0 without a skeleton, and the mole is then hidden without a further wait for a clip.
    float down = 0;
    if (const Ref<Skeleton>& skeleton = skeletons[index]) {
        skeleton->Play("Down");
        down = skeleton->Duration("Down");
    }
    co_await NextFrame(6);
    if (gone()) co_return;
    Smoke(index);
    co_await Seconds(down);
    // Leaving here or at the check before it keeps isPlayingDownAnim set; Reset clears it when the
    // object is enabled again.
    if (gone()) co_return;
    isPlayingDownAnim = false;
    ShowMole(index, false);
}

void Mole::RefreshAfterStep(bool, bool) {
    if (isPlayingDownAnim || Hp() < 1) return;
    const int step = LevelSceneMgr::usedStep;
    // Hit during this move, or already seen through another of its cells.
    if (atkStep == step) return;
    // Stored before the test for full hit points, so a full frame is also handled once per move.
    // With atkStep 5 and usedStep 6, the first call raises one mole and later calls in step 6
    // return.
    atkStep = step;
    if (showHp() >= GetMaxHp()) return;
    StoreShowHp(showHp() + 1);
    StoreHp(Hp() + 1);
    RecoverRefreshGoal();
    // Uses the number already raised: going from 3 to 4 gives index 0, the same mole that the hit
    // from 4 to 3 sent down.
    StartRoutine(PlayMoleUpAnim(showHp()));
}

void Mole::RecoverRefreshGoal() {
    // Only a goal that counted the mole going down takes it back.
    const int goalIndex = CollectTargetU::GetLevelGoalIndex(collectType);
    // Without such a goal there is no count to lower and no display to refresh.
    if (goalIndex == -1) return;
    LevelSceneMgr::addAlreadyCollectCount(collectType, -1);
    ObserverMgr::notifyObserver("LevelUI_RefreshTarget", goalIndex, false);
}

Routine Mole::PlayMoleUpAnim(int hitPoints) {
    isPlayingUpAnim = true;
    const int index = ClampMole(4 - hitPoints);
    ShowMole(index, true);
    AudioMgr::PlaySound("LevelScene/SFX_Elements_Mole_Appear");
    float pop = 0;
    if (const Ref<Skeleton>& skeleton = skeletons[index]) {
        skeleton->Play("pop");
        pop = skeleton->Duration("pop");
    }
    Smoke(index);
    if (const Ref<Node>& mole = moleTransforms[index])
        FxPool::PlayAt(FxPool::Instance()->GetLargeParticlePool(kDirt), mole->Position() + Vec3(0, 0.078f, 0));
    co_await Seconds(pop);
    isPlayingUpAnim = false;
    // The pop clip is followed by the idle of this mole alone; the others keep the one they are
    // playing.
    PlayMoleIdleAnim(index);
}

void Mole::OnClick() {
    // A tap would replace the clip on a mole that is just going down or coming up.
    if (isPlayingDownAnim || isPlayingUpAnim) return;
    LargeSprite::OnClick();
    if (clickAnimator) clickAnimator->Play("CurtainClickClip");
    AudioMgr::PlaySound("LevelScene/SFX_Elements_Mole_Click");
    StartRoutine(ClickMoles());
}

Routine Mole::ClickMoles() {
    std::vector<TrackEntryPtr> waves;
    for (const int index : animOrders) {
        if (!IsMoleUp(index) || !skeletons[index]) continue;
        if (const TrackEntryPtr entry = skeletons[index]->Play("click")) {
            // Every raised mole is first frozen at the start of its click clip, and advancing by 0
            // applies that pose at once. The second loop then lets them go one by one.
            entry->SetSpeed(0);
            skeletons[index]->Advance(0);
            waves.push_back(entry);
        }
    }
    for (const TrackEntryPtr& entry : waves) {
        // Two frames lie between starts: with mole 0 down, moles 1, 3 and 2 begin at frames 0, 2
        // and 4.
        entry->SetSpeed(1);
        co_await NextFrame(2);
    }
    co_await Seconds(0.4f);
    IdleTheMolesUp(true);
}

void Mole::OnPreLoad(int count) {
    LargeSprite::OnPreLoad(count);
    for (const std::string_view effect : {kDirt, kFrameBreak, kSmoke})
        FxPool::Instance()->SetLargeParticlePool(effect, 0);
}
