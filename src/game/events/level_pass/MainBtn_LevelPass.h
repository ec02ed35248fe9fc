// The home screen's button of the level pass, in place of the decoration button once every room is decorated: before
// the first stage it tells what the pass is; from then on the season's countdown and the player's place, with a red
// point counting the milestones reached since the player last looked.
#pragma once

#include "engine/scene/Component.h"
#include "game/player/ActivityData.h"

#include <optional>

class TextLabelEx;
class Text_Time;
class TweenScale;

class MainBtn_LevelPass final : public Component {
public:
    Ref<Node> _bgEff;
    Ref<TweenScale> _bgAni;
    Ref<Node> _cdObj;
    Ref<Node> _redPoint;
    Ref<Text_Time> _cdTime;
    Ref<Node> _finishedObj;
    Ref<TextLabelEx> _descTxt;
    Ref<TextLabelEx> _rankTxt;
    Ref<TextLabelEx> _redPointText;

    int CurState() const { return _curState; }
    // The flag changes nothing: the button looks the same before the content has arrived.
    void Init(bool isLevelPassDownloaded);
    void Refresh();
    void RefreshView();
    void OnLanguageChange();
    void OnCountdownFinishCD();
    void ShowFirstAni(bool isShow);

private:
    void OnEnable() override;
    void OnDisable() override;

    ActivityInfo _activityInfo;
    int _curState = -1;
    std::optional<bool> _isAniShowed;
    COMPONENT(MainBtn_LevelPass, Component);
};
