// One automatic pop-up of the home screen, and the list of kinds that the queue builds at each home visit.
//
// A feature adds its own kind from its own folder, with a file that registers a maker at the kind's place in the
// creation order, and a row of the AutoPopupAlert table:
//
//     POPUP_ENTRY(PlaceOf(PopupEntryType::Milestone), MakeMilestoneEntry);
//
// A kind that no file registers is never due.
#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Enum.h"
#include "game/core/kinds/ActivityType.h"

#include "game/ui/windows/BaseAlert.h"

#include <memory>
#include <optional>
#include <string>

class BaseAlert;
class MainScene;
class ResQueue;
struct ActivityListVo;

// The key of the AutoPopupAlert table. There is no 0: it stands for none.
ENUM(PopupEntryType, None, HelpGameGuide = 1, ReturnReward, MailRewards, LevelPassFinish, BoosterPick, Rescue24,
     CardReissue, Mission1Main, Mission2Main, OneOneOneRewards, CollectActivityFlyReward, CollectActivityLvUp,
     BattlePassPaidRewards, MysteriousPalaceRewards, BalloonDogRewards, BattlePassActivityItems, MergeEndlessRewards,
     MergeActivity, CoinChallengeRewards, ActivityJumpItem, BattlePassLevelMax, LevelCupEnd, LevelHamburgerCupEnd,
     CardEnd, CardStart, SuperColorActived, EditNameGuide, TeamGuide, ShopSpinGuide, BattlePassGuide, Rescue24Guide,
     LadderGuide, ActivityPopup, AutoEnterHelpMode, DecrateAllGuide, TeamTreasureEnd, CardGift, WeekGiftEnd,
     WeekGiftStart, TeamBattleEnd, NewDailySignStart, GameStartAfterWin, LadderUpgrade, Milestone, BattlePassBuy,
     TeamTournamentEnd, TeamTournamentUpgrade, SuperColorLossOffer);

struct AutoPopupEntry {
    PopupEntryType entryType = PopupEntryType::None;
    ActivityType entryId = ActivityType::None; // the live event of an ActivityPopup entry
    int checkOrder = 0;
    int displayOrder = 0;
    bool isMandatory = false;      // checked first, and never held back by the limit
    bool skipPreCheck = false;     // never checked, so only a mark it was made with shows it
    bool needForbidClick = false;  // blocks home clicks while it is marked and still ahead
    bool isLimitedByPopNum = true; // held back once the visit's limit is reached
    bool incrementsPopNum = true;  // a mark counts towards the limit
    bool needBlack = false;        // opens over a black mask, which a closing queued window may leave up for it
    bool isMarked = false;         // due, and shown when the walk reaches it
    bool wasShown = false;         // this visit's walk has shown it
    // An owed reward that waits for its event's content: content that comes during the walk makes it due at its
    // turn, so its check is asked again there when it was not marked.
    bool checkedAgainAtItsTurn = false;
    // How the development log names its window as it opens; empty names the kind.
    std::string logName;
    // Evaluates the condition into isMarked, and answers it.
    Query<bool> checkAndMark;
    // True when a window, guide or presentation is on its way.
    Query<bool> show;
    // True when it started a load. May be empty.
    Query<bool> preLoad;

    std::string Name() const;
    std::string LogName() const { return logName.empty() ? Name() : logName; }
};

using PopupEntryPtr = std::shared_ptr<AutoPopupEntry>;

namespace PopupEntries {

// Makes the entries of one kind and hands each to MainScene::AddEntry.
using Maker = void (*)(MainScene& scene);

// Makers run in ascending place; the place of a kind is its position in the home screen's creation order.
bool Add(int place, Maker maker);
void MakeAll(MainScene& scene);

// The creation position of a kind, from 1; the live events' pop-ups share the place before ActivityJumpItem.
int PlaceOf(PopupEntryType type);

PopupEntryPtr New(PopupEntryType type, bool needBlack);
// One of an entry's own functions: bound to the entry, which the scene's lists own, and handed the entry itself.
template <class F>
Query<bool> OfEntry(const PopupEntryPtr& e, F function) {
    return {std::weak_ptr<AutoPopupEntry>(e), [self = e.get(), function] { return function(*self); }};
}
// A condition that is one of the scene's checks: its answer becomes the mark.
Query<bool> MarkedBy(const PopupEntryPtr& e, MainScene& scene, bool (MainScene::*check)() const);
// A condition that is a test of the feature's own: its answer becomes the mark.
Query<bool> MarkedWhen(const PopupEntryPtr& e, bool (*due)());

}

// A live event's own start or notice window, opened through the ActivityPopup entry of its row of
// ActivityMgr::popupActivityList. An event registers it from its folder:
//
//     ACTIVITY_POPUP(ActivityType::Spin, {&CheckSpin, &OpenSpin, &PreLoadSpin});
struct ActivityPopupKind {
    // Whether it is due in this visit.
    bool (*check)(MainScene& scene) = nullptr;
    // Opens its window; true when one was asked for. `usePopSkipBlack` hands it the mask that the queue kept.
    bool (*run)(MainScene& scene, const ActivityListVo& row, bool usePopSkipBlack) = nullptr;
    // Starts loading what it will need; true when it is to be shown.
    bool (*preLoad)(MainScene& scene, const ActivityListVo& row) = nullptr;
};

// The usual form of such a pop-up: one window, its assets queued first, opened over the queue's mask, counted once it
// has opened. A kind's run step hands one to MainScene::ShowActivityWindow:
//
//     return scene.ShowActivityWindow(row, {.label = "Alert_OneOnOne", .key = OneOnOneAlert::kKey,
//                                           .preLoad = &OneOnOneAlert::PreLoad}, usePopSkipBlack);
struct ActivityPopupWindow {
    // Logged in development builds as the pop-up opens; empty logs nothing.
    std::string_view label;
    std::string key;
    // Fills the queue that the window waits for; without one the window takes no queue.
    void (*preLoad)(ResQueue& queue) = nullptr;
    int openAnimation = 1;
    // Sets the window up once it has opened.
    void (*setUp)(Ref<BaseAlert> window) = nullptr;
    // The event whose pop-up it counts as; None for the row's own.
    ActivityType countAs = ActivityType::None;
    std::optional<UIOrder> uiOrder;
};

namespace ActivityPopups {

bool Add(ActivityType type, ActivityPopupKind kind);
// Null for an event that does not announce itself.
const ActivityPopupKind* Of(ActivityType type);
// An event that never announces itself in the queue's event entry says so from its folder (it may have an entry of
// its own, or a window that another entry opens); every other kind registers its condition.
bool MarkSilent(ActivityType type);
bool IsSilent(ActivityType type);

}

#define ACTIVITY_POPUP(type, ...)                                                                                      \
    [[maybe_unused]] static const bool POPUP_ENTRY_JOIN(activityPopupIsListed, __COUNTER__) =                          \
        ActivityPopups::Add(type, __VA_ARGS__)

#define ACTIVITY_NO_POPUP(type)                                                                                        \
    [[maybe_unused]] static const bool POPUP_ENTRY_JOIN(activityPopupIsSilent, __COUNTER__) =                          \
        ActivityPopups::MarkSilent(type)

#define POPUP_ENTRY_JOIN2(a, b) a##b
#define POPUP_ENTRY_JOIN(a, b) POPUP_ENTRY_JOIN2(a, b)
#define POPUP_ENTRY(place, maker)                                                                                      \
    [[maybe_unused]] static const bool POPUP_ENTRY_JOIN(popupEntryIsListed, __COUNTER__) =                             \
        PopupEntries::Add(place, maker)
