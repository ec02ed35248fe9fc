#include "engine/core/Fault.h"
#include "game/events/ActivityHooks.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/MergeOffers.h"
#include "game/events/merge/gen6/Merge6View.h"
#include "game/rewards/RewardConfig.h"

// The six boards and their offers.
ACTIVITY_NOT_BUILT(ActivityType::Merge6, ActivityType::EndlessGift5, ActivityType::EndlessGift6,
                   ActivityType::VerticalEndlessGift, ActivityType::VerticalEndlessGift2,
                   ActivityType::VerticalEndlessGift3, ActivityType::VerticalEndlessGift4,
                   ActivityType::VerticalEndlessGift5, ActivityType::VerticalEndlessGift6, ActivityType::MergeGift,
                   ActivityType::MergeGift2);

// The gift chains come with the offers.
void MergeOffers::OpenVerticalEndlessGift(ActivityType) { NOT_BUILT(); }

// The sixth board's window comes with its board.
FIELDS(Merge6View);
Ref<Merge6Item> Merge6View::GetBoardItemByIndex(int) {
    NOT_BUILT();
    return nullptr;
}
void Merge6View::SaveItem(bool) { NOT_BUILT(); }
void Merge6View::OnClickCloseGetTipUpdate(int) { NOT_BUILT(); }
void Merge6View::RefreshStageProgressFromData() { NOT_BUILT(); }
void Merge6View::RefreshPassEntryFromData() { NOT_BUILT(); }
