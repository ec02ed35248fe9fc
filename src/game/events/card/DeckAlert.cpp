/*
 * Shows a deck as a row in the album and as a window whose pages turn through the season's decks.
 * A tap on a row preloads the held cards' pictures and opens the window, which Init fills. Turning
 * a page changes the deck at once, but the cards change between a fade out and a fade in. The
 * paths of preloaded assets gather in one list shared by the static preload methods, and the
 * window releases them when destroyed. A deck id carries its page in the last two digits, on which
 * paging relies.
 */
#include "game/events/card/DeckAlert.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Format.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "game/ads/ADMgr.h"
#include "game/config/CardTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/DeviceU.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/kinds/ItemId.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/card/CardItem.h"
#include "game/events/card/CardMgr.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/rewards/RewardU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/widgets/ProgressEx.h"
#include "game/ui/windows/UIMgr.h"

// _itemEndlessIcon is not bound as a required field, so InitView checks it before use.
FIELDS(CardDeckReward, REQUIRED(_itemObj), REQUIRED(_itemIconImg), REQUIRED(_itemNumText), REQUIRED(_itemEndlessObj),
       LEFT_OUT(_itemEndlessIcon, "the deck's reward only ever hides it: a timed reward shows its time instead"),
       REQUIRED(_itemTimeText), REQUIRED(_coinIconPos));
FIELDS(CardDeckSimpleItem, REQUIRED(_deckThemeImg), REQUIRED(_deckThemeNameText));
FIELDS(DeckThemeItem, REQUIRED(_themeImg), REQUIRED(_themeText), REQUIRED(_progress), REQUIRED(_reward),
       REQUIRED(_checkGo), REQUIRED(_button), REQUIRED(_redDotGo), REQUIRED(_redDotText));
FIELDS(DeckAlert, REQUIRED(_rootTrans), REQUIRED(_bgRect), REQUIRED(_canvasGroup), REQUIRED(_deckThemeImg),
       REQUIRED(_bannerText), REQUIRED(_deckReward), REQUIRED(_progress), REQUIRED(_tempCardItem),
       REQUIRED(_cardItemParent), REQUIRED(_closeBtn), REQUIRED(_preBtn), REQUIRED(_nextBtn), REQUIRED(_pageText),
       REQUIRED(_rewardBackGo), REQUIRED(_progressGo), REQUIRED(_completedGo));

namespace {

// A deck without a row gets no outline colour instead of failing.
LabelColorType DeckOutline(int deckId) {
    const CardDeckVo* row = CardMgr::Instance()->GetCardDeckVo(deckId);
    return row ? LabelColorType(row->TmpColorType) : LabelColorType::None;
}

// Without a configured reward the widget is left as it was.
void ShowDeckReward(Ref<CardDeckReward> widget, int deckId) {
    if (const std::optional<RewardConfig> reward = CardMgr::Instance()->GetDeckRewards(deckId))
        widget->SetData(reward->itemId, reward->rewardCount, reward->rewardTime);
}

}

// --- The reward ---

bool CardDeckReward::TryGetItemWithBannerSpriteName(int itemType, std::string& spriteName) {
    switch (itemType) {
    case ItemId::GoldCoin: spriteName = "CoinWithBanner"; return true;
    case ItemId::Item_Hammer: spriteName = "HammerWithBanner"; return true;
    case ItemId::Item_Row: spriteName = "ArrowWithBanner"; return true;
    case ItemId::Item_Col: spriteName = "CannonWithBanner"; return true;
    case ItemId::Item_Exchange: spriteName = "ExchangeWithBanner"; return true;
    case ItemId::Item_StartTwoSpecial: spriteName = "RocketWithBanner"; return true;
    case ItemId::Item_StartBomb: spriteName = "BombWithBanner"; return true;
    case ItemId::Item_StartColor: spriteName = "ColorWithBanner"; return true;
    // An unsupported item leaves spriteName untouched, so callers have to go by the returned bool.
    default: return false;
    }
}

