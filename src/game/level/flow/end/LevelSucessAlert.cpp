/*
 * Runs the window of a won level from its loading to the way home. PreLoad queues the art,
 * ShowSucessFlow stores the level type and the coins and starts the timed reveal, and OnStart
 * binds the buttons and lays the window out. InitData fixes once which advert and which bottom
 * panel apply, and the later steps read those flags. The reveal ends in ShowBtn, whose state
 * number decides which buttons stand. From there the player goes home through ContinueBtnCallback,
 * or watches an advert that pays, counts the coins up and then offers another continue button.
 */
#include "game/level/flow/end/LevelSucessAlert.h"

#include "engine/animation/Skeleton.h"
#include "engine/particles/Particles.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/scene/Template.h"
#include "game/ads/ADMgr.h"
#include "game/config/HomeTables.h"
#include "game/config/PlayerTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/DeviceU.h"
#include "game/core/DifficultyUIU.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ScreenU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/dream_adventure/DreamAdventureAlert.h"
#include "game/events/new_friend/NewFriendExperienceU.h"
#include "game/events/new_friend/NewFriendTaskInfo.h"
#include "game/events/rescue24/Rescue24Info.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/flow/end/EndU.h"
#include "game/level/flow/end/FirstTimeAds.h"
#include "game/level/flow/end/WinningStreakBadgeAlert.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/story/HelpGameData.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/widgets/ProgressEx.h"
#include "game/ui/windows/SceneMgr.h"
#include "game/ui/windows/UIMgr.h"

// The references that the streak panel's code uses without a null test; InitBottomPanel tests the
// component itself and then goes straight to its fields.
FIELDS(LevelSuccessWinningStreak, REQUIRED(winningStreak), REQUIRED(winningStreakBg), REQUIRED(winningStreakGift),
       REQUIRED(winningStreakGiftShadow), REQUIRED(winningStreakProgress), REQUIRED(winningStreakBox),
       REQUIRED(winningStreakStarEff), REQUIRED(winningStreakChangeEff));
// The entries marked as left out or optional may be null, so the code below tests each of them
// before use, directly or through ShowText. The clip names listed for the title and the star are
// the ones that GetTitleAnimationNameByType and ShowSucess play; a renamed clip has to change in
// both places.
FIELDS(LevelSucessAlert, REQUIRED(titleSkeleton).Clips("active_Blue", "active_Purple", "active_Red", "active_Orange"),
       REQUIRED(starSkeleton).Clips("active", "idle"), REQUIRED(keySkeleton), REQUIRED(continueBtn),
       REQUIRED(continueSmallBtn_A2),
       LEFT_OUT(continueSmallBtn_B2, "a second layout of the small continue button, which the window always hides"),
       REQUIRED(continueAdBtn_A2),
       LEFT_OUT(continueAdBtn_B2, "a second layout of the advert button, which the window always hides"),
       LEFT_OUT(continueAdGrayBtn, "the greyed advert button is always hidden"), REQUIRED(continueBtn2_A2),
       LEFT_OUT(continueBtn2_B2,
                "a second layout of the continue after the advert bonus, which the window always hides"),
       LEFT_OUT(continueAdBtn_B, "the advert button that waits with a loading icon is always hidden"),
       LEFT_OUT(AdBIcon_Loading, "an icon of the waiting advert button, which is always hidden"),
       LEFT_OUT(AdBIcon_Ready, "an icon of the waiting advert button, which is always hidden"),
       REQUIRED(starParticle_Spread), REQUIRED(particle_Light), REQUIRED(keyEffParent), REQUIRED(starBox),
       REQUIRED(btnsRect), REQUIRED(coinNum), REQUIRED(coinNum2), REQUIRED(coinNumTemp), REQUIRED(coinSmallNum_A2),
       LEFT_OUT(coinSmallNum_B2, "the coin count of a button layout that the window always hides"),
       REQUIRED(coinAdNum_A2), LEFT_OUT(coinAdNum_B2, "the coin count of a button layout that the window always hides"),
       LEFT_OUT(coinAdGrayNum, "the coin count of the greyed advert button, which is always hidden"),
       REQUIRED(coinIcon), REQUIRED(coinEffectRoot), REQUIRED(coinObj), REQUIRED(winStreakRecord),
       REQUIRED(winStreakRecordIcon), REQUIRED(winStreakRecordTexts), REQUIRED(winStreakBest),
       REQUIRED(winningStreakParent), REQUIRED(newFriendTaskParent), OPTIONAL(starEarned), OPTIONAL(starNum),
       FIELD(_isFirstFreeAd));

