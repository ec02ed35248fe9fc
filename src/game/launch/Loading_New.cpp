/*
 * Covers a scene change with one of three screens, all reached through a single instance. The
 * versus and rescue screens are made on demand, and the ordinary screen steps in when one cannot
 * be made or used. Each of them passes through Present, which clears what an earlier screen left
 * behind. Hide starts the closing animation, and OnHidden then frees the pictures and extra
 * screens and announces the end.
 */
#include "game/launch/Loading_New.h"
#include "engine/core/Random.h"

#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "game/config/ConfigMgr.h"
#include "game/config/LevelTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DifficultyUIU.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/one_on_one/OneOnOneVsLoading.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/windows/SceneMgr.h"

FIELDS(RescueLoading, REQUIRED(loadingTitleTxt), REQUIRED(loadingTxt), REQUIRED(dotTxt));
FIELDS(Loading_New, REQUIRED(canvasGroup), REQUIRED(loadingTxt), REQUIRED(dotTxt), REQUIRED(bgImg),
       REQUIRED(itemIntroduceImg), REQUIRED(bgSpriteList));

namespace {

constexpr std::string_view kVsLoadingPath = "Assets/Res/Prefabs_remote/UI/OneOnOne/Loading_VS";
constexpr std::string_view kRescueLoadingPath = "Assets/Res/Prefabs/UI/Rescue/Main/Loading_Rescue";
constexpr float kLoadingFadeTime = 0.15f;
constexpr float kLoadingTipFadeTime = 0.1f;
constexpr float kLoadingDotsTime = 1.5f;
constexpr float kVsStartDelay = 1.f / 30;
constexpr float kRescueTitlePadding = 80;

// The order must match the names in LoadingTipPath, and the count must stay last: it is the upper
// end of the random draw.
enum LoadingTip { kBombTip, kSecondBombTip, kColorTip, kHomingTip, kRowTip, kLoadingTipCount };

struct LoadingLook {
    int background = 0;
    int tip = VisualRandom::Range(0, kLoadingTipCount);
};

std::string LoadingTipPath(int tip) {
    const char* homing = GameMgr::IsInABTest(ABTestGroup::PropellerB) ? "CombinePropeller" : "CombinePlane";
    const std::array names{"CombineBomb1", "CombineBomb2", "CombineColor", homing, "CombineRowItem"};
    return Format("Assets/Res/Textures/NotAtlas/LoadingTips/{0}", names.at(tip));
}

int LoadingBackgroundOf(LevelDifficultyType difficulty) {
    switch (difficulty) {
    // A normal level of the level pass borrows the hard background.
    case LevelDifficultyType::Normal: return GameMgr::IsInLevelPass ? 1 : 0;
    case LevelDifficultyType::Hard: return 1;
    case LevelDifficultyType::SuperHard: return 2;
    case LevelDifficultyType::OneShot: return 3;
    default: return 0;
    }
}

// A level that teaches a special piece shows that piece's tip.
int LoadingTipOf(int levelId, int drawn) {
    const SpecialMatchTipVo* lesson = SpecialMatchTipCFG::getVo(levelId);
    switch (lesson ? lesson->Target : 0) {
    case 6: return kRowTip;
    // The upper end of the range is excluded, so the + 1 lets both bomb tips be drawn.
    case 7: return VisualRandom::Range(kBombTip, kSecondBombTip + 1);
    case 8: return kHomingTip;
    case 9: return kColorTip;
    default: return drawn;
    }
}

// Only a level that is at hand counts: the screen does not wait for one.
LoadingLook ChooseLoadingLook(bool entersLevel, int backgroundCount) {
    // Shared because the config may answer after this function has returned; the late answer then
    // changes only this object. The caller has by then received background 0 and the randomly
    // drawn tip.
    const auto look = std::make_shared<LoadingLook>();
    const auto dress = [=](std::shared_ptr<LevelConfig> level) {
        look->background =
            level ? LoadingBackgroundOf(level->levelDifficultyType) : VisualRandom::Range(0, backgroundCount);
        // A lesson's tip is shown only on the way into a level; on the way out the drawn tip
        // stays.
        if (level && entersLevel) look->tip = LoadingTipOf(level->levelId, look->tip);
    };
    if (GameMgr::isInLevelScene && ILevelLogic::Instance()) {
        dress(ILevelLogic::Instance()->levelConfig);
    } else {
        ConfigMgr::Instance()->GetLevelConfig(GameMgr::LastSelectLevelId(), Unowned(dress));
    }
    return *look;
}

Routine TypeLoadingDots(Ref<TextLabelEx> dots) {
    constexpr int kMostDots = 3;
    // Runs through 0, 1, 2 and 3 dots and starts over, each step lasting 1.5 / 4 = 0.375 seconds.
    for (int count = 0;; count = (count + 1) % (kMostDots + 1)) {
        dots->SetTextStr(std::string(count, '.'));
        co_await Seconds(kLoadingDotsTime / (kMostDots + 1));
    }
}

// The labels must be switched on. The dots stop when they are switched off.
void StartLoadingLine(Ref<TextLabelEx> text, Ref<TextLabelEx> dots) {
    const bool isRightToLeft = LanguageMgr::GetLanguage() == Language::AR;
    text->SetTextLocalizeStr(LanguageMgr::GetText("2003008"));
    text->RefreshStyle();
    // In Arabic the dots stand before the text and are aligned right, so they grow away from it to
    // the left.
    isRightToLeft ? dots->node->SetAsFirstSibling() : dots->node->SetAsLastSibling();
    dots->TextComponent()->SetAlignment(isRightToLeft ? TextAlignment::Right : TextAlignment::Left);
    // Without this a second start would leave two routines writing to the same label.
    dots->StopAllRoutines();
    dots->StartRoutine(TypeLoadingDots(dots));
}

// Asked twice for one start: before the versus screen is requested and again once it has loaded,
// since the event may close in between.
bool IsVersusStart(std::string_view sceneName) {
    const ActivityData& events = PlayerData::GetActivityData();
    return sceneName == SceneName::kLevel && GameMgr::IsActivityDownloaded(ActivityType::OneOnOne) &&
           events.IsActivityOpening(ActivityType::OneOnOne) && events.OneOnOneState == 1;
}

}

