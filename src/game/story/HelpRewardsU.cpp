/*
 * Runs the recurring gift as a saved state that goes 0, 1, 4, 2, 3 and then back to 4 for the next
 * round. The timer and the level starts both end in Triggered, which makes a gift due; PlayShow
 * presents it, and PickedRewards closes it and steps to the next gift. Entering the gift scene is
 * a chain of callbacks: loading screen, home's room brought back if the level pass covers it, a
 * finished room picked and downloaded if need be, then observers told to show it. The state lives
 * in the record from Gifts(), and each change of it is saved where it is made.
 */
#include "game/story/HelpRewardsU.h"

#include "engine/core/Frame.h"
#include "engine/core/Lists.h"
#include "engine/core/Random.h"
#include "game/config/StoryTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PaidPeriods.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/new_friend/NewFriendExperienceU.h"
#include "game/home/MainScene.h"
#include "game/home/bottom/MainSceneBottomUI.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResMgr.h"
#include "game/story/HelpRewardsData.h"
#include "game/story/LoadingHelpRewards.h"
#include "game/story/StoryU.h"
#include "game/ui/messages/CommonAlert.h"
#include "game/ui/windows/UIMgr.h"

using StoryU::Gifts;

namespace {

// At 60 frames a second this is one check every two seconds.
constexpr int kFramesBetweenChecks = 120;
// Holds back the timed trigger until Time::Now() reaches 3000, which is fifty minutes; level
// starts do not wait for it.
constexpr float kWarmUpSeconds = 3000;
constexpr int kFirstGiftLevel = 36;
constexpr int kLevelStartsForAGift = 20;
constexpr float kCoolDownSeconds = 300;
constexpr float kShortestLoading = 2;
constexpr float kRoomSettles = 0.001f; // after the room has loaded behind home, before the gift is handed over
constexpr std::string_view kGuideView = "Prefabs/UI/CommonUI/Guide/GuideView";

// -1 matches no gift index, so the first call of GetCurRewards parses the table instead of
// answering with the empty set.
int recordIndex = -1;
RewardConfigSet recordConfigSet;
// Start of the two seconds that a loading screen must stay. It is set when the screen is asked for
// and again when its window is ready, so time spent loading the window does not count.
float _loadingShowT = 0;

// The timer's day, or a day on which a gift fell due before (a clock turned back reaches one again), or one before the
// save began: no gift falls due on it by time.
bool IsSameDayAsTheTimer() {
    HelpRewardsData& gifts = Gifts();
    const int64_t now = TimeU::Now();
    // Without a known first login no start is set, and just the timer's day and the recorded gift
    // days count.
    if (const int64_t first = PlayerData::FirstLoginTime(); first > 0)
        gifts.giftDays.StartAt(PeriodOf::LocalDay(first).first);
    return TimeU::isSameDay(gifts.rewardsTime, now) || gifts.giftDays.IsPaid(now);
}

// Answers an empty reference while there is no UI manager or no home screen, so callers must test
// the result.
Ref<MainSceneUI> HomeScreen() {
    return UIMgr::Instance() ? UIMgr::Instance()->GetAlert<MainSceneUI>(MainSceneUI::kKey) : Ref<MainSceneUI>();
}

// The timed path through the states. It starts the first wait, and later calls Triggered once the
// day, the level and the warm-up allow it.
void UpdateTime_InGameStartPopTest() {
    HelpRewardsData& gifts = Gifts();
    switch (gifts.state) {
    case 0:
        gifts.state = 1;
        gifts.rewardsTime = TimeU::Now();
        gifts.SaveData();
        return;
    case 1:
        // Either a new day or level 36 ends the first wait: a player at level 10 waits for the
        // next day, one at level 36 passes on the first.
        if (IsSameDayAsTheTimer() && PlayerData::MaxUnlockLevelId() < kFirstGiftLevel) return;
        break;
    // A gift is already due or presented, and a second one must not overwrite it.
    case 2:
    case 4: return;
    case 3:
        // rewardsTime still holds the moment the gift fell due, not the claim. A gift due on
        // Monday and claimed on Tuesday therefore leaves Tuesday open for the next one.
        if (IsSameDayAsTheTimer()) return;
        break;
    default: DebugEx::LogError("HelpRewardsU UpdateTime ！！！出错！！！"); return;
    }
    // Tested after the switch, so that a new record starts its wait even during the warm-up.
    if (Time::Now() < kWarmUpSeconds) return;
    HelpRewardsU::Triggered();
}

// The level path: each start that counts adds one, and the twentieth makes the gift due. With
// EnterLvTimes at 19, the next start gives 20 and calls Triggered, which resets the count and
// saves.
void EnterLv_InGameStartPopTest() {
    HelpRewardsData& gifts = Gifts();
    if (gifts.state > 4 || gifts.state < 0) return DebugEx::LogError("HelpRewardsU EnterLv ！！！出错！！！");
    // Starts on a blocked day are not counted at all, so they are not credited once the day has
    // passed.
    if (gifts.state == 1 && IsSameDayAsTheTimer() && PlayerData::MaxUnlockLevelId() < kFirstGiftLevel) return;
    if (gifts.state == 3 && IsSameDayAsTheTimer()) return;
    if (gifts.state == 0 || gifts.state == 2 || gifts.state == 4) return;
    gifts.EnterLvTimes += 1;
    if (gifts.EnterLvTimes >= kLevelStartsForAGift) return HelpRewardsU::Triggered();
    gifts.SaveData();
}

}