namespace {

// The three panel paths are used twice, by PreLoad to queue the template and by InitBottomPanel to
// build it. The second use accepts only a cached template, so both must name the same path.
constexpr std::string_view kStreakPanel = "Assets/Res/Prefabs/UI/LevelScene/LevelDone/WinningStreakObj";
constexpr std::string_view kNewFriendPanel = "Assets/Res/Prefabs/UI/LevelScene/LevelDone/NewFriendTaskObj";
constexpr std::string_view kRescuePanel = "Assets/Res/Prefabs_remote/UI/Rescue24/LevelDoneInfoObj";
constexpr std::string_view kCoinHitEffect = "Assets/Res/Effects/Particle/UI/MainScene/PropCollectParticle_Hit2";
constexpr std::string_view kGuideFinger = "Assets/Res/Prefabs/UI/CommonUI/GameStartAlert/GuideFinger";
constexpr std::string_view kStreakArt = "WinningStreak";
// Seconds from OnStart until Protect looks whether the player has a way to continue.
constexpr float kProtectionDelay = 5;
// The two DreamAdventureState values that TryPopDreamAdventure can turn into an opening type; with
// other values it goes straight to the callback.
constexpr int kDreamWon = 2, kDreamOutOfTime = 5;

bool IsStreakEventOpen() { return EndU::Events().IsActivityOpening(ActivityType::WinningStreak); }

// Asks for three things at once: an activity state of 1 or 2, finished downloads, and an opening
// that is not still to come. PreLoad and InitData both call it, so that the panel that is loaded
// is the one that is chosen.
bool IsRescueRunning() {
    const int state = EndU::Events().GetActivityInfo(ActivityType::Rescue24).State;
    return (state == 1 || state == 2) && GameMgr::IsActivityDownloaded(ActivityType::Rescue24) &&
           !IsRunBeforeItsOpening(ActivityType::Rescue24);
}

std::string Plus(int value) { return Format("+{0}", value); }

// Gives 0 when the advert table has no row. AdCoinNumAni tests for the row first, so it does not
// count the coins towards 0.
int CoinsMultiple() {
    const AdsVo* row = ADMgr::successLevelAdVo();
    return row ? row->Vaule : 0;
}

// Takes a null label, which lets UpdateBtns write to labels that may be left out of the prefab.
void ShowText(const Ref<TextLabelEx>& label, const std::string& text) {
    if (label) label->SetTextStr(text);
}

}

// ---- Before it opens ----

void LevelSucessAlert::PreLoad(ResQueue& queue, std::shared_ptr<LevelConfig> levelConfig) {
    // The badge picture is named by the stage and not by the streak itself: a streak at stage 2
    // loads "sw2". InitWinStreakRecord asks for the same name later. With a streak of 0 there is
    // nothing to load.
    if (const int streak = PlayerData::WinStreakCount(); streak > 0)
        ResU::LoadSpriteFromNotAtlas(kStreakArt, Format("sw{0}", WinningStreakBadgeAlert::GetStage(streak)),
                                     queue.Counted());
    // The streak panel wins over the rescue and the new-player panels, as the set-up chooses: loading only the
    // rescue group's panel would leave the window with none at all.
    if (!IsStreakEventOpen()) {
        // The same order of choice as in InitData: the test group gets the rescue panel or none,
        // the others the new-player panel. A change here has to be made there too, or the chosen
        // panel will not be in the cache.
        if (NewFriendExperienceU::HasRescue24AbTest()) {
            if (IsRescueRunning()) queue.Load<Template>(kRescuePanel);
        } else if (EndU::Events().IsActivityOpening(ActivityType::NewFriendTask)) {
            queue.Load<Template>(kNewFriendPanel);
        }
        // Everything below belongs to the streak panel only.
        return;
    }
    const ActivityData& events = EndU::Events();
    const LevelDifficultyType type = levelConfig ? levelConfig->levelDifficultyType : LevelDifficultyType::Normal;
    // The background depends on the difficulty; without a level config the normal one is loaded.
    ResU::LoadSpriteFromAtlas(kStreakArt, DifficultyUIU::GetWSBGName(type), queue.Counted());
    // The panel opens with the box of the count before this level and then changes to the box of
    // the new count, so both are needed. Going from 1 to 2 queues box1, shadow_1, box2 and
    // shadow_2.
    for (const int count : {events.WinningStreakPreCount, events.WinningStreakCount}) {
        // A negative count is passed over, and no picture is asked for it.
        if (count < 0) continue;
        ResU::LoadSpriteFromNotAtlas(kStreakArt, Format("box{0}", count), queue.Counted());
        ResU::LoadSpriteFromNotAtlas(kStreakArt, Format("shadow_{0}", count), queue.Counted());
    }
    queue.Load<Template>(kStreakPanel);
}

// The level pass changes the title of normal levels only; the other types keep their own colour. A
// type outside the list gives an empty name, and ShowSucess then shows the title without playing a
// clip.
std::string LevelSucessAlert::GetTitleAnimationNameByType(LevelDifficultyType type) {
    switch (type) {
    case LevelDifficultyType::Normal: return GameMgr::IsInLevelPass ? "active_Purple" : "active_Blue";
    case LevelDifficultyType::Hard: return "active_Purple";
    case LevelDifficultyType::SuperHard: return "active_Red";
    case LevelDifficultyType::OneShot: return "active_Orange";
    case LevelDifficultyType::Coin:
    case LevelDifficultyType::Rescue: return "active_Blue";
    default: return {};
    }
}

// ---- Opening ----

void LevelSucessAlert::OnCreate() {
    BaseAlert::OnCreate();
    // The rest of the window works through these unsuffixed references, so the layout is chosen
    // here alone. It has to happen before ShowSucessFlow, whose UpdateBtns uses them at once.
    continueSmallBtn = continueSmallBtn_A2;
    continueAdBtn = continueAdBtn_A2;
    coinSmallNum = coinSmallNum_A2;
    coinAdNum = coinAdNum_A2;
    continueBtn2 = continueBtn2_A2;
    // Both layouts start hidden, and ShowBtn later turns on only the chosen one. The _B2 buttons
    // may be null, hence the test.
    for (const Ref<ButtonEx>& variant : {continueSmallBtn_A2, continueSmallBtn_B2, continueAdBtn_A2, continueAdBtn_B2,
                                         continueBtn2_A2, continueBtn2_B2})
        if (variant) variant->node->SetActive(false);
}

