// What an ended box board still held, settled when its window closes: every item on the board and in its stores
// that carries a reward pays it out, and the boxes never spent become a timed pre-level booster whose length grows
// with their number. Everything is granted in the first call, in the frame that closed the event and emptied its
// board, so a kill can neither lose nor double it; the windows that follow only show it.
#include "engine/core/Strings.h"
#include "engine/scene/Delay.h"
#include "game/config/MergeTables.h"
#include "game/config/RewardConfig.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/EventMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PaidPeriods.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/MergeGenerations.h"
#include "game/events/merge/MergeHandbookWindow.h"
#include "game/events/merge/MergeItemTypes.h"
#include "game/events/merge/MergeU.h"
#include "game/events/merge/core/MergeBoard.h"
#include "game/events/merge/core/MergeTraits.h"
#include "game/events/merge/offers/VerticalChain.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/layers/FlyRewardMergeActivity.h"
#include "game/ui/windows/UIMgr.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The item a cell string with a bubble stands for: what an expired bubble turns into on that board.
int BubbleSubstitute(ActivityType type) {
    if (type == ActivityType::Merge5) return ActivityMgr::GetMerge5ItemId(Merge5ItemType::Coin, 1);
    if (type == ActivityType::Merge6) return ActivityMgr::GetMerge6ItemId(Merge6ItemType::Coin, 1);
    return type == ActivityType::Merge ? 13 : 14;
}

std::string SettleRewardStr(int itemType, const std::string& reward) {
    if (reward.empty()) return {};
    if (itemType != 3) return reward;
    const RewardConfigSet box = MergeU::GetMergeBoxRewardConfigSet(reward);
    return box.Count() > 0 ? box.ToStr() : std::string();
}

void AppendSettled(std::string& out, ActivityType type, int id) {
    if (id < 1) return;
    int itemType = 0;
    const std::string* reward = nullptr;
    if (type == ActivityType::Merge3) {
        if (const Merge3ItemVo* row = Merge3ItemCFG::getVo(id)) itemType = row->Type, reward = &row->Reward;
    } else if (type == ActivityType::Merge5) {
        // Coins and boxes settle; mines and gems carry no reward of their own.
        const Merge5ItemVo* row = Merge5ItemCFG::getVo(id);
        if (!row || (row->Type != int(Merge5ItemType::Coin) && row->Type != int(Merge5ItemType::Box))) return;
        itemType = row->Type, reward = &row->Reward;
    } else if (type == ActivityType::Merge6) {
        // Only coins settle: a food's Reward is what its merge spills on the board.
        const Merge6ItemVo* row = Merge6ItemCFG::getVo(id);
        if (!row || row->Type != int(Merge6ItemType::Coin)) return;
        itemType = row->Type, reward = &row->Reward;
    } else if (type == ActivityType::Merge4) {
        // The door board pays its coins and boxes. A key's or a tool's Reward is what its merge spills, and a prize is
        // the player's to collect by a tap while the board runs.
        const Merge4ItemVo* row = Merge4ItemCFG::getVo(id);
        if (!row || (row->Type != int(Merge4ItemType::Coin) && row->Type != int(Merge4ItemType::Box))) return;
        itemType = row->Type, reward = &row->Reward;
    } else if (const MergeItemVo* row =
                   type == ActivityType::Merge2 ? NewMergeItemCFG::getVo(id) : MergeItemCFG::getVo(id)) {
        itemType = row->Type, reward = &row->Reward;
    }
    if (!reward || itemType < 2) return;
    const std::string settled = SettleRewardStr(itemType, *reward);
    if (settled.empty()) return;
    out += settled;
    out += '|';
}

std::vector<std::string> NonEmpty(std::string_view text, char separator) {
    std::vector<std::string> parts = Strings::Split(text, separator);
    std::erase_if(parts, [](const std::string& part) { return part.empty(); });
    return parts;
}

