// The first launch. A player who is still at the first decorations goes straight into the rescue scene, and part of
// start-up is left until they first reach home.
#pragma once

#include "game/core/Singleton.h"
#include "game/launch/StateMachine.h"

class NewHelpSceneCtrl final : public Singleton<NewHelpSceneCtrl> {
public:
    static bool ShouldEnterTempDecorateOnLaunch();
    // 0 for a scene without tasks.
    static int GetSceneRemainingDecorateNeedStar(int sceneId);

    StateMachine<NewHelpSceneCtrl>& FSM() { return fsm; }
    bool IsInTempDecorateEnterState() const;
    // Whether the skipped part of start-up is still owed.
    bool NeedsDeferredLaunchInit() const { return needsDeferredLaunchInit; }
    void MarkDeferredLaunchInitPending() { needsDeferredLaunchInit = true; }
    void ClearDeferredLaunchInitPending() { needsDeferredLaunchInit = false; }

    // For when a decoration task starts an ordinary level.
    bool TryLeaveTempDecorateToNormalLevel();
    // For the start of the home scene. After true, it waits for MainScene::OnDeferredLaunchInitCompleted.
    bool TryEnterReturnToLobbyDeferredInit();

private:
    friend class ReturnToLobbyState;

    void OnInit() override;
    void OnUpdate() override { fsm.Update(Time::Delta()); }
    void OnDestroy() override { fsm.Clear(); }
    Routine RunDeferredLaunchInit();

    StateMachine<NewHelpSceneCtrl> fsm{*this};
    bool needsDeferredLaunchInit = false;

    COMPONENT(NewHelpSceneCtrl, Component);
};

class FirstLaunchEnterState final : public State<NewHelpSceneCtrl> {
    void OnEnter() override;
};

class SwitchToNormalLevelState final : public State<NewHelpSceneCtrl> {};

class ReturnToLobbyState final : public State<NewHelpSceneCtrl> {
    void OnEnter() override;
};
