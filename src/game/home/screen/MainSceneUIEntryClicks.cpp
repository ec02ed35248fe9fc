// The road of a tap on an event's entry button, shared by the events (activity/EventEntryClick.h).
#include "game/config/language/LanguageMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/home/activity/EventEntryClick.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResMgr.h"
#include "game/ui/messages/CommonAlert.h"
#include "game/ui/messages/WaitingAlert.h"
#include "game/ui/windows/UIMgr.h"

// Takes a tap on an event entry from click to open window, steered by the fields of
// EventEntryClick. Content already on the device goes straight to EnterEventEntry; otherwise a
// loading overlay stays up during the download, and success joins the same path while failure ends
// in a DisconnectAlert. EventEntryHasEnded is a separate check: the end time itself counts as
// ended, but a closed activity does not.
bool EventEntryHasEnded(ActivityType type) {
    const ActivityInfo info = PlayerData::GetActivityData().GetActivityInfo(type);
    return info.State != ActivityInfo::kClosed && TimeU::Now() >= info.EndTime;
}

namespace {

bool ContentOnDevice(const EventEntryClick& click) {
    // An entry without content of its own has nothing to download, so it counts as present.
    if (click.content == ActivityType::None) return true;
    // A negative theme asks about the activity as a whole; 0 and up name one theme of it.
    return click.theme < 0 ? GameMgr::IsActivityDownloaded(click.content)
                           : GameMgr::IsActivityDownloaded(click.content, ActivityTheme(click.theme));
}

}

void MainSceneUI::OnEventEntryClick(const EventEntryClick& click) {
    if (!AcceptClick()) return;
    if (!click.clickEvent.empty()) EventMgr::RuvEvent2(click.clickEvent, "K1", "Click");
    if (ContentOnDevice(click)) return EnterEventEntry(click, true);
    WaitingAlert::ShowLoading(true, 1);
    // The download may outlast the screen, so the callback tests this reference first and, if the
    // screen is gone, only takes the overlay down.
    const Ref<MainSceneUI> screen(this);
    ResMgr::Instance()->DownloadActivityRemoteRes(
        click.content, Unowned([screen, click](bool downloaded) {
            if (!screen) return WaitingAlert::HideLoading();
            if (downloaded) {
                WaitingAlert::HideLoading();
                DebugEx::LogError(click.downloadedLog);
                return screen->EnterEventEntry(click, false);
            }
            // The overlay stays up through this delay and comes down just before the alert.
            screen->DelayedCall(click.failureDelay,
                                {screen, [click] {
                                     WaitingAlert::HideLoading();
                                     DebugEx::LogError(click.failedLog);
                                     const std::string text = LanguageMgr::GetText(std::string(click.failureText));
                                     UIMgr::Instance()->ShowAlert<DisconnectAlert>(
                                         DisconnectAlert::kKey, Unowned([text](Ref<DisconnectAlert> window) {
                                             if (window) window->SetData(text);
                                         }));
                                 }});
        }),
        click.theme);
}

void MainSceneUI::EnterEventEntry(const EventEntryClick& click, bool straight) {
    // A whenEnded that returns true has dealt with the tap: nothing opens and openedKey stays
    // unset. That key is also left alone after a download, where straight is false.
    if (click.whenEnded && click.whenEnded(*this, click)) return;
    if (straight && !click.openedKey.empty()) PrefsU::SetInt(click.openedKey, 1);
    if (click.open) click.open(*this, click);
}
