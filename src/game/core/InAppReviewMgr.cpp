/*
 * Asks for the rating prompt from a routine, one frame after the call, and opens the store page if
 * the request returns false.
 */
#include "game/core/InAppReviewMgr.h"

#include "engine/os/Os.h"

FIELDS(InAppReviewMgr);

void InAppReviewMgr::OpenStoreReview() { StartRoutine(RequestReview()); }

Routine InAppReviewMgr::RequestReview() {
    co_await NextFrame();
    if (Os::RequestReview()) co_return;
    DebugEx::LogErrorFormat("requestFlowOperation Error:{0}", "Unavailable");
    Os::OpenUrl(Format("market://details?id={0}", kPackageId));
}
