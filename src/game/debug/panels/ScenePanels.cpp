// The panels of the level, of the decoration and rescue scenes, of the settings and of the life store.
#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/ui/TextInput.h"
#include "game/config/RewardConfig.h"
#include "game/core/DebugEx.h"
#include "game/core/DebugMgr.h"
#include "game/core/FirebaseMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/QVConst.h"
#include "game/core/camera/MainCamera.h"
#include "game/core/sound/Vibrator.h"
#include "game/debug/DebugActionsU.h"
#include "game/debug/DebugInterface.h"
#include "game/debug/DebugSwitches.h"
#include "game/debug/panels/GMPanels.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/logic/LevelSceneMgr.h"
#include "game/player/PlayerData.h"
#include "game/story/HelpGameData.h"
#include "game/story/HelpGameSceneUI.h"
#include "game/story/HelpRewardsData.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>

FIELDS(LevelSceneUI_GM);
FIELDS(HelpSceneUI_GM);
FIELDS(RescueSceneUI_GM);
FIELDS(SettingAlert_GM);
FIELDS(LifeStoreAlert_GM);

GM_PANEL(LevelSceneUI_GM, "LevelSceneUI_GM");
GM_PANEL(HelpSceneUI_GM, "HelpSceneUI_GM");
GM_PANEL(RescueSceneUI_GM, "RescueSceneUI_GM");
GM_PANEL(SettingAlert_GM, "SettingAlert_GM");
GM_PANEL(LifeStoreAlert_GM, "LifeStoreAlert_GM");

namespace {

// Caps the step buttons only. A scale typed into a field goes to Time::SetScale without this
// limit.
constexpr float kTimeScaleMax = 9.9f;
// Upper bound for both the star buttons and the typed star count, so the two ways of setting stars
// keep to one range, 0 to 32767.
constexpr int kStarsMax = 32767;
// ShakeCamera is given a whole number of frames, while the panel's field takes seconds.
constexpr int kShakeFramesPerSecond = 60;
// An account id that starts with this and has at least one more character counts as a platform
// account. The character right after it gives the account type.
constexpr std::string_view kPlatformPrefix = "Account_";

std::string ScaleText() { return Format("{0}", Time::Scale()); }

// Steps from the scale in force, not from what a field shows, and holds the result between 0 and
// 9.9: 9.85 with a step of +0.1 ends at 9.9, and 0.05 with -0.1 ends at 0, so a step can't make
// the scale negative.
void StepScale(float step) { Time::SetScale(std::clamp(Time::Scale() + step, 0.0f, kTimeScaleMax)); }

// The controls that both room panels share. The handlers are named through Panel, so a panel that
// uses this must offer every one of them or the table won't compile. The table comes back by
// value, which lets the caller chain further controls onto it. In the button names an underscore
// before the number stands for minus: Star_1000 takes stars away, Star1000 adds them.
template <class Panel>
GMTable<Panel> RoomControls(std::string title) {
    using P = Panel;
    // Of an input's two last handlers, the first takes changes of the value and the second the end
    // of editing. Stars and scenes wait for the end, so that a half-typed scene number doesn't
    // move the game to another room; the time scale follows each change.
    return GMTable<P>(std::move(title))
        .Button("Star_1000", &P::OnClick_Star_1000, "星星-1000")
        .Button("Star1000", &P::OnClick_Star1000, "星星+1000")
        .Button("Scene_First", &P::OnClick_Scene_First, "第一场景")
        .Button("Scene_10", &P::OnClick_Scene_10, "场景-10")
        .Button("Scene_1", &P::OnClick_Scene_1, "场景-1")
        .Button("Scene1", &P::OnClick_Scene1, "场景+1")
        .Button("Scene10", &P::OnClick_Scene10, "场景+10")
        .Button("Scene_End", &P::OnClick_Scene_End, "最后场景")
        .Button("ReduceTimeScale", &P::OnClick_ReduceTimeScale, "速度-0.1")
        .Button("AddTimeScale", &P::OnClick_AddTimeScale, "速度+0.1")
        .Button("BackMainScene", &P::OnClick_BackMainScene, "返回")
        .Input("Star", &P::InitInput_Star, nullptr, &P::OnInputEnd_Star, "星星")
        .Input("Scene", &P::InitInput_Scene, nullptr, &P::OnInputEnd_Scene, "场景")
        .Input("Scene_Max", &P::InitInput_Scene_Max, nullptr, &P::OnInputEnd_Scene_Max, "最大场景")
        .Input("TimeScale", &P::InitInput_TimeScale, &P::OnInputValue_TimeScale, nullptr, "速度");
}

}

