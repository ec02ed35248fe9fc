#include "game/events/dream_adventure/DreamAdventureClimb.h"

#include "engine/core/Format.h"
#include "game/config/RewardConfig.h"
#include "game/core/EventMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PaidPeriods.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/dream_adventure/DreamAdventureState.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

#include <algorithm>
#include <vector>

namespace DreamAdventure {

constexpr int kAvatarSlots = 11, kMaxFallers = 3;

StepMove MoveOnto(const std::array<int, 8>& counts, int step, bool lost) {
    StepMove move;
    if (step < 1 || step > kSteps) return move;
    move.fallers = std::clamp(counts[size_t(step - 1)] - counts[size_t(step)], 0, kMaxFallers);
    move.climbers = std::min(counts[size_t(step)], kAvatarSlots - move.fallers);
    // The player stays below: only rival slots 1 to 10 exist to make the step.
    if (lost) move.climbers = std::min(move.climbers, kAvatarSlots - 1);
    return move;
}

namespace {

// A climb's prize noted paid: this climb's, or that of a climb run at the same time on the account's other device,
// whose notes came with its copy. A won climb keeps the event closed until the game day of its end, and a climb lasts a
// day, so one device's climbs that pay end on game days of their own; two that end on one day ran at once.
bool PrizeTakenBeside(int64_t end) {
    const std::vector<PaidRun>* prizes = PlayerData::GetSettledRuns().paid.Find(int(ActivityType::DreamAdventure));
    return end >= 1 && prizes && std::ranges::any_of(*prizes, [end](const PaidRun& prize) {
               return prize.part == 0 && prize.end >= 1 && TimeU::isUTCSameDay(prize.end, end);
           });
}

}

int ReceivePrize(bool fromHome) {
    ActivityData& data = PlayerData::GetActivityData();
    const bool atTop = data.DreamAdventureState == kTopReached || (fromHome && data.DreamAdventureState == kClimbing &&
                                                                   data.DreamAdventureWinStreakCount >= kSteps);
    if (!atTop) return 0;
    // The account's other device took this climb's prize, or that of a climb it ran at the same time, and its note
    // came with its copy: the climb ends here as paid, for nothing more.
    const int coins = PrizeTakenBeside(data.GetActivityInfo(ActivityType::DreamAdventure).EndTime)
                          ? 0
                          : ActivityMgr::DreamAdventureRewardCoins();
    data.DreamAdventureState = kPrizeTaken;
    data.DreamAdventureWinStreakCount = 0;
    data.DreamAdventureNextTime = 0;
    data.DreamAdventureInGame = false;
    PlayerData::GrantCoins(coins);
    // Noted with the climb it ends, in the same frame, for a copy of the save on another device that takes the same
    // prize apart.
    if (coins > 0) {
        RewardConfigSet paid;
        paid.MeregeRewardConfig({.itemId = int(ItemId::GoldCoin), .rewardCount = coins});
        PlayerData::NoteRunPaid(ActivityType::DreamAdventure, paid.ToStr());
    }
    EventMgr::RuvEvent2("Coin_Acquire", "K3", Format("{0}_{1}", int(ActivityType::DreamAdventure), coins));
    data.SaveData();
    ObserverMgr::notifyObserver("Coin_ShowChange");
    return coins;
}

bool StartClimb() {
    ActivityData& data = PlayerData::GetActivityData();
    if (data.DreamAdventureState != kReady ||
        TimeU::Now() >= data.GetActivityInfo(ActivityType::DreamAdventure).EndTime)
        return false;
    data.SetActivityEndTime(ActivityType::DreamAdventure, TimeU::Now() + kClimbMs);
    data.DreamAdventureState = kClimbing;
    data.DreamAdventureWinStreakCount = 0;
    data.DreamAdventureNextTime = 0;
    data.SaveData();
    return true;
}

}
