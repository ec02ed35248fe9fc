/*
 * Keeps the sale state of the gift packs and the two counters each board holds in the player's
 * data. Check moves a pack between closed and open by the time its board has left, while a sale
 * and a claim go through RecordClaim, which steps the claim counter from 0 to 1 and then to 2. A
 * copy left at 1 is paid out by GrantWaitingCopy. Rewards, counter and save belong together, so a
 * change to one of these paths must keep them in the same frame. The ActivityMgr methods at the
 * end bind the same functions to one board each.
 */
#include "game/events/merge/offers/GiftPack.h"

#include "game/config/HomeTables.h"
#include "game/config/RewardConfig.h"
#include "game/core/GameMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/events/ActivitySwitchboard.h"
#include "game/events/merge/MergeGenerations.h"
#include "game/events/merge/MergeU.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResMgr.h"
#include "game/rewards/RewardU.h"
#include "game/shop/CoinStoreU.h"
#include "game/shop/IapMgr.h"

#include <algorithm>

namespace {

ActivityData& PackEvents() { return PlayerData::GetActivityData(); }

// The pack sells in the last 72 hours of its board's run.
constexpr int64_t kOnSaleBeforeEnd = int64_t{72} * 3600 * 1000;

// The counters are reached through functions, so the player's data is looked up at each call and
// not when this constant is built.
const GiftPack::Generation kFirstBoardPack{.board = ActivityType::Merge,
                                           .gift = ActivityType::MergeGift,
                                           .claimCount = []() -> int& { return PackEvents().MergeGiftClaimCount; },
                                           .giftCount = []() -> int& { return PackEvents().MergeGiftCount; }};
const GiftPack::Generation kSecondBoardPack{.board = ActivityType::Merge2,
                                            .gift = ActivityType::MergeGift2,
                                            .claimCount = []() -> int& { return PackEvents().Merge2GiftClaimCount; },
                                            .giftCount = []() -> int& { return PackEvents().Merge2GiftCount; }};

}

