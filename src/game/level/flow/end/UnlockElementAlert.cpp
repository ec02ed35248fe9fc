/*
 * Runs two windows that can come up around a level's start: one presents a new element, the other
 * offers extra moves for an advert. The first stays hidden until its picture has loaded, then
 * Reveal brings its parts in one after another and lastly allows closing. The second slides in,
 * leaves by itself after a set time, and grants its moves from the advert's end callback, which
 * can run after the window has closed. Both send CheckLevelSceneNextPop once they are done, so
 * that the level can go on.
 */
#include "game/level/flow/end/UnlockElementAlert.h"

#include "engine/animation/Animator.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/ui/Layout.h"
#include "game/ads/ADMgr.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/ScreenU.h"
#include "game/core/kinds/ElementTypes.h"
#include "game/core/sound/AudioMgr.h"
#include "game/level/flow/end/EndU.h"
#include "game/level/flow/end/FirstTimeAds.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/ui/binders/Binders.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/TapLine.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>

FIELDS(UnlockElementAlert, REQUIRED(elementImg), REQUIRED(eleNameText), REQUIRED(desc1Text), REQUIRED(eleDescText),
       REQUIRED(eleDescTextBg), REQUIRED(particleRoot), REQUIRED(smallParticle), REQUIRED(bigParticle),
       REQUIRED(closeBtn), REQUIRED(tapToContinueTxt), REQUIRED(tapToContinueAnimator));
FIELDS(LevelPre5StepAlert, REQUIRED(bgBtn), REQUIRED(rvAdd5StepBtn), REQUIRED(image1), REQUIRED(descTxt),
       REQUIRED(spriteArr), HANDLER(OnClickRvAdd5Step), HANDLER(OnClickBgClose));

namespace {

constexpr std::string_view kStarSound = "LevelScene/SFX_UnlockElementBgStar";
constexpr float kDescriptionMargin = 70; // the paper round its text, above and below together

}

// ---- The new element ----

void UnlockElementAlert::OnStart() {
    BaseAlert::OnStart();
    SetUIPosition();
    tapToContinueTxt->SetTextId("1002013");

    const Ref<Node> dark = Node::Create("BlackBg", node);
    // As the first sibling the shade is drawn behind the window's other parts. Its anchors stretch
    // it over the parent, and the scale of 2 carries it well past the edges; as a raycast target
    // it keeps taps from what lies beneath.
    dark->SetSiblingIndex(0);
    dark->SetLocalPosition(Vec3(0));
    dark->SetLocalScale(Vec3(2));
    dark->SetAnchors({0, 0}, {1, 1});
    dark->SetSizeDelta({0, 0});
    dark->SetAnchoredPosition({0, 0});
    const Ref<Image> shade = dark->AddComponent<Image>();
    shade->SetSprite(Sprite::Load("blank"));
    shade->SetColor(Color(0, 0, 0, 0.8f));
    shade->SetRaycastTarget(true);
    canvasGroup = dark->AddComponent<CanvasGroup>();
    canvasGroup->SetAlpha(0);
    Tween::Fade(canvasGroup, 1, 0.2f);

    // Everything is hidden before the picture is requested, because the load's callback starts the
    // reveal that shows it all again.
    HideAll(true);
    eleNameText->SetTextId(std::to_string(elementalGuidanceVo.ElementName));
    desc1Text->SetTextId(std::to_string(elementalGuidanceVo.ElementUnlock));
    eleDescText->SetTextId(std::to_string(elementalGuidanceVo.ElementIntroduction));

    elementImg->SetEnabled(false);
    const std::string picture = LanguageMgr::GetTextWithoutLocation(elementalGuidanceVo.ElementPicture);
    ResU::LoadSpriteFromNotAtlas("UnlockElement", picture, {this, [this](const std::string& path, Sprite sprite) {
                                                                // The path is noted for unloading before the image
                                                                // is checked, so the picture is released even when
                                                                // there is no image left to show it.
                                                                AddNeedUnloadPath(path);
                                                                if (!elementImg) return;
                                                                elementImg->SetSprite(sprite);
                                                                elementImg->SetNativeSize();
                                                                elementImg->SetEnabled(true);
                                                                PlayAppearAnimation();
                                                            }});
    if (elementalGuidanceVo.IsBigElement >= 1)
        eleDescTextBg->node->SetLocalPosition(eleDescTextBg->node->LocalPosition() - Vec3(0, 140, 0));
    // A long description, in a language that runs long, makes its paper taller downwards, clear of the name.
    const Vec2 paper = eleDescTextBg->node->SizeDelta();
    // The text is set above, so its preferred height is that of the current language. With paper
    // 300 tall and text of 330, grown is 400 and the paper moves down by 50; with a centred pivot
    // its top edge stays where it was. Shorter text leaves both size and place unchanged.
    const float grown = std::max(paper.y, eleDescText->TextComponent()->PreferredHeight() + kDescriptionMargin);
    eleDescTextBg->node->SetSizeDelta({paper.x, grown});
    eleDescTextBg->node->SetLocalPosition(eleDescTextBg->node->LocalPosition() - Vec3(0, (grown - paper.y) / 2, 0));

    closeBtn->OnClick({this, &UnlockElementAlert::CloseBtnCallback});
    AudioMgr::PlaySound("LevelScene/SFX_UnlockElement");
}

