// Card packs: the five pack items, their odds, and drawing a pack's cards.
#include "engine/core/Format.h"
#include "engine/core/Lists.h"
#include "game/config/CardTables.h"
#include "game/config/PlayerTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/RandomU.h"
#include "game/events/card/CardAlert_GM.h"
#include "game/events/card/CardMgr.h"
#include "game/events/card/PlayerCardData.h"
#include "game/player/PlayerData.h"
#include "game/rewards/RewardU.h"
#include "game/ui/windows/UIMgr.h"

namespace {

// A row's icon name is appended straight to these folders, so both must keep their closing slash.
// The "Default" subfolder under each serves levels that have no row.
constexpr std::string_view kPackIconFolder = "Assets/Res/Textures/NotAtlas/Card_remote/CardPackIcon/";
constexpr std::string_view kPackIconWithNumFolder = "Assets/Res/Textures/NotAtlas/Card_remote/CardPackIconWithNum/";

bool Contains(const std::vector<const CardVo*>& cards, const CardVo* card) { return Lists::Contains(cards, card); }

// Rows are compared by address, which works because the lists hold pointers to the config rows
// themselves, not copies. The order of the remaining cards is kept, and an empty second list gives
// back the whole first one.
std::vector<const CardVo*> Without(const std::vector<const CardVo*>& cards, const std::vector<const CardVo*>& left) {
    std::vector<const CardVo*> rest;
    for (const CardVo* card : cards)
        if (!Contains(left, card)) rest.push_back(card);
    return rest;
}

} // namespace

std::vector<int> CardMgr::GetCardPacksInConfigSet(const RewardConfigSet& rewards) {
    std::vector<int> levels;
    for (const RewardConfig& reward : rewards.rewardConfigList)
        if (IsCardPack(reward.itemId)) levels.push_back(GetCardPackLevelByItemId(reward.itemId));
    return levels;
}

void CardMgr::CostCardPackItem(int level) { RewardU::CostItem(GetItemIdByCardPackLevel(level), 1); }

// An empty list is returned as null too, so callers need a single test before they walk the rows.
const std::vector<const CardPackVo*>* CardMgr::GetCardPacks() {
    const auto* packs = _season2CardPacks.Find(GetSeasonId());
    return packs && !packs->empty() ? packs : nullptr;
}

const CardPackConfig* CardMgr::GetCardPackConfig(int level) { return _level2CardPackConfigs.Find(level); }

// The level is forced into 1 to 5 here, so 0 reads as pack 1 and 9 as pack 5. GetCardPackConfig
// does not do this and returns null for such levels, which is why OpenCardPackByLevel asks it
// directly.
const CardPackVo* CardMgr::GetCardPackVo(int level) {
    const CardPackConfig* config = GetCardPackConfig(std::clamp(level, 1, 5));
    return config ? CardPackCFG::getVo(config->Id) : nullptr;
}

const CardPackVo* CardMgr::GetCardPackVoByItemId(int itemId) {
    const int season = GetSeasonId();
    for (const CardPackVo& row : CardPackCFG::Rows())
        if (row.ItemId == itemId && row.SeasonId == season) return &row;
    return nullptr;
}

std::string CardMgr::GetTitle(int level) {
    const CardPackVo* row = GetCardPackVo(level);
    return row ? LanguageMgr::GetText(row->Title) : std::string();
}

std::string CardMgr::GetCardPackSimpleDesc(int level) {
    const CardPackVo* row = Instance()->GetCardPackVo(level);
    return row ? LanguageMgr::GetText(row->SimpleDesc) : std::string();
}

std::string CardMgr::GetCardPackDetailDesc(int level) {
    const CardPackVo* row = GetCardPackVo(level);
    return row ? LanguageMgr::GetText(row->DetailDesc) : std::string();
}

void CardMgr::OpenCardPackDetailAlert(int level) {
    UIMgr::Instance()->ShowCommonAutoFitAlert(
        {.content = GetCardPackDetailDesc(level), .btnCount = 1, .title = GetTitle(level), .button = {}});
}

// The season's own row wins. Without one for this level the default picture is named by the level,
// for example ".../CardPackIcon/Default/CardPack3" for level 3.
std::string CardMgr::GetCardPackIconPath(int level) {
    if (const auto* packs = GetCardPacks())
        for (const CardPackVo* row : *packs)
            if (row->Level == level) return std::string(kPackIconFolder) + row->IconPath;
    return Format("{0}Default/CardPack{1}", kPackIconFolder, level);
}

