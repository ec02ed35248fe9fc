// The choice between the save on the device and its copy in the cloud.
#include "game/launch/LaunchScene.h"

#include "game/core/DebugMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/launch/LaunchWaits.h"
#include "game/player/DataMgr.h"
#include "game/player/PlayerData.h"
#include "game/story/HelpGameData.h"

namespace {

constexpr int kCloudAnswerFrames = 120;
constexpr int kDevCloudAnswerFrames = 1200;
constexpr int kCloudReplaceFrames = 120;

void MarkFirstBinding() {
    const SocialAccountType type{PlayerData::AccountType()};
    if (type == SocialAccountType::Google || type == SocialAccountType::Apple) {
        PlayerData::SetFirstBindAccount(true);
    } else if (type != SocialAccountType::Local) {
        DebugEx::LogErrorFormat("The first binding of account type {0} is not handled.", PlayerData::AccountType());
    }
}

}

Routine LaunchScene::ChooseSave() {
    if (GameMgr::isNewPlayer) {
        GameMgr::isLaunchProgressFinish = true;
    } else if (firebaseIsReady) {
        LoadPlayerDataServer();
        co_await LaunchWaits::Frames({this, [this] { return loadDataServerBack; }},
                                     DebugMgr::IsDevMode() ? kDevCloudAnswerFrames : kCloudAnswerFrames);
        if (!loadDataServerBack) {
            DebugEx::LogError("加载服务器数据超时，先跳过，在进入场景前如果加载成功也是可以的，否则超时太久回调会被遗弃"
                              "，就下次启动再同步");
        }
        co_await LaunchWaits::Frames({this, [this] { return !ServerReplaceingLocal; }}, kCloudReplaceFrames);
        if (ServerReplaceingLocal) DebugEx::LogError("服务器数据替换到本地超过60帧，检查问题！");
    }
    MarkFirstBinding();
    co_await NextFrame();
}

void LaunchScene::LoadPlayerDataServer() {
    loadDataServerBack = false;
    PlayerServer::LoadData_FromServer({this, &LaunchScene::OnCloudSaveLoaded});
}

// The mirror now holds the cloud's copy. Unless that wins, it is set back to the local one.
void LaunchScene::OnCloudSaveLoaded(bool loadSuccess, bool loadedHasData) {
    if (GameMgr::isLaunchProgressFinish) {
        DebugEx::LogError("前面加载超时，已经跳过，且进入游戏成功了，不能再接收，下次启动再同步");
        return PlayerServer::LoadData_FromLocal();
    }
    loadDataServerBack = true;
    if (loadSuccess) GameMgr::isServerGeted = true;
    if (!loadSuccess || !loadedHasData) return PlayerServer::LoadData_FromLocal();

    const bool isCloudAhead = PlayerData::MaxUnlockLevelId() < PlayerServer::GetData("kCurrentLevelId").AsInteger();
    if (isCloudAhead || PlayerServer::GetData("IsNeedForceUpdate").AsBool()) {
        PlayerServer::SetData("IsNeedForceUpdate", false);
        ServerReplaceingLocal = true;
        return DataMgr::ForceUse_ServerReplaceLocal({this, &LaunchScene::OnLocalSaveReplaced});
    }
    if (!PlayerServer::GetData("kMailStr").AsText().empty()) PlayerServer::ForceUse_ServerReplaceLocal("kMailStr");
    PlayerServer::LoadData_FromLocal();
}

void LaunchScene::OnLocalSaveReplaced() {
    ServerReplaceingLocal = false;
    HelpGameData& story = PlayerData::GetHelpGameData();
    story.mCurrentHelpSceneId = PlayerData::HelpSceneId();
    story.SaveData();
    GameMgr::RecordItemNumber();
    CardMgr::Instance()->Init();
}