// ---- LevelSceneUI_GM

const GMHandlers& LevelSceneUI_GM::Table() {
    using P = LevelSceneUI_GM;
    // Built at the first call and kept for later ones. The Field entries have no handlers: their
    // text is read only when VibatorTest or ShakeTest is pressed. The names must match those
    // passed to FieldText, as the lookup goes by name.
    static const GMHandlers table =
        GMTable<P>("关卡")
            .Input("Drop_Wait", &P::InitInput_Drop_Wait, &P::OnInputValue_Drop_Wait, nullptr, "匹配等待")
            .Input("Drop_StartSpeed", &P::InitInput_Drop_StartSpeed, &P::OnInputValue_Drop_StartSpeed, nullptr,
                   "初速度")
            .Input("Drop_MaxSpeed", &P::InitInput_Drop_MaxSpeed, &P::OnInputValue_Drop_MaxSpeed, nullptr, "最大速度")
            .Input("Drop_AddSpeed", &P::InitInput_Drop_AddSpeed, &P::OnInputValue_Drop_AddSpeed, nullptr, "加速度")
            .Input("Drop_Interval", &P::InitInput_Drop_Interval, &P::OnInputValue_Drop_Interval, nullptr, "间隔")
            .Input("TimeScale", &P::InitInput_TimeScale, &P::OnInputValue_TimeScale, nullptr, "速度")
            .Field("Vibator_SoundId", "震动音效")
            .Field("Vibator_Times", "震动次数")
            .Field("Vibator_Time", "震动毫秒")
            .Field("Shake_Time", "震屏秒")
            .Field("Shake_MaxOffset", "震屏幅度")
            .Field("Shake_Vibrato", "震屏频率")
            .Field("Shake_Random", "震屏随机")
            .Button("Win", &P::OnClick_Win, "胜利")
            .Button("Drop_Default", &P::OnClick_Drop_Default, "掉落默认")
            .Button("ReduceTimeScale", &P::OnClick_ReduceTimeScale, "速度-0.1")
            .Button("AddTimeScale", &P::OnClick_AddTimeScale, "速度+0.1")
            .Button("VibatorTest", &P::OnClick_VibatorTest, "震动测试")
            .Button("ShakeTest", &P::OnClick_ShakeTest, "震屏测试")
            .Button("ShackDebug", &P::OnClick_ShackDebug, "震屏日志")
            .Button("DeviceTest", &P::OnClick_DeviceTest, "模拟器")
            .Toggle("GM_Toggle_UI", &P::InitToogle_GM_Toggle_UI, &P::OnToggleValue_GM_Toggle_UI, "模拟器");
    return table;
}

