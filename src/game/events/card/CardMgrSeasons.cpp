// Which season the album runs in, the season's tables, and the record's season changes.
#include "engine/core/Fields.h"
#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/core/Lists.h"
#include "engine/core/Strings.h"
#include "game/config/CardTables.h"
#include "game/config/PlayerTables.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/PaidPeriods.h"
#include "game/core/StringEx.h"
#include "game/core/TimeU.h"
#include "game/events/card/CardMgr.h"
#include "game/events/card/PlayerCardData.h"
#include "game/player/ItemData.h"
#include "game/player/PlayerData.h"
#include "services/rules/WireNames.h"

// The album that a settling replaced and the card packs it emptied, kept among the openings' records (so the cloud
// copy has it too) until the next settling.
struct AlbumLetGo {
    // A full copy of the record, so the totals, badges and gifts of that moment come along and
    // have to be merged when the album is taken back.
    PlayerCardData Album;
    std::vector<int> Packs; // the counts of the packs of levels 1 to 5
    RECORD(AlbumLetGo);
};

FIELDS(AlbumLetGo, FIELD(Album), FIELD(Packs));

namespace {

// Settle stores under this name and TakeBackAlbumLetGoAhead looks for it. Changing the text would
// leave albums that are already stored unfound.
constexpr const char* kAlbumKeptAs = "CardAlbum";

// "2025-06-01 08:00:00" is UTC; a text that names its zone ("...Z", "+02:00") is moved to UTC.
std::optional<int64_t> ReadTime(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    int offsetMinutes = 0;
    if (!text.empty() && (text.back() == 'Z' || text.back() == 'z')) {
        text.remove_suffix(1);
    } else if (text.size() > 6 && (text[text.size() - 6] == '+' || text[text.size() - 6] == '-') &&
               text[text.size() - 3] == ':') {
        const auto hours = Strings::ParseInt(text.substr(text.size() - 5, 2));
        const auto minutes = Strings::ParseInt(text.substr(text.size() - 2, 2));
        if (!hours || !minutes) return std::nullopt;
        // "+02:00" gives 120 minutes, and "-02:00" gives -120. The offset is subtracted at the
        // end, so "2025-06-01 08:00:00+02:00" becomes 06:00 UTC.
        offsetMinutes = (*hours * 60 + *minutes) * (text[text.size() - 6] == '-' ? -1 : 1);
        text.remove_suffix(6);
    }
    std::string plain(text);
    // Lets the form with a "T" between date and time go through the same parser as the form with a
    // space.
    std::ranges::replace(plain, 'T', ' ');
    const std::optional<DateTime> time = DateTime::TryParse(plain);
    if (!time) return std::nullopt;
    return TimeU::GetTimestamp(time->Ticks()) - int64_t(offsetMinutes) * 60'000;
}

} // namespace

// Gives the live record, not a copy: a change is seen at once by the other methods, but the one
// who makes it must call SaveData.
PlayerCardData& CardMgr::Record() { return PlayerData::GetPlayerCardData(); }

void CardMgr::OnInstance() {
    SingletonClass::OnInstance();
    Init();
}

// The order matters. The calendar comes first because CalcSeasonId reads it, the season next
// because the card and pack maps are built for it, and the sets before the decks, which are read
// from them.
void CardMgr::Init() {
    ParseOpenInfo();
    const int recordSeason = Record().SeasonId;
    // A season in the record wins over the calendar, even when that season is over. The old album
    // therefore stays in place until Settle moves it on.
    _curSeasonId = recordSeason >= 1 ? recordSeason : CalcSeasonId();
    InitCardSets();
    InitCardDeckMap();
    InitCardMap();
    InitCardPackMap();
    // Without the setting the album never opens, rather than opening for everyone.
    _unlockLevel = ParameterCFG::Int("CardOpenLevel", std::numeric_limits<int>::max());
}

