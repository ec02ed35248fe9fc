/*
 * Loads developer prefabs under a given node, behind two opposite gates: the panels and buttons
 * need a development build, while the console refuses one. A button made by OpenGMBtnByUI is
 * handed its window's name and, when clicked, passes it to OpenGMAlertByUI with its own parent as
 * the root. OpenGMObject only starts the console's load; OnConsoleArrived finishes the opening and
 * leaves the node in gmObject, where CloseGMObject finds it.
 */
#include "game/debug/GMMgr.h"

#include "engine/core/Time.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Delay.h"
#include "engine/storage/Prefs.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/FirebaseMgr.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/resources/AutoUnloadRes.h"
#include "game/resources/ResU.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(CommonBtn_GM, REQUIRED(gmBtn));

namespace GMMgr {
namespace {

constexpr float kHomePanelDelay = 0.1f;

std::string PanelPath(std::string_view name) { return std::string(GMFolder) + std::string(name); }

// Callers test the build first, so a missing place is logged in development builds only.
bool HasPlace(std::string_view name, Ref<Node> place, std::string_view missing) {
    if (place) return true;
    DebugEx::LogError(std::string(name) + std::string(missing));
    return false;
}

constexpr std::string_view kNoRoot = "界面没有rootObj对象，无法处理GM界面位置显示";
constexpr std::string_view kNoParent = " GM界面没有父级对象，无法处理GM界面位置显示";

// The home screen gets its panel once the console is there; outside development builds that does nothing.
void OpenHomePanel() {
    const Ref<BaseAlert> home = UIMgr::Instance()->GetAlert(MainSceneUI::kKey);
    if (home) OpenGMAlertByUI(home->node->Name(), home->rootObj ? home->rootObj : home->node);
}

void OnConsoleArrived(const std::string& path, Template console) {
    // A load that brought nothing leaves before the flag is saved, so a failed opening is not
    // remembered as one.
    if (!console) return;
    Prefs::SetInt(kOpenedKey, 1);
    Prefs::Save();
    Ref<Node> top = UIMgr::Instance()->GetCanvas(UIOrder::Alert3)->node;
    gmObject = Instantiate(console, top);
    DebugEx::SetLogLevel(DebugEx::kLevelWrite);
    Delay(kHomePanelDelay, Unowned([] { OpenHomePanel(); }));
}

// The remote key must have come from the service itself: a default or a value kept from no fetch does not count.
int RemoteRefusal() {
    if (!FirebaseMgr::IsRemoteCfgFetched()) return kRefusedNotFetched;
    const std::optional<std::string> allowed = FirebaseMgr::GetRemoteValue(kRemoteKey, true);
    if (!allowed) return kRefusedNoKey;
    // The match is exact: "True" or "1" is refused like "false".
    if (*allowed != "true") return kRefusedKeyOff;
    return kOpening;
}

}

void OpenGMAlertByUI(std::string_view ui, Ref<Node> rootObj) {
    if (!DebugMgr::IsDevMode() || !HasPlace(ui, rootObj, kNoRoot)) return;
    // A window "Shop" gets ".../GM/Shop_GM"; OpenGM adds no such suffix.
    ResU::Instantiate(PanelPath(std::string(ui) + "_GM"), rootObj);
}

void OpenGMBtnByUI(std::string_view ui, Ref<Node> rootObj) {
    if (!DebugMgr::IsDevMode() || !HasPlace(ui, rootObj, kNoRoot)) return;
    // The callback owns a copy of the name, since a string_view would not keep the caller's text
    // alive until the button is made.
    ResU::Instantiate(kButtonPath, rootObj, Unowned([ui = std::string(ui)](const std::string&, Ref<Node> made) {
                          if (!made) return;
                          if (const auto button = made->GetComponent<CommonBtn_GM>()) button->SetUI(ui);
                      }));
}

void OpenGM(std::string_view gmUI, Ref<Node> parentObj) {
    if (!DebugMgr::IsDevMode() || !HasPlace(gmUI, parentObj, kNoParent)) return;
    ResU::Instantiate(PanelPath(gmUI), parentObj);
}

int OpenGMObject(bool force) {
    if (DebugMgr::IsDevMode()) return kRefusedDevBuild;
    if (!force) {
        // Refused attempts do not move the mark: after one at 10.0, 10.3 is refused and 10.6
        // passes.
        if (Time::Now() - time < kAttemptInterval) return kRefusedTooSoon;
        // Set before the remote check, so an attempt refused there also starts a new interval.
        time = Time::Now();
        if (const int refusal = RemoteRefusal(); refusal != kOpening) return refusal;
    }
    ResU::LoadAsset<Template>(kConsolePath, Unowned(&OnConsoleArrived));
    return kOpening;
}

void CloseGMObject() {
    if (gmObject) Destroy(gmObject);
    // Emptied so that a second close finds nothing to destroy.
    gmObject = {};
}

}

void CommonBtn_GM::OnStart() {
    AutoUnloadRes::AddNeedUnloadPath_Auto(Ref<Component>(this), GMMgr::kButtonPath);
    gmBtn->OnClick({this, &CommonBtn_GM::OnClickOpenGM});
}

void CommonBtn_GM::OnClickOpenGM() { GMMgr::OpenGMAlertByUI(_ui, node->Parent()); }

void CommonBtn_GM::OnDestroy() {
    if (gmBtn) gmBtn->onClick.Remove({this, &CommonBtn_GM::OnClickOpenGM});
}
