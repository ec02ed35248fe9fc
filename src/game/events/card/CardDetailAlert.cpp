#include "game/events/card/CardDetailAlert.h"

#include "game/config/language/LanguageMgr.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/card/CardItem.h"
#include "game/events/card/CardMgr.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"

FIELDS(CardDetailAlert, REQUIRED(_cardItem), REQUIRED(_bgBtn), REQUIRED(_sendGo), REQUIRED(_requestGo),
       REQUIRED(_specialGo), REQUIRED(_specialDescText));

void CardDetailAlert::Preload(int cardId, ResQueuePtr queue) {
    const std::string path = CardMgr::Instance()->GetCardFrontNoAtlasPath(cardId);
    if (queue)
        queue->Load<Sprite>(path);
    else
        ResU::LoadAsset<Sprite>(path, {});
}

void CardDetailAlert::Init(int cardId, bool isNew) {
    _cardId = cardId;
    _cardItem->InitCardInDetailAlert(cardId, isNew);
    Refresh(cardId);
}

void CardDetailAlert::Refresh(int cardId) {
    _sendGo->SetActive(false);
    _requestGo->SetActive(false);
    _specialGo->SetActive(false);
    CardMgr& cards = *CardMgr::Instance();
    if (!cards.IsSpecialCard(cardId)) return;
    _specialGo->SetActive(true);
    _specialDescText->SetTextLocalizeStr(LanguageMgr::GetText(cards.HaveCard(cardId) ? "2004860" : "2004821"));
}

void CardDetailAlert::OnEnable() {
    BaseAlert::OnEnable();
    _bgBtn->OnClick({this, &CardDetailAlert::OnBgClick});
}

void CardDetailAlert::OnDisable() {
    _bgBtn->onClick.Remove({this, &CardDetailAlert::OnBgClick});
    BaseAlert::OnDisable();
}

void CardDetailAlert::OnBgClick() {
    AudioMgr::PlaySound("MainScene/Cards_Card_Close");
    OnCloseBtn();
}
