/*
 * Runs the frame round a level in play: goals, move counter, avatar, bars and banner ground.
 * Enabling the screen subscribes it to the board's notices and fills the view from the running
 * level; once the aspect fitter reports, it asks for the board with the CreateLevelMap notice.
 * After that the notices drive it, goal updates refreshing the goal items and move updates the
 * counter and the avatar's mood. It also decides the win: when the goals are complete it sets the
 * level's status to Over and records the success. The flag goalsComplete links the two paths,
 * since the counter leaves the avatar alone once it is set.
 */
#include "game/level/screen/LevelSceneUI.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/render/Image.h"
#include "engine/ui/Toggle.h"
#include "game/ads/ADMgr.h"
#include "game/core/ColorU.h"
#include "game/core/DebugMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/UnitTexts.h"
#include "game/core/kinds/ItemId.h"
#include "game/core/motion/UIEnableMove.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/collect/CollectItemPanel.h"
#include "game/level/cache/LevelCacheData.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/logic/CollectTargetU.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/level/screen/GoalItem.h"
#include "game/level/screen/LevelBoosterButton.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/resources/ResU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/AspectScaleFitter.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"
#include "services/adverts/AdNetwork.h"

// REQUIRED entries such as aspectRoot, lvText and stepAnimation are used below without a null
// check, so turning one into OPTIONAL means adding those checks.
FIELDS(LevelSceneUI, REQUIRED(aspectRoot), REQUIRED(lvText), REQUIRED(stepText), OPTIONAL(bottomNameTxt),
       OPTIONAL(stepSmallEffect), OPTIONAL(stepBigEffect),
       REQUIRED(stepAnimation).Clips("Idle", "DigitalBreathing", "AddMovesFontClip", "AddMovesFontBigClip"),
       REQUIRED(uiGoalTran), REQUIRED(uiGoalItems),
       OPTIONAL(headAnim).Clips("idle_normal", "active_Nervous", "active_Happy", "active_Cry"), OPTIONAL(headObj),
       OPTIONAL(newHead), OPTIONAL(levelTypeChangeList), REQUIRED(topHub), REQUIRED(bottomHub),
       REQUIRED(topHubPos).Children("TopUIPos"), REQUIRED(bottomHubPos).Children("BottomUIPos"), REQUIRED(setting),
       OPTIONAL(topMove), OPTIONAL(bottomMove), OPTIONAL(bottomLine), REQUIRED(forbidClickBtnLayer),
       OPTIONAL(levelBoosterList), OPTIONAL(testSkipLevelBtn), OPTIONAL(addSpeedTxt), OPTIONAL(reduceSpeedTxt),
       HANDLER(AddSpeed), HANDLER(ReduceSpeed), HANDLER(AddMatchSpan), HANDLER(ReduceMatchSpan),
       HANDLER(DeubgBtnDebug1), HANDLER(DeubgBtnDebug2), HANDLER(PassGame), OPTIONAL(collectItemPanel),
       OPTIONAL(oneOnOnecollectItemPanel),
       // The settings panel.
       OPTIONAL(imgVoiceIcon), OPTIONAL(imgMusicIcon), OPTIONAL(noSoundButton), OPTIONAL(noMusicButton),
       OPTIONAL(_lvSpeedButton), OPTIONAL(settingButton), OPTIONAL(quitButton), OPTIONAL(_lvSpeedTex),
       OPTIONAL(_speedGuideTip), OPTIONAL(imgSettingMask), OPTIONAL(btnSettingMask),
       OPTIONAL(animSettingMask).Clips("SettingMaskOpen", "SettingMaskClose"), OPTIONAL(animationOpenList),
       OPTIONAL(animationCloseList),
       // The end of a won level.
       OPTIONAL(tapToContinueTxt), OPTIONAL(tapToContinueButton),
       OPTIONAL(tapToContinueAnimator).Clips("TapTxt_BigSmall"),
       // The win streak's boosters.
       OPTIONAL(winningStreakRoot), OPTIONAL(winningStreakFlyRoot), OPTIONAL(winningStreakBoxEff),
       OPTIONAL(winningStreakAni).Clips("active"), OPTIONAL(winningStreakBack), OPTIONAL(winningStreakFront),
       OPTIONAL(winningStreakBoxBack), OPTIONAL(winningStreakItemAnis).Clips("Shake", "ShakeRight"),
       OPTIONAL(winningStreakItemImgs), OPTIONAL(winningStreakItemObjs), OPTIONAL(winningStreakItemTrails),
       SELF().Children("Root/CongratulateAlert"));

