// The window's frame: what it preloads and builds, its boosters, buttons, goals and title, starting and closing.
#include "game/level/flow/GameStartAlert.h"

#include "engine/animation/Animator.h"
#include "engine/render/Groups.h"
#include "engine/scene/Node.h"
#include "game/ads/ADMgr.h"
#include "game/config/ConfigMgr.h"
#include "game/config/HomeTables.h"
#include "game/config/PlayerTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/DifficultyUIU.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PathU.h"
#include "game/core/PrefsU.h"
#include "game/core/RoutineU.h"
#include "game/core/TimeU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/level_pass/LevelPassData.h"
#include "game/home/MainScene.h"
#include "game/level/cache/LevelCacheData.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/flow/start/GameStartItem.h"
#include "game/level/flow/start/LifeStoreAlert.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/level/screen/GoalItem.h"
#include "game/player/ActivityData.h"
#include "game/player/DebugSetting.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/rewards/RewardU.h"
#include "game/story/HelpGameData.h"
#include "game/story/HelpRewardsU.h"
#include "game/ui/lists/PageView.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/AlertTitle.h"
#include "game/ui/windows/SceneMgr.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(GameStartPanel);
// The null tests below follow this list: an OPTIONAL part is tested before use, while a REQUIRED
// one is used as it stands.
FIELDS(GameStartAlert, OPTIONAL(Title), OPTIONAL(Bg), OPTIONAL(levelTargetGo), OPTIONAL(levelFailGo),
       OPTIONAL(levelFail_LifeEndlessGo), OPTIONAL(levelFail_LifeBrokenGo), OPTIONAL(levelFail_Text),
       OPTIONAL(descText), FIELD(levelTargetItemList), REQUIRED(startItemContent1), REQUIRED(startItemContent2),
       REQUIRED(startItemContent3), REQUIRED(playButton), OPTIONAL(playBtnText), REQUIRED(playSmallButton),
       OPTIONAL(playSmallBtnText), REQUIRED(skipSmallButton), OPTIONAL(skipSmallBtnText), REQUIRED(adSmallButton),
       LEFT_OUT(adSmallButton_B, "the second advert button is always hidden"),
       LEFT_OUT(adB_IconLoading, "an icon of the second advert button, which is always hidden"),
       LEFT_OUT(adB_IconReady, "an icon of the second advert button, which is always hidden"), OPTIONAL(adRewardBg),
       OPTIONAL(diffcultyReward), OPTIONAL(guideFinger), OPTIONAL(superColorEntryBtn), OPTIONAL(AreaNormal),
       OPTIONAL(AreaCoinLv), OPTIONAL(AreaWinningStreak), OPTIONAL(NewFriendTaskParent), OPTIONAL(OneOnOneParent),
       OPTIONAL(DreamAdventureParent), OPTIONAL(CumulativeWinsParent), OPTIONAL(BalloonRaceParent),
       OPTIONAL(Restart_WinningStreakParent), OPTIONAL(BuySuperColorBannerParent), OPTIONAL(pageView),
       OPTIONAL(dotTogglesRect), OPTIONAL(dotTogglesCanvasGroup), HANDLER(OnCloseBtnClicked), HANDLER(SkipOneShotGame),
       HANDLER(AdsAddReward), HANDLER(AdsAddReward_B), HANDLER(OnClickWinningStreakHelp));

