// The home buttons of the merge boards: shown while their event is open or finished and its art is here,
// counting down to its end, with a red dot while boxes wait; a tap opens the board.
#include "game/events/merge/gen1/MergeEntry.h"

#include "game/core/AlertName.h"
#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/gen1/MergeView.h"
#include "game/events/merge/gen3/Merge3View.h"
#include "game/events/merge/gen4/Merge4View.h"
#include "game/events/merge/gen5/Merge5View.h"
#include "game/events/merge/gen6/Merge6View.h"
#include "game/events/merge/offers/ChainButton.h"
#include "game/events/merge/offers/EndlessChain.h"
#include "game/events/merge/offers/GiftPack.h"
#include "game/events/merge/offers/VerticalChain.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/activity/ActivityEntries.h"
#include "game/home/activity/ActivityNode.h"
#include "game/home/activity/EventEntryClick.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/ui/windows/UIMgr.h"

#include <array>

namespace {

// How long a freshly started button waits before DrawBoardNode may show its red dot.
constexpr float kRedDotDelay = 1.2f;

// What differs between the boards' windows, held as plain function pointers so that one set of
// templates and one OpenBoard can serve all six. The key and the red dot are functions, asked anew
// at each use, not values fixed when the table is built.
struct BoardEntry {
    ActivityType type;
    void (*preLoad)(ResQueue* queue);
    std::string (*key)();
    bool (*redPoint)();
};

// One row per board, found by type and not by position. The fifth and sixth red dot checks are
// wrapped in lambdas without captures, which convert to the argument-free pointer the field needs.
const BoardEntry kEntries[] = {
    {ActivityType::Merge, &MergeView::PreLoad, &AlertName::Alert_MergeView, &ActivityMgr::CheckMergeRedPoint},
    {ActivityType::Merge2, &Merge2View::PreLoad, &AlertName::Alert_Merge2View, &ActivityMgr::CheckMerge2RedPoint},
    {ActivityType::Merge3, &Merge3View::PreLoad, &AlertName::Alert_Merge3View, &ActivityMgr::CheckMerge3RedPoint},
    {ActivityType::Merge4, &Merge4View::PreLoad, &AlertName::Alert_Merge4View, &ActivityMgr::CheckMerge4RedPoint},
    {ActivityType::Merge5, &Merge5View::PreLoad, &AlertName::Alert_Merge5View,
     [] { return ActivityMgr::CheckMerge5RedPoint(); }},
    {ActivityType::Merge6, &Merge6View::PreLoad, &AlertName::Alert_Merge6View,
     [] { return ActivityMgr::CheckMerge6RedPoint(); }},
};

const BoardEntry& EntryOf(ActivityType type) {
    for (const BoardEntry& entry : kEntries)
        if (entry.type == type) return entry;
    // A type without a row gets the first board's, so the returned reference is always valid.
    // ActivityType::None, for example, would open the Merge window.
    return kEntries[0];
}

// An ended first or second board whose pack's free copy waits grants that copy first, and opens once its window is
// done.
template <ActivityType kType>
void OpenBoard(MainSceneUI&, const EventEntryClick&) {
    // True means the grant has taken over the opening, so this call must stop or the board would
    // open twice. The callback goes to MergeEntry::OpenBoard and not back to this function, so the
    // grant is not asked for a second time.
    if (GiftPack::GrantEndedBoardsCopyFirst(kType, Unowned([] { MergeEntry::OpenBoard(kType); }))) return;
    MergeEntry::OpenBoard(kType);
}

// The type in `content` and the one given to OpenBoard must agree, or a tap would fetch one
// board's content and open another. The objects live at namespace scope, so the references ClickOf
// returns stay valid.
const EventEntryClick kMergeClick{.content = ActivityType::Merge,
                                  .downloadedLog = "Merge 下载Merge活动成功",
                                  .failedLog = "Merge 下载Merge活动失败",
                                  .open = &OpenBoard<ActivityType::Merge>};
const EventEntryClick kMerge2Click{.content = ActivityType::Merge2,
                                   .downloadedLog = "Merge2 下载Merge2活动成功",
                                   .failedLog = "Merge2 下载Merge2活动失败",
                                   .open = &OpenBoard<ActivityType::Merge2>};
const EventEntryClick kMerge3Click{.content = ActivityType::Merge3,
                                   .downloadedLog = "Merge3 下载Merge3活动成功",
                                   .failedLog = "Merge3 下载Merge3活动失败",
                                   .open = &OpenBoard<ActivityType::Merge3>};

const EventEntryClick kMerge5Click{.content = ActivityType::Merge5,
                                   .downloadedLog = "Merge5 下载Merge5活动成功",
                                   .failedLog = "Merge5 下载Merge5活动失败",
                                   .open = &OpenBoard<ActivityType::Merge5>};

const EventEntryClick kMerge6Click{.content = ActivityType::Merge6,
                                   .downloadedLog = "Merge6 下载Merge6活动成功",
                                   .failedLog = "Merge6 下载Merge6活动失败",
                                   .open = &OpenBoard<ActivityType::Merge6>};

const EventEntryClick kMerge4Click{.content = ActivityType::Merge4,
                                   .downloadedLog = "Merge4 下载Merge4活动成功",
                                   .failedLog = "Merge4 下载Merge4活动失败",
                                   .open = &OpenBoard<ActivityType::Merge4>};

// Any type not listed falls to the first board's click, the same fallback as in EntryOf.
const EventEntryClick& ClickOf(ActivityType type) {
    switch (type) {
    case ActivityType::Merge6: return kMerge6Click;
    case ActivityType::Merge5: return kMerge5Click;
    case ActivityType::Merge4: return kMerge4Click;
    case ActivityType::Merge3: return kMerge3Click;
    case ActivityType::Merge2: return kMerge2Click;
    default: return kMergeClick;
    }
}

// Declared ahead because the templates form a ring: UpdateBoardBtn draws through DrawBoardNode,
// whose count-down end comes back to UpdateBoardBtn.
template <ActivityType kType>
void UpdateBoardBtn(MainSceneUI& ui, bool isStart);

// The board's two gift chains, whose buttons follow the board's.
std::array<ActivityType, 2> ChainsOf(ActivityType board) {
    // A board without a chain of one kind gets None in that place, so the result always has two
    // entries: endless first, then vertical.
    const EndlessChain::Generation* endless = EndlessChain::GenerationOf(board);
    const VerticalChain::Generation* vertical = VerticalChain::GenerationOf(board);
    return {endless ? endless->chain : ActivityType::None, vertical ? vertical->chain : ActivityType::None};
}

// The count-down's end redraws the button as the event now stands, keeps the row of buttons within its cap and
// saves the record.
template <ActivityType kType>
void OnBoardCountDownEnd(Ref<MainSceneUI> ui) {
    // The screen may be gone by the time the count-down ends; then nothing is redrawn or saved
    // here.
    if (!ui) return;
    UpdateBoardBtn<kType>(*ui, true);
    ui->RefreshActivityBtnVisible();
    PlayerData::GetActivityData().SaveData();
}

template <ActivityType kType>
void DrawBoardNode(Ref<MainSceneUI> ui, Ref<ActivityButton> button, bool isStart) {
    // Covers both a button that is gone and one that has no activity node yet; in either case
    // there is nothing to draw on.
    const Ref<ActivityNode> node = button ? button->activityNode : nullptr;
    if (!node) return;
    // Read when drawing and not captured by the caller, so the count-down follows the record as it
    // stands when Init's callback runs.
    const ActivityInfo info = PlayerData::GetActivityData().GetActivityInfo(kType);
    node->SetEndLessTime(info.EndTime, {ui, [ui] { OnBoardCountDownEnd<kType>(ui); }});
    // The board's time is up: its gifts are no longer offered, whatever their own records still say.
    if (ui && TimeU::Now() >= info.EndTime)
        for (const ActivityType chain : ChainsOf(kType))
            if (const Ref<ActivityButton> offer = ui->ActivityBtn(chain)) offer->node->SetActive(false);
    // Three outcomes: nothing waits, and the dot is hidden; something waits on an ordinary
    // refresh, and the dot shows at once; something waits on a start, and the dot is hidden first
    // and shown after kRedDotDelay.
    if (!EntryOf(kType).redPoint()) return node->HideRed();
    if (!isStart) return node->ShowRed();
    node->HideRed();
    // The check is made again after the wait, because what the dot stood for may have been used up
    // in the meantime.
    Delay(node->node, kRedDotDelay, {node, [node] {
                                         if (EntryOf(kType).redPoint()) node->ShowRed();
                                     }});
}

// The board's button, then its two gift chains' beside it, which go with the board.
template <ActivityType kType>
void UpdateBoardBtn(MainSceneUI& ui, bool isStart) {
    const Ref<ActivityButton> button = ui.ActivityBtn(kType);
    // Without the board's button the method ends here, so its chain buttons are not refreshed
    // either.
    if (!button) return;
    const ActivityInfo info = PlayerData::GetActivityData().GetActivityInfo(kType);
    // Needs both the art of the event's current theme and a state other than closed, so a finished
    // event keeps its button. An open event whose art has not arrived stays hidden until
    // OnBoardContent calls this again.
    const bool shown =
        GameMgr::IsActivityDownloaded(kType, ActivityTheme{info.Theme}) && info.State != ActivityInfo::kClosed;
    button->node->SetActive(shown);
    if (shown) {
        // The lambdas below run after this call has returned, so they hold a Ref and not the plain
        // reference `ui`.
        const Ref<MainSceneUI> screen(&ui);
        // This method runs again at every refresh of the same button; the check keeps each run
        // from adding one more listener, which would make a single tap count several times. It has
        // to come before Init.
        if (!button->isInited)
            button->AddClickListener({screen, [screen] { screen->OnEventEntryClick(ClickOf(kType)); }});
        button->Init(kType, ActivityTheme{info.Theme},
                     {button, [screen, button, isStart] { DrawBoardNode<kType>(screen, button, isStart); }});
    }
    // Outside the `shown` branch on purpose of order: the chains are refreshed after the board's
    // button is set, and also when that button was just hidden.
    ChainButton::RefreshEndless(ui, kType);
    ChainButton::RefreshVertical(ui, kType);
}

// The board's content has arrived while it runs: its buttons come now, not at the next refresh of all.
template <ActivityType kType>
void OnBoardContent(MainSceneUI& ui, ActivityType) {
    const ActivityInfo info = PlayerData::GetActivityData().GetActivityInfo(kType);
    // Content that arrives for a closed or ended event changes nothing. UpdateBoardBtn itself
    // looks only at the state, so the end time has to be checked here.
    if (info.State == ActivityInfo::kClosed || info.EndTime < TimeU::Now()) return;
    UpdateBoardBtn<kType>(ui, true);
}

}