namespace {

// These spellings must agree with the clips listed for headAnim above.
constexpr std::string_view kIdle = "idle_normal";
constexpr std::string_view kNervous = "active_Nervous";
constexpr std::string_view kHappy = "active_Happy";
constexpr std::string_view kCry = "active_Cry";

// Without a board the level counts as not over.
bool IsOver() {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    return level && level->gameStatus == LevelGameStatus::Over;
}

// The screen opens before the board's bookkeeping has been reset, so it reads the level from the board.
std::shared_ptr<LevelConfig> RunningLevel() {
    // Can still return null when neither place holds a level, so callers check the result.
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    return level && level->levelConfig ? level->levelConfig : LevelSceneMgr::levelConfig;
}

bool IsCoinLevel() {
    const auto level = RunningLevel();
    return level && level->levelDifficultyType == LevelDifficultyType::Coin;
}

}

// ---- Life ----

void LevelSceneUI::OnCreate() {
    BaseAlert::OnCreate();
    instance = this;
    // The panel's controls keep their listeners for the screen's whole life.
    if (settingButton) settingButton->OnClick({this, &LevelSceneUI::OpenSettingView});
    // The mask shares the settings button's handler, so a click beside the open panel acts like a
    // second press of the button.
    if (btnSettingMask) btnSettingMask->OnClick({this, &LevelSceneUI::OpenSettingView});
    if (quitButton) quitButton->OnClick({this, &LevelSceneUI::OnQuitButton});
    if (noSoundButton) noSoundButton->OnValueChanged({this, &LevelSceneUI::OnSoundToggle});
    if (noMusicButton) noMusicButton->OnValueChanged({this, &LevelSceneUI::OnMusicToggle});
}

void LevelSceneUI::OnStart() {
    BaseAlert::OnStart();
    isLowDevice = DeviceU::IsLowDevice();
    // A low-end device gets the still head instead of the animated one; PlayAvatarAnimation does
    // nothing there.
    if (headAnim) headAnim->node->Parent()->SetActive(!isLowDevice);
    if (headObj) headObj->SetActive(isLowDevice);
    // The streak's boosters come out of their box early in the level; their pictures load now.
    for (const RewardConfig& reward : LevelSceneMgr::winningStreakRewards) {
        const std::string path =
            ResU::GetLoadItemSpritePath(StreakBoosterPicture(reward.itemId), reward.rewardCount, true);
        if (path.empty()) continue;
        // The empty callback is enough, as the load only warms the picture up. Its path is then
        // noted so that the screen releases it.
        ResU::LoadAsset<Sprite>(path, {});
        AddNeedUnloadPath(path);
    }
}

void LevelSceneUI::OnEnable() {
    BaseAlert::OnEnable();
    if (const auto level = RunningLevel()) levelDifficultyType = level->levelDifficultyType;
    // Lets the next report of the aspect fitter ask for a board again.
    isLevelMapCreated = false;
    LevelSceneMgr::levelGoalAlreadyCollectDic.clear();
    isSettingOpen = true;
    // Must be reset before InitView, because SetGoals hands this flag to the board.
    goalsComplete = false;
    Listen(true);
    InitView();
    if (collectItemPanel) collectItemPanel->Init();
    if (oneOnOnecollectItemPanel) oneOnOnecollectItemPanel->Init_OneOnOne();
    if (const auto fitter = aspectRoot->GetComponent<AspectScaleFitter>())
        fitter->OnAspectUpdate.Add({this, &LevelSceneUI::AspectUpdate});
    if (testSkipLevelBtn) testSkipLevelBtn->SetActive(DebugMgr::IsDevMode());
}