std::string LeftoverTitle(ActivityType type) {
    if (type != ActivityType::Merge) return MergeU::GetUnclaimRewardTitleStr(type);
    switch (PlayerData::GetActivityData().GetActivityTheme(type)) {
    case ActivityTheme::Halloween: return LanguageMgr::GetText("2018031");
    case ActivityTheme::ThanksgivingDay: return LanguageMgr::GetText("2018039");
    case ActivityTheme::Christmas: return LanguageMgr::GetText("2018089");
    case ActivityTheme::ValentineDay: return LanguageMgr::GetText("2018097");
    case ActivityTheme::Easter: return LanguageMgr::GetText("2018131");
    default: return LanguageMgr::GetText("2018018");
    }
}

// The merge reward layer in the generation's own look: the board's leftovers as a set under the event's title, or
// the boxes left unspent as one box cell that counts down to the booster they became. The layer is one window: while
// a board's own layer is still up (the boxes an advert brought), this one waits for it to go, as a second opening
// would be refused and what waits on this layer's close (the home screen's pop-ups) would never go on.
void OpenLayer(std::function<void(FlyRewardMergeActivity&)> show) {
    constexpr float kRetry = 0.2f;
    const Ref<UIMgr> ui = UIMgr::Instance();
    if (ui->HoldsKey(FlyRewardMergeActivity::kKey)) {
        Delay(ui->node, kRetry, Unowned([show = std::move(show)] {
                  if (UIMgr::Instance()) OpenLayer(show);
              }));
        return;
    }
    ui->ShowAlert<FlyRewardMergeActivity>(std::string(FlyRewardMergeActivity::kKey),
                                          Unowned([show = std::move(show)](Ref<FlyRewardMergeActivity> layer) {
                                              if (layer) show(*layer);
                                          }),
                                          {.openAnimation = 0, .showBlackBgType = 1});
}

void OpenLeftoversWindow(ActivityType type, const RewardConfigSet& rewards, Callback<> afterClose) {
    if (!UIMgr::Instance()) {
        if (afterClose) afterClose();
        return;
    }
    OpenLayer([type, rewards, title = LeftoverTitle(type), afterClose](FlyRewardMergeActivity& layer) {
        const std::string line = LanguageMgr::GetText("2012026");
        using enum ActivityType;
        switch (type) {
        case Merge2: return layer.ShowMerge2RewardLayer(rewards, title, line, true, afterClose);
        case Merge3: return layer.ShowMerge3RewardLayer(rewards, title, line, true, afterClose);
        case Merge4: return layer.ShowMerge4RewardLayer(rewards, title, line, true, afterClose);
        case Merge5: return layer.ShowMerge5RewardLayer(rewards, title, line, true, afterClose);
        case Merge6: return layer.ShowMerge6RewardLayer(rewards, title, line, true, afterClose);
        default: return layer.ShowRewardLayer(rewards, title, line, true, afterClose);
        }
    });
}

void OpenBoxesWindow(ActivityType type, int boxes, const RewardConfigSet& booster, Callback<> afterClose) {
    if (!UIMgr::Instance()) {
        if (afterClose) afterClose();
        return;
    }
    OpenLayer([type, boxes, booster, afterClose](FlyRewardMergeActivity& layer) {
        using enum ActivityType;
        switch (type) {
        case Merge2: return layer.ShowMerge2BoxRewardLayer(boxes, booster, true, afterClose);
        case Merge3: return layer.ShowMerge3BoxRewardLayer(boxes, booster, true, afterClose);
        case Merge4: return layer.ShowMerge4BoxRewardLayer(boxes, booster, true, afterClose);
        case Merge5: return layer.ShowMerge5BoxRewardLayer(boxes, booster, true, afterClose);
        case Merge6: return layer.ShowMerge6BoxRewardLayer(boxes, booster, true, afterClose);
        default: return layer.ShowMergeBoxRewardLayer(boxes, booster, true, afterClose);
        }
    });
}

