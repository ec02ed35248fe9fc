// Every dated calendar of the shipped content runs two years on from today: the events that open in date windows and
// the profile items on offer for a while; the card album's seasons follow one another without a day between them,
// each with its own cards, decks, sets, packs, star boxes, badges, windows and pictures. A calendar that ends sooner,
// or a season that has nothing to show, leaves its event shut from that day on, whatever the player does; so its end
// is named two years before players meet it. Each look of a holiday holds the holiday's game days in its year.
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

namespace {

constexpr int kYearsAhead = 2;
constexpr int kPackLevels = 5;
constexpr int64_t kSecondMs = 1000;
constexpr int64_t kDayMs = 86'400'000;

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
            // Two that meet at a moment do not: the first listed is the one worn at that moment, and the next from
            // then.
            if (std::get<0>(windows[i]) < std::get<1>(windows[i - 1]))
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

// A moment as the calendars write it.
std::string Written(int64_t stamp) { return DateTime::FromStamp(stamp).ToString("yyyy-MM-dd HH:mm"); }

struct LookWindow {
    const Holidays::KeptHoliday* holiday;
    int64_t start, end;
};

std::vector<LookWindow> HolidayWindows(const ActivityListVo& row) {
    std::vector<LookWindow> windows;
    for (const std::string& window : Strings::Split(row.Theme, '|')) {
        const std::vector<std::string> parts = Strings::Split(window, ',');
        if (parts.size() != 3) continue;
        const Holidays::KeptHoliday* holiday = Holidays::KeptBy(ActivityTheme{Strings::ParseInt(parts[0]).value_or(0)});
        const int64_t start = Stamp(parts[1]), end = Stamp(parts[2]);
        if (holiday && start && end) windows.push_back({holiday, start, end});
    }
    return windows;
}

// The game days of its holiday that a look must hold in the year its window starts: all of them, but those that a
// holiday of fewer days falls on whose look the same event wears that year, which that look takes. So it is in 2029,
// when the lunar new year falls on Shrove Tuesday: carnival's looks hold its Sunday and Monday, and the spring
// festival's the Tuesday. A shorter holiday never takes them all.
Holidays::GameDays DaysToHold(const LookWindow& look, const std::vector<LookWindow>& worn, std::string& takenBy) {
    const int year = DateTime::FromStamp(look.start).Year();
    const Holidays::GameDays days = look.holiday->In(year);
    int first = 0, last = look.holiday->days - 1;
    const auto taken = [&](int day) {
        const int64_t from = days.start + day * kDayMs;
        return std::ranges::any_of(worn, [&](const LookWindow& other) {
            if (other.holiday->days >= look.holiday->days || DateTime::FromStamp(other.start).Year() != year)
                return false;
            const Holidays::GameDays its = other.holiday->In(year);
            if (its.start > from || its.end < from + kDayMs) return false;
            takenBy = other.holiday->name;
            return true;
        });
    };
    while (first < last && taken(first)) ++first;
    while (last > first && taken(last)) --last;
    return Holidays::GameDays{days.start + first * kDayMs, days.start + (last + 1) * kDayMs};
}

// Whether the event's own date windows, for one that opens in them, leave it open over those days.
bool OpenOver(const ActivityListVo& row, Holidays::GameDays days) {
    const std::vector<std::string> codes = Strings::Split(row.StartType, '|');
    if (std::ranges::find(codes, "4") == codes.end()) return true;
    const std::vector<std::string> starts = Strings::Split(row.StartTime, '|'), ends = Strings::Split(row.EndTime, '|');
    for (size_t i = 0; i < std::min(starts.size(), ends.size()); ++i) {
        const int64_t start = Stamp(starts[i]), end = Stamp(ends[i]);
        if (start && end && start <= days.start && end >= days.end) return true;
    }
    return false;
}

// A look of a holiday holds the holiday's whole game days, each from the day turn at 08:00 UTC to the next, as the
// game's daily rules count them; carnival is over once the game day of Ash Wednesday begins; and an event that opens
// in date windows is open over the days its look keeps.
void ExpectHolidayLooks() {
    for (const ActivityListVo& row : ActivityListCFG::Rows()) {
        if (!ActivityMgr::IsActivityTheme(ActivityType{row.Id})) continue;
        const std::vector<LookWindow> worn = HolidayWindows(row);
        for (const LookWindow& look : worn) {
            const Holidays::KeptHoliday& holiday = *look.holiday;
            const int year = DateTime::FromStamp(look.start).Year();
            const DateTime day = holiday.firstDay(year);
            const std::string from = Written(look.start), to = Written(look.end);
            std::string takenBy;
            const Holidays::GameDays days = DaysToHold(look, worn, takenBy);
            if (look.start > days.start || look.end < days.end)
                Fault("the event {0} wears the look {1} from {2} to {3}, and {4} falls on {5}: the look holds its "
                      "game days, from {6} to {7}{8}",
                      ActivityType{row.Id}, holiday.look, from, to, holiday.name, day.ToString("yyyy-MM-dd"),
                      Written(days.start), Written(days.end),
                      takenBy.empty() ? std::string() : Format(", {0} taking the rest", takenBy));
            else if (!OpenOver(row, days))
                Fault("the event {0} is shut over {1} of {2}, from {3} to {4}, which its look {5} keeps: no date "
                      "window of its own holds those days",
                      ActivityType{row.Id}, holiday.name, year, Written(days.start), Written(days.end), holiday.look);
            if (holiday.lentBegins) {
                const int64_t lent = holiday.lentBegins(year).AddHours(TimeU::kTurnHour).Stamp();
                if (look.end > lent)
                    Fault("the event {0} wears the look {1} until {2}, into Lent, whose first game day begins at {3}",
                          ActivityType{row.Id}, holiday.look, to, Written(lent));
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
