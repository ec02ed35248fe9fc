// The card inside a team chat's request: the card asked for, and for a team mate's request the give button and the
// gifts left today, or for the player's own the time until it lapses.
#pragma once

#include "engine/scene/Component.h"
#include "game/social/ChatMessage.h"

class ButtonEx;
class Label;
class SimpleCardItem;
class TextLabelEx;
class Text_Time;

class TeamChatCardItem final : public Component {
public:
    void Init(const CardRequest& request, const std::string& requesterName, bool isMe, Callback<> onSend);
    void UpdateInfo();
    // The title with the requester's name, in the language now chosen.
    void Refresh();
    void AddListener();
    void RemoveListener();

    Ref<ButtonEx> SendBtn() const { return _sendBtn; }
    // The mark that the card was given; the chat plays its hit there.
    Ref<Node> CompleteTran() const { return _completeTran; }

    Ref<SimpleCardItem> _simpleCardItem;
    Ref<Label> _titleTxt;
    Ref<TextLabelEx> _descTxt;
    Ref<ButtonEx> _sendBtn;
    Ref<Node> _completeTran;
    Ref<Node> _cdObj;
    Ref<Text_Time> _cdTxt;

private:
    void OnHelpBtnClick();

    bool _isMe = false;
    CardRequest _request;
    std::string _playerName;
    int _cardId = 0;
    Callback<> _helpClickCallback;

    COMPONENT(TeamChatCardItem, Component);
};