// What the noted board and stores pay, as a reward string; may be empty.
std::string BoardLeftoverRewards(ActivityType type) {
    const MergeGen::Leftovers& left = MergeGen::LeftoversOf(type);
    std::string out;
    if (!left.showScore.empty()) {
        // Each cell is read as its board reads it: on the boards with covers a token keeps its end field at 0 for
        // "no bubble", so an item under a cover, or an empty cell of the start map, is no bubble to pay as a coin.
        const MergeCore::MergeTraits* traits = MergeCore::FindTraits(type);
        for (const std::string& cell : Strings::Split(left.showScore, '|')) {
            if (!traits) break;
            const MergeCore::CellToken token = MergeCore::CellToken::Parse(cell, *traits);
            if (token.IsEmpty()) continue;
            AppendSettled(out, type, token.HasBubble(*traits) ? BubbleSubstitute(type) : token.id);
        }
    }
    if (!left.saveId.empty()) {
        for (const std::string& entry : NonEmpty(left.saveId, '|')) {
            const std::vector<std::string> parts = NonEmpty(entry, '_');
            if (parts.size() < 2) continue;
            for (const std::string& list : Strings::Split(parts[1], '+'))
                for (const std::string& id : NonEmpty(list, ','))
                    if (const std::optional<int> n = Strings::ParseInt(id)) AppendSettled(out, type, *n);
        }
    }
    return out;
}

// The handbook chains completed and never claimed, each by its type with its reward: none whose reward is noted paid
// in the run, as one the account's other device claimed is (its notes came with its copy).
std::vector<std::pair<int, std::string>> HandbookLeftovers(ActivityType type) {
    std::vector<std::pair<int, std::string>> chains;
    const int64_t end = MergeGen::LeftoversOf(type).end;
    const auto add = [&](int chain, const std::optional<std::string>& reward) {
        if (reward && !reward->empty() && !MergeHandbookTable::ChainPaid(type, chain, end))
            chains.emplace_back(chain, *reward);
    };
    if (type == ActivityType::Merge3 && ActivityMgr::Merge3UnclaimedHandbookRewardTypes)
        for (const Merge3ItemType chain : *ActivityMgr::Merge3UnclaimedHandbookRewardTypes)
            add(int(chain), ActivityMgr::GetMerge3HandbookRewardStr(chain));
    if (type == ActivityType::Merge5 && ActivityMgr::Merge5UnclaimedHandbookRewardTypes)
        for (const Merge5ItemType chain : *ActivityMgr::Merge5UnclaimedHandbookRewardTypes)
            add(int(chain), ActivityMgr::GetMerge5HandbookRewardStr(chain));
    if (type == ActivityType::Merge4 && ActivityMgr::Merge4UnclaimedHandbookRewardTypes)
        for (const Merge4ItemType chain : *ActivityMgr::Merge4UnclaimedHandbookRewardTypes)
            add(int(chain), ActivityMgr::GetMerge4HandbookRewardStr(chain));
    return chains;
}