void LevelSceneUI::OnDisable() {
    CancelPendingSkipTextShow();
    BaseAlert::OnDisable();
    Listen(false);
    if (const auto fitter = aspectRoot->GetComponent<AspectScaleFitter>())
        fitter->OnAspectUpdate.Remove({this, &LevelSceneUI::AspectUpdate});
}

void LevelSceneUI::OnDestroy() {
    // A newer screen may already have taken the place, and its pointer must survive the end of
    // this one.
    if (instance == this) instance = nullptr;
    hasMapOffset = false;
    mapOffsetY = 0;
    centerPoint = Vec3(0);
    // RequestBoard hands this screen to the board, so a request still waiting must not fire after
    // the screen is gone.
    boardRequest.Stop();
    BaseAlert::OnDestroy();
    GuideMgr::IsInGuide1041_2 = false;
}

// One table serves both directions, so a notice added here is also dropped on disabling.
void LevelSceneUI::Listen(bool listening) {
    ObserverMgr::Listen(listening, {{"LevelUI_InitStep", {this, &LevelSceneUI::SetLimit}},
                                    {"LevelUI_InitTarget", {this, &LevelSceneUI::SetGoals}},
                                    {"LevelUI_InitTarget_Cache", {this, &LevelSceneUI::SetGoals_Cache}},
                                    {"LevelUI_RefreshTarget", {this, &LevelSceneUI::UpdateGoals}},
                                    {"LevelFailed", {this, &LevelSceneUI::OnFailed}},
                                    {"Iap_PurchaseRemoveAds", {this, &LevelSceneUI::OnRemoveAds}},
                                    {"GameOver", {this, &LevelSceneUI::GameOver}},
                                    {"LevelRewardCoin", {this, &LevelSceneUI::OnLevelRewardCoin}},
                                    {"LevelFinalRewardCoin", {this, &LevelSceneUI::OnLevelFinalRewardCoin}},
                                    {"CoinLvCoin", {this, &LevelSceneUI::OnCoinLvCoin}},
                                    {"LevelDone_ShowTapToCointiue", {this, &LevelSceneUI::ShowTapToContinue}},
                                    {"LevelDone_HideTapToCointiue", {this, &LevelSceneUI::HideTapToContinueText}}});
    // Unlike the listeners set in OnCreate, these come and go with each enabling. Removal needs
    // the same object and method that were added, hence the shared list.
    const std::pair<Ref<ButtonEx>, Callback<>> clicks[] = {
        {tapToContinueButton, {this, &LevelSceneUI::TapToContinueButtonCallback}},
        {_lvSpeedButton, {this, &LevelSceneUI::OnSpeedButton}},
    };
    for (const auto& [button, click] : clicks) {
        if (!button) continue;
        if (listening)
            button->OnClick(click);
        else
            button->onClick.Remove(click);
    }
}

void LevelSceneUI::InitView() {
    // Both places are read before SetUiPosition runs, so they hold the bars as they stood until
    // then.
    bottom_Pos = Vec3(bottomHub->AnchoredPosition(), 0);
    bottomHub_Pos = Vec3(bottomHubPos->AnchoredPosition(), 0);
    SetUiPosition();
    isGameOver = false;
    InitSettings();
    if (stepSmallEffect) stepSmallEffect->SetActive(false);
    if (stepBigEffect) stepBigEffect->SetActive(false);
    const auto level = RunningLevel();
    lvText->SetTextLocalizeStr(UnitTexts::Say(
        UnitTexts::kLevelShort, {NumberU::GetPlainStr(level ? level->levelId : GameMgr::LastSelectLevelId())}));
    // Goals come before moves. The empty payload makes SetLimit read the remaining moves from
    // LevelSceneMgr.
    SetGoals();
    SetLimit(Payload());
    PrepareTapToContinue();
    SetDifficultyPictures();
    for (const Ref<LevelBoosterButton>& button : levelBoosterList)
        button->HideOtherTipFunc = {this, &LevelSceneUI::HideAllGameStartItemTip};
    forbidClickBtnLayer->SetActive(false);
    const Ref<ADMgr> ads = ADMgr::Instance();
    if (bottomLine) {
        // The dark ground behind the banner is the banner's own height: the bars stand higher, and when they leave at
        // the level's end the scenery runs down to the banner with nothing dark between.
        bottomLine->SetSizeDelta({bottomLine->SizeDelta().x, float(Advert::kBannerHeight)});
        bottomLine->SetActive(ads && ads->isCanShowBanner());
    }
}