void CardDeckReward::PreloadItemBannerSprite(int id, ResQueue* queue, std::vector<std::string>* trackedUnloadPaths) {
    std::string sprite;
    // Without a list to track the path nothing is loaded, since nobody could release it
    // afterwards.
    if (!trackedUnloadPaths || !TryGetItemWithBannerSpriteName(id, sprite)) return;
    const std::string path = queue ? ResU::LoadSpriteFromAtlas(ATLAS_NAME, sprite, queue->Counted())
                                   : ResU::LoadSpriteFromAtlas(ATLAS_NAME, sprite, {});
    // A path enters the list once even if several decks give the same item, so whoever walks the
    // list releases it once.
    if (!path.empty() && std::ranges::find(*trackedUnloadPaths, path) == trackedUnloadPaths->end())
        trackedUnloadPaths->push_back(path);
}

void CardDeckReward::SetData(int id, int num, int64_t time) {
    itemId = id;
    itemNum = num;
    itemTime = time;
    InitView();
}

void CardDeckReward::InitView() {
    std::string sprite;
    // The test comes before the first change, so an unsupported item is logged and the widget
    // keeps its former look.
    if (!TryGetItemWithBannerSpriteName(itemId, sprite)) {
        DebugEx::LogErrorFormat("暂不支持的道具！itemId:{0}", itemId);
        return;
    }
    // A time of 1 or more makes it a timed reward: the time text replaces the count, which is
    // still filled below but stays hidden.
    const bool timed = itemTime >= 1;
    _itemEndlessObj->SetActive(timed);
    _itemNumText->node->SetActive(!timed);
    if (timed) {
        if (_itemEndlessIcon) _itemEndlessIcon->SetActive(false);
        _itemTimeText->SetTextStr(RewardU::GetRewardsShowTime(itemTime));
    }
    // Coins have their own icon place, outline colour and number height, and show the bare number;
    // other items put an "x" before it.
    if (itemId == ItemId::GoldCoin) {
        _itemNumText->SetOutlineColorType(LabelColorType::Outline16_Red3);
        _itemObj->SetLocalPosition(_coinIconPos->LocalPosition());
        _itemNumText->SetTextStr(NumberU::GetHumenReadStr(itemNum));
        _itemNumText->node->SetLocalPosition(Vec3(0, -92.7f, 0));
    } else {
        _itemNumText->SetOutlineColorType(LabelColorType::Outline1_ButtonTextOutline_Green);
        _itemNumText->SetTextStr("x" + NumberU::GetHumenReadStr(itemNum));
        _itemNumText->node->SetLocalPosition(Vec3(0, -88.5f, 0));
    }
    // The icon stays off until its sprite has arrived, so no former or blank picture shows
    // meanwhile. The callback checks the image again because it may be gone by then.
    _itemIconImg->SetEnabled(false);
    const Ref<Image> icon = _itemIconImg;
    AddNeedUnloadPath(ResU::LoadSpriteFromAtlas(_itemIconImg, ATLAS_NAME, sprite, {this, [icon] {
                                                                                       if (icon) icon->SetEnabled(true);
                                                                                   }}));
}

// --- A row of the album ---

void DeckThemeItem::OnEnable() {
    RingCell::OnEnable();
    _button->OnClick({this, &DeckThemeItem::OnClick});
}

void DeckThemeItem::OnDisable() {
    _button->onClick.Remove({this, &DeckThemeItem::OnClick});
    RingCell::OnDisable();
}