// ---------------------------------------------------------------------------------------------------- triggers

void HelpRewardsU::UpdateTime() {
    // The cool-down set by a claim holds back this timed check alone; EnterLv does not look at it.
    if (Time::FrameCount() % kFramesBetweenChecks != 0 || Time::Now() < GameMgr::helpRewardsCD) return;
    // The record may be read only once the user data is loaded, and no gift runs while the player
    // is still in the first room.
    if (!GameMgr::isLoadUserData || PlayerData::HelpSceneId() <= 1) return;
    UpdateTime_InGameStartPopTest();
}

void HelpRewardsU::EnterLv() {
    if (!GameMgr::isLoadUserData || PlayerData::HelpSceneId() <= 1) return;
    EnterLv_InGameStartPopTest();
}

// Makes a gift due now, whichever trigger led here. It does not look at the old state, so a caller
// must first rule out a gift that is due or presented.
void HelpRewardsU::Triggered() {
    HelpRewardsData& gifts = Gifts();
    const int64_t now = TimeU::Now();
    const auto [start, end] = PeriodOf::LocalDay(now);
    // The whole local day is marked, so neither trigger brings another gift on it, even after the
    // clock has been moved.
    gifts.giftDays.Pay(now, start, end);
    gifts.rewardsTime = now;
    gifts.state = 4;
    // Reset for the timed trigger as well: level starts gathered before a timed gift do not carry
    // over to the next.
    gifts.EnterLvTimes = 0;
    gifts.SaveData();
}

bool HelpRewardsU::CheckPlayShow() { return Gifts().state == 4; }

void HelpRewardsU::PlayShow() {
    HelpRewardsData& gifts = Gifts();
    // The move from 4 to 2 and its event happen once per gift; a repeated call just notifies the
    // observers again.
    if (gifts.state == 4) {
        gifts.state = 2;
        gifts.SaveData();
        EventMgr::RuvEvent2("HelpReward", "Trigger", "");
    }
    ObserverMgr::notifyObserver("HelpRewardsTriggered");
    ObserverMgr::notifyObserver("MainSceneUI_RefreshHelpBtn");
}

void HelpRewardsU::PickedRewards() {
    HelpRewardsData& gifts = Gifts();
    if (!GameMgr::isLoadUserData) return DebugEx::LogError("领取馈赠错误：玩家数据未初始化");
    if (PlayerData::HelpSceneId() < 1) return DebugEx::LogError("领取馈赠错误：无已完成的装修");
    // Only a presented gift can be claimed. The state becomes 3 below, so a second call for the
    // same gift stops here and does not advance the index.
    if (gifts.state != 2) return DebugEx::LogErrorFormat("领取馈赠错误：状态 {0}", gifts.state);
    EventMgr::RuvEvent2("HelpReward", "GetReward", "");
    gifts.state = 3;
    gifts.rewardsIndex = NextGiftIndex(gifts.rewardsIndex);
    gifts.SaveData();
    // Sent after the record has changed, so that observers reading it see the claimed state and
    // the next gift's index.
    ObserverMgr::notifyObserver("HelpRewardsPicked");
    ObserverMgr::notifyObserver("MainSceneUI_RefreshHelpBtn");
    ObserverMgr::notifyObserver("Coin_ShowChange");
    GameMgr::helpRewardsCD = Time::Now() + kCoolDownSeconds;
}

