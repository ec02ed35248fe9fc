/*
 * Lets the player pick a team mate to receive a card and asks once more before the card is sent.
 * SendCardAlert keeps the full mate list and a filtered copy, and its ring list hands each
 * SendCardCell a pointer to that copy, which the cell reads by its scroll index. Pressing a cell's
 * button closes the list and opens SendCardConfirmAlert. Its confirm button runs the callback
 * given to Init and then passes the card to CardMgr, unless the team chat flag is set, in which
 * case the callback acts alone. SendCardJoinAlert stands apart and leads to the main scene's team
 * button.
 */
#include "engine/core/Strings.h"
#include "engine/ui/TextInput.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/GameMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/events/card/SendCardConfirmAlert.h"
#include "game/events/card/SimpleCardItem.h"
#include "game/home/MainScene.h"
#include "game/home/bottom/MainSceneBottomUI.h"
#include "game/player/PlayerData.h"
#include "game/profile/UserAvatar.h"
#include "game/social/TeamChatCells.h"
#include "game/ui/lists/RingList.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

// The methods below use these references without a null test, so each must be set before its
// component is enabled.
FIELDS(SendCardCell, REQUIRED(_avatar), REQUIRED(_userName), REQUIRED(_sendBtn));
FIELDS(SendCardAlert, REQUIRED(_inputField), REQUIRED(_clearSearchBtn), REQUIRED(_closeBtn), REQUIRED(_ringList));
FIELDS(SendCardConfirmAlert, REQUIRED(_closeBtn), REQUIRED(_confirmBtn), REQUIRED(_simpleCardItem), REQUIRED(_avatar),
       REQUIRED(_nameText), REQUIRED(_descText), REQUIRED(_userName));
FIELDS(SendCardJoinAlert, REQUIRED(_closeBtn), REQUIRED(_joinBtn));

// --- A mate of the list ---

void SendCardCell::OnEnable() {
    RingCell::OnEnable();
    // Added on enable and removed on disable with the same object and method pair; a handler
    // changed here must be changed in OnDisable too.
    _sendBtn->OnClick({this, &SendCardCell::OnClickSendBtn});
}

void SendCardCell::OnDisable() {
    _sendBtn->onClick.Remove({this, &SendCardCell::OnClickSendBtn});
    RingCell::OnDisable();
}

void SendCardCell::Refresh() {
    const int index = ScrollDataIndex();
    // The pointer is null until InitRingList's callback has filled the cell. The index is checked
    // against the list as it is now, since a search can shorten it: with 3 mates left, index 5
    // returns here and the cell keeps what it showed.
    if (!_teamMemberDatas || index < 0 || index >= int(_teamMemberDatas->size())) return;
    RingCell::Refresh();
    // A copy, so a rebuilt list doesn't change the mate behind the send button until the cell is
    // refreshed.
    _teamMemberData = (*_teamMemberDatas)[size_t(index)];
    _avatar->Init(_teamMemberData.headIconId, _teamMemberData.headBorderId, 0, -99);
    _userName->Init(_teamMemberData.nameStyleId, _teamMemberData.name);
}

void SendCardCell::OnClickSendBtn() {
    UIMgr::Instance()->CloseAlert_KeepBlack(SendCardAlert::kKey);
    const ResQueuePtr queue = ResQueueU::GetQueue();
    // The callback below captures these copies and not the cell, since it may run after the cell's
    // window is gone.
    const int cardId = _sendCardId;
    const TeamMemberData mate = _teamMemberData;
    SimpleCardItem::Preload(cardId, *queue);
    // The empty callback and the false flag together make the confirm window send the card itself
    // through CardMgr.
    UIMgr::Instance()->ShowAlert<SendCardConfirmAlert>(
        SendCardConfirmAlert::kKey,
        Unowned([cardId, mate](Ref<SendCardConfirmAlert> confirm) { confirm->Init(cardId, mate, {}, false); }),
        {.openAnimation = 1, .showBlackBgType = kAdoptedMask, .queue = queue});
}

// --- The list of mates ---

void SendCardAlert::OnEnable() {
    BaseAlert::OnEnable();
    _inputField->OnValueChanged({this, &SendCardAlert::OnInputValueChanged});
    _clearSearchBtn->OnClick({this, &SendCardAlert::OnClickClearBtn});
    _closeBtn->OnClick({this, &SendCardAlert::OnCloseBtn});
}

void SendCardAlert::OnDisable() {
    _inputField->onValueChanged.Remove({this, &SendCardAlert::OnInputValueChanged});
    _clearSearchBtn->onClick.Remove({this, &SendCardAlert::OnClickClearBtn});
    _closeBtn->onClick.Remove({this, &SendCardAlert::OnCloseBtn});
    BaseAlert::OnDisable();
}

void SendCardAlert::Init(int sendCardId, const std::vector<TeamMemberData>& teamMemberDatas) {
    _sendCardId = sendCardId;
    _teamMemberDatas = teamMemberDatas;
    const std::string current = PlayerData::GetAccountId_DB(), old = PlayerData::GetAccountOldId_DB();
    const auto own = std::find_if(_teamMemberDatas.begin(), _teamMemberDatas.end(), [&](const TeamMemberData& mate) {
        // An empty old account id is skipped; otherwise a mate whose own id is empty would be
        // taken for the player.
        return mate.id == current || (!old.empty() && mate.id == old);
    });
    if (own != _teamMemberDatas.end()) _teamMemberDatas.erase(own);
    // From here on _teamMemberDatas is only read, so that each search starts from all mates and
    // not from the last result.
    _tempTeamMemberDatas = _teamMemberDatas;
    InitRingList(_tempTeamMemberDatas);
}

