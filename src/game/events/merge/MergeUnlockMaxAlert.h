// The small window that tells a merge board's player the main chain's top item is unlocked: a close button, a
// confirm button and the back key each close it, and then run what the board gave it, once.
#pragma once

#include "game/ui/windows/BaseAlert.h"

class MergeUnlockMaxAlert : public BaseAlert {
public:
    Callback<> closeCallback;

    void Init(Callback<> callback) { closeCallback = std::move(callback); }
    void OnClose();
    void OnSureBtnClick() { OnClose(); }
    void OnEscape() override { OnClose(); }

protected:
    // Shown once a run: its template goes as soon as it closes.
    void OnStart() override {
        releasesTemplateAtOnce = true;
        BaseAlert::OnStart();
    }

    COMPONENT(MergeUnlockMaxAlert, BaseAlert);
};
