// Asks before a spare card goes to a team mate.
#pragma once

#include "game/ui/windows/BaseAlert.h"

class ResQueue;
struct TeamMemberData;

class SendCardConfirmAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/Card/Common/SendCardConfirmAlert";

    static void Preload(int cardId, ResQueue& queue);
    void Init(int cardId, const TeamMemberData& member, Callback<> onConfirm, bool isFromTeamChat);

    COMPONENT(SendCardConfirmAlert, BaseAlert);
};