void SendCardAlert::InitRingList(const std::vector<TeamMemberData>& list) {
    // The callback holds a reference to the list and each cell keeps its address, so the argument
    // must outlive the rows. Callers pass the member _tempTeamMemberDatas, whose address stays the
    // same when its contents are replaced; a local vector would leave the cells with a dangling
    // pointer.
    _ringList->Init(int(list.size()), {this, [this, &list](Ref<Node> row) -> Ref<RingCell> {
                                           const Ref<SendCardCell> cell = row->GetComponent<SendCardCell>();
                                           if (!cell) return {};
                                           cell->_sendCardId = _sendCardId;
                                           cell->_teamMemberDatas = &list;
                                           return cell;
                                       }});
}

void SendCardAlert::OnInputValueChanged(const std::string& text) {
    if (text.empty()) {
        _tempTeamMemberDatas = _teamMemberDatas;
        return InitRingList(_tempTeamMemberDatas);
    }
    if (_teamMemberDatas.empty()) return;
    // Both sides are folded, so "AN" finds "Dan" and "Anna" but not "Tom". The wanted text is
    // folded once, outside the loop.
    const std::string wanted = Strings::FoldCase(text);
    _tempTeamMemberDatas.clear();
    for (const TeamMemberData& mate : _teamMemberDatas)
        if (Strings::Contains(Strings::FoldCase(mate.name), wanted)) _tempTeamMemberDatas.push_back(mate);
    // Also reached when no name matched; the ring list is then set up with a count of 0.
    InitRingList(_tempTeamMemberDatas);
}

// Touches the field alone; the branch for empty text in OnInputValueChanged is what restores the
// full list.
void SendCardAlert::OnClickClearBtn() { _inputField->SetText(""); }

// --- The question before a card goes ---

void SendCardConfirmAlert::Preload(int cardId, ResQueue& queue) { SimpleCardItem::Preload(cardId, queue); }

void SendCardConfirmAlert::OnEnable() {
    BaseAlert::OnEnable();
    _closeBtn->OnClick({this, &SendCardConfirmAlert::OnCloseBtn});
    _confirmBtn->OnClick({this, &SendCardConfirmAlert::OnClickConfirmBtn});
}

void SendCardConfirmAlert::OnDisable() {
    _closeBtn->onClick.Remove({this, &SendCardConfirmAlert::OnCloseBtn});
    _confirmBtn->onClick.Remove({this, &SendCardConfirmAlert::OnClickConfirmBtn});
    BaseAlert::OnDisable();
}

void SendCardConfirmAlert::Init(int cardId, const TeamMemberData& member, Callback<> onConfirm, bool isInTeamChat) {
    _cardId = cardId;
    _teamMemberData = member;
    _onConfirmCallback = std::move(onConfirm);
    _isInTeamChat = isInTeamChat;
    // The id and the flag go in before Refresh, which reads both. With the flag false, the face
    // shows its new mark if the player lacks the card.
    _simpleCardItem->_cardId = cardId;
    _simpleCardItem->_isOnlyShow = false;
    _simpleCardItem->Refresh();
    _avatar->Init(member.headIconId, member.headBorderId, 0, -99);
    // A mate's name is what they wrote: it goes into plain labels only.
    TeamText::ShowPlain(_nameText, member.name);
    // Switched off before the sentence is set, because the mate's name is part of it and could
    // hold tags.
    _descText->TextComponent()->SetRichText(false);
    _descText->SetTextStr(LanguageMgr::GetFormatText("2004827", {TeamText::NameInSentence(member.name)}));
    _userName->Init(member.nameStyleId, member.name);
}

void SendCardConfirmAlert::OnClickConfirmBtn() {
    // A press on a window already closed ends here, so a quick second press can't send the card
    // twice.
    if (IsClosed()) return;
    OnCloseBtn();
    // Runs in both modes. The mate list passes an empty callback and nothing tests for it here, so
    // this relies on an empty Callback being callable.
    _onConfirmCallback();
    if (!_isInTeamChat) CardMgr::Instance()->SendCardInCardDetail(_cardId, _teamMemberData);
}

// --- The hint for a player without a team ---

void SendCardJoinAlert::OnEnable() {
    BaseAlert::OnEnable();
    _closeBtn->OnClick({this, &SendCardJoinAlert::OnCloseBtn});
    _joinBtn->OnClick({this, &SendCardJoinAlert::OnClickJoinBtn});
}

void SendCardJoinAlert::OnDisable() {
    _closeBtn->onClick.Remove({this, &SendCardJoinAlert::OnCloseBtn});
    _joinBtn->onClick.Remove({this, &SendCardJoinAlert::OnClickJoinBtn});
    BaseAlert::OnDisable();
}

void SendCardJoinAlert::OnClickJoinBtn() {
    // Inside a level the join button does nothing.
    if (GameMgr::isInLevelScene) return;
    const Ref<MainScene> home = MainScene::Instance();
    // Without a main scene or its bottom bar the press has no effect. The alert isn't closed by
    // this method.
    if (!home || !home->mainSceneBottomUI) return;
    home->mainSceneBottomUI->OnTeamBtnClick();
}
