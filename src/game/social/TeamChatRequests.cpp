// Asking the team for lives and for a card, and the card requests in the chat.
#include "game/social/TeamChatInfo.h"

#include "game/core/EventMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/events/card/RequestCardWithSelectionAlert.h"
#include "game/home/bottom/MainSceneBottomUI.h"
#include "game/player/PlayerData.h"
#include "game/social/PlayerTeamData.h"
#include "game/social/TeamChatCells.h"
#include "game/social/TeamHelper.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

using TeamText::Tip;

// Shows the request at once and sends it afterwards. The button greys, the countdown starts and a
// local entry joins the chat before the store has answered; OnSendLivesRequestBack then either
// records the time or undoes these steps.
void TeamChatInfo::OnLifeBtnClick() {
    if (PlayerData::GetTeamData().FreeLives.size() > size_t(kMostFreeLives)) return Tip("2004575");
    const ActionBar bar = ShownBar();
    bar.life->node->SetActive(false);
    bar.lifeGray->node->SetActive(true);
    // This countdown is only on screen. The time that UpdateBtnLayout reads back later is stored
    // by OnSendLivesRequestBack on success, so a refused request leaves no cooldown behind.
    bar.lifeCd->SetEndTime(TimeU::Now() + kLivesRequestCd, {this, &TeamChatInfo::OnLifeBtnCdEnd});
    const LifeRequest own(PlayerData::GetAccountId_DB(), ActivityMgr::isBpTicketActivated ? 8 : 5, -1, 0, {});
    AddLifeRequest(own, false, true);
    if (!isShown) ownLifeAskedWhileRead = own;
    // Set before the request goes out, so that a reply arriving during the call still clears it
    // last.
    isOwnLifeRequestPending = true;
    TeamHelper::RequestLives({this, &TeamChatInfo::OnSendLivesRequestBack});
    if (const Ref<MainSceneBottomUI> bar = Bar()) bar->ShowMainBtnGreenPoint(MainSceneBottomUI::kTeamTab, 0);
}

// Settles what OnLifeBtnClick showed in advance: success stores the time from which the cooldown
// is counted, failure gives the button back and removes the local entry.
void TeamChatInfo::OnSendLivesRequestBack(bool isSuccess) {
    isOwnLifeRequestPending = false;
    if (IsOwnerGone()) return;
    if (isSuccess) {
        PrefsU::SetLong(kLivesRequestKey, TimeU::Now());
        EventMgr::RuvEvent2("Team", "K2", "Request");
        return;
    }
    // Without this, the refused request would be drawn again once the chat's lists have been read.
    ownLifeAskedWhileRead.reset();
    // The bar is looked up again because UpdateBtnLayout may have switched between the two bars
    // since the click.
    const ActionBar bar = ShownBar();
    bar.life->node->SetActive(true);
    bar.lifeGray->node->SetActive(false);
    // The backend has said why.
    TakeBackOwnRequest(false);
}

// Card entries are matched by being the player's own. Lives entries must also still carry the
// local id "-1", so a request for lives listed under another id stays. In both cases the id leaves
// its list together with the entry; a leftover id would make a later request look already shown.
void TeamChatInfo::TakeBackOwnRequest(bool card) {
    const std::string own = PlayerData::GetAccountId_DB();
    if (card) {
        std::erase(cardRequestIdList, own);
        std::erase_if(cardObjList, [](const Ref<TeamCardMsg>& entry) {
            if (!entry->IsMe()) return false;
            if (entry->node->ActiveSelf()) entry->Hide();
            return true;
        });
    } else {
        // The predicate erases from lifeRequestIdList, not from the list being walked, so the walk
        // stays valid.
        std::erase_if(lifeObjList, [this, &own](const Ref<TeamLifeMsg>& entry) {
            if (entry->playerId != own || entry->msgId != "-1") return false;
            std::erase(lifeRequestIdList, entry->msgId);
            if (entry->node->ActiveSelf()) entry->Hide();
            return true;
        });
    }
    UpdateAllMsgInfo();
}

void TeamChatInfo::OnLifeGrayBtnClick() { Tip("2004580"); }

