// The first two merge boards' saved fields side by side, so that one routine serves both: their life from opening to
// closing, and what an ended board leaves to be settled.
#pragma once

#include "game/core/kinds/ActivityType.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct ActivityData;

namespace MergeGen {

struct Fields {
    ActivityType type, endless, vertical, gift;
    std::string_view redPointKey, endlessKey, verticalKey;
    int ActivityData::* showLevel;
    int ActivityData::* multiple;
    bool ActivityData::* bigReward;
    std::string ActivityData::* saveId;
    int ActivityData::* itemNum;
    std::string ActivityData::* showScore;
    int ActivityData::* maxQiPao;
    int ActivityData::* todayOpen;
    int ActivityData::* endlessGiftCount;
    int ActivityData::* giftClaimCount;
    int ActivityData::* giftCount;
    int ActivityData::* totalOpen;
    int ActivityData::* verticalStep;
    // The discounted pack bought in this run; null for the first board, whose own record (MergeData) keeps it.
    int ActivityData::* giftBuyTimes;
};
extern const Fields kGen1;
extern const Fields kGen2;
// Generation 2's for Merge2, generation 1's for anything else.
const Fields& Of(ActivityType type);

// What an ended board still holds, noted by its check and settled when its window closes. In memory only: after a
// restart the next check notes it again from the board, which is cleared only when the event closes.
struct Leftovers {
    int itemNum = 0;
    std::string saveId;
    std::string showScore;
    int boxRewardShowNum = 0; // boxes already granted as a booster and not yet shown
    int passItemNum = 0;      // the digging board's pass shovels never claimed, paid out with the rest
    int64_t end = 0;          // the end of the run they are of, noted with them while the run's record holds it
    // The pass's rewards of passItemNum, each by its row's part with its items: noted paid as they are paid out.
    std::vector<std::pair<int, int>> passRewards;
};
Leftovers& LeftoversOf(ActivityType type);
// What the noted board, stores and unclaimed handbook chains of a board pay, as a reward string; may be empty.
std::string LeftoverRewards(ActivityType type);

// A run of a period the clock has not reached, which a clock set ahead opened, ended by this launch (of a board, or of
// its gift pack or chain, whose next check closes it and opens it again where its window holds): the board's next
// check closes it and settles what it holds at once, with its vertical chain's free cells, without waiting for its
// window (one board a visit would hold back the true runs of the others). Memory only: a game killed before that check
// leaves the run ended, to be settled as any ended run.
void NoteRunEndedAhead(ActivityType type);
template <ActivityType kType>
void RunEndedAhead() {
    NoteRunEndedAhead(kType);
}
// Whether the board's run was so ended; taken once. Its end, and its offers', is then no end the clock passed: they
// are forgotten, so that no later launch before that moment takes the run for one let go early and opens it again.
bool TakeRunEndedAhead(ActivityData& data, std::initializer_list<ActivityType> boardAndOffers);
// The run of the board that the clock stands in again, let go early while the clock stood elsewhere: one let go by a
// clock set past its end, or one that a launch ended as met ahead, its clock set back before the run's true opening
// (its board settled then). It opens again to its own end, which no opening now would give a run forced open as the
// player's first or one as long from its opening. Its end, once its art is on the device.
std::optional<int64_t> RunStoodInAgain(ActivityType type);
// Opens that run again and starts the board's run with `startRun`; the launch that ended it ahead is forgotten then.
// The caller saves.
void OpenRunStoodInAgain(ActivityData& data, ActivityType type, int64_t end, const std::function<void()>& startRun);

// Grants what the board's ended run left (noted by its check, which has closed it): its items, stores and handbook
// chains, the booster of its boxes and its vertical chain's free cells, without a window.
void SettleAtOnce(ActivityType type);

// The board fields of a new or closed run: level 1, no big reward, empty cells and stores, `items` boxes.
void ResetBoard(ActivityData& data, const Fields& g, int items);
// The console's preset board while the event runs: the main chain laid out up to the level below the top.
void FillWithEveryItem(ActivityData& data, const Fields& g);
// A generation as if it had never run: its event and offers closed with its guide state, its board new with `items`
// boxes, its multiplier locked, its gift counts and today's adverts cleared. The caller saves.
void CloseAndClear(ActivityData& data, const Fields& g, int items);
// Forgets that the board bought its discounted pack: in the caller's record for the second board, and in its own
// record, saved here, for the first.
void ForgetGiftPurchase(ActivityData& data, const Fields& g);
// The opening of a run: its offers' red dots cleared, its own set, a fresh board with five boxes, its gift closed.
void StartRun(ActivityData& data, const Fields& g);

// What a run that has just opened adds to its generation's count of runs played: 1, or 0 for a run opened again after
// a clock that went past its end let it go, which was counted when it first opened.
int RunsAdded(ActivityType type);
// Takes runs opened while the clock stood ahead from the generation's count of runs played (gives back so many, for a
// count below none), and saves.
void TakeBackRunsOpenedAhead(ActivityType type, int count);

// Players from before the two boards were told apart once had one board under the other's name: the first check
// of a board whose run ended before the split takes the other's board over, once an install.
bool CopyOtherBoardOnce(ActivityData& data, const Fields& g, std::string_view firstLoginVersion);
inline constexpr int64_t kSplitEnd = 1741334400000; // runs that ended by then may hold the other board

// The look a board wears on a run that opens now, as its calendar gives it; None outside its look windows. A board's
// content is fetched in that look too, so an opening that waits on content asks for it in this look.
ActivityTheme ScheduledTheme(ActivityType type);

// The hooks of the corridor's table.
void CheckMerge();
void CheckMerge2();
void FreshMerge();
void FreshMerge2();

}
