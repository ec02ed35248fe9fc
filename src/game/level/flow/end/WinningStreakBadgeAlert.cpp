/*
 * Plays two shows that follow a won level. The congratulation runs as one routine, PlaySpineAni,
 * which waits for the ribbon effects that OnStart began to load and ends by destroying its node;
 * the LevelLogic_StopBoundsTime event ends it early. In the badge window, Init picks the icon,
 * effect and label for the streak's stage, and OnStart then animates what Init left active. Its
 * close button does nothing until the opening sequence reaches its last callback, which sets
 * canContinue.
 */
#include "game/level/flow/end/WinningStreakBadgeAlert.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/particles/Particles.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "game/ads/ADMgr.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/sound/AudioMgr.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/TapLine.h"

FIELDS(LevelDoneCongratulateAlert, REQUIRED(leftEffectRoot), REQUIRED(rightEffectRoot),
       REQUIRED(firewordsBarrelEffect).Clips("appear", "disappear"), REQUIRED(logoAnim), REQUIRED(blackBgImg));
FIELDS(WinningStreakBadgeAlert, REQUIRED(continueButton), REQUIRED(badgeIcon), REQUIRED(badgeEffectGroup),
       REQUIRED(badgeEffects), REQUIRED(streakTexts), REQUIRED(titleText), REQUIRED(descriptionText),
       REQUIRED(continueText), REQUIRED(continueAnimator), REQUIRED(continueGroup));

namespace {

constexpr float kBadgeFrame = WinningStreakBadgeAlert::AnimationFrame;
constexpr std::string_view kLeftRibbon = "Assets/Res/Effects/Particle/UI/MainScene/LevelDoneRibbonParticle_Left";
constexpr std::string_view kRightRibbon = "Assets/Res/Effects/Particle/UI/MainScene/LevelDoneRibbonParticle_Right";
constexpr std::string_view kStreakFolder = "WinningStreak";

#ifdef LARKBLOOM_RELEASE
constexpr bool kReleaseBuild = true;
#else
constexpr bool kReleaseBuild = false;
#endif

}

// ---- The congratulation ----

void LevelDoneCongratulateAlert::OnStart() {
    BaseAlert::OnStart();
    ObserverMgr::addObserver("LevelLogic_StopBoundsTime", {this, &LevelDoneCongratulateAlert::ContinueBtnCallback});
    // Loading starts before the routine does, so the ribbons have its first 77 frames (10 + 35 + 4
    // + 28), about 1.3 seconds, to arrive before PlaySpineAni has to wait for them.
    LoadRibbon(kLeftRibbon, leftEffectRoot, true);
    LoadRibbon(kRightRibbon, rightEffectRoot, false);
    firewordsBarrelEffect->node->SetActive(false);
    logoAnim->node->SetActive(false);
    blackBgImg->SetAlpha(0);
    StartRoutine(PlaySpineAni());
    AudioMgr::StopMusic();
}

void LevelDoneCongratulateAlert::LoadRibbon(std::string_view path, Ref<Node> parent, bool isLeft) {
    ResU::Instantiate(path, parent, {this, [this, isLeft](const std::string& loaded, Ref<Node> effect) {
                                         bool& settled = isLeft ? leftRibbonSettled : rightRibbonSettled;
                                         // Set before the check for a failed load: PlaySpineAni
                                         // waits for both flags, and a ribbon that never came
                                         // would otherwise hold it there.
                                         settled = true;
                                         if (!effect) return ResU::UnloadAsset(loaded);
                                         AddNeedUnloadPath(loaded);
                                         const Ref<Particles> particles =
                                             effect->GetComponentInChildren<Particles>(true);
                                         (isLeft ? leftRibbonObject : rightRibbonObject) = effect;
                                         (isLeft ? leftRibbon : rightRibbon) = particles;
                                         if (particles) particles->Stop();
                                     }});
}

void LevelDoneCongratulateAlert::OnDisable() {
    ObserverMgr::RemoveObserver("LevelLogic_StopBoundsTime", {this, &LevelDoneCongratulateAlert::ContinueBtnCallback});
    BaseAlert::OnDisable();
}

void LevelDoneCongratulateAlert::OnDestroy() {
    if (leftRibbonObject) Destroy(leftRibbonObject);
    if (rightRibbonObject) Destroy(rightRibbonObject);
    BaseAlert::OnDestroy();
}

