// The console's coin challenge entries: its count moved on, its run wiped, and the one-time discount brought about.
#include "engine/core/Strings.h"
#include "game/config/RewardConfig.h"
#include "game/debug/DebugInterface.h"
#include "game/debug/panels/Base_GM.h"
#include "game/events/ActivityMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/IapData.h"
#include "game/player/PlayerData.h"

namespace {

// The shared path of the console entries and the panel's buttons: it raises the count and saves at
// once. A count of 0 changes nothing but still saves.
void AddCount(int count) {
    ActivityData& data = PlayerData::GetActivityData();
    data.coinChallengeCount = SumOfCounts(data.coinChallengeCount, count);
    data.SaveData();
}

}

void DebugInterface::CoinChallenge_Add10Count() { AddCount(10); }
void DebugInterface::CoinChallenge_Add100Count() { AddCount(100); }
void DebugInterface::CoinChallenge_AddCount(const std::string& text) {
    // Text that doesn't parse as a number is ignored, and nothing is saved.
    if (const std::optional<int> count = Strings::ParseInt(text)) AddCount(*count);
}

// Closes the activity and clears its end time, count, mask and state together; leaving one out
// would let the next run start with remains of this one. The save comes last, after all of them
// are set.
void DebugInterface::CoinChallenge_Reset() {
    ActivityData& data = PlayerData::GetActivityData();
    data.SetActivityState(ActivityType::CoinChallenge, ActivityInfo::kClosed);
    data.SetActivityEndTime(ActivityType::CoinChallenge, -1);
    data.coinChallengeCount = 0;
    data.coinChallengeMask = 0;
    data.coinChallengeState = 0;
    // Its tiers are paid again, whichever run opens next.
    PlayerData::ForgetRunsPaid(ActivityType::CoinChallenge);
    data.SaveData();
}

// A player who never paid and has seen the challenge more than once; in memory only.
void DebugInterface::CoinChallenge_SetDiscountState() {
    PlayerData::GetIapData().totalPurchaseAmount = 0;
    // Three openings meet the condition of more than one. Nothing is saved here, but AddCount and
    // CoinChallenge_Reset later call SaveData on this same ActivityData.
    PlayerData::GetActivityData().SetActivityOpenTimes(ActivityType::CoinChallenge, 3);
}

// ---- The challenge window's panel ----

class CoinChallengeAlert_GM final : public Base_GM {
public:
    static const GMHandlers& Table();
    const GMHandlers& Handlers() const override;

    // Filled from the panel's number row and read by OnClick_AddItemN; until a number is entered
    // it adds 0.
    int _editNum = 0;

    void OnClick_AddItem100() { AddCount(100); }
    void OnClick_AddItemN() { AddCount(_editNum); }
    // Goes through the console's own entry, so panel and console reset the same things.
    void OnClick_Reset() { DebugInterface::Instance().CoinChallenge_Reset(); }
    void OnClick_Dicount() { DebugInterface::Instance().CoinChallenge_SetDiscountState(); }

private:
    COMPONENT(CoinChallengeAlert_GM, Base_GM);
};

FIELDS(CoinChallengeAlert_GM);
GM_PANEL(CoinChallengeAlert_GM, "CoinChallengeAlert_GM");

// Built on the first call and kept for the whole program, so the returned reference stays valid.
// It holds member pointers and no panel object, which lets one table serve any panel of this
// class.
const GMHandlers& CoinChallengeAlert_GM::Table() {
    using P = CoinChallengeAlert_GM;
    // The title reads coin challenge; the labels read, in order, count, count +100, count +N,
    // reset data and discount state.
    static const GMHandlers table = GMTable<P>("金币挑战")
                                        .Number("Item", &P::_editNum, "数量", GMTakes::WhenDone)
                                        .Button("AddItem100", &P::OnClick_AddItem100, "数量+100")
                                        .Button("AddItemN", &P::OnClick_AddItemN, "数量+N")
                                        .Button("Reset", &P::OnClick_Reset, "重置数据")
                                        .Button("Dicount", &P::OnClick_Dicount, "折扣状态");
    return table;
}