// The dark ground is the banner's: while a window has put the banner away (the won level's window, for the panel at
// its foot) the scenery runs down to the screen's foot, and the ground comes back with the banner.
void LevelSceneUI::OnUpdate() {
    if (!bottomLine) return;
    const Ref<ADMgr> ads = ADMgr::Instance();
    // InitView tests only whether a banner may show; this test also covers a banner put away for a
    // while, so the first update settles the ground's state.
    const bool shows = ads && ads->isCanShowBanner() && !ads->isBannerHidden();
    // Polled on each frame, but the node is touched only when the state changes.
    if (bottomLine->ActiveSelf() != shows) bottomLine->SetActive(shows);
}

// Coin levels show as normal ones, and a normal level of the level pass as a hard one.
void LevelSceneUI::SetDifficultyPictures() {
    LevelDifficultyType kind = levelDifficultyType;
    if (kind == LevelDifficultyType::Normal && GameMgr::IsInLevelPass) kind = LevelDifficultyType::Hard;
    // This comes after the level pass test on purpose: a coin level inside the pass ends as
    // Normal, whereas the other order would make it Hard.
    if (kind == LevelDifficultyType::Coin) kind = LevelDifficultyType::Normal;
    const std::string suffix(EnumName(kind));
    // The lists run in parallel by index. The loop is bounded by the pictures and resNameList
    // only, so fileNameList must be at least as long as resNameList.
    for (size_t i = 0; i < levelTypeChangeList.size() && i < resNameList.size(); ++i)
        AddNeedUnloadPath(
            ResU::LoadSpriteFromAtlas(levelTypeChangeList[i], fileNameList[i], std::string(resNameList[i]) + suffix));
    if (bottomNameTxt) bottomNameTxt->TextComponent()->SetColor(ColorU::GetBannerTextColor(kind));
}

// The board waits for the screen to be fitted, so that it knows the room between the bars.
void LevelSceneUI::AspectUpdate() {
    // The fitter may report many times; only the first report after an enabling asks for the
    // board.
    if (std::exchange(isLevelMapCreated, true)) return;
    boardRequest = StartRoutine(RequestBoard());
}

Routine LevelSceneUI::RequestBoard() {
    co_await NextFrame();
    // The centre must be known before the notice goes out, since the board is placed with the
    // screen passed along as its payload.
    GetCenterPoint();
    co_await NextFrame();
    ObserverMgr::notifyObserver("CreateLevelMap", this);
}

// ---- Goals ----

void LevelSceneUI::SetGoals() {
    // This is the shared list itself, not a copy: clearing and refilling it changes the goals for
    // whoever else reads it.
    std::vector<LevelTarget>& goals = LevelSceneMgr::realLevelGoalList;
    goals.clear();
    if (IsCoinLevel()) {
        // A coin level ignores its configured targets and shows one goal, whose count is the coins
        // gathered so far.
        coinGoal = {.targetType = LevelTargetType::Collect,
                    .collectType = LevelCollectType::Coin,
                    .collectCount = levelRewardCoin};
        goals.push_back(coinGoal);
    } else if (const auto level = RunningLevel()) {
        // Empty targets are dropped before numbering, so a goal's index in this list is also the
        // index of its item on screen. UpdateGoals and GoalAt rely on that numbering.
        for (const LevelTarget& goal : level->levelTargetConfig.levelTargetList)
            if (goal.targetType != LevelTargetType::None) goals.push_back(goal);
    }
    const int count = int(goals.size());
    constexpr int kWideFrom = 3;
    // Up to two goals use the narrow panel at full scale. Three widen it and shrink each item to
    // 0.9, four to 0.8.
    uiGoalTran->SetSize({count < kWideFrom ? 380.f : 440.f, 200.f});
    for (int i = 0; i < int(uiGoalItems.size()); ++i) {
        const Ref<GoalItem>& item = uiGoalItems[i];
        item->node->SetActive(i < count);
        if (i >= count) continue;
        item->Fill(goals[i]);
        item->SetOriginScale(count < kWideFrom ? 1 : 1 - 0.1f * float(count - 2));
    }
    if (const Ref<ILevelLogic> level = ILevelLogic::Instance()) level->UpdateGoalChanged(goalsComplete);
}

