#include "engine/core/Fault.h"
#include "game/events/merge/MergeU.h"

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
