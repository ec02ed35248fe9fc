// At home: the chain's button and pop-up while it runs, and the free cells that a closed endless gift chain still owes,
// to a player who bought at least its first paid cell, granted in the pop-up queue and shown in the merge reward
// window.
#include "game/core/DebugEx.h"
#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/MergeU.h"
#include "game/events/merge/offers/ChainButton.h"
#include "game/events/merge/offers/ChainTitles.h"
#include "game/events/merge/offers/EndlessChain.h"
#include "game/events/merge/offers/EndlessGiftAlert.h"
#include "game/home/MainScene.h"
#include "game/home/PopupEntry.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/activity/ActivityEntries.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"

namespace {

constexpr ActivityType kBoards[] = {ActivityType::Merge,  ActivityType::Merge2, ActivityType::Merge3,
                                    ActivityType::Merge4, ActivityType::Merge5, ActivityType::Merge6};

const EndlessChain::Generation* Owing() {
    for (const ActivityType board : kBoards) {
        const EndlessChain::Generation* g = EndlessChain::GenerationOf(board);
        // Owed on until the board's content is here to show it.
        if (g && GameMgr::IsActivityDownloaded(board) && !EndlessChain::UnclaimedRewardStr(*g).empty()) return g;
    }
    return nullptr;
}

bool ShowUnclaimed(MainScene& scene) {
    const auto grant = [](Callback<const std::string&> loadFailed, bool usePopSkipBlack) {
        const EndlessChain::Generation* g = Owing();
        return g && ActivityMgr::GetMergeUnClaimEndlessGifts(g->board, std::move(loadFailed), usePopSkipBlack, true);
    };
    return scene.ShowDelegated("存在错误…… 出弹窗 AutoShowAlertType.MergeEndlessRewards", grant);
}

void MakeUnclaimed(MainScene& scene) {
    const PopupEntryPtr e = PopupEntries::New(PopupEntryType::MergeEndlessRewards, true);
    e->checkedAgainAtItsTurn = true;
    e->checkAndMark = PopupEntries::OfEntry(e, [](AutoPopupEntry& self) { return self.isMarked = Owing() != nullptr; });
    e->show = PopupEntries::OfEntry(e, [&scene](AutoPopupEntry&) { return ShowUnclaimed(scene); });
    e->preLoad = [] {
        return Owing() && MainScene::PreLoadUIOnly("Prefabs/UI/MainScene/Reward/FlyRewardMergeActivity");
    };
    scene.AddEntry(e);
}

}

POPUP_ENTRY(PopupEntries::PlaceOf(PopupEntryType::MergeEndlessRewards), MakeUnclaimed);

bool ActivityMgr::GetMergeUnClaimEndlessGifts(ActivityType type, Callback<const std::string&> loadFailed,
                                              bool usePopSkipBlack, bool fromAutoPopupQueue) {
    const EndlessChain::Generation* g = EndlessChain::GenerationOf(type);
    if (!g) return false;
    // Granted and reset in this frame, before the window shows them: a second tap finds nothing owed.
    const RewardConfigSet granted = EndlessChain::GrantUnclaimed(*g);
    if (granted.Count() == 0) return false;
    const std::string_view title = ChainTitles::UnclaimedEndlessId(g->board);
    MergeU::ShowFlyRewardMerge(granted, 0, 1, title.empty() ? "2011008" : title, "2012026", std::move(loadFailed),
                               usePopSkipBlack, fromAutoPopupQueue);
    return true;
}

