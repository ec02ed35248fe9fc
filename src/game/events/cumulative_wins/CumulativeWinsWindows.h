// The small pieces round the cumulative-wins window: the start window that says why a race is there to join, and
// the dog on the home button.
#pragma once

#include "game/events/ActivityType.h"
#include "game/ui/windows/BaseAlert.h"

class ButtonEx;
class ResQueue;
class Skeleton;
class TextLabelEx;

class CumulativeWinsStartAlert final : public BaseAlert, public IActivityAlert, public IActivityAutoPopAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/CumulativeWins/CumulativeWinsStartAlert";

    Ref<ButtonEx> m_closeBtn;
    Ref<ButtonEx> m_sureBtn;
    Ref<TextLabelEx> m_descText;

    static void PreLoad(ResQueue* queue);
    ActivityType activityType() const override { return ActivityType::CumulativeWins; }
    void RefreshUI() { RefreshDescText(); }
    void OnCloseBtnClick();
    void OnSureClick();
    void RefreshDescText();
    void OnEscape() override { OnCloseBtnClick(); }

protected:
    void OnStart() override;

private:
    COMPONENT(CumulativeWinsStartAlert, BaseAlert);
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