namespace {

// In seconds. It must stay longer than kStartDelay, since until the delayed start runs only this
// gap holds off a second press.
constexpr float kPressGap = 0.5f;
constexpr float kStartDelay = 0.1f;
constexpr float kRetryCloseDelay = 0.2f;
constexpr float kFingerDelay = 3;
constexpr int kGuideFingerLevels = 3;
// One entry for each booster place, read by the same index as startItemList, so a fourth place
// would need a fourth entry in both tables.
constexpr int kAppearFrames[] = {2, 9, 12};
constexpr int kUnlockFrames[] = {15, 23, 33};
constexpr std::string_view kTitleFolder = "Assets/Res/Prefabs/UI/Common/";
// Set to 1 by the first press that really starts a level. Until then it reads as -1, and the guide
// finger is wanted whatever the level.
constexpr std::string_view kBtnClickKey = "GameStartBtnClick";

ActivityData& Events() { return PlayerData::GetActivityData(); }

int HighestLevel() { return PlayerData::MaxUnlockLevelId(); }

// The start boosters of this window, in the order of their places.
constexpr int kStartItems[] = {ItemId::Item_StartTwoSpecial, ItemId::Item_StartBomb, ItemId::Item_StartColor};

// One bit of an int for each booster. Ids 32 apart share a bit: 35 % 32 is 3, so 35 gives 8, just
// as 3 does.
int ItemBit(int itemId) { return 1 << (itemId % 32); }

bool HasUnlimitedLives() { return TimeU::Now() < PlayerData::LifeEndlessEndTime(); }

// A normal level keeps the look of the template; the others dress by their difficulty.
bool IsDressed(LevelDifficultyType d) { return DifficultyUIU::GetBGName(d) != "AlertBg"; }

// A missing config counts as Normal, so callers can ask for the difficulty before a level is set.
LevelDifficultyType DifficultyOf(const std::shared_ptr<LevelConfig>& level) {
    return level ? level->levelDifficultyType : LevelDifficultyType::Normal;
}

std::string StreakSprite(const std::string& name) { return ResU::GetLoadSpriteFromNotAtlasPath("WinningStreak", name); }

// The gift, its shadow and the panel's ground that the streak's area or the retry panel will show.
void AddStreakSprites(std::vector<std::string>& paths, LevelDifficultyType d, bool isRestart, bool streakOpen) {
    const ActivityData& events = Events();
    // Either count may be below zero, which stands for no picture; a sprite's name is made only
    // from zero upwards.
    const int m = events.WinningStreakCount, n = events.WinningStreakPreCount;
    if (streakOpen && isRestart) {
        paths.push_back(ResU::GetLoadSpriteFromAtlasPath("WinningStreak", DifficultyUIU::GetWSBGName(d)));
        if (n >= 0) {
            paths.push_back(StreakSprite(Format("box{0}", n)));
            paths.push_back(StreakSprite(Format("shadow_{0}", n)));
        }
        if (m >= 0) paths.push_back(StreakSprite(Format("shadow_{0}", m)));
    }
    const bool oneOnOne = events.IsActivityOpening(ActivityType::OneOnOne);
    // The names differ between the two cases: with a count of 3 a first start needs `shadow3`, a
    // retry `shadow_3`. Only the retry also needs the gift of the count before.
    if (streakOpen && !isRestart && int(d) <= int(LevelDifficultyType::OneShot) && !oneOnOne && m >= 0) {
        paths.push_back(StreakSprite(Format("box{0}", m)));
        paths.push_back(StreakSprite(Format("shadow{0}", m)));
    }
}

// What the paths of one window hold, for the preload and for the release.
std::vector<std::string> PlannedPaths(const std::shared_ptr<LevelConfig>& level, bool isRestart) {
    // Wanted in every case, even without a level, as OnCreate builds the three boosters from it.
    std::vector<std::string> paths{std::string(GameStartAlert::kFolder) + "GameStartItem"};
    if (!level) return paths;
    const LevelDifficultyType d = level->levelDifficultyType;
    const bool streakOpen = Events().IsActivityOpening(ActivityType::WinningStreak);
    // These are the ground and the title that Init puts in for a dressed level, so the test has to
    // stay the same in both.
    if (IsDressed(d)) {
        paths.push_back(ResU::GetLoadSpriteFromNotAtlasPath("AlertBg", DifficultyUIU::GetBGName(d)));
        paths.push_back(std::string(kTitleFolder) + DifficultyUIU::GetTitleName_2Line(d));
    }
    // The same test decides in Init whether the goals are listed. On a retry, a coin level or
    // during a streak they are not, and their icons would be loaded for nothing.
    if (int(d) < int(LevelDifficultyType::Coin) && !isRestart && !streakOpen) {
        for (const LevelTarget& goal : level->levelTargetConfig.levelTargetList)
            if (goal.collectType != LevelCollectType::None)
                paths.push_back(ResU::GetLoadSpriteFromNotAtlasPath("ElementCollectTarget",
                                                                    PathU::ToStringByCatch(goal.collectType)));
    }
    // Must match the test in LoadGuideFinger; otherwise the finger is loaded here in vain, or is
    // missing when it is wanted.
    if (PrefsU::GetInt(kBtnClickKey, -1) < 1 || (HighestLevel() >= 1 && HighestLevel() <= kGuideFingerLevels))
        paths.push_back(std::string(GameStartAlert::kFolder) + "GuideFinger");
    if (d == LevelDifficultyType::Coin) paths.push_back(std::string(GameStartAlert::kFolder) + "Area1_Coin");
    if (streakOpen)
        paths.push_back(std::string(GameStartAlert::kFolder) +
                        (isRestart ? "Restart_WinningStreak" : "Area1_WinningStreak"));
    AddStreakSprites(paths, d, isRestart, streakOpen);
    return paths;
}

}

// --- Preloading ---