void DeckThemeItem::Refresh() {
    CardMgr& cards = *CardMgr::Instance();
    const std::vector<CardDeckData> decks = cards.GetCurSeasonDecks();
    // The row's place in the scroll list picks the deck. An index outside the list keeps the deck
    // the row had, so at() cannot throw.
    if (ScrollDataIndex() >= 0 && ScrollDataIndex() < int(decks.size()))
        _cardDeckId = decks.at(size_t(ScrollDataIndex())).Id;
    // While the guide is not completed, rows are named by the deck's page instead of by the scroll
    // cell: deck 1203 becomes "DeckThemeItem3".
    if (!GuideMgr::IsGuideCompleted(CardMgr::kGuideDecks)) node->SetName(Format("DeckThemeItem{0}", _cardDeckId % 100));
    ResU::LoadSpriteFromPath(_themeImg, cards.GetDeckThemePath(_cardDeckId));
    if (const CardDeckVo* row = cards.GetCardDeckVo(_cardDeckId)) {
        _themeText->SetOutlineColorType(LabelColorType(row->TmpColorType));
        _themeText->SetTextLocalizeStr(LanguageMgr::GetText(row->Name));
    }
    const bool complete = cards.IsDeckCompleted(_cardDeckId);
    // Each of these is set both ways, because a scroll cell can pass from a finished deck to an
    // unfinished one and back.
    _progress->node->SetActive(!complete);
    _reward->node->SetActive(!complete);
    _checkGo->SetActive(complete);
    if (!complete) {
        _progress->SetData(cards.GetCurProgressInDeck(_cardDeckId), cards.GetDeckCardCount(_cardDeckId));
        ShowDeckReward(_reward, _cardDeckId);
    }
    const int fresh = cards.GetNewCountInDeck(_cardDeckId);
    _redDotGo->SetActive(fresh > 0);
    _redDotText->SetTextStr(NumberU::GetHumenReadStr(fresh));
}

void CardDeckSimpleItem::Refresh(int deckId) {
    CardMgr& cards = *CardMgr::Instance();
    AddNeedUnloadPath(ResU::LoadSpriteFromPath(_deckThemeImg, cards.GetDeckThemePath(deckId)));
    if (const CardDeckVo* row = cards.GetCardDeckVo(deckId)) {
        _deckThemeNameText->SetOutlineColorType(LabelColorType(row->TmpColorType));
        _deckThemeNameText->SetTextLocalizeStr(cards.GetDeckName(deckId));
    }
}

void DeckThemeItem::OnClick() {
    // Copied, since the window opens later and by then this cell may stand for another deck.
    const int deckId = _cardDeckId;
    const ResQueuePtr queue = ResQueueU::GetQueue();
    // Uses the queue that is also given to ShowAlert, so the pictures and the window load as one
    // batch.
    DeckAlert::Preload(deckId, queue);
    UIMgr::Instance()->ShowAlert<DeckAlert>(CardMgr::Instance()->GetDeckAlertPath(),
                                            Unowned([deckId](Ref<DeckAlert> deck) { deck->Init(deckId); }),
                                            {.showBlackBgType = 1, .queue = queue});
}

// --- The deck window ---

void DeckAlert::Preload(int deckId, ResQueuePtr queue) {
    _unloadResPaths.clear();
    CardMgr& cards = *CardMgr::Instance();
    const std::vector<int> held = cards.GetOwnCardIdsThisDeck(deckId);
    // No held card means no card pictures to load, and front() further down must not be called on
    // an empty list.
    if (held.empty()) return;
    // The empty type_identity argument tells the lambda which asset type to load, because a path
    // alone does not reveal it. Empty paths are skipped.
    const auto load = [&queue]<class T>(const std::string& path, std::type_identity<T>) {
        if (path.empty()) return;
        if (queue) {
            _unloadResPaths.push_back(queue->Load<T>(path));
        } else {
            ResU::LoadAsset<T>(path, {});
            _unloadResPaths.push_back(ResU::GetLoadAssetPath<T>(path));
        }
    };
    for (const int cardId : held)
        if (const CardVo* card = cards.GetCardVo(cardId))
            load(ResU::GetLoadSpriteFromAtlasPath(cards.GetCardFrontAtlasPath(cardId), card->CardFrontPreviewPath),
                 std::type_identity<Sprite>());
    load(cards.GetCardTagPath(held.front()), std::type_identity<Sprite>());
    load(ResU::GetLoadSpriteFromAtlasPath(CardMgr::GetCardAtlasPath(), "SpecialFrame_Dark"),
         std::type_identity<Sprite>());
    for (const char* sound :
         {"Assets/Res/Sounds/MainScene/Cards_Card_Click", "Assets/Res/Sounds/MainScene/Cards_Card_Close"})
        load(std::string(sound), std::type_identity<AudioClip>());
}

