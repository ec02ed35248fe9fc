/*
 * Starts the first launch scene for a new player and later runs the start-up work that this
 * shortcut put off. Entering FirstLaunchEnterState raises the deferred flag, which outlives that
 * state and steers both Try methods. The flag comes down at the end of RunDeferredLaunchInit, just
 * before the home scene is told.
 */
#include "game/launch/NewHelpSceneCtrl.h"

#include "engine/core/Lists.h"
#include "game/config/ConfigMgr.h"
#include "game/config/StoryTables.h"
#include "game/home/MainScene.h"
#include "game/launch/LaunchScene.h"
#include "game/launch/Loading_New.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/player/PlayerData.h"
#include "game/story/HelpGameData.h"
#include "game/ui/windows/SceneMgr.h"

FIELDS(NewHelpSceneCtrl);

namespace {

constexpr std::array kFirstDecorations{1002, 1003, 1004};

bool IsDecorationDone(int decorateId) {
    return Lists::Contains(PlayerData::GetHelpGameData().mHadDecoratedIdList, decorateId);
}

}

void NewHelpSceneCtrl::OnInit() {
    fsm.Register<FirstLaunchEnterState>();
    fsm.Register<SwitchToNormalLevelState>();
    fsm.Register<ReturnToLobbyState>();
}

bool NewHelpSceneCtrl::ShouldEnterTempDecorateOnLaunch() {
    // A player who can already pay for all that is left does not qualify. With open tasks costing
    // 1, 2 and 2 stars, 4 stars pass the last test and 5 do not; an unknown scene needs 0, so no
    // count from zero up passes.
    return PlayerData::HelpSceneId() <= 1 && !std::ranges::all_of(kFirstDecorations, IsDecorationDone) &&
           PlayerData::StarCount() < GetSceneRemainingDecorateNeedStar(1);
}

int NewHelpSceneCtrl::GetSceneRemainingDecorateNeedStar(int sceneId) {
    const HelpGameDecorationConfig* scene = ConfigMgr::Instance()->helpGameConfig.getScencefCfgBySceneId(sceneId);
    if (!scene) return 0;
    int stars = 0;
    for (const DecorationTaskVo* task : scene->helpGameDecorationVoList) {
        if (!IsDecorationDone(task->DecorateId)) stars += task->CostStarNumberNew;
    }
    return stars;
}

bool NewHelpSceneCtrl::IsInTempDecorateEnterState() const { return fsm.IsInState<FirstLaunchEnterState>(); }

bool NewHelpSceneCtrl::TryLeaveTempDecorateToNormalLevel() {
    // The flag keeps this true after the state was left; a repeated call then changes nothing,
    // since a change to the current state is ignored.
    if (!IsInTempDecorateEnterState() && !needsDeferredLaunchInit) return false;
    fsm.ChangeState<SwitchToNormalLevelState>();
    return true;
}

bool NewHelpSceneCtrl::TryEnterReturnToLobbyDeferredInit() {
    if (!needsDeferredLaunchInit) return false;
    fsm.ChangeState<ReturnToLobbyState>();
    return true;
}

Routine NewHelpSceneCtrl::RunDeferredLaunchInit() {
    if (!Loading_New::isOnShow()) Loading_New::ShowLoading(SceneName::kMain, true);
    GameMgr::CheckReturnPlayer();
    co_await NextFrame();
    LaunchScene::ReadDownloadLists();
    co_await NextFrame();
    co_await LaunchScene::DownloadHomeContent("ReturnToLobby deferred: 下载装修场景超时（3s），先跳过");
    GuideMgr::ResetScene();
    co_await NextFrame();
    // Lowered before the home scene is called, so NeedsDeferredLaunchInit is already false inside
    // that call.
    ClearDeferredLaunchInitPending();
    if (MainScene::Instance()) MainScene::Instance()->OnDeferredLaunchInitCompleted();
}

void FirstLaunchEnterState::OnEnter() {
    Owner().MarkDeferredLaunchInitPending();
    const Ref<LaunchScene> launch = LaunchScene::Instance();
    launch->StartRoutine(launch->EnterFirstLaunchScene());
}

void ReturnToLobbyState::OnEnter() { Owner().StartRoutine(Owner().RunDeferredLaunchInit()); }