// Entries are split by "|", and each holds a start part and an end part split by ",".
// "3_2_2025-06-01 08:00:00,3_2_2025-07-01 08:00:00" is period 3, season 2, with its window; the
// first two fields of the end part are not read. Without the setting both maps stay empty and no
// season runs.
void CardMgr::ParseOpenInfo() {
    _season2PeriodMap.clear();
    _seasonTimes.clear();
    const std::string* setting = nullptr;
    if (const auto* row = ParameterCFG::getVo("CardOpenInfo")) setting = &row->Value;
    if (!setting || setting->empty()) return;
    for (const std::string& entry : StringEx::SplitString(*setting, '|')) {
        const std::vector<std::string> parts = StringEx::SplitString(entry, ',');
        if (parts.size() < 2) {
            DebugEx::LogErrorFormat("卡牌赛季配置缺少结束时间：{0}", entry);
            continue;
        }
        const std::vector<std::string> first = StringEx::SplitString(parts[0], '_');
        const std::vector<std::string> second = StringEx::SplitString(parts[1], '_');
        if (first.size() < 3 || second.size() < 3) {
            DebugEx::LogErrorFormat("卡牌赛季配置字段不足：{0}", entry);
            continue;
        }
        SeasonTimeData time;
        int seasonId = 0;
        const std::optional<int> period = Strings::ParseInt(first[0]);
        const std::optional<int> season = period ? Strings::ParseInt(first[1]) : std::nullopt;
        const std::optional<int64_t> start = season ? ReadTime(first[2]) : std::nullopt;
        if (period) time.PeriodId = *period;
        if (period && season && start) {
            seasonId = *season;
            time.StartTimeStamp = *start;
            _season2PeriodMap[seasonId] = *period;
        }
        // An end that cannot be read becomes 0, so the window has closed for any present-day clock
        // and the season does not run.
        time.EndTimeStamp = ReadTime(second[2]).value_or(0);
        // A season named twice keeps its first place and takes the later window.
        _seasonTimes[seasonId] = time;
    }
}

// Both ends of the window belong to the season. Where windows overlap, the first match in the map
// wins, and 0 means that no season runs. GetStartTimeStamp and GetEndTimeStamp walk the same way,
// so the three agree on the season.
int CardMgr::CalcSeasonId() {
    const int64_t now = TimeU::Now();
    for (const auto& [season, time] : _seasonTimes)
        if (time.StartTimeStamp <= now && now <= time.EndTimeStamp) return season;
    return 0;
}

// Tells of the season the calendar runs now, which may differ from the album's own _curSeasonId
// while an ended season waits to be settled.
int64_t CardMgr::GetStartTimeStamp() {
    const int64_t now = TimeU::Now();
    for (const auto& [season, time] : _seasonTimes)
        if (time.StartTimeStamp <= now && now <= time.EndTimeStamp) return time.StartTimeStamp;
    return 0;
}

int64_t CardMgr::GetEndTimeStamp() {
    const int64_t now = TimeU::Now();
    for (const auto& [season, time] : _seasonTimes)
        if (time.StartTimeStamp <= now && now <= time.EndTimeStamp) return time.EndTimeStamp;
    return 0;
}

// The album's season comes first; the calendar is asked only while the album has none.
int CardMgr::GetSeasonId() { return _curSeasonId >= 1 ? _curSeasonId : CalcSeasonId(); }
int CardMgr::GetPeriodId(int seasonId) { return _season2PeriodMap.ValueOr(seasonId, 0); }
// Unlike GetSeasonId this does not fall back on the calendar, so it gives 0 while the album has no
// season of its own.
int CardMgr::GetCurPeriodId() { return GetPeriodId(_curSeasonId); }
int CardMgr::GetPlayerDataSeasonId() { return Record().SeasonId; }

// A new player's record is there from the start, with every field empty.
bool CardMgr::IsPlayerCardDataValid() { return true; }
bool CardMgr::IsPlayerCardDataMapValid() { return IsPlayerCardDataValid(); }

// Downloads are remembered by period, not by season, so callers convert with GetPeriodId first.
bool CardMgr::IsDownloaded(int periodId) { return Lists::Contains(HadDownloadedSeasonList, periodId); }
bool CardMgr::IsReachOpenLevel() { return PlayerData::MaxUnlockLevelId() >= _unlockLevel; }

bool CardMgr::IsSeasonOpen() {
    return _curSeasonId >= 1 && IsReachOpenLevel() && IsDownloaded(GetPeriodId(_curSeasonId));
}

bool CardMgr::CanShowCardMain() { return IsSeasonOpen() && Record().IsNotifyStart; }