void LevelSceneUI::SetGoals_Cache() {
    const std::shared_ptr<LevelCacheData> cache = GameMgr::CacheData;
    // Set before SetGoals, which copies this number into the coin goal.
    levelRewardCoin = cache ? cache->collectCoins : LevelSceneMgr::collectCoins;
    SetGoals();
    // The saved progress goes in after SetGoals has filled the items afresh; the other way round
    // the fill would come last.
    if (cache)
        for (size_t i = 0; i < cache->levelGoalArr.size() && i < uiGoalItems.size(); ++i)
            uiGoalItems[i]->ReadCache(cache->levelGoalArr[i]);
    if (IsCoinLevel() && !uiGoalItems.empty()) uiGoalItems[0]->SetCount(levelRewardCoin, false);
}

void LevelSceneUI::UpdateGoals(const Payload& payload) {
    // An empty payload refreshes all the items. One or two values name a single item and,
    // optionally, whether to show the hit, which defaults to true. An index out of range changes
    // no item, but completion is still checked.
    if (payload.empty()) {
        for (const Ref<GoalItem>& item : uiGoalItems) item->UpdateGoal(true, true);
    } else if (payload.size() <= 2) {
        const int index = payload.Get<int>(0);
        const bool showHit = payload.Get<std::optional<bool>>(1).value_or(true);
        if (index >= 0 && index < int(uiGoalItems.size())) uiGoalItems[index]->UpdateGoal(showHit, true);
    }
    goalsComplete = LevelGoalU::allGoalIsFinish();
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    if (level) level->UpdateGoalChanged(goalsComplete);
    // Any notice that arrives with the goals complete comes through here again, so OnAllGoalsMet
    // has to bear repeated calls.
    if (goalsComplete) OnAllGoalsMet();
}

void LevelSceneUI::OnAllGoalsMet() {
    // Once the game is over, windows are left alone, so a late goal update does not close those of
    // the level's end.
    if (!isGameOver) UIMgr::Instance()->CloseAllAlert(false);
    ForbidClickBottomAndLeftButton();
    if (const Ref<ILevelLogic> level = ILevelLogic::Instance()) {
        level->SetGameStatus(LevelGameStatus::Over);
        LevelSceneMgr::SetLevelSuccess();
        // Comes after the status change, so that input is worked out for a level that is already
        // over.
        level->UpdateHandleInput();
    }
    PlayAvatarAnimation(std::string(kHappy));
}

Ref<GoalItem> LevelSceneUI::GoalAt(int goalIndex) const {
    // An unknown index gives an empty reference, which GoalIcon passes on as an empty node.
    if (goalIndex < 0 || goalIndex >= int(uiGoalItems.size())) return {};
    return uiGoalItems[goalIndex];
}

Ref<Node> LevelSceneUI::GoalIcon(int goalIndex) const {
    const Ref<GoalItem> item = GoalAt(goalIndex);
    return item && item->Icon() ? item->Icon()->node : Ref<Node>();
}

Ref<Node> LevelSceneUI::MoveCounter() const { return stepText ? stepText->node : Ref<Node>(); }

// The count sits in its frame, under the panel with the caption.
Ref<Node> LevelSceneUI::MovesPanel() const {
    const Ref<Node> frame = stepText ? stepText->node->Parent() : Ref<Node>();
    return frame ? frame->Parent() : Ref<Node>();
}

Ref<Node> LevelSceneUI::LevelNamePanel() const { return lvText ? lvText->node->Parent() : Ref<Node>(); }

// ---- Moves ----

