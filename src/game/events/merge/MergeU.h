// What the six merge events share.
#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Lists.h"
#include "game/core/DirectionType.h"
#include "game/core/kinds/ActivityType.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class BaseAlert;
enum class SingleRewardType : int;
struct RewardConfigSet;

namespace MergeU {

constexpr bool IsMergeActivity(ActivityType type) {
    using enum ActivityType;
    return IsAnyOf(type, Merge, Merge2, Merge3, Merge4, Merge5, Merge6);
}

// Whether a board's lessons may start: not once its run has ended, when its player only spends what is left.
bool LessonsMayRun(ActivityType board);
// Whether a board may still sell: its adverts and its packs are for a run that goes on. Once it has ended the player
// only spends what is left, and what was paid before the end is granted all the same.
bool SalesOpen(ActivityType board);

// A bubble's tip, and a box's reward tip, open above their cell; over a cell further than this from the board's
// middle they lean inwards so that they stay on the board, their arrow at their outer end on the cell.
inline constexpr float kBubbleTipLean = 180;
// Up over the middle columns, LeftUp left of -180 (the tip reaching to the right), RightUp right of 180; `xInBoard`
// is the cell's x from the board's middle.
DirectionType BubbleTipDirection(float xInBoard);

// Whether the event's avatar border, valid between two dates, can be had now.
bool IsShowMergeBorder(ActivityType type, std::string_view startTime, std::string_view endTime);

// The reward cells' look of each merge event, and back; None and Normal for what is no merge event.
ActivityType GetMergeTypeBySingleRewardType(SingleRewardType type);
SingleRewardType GetSingleRewardTypeByMergeType(ActivityType type);

// The folder of a merge event's remote content: its kind's name, and "_" and its theme's name while it wears one.
std::string GetMergeFolderName(ActivityType type);
// The event's sprite atlas, named the same way, with "_remote" after it.
std::string GetMergeAtlasName(ActivityType type);
// The text id of the name of a board's pass, by its theme.
std::string GetMergePassTitleId(ActivityType type);

// The merge reward window, in the look of the first of generations 2 to 6 that is not closed (else the plain one),
// showing a set that has been granted. `loadFailed` runs once if the window fails to load or is not up in 10 s;
// `closed` runs once the window is done with the set, or when it never comes.
void ShowFlyRewardMerge(const RewardConfigSet& rewards, int openAnimation, int showBlackBgType,
                        std::string_view titleId, std::string_view descId, Callback<const std::string&> loadFailed,
                        bool usePopSkipBlack, bool fromAutoPopupQueue, Callback<> closed = {});

// Whether any merge event is open.
bool HaveOpeningMerge();
// Whether any merge event is open or finished.
bool IsOnMerge();
// Takes the medical kit, which only a merge board can use, out of a reward while no merge event is on.
void CheckReplaceMergeItem(RewardConfigSet& rewards);
// The first merge event, from generation 1 to 6, that is open; or None.
ActivityType GetCurOpeningMerge();
// The first merge event that is not closed, or None.
ActivityType GetCurOpenMerge();
// The names of what the not-closed merge event whose art is here collects, and of its event, in its theme.
std::string GetCurrentMergeItemName(bool withLocation = true);
std::string GetCurrentMergeThemeName(bool withLocation = true);
// What an ended board says as it shows: that its own event has ended, by its name in its theme, whichever other
// board is also on the device.
std::string EndTipText(ActivityType type);
// The title of an ended board's leftover window: the event's name in its theme.
std::string GetUnclaimRewardTitleStr(ActivityType type);
// The player never had a merge event: a first one that is due opens as generation 2.
bool IsFirstOpenMerge();
inline bool ShouldForceOpenMerge2AsFirst() { return IsFirstOpenMerge(); }
void ForceOpenMerge2(int64_t endTime);
// Opening one gift box item: one weighted pick, beside the entries of weight 0 that always come.
RewardConfigSet GetMergeBoxRewardConfigSet(std::string_view rewardStr);
bool HasBoughtMergeGift(ActivityType type);
// The first board, by generation, that runs (open, its end not passed) and has not bought its discounted pack in this
// run; with `withArt`, only one whose content is here. None when there is none.
ActivityType FirstBoardSellingGift(bool withArt);
void ReportMergeGiftShow(std::string_view place);
void ReportMergeGiftClick(std::string_view place);
// What a bought pack tells the board it was sold for: the merge gift's report, the pass unlocked, the gift recorded.
// Several boards run at once, so the board comes with the sale. A sale that names none (None) goes where one would be
// sold now: its gift to the first board still selling it, its pass to the first open board with a pass.
void ReportMergeGiftBuySuccess(ActivityType board = ActivityType::None);
// The board whose pass a sale for `board` unlocks: that board when it has a pass, none when it has not.
ActivityType PassBoardOfSale(ActivityType board);
void UnlockMergePass(ActivityType board = ActivityType::None);
void RecordMergeGiftPurchase(ActivityType board = ActivityType::None);
std::string GetMerge6AtlasName();
// The names of a board's endless and vertical gift chains, as their windows say them.
std::string GetEndlessGiftsName(ActivityType board);
std::string GetVerticalEndlessGiftsName(ActivityType board);
// The title of the window that shows what a board's box gave, by the board's theme; empty for a board without one.
std::string GetThemeNameRewardTitle(ActivityType board);
// A farm tutorial's text in the farm's theme: the Halloween and Christmas farms say some of them their own way.
std::string GetMerge3GuideText(std::string_view textId);
// How long the sheep's feeding plays before its guide: longer on the Christmas farm.
float GetMerge3SpineGuideDelayTime();
// The farm's timings and looks by its theme: how long the shears cut before the wool falls, when the wool's glow
// restarts, when the woolly sheep's glow comes up, the size a shorn wool item starts at, and the tip for food tapped
// while the sheep is woolly.
float GetMerge3ClickWoolDelayTime();
float GetMerge3ClickWoolLightDelayTime();
float GetMerge3FrontBackLightShowDelayTime();
float GetMerge3WoolItemGenScale();
std::string_view GetMerge3ClickFoodTipId();
// A farm sound in the farm's theme. The Christmas sheep's wool sound comes a moment later, on the window that asks
// for it, and not at all once that window is gone.
void PlayMerge3Audio(std::string_view path, BaseAlert* host);
// The name of the event's current theme, as its texts say it.
std::string GetMergeThemeName(ActivityType type);
std::string GetMergeThemeName(ActivityType type, ActivityTheme theme, bool withLocation);
// The icon of an event's merge item, in the folder of event icons.
std::string GetMergeItemIcon(ActivityType type);
std::string GetMergeItemIconByTheme(ActivityType type, ActivityTheme theme);
std::string GetMerge6GeneratorName(int itemId);
// The name of what a merge event collects in levels.
std::string GetMergeItemName(ActivityType type, ActivityTheme theme, bool withLocation);

// A short notice over a board: the text `textId`, rising from the middle of the screen; nothing without a UI.
void ShowBoardTip(std::string_view textId);
// The same with the amount that the code knows in the text's placeholder.
void ShowBoardTip(std::string_view textId, int amount);
// Logs each item of a saved board ("id_..." cells joined by "|") that the board's item table no longer knows, as
// "<table>.getVo(<id>) == null": its cell comes out empty.
void LogItemsWithoutRow(std::string_view cells, std::string_view table, bool (*hasRow)(int id));
// Whether a prize of the farm or the door board, whose row pays `reward`, may be given: one that cannot be read never,
// a card pack only while the album shows and its season runs.
bool PrizeUsable(std::string_view reward);

// What a board's run pays once, noted with the run by its part in the frame that pays it: a copy of the save on the
// account's other device that pays the same one apart is paid once when the two copies meet. A stage's reward goes by
// its stage, the top item's by kTopItemPart.
inline constexpr int kTopItemPart = 1000;
// The booster of the boxes that the run's items never spent fill at its end.
inline constexpr int kBoxesPart = 1001;
void NotePaidOnce(ActivityType board, const RewardConfigSet& paid, int part);
// A reward past the board's last stage, which the run pays again and again: each is numbered in its run after
// kEndlessParts, in turn as this copy reached them since the run began (its opening begins the count), so that two
// copies that went on apart from one copy number theirs alike. Pays it, noted so; one the account's other device paid,
// whose notes came with its copy, pays nothing more.
inline constexpr int kEndlessParts = 2000;
void PayEndless(ActivityType board, const RewardConfigSet& reward);
// Whether a row of the board's run is noted paid (`end` 0: the run its record holds): a row paid on the account's
// other device too, whose notes come with its copy.
bool RowPaid(ActivityType board, int part, int64_t end = 0);
// The pass of the dig and order boards, a free and a paid reward a level, each a row of the board's run after
// kPassParts. A claim notes its row in the frame that pays it, and so does the ended run's end for each row it pays:
// one claimed or paid on the other device counts as claimed here, so that neither a claim here nor this device's end
// pays it again.
inline constexpr int kPassParts = 200'000;
int PassPart(int level, bool isFree);
bool PassRewardPaid(ActivityType board, int level, bool isFree);
// The pass rewards of a board's completed levels not yet claimed, as (row, count), the free one first and the paid one
// once the pass is bought. `counts(level)` gives a level's free and paid counts.
template <typename Record, typename Counts>
std::vector<std::pair<int, int>> UnclaimedPassRewards(const Record& record, int levels, Counts&& counts) {
    std::vector<std::pair<int, int>> rewards;
    for (int level = 1; level <= levels; ++level) {
        if (!record.IsCompletePassLevel(level)) continue;
        const auto [free, paid] = counts(level);
        if (!record.IsClaimPassReward(level, true)) rewards.emplace_back(PassPart(level, true), free);
        if (record.IsUnlockPass && !record.IsClaimPassReward(level, false))
            rewards.emplace_back(PassPart(level, false), paid);
    }
    return rewards;
}
// Noted with the running run; `items` the board's items the reward holds.
void NotePassRewardPaid(ActivityType board, int part, int items, int64_t end = 0);
// The developer's resets of a board's pass: its rows, claimed again, pay again.
void ForgetPassRewardsPaid(ActivityType board);

}
