// Keyboard test components that a developer places in a scene; nothing in the game makes them. Each reads its keys
// every frame.
//
//     TestDailySign    R, T, 7, 8, P: opens the daily sign-in window on a chosen day of the week and the month
//     TestOneReward    1 to 6: the single-reward window with coins, the start colour or lives, by count or by time
//     TestConfigGuide  9: the configured guide 1015 counts as not completed again
#pragma once

#include "engine/scene/Component.h"

class TestDailySign final : public Component {
public:
    // The sign-in count that the next opening shows.
    int total = 0;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    // Writes the counts and opens the window, then moves `total` on; nothing while the window is open.
    bool Show(int week, int month);

    COMPONENT(TestDailySign, Component);
};

class TestOneReward final : public Component {
public:
    static void ShowAlert(int itemId, int itemCount, int64_t itemTime);

protected:
    void OnUpdate() override;

    COMPONENT(TestOneReward, Component);
};

class TestConfigGuide final : public Component {
public:
    static constexpr int kGuideId = 1015;

protected:
    void OnUpdate() override;

    COMPONENT(TestConfigGuide, Component);
};