// The order matters: the type and the coins are stored first, InitData then sets the advert flags,
// and UpdateBtns reads the coins and the flags. The reveal starts last and shows what they have
// prepared.
void LevelSucessAlert::ShowSucessFlow(LevelDifficultyType type, int coin) {
    levelDifficultyType = type;
    rewardCoinNum = coin;
    InitData();
    UpdateBtns();
    StartRoutine(ShowSucess(type));
}

void LevelSucessAlert::InitData() {
    // Called by both ShowSucessFlow and InitView; whichever comes first does the work. The flags
    // then stay the same for the window's life, even if an event closes or an advert loads while
    // it is open.
    if (std::exchange(isInited, true)) return;
    isRVAdLoaded = isCanShowRvAd = false;
    const Ref<ADMgr> ads = ADMgr::Instance();
    isCanShowBanner = ads && ads->isCanShowBanner();
    isShowWinningStreak = IsStreakEventOpen();
    // At most one of the three panel flags ends up true: an open streak event switches the other
    // two off, and the test group decides which of those two can be considered.
    if (NewFriendExperienceU::HasRescue24AbTest()) {
        isShowNewFriendTask = false;
        isShowRescue24 = !isShowWinningStreak && IsRescueRunning();
    } else {
        isShowRescue24 = false;
        isShowNewFriendTask = !isShowWinningStreak && EndU::Events().IsActivityOpening(ActivityType::NewFriendTask);
    }
    const AdsVo* row = ADMgr::successLevelAdVo();
    // The cap is exclusive and the level inclusive. With Caps at 5, a count of 4 still offers the
    // advert and a count of 5 does not; a player exactly at ShowLevel gets it.
    if (row && PlayerData::LevelSuccessAdDailyTimes() < row->Caps && PlayerData::MaxUnlockLevelId() >= row->ShowLevel) {
        isCanShowRvAd = true;
        // Whether an advert is ready is read once, here. One that becomes ready later does not
        // change the buttons of this window.
        isRVAdLoaded = ads && ads->IsRewardAdLoaded();
    }
}

// InitEvent comes first but depends on nothing in InitView: the flags it reads are set by
// InitData, which ShowSucessFlow has run when the window is opened through it.
void LevelSucessAlert::OnStart() {
    BaseAlert::OnStart();
    InitEvent();
    InitView();
    DelayedCall(kProtectionDelay, {this, &LevelSucessAlert::Protect});
}

void LevelSucessAlert::InitEvent() {
    // The three buttons belong to different states of ShowBtn but lead to the same way home, so
    // they share one handler and its guard against a second tap.
    for (const Ref<ButtonEx>& goOn : {continueBtn, continueSmallBtn, continueBtn2})
        goOn->OnClick({this, &LevelSucessAlert::ContinueBtnCallback});
    continueAdBtn->OnClick({this, &LevelSucessAlert::ContinueAdBtnCallback});
    if (continueAdBtn_B) continueAdBtn_B->OnClick({this, &LevelSucessAlert::ContinueAdBtnCallback_B});
    if (const Ref<ADMgr> ads = ADMgr::Instance()) {
        // Added only when banners may show; OnDestroy removes it under the same flag, so the two
        // stay paired.
        if (isCanShowBanner) ads->AddBannerShowCallback({this, &LevelSucessAlert::OnShowBanner});
        ads->AddVidioAdLoadDele({this, &LevelSucessAlert::OnAdvertReady});
    }
}

void LevelSucessAlert::OnDestroy() {
    coinEffect = {};
    BaseAlert::OnDestroy();
    // The manager outlives the window, so both callbacks are taken back here. The banner is then
    // asked to show again, because a bottom panel may have hidden it.
    if (const Ref<ADMgr> ads = ADMgr::Instance()) {
        ads->RemoveVidioAdLoadDele({this, &LevelSucessAlert::OnAdvertReady});
        if (isCanShowBanner) {
            ads->RemoveBannerShowCallback({this, &LevelSucessAlert::OnShowBanner});
            ads->ShowBannerView();
        }
    }
}

