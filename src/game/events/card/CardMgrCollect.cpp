// The album's rule book: what a card brings, when a deck or the set is complete, and what each pays.
#include "engine/core/Format.h"
#include "engine/core/Lists.h"
#include "engine/core/Strings.h"
#include "game/config/CardTables.h"
#include "game/config/RewardConfig.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/RandomU.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/CardDeckCompletedNotifyAlert.h"
#include "game/events/card/CardMgr.h"
#include "game/events/card/PlayerCardData.h"
#include "game/events/mission/MissionData.h"
#include "game/home/MainScene.h"
#include "game/home/bottom/MainSceneBottomUI.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/rewards/RewardU.h"
#include "game/ui/windows/UIMgr.h"

// Works out what the album holds and owes from one shared record, the one Record() returns;
// whether a deck or the set is complete is never stored but counted from the held cards each time.
// CollectOneCard drives the changes: it looks for a deck the card completes, pays it, writes the
// card, then checks the set and the card gift offer. RecordBigReward keeps the set's reward in
// ReissueData until SettleOneCollect clears it with the cards. The "this time" deck questions look
// at lacking cards, so ask them before the cards go in. Finished deck ids wait in
// _tempShowCompleteDeckIds for CheckCompleteDeckNotify.
void CardMgr::CollectOneCard(int cardId) {
    // Both missions count every card that arrives, duplicates included, so this stands before the
    // split below.
    ActivityMgr::AddMission1Progress(Mission1Type::CollectCards, 1);
    ActivityMgr::AddMission2Progress(Mission2Type::CollectCards, 1);
    PlayerCardData& record = Record();
    // An entry with Count 0 counts as not held: such a card takes the new-card branch and can
    // complete a deck.
    if (CardData* held = record.CardDataMap.Find(cardId); held && held->Count > 0) {
        ++held->Count;
        if (const CardVo* row = GetCardVo(cardId)) AddStar(row->ConvertToStarCount);
    } else {
        // The deck's reward is granted with the card that completes it, in the same save.
        if (const int deckId = GetCompleteDeckIdThisTime(cardId); deckId > 0) {
            AddCollectDeckTimes();
            if (const std::optional<RewardConfig> reward = GetDeckRewards(deckId)) RewardU::PickReward(*reward);
        }
        // Written only after the deck lookup: with the card already in the record its deck would
        // count as complete, GetCompleteDeckIdThisTime would return 0 and the deck would go
        // unpaid. The whole entry is replaced, so both shown flags start from their defaults.
        record.CardDataMap[cardId] = CardData{.CardId = cardId, .Count = 1};
    }
    // The claim check makes this happen once per round. A duplicate that arrives while the full
    // set waits to be settled still finds all cards collected, but the claim is already there.
    if (IsCollectAllCardsThisTime() && !HaveBigRewardClaim()) RecordBigReward();
    record.SaveData();

    // Only the gift offer is skipped by this return; the card is already saved.
    if (!ActivityHookTable::IsBuilt(ActivityType::CardGift)) return;
    const int giftState = PlayerData::GetActivityData().GetActivityInfo(ActivityType::CardGift).State;
    const bool canOpen = IsCardGiftCanOpen();
    // Acts only when the offer's state disagrees with what the album now allows. With canOpen
    // true, states 0 and 3 lead to a check while state 1 is left alone; with canOpen false, only
    // state 1 does.
    if ((canOpen && (giftState == 0 || giftState == 3)) || (!canOpen && giftState == 1)) {
        CheckCardGiftActivity(false);
        ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", int(ActivityType::CardGift));
    }
}

void CardMgr::AddStar(int count) {
    Record().StarCount = SumOfCounts(Record().StarCount, count);
    Record().SaveData();
}

void CardMgr::AddCollectDeckTimes() {
    ++Record().TotalCompleteDeckCount;
    Record().SaveData();
}

