/*
 * Answers what the profile editor needs to know about a table row: whether to list it, whether it
 * can be had, whether it is locked, which tip explains the lock, how rows are ordered and which
 * assets they need. Nearly every answer branches first on the row's Type, then on its SubType, and
 * SubId is read according to both: a scene for story heads, an activity for event borders and name
 * styles, a badge for badges. Nothing is cached, so each call reads the current state of the
 * player, the activities and the downloads.
 */
#include "game/profile/ProfileItemRules.h"

#include "engine/core/Strings.h"
#include "game/config/PlayerTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ItemU.h"
#include "game/core/TimeU.h"
#include "game/core/kinds/ActivityType.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/events/card/PlayerCardData.h"
#include "game/events/merge/MergeU.h"
#include "game/events/new_friend/NewFriendExperienceU.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/profile/ProfileItemData.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/shop/WeekGiftMgr.h"
#include "game/story/HelpGameData.h"

#include <algorithm>

namespace ProfileItemRules {

namespace {

bool IsClosed(int activity) { return PlayerData::GetActivityData().IsActivityClosed(ActivityType(activity)); }
bool IsDownloaded() { return GameMgr::isProfileItemDownloaded; }
bool IsWeekGiftDone() { return WeekGiftMgr::IsDayRewardClaimed(7); }

// Empty, or its two dates with now between them.
bool IsInValidTime(const ProfileItemsVo& row) {
    // A row without dates is valid at any time, while one with a single date is treated as out of
    // its time.
    if (row.ValidTime.empty()) return true;
    const std::vector<std::string> dates = Strings::Split(row.ValidTime, ',');
    return dates.size() >= 2 && TimeU::IsInTwoTimeIntervals(dates[0], dates[1]);
}

// A maximum scene below 1 counts as not set, and the playable maximum stands in for it.
int HighestScene() {
    return GameMgr::helpGame_MaxSceneId >= 1 ? GameMgr::helpGame_MaxSceneId : GameMgr::helpGame_MaxCanPlaySceneId();
}

// The scene limit is inclusive here but exclusive in IsLocked. With helpSceneId 5, the head of
// scene 5 is listed yet locked, scene 4 is listed and unlocked, and scene 6 is left out unless
// owned. Preloading skips the HighestScene limit but keeps the other one.
bool IsHeadListed(const ProfileItemsVo& row, int helpSceneId, bool forPreload) {
    if (IsOwned(row) || row.SubType == kFree) return true;
    return row.SubType == kOfStory && IsDownloaded() && row.SubId <= helpSceneId &&
           (forPreload || row.SubId <= HighestScene());
}

bool IsBorderListed(const ProfileItemsVo& row) {
    if (IsOwned(row) || row.SubType == kFree) return true;
    if (row.SubType != kOfEvent || !IsHeadBorderActivityOpen(row) || row.GetDesc.empty()) return false;
    // Dates, when present, settle the matter alone, so the activity cases below serve only rows
    // without them.
    if (!row.ValidTime.empty()) return IsInValidTime(row) && IsDownloaded();
    switch (row.SubId) {
    case kBattlePass: return !IsClosed(kBattlePass) && IsDownloaded();
    case kDailySign:
    case kNewDailySign:
        // Both sign-in ids depend on the state of the rescue activity, not on their own.
        return NewFriendExperienceU::HasRescue24AbTest() &&
               PlayerData::GetActivityData().GetActivityInfo(ActivityType(kRescue24)).State == ActivityInfo::kOpen;
    case int(ActivityType::Merge2): return true;
    default: return false;
    }
}

bool IsNameListed(const ProfileItemsVo& row) {
    if (IsOwned(row) || row.SubType == kFree) return true;
    if (row.SubType != kOfEvent) return false;
    // Comes before the closed check so that a finished week gift keeps its name style listed after
    // the activity closes.
    if (row.SubId == kWeekGift && IsWeekGiftDone() && IsDownloaded()) return true;
    if (IsClosed(row.SubId) || row.GetDesc.empty() || !IsInValidTime(row)) return false;
    return (row.SubId == kBattlePass || row.SubId == kWeekGift) && !IsClosed(row.SubId) && IsDownloaded();
}

// A card badge shows when won or when it is the one being collected now, and both are matched by
// SubId. The test for a positive id keeps a row with SubId 0 from matching when nothing is being
// collected. The other subtypes show only when owned, matched by Id.
bool IsBadgeListed(const ProfileItemsVo& row) {
    if (row.SubType == kCardBadge) {
        CardMgr& cards = *CardMgr::Instance();
        if (!cards.IsBadgeDownloaded()) return false;
        const std::vector<int>& won = PlayerData::GetPlayerCardData().BadgeIdList;
        const int collecting = cards.GetBadgeIdThisCollect();
        return std::ranges::find(won, row.SubId) != won.end() || (collecting > 0 && collecting == row.SubId);
    }
    return row.SubType >= 4 && row.SubType <= 6 && IsOwned(row);
}

// The localised title of the battle pass's current theme.
std::string BattlePassTitle() {
    static constexpr const char* kTitles[] = {"2012035", "2012055", "2012075", "2012004", "2012093",
                                              "2012004", "2012111", "2012004", "2012128", "2012142"};
    // Themes count from 1 and the array from 0: theme 3 reads kTitles[2], "2012075". Theme 0 or 11
    // falls outside and gets "2012004".
    const int theme = int(PlayerData::GetActivityData().GetActivityTheme(ActivityType(kBattlePass)));
    return theme >= 1 && theme <= 10 ? kTitles[theme - 1] : "2012004";
}

// The theme name of the first of two merge events that is not closed.
std::string MergeThemeOf(ActivityType first, ActivityType second) {
    // The second event is taken without checking whether it is open, so a name comes back even
    // when both are closed.
    return MergeU::GetMergeThemeName(!PlayerData::GetActivityData().IsActivityClosed(first) ? first : second);
}

}

// Finishing the decoration of the current scene counts as reaching the next: scene 7 gives 8 once
// finished, 7 before. Passed to IsLocked as helpSceneId, 8 unlocks the head of scene 7.
int HelpSceneReached() {
    const int scene = PlayerData::HelpSceneId();
    return PlayerData::GetHelpGameData().IsCurSceneHadDecoratedFinished(scene) ? scene + 1 : scene;
}

bool IsOwned(const ProfileItemsVo& row) { return PlayerData::GetProfileData().Contains(row.Id); }

bool IsListed(const ProfileItemsVo& row, int helpSceneId, bool forPreload) {
    switch (row.Type) {
    case kHead: return IsHeadListed(row, helpSceneId, forPreload);
    case kBorder: return IsBorderListed(row);
    case kNameStyle: return IsNameListed(row);
    case kBadge: return IsBadgeListed(row);
    default: return false;
    }
}

// One open activity is enough. For MultiActivityIds "12_15" the border counts as open if 12, 15 or
// the row's own SubId is not closed. Parts that are not numbers are skipped.
bool IsHeadBorderActivityOpen(const ProfileItemsVo& row) {
    for (const std::string& part : Strings::Split(row.MultiActivityIds, '_'))
        if (const std::optional<int> activity = Strings::ParseInt(part); activity && !IsClosed(*activity)) return true;
    return !IsClosed(row.SubId);
}

// For the battle pass and the week gift's name style the event's progress decides, whether or not
// the item is in the owned list. Sort uses this to put rows first.
bool IsAvailable(const ProfileItemsVo& row) {
    if (row.SubType == kFree) return true;
    if (row.SubType == kOfEvent) {
        if (row.SubId == kBattlePass) return ActivityMgr::isBpTicketActivated;
        if (row.SubId == kWeekGift && row.Type == kNameStyle) return IsWeekGiftDone();
    }
    return IsOwned(row);
}

// Not the plain opposite of IsAvailable: free rows, heads outside the story and name styles of
// other events are unlocked here even when they are not owned.
bool IsLocked(const ProfileItemsVo& row, int helpSceneId) {
    switch (row.Type) {
    case kHead: return row.SubType == kOfStory && row.SubId >= helpSceneId;
    case kBorder:
        if (row.SubType != kOfEvent) return false;
        return row.SubId == kBattlePass ? !ActivityMgr::isBpTicketActivated : !IsOwned(row);
    case kNameStyle:
        if (row.SubType != kOfEvent) return false;
        if (row.SubId == kWeekGift) return !IsWeekGiftDone();
        return row.SubId == kBattlePass && !ActivityMgr::isBpTicketActivated;
    case kBadge: return !ItemU::HaveBadge(row.SubId);
    default: return false;
    }
}

// Covers only the two events whose progress is tracked here, so an unowned border of another event
// is locked but not waiting.
bool IsWaitingForItsEvent(const ProfileItemsVo& row) {
    if (row.SubType != kOfEvent) return false;
    if (row.SubId == kBattlePass) return !ActivityMgr::isBpTicketActivated;
    return row.Type == kNameStyle && row.SubId == kWeekGift && !IsWeekGiftDone();
}

bool IsAnnounced(const ProfileItemsVo& row) {
    switch (row.Type) {
    case kHead: return row.SubType == kOfStory;
    case kBorder: return row.SubType == kOfEvent && row.SubId == kBattlePass;
    case kNameStyle: return row.SubType == kOfEvent && (row.SubId == kWeekGift || row.SubId == kBattlePass);
    default: return false;
    }
}

// The number differs by type and matches the one AssetsOf builds its paths from: the row id for
// heads, SubId for badges, the resource id for the rest.
int CellIdOf(const ProfileItemsVo& row) {
    switch (row.Type) {
    case kHead: return row.Id;
    case kBadge: return row.SubId;
    default: return RewardU::GetProfileItemResId(row.Id);
    }
}

std::string LockedTip(const ProfileItemsVo& row) {
    const std::string& desc = row.GetDesc;
    // Two steps: the scene number goes into text 1002035, and that result fills the row's own
    // description.
    if (row.Type == kHead && row.SubType == kOfStory)
        return LanguageMgr::GetFormatText(desc, {LanguageMgr::GetFormatText("1002035", row.SubId)});
    if (row.Type == kNameStyle && row.SubType == kOfEvent && row.SubId == kBattlePass)
        return LanguageMgr::GetFormatText(desc, {LanguageMgr::GetText(BattlePassTitle())});
    // Past this line only event borders remain, so the switch can read SubId as an activity.
    if (row.Type != kBorder || row.SubType != kOfEvent) return LanguageMgr::GetText(desc);
    using enum ActivityType;
    switch (row.SubId) {
    case kDailySign:
    case kNewDailySign:
        // The description is wrapped in a string so that both branches of the conditional have the
        // same type.
        return LanguageMgr::GetText(NewFriendExperienceU::HasRescue24AbTest() ? std::string("2004919") : desc);
    // The pass's title goes in as the table has it.
    case kBattlePass: return LanguageMgr::GetFormatText(desc, {LanguageMgr::GetTextWithoutLocation(BattlePassTitle())});
    case int(Merge2):
    case int(Merge5): return LanguageMgr::GetFormatText(desc, {MergeThemeOf(Merge2, Merge5)});
    case int(Merge):
    case int(Merge4): return LanguageMgr::GetFormatText(desc, {MergeThemeOf(Merge, Merge4)});
    case int(Merge6): return LanguageMgr::GetFormatText(desc, {MergeU::GetMergeThemeName(Merge6)});
    default: return LanguageMgr::GetText(desc);
    }
}

// Reorders the callers' pointers in place and leaves the rows themselves alone.
void Sort(std::vector<const ProfileItemsVo*>& heads, std::vector<const ProfileItemsVo*>& borders,
          std::vector<const ProfileItemsVo*>& names, std::vector<const ProfileItemsVo*>& badges) {
    std::ranges::stable_sort(heads, {}, &ProfileItemsVo::Id);
    std::ranges::stable_sort(badges, {}, &ProfileItemsVo::SubId);
    // What can be had comes first.
    const auto availableFirst = [](const ProfileItemsVo* a, const ProfileItemsVo* b) {
        const bool ha = IsAvailable(*a), hb = IsAvailable(*b);
        // Ids break ties within each group: with 4 and 5 available and 3 not, the order is 4, 5,
        // 3.
        return ha != hb ? ha : a->Id < b->Id;
    };
    std::ranges::stable_sort(borders, availableFirst);
    std::ranges::stable_sort(names, availableFirst);
}

std::vector<Asset> AssetsOf(const ProfileItemsVo& row) {
    switch (row.Type) {
    case kHead: return {{ResU::GetHeadIconPath(row.Id)}};
    case kBorder: return {{ResU::GetHeadBorderPath(RewardU::GetProfileItemResId(row.Id)), true}};
    case kNameStyle: return {{ResU::GetNameStylePath(RewardU::GetProfileItemResId(row.Id)), true}};
    case kBadge: {
        std::vector<Asset> assets;
        // Each path is a copy taken from the list, so it can be moved into the result. Empty paths
        // are dropped, which leaves a badge with anything from no assets to three.
        for (std::string path : {ItemU::GetBadgeIconPath(row.SubId), ItemU::GetBadgeIconMaskPath(row.SubId),
                                 ItemU::GetBadgeSelectFramePath(row.SubId)})
            if (!path.empty()) assets.push_back({std::move(path)});
        return assets;
    }
    default: return {};
    }
}

}