void LevelDoneCongratulateAlert::ContinueBtnCallback() { Destroy(node); }

void LevelDoneCongratulateAlert::ShowBlackBgImg() { Tween::Fade(blackBgImg, 0.8f, 0.2f); }

void LevelDoneCongratulateAlert::HideBlackBgImage() { Tween::Fade(blackBgImg, 0, 0.3f); }

void LevelDoneCongratulateAlert::PlayRibbonParticles() {
    if (leftRibbon) leftRibbon->Play();
    if (rightRibbon) rightRibbon->Play();
}

Routine LevelDoneCongratulateAlert::PlaySpineAni() {
    constexpr float d = 10 * kBadgeFrame;
    // Beginners are shown the whole celebration; players well under way may skip it from the start.
    const int level = kReleaseBuild ? PlayerData::MaxUnlockLevelId() : GameMgr::LastSelectLevelId();
    // In a release build levels 1 and 2 get no tap line, 3 to 51 get it after 49 frames, and from
    // 52 on it comes at once. Other builds go by the selected level, with both limits one lower.
    const int never = kReleaseBuild ? 3 : 2, atOnce = kReleaseBuild ? 51 : 50;
    const bool offersTap = level >= never;
    const bool tapAtOnce = level > atOnce;
    if (tapAtOnce) ObserverMgr::notifyObserver("LevelDone_ShowTapToCointiue");
    ShowBlackBgImg();
    co_await Seconds(d);

    logoAnim->node->SetActive(true);
    AudioMgr::PlaySound("LevelScene/Confetti_Show_Up");
    co_await Seconds(3.5f * d);

    firewordsBarrelEffect->node->SetActive(true);
    firewordsBarrelEffect->Play("appear");
    co_await Seconds(4 * kBadgeFrame);

    if (offersTap && !tapAtOnce) ObserverMgr::notifyObserver("LevelDone_ShowTapToCointiue");
    co_await Seconds(28 * kBadgeFrame);

    co_await Until([this] { return leftRibbonSettled && rightRibbonSettled; });
    PlayRibbonParticles();
    co_await Seconds(8 * d);

    firewordsBarrelEffect->Play("disappear");
    logoAnim->SetTrigger("disappear");
    co_await Seconds(3 * d);

    HideBlackBgImage();
    // As long as the fade in HideBlackBgImage; a shorter wait would destroy the image while it can
    // still be seen.
    co_await Seconds(0.3f);
    Destroy(node);
}

// ---- The streak's stages ----

int WinningStreakBadgeAlert::GetStage(int count) {
    // Each limit is the first count of the next stage, so 4 is still stage 1 and 5 is stage 2;
    // from 500 on it stays at 6. Init uses the result both to pick list entries and in the
    // sprite's name.
    if (count < 1) return 0;
    if (count < 5) return 1;
    if (count < 20) return 2;
    if (count < 50) return 3;
    if (count < 100) return 4;
    if (count < 500) return 5;
    return 6;
}

// Compares with the count one win earlier: 20 gives stage 3 against 2 and is a start, 21 gives 3
// against 3 and is not. Count 1 would pass that comparison, as it rises from stage 0, so the lower
// limit keeps it out.
bool WinningStreakBadgeAlert::IsStageStart(int count) { return count >= 2 && GetStage(count) > GetStage(count - 1); }

void WinningStreakBadgeAlert::PreLoad(ResQueue& queue, int count) {
    // The folder and name must match those in Init, or the sprite loaded ahead is not the one
    // shown; a count of 20 gives swt3.
    ResU::LoadSpriteFromNotAtlas(kStreakFolder, Format("swt{0}", GetStage(count)), queue.Counted());
}

// ---- The badge window ----