void CardMgr::RemoveCard(int cardId) {
    CardData* held = Record().CardDataMap.Find(cardId);
    if (!held) return;
    // Two copies become one; a single copy stays, with an error logged and nothing saved.
    if (held->Count > 1) {
        --held->Count;
        Record().SaveData();
    } else {
        DebugEx::LogErrorFormat("卡牌{0}数量不足！", cardId);
    }
}

// Copies the reward and badge out of the set row, so what is owed no longer depends on which row
// GetCardSetVo returns later.
void CardMgr::RecordBigReward() {
    PlayerCardData& record = Record();
    if (!record.ReissueData) record.ReissueData.emplace();
    // HaveBigRewardClaim reads this number: a claim counts as owed only while it is above 0.
    record.ReissueData->PeriodId = record.PeriodId;
    if (const CardSetVo* set = GetCardSetVo()) {
        record.ReissueData->BigRewardConfigSet = RewardConfigSet::ParseStr(set->BigRewards);
        // A set without a badge leaves the field as it was.
        if (set->BadgeId > 0) record.ReissueData->BigRewardBadgeId = set->BadgeId;
    }
    record.SaveData();
    PrefsU::Save();
}

// Reads the set row of the round in progress, so it belongs before SettleOneCollect moves the
// round on.
void CardMgr::CollectCurBadge() {
    if (const CardSetVo* set = GetCardSetVo()) CollectBadge(set->BadgeId);
}

void CardMgr::CollectBadge(int badgeId) {
    std::vector<int>& badges = Record().BadgeIdList;
    // Keeps the list free of duplicates, and lets a set row without a badge pass through
    // harmlessly as an id below 1.
    if (badgeId < 1 || Lists::Contains(badges, badgeId)) return;
    badges.push_back(badgeId);
    Record().SaveData();
}

// Whoever pays the set must read ReissueData before calling this, because the claim is dropped
// here. Dropping it also lets the next full set be recorded. The higher CollectTimes switches
// GetDeckRewards to the second stage rewards.
void CardMgr::SettleOneCollect() {
    PlayerCardData& record = Record();
    ++record.CollectTimes;
    ++record.TotalCompleteSetCount;
    record.CardDataMap.clear();
    record.NoNewCardTimesIn4StarPack = 0;
    record.ReissueData.reset();
    record.SaveData();
}

void CardMgr::SetCardShowInOpen(int cardId, bool isShow) {
    if (CardData* held = Record().CardDataMap.Find(cardId)) {
        held->IsShowInOpen = isShow;
        Record().SaveData();
    }
}

void CardMgr::SetCardShowInDeckAlert(int cardId, bool isShow) {
    if (CardData* held = Record().CardDataMap.Find(cardId)) {
        held->IsShowInDeckAlert = isShow;
        Record().SaveData();
    }
}

// Appends, so decks from several openings gather in one notice; an id passed twice is kept twice.
void CardMgr::CacheCompleteDeckIds(const std::vector<int>& deckIds) {
    _tempShowCompleteDeckIds.insert(_tempShowCompleteDeckIds.end(), deckIds.begin(), deckIds.end());
}

// --- Questions ---

bool CardMgr::HaveCard(int cardId) {
    const CardData* held = Record().CardDataMap.Find(cardId);
    return held && held->Count > 0;
}

int CardMgr::GetCollectCardCount(int cardId) {
    const CardData* held = Record().CardDataMap.Find(cardId);
    return held ? held->Count : 0;
}

int CardMgr::GetCurCollectCardCount() {
    int count = 0;
    // Counts different cards, not copies: three copies of one card add 1.
    for (const CardVo* card : GetCards()) count += HaveCard(card->Id) ? 1 : 0;
    return count;
}

bool CardMgr::IsCollectAllCardsThisTime() {
    const std::vector<const CardVo*> cards = GetCards();
    // all_of is true for an empty list, so without the first test a season with no cards would
    // pass as fully collected and CollectOneCard would record a big reward.
    return !cards.empty() && std::ranges::all_of(cards, [this](const CardVo* card) { return HaveCard(card->Id); });
}

int CardMgr::GetStarCount() { return Record().StarCount; }

