// How a tap on an event's entry button opens the event: at most one tap in two frames; the event's content fetched
// first, behind a waiting overlay, when it is not on the device, with a message when that fails; an event that has
// ended hands out what was not claimed instead of opening; else the event's window, with its assets queued first.
// An event describes its tap once, in its own folder, and hands it to MainSceneUI::OnEventEntryClick:
//
//     const EventEntryClick kCoinChallengeClick{.content = ActivityType::CoinChallenge,
//                                               .downloadedLog = "CoinChallenge 下载CoinChallenge活动成功",
//                                               .failedLog = "CoinChallenge 下载CoinChallenge活动失败",
//                                               .open = &OpenCoinChallenge};
#pragma once

#include "game/core/kinds/ActivityType.h"

#include <string_view>

class MainSceneUI;

struct EventEntryClick {
    // The event whose content must be on the device; None for an event that needs nothing fetched.
    ActivityType content = ActivityType::None;
    // The theme of that content; -1 for the event's current one.
    int theme = -1;
    // Sent with "K1" = "Click" once the tap is taken, before any fetch; empty for none.
    std::string_view clickEvent;
    std::string_view downloadedLog;
    std::string_view failedLog;
    // When a fetch fails: the wait before the message, and its text.
    float failureDelay = 0.05f;
    std::string_view failureText = "2015004";
    // Handles an event that has ended, and answers true when it did: then its window does not open.
    bool (*whenEnded)(MainSceneUI& ui, const EventEntryClick& click) = nullptr;
    // Set to 1 when the window opens straight from the tap, not after a fetch.
    std::string_view openedKey;
    // Queues the window's assets, opens it and sends its analytics.
    void (*open)(MainSceneUI& ui, const EventEntryClick& click) = nullptr;
};

// True when the event's record is not closed and its end has passed.
bool EventEntryHasEnded(ActivityType type);
