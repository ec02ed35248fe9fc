// The new sign-in's place among the events: its own check leaves it as it stands, so it runs only when the console
// or the switchboard starts it; the console's actions set its count and open its window. Its window has its form in
// the pop-up queue, but no visit finds it due.
#include "game/debug/DebugActionsU.h"
#include "game/debug/DebugInterface.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/events/daily_sign/DailySignData.h"
#include "game/events/daily_sign/IDailySignAlert.h"
#include "game/events/daily_sign/NewDailySignAlert.h"
#include "game/home/MainScene.h"
#include "game/home/PopupEntry.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"

#include <algorithm>

namespace {

constexpr ActivityType kNewSign = ActivityType::NewDailySign;

void FreshStart() {
    NewDailySignData& sign = PlayerData::GetNewDailySignData();
    sign = {};
    sign.SaveData();
}

// The count as given, today not signed yet, the event running; both records saved.
void SetSignedDays(int days) {
    NewDailySignData& sign = PlayerData::GetNewDailySignData();
    sign.weekSignCount = days;
    sign.lastSignTime = 0;
    sign.paidDays = {};
    ActivityData& events = PlayerData::GetActivityData();
    events.SetActivityState(kNewSign, ActivityInfo::kOpen);
    events.SaveData();
    sign.SaveData();
}

void OpenWindow() { DebugActionsU::OpenSignWindow(NewDailySignAlert::kKey, &NewDailySignAlert::Preload); }

bool OpenNewSignFromQueue(MainScene& scene, const ActivityListVo& row, bool usePopSkipBlack) {
    return scene.ShowActivityWindow(row,
                                    {.label = "Alert_NewDailySignAlert",
                                     .key = std::string(NewDailySignAlert::kKey),
                                     .preLoad = [](ResQueue& queue) { NewDailySignAlert::Preload(&queue); },
                                     .setUp =
                                         [](Ref<BaseAlert> window) {
                                             if (auto* signIn = dynamic_cast<IDailySignAlert*>(window.Get()))
                                                 signIn->Init();
                                         }},
                                    usePopSkipBlack);
}

}

ACTIVITY_HOOKS({.type = kNewSign, .check = &ActivityMgr::CheckNewDailySignActivity, .freshStart = &FreshStart});
ACTIVITY_POPUP(kNewSign, {.run = &OpenNewSignFromQueue});
// Its start has an entry of its own in the home queue, which opens this form.
ACTIVITY_NO_POPUP(kNewSign);

void DebugInterface::NewDailySign_Add() {
    SetSignedDays(std::min(PlayerData::GetNewDailySignData().weekSignCount + 1, NewDailySignU::kDays));
    OpenWindow();
}

void DebugInterface::NewDailySign_AddToSix() {
    SetSignedDays(NewDailySignU::kDays - 1);
    OpenWindow();
}

void DebugInterface::NewDailySign_Reset() { SetSignedDays(0); }
