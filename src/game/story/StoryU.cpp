#include "game/story/StoryU.h"

#include "game/core/EventMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/StringEx.h"

namespace StoryU {

const DecorationTaskVo* ClickDecoration(int decorationId) {
    EventMgr::RuvEvent("UI_funnel", "Decoration", "DecorScene_TaskButton_Click");
    ObserverMgr::notifyObserver("HelpGame_DecorateBtnClick", std::to_string(decorationId));
    return DecorationTaskCFG::getVo(std::to_string(decorationId));
}

bool BuyDecoration(int decorationId, int price, Vec3 buttonPosition) {
    PlayerData::SetStarCount(PlayerData::StarCount() - price);
    HelpGameData& record = Record();
    record.RecordHadDecoratedId(decorationId);
    // The room is finished and its box paid with the task that completes it, in the same frame: a game ended during
    // the last reveal neither loses the box (the next visit goes on to the next room) nor leaves the last room open
    // with nothing after it; the reveal's end only shows them.
    record.SettleFinishedScene();
    ObserverMgr::notifyObserver("HelpGame_DecorateBtnClicked", buttonPosition, decorationId, price);
    EventMgr::RuvEvent("UI_funnel", "Decoration", "DecorScene_TaskComplete");
    EventMgr::RuvEvent("Decoration", "K2",
                       Format("{0}_{1}_{2}", record.mCurrentHelpSceneId, record.GetHadDecoratedCount(),
                              PlayerData::MaxUnlockLevelId()));
    if (!record.IsCurSceneHadDecoratedFinished(-1)) return false;
    EventMgr::RuvEvent("Decoration", "K1",
                       Format("{0}_{1}", record.mCurrentHelpSceneId, PlayerData::MaxUnlockLevelId()));
    return true;
}

}
