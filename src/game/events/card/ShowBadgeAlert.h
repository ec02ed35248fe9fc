// A badge up close: what it is, how it is won, and the button that puts it on.
#pragma once

#include "game/ui/windows/BaseAlert.h"

class ResQueue;
class UserSettingAlert;

class ShowBadgeAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/Setting/ShowBadgeAlert";

    static void Preload(int badgeId, ResQueue& queue);
    // The editor, when it opened the window, takes the badge that is put on.
    void Init(int badgeId, Ref<UserSettingAlert> editor, Callback<> onClose);

    COMPONENT(ShowBadgeAlert, BaseAlert);
};