void GameStartAlert::PreLoad(ResQueue& queue, std::shared_ptr<LevelConfig> level, bool isRestart, bool isLevelPass) {
    PreLoad(&queue, std::move(level), isRestart, isLevelPass);
}

// Without a queue each path goes straight to ResU; with one, the queue takes it. The last flag
// plays no part in the choice of paths.
void GameStartAlert::PreLoad(ResQueue* queue, std::shared_ptr<LevelConfig> level, bool isRestart, bool) {
    for (const std::string& path : PlannedPaths(level, isRestart)) {
        // The folder alone tells a template from a sprite, so a template kept outside a `Prefabs`
        // folder would be loaded as the wrong type.
        const bool isSprite = path.find("/Prefabs/") == std::string::npos;
        if (!queue) {
            isSprite ? ResU::LoadAsset<Sprite>(path, {}) : ResU::LoadAsset<Template>(path, {});
        } else {
            isSprite ? (void)queue->Load<Sprite>(path) : (void)queue->Load<Template>(path);
        }
    }
    PreLoadPanels(queue, level, isRestart);
}

// `levelReady` has to be given, as it is called without a test; `noLevel` may be empty. On the way
// to the level pass neither is called.
void GameStartAlert::OpenForNextLevel(int showBlackBgType, int openAnimation, Callback<> levelReady,
                                      Callback<> noLevel) {
    // Past the last level there is nothing to start: with 100 levels, a player who has unlocked
    // 101 goes to the level pass instead.
    if (PlayerData::MaxUnlockLevelId() > GameMgr::maxLevelId()) {
        MainScene::OpenLevelPass(showBlackBgType);
        return;
    }
    ConfigMgr::Instance()->GetMaxUnlockLevelConfig(
        Unowned([showBlackBgType, openAnimation, levelReady, noLevel](std::shared_ptr<LevelConfig> level) {
            if (!level) {
                DebugEx::LogErrorFormat("下一关配置读取失败：{0}", PlayerData::MaxUnlockLevelId());
                // A caller that passes `noLevel` takes over the whole clean-up, the dark
                // background included.
                if (noLevel) return noLevel();
                const auto windows = UIMgr::Instance();
                // A background kept for this window to adopt would stay on the screen, as no
                // window comes to take it over.
                if (showBlackBgType == kAdoptedMask && windows->HasKeptBlackBg()) windows->CloseBlack(0.2f);
                return;
            }
            // Called once the config is there but before the window is asked for, so the caller
            // can clear its own screen first.
            levelReady();
            const ResQueuePtr queue = ResQueueU::GetQueue();
            // The same queue is filled here and handed to ShowAlert, which ties the preloads to
            // the opening of the window.
            PreLoad(queue.get(), level, false, false);
            UIMgr::Instance()->ShowAlert<GameStartAlert>(
                kKey, Unowned([level](Ref<GameStartAlert> start) {
                    // A first start, not a retry; the `true` asks for the failure sound, which
                    // Init plays only on a retry.
                    if (start) start->Init(level, false, true, false, false, false);
                }),
                {.openAnimation = openAnimation, .showBlackBgType = showBlackBgType, .queue = queue});
        }));
}

// Works the list out again from levelConfig and isRestart, so Init has to set both before it calls
// this.
void GameStartAlert::AddUnloadPreloadPath() {
    for (const std::string& path : PlannedPaths(levelConfig, isRestart)) AddNeedUnloadPath(path);
}

// --- Building ---

void GameStartAlert::OnCreate() {
    const std::string path = std::string(kFolder) + "GameStartItem";
    const Template item = ResU::LoadAsset<Template>(path);
    AddNeedUnloadPath(path);
    int index = 0;
    for (const Ref<Node>& place : {startItemContent1, startItemContent2, startItemContent3}) {
        const Ref<Node> made = Instantiate(item, place);
        made->SetLocalPosition(Vec2(0));
        const Ref<GameStartItem> toggle = made->GetComponent<GameStartItem>();
        // The places and kStartItems run in step: the first place gets the first id. The tables of
        // animation frames rely on the same order.
        toggle->SetData(kStartItems[index++]);
        startItemList.push_back(toggle);
    }
}

