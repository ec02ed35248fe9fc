// One card up close, with what fits it: a special card explains itself; giving a spare copy and asking the team for
// a missing card hand over to the team's card windows.
#pragma once

#include "game/resources/ResQueue.h"
#include "game/ui/windows/BaseAlert.h"

class ButtonEx;
class CardItem;
class TextLabelEx;
class Text_Time;

class CardDetailAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs_remote/UI/Card/Common/CardDetailAlert";

    static void Preload(int cardId, ResQueuePtr queue);
    void Init(int cardId, bool isNew);
    void Refresh(int cardId);

    Ref<CardItem> _cardItem;
    Ref<ButtonEx> _bgBtn;
    Ref<Node> _sendGo;
    Ref<ButtonEx> _sendBtn;
    Ref<Node> _sendGreenBtnBg;
    Ref<Node> _sendGrayBtnBg;
    Ref<TextLabelEx> _limitTimesText;
    Ref<Node> _requestGo;
    Ref<ButtonEx> _requestBtn;
    Ref<Node> _requestGreenBtnBg;
    Ref<Node> _requestGrayBtnBg;
    Ref<Text_Time> _textTime;
    Ref<Node> _specialGo;
    Ref<TextLabelEx> _specialDescText;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnBgClick();
    void OnSendClick();
    void OnRequestClick();

    int _cardId = 0;

    COMPONENT(CardDetailAlert, BaseAlert);
};
