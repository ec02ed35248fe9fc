// The chat's own line: typing a message, sending it, and the bar of buttons below it.
#include "game/social/TeamChatInfo.h"

#include "engine/core/Strings.h"
#include "engine/input/ScreenKeyboard.h"
#include "engine/ui/TextInput.h"
#include "game/core/DebugMgr.h"
#include "game/core/EventMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/StringEx.h"
#include "game/core/TimeU.h"
#include "game/events/card/CardMgr.h"
#include "game/online/FirebaseDbMgr.h"
#include "game/social/TeamChatCells.h"
#include "game/social/TeamHelper.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ButtonEx.h"

using TeamText::kBadCharacterTip;
using TeamText::Tip;

// In development mode, text typed straight into the field is sent as it stands; otherwise the
// button opens the keyboard.
void TeamChatInfo::OnMsgBtnClick() {
    if (DebugMgr::IsDevMode() && isSelectInput) return SendChatMessage(chatInputField->Text());
    OpenMobileKeyboard();
}

void TeamChatInfo::OpenMobileKeyboard() {
    mobileKeyboard = ScreenKeyboard::Open(
        "", {.asciiOnly = true, .autocorrection = false, .multiline = false, .secure = false, .placeholder = "EN"});
    StartRoutine(CheckKeyboardInput());
}

// Polls the keyboard once a frame. While it is visible its text is copied into the field; once it
// is gone, a confirmed text is sent and any other is dropped. Releasing the keyboard ends the
// loop.
Routine TeamChatInfo::CheckKeyboardInput() {
    while (mobileKeyboard) {
        if (mobileKeyboard->IsVisible()) {
            isKeyBoardShow = true;
            const std::string typed = mobileKeyboard->Text();
            if (typed != chatInputField->Text()) {
                // What the keyboard holds passes the field's check as typing would.
                std::string kept;
                // The text is cut at the first refused character: "hiéyo" keeps "hi", and the "yo"
                // after it is lost as well.
                for (const char32_t c : Strings::DecodeUtf8(typed)) {
                    if (!ValidateAlphanumericInput(kept, int(kept.size()), c)) break;
                    kept += Strings::EncodeUtf8(std::u32string(1, c));
                }
                chatInputField->SetText(kept);
                // A refusal has put the keyboard back to the field's earlier text. Without this
                // step the next frame would see a difference and copy that older text over what
                // was just kept.
                if (mobileKeyboard && mobileKeyboard->Text() != chatInputField->Text())
                    mobileKeyboard->SetText(chatInputField->Text());
            }
            co_await NextFrame();
            continue;
        }
        // Sends the field's text and not the keyboard's, since only the field's has passed the
        // character check.
        if (mobileKeyboard->Status() == KeyboardStatus::Done) SendChatMessage(chatInputField->Text());
        chatInputField->SetTextWithoutNotify("");
        mobileKeyboard.reset();
        isKeyBoardShow = false;
    }
}

// Returns the character to accept it or 0 to refuse it. A refusal also resets an open keyboard to
// what the field holds.
char32_t TeamChatInfo::ValidateAlphanumericInput(const std::string&, int, char32_t addedChar) {
    if (IsChatCharacter(addedChar)) return addedChar;
    Tip(kBadCharacterTip);
    if (mobileKeyboard) mobileKeyboard->SetText(chatInputField->Text());
    return 0;
}

void TeamChatInfo::OnChatInputValueChange(const std::string&) {
    if (DebugMgr::IsDevMode()) isSelectInput = true;
}

