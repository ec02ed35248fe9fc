// The level pass's home background: the entrance with its closed door, and the three stage scenes that follow the
// player's key level. Passing from one look to the next is a short film: the door opens, the old scene zooms towards
// the viewer and the new one grows in behind it. The home scene decides when each step runs and advances the state.
#pragma once

#include "engine/scene/Routine.h"
#include "game/ui/windows/BaseAlert.h"

#include <memory>

class ButtonEx;
class ResQueue;
class Skeleton;
class TweenRectPosition;

// One stage scene: its root that zooms, the door and the table of its colour.
class LevelPassScene final : public Component {
public:
    static constexpr std::string_view kPathStem = "Assets/Res/Prefabs_remote/UI/LevelPass/LevelPassScene";

    Ref<Node> _root;
    Ref<Skeleton> _doorSpine;
    Ref<Skeleton> _tableSpine;

    int _curState = -1;
    std::string _tableUpAni, _tableDownAni, _tableIdleAni, _doorOpenAni, _doorIdleAni;
    Callback<> _enterCompleteCallback;

    // A negative state is the current one. A new scene waits small, to grow in; an old one stands at full size.
    void Init(int state, bool isNew);
    void PlayEnterAni(bool isNext, Callback<> callback, float delay);

private:
    Routine ShowEnterAni(bool isNext, float delay);
    COMPONENT(LevelPassScene, Component);
};

// The entrance: its button joins the player to a group, fetches the pass's content when it is missing, and opens the
// door.
class LevelPassEnterScene final : public Component {
public:
    static constexpr std::string_view kPath = "Assets/Res/Prefabs/UI/MainScene/LevelPassActivity/LevelPassEnterScene";
    static constexpr std::string_view kEnterPref = "LevelPassEnter";
    static constexpr float kEnterTimeout = 10;

    Ref<Node> _root, _topObj, _bottomObj;
    Ref<Skeleton> _doorSpine, _doorEffSpine;
    Ref<ButtonEx> _enterBtn;
    Ref<Node> _loadingObj;
    Ref<TweenRectPosition> _topAni, _bottomAni;

    bool _isCallbacked = false;
    int _pressCount = 0;
    Callback<> _onEnterCallback;

    void Init(Callback<> callback) { _onEnterCallback = std::move(callback); }
    void PlayEnterAni() { StartRoutine(ShowEnterAni()); }
    void OnEnterBtnClick();
    // What the latest press hears: the join's answer or its time-out, whichever comes first.
    void EnterLevelPassSuccess(bool isSuccess);
    void Enter_Timeout() { EnterLevelPassSuccess(false); }
    // The tip and the button again, for another press.
    void Fail();

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void Succeed();
    void OnDownloaded(bool pressSucceeded);
    Routine ShowEnterAni();
    COMPONENT(LevelPassEnterScene, Component);
};

class LevelPassSceneUI final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/LevelPassActivity/LevelPassSceneUI";

    Ref<Node> _backSceneRoot, _frontSceneRoot;

    Ref<LevelPassScene> CurScene() const { return _curScene; }
    Ref<LevelPassScene> NextScene() const { return _nextScene; }
    Ref<LevelPassEnterScene> EnterScene() const { return _enterScene; }

    // A negative state is the current one; 2 or below shows the entrance.
    void ShowScene(int state, std::shared_ptr<ResQueue> queue);
    void ShowEnterScene(std::shared_ptr<ResQueue> queue);
    void ShowEnterScene_NotDownloaded();
    void EnterNewScene();
    void EnterNewScene_NotDownloaded();
    void EnterSceneComplete();
    void EnterSceneComplete_NotDownloaded();

    static std::string StagePath(int stage);

private:
    void ShowEnter(std::shared_ptr<ResQueue> queue, bool downloaded);
    void LoadNext(int stage, Callback<Ref<LevelPassScene>> arrived);
    void MoveFailed();
    void EndTransition();

    Ref<LevelPassScene> _curScene, _nextScene;
    Ref<LevelPassEnterScene> _enterScene;
    COMPONENT(LevelPassSceneUI, BaseAlert);
};
