// The console's panel of the automatic player: it sets the player up for a range of levels, one level over and over,
// or a list, and stops it. It never opens a level: the tester starts one, and the player takes over.
#pragma once

#include "engine/scene/Component.h"

class ButtonEx;
class TextInput;
class Toggle;

class AutoRunGameTestHub final : public Component {
public:
    Ref<TextInput> runSpeed, inputMinDuration, inputMaxDuration, inputFrom, inputTo, inputTimes, inputCycle,
        inputRunList;
    Ref<Toggle> usefulMatch, testElement;
    Ref<ButtonEx> autoRunUpBtn, autoRunCycleBtn, runListBtn, closeRunBtn;

    void OnAutoRunUp();
    void OnAutoRunCycle();
    void OnRunList();
    void OnCloseRun();

protected:
    void OnCreate() override;

private:
    // The usefulness, the two durations and the speed, read in that order; false at the first field that does not
    // parse, with what was set before it left standing.
    bool ApplyPlayStyle();

    COMPONENT(AutoRunGameTestHub, Component);
};
