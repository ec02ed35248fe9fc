// Which profile items the editor lists, which it shows locked, which it announces with a red point, and in what
// order: from the profile-item table, what the player owns, the story reached and the live events.
#pragma once

#include <string>
#include <vector>

struct ProfileItemsVo;

namespace ProfileItemRules {

// The table's kinds.
inline constexpr int kHead = 1, kBorder = 2, kNameStyle = 3, kBadge = 4;
// How an item not yet owned is offered.
inline constexpr int kFree = 0, kOfStory = 1, kOfEvent = 2, kCardBadge = 3;
// The events whose items the editor knows by number.
inline constexpr int kDailySign = 1, kBattlePass = 6, kRescue24 = 65, kNewDailySign = 76, kWeekGift = 74;

// The decoration scene reached: the current one, or the next once it is all decorated.
int HelpSceneReached();
// Preloading skips the test of the highest scene.
bool IsListed(const ProfileItemsVo& row, int helpSceneId, bool forPreload);
bool IsOwned(const ProfileItemsVo& row);
bool IsHeadBorderActivityOpen(const ProfileItemsVo& row);
// An event's item that can be had now.
bool IsAvailable(const ProfileItemsVo& row);
bool IsLocked(const ProfileItemsVo& row, int helpSceneId);
// A pass item without its ticket, or the week's name style before its seventh day.
bool IsWaitingForItsEvent(const ProfileItemsVo& row);
// The kinds whose new items carry a red point.
bool IsAnnounced(const ProfileItemsVo& row);
// The id that a cell shows: the avatar's, a frame's or a style's resource number, or the badge.
int CellIdOf(const ProfileItemsVo& row);
// What a locked item says when it is tapped.
std::string LockedTip(const ProfileItemsVo& row);
void Sort(std::vector<const ProfileItemsVo*>& heads, std::vector<const ProfileItemsVo*>& borders,
          std::vector<const ProfileItemsVo*>& names, std::vector<const ProfileItemsVo*>& badges);

struct Asset {
    std::string path;
    bool isTemplate = false;
};
std::vector<Asset> AssetsOf(const ProfileItemsVo& row);

}
