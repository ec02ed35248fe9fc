/*
 * Shows the game's messages: the common box in its several uses, the disconnect, update and pause
 * notices, the passing tip and the waiting cover. Each screen opens home, or a level for the
 * pause, and raises its message there. The disk, save and purchase messages share one window,
 * CommonAlert, so their waits tell only that such a box is up and not which text it bears.
 */
#include "lab/Gallery.h"

#include "game/config/language/LanguageMgr.h"
#include "game/shop/IapMgr.h"
#include "game/ui/messages/CommonAlert.h"
#include "game/ui/messages/Overlays.h"
#include "game/ui/messages/WaitingAlert.h"
#include "game/ui/windows/UIMgr.h"

SCREEN(CommonAlert) {
    Gallery::Open(driver, "home");
    UIMgr::Instance()->ShowCommonAlert({.content = LanguageMgr::GetText("2015004"), .btnCount = 2});
    driver.WaitForWindow("CommonAlert");
}

SCREEN(CommonAutoFitAlert) {
    Gallery::Open(driver, "home");
    UIMgr::Instance()->ShowCommonAutoFitAlert({.content = LanguageMgr::GetText("7060011")});
    driver.WaitForWindow("CommonAutoFitAlert");
}

SCREEN(DiskIsFull) {
    Gallery::Open(driver, "home");
    UIMgr::Instance()->ShowDiskIsFull();
    driver.WaitForWindow("CommonAlert");
}

SCREEN(SaveFails) {
    Gallery::Open(driver, "home");
    UIMgr::Instance()->ShowSaveFails();
    driver.WaitForWindow("CommonAlert");
}

SCREEN(SaveWasDamaged) {
    Gallery::Open(driver, "home");
    UIMgr::Instance()->ShowSaveWasDamaged();
    driver.WaitForWindow("CommonAlert");
}

SCREEN(SaveWasDamagedCloudSilent) {
    Gallery::Open(driver, "home");
    // The argument is the sole difference from SaveWasDamaged, which leaves it at its default.
    UIMgr::Instance()->ShowSaveWasDamaged(true);
    driver.WaitForWindow("CommonAlert");
}

SCREEN(CloudSaveRefused) {
    Gallery::Open(driver, "home");
    UIMgr::Instance()->ShowCloudSaveRefused();
    driver.WaitForWindow("CommonAlert");
}

SCREEN(PurchaseNotDelivered) {
    Gallery::Open(driver, "home");
    IapMgr::ShowNotDelivered();
    driver.WaitForWindow("CommonAlert");
}

// A purchase a kill left undelivered, whose payment the start gives back, told at home as the player meets it.
SCREEN(PurchaseNotDeliveredAfterAKill) {
    Gallery::Open(driver, "home");
    // The message is owed and not shown by a direct call: two texts are named by their keys, and
    // the wait lasts until the box comes up over home.
    UIMgr::OweMessage("2003241", "2003246");
    driver.WaitForWindow("CommonAlert");
}

SCREEN(DisconnectAlert) {
    Gallery::Open(driver, "home");
    DisconnectAlert::Show();
    driver.WaitForWindow("DisconnectAlert");
}

SCREEN(GameUpdateNoticeAlert) {
    Gallery::Open(driver, "home");
    UIMgr::Instance()->ShowAlert(GameUpdateNoticeAlert::kKey);
    driver.WaitForWindow("GameUpdateNoticeAlert");
}

// Over the level that a player came back to.
SCREEN(GamePauseAlert) {
    Gallery::Open(driver, "level:12");
    UIMgr::Instance()->ShowAlert(GamePauseAlert::kKey);
    driver.WaitForWindow("GamePauseAlert");
}

SCREEN(TipView) {
    Gallery::Open(driver, "home");
    UIMgr::Instance()->ShowTip(LanguageMgr::GetText("2015004"));
    driver.WaitForWindow("TipView");
}

SCREEN(WaitingAlert) {
    Gallery::Open(driver, "home");
    WaitingAlert::ShowLoading(false, 0);
    // The text is set after ShowLoading has been called; a fixed wait follows in place of a wait
    // for a window by name.
    WaitingAlert::SetMsg("1002012");
    driver.Wait(0.5f);
}