void LevelSucessAlert::InitView() {
    InitData();
    InitWinStreakRecord();
    // Read before the reveal reaches ShowBtn(4), which uses it as the wait before the small
    // continue button.
    showContinueTime = ParameterCFG::Float("ShowContinue");
    titleSkeleton->node->SetActive(false);
    starSkeleton->node->SetActive(false);
    continueBtn->node->SetActive(false);
    isBottomShow = false;
    const float h = float(ScreenU::ds_heightAfterDebug());
    float d = 0;
    // Sets d to the height of the panel that was built and isBottomShow to true; without a panel
    // they stay 0 and false. The positions below depend on both, so this has to come first.
    InitBottomPanel(d);

    const float b = btnsRect->SizeDelta().y;
    // The upper edge of the bottom panel, measured from the middle of the screen. With h at 2000
    // and a panel of 300 it is -700; buttons 200 high at scale 1 then stand at -700 + 100 + 20 =
    // -580, which leaves a gap of 20.
    const float f = d - h / 2;
    const float best = ScreenU::BestSize.y, design = ScreenU::DesignSize.y;
    float s, titleY, buttonsY;
    if (h >= best) {
        s = 1;
        titleY = bestTitlePosY;
        buttonsY = isBottomShow ? f + b / 2 + 20 : bestBtnPosY;
    } else if (h > design) {
        // Runs from 0 at the design height to 1 at the best height, so this branch meets its
        // neighbours in scale and title position. Halfway, the scale is 0.95, the title stands at
        // 766 and the buttons, without a panel, at -531. The divisor cannot be 0, since h lies
        // strictly between the two heights.
        const float t = (h - design) / (best - design);
        s = 0.9f + 0.1f * t;
        titleY = designTitlePosY + t * (bestTitlePosY - designTitlePosY);
        buttonsY = isBottomShow ? f + s * b / 2 + 20 : designBtnPosY + t * (bestBtnPosY - designBtnPosY);
    } else {
        // At the design height and below, the scale and the title stay fixed. With a panel the
        // buttons are placed from a fixed -960 instead of from h, so a shorter screen does not
        // push them up.
        s = 0.9f;
        titleY = designTitlePosY;
        buttonsY = isBottomShow ? d - 960 + 0.45f * b + 20 : designBtnPosY;
    }
    btnsRect->SetLocalScale(Vec3(s));
    btnsRect->SetLocalPosition(0, buttonsY);
    titleSkeleton->node->SetLocalPosition(0, titleY);
    // The star stands midway between the title and the buttons, 60 higher when an advert is
    // loaded. With the title at 802 and the buttons at -554 that is 124, or 184 with the advert.
    starBox->SetLocalPosition(0, (buttonsY + titleY) / 2 + (isRVAdLoaded ? 60 : 0));
}

// Builds the one panel that InitData has chosen. The height is written only when a panel is really
// there, so the caller's 0 stands for no panel.
void LevelSucessAlert::InitBottomPanel(float& height) {
    const auto create = [this](std::string_view path, Ref<Node> parent) -> Ref<Node> {
        // Only a template that is already cached is used. If the preload did not bring it, the
        // window opens without a panel instead of loading one here.
        if (!ResU::IsCached(ResU::GetLoadAssetPath<Template>(path))) return {};
        const Template panel = ResU::LoadAsset<Template>(path);
        if (!panel) return {};
        // Hands the path to the window's list of assets to unload; the same is done for each
        // sprite and effect that the window takes.
        AddNeedUnloadPath(ResU::GetLoadAssetPath<Template>(path));
        const Ref<Node> made = Instantiate(panel, parent);
        made->SetAnchoredPosition({0, -600});
        return made;
    };
    const auto fit = [this, &height](Ref<Node> panel) {
        isBottomShow = true;
        // The banner gives way to the panel; OnShowBanner keeps it hidden if it turns up later.
        if (isCanShowBanner) ADMgr::Instance()->HideBannerView();
        const float scale = rootObj->LocalScale().x;
        // Undoes the scaling of the root for the width alone: under a root scaled to 0.5, a width
        // of 1000 becomes 2000 and fills the same space as before. A scale of 0 would divide by
        // zero, so the width is then left as it is.
        if (scale > 0) panel->SetSizeDelta({panel->SizeDelta().x / scale, panel->SizeDelta().y});
        panel->SetLocalScale(Vec3(1));
        height = panel->SizeDelta().y;
        panel->SetActive(true);
    };

    if (isShowWinningStreak) {
        if (const Ref<Node> made = create(kStreakPanel, winningStreakParent))
            winningStreak = made->GetComponent<LevelSuccessWinningStreak>();
    }
    // If the streak panel could not be built, the code runs on past this block; the other two
    // flags are false then, so no panel appears.
    if (isShowWinningStreak && winningStreak) {
        fit(winningStreak->node);
        const ActivityData& events = EndU::Events();
        AddNeedUnloadPath(ResU::LoadSpriteFromAtlas(winningStreak->winningStreakBg, kStreakArt,
                                                    DifficultyUIU::GetWSBGName(levelDifficultyType)));
        winningStreak->winningStreakProgress->SetData(events.WinningStreakPreCount, 3);
        const auto showBox = [this](int count) {
            AddNeedUnloadPath(ResU::LoadSpriteFromNotAtlas(winningStreak->winningStreakGift, kStreakArt,
                                                           Format("box{0}", count), {}, true));
            AddNeedUnloadPath(ResU::LoadSpriteFromNotAtlas(winningStreak->winningStreakGiftShadow, kStreakArt,
                                                           Format("shadow_{0}", count), {}, true));
        };
        // Shows the box from before this level, so that the change below can be seen.
        showBox(events.WinningStreakPreCount);
        const bool showsStars = !DeviceU::IsLowDevice();
        // With an unchanged count there is nothing to animate, and no timers are started.
        if (events.WinningStreakPreCount == events.WinningStreakCount) {
            winningStreak->winningStreakStarEff->SetActive(showsStars);
            return;
        }
        const int count = events.WinningStreakCount;
        // The bar starts to move at 2 seconds and the box changes at 2.1, while the bar is still
        // moving for its 0.6 seconds. Both handles are kept so that ContinueBtnCallback can cancel
        // them and no sound or change comes after the player has left.
        winningStreakLTDescr1 =
            DelayedCall(2, {this, [this, count] { winningStreak->winningStreakProgress->SetProgress(count, 0.6f); }});
        winningStreakLTDescr2 =
            DelayedCall(2.1f, {this, [this, count, showBox, showsStars] {
                                   // The new box jumps to 1.2 and shrinks to 1 to mark the change.
                                   // A count that fell below 1 plays the demotion sound and leaves
                                   // the star effect off; 1 or more plays the upgrade.
                                   showBox(count);
                                   winningStreak->winningStreakChangeEff->SetActive(true);
                                   winningStreak->winningStreakBox->SetLocalScale(Vec3(1.2f));
                                   Tween::Scale(winningStreak->winningStreakBox, 1, 0.25f);
                                   if (showsStars) winningStreak->winningStreakStarEff->SetActive(count >= 1);
                                   AudioMgr::PlaySound(count < 1 ? "LevelScene/Winning_Streak_Demote"
                                                                 : "LevelScene/Winning_Streak_Upgrade");
                               }});
        return;
    }
    if (winningStreak) winningStreak->node->SetActive(false);
    if (isShowNewFriendTask) {
        if (const Ref<Node> made = create(kNewFriendPanel, newFriendTaskParent)) {
            newFriendTaskInfo = made->GetComponent<NewFriendTaskInfo>();
            fit(made);
            if (newFriendTaskInfo) {
                newFriendTaskInfo->Init(levelDifficultyType);
                newFriendTaskInfo->ShowLevelSuccess();
            }
        }
    } else if (isShowRescue24) {
        if (const Ref<Node> made = create(kRescuePanel, newFriendTaskParent)) {
            rescue24Info = made->GetComponentInChildren<Rescue24Info>(true);
            fit(made);
            if (rescue24Info) rescue24Info->ShowLevelSuccess();
        }
    }
}