// Parses a gift's rewards once per index. The reference points to one shared set, which is
// overwritten when this is called after the index has moved on; copy it to keep the old gift's
// rewards past a claim.
const RewardConfigSet& HelpRewardsU::GetCurRewards() {
    const int index = Gifts().rewardsIndex;
    if (recordIndex == index) return recordConfigSet;
    recordIndex = index;
    return recordConfigSet = RewardsOfGift(index);
}

// Indexes count from 0 and row ids from 1, so index 0 looks for the row of type 1 with Id 1. A
// missing row or an empty reward falls back to the table's second row, and a table with fewer than
// two rows gives an empty set.
RewardConfigSet HelpRewardsU::RewardsOfGift(int rewardsIndex) {
    for (const HelpRewardVo& row : HelpRewardCFG::Rows()) {
        if (row.Type != 1 || row.Id != rewardsIndex + 1) continue;
        if (!row.Reward.empty()) return RewardConfigSet::ParseStr(row.Reward);
        break;
    }
    const auto& rows = HelpRewardCFG::Rows();
    return rows.size() > 1 ? RewardConfigSet::ParseStr(rows.at(1).Reward) : RewardConfigSet();
}

int HelpRewardsU::NextGiftIndex(int rewardsIndex) {
    const int rows = int(HelpRewardCFG::Rows().size());
    // Wraps around after the last row: with 7 rows, index 6 is followed by 0. An empty table just
    // counts up, as the remainder by zero is undefined.
    return rows > 0 ? (rewardsIndex + 1) % rows : rewardsIndex + 1;
}

// ---------------------------------------------------------------------------------------------------- finger guide

bool HelpRewardsU::CheckFingerGuide() {
    // One showing per run; ShowFingerGuide sets the flag.
    if (MainsceneFingerGuided) return false;
    const Ref<MainSceneUI> home = HomeScreen();
    if (!home || !home->rootObj || !home->rootObj->ActiveInHierarchy()) {
        DebugEx::LogError("馈赠 - 目前不在主页");
        return false;
    }
    // A home without its bottom bar counts as blocked, just like one whose click blocker is up.
    if (!home->mainBottomUI ||
        (home->mainBottomUI->forbidClickNode() && home->mainBottomUI->forbidClickNode()->ActiveSelf())) {
        DebugEx::LogError("馈赠 - 弹窗队列还未结束 or 还处于禁止点击");
        return false;
    }
    if (UIMgr::Instance()->HasAlert1()) {
        DebugEx::LogError("馈赠 - 有已打开的界面");
        return false;
    }
    if (UIMgr::Instance()->GetAlert(kGuideView)) {
        DebugEx::LogError("馈赠 - 有引导");
        return false;
    }
    if (UIMgr::Instance()->PeekCurrentBlackBg()) {
        DebugEx::LogError("馈赠 - 有正在打开的界面黑幕");
        return false;
    }
    // The gift waits and its finger has not been ended for good; it runs from here.
    return NewFriendExperienceU::TryShowFingerGuide() == NewFriendExperienceU::HelpRewardsBtn;
}

// Shows the finger on the home screen and listens for the tap that answers it. The caller asks
// CheckFingerGuide first, as the conditions are not tested again here.
void HelpRewardsU::ShowFingerGuide() {
    MainsceneFingerGuided = true;
    // The home scene hears the next tap on any button: on the gift the finger is followed, elsewhere it is missed.
    // Listened once, however many roads lead here in one visit.
    if (const Ref<MainScene> scene = MainScene::Instance()) {
        const ObserverMgr::Listener heard{scene.Get(), &MainScene::OnClickUIBtnEx};
        ObserverMgr::RemoveObserver("OnClickUIBtnEx", heard);
        ObserverMgr::addObserver("OnClickUIBtnEx", heard);
    }
    EventMgr::RuvEvent2("New_Guide", "K6", Format("Show_{0}", PlayerData::MaxUnlockLevelId()));
    if (const Ref<MainSceneUI> home = HomeScreen())
        home->ShowFingerGuide(NewFriendExperienceU::TryShowFingerGuide(), true);
}

// ---------------------------------------------------------------------------------------------------- the character

void HelpRewardsU::InitDownloadHelpRewards() {
    // Copies the stored mark into the flag, which starts false in each run; until then
    // CheckDownloadRemote would ask for the download again.
    isRemoteDownloaded = PrefsU::GetInt("kHadDownloadedHelpRewardsSpine", 0) > 0;
}

