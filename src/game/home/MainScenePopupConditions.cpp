// When the scene's own pop-ups are due, and the level limits of the remote release schedule.
#include "game/ads/ADMgr.h"
#include "game/config/ConfigMgr.h"
#include "game/config/PlayerTables.h"
#include "game/config/RewardConfig.h"
#include "game/core/DebugMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/new_friend/NewFriendExperienceU.h"
#include "game/home/MainScene.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/home/tips/UnlockItemAlert.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/flow/GameStartAlert.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/ActivityFingerGuideData.h"
#include "game/player/MaxLvData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/shop/SpinData.h"
#include "game/ui/windows/UIMgr.h"

namespace {

// Below this level a won level leads back to the start button, not to the pre-level window.
constexpr int kAutoShowGameStartLv_Pop = 5;

}

bool MainScene::CheckReturnReward() const { return GameMgr::ReturnPhase > 0; }

// Only looks whether something waits to be collected; it neither grants nor clears anything.
bool MainScene::CheckMailPick() const {
    // The monthly gift's free part left unclaimed waits for the mail too.
    if (const ActivityRewards* kept =
            PlayerData::GetActivityData().activityRewards.Find(int(ActivityType::MonthlyGift));
        kept && !kept->rewardStr.empty())
        return true;
    const std::string mail = PlayerData::MailStr();
    // A mail needs its type, the bar and at least one character of reward: "1|" alone has two
    // characters and is not due.
    if (mail.size() < 3 || !(mail.starts_with("1|") || mail.starts_with("2|"))) return false;
    try {
        // The parsed reward is thrown away. Parsing is only a test, so a text that throws is
        // logged and opens no window.
        RewardConfigSet::ParseStr(mail.substr(2));
        return true;
    } catch (const std::exception&) {
        DebugEx::LogErrorFormat("补偿配置错误！{0}", mail);
        return false;
    }
}

// Works with two marks, the level found due and the level whose booster was granted. With level 12
// in the table and both marks at 9, the first call moves the first mark to 12 and returns true.
// Later calls still return true through the last line, until the second mark reaches 12 as well.
// Despite being const it writes to the save.
bool MainScene::CheckBoosterPick() const {
    const int level = PlayerData::MaxUnlockLevelId();
    if (level != PlayerData::MaxUnlockLevelItemLevelId() && UnlockItemCFG::getVo(level)) {
        PlayerData::SetMaxUnlockLevelItemLevelId(level);
        return true;
    }
    // The level is marked as soon as it is found due, but its booster is granted only when its window opens: a game
    // killed in between still owes it.
    const int marked = PlayerData::MaxUnlockLevelItemLevelId();
    return marked != PlayerData::MaxUnlockItemRewardLevelId() && UnlockItemCFG::getVo(marked);
}

// Opens the window for the current level and writes neither mark itself. False means that nothing
// was opened, because the level was already granted or has no entry in the table.
bool MainScene::CheckUnlockItemAlert() {
    const int level = PlayerData::MaxUnlockLevelId();
    if (level == PlayerData::MaxUnlockItemRewardLevelId() || !UnlockItemCFG::getVo(level)) return false;
    const std::string levelId = std::to_string(level);
    const ResQueuePtr queue = ResQueueU::GetQueue();
    UnlockItemAlert::PreLoad(*queue, levelId);
    UIMgr::Instance()->ShowAlert<UnlockItemAlert>(UnlockItemAlert::kKey,
                                                  Unowned([levelId](Ref<UnlockItemAlert> window) {
                                                      if (window) window->InitByLevelId(levelId);
                                                  }),
                                                  {.openAnimation = 1, .showBlackBgType = kOwnMask, .queue = queue});
    return true;
}

// Due only on the step from 1 to 2: the saved state must be 2 while the last one noted is still 1.
bool MainScene::CheckSuperColorActive() const {
    const ActivityData& data = PlayerData::GetActivityData();
    return !data.IsActivityClosed(ActivityType::SuperColor) && data.SuperColorState == 2 &&
           ActivityMgr::lastSuperColorState == 1;
}

// The guide needs the home screen, so without one it is not due.
bool MainScene::CheckEditName() const { return mainSceneUI && GuideMgr::IsCanShowEditNameGuide(); }

bool MainScene::CheckTeamGuide() const { return mainSceneUI && GuideMgr::IsCanShowTeamGuide(); }