std::string CardMgr::GetCardPackIconWithNumPath(int level) {
    if (const auto* packs = Instance()->GetCardPacks())
        for (const CardPackVo* row : *packs)
            if (row->Level == level) return std::string(kPackIconWithNumFolder) + row->IconWithNumPath;
    return Format("{0}Default/CardPackWithNum{1}", kPackIconWithNumFolder, level);
}

std::string CardMgr::GetCardPackItemWithNumPath() {
    return "Assets/Res/Prefabs_remote/UI/Card/Common/CardPackItemWithNum";
}

std::optional<RewardConfig> CardMgr::GetReplaceRewardConfig(int level) {
    // A pack in the setting itself would ask for the setting again, without end: it is left out.
    if (level < 1 || _isReadingReplacements) return std::nullopt;
    if (_replaceRewardConfigs.empty()) {
        // ParseStr runs while this flag is up, so a nested call for a pack inside the setting gets
        // nullopt and the recursion ends there. The scope guard lowers the flag on every way out
        // of the block.
        _isReadingReplacements = true;
        const ScopeExit doneReading([this] { _isReadingReplacements = false; });
        _replaceRewardConfigs =
            RewardConfigSet::ParseStr(ParameterCFG::Text("CardPackReplaceRewards")).rewardConfigList;
    }
    // Without the setting a hidden pack has nothing to become.
    if (_replaceRewardConfigs.empty()) return std::nullopt;
    // The list is indexed by level, and a level beyond its end takes the first entry: with three
    // replacements, level 2 gives the second and level 5 the first.
    return _replaceRewardConfigs.at(level <= std::ssize(_replaceRewardConfigs) ? size_t(level - 1) : 0);
}

// --- Drawing ---

int CardMgr::GetCardLevelByPackConfig(const CardPackConfig& config) {
    // The percents are summed until they reach the roll. With 1:60, 2:30, 3:10, a roll of 75
    // passes 60 and stops at 90, giving level 2. If the percents add up to less than 100, rolls
    // above their sum fall through to level 1.
    const int roll = RandomU::randomInt(1, 100);
    int sum = 0;
    for (const auto& [level, percent] : config.ProbabilityDic) {
        sum += percent;
        if (sum >= roll) return level;
    }
    return 1;
}

// Null means that the season has no card of this level at all. The exclusion is a preference, not
// a promise: it gives way once the level is used up.
const CardVo* CardMgr::GetRandomNoRepeatCardByLevel(int level, const std::vector<const CardVo*>& excludeCardList) {
    const std::vector<const CardVo*>* ofLevel = CardsOfLevel(level);
    if (!ofLevel || ofLevel->empty()) return nullptr;
    std::vector<const CardVo*> left = Without(*ofLevel, excludeCardList);
    // Every card of the level is in the pack already: one repeats.
    if (left.empty()) left = *ofLevel;
    return left.at(size_t(RandomU::randomInt(int(left.size()) - 1)));
}

// Nothing is excluded here. It stays free of repeats because OpenCardPackByLevel calls it just for
// the first card, while the pack is still empty.
const CardVo* CardMgr::GetRandomNoRepeatCardByLevelInFirstDeck() {
    const std::vector<CardDeckData> decks = GetCurSeasonDecks();
    if (decks.empty() || decks.front().CardIds.empty()) return nullptr;
    const std::vector<int>& ids = decks.front().CardIds;
    return GetCardVo(ids.at(size_t(RandomU::randomInt(int(ids.size()) - 1))));
}

// The answer follows the record at the time of the call. A list taken before the drawn cards are
// collected still counts them as new, and OpenCardPackByLevel depends on that.
std::vector<const CardVo*> CardMgr::GetAllNewCards() {
    std::vector<const CardVo*> fresh;
    for (const CardVo* card : GetCards())
        if (!HaveCard(card->Id)) fresh.push_back(card);
    return fresh;
}

const CardVo* CardMgr::GetOneNewCard(const std::vector<const CardVo*>& newCardList,
                                     const std::vector<const CardVo*>& excludeCardList) {
    const std::vector<const CardVo*> left = Without(newCardList, excludeCardList);
    if (left.empty()) return nullptr;
    return left.at(size_t(RandomU::randomIntOpen(int(left.size()))));
}