void TeamChatInfo::OnLifeBtnCdEnd() {
    const ActionBar bar = ShownBar();
    bar.life->node->SetActive(true);
    bar.lifeGray->node->SetActive(false);
    // Away from the home screen there is no bottom bar, hence the check.
    if (const Ref<MainSceneBottomUI> bar = Bar()) bar->CheckMainTeamGreenPoint();
}

// ---- asking for a card ----

void TeamChatInfo::OnCardBtnClick() {
    CardMgr& cards = *CardMgr::Instance();
    if (!cards.CanRequestCard()) {
        Tip("2004857");
        // The cards' state may have changed since the bar was drawn, so the layout is brought up
        // to date and the grey button replaces this one.
        return UpdateBtnLayout();
    }
    // The loop only asks whether some deck still lacks a normal card. With 0, 0 and 3 missing in
    // three decks, the first two are skipped, and the third opens the alert and ends the search.
    // If no deck qualifies, the tip below the loop is shown.
    for (int index = 0; index < cards.GetCurSeasonDeckCount(); ++index) {
        const int deckId = cards.GetDeckIdByIndex(index);
        if (deckId < 1 || cards.GetNormalNotHaveCardCountInDeck(deckId) < 1) continue;
        const ResQueuePtr queue = ResQueueU::GetQueue();
        RequestCardWithSelectionAlert::Preload(*queue);
        UIMgr::Instance()->ShowAlert(cards.GetRequestCardWithSelectionAlertPath(),
                                     {.openAnimation = 1, .showBlackBgType = 1, .queue = queue});
        return;
    }
    Tip("2004868");
}

void TeamChatInfo::OnCardGrayBtnClick() { Tip("2004857"); }

void TeamChatInfo::OnOwnCardRequestFailed() {
    if (IsOwnerGone()) return;
    // Dropped first, so that reading the lists cannot bring the failed request back.
    ownCardAskedWhileRead.reset();
    OnCardBtnCdEnd();
    // The backend has said why.
    TakeBackOwnRequest(true);
}

void TeamChatInfo::OnCardBtnCdEnd() {
    if (cardBtn) cardBtn->node->SetActive(true);
    if (cardGrayBtn) cardGrayBtn->node->SetActive(false);
}

// An empty value means that no card was chosen, and the buttons stay as they are.
void TeamChatInfo::OnTeamCardRequest(std::optional<int> cardId) {
    if (!cardId) return;
    if (cardBtn) cardBtn->node->SetActive(false);
    if (cardGrayBtn) cardGrayBtn->node->SetActive(true);
    if (cardCdTime)
        cardCdTime->SetEndTime(TimeU::Now() + CardRequest::kLifetime, {this, &TeamChatInfo::OnCardBtnCdEnd});
    RequestCard(*cardId);
}

void TeamChatInfo::RequestCard(int cardId) {
    // A positive id replaces the remembered one; anything else falls back on it. RequestCard(42)
    // remembers 42, takes it out and leaves -1, so a following RequestCard(-1) stops at the next
    // check and the card is not asked for twice.
    if (cardId > 0) curRequestCardId = cardId;
    if (curRequestCardId < 1) return;
    const int asked = std::exchange(curRequestCardId, -1);
    const CardRequest own(PlayerData::GetAccountId_DB(), asked);
    // Drawn before it is sent; OnOwnCardRequestFailed takes it out again if the store refuses.
    AddCardRequest(own, false, true);
    if (!isShown) ownCardAskedWhileRead = own;
    CardMgr::Instance()->RequestCard(asked);
}

void TeamChatInfo::OnRefreshTeamChatInfo() {
    UpdateBtnLayout();
    const int64_t next = CardMgr::Instance()->GetNextRequestTime();
    if (next <= 0) return;
    for (const Ref<TeamCardMsg>& entry : cardObjList)
        if (entry && entry->IsMe()) entry->UpdateCardNextRequestTime(next);
}