void GameStartAlert::OnEnable() {
    const AdsVo* advert = ADMgr::startLevelAdVo();
    adRecoverCd = advert ? advert->CoolDown : 0;
    ObserverMgr::addObserver("GameStart_Close", {this, &GameStartAlert::CloseSelf});
    ObserverMgr::addObserver("Pause_BackAfterOpenWebview", {this, &GameStartAlert::OnPauseBack});
    // The finger's holder is shown at once to a player who has never started a level; on levels 1
    // to 3 it also appears after the delay. LoadGuideFinger puts the picture into it.
    if (guideFinger) guideFinger->SetActive(PrefsU::GetInt(kBtnClickKey, -1) < 1);
    if (HighestLevel() >= 1 && HighestLevel() <= kGuideFingerLevels)
        DelayedCall(kFingerDelay, {this, &GameStartAlert::ShowGuideFinger});
    GameMgr::gameStartPoped = true;
}

void GameStartAlert::ShowGuideFinger() {
    if (guideFinger) guideFinger->SetActive(true);
}

// Must take off exactly what OnEnable puts on, or a window that is enabled twice would be told
// twice.
void GameStartAlert::OnDisable() {
    ObserverMgr::RemoveObserver("GameStart_Close", {this, &GameStartAlert::CloseSelf});
    ObserverMgr::RemoveObserver("Pause_BackAfterOpenWebview", {this, &GameStartAlert::OnPauseBack});
}

void GameStartAlert::OnStart() {
    BaseAlert::OnStart();
    // StartGame has two forms, so a lambda picks the one without an argument, which checks presses
    // and lives before the real start.
    playButton->OnClick({this, [this] { StartGame(); }});
    playSmallButton->OnClick({this, [this] { StartGame(); }});
    skipSmallButton->OnClick({this, &GameStartAlert::SkipOneShotGame});
    adSmallButton->OnClick({this, &GameStartAlert::AdsAddReward});
    if (adSmallButton_B) adSmallButton_B->OnClick({this, &GameStartAlert::AdsAddReward_B});
    if (superColorEntryBtn) superColorEntryBtn->OnClick({this, &GameStartAlert::OnSuperColorBtnClick});
    if (const Ref<ADMgr> ads = ADMgr::Instance()) {
        if (isCanShowBanner) ads->AddBannerShowCallback({this, &GameStartAlert::OnShowBanner});
        // An advert that finishes loading while the window is open runs UpdateBtns again, which
        // can bring up the advert button late.
        ads->AddVidioAdLoadDele({this, &GameStartAlert::UpdateBtns});
    }
}

void GameStartAlert::OnUpdate() { CheckAdsCountdownUpdated(); }

void GameStartAlert::OnDestroy() {
    CompleteSuperColorLoss();
    BaseAlert::OnDestroy();
    dotTogglesFadeTween.Kill();
    if (const Ref<ADMgr> ads = ADMgr::Instance()) {
        if (isHideBanner) ads->ShowBannerView();
        // Takes back what OnStart handed to the advert manager, so that it holds no callback into
        // a destroyed window.
        ads->RemoveBannerShowCallback({this, &GameStartAlert::OnShowBanner});
        ads->RemoveVidioAdLoadDele({this, &GameStartAlert::UpdateBtns});
    }
}

LevelDifficultyType GameStartAlert::Difficulty() const { return DifficultyOf(levelConfig); }

bool GameStartAlert::IsWinningStreakOpen() { return Events().IsActivityOpening(ActivityType::WinningStreak); }

// --- Filling ---