void Loading_New::InitializeHidden() {
    // Until this has run, the static calls show nothing and the two entry calls answer their
    // callbacks directly.
    instance = this;
    node->SetActive(false);
}

void Loading_New::ShowLoading(std::string_view sceneName, bool isFade) {
    if (instance) instance->Show(sceneName, isFade);
}

void Loading_New::ShowEntryLevelLoading(std::string_view sceneName, Callback<bool> callback) {
    if (instance && IsVersusStart(sceneName)) return instance->LoadVsLoading(std::string(sceneName), callback);
    ShowLoading(sceneName, true);
    callback(false);
}

void Loading_New::ShowEntryRescueLevelLoading(std::string_view sceneName, Callback<> callback) {
    instance ? instance->LoadRescueLoading(std::string(sceneName), callback) : callback();
}

void Loading_New::HideLoading() {
    if (isOnShow()) instance->Hide();
}

// A screen that was still fading out must not take the new one with it.
void Loading_New::Present() {
    fade.Kill();
    ShowContents(true);
    // Removes a rescue screen left from an earlier change. ShowRescueLoading must therefore call
    // Present before it stores its new screen, or the new one would be destroyed here.
    HideRescueLoading();
    node->SetActive(true);
    isShowing = true;
}

void Loading_New::Show(std::string_view sceneName, bool isFade) {
    const LoadingLook look = ChooseLoadingLook(sceneName == SceneName::kLevel, int(bgSpriteList.size()));
    Present();
    // The outline follows the picture, not the level's own difficulty: backgrounds count from 0
    // and difficulties here from 1, so background 2 takes the colour of difficulty 3.
    const LabelColorType outline = DifficultyUIU::GetLoadingColorType(LevelDifficultyType(look.background + 1));
    loadingTxt->SetOutlineColorType(outline);
    dotTxt->SetOutlineColorType(outline);
    StartLoadingLine(loadingTxt, dotTxt);
    bgImg->SetSprite(Sprite::Load(bgSpriteList.at(look.background)));
    LoadTip(look.tip);
    canvasGroup->SetAlpha(isFade ? 0 : 1);
    if (isFade) fade = Tween::Fade(canvasGroup, 1, kLoadingFadeTime);
}

void Loading_New::LoadTip(int tip) {
    // The previous tip is freed first, and the image stays transparent until SetSprite receives
    // the new one.
    ReleaseTip();
    itemIntroduceImg->SetAlpha(0);
    ResU::LoadAssetByLocation<Sprite>(LoadingTipPath(tip), {this, &Loading_New::SetSprite});
}

void Loading_New::SetSprite(const std::string& path, Sprite sprite) {
    // A tip that arrives once hiding has begun is given back at once, because the path that
    // ReleaseTip relies on is stored only below.
    if (!isShowing || !sprite) return ResU::UnloadAsset(path);
    tipsSprPath = path;
    itemIntroduceImg->SetSprite(sprite);
    Tween::Fade(itemIntroduceImg, 1, kLoadingTipFadeTime);
}

