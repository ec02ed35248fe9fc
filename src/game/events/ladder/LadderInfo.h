// The ladder's tier panel above the board of the rank tab: the tier reached, the progress to the next and its reward.
#pragma once

#include "game/resources/ResQueue.h"

class LadderInfo final : public Component {
public:
    static void PreLoad(ResQueuePtr queue);
    void UpdateUILayout();
    // The tier and progress shown when the tab last showed them.
    void RefreshLastShownLadderInfo();
    // Plays the progress from what was shown last to what the player holds now, then calls back.
    void RefreshLadderInfo(Callback<> onEnd);
    // Shows the player's tier and progress at once.
    void RefreshLadderInfo_Force();
    void RefreshLanguage();

    COMPONENT(LadderInfo, Component);
};