// Periods are compared by size: a record of period 4 is over when 5 runs or when none runs, while
// a record of period 5 or 6 is not over during 5. Period 0 means the record has joined no season,
// so there is nothing to end.
bool CardMgr::IsSeasonEnd() {
    const int recordPeriod = Record().PeriodId;
    const int runningPeriod = GetPeriodId(CalcSeasonId());
    // A season whose window the clock has not yet reached is not past: a clock turned back (to 1970, say) finds no
    // season running, and the record's season, with the cards it holds, goes on when the clock comes back to it.
    const SeasonTimeData* own = _seasonTimes.Find(Record().SeasonId);
    if (own && own->StartTimeStamp > 0 && TimeU::Now() < own->StartTimeStamp) return false;
    return recordPeriod >= 1 && (runningPeriod == 0 || recordPeriod < runningPeriod);
}

// Asks about the calendar's season, not the album's. Periods already started under a clock ahead
// are left out, since StartSeasonStartedAhead starts those without a notice.
bool CardMgr::CanOpenStartNotifyAlert() {
    const int season = CalcSeasonId();
    return season > 0 && !PlayerData::IsClockBeforeTheSave() && IsReachOpenLevel() &&
           IsDownloaded(GetPeriodId(season)) && !Record().IsNotifyStart &&
           !Lists::Contains(Record().StartedAheadPeriods, GetPeriodId(season));
}

void CardMgr::StartSeasonStartedAhead() {
    PlayerCardData& record = Record();
    const int season = CalcSeasonId();
    // The album must already stand in the running season, or the start would be marked on another
    // season's record. CheckCardRes therefore calls this after its settling step.
    if (record.IsNotifyStart || season < 1 || season != _curSeasonId || !IsReachOpenLevel() ||
        !Lists::Contains(record.StartedAheadPeriods, GetPeriodId(season)))
        return;
    DebugEx::LogErrorFormat("The card season {0} starts without its notice, which a clock ahead showed", season);
    InitPlayerData();
    std::erase(record.StartedAheadPeriods, GetPeriodId(season));
    // Must come after InitPlayerData, which clears the flag when it has to fill an empty record.
    record.IsNotifyStart = true;
    record.SaveData();
}

bool CardMgr::CanOpenEndNotifyAlert() {
    return IsSeasonEnd() && !Record().IsNotifyEnd && !PlayerData::IsClockBeforeTheSave();
}

// Period 0 marks a record that has joined no season yet, and only such a record is filled anew.
// Cards already collected in a joined season are left alone.
void CardMgr::InitPlayerData() {
    PruneInvalidPeriodReceiveCards();
    if (Record().PeriodId == 0) UpdatePlayerSeasonData();
}

void CardMgr::PruneInvalidPeriodReceiveCards() {
    PlayerCardData& record = Record();
    // Gifts count only for the period the record stands in; those of another period are dropped.
    // The record is saved only if something was removed.
    const size_t removed = std::erase_if(record.ReceiveCardDatas,
                                         [&](const ReceiveCardData& gift) { return gift.PeriodId != record.PeriodId; });
    if (removed > 0) record.SaveData();
}

// Starts the record over for the album's current season, so _curSeasonId must be set before the
// call. The lifetime totals, the badges and StartedAheadPeriods are not touched. With no season
// the record gets period 0, which lets InitPlayerData fill it later.
void CardMgr::UpdatePlayerSeasonData() {
    ResetSendTimes();
    ResetRequestTimes();
    PlayerCardData& record = Record();
    record.SeasonId = GetSeasonId();
    record.PeriodId = GetCurPeriodId();
    record.CollectTimes = 0;
    record.StarCount = 0;
    record.CardDataMap.clear();
    record.IsNotifyStart = false;
    record.IsNotifyEnd = false;
    record.NoNewCardTimesIn4StarPack = 0;
    record.ReceiveCardDatas.clear();
    record.SaveData();
}

void CardMgr::ResetSendTimes() {
    const int64_t now = TimeU::Now();
    // Worked on as a copy: the game day that holds the present moment is paid in it, and the
    // result then replaces the record's days together with the fresh count.
    PaidPeriods days = SendDays();
    const auto [start, end] = PeriodOf::GameDay(now);
    days.Pay(now, start, end);
    PlayerCardData& record = Record();
    record.SendDays = std::move(days);
    record.LastSendCardTimeStamp = now;
    // Without the setting the allowance is 0, so no cards can be given. ResetRequestTimes treats
    // requests the same way.
    record.RemainSendCardCount = ParameterCFG::Int(WireNames::kCardsGivenADaySetting, 0);
    record.SaveData();
}

