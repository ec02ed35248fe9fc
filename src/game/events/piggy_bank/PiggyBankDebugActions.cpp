// The console's piggy bank entries: coins dropped in up to its capacity, the bank wiped, the one-time discount.
#include "game/config/RewardConfig.h"
#include "game/debug/DebugInterface.h"
#include "game/debug/panels/Base_GM.h"
#include "game/events/ActivityMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/IapData.h"
#include "game/player/PlayerData.h"

#include <algorithm>

namespace {

// Only the top is bounded: with a capacity of 4000, 3950 coins and 100 more make 4000.
// PBLastGottenProgress stays as it was, so the home button plays no coin jump for these.
void AddProgress(int coins) {
    ActivityData& data = PlayerData::GetActivityData();
    data.PBProgress = std::min(data.PBProgress + coins, ActivityMgr::GetPBFullProgress());
    data.SaveData();
}

// The panel's coins may also be taken out, never below an empty bank.
void PiggyBank_AddCoin(int change) {
    ActivityData& data = PlayerData::GetActivityData();
    // The inner max keeps the upper bound from falling under 0, which std::clamp does not allow.
    // With 300 coins, a change of -500 leaves 0.
    data.PBProgress =
        std::clamp(SumOfCounts(data.PBProgress, change), 0, std::max(ActivityMgr::GetPBFullProgress(), 0));
    data.SaveData();
}

}

void DebugInterface::PiggyBank_Add100Progress() { AddProgress(100); }
void DebugInterface::PiggyBank_Add1000Progress() { AddProgress(1000); }

// Closes the bank without LetGo, so the wiped coins are not kept for a run that opens to the same
// end. The marks of the windows already shown stay until the next opening clears them.
void DebugInterface::PiggyBank_Reset() {
    ActivityData& data = PlayerData::GetActivityData();
    data.SetActivityState(ActivityType::PiggyBank, ActivityInfo::kClosed);
    data.SetActivityEndTime(ActivityType::PiggyBank, -1);
    data.PBProgress = 0;
    data.SaveData();
}

// Meets two conditions of IsPBDiscount, nothing purchased and more than one opening; the tier must
// still be 1. The opening count is also the stage a PiggyBankSale carries, so a sale begun under
// another count no longer matches this run.
void DebugInterface::PiggyBank_SetDiscountState() {
    PlayerData::GetIapData().totalPurchaseAmount = 0;
    PlayerData::GetActivityData().SetActivityOpenTimes(ActivityType::PiggyBank, 3);
}

// ---- The bank window's panel ----

class PiggyBankMainAlert_GM final : public Base_GM {
public:
    static const GMHandlers& Table();
    const GMHandlers& Handlers() const override;

    // The change that AddItemN applies; a negative one takes coins out.
    int _editCount = 0;

    void OnClick_AddItem1000() { PiggyBank_AddCoin(1000); }
    void OnClick_AddItemN() { PiggyBank_AddCoin(_editCount); }
    void OnClick_Reset() { DebugInterface::Instance().PiggyBank_Reset(); }
    void OnClick_Dicount() { DebugInterface::Instance().PiggyBank_SetDiscountState(); }

private:
    COMPONENT(PiggyBankMainAlert_GM, Base_GM);
};

FIELDS(PiggyBankMainAlert_GM);
GM_PANEL(PiggyBankMainAlert_GM, "PiggyBankMainAlert_GM");

const GMHandlers& PiggyBankMainAlert_GM::Table() {
    using P = PiggyBankMainAlert_GM;
    // Built on the first call and shared by later ones; the entries hold member pointers, not a
    // particular panel.
    static const GMHandlers table = GMTable<P>("小猪存钱罐")
                                        .Number("Item", &P::_editCount, "金币", GMTakes::WhenDone)
                                        .Button("AddItem1000", &P::OnClick_AddItem1000, "金币+1000")
                                        .Button("AddItemN", &P::OnClick_AddItemN, "金币+N")
                                        .Button("Reset", &P::OnClick_Reset, "重置数据")
                                        .Button("Dicount", &P::OnClick_Dicount, "折扣状态");
    return table;
}