void LevelSucessAlert::InitWinStreakRecord() {
    const int n = PlayerData::WinStreakCount();
    const int stage = WinningStreakBadgeAlert::GetStage(n);
    winStreakRecord->SetActive(false);
    // The mark for a best streak needs a stage as well as the record: a streak equal to the record
    // but still at stage 0 does not show it.
    winStreakBest->SetActive(stage > 0 && n == PlayerData::MaxWinStreakCount());
    // The list holds one label for each stage, counted from 1: stage 2 shows the label at index 1.
    // Stage 0 matches none, and all of them are hidden.
    for (size_t i = 0; i < winStreakRecordTexts.size(); ++i) {
        const bool shown = int(i) + 1 == stage;
        winStreakRecordTexts[i]->node->SetActive(shown);
        if (shown) winStreakRecordTexts[i]->SetTextLocalizeStr(LanguageMgr::GetCountText("1001051", n));
    }
    if (stage > 0)
        AddNeedUnloadPath(
            ResU::LoadSpriteFromNotAtlas(winStreakRecordIcon, kStreakArt, Format("sw{0}", stage), {}, true));
}

// ---- The reveal ----

Routine LevelSucessAlert::ShowSucess(LevelDifficultyType type) {
    using EndU::kFrame;
    const int state = ActivityMgr::GetLevelPassState();
    // Picks the variant of the key animation and its effect: state 4 gives 2, anything above gives
    // 3, and anything below gives 1.
    const int k = state == 4 ? 2 : state > 4 ? 3 : 1;
    const bool isLow = DeviceU::IsLowDevice();
    if (GameMgr::IsInLevelPass && !isLow) {
        // Requested at the very start, so that the effect has the length of the reveal to arrive.
        // It is kept inactive until the end of the routine, which also copes with an effect that
        // has not come.
        ResU::Instantiate(Format("Assets/Res/Prefabs/UI/LevelScene/LevelDone/LevelPassSuccessEff{0}", k), keyEffParent,
                          {this, [this](const std::string& path, Ref<Node> effect) {
                               if (!effect) return ResU::UnloadAsset(path);
                               AddNeedUnloadPath(path);
                               effect->SetActive(false);
                               effect->SetLocalPosition(Vec3(0));
                               keyParticle_Spread = effect->GetComponentInChildren<Particles>(true);
                           }});
    }
    co_await Seconds(5 * kFrame);

    AudioMgr::PlaySound("LevelScene/You_Win");
    // The level pass shows the key and other wins show the star, never both.
    keySkeleton->node->SetActive(GameMgr::IsInLevelPass);
    starSkeleton->node->SetActive(!GameMgr::IsInLevelPass);
    if (GameMgr::IsInLevelPass)
        keySkeleton->PlayThenLoop(Format("active{0}", k), Format("idle{0}", k));
    else
        starSkeleton->PlayThenLoop("active", "idle");
    co_await Seconds(5 * kFrame);

    titleSkeleton->node->SetActive(true);
    if (const std::string title = GetTitleAnimationNameByType(type); !title.empty()) titleSkeleton->Play(title);
    // The streak badge pops up a moment after the title, growing from nothing. InitWinStreakRecord
    // has hidden it and filled in its picture and text.
    if (PlayerData::WinStreakCount() > 0) {
        DelayedCall(0.16f, {this, [this] {
                                winStreakRecord->SetActive(true);
                                winStreakRecord->SetLocalScale(Vec3(0));
                                Tween::Scale(winStreakRecord, 1, 0.36f).SetEase(Ease::OutBack);
                            }});
    }
    // The star path waits 4 frames more, to let the light start after the title. From the start,
    // the buttons come after 5 + 5 + 4 + 52 = 66 frames, or after 62 in the level pass.
    if (GameMgr::IsInLevelPass) {
        co_await Seconds(52 * kFrame);
    } else {
        co_await Seconds(4 * kFrame);
        if (!isLow) {
            particle_Light->node->SetActive(true);
            particle_Light->Play();
            // The light fades in where its node has a canvas group and appears at once where it
            // has none.
            if (const auto group = particle_Light->node->GetComponent<CanvasGroup>()) {
                group->SetAlpha(0);
                Tween::Fade(group, 1, 0.2f);
            }
        }
        co_await Seconds(52 * kFrame);
    }

    // Only reports that the advert is on offer; the buttons themselves come from the ShowBtn call
    // after it.
    ShowContinueBtn();
    ShowBtn(4);
    co_await Seconds(GameMgr::IsInLevelPass ? 0.7f : 0.5f);
    // Low devices stop here, without the burst of particles and without the looping music.
    if (isLow) co_return;
    if (!GameMgr::IsInLevelPass) {
        starParticle_Spread->node->SetActive(true);
        starParticle_Spread->Play();
    } else if (keyParticle_Spread) {
        // The effect was made inactive when it arrived, so the parent of its particles is turned
        // on before they play.
        keyParticle_Spread->node->Parent()->SetActive(true);
        keyParticle_Spread->Play();
    } else {
        co_return;
    }
    AudioMgr::PlaySound("LevelScene/BGM_You_Win", true);
}

