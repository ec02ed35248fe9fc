// Every dated calendar of the shipped content runs two years on from today: the events that open in date windows and
// the profile items on offer for a while; the card album's seasons follow one another without a day between them,
// each with its own cards, decks, sets, packs, star boxes, badges, windows and pictures. A calendar that ends sooner,
// or a season that has nothing to show, leaves its event shut from that day on, whatever the player does; so its end
// is named two years before players meet it. Each look of a holiday falls on the holiday's own date in its year.
#include "lab/ContentCheck.h"
#include "lab/Holidays.h"

#include "engine/core/DateTime.h"
#include "engine/core/Fault.h"
#include "engine/core/Format.h"
#include "engine/core/Lists.h"
#include "engine/core/Strings.h"
#include "game/config/CardTables.h"
#include "game/config/HomeTables.h"
#include "game/config/PlayerTables.h"
#include "game/core/TimeU.h"
#include "game/core/kinds/ActivityType.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/DeckAlert.h"
#include "game/resources/ResU.h"
#include "game/resources/download/ActivityContent.h"

#include <algorithm>
#include <chrono>
#include <map>

namespace {

constexpr int kYearsAhead = 2;
constexpr int kPackLevels = 5;
constexpr int64_t kSecondMs = 1000;
constexpr int64_t kDayMs = 86'400'000;
// The game's days turn at 08:00 UTC.
constexpr int64_t kDayTurnMs = 8 * 3'600'000;

int64_t Stamp(std::string_view text) { return TimeU::ParseUtcStamp(Strings::Trim(text)).value_or(0); }

// Two years from today: from the day on the wall's clock, or the game's when a run is dated later.
int64_t RunTo() {
    const int64_t wall =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    const DateTime today = DateTime::FromStamp(std::max(wall, TimeU::Now())).Date();
    const bool leapDay = today.Month() == 2 && today.Day() == 29;
    return DateTime(today.Year() + kYearsAhead, today.Month(), leapDay ? 28 : today.Day()).AddDays(leapDay).Stamp();
}

void ExpectDateWindows(const ActivityListVo& row, int64_t runTo) {
    const std::vector<std::string> codes = Strings::Split(row.StartType, '|');
    if (std::ranges::find(codes, "4") == codes.end()) return;
    int64_t last = 0;
    for (const std::string& end : Strings::Split(row.EndTime, '|')) last = std::max(last, Stamp(end));
    if (last < runTo)
        Fault("the event {0}'s date windows end on {1}, so it is shut after that: list them until {2} at least "
              "(two years on from the day of the check, the game's day when it is later)",
              ActivityType{row.Id},
              row.EndTime.empty() ? std::string("(none)") : Strings::Split(row.EndTime, '|').back(),
              DateTime::FromStamp(runTo).ToString("yyyy-MM-dd"));
}

// What a season needs before the album can run in it: a player who reaches the album's level on any day of the
// season finds its set, every card of its decks, a pack of each level, the boxes its set names, its badges, and the
// windows and pictures that its download brings.
void ExpectSeasonContent(int season) {
    std::vector<const CardSetVo*> sets;
    for (const CardSetVo& set : CardSetCFG::Rows())
        if (set.SeasonId == season) sets.push_back(&set);
    if (sets.empty()) return Fault("the card album's season {0} has no set", season);
    for (const std::string& piece : Strings::Split(sets.front()->CardDeckIds, '_')) {
        const CardDeckVo* deck = CardDeckCFG::getVo(Strings::ParseInt(piece).value_or(0));
        if (!deck || deck->SeasonId != season) {
            Fault("the card album's season {0} names the deck {1}, which is not one of its own", season, piece);
            continue;
        }
        // The album's row and the deck window show a deck's reward on a banner that only some items have.
        for (const std::string* reward : {&deck->FirstStageRewards, &deck->SecondStageRewards}) {
            std::string banner;
            // Read as written: a card pack would be read as its stand-in while the album is hidden.
            const int item = Strings::ParseInt(Strings::Split(*reward, '_').front()).value_or(0);
            if (!CardDeckReward::TryGetItemWithBannerSpriteName(item, banner))
                Fault("the card album's deck {0} gives {1}, which its reward banner cannot show", deck->Id, *reward);
        }
        if (!ResU::Exists(Format("Assets/Res/Textures/NotAtlas/Card_remote/Season_{0}/DeckTheme/{1}", season,
                                 deck->ThemeIconPath)))
            Fault("the card album's season {0} has no picture of the deck {1}", season, deck->Id);
        for (const std::string& cardId : Strings::Split(deck->CardIds, '_')) {
            const CardVo* card = CardCFG::getVo(Strings::ParseInt(cardId).value_or(0));
            if (!card || card->SeasonId != season || card->BelongDeckId != deck->Id)
                Fault("the card album's deck {0} names the card {1}, which is not one of its own", deck->Id, cardId);
            else if (!ResU::Exists(Format("Assets/Res/Textures/NotAtlas/Card_remote/Season_{0}/CardFront_detail/{1}",
                                          season, card->CardFrontDetailPath)))
                Fault("the card album's card {0} has no face", card->Id);
        }
    }
    for (int level = 1; level <= kPackLevels; ++level)
        if (std::ranges::none_of(CardPackCFG::Rows(), [&](const CardPackVo& pack) {
                return pack.SeasonId == season && pack.Level == level;
            }))
            Fault("the card album's season {0} has no pack of level {1}", season, level);
    for (const CardSetVo* set : sets) {
        if (set->BadgeId >= 1 && !BadgeCFG::getVo(set->BadgeId))
            Fault("the card album's set {0} gives the badge {1}, which has no row", set->Id, set->BadgeId);
        for (const std::string& box : Strings::Split(set->ExchangeBoxIds, '_'))
            if (const CardRewardBoxVo* row = CardRewardBoxCFG::getVo(Strings::ParseInt(box).value_or(0));
                !row || row->SeasonId != season)
                Fault("the card album's set {0} offers the star box {1}, which is not one of its season", set->Id, box);
    }
    for (const char* window : {"Main", "CardStartNotifyAlert", "CardEndNotifyAlert", "DeckAlert"})
        if (!ResU::Exists(Format("Assets/Res/Prefabs_remote/UI/Card/Season_{0}/{1}", season, window)))
            Fault("the card album's season {0} has no window {1}", season, window);
}

void ExpectCardSeasons(int64_t runTo) {
    struct Season {
        std::string name;
        int64_t start, end;
    };
    std::vector<Season> seasons;
    const ParameterVo* setting = ParameterCFG::getVo("CardOpenInfo");
    for (const std::string& entry : Strings::Split(setting ? setting->Value : std::string(), '|')) {
        const std::vector<std::string> parts = Strings::Split(entry, ',');
        const std::vector<std::string> first = Strings::Split(parts.front(), '_');
        const std::vector<std::string> second = Strings::Split(parts.back(), '_');
        if (parts.size() != 2 || first.size() < 3 || second.size() < 3) {
            Fault("the album's season \"{0}\" cannot be read", entry);
            continue;
        }
        seasons.push_back({first[1], Stamp(first[2]), Stamp(second[2])});
        ExpectSeasonContent(Strings::ParseInt(first[1]).value_or(0));
    }
    if (!ParameterCFG::getVo("CardOpenLevel")) Fault("the card album names no level to open at");
    std::ranges::sort(seasons, {}, &Season::start);
    for (size_t i = 1; i < seasons.size(); ++i)
        if (seasons[i].start > seasons[i - 1].end + kSecondMs)
            Fault("the card album is shut between its seasons {0} and {1}", seasons[i - 1].name, seasons[i].name);
    if (seasons.empty() || seasons.back().end < runTo)
        Fault("the card album's last season ends on {0}",
              seasons.empty() ? std::string("(none)") : TimeU::UtcStampText(seasons.back().end));
}

void ExpectProfileItems(int64_t runTo) {
    for (const ProfileItemsVo& row : ProfileItemsCFG::Rows()) {
        const std::vector<std::string> window = Strings::Split(row.ValidTime, ',');
        if (window.size() == 2 && Stamp(window[1]) < runTo)
            Fault("the profile item {0} is on offer only until {1}", row.Id, window[1]);
    }
}

// Every look that a themed event's content wears is on its row's calendar in each year from this one until the
// calendars end, and only those, a retired look never; one event's looks never overlap, as it wears one at a time.
void ExpectThemes(int64_t runTo) {
    const int firstYear = DateTime::FromStamp(TimeU::Now()).Year(), lastYear = DateTime::FromStamp(runTo - 1).Year();
    for (const ActivityContent& content : ActivityContent::All()) {
        if (!ActivityMgr::IsActivityTheme(content.type)) continue;
        const ActivityListVo* row = ActivityListCFG::getVo(int(content.type));
        if (!row) continue;
        std::vector<std::tuple<int64_t, int64_t, int>> windows;
        for (const std::string& window : Strings::Split(row->Theme, '|')) {
            const std::vector<std::string> parts = Strings::Split(window, ',');
            const int theme = parts.size() == 3 ? Strings::ParseInt(parts[0]).value_or(-1) : -1;
            if (theme < 0 || !Stamp(parts[1]) || !Stamp(parts[2])) {
                if (!window.empty()) Fault("the event {0}'s theme window \"{1}\" cannot be read", content.type, window);
                continue;
            }
            if (!Lists::Contains(content.themes, ActivityTheme{theme}))
                Fault("the event {0} is given the look {1} on {2}, which its content does not wear", content.type,
                      ActivityTheme{theme}, parts[1]);
            else if (content.IsRetired(ActivityTheme{theme}))
                Fault("the event {0} is given the look {1} on {2}, which it no longer runs in: its check closes such "
                      "a run at once, and a player's board starts afresh at every visit",
                      content.type, ActivityTheme{theme}, parts[1]);
            windows.emplace_back(Stamp(parts[1]), Stamp(parts[2]), theme);
        }
        std::ranges::sort(windows);
        for (size_t i = 1; i < windows.size(); ++i)
            if (std::get<0>(windows[i]) <= std::get<1>(windows[i - 1]))
                Fault("the event {0}'s looks {1} and {2} overlap", content.type,
                      ActivityTheme{std::get<2>(windows[i - 1])}, ActivityTheme{std::get<2>(windows[i])});
        for (const ActivityTheme theme : content.themes) {
            if (theme == ActivityTheme::None || content.IsRetired(theme)) continue;
            for (int year = firstYear; year <= lastYear; ++year) {
                const bool shown = std::ranges::any_of(windows, [&](const auto& window) {
                    return std::get<2>(window) == int(theme) && DateTime::FromStamp(std::get<0>(window)).Year() == year;
                });
                if (!shown) Fault("the event {0}'s look {1} is on no date of {2}", content.type, theme, year);
            }
        }
    }
}

// The holiday a look keeps, worked out for the year of its window: its first day and how many days it lasts, and for
// carnival the start of Lent, before which it ends.
struct Holiday {
    std::string_view name;
    DateTime (*day)(int year);
    int days = 1;
    DateTime (*lentBegins)(int year) = nullptr;
};

const std::map<ActivityTheme, Holiday>& HolidaysOfLooks() {
    using enum ActivityTheme;
    static const std::map<ActivityTheme, Holiday> holidays = {
        {Halloween, {"Halloween", [](int year) { return DateTime(year, 10, 31); }}},
        {ThanksgivingDay, {"Thanksgiving", &Holidays::Thanksgiving}},
        {Christmas, {"Christmas", [](int year) { return DateTime(year, 12, 25); }}},
        {BlackFriday, {"Black Friday", [](int year) { return Holidays::Thanksgiving(year).AddDays(1); }}},
        {ValentineDay, {"Valentine's Day", [](int year) { return DateTime(year, 2, 14); }}},
        {Carnival,
         {"carnival, from its Sunday to Shrove Tuesday,",
          [](int year) { return Holidays::AshWednesday(year).AddDays(-3); }, 3, &Holidays::AshWednesday}},
        {Easter, {"Easter Sunday", &Holidays::Easter}},
        {MotherDay, {"Mother's Day", &Holidays::MothersDay}},
        {Spring, {"the lunar new year", &Holidays::LunarNewYear}},
    };
    return holidays;
}

// A look of a holiday runs over some of the holiday's days, and carnival is over by the first game day of Lent.
void ExpectHolidayLooks() {
    for (const ActivityListVo& row : ActivityListCFG::Rows()) {
        if (!ActivityMgr::IsActivityTheme(ActivityType{row.Id})) continue;
        for (const std::string& window : Strings::Split(row.Theme, '|')) {
            const std::vector<std::string> parts = Strings::Split(window, ',');
            if (parts.size() != 3) continue;
            const auto holiday = HolidaysOfLooks().find(ActivityTheme{Strings::ParseInt(parts[0]).value_or(0)});
            const int64_t start = Stamp(parts[1]), end = Stamp(parts[2]);
            if (holiday == HolidaysOfLooks().end() || !start || !end) continue;
            const DateTime day = holiday->second.day(DateTime::FromStamp(start).Year());
            if (start >= day.Stamp() + holiday->second.days * kDayMs || end <= day.Stamp())
                Fault("the event {0} wears the look {1} from {2} to {3}, and {4} falls on {5}", ActivityType{row.Id},
                      holiday->first, parts[1], parts[2], holiday->second.name, TimeU::UtcStampText(day.Stamp()));
            if (const auto lent = holiday->second.lentBegins) {
                const DateTime ashWednesday = lent(DateTime::FromStamp(start).Year());
                if (end > ashWednesday.Stamp() + kDayTurnMs)
                    Fault("the event {0} wears the look {1} until {2}, into Lent, which begins on {3}",
                          ActivityType{row.Id}, holiday->first, parts[2], TimeU::UtcStampText(ashWednesday.Stamp()));
            }
        }
    }
}

}

CONTENT_CHECK(Calendars) {
    const int64_t runTo = RunTo();
    for (const ActivityListVo& row : ActivityListCFG::Rows()) ExpectDateWindows(row, runTo);
    ExpectCardSeasons(runTo);
    ExpectProfileItems(runTo);
    ExpectThemes(runTo);
    ExpectHolidayLooks();
}
