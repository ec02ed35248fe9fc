// The small pieces round the balloon race window: the start window that says why a race is there to join, the help
// window, and the balloon on the home button.
#pragma once

#include "engine/scene/Routine.h"
#include "game/events/balloon_race/RaceStartAlert.h"

class Animator;
class ButtonEx;
class ResQueue;
class Skeleton;

class BalloonRaceStartAlert final : public RaceStartAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/BalloonRace/BalloonRaceStartAlert";
    static constexpr std::string_view kPicPath = "Assets/Res/Prefabs_remote/UI/BalloonRacePic/BalloonRacePic";

    BalloonRaceStartAlert();
    static void PreLoad(ResQueue* queue);

private:
    COMPONENT(BalloonRaceStartAlert, RaceStartAlert);
};

class BalloonRaceHelpAlert final : public BaseAlert {
public:
    Ref<Node> normalRoot;
    Ref<Node> laytouGroup;
    Ref<ButtonEx> closeBtn;
    Ref<Node> mask;
    Ref<Node> blackBg;
    Ref<Animator> tapToContinue;
    std::vector<Ref<Node>> aniObjs;

    static void PreLoad() {}
    void OnClose();
    void SetUIPosition();
    void OnEscape() override;

protected:
    void OnStart() override;

private:
    COMPONENT(BalloonRaceHelpAlert, BaseAlert);
};

class BalloonRaceEnterNode final : public Component {
public:
    Ref<Skeleton> m_balloonSpine;

    void PlayActiveAnimation();
    void PlayIdleAnimation();

protected:
    void OnStart() override;

private:
    COMPONENT(BalloonRaceEnterNode, Component);
};
