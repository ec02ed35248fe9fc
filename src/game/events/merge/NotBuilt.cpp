#include "engine/core/Fault.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/MergeU.h"
#include "game/rewards/RewardConfig.h"

bool MergeU::IsShowMergeBorder(ActivityType, std::string_view, std::string_view) {
    NOT_BUILT();
    return false;
}
ActivityType MergeU::GetCurOpenMerge() {
    NOT_BUILT();
    return ActivityType::None;
}
std::string MergeU::GetCurrentMergeItemName() {
    NOT_BUILT();
    return {};
}
std::string MergeU::GetCurrentMergeThemeName() {
    NOT_BUILT();
    return {};
}
std::string MergeU::GetMerge6AtlasName() {
    NOT_BUILT();
    return {};
}
std::string MergeU::GetMerge6GeneratorName(int) {
    NOT_BUILT();
    return {};
}
std::string MergeU::GetMergeItemIcon(ActivityType) {
    NOT_BUILT();
    return {};
}
std::string MergeU::GetMergeItemName(ActivityType, ActivityTheme, bool) {
    NOT_BUILT();
    return {};
}
std::string MergeU::GetMergeThemeName(ActivityType) {
    NOT_BUILT();
    return {};
}
void MergeU::ReportMergeGiftBuySuccess() { NOT_BUILT(); }
void MergeU::UnlockMergePass() { NOT_BUILT(); }
void MergeU::RecordMergeGiftPurchase() { NOT_BUILT(); }

// The six boards and their offers.
ACTIVITY_NOT_BUILT(ActivityType::Merge, ActivityType::Merge2, ActivityType::Merge3, ActivityType::Merge4,
                   ActivityType::Merge5, ActivityType::Merge6, ActivityType::EndlessGift, ActivityType::EndlessGift2,
                   ActivityType::EndlessGift3, ActivityType::EndlessGift4, ActivityType::EndlessGift5,
                   ActivityType::EndlessGift6, ActivityType::VerticalEndlessGift, ActivityType::VerticalEndlessGift2,
                   ActivityType::VerticalEndlessGift3, ActivityType::VerticalEndlessGift4,
                   ActivityType::VerticalEndlessGift5, ActivityType::VerticalEndlessGift6, ActivityType::MergeGift,
                   ActivityType::MergeGift2);

void ActivityMgr::AddMergeItems(int) { NOT_BUILT(); }
void ActivityMgr::AddMerge2Items(int) { NOT_BUILT(); }
void ActivityMgr::AddMerge3Items(int) { NOT_BUILT(); }
void ActivityMgr::AddMerge4Items(int) { NOT_BUILT(); }
void ActivityMgr::AddMerge5Items(int) { NOT_BUILT(); }
void ActivityMgr::AddMerge6Items(int) { NOT_BUILT(); }

void MergeU::ShowFlyRewardMerge(const RewardConfigSet&, int, int, std::string_view, std::string_view, bool, bool) {
    NOT_BUILT();
}
