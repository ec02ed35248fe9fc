// The story map: every room of the story in a scrolling strip, finished ones in their lovely state to look at again,
// the current one with its progress, and those to come behind a lock.
#pragma once

#include "game/resources/ResQueue.h"
#include "game/ui/windows/BaseAlert.h"

class ButtonEx;
class RingList;
class StoryScrollMapCell;

class StoryScrollMapAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/HelpScene/UI/StoryScrollMapAlert";

    // Run once the window has closed.
    Event<> onCloseCall;

    // What the window needs before it opens; a photograph opens it at the room just finished.
    static void Preload(ResQueuePtr queue, bool isPhoto);
    void SetData(bool isPhoto);
    void OnCloseBtn() override;

    COMPONENT(StoryScrollMapAlert, BaseAlert);
};