void GameStartAlert::Init(std::shared_ptr<LevelConfig> cfg, bool restart, bool playFileSound, bool formItemBuy,
                          bool formGetStar, bool levelPass) {
    // Has to come before the boosters get their flags below, and takes the purchase flag as an
    // argument because nothing of this opening is stored yet.
    CheckIsNeedPlayItemUnlockAnimation(formItemBuy);
    // Taken from the config passed in. A retry may swap the config below, but levelId stays as it
    // is here, or keeps its old value if none was passed.
    if (cfg) levelId = cfg->levelId;
    isRestart = restart;
    isFormGetStar = formGetStar;
    isLevelPass = levelPass;
    if (adRewardBg) adRewardBg->SetActive(false);
    ComputePanelFlags();
    // A retry uses the config of the level that is being played, if there is one, and not the one
    // passed in.
    if (isRestart && ILevelLogic::Instance()) cfg = ILevelLogic::Instance()->levelConfig;
    levelConfig = cfg;

    // Stands after levelConfig and isRestart are set, as the paths depend on both.
    AddUnloadPreloadPath();
    LoadRes();
    SetUIPosition();

    if (levelConfig) levelConfig->levelTargetConfig.ResetAllCollectTypeCount();
    if (isRestart) {
        if (playBtnText) playBtnText->SetTextId("1001007");
        if (playSmallBtnText) playSmallBtnText->SetTextId("1001025");
        UpdateBtns();
        if (levelFailGo) {
            levelFailGo->SetActive(true);
            // Up to level 10 the panel is moved to the middle; only its x changes, its height is
            // kept.
            if (HighestLevel() <= 10) levelFailGo->SetLocalPosition(Vec2(0, levelFailGo->LocalPosition().y));
        }
        if (levelTargetGo) levelTargetGo->SetActive(false);
        // One of the two is shown, never both: with endless lives, or with a life lost.
        if (levelFail_LifeEndlessGo) levelFail_LifeEndlessGo->SetActive(HasUnlimitedLives());
        if (levelFail_LifeBrokenGo) levelFail_LifeBrokenGo->SetActive(!HasUnlimitedLives());
        if (levelFail_Text) levelFail_Text->SetTextId("2001018");
        if (playFileSound) {
            // The retry opens over the board that the loss hid, whose mute is for the board's own sounds.
            AudioMgr::PlaySound("LevelScene/Level_Failed", false, true);
            AudioMgr::StopMusic();
        }
    } else {
        if (levelFailGo) levelFailGo->SetActive(false);
        if (playBtnText) playBtnText->SetTextId("1001001");
        if (playSmallBtnText) playSmallBtnText->SetTextId("1001001");
        UpdateBtns();
        // During a streak or on a coin level the goals are left out, and PlannedPaths has not
        // loaded their icons either.
        if (int(Difficulty()) < int(LevelDifficultyType::Coin) && !IsWinningStreakOpen()) CreateLevelTarget();
    }

    if (levelConfig) {
        // In the level pass the number is the count of levels done plus one: after 4 the title
        // names 5. Elsewhere it is the level's id.
        const std::string title =
            isLevelPass ? LanguageMgr::GetFormatText("2004051", PlayerData::GetLevelPassData().LevelCount + 1)
                        : LanguageMgr::GetFormatText("1002001", levelId);
        // A dressed level swaps in its own ground and title template; a normal one only writes the
        // text into the title it already has.
        if (IsDressed(Difficulty())) {
            UpdateAlertBg(DifficultyUIU::GetBGName(Difficulty()));
            UpdateAlertTitle(DifficultyUIU::GetTitleName_2Line(Difficulty()), title);
        } else if (const Ref<AlertTitle> own = Title ? Title->GetComponent<AlertTitle>() : nullptr) {
            own->UpdateTitle_TextStr(title);
        }
        UpdateLevelReward();
    }
    if (descText) descText->SetTextId("1002002");

    for (const Ref<GameStartItem>& item : startItemList) {
        item->isRestart = isRestart;
        item->isLevelPass = isLevelPass;
        item->HideOtherTipFunc = {this, &GameStartAlert::HideAllGameStartItemTip};
        const auto chosen = [id = item->ItemId()](const std::vector<int>& ids) {
            return std::ranges::find(ids, id) != ids.end();
        };
        // A booster comes up chosen if it was picked for the last attempt, as RecordSelected
        // stored it, or was just bought.
        item->isHadSelected = chosen(GameMgr::gameStartSelectItemIdList) || chosen(GameMgr::sucessBuyStartItemIdList);
    }
    // The stored picks serve one opening. The bought ones stay until the level starts or the close
    // button is pressed, so they survive a reopening of the window.
    GameMgr::gameStartSelectItemIdList.clear();

    SetUpPager();
    LoadBuySuperColorBanner();
    LoadEventPanels();
    // Read after the loaders above have had their chance to raise it. With a panel still on its
    // way, the state is not brought up to date here.
    if (pendingPanelLoads == 0) UpdateState();
}

// Picks one of four looks: shown at once after a purchase, the unlock animation once at the unlock
// level, locked below it, and the usual entrance otherwise.
void GameStartAlert::CheckIsNeedPlayItemUnlockAnimation(bool isFormItemBuy) {
    const int unlockLevel = ParameterCFG::Int("UnlockGameStartItemLevel");
    for (const Ref<GameStartItem>& item : startItemList) {
        // Held still first, so that no animation plays before the choice below is made.
        if (const Ref<Animator> animator = item->node->GetComponent<Animator>()) animator->SetEnabled(false);
        if (isFormItemBuy)
            if (const Ref<CanvasGroup> group = item->node->GetComponent<CanvasGroup>()) group->SetAlpha(1);
    }
    if (isFormItemBuy) return;
    if (unlockLevel == HighestLevel() && PlayerData::MaxUnlockStartItemLevelId() != HighestLevel()) {
        // Stored before the animation so that it plays once: if boosters unlock at level 8, the
        // first opening at 8 stores 8, and the next one falls through to the usual entrance.
        PlayerData::SetMaxUnlockStartItemLevelId(HighestLevel());
        for (size_t i = 0; i < startItemList.size(); ++i) {
            const Ref<GameStartItem>& item = startItemList[i];
            item->SetLockStatus();
            item->SetFree(true);
            item->SetUnlockAnimSelected();
            item->PlayUnlockAni(kUnlockFrames[i]);
        }
        return;
    }
    if (HighestLevel() < unlockLevel) {
        for (const Ref<GameStartItem>& item : startItemList) item->SetLockStatus();
        return;
    }
    for (size_t i = 0; i < startItemList.size(); ++i) {
        const Ref<GameStartItem>& item = startItemList[i];
        item->SetInitStatus();
        item->AppearItemState();
        // At the unlock level each booster is free until its own bit is set, which CostStartItem
        // does when it is first used.
        if (unlockLevel == HighestLevel() && !(PlayerData::UnlockStartItemUsed() & ItemBit(item->ItemId())))
            item->SetFree(false);
        item->PlayInitAni(kAppearFrames[i]);
    }
}

