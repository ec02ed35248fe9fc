// The level pass's season end, seen at home: once its time is over with the player past its start, its main window
// comes first in the queue, to show the final board and hand out what the season earned.
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/events/level_pass/LevelPassMainAlert.h"
#include "game/home/MainScene.h"
#include "game/home/PopupEntry.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

namespace {

constexpr ActivityType kSeasonPass = ActivityType::LevelPass2;

// The final board is read from the server, so the window waits for a connection.
bool IsSeasonOver() {
    const ActivityInfo info = PlayerData::GetActivityData().GetActivityInfo(kSeasonPass);
    return !DeviceU::IsNoInternet() && GameMgr::IsActivityDownloaded(kSeasonPass) && info.State > 2 &&
           TimeU::Now() >= info.EndTime;
}

void MakeSeasonEnd(MainScene& scene) {
    const PopupEntryPtr e = PopupEntries::New(PopupEntryType::LevelPassFinish, true);
    e->logName = "通关活动结算";
    e->checkAndMark = PopupEntries::MarkedWhen(e, &IsSeasonOver);
    e->show = {&scene, [&scene] { return scene.ShowQueuedWindow(LevelPassMainAlert::kKey, 1, kOwnMask); }};
    e->preLoad = [] { return MainScene::PreLoadUIOnly(LevelPassMainAlert::kKey); };
    scene.AddEntry(e);
}

}

POPUP_ENTRY(PopupEntries::PlaceOf(PopupEntryType::LevelPassFinish), MakeSeasonEnd);
