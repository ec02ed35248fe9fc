/*
 * Lists the season's decks that still lack ordinary cards and lets one of those cards be picked
 * and sent out as a request. Preload can run before the window exists; it fills a static list of
 * paths that OnDestroy later unloads. OnStart gathers the decks afresh and gives the ring list its
 * callbacks, after which BindCell fills each row through SetData. A "RefreshRequestCard" notice
 * changes _selectedCardId, and the card marks and the button's background are both redrawn from
 * that one value. The help page is a window of its own, whose parts grow in turn while a mask
 * holds back the escape key.
 */
#include "game/events/card/RequestCardWithSelectionAlert.h"

#include "engine/animation/Animator.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "engine/ui/LayoutGroups.h"
#include "game/ads/ADMgr.h"
#include "game/config/CardTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/ScreenU.h"
#include "game/core/WaitForSecondsU.h"
#include "game/events/card/CardMgr.h"
#include "game/events/card/DeckAlert.h"
#include "game/events/card/SimpleCardItem.h"
#include "game/ui/lists/VariableRingList.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/TapLine.h"
#include "game/ui/windows/UIMgr.h"
#include "services/rules/WireNames.h"

#include <algorithm>
#include <cmath>

FIELDS(RequestCardWithSelectionItem, REQUIRED(_descText), REQUIRED(_numText), REQUIRED(_deckReward),
       REQUIRED(_bannerImg), REQUIRED(_innerBannerImg), REQUIRED(_templateCardItem), REQUIRED(_cardGridLayout));
FIELDS(RequestCardWithSelectionAlert, REQUIRED(_closeBtn), REQUIRED(_helpBtn), REQUIRED(_requestBtn),
       REQUIRED(_requestGreenBg), REQUIRED(_requestGrayBg), REQUIRED(_templateItem), REQUIRED(_itemList),
       REQUIRED(_tipText));
FIELDS(RequestCardHelpAlert, REQUIRED(_normalRoot), REQUIRED(_laytouGroup), REQUIRED(_closeBtn), REQUIRED(_mask),
       OPTIONAL(_blackBg), OPTIONAL(_tapToContinue), FIELD(_aniObjs));

// Null except between Preload and UnloadPreloadRes. While it is null, TrackPreloadPath drops what
// it is given.
std::vector<std::string>* RequestCardWithSelectionAlert::_preloadUnloadPaths = nullptr;

namespace {

// The config row is checked first, so a caller may dereference GetCardVo for a card that passes.
bool IsNormalMissing(CardMgr& cards, int cardId) {
    return cards.GetCardVo(cardId) && !cards.IsSpecialCard(cardId) && !cards.HaveCard(cardId);
}

// Keeps the deck's own card order, which RefreshCards then uses as the order in the grid.
std::vector<int> NormalMissingCards(const CardDeckData& deck) {
    CardMgr& cards = *CardMgr::Instance();
    std::vector<int> missing;
    for (const int cardId : deck.CardIds)
        if (IsNormalMissing(cards, cardId)) missing.push_back(cardId);
    return missing;
}

void Tip(const std::string& id) { UIMgr::Instance()->ShowTip(LanguageMgr::GetText(id), 0, 250, 0); }

}

// --- Which decks, in which order ---

void RequestCardWithSelectionAlert::CollectShowDeckIds(std::vector<int>& list) {
    list.clear();
    CardMgr& cards = *CardMgr::Instance();
    for (int index = 0; index < cards.GetCurSeasonDeckCount(); ++index) {
        const int deckId = cards.GetDeckIdByIndex(index);
        // Ids below 1 count as no deck; GetItemSize and BindCell hold to the same limit.
        if (deckId >= 1 && cards.GetNormalNotHaveCardCountInDeck(deckId) > 0) list.push_back(deckId);
    }
    if (list.size() > 1) SortShowDeckIds(list);
}

void RequestCardWithSelectionAlert::SortShowDeckIds(std::vector<int>& list) {
    std::stable_sort(list.begin(), list.end(), &CompareShowDeckIds);
}

// Equal ids compare false, as std::stable_sort requires of its comparator. With 5 cards held in
// each, a deck missing 4 comes before a deck missing 6; if both numbers tie, the lower id goes
// first.
bool RequestCardWithSelectionAlert::CompareShowDeckIds(int a, int b) {
    CardMgr& cards = *CardMgr::Instance();
    const int heldA = cards.GetCurProgressInDeck(a), heldB = cards.GetCurProgressInDeck(b);
    if (heldA != heldB) return heldA > heldB;
    const int missingA = cards.GetNormalNotHaveCardCountInDeck(a), missingB = cards.GetNormalNotHaveCardCountInDeck(b);
    if (missingA != missingB) return missingA < missingB;
    return a < b;
}