// This and the four speed and interval fields below read and write the QVConst values directly.
// DropParam_GM edits the same five, so a change made in one panel is what the other starts from.
std::string LevelSceneUI_GM::InitInput_Drop_Wait() { return std::to_string(QVConst::matchWaitMoreGridCount); }
void LevelSceneUI_GM::OnInputValue_Drop_Wait(const std::string& text) {
    QVConst::matchWaitMoreGridCount = IntParse(text);
}
std::string LevelSceneUI_GM::InitInput_Drop_StartSpeed() { return Format("{0}", QVConst::kBaseDropSpeedInit); }
void LevelSceneUI_GM::OnInputValue_Drop_StartSpeed(const std::string& text) {
    QVConst::kBaseDropSpeedInit = FloatParse(text);
}
std::string LevelSceneUI_GM::InitInput_Drop_MaxSpeed() { return Format("{0}", QVConst::kBaseDropSpeedMax); }
void LevelSceneUI_GM::OnInputValue_Drop_MaxSpeed(const std::string& text) {
    QVConst::kBaseDropSpeedMax = FloatParse(text);
}
std::string LevelSceneUI_GM::InitInput_Drop_AddSpeed() { return Format("{0}", QVConst::kBaseDropSpeedAccInit); }
void LevelSceneUI_GM::OnInputValue_Drop_AddSpeed(const std::string& text) {
    QVConst::kBaseDropSpeedAccInit = FloatParse(text);
}
std::string LevelSceneUI_GM::InitInput_Drop_Interval() { return Format("{0}", QVConst::kBaseDropIntervalDuration); }
void LevelSceneUI_GM::OnInputValue_Drop_Interval(const std::string& text) {
    QVConst::kBaseDropIntervalDuration = FloatParse(text);
}
std::string LevelSceneUI_GM::InitInput_TimeScale() { return ScaleText(); }

// Applies the typed scale as parsed, without the 0 to 9.9 range of the step buttons, and then
// marks it with GameMgr as set by hand. StepTimeScale makes the same mark, so both ways of
// changing speed during a level count alike.
void LevelSceneUI_GM::OnInputValue_TimeScale(const std::string& text) {
    Time::SetScale(FloatParse(text));
    GameMgr::MarkDebugTimeScale();
}

void LevelSceneUI_GM::OnClick_Drop_Default() {
    // Changes only the values in QVConst. The fields keep their old text until RefreshInput, so
    // the refresh has to come second.
    RestoreDropDefaults();
    RefreshInput();
}

// The refresh comes last so that the field shows the scale after clamping. Unlike the room panels,
// which clear GameMgr's debug time scale, the level panel marks it.
void LevelSceneUI_GM::StepTimeScale(float step) {
    StepScale(step);
    GameMgr::MarkDebugTimeScale();
    RefreshInput();
}

void LevelSceneUI_GM::OnClick_ReduceTimeScale() { StepTimeScale(-0.1f); }
void LevelSceneUI_GM::OnClick_AddTimeScale() { StepTimeScale(0.1f); }

std::string LevelSceneUI_GM::FieldText(std::string_view name) const {
    // Fields are looked up under the Inputs group. A field that the panel lacks reads as empty
    // text, so the test buttons need no null checks of their own.
    const auto field = ControlOf<TextInput>("Inputs", name);
    return field ? field->Text() : "";
}

void LevelSceneUI_GM::OnClick_VibatorTest() {
    // The repeat count falls back to 1 when the field holds 0 or less, but the duration has no
    // fallback: 0 times with 50 ms vibrates once for 50 ms, while 3 times with 0 ms does nothing.
    const int times = std::max(1, IntParse(FieldText("Vibator_Times")));
    const int milliseconds = IntParse(FieldText("Vibator_Time"));
    if (milliseconds <= 0) return;
    for (int i = 0; i < times; ++i) Vibrator::Vibrate(milliseconds);
}

void LevelSceneUI_GM::OnClick_ShakeTest() {
    const float seconds = FloatParse(FieldText("Shake_Time"));
    const float offset = FloatParse(FieldText("Shake_MaxOffset"));
    const int vibrato = IntParse(FieldText("Shake_Vibrato"));
    const int randomness = IntParse(FieldText("Shake_Random"));
    // Duration, offset and frequency must all be above zero or the press is ignored. Randomness
    // isn't checked, so 0 is accepted there.
    if (seconds <= 0 || offset <= 0 || vibrato <= 0) return;
    // The one offset serves both x and y, and z stays 0. Seconds become frames with the fraction
    // dropped: 0.52 s is 31.2, so 31 frames.
    MainCamera::ShakeCamera(int(seconds * kShakeFramesPerSecond), {offset, offset, 0}, vibrato, float(randomness),
                            false, true);
}