void CardMgr::ResetRequestTimes() {
    PlayerCardData& record = Record();
    record.LastRequestCardTimeStamp = TimeU::Now();
    record.RemainRequestCardCount = ParameterCFG::Int(WireNames::kCardRequestsADaySetting, 0);
    record.SaveData();
}

// The order is essential: the album and pack counts are copied before anything is emptied, the
// season moves on before the record is filled from it, and the maps are rebuilt after that because
// their level tables follow the season.
void CardMgr::Settle() {
    AlbumLetGo letGo{.Album = Record(), .Packs = {}};
    for (int itemId = ItemId::Item_CardPack1; itemId <= ItemId::Item_CardPack5; ++itemId)
        letGo.Packs.push_back(std::max(0, PlayerData::GetItemData().GetItemInfo(itemId).itemCount));
    OpeningsKept& openings = PlayerData::GetOpeningsKept();
    openings.Keep(kAlbumKeptAs, Json::Write(letGo), TimeU::Now());
    PlayerData::SetOpeningsKept(openings);
    _curSeasonId = CalcSeasonId();
    _tempShowCompleteDeckIds.clear();
    UpdatePlayerSeasonData();
    ResetAllDatas();
    ClearPackItems();
}

// Undoes a settling that a clock ahead caused: the kept album returns, merged with what the player
// has gained since. CheckCardRes runs it before it compares seasons, so that the comparison sees
// the restored record.
void CardMgr::TakeBackAlbumLetGoAhead() {
    OpeningsKept& openings = PlayerData::GetOpeningsKept();
    const std::optional<std::string> kept = openings.TakeMetAhead(kAlbumKeptAs);
    if (!kept) return;
    // Saved before the text is read, so an entry that cannot be parsed is gone as well and is not
    // tried again on the next check.
    PlayerData::SetOpeningsKept(openings);
    const std::optional<AlbumLetGo> letGo = Json::Read<AlbumLetGo>(*kept);
    if (!letGo) return;
    PlayerCardData& record = Record();
    PlayerCardData album = letGo->Album;
    // Settling leaves the totals in the record, so the newer one already includes the older.
    // Taking the larger is therefore right where a sum would count twice: 30 kept and 32 now gives
    // 32, not 62.
    album.TotalCompleteDeckCount = std::max(album.TotalCompleteDeckCount, record.TotalCompleteDeckCount);
    album.TotalCompleteSetCount = std::max(album.TotalCompleteSetCount, record.TotalCompleteSetCount);
    for (const int badge : record.BadgeIdList)
        if (!Lists::Contains(album.BadgeIdList, badge)) album.BadgeIdList.push_back(badge);
    if (record.ReissueData) album.ReissueData = record.ReissueData;
    // Its season is not over: the clock that ended it stood ahead.
    album.IsNotifyEnd = false;
    // The current record's days are the later ones, so a day paid since the settling stays paid.
    album.SendDays = record.SendDays;
    for (const int period : record.StartedAheadPeriods)
        if (!Lists::Contains(album.StartedAheadPeriods, period)) album.StartedAheadPeriods.push_back(period);
    // The season the player started under the clock ahead is noted, so that when it truly comes it
    // begins through StartSeasonStartedAhead and not with a second notice.
    if (record.IsNotifyStart && record.PeriodId >= 1 && !Lists::Contains(album.StartedAheadPeriods, record.PeriodId))
        album.StartedAheadPeriods.push_back(record.PeriodId);
    // Logged before the assignment below, while the record still holds the season that is being
    // left.
    DebugEx::LogErrorFormat("The card album of season {0} goes on, where a clock ahead had settled it for season {1}",
                            album.SeasonId, record.SeasonId);
    record = std::move(album);
    record.SaveData();
    ItemData& items = PlayerData::GetItemData();
    // Index 0 is the level 1 pack. The counts are added to what is held now, so 2 held and 3 kept
    // make 5. The bound of 5 keeps a longer stored list from running into other items.
    for (size_t level = 0; level < letGo->Packs.size() && level < 5; ++level)
        items.GetItemInfo(ItemId::Item_CardPack1 + int(level)).itemCount += letGo->Packs[level];
    items.SaveData();
    const int recordSeason = record.SeasonId;
    _curSeasonId = recordSeason >= 1 ? recordSeason : CalcSeasonId();
    _tempShowCompleteDeckIds.clear();
    // The level tables still describe the season being left, so drawing would use its cards and
    // odds until they are rebuilt.
    ResetAllDatas();
}