// The shop's wheel is shown only while the home screen's own spin button is away, and while a spin is still to be had.
bool MainScene::CheckShopSpin() const {
    const int spins = PlayerData::GetSpinData().todayAdSpinCount;
    if (!PlayerData::GetActivityData().IsActivityOpening(ActivityType::Spin) || spins >= SpinConfig::SPIN_AD_PALY_COUNT)
        return false;
    if (!mainSceneUI) return false;
    const Ref<ActivityButton> spinBtn = mainSceneUI->ActivityBtn(ActivityType::Spin);
    // A missing button and a hidden one count alike; only a visible button rules the shop's wheel
    // out.
    if (spinBtn && spinBtn->node->ActiveInHierarchy()) return false;
    const Ref<ADMgr> ads = ADMgr::Instance();
    // The day's first spin needs no ad, so a count of 0 passes. From 1 on a rewarded ad must be
    // loaded, and having no ad manager counts as having none loaded.
    if (spins >= 1 && !(ads && ads->IsRewardAdLoaded())) return false;
    return GuideMgr::IsCanShowShopSpinGuide();
}

bool MainScene::CheckBattlePassGuide() const {
    return GameMgr::IsActivityDownloaded(ActivityType::BattlePass) &&
           GuideMgr::IsHaveShowActiviyGuide(int(ActivityType::BattlePass));
}

// Players in test groups B and C are not shown this guide, even with the event downloaded.
bool MainScene::CheckRescue24Guide() const {
    return GameMgr::IsActivityDownloaded(ActivityType::Rescue24) && !GameMgr::IsInABTest(ABTestGroup::Rescue24TestB) &&
           !GameMgr::IsInABTest(ABTestGroup::Rescue24TestC) &&
           GuideMgr::IsHaveShowActiviyGuide(int(ActivityType::Rescue24));
}

bool MainScene::CheckLadderGuide() const { return mainSceneUI && GuideMgr::IsCanShowLadderGuide(); }

// Decides whether the start window opens by itself after a win. It has two cases, normal levels
// and the level pass, and IsEnterLevelPass must agree with the case at hand.
bool MainScene::CanAutoShowGameStartAfterWin() const {
    if (!NewFriendExperienceU::StartGameAlertAutoPop() || GameMgr::gameStartPoped) return false;
    const int level = PlayerData::MaxUnlockLevelId();
    // Normal levels remain while the highest one reaches the unlocked one: 500 against 480 stays
    // here, 500 against 501 goes on to the pass.
    if (GameMgr::maxLevelId() >= level) {
        if (GameMgr::IsEnterLevelPass || level < kAutoShowGameStartLv_Pop) return false;
        // With no lives left the window still opens while endless life is running.
        return PlayerData::LifeCount() != 0 || TimeU::Now() < PlayerData::LifeEndlessEndTime();
    }
    if (!GameMgr::IsEnterLevelPass) return false;
    // The pass's case checks no lives, only that the event has not ended.
    return TimeU::Now() < PlayerData::GetActivityData().GetActivityInfo(ActivityType::LevelPass2).EndTime;
}

// Prepares whatever is likely to follow a win. The result is read as in
// TryPreLoadFollowingMarkedEntries, where true ends the look ahead and false lets it try the next
// marked entry.
bool MainScene::PreLoadGameStartAfterWinEntry() const {
    if (GameMgr::gameStartPoped) return false;
    if (GameMgr::maxLevelId() >= PlayerData::MaxUnlockLevelId()) {
        UIMgr::Instance()->PreLoadUI(GameStartAlert::kKey);
        ConfigMgr::Instance()->GetMaxUnlockLevelConfig(
            [](std::shared_ptr<LevelConfig> level) {
                if (level) GameStartAlert::PreLoad(nullptr, level, false, false);
            },
            false);
        return true;
    }
    // Every level is played: what follows belongs to the level pass, or else the notice of new levels to come.
    const int levelPass = ActivityMgr::GetLevelPassState();
    // State 1 returns false and 2 or more returns true, with nothing preloaded here in either
    // case; only 0 or less goes on to load the notice.
    if (levelPass >= 1) return levelPass > 1;
    UIMgr::Instance()->PreLoadUI("Prefabs/UI/MainScene/Main/GameUpdateNoticeAlert");
    return true;
}