// Counts with the same helper that fills the grid, so Preload judges a deck by the cards its row
// will really show.
int RequestCardWithSelectionAlert::GetRequestShowCardCountForDeck(int deckId) {
    return int(NormalMissingCards(CardMgr::Instance()->GetCurSeasonDeckData(deckId)).size());
}

// --- Loading ahead ---

void RequestCardWithSelectionAlert::TrackPreloadPath(const std::string& path) {
    if (path.empty() || !_preloadUnloadPaths) return;
    // Each path is kept once, so UnloadPreloadRes unloads it once however many cards or decks
    // share it, as cards from one atlas may.
    if (std::find(_preloadUnloadPaths->begin(), _preloadUnloadPaths->end(), path) == _preloadUnloadPaths->end())
        _preloadUnloadPaths->push_back(path);
}

void RequestCardWithSelectionAlert::Preload(ResQueue& queue) {
    static std::vector<std::string> paths;
    // The list has to be in place before the loads below, because tracking does nothing without
    // it.
    if (!_preloadUnloadPaths) _preloadUnloadPaths = &paths;
    _preloadUnloadPaths->clear();
    std::vector<int> decks;
    CollectShowDeckIds(decks);
    if (decks.empty()) return;
    // Four missing cards already need two lines, a row 980 high, so one deck is enough. With three
    // the row is only 580 high and a second deck is loaded too, if there is one.
    const size_t count = GetRequestShowCardCountForDeck(decks.front()) >= 4 ? 1 : std::min<size_t>(2, decks.size());
    for (size_t i = 0; i < count; ++i) {
        PreloadRequestRowAssetsForDeck(decks[i], queue);
        PreloadRequestCardFrontsForDeck(decks[i], queue);
    }
}

void RequestCardWithSelectionAlert::PreloadRequestRowAssetsForDeck(int deckId, ResQueue& queue) {
    CardMgr& cards = *CardMgr::Instance();
    for (const std::string& path :
         {cards.GetRequestCardBannerPath(deckId), cards.GetRequestCardInnerBannerPath(deckId)})
        if (!path.empty()) {
            ResU::LoadAsset<Sprite>(path, queue.Counted());
            // The path kept for unloading is the one ResU reports for the sprite, not the one
            // passed to the load.
            TrackPreloadPath(ResU::GetLoadAssetPath<Sprite>(path));
        }
    const CardDeckData deck = cards.GetCurSeasonDeckData(deckId);
    if (!deck.Vo) return;
    // The reward's loader gets the same path list, so its picture can be released along with the
    // rest.
    if (const std::optional<RewardConfig> reward = cards.GetDeckRewards(deckId))
        CardDeckReward::PreloadItemBannerSprite(reward->itemId, &queue, _preloadUnloadPaths);
}

void RequestCardWithSelectionAlert::PreloadRequestCardFrontsForDeck(int deckId, ResQueue& queue) {
    CardMgr& cards = *CardMgr::Instance();
    for (const int cardId : cards.GetCurSeasonDeckData(deckId).CardIds) {
        // The same filter as the grid's: fronts of held or special cards are not loaded, and the
        // row read next cannot be null.
        if (!IsNormalMissing(cards, cardId)) continue;
        const CardVo* row = cards.GetCardVo(cardId);
        TrackPreloadPath(
            ResU::LoadSpriteFromAtlas(cards.GetCardFrontAtlasPath(cardId), row->CardFrontPreviewPath, queue.Counted()));
    }
}

void RequestCardWithSelectionAlert::UnloadPreloadRes() {
    if (!_preloadUnloadPaths) return;
    for (const std::string& path : *_preloadUnloadPaths) ResU::UnloadAsset(path);
    _preloadUnloadPaths->clear();
    // Back to null, so a second call returns at once and tracking stays off until the next
    // Preload.
    _preloadUnloadPaths = nullptr;
}

// --- The window ---