std::vector<std::string> CardMgr::GetCardRewardBoxIds() {
    const CardSetVo* set = GetCardSetVo();
    if (!set || set->ExchangeBoxIds.empty()) return {};
    return Strings::Split(set->ExchangeBoxIds, '_');
}

const CardRewardBoxVo* CardMgr::GetCardRewardBoxVo(const std::string& id) { return CardRewardBoxCFG::getVo(id); }

bool CardMgr::CanExchangeAnyBoxReward() {
    const int stars = GetStarCount();
    return std::ranges::any_of(GetCardRewardBoxIds(), [this, stars](const std::string& id) {
        const CardRewardBoxVo* box = GetCardRewardBoxVo(id);
        // Holding exactly the price is enough: 50 stars afford a box that needs 50. Ids without a
        // table row are passed over.
        return box && box->NeedStarCount <= stars;
    });
}
int CardMgr::GetCollectTimes() { return Record().CollectTimes; }

bool CardMgr::HaveNextCollect() {
    const int season = CalcSeasonId();
    // The season running by the clock must be the one the album is on; once they differ, no
    // further round is offered in the old season.
    return season > 0 && IsReachOpenLevel() && season == _curSeasonId && IsDownloaded(GetPeriodId(season)) &&
           Record().IsNotifyStart;
}

int CardMgr::GetCurProgressInDeck(int deckId) {
    int count = 0;
    for (const int cardId : GetCurSeasonDeckData(deckId).CardIds) count += HaveCard(cardId) ? 1 : 0;
    return count;
}

bool CardMgr::IsDeckCompleted(int deckId) {
    const int size = GetDeckCardCount(deckId);
    // The size test keeps a deck without cards from counting as complete, since 0 held would equal
    // 0 needed.
    return size >= 1 && size == GetCurProgressInDeck(deckId);
}

int CardMgr::GetCompleteDeckCount() {
    int count = 0;
    for (const CardDeckData& deck : GetCurSeasonDecks()) count += IsDeckCompleted(deck.Id) ? 1 : 0;
    return count;
}

std::vector<const CardVo*> CardMgr::GetLackCardsInDeck(int deckId) {
    std::vector<const CardVo*> lacking;
    for (const int cardId : GetCurSeasonDeckData(deckId).CardIds)
        if (!HaveCard(cardId))
            if (const CardVo* row = GetCardVo(cardId)) lacking.push_back(row);
    return lacking;
}

std::vector<int> CardMgr::GetOwnCardIdsThisDeck(int deckId) {
    std::vector<int> own;
    // Walks the record instead of the deck, so the ids come in the record's order and not in the
    // deck's, unlike GetLackCardsInDeck.
    for (const auto& [cardId, held] : Record().CardDataMap) {
        const CardVo* row = GetCardVo(cardId);
        if (held.Count > 0 && row && row->BelongDeckId == deckId) own.push_back(cardId);
    }
    return own;
}

int CardMgr::GetNormalNotHaveCardCountInDeck(int deckId) {
    int count = 0;
    for (const int cardId : GetCurSeasonDeckData(deckId).CardIds)
        count += !IsSpecialCard(cardId) && !HaveCard(cardId) ? 1 : 0;
    return count;
}

int CardMgr::GetNewCountInDeck(int deckId) {
    int count = 0;
    // IsCardShowInDeckAlert is also false for a card that is not held, so HaveCard is needed here
    // to keep lacking cards from counting as new.
    for (const int cardId : GetCurSeasonDeckData(deckId).CardIds)
        count += HaveCard(cardId) && !IsCardShowInDeckAlert(cardId) ? 1 : 0;
    return count;
}

bool CardMgr::IsCardShowInOpen(int cardId) {
    const CardData* held = Record().CardDataMap.Find(cardId);
    return held && held->Count > 0 && held->IsShowInOpen;
}

bool CardMgr::IsCardShowInDeckAlert(int cardId) {
    const CardData* held = Record().CardDataMap.Find(cardId);
    return held && held->Count > 0 && held->IsShowInDeckAlert;
}

