// The home screen's panel and its two panels of switches and other tools.
#include "engine/core/Strings.h"
#include "engine/render/Image.h"
#include "engine/storage/Prefs.h"
#include "engine/text/Label.h"
#include "engine/ui/Layout.h"
#include "game/config/HomeTables.h"
#include "game/core/DebugMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/PathU.h"
#include "game/core/PrefsU.h"
#include "game/core/QVConst.h"
#include "game/debug/DebugActionsU.h"
#include "game/debug/DebugSwitches.h"
#include "game/debug/GMMgr.h"
#include "game/debug/MainDebugHub.h"
#include "game/debug/MainDebugNewAlert.h"
#include "game/debug/panels/GMPanels.h"
#include "game/events/ActivityMgr.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/DebugSetting.h"
#include "game/player/PlayerData.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>

// Each panel lists its controls in a static table that pairs a control's name with member
// functions, and the same table supplies the panel's generated template, so names and captions
// here shape the layout too. Taps on the launcher either open another panel inside its pop-up node
// or show a window through the UI manager. The switches hold no state of their own: their init
// functions read shared settings and their change functions write them back. The text tools split
// "A=>B" input and rewrite shared debug or event data in place. Fold state and the choice to close
// the tools are kept in preferences, so they outlive the panel.
FIELDS(MainSceneUI_GM, OPTIONAL(_popContent));
FIELDS(Function_GM);
FIELDS(Other_GM);

GM_PANEL(MainSceneUI_GM, "MainSceneUI_GM");
GM_PANEL(Function_GM, "Function_GM");
GM_PANEL(Other_GM, "Other_GM");

namespace {

// Holds 0 while the launcher's buttons are shown and 1 while they are folded away.
constexpr std::string_view kFoldKey = "GMFold";
constexpr std::string_view kCdnTestKey = "Prefabs/UI/MainScene/Debug/MainDebugCdnAlert";

// Shared by the launcher and Other_GM, so both open the same window with the same order, animation
// and mask settings. It uses no panel state, which lets a caller run it after destroying its own
// node.
void OpenBrowserAbove() {
    UIMgr::Instance()->ShowAlert(MainDebugNewAlert::kKey,
                                 {.uiOrder = UIOrder::Alert2, .openAnimation = 0, .showBlackBgType = kNoMask});
}

// Borrows the font of a label found under the panel, so that controls built in code match those
// from the template. Returns null when there is no such label or it has no font.
std::shared_ptr<Font> FirstFont(const Node& panel) {
    const Ref<Label> label = panel.GetComponentInChildren<Label>(true);
    return label ? label->GetFont() : nullptr;
}

// Also used for the button captions, so a change here affects the message and both buttons. The
// caller must place the returned label's node, since only its text style is set here.
Ref<Label> CreateConfirmText(Ref<Node> parent, const std::shared_ptr<Font>& font, float fontSize,
                             std::string_view content) {
    const Ref<Node> tip = Node::Create("Tip", parent);
    const Ref<Label> label = tip->AddComponent<Label>();
    // A null font leaves the label with whatever font it started with.
    if (font) label->SetFont(font);
    label->SetFontSize(fontSize);
    label->SetAlignment(TextAlignment::Center);
    label->SetColor({1, 1, 1, 1});
    label->SetWrap(true);
    label->SetText(content);
    return label;
}

// The text serves as both the node's name and the visible caption. The action is moved into the
// button, which is then its holder.
Ref<ButtonEx> CreateConfirmButton(Ref<Node> parent, const std::shared_ptr<Font>& font, std::string_view text,
                                  Vec2 position, Color colour, Callback<> action) {
    const Ref<Node> holder = Node::Create(text, parent);
    holder->SetSize({280, 100});
    holder->SetAnchoredPosition(position);
    holder->AddComponent<Image>()->SetColor(colour);
    const Ref<ButtonEx> button = holder->AddComponent<ButtonEx>();
    button->OnClick(std::move(action));
    const Ref<Label> caption = CreateConfirmText(holder, font, 36, text);
    // Anchors from corner to corner with zero offsets make the caption fill the holder's 280 by
    // 100, so the centred text sits in the middle of the button.
    caption->node->SetAnchors({0, 0}, {1, 1});
    caption->node->SetOffsets({0, 0}, {0, 0});
    return button;
}

}

