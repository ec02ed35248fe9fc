/*
 * Fills the card block of a team chat request. Init stores the request and has the inner
 * SimpleCardItem draw the card, then Refresh writes the title, AddListener binds the give button
 * and UpdateInfo shows the part for a mate's or the player's own request.
 */
#include "game/events/card/TeamChatCardItem.h"

#include "engine/text/Label.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/NumberU.h"
#include "game/core/TimeU.h"
#include "game/events/card/CardMgr.h"
#include "game/events/card/SimpleCardItem.h"
#include "game/social/TeamChatCells.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ButtonEx.h"

// The optional parts are tested before each use, so a layout may leave them out.
FIELDS(TeamChatCardItem, REQUIRED(_simpleCardItem), REQUIRED(_titleTxt), OPTIONAL(_descTxt), OPTIONAL(_sendBtn),
       OPTIONAL(_completeTran), OPTIONAL(_cdObj), OPTIONAL(_cdTxt));

void TeamChatCardItem::Init(const CardRequest& request, const std::string& requesterName, bool isMe,
                            Callback<> onSend) {
    _request = request;
    _playerName = requesterName;
    _isMe = isMe;
    _helpClickCallback = std::move(onSend);
    _cardId = request.id;
    _simpleCardItem->_cardId = _cardId;
    // For show only, so the face carries no new mark even if the player lacks the card.
    _simpleCardItem->_isOnlyShow = true;
    _simpleCardItem->Refresh();
    Refresh();
    AddListener();
    UpdateInfo();
}

void TeamChatCardItem::UpdateInfo() {
    if (!_isMe) {
        if (_sendBtn) _sendBtn->node->SetActive(true);
        if (_completeTran) _completeTran->SetActive(false);
        // The daily allowance as players know it, whatever the setting says.
        if (_descTxt)
            _descTxt->SetTextStr(NumberU::GetHumenReadStr(CardMgr::Instance()->GetDailyRemainSendTimes()) + "/3");
        return;
    }
    if (_cdObj) _cdObj->SetActive(true);
    // The countdown runs to the moment the request was made plus its lifetime.
    if (_cdTxt) _cdTxt->SetEndTime(_request.time + CardRequest::kLifetime);
}

void TeamChatCardItem::Refresh() {
    // The requester's name is what a player wrote: no tag of it is read.
    _titleTxt->SetRichText(false);
    // Built from the stored name, so the title can be rewritten without going through Init again.
    _titleTxt->SetText(LanguageMgr::GetFormatText("2004822", {TeamText::NameInSentence(_playerName)}));
}

void TeamChatCardItem::AddListener() {
    if (!_sendBtn) return;
    // Removed before it is added, since Init can run again on the same item and one press would
    // then call the handler twice.
    _sendBtn->onClick.Remove({this, &TeamChatCardItem::OnHelpBtnClick});
    _sendBtn->OnClick({this, &TeamChatCardItem::OnHelpBtnClick});
}

// The class doesn't call this itself; stopping the clicks is up to its owner.
void TeamChatCardItem::RemoveListener() {
    if (_sendBtn) _sendBtn->onClick.Remove({this, &TeamChatCardItem::OnHelpBtnClick});
}

// Reads the stored callback at the time of the press, so a new Init changes what happens without
// rebinding the button.
void TeamChatCardItem::OnHelpBtnClick() { _helpClickCallback(); }