void GameStartAlert::LoadRes() {
    LoadGuideFinger();
    LoadRewardLine();
    if (Difficulty() == LevelDifficultyType::Coin && AreaCoinLv)
        ResU::Instantiate(std::string(kFolder) + "Area1_Coin", AreaCoinLv,
                          {this, [](const std::string& path, Ref<Node> made) {
                               // The picture needs no more than its parent; only a failed one is
                               // dealt with, by giving its asset back.
                               if (!made) ResU::UnloadAsset(path);
                           }});
    LoadWinningStreak();
    LoadSuperColorRing();
}

void GameStartAlert::LoadGuideFinger() {
    const bool wanted =
        PrefsU::GetInt(kBtnClickKey, -1) < 1 || (HighestLevel() >= 1 && HighestLevel() <= kGuideFingerLevels);
    if (!wanted || !guideFinger) return;
    ResU::Instantiate(std::string(kFolder) + "GuideFinger", guideFinger,
                      {this, [](const std::string& path, Ref<Node> made) {
                           if (!made) ResU::UnloadAsset(path);
                       }});
}

// The flag ties three reports together: K1 here, then K3 if the level is started or K2 if the
// window is closed. Whichever comes first clears it, so an opening reports one outcome.
void GameStartAlert::SetAutoShowAfterWin() {
    autoShowAfterWin = true;
    EventMgr::RuvEvent("Level_Start_Popup", "K1", std::to_string(HighestLevel()));
}

// Carries the boosters in use over to the next window, where Init shows them chosen again.
void GameStartAlert::RecordSelected() { GameMgr::gameStartSelectItemIdList = LevelSceneMgr::usingGameStartItemIds; }

void GameStartAlert::HideAllGameStartItemTip() {
    for (const Ref<GameStartItem>& item : startItemList) item->ShowLockTip(false);
}

// --- The goals and the title ---

void GameStartAlert::CreateLevelTarget() {
    if (!levelConfig || Difficulty() == LevelDifficultyType::Coin) return;
    std::vector<LevelTarget> goals;
    for (const LevelTarget& goal : levelConfig->levelTargetConfig.levelTargetList)
        if (goal.targetType != LevelTargetType{}) goals.push_back(goal);
    const int count = int(goals.size());
    // The width is 520 for two goals and changes by 100 with each one more or less: four goals
    // give 720, one gives 420.
    if (levelTargetGo) levelTargetGo->SetSize(Vec2(float((count - 2) * 100 + 520), 300));
    // Goes through the slots, not the goals: slots left over are hidden, and a goal beyond the
    // last slot is not shown.
    for (int i = 0; i < int(levelTargetItemList.size()); ++i) {
        const Ref<GoalItem>& slot = levelTargetItemList[i];
        slot->node->SetActive(i < count);
        if (i < count) slot->Fill(goals[i]);
    }
}

void GameStartAlert::UpdateAlertTitle(std::string_view templateName, std::string_view titleText) {
    if (!Title) return BaseAlert::UpdateAlertTitle(templateName, titleText);
    // The old title is hidden at once, so that it is not seen with the wrong look while the new
    // one loads.
    Title->SetActive(false);
    // The text is copied into a string of its own, because the view passed in may point to
    // something gone by the time the title arrives.
    const auto onArrival = [this, text = std::string(titleText)](const std::string& path, Ref<Node> made) {
        if (IsDestroyed() || !made) return ResU::UnloadAsset(path);
        AddNeedUnloadPath(path);
        PlaceTitleAs(made, Title);
        if (!text.empty())
            if (const Ref<AlertTitle> title = made->GetComponent<AlertTitle>()) title->UpdateTitle_TextStr(text);
    };
    ResU::Instantiate(std::string(kTitleFolder) + std::string(templateName), Title->Parent(), {this, onArrival});
}

