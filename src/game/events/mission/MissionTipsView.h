// The banner that shows a mission's progress.
#pragma once

#include "game/ui/windows/BaseAlert.h"

class ResQueue;

struct MissionTipsData {
    int MissionId = 0;
};

class MissionTipsView final : public BaseAlert {
public:
    static void PreLoad(const MissionTipsData& data, ResQueue& queue);
    void ShowTips(const MissionTipsData& data);

    COMPONENT(MissionTipsView, BaseAlert);
};
