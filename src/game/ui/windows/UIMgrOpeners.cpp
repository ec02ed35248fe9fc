// The windows that the whole game opens through UIMgr.
#include "game/ui/windows/UIMgr.h"

#include "engine/tween/Ease.h"
#include "game/config/ConfigMgr.h"
#include "game/config/MissionTables.h"
#include "game/events/ActivityMgr.h"
#include "game/events/mission/MissionTipsView.h"
#include "game/level/flow/GameStartAlert.h"
#include "game/player/PlayerData.h"
#include "game/ui/messages/CommonAlert.h"
#include "game/ui/messages/TipView.h"

namespace {

constexpr float kTipShowTime = 2;
constexpr float kTipFadeTime = 1;

using LevelSlot = std::shared_ptr<std::shared_ptr<LevelConfig>>;

AlertOpened FillMessageBox(CommonAlertData data) {
    return Unowned([data](Ref<BaseAlert> window) {
        data.onOpened(window);
        window.As<CommonAlert>()->SetData(data);
    });
}

void PreLoadGameStart(const GameStartOptions& options, ResQueuePtr queue, std::shared_ptr<LevelConfig> level) {
    if (options.callbackOnOpen) return options.callbackOnOpen(queue, level);
    GameStartAlert::PreLoad(*queue, level, false, false);
}

void OpenGameStart(const GameStartOptions& options, ResQueuePtr queue, LevelSlot level) {
    const auto onOpened = [callbackOnOpened = options.callbackOnOpened, level](Ref<BaseAlert> window) {
        if (callbackOnOpened) return callbackOnOpened(window, *level);
        window.As<GameStartAlert>()->Init(*level, false, true, false, false, false);
    };
    UIMgr::Instance()->ShowAlert(GameStartAlert::kKey, Unowned(onOpened),
                                 {.openAnimation = options.openAnimation,
                                  .showBlackBgType = options.showBlackBgType,
                                  .alertExConfig = options.alertExConfig,
                                  .queue = queue});
}

}

void UIMgr::ShowCommonAlert(CommonAlertData data, AlertOptions options) {
    ShowAlert("Prefabs/UI/MainScene/Tips/CommonAlert", FillMessageBox(std::move(data)), std::move(options));
}

void UIMgr::ShowCommonAutoFitAlert(CommonAlertData data, AlertOptions options) {
    ShowAlert("Prefabs/UI/MainScene/Tips/CommonAutoFitAlert", FillMessageBox(std::move(data)), std::move(options));
}

void UIMgr::ShowTip(std::string content, float startY, float endY, float fontSize) {
    const Callback<Ref<TipView>> show = Unowned([=](Ref<TipView> view) {
        view->ShowTip(content, startY, endY, kTipShowTime, kTipFadeTime, Ease::OutCubic, fontSize);
    });
    const Ref<TipView> open = GetAlert<TipView>(TipView::kKey);
    if (!open) return ShowAlert<TipView>(TipView::kKey, show, {.openAnimation = 0, .showBlackBgType = kNoMask});
    open->node->SetAsLastSibling();
    show(open);
}

void UIMgr::ShowGameStart(int levelId, GameStartOptions options) {
    const ResQueuePtr queue = ResQueueU::GetQueue();
    const LevelSlot level = std::make_shared<std::shared_ptr<LevelConfig>>();
    const auto onLevel = [options, queue, level](std::shared_ptr<LevelConfig> record) {
        PreLoadGameStart(options, queue, record);
        *level = record;
        queue->RemoveQueueLoad();
    };
    queue->AddQueueLoad();
    ConfigMgr::Instance()->GetLevelConfig(levelId != 0 ? levelId : PlayerData::MaxUnlockLevelId(), Unowned(onLevel),
                                          options.forceReload);
    OpenGameStart(options, queue, level);
}

void UIMgr::ShowGameStart(std::shared_ptr<LevelConfig> willCfg, GameStartOptions options) {
    const ResQueuePtr queue = ResQueueU::GetQueue();
    PreLoadGameStart(options, queue, willCfg);
    OpenGameStart(options, queue, std::make_shared<std::shared_ptr<LevelConfig>>(willCfg));
}

void UIMgr::ShowMissionTips(const MissionTipsData& data) {
    if (data.MissionId <= 0 || !ActivityMgr::IsMissionTipsActivityOpening(data.MissionId)) {
        if (data.MissionId > 0) ActivityMgr::DiscardClosedActivityMissionTips(data.MissionId);
        ActivityMgr::IsShowingMissionTips = false;
        return;
    }
    // A tip whose mission has no row has nothing to show: it is dropped, and the queue goes on.
    if (!MissionCFG::getVo(data.MissionId)) {
        ActivityMgr::IsShowingMissionTips = false;
        return;
    }
    const ResQueuePtr queue = ResQueueU::GetQueue();
    MissionTipsView::PreLoad(data, *queue);
    ActivityMgr::IsShowingMissionTips = true;
    ShowAlert<MissionTipsView>(
        "Prefabs_remote/UI/Mission/MissionTipsView",
        Unowned([data](Ref<MissionTipsView> view) { view->ShowTips(data); }),
        {.uiOrder = UIOrder::Alert2, .openAnimation = 0, .showBlackBgType = kNoMask, .queue = queue, .loadFailed = [] {
             ActivityMgr::IsShowingMissionTips = false;
         }});
}