// Places the tap line at 240 on screens up to the design height and at 330 from the tall height
// on, with a straight line between: halfway gives 285. The two outer cases are tested first, so
// the division runs just when h lies strictly between the two heights and the divisor is above
// zero.
void UnlockElementAlert::SetUIPosition() {
    const float h = float(ScreenU::ds_height());
    const float tall = ScreenU::BestSize.y - 100, design = ScreenU::DesignSize.y;
    const float y = h >= tall ? 330 : h <= design ? 240 : 240 + 90 * (h - design) / (tall - design);
    tapToContinueAnimator->node->SetAnchoredPosition({0, y});
}

// Serves both the opening and the closing. At the start the tap line vanishes at once; on closing
// its animator is switched off first, so that it does not drive the node while the tween shrinks
// it. Reveal undoes both by setting the scale back to 1 and enabling the animator.
void UnlockElementAlert::HideAll(bool init) {
    const Ref<Node> tap = tapToContinueAnimator->node;
    if (init) {
        tap->SetActive(false);
    } else {
        tapToContinueAnimator->SetEnabled(false);
        Tween::Scale(tap, 0, 0.1f);
    }
    closeBtn->node->SetActive(false);
    for (const Ref<Node>& part : {elementImg->node, desc1Text->node, eleDescTextBg->node, eleNameText->node})
        part->SetLocalScale(Vec3(0));
    smallParticle->node->SetActive(false);
    bigParticle->node->SetActive(false);
    AudioMgr::StopSound(kStarSound);
    if (reveal) reveal.Stop();
}

Ref<BindParticle> UnlockElementAlert::ChosenParticle() const {
    // The condition groups as (low device or big element): either one picks bigParticle, and
    // smallParticle is left for ordinary elements on stronger devices.
    return DeviceU::IsLowDevice() || elementalGuidanceVo.IsBigElement > 0 ? bigParticle : smallParticle;
}

void UnlockElementAlert::PlayAppearAnimation() { reveal = StartRoutine(Reveal()); }

// The waits add up to 11 + 14 + 9 + 3 + 13 = 50 frames of kFrame before the window can be closed.
// The pops overlap on purpose of these waits: the name starts at frame 11 and grows until frame
// 46, while the line below it starts at 25.
Routine UnlockElementAlert::Reveal() {
    using EndU::kFrame;
    const auto pop = [](Ref<Node> part, float frames) {
        Tween::Scale(part, 1, frames * kFrame).SetEase(Ease::OutBack);
    };
    const Ref<BindParticle> particle = ChosenParticle();
    pop(elementImg->node, 17);
    // The particle is loaded here but switched on 34 frames later, which gives the load a head
    // start; the returned path is kept for unloading with the window.
    AddNeedUnloadPath(particle->Preload());
    co_await Seconds(11 * kFrame);

    // The cap of 1 means a long name settles smaller, while a short one is not enlarged.
    const float nameScale = std::min(1.f, eleNameText->CheckLimitScale(40));
    Tween::Scale(eleNameText->node, nameScale, 35 * kFrame).SetEase(Ease::OutBack);
    co_await Seconds(14 * kFrame);

    pop(desc1Text->node, 17);
    AudioMgr::PlaySound(kStarSound);
    co_await Seconds(9 * kFrame);

    particle->node->SetActive(true);
    particleRoot->SetLocalScale(Vec3(0));
    Tween::Scale(particleRoot, 1, 1);
    if (const auto layout = eleDescText->node->GetComponent<LayoutElement>())
        layout->SetPreferredHeight(std::min(eleDescText->node->SizeDelta().y, 280.f));
    co_await Seconds(3 * kFrame);

    pop(eleDescTextBg->node, 18);
    co_await Seconds(13 * kFrame);

    closeBtn->node->SetActive(true);
    tapToContinueAnimator->node->SetActive(true);
    tapToContinueAnimator->node->SetLocalScale(Vec3(1));
    tapToContinueAnimator->SetEnabled(true);
    TapLine::Show(*tapToContinueAnimator);
}

