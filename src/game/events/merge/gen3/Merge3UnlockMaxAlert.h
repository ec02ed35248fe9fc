// The Halloween farm's top level: a window of its own, which on closing hands the board to its guide.
#pragma once

#include "game/ui/windows/BaseAlert.h"

class Merge3UnlockMaxAlert final : public BaseAlert {
public:
    static constexpr char kKey[] = "Prefabs_remote/UI/Merge3_Halloween/Merge3UnlockMaxAlert";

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

private:
    COMPONENT(Merge3UnlockMaxAlert, BaseAlert);
};
