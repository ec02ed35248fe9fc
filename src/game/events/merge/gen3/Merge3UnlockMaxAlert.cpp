#include "game/events/merge/gen3/Merge3UnlockMaxAlert.h"

FIELDS(Merge3UnlockMaxAlert, HANDLER(OnClose), HANDLER(OnSureBtnClick));

void Merge3UnlockMaxAlert::OnClose() {
    if (IsClosed()) return;
    const Callback<> then = std::exchange(closeCallback, {});
    OnCloseBtn();
    if (then) then();
}
