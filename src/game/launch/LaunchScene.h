// Takes the game from an empty process to its first scene, a step a frame, behind the launch screen. Every wait for the
// network is bounded, so that the game always starts from what is on the device.
#pragma once

#include "engine/assets/Assets.h"
#include "game/core/GameMgr.h"
#include "game/core/Singleton.h"

#include <vector>

class LaunchSceneUI;

class LaunchScene final : public ComponentSingleton<LaunchScene> {
public:
    // Missing once it has closed.
    Ref<LaunchSceneUI> launchSceneUI;

    // A second call does nothing.
    void BeginStartup();
    // Reloads the tables and the events and goes home, after the save was replaced. Start it on this component.
    Routine RestartGame();
    bool CfgInitReady() const { return cfgInitReady; }
    // The road of a player who is still at the first decorations. NewHelpSceneCtrl starts it.
    Routine EnterFirstLaunchScene();

    static void SendLoginEvents();
    static void CleanBundleCacheOnUpgrade();
    static void UpdateRemoteMaxLeveIdAndMaxDecorateSceneID();
    // What the first-launch road leaves until the player first comes home.
    static void ReadDownloadLists();
    static Routine DownloadHomeContent(std::string timeOutNote);

private:
    Routine InitSteps();
    Routine ShowStep(int progress, Callback<> work);
    void SetProcess(int progress);
    void Abort(const std::exception& error);
    void OnScenePrepared();
    Routine CoverTheSceneOnNextFrame();

    // LaunchScene.cpp
    Routine PrepareTexts();
    Routine StartServices();
    void OnServicesAnswered(bool isReady);
    void SendLoginEventsOnce();
    Routine LoadPlayer();
    Routine StartFeatures();
    void DecodeHomePicturesAhead(std::vector<std::string> templates, int frames);

    // LaunchSceneConfig.cpp
    Routine LoadConfig();
    static Routine ReloadElementTestConfigs();
    static void InitLevelLimits();
    static void SetMaXLeveIdAndMaxDecorateSceneID();

    // LaunchSceneCloudSave.cpp
    Routine ChooseSave();
    Routine RecoverDamagedSave();
    Routine OfferTheOtherCopy();
    Routine TakeBackDamagedValues();
    void LoadPlayerDataServer();
    void OnCloudSaveLoaded(bool loadSuccess, bool loadedHasData);
    void OnLocalSaveReplaced();

    // LaunchSceneRoads.cpp
    Routine EnterFirstScene();
    Routine EnterCacheLevel(LevelCacheDataType type, std::shared_ptr<LevelCacheData> cacheData);
    Routine EnterHome();
    Routine LoadFirstScene(std::string_view name);
    Routine FinishAfterLaunchScreen();

    // Decoded ahead for the home, until the launch screen has closed; while the start may still go home.
    std::vector<AnyAsset> homePictures;
    bool mayGoHome = true;
    bool startupStarted = false;
    bool cfgInitReady = false;
    bool firebaseBacked = false; // the cloud services answered, or were given up on
    bool firebaseIsReady = false;
    bool hasLaunchEvent = false;
    bool loadDataServerBack = false;
    bool ServerReplaceingLocal = false;

    COMPONENT(LaunchScene, Component);
};
