// The mailbox window: messages from the game, some carrying rewards.
#pragma once

#include "game/rewards/RewardConfig.h"
#include "game/ui/windows/BaseAlert.h"

class MailAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/Mail/MailAlert";

    // One message that makes up for a story room that could not be fetched; its reward is granted already.
    void SetHelpSceneData(std::string_view title, std::string_view content, const RewardConfigSet& rewards,
                          bool isPicked, Callback<> onClose);

    COMPONENT(MailAlert, BaseAlert);
};
