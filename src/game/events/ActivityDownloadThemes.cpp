// An event's download fetches the look of its theme that is on now.
#include "game/events/ActivityMgr.h"
#include "game/resources/download/ActivityDownloadAgent.h"

Routine BaseActivityDownloadAgent::CheckDownloadAssets() {
    if (HasDownloaded()) co_return;
    if (ActivityMgr::IsActivityTheme(content.type)) SetActivityTheme(CurrentTheme(content.type));
    co_await BaseDownloadAgent::CheckDownloadAssets();
}