void RequestCardWithSelectionAlert::OnStart() {
    BaseAlert::OnStart();
    CollectShowDeckIds(_showDeckIds);
    _templateItem->node->SetActive(false);
    _tipText->node->SetActive(_showDeckIds.empty());
    if (!_showDeckIds.empty()) {
        // Both callbacks are set before the count, so the list can size and fill rows as soon as
        // it knows that it has some.
        _itemList->SetCellBinder({this, &RequestCardWithSelectionAlert::BindCell});
        _itemList->SetItemSizeProvider({this, &RequestCardWithSelectionAlert::GetItemSize});
        _itemList->SetDataCount(GetShowDeckCount());
    }
    // Nothing is picked yet, so this shows the gray background, and the next call clears the marks
    // on the cards.
    UpdateRequestBtnVisualState();
    ApplyRequestCardSelectionVisuals();
}

void RequestCardWithSelectionAlert::OnEnable() {
    BaseAlert::OnEnable();
    _closeBtn->OnClick({this, &RequestCardWithSelectionAlert::OnCloseBtn});
    _helpBtn->OnClick({this, &RequestCardWithSelectionAlert::OnHelpBtn});
    _requestBtn->OnClick({this, &RequestCardWithSelectionAlert::OnRequestBtn});
    ObserverMgr::addObserver("RefreshRequestCard",
                             Callback<Ref<RequestCardItem>>(this, &RequestCardWithSelectionAlert::OnRefresh));
}

void RequestCardWithSelectionAlert::OnDisable() {
    _closeBtn->onClick.Remove({this, &RequestCardWithSelectionAlert::OnCloseBtn});
    _helpBtn->onClick.Remove({this, &RequestCardWithSelectionAlert::OnHelpBtn});
    _requestBtn->onClick.Remove({this, &RequestCardWithSelectionAlert::OnRequestBtn});
    // The callback is built from the same object and method as in OnEnable, so that it matches the
    // one registered there.
    ObserverMgr::RemoveObserver("RefreshRequestCard",
                                Callback<Ref<RequestCardItem>>(this, &RequestCardWithSelectionAlert::OnRefresh));
    BaseAlert::OnDisable();
}

void RequestCardWithSelectionAlert::OnDestroy() {
    BaseAlert::OnDestroy();
    UnloadPreloadRes();
}

Vec2 RequestCardWithSelectionAlert::GetItemSize(int index) const {
    // An index out of range or a bad deck id still gets a usable size, 100 high.
    if (index < 0 || index >= GetShowDeckCount() || _showDeckIds[size_t(index)] < 1) return {kRowWidth, 100};
    const int missing = CardMgr::Instance()->GetNormalNotHaveCardCountInDeck(_showDeckIds[size_t(index)]);
    // Each started line of three cards adds 400 to a fixed 180: 3 missing cards give 580, 4 give
    // 980. This count comes from CardMgr while the grid is filled by NormalMissingCards, so the
    // two must agree for the cards to fit the row.
    return {kRowWidth, 400 * std::ceil(float(missing) / 3) + 180};
}

void RequestCardWithSelectionAlert::BindCell(Ref<RingCell> cell, int index) {
    const Ref<RequestCardWithSelectionItem> row =
        cell ? cell->node->GetComponent<RequestCardWithSelectionItem>() : nullptr;
    if (!row || index < 0 || index >= GetShowDeckCount() || _showDeckIds[size_t(index)] < 1) return;
    row->SetData(_showDeckIds[size_t(index)]);
    // A row can be bound after the pick was made, for instance when it scrolls into view, so the
    // current pick is applied to its cards here.
    if (_selectedCardId > 0) row->ApplyRequestCardSelectionForRow(_selectedCardId);
}

void RequestCardWithSelectionAlert::OnRefresh(Ref<RequestCardItem> item) {
    if (!item || !item->node->ActiveInHierarchy() || item->CardId() < 1) return;
    // A second tap on the picked card clears the pick: with card 12 picked, 12 gives 0, while 15
    // moves the pick to 15.
    _selectedCardId = item->CardId() == _selectedCardId ? 0 : item->CardId();
    ApplyRequestCardSelectionVisuals();
    UpdateRequestBtnVisualState();
}

void RequestCardWithSelectionAlert::ApplyRequestCardSelectionVisuals() {
    // The search takes in inactive nodes and the loop then skips them. Without a pick both marks
    // are switched off; with one, the picked card is checked and the others are grayed.
    for (const Ref<RequestCardItem>& card : node->GetComponentsInChildren<RequestCardItem>(true)) {
        if (!card->node->ActiveInHierarchy()) continue;
        card->SetChecked(_selectedCardId > 0 && card->CardId() == _selectedCardId);
        card->SetGrayed(_selectedCardId > 0 && card->CardId() != _selectedCardId);
    }
}