bool CardMgr::IsSpecialCard(int cardId) { return IsSpecialCard(GetCardVo(cardId)); }
// Five stars alone do not make a card special; it must also have CanExchange at 0. A null card is
// simply not special, which lets the id form pass on an unknown id.
bool CardMgr::IsSpecialCard(const CardVo* card) { return card && card->Level == 5 && card->CanExchange == 0; }

// Finds the deck for which this card is the single one lacking. With 8 of 9 cards held, the ninth
// returns the deck's id; with 7 held, either missing card returns 0. A card already held is never
// among the lacking ones, so duplicates return 0 as well.
int CardMgr::GetCompleteDeckIdThisTime(int cardId) {
    for (const CardDeckData& deck : GetCurSeasonDecks()) {
        if (IsDeckCompleted(deck.Id)) continue;
        const std::vector<const CardVo*> lacking = GetLackCardsInDeck(deck.Id);
        if (lacking.size() == 1 && lacking.front()->Id == cardId) return deck.Id;
    }
    return 0;
}

std::vector<int> CardMgr::GetCompleteDeckIdsThisTime(const std::vector<const CardVo*>& cards) {
    std::vector<int> ids;
    ids.reserve(cards.size());
    for (const CardVo* card : cards)
        if (card) ids.push_back(card->Id);
    return GetCompleteDeckIdsThisTime(ids);
}

// Judges the cards together: a deck that lacks two cards is listed when both are in cardIds,
// though neither would complete it alone. Cards of other decks and duplicates in the list do not
// matter. The ids come back in ascending order.
std::vector<int> CardMgr::GetCompleteDeckIdsThisTime(const std::vector<int>& cardIds) {
    std::vector<int> completed;
    for (const CardDeckData& deck : GetCurSeasonDecks()) {
        if (IsDeckCompleted(deck.Id)) continue;
        const std::vector<const CardVo*> lacking = GetLackCardsInDeck(deck.Id);
        if (std::ranges::all_of(lacking, [&](const CardVo* card) { return Lists::Contains(cardIds, card->Id); }))
            completed.push_back(deck.Id);
    }
    std::ranges::sort(completed);
    return completed;
}

// Gives the one card still missing once the excluded ones are taken as held. If A and B are
// missing and A is excluded, the result is B; if C is missing too, two remain and the result is
// null. A null list excludes nothing.
const CardVo* CardMgr::GetLastNewCardInDeck(int deckId, const std::vector<const CardVo*>* excludeCardList) {
    const CardVo* last = nullptr;
    for (const int cardId : GetCurSeasonDeckData(deckId).CardIds) {
        const CardVo* row = GetCardVo(cardId);
        if (!row || HaveCard(cardId)) continue;
        // Compares row pointers, not ids, so the excluded cards must be the same table rows that
        // GetCardVo returns.
        if (excludeCardList && Lists::Contains(*excludeCardList, row)) continue;
        if (last) return nullptr;
        last = row;
    }
    return last;
}

const CardVo* CardMgr::GetLastNewCardInDecks(const std::vector<const CardVo*>* excludeCardList) {
    std::vector<const CardVo*> candidates;
    for (const CardDeckData& deck : GetCurSeasonDecks())
        if (const CardVo* card = GetLastNewCardInDeck(deck.Id, excludeCardList)) candidates.push_back(card);
    // Each deck offers at most one card, so decks one card short have equal chances whatever their
    // size. Null when there is no such deck.
    return GetRandomCard(candidates);
}

const CardVo* CardMgr::GetRandomCard(const std::vector<const CardVo*>& cards) {
    if (cards.empty()) return nullptr;
    // The index has to stay below the size, as at() throws for anything past the end; the empty
    // case is gone by now.
    return cards.at(size_t(RandomU::randomIntOpen(int(cards.size()))));
}

std::optional<RewardConfig> CardMgr::GetDeckRewards(int deckId) {
    const CardDeckVo* row = GetCardDeckVo(deckId);
    if (!row) return std::nullopt;
    // Only the first round, with CollectTimes at 0, pays the first stage; every later round pays
    // the second.
    return RewardConfig::ParseStr(Record().CollectTimes == 0 ? row->FirstStageRewards : row->SecondStageRewards);
}