// ---- Buttons ----

void LevelSucessAlert::UpdateBtns() {
    // State 0 hides every button until the reveal calls ShowBtn(4).
    ShowBtn(0);
    // The advert button carries the multiplied amount and the small button the plain one. With 40
    // coins and a multiple of 2 they read +80 and +40.
    if (isCanShowRvAd && (isRVAdLoaded || _isFirstFreeAd)) {
        ShowText(coinSmallNum, Plus(rewardCoinNum));
        ShowText(coinAdNum, Plus(CoinsMultiple() * rewardCoinNum));
        ShowText(coinAdGrayNum, Plus(CoinsMultiple() * rewardCoinNum));
    }
    for (const Ref<TextLabelEx>& label : {coinNumTemp, coinNum, coinNum2}) ShowText(label, Plus(rewardCoinNum));
    // The stars that the win adds for the garden; the level pass earns its keys instead.
    const int stars = GameMgr::IsInLevelPass ? 0 : PlayerData::GetHelpGameData().mLastLevelWinStarCount;
    if (starEarned) starEarned->SetActive(stars > 0);
    ShowText(starNum, Plus(stars));
}

void LevelSucessAlert::PopIn(Ref<Node> button) {
    button->SetActive(true);
    button->SetLocalScale(Vec3(0.4f));
    Tween::Scale(button, 1, 0.25f).SetEase(Ease::OutBack);
}

// Each call first resets the buttons to what the number alone asks for, so the states do not build
// on each other. States 4 and 5 then add their animated buttons on top of that reset.
void LevelSucessAlert::ShowBtn(int state) {
    DebugEx::LogErrorFormat("ShowBtn:{0}", state);
    if (continueAdGrayBtn) continueAdGrayBtn->node->SetActive(false);
    continueBtn->node->SetActive(state == 1);
    continueAdBtn->node->SetActive(state == 2);
    continueSmallBtn->node->SetActive(state == 2);
    continueBtn2->node->SetActive(state == 3);
    coinObj->SetActive(state == 3);
    if (state == 4) {
        if (isRVAdLoaded || _isFirstFreeAd) {
            PopIn(continueAdBtn->node);
            // With a waiting time, the small button joins the advert button later. Without one,
            // the nested call replaces this state by 5 at once, and both stand together.
            if (showContinueTime > 0)
                smallBtnLTDescr = DelayedCall(showContinueTime, {this, &LevelSucessAlert::ShowSmallBtn});
            else
                ShowBtn(5);
        } else {
            PopIn(continueBtn->node);
        }
    } else if (state == 5) {
        // The reset above has just hidden the advert button. It is turned on again without the
        // pop, because it has been on screen since state 4.
        continueAdBtn->node->SetActive(true);
        smallBtnLTDescr = {};
        PopIn(continueSmallBtn->node);
    }
    if (continueAdBtn_B) continueAdBtn_B->node->SetActive(false);
    // States 4 and 5 can both reach this for the same window; SetFirstAdFree guards itself against
    // loading the finger twice.
    if (continueAdBtn->node->ActiveSelf() && _isFirstFreeAd) SetFirstAdFree();
}

void LevelSucessAlert::ShowContinueBtn() {
    // Reports an advert only if one was loaded, so a button shown for _isFirstFreeAd alone is not
    // counted as shown.
    if (!isRVAdLoaded) return;
    EventMgr::RuvEvent2("Ads", "K1", "Ads_LevelCoins");
    EventMgr::RuvEvent("Ads_RV_Show");
    FirstTimeAds::NoteShown(FuncMask::FirstRV_Show_LvCoinAd, "Ads_LevelCoins");
}

