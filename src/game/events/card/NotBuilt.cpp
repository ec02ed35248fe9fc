#include "engine/core/Fault.h"
#include "game/events/card/CardMgr.h"

void CardMgr::ResetResFlag() { NOT_BUILT(); }
bool CardMgr::CanShowCardMain() {
    NOT_BUILT();
    return false;
}
bool CardMgr::HaveBadge(int) {
    NOT_BUILT();
    return false;
}
bool CardMgr::IsBadgeDownloaded() {
    NOT_BUILT();
    return false;
}