// ---- MainSceneUI_GM

const GMHandlers& MainSceneUI_GM::Table() {
    // Built once, at the first call, and returned by reference from then on. The binding needs the
    // "PopContent" extra: the extra creates the node and the binding points _popContent at it, so
    // renaming one means renaming the other. "Fold" is an extra without a handler, so OnStart has
    // to connect it.
    static const GMHandlers table = GMTable<MainSceneUI_GM>("GM")
                                        .Button("DropParam", &MainSceneUI_GM::OnClick_DropParam, "掉落参数")
                                        .Button("ActivityOpen", &MainSceneUI_GM::OnClick_ActivityOpen, "活动开关")
                                        .Button("ChangeTime", &MainSceneUI_GM::OnClick_ChangeTime, "调时间")
                                        .Button("AutoRunLevel", &MainSceneUI_GM::OnClick_AutoRunLevel, "自动关卡")
                                        .Button("UserData", &MainSceneUI_GM::OnClick_UserData, "玩家数据")
                                        .Button("Function", &MainSceneUI_GM::OnClick_Function, "功能开关")
                                        .Button("Other", &MainSceneUI_GM::OnClick_Other, "调试菜单")
                                        .Button("LevelList", &MainSceneUI_GM::OnClick_LevelList, "关卡列表")
                                        .Button("CdnTest", &MainSceneUI_GM::OnClick_CdnTest, "CDN测试")
                                        .Button("CloseGM", &MainSceneUI_GM::OnClick_CloseGM, "关闭GM")
                                        .Extra("Fold", "button", "折叠")
                                        .Extra("PopContent", "node")
                                        .Bind("_popContent", "PopContent")
                                        .Centred();
    return table;
}

// Restores the fold state left by the previous use and connects the fold button. Both nodes are
// looked up by name and skipped when absent, so a template without them still starts.
void MainSceneUI_GM::OnStart() {
    Base_GM::OnStart();
    if (const Ref<Node> buttons = node->Find("Btns")) buttons->SetActive(PrefsU::GetInt(kFoldKey) == 0);
    if (const Ref<Node> fold = node->Find("Fold"))
        if (const auto button = fold->GetComponentInChildren<ButtonEx>(true))
            button->OnClick({this, &MainSceneUI_GM::OnFold});
}

// The panels opened this way all go under _popContent. The string must keep the spelling the panel
// is registered with, as with "Function_GM" here and in GM_PANEL above.
void MainSceneUI_GM::OnClick_DropParam() { GMMgr::OpenGM("DropParam_GM", _popContent); }
void MainSceneUI_GM::OnClick_ActivityOpen() { GMMgr::OpenGM("ActivityOpen_GM", _popContent); }
void MainSceneUI_GM::OnClick_ChangeTime() { GMMgr::OpenGM("ChangeTime_GM", _popContent); }
void MainSceneUI_GM::OnClick_AutoRunLevel() { GMMgr::OpenGM("AutoRunLevel_GM", _popContent); }
void MainSceneUI_GM::OnClick_UserData() { GMMgr::OpenGM("UserData_GM", _popContent); }
void MainSceneUI_GM::OnClick_Function() { GMMgr::OpenGM("Function_GM", _popContent); }
void MainSceneUI_GM::OnClick_Other() { OpenBrowserAbove(); }

void MainSceneUI_GM::OnClick_LevelList() {
    UIMgr::Instance()->ShowAlert(MainDebugHub::kLevelListKey, {.showBlackBgType = kOwnMask});
}

void MainSceneUI_GM::OnClick_CdnTest() { DebugActionsU::OpenIfMade(kCdnTestKey, {.showBlackBgType = kOwnMask}); }

