// The new player's task list: a row a task, each with its reward to claim once its level is reached, and the final
// bonus at the end.
#pragma once

#include "game/ui/windows/BaseAlert.h"

class ResQueue;

class NewFriendTaskAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/CommonUI/NewFriendTask/NewFriendTaskAlert";

    // Queues the rows' assets; without a queue it only starts loading them.
    static void PreLoad(ResQueue* queue);

    COMPONENT(NewFriendTaskAlert, BaseAlert);
};