void UnlockElementAlert::OnEscape() {
    // The close button doubles as the flag that the reveal is over: it is inactive until the end
    // of Reveal and again once closing begins, so the escape key does nothing in between.
    if (closeBtn->node->ActiveSelf()) CloseBtnCallback();
}

void UnlockElementAlert::CloseBtnCallback() {
    // Tap and escape both lead here; the flag lets the first through, so the notice below goes out
    // once.
    if (std::exchange(isClosing, true)) return;
    HideAll(false);
    // The fade starts from full shade even if the opening fade was cut short, and its 0.2 seconds
    // match the delay before the window closes.
    canvasGroup->SetAlpha(1);
    Tween::Fade(canvasGroup, 0, 0.2f);
    // The level's start goes on whether or not the window is still there to say so.
    DelayedCall(0.2f, Unowned([self = Ref(this)] {
                    if (self) self->OnCloseBtn();
                    ObserverMgr::notifyObserver("CheckLevelSceneNextPop");
                }));
}

void UnlockElementAlert::OnDisable() {
    BaseAlert::OnDisable();
    // Clearing the flag on disabling covers every way in which the window goes away; the level
    // itself may already be gone.
    if (const Ref<ILevelLogic> level = ILevelLogic::Instance()) level->isShowNewElement = false;
}

// Colours a word wherever it stands between two spaces, so one at the start or end of the text, or
// beside punctuation, is left alone. For "a box b" and "box", word is " box " and the result is "a
// <color=#00AA00> box </color> b".
std::string UnlockElementAlert::MakeRichString(std::string_view srcStr, std::string_view searchStr) {
    std::string result(srcStr);
    const std::string word = Format(" {0} ", searchStr);
    const std::string tagged = Format(" <color=#00AA00>{0}</color> ", word);
    // The tagged text contains the word again, so the search must resume behind the replacement;
    // from the same place it would find its own result without end.
    for (size_t at = result.find(word); at != std::string::npos; at = result.find(word, at + tagged.size()))
        result.replace(at, word.size(), tagged);
    return result;
}

// ---- Five moves for an advert ----

bool LevelPre5StepAlert::IsDue() {
    constexpr int kFromLevel = 10, kFromEntry = 4;
    const Ref<ADMgr> ads = ADMgr::Instance();
    // The pointer is tested before the advert is asked about. A player at level 9, or on a third
    // entry, gets no offer whatever is loaded.
    return PlayerData::MaxUnlockLevelId() >= kFromLevel && PlayerData::LastPlayLevelEnterCount() >= kFromEntry && ads &&
           ads->IsRewardAdLoaded();
}

void LevelPre5StepAlert::OnCreate() {
    BaseAlert::OnCreate();
    bgBtn->OnClick({this, &LevelPre5StepAlert::OnClickBgClose});
    rvAdd5StepBtn->OnClick({this, &LevelPre5StepAlert::OnClickRvAdd5Step});
    descTxt->SetTextId("2001129", {kExtraMoves});
}

void LevelPre5StepAlert::OnEnable() {
    BaseAlert::OnEnable();
    Appear();
    // The timer calls Disappear directly, without the isReady test that taps and the escape key
    // pass through.
    DelayedCall(kAutoClose, {this, &LevelPre5StepAlert::Disappear});
}

void LevelPre5StepAlert::SetType(LevelDifficultyType type) {
    EventMgr::RuvEvent2("Ads", "K1", "Ads_Pre5");
    FirstTimeAds::NoteShown(FuncMask::FirstRV_Show_Pre5, "Ads_Pre5");
    // SuperHard takes picture 2; Hard, or Normal during a level pass, takes 1; the rest take 0. An
    // index beyond the array leaves the prefab's picture in place.
    size_t picture = 0;
    if (type == LevelDifficultyType::SuperHard)
        picture = 2;
    else if (type == LevelDifficultyType::Hard || (type == LevelDifficultyType::Normal && GameMgr::IsInLevelPass))
        picture = 1;
    if (picture < spriteArr.size()) image1->SetSprite(spriteArr[picture]);
}

