// The ladder's rise into a higher league, seen at home: the queue presses the rank tab, whose leaderboard plays the
// rise and pays what it passed.
#include "game/core/DebugEx.h"
#include "game/events/ActivityMgr.h"
#include "game/events/ladder/LadderData.h"
#include "game/home/MainScene.h"
#include "game/home/PopupEntry.h"
#include "game/home/bottom/MainSceneBottomUI.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/PlayerData.h"

namespace {

// The league of the tier held is above that of the tier the leaderboard last showed.
bool RoseALeague() {
    const LadderData& ladder = PlayerData::GetLadderData();
    return ActivityMgr::GetLadderTierIdxById(ladder.LadderTierId) -
               ActivityMgr::GetLadderTierIdxById(ladder.LadderLastShowTierId) >
           0;
}

bool ShowRise(MainScene& scene) {
    if (scene.hasPopSkipBlack) DebugEx::LogError("不应该有预留黑幕");
    if (!scene.mainSceneBottomUI) return false;
    scene.mainSceneBottomUI->OnRankBtnClick();
    if (scene.mainSceneUI) scene.mainSceneUI->SetForbidClick(false, 0);
    return true;
}

void MakeLadderUpgrade(MainScene& scene) {
    const PopupEntryPtr e = PopupEntries::New(PopupEntryType::LadderUpgrade, false);
    e->checkAndMark = PopupEntries::MarkedWhen(e, &RoseALeague);
    e->show = {&scene, [&scene] { return ShowRise(scene); }};
    e->preLoad = [] { return true; };
    scene.AddEntry(e);
}

}

POPUP_ENTRY(PopupEntries::PlaceOf(PopupEntryType::LadderUpgrade), MakeLadderUpgrade);