// Flips the stored value and shows the buttons exactly when they were folded before. With 1
// stored, wasFolded is true, 0 is written and the buttons appear; with 0 stored, 1 is written and
// they disappear.
void MainSceneUI_GM::OnFold() {
    const bool wasFolded = PrefsU::GetInt(kFoldKey) == 1;
    PrefsU::SetInt(kFoldKey, wasFolded ? 0 : 1);
    if (const Ref<Node> buttons = node->Find("Btns")) buttons->SetActive(wasFolded);
}

void MainSceneUI_GM::OnClick_CloseGM() {
    // At most one confirmation exists at a time; another tap while it is open does nothing.
    if (!_closeConfirm) CreateCloseConfirm();
}

// Builds the dialog in code under the panel's own node, so destroying the panel takes the dialog
// with it. The full-size dark layer comes first, then the box, then the message and buttons inside
// it.
void MainSceneUI_GM::CreateCloseConfirm() {
    const std::shared_ptr<Font> font = FirstFont(*node);
    _closeConfirm = Node::Create("CloseGMConfirm", node);
    // Last among the siblings, so that it is drawn over the controls already there.
    _closeConfirm->SetAsLastSibling();
    // Over the whole panel, not one more of the rows that its layout stacks.
    _closeConfirm->AddComponent<LayoutElement>()->SetIgnored(true);
    _closeConfirm->SetAnchors({0, 0}, {1, 1});
    _closeConfirm->SetOffsets({0, 0}, {0, 0});
    _closeConfirm->AddComponent<Image>()->SetColor({0, 0, 0, 0.65f});
    const Ref<Node> panel = Node::Create("Panel", _closeConfirm);
    panel->SetSize({760, 420});
    panel->AddComponent<Image>()->SetColor({0.12f, 0.14f, 0.18f, 0.96f});
    const Ref<Label> tip = CreateConfirmText(panel, font, 40, "GM开关会持久化，下次需要用GM命令打开\n（改名处输入）");
    // The message takes the box from 38% of its height upward, leaving about 160 of the 420 units
    // below for the buttons. The offsets then inset it by 36 at each side and 24 at the top.
    tip->node->SetAnchors({0, 0.38f}, {1, 1});
    tip->node->SetOffsets({36, 0}, {-36, -24});
    // The two buttons are centred 340 apart and are 280 wide, which leaves a gap of 60 between
    // them.
    CreateConfirmButton(panel, font, "取消", {-170, -130}, {0.35f, 0.38f, 0.42f, 1},
                        {this, &MainSceneUI_GM::CancelCloseGM});
    CreateConfirmButton(panel, font, "确认关闭", {170, -130}, {0.72f, 0.22f, 0.18f, 1},
                        {this, &MainSceneUI_GM::ConfirmCloseGM});
}

void MainSceneUI_GM::CancelCloseGM() {
    if (_closeConfirm) Destroy(_closeConfirm);
    // Clearing the reference lets the next tap on the close button build a new dialog, because
    // OnClick_CloseGM tests it.
    _closeConfirm = {};
}

// From now on the game is a release build again, here and at the next launches.
void MainSceneUI_GM::ConfirmCloseGM() {
    // The preference carries the choice to later launches, while kDebugMode below changes the
    // running game. Both are set before the panel is torn down.
    Prefs::SetInt(GMMgr::kOpenedKey, 0);
    Prefs::Save();
    QVConst::kDebugMode = 2;
    // Nothing after this line may use the panel's members.
    Destroy(node);
    GMMgr::CloseGMObject();
}

// ---- Function_GM