namespace GiftPack {

const Generation* GenerationOf(ActivityType type) {
    if (type == ActivityType::Merge || type == ActivityType::MergeGift) return &kFirstBoardPack;
    if (type == ActivityType::Merge2 || type == ActivityType::MergeGift2) return &kSecondBoardPack;
    return nullptr;
}

// None matches no generation, so such a sale falls through to the test of the second board.
const Generation& OfSale(ActivityType board) {
    if (const Generation* sold = GenerationOf(board)) return *sold;
    return PackEvents().IsActivityClosed(ActivityType::Merge2) ? kFirstBoardPack : kSecondBoardPack;
}

IapProduct* Product() { return CoinStoreU::GetMergeGiftProduct(); }

// Sets 3 and 4 are left out of the copy. The text can end with a "|" when set 5 is empty, and it
// is empty when all three sets are.
std::string FreeCopyOf(const IapProduct& product) {
    const IapProductConfig& config = product.productConfig;
    std::string text;
    if (config.rewardConfigSet1.Count() > 0) text += config.rewardCfgStr1 + "|";
    if (config.rewardConfigSet2.Count() > 0) text += config.rewardCfgStr2 + "|";
    if (config.rewardConfigSet5.Count() > 0) text += config.rewardCfgStr5;
    return text;
}

bool IsPackProduct(const IapProduct& product) { return product.productName.starts_with("Merge_"); }

void Check(const Generation& g) {
    ActivityData& data = PackEvents();
    // A pack that a clock set ahead put on sale, ended by the launch back, closes; it is on sale again in its window.
    if (MergeGen::TakeRunEndedAhead(data, {g.gift})) {
        data.SetActivityState(g.gift, ActivityInfo::kClosed);
        data.SaveData();
    }
    const ActivityInfo board = data.GetActivityInfo(g.board);
    if (board.State == ActivityInfo::kClosed) return;
    const int64_t left = board.EndTime - TimeU::Now();
    if (left <= 0) {
        // The run is over: a free copy still waiting is the player's, granted without a window.
        GrantWaitingCopy(g, false);
        return;
    }
    // The developer's switchboard overrides the 72 hours: forced open, the pack sells as long as its board runs.
    const int forced = ActivitySwitchboard::SwitchOf(g.gift);
    // A negative switch forces the pack open, a positive one forces it closed, and 0 leaves it to
    // the clock. The forced end never passes the board's own.
    if (forced < 0) {
        if (!data.IsActivityClosed(g.gift)) return;
        data.OpenActivity(g.gift, std::min(board.EndTime, ActivitySwitchboard::GetForceOpenEndTime()));
        return data.SaveData();
    }
    // With 80 hours left the pack is closed again if it was open; with 71 left the check goes on
    // to open it.
    if (forced > 0 || left > kOnSaleBeforeEnd) {
        if (data.IsActivityClosed(g.gift)) return;
        data.SetActivityState(g.gift, ActivityInfo::kClosed);
        data.SaveData();
        return;
    }
    // Without the board's content the pack stays as it is; the download is asked for, and a later
    // check opens it.
    if (!GameMgr::IsActivityDownloaded(g.board, ActivityTheme{board.Theme})) {
        if (const Ref<ResMgr> downloads = ResMgr::Instance())
            downloads->DownloadActivityRemoteRes(g.board, {}, board.Theme);
        return;
    }
    if (board.State != ActivityInfo::kOpen || !data.IsActivityClosed(g.gift)) return;
    data.OpenActivity(g.gift, board.EndTime);
    data.SaveData();
}

void RecordClaim(const Generation& g, bool isFree) {
    ActivityData& data = PackEvents();
    // Each half adds one gift piece: with 3 waiting, the purchase makes 4 and the free copy 5. The
    // counter is set, not raised, so a new sale after 2 starts again at 1.
    g.claimCount() = isFree ? 2 : 1;
    g.giftCount() += 1;
    if (isFree) data.SetActivityState(g.gift, ActivityInfo::kFinished);
    data.SaveData();
}

bool GrantWaitingCopy(const Generation& g, bool showWindow, Callback<> shown) {
    if (g.claimCount() != 1) return false;
    const IapProduct* product = Product();
    const std::string text = product ? FreeCopyOf(*product) : std::string();
    // Without a product or a copy the counter stays at 1, so a later call can still grant it.
    if (text.empty()) return false;
    RewardConfigSet rewards = RewardConfigSet::ParseStr(text);
    rewards.MergeDuplicate(true);
    // The copy and the counter that says it was given are written in this frame.
    RewardU::PickReward(rewards);
    // Back to 0, not 2 as in RecordClaim, and the pack's state is not touched here.
    g.claimCount() = 0;
    g.giftCount() += 1;
    PlayerData::SaveCoinAndItem();
    PackEvents().SaveData();
    // `shown` is handed on only with a window; without one it is dropped.
    if (showWindow) MergeU::ShowFlyRewardMerge(rewards, 0, 1, "1+1", "2012026", {}, false, false, std::move(shown));
    return true;
}

bool GrantEndedBoardsCopyFirst(ActivityType board, Callback<> then) {
    const Generation* g = GenerationOf(board);
    // GenerationOf also accepts the gift's type, so this lets only the board's own type through.
    if (!g || g->board != board) return false;
    const ActivityInfo info = PackEvents().GetActivityInfo(board);
    if (info.State == ActivityInfo::kClosed || info.EndTime >= TimeU::Now() || g->claimCount() != 1) return false;
    return GrantWaitingCopy(*g, true, std::move(then));
}

void OnSold(const IapProduct& product, ActivityType board) {
    if (!IsPackProduct(product)) return;
    const Generation& g = OfSale(board);
    // A pack sold again while its free copy waits changes nothing more: the copy is still one.
    if (g.claimCount() == 1) return;
    RecordClaim(g, false);
}

}

void ActivityMgr::BuyCurMergeGiftActivitySale(bool isFree) { GiftPack::RecordClaim(kFirstBoardPack, isFree); }
void ActivityMgr::BuyCurMerge2GiftActivitySale(bool isFree) { GiftPack::RecordClaim(kSecondBoardPack, isFree); }
void ActivityMgr::CheckMergeGiftActivity() { GiftPack::Check(kFirstBoardPack); }
void ActivityMgr::CheckMerge2GiftActivity() { GiftPack::Check(kSecondBoardPack); }
// isPop is passed on negated: true grants the copy silently, false shows the reward window.
bool ActivityMgr::GetMergeUnClaimGifts(bool isPop) { return GiftPack::GrantWaitingCopy(kFirstBoardPack, !isPop); }
bool ActivityMgr::GetMerge2UnClaimGifts(bool isPop) { return GiftPack::GrantWaitingCopy(kSecondBoardPack, !isPop); }

ACTIVITY_HOOKS({.type = ActivityType::MergeGift,
                .check = &ActivityMgr::CheckMergeGiftActivity,
                .runEndedAhead = &MergeGen::RunEndedAhead<ActivityType::MergeGift>});
ACTIVITY_HOOKS({.type = ActivityType::MergeGift2,
                .check = &ActivityMgr::CheckMerge2GiftActivity,
                .runEndedAhead = &MergeGen::RunEndedAhead<ActivityType::MergeGift2>});