// --- The play buttons ---

void GameStartAlert::UpdateBtns() {
    // Also reached from the advert manager's callback, so the window may already be gone.
    if (IsDestroyed()) return;
    // The states are 1 for the large play button, 2 for a small one beside the advert, and 3 for a
    // small one beside skip.
    int state = 1;
    const AdsVo* advert = ADMgr::startLevelAdVo();
    const Ref<ADMgr> ads = ADMgr::Instance();
    if (Difficulty() == LevelDifficultyType::OneShot && !isRestart) {
        // The first one-shot level a player meets can't be skipped here; once one has been played
        // or skipped, the stored id is at least 1 and skip appears.
        state = PlayerData::LastOneShotLevelId() >= 1 ? 3 : 1;
    } else if (ads && ads->IsRewardAdLoaded() && PlayerData::StartLevelAdRecoverCD() < 1 && advert &&
               PlayerData::StartLevelAdDailyTimes() < advert->Caps && HighestLevel() >= advert->ShowLevel) {
        // Every condition has to hold: an advert is loaded, its waiting time is over, today's
        // count is below the cap and the level is high enough. With a cap of 3, counts 0 to 2
        // pass.
        state = 2;
        EventMgr::RuvEvent("Ads", "K1", "Ads_PreLevel");
        EventMgr::RuvEvent("Ads_RV_Show");
        constexpr int kFirstShowBit = 0x200;
        // The bit is kept in the player's data, so this part runs once for a player and not at
        // each refresh of the buttons.
        if (!(PlayerData::FuncMask() & kFirstShowBit)) {
            PlayerData::SetFuncMask(PlayerData::FuncMask() | kFirstShowBit);
            if (GameMgr::CheckVersions(PlayerData::FirstLoginVersion(), "2.18.0"))
                EventMgr::RuvEvent("Ads_RV_New", "Ads_PreLevel", Format("Show_{0}", HighestLevel()));
        }
    }
    ShowBtn(state);
}

void GameStartAlert::ShowBtn(int state) {
    if (adSmallButton_B) adSmallButton_B->node->SetActive(false);
    adSmallButton->node->SetActive(state == 2);
    playSmallButton->node->SetActive(state == 2 || state == 3);
    skipSmallButton->node->SetActive(state == 3);
    playButton->node->SetActive(state == 1);
}

// --- Starting ---

bool GameStartAlert::HasNoLives() const { return PlayerData::LifeCount() == 0 && !HasUnlimitedLives(); }

void GameStartAlert::OnOpenLifeStore() {
    LifeStoreAlert::Show(true);
    EventMgr::RuvEvent("Life_Lack", "K2", GameMgr::isInLevelScene ? "Occur_Inlevel" : "Occur_Prelevel");
}

void GameStartAlert::StartGame() {
    if (Time::Now() < waitT || isStarted) return;
    // Set before the test for lives, so that quick presses without lives do not open the store
    // several times.
    waitT = Time::Now() + kPressGap;
    if (HasNoLives()) return OnOpenLifeStore();
    GameMgr::IsRescueLevel = false;
    if (Difficulty() == LevelDifficultyType::OneShot) {
        // Marks this one-shot level as dealt with, which also lets UpdateBtns offer skip on later
        // ones. SkipOneShotGame stores the same id.
        PlayerData::SetLastOneShotLevelId(levelId);
        ObserverMgr::notifyObserver("MainSceneUI_RefreshStartBtn");
    }
    ActivityMgr::ClearAllMissionTips();
    // The real start comes a moment later and sets isStarted itself; a second call that gets this
    // far is dropped there.
    DelayedCall(kStartDelay, {this, [this] { StartGame(false); }});
    PrefsU::SetInt(kBtnClickKey, 1);
    if (autoShowAfterWin) {
        autoShowAfterWin = false;
        EventMgr::RuvEvent("Level_Start_Popup", "K3", std::to_string(HighestLevel()));
    }
}