const GMHandlers& Function_GM::Table() {
    using P = Function_GM;
    // Each toggle pairs a function that reads the current setting with one that stores a new
    // value. Several settings depend on one another, so the init functions must read the live
    // setting and not a remembered one.
    static const GMHandlers table =
        GMTable<P>("功能开关")
            .Toggle("OpenEditLevel", &P::InitToogle_OpenEditLevel, &P::OnToggleValue_OpenEditLevel, "关卡编辑")
            .Toggle("BoosterUnCost", &P::InitToogle_BoosterUnCost, &P::OnToggleValue_BoosterUnCost, "道具不消耗")
            .Toggle("OpenSuperColor", &P::InitToogle_OpenSuperColor, &P::OnToggleValue_OpenSuperColor, "超级彩球")
            .Toggle("NativeAdTest", &P::InitToogle_NativeAdTest, &P::OnToggleValue_NativeAdTest, "Native测试广告")
            .Toggle("OpenLowDevice", &P::InitToogle_OpenLowDevice, &P::OnToggleValue_OpenLowDevice, "低端机")
            .Toggle("OpenSuperLowDevice", &P::InitToogle_OpenSuperLowDevice, &P::OnToggleValue_OpenSuperLowDevice,
                    "超低端机")
            .Toggle("OpenHighDevice", &P::InitToogle_OpenHighDevice, &P::OnToggleValue_OpenHighDevice, "高端机")
            .Toggle("SimulatorDevice", &P::InitToogle_SimulatorDevice, &P::OnToggleValue_SimulatorDevice, "模拟器")
            .Toggle("CloseGuide", &P::InitToogle_CloseGuide, &P::OnToggleValue_CloseGuide, "关闭引导")
            .Toggle("RankCanUpload", &P::InitToogle_RankCanUpload, &P::OnToggleValue_RankCanUpload, "排行榜上传")
            .Toggle("TeamCanTest", &P::InitToogle_TeamCanTest, &P::OnToggleValue_TeamCanTest, "团队测试");
    return table;
}

bool Function_GM::InitToogle_OpenEditLevel() { return DebugSetting::DebugFunc(); }
void Function_GM::OnToggleValue_OpenEditLevel(bool on) { DebugSetting::SetDebugFunc(on); }
bool Function_GM::InitToogle_BoosterUnCost() { return DebugSetting::debugItem; }
void Function_GM::OnToggleValue_BoosterUnCost(bool on) { DebugSetting::debugItem = on; }
// Lit only at the full level. A level of 0 to 9 means the event is running but still shows as off
// here.
bool Function_GM::InitToogle_OpenSuperColor() { return SuperColorLevel() > 9; }
// Whatever the toggle says: off when fully on, fully on otherwise.
void Function_GM::OnToggleValue_OpenSuperColor(bool) { SetSuperColorLevel(SuperColorLevel() + 1 > 10 ? -1 : 10); }
// Any positive stored number counts as on, though the setter writes only 1 or 0.
bool Function_GM::InitToogle_NativeAdTest() { return PrefsU::GetInt("AdmobNativeTest") > 0; }
void Function_GM::OnToggleValue_NativeAdTest(bool on) { PrefsU::SetInt("AdmobNativeTest", on ? 1 : 0); }
bool Function_GM::InitToogle_OpenLowDevice() { return DeviceU::IsTestLow; }
bool Function_GM::InitToogle_OpenSuperLowDevice() { return DeviceU::IsTestSuperLow; }
bool Function_GM::InitToogle_OpenHighDevice() { return DeviceU::IsTestHigh; }

// The three device overrides exclude one another: turning one on clears the other two, while
// turning one off touches only itself, so all three may be off. With the high override on,
// choosing low leaves high false, super low false and low true.
void Function_GM::OnToggleValue_OpenLowDevice(bool on) {
    if (on) {
        DeviceU::IsTestHigh = false;
        DeviceU::IsTestSuperLow = false;
    }
    DeviceU::IsTestLow = on;
    RefreshDeviceTier();
}

void Function_GM::OnToggleValue_OpenSuperLowDevice(bool on) {
    if (on) DeviceU::IsTestHigh = DeviceU::IsTestLow = false;
    DeviceU::IsTestSuperLow = on;
    RefreshDeviceTier();
}

void Function_GM::OnToggleValue_OpenHighDevice(bool on) {
    DeviceU::IsTestHigh = on;
    if (on) DeviceU::IsTestLow = DeviceU::IsTestSuperLow = false;
    RefreshDeviceTier();
}