void HelpRewardsU::CheckDownloadRemote() {
    if (!isRemoteDownloaded && ResMgr::Instance()) ResMgr::Instance()->DownloadHelpRewards();
}

// Sets the stored mark and the flag together, so this run and the next agree.
void HelpRewardsU::SetDownloaded() {
    PrefsU::SetInt("kHadDownloadedHelpRewardsSpine", 1);
    isRemoteDownloaded = true;
}

void HelpRewardsU::ResetDowload() {
    isRemoteDownloaded = false;
    PrefsU::SetInt("kHadDownloadedHelpRewardsSpine", 0);
    // The mark is restored if the character's asset is still found. On a low-end device it stays
    // cleared, and the loading screen uses no character there.
    if (!DeviceU::IsLowDevice() && ResU::Exists(LoadingHelpRewards::kCharacterPath)) SetDownloaded();
}

// ---------------------------------------------------------------------------------------------------- the gift scene

void HelpRewardsU::EnterHelpRewards() {
    // Started first, before any loading, to hold off further clicks on home while the scene is
    // being prepared.
    if (const Ref<MainSceneUI> home = HomeScreen()) home->SetClickCD();
    EventMgr::RuvEvent2("HelpReward", "Click", "");
    DebugEx::LogError("馈赠Loading 打开");
    ShowEnterLoading(true);
    ResQueuePtr queue = ResQueueU::GetQueue();
    LoadingHelpRewards::Preload(queue);
    UIMgr::Instance()->PreLoadUI(LoadingHelpRewards::kKey, queue);
    // The move to the gift scene waits until this queue has finished, which includes the
    // character's preload and the loading window's prefab.
    queue->SetQueueEnd(Unowned([] {
        DebugEx::LogError("馈赠Loading CheckOutLevelMap");
        CheckOutLevelMap(Unowned([] { RealEnterHelpRewards(); }));
    }));
}

// Opening answers 0. Closing answers what is left of the two seconds: half a second after the
// window came up it closes 1.5 seconds later and returns 1.5, while after three seconds it closes
// at once and returns 0.
float HelpRewardsU::ShowEnterLoading(bool show) {
    if (show) {
        _loadingShowT = Time::Now();
        ResQueuePtr queue = ResQueueU::GetQueue();
        LoadingHelpRewards::Preload(queue);
        UIMgr::Instance()->ShowAlert<LoadingHelpRewards>(
            LoadingHelpRewards::kKey, Unowned([](Ref<LoadingHelpRewards> window) {
                // Overwrites the time set above, so the two seconds run from when the player can
                // see the window.
                _loadingShowT = Time::Now();
                window->SetEnter();
            }),
            {.uiOrder = UIOrder::Alert2, .openAnimation = 0, .queue = queue});
        return 0;
    }
    const float elapsed = Time::Now() - _loadingShowT;
    if (elapsed > kShortestLoading) {
        UIMgr::Instance()->CloseAlert(LoadingHelpRewards::kKey);
        return 0;
    }
    Delay(kShortestLoading - elapsed, Unowned([] { UIMgr::Instance()->CloseAlert(LoadingHelpRewards::kKey); }));
    return kShortestLoading - elapsed;
}

// The callback is used when opening and runs once the window is in place, so the scene can be
// changed behind it. Closing ignores the callback.
float HelpRewardsU::ShowExitLoading(bool show, Callback<> callback) {
    if (show) {
        _loadingShowT = Time::Now();
        UIMgr::Instance()->ShowAlert<LoadingHelpRewards>(LoadingHelpRewards::kKey,
                                                         Unowned([callback](Ref<LoadingHelpRewards> window) {
                                                             _loadingShowT = Time::Now();
                                                             window->SetExitIdle();
                                                             if (callback) callback();
                                                         }),
                                                         {.uiOrder = UIOrder::Alert2, .openAnimation = 0});
        return 0;
    }
    if (const Ref<LoadingHelpRewards> window =
            UIMgr::Instance()->GetAlert<LoadingHelpRewards>(LoadingHelpRewards::kKey)) {
        const float elapsed = Time::Now() - _loadingShowT;
        // Passes on what is left of the two seconds; the window may answer with the length of its
        // own farewell instead.
        return window->SetExitClose(elapsed > kShortestLoading ? 0 : kShortestLoading - elapsed);
    }
    UIMgr::Instance()->CloseAlert(LoadingHelpRewards::kKey);
    return 0;
}