// One index is drawn over all cards of level 3 and up, so each card has the same chance whatever
// its level. With four cards of level 3 followed by three of level 4, index 5 skips the four and
// takes the second card of level 4.
const CardVo* CardMgr::GetRandomCardAbove2Level() {
    int total = 0;
    for (const auto& [level, cards] : _level2Cards)
        if (level >= 3) total += int(cards.size());
    if (total == 0) return nullptr;
    int index = RandomU::randomIntOpen(total);
    for (const auto& [level, cards] : _level2Cards) {
        if (level < 3) continue;
        if (index < int(cards.size())) return cards.at(size_t(index));
        index -= int(cards.size());
    }
    return nullptr;
}

// Candidates are the season's level 5 cards that cannot be exchanged and are not yet held.
// OpenCardPackByLevel takes a null answer as a sign to try its other replacements.
const CardVo* CardMgr::GetRandomNewSpecialCard() {
    std::vector<const CardVo*> specials;
    if (const std::vector<const CardVo*>* fives = CardsOfLevel(5))
        for (const CardVo* card : *fives)
            if (card->CanExchange == 0 && !HaveCard(card->Id)) specials.push_back(card);
    return GetRandomCard(specials);
}

bool CardMgr::HaveSpecialCard(const std::vector<const CardVo*>& cards, const std::vector<const CardVo*>& newCardList) {
    return std::ranges::any_of(cards,
                               [&](const CardVo* card) { return IsSpecialCard(card) && Contains(newCardList, card); });
}

std::vector<const CardVo*> CardMgr::GetNewCards(const std::vector<const CardVo*>& cards) {
    std::vector<const CardVo*> fresh;
    for (const CardVo* card : cards)
        if (card && !HaveCard(card->Id)) fresh.push_back(card);
    return fresh;
}

// A caller may pass its own list of new cards to judge by a moment already past. With null the
// list is built from the record as it stands now.
bool CardMgr::HaveNewCard(const std::vector<const CardVo*>& cards, const std::vector<const CardVo*>* newCardList) {
    if (cards.empty()) return false;
    const std::vector<const CardVo*> all = newCardList ? std::vector<const CardVo*>() : GetAllNewCards();
    const std::vector<const CardVo*>& fresh = newCardList ? *newCardList : all;
    return std::ranges::any_of(cards, [&](const CardVo* card) { return Contains(fresh, card); });
}

// Counts the level 4 packs in a row that brought nothing new; one new card sets it back to 0. The
// list must date from before the pack's cards were collected, or none of them would count as new.
void CardMgr::SetNoNewCardTimes(const std::vector<const CardVo*>& cards,
                                const std::vector<const CardVo*>& newCardList) {
    PlayerCardData& record = Record();
    record.NoNewCardTimesIn4StarPack = HaveNewCard(cards, &newCardList) ? 0 : record.NoNewCardTimesIn4StarPack + 1;
    record.SaveData();
}

// The last card is the weakest only after SortCardsByLevel, so callers sort first. A null
// replacement leaves the pack as it was.
void CardMgr::ReplaceMinLevelCard(std::vector<const CardVo*>& cards, const CardVo* replaceCard) {
    if (replaceCard && !cards.empty()) cards.back() = replaceCard;
}

void CardMgr::SortCardsByLevel(std::vector<const CardVo*>& cards) {
    std::ranges::stable_sort(cards, [](const CardVo* a, const CardVo* b) { return a->Level > b->Level; });
}

