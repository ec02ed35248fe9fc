/*
 * Shows one of three panels for a card and acts on its buttons. Init stores the card id and passes
 * it to Refresh, which picks the panel from CardMgr's answers and gives the button its green or
 * gray face. The click handlers read that face rather than ask again whether the action is
 * allowed, so a change in CardMgr counts only after another Refresh. Listeners are added in
 * OnEnable and removed in OnDisable with the same owner and method.
 */
#include "game/events/card/CardDetailAlert.h"

#include "engine/core/Format.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/NumberU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/card/CardItem.h"
#include "game/events/card/CardMgr.h"
#include "game/events/card/SendCardConfirmAlert.h"
#include "game/home/MainScene.h"
#include "game/home/bottom/MainSceneBottomUI.h"
#include "game/social/TeamMemberData.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(CardDetailAlert, REQUIRED(_cardItem), REQUIRED(_bgBtn), REQUIRED(_sendGo), REQUIRED(_sendBtn),
       REQUIRED(_sendGreenBtnBg), REQUIRED(_sendGrayBtnBg), REQUIRED(_limitTimesText), REQUIRED(_requestGo),
       REQUIRED(_requestBtn), REQUIRED(_requestGreenBtnBg), REQUIRED(_requestGrayBtnBg), REQUIRED(_textTime),
       REQUIRED(_specialGo), REQUIRED(_specialDescText));

// Static, so the card's front picture can be queued before there is a window to show it.
void CardDetailAlert::Preload(int cardId, ResQueuePtr queue) {
    const std::string path = CardMgr::Instance()->GetCardFrontNoAtlasPath(cardId);
    ResQueueU::Preload<Sprite>(queue, path);
}

void CardDetailAlert::Init(int cardId, bool isNew) {
    _cardId = cardId;
    _cardItem->InitCardInDetailAlert(cardId, isNew);
    Refresh(cardId);
}

void CardDetailAlert::Refresh(int cardId) {
    // All three panels go dark first, so exactly one is lit at the end, whatever an earlier
    // refresh left. Special cards are settled before ownership is asked, so they never offer
    // giving or requesting.
    _sendGo->SetActive(false);
    _requestGo->SetActive(false);
    _specialGo->SetActive(false);
    CardMgr& cards = *CardMgr::Instance();
    if (cards.IsSpecialCard(cardId)) {
        _specialGo->SetActive(true);
        _specialDescText->SetTextLocalizeStr(LanguageMgr::GetText(cards.HaveCard(cardId) ? "2004860" : "2004821"));
        return;
    }
    if (cards.HaveCard(cardId)) {
        _sendGo->SetActive(true);
        const bool can = cards.CanSendCard(cardId);
        _sendGreenBtnBg->SetActive(can);
        _sendGrayBtnBg->SetActive(!can);
        // The remaining count is held at zero for display: -1 left of 5 reads "0/5".
        _limitTimesText->SetTextStr(NumberU::FormatCounts("{0}/{1}", std::max(0, cards.GetDailyRemainSendTimes()),
                                                          cards.GetDailyMaxSendTimes()));
        return;
    }
    _requestGo->SetActive(true);
    const bool can = cards.CanRequestCard();
    _requestGreenBtnBg->SetActive(can);
    _requestGrayBtnBg->SetActive(!can);
    _textTime->node->Parent()->SetActive(!can);
    // When the wait runs out the timer calls Refresh again, which asks CardMgr anew and can turn
    // the button green while the window stays open.
    if (!can) _textTime->SetEndTime(cards.GetNextRequestTime(), {this, [this] { Refresh(_cardId); }});
}

// The look chosen at the last refresh decides: a green button gives, a gray one says why it cannot.
void CardDetailAlert::OnSendClick() {
    CardMgr& cards = *CardMgr::Instance();
    if (!_sendGreenBtnBg->ActiveSelf()) {
        // The spare copy is checked first: a player with a single copy and no sends left is told
        // about the copy, not the daily limit.
        if (cards.GetCollectCardCount(_cardId) <= 1)
            UIMgr::Instance()->ShowTip(LanguageMgr::GetText("2004856"), 0, 250, 0);
        else if (cards.GetDailyRemainSendTimes() <= 0)
            UIMgr::Instance()->ShowTip(LanguageMgr::GetText("2004859"), 0, 250, 0);
        return;
    }
    const int cardId = _cardId;
    const auto answered = [this, cardId](const std::vector<TeamMemberData>* members, bool loadFailed) {
        // A team that could not be read is not "no team": the player is told, and may try again.
        if (loadFailed) return UIMgr::Instance()->ShowTip(LanguageMgr::GetText("2015004"), 0, 250, 0);
        // The window closes only once the team's answer is in; after a failed load it stays open
        // for another try. The black backdrop is kept for the window that follows.
        OnCloseBtn_KeepBlackBg();
        if (!members) return UIMgr::Instance()->ShowAlert(SendCardJoinAlert::kKey, {.showBlackBgType = 2});
        // The members are copied because the callback below keeps them until the next window is
        // ready, after this pointer's call may be over.
        const std::vector<TeamMemberData> list = *members;
        UIMgr::Instance()->ShowAlert<SendCardAlert>(
            SendCardAlert::kKey, Unowned([cardId, list](Ref<SendCardAlert> send) { send->Init(cardId, list); }),
            {.showBlackBgType = 2});
    };
    cards.GetTeamMemberDatas({this, answered});
}

void CardDetailAlert::OnRequestClick() {
    if (!_requestGreenBtnBg->ActiveSelf())
        return UIMgr::Instance()->ShowTip(LanguageMgr::GetText("2004857"), 0, 250, 0);
    // Requests go through the home screen's bottom bar, so inside a level the button does nothing.
    if (GameMgr::isInLevelScene) return;
    const Ref<MainScene> scene = MainScene::Instance();
    if (scene && scene->mainSceneBottomUI) scene->mainSceneBottomUI->OnTeamCardRequest(_cardId);
}

void CardDetailAlert::OnEnable() {
    BaseAlert::OnEnable();
    _bgBtn->OnClick({this, &CardDetailAlert::OnBgClick});
    _sendBtn->OnClick({this, &CardDetailAlert::OnSendClick});
    _requestBtn->OnClick({this, &CardDetailAlert::OnRequestClick});
}

void CardDetailAlert::OnDisable() {
    _bgBtn->onClick.Remove({this, &CardDetailAlert::OnBgClick});
    _sendBtn->onClick.Remove({this, &CardDetailAlert::OnSendClick});
    _requestBtn->onClick.Remove({this, &CardDetailAlert::OnRequestClick});
    BaseAlert::OnDisable();
}

void CardDetailAlert::OnBgClick() {
    AudioMgr::PlaySound("MainScene/Cards_Card_Close");
    OnCloseBtn();
}