std::optional<RewardConfigSet> CardMgr::GetSetRewards() {
    const CardSetVo* set = GetCardSetVo();
    if (!set) return std::nullopt;
    return RewardConfigSet::ParseStr(set->BigRewards);
}

bool CardMgr::HaveBigRewardClaim() { return Record().ReissueData && Record().ReissueData->PeriodId > 0; }

std::string CardMgr::GetCoinBigRewardCountStr() {
    const CardSetVo* set = GetCardSetVo();
    return set ? set->CoinRewardCount : std::string();
}

std::string CardMgr::GetItemBigRewardCountStr() {
    const CardSetVo* set = GetCardSetVo();
    return set ? set->ItemRewardCount : std::string();
}

int CardMgr::GetBadgeIdThisCollect() {
    const CardSetVo* set = GetCardSetVo();
    return set && set->BadgeId > 0 ? set->BadgeId : 0;
}

std::string CardMgr::GetCurCardSetThemeName() {
    const CardSetVo* set = GetCardSetVo();
    return set ? LanguageMgr::GetText(set->Name) : std::string();
}

std::string CardMgr::GetCurCardSetThemeName_WithoutLocation() {
    const CardSetVo* set = GetCardSetVo();
    return set ? LanguageMgr::GetTextWithoutLocation(set->Name) : std::string();
}

std::string CardMgr::GetCardSetThemeNameByBadgeId(int badgeId) {
    if (badgeId < 1) return {};
    // Searches the sets of all seasons, so a badge from an earlier one still finds its name. The
    // first row with the badge wins.
    for (const CardSetVo& set : CardSetCFG::Rows())
        if (set.BadgeId == badgeId) return LanguageMgr::GetText(set.Name);
    return {};
}

std::string CardMgr::GetDeckName(int deckId) {
    const CardDeckVo* row = GetCardDeckVo(deckId);
    return row ? LanguageMgr::GetText(row->Name) : std::string();
}

bool CardMgr::IsCompleteDeckNotify() { return MainScene::Instance() && !_tempShowCompleteDeckIds.empty(); }

std::string CardMgr::GetDeckCompleteNotifyAlertPath() {
    return Format("Prefabs_remote/UI/Card/Season_{0}/CardDeckCompletedNotifyAlert", GetSeasonId());
}

bool CardMgr::CheckCompleteDeckNotify(Callback<> endCallback) {
    const Ref<MainScene> scene = MainScene::Instance();
    if (!scene || _tempShowCompleteDeckIds.empty()) {
        if (DebugMgr::IsDevMode()) DebugEx::LogError("CheckCompleteDeckNotify : No CompletedDeck!");
        // A false result means endCallback has already run, so the caller must not run it again.
        endCallback();
        return false;
    }
    if (DebugMgr::IsDevMode()) DebugEx::LogError("CheckCompleteDeckNotify : Have CompletedDeck!");
    if (scene->mainSceneBottomUI) scene->mainSceneBottomUI->ShowMainHome(false);
    // The notice takes its own copy: the cache is emptied whatever opens.
    const std::vector<int> decks = std::exchange(_tempShowCompleteDeckIds, {});
    // The ids and the callback are captured by value, because the window may finish loading after
    // this function has returned. If loading fails, endCallback runs so that the flow waiting on
    // the notice goes on.
    UIMgr::Instance()->ShowAlert(
        GetDeckCompleteNotifyAlertPath(), Unowned([decks, endCallback](Ref<BaseAlert> window) {
            if (const Ref<CardDeckCompletedNotifyAlert> notice = window.As<CardDeckCompletedNotifyAlert>())
                notice->Init(decks, endCallback);
        }),
        {.showBlackBgType = 1, .loadFailed = Unowned([endCallback](const std::string&) { endCallback(); })});
    // True says that the notice was requested, not that it is already on screen.
    return true;
}
