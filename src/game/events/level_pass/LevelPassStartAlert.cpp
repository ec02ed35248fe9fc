/*
 * Shows an invitation window whose confirm button closes it and then runs the caller's callback.
 */
#include "game/events/level_pass/LevelPassStartAlert.h"

#include "game/ui/widgets/ButtonEx.h"

FIELDS(LevelPassStartAlert, REQUIRED(_closeBtn), REQUIRED(_sureBtn), HANDLER(OnCloseBtn), HANDLER(OnSureBtn));

void LevelPassStartAlert::Init(Callback<> callback) {
    _callback = std::move(callback);
    // The home screen's pop-ups go on once it has closed.
    isNextAutoPop = true;
}

void LevelPassStartAlert::OnCloseBtn() { BaseAlert::OnCloseBtn(); }

void LevelPassStartAlert::OnSureBtn() {
    // Copied before closing, so the call does not depend on the window's own member.
    const Callback<> callback = _callback;
    BaseAlert::OnCloseBtn();
    callback();
}