void GameStartAlert::StartGame(bool isAds) {
    if (isStarted) return;
    GameMgr::FromCacheLevel = false;
    ObserverMgr::notifyObserver("HelpGame_StopAllDecorationSound");
    // Bought boosters have been turned into choices by now; left in the list they would come up
    // chosen in the next window as well.
    GameMgr::sucessBuyStartItemIdList.clear();
    isStarted = true;
    if (levelConfig) PlayerData::GetHelpGameData().SetPassLevelCanWinStarCount(levelConfig.get());
    // Pays for the boosters before any scene is loaded, while the items of this window still
    // exist.
    CostStartItem(isAds);
    GameMgr::unlockedNextLevelId = false;
    GameMgr::isLevelPass = isLevelPass;
    LevelSceneMgr::activatePlaneCount = 0;
    LevelSceneMgr::activateBombCount = 0;
    if (!isRestart) {
        PlayerData::CountLevelEntry(levelId);
        GameMgr::lastSelectLevelId = levelId;
        // With the developer's switch on, the level opens in the editor.
        if (DebugMgr::IsDevMode() && DebugSetting::DebugFunc()) {
            // Saves here because this way out does not pass through LoadScene below, which does
            // its own saving.
            LevelCacheData::ForcePreSave();
            return SceneMgr::Instance()->LoadScene(SceneName::kEditor);
        }
        LoadScene();
        return;
    }
    PlayerData::SetLastPlayLevelEnterCount(PlayerData::LastPlayLevelEnterCount() + 1);
    // A retry does not load the level here: it goes through this check first, and ContinueRestart
    // is the step that loads.
    CheckSuperColorBeforeRestart();
}

void GameStartAlert::ContinueRestart() {
    // The window may have been destroyed between the check and this step; then no scene is loaded.
    if (IsDestroyed()) return;
    LoadScene();
}

void GameStartAlert::LoadScene() {
    LevelCacheData::ForcePreSave();
    HelpRewardsU::EnterLv();
    SceneMgr::Instance()->LoadScene(SceneName::kLevel);
}

void GameStartAlert::CostStartItem(bool hasAds) {
    const int unlockLevel = ParameterCFG::Int("UnlockGameStartItemLevel");
    for (const Ref<GameStartItem>& item : startItemList) {
        const int id = item->ItemId();
        // Only boosters the player has chosen are paid for.
        if (std::ranges::find(LevelSceneMgr::usingGameStartItemIds, id) == LevelSceneMgr::usingGameStartItemIds.end())
            continue;
        // The free use at the unlock level: it sets the bit and leaves the stock alone. The next
        // use of the same booster finds the bit set and goes to UseBooster.
        if (unlockLevel == HighestLevel() && !(PlayerData::UnlockStartItemUsed() & ItemBit(id))) {
            PlayerData::SetUnlockStartItemUsed(PlayerData::UnlockStartItemUsed() | ItemBit(id));
            continue;
        }
        item->UseBooster();
    }
    if (hasAds && adReward) {
        const int id = adReward->itemId;
        // Added after the loop on purpose: were it in the list before, a booster of this window
        // with the same id would be paid for by UseBooster as well as by CostItem.
        LevelSceneMgr::usingGameStartItemIds.push_back(id);
        RewardU::CostItem(id, 1);
        LevelSceneMgr::gameStartAdsItemId = id;
        // Dropped once it is spent, so the reward of one advert is used a single time.
        adReward.reset();
    }
}

// --- Closing ---

void GameStartAlert::OnCloseBtnClicked() {
    // Closes first and tells the main scene afterwards, which may then look for the next window to
    // open.
    OnCloseBtn();
    ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
    if (autoShowAfterWin) {
        autoShowAfterWin = false;
        EventMgr::RuvEvent("Level_Start_Popup", "K2", std::to_string(HighestLevel()));
    }
}

// The bought boosters are forgotten for both kinds of window. A first start then closes the usual
// way, while a retry leaves for the home scene.
void GameStartAlert::OnCloseBtn() {
    GameMgr::sucessBuyStartItemIdList.clear();
    if (!isRestart) return BaseAlert::OnCloseBtn();
    // The home scene loads only after the delay, so further presses in the meantime must not ask
    // for it again.
    if (closed) return;
    closed = true;
    // Leaving the retry window goes home; the call must outlive the window.
    Delay(kRetryCloseDelay, Unowned([] { SceneMgr::Instance()->LoadScene(SceneName::kMain); }));
}

// Stores the level as if it had been played, so that the main scene's start button can move on,
// and then closes like the close button.
void GameStartAlert::SkipOneShotGame() {
    if (Difficulty() == LevelDifficultyType::OneShot) {
        PlayerData::SetLastOneShotLevelId(levelId);
        ObserverMgr::notifyObserver("MainSceneUI_RefreshStartBtn");
    }
    OnCloseBtnClicked();
}

// Goes straight to the base class: a close asked for through the observer neither loads the home
// scene on a retry nor forgets the boosters just bought.
void GameStartAlert::CloseSelf() { BaseAlert::OnCloseBtn(); }