// The type in each pair is the one the templates above pass to ui.ActivityBtn to find their
// button.
ACTIVITY_BUTTON("MergeBtn", ActivityType::Merge);
ACTIVITY_BUTTON("Merge2Btn", ActivityType::Merge2);
ACTIVITY_BUTTON("Merge3Btn", ActivityType::Merge3);
ACTIVITY_BUTTON("Merge5Btn", ActivityType::Merge5);
ACTIVITY_BUTTON("Merge4Btn", ActivityType::Merge4);
ACTIVITY_BUTTON("Merge6Btn", ActivityType::Merge6);
// Refreshed alone as with all buttons: a board's red dot comes a moment after its button.
ACTIVITY_REFRESH({.step = ActivityRefreshStep::Merge,
                  .update = &UpdateBoardBtn<ActivityType::Merge>,
                  .startAlone = true,
                  .answers = {ActivityType::Merge},
                  .onDownload = &OnBoardContent<ActivityType::Merge>});
// The step, `update`, `answers` and `onDownload` must all name the same board; a mixed row would
// answer one event by redrawing another's button.
ACTIVITY_REFRESH({.step = ActivityRefreshStep::Merge2,
                  .update = &UpdateBoardBtn<ActivityType::Merge2>,
                  .startAlone = true,
                  .answers = {ActivityType::Merge2},
                  .onDownload = &OnBoardContent<ActivityType::Merge2>});
