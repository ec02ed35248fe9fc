/*
 * Closes the alert once, taking the callback out first and running it last.
 */
#include "game/events/merge/MergeUnlockMaxAlert.h"

FIELDS(MergeUnlockMaxAlert, HANDLER(OnClose), HANDLER(OnSureBtnClick));

void MergeUnlockMaxAlert::OnClose() {
    if (IsClosed()) return;
    const Callback<> then = std::exchange(closeCallback, {});
    OnCloseBtn();
    if (then) then();
}