// Makes sure that there is a way home if the reveal has stalled or the small button is still
// waiting. The advert button does not count, because it does not lead home by itself. After a
// watched advert continueBtn2 is up, and nothing is changed.
void LevelSucessAlert::Protect() {
    for (const Ref<ButtonEx>& goOn : {continueBtn, continueSmallBtn, continueBtn2})
        if (goOn->node->ActiveSelf()) return;
    continueSmallBtn->node->SetActive(true);
    DebugEx::LogError("触发保护：至少有一个可领取");
}

void LevelSucessAlert::SetFirstAdFree() {
    // Only the image component is switched off; its node stays active.
    if (const Ref<Node> picture = continueAdBtn->node->Find("SubImage/Img"))
        if (const auto image = picture->GetComponent<Image>()) image->SetEnabled(false);
    if (const Ref<Node> free = continueAdBtn->node->Find("SubImage/Free")) free->SetActive(true);
    const Ref<Node> fingerRoot = continueAdBtn->node->Find("SubImage/GuideFinger");
    // The root is tested first, so fingered is set only when a load really follows. It is set
    // before the load starts and not when the finger arrives, so a second call in between loads
    // nothing.
    if (!fingerRoot || std::exchange(fingered, true)) return;
    ResU::Instantiate(kGuideFinger, fingerRoot,
                      {this, [this](const std::string& path, Ref<Node> finger) {
                           if (!finger) return ResU::UnloadAsset(path);
                           AddNeedUnloadPath(path);
                           if (const auto hand = finger->GetComponentInChildren<Skeleton>(true)) hand->Play("point");
                       }});
}

// The callback's argument is not used; the manager is asked whether the banner is really up. It is
// hidden only when a panel stands at the bottom.
void LevelSucessAlert::OnShowBanner(bool) {
    if (isBottomShow && isCanShowBanner && ADMgr::Instance()->isBannerShowed()) ADMgr::Instance()->HideBannerView();
}

// ---- Going home ----

void LevelSucessAlert::ContinueBtnCallback() {
    // Three buttons share this handler, and the first tap wins; a second one would report the
    // coins and start the way home again.
    if (std::exchange(hasContinued, true)) return;
    winningStreakLTDescr1.Cancel();
    winningStreakLTDescr2.Cancel();
    // lastLevelHadGetCoinCount includes the advert's coins if they were paid, since PayAdvert adds
    // them before this can report them.
    EventMgr::RuvEvent2("Coin_Acquire", "K1",
                        Format("{0}_{1}", PlayerData::MaxUnlockLevelId(), GameMgr::lastLevelHadGetCoinCount));
    AudioMgr::StopAllSound();
    // Not tied to the window, because the adventure's window closes this one before the callback
    // has run.
    TryPopDreamAdventure(Unowned([] { SceneMgr::Instance()->LoadScene(SceneName::kMain); }));
}

// Goes home through the adventure's window if that event is downloaded and not closed, and
// directly otherwise. Each path that does not open the window runs the callback itself; without
// that the player would stay here.
void LevelSucessAlert::TryPopDreamAdventure(Callback<> callback) {
    const ActivityData& events = EndU::Events();
    if (!GameMgr::IsActivityDownloaded(ActivityType::DreamAdventure) ||
        events.IsActivityClosed(ActivityType::DreamAdventure))
        return callback();
    DreamAdventureOpenType openType;
    if (events.DreamAdventureState == kDreamWon) {
        openType = DreamAdventureOpenType::WinStepAnim;
    } else if (events.DreamAdventureState == kDreamOutOfTime) {
        openType = DreamAdventureOpenType::TimeOutLose;
    } else {
        DebugEx::LogErrorFormat("梦境探险存在错误的状态下胜利结算！DreamAdventureState:{0}",
                                events.DreamAdventureState);
        return callback();
    }
    // Stored before the window is requested, so that it is in place whichever way the request
    // ends. If the loading fails, the exchange below takes it out, and it cannot run a second
    // time.
    DreamAdventureAlert::staticCallback = std::move(callback);
    const ResQueuePtr queue = ResQueueU::GetQueue();
    DreamAdventureAlert::Preload(*queue, openType);
    UIMgr::Instance()->ShowAlert<DreamAdventureAlert>(
        DreamAdventureAlert::kKey,
        {this,
         [this, openType](Ref<DreamAdventureAlert> dream) {
             OnCloseBtn();
             dream->SetOpenType(openType);
         }},
        {.openAnimation = 0,
         .showBlackBgType = kOwnMask,
         .queue = queue,
         // Without the climb's window the player goes home as without the climb.
         .loadFailed = Unowned([](const std::string&) {
             if (const Callback<> next = std::exchange(DreamAdventureAlert::staticCallback, {})) next();
         })});
}

// ---- The advert that pays the coins once more ----