ACTIVITY_REFRESH({.step = ActivityRefreshStep::Merge3,
                  .update = &UpdateBoardBtn<ActivityType::Merge3>,
                  .startAlone = true,
                  .answers = {ActivityType::Merge3},
                  .onDownload = &OnBoardContent<ActivityType::Merge3>});
ACTIVITY_REFRESH({.step = ActivityRefreshStep::Merge5,
                  .update = &UpdateBoardBtn<ActivityType::Merge5>,
                  .startAlone = true,
                  .answers = {ActivityType::Merge5},
                  .onDownload = &OnBoardContent<ActivityType::Merge5>});
ACTIVITY_REFRESH({.step = ActivityRefreshStep::Merge4,
                  .update = &UpdateBoardBtn<ActivityType::Merge4>,
                  .startAlone = true,
                  .answers = {ActivityType::Merge4},
                  .onDownload = &OnBoardContent<ActivityType::Merge4>});
ACTIVITY_REFRESH({.step = ActivityRefreshStep::Merge6,
                  .update = &UpdateBoardBtn<ActivityType::Merge6>,
                  .startAlone = true,
                  .answers = {ActivityType::Merge6},
                  .onDownload = &OnBoardContent<ActivityType::Merge6>});

void MergeEntry::OpenBoard(ActivityType board) {
    const BoardEntry& entry = EntryOf(board);
    const ResQueuePtr queue = ResQueueU::GetQueue();
    // The loads are queued before ShowAlert receives the same queue, so the window is given a
    // queue that already holds its work. The event's state is not checked here; that is left to
    // the caller.
    entry.preLoad(queue.get());
    UIMgr::Instance()->ShowAlert(entry.key(), {.openAnimation = 1, .showBlackBgType = kOwnMask, .queue = queue});
}

// Hands out the board's two functions without calling them, so nothing is loaded or shown until
// the caller does so. An unknown type yields the first board's pair.
MergeEntry::BoardWindow MergeEntry::BoardWindowOf(ActivityType board) {
    const BoardEntry& entry = EntryOf(board);
    return {entry.preLoad, entry.key};
}
