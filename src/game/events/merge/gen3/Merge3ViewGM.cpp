#include "game/events/merge/gen3/Merge3ViewGM.h"

#include "game/core/AlertName.h"
#include "game/core/DebugMgr.h"
#include "game/core/TimeU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/gen3/Merge3Life.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(MergeView3_GM);
GM_PANEL(MergeView3_GM, "Merge3View_GM");

namespace {

constexpr ActivityType kFarmBoard = ActivityType::Merge3;
const MergeGMBoard kPanel3{kFarmBoard, &ActivityData::Merge3ShowLevel, &ActivityData::Merge3ItemNum,
                           &ActivityMgr::AddMerge3ActivityItems, "Merge3_RefreshBoxNum"};

ActivityData& Record() { return PlayerData::GetActivityData(); }

}

const GMHandlers& MergeView3_GM::Table() {
    using P = MergeView3_GM;
    static const GMHandlers table =
        MergeBoardTable<P>("Merge3")
            .Button("PopQuitTips", &P::OnClick_PopQuitTips, "退出提示")
            .Button("ResetGiftBuy", &P::OnClick_ResetGiftBuy, "礼包购买清零")
            .Input("ItemLevel", &P::InitInput_ItemLevel, &P::OnInputValue_ItemLevel, nullptr, "收获等级");
    return table;
}

const MergeGMBoard& MergeView3_GM::Panel() const { return kPanel3; }

int MergeView3_GM::HarvestItem() { return DebugMgr::IsDevMode() ? ItemLevel : 0; }

void MergeView3_GM::OnClick_Full() {
    MergeFarm::FillWithEveryItem(Record());
    Record().SaveData();
}

// The farm as if it had never run: its event and offers closed, its board, handbook, boxes and advert count
// cleared, and harvests back to their own wheat; what it paid in the run is paid again.
void MergeView3_GM::OnClick_Reset() {
    MergeFarm::CloseAndClearFarm(Record());
    PlayerData::ForgetRunsPaid(ActivityType::Merge3);
    Record().SaveData();
    ItemLevel = 0;
}

void MergeView3_GM::OnClick_PopStart() {
    UIMgr::Instance()->ShowAlert(AlertName::Alert_Merge3Start(), {.showBlackBgType = kOwnMask});
}

void MergeView3_GM::OnClick_PopWillEnd() {
    UIMgr::Instance()->ShowAlert(AlertName::Alert_Merge3CountDown(), {.showBlackBgType = kOwnMask});
}

// The farm and its two offers end a moment ago; records the player never had stay missing.
void MergeView3_GM::OnClick_End() {
    ActivityData& data = Record();
    const int64_t ended = TimeU::Now() - 1;
    for (const ActivityType type : {kFarmBoard, ActivityType::EndlessGift3, ActivityType::VerticalEndlessGift3})
        data.SetActivityEndTime(type, ended);
    data.SaveData();
}

void MergeView3_GM::OnClick_PopQuitTips() {
    UIMgr::Instance()->ShowAlert(AlertName::Alert_Merge3QuitTips(), {.openAnimation = 1, .showBlackBgType = kOwnMask});
}

void MergeView3_GM::OnClick_ResetGiftBuy() {
    Record().Merge3GiftBuyTimes = 0;
    Record().SaveData();
}