// Adds the pictures of a deck turned to while the window is open. Unlike Preload it keeps the
// list, as the earlier decks' assets are still to be released.
void DeckAlert::PreloadCard(int deckId) {
    CardMgr& cards = *CardMgr::Instance();
    const std::vector<int> held = cards.GetOwnCardIdsThisDeck(deckId);
    if (held.empty()) return;
    const auto listed = [](const std::string& path) {
        return std::ranges::find(_unloadResPaths, path) != _unloadResPaths.end();
    };
    for (const int cardId : held) {
        const CardVo* card = cards.GetCardVo(cardId);
        if (!card) continue;
        const std::string path =
            ResU::GetLoadSpriteFromAtlasPath(cards.GetCardFrontAtlasPath(cardId), card->CardFrontPreviewPath);
        // The list holds resolved paths, so the path is resolved before it is looked up. Turning
        // back to a deck already loaded then adds nothing, and each path is released once.
        if (path.empty() || listed(ResU::GetLoadAssetPath<Sprite>(path))) continue;
        ResU::LoadAsset<Sprite>(path, {});
        _unloadResPaths.push_back(ResU::GetLoadAssetPath<Sprite>(path));
    }
    const std::string tag = cards.GetCardTagPath(held.front());
    if (!tag.empty() && !listed(ResU::GetLoadAssetPath<Sprite>(tag))) {
        ResU::LoadAsset<Sprite>(tag);
        _unloadResPaths.push_back(ResU::GetLoadAssetPath<Sprite>(tag));
    }
}

void DeckAlert::OnDestroy() {
    BaseAlert::OnDestroy();
    for (const std::string& path : _unloadResPaths) ResU::UnloadAsset(path);
    _unloadResPaths.clear();
}

void DeckAlert::OnEnable() {
    BaseAlert::OnEnable();
    // A change to the cards while the window is open fills it again through OnRefreshDeck.
    ObserverMgr::addObserver("RefreshCardDeck", Callback<>(this, &DeckAlert::OnRefreshDeck));
    _closeBtn->OnClick({this, &DeckAlert::OnCloseBtn});
    _preBtn->OnClick({this, &DeckAlert::OnPre});
    _nextBtn->OnClick({this, &DeckAlert::OnNext});
    // The window covers the screen's foot: the banner goes while it is open, also when it comes back meanwhile.
    if (const Ref<ADMgr> ads = ADMgr::Instance(); ads && ads->isCanShowBanner())
        ads->AddBannerShowCallback({this, &DeckAlert::HideBanner});
    HideBanner();
}

// Also serves as the banner's show callback, which passes a bool that is not needed here.
void DeckAlert::HideBanner(bool) {
    if (const Ref<ADMgr> ads = ADMgr::Instance(); ads && ads->isCanShowBanner() && ads->isBannerShowed())
        ads->HideBannerView();
}

void DeckAlert::OnDisable() {
    ObserverMgr::RemoveObserver("RefreshCardDeck", Callback<>(this, &DeckAlert::OnRefreshDeck));
    _closeBtn->onClick.Remove({this, &DeckAlert::OnCloseBtn});
    _preBtn->onClick.Remove({this, &DeckAlert::OnPre});
    _nextBtn->onClick.Remove({this, &DeckAlert::OnNext});
    if (const Ref<ADMgr> ads = ADMgr::Instance()) {
        // The callback has to go before the banner is shown again, or HideBanner would take it
        // straight off the screen.
        ads->RemoveBannerShowCallback({this, &DeckAlert::HideBanner});
        ads->ShowBannerView();
    }
    BaseAlert::OnDisable();
}

void DeckAlert::OnCloseBtn() {
    if (IsClosed()) return;
    // The album behind is told to refresh before this window closes; the check above keeps a
    // second tap from telling it twice.
    ObserverMgr::notifyObserver("RefreshCardMain");
    BaseAlert::OnCloseBtn();
}

void DeckAlert::OnRefreshDeck() { Init(_deckId); }

