// At home: the chain's button and pop-up while it runs, and the free cells that a closed endless gift chain still owes,
// to a player who bought at least its first paid cell, granted in the pop-up queue and shown in the merge reward
// window.
#include "game/core/DebugEx.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/MergeU.h"
#include "game/events/merge/offers/ChainButton.h"
#include "game/events/merge/offers/ChainTitles.h"
#include "game/events/merge/offers/EndlessChain.h"
#include "game/events/merge/offers/EndlessGiftAlert.h"
#include "game/home/MainScene.h"
#include "game/home/PopupEntry.h"
#include "game/home/activity/ActivityEntries.h"
#include "game/launch/GameMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"

namespace {

constexpr ActivityType kBoards[] = {ActivityType::Merge,  ActivityType::Merge2, ActivityType::Merge3,
                                    ActivityType::Merge4, ActivityType::Merge5, ActivityType::Merge6};

const EndlessChain::Generation* Owing() {
    for (const ActivityType board : kBoards) {
        const EndlessChain::Generation* g = EndlessChain::GenerationOf(board);
        if (g && !EndlessChain::UnclaimedRewardStr(*g).empty()) return g;
    }
    return nullptr;
}

bool ShowUnclaimed(MainScene& scene) {
    const EndlessChain::Generation* g = Owing();
    if (!g) {
        DebugEx::LogError("the endless gift chain owed nothing when its pop-up came");
        return false;
    }
    // Granted and reset in this frame, before the window shows them.
    const RewardConfigSet granted = EndlessChain::GrantUnclaimed(*g);
    const std::string_view title = ChainTitles::UnclaimedEndlessId(g->board);
    MergeU::ShowFlyRewardMerge(granted, 0, 1, title.empty() ? "2011008" : title, "2012026", {}, scene.UseSkipBlack(),
                               true);
    return true;
}

void MakeUnclaimed(MainScene& scene) {
    const PopupEntryPtr e = PopupEntries::New(PopupEntryType::MergeEndlessRewards, true);
    e->checkAndMark = PopupEntries::OfEntry(e, [](AutoPopupEntry& self) { return self.isMarked = Owing() != nullptr; });
    e->show = PopupEntries::OfEntry(e, [&scene](AutoPopupEntry&) { return ShowUnclaimed(scene); });
    e->preLoad = [] { return MainScene::PreLoadUIOnly("Prefabs/UI/MainScene/Reward/FlyRewardMergeActivity"); };
    scene.AddEntry(e);
}

}

POPUP_ENTRY(PopupEntries::PlaceOf(PopupEntryType::MergeEndlessRewards), MakeUnclaimed);

namespace {

// While the chain is on sale, with its board's content here.
bool Shown(const EndlessChain::Generation& g) {
    return PlayerData::GetActivityData().IsActivityOpening(g.chain) && ActivityHookTable::IsBuilt(g.board) &&
           GameMgr::IsActivityDownloaded(g.board);
}

template <ActivityType kBoard>
void RefreshChain(MainSceneUI& ui, bool) {
    const EndlessChain::Generation& g = *EndlessChain::GenerationOf(kBoard);
    ChainButton::Refresh(ui, g.chain, kBoard, "Endless", Shown(g), [] {
        ChainButton::MarkSeen("Endless", kBoard);
        MergeEndlessGiftAlert::Open(kBoard, "Click");
    });
}

template <ActivityType kBoard>
bool CheckChainPopup(MainScene& scene) {
    const EndlessChain::Generation& g = *EndlessChain::GenerationOf(kBoard);
    if (scene.VisitFlag(g.chain)) return false;
    return scene.VisitFlag(g.chain) = Shown(g) && ActivityMgr::CheckActivityPopup(g.chain, false);
}

template <ActivityType kBoard>
bool OpenChainPopup(MainScene& scene, const ActivityListVo& row, bool usePopSkipBlack) {
    return scene.ShowActivityWindow(
        row,
        {.label = "Alert_MergeEndlessGift",
         .key = MergeEndlessGiftAlert::KeyOf(kBoard),
         .preLoad = [](ResQueue& queue) { MergeEndlessGiftAlert::PreLoad(kBoard, &queue); },
         .setUp = [](Ref<BaseAlert> window) { MergeEndlessGiftAlert::SetBoard(window, kBoard); }},
        usePopSkipBlack);
}

template <ActivityType kBoard>
bool PreLoadChainPopup(MainScene&, const ActivityListVo&) {
    return true;
}

#define CHAIN_ENTRY(node, chain, board)                                                                                \
    ACTIVITY_BUTTON(node, chain);                                                                                      \
    ACTIVITY_REFRESH({.step = ActivityRefreshStep::EndlessGift,                                                        \
                      .update = &RefreshChain<board>,                                                                  \
                      .isOffer = true,                                                                                 \
                      .answers = {chain}});                                                                            \
    ACTIVITY_POPUP(chain, {&CheckChainPopup<board>, &OpenChainPopup<board>, &PreLoadChainPopup<board>})

}

CHAIN_ENTRY("EndlessGiftBtn", ActivityType::EndlessGift, ActivityType::Merge);
CHAIN_ENTRY("Endless2GiftBtn", ActivityType::EndlessGift2, ActivityType::Merge2);
CHAIN_ENTRY("Endless3GiftBtn", ActivityType::EndlessGift3, ActivityType::Merge3);
CHAIN_ENTRY("Endless4GiftBtn", ActivityType::EndlessGift4, ActivityType::Merge4);
CHAIN_ENTRY("Endless5GiftBtn", ActivityType::EndlessGift5, ActivityType::Merge5);
CHAIN_ENTRY("Endless6GiftBtn", ActivityType::EndlessGift6, ActivityType::Merge6);