// Grants what the ended run's board, stores and handbook chains leave, and the booster of its boxes (noted for its
// window); answers the first, empty when they leave nothing.
RewardConfigSet GrantLeftovers(ActivityType type) {
    MergeGen::Leftovers& left = MergeGen::LeftoversOf(type);
    const bool handbook = (type == ActivityType::Merge3 && ActivityMgr::Merge3UnclaimedHandbookRewardTypes) ||
                          (type == ActivityType::Merge4 && ActivityMgr::Merge4UnclaimedHandbookRewardTypes) ||
                          (type == ActivityType::Merge5 && ActivityMgr::Merge5UnclaimedHandbookRewardTypes);
    const std::string board =
        left.saveId.empty() && left.showScore.empty() ? std::string() : BoardLeftoverRewards(type);
    const std::vector<std::pair<int, std::string>> chains =
        handbook ? HandbookLeftovers(type) : std::vector<std::pair<int, std::string>>();
    ActivityMgr::GrantPreMergeBoxRewards(type);
    left.saveId.clear();
    left.showScore.clear();
    // Settled once: a second closing finds no chain left to pay.
    if (handbook && type == ActivityType::Merge3) ActivityMgr::Merge3UnclaimedHandbookRewardTypes.reset();
    if (handbook && type == ActivityType::Merge5) ActivityMgr::Merge5UnclaimedHandbookRewardTypes.reset();
    if (handbook && type == ActivityType::Merge4) ActivityMgr::Merge4UnclaimedHandbookRewardTypes.reset();
    // Settled on the account's other device, whose note came with its copy: the board kept here pays nothing more.
    if (PlayerData::IsRunPaid(type, 0, left.end)) return {};
    RewardConfigSet boardSet = RewardConfigSet::ParseStr(board);
    boardSet.MergeDuplicate(true);
    RewardConfigSet set = boardSet;
    for (const auto& [chain, reward] : chains) set.MeregeRewardConfigSet(RewardConfigSet::ParseStr(reward));
    if (set.Count() < 1) return {};
    set.MergeDuplicate(true);
    RewardU::PickReward(set);
    // The run's settling, noted with it, and each chain as its claim would have been: a run settled on each of the
    // account's two devices apart, or a chain claimed on one and left to the other's end, pays once when their copies
    // meet.
    if (boardSet.Count() > 0) PlayerData::NoteRunPaid(type, boardSet.ToStr(), 0, left.end);
    for (const auto& [chain, reward] : chains) MergeHandbookTable::NoteChainPaid(type, chain, reward, left.end);
    return set;
}

bool ShowLeftovers(ActivityType type, Callback<> callback) {
    const RewardConfigSet set = GrantLeftovers(type);
    if (set.Count() < 1) {
        if (callback) callback();
        return false;
    }
    OpenLeftoversWindow(type, set, callback);
    return true;
}

bool ShowBoxes(ActivityType type) {
    MergeGen::Leftovers& left = MergeGen::LeftoversOf(type);
    if (left.boxRewardShowNum < 1) ActivityMgr::GrantPreMergeBoxRewards(type);
    if (left.boxRewardShowNum < 1) return ActivityMgr::GetNotGainedVerticalEndlessGifts(type);
    const int boxes = left.boxRewardShowNum;
    left.boxRewardShowNum = 0;
    const RewardConfigSet booster = RewardConfigSet::ParseStr(ActivityMgr::GetPreMergeBoxRewardStr(boxes));
    OpenBoxesWindow(type, boxes, booster, Unowned([type] {
                        if (!ActivityMgr::GetNotGainedVerticalEndlessGifts(type))
                            ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
                    }));
    return true;
}

}

std::string MergeGen::LeftoverRewards(ActivityType type) {
    std::string out = BoardLeftoverRewards(type);
    for (const auto& [chain, reward] : HandbookLeftovers(type)) out += reward + "|";
    return out;
}

void MergeGen::SettleAtOnce(ActivityType type) {
    GrantLeftovers(type);
    LeftoversOf(type).boxRewardShowNum = 0;
    if (const VerticalChain::Generation* chain = VerticalChain::GenerationOf(type))
        VerticalChain::GrantLeftover(*chain);
}

std::string ActivityMgr::GetMergeSettleRewardStr(const MergeItemVo& row) {
    return SettleRewardStr(row.Type, row.Reward);
}

std::string ActivityMgr::GetPreMergeRewards() { return MergeGen::LeftoverRewards(ActivityType::Merge); }
std::string ActivityMgr::GetPreMerge2Rewards() { return MergeGen::LeftoverRewards(ActivityType::Merge2); }

int ActivityMgr::GetPreMergeBoxRewardIdx(int itemNum) { return itemNum <= 100 ? 1 : itemNum <= 200 ? 2 : 3; }