void RequestCardWithSelectionAlert::UpdateRequestBtnVisualState() {
    _requestGreenBg->SetActive(_selectedCardId > 0);
    _requestGrayBg->SetActive(_selectedCardId <= 0);
}

void RequestCardWithSelectionAlert::OnRequestBtn() {
    // Whether a request is allowed is asked before the pick is looked at, so this tip shows even
    // when no card is picked.
    if (!CardMgr::Instance()->CanRequestCard()) return Tip("2004857");
    if (_selectedCardId > 0) {
        // The notice goes out before the window closes, while the pick is still at hand.
        ObserverMgr::notifyObserver("Team_Card_Request", _selectedCardId);
        return OnCloseBtn();
    }
    // With no rows there is nothing to pick, and _tipText is already showing, so no tip is added.
    if (!_showDeckIds.empty()) Tip("2004864");
}

void RequestCardWithSelectionAlert::OnHelpBtn() {
    UIMgr::Instance()->ShowAlert<RequestCardHelpAlert>(
        RequestCardHelpAlert::kKey, {this, [](Ref<RequestCardHelpAlert> help) { help->ShowNormal(); }},
        {.showBlackBgType = kOwnMask});
}

void RequestCardWithSelectionAlert::OnCloseBtn() {
    // A request and a tap on the close button can both lead here; the second call does nothing.
    if (IsClosed()) return;
    UIMgr::Instance()->CloseAlert(Ref<BaseAlert>(this));
}

// --- A deck's row ---

void RequestCardWithSelectionItem::GetShowDeckProgress(const CardDeckData& deck, int& cur, int& max) {
    cur = CardMgr::Instance()->GetCurProgressInDeck(deck.Id);
    max = int(deck.CardIds.size());
}

void RequestCardWithSelectionItem::SetData(int deckId) {
    CardMgr& cards = *CardMgr::Instance();
    const CardDeckData deck = cards.GetCurSeasonDeckData(deckId);
    // Without a config row the cell keeps whatever it showed before.
    if (!deck.Vo) return;
    for (const auto& [image, path] : {std::pair{_bannerImg, cards.GetRequestCardBannerPath(deckId)},
                                      std::pair{_innerBannerImg, cards.GetRequestCardInnerBannerPath(deckId)}})
        if (!path.empty()) AutoUnloadRes::AddNeedUnloadPath_Auto(this, ResU::LoadSpriteFromPath(image, path));
    RefreshDeckRewardIcon(deckId, deck);
    const LabelColorType outline = LabelColorType(deck.Vo->TmpColorType);
    _descText->SetOutlineColorType(outline);
    _descText->SetTextLocalizeStr(LanguageMgr::GetText(deck.Vo->Name));
    int cur = 0, max = 0;
    GetShowDeckProgress(deck, cur, max);
    _numText->SetDefaultOutlineColorType(outline);
    _numText->SetTextStr(NumberU::GetHumenReadStr(cur) + "/" + NumberU::GetHumenReadStr(max));
    if (!deck.CardIds.empty()) RefreshCards(deck);
}

void RequestCardWithSelectionItem::RefreshDeckRewardIcon(int deckId, const CardDeckData& deck) {
    if (!deck.Vo) return;
    if (const std::optional<RewardConfig> reward = CardMgr::Instance()->GetDeckRewards(deckId))
        _deckReward->SetData(reward->itemId, reward->rewardCount, reward->rewardTime);
}

void RequestCardWithSelectionItem::RefreshCards(const CardDeckData& deck) {
    const std::vector<int> missing = NormalMissingCards(deck);
    _templateCardItem->node->SetActive(false);
    // The grid only grows. After a deck with 5 missing cards, one with 2 reuses the first two
    // children, and the loop below hides the other three.
    while (_cardGridLayout->ChildCount() < int(missing.size()))
        Instantiate(_templateCardItem->node, _cardGridLayout)->SetActive(true);
    for (int i = 0; i < _cardGridLayout->ChildCount(); ++i) {
        const Ref<Node> child = _cardGridLayout->Child(i);
        const bool used = i < int(missing.size());
        child->SetActive(used);
        if (used)
            if (const Ref<RequestCardItem> card = child->GetComponent<RequestCardItem>())
                card->SetData(missing[size_t(i)]);
    }
}