void LevelPre5StepAlert::Appear() {
    // Input is refused until the slide has ended, so a tap meant for the level does not dismiss
    // the window on its way in.
    isReady = false;
    AudioMgr::PlaySound("LevelScene/Out_Of_Steps_In");
    rootObj->SetLocalPosition(0, 800);
    Tween::LocalMoveY(rootObj, 0, 0.35f).SetEase(Ease::OutBack).OnComplete({this, [this] { isReady = true; }});
}

void LevelPre5StepAlert::Disappear() {
    isReady = false;
    AudioMgr::PlaySound("LevelScene/Out_Of_Steps_Out");
    if (const Ref<Node> mask = UIMgr::Instance()->PeekCurrentBlackBg()) {
        if (const auto image = mask->GetComponent<Image>()) {
            // Tweens still running on the mask are ended first, so that they do not fight this
            // fade, which lasts as long as the slide.
            Tween::KillAll(image);
            Tween::Fade(image, 0, 0.35f);
        }
    }
    Tween::LocalMoveY(rootObj, 800, 0.35f).SetEase(Ease::InBack).OnComplete({this, [this] {
                                                                                 isReady = true;
                                                                                 OnCloseBtn();
                                                                             }});
}

void LevelPre5StepAlert::OnClickBgClose() {
    if (isReady) Disappear();
}

void LevelPre5StepAlert::OnEscape() {
    if (isReady) Disappear();
}

void LevelPre5StepAlert::OnClickRvAdd5Step() {
    // Once an advert has been asked for the window is on its way out: a second tap in the same frame grants nothing.
    if (!isReady || IsClosed()) return;
    const Ref<ADMgr> ads = ADMgr::Instance();
    // A reward advert is used unless the global setting is on and no raw one is loaded; in that
    // one case an interstitial stands in, provided that it can be shown. With the setting off the
    // reward route is taken even when nothing is loaded, and ShowVideoAd's answer decides.
    const bool rewarded = !ads->IsGlobalInterstitialRewardEnabled() || ads->IsRawRewardAdLoaded();
    if (!rewarded && !ads->CanShowInterstitialAsReward()) return;
    EventMgr::RuvEvent2("Ads", "K2", "Ads_Pre5");
    FirstTimeAds::NoteClicked(FuncMask::FirstRV_Click_Pre5, "Ads_Pre5");

    // The moves come with the advert's end, as every advert's reward does, and only to the level it was watched for:
    // an advert left before its end gives none.
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    // The callback holds the level and not the window, since the window closes as soon as the
    // advert has started. Comparing with the current instance drops the reward if that level has
    // been left or replaced meanwhile.
    const AdvertAnswer ended = Unowned([level](bool success) {
        if (!success || !level || ILevelLogic::Instance() != level) return;
        LevelSceneMgr::RVPreAddExtra5Step(kExtraMoves);
        OnLookAdEnd(true);
    });
    // An advert that cannot show now (another in front) leaves the offer up to be tried again, as the interstitial's
    // does: the moves come only with an advert's end, so closing would take the offer away for nothing.
    if (rewarded) {
        if (ads->ShowVideoAd(ended, -1)) OnCloseBtn();
        return;
    }
    if (ads->ShowInterstitialAsReward(ended)) OnCloseBtn();
}

// Runs after the moves have been added, to log the reward and tell the level's display how many
// came.
void LevelPre5StepAlert::OnLookAdEnd(bool success) {
    if (!success) return;
    EventMgr::RuvEvent2("Ads", "K3", "Ads_Pre5");
    ObserverMgr::notifyObserver("LevelUI_InitStep", kExtraMoves, true);
}

void LevelPre5StepAlert::CloseBaseAlert() {
    // The base closes first, so whoever answers the notice finds this window already dealt with.
    BaseAlert::CloseBaseAlert();
    ObserverMgr::notifyObserver("CheckLevelSceneNextPop");
}

void LevelPre5StepAlert::OnUnloadAlertRes() {
    if (alertPath.empty()) return;
    ResU::UnloadAssetWithoutDelay(alertPath);
    // The cleared path turns a second call into a no-op, so the asset is unloaded once.
    alertPath.clear();
}