std::string ActivityMgr::GetPreMergeBoxRewardStr(int itemNum) {
    constexpr std::string_view kBooster[] = {"21_0_900", "21_0_1800", "21_0_3600"};
    return std::string(kBooster[GetPreMergeBoxRewardIdx(itemNum) - 1]);
}

void ActivityMgr::GrantPreMergeBoxRewards(ActivityType type) {
    MergeGen::Leftovers& left = MergeGen::LeftoversOf(type);
    // The pass's unclaimed shovels count with those never spent, each reward noted paid as its claim would be: one
    // the account's other device claims in the run, or pays at its end, after their copies met, pays nothing more.
    left.itemNum += std::exchange(left.passItemNum, 0);
    for (const auto& [part, items] : std::exchange(left.passRewards, {}))
        MergeU::NotePassRewardPaid(type, part, items, left.end);
    const int boxes = left.itemNum;
    if (boxes < 1) return;
    left.itemNum = 0;
    // The run's box pays once. One that its settling paid at a launch whose clock stood past the run's end, and that
    // opened again when the clock came back inside it, or that the account's other device settled, pays at its own
    // end only the longer use that its items' box holds beyond the box paid, and nothing where that held as much.
    const std::string box = GetPreMergeBoxRewardStr(boxes);
    const auto seconds = [](std::string_view reward) {
        const std::vector<std::string> parts = Strings::Split(reward, '_');
        return parts.size() < 3 ? 0 : Strings::ParseInt64(parts[2]).value_or(0);
    };
    const PaidRun* paid = PlayerData::GetSettledRuns().PaidFor(int(type), left.end, MergeU::kBoxesPart);
    const int64_t had = paid ? seconds(paid->rewards) : 0, holds = seconds(box);
    if (paid && holds <= had) return;
    const std::vector<std::string> parts = Strings::Split(box, '_');
    RewardU::PickReward(RewardConfigSet::ParseStr(paid ? Format("{0}_{1}_{2}", parts[0], parts[1], holds - had) : box));
    PlayerData::NoteRunPaid(type, box, MergeU::kBoxesPart, left.end);
    if (type == ActivityType::Merge || type == ActivityType::Merge2)
        EventMgr::RuvEvent2(type == ActivityType::Merge2 ? "Merge2" : "Merge", "K5",
                            Format("EndTrans_{0}", GetPreMergeBoxRewardIdx(boxes)));
    left.boxRewardShowNum = boxes;
}

bool ActivityMgr::ShowPreMergeRewards(Callback<> callback) { return ShowLeftovers(ActivityType::Merge, callback); }
bool ActivityMgr::ShowPreMerge2Rewards(Callback<> callback) { return ShowLeftovers(ActivityType::Merge2, callback); }
bool ActivityMgr::ShowPreMergeBoxRewards() { return ShowBoxes(ActivityType::Merge); }
bool ActivityMgr::ShowPreMerge2BoxRewards() { return ShowBoxes(ActivityType::Merge2); }
bool ActivityMgr::ShowPreMerge3Rewards(Callback<> callback) { return ShowLeftovers(ActivityType::Merge3, callback); }
bool ActivityMgr::ShowPreMerge3BoxRewards() { return ShowBoxes(ActivityType::Merge3); }
bool ActivityMgr::ShowPreMerge5Rewards(Callback<> callback) { return ShowLeftovers(ActivityType::Merge5, callback); }
bool ActivityMgr::ShowPreMerge5BoxRewards() { return ShowBoxes(ActivityType::Merge5); }
bool ActivityMgr::ShowPreMerge6Rewards(Callback<> callback) { return ShowLeftovers(ActivityType::Merge6, callback); }
bool ActivityMgr::ShowPreMerge6BoxRewards() { return ShowBoxes(ActivityType::Merge6); }
bool ActivityMgr::ShowPreMerge4Rewards(Callback<> callback) { return ShowLeftovers(ActivityType::Merge4, callback); }
bool ActivityMgr::ShowPreMerge4BoxRewards() { return ShowBoxes(ActivityType::Merge4); }
