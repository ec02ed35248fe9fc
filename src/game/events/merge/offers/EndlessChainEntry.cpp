// At home: the free cells that a closed endless gift chain still owes, to a player who bought at least its first paid
// cell, are granted in the pop-up queue and shown in the merge reward window.
#include "game/core/DebugEx.h"
#include "game/events/merge/MergeU.h"
#include "game/events/merge/offers/ChainTitles.h"
#include "game/events/merge/offers/EndlessChain.h"
#include "game/home/MainScene.h"
#include "game/home/PopupEntry.h"

namespace {

// The boards whose chains have their window; the later two come with theirs.
constexpr ActivityType kBoards[] = {ActivityType::Merge, ActivityType::Merge2, ActivityType::Merge3,
                                    ActivityType::Merge4};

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