// Once: a second press finds the level over already.
void LevelSceneUI_GM::OnClick_Win() {
    const Ref<ILevelLogic> level = ILevelLogic::Instance();
    // Outside a level there is no instance, and the button then does nothing.
    if (!level || level->gameStatus == LevelGameStatus::Over) return;
    // The status is set before the success is reported, so whatever SetLevelSuccess sets off
    // already meets a level that is over.
    level->SetGameStatus(LevelGameStatus::Over);
    LevelSceneMgr::SetLevelSuccess();
}

void LevelSceneUI_GM::OnClick_ShackDebug() { MainCamera::Debug = !MainCamera::Debug; }
// Flips the same flag that InitToogle_GM_Toggle_UI reads for the toggle's starting state.
void LevelSceneUI_GM::OnClick_DeviceTest() { DebugSwitches::logViewerSimulator = !DebugSwitches::logViewerSimulator; }
bool LevelSceneUI_GM::InitToogle_GM_Toggle_UI() { return DebugSwitches::logViewerSimulator; }
// The toggle's new value isn't passed on; what changes is left to SimulatorDebug.
void LevelSceneUI_GM::OnToggleValue_GM_Toggle_UI(bool) { DebugInterface::Instance().SimulatorDebug(); }

// ---- HelpSceneUI_GM and RescueSceneUI_GM

const GMHandlers& HelpSceneUI_GM::Table() {
    using P = HelpSceneUI_GM;
    // RoomControls returns a finished table, and the controls for the reward count are chained
    // onto it. They belong to this panel alone, which is why they aren't part of the shared set.
    static const GMHandlers table =
        RoomControls<P>("装修场景")
            .Button("HelpRwards_10", &P::OnClick_HelpRwards_10, "馈赠-10")
            .Button("HelpRwards_1", &P::OnClick_HelpRwards_1, "馈赠-1")
            .Button("HelpRwards1", &P::OnClick_HelpRwards1, "馈赠+1")
            .Button("HelpRwards10", &P::OnClick_HelpRwards10, "馈赠+10")
            .Input("HelpRwards", &P::InitInput_HelpRwards, nullptr, &P::OnInputEnd_HelpRwards, "馈赠次数");
    return table;
}

const GMHandlers& RescueSceneUI_GM::Table() {
    // The shared room controls with nothing added, under a title of their own.
    static const GMHandlers table = RoomControls<RescueSceneUI_GM>("救援场景");
    return table;
}

void HelpSceneUI_GM::ChangeStars(int change) {
    // Holds the count within 0 to 32767: 400 stars with -1000 gives 0, and 32000 with +1000 gives
    // 32767.
    PlayerData::SetStarCount(std::clamp(PlayerData::StarCount() + change, 0, kStarsMax));
    // Sent after the count is stored, so that an observer that reads the count gets the new one.
    ObserverMgr::notifyObserver("Star_ShowChange");
    RefreshInput();
}

// Moves by a number of rooms relative to the current one; OnInputEnd_Scene goes to a given id
// instead. Both write the room data first, then notify, then refresh the fields, so listeners and
// fields see the room that was reached.
void HelpSceneUI_GM::StepScene(int change) {
    HelpGameData& rooms = PlayerData::GetHelpGameData();
    // A step back forgets the highest finished room, which would otherwise still lie ahead of the
    // room being returned to. A step forward leaves it alone.
    if (change < 0) rooms.mMaxFinishHelpSceneId = 0;
    rooms.ChangeNewHelpScene(change);
    PrefsU::SetInt("HadShowHelpSceneTalk", -1);
    rooms.mHelpModule = false;
    ObserverMgr::notifyObserver("HelpGame_UpdateSceneBg", false);
    RefreshInput();
}

