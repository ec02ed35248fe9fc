// The daily sign-in in the home pop-up queue: due on the first visit of a new local day while the event is open; the
// window signs the day when the queue hands it over.
#include "game/core/TimeU.h"
#include "game/debug/DebugActionsU.h"
#include "game/debug/DebugInterface.h"
#include "game/events/daily_sign/DailySignAlert.h"
#include "game/events/daily_sign/DailySignBAlert.h"
#include "game/events/daily_sign/DailySignData.h"
#include "game/home/MainScene.h"
#include "game/home/PopupEntry.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/ui/windows/UIMgr.h"

namespace {

constexpr ActivityType kSign = ActivityType::DailySign;

// The day is checked only while the event is open, and the result goes to OncePerVisit even when
// nothing is due.
bool CheckSignAlert(MainScene& scene) {
    const bool due = PlayerData::GetActivityData().IsActivityOpening(kSign) &&
                     DailySignU::CanSign(PlayerData::GetDailySignData(), TimeU::Now());
    return scene.OncePerVisit(kSign, due);
}

// Adapts the queue's reference to the pointer that Preload takes; PreLoadSignAlert passes null
// instead, to load without a queue.
void PreloadInto(ResQueue& queue) { DailySignAlert::Preload(&queue); }

void InitWindow(Ref<BaseAlert> window) {
    // The window comes as a plain BaseAlert; one that is null or lacks the sign-in interface is
    // left as it is.
    if (auto* signIn = dynamic_cast<IDailySignAlert*>(window.Get())) signIn->Init();
}

bool OpenFromQueue(MainScene& scene, const ActivityListVo& row, bool usePopSkipBlack) {
    return scene.ShowActivityWindow(row,
                                    {.label = "Alert_DailySign",
                                     .key = std::string(DailySignAlert::kKey),
                                     .preLoad = &PreloadInto,
                                     .setUp = &InitWindow},
                                    usePopSkipBlack);
}

bool PreLoadSignAlert(MainScene&, const ActivityListVo&) {
    UIMgr::Instance()->PreLoadUI(DailySignAlert::kKey);
    DailySignAlert::Preload(nullptr);
    return true;
}

// A reference to the live record, so the tester's changes below act on the player's own counts.
DailySignData& SignRecord() { return PlayerData::GetDailySignData(); }

// The week and month places are derived from the total, not read from their own fields: with
// cycles of 7 and 30, a total of 31 gives 3 and 1.
void OpenForTester() {
    DebugActionsU::ShowDailySign(SignRecord().toatalSignCount, SignRecord().toatalSignCount % DailySignU::kWeekDays,
                                 SignRecord().toatalSignCount % DailySignU::kMonthDays);
}

}

ACTIVITY_POPUP(kSign, {&CheckSignAlert, &OpenFromQueue, &PreLoadSignAlert});

// The tester's sign-in actions change the record in memory only; the window saves it when it signs.
void DebugInterface::DailySign_Add() { OpenForTester(); }

void DebugInterface::DailySign_AddToSix() {
    const int rest = SignRecord().toatalSignCount % DailySignU::kWeekDays;
    // Moves the total forward to the next one that leaves 6 of 7: 9 leaves 2 and gains 4, making
    // 13, while 13 already leaves 6 and gains a full 7, making 20.
    SignRecord().toatalSignCount +=
        rest == DailySignU::kWeekDays - 1 ? DailySignU::kWeekDays : DailySignU::kWeekDays - 1 - rest;
    OpenForTester();
}

void DebugInterface::DailySign_Reset() {
    DailySignData& sign = SignRecord();
    sign.toatalSignCount = sign.weekSignCount = sign.monthSignCount = 0;
    sign.lastSignTime = 0;
    // The signed days are cleared along with the counts, since they are what keeps a day from
    // being signed again.
    sign.paidDays = {};
}

void DebugInterface::DailySign_OpenLayoutB() {
    DebugActionsU::OpenSignWindow(DailySignBAlert::kKey, &DailySignBAlert::PreLoad);
}