void CardMgr::ResetAllDatas() {
    InitCardSets();
    InitCardDeckMap();
    InitCardMap();
    InitCardPackMap();
}

void CardMgr::ClearPackItems() {
    ItemData& items = PlayerData::GetItemData();
    for (int itemId = ItemId::Item_CardPack1; itemId <= ItemId::Item_CardPack5; ++itemId) {
        ItemInfo& info = items.GetItemInfo(itemId);
        if (info.itemCount > 0) info.itemCount = 0;
    }
    items.SaveData();
}

// --- The season's tables ---

void CardMgr::InitCardSets() {
    _season2CardSets.clear();
    // The maps hold pointers to the config rows, not copies, so they are usable only as long as
    // those rows stay in place.
    for (const CardSetVo& row : CardSetCFG::Rows()) _season2CardSets[row.SeasonId].push_back(&row);
}

void CardMgr::InitCardDeckMap() {
    _season2Decks.clear();
    for (const auto& [season, sets] : _season2CardSets) {
        std::vector<CardDeckData>& decks = _season2Decks[season];
        if (sets.empty()) continue;
        // The deck list is taken from the season's first set; the lists of its later sets are not
        // read here.
        for (const std::string& piece : StringEx::SplitString(sets.front()->CardDeckIds, '_')) {
            const std::optional<int> deckId = Strings::ParseInt(piece);
            const CardDeckVo* row = deckId ? CardDeckCFG::getVo(*deckId) : nullptr;
            if (!row) {
                DebugEx::LogErrorFormat("卡组不存在：{0}", piece);
                continue;
            }
            decks.push_back(ParseCardDeckVo(*row));
        }
    }
}

// A piece that is not a number is logged and left out, so the deck, and the count GetDeckCardCount
// gives, become smaller by that card. The numbers are not checked against the card table.
CardDeckData CardMgr::ParseCardDeckVo(const CardDeckVo& row) {
    CardDeckData deck{.Id = row.Id, .Vo = &row, .CardIds = {}};
    for (const std::string& piece : StringEx::SplitString(row.CardIds, '_')) {
        if (const std::optional<int> cardId = Strings::ParseInt(piece))
            deck.CardIds.push_back(*cardId);
        else
            DebugEx::LogErrorFormat("卡组{0}的卡牌编号有误：{1}", row.Id, piece);
    }
    return deck;
}

void CardMgr::InitCardMap() {
    _season2Cards.clear();
    _level2Cards.clear();
    const int season = GetSeasonId();
    for (const CardVo& row : CardCFG::Rows()) {
        _season2Cards[row.SeasonId].push_back(&row);
        // Cards are grouped by season for all seasons, but by level for the album's season alone.
        // That is why a change of season needs this map built again.
        if (row.SeasonId == season) _level2Cards[row.Level].push_back(&row);
    }
}

void CardMgr::InitCardPackMap() {
    _season2CardPacks.clear();
    _level2CardPackConfigs.clear();
    const int season = GetSeasonId();
    for (const CardPackVo& row : CardPackCFG::Rows()) {
        _season2CardPacks[row.SeasonId].push_back(&row);
        if (row.SeasonId != season) continue;
        // The first row of a level wins and later ones are logged. They still stand in
        // _season2CardPacks, which is filled before this test.
        if (_level2CardPackConfigs.contains(row.Level)) {
            DebugEx::LogErrorFormat("卡包等级{0}重复配置：{1}", row.Level, row.Id);
            continue;
        }
        CardPackConfig config{.Id = row.Id, .Level = row.Level, .CardNum = row.CardNum};
        ParseCardPackProbabilityConfig(row.ProbabilityConfig, config.ProbabilityDic);
        if (row.Level == 4) config.SpecialDicIn4Star = Parse4StarCardPackSpecialConfig(row.SpecialConfig);
        // Text that is not a number counts as 0, which leaves a level 5 pack its ordinary new card
        // as replacement.
        if (row.Level == 5 && !row.SpecialConfig.empty())
            config.SpecialIn5Star = Strings::ParseInt(row.SpecialConfig).value_or(0);
        _level2CardPackConfigs[row.Level] = std::move(config);
    }
}