void HelpSceneUI_GM::ChangeHelpRewards(int change) {
    HelpRewardsData& rewards = PlayerData::GetHelpRewardsData();
    // The count can't fall below zero: 3 with a change of -10 is stored as 0.
    rewards.totalGetTimes = std::max(0, SumOfCounts(rewards.totalGetTimes, change));
    // The total is a plain member, so it is saved explicitly here; without this the change would
    // stay in memory.
    rewards.SaveData();
    RefreshInput();
}

void HelpSceneUI_GM::StepTimeScale(float step) {
    // Must come before the step, because StepScale adds to whatever scale is in force once the
    // debug scale has been cleared.
    GameMgr::ClearDebugTimeScale();
    StepScale(step);
    RefreshInput();
}

void HelpSceneUI_GM::OnClick_BackMainScene() {
    // The panel closes first, and nothing after this line uses its members: the room is fetched
    // through UIMgr. If the room's window isn't open, closing the panel is all that happens.
    Close();
    const auto room = UIMgr::Instance()->GetAlert<HelpGameSceneUI>(HelpGameSceneUI::kKey);
    if (room) room->OnExit(false);
}

std::string HelpSceneUI_GM::InitInput_Star() { return std::to_string(PlayerData::StarCount()); }

void HelpSceneUI_GM::OnInputEnd_Star(const std::string& text) {
    // Same range as the buttons: 40000 typed is stored as 32767, and -5 as 0.
    PlayerData::SetStarCount(std::clamp(IntParse(text), 0, kStarsMax));
    ObserverMgr::notifyObserver("Star_ShowChange");
}

std::string HelpSceneUI_GM::InitInput_Scene() { return std::to_string(PlayerData::HelpSceneId()); }

void HelpSceneUI_GM::OnInputEnd_Scene(const std::string& text) {
    HelpGameData& rooms = PlayerData::GetHelpGameData();
    // Cleared whatever the target is, since a typed id may lie before the current room. StepScene
    // can tell from the sign of its change and clears only when going back.
    rooms.mMaxFinishHelpSceneId = 0;
    rooms.ChangeToNewHelpScene(IntParse(text));
    PrefsU::SetInt("HadShowHelpSceneTalk", -1);
    ObserverMgr::notifyObserver("HelpGame_UpdateSceneBg", false);
    RefreshInput();
}

std::string HelpSceneUI_GM::InitInput_Scene_Max() { return std::to_string(GameMgr::helpGame_MaxCanPlaySceneId()); }

void HelpSceneUI_GM::OnInputEnd_Scene_Max(const std::string& text) {
    // The typed limit is clamped and put into a local override, while the field is filled from
    // helpGame_MaxCanPlaySceneId(). The refresh therefore shows the limit the game reports, which
    // can differ from what was typed.
    GameMgr::local_helpGame_MaxCanPlaySceneId = GameMgr::ClampDebugHelpSceneId(IntParse(text));
    RefreshInput();
}

std::string HelpSceneUI_GM::InitInput_HelpRwards() {
    return std::to_string(PlayerData::GetHelpRewardsData().totalGetTimes);
}

void HelpSceneUI_GM::OnInputEnd_HelpRwards(const std::string& text) {
    HelpRewardsData& rewards = PlayerData::GetHelpRewardsData();
    // A negative entry is stored as 0, and the result is saved at once, as with the buttons.
    rewards.totalGetTimes = std::max(0, IntParse(text));
    rewards.SaveData();
}

std::string HelpSceneUI_GM::InitInput_TimeScale() { return ScaleText(); }

void HelpSceneUI_GM::OnInputValue_TimeScale(const std::string& text) {
    // Cleared before the typed scale is set, in the same order as StepTimeScale, so that the typed
    // value is the last one written.
    GameMgr::ClearDebugTimeScale();
    Time::SetScale(FloatParse(text));
}

// ---- SettingAlert_GM

