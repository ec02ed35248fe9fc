// The pop-ups that the home screen itself owns: the return reward, the live events' start and notice windows, the
// event rewards shown at home and the pre-level window after a win. A feature that
// owns a pop-up registers it from its own folder in the same way.
#include "game/config/ConfigMgr.h"
#include "game/config/HomeTables.h"
#include "game/core/DebugMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/new_friend/NewFriendExperienceU.h"
#include "game/home/MainScene.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/flow/GameStartAlert.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/story/HelpRewardsU.h"
#include "game/ui/windows/UIMgr.h"

namespace {

// Windows are opened and preloaded by this key as it stands; the existence test puts "Assets/Res/"
// in front of it.
constexpr std::string_view kReturnRewardKey = "Prefabs/UI/MainScene/ReturnReward/ReturnRewardAlert";

using PopupEntries::OfEntry;

void MakeReturnReward(MainScene& scene) {
    const PopupEntryPtr e = PopupEntries::New(PopupEntryType::ReturnReward, true);
    e->logName = "回归奖励";
    // Until the return reward's own window is in the game the reward is never due: marked, it would also hold back
    // every offer and guide of the visit, for a window that cannot open.
    e->checkAndMark = OfEntry(e, [&scene](AutoPopupEntry& self) {
        // Stores and returns the same value, so the mark and the answer cannot differ. The
        // resource lookup comes second and is made only when the reward is due.
        return self.isMarked = scene.CheckReturnReward() && ResU::Exists(Format("Assets/Res/{0}", kReturnRewardKey));
    });
    e->show = {&scene, [&scene] { return scene.ShowQueuedWindow(kReturnRewardKey, 1, kOwnMask); }};
    e->preLoad = [] { return MainScene::PreLoadUIOnly(kReturnRewardKey); };
    scene.AddEntry(e);
}

void MakeNewDailySignStart(MainScene& scene) {
    const PopupEntryPtr e = PopupEntries::New(PopupEntryType::NewDailySignStart, true);
    e->checkAndMark =
        OfEntry(e, [](AutoPopupEntry& self) { return self.isMarked = MainScene::CheckNewDailySignStartAlert(); });
    e->show = [] { return false; };
    scene.AddEntry(e);
}

// Adds one entry for each non-null row of the list. They share a PopupEntryType, and entryId,
// taken from the row's Id, tells them apart.
void MakeActivityPopups(MainScene& scene) {
    for (const ActivityListVo* row : ActivityMgr::popupActivityList) {
        if (!row) continue;
        const PopupEntryPtr e = PopupEntries::New(PopupEntryType::ActivityPopup, true);
        e->entryId = ActivityType(row->Id);
        // Copied because the callbacks run later: each keeps its own row instead of a pointer into
        // the list. The address given to PreLoadActivityPopupEntry is that of the callback's own
        // copy, so it is valid while that callback exists.
        const ActivityListVo vo = *row;
        e->checkAndMark = OfEntry(e, [&scene, vo](AutoPopupEntry& self) {
            const bool offline = vo.NeedInternet > 0 && DeviceU::IsNoInternet();
            // Tested when the check runs, not when the entry is built, so pop-ups already counted
            // matter: with a PopNum of 1 the RemoveAds row drops out while the others go on. Rows
            // that need the internet drop out while the device is offline.
            if ((vo.Id == int(ActivityType::RemoveAds) && scene.PopNum() > 0) || offline) return self.isMarked = false;
            // Read here only by the log line; the mark comes from the return value.
            int index = 0;
            self.isMarked = scene.CheckActivityPopup(vo, index);
            if (self.isMarked) DebugEx::LogErrorFormat("有弹窗 ActivityPopup: {0}", index);
            return self.isMarked;
        });
        e->show = OfEntry(e, [&scene, vo](AutoPopupEntry& self) {
            // Comes before UseSkipBlack, so this early return has taken no black cover and has
            // none to close.
            if (GameMgr::ReturnPhase == -1 && vo.ActivityType == 0) return false;
            const bool usePopSkipBlack = scene.UseSkipBlack();
            // The cover was consumed just above for a window that is about to open. If none opens,
            // no window will take it away, so it is closed by hand before returning false.
            if (scene.RunActivityPopup(vo, usePopSkipBlack, self)) return true;
            DebugEx::LogErrorFormat("存在弹窗判断有，实际没有弹出 activityId：{0}, {1}", vo.Id, vo.Id);
            if (usePopSkipBlack) MainScene::CloseConsumedSkipBlack();
            return false;
        });
        e->preLoad = {&scene, [&scene, vo] { return scene.PreLoadActivityPopupEntry(&vo); }};
        scene.AddActivityEntry(e, vo);
    }
}

void MakeActivityJumpItem(MainScene& scene) {
    const PopupEntryPtr e = PopupEntries::New(PopupEntryType::ActivityJumpItem, false);
    e->incrementsPopNum = false;
    // Marked from the start and confirmed by every check, so the real decision falls in the show
    // step, which returns false when there are no items to play.
    e->isMarked = true;
    e->checkAndMark = [] { return true; };
    e->show = {&scene, [&scene] {
                   if (scene.hasPopSkipBlack) DebugEx::LogError("不应该有预留黑幕");
                   // Runs before the items are tested, so the mission tips are checked even when
                   // this entry ends up showing nothing.
                   ActivityMgr::CheckMainSceneMissionTips();
                   if (!scene.CheckActivityJumpItems()) return false;
                   if (!scene.mainSceneUI) {
                       DebugEx::LogError("错误 mainSceneUI==null ActivityJumpItem");
                       return false;
                   }
                   scene.mainSceneUI->PlayActivityRewards();
                   return true;
               }};
    e->preLoad = [] { return true; };
    scene.AddEntry(e);
}

void MakeAutoEnterHelpMode(MainScene& scene) {
    const PopupEntryPtr e = PopupEntries::New(PopupEntryType::AutoEnterHelpMode, false);
    e->checkAndMark = OfEntry(e, [](AutoPopupEntry& self) { return self.isMarked = false; });
    e->show = [] { return false; };
    scene.AddEntry(e);
}

// The pre-level window of the next level, at once after a win.
bool ShowGameStartAfterWin(MainScene& scene) {
    // Keeps the pre-level window from being opened twice. It is tested before UseSkipBlack, so a
    // refusal leaves a reserved cover for others.
    if (GameMgr::gameStartPoped) {
        DebugEx::LogError("GameStart 已在其他地方弹出过一次！");
        return false;
    }
    const bool usePopSkipBlack = scene.UseSkipBlack();
    // With no further level there is no config to fetch: at a maxLevelId of 500 and level 501
    // unlocked, the level pass opens instead. If it does not, the consumed cover has to be closed
    // here.
    if (PlayerData::MaxUnlockLevelId() > GameMgr::maxLevelId()) {
        const bool opens = MainScene::OpenLevelPass(kOwnMask, {}, usePopSkipBlack,
                                                    {&scene, &MainScene::OnAutoPopAlertLoadFailed}, true);
        if (!opens && usePopSkipBlack) MainScene::CloseConsumedSkipBlack();
        return opens;
    }
    const std::string key(GameStartAlert::kKey);
    // Created before the config is requested, so the wait for the config and the wait for the
    // window both fall under it. It supplies two callbacks: onOpened for success and guardedFail
    // for failure.
    const MainScene::AlertGuard guard = MainScene::CreateAlertTimeoutGuard(
        key, {&scene, &MainScene::OnAutoPopAlertLoadFailed}, MainScene::kAlertTimeout);
    ConfigMgr::Instance()->GetMaxUnlockLevelConfig(
        Unowned([guard, usePopSkipBlack, key](std::shared_ptr<LevelConfig> config) {
            // The outer function has already returned true by the time a callback comes in later,
            // so a missing config can no longer be reported by return value. The cover is closed
            // and the failure goes through the guard.
            if (!config) {
                if (usePopSkipBlack) MainScene::CloseConsumedSkipBlack();
                return guard.guardedFail(key);
            }
            // The preload and ShowAlert must share this queue; that ties the resources chosen for
            // this config to the opening of the window.
            const ResQueuePtr queue = ResQueueU::GetQueue();
            GameStartAlert::PreLoad(*queue, config, false, false);
            const Callback<> opened = guard.onOpened;
            UIMgr::Instance()->ShowAlert(
                key, Unowned([opened, config](Ref<BaseAlert> alert) {
                    // The mark is set before Init, so the window can already tell that the queue
                    // opened it. The guard is told of the opening before the type test, and
                    // therefore even if the alert is not a GameStartAlert.
                    if (alert) alert->isFromAutoPopupQueue = true;
                    opened();
                    if (const auto window = alert.As<GameStartAlert>()) {
                        window->Init(config, false, true, false, false, false);
                        window->SetAutoShowAfterWin();
                    }
                }),
                {.queue = queue, .loadFailed = guard.guardedFail, .usePopSkipBlack = usePopSkipBlack});
        }),
        false);
    // True means that the opening has been started, not that the window is on screen; later
    // failures arrive through the guard.
    return true;
}

void MakeGameStartAfterWin(MainScene& scene) {
    const PopupEntryPtr e = PopupEntries::New(PopupEntryType::GameStartAfterWin, true);
    e->checkAndMark = OfEntry(e, [&scene](AutoPopupEntry& self) {
        // Cleared first, so both early returns below leave the entry unmarked, whatever an earlier
        // check had set.
        self.isMarked = false;
        if (!GameMgr::recordLastGameSuccess) return false;
        // The decoration gift's finger hint comes first, once a visit.
        if (!HelpRewardsU::MainsceneFingerGuided &&
            NewFriendExperienceU::PeekFingerGuide(true) == NewFriendExperienceU::HelpRewardsBtn) {
            if (DebugMgr::IsDevMode()) DebugEx::LogError("过关强弹跳过：将有馈赠手指");
            return false;
        }
        // Asked last, after the finger hint has been ruled out: that hint and this window would
        // otherwise compete for the same visit.
        self.isMarked = scene.CanAutoShowGameStartAfterWin();
        return self.isMarked;
    });
    e->show = {&scene, [&scene] { return ShowGameStartAfterWin(scene); }};
    e->preLoad = {&scene, [&scene] { return scene.PreLoadGameStartAfterWinEntry(); }};
    scene.AddEntry(e);
}

using enum PopupEntryType;
// The type names stand alone thanks to the using enum above. The place follows from the type and
// not from the order of these lines; a new Make function needs a line of its own to be registered.
POPUP_ENTRY(PopupEntries::PlaceOf(ReturnReward), MakeReturnReward);
POPUP_ENTRY(PopupEntries::PlaceOf(NewDailySignStart), MakeNewDailySignStart);
POPUP_ENTRY(PopupEntries::PlaceOf(ActivityPopup), MakeActivityPopups);
POPUP_ENTRY(PopupEntries::PlaceOf(ActivityJumpItem), MakeActivityJumpItem);
POPUP_ENTRY(PopupEntries::PlaceOf(AutoEnterHelpMode), MakeAutoEnterHelpMode);
POPUP_ENTRY(PopupEntries::PlaceOf(GameStartAfterWin), MakeGameStartAfterWin);

}