void DeckAlert::Init(int deckId) {
    _deckId = deckId;
    // The last two digits are the page: deck 1203 is page 3.
    _curPage = deckId % 100;
    const CardDeckData deck = CardMgr::Instance()->GetCurSeasonDeckData(deckId);
    if (deck.Id > 0) {
        // The first call makes a face for each card from the template. Later calls, from a page
        // turn or a refresh, fill those faces again by position, so no new nodes are made.
        if (!_isInit) {
            _tempCardItem->node->SetActive(false);
            for (const int cardId : deck.CardIds) {
                const Ref<Node> face = Instantiate(_tempCardItem->node, _cardItemParent);
                face->SetActive(true);
                face->GetComponent<CardItem>()->InitCardInDeckAlert(cardId);
            }
        } else {
            // Bounded by both counts, so neither the faces nor the card ids are read past their
            // end.
            for (int i = 0; i < _cardItemParent->ChildCount() && i < int(deck.CardIds.size()); ++i)
                _cardItemParent->Child(i)->GetComponent<CardItem>()->InitCardInDeckAlert(deck.CardIds[size_t(i)]);
        }
    }
    _isInit = true;
    Refresh();
}

void DeckAlert::Refresh() {
    CardMgr& cards = *CardMgr::Instance();
    // The background sits under a scaled root, so its width is divided by that scale: at 0.9 it
    // becomes 1200, which shows as 1080. A scale of 0 or less counts as 1 to avoid dividing by
    // zero.
    const float scale = _rootTrans->LocalScale().x > 0 ? _rootTrans->LocalScale().x : 1;
    _bgRect->SetWidth(1080 / scale);
    AddNeedUnloadPath(ResU::LoadSpriteFromPath(_deckThemeImg, cards.GetDeckThemePath(_deckId)));
    _bannerText->SetOutlineColorType(DeckOutline(_deckId));
    _bannerText->SetTextLocalizeStr(cards.GetDeckName(_deckId));
    const int held = cards.GetCurProgressInDeck(_deckId);
    const int all = cards.GetDeckCardCount(_deckId);
    // Reward and progress belong to an unfinished deck; once every card is held, the completed
    // mark takes their place.
    _progressGo->SetActive(held < all);
    _completedGo->SetActive(held >= all);
    if (held < all) {
        ShowDeckReward(_deckReward, _deckId);
        _rewardBackGo->SetActive(!DeviceU::IsHighDevice());
        _progress->SetData(held, all);
    }
    _pageText->SetTextStr(NumberU::FormatCounts("{0}/{1}", _curPage, cards.GetCurSeasonDeckCount()));
}

void DeckAlert::OnPre() {
    const int count = CardMgr::Instance()->GetCurSeasonDeckCount();
    // The pages form a ring: with 15 decks, going back from page 1 leads to 15, and OnNext goes
    // from 15 to 1.
    TurnTo(_curPage - 1 < 1 ? count : _curPage - 1);
}

void DeckAlert::OnNext() {
    const int count = CardMgr::Instance()->GetCurSeasonDeckCount();
    TurnTo(_curPage + 1 > count ? 1 : _curPage + 1);
}

void DeckAlert::TurnTo(int page) {
    _curPage = page;
    // Integer division drops the old page and keeps the rest: deck 1203 turned to page 4 gives
    // 1200 + 4 = 1204. This needs the season's decks numbered from 1 without gaps.
    _deckId = _deckId / 100 * 100 + page;
    // Loading starts before the fade, which leaves the 0.3 seconds of fading out for the pictures
    // to arrive.
    PreloadCard(_deckId);
    // Written here as well as in Refresh, so the number answers the tap at once while the cards
    // wait for the fade.
    _pageText->SetTextStr(NumberU::FormatCounts("{0}/{1}", _curPage, CardMgr::Instance()->GetCurSeasonDeckCount()));
    AudioMgr::PlaySound("MainScene/Cards_Card_Turn_the_page");
    // A switch still running finishes at once; it and the new one show the deck turned to last, not the one they
    // started for, so quick taps each turn a page.
    Tween::CompleteAll(node, true);
    Tween::Sequence()
        .Append(Tween::Fade(_canvasGroup, 0, 0.3f))
        .AppendCallback({this, [this] { Init(_deckId); }})
        .Append(Tween::Fade(_canvasGroup, 1, 0.3f))
        .SetTarget(node);
}
