// Every call from the foundation (core, ui, config, player, resources) up into a feature, one hook each (Hook.h). The
// foundation calls a hook where it would have called the feature, so what runs, and in which order, is the same; the
// feature sets it from its own folder with HOOK_SET. A new call upward is a new line here.
#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Ref.h"
#include "engine/core/Value.h"
#include "game/core/Hook.h"

#include <optional>
#include <string>
#include <string_view>

class Node;

// Adverts (ads/): the screen's scale, the window base and the scene changes make room for the banner and pace it.
HOOK(AdHooks, started, bool());       // the adverts' manager is up
HOOK(AdHooks, bannerMayShow, bool()); // a banner may show now
HOOK(AdHooks, sceneChanges, void());  // a scene change begins: the adverts' own checks
HOOK(AdHooks, sceneLeft, void());     // the old scene is left: the banner's check
HOOK(AdHooks, sceneShown, void());    // the new scene is shown: the banner comes back

// Sound (core/sound) keeps quiet over a hidden board, the level's.
HOOK(SoundHooks, boardHidden, bool());

// The language's table has been read (config/language): the features that patch its texts do so.
HOOK(LanguageHooks, tableRead, void());

// The save (player/): its loading, its daily rules and what its grants feed.
HOOK(SaveHooks, loaded, void());                                   // the local save is read and repaired
HOOK(SaveHooks, migrateFrom, void(const std::string& oldVersion)); // the save was written by an older version
HOOK(SaveHooks, devLaunch, void());                                // a development build starts on its save
HOOK(SaveHooks, downloadsReset, void());                           // the downloaded content's marks are wiped
HOOK(SaveHooks, settleAhead, void(int64_t now, bool setBack));     // the records of days the clock has not reached
HOOK(SaveHooks, openedAhead, void(int kind, int count));           // an event's runs opened ahead of the clock
HOOK(SaveHooks, endedBehind, void(int kind));                      // a run a clock set back opened, past its end
HOOK(SaveHooks, settleBehind, void(int64_t from, int64_t until));  // the clock is back past days it stood set back in
HOOK(SaveHooks, newDay, void());                                   // a day begins, after the save's daily counts
HOOK(SaveHooks, payRewards, void(const std::string& rewards));     // rewards set aside for an event are paid
HOOK(SaveHooks, coinsGained, void(int coins));                     // the missions count coins
HOOK(SaveHooks, collectLevelsGained, void(int levels));            // the missions count the collect event's levels
HOOK(SaveHooks, fingerGuideShows, bool(int finger));               // the new friend's guide shows that finger

// One account on two devices (player/CloudCopies.h): a feature's record that the copy of the save not kept changed
// beyond the copy both had in common. Each is given its record as the copy kept holds it, as the other copy holds it
// and as the copy in common was noted, and answers what the copy kept is to hold, or none where that stays as it is.
HOOK(CloudCopyHooks, teamCounts, std::optional<Value>(const Value& kept, const Value& other, const Value& common));
HOOK(CloudCopyHooks, spinCounts, std::optional<Value>(const Value& kept, const Value& other, const Value& common));
HOOK(CloudCopyHooks, albumGains, std::optional<Value>(const Value& kept, const Value& other, const Value& common));
HOOK(CloudCopyHooks, storyGiftClaimed,
     std::optional<Value>(const Value& kept, const Value& other, const Value& common));
// The rewards, as a reward text, of the story's gifts of a day that both copies claimed apart since the copy in common:
// the copy kept holds them already, so what the other copy gained by its claims of them comes off its gains.
HOOK(CloudCopyHooks, storyGiftPaidTwice, std::string(const Value& kept, const Value& other, const Value& common));
// The same of the album's decks that both copies completed apart since the copy in common, and of the two daily
// sign-ins' days that both signed apart.
HOOK(CloudCopyHooks, albumPaidTwice, std::string(const Value& kept, const Value& other, const Value& common));
HOOK(CloudCopyHooks, dailySignPaidTwice, std::string(const Value& kept, const Value& other, const Value& common));
HOOK(CloudCopyHooks, newDailySignPaidTwice, std::string(const Value& kept, const Value& other, const Value& common));

// The level (level/): the scene changes wait for its board and start it; the back key opens its settings.
HOOK(LevelHooks, boardReady, bool());                 // its board is laid out
HOOK(LevelHooks, boardExists, bool());                // its logic exists (a rescue board is ready then)
HOOK(LevelHooks, begins, void());                     // a level begins afresh: its difficulty and its file
HOOK(LevelHooks, rowCountOfNextLevel, int());         // the rows that the chosen level shows, 11 when not at hand
HOOK(LevelHooks, backKey, void());                    // the back key in a level with no window open
HOOK(LevelHooks, fileWriteFailure, std::string());    // why the unfinished level's file could not be written, or ""
HOOK(LevelHooks, damagedCopyKey, std::string_view()); // the save's mark that the level's file was found damaged
HOOK(LevelHooks, fileName, std::string_view());       // the name of the unfinished level's file in an account's folder

// The tutorial (level/tutorial): it follows windows and scenes, and holds the back key while it guides.
HOOK(TutorialHooks, windowOpens, void(std::string_view window));
HOOK(TutorialHooks, windowCloses, void(std::string_view window));
HOOK(TutorialHooks, levelLoads, void());
HOOK(TutorialHooks, sceneLeft, void());
HOOK(TutorialHooks, holdsBackKey, bool());

// The loading screens (launch/) of the scene changes.
HOOK(LoadingHooks, show, void(std::string_view scene, bool fade));
HOOK(LoadingHooks, showLevelEntry, void(std::string_view scene, Callback<bool> entered));
HOOK(LoadingHooks, showRescueEntry, void(std::string_view scene, Callback<> entered));
HOOK(LoadingHooks, hide, void());

// The home screen (home/) across scene changes.
HOOK(HomeHooks, clearPopMask, void());
HOOK(HomeHooks, disable, bool()); // true when it had to, and a frame must pass
HOOK(HomeHooks, closeBottomMenu, void());
HOOK(HomeHooks, ready, bool());

// The story (story/): in its mode the back key is its own.
HOOK(StoryHooks, inStoryMode, bool());

// The account (profile/): the cloud save's refusal offers to sign in.
HOOK(AccountHooks, openSignIn, void());

// The developer's console (debug/) puts its button on windows that ask for it.
HOOK(DebugHooks, openWindowButton, void(std::string_view window, Ref<Node> root));