// Keeps one entry per requester. A listed requester has the entry filled again, a new one gets an
// entry from the template for own or teammates' requests. Nothing is added while cards cannot be
// shown or no sends remain today, and that holds for the player's own request too.
void TeamChatInfo::AddCardRequest(const CardRequest& request, bool isInit, bool isToBottom) {
    CardMgr& cards = *CardMgr::Instance();
    if (!cards.CanShowCardMain() || cards.GetDailyRemainSendTimes() <= 0) return;
    const bool me = TeamText::IsOwnId(request.userId);
    if (Lists::Contains(cardRequestIdList, request.userId)) {
        for (size_t i = cardObjList.size(); i-- > 0;) {
            const Ref<TeamCardMsg> entry = cardObjList[i];
            if (entry->PlayerId() != request.userId) continue;
            // A teammate's request shows only while the player holds at least two of the card:
            // with 1 it is hidden, with 2 it appears. The hidden entry and its id stay listed, so
            // a later call can fill and show it again.
            if (!me && cards.GetCollectCardCount(request.id) < 2) return entry->Hide();
            entry->Init(request, me, me ? std::nullopt : entry->MemberData());
            if (!entry->node->ActiveSelf()) {
                entry->node->SetActive(true);
                entry->Show();
            }
        }
        return;
    }
    const auto existing = std::ranges::find_if(
        cardObjList, [&request](const Ref<TeamCardMsg>& shown) { return shown->PlayerId() == request.userId; });
    if (me) {
        if (existing != cardObjList.end()) {
            DebugEx::LogErrorFormat("is me1:{0}", request.id);
            (*existing)->Init(request, true, std::nullopt);
        } else {
            DebugEx::LogErrorFormat("is me2:{0}", request.id);
            const Ref<TeamCardMsg> entry = Clone(myCardMsgTemplate)->GetComponent<TeamCardMsg>();
            entry->Init(request, true, std::nullopt);
            if (!isInit) entry->Show();
            cardObjList.push_back(entry);
        }
    } else if (cards.GetCollectCardCount(request.id) >= 2) {
        if (const auto member = memberDatas.find(request.userId); member != memberDatas.end()) {
            if (existing != cardObjList.end()) {
                (*existing)->Init(request, false, member->second);
                if (!(*existing)->node->ActiveSelf()) (*existing)->node->SetActive(true);
            } else {
                const Ref<TeamCardMsg> entry = Clone(cardMsgTemplate)->GetComponent<TeamCardMsg>();
                entry->Init(request, false, member->second);
                if (!isInit) entry->Show();
                cardObjList.push_back(entry);
            }
        }
    } else {
        // The id is not recorded here, so once the player holds a second copy, the next call still
        // takes the path that creates the entry.
        return;
    }
    cardRequestIdList.push_back(request.userId);
    if (isToBottom) ScrollToBottom();
}

void TeamChatInfo::UpdateTeamCardRequest(const std::vector<CardRequest>& requests) {
    if (IsOwnerGone()) return;
    std::vector<std::string> requesters;
    for (const CardRequest& request : requests) requesters.push_back(request.userId);
    // A teammate's entry is drawn from the member table, so the requesters must be known first.
    // The lambda holds its own copy of the list, as it may run after the caller's is gone.
    KnowMembers(requesters, {this, [this, requests] { ShowTeamCardRequests(requests); }});
}

void TeamChatInfo::ShowTeamCardRequests(const std::vector<CardRequest>& requests) {
    cardRequests = requests;
    // Only the last request may scroll the chat, and a requester already listed returns before
    // scrolling, so a refresh that brings nothing new leaves the reader's position alone.
    for (size_t i = 0; i < requests.size(); ++i) AddCardRequest(requests[i], false, i + 1 == requests.size());
    // Walks backwards because erasing shifts only later entries: after removing index 2, index 1
    // is still the next to check. An empty list of requests removes every card entry.
    for (size_t i = cardObjList.size(); i-- > 0;) {
        const Ref<TeamCardMsg> entry = cardObjList[i];
        const bool listed = std::ranges::any_of(
            requests, [&entry](const CardRequest& request) { return request.userId == entry->PlayerId(); });
        if (listed) continue;
        std::erase(cardRequestIdList, entry->PlayerId());
        if (entry->node->ActiveSelf()) entry->Hide();
        cardObjList.erase(cardObjList.begin() + std::ptrdiff_t(i));
    }
    UpdateAllMsgInfo();
}
