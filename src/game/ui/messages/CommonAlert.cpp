/*
 * Fills the message windows and carries out their buttons. Each SetData puts its texts, or default
 * ones, into the labels and stores the callbacks, which the button handlers later hand to
 * MessageAlert::Answer. Answer closes the window, runs the callback and then notifies the
 * observers, in that order.
 */
#include "game/ui/messages/CommonAlert.h"

#include "engine/os/Os.h"
#include "engine/ui/Layout.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/InAppReviewMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"
#include "services/Services.h"

FIELDS(MessageAlert, HANDLER(OnSureClick), HANDLER(OnCancelClick));
FIELDS(CommonAlert, REQUIRED(txtTitle), REQUIRED(txtDescript), REQUIRED(continueBtn), REQUIRED(txtButton),
       REQUIRED(sureBtn), REQUIRED(txtSureButton), REQUIRED(cancelBtn), REQUIRED(txtCancelButton));
FIELDS(CommonAutoFitAlert);
FIELDS(DisconnectAlert, REQUIRED(txtTitle), REQUIRED(txtDescript), REQUIRED(txtButton));
FIELDS(GameUpdateNoticeAlert);

namespace {

constexpr float kOfflineTipHeight = 200;

void ShowOrDefault(Ref<TextLabelEx> label, std::string_view text, const std::string& defaultId) {
    label->SetTextLocalizeStr(text.empty() ? LanguageMgr::GetText(defaultId) : text);
}

}

// The callback comes by value, so it outlives whatever closing does to the window's own fields.
void MessageAlert::Answer(Callback<> callback) {
    if (IsClosed()) return;
    // Names the base version, because the virtual OnCloseBtn would lead back into Answer with
    // closeCallback. Closing first also makes IsClosed stop a second press.
    BaseAlert::OnCloseBtn();
    Guard("a message window's answer", callback);
    // Sent after the callback, so a window that the callback opens is requested before the queue
    // moves on.
    ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
}

void CommonAlert::SetData(const CommonAlertData& data) {
    // A count of 0 or 1 shows continueBtn alone; a higher one shows the sure and cancel pair. The
    // main button text goes to whichever of the two layouts is active.
    const bool hasPair = data.btnCount > 1;
    continueBtn->node->SetActive(!hasPair);
    sureBtn->node->SetActive(hasPair);
    cancelBtn->node->SetActive(hasPair);
    ShowOrDefault(txtTitle, data.title, "2003029");
    ShowOrDefault(hasPair ? txtSureButton : txtButton, data.button, "1001002");
    if (hasPair) ShowOrDefault(txtCancelButton, data.buttonCancel, "1001004");
    txtDescript->SetTextLocalizeStr(data.content);
    sureCallback = data.onSure;
    closeCallback = data.onClose;
    cancelCallback = data.onCancel;
}

void CommonAutoFitAlert::SetData(const CommonAlertData& data) {
    CommonAlert::SetData(data);
    // Must follow the texts, since the size of the box depends on them.
    Layout::Rebuild(*rootObj);
}

void DisconnectAlert::Show(const std::string& textId, Callback<> onSure, Callback<> onClose) {
    // The lambda holds copies of the text id and the callbacks, so it does not depend on the
    // caller's variables when the window is filled.
    UIMgr::Instance()->ShowAlert<DisconnectAlert>(kKey, Unowned([=](Ref<DisconnectAlert> window) {
                                                      window->SetData(LanguageMgr::GetText(textId), {}, {}, onSure,
                                                                      onClose);
                                                  }));
}

void DisconnectAlert::SetData(std::string_view contentStr, std::string_view titleStr, std::string_view buttonStr,
                              Callback<> onSure, Callback<> onClose) {
    ShowOrDefault(txtTitle, titleStr, "2015003");
    ShowOrDefault(txtButton, buttonStr, "1001003");
    ShowOrDefault(txtDescript, contentStr, "2015005");
    sureCallback = std::move(onSure);
    closeCallback = std::move(onClose);
}

// Offline, the player gets a tip and the window closes; online, it closes and the store opens.
// Closing goes through OnCloseBtn, so closeCallback runs here and sureCallback does not.
void GameUpdateNoticeAlert::OnSureClick() {
    if (IsClosed()) return;
    const bool isOffline = DeviceU::IsNoInternet();
    if (isOffline) UIMgr::Instance()->ShowTip(LanguageMgr::GetText("2015004"), 0, kOfflineTipHeight);
    OnCloseBtn();
    if (!isOffline) OpenStore();
}

void GameUpdateNoticeAlert::OpenStore() {
    // The market scheme opens the store app on Android. The web page is tried only if that call
    // reports failure and a store address is configured.
    if (Os::OpenUrl(Format("market://details?id={0}", InAppReviewMgr::kPackageId))) return;
    if (const std::string& website = Services::Get().settings.storeUrl; !website.empty())
        Os::OpenUrl(Format("{0}/store/apps/details?id={1}", website, InAppReviewMgr::kPackageId));
}