void Loading_New::ReleaseTip() {
    // The image lets go of the sprite before its asset is unloaded. Emptying the path keeps a
    // second call from unloading it again.
    itemIntroduceImg->SetSprite({});
    if (!tipsSprPath.empty()) ResU::UnloadAsset(std::exchange(tipsSprPath, {}));
}

void Loading_New::LoadVsLoading(const std::string& sceneName, Callback<bool> callback) {
    const auto onMade = [this, sceneName, callback](const std::string& path, Ref<Node> screen) {
        // Every failure ends the same way: the made screen and its asset are given up, the
        // ordinary screen is shown, and the caller hears false and starts the level itself.
        if (screen && ShowVsLoading(screen, sceneName, callback)) return;
        Destroy(screen);
        ResU::UnloadAsset(path);
        Show(sceneName, true);
        callback(false);
    };
    ResU::Instantiate(kVsLoadingPath, canvasGroup->node->Parent(), {this, onMade});
}

// False when the race ended while its screen was loading.
bool Loading_New::ShowVsLoading(Ref<Node> screen, const std::string& sceneName, Callback<bool> callback) {
    AudioMgr::StopMusic();
    AudioMgr::StopAllSound();
    AudioMgr::Release();
    const Ref<OneOnOneVsLoading> versus = screen->GetComponent<OneOnOneVsLoading>();
    if (!versus || !IsVersusStart(sceneName)) return false;
    // Set only after both checks have passed. Hide chooses its ending by this member, so a refused
    // versus screen must not be left in it.
    vsLoading = versus;
    Present();
    screen->SetActive(true);
    Delay(kVsStartDelay, {versus, [versus, callback] { versus->ShowStartAni(callback); }});
    return true;
}

void Loading_New::LoadRescueLoading(const std::string& sceneName, Callback<> callback) {
    const auto onMade = [this, sceneName, callback](const std::string& path, Ref<Node> screen) {
        if (screen) {
            ShowRescueLoading(screen);
        } else {
            ResU::UnloadAsset(path);
            Show(sceneName, true);
        }
        // Called whichever screen came up, and only after it is showing.
        callback();
    };
    ResU::Instantiate(kRescueLoadingPath, canvasGroup->node->Parent(), {this, onMade});
}

void Loading_New::ShowRescueLoading(Ref<Node> screen) {
    AudioMgr::PlaySound("LevelScene/Save_car", true);
    Present();
    screen->SetActive(true);
    rescueLoading = screen->GetComponent<RescueLoading>();
    StartLoadingLine(rescueLoading->loadingTxt, rescueLoading->dotTxt);
    const Ref<TextLabelEx> title = rescueLoading->loadingTitleTxt;
    title->node->SetLocalScale(title->CheckLimitScale(kRescueTitlePadding));
}

void Loading_New::Hide() {
    // Cleared at the start of the fade, not its end: isOnShow turns false now, a second
    // HideLoading does nothing, and a late tip is refused.
    isShowing = false;
    fade.Kill();
    if (!vsLoading) {
        ShowContents(false);
        // A rescue screen lies outside the fading group, so it stays up during the fade and is
        // removed in OnHidden.
        fade = Tween::Fade(canvasGroup, 0, kLoadingFadeTime).OnComplete({this, &Loading_New::OnHidden});
        return;
    }
    // The ordinary screen goes at once, leaving only the versus screen to play its ending, which
    // then leads to OnHidden.
    canvasGroup->SetAlpha(0);
    vsLoading->ShowFinishAni({this, &Loading_New::OnHidden});
}

// Only the picture behind fades into the next scene: the logo, the tip and "Loading" at half strength over a room
// read as a fault, so they go at once.
void Loading_New::ShowContents(bool shown) {
    for (const Ref<Node>& part : canvasGroup->node->Children())
        if (part != bgImg->node) part->SetActive(shown);
}

// Both endings meet here. The message goes out last, so its listeners find the extra screens
// released and this node switched off.
void Loading_New::OnHidden() {
    ReleaseTip();
    HideVsLoading();
    HideRescueLoading();
    node->SetActive(false);
    ObserverMgr::notifyObserver("LoadingUI_Close");
}

void Loading_New::HideVsLoading() {
    if (!vsLoading) return;
    // The member is emptied along with the destruction, so the next Hide takes the ordinary fade
    // unless a new versus screen has been stored.
    Destroy(std::exchange(vsLoading, {})->node);
    ResU::UnloadAsset(kVsLoadingPath);
}

void Loading_New::HideRescueLoading() {
    // Called from both Present and OnHidden, so finding nothing to remove is the usual case. The
    // unload matches the load made by LoadRescueLoading.
    if (!rescueLoading) return;
    Destroy(std::exchange(rescueLoading, {})->node);
    ResU::UnloadAsset(kRescueLoadingPath);
}