// Called after the flags are final. One tap can change several of them, so the toggles are
// refreshed together; otherwise an override just cleared could still look on.
void Function_GM::RefreshDeviceTier() {
    PathU::ClearCatch();
    RefreshToggle();
}

bool Function_GM::InitToogle_SimulatorDevice() { return DebugSwitches::logViewerSimulator; }
void Function_GM::OnToggleValue_SimulatorDevice(bool on) { DebugSwitches::logViewerSimulator = on; }
// The toggle means "guide closed", the opposite of the stored setting, so both the read and the
// write negate it.
bool Function_GM::InitToogle_CloseGuide() { return !GuideMgr::IsEnableGuide(); }
void Function_GM::OnToggleValue_CloseGuide(bool on) { GuideMgr::SetEnableGuide(!on); }
bool Function_GM::InitToogle_RankCanUpload() { return QVConst::DebugUserDataUpload; }
void Function_GM::OnToggleValue_RankCanUpload(bool on) { QVConst::DebugUserDataUpload = on; }
bool Function_GM::InitToogle_TeamCanTest() { return QVConst::DebugTeam; }
void Function_GM::OnToggleValue_TeamCanTest(bool on) { QVConst::DebugTeam = on; }

// Folds three stored fields into one number. States below 1 give -1 and states above 1 give 10,
// whatever the counts say. In state 1 the current streak wins unless it is 0, and then the
// recorded streak is used, with a negative record read as 0. For example, state 1 with a current
// streak of 0 and a record of 4 gives 4.
int Function_GM::SuperColorLevel() {
    const ActivityData& events = PlayerData::GetActivityData();
    if (events.SuperColorState < 1) return -1;
    if (events.SuperColorState > 1) return 10;
    if (events.SuperColorWinStreakCount != 0) return events.SuperColorWinStreakCount;
    return events.SuperColorRecordWinStreakCount >= 1 ? events.SuperColorRecordWinStreakCount : 0;
}

// The reverse of SuperColorLevel: any negative level is off, anything above 9 is stored as 10, and
// the rest is a streak in state 1. Each branch sets the activity state and all three fields, so
// nothing from the earlier level lingers, and the result is saved once at the end.
void Function_GM::SetSuperColorLevel(int level) {
    ActivityData& events = PlayerData::GetActivityData();
    if (level < 0) {
        events.SetActivityState(ActivityType::SuperColor, 0);
        events.SuperColorState = events.SuperColorWinStreakCount = events.SuperColorRecordWinStreakCount = 0;
    } else if (level > 9) {
        events.SetActivityState(ActivityType::SuperColor, 1);
        events.SuperColorState = 2;
        events.SuperColorWinStreakCount = events.SuperColorRecordWinStreakCount = 10;
    } else {
        events.SetActivityState(ActivityType::SuperColor, 1);
        events.SuperColorState = 1;
        events.SuperColorWinStreakCount = level;
        // The record must be cleared because SuperColorLevel falls back on it when the streak is
        // 0. With a record of 6 left behind, setting level 0 would read back as 6.
        events.SuperColorRecordWinStreakCount = 0;
    }
    events.SaveData();
}

// ---- Other_GM

const GMHandlers& Other_GM::Table() {
    // Both inputs pass no handler for changes while typing, so a replacement is applied when
    // editing ends and never from a half-typed rule.
    static const GMHandlers table =
        GMTable<Other_GM>("其他")
            .Button("OldDebug", &Other_GM::OnClick_OldDebug, "调试菜单")
            .Input("AudioReplace", &Other_GM::InitInput_AudioReplace, nullptr, &Other_GM::OnInputEnd_AudioReplace,
                   "音效替换 A=>B")
            .Input("ActivityPropertyReplace", &Other_GM::InitInput_ActivityPropertyReplace, nullptr,
                   &Other_GM::OnInputEnd_ActivityPropertyReplace, "活动优先级 id=>Priority");
    return table;
}

void Other_GM::OnClick_OldDebug() {
    Destroy(node);
    OpenBrowserAbove();
}

