// The window that offers a rescue level. In play mode its play button enters the rescue scene and a small button
// declines; in retry mode, after a lost rescue level, its retry button rebuilds the level in place.
#pragma once

#include "engine/core/Time.h"
#include "game/ui/windows/BaseAlert.h"

class ButtonEx;
class Image;
class LevelRewardItem;
class ResQueue;

class RescueGameStartAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/Rescue/Main/RescueGameStartAlert";
    static constexpr std::string_view kDoubleLine = "Assets/Res/Prefabs/UI/CommonUI/GameStartAlert/LevelReward_Double";
    static constexpr std::string_view kRescueLine = "Assets/Res/Prefabs/UI/Rescue/Main/LevelReward_Rescue";
    static constexpr std::string_view kNormalLine = "Assets/Res/Prefabs/UI/Rescue/Main/LevelReward_RescueNormal";

    static void PreLoad(ResQueue& queue);
    // Preloads it, opens it over a black mask, and sets it up in play or retry mode.
    static void Show(bool isRetry, Callback<> closeCallback = {}, Callback<> retryCallback = {});
    // The reward line that the window shows now: doubled, with an event's bonus, or plain.
    static std::string_view ChosenRewardLine();

    void Init(bool isRetry, Callback<> closeCallback, Callback<> retryCallback);
    void Init(int rescueId, int levelId);

    void StartGame();
    void OnRetry();
    void SkipGame();
    void OnCloseBtnClicked();
    void OnEscape() override { OnCloseBtnClicked(); }

    bool IsRetry() const { return _isRetry; }
    bool IsStarted() const { return _isStarted; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void Bind(bool binding);
    void OnRewardLineMade(const std::string& path, Ref<Node> made);
    void RefreshRewardLine();
    void LaunchGame();

    Ref<ButtonEx> _closeButton;
    Ref<ButtonEx> _playButton;
    Ref<ButtonEx> _retryButton;
    Ref<ButtonEx> _skipSmallButton;
    Ref<Node> _diffcultyReward;
    Ref<Image> _screenImg;
    Ref<LevelRewardItem> _rescueRewardNormalItem, _rescueRewardItem, _doubuleRewardItem;
    Ref<LevelRewardItem> _tipItem;

    Time::Moment _waitT = 0;
    bool _isStarted = false;
    bool _isRetry = false;
    Callback<> _closeCallback;
    Callback<> _retryCallback;
    int _rescueSceneId = 1;

    COMPONENT(RescueGameStartAlert, BaseAlert);
};
