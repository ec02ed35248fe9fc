// How often the finger that points at an event button was ignored, for the four events that have one.
#pragma once

#include "engine/core/Fields.h"
#include "game/core/kinds/ActivityType.h"

struct ActivityFingerGuideData {
    std::array<int, 4> CurGuideFailCount = {}; // in the current run of hints, by GetActivityIdx
    std::array<int, 4> GuideFailCount = {};    // failed runs

    void SaveData();
    // -1 for an event without a finger.
    static int GetActivityIdx(ActivityType type);
    bool IsActivityGuideFailed(ActivityType type) const;
    // None stands for the event that the finger points at.
    void SetActivityGuideFail(ActivityType type = ActivityType::None);
    void SetActivityGuideSuccess(ActivityType type = ActivityType::None);
    void ResetActivityGuideSuccess(ActivityType type);
    ActivityType GetCurActivityGuide() const { return curGuideActivity; }

    ActivityType curGuideActivity = ActivityType::None; // not saved
    RECORD(ActivityFingerGuideData);
};