void RequestCardWithSelectionItem::ApplyRequestCardSelectionForRow(int selectedCardId) {
    for (int i = 0; i < _cardGridLayout->ChildCount(); ++i) {
        const Ref<Node> child = _cardGridLayout->Child(i);
        // Looks at the child's own flag, not the hierarchy's, so a row whose parents are still
        // inactive gets its marks too. Children that RefreshCards hid are passed over.
        if (!child->ActiveSelf()) continue;
        if (const Ref<RequestCardItem> card = child->GetComponent<RequestCardItem>()) {
            card->SetChecked(selectedCardId > 0 && card->CardId() == selectedCardId);
            card->SetGrayed(selectedCardId > 0 && card->CardId() != selectedCardId);
        }
    }
}

// --- The help page ---

float RequestCardHelpAlert::SpacingFor(float h) {
    constexpr float best = 2400, design = 1920;
    if (h >= best) return 100;
    // Linear between the two heights: 2160 gives 240 / 480 * 100 = 50.
    if (h > design) return (h - design) / (best - design) * 100;
    return 0;
}

void RequestCardHelpAlert::OnStart() {
    BaseAlert::OnStart();
    constexpr float best = 2400, design = 1920;
    const float h = float(ScreenU::ds_height());
    if (const Ref<LineLayout> layout = _laytouGroup->GetComponent<LineLayout>()) layout->SetSpacing(SpacingFor(h));
    // A banner needs room only on screens below 2400; from there up the layout keeps its place and
    // size.
    if (ADMgr::Instance() && ADMgr::Instance()->isCanShowBanner() && h < best) {
        _laytouGroup->SetOffsetMin(_laytouGroup->OffsetMin() +
                                   Vec2(0, ScreenU::BannerRoom(140, *_laytouGroup->Parent())));
        // Shrinks by up to a tenth: 0.95 at 2160 and 0.9 at 1920. The min keeps shorter screens at
        // 0.9 as well.
        _laytouGroup->SetLocalScale(1 - 0.1f * std::min(1.0f, (best - h) / (best - design)));
    }
    _closeBtn->OnClick({this, &RequestCardHelpAlert::OnClose});
}

void RequestCardHelpAlert::ShowNormal() {
    // The mask goes up before the parts are hidden and stays until PlayShow ends; OnEscape does
    // nothing meanwhile.
    _mask->SetActive(true);
    // Whole hours: the division drops any part of an hour.
    TextLabelEx::FillAmounts(node, "2004863", {int(WireNames::kCardRequestSeconds / 3'600)});
    for (const Ref<Node>& part : _aniObjs)
        if (part) part->SetLocalScale(0);
    StartRoutine(PlayShow());
}

Routine RequestCardHelpAlert::PlayShow() {
    const int last = int(_aniObjs.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        // Each wait comes before its own part. Five parts start at 0.1, 0.2, 0.5, 0.6 and 0.8
        // seconds. Index 2 is tested first, so with exactly three parts the last one waits 0.3,
        // not 0.2. An empty entry still takes its wait.
        const float wait = i == 2 ? 0.2f + 0.1f : i == last ? 0.1f + 0.1f : 0.1f;
        co_await WaitForSecondsU::GetWaitByTime(wait);
        if (_aniObjs[size_t(i)])
            Tween::Scale(_aniObjs[size_t(i)], 1, 0.5f).SetEase(Ease::OutBack).SetTarget(_aniObjs[size_t(i)]);
    }
    co_await WaitForSecondsU::GetWaitByTime(0.2f);
    if (_tapToContinue) TapLine::Show(*_tapToContinue);
    co_await WaitForSecondsU::GetWaitByTime(0.083333336f);
    // This comes about 0.28 seconds after the last part began to grow, so its half-second tween is
    // still running when escape starts to work.
    _mask->SetActive(false);
}

void RequestCardHelpAlert::OnClose() { UIMgr::Instance()->CloseAlert(Ref<BaseAlert>(this)); }

void RequestCardHelpAlert::OnEscape() {
    if (!_mask->ActiveSelf()) OnClose();
}

void RequestCardHelpAlert::OnDisable() {
    ObserverMgr::notifyObserver("MainSceneUI_HideBtn", false, false);
    BaseAlert::OnDisable();
}

void RequestCardHelpAlert::OnDestroy() {
    // Added in OnStart, not OnEnable, so it is removed here and stays in place while the window is
    // merely disabled.
    _closeBtn->onClick.Remove({this, &RequestCardHelpAlert::OnClose});
    BaseAlert::OnDestroy();
}