namespace {

// Splits on "=>" and drops empty pieces; spaces are kept. For "A=>B" the arrow is at 1, giving
// "A", and the search resumes at 3; no further arrow is found, so the end, 4, closes "B" and from
// becomes 6, which ends the loop. Empty text gives no pieces, and "=>B" gives just one.
std::vector<std::string> PiecesOf(std::string_view text) {
    std::vector<std::string> pieces;
    for (size_t from = 0; from <= text.size();) {
        const size_t arrow = std::min(text.find("=>", from), text.size());
        if (arrow > from) pieces.emplace_back(text.substr(from, arrow - from));
        from = arrow + 2;
    }
    return pieces;
}

}

void Other_GM::OnInputEnd_AudioReplace(const std::string& text) { ReplaceSound(text); }

void Other_GM::ReplaceSound(std::string_view text) {
    const std::vector<std::string> pieces = PiecesOf(text);
    // Pointers to the shared settings let one loop write them all. Row i goes with folders[i], so
    // the two arrays must keep the same order.
    std::string* pairs[3][2] = {{&DebugMgr::TestReplaceFromAudio1, &DebugMgr::TestRreplaceToAudio1},
                                {&DebugMgr::TestReplaceFromAudio2, &DebugMgr::TestRreplaceToAudio2},
                                {&DebugMgr::TestReplaceFromAudio3, &DebugMgr::TestRreplaceToAudio3}};
    const char* folders[3] = {"LevelScene/", "MainScene/", "Common/"};
    for (int i = 0; i < 3; ++i) {
        // Anything but exactly two pieces empties all the pairs, which is how a replacement is
        // ended. With " click => pop " the first pair becomes "LevelScene/click" and
        // "LevelScene/pop", and the other folders follow suit.
        const bool set = pieces.size() == 2;
        *pairs[i][0] = set ? folders[i] + std::string(Strings::Trim(pieces[0])) : "";
        *pairs[i][1] = set ? folders[i] + std::string(Strings::Trim(pieces[1])) : "";
    }
}

void Other_GM::OnInputEnd_ActivityPropertyReplace(const std::string& text) { ReplacePopupPriority(text); }

// Changes the matching row in the shared list and then restores the list's order. With "12=>3",
// the row whose Id is 12 gets Priority 3. The wrong number of pieces, or a number that can't be
// parsed when it is needed, ends with a notice before any row has changed.
void Other_GM::ReplacePopupPriority(std::string_view text) {
    constexpr std::string_view kMalformed = "输入错误！提示：id=>Priority";
    const std::vector<std::string> pieces = PiecesOf(text);
    if (pieces.size() != 2) return DebugActionsU::Notice(kMalformed);
    auto& rows = ActivityMgr::popupActivityList;
    bool matched = false;
    // The rows are the table's own; the change lasts until the list is read from the table again.
    for (const ActivityListVo* row : rows) {
        const std::optional<int> id = Strings::ParseInt(pieces[0]);
        if (!id) return DebugActionsU::Notice(kMalformed);
        // The loop doesn't stop at the first match, so rows that share an Id all receive the new
        // priority.
        if (*id != row->Id) continue;
        // The priority is read for the row that the id picks, and only for it.
        const std::optional<int> priority = Strings::ParseInt(pieces[1]);
        if (!priority) return DebugActionsU::Notice(kMalformed);
        const_cast<ActivityListVo*>(row)->Priority = *priority;
        matched = true;
    }
    // The pointers don't move when a priority changes, so the list is sorted again: lower priority
    // first, and equal priorities by lower Id. Rows 12 and 7, both at priority 3, come out as 7,
    // then 12.
    std::stable_sort(rows.begin(), rows.end(), [](const ActivityListVo* a, const ActivityListVo* b) {
        return a->Priority != b->Priority ? a->Priority < b->Priority : a->Id < b->Id;
    });
    DebugActionsU::Notice(matched ? "活动优先级修改成功！" : "活动id填写错误！");
}