// Makes sure a story room stands behind home before the callback runs. It runs at once if a room
// already shows or the level pass is not downloaded or is below state 3. The callback is called
// without a test, so it must be set.
void HelpRewardsU::CheckOutLevelMap(Callback<> callback) {
    const Ref<MainScene> home = MainScene::Instance();
    const bool roomShows = home && home->helpSceneUI;
    if (roomShows || !GameMgr::IsActivityDownloaded(ActivityType::LevelPass2) || ActivityMgr::GetLevelPassState() < 3)
        return callback();
    // Home shows the level pass's stage: the room is brought back behind it first, and the gift waits a moment more.
    if (!home) return callback();
    home->LevelPassToHelpScene(Unowned([callback] { Delay(kRoomSettles, callback); }));
}

// True means that the level pass is coming back and the exit loading screen is closed from here;
// on false the caller still has to close it.
bool HelpRewardsU::CheckBackToLevelPass() {
    if (!GameMgr::IsActivityDownloaded(ActivityType::LevelPass2) || ActivityMgr::GetLevelPassState() < 3) return false;
    const Ref<MainScene> home = MainScene::Instance();
    if (!home) {
        ShowExitLoading(false);
        return true;
    }
    // The loading screen closes after the stage has been shown, so the player does not see the
    // change.
    home->ShowLevelPassScene_WithoutCheck([] { ShowExitLoading(false); });
    return true;
}

// Lists rooms before the current one, downloaded ones first and then those within the built-in
// count, without repeating an id. In room 4, with 3 and 5 downloaded and a count of 2, the answer
// is 3, 1, 2. Room 1 stands in when nothing qualifies, so the list is never empty.
std::vector<int> HelpRewardsU::GiftSceneCandidates() {
    std::vector<int> candidates;
    const int current = PlayerData::HelpSceneId();
    for (const int id : GameMgr::HadDownloadedSceneList) {
        if (id < current) candidates.push_back(id);
    }
    for (int id = 1; id <= ResMgr::BuildHelpSceneCount; ++id) {
        if (id < current && !Lists::Contains(candidates, id)) candidates.push_back(id);
    }
    if (candidates.empty()) candidates.push_back(1);
    return candidates;
}

void HelpRewardsU::RealEnterHelpRewards() {
    DebugEx::LogError("馈赠Loading RealEnterHelpRewards");
    const std::vector<int> candidates = GiftSceneCandidates();
    // Which room the gift is given in is a look.
    const int sceneId = candidates.at(size_t(VisualRandom::Range(0, int(candidates.size()))));
    // Home is hidden here and not earlier, so that a failed download leaves the player on it.
    const auto enter = [sceneId] {
        ObserverMgr::notifyObserver("HelpGame_HideMainSceneUI");
        ObserverMgr::notifyObserver("HelpGame_ShowRewardScene", sceneId);
    };
    // Ids up to the built-in count need no download. Without a resource manager none can be
    // started, so the scene is entered directly.
    if (GameMgr::IsSceneDownloaded(sceneId) || sceneId <= ResMgr::BuildHelpSceneCount || !ResMgr::Instance()) {
        DebugEx::LogErrorFormat("馈赠Loading 已下载，切换装修场景:{0}", sceneId);
        return enter();
    }
    DebugEx::LogErrorFormat("馈赠Loading 开始下载装修场景:{0}", sceneId);
    ResMgr::Instance()->DownloadHelpScene(
        sceneId, Unowned([sceneId, enter](bool ok) {
            if (ok) {
                DebugEx::LogErrorFormat("馈赠Loading 下载场景成功{0} {1}", sceneId, ok);
                return enter();
            }
            DebugEx::LogErrorFormat("馈赠Loading 下载场景失败{0} {1}", sceneId, ok);
            Delay(0.05f, Unowned([sceneId] {
                      DebugEx::LogError("馈赠Loading 关闭、显示无网络连接");
                      // The alert waits for the loading screen to go: if that has stood for 1.2
                      // seconds, the alert follows 0.8 seconds later.
                      const float wait = ShowEnterLoading(false);
                      Delay(wait, Unowned([sceneId] {
                                UIMgr::Instance()->ShowAlert<DisconnectAlert>(
                                    DisconnectAlert::kKey, Unowned([sceneId](Ref<DisconnectAlert> window) {
                                        window->SetData(LanguageMgr::GetFormatText("2015006", sceneId));
                                    }));
                            }));
                  }));
        }));
}