// Settles the finger guide by the first button clicked: a hit counts it as used, a miss as left.
void MainScene::OnClickUIBtnEx(const Payload& args) {
    constexpr int kHelpRewardsBtn = 4, kActivityBtn = 1024;
    // The observer removes itself first, so later clicks do not settle the guide a second time.
    ObserverMgr::RemoveObserver("OnClickUIBtnEx", {this, &MainScene::OnClickUIBtnEx});
    // With no home screen, no argument or an empty one, the id is 0, which the event branch treats
    // as a miss.
    const int clicked = mainSceneUI && !args.empty() ? args.Get<std::optional<int>>(0).value_or(0) : 0;
    const int mask = NewFriendExperienceU::GetUsingFingerGuideMask();
    const int level = PlayerData::MaxUnlockLevelId();
    if (mask == kActivityBtn) {
        // Which event the finger pointed at, before the miss below forgets it.
        const int guided = int(PlayerData::GetActivityFingerGuideData().GetCurActivityGuide());
        PlayerData::GetActivityFingerGuideData().SetActivityGuideFail(ActivityType::None);
        // An id above 0 also proves that mainSceneUI exists, since it is read only then; dropping
        // that test would allow a null access here.
        if (clicked > 0 && clicked == mainSceneUI->guideActivityBtnInstanceId) {
            NewFriendExperienceU::FingerGuideUsed(kActivityBtn);
            EventMgr::RuvEvent("New_Guide", "K5", Format("Click_{0}_{1}", level, guided));
        } else {
            NewFriendExperienceU::OutFingerGuide(kActivityBtn);
        }
    } else if (mask == kHelpRewardsBtn) {
        if (mainSceneUI && clicked == mainSceneUI->helpRewardsBtnInstanceId) {
            NewFriendExperienceU::FingerGuideUsed(kHelpRewardsBtn);
            EventMgr::RuvEvent("New_Guide", "K6", Format("Click_{0}", level));
        } else {
            NewFriendExperienceU::OutFingerGuide(kHelpRewardsBtn);
        }
    } else {
        return;
    }
    // The finger is hidden after a hit and a miss alike; with any other mask the method has
    // already returned.
    if (mainSceneUI) mainSceneUI->ShowFingerGuide(mask, false);
}

// --- The release schedule. Later entries carry higher levels, so the walk goes from the last. ---

namespace {

// Finds the highest entry already open. With entries for 100, 120 and 140, a save at 100 and only
// 140 still closed, the walk skips 140 and takes 120. With advanceSave the save moves too;
// otherwise only curMaxLvData changes.
void WalkMaxLvSchedule(bool advanceSave) {
    if (!GameMgr::maxLvJson) return;
    try {
        const std::vector<RemoteMaxLvCfg>& entries = GameMgr::maxLvJson->MaxLvArr;
        for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
            // Entries further down are lower still, so once the save covers one, the walk can
            // stop. The current data then stays as it was.
            if (PlayerData::GetMaxLvData().MaxLevel >= entry->L) {
                if (DebugMgr::IsDevMode()) DebugEx::LogError(advanceSave ? "没有可解锁" : "没有可解锁关卡");
                return;
            }
            // A date that cannot be parsed throws and ends the whole walk, so the entries below it
            // are not tried.
            const DateTime opens = DateTime::Parse(entry->T);
            const DateTime now = TimeU::DateTimeNow();
            if (DebugMgr::IsDevMode())
                DebugEx::LogErrorFormat("TimeU.DateTimeNow:{0}, parsedTime:{1}", now.ToString(), opens.ToString());
            // The time must be strictly past; at the exact moment of opening the entry is still
            // closed.
            if (!(now > opens)) continue;
            const MaxLvData reached{entry->L, entry->S, entry->T};
            if (advanceSave) PlayerData::SetMaxLvData(reached);
            GameMgr::curMaxLvData = reached;
            return;
        }
    } catch (const std::exception& error) {
        DebugEx::LogError(error.what());
    }
}

}

void MainScene::CheckCurMaxLv() { WalkMaxLvSchedule(false); }

void MainScene::CheckNextMaxLv() {
    // The save moves only with a connection, because the walk relies on the clock. Developer mode
    // logs the same message and goes on.
    if (DeviceU::IsNoInternet()) {
        if (!DebugMgr::IsDevMode()) return DebugEx::LogError("主动断网不解锁新关卡（防止恶意修改本地时间）");
        DebugEx::LogError("主动断网不解锁新关卡（防止恶意修改本地时间）测试环境运行");
    }
    WalkMaxLvSchedule(true);
}
