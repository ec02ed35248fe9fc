// The card inside a team chat's request: the card asked for, and for a team mate's request the give button and the
// gifts left today, or for the player's own the time until it lapses.
#pragma once

#include "engine/scene/Component.h"

class ButtonEx;
struct CardRequest;

class TeamChatCardItem final : public Component {
public:
    Ref<ButtonEx> SendBtn;
    Ref<Node> CompleteTran; // the mark that the card was given

    void Init(const CardRequest& request, const std::string& requesterName, bool isMe, Callback<> onSend);
    void UpdateInfo();
    // The title with the requester's name, in the language now chosen.
    void Refresh();
    void RemoveListener();

    COMPONENT(TeamChatCardItem, Component);
};