void WinningStreakBadgeAlert::Init(int count, Callback<> onContinue_) {
    onContinue = std::move(onContinue_);
    const int stage = GetStage(count);
    // A stage belongs to the entry one below it: a count of 60 is stage 4 and turns on index 3.
    // Stage 0 matches no entry, so no effect or label shows.
    for (size_t i = 0; i < badgeEffects.size(); ++i) badgeEffects[i]->SetActive(int(i) + 1 == stage);
    for (size_t i = 0; i < streakTexts.size(); ++i) {
        const bool shown = int(i) + 1 == stage;
        // OnStart goes by this active flag when it chooses the label to animate, so Init has to
        // run before it.
        streakTexts[i]->node->SetActive(shown);
        if (shown) streakTexts[i]->SetTextLocalizeStr(LanguageMgr::GetCountText("1001051", count));
    }
    AddNeedUnloadPath(ResU::LoadSpriteFromNotAtlas(badgeIcon, kStreakFolder, Format("swt{0}", stage), {}, true));
}

void WinningStreakBadgeAlert::OnEnable() {
    BaseAlert::OnEnable();
    canContinue = false;
    continueButton->SetInteractable(false);
    for (const Ref<Node>& part : {badgeIcon->node, titleText->node, descriptionText->node})
        part->SetLocalScale(Vec3(0));
    badgeIcon->SetAlpha(0);
    badgeEffectGroup->SetAlpha(0);
    continueGroup->SetAlpha(0);
    continueText->node->SetLocalScale(Vec3(1));
    continueAnimator->SetEnabled(true);
    for (const Ref<TextLabelEx>& text : streakTexts) text->node->SetLocalScale(Vec3(0));
    continueButton->OnClick({this, &WinningStreakBadgeAlert::OnCloseBtn});
}

void WinningStreakBadgeAlert::OnDisable() {
    canContinue = false;
    continueButton->SetInteractable(false);
    // Killed so that its last callback cannot set canContinue and open the button on a disabled
    // window.
    openSequence.Kill();
    openSequence = {};
    continueAnimator->SetEnabled(false);
    continueButton->onClick.Remove({this, &WinningStreakBadgeAlert::OnCloseBtn});
    BaseAlert::OnDisable();
}

void WinningStreakBadgeAlert::OnStart() {
    BaseAlert::OnStart();
    if (ADMgr::Instance()->isCanShowBanner())
        continueText->node->SetLocalPosition(continueText->node->LocalPosition() + Vec3(0, 130, 0));

    const auto pop = [](Ref<Node> part) { return Tween::Scale(part, 1, 30 * kBadgeFrame).SetEase(Ease::OutBack); };
    // Frames of a sixtieth of a second set the order: title at 12, badge at 18, streak label at
    // 24, description at 30. The description's pop takes 30 frames and so ends at 60, when the
    // last callback opens the button; a later or longer pop would still be growing when the window
    // can be closed.
    Tween sequence =
        Tween::Sequence()
            .Insert(12 * kBadgeFrame, pop(titleText->node))
            // The badge opens over the hidden board, whose mute is for the board's own sounds.
            .InsertCallback(18 * kBadgeFrame, Unowned([] {
                                AudioMgr::PlaySound("MainScene/Ladder_Tournament_badge_glows", false, true);
                            }))
            .Insert(18 * kBadgeFrame, pop(badgeIcon->node))
            .Insert(18 * kBadgeFrame, Tween::Fade(badgeIcon, 1, kBadgeFrame).SetEase(Ease::Linear));
    for (const Ref<TextLabelEx>& text : streakTexts)
        if (text->node->ActiveSelf()) sequence.Insert(24 * kBadgeFrame, pop(text->node));
    openSequence =
        sequence.Insert(30 * kBadgeFrame, pop(descriptionText->node))
            .InsertCallback(42 * kBadgeFrame, {this, [this] { TapLine::Show(*continueAnimator); }})
            .Insert(48 * kBadgeFrame, Tween::Fade(badgeEffectGroup, 1, 10 * kBadgeFrame).SetEase(Ease::InOutSine))
            .InsertCallback(60 * kBadgeFrame, {this,
                                               [this] {
                                                   openSequence = {};
                                                   canContinue = true;
                                                   continueButton->SetInteractable(true);
                                               }})
            .SetLink(node);
}

void WinningStreakBadgeAlert::OnCloseBtn() {
    if (!canContinue || isClosing) return;
    isClosing = true;
    canContinue = false;
    continueButton->SetInteractable(false);
    continueAnimator->SetEnabled(false);
    BaseAlert::OnCloseBtn();
    // Moved out of the member before the call, so the continuation runs at most once and the local
    // copy lasts even if the call destroys this window.
    if (Callback<> next = std::exchange(onContinue, {})) next();
}