namespace {

// While the chain is on sale beside its board, with the board's content here.
bool Shown(const EndlessChain::Generation& g) {
    return PlayerData::GetActivityData().IsActivityOpening(g.chain) && ChainButton::BoardIsOn(g.board) &&
           ActivityHookTable::IsBuilt(g.board) && GameMgr::IsActivityDownloaded(g.board);
}

// A tap once the chain's time is up hands out what it still owes, and the button goes, instead of opening the chain.
template <ActivityType kBoard>
bool WhenChainEnded(MainSceneUI& ui, const EventEntryClick&) {
    const EndlessChain::Generation& g = *EndlessChain::GenerationOf(kBoard);
    const ActivityInfo info = PlayerData::GetActivityData().GetActivityInfo(g.chain);
    if (info.State == ActivityInfo::kClosed || TimeU::Now() < info.EndTime) return false;
    // Its check closes it, as its countdown's end would have, and what it owes is then handed out.
    EndlessChain::Check(g);
    ActivityMgr::GetMergeUnClaimEndlessGifts(kBoard);
    if (const Ref<ActivityButton> button = ui.ActivityBtn(g.chain)) button->node->SetActive(false);
    return true;
}

template <ActivityType kBoard>
void OpenChain(MainSceneUI&, const EventEntryClick&) {
    MergeEndlessGiftAlert::Open(kBoard, "Click");
}

template <ActivityType kBoard>
constexpr EventEntryClick kChainClick{.content = kBoard,
                                      .downloadedLog = "下载Merge活动成功",
                                      .failedLog = "下载Merge活动失败",
                                      .whenEnded = &WhenChainEnded<kBoard>,
                                      .openedKey = ChainButton::kEndlessSeenFlags[ChainButton::IndexOf(kBoard)],
                                      .open = &OpenChain<kBoard>};

template <ActivityType kBoard>
void RefreshChain(MainSceneUI& ui) {
    const EndlessChain::Generation& g = *EndlessChain::GenerationOf(kBoard);
    ChainButton::Refresh(ui, g.chain, kBoard, "Endless", Shown(g), kChainClick<kBoard>);
}

template <ActivityType kBoard>
bool CheckChainPopup(MainScene& scene) {
    const EndlessChain::Generation& g = *EndlessChain::GenerationOf(kBoard);
    if (scene.VisitFlag(g.chain)) return false;
    // Once more a week before the board ends, whatever the chain's own timing says.
    constexpr int64_t kWeek = 7 * TimeU::kMsPerDay;
    return scene.VisitFlag(g.chain) =
               Shown(g) && (ActivityMgr::CheckActivityPopup(g.chain, false) ||
                            ChainButton::SecondPopupDue(g.chain, g.board, kWeek, kWeek + TimeU::kMsPerDay));
}

template <ActivityType kBoard>
bool OpenChainPopup(MainScene& scene, const ActivityListVo& row, bool usePopSkipBlack) {
    return scene.ShowActivityWindow(
        row, ChainButton::PopupWindowOf<MergeEndlessGiftAlert, kBoard>("Alert_MergeEndlessGift"), usePopSkipBlack);
}

// An offer: a level earns it nothing to show on its button.
#define CHAIN_ENTRY(node, chain, board)                                                                                \
    ACTIVITY_BUTTON(node, chain);                                                                                      \
    ACTIVITY_NO_GAIN(node);                                                                                            \
    ACTIVITY_POPUP(chain, {&CheckChainPopup<board>, &OpenChainPopup<board>,                                            \
                           &ChainButton::PreloadPopup<MergeEndlessGiftAlert, board>})

}

CHAIN_ENTRY("EndlessGiftBtn", ActivityType::EndlessGift, ActivityType::Merge);
CHAIN_ENTRY("Endless2GiftBtn", ActivityType::EndlessGift2, ActivityType::Merge2);
CHAIN_ENTRY("Endless3GiftBtn", ActivityType::EndlessGift3, ActivityType::Merge3);
CHAIN_ENTRY("Endless4GiftBtn", ActivityType::EndlessGift4, ActivityType::Merge4);
CHAIN_ENTRY("Endless5GiftBtn", ActivityType::EndlessGift5, ActivityType::Merge5);
CHAIN_ENTRY("Endless6GiftBtn", ActivityType::EndlessGift6, ActivityType::Merge6);

void ChainButton::RefreshEndless(MainSceneUI& ui, ActivityType board) {
    using enum ActivityType;
    static constexpr void (*kRefreshes[])(MainSceneUI&) = {&RefreshChain<Merge>,  &RefreshChain<Merge2>,
                                                           &RefreshChain<Merge3>, &RefreshChain<Merge4>,
                                                           &RefreshChain<Merge5>, &RefreshChain<Merge6>};
    if (EndlessChain::GenerationOf(board)) kRefreshes[IndexOf(board)](ui);
}