void LevelSceneUI::SetLimit(const Payload& payload) {
    // Two values with the second true mean "this many were added" and start the count-up.
    // Otherwise the first value is the number left, and an empty payload reads it from
    // LevelSceneMgr.
    if (payload.size() >= 2 && payload.Get<std::optional<bool>>(1).value_or(false)) {
        remainStep = LevelSceneMgr::getRemainStep_IncludeExtra();
        // An earlier count-up is stopped first, or two routines would write different numbers to
        // the same label.
        countUp.Stop();
        countUp = StartRoutine(CountUpMoves(payload.Get<int>(0)));
        return;
    }
    remainStep = payload.empty() ? LevelSceneMgr::getRemainStep_IncludeExtra() : payload.Get<int>(0);
    UpdateStepCount();
}

void LevelSceneUI::UpdateStepCount() {
    stepText->SetTextStr(NumberU::GetHumenReadStr(remainStep));
    if (remainStep > kPulseFromStep || IsOver())
        stepAnimation->Play("Idle");
    else if (remainStep > 0)
        stepAnimation->Play("DigitalBreathing");
    // Keeps the happy or crying avatar from being replaced by a late change of the counter.
    if (goalsComplete || IsOver()) return;
    // Coin levels keep the calm avatar however few moves remain.
    const bool nervous = float(remainStep) <= kNervousFromStep && !IsCoinLevel();
    PlayAvatarAnimation(std::string(nervous ? kNervous : kIdle));
}

// The added moves arrive in at most five ticks, the remainder in the first ones.
Routine LevelSceneUI::CountUpMoves(int added) {
    if (added <= 0) co_return;
    PlayAvatarAnimation(std::string(kIdle));
    co_await Seconds(kCountUpTick);
    const int ticks = std::min(added, kMostCountUpTicks);
    const auto hideEffects = [this] {
        if (stepSmallEffect) stepSmallEffect->SetActive(false);
        if (stepBigEffect) stepBigEffect->SetActive(false);
    };
    for (int i = 0; i < ticks; ++i) {
        // remainStep already includes the added moves, so the count starts from remainStep -
        // added. With 7 added and 17 remaining it starts at 10: each of the five ticks adds 1 and
        // the first two add one more, showing 12, 14, 15, 16 and 17. With 3 added there are three
        // ticks of 1.
        const int shown =
            (i + 1) * (added / kMostCountUpTicks) + std::min(i + 1, added % kMostCountUpTicks) + remainStep - added;
        stepText->SetTextStr(NumberU::GetHumenReadStr(shown));
        const bool last = i == ticks - 1;
        stepAnimation->Play(last ? "AddMovesFontBigClip" : "AddMovesFontClip");
        // Switching the effects off before lighting one lets the small burst start anew on each
        // tick.
        hideEffects();
        if (const Ref<Node> effect = last ? stepBigEffect : stepSmallEffect) effect->SetActive(true);
        AudioMgr::PlaySound("LevelScene/Step_Number");
        co_await Seconds(kCountUpTick);
    }
    hideEffects();
    // Leaves the label on remainStep and puts the idle or breathing clip back in place of the
    // added-moves one.
    UpdateStepCount();
}

void LevelSceneUI::OnFailed() {
    // The status must already be Over when the notice arrives. A failure with moves still left
    // does not make the avatar cry.
    if (remainStep == 0 && !goalsComplete && IsOver()) PlayAvatarAnimation(std::string(kCry));
}

// ---- The avatar ----

void LevelSceneUI::PlayAvatarAnimation(std::string anim) {
    if (isLowDevice || !headAnim) return;
    // An empty name, "0" and "idle" all stand for the calm loop.
    if (anim.empty() || anim == "0" || anim == "idle") anim = kIdle;
    // UpdateStepCount asks for a mood at each change of the counter; skipping the one already set
    // keeps its loop from restarting.
    if (anim == curAvararAniNamePlaying) return;
    curAvararAniNamePlaying = anim;
    if (anim == kHappy) {
        // The recorded name stays the happy one even after the idle loop has taken over, so a
        // second happy request is ignored until another mood has been played.
        headAnim->PlayThenLoop(kHappy, kIdle);
    } else {
        headAnim->Play(anim, true);
    }
}
