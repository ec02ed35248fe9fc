// The names the boards give their gift chains, by board and theme: the endless chain's, the vertical chain's, and the
// titles of the windows that hand out what each left unclaimed. A board without its own name says nothing.
#include "game/events/merge/offers/ChainTitles.h"
#include "game/config/language/LanguageMgr.h"
#include "game/events/merge/MergeU.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

namespace {

struct Titles {
    ActivityType board;
    ActivityTheme theme; // None: every other theme of the board
    std::string_view endless, vertical, unclaimedEndless, unclaimedVertical;
    std::string_view rewards; // the title of the window that shows what a board's box gave
};

using enum ActivityTheme;
constexpr Titles kTitles[] = {
    {ActivityType::Merge2, None, "2011005", "2011001", "", "", ""},
    {ActivityType::Merge3, Halloween, "2018364", "2018362", "2018365", "2018363", "2018361"},
    {ActivityType::Merge3, Christmas, "2018402", "2018400", "2018403", "2018401", "2018399"},
    {ActivityType::Merge3, None, "2018197", "2018200", "2018372", "2018201", "2018199"},
    {ActivityType::Merge4, ThanksgivingDay, "2018380", "2018378", "2018381", "2018379", "2018382"},
    {ActivityType::Merge4, Anniversary, "2011010", "2011010", "2011011", "2011011", "2018147"},
    {ActivityType::Merge4, None, "2018230", "2018228", "2018263", "2018229", "2018222"},
    {ActivityType::Merge5, SummerCamp, "", "", "2018318", "", "2018314"},
    {ActivityType::Merge5, None, "", "", "2018264", "", "2018262"},
    {ActivityType::Merge6, Dessert, "2018331", "2018332", "2018333", "2018334", ""},
    {ActivityType::Merge6, None, "2018287", "2018288", "2018289", "2018290", ""},
};

const Titles* Of(ActivityType board) {
    const ActivityTheme theme = PlayerData::GetActivityData().GetActivityTheme(board);
    for (const Titles& row : kTitles)
        if (row.board == board && (row.theme == theme || row.theme == None)) return &row;
    return nullptr;
}

std::string Text(ActivityType board, std::string_view Titles::* which) {
    const Titles* row = Of(board);
    return row && !(row->*which).empty() ? LanguageMgr::GetText(std::string(row->*which)) : std::string();
}

}

std::string MergeU::GetEndlessGiftsName(ActivityType board) { return Text(board, &Titles::endless); }
std::string MergeU::GetVerticalEndlessGiftsName(ActivityType board) { return Text(board, &Titles::vertical); }
std::string MergeU::GetThemeNameRewardTitle(ActivityType board) { return Text(board, &Titles::rewards); }
std::string ChainTitles::UnclaimedEndless(ActivityType board) { return Text(board, &Titles::unclaimedEndless); }
std::string ChainTitles::UnclaimedVertical(ActivityType board) { return Text(board, &Titles::unclaimedVertical); }
std::string_view ChainTitles::UnclaimedEndlessId(ActivityType board) {
    const Titles* row = Of(board);
    return row ? row->unclaimedEndless : std::string_view();
}
std::string_view ChainTitles::UnclaimedVerticalId(ActivityType board) {
    const Titles* row = Of(board);
    return row ? row->unclaimedVertical : std::string_view();
}
