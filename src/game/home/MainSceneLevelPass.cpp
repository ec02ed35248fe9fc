// What the play buttons lead to once the player has played every level: the level pass, by the state of its event.
#include "game/config/ConfigMgr.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/ObserverMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/level_pass/LevelPassData.h"
#include "game/events/level_pass/LevelPassStartAlert.h"
#include "game/home/MainScene.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/flow/GameStartAlert.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/story/HelpGameData.h"
#include "game/ui/messages/CommonAlert.h"
#include "game/ui/windows/UIMgr.h"

namespace {

constexpr int kJoined = 2;

struct LevelPassRequest {
    int showBlackBgType;
    Callback<> callback;
    bool usePopSkipBlack;
    Callback<const std::string&> loadFailed;
    bool fromAutoPopupQueue;

    void ReleaseHeldMask() const {
        if (showBlackBgType == kAdoptedMask) UIMgr::Instance()->CloseBlack();
    }
    AlertOpened Mark(AlertOpened onOpened = {}) const {
        return fromAutoPopupQueue ? MainScene::WithAutoPopupMark(std::move(onOpened)) : onOpened;
    }
    // Without a caller's failure path there is nothing to guard: the window manager's own failure is enough.
    MainScene::AlertGuard Guard(std::string_view key) const {
        if (!loadFailed) return {};
        return MainScene::CreateAlertTimeoutGuard(std::string(key), loadFailed, MainScene::kAlertTimeout);
    }
};

void ShowDisconnected(const LevelPassRequest& request) {
    request.ReleaseHeldMask();
    const std::string text = LanguageMgr::GetText("2015004");
    UIMgr::Instance()->ShowAlert(
        DisconnectAlert::kKey, request.Mark(Unowned([text](Ref<BaseAlert> alert) {
            if (const auto window = alert.As<DisconnectAlert>()) window->SetData(text);
        })),
        {.showBlackBgType = kOwnMask, .loadFailed = request.loadFailed, .usePopSkipBlack = request.usePopSkipBlack});
}

void ShowLevelPassLevel(const LevelPassRequest& request) {
    const int levelId = ActivityMgr::GetLevelPassLevel2(PlayerData::GetLevelPassData().LevelCount + 1);
    ConfigMgr::Instance()->GetLevelConfig(levelId, Unowned([request](std::shared_ptr<LevelConfig> config) {
                                              const std::string key(GameStartAlert::kKey);
                                              if (!config) {
                                                  if (request.usePopSkipBlack) MainScene::CloseConsumedSkipBlack();
                                                  if (request.loadFailed) return request.loadFailed(key);
                                                  return ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
                                              }
                                              const ResQueuePtr queue = ResQueueU::GetQueue();
                                              GameStartAlert::PreLoad(*queue, config, false, true);
                                              const MainScene::AlertGuard guard = request.Guard(key);
                                              const Callback<> opened = guard.onOpened;
                                              UIMgr::Instance()->ShowAlert(
                                                  key, request.Mark(Unowned([opened, config](Ref<BaseAlert> alert) {
                                                      opened();
                                                      if (const auto window = alert.As<GameStartAlert>())
                                                          window->Init(config, false, true, false, false, true);
                                                  })),
                                                  {.showBlackBgType = request.showBlackBgType,
                                                   .queue = queue,
                                                   .loadFailed = guard.guardedFail,
                                                   .usePopSkipBlack = request.usePopSkipBlack});
                                          }));
}

bool ShowLevelPassStart(const LevelPassRequest& request) {
    if (PlayerData::GetHelpGameData().IsAllScencesHadDecoratedFinished()) return false;
    const MainScene::AlertGuard guard = request.Guard(LevelPassStartAlert::kKey);
    const Callback<> opened = guard.onOpened;
    const Callback<> callback = request.callback;
    UIMgr::Instance()->ShowAlert(LevelPassStartAlert::kKey,
                                 request.Mark(Unowned([opened, callback](Ref<BaseAlert> alert) {
                                     opened();
                                     if (const auto window = alert.As<LevelPassStartAlert>()) window->Init(callback);
                                 })),
                                 {.showBlackBgType = request.showBlackBgType,
                                  .loadFailed = guard.guardedFail,
                                  .usePopSkipBlack = request.usePopSkipBlack});
    return true;
}

// The event is closed: this version holds nothing more to play.
void ShowMoreToCome(const LevelPassRequest& request) {
    request.ReleaseHeldMask();
    UIMgr::Instance()->ShowAlert(
        GameUpdateNoticeAlert::kKey, request.Mark(),
        {.showBlackBgType = kOwnMask, .loadFailed = request.loadFailed, .usePopSkipBlack = request.usePopSkipBlack});
}

}

bool MainScene::OpenLevelPass(int showBlackBgType, Callback<> callback, bool usePopSkipBlack,
                              Callback<const std::string&> loadFailed, bool fromAutoPopupQueue) {
    const LevelPassRequest request{showBlackBgType, std::move(callback), usePopSkipBlack, std::move(loadFailed),
                                   fromAutoPopupQueue};
    const int state = ActivityMgr::GetLevelPassState();
    if (state >= kJoined && DeviceU::IsNoInternet()) {
        ShowDisconnected(request);
        return true;
    }
    if (state == kJoined) {
        request.ReleaseHeldMask();
        if (usePopSkipBlack) CloseConsumedSkipBlack();
        if (const Ref<MainScene> home = Instance()) home->ShowLevelPassScene(false, kJoined, {});
        return true;
    }
    if (state > kJoined) {
        ShowLevelPassLevel(request);
        return true;
    }
    if (state == 1) return ShowLevelPassStart(request);
    ShowMoreToCome(request);
    return true;
}
