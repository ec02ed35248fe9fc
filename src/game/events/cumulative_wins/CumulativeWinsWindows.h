// The small pieces round the cumulative-wins window: the start window that says why a race is there to join, and
// the dog on the home button.
#pragma once

#include "game/events/balloon_race/RaceStartAlert.h"

class ResQueue;
class Skeleton;

class CumulativeWinsStartAlert final : public RaceStartAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/CumulativeWins/CumulativeWinsStartAlert";

    CumulativeWinsStartAlert();
    static void PreLoad(ResQueue* queue);

private:
    COMPONENT(CumulativeWinsStartAlert, RaceStartAlert);
};

class CumulativeWinsEnterNode final : public Component {
public:
    Ref<Skeleton> m_dogSpine;

    void PlayDogActiveAnimation();
    void PlayDogIdleAnimation();

protected:
    void OnStart() override;

private:
    COMPONENT(CumulativeWinsEnterNode, Component);
};
