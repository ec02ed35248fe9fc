// The rules that both daily sign-in windows share: when a day can be signed, how the cycles of seven and thirty roll
// over, which rewards a day and a box give, and the sign-in itself with its grants. Layout A counts sign-ins; layout B
// counts days in a row and starts the week again after a missed day. Both turn at local midnight.
#pragma once

#include "game/config/RewardConfig.h"

#include <cstdint>
#include <map>
#include <vector>

struct DailySignData;
struct NewDailySignData;
struct DailyBonusVo;

enum class DailySignLayout { A, B };

// The rewards of an open window: days 1 to 7 and the boxes under their thresholds share one map.
struct DailySignTables {
    std::map<int, RewardConfigSet> cfgDic;
    std::vector<int> monthKeyArr; // box thresholds, ascending

    const RewardConfigSet* Find(int key) const;
};

// What one sign-in did.
struct DailySignOutcome {
    bool signedToday = false;  // the weekly count grew
    bool needGetMonth = false; // a box was reached and granted with the day
    bool countedAhead = false; // the day's place in the week was paid by a day signed ahead of the clock: it counts
};

namespace DailySignU {

inline constexpr int kWeekDays = 7;
inline constexpr int kMonthDays = 30;

// A new local day, or one signed while the clock stood ahead of it, which the streaks count now.
bool CanSign(const DailySignData& sign, int64_t now);
// The sign-ins on local days the clock has not reached were made while the clock stood ahead, however many and in
// whatever turns: their gifts stay paid and their days stay signed, but the streaks go back to where they stood
// before the first of them, so that the true days go on from there, and the places of the cycles they took are kept
// as paid: the sign-in that takes one again pays nothing for it, whichever day it falls on. Such a day counts when
// the clock reaches it, and one the clock passes with no launch on it counts then only where the clock at `now` is a
// clock set back (`setBack`: before both of the last two launches), past days signed on their dates. Saves when it
// changes the record. Answers whether it did.
bool SettleDaysAhead(DailySignData& sign, int64_t now, bool setBack);
// The clock has come back past the moment `until` the save had reached before a stretch of launches set back from
// `from` (a clock surely wrong): the sign-ins those launches made are none the player had. Each leaves the streaks, and
// the place it took is kept as paid (its gift, where it paid one, stays paid), so that the true days count as the
// honest road's do; its day stays signed, settled. The days ahead that the stretch took for days signed on their
// dates, standing before the launches that signed them, and that the clock has not reached again, were signed ahead of
// it: they count only when met. Saves when it changes the record. Answers whether it did.
bool SettleDaysSignedBehind(DailySignData& sign, int64_t from, int64_t until);
// Before the tables are built, only when the day can be signed. In memory only: the sign-in saves it.
void RollOver(DailySignData& sign, int64_t now, DailySignLayout layout);
// The row's rewards, without the sign-in's head border while the 24-hour rescue event runs.
RewardConfigSet GetRewardStr(const DailyBonusVo& rewardVo);
DailySignTables BuildTables(const DailySignData& sign, DailySignLayout layout);
// The sign-in of a new day and its only save; false when the day was signed already.
bool RecordTime(DailySignData& sign, int64_t now, DailySignLayout layout);
// Signs the day and grants its reward, and a box when one is reached, in the same frame as the save.
DailySignOutcome SignToday(DailySignData& sign, const DailySignTables& tables, int64_t now, DailySignLayout layout);

}

// The new sign-in: a single run of seven days that turn at 08:00 UTC. A missed day is not lost; the seventh finishes
// the event.
namespace NewDailySignU {

inline constexpr int kDays = 7;

// A new game day, or one signed while the clock stood ahead of it, which the run counts now.
bool CanSign(const NewDailySignData& sign, int64_t now);
// As the daily sign-in's: the days signed ahead of the clock leave the run's count until the clock reaches each, the
// days of the run they took are kept as paid, and a run that such a day finished goes on. Saves when it changes the
// record; answers whether it did.
bool SettleDaysAhead(NewDailySignData& sign, int64_t now, bool setBack);
// As the daily sign-in's: the days of the run that a stretch of launches set back signed leave its count.
bool SettleDaysSignedBehind(NewDailySignData& sign, int64_t from, int64_t until);
// Marks the event finished and saves the events' record.
void Complete();
// The sign-in of a new day and its only save; false when the day was signed already or the seven are done.
bool RecordTime(NewDailySignData& sign, int64_t now);
// The first week's rewards of the daily sign-in, days and boxes alike.
DailySignTables BuildTables();
// Signs the day and grants its whole reward in the same frame as the save; true when a day was signed and paid (a day
// of the run that a day signed ahead of the clock paid counts without paying).
bool SignToday(NewDailySignData& sign, const DailySignTables& tables, int64_t now);

}