// "1_60|2_30|3_10" becomes 1:60, 2:30, 3:10. A bad entry is logged and skipped, a repeated key
// keeps its last percent, and the sum is not checked. The level 4 pack's special setting has the
// same form, with the dry run's pack number as key.
void CardMgr::ParseCardPackProbabilityConfig(std::string_view text, OrderedMap<int, int>& into) {
    if (text.empty()) return;
    for (const std::string& entry : StringEx::SplitString(text, '|')) {
        const std::vector<std::string> pair = StringEx::SplitString(entry, '_');
        const std::optional<int> key = pair.size() == 2 ? Strings::ParseInt(pair[0]) : std::nullopt;
        const std::optional<int> percent = key ? Strings::ParseInt(pair[1]) : std::nullopt;
        if (!percent) {
            DebugEx::LogErrorFormat("卡包概率配置有误：{0}", entry);
            continue;
        }
        into[*key] = *percent;
    }
}

std::optional<OrderedMap<int, int>> CardMgr::Parse4StarCardPackSpecialConfig(std::string_view text) {
    // No value, unlike an empty table, means that the season sets no special chance, and
    // OpenCardPackByLevel then skips the roll.
    if (text.empty()) return std::nullopt;
    OrderedMap<int, int> steps;
    ParseCardPackProbabilityConfig(text, steps);
    return steps;
}

// --- Lookups ---

std::vector<const CardVo*> CardMgr::GetCards() { return _season2Cards.ValueOr(GetSeasonId()); }

int CardMgr::GetAllCardCount() {
    const auto* cards = _season2Cards.Find(GetSeasonId());
    return cards ? int(cards->size()) : 0;
}

std::vector<CardDeckData> CardMgr::GetCurSeasonDecks() { return _season2Decks.ValueOr(GetSeasonId()); }

int CardMgr::GetCurSeasonDeckCount() {
    const auto* decks = _season2Decks.Find(GetSeasonId());
    return decks ? int(decks->size()) : 0;
}

// An unknown deck, or one of another season, gives an entry without cards, so GetDeckCardCount
// answers 0 for it.
CardDeckData CardMgr::GetCurSeasonDeckData(int deckId) {
    if (const auto* decks = _season2Decks.Find(GetSeasonId()))
        for (const CardDeckData& deck : *decks)
            if (deck.Id == deckId) return deck;
    return {};
}

// The index counts from 0 in the order of the set's deck list; anything outside it gives 0 instead
// of a deck.
int CardMgr::GetDeckIdByIndex(int index) {
    const auto* decks = _season2Decks.Find(GetSeasonId());
    if (!decks || index < 0 || index >= int(decks->size())) return 0;
    return decks->at(size_t(index)).Id;
}

int CardMgr::GetDeckCardCount(int deckId) { return int(GetCurSeasonDeckData(deckId).CardIds.size()); }

const std::vector<const CardSetVo*>& CardMgr::GetCurSeasonSets() {
    // Static, so that the reference returned for a season without sets stays valid after the call.
    static const std::vector<const CardSetVo*> kNone;
    const auto* sets = _season2CardSets.Find(GetSeasonId());
    return sets ? *sets : kNone;
}

const CardSetVo* CardMgr::GetCardSetVo() {
    const std::vector<const CardSetVo*>& sets = GetCurSeasonSets();
    if (sets.empty()) return nullptr;
    // Each completed collection moves on to the next set, and the last one then stays: with three
    // sets, CollectTimes 0 gives the first, and 2 or 7 the third. The test for an empty list must
    // come first, because clamp needs an upper bound that is not below the lower.
    return sets.at(size_t(std::clamp(Record().CollectTimes, 0, int(sets.size()) - 1)));
}

const CardVo* CardMgr::GetCardVo(int cardId) { return CardCFG::getVo(cardId); }
const CardDeckVo* CardMgr::GetCardDeckVo(int deckId) { return CardDeckCFG::getVo(deckId); }

// Covers the album's current season only, and gives null for a level with no cards in it.
const std::vector<const CardVo*>* CardMgr::CardsOfLevel(int level) { return _level2Cards.Find(level); }
