// Every dated calendar of the shipped content runs to kCalendarsRunTo: the events that open in date windows and the
// profile items on offer for a while; the card album's seasons follow one another without a day between them. A
// calendar that ends sooner leaves its event shut from that day on, whatever the player does.
#include "lab/ContentCheck.h"

#include "engine/core/Fault.h"
#include "engine/core/Strings.h"
#include "game/config/HomeTables.h"
#include "game/config/PlayerTables.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityType.h"

#include <algorithm>

namespace {

constexpr std::string_view kCalendarsRunTo = "2029-01-01 00:00:00";
// The album has cards for two seasons only, so its calendar stops with them until the next seasons are drawn; no
// season may end sooner, nor leave a day between two of them.
constexpr std::string_view kAlbumDrawnTo = "2026-06-21 07:59:59";
constexpr int64_t kSecondMs = 1000;

int64_t Stamp(std::string_view text) { return TimeU::ParseUtcStamp(Strings::Trim(text)).value_or(0); }

void ExpectDateWindows(const ActivityListVo& row, int64_t runTo) {
    const std::vector<std::string> codes = Strings::Split(row.StartType, '|');
    if (std::ranges::find(codes, "4") == codes.end()) return;
    int64_t last = 0;
    for (const std::string& end : Strings::Split(row.EndTime, '|')) last = std::max(last, Stamp(end));
    if (last < runTo)
        Fault("the event {0}'s date windows end on {1}, so it is shut after that", ActivityType{row.Id},
              row.EndTime.empty() ? std::string("(none)") : Strings::Split(row.EndTime, '|').back());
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
    }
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

}

CONTENT_CHECK(Calendars) {
    const int64_t runTo = Stamp(kCalendarsRunTo);
    for (const ActivityListVo& row : ActivityListCFG::Rows()) ExpectDateWindows(row, runTo);
    ExpectCardSeasons(Stamp(kAlbumDrawnTo));
    ExpectProfileItems(runTo);
}
