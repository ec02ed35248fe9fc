// The vertical gift chain in the game: what its closed board still owes, handed out with the board's leftovers, and
// its button and pop-up at home.
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/MergeU.h"
#include "game/events/merge/offers/ChainButton.h"
#include "game/events/merge/offers/ChainTitles.h"
#include "game/events/merge/offers/VerticalChain.h"
#include "game/events/merge/offers/VerticalGiftAlert.h"
#include "game/home/MainScene.h"
#include "game/home/PopupEntry.h"
#include "game/home/activity/ActivityEntries.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"

namespace {

// The title of the window that hands out the free cells left, by board and theme.
std::string LeftoverTitleId(ActivityType board) {
    using enum ActivityTheme;
    const ActivityTheme theme = PlayerData::GetActivityData().GetActivityTheme(board);
    switch (board) {
    case ActivityType::Merge2:
        if (theme == Christmas) return "2011015";
        if (theme == Anniversary) return "2011011";
        if (theme == SummerCamp) return "2011013";
        return "2011006";
    case ActivityType::Merge5: return theme == SummerCamp ? "2018316" : "2018265";
    case ActivityType::Merge: return "2011006";
    default: {
        // Boards 3, 4 and 6 come here; one without a title of its own falls back to the id the
        // first board uses.
        const std::string_view id = ChainTitles::UnclaimedVerticalId(board);
        return id.empty() ? "2011006" : std::string(id);
    }
    }
}

}

// Takes a board or its chain's type, which is why the title below is looked up by g->board. The
// result is true only when a reward window was shown.
bool ActivityMgr::GetNotGainedVerticalEndlessGifts(ActivityType type) {
    const VerticalChain::Generation* g = VerticalChain::GenerationOf(type);
    if (!g) return false;
    // Granted and the step moved in this frame, before the window shows them.
    const RewardConfigSet granted = VerticalChain::GrantLeftover(*g);
    // Also reached when every waiting cell had been claimed on the other device; the step has then
    // moved although the answer is false.
    if (granted.Count() == 0) return false;
    MergeU::ShowFlyRewardMerge(granted, 0, 1, LeftoverTitleId(g->board), "2012026", {}, false, false);
    return true;
}

// ---- At home: the chain's button and its pop-up ----

namespace {

// While the chain is open beside its board, with the board's content here.
bool Shown(const VerticalChain::Generation& g) {
    return PlayerData::GetActivityData().IsActivityOpening(g.chain) && ChainButton::BoardIsOn(g.board) &&
           ActivityHookTable::IsBuilt(g.board) && GameMgr::IsActivityDownloaded(g.board);
}

bool Ended(const VerticalChain::Generation& g) {
    // The end moment itself counts as ended, and so does a chain whose EndTime is 0.
    return TimeU::Now() >= PlayerData::GetActivityData().GetActivityInfo(g.chain).EndTime;
}

// Before its end the tap opens the chain; after it, the free cells a buyer has left are handed out instead.
template <ActivityType kBoard>
bool WhenTowerEnded(MainSceneUI&, const EventEntryClick&) {
    // False leaves the tap to OpenTower.
    if (!Ended(*VerticalChain::GenerationOf(kBoard))) return false;
    // The result is ignored: an ended chain answers true even with nothing left to hand out, so
    // the tap does not open its window. The buttons are refreshed afterwards, once the step has
    // moved.
    ActivityMgr::GetNotGainedVerticalEndlessGifts(kBoard);
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", int(kBoard));
    return true;
}

template <ActivityType kBoard>
void OpenTower(MainSceneUI&, const EventEntryClick&) {
    // The key and board are the same ones RefreshTower passes to the button, so the two spellings
    // have to stay alike.
    ChainButton::MarkSeen("VerticalEndless", kBoard);
    VerticalEndlessGiftAlert::Open(kBoard, "Click");
}

// One constant per board, living as long as the program. The content is the board, not the chain,
// because the chain is shown only with its board's content present.
template <ActivityType kBoard>
constexpr EventEntryClick kTowerClick{.content = kBoard,
                                      .downloadedLog = "下载Merge活动成功",
                                      .failedLog = "下载VerticalEndlessGift活动失败",
                                      .failureText = kBoard == ActivityType::Merge6 ? "2016004" : "2015004",
                                      .whenEnded = &WhenTowerEnded<kBoard>,
                                      .open = &OpenTower<kBoard>};

template <ActivityType kBoard>
void RefreshTower(MainSceneUI& ui) {
    const VerticalChain::Generation& g = *VerticalChain::GenerationOf(kBoard);
    // Shown does not look at the end time, so a chain past its end but still counted as open keeps
    // its button, and a tap can still reach WhenTowerEnded.
    ChainButton::Refresh(ui, g.chain, kBoard, "VerticalEndless", Shown(g), kTowerClick<kBoard>);
}

template <ActivityType kBoard>
bool CheckTowerPopup(MainScene& scene) {
    const VerticalChain::Generation& g = *VerticalChain::GenerationOf(kBoard);
    // Once the flag is set, the pop-up is not due again until something clears it.
    if (scene.VisitFlag(g.chain)) return false;
    // Once more in the board's last day, whatever the chain's own timing says.
    const bool due = PlayerData::GetActivityData().IsActivityOpening(g.chain) && Shown(g) && !Ended(g) &&
                     (ActivityMgr::CheckActivityPopup(g.chain, false) ||
                      ChainButton::SecondPopupDue(g.chain, g.board, 0, TimeU::kMsPerDay));
    // Stores the answer as well as returning it. A false is stored too, so a chain that is not due
    // yet is examined afresh at the next check.
    return scene.VisitFlag(g.chain) = due;
}

template <ActivityType kBoard>
bool OpenTowerPopup(MainScene& scene, const ActivityListVo& row, bool usePopSkipBlack) {
    // All six boards share one window name; the template argument is what ties the window to its
    // board.
    return scene.ShowActivityWindow(
        row, ChainButton::PopupWindowOf<VerticalEndlessGiftAlert, kBoard>("Alert_VerticalEndlessGift"),
        usePopSkipBlack);
}

// The two arguments must come from the same row of the generation table. The functions find the
// chain from the board, so the chain named here only decides which activity the pop-up is
// registered for, and a mixed pair would still compile.
#define TOWER_POPUP(chain, board)                                                                                      \
    ACTIVITY_POPUP(chain, {&CheckTowerPopup<board>, &OpenTowerPopup<board>,                                            \
                           &ChainButton::PreloadPopup<VerticalEndlessGiftAlert, board>})

}