void LevelSucessAlert::ContinueAdBtnCallback() {
    // Cancelled before anything else, so that the small continue button does not pop up over the
    // advert.
    smallBtnLTDescr.Cancel();
    smallBtnLTDescr = {};
    const Ref<ADMgr> ads = ADMgr::Instance();
    // The request flag blocks a second tap while an advert is being asked for or watched. It is
    // released on a failed start or a failed end.
    if (isAdvertRequested || !ads->IsRewardAdLoaded()) return;
    isAdvertRequested = true;
    EventMgr::RuvEvent2("Ads", "K2", "Ads_LevelCoins");
    FirstTimeAds::NoteClicked(FuncMask::FirstRV_Click_LvCoinAd, "Ads_LevelCoins");
    AudioMgr::StopAllSound();

    const Ref<LevelSucessAlert> self(this);
    const int coins = rewardCoinNum;
    // The coins come with the advert's end, as every advert's reward does: one that fails pays nothing and takes
    // nothing of the day's cap. The coins and the count are written in one frame, whether or not the window is
    // still there; it stays until the advert has answered, to count them up.
    const auto ended = Unowned([self, coins](bool isSuccess) {
        if (!isSuccess) {
            // The buttons stand as they were, and the advert may be tried again.
            if (self) self->isAdvertRequested = false;
            return;
        }
        // The payment comes before the look at the window and does not depend on it; only the
        // counting up needs the window.
        PayAdvert(coins);
        if (self) self->OnLookAdEnd(true);
    });
    // Waits a frame before asking for the advert. The call is not owned by the window, so self is
    // tested again when it runs.
    Delay(EndU::kFrame, Unowned([self, ended] {
              const Ref<ADMgr> ads = ADMgr::Instance();
              // An interstitial stands in only if that is enabled and no real rewarded advert is
              // loaded.
              const bool standsIn = ads->IsGlobalInterstitialRewardEnabled() && !ads->IsRawRewardAdLoaded();
              // The answer is tied to the window while there is one; otherwise it carries the
              // callback alone, and the payment can still be made.
              const AdvertAnswer answer = self ? AdvertAnswer(*self, ended) : AdvertAnswer(ended);
              const bool started = standsIn ? ads->ShowInterstitialAsReward(answer) : ads->ShowVideoAd(answer, -1);
              if (!self) return;
              // An advert that did not start leaves the button free for another try.
              if (!started) self->isAdvertRequested = false;
              self->continueAdBtn->ForcePressRecover();
          }));
}

// Raises the day's count that InitData compares with the cap, once for each paid advert.
void LevelSucessAlert::PayAdvert(int coins) {
    RewardU::PickReward(ItemId::GoldCoin, coins, 0);
    PlayerData::SetLevelSuccessAdDailyTimes(PlayerData::LevelSuccessAdDailyTimes() + 1);
    GameMgr::lastLevelHadGetCoinCount += coins;
    EventMgr::RuvEvent2("Ads", "K3", "Ads_LevelCoins");
}

void LevelSucessAlert::OnLookAdEnd(bool isSuccess) {
    if (!isSuccess || IsDestroyed()) return;
    // Starts the music again, which was stopped before the advert; low devices did not have it in
    // the reveal either.
    if (!DeviceU::IsLowDevice()) AudioMgr::PlaySound("LevelScene/BGM_You_Win", true);
    AdCoinNumAni();
}

// Only shows what PayAdvert has already booked, so an early return here costs the player no coins.
void LevelSucessAlert::AdCoinNumAni() {
    if (IsDestroyed() || !ADMgr::successLevelAdVo()) return;
    using EndU::kFrame;
    const int total = CoinsMultiple() * rewardCoinNum;
    // Brings up the coin display and the last continue button before the numbers move.
    ShowBtn(3);
    coinNumTemp->SetTextStr(Plus(total));
    DelayedCall(0.3f, Unowned([] { AudioMgr::PlaySound("LevelScene/Coin_Counter"); }));
    // The number starts to climb after 0.3 seconds and takes 40 frames, for example from +40 to
    // +80 with a multiple of 2. The swelling and the icon's shift run beside its start and are
    // undone once the climb is over. The callback stands at 62 frames from the start of the
    // sequence, and the link ends it all with the window's node.
    Tween::Sequence()
        .AppendInterval(0.3f)
        .Append(Tween::Int(rewardCoinNum, total, 40 * kFrame,
                           {this, [this](int value) { coinNum2->SetTextStr(Plus(value)); }}))
        .Join(Tween::Scale(coinNum2->node, 1.3f, 0.1f))
        .Join(Tween::LocalMoveX(coinIcon, -40, 0.1f))
        .Append(Tween::Scale(coinNum2->node, 1, 0.15f))
        .Join(Tween::LocalMoveX(coinIcon, 0, 0.15f))
        .InsertCallback(62 * kFrame, {this, &LevelSucessAlert::ShowAddCoinEffect})
        .SetLink(node);
}

void LevelSucessAlert::ShowAddCoinEffect() {
    if (!coinEffectRoot) return;
    // The burst is placed on coinNumTemp, which already holds the final amount.
    coinEffectRoot->SetLocalPosition(coinNumTemp->node->LocalPosition());
    ResU::Instantiate(kCoinHitEffect, coinEffectRoot, {this, [this](const std::string& path, Ref<Node> effect) {
                                                           if (!effect) return ResU::UnloadAsset(path);
                                                           AddNeedUnloadPath(path);
                                                           coinEffect = effect;
                                                           effect->SetLocalScale(Vec3(1.5f));
                                                           // The effect removes itself after 0.85 seconds; its
                                                           // asset stays listed for unloading with the window.
                                                           Destroy(effect, 0.85f);
                                                       }});
}