// Takes one pack item, draws the cards, then applies the guarantees of levels 5 and 4. The cards
// are returned but not added to the album: the caller must collect them, as CheckCardPackReissue
// does.
std::vector<const CardVo*> CardMgr::OpenCardPackByLevel(int level, bool isFirst) {
    // A level the season does not configure would take the pack and give nothing: the pack stays.
    const CardPackConfig* config = GetCardPackConfig(level);
    if (!config) {
        DebugEx::LogErrorFormat("卡包等级{0}没有配置", level);
        return {};
    }
    // This branch must come before the pack is charged, because TryOpenCardPackGM charges it
    // itself.
    if (DebugMgr::IsDevMode() && CardAlert_GM::forceNewCards) return TryOpenCardPackGM(level);
    CostCardPackItem(level);
    std::vector<const CardVo*> pack;
    for (int i = 0; i < config->CardNum; ++i) {
        const int starLevel = GetCardLevelByPackConfig(*config);
        const CardVo* card = isFirst && pack.empty() ? GetRandomNoRepeatCardByLevelInFirstDeck() : nullptr;
        // Reached for ordinary draws and also when the first deck gave no card. If the rolled
        // level has no cards, the pack simply ends up shorter than CardNum.
        if (!card) card = GetRandomNoRepeatCardByLevel(starLevel, pack);
        if (card) pack.push_back(card);
    }
    SortCardsByLevel(pack);
    // Taken once, before anything is collected, so that all the guarantees below judge "new" by
    // the same list.
    const std::vector<const CardVo*> newCards = GetAllNewCards();
    // A level 5 pack without a new special card has its weakest card swapped for one if one is
    // left to find; otherwise for another new card.
    if (level == 5 && !HaveSpecialCard(pack, newCards)) {
        const CardVo* replacement = GetRandomNewSpecialCard();
        if (!replacement) {
            const int special = GetCardPackConfig(5) ? GetCardPackConfig(5)->SpecialIn5Star : 0;
            // The setting is the percent chance of the else branch. With 30, rolls 31 to 100 take
            // a random new card and rolls 1 to 30 ask GetLastNewCardInDecks first; with 0 the else
            // branch cannot be reached.
            if (RandomU::randomInt(1, 100) > special) {
                replacement = GetOneNewCard(newCards, pack);
            } else {
                replacement = GetLastNewCardInDecks(&pack);
                if (!replacement) replacement = GetOneNewCard(newCards, pack);
            }
        }
        ReplaceMinLevelCard(pack, replacement);
    }
    if (level == 4) {
        // The pack is sorted, so its front card is the strongest. If even that is of level 1 or 2,
        // the last card becomes one of level 3 or more, and sorting again moves it to the front,
        // out of the way of the replacement below.
        if (!pack.empty() && pack.front()->Level <= 2) {
            if (const CardVo* strong = GetRandomCardAbove2Level()) {
                ReplaceMinLevelCard(pack, strong);
                SortCardsByLevel(pack);
            }
        }
        const int dry = Record().NoNewCardTimesIn4StarPack;
        const CardPackConfig* config = GetCardPackConfig(4);
        if (dry >= 2 && config && config->SpecialDicIn4Star) {
            const int roll = RandomU::randomInt(1, 100);
            // The table is keyed by the number of this pack in the dry run, from 3 to 5: two dry
            // packs read key 3, four or more read key 5. A missing key gives 0, which no roll from
            // 1 to 100 can meet.
            if (roll <= config->SpecialDicIn4Star->ValueOr(std::clamp(dry + 1, 3, 5), 0))
                ReplaceMinLevelCard(pack, GetOneNewCard(newCards, pack));
        }
        // Must follow the last replacement, so that a new card put in by the guarantee also ends
        // the dry run.
        SetNoNewCardTimes(pack, newCards);
    }
    SortCardsByLevel(pack);
    return pack;
}

// The console's switch: card after card, a missing card of the deck nearest to completion.
std::vector<const CardVo*> CardMgr::TryOpenCardPackGM(int level) {
    // The config is used below without a test, so the level must be a configured one;
    // OpenCardPackByLevel has checked that before it calls.
    CostCardPackItem(level);
    std::vector<const CardVo*> pack;
    const CardPackConfig* config = GetCardPackConfig(level);
    for (int i = 0; i < config->CardNum; ++i) {
        std::vector<std::vector<const CardVo*>> nearest;
        size_t fewest = SIZE_MAX;
        for (const CardDeckData& deck : GetCurSeasonDecks()) {
            // Cards drawn earlier in this pack count as held, so the nearest deck can change from
            // card to card. Decks lacking 3, 1 and 1 cards leave the two with 1 in the list, and
            // one of them is picked at random.
            const std::vector<const CardVo*> lacking = Without(GetLackCardsInDeck(deck.Id), pack);
            if (lacking.empty() || lacking.size() > fewest) continue;
            if (lacking.size() < fewest) nearest.clear();
            fewest = lacking.size();
            nearest.push_back(lacking);
        }
        const CardVo* card = nullptr;
        if (!nearest.empty()) card = GetRandomCard(nearest.at(size_t(RandomU::randomIntOpen(int(nearest.size())))));
        // With every deck complete, the card is drawn by the pack's normal odds.
        if (!card) card = GetRandomNoRepeatCardByLevel(GetCardLevelByPackConfig(*config), pack);
        if (card) pack.push_back(card);
    }
    SortCardsByLevel(pack);
    if (level == 4) {
        if (!pack.empty() && pack.front()->Level <= 2) ReplaceMinLevelCard(pack, GetRandomCardAbove2Level());
        Record().NoNewCardTimesIn4StarPack = 0;
        Record().SaveData();
        SortCardsByLevel(pack);
    }
    return pack;
}