// Trims first, so "  hi  " goes out as "hi" and a line of spaces is not sent. The field is emptied
// before the word check, so a refused line does not stay in it.
void TeamChatInfo::SendChatMessage(const std::string& message) {
    isSelectInput = false;
    const std::string text(Strings::Trim(message));
    if (text.empty()) return;
    // Cleared without notifying, so that emptying the field does not count as typing and set
    // isSelectInput again.
    chatInputField->SetTextWithoutNotify("");
    if (StringEx::CheckDirtyWord(text, true)) return Tip(kBadCharacterTip);
    DebugEx::LogErrorFormat("发送消息: {0}", text);
    const ValueMap data = ChatMessage::ToChatStr(text);
    // The line appears at once under the provisional id -1, and OnSendMsgBack adds it again with
    // the id from the reply.
    AddMsg(ChatMessage(-1, data), false, true);
    TeamHelper::SendChatMessage(data, -1, {this, &TeamChatInfo::OnSendMsgBack});
}

void TeamChatInfo::OnSendMsgBack(int msgId, const ValueMap& msg) {
    if (IsOwnerGone()) return;
    // Runs for a refused message too, so that its negative id reaches the chat. Only a positive id
    // is counted as a sent message.
    AddMsg(ChatMessage(msgId, msg), false, true);
    // Refused for a reason, it says why at once, as its mark does at a tap.
    if (msgId < 0) TeamText::TellRefusal(FirebaseDbMgr::RefusalOf(ChatMessage(msgId, msg)));
    if (msgId > 0) EventMgr::RuvEvent2("Team", "K2", "Msg");
}

void TeamChatInfo::OnTeamOpChatMsg(int msgId, const ValueMap& msg) {
    DebugEx::LogErrorFormat("team op msg:{0}", msgId);
    OnSendMsgBack(msgId, msg);
}

// ---- the action bar ----

TeamChatInfo::ActionBar TeamChatInfo::ShownBar() const {
    // Follows the flag that UpdateBtnLayout sets, so callers get the bar that was last laid out.
    if (showCardBtn) return {msgBtn1, msgGrayBtn1, lifeBtn1, lifeGrayBtn1, lifeCdTime1};
    return {msgBtn, msgGrayBtn, lifeBtn, lifeGrayBtn, lifeCdTime};
}

void TeamChatInfo::UpdateBtnLayout() {
    CardMgr& cards = *CardMgr::Instance();
    // Must be set before ShownBar is called below, or the states would go to the buttons of the
    // hidden bar.
    showCardBtn = cards.CanShowCardMain();
    if (btnsContainerNewWithCard) btnsContainerNewWithCard->SetActive(showCardBtn);
    if (btnsContainerWithoutCard) btnsContainerWithoutCard->SetActive(!showCardBtn);
    if (showCardBtn && cardBtn && cardGrayBtn) {
        const bool can = cards.CanRequestCard();
        cardBtn->node->SetActive(can);
        cardGrayBtn->node->SetActive(!can);
        // The countdown needs a known end; without one the grey button shows and no timer is
        // started.
        if (!can && cardCdTime && cards.GetNextRequestTime() > 0)
            cardCdTime->SetEndTime(cards.GetNextRequestTime(), {this, &TeamChatInfo::OnCardBtnCdEnd});
    }
    const ActionBar bar = ShownBar();
    // Closing the team chat greys the message button and hides the field, but leaves the request
    // for lives available.
    bar.msg->node->SetActive(!FirebaseDbMgr::isCloseTeamChat);
    bar.msgGray->node->SetActive(FirebaseDbMgr::isCloseTeamChat);
    chatInputField->node->SetActive(!FirebaseDbMgr::isCloseTeamChat);
    // Rebuilt from the stored time of the last successful request, so the cooldown outlasts the
    // view. With nothing stored it counts from 0. At exactly cdEnd the button is active again.
    const int64_t cdEnd = PrefsU::GetLong(kLivesRequestKey, 0) + kLivesRequestCd;
    const bool cooling = TimeU::Now() < cdEnd;
    bar.life->node->SetActive(!cooling);
    bar.lifeGray->node->SetActive(cooling);
    if (cooling) bar.lifeCd->SetEndTime(cdEnd, {this, &TeamChatInfo::OnLifeBtnCdEnd});
}
