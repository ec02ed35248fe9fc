// The merge boards in the pop-up queue: a board whose event has ended with boxes or items left on it opens by itself,
// so that what it leaves is settled as it closes; the first two boards also open while the free half of a bought
// gift pack waits, and once their event has ended that half is granted here without a window. The first board in
// order that has something opens; the others wait for a later visit.
#include "engine/core/Format.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/MergeGenerations.h"
#include "game/events/merge/gen1/MergeEntry.h"
#include "game/home/MainScene.h"
#include "game/home/PopupEntry.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/ui/windows/UIMgr.h"

namespace {

struct WaitingBoard {
    ActivityType type;
    int ActivityData::* giftClaimCount = nullptr; // the first two boards' gift pack: 1 while its free half waits
    int openAnimation = 1;
    bool guarded = true; // the order board opens without the queue's ten seconds
};

constexpr WaitingBoard kWaitingBoards[] = {
    {.type = ActivityType::Merge, .giftClaimCount = &ActivityData::MergeGiftClaimCount},
    {.type = ActivityType::Merge2, .giftClaimCount = &ActivityData::Merge2GiftClaimCount},
    {.type = ActivityType::Merge3},
    {.type = ActivityType::Merge4, .openAnimation = 0},
    {.type = ActivityType::Merge5},
    {.type = ActivityType::Merge6, .guarded = false},
};

ActivityData& BoardEvents() { return PlayerData::GetActivityData(); }

bool GiftWaits(const WaitingBoard& board) { return board.giftClaimCount && BoardEvents().*board.giftClaimCount == 1; }

// The board's event is open or ended, its art is here, and something waits on it: leftovers of an ended run, or a
// gift's free half.
bool SomethingWaits(const WaitingBoard& board, bool countGift) {
    const ActivityInfo info = BoardEvents().GetActivityInfo(board.type);
    if (info.State <= 0) return false;
    const MergeGen::Leftovers& left = MergeGen::LeftoversOf(board.type);
    const bool waits =
        left.itemNum > 0 || !left.saveId.empty() || !left.showScore.empty() || (countGift && GiftWaits(board));
    return waits && GameMgr::IsActivityDownloaded(board.type, ActivityTheme{info.Theme});
}

bool HasEnded(const WaitingBoard& board) { return BoardEvents().GetActivityInfo(board.type).EndTime < TimeU::Now(); }

// An ended event's waiting gift is the player's: granted now, its mark in the same frame. Nothing granted, nothing due.
bool IsBoardDue(const WaitingBoard& board) {
    if (!SomethingWaits(board, true)) return false;
    if (HasEnded(board) && GiftWaits(board)) {
        return board.type == ActivityType::Merge ? ActivityMgr::GetMergeUnClaimGifts(true)
                                                 : ActivityMgr::GetMerge2UnClaimGifts(true);
    }
    return true;
}

bool IsAnyBoardDue() {
    for (const WaitingBoard& board : kWaitingBoards)
        if (IsBoardDue(board)) return true;
    return false;
}

bool OpenWaitingBoard(const WaitingBoard& board, Callback<const std::string&> loadFailed, bool usePopSkipBlack) {
    // A gift that fell due since the check is granted as the check grants it; the board opens only for leftovers.
    if (HasEnded(board) && GiftWaits(board)) IsBoardDue(board);
    if (!SomethingWaits(board, true)) return false;
    const MergeEntry::BoardWindow window = MergeEntry::BoardWindowOf(board.type);
    const std::string key = window.key();
    const ResQueuePtr queue = ResQueueU::GetQueue();
    window.preLoad(queue.get());
    if (DebugMgr::IsDevMode()) DebugEx::LogErrorFormat("出弹窗 2: {0}", key);
    Callback<> opened;
    if (board.guarded) {
        const MainScene::AlertGuard guard = MainScene::CreateAlertTimeoutGuard(key, std::move(loadFailed), 10);
        opened = guard.onOpened;
        loadFailed = guard.guardedFail;
    }
    UIMgr::Instance()->ShowAlert(key, MainScene::WithAutoPopupMark(Unowned([opened](Ref<BaseAlert>) { opened(); })),
                                 {.openAnimation = board.openAnimation,
                                  .showBlackBgType = 1,
                                  .queue = queue,
                                  .loadFailed = std::move(loadFailed),
                                  .usePopSkipBlack = usePopSkipBlack});
    return true;
}

bool OpenFirstWaitingBoard(Callback<const std::string&> loadFailed, bool usePopSkipBlack) {
    for (const WaitingBoard& board : kWaitingBoards)
        if (OpenWaitingBoard(board, loadFailed, usePopSkipBlack)) return true;
    return false;
}

bool PreLoadFirstWaitingBoard() {
    for (const WaitingBoard& board : kWaitingBoards) {
        if (!SomethingWaits(board, true)) continue;
        const MergeEntry::BoardWindow window = MergeEntry::BoardWindowOf(board.type);
        UIMgr::Instance()->PreLoadUI(window.key());
        window.preLoad(nullptr);
        return true;
    }
    return false;
}

void MakeWaitingBoards(MainScene& scene) {
    const PopupEntryPtr e = PopupEntries::New(PopupEntryType::MergeActivity, true);
    e->checkAndMark = PopupEntries::MarkedWhen(e, &IsAnyBoardDue);
    e->show = {&scene, [&scene] {
                   return scene.ShowDelegated("存在错误…… 出弹窗 AutoShowAlertType.MergeActivityItems",
                                              &OpenFirstWaitingBoard);
               }};
    e->preLoad = &PreLoadFirstWaitingBoard;
    scene.AddEntry(e);
}

}

POPUP_ENTRY(PopupEntries::PlaceOf(PopupEntryType::MergeActivity), MakeWaitingBoards);
