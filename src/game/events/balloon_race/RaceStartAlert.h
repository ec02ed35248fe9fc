// The start window that the two races share: it says why a race is there to join (a first race, one the robots won,
// one the player won), joins on its sure button and opens the race. Each race's window names its own table.
#pragma once

#include "game/core/kinds/ActivityType.h"
#include "game/ui/windows/BaseAlert.h"

#include <string_view>

struct ActivityData;
class ButtonEx;
class TextLabelEx;

struct RaceStart {
    ActivityType type = ActivityType::None;
    std::string_view logEvent; // the analytics event of the race's home button
    bool* showPic = nullptr;   // the race's "show the start window" flag, spent when it opens
    int ActivityData::* round = nullptr;
    std::string_view (*textId)() = nullptr; // the line for the way the last race ended; empty for none
    bool (*tryStart)(bool showTips, bool needInit) = nullptr;
    void (*enter)() = nullptr;
};

class RaceStartAlert : public BaseAlert, public IActivityAlert, public IActivityAutoPopAlert {
public:
    Ref<ButtonEx> m_closeBtn;
    Ref<ButtonEx> m_sureBtn;
    Ref<TextLabelEx> m_descText;

    ActivityType activityType() const override { return race.type; }
    void RefreshUI() { RefreshDescText(); }
    void OnCloseBtnClick();
    void OnSureClick();
    void RefreshDescText();
    void OnEscape() override { OnCloseBtnClick(); }

protected:
    explicit RaceStartAlert(const RaceStart& race) : race(race) {}
    void OnStart() override;

private:
    const RaceStart& race;
};