const GMHandlers& SettingAlert_GM::Table() {
    using P = SettingAlert_GM;
    // Both ids are taken over when editing of their field ends. Copy works from those stored ids
    // and never reads the fields itself.
    static const GMHandlers table =
        GMTable<P>("存档拷贝")
            .Input("CopyFrom", &P::InitInput_CopyFrom, nullptr, &P::OnInputEnd_CopyFrom, "从账号")
            .Input("CopyTo", &P::InitInput_CopyTo, nullptr, &P::OnInputEnd_CopyTo, "到账号")
            .Button("Copy", &P::OnClick_Copy, "拷贝");
    return table;
}

// Spaces around a pasted id would make it a different account. An entry of spaces alone becomes
// empty, which OnClick_Copy turns away.
void SettingAlert_GM::OnInputEnd_CopyFrom(const std::string& text) { _copyFromAccountId = Strings::Trim(text); }
void SettingAlert_GM::OnInputEnd_CopyTo(const std::string& text) { _copyToAccountId = Strings::Trim(text); }

// Whether this install may read and write other accounts' saves is the cloud service's to decide: it refuses them
// without a developer's right, whatever the build.
void SettingAlert_GM::OnClick_Copy() {
    // Nothing is loaded unless developer mode is on and both ids are filled in.
    if (!DebugMgr::IsDevMode() || _copyFromAccountId.empty() || _copyToAccountId.empty()) return;
    // The callbacks run when the cloud answers, by which time the panel may be closed or its ids
    // edited. They capture these copies by value and hold no pointer to the panel.
    const std::string from = _copyFromAccountId, to = _copyToAccountId;
    FirebaseMgr::LoadFromServer(
        from, Unowned([from, to](bool read, const ValueMap& loaded) {
            // A failed read and an empty save both end here, before anything is written, so the
            // target account keeps the save it had.
            if (!read || loaded.empty()) return DebugEx::LogError("加载远程账号" + from + "数据失败！");
            // The loaded map is const, so the ids are rewritten in a copy.
            ValueMap save = loaded;
            // The save carries its owner's id inside it. Left as it was, the target's save would
            // still name the source account.
            save["kAccountId"] = to;
            // The size check guarantees a character after the prefix for the next line to read.
            // The bare prefix alone is handled as an ordinary account.
            if (to.starts_with(kPlatformPrefix) && to.size() > kPlatformPrefix.size()) {
                // Turns one digit character into its number: for an id that goes on with "3" after
                // the prefix, '3' - '0' gives 3. Only that first character counts, whatever
                // follows it.
                save["kAccountType"] = int(to[kPlatformPrefix.size()] - '0');
                // Between two platform accounts the source isn't recorded as the old account; a
                // tip shows the team data instead, since that has to be sorted out by hand. From
                // any other account, the source id is kept in the save.
                if (from.starts_with(kPlatformPrefix))
                    UIMgr::Instance()->ShowTip("平台账号拷贝到平台账号，如有团队信息，需要手动处理团队相关数据:" +
                                                   ToText(save.ValueOr("kTeamData", Value())),
                                               0, 250);
                else
                    save["kOldAccountId"] = from;
            } else {
                // Any target that isn't a platform account gets type 0 and remembers the source.
                save["kAccountType"] = 0;
                save["kOldAccountId"] = from;
            }
            // Runs only after a good read. Both outcomes are logged the same way, so the end of
            // the message tells success from failure.
            FirebaseMgr::SaveToServer(to, save, Unowned([from, to](bool saved) {
                                          DebugEx::LogError("从账号" + from + "恢复给账号" + to +
                                                            (saved ? "数据成功！" : "数据失败！"));
                                      }));
        }));
}

// ---- LifeStoreAlert_GM: only its close button

const GMHandlers& LifeStoreAlert_GM::Table() {
    static const GMHandlers table = GMTable<LifeStoreAlert_GM>("体力商店");
    return table;
}
