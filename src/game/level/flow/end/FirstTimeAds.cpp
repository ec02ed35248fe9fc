/*
 * Reports the first show and first press of an advert offer by using one bit per event in the
 * player's mask, so a repeated call finds its bit set and sends nothing.
 */
#include "game/level/flow/end/FirstTimeAds.h"

#include "engine/core/Format.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/player/PlayerData.h"

namespace FirstTimeAds {
namespace {

void Note(FuncMask bit, std::string_view placement, std::string_view pattern) {
    // Mark runs first, so the bit is used up even when the version check then withholds the event.
    if (!Mark(bit) || !GameMgr::CheckVersions(PlayerData::FirstLoginVersion(), "2.18.0")) return;
    EventMgr::RuvEvent2("Ads_RV_New", placement, Format(pattern, PlayerData::MaxUnlockLevelId()));
}

}

bool Mark(FuncMask bit) {
    const int mask = PlayerData::FuncMask();
    if (mask & int(bit)) return false;
    PlayerData::SetFuncMask(mask | int(bit));
    return true;
}

void NoteShown(FuncMask bit, std::string_view placement) { Note(bit, placement, "Show_{0}"); }
void NoteClicked(FuncMask bit, std::string_view placement) { Note(bit, placement, "Click_{0}"); }

}