// The first board's button name carries no number, while the others have theirs before "GiftBtn".
// The ACTIVITY_NO_GAIN lines repeat these names and must be changed together with them.
ACTIVITY_BUTTON("VerticalEndlessGiftBtn", ActivityType::VerticalEndlessGift);
ACTIVITY_BUTTON("VerticalEndless2GiftBtn", ActivityType::VerticalEndlessGift2);
ACTIVITY_BUTTON("VerticalEndless3GiftBtn", ActivityType::VerticalEndlessGift3);
ACTIVITY_BUTTON("VerticalEndless4GiftBtn", ActivityType::VerticalEndlessGift4);
ACTIVITY_BUTTON("VerticalEndless5GiftBtn", ActivityType::VerticalEndlessGift5);
ACTIVITY_BUTTON("VerticalEndless6GiftBtn", ActivityType::VerticalEndlessGift6);
// Offers: a level earns them nothing to show on their buttons.
ACTIVITY_NO_GAIN("VerticalEndlessGiftBtn");
ACTIVITY_NO_GAIN("VerticalEndless2GiftBtn");
ACTIVITY_NO_GAIN("VerticalEndless3GiftBtn");
ACTIVITY_NO_GAIN("VerticalEndless4GiftBtn");
ACTIVITY_NO_GAIN("VerticalEndless5GiftBtn");
ACTIVITY_NO_GAIN("VerticalEndless6GiftBtn");
TOWER_POPUP(ActivityType::VerticalEndlessGift, ActivityType::Merge);
TOWER_POPUP(ActivityType::VerticalEndlessGift2, ActivityType::Merge2);
TOWER_POPUP(ActivityType::VerticalEndlessGift3, ActivityType::Merge3);
TOWER_POPUP(ActivityType::VerticalEndlessGift4, ActivityType::Merge4);
TOWER_POPUP(ActivityType::VerticalEndlessGift5, ActivityType::Merge5);
TOWER_POPUP(ActivityType::VerticalEndlessGift6, ActivityType::Merge6);

// Turns a board known only at run time into the matching template instance. A type that
// GenerationOf does not know is ignored.
void ChainButton::RefreshVertical(MainSceneUI& ui, ActivityType board) {
    using enum ActivityType;
    // The entries are picked by IndexOf(board), so their order has to follow it; a swapped pair
    // would refresh another board's button.
    static constexpr void (*kRefreshes[])(MainSceneUI&) = {&RefreshTower<Merge>,  &RefreshTower<Merge2>,
                                                           &RefreshTower<Merge3>, &RefreshTower<Merge4>,
                                                           &RefreshTower<Merge5>, &RefreshTower<Merge6>};
    if (VerticalChain::GenerationOf(board)) kRefreshes[IndexOf(board)](ui);
}
