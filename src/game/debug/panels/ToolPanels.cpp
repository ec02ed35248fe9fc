// The home screen's tool panels of the clock, the player's numbers and the fall of the pieces.
#include "engine/core/Format.h"
#include "engine/os/Os.h"
#include "engine/storage/Files.h"
#include "engine/storage/Prefs.h"
#include "engine/text/Label.h"
#include "engine/ui/TextInput.h"
#include "game/config/RewardConfig.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/QVConst.h"
#include "game/core/TimeU.h"
#include "game/debug/DebugSwitches.h"
#include "game/debug/panels/GMPanels.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/PlayerData.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>

FIELDS(ChangeTime_GM, OPTIONAL(_timeTex));
// Optional controls may be absent from the layout, so each use of these pointers tests them first.
FIELDS(UserData_GM, OPTIONAL(_curLvInput), OPTIONAL(_curCoinInput), OPTIONAL(_curHp));
FIELDS(DropParam_GM);

GM_PANEL(ChangeTime_GM, "ChangeTime_GM");
GM_PANEL(UserData_GM, "UserData_GM");
GM_PANEL(DropParam_GM, "DropParam_GM");

namespace {

constexpr int kSecondsPerMinute = 60, kSecondsPerHour = 3600, kSecondsPerDay = 86400;
constexpr int kFreeNameChanges = 2;
// Used as a step to reach the first or the last level, with ClampLevel stopping it at the end.
// This works as long as the last level is no further away than this.
constexpr int kFarLevelStep = 1000000;

// The panels' numbers as their fields show them.
std::string Shown(float value) { return Format("{0}", value); }

// Takes 64 bits so that a level plus a step can't overflow before it is clamped. The inner max
// keeps the upper bound at 1 or more even if maxLevelId() gives 0 or less; std::clamp requires
// that the lower bound not exceed the upper.
int ClampLevel(int64_t level) { return int(std::clamp<int64_t>(level, 1, std::max(1, GameMgr::maxLevelId()))); }

}

// The one place that holds the default fall settings; the level panel and DropParam_GM both call
// it. It changes values only, so the caller must refresh its fields afterwards.
void RestoreDropDefaults() {
    QVConst::kBaseDropSpeedInit = 5;
    QVConst::kBaseDropSpeedMax = 23.2f;
    QVConst::kBaseDropSpeedAccInit = 33.4f;
    QVConst::kBaseDropIntervalDuration = 0.0424f;
    QVConst::matchWaitMoreGridCount = 1;
}

// ---- ChangeTime_GM

const GMHandlers& ChangeTime_GM::Table() {
    using P = ChangeTime_GM;
    // The step buttons differ only in field and amount, so the loops make them: four fields with
    // four steps each, 16 buttons. The controls with handlers of their own are chained on below.
    GMTable<P> table("调时间");
    for (const auto& [field, unit] : {std::pair{"D", "天"}, {"H", "时"}, {"M", "分"}, {"S", "秒"}}) {
        for (const int step : {10, 1, -1, -10}) {
            // The name can't hold a minus sign, so an underscore stands for it: D with 10 gives
            // D10, and D with -10 gives D_10.
            const std::string name = Format(step > 0 ? "{0}{1}" : "{0}_{1}", field, std::abs(step));
            // The click handler outlives the loop, so it owns a copy of the field name and the
            // step. The cast relies on this table being used only with ChangeTime_GM panels.
            table.clicks["OnClick_" + name] = [field = std::string(field), step](Base_GM& panel) {
                static_cast<P&>(panel).Step(field, step);
            };
            // A plus is added by hand, while a negative number brings its own sign: "+10天" and
            // "-10天".
            table.btns.push_back({name, Format(step > 0 ? "+{0}{1}" : "{0}{1}", step, unit)});
        }
    }
    // Number ties each field to the member that Total() reads. Bind fills _timeTex from the Time
    // label, which OnUpdate rewrites.
    static const GMHandlers made = table.Number("D", &P::_d, "天")
                                       .Number("H", &P::_h, "时")
                                       .Number("M", &P::_m, "分")
                                       .Number("S", &P::_s, "秒")
                                       .Button("ResetInput", &P::OnClick_ResetInput, "清空")
                                       .Button("InputOK", &P::OnClick_InputOK, "确定")
                                       .Button("ResetTime", &P::OnClick_ResetTime, "重置时间")
                                       .Extra("Time", "label")
                                       .Bind("_timeTex", "Time");
    return made;
}

void ChangeTime_GM::OnUpdate() {
    if (_timeTex) _timeTex->SetText(TimeU::getStr());
}

// Through the field's own setter, so that its handler takes the new amount.
void ChangeTime_GM::Step(std::string_view field, int step) {
    // The sum is made in 64 bits, so stepping up from the largest int doesn't overflow. It may go
    // below zero: 5 with -10 shows -5, which moves the clock back.
    if (const auto input = ControlOf<TextInput>("Inputs", field))
        input->SetText(std::to_string(int64_t(IntParse(input->Text())) + step));
}

void ChangeTime_GM::OnClick_ResetInput() {
    // The members are zeroed directly as well as through the fields, so the total is 0 even if a
    // field is missing.
    _d = _h = _m = _s = 0;
    for (const char* field : {"S", "M", "H", "D"})
        if (const auto input = ControlOf<TextInput>("Inputs", field)) input->SetText("0");
}

int64_t ChangeTime_GM::Total() const {
    // Each part is widened before it is multiplied, since 30000 days are already 2592000000
    // seconds, too many for a 32-bit int. One day, 2 hours, 3 minutes and 4 seconds give 86400 +
    // 7200 + 180 + 4 = 93784. Parts may differ in sign: 1 day and -1 hour give 82800.
    return int64_t(_s) + int64_t(_m) * kSecondsPerMinute + int64_t(_h) * kSecondsPerHour + int64_t(_d) * kSecondsPerDay;
}

// The total is an amount to shift by, not a time to set. The fields keep their numbers, so a
// second press passes the same shift again.
void ChangeTime_GM::OnClick_InputOK() { DebugSwitches::ShiftClock(Total()); }
void ChangeTime_GM::OnClick_ResetTime() { TimeU::ResetDevTime(); }

// ---- UserData_GM

const GMHandlers& UserData_GM::Table() {
    using P = UserData_GM;
    GMTable<P> table("玩家数据");
    // Makes the eight step buttons, named like those of the clock panel: Lv10 for +10 and Lv_10
    // for -10.
    for (const int step : {-1000, -100, -10, -1, 1, 10, 100, 1000}) {
        const std::string name = Format(step > 0 ? "Lv{0}" : "Lv_{0}", std::abs(step));
        table.clicks["OnClick_" + name] = [step](Base_GM& panel) { static_cast<P&>(panel).StepLevel(step); };
        table.btns.push_back({name, Format(step > 0 ? "关卡+{0}" : "关卡{0}", step)});
    }
    // First and last level are ordinary steps too, only so large that ClampLevel stops them at
    // either end.
    table.clicks["OnClick_Lv_Start"] = [](Base_GM& panel) { static_cast<P&>(panel).StepLevel(-kFarLevelStep); };
    table.clicks["OnClick_Lv_End"] = [](Base_GM& panel) { static_cast<P&>(panel).StepLevel(kFarLevelStep); };
    table.btns.push_back({"Lv_Start", "第一关"});
    table.btns.push_back({"Lv_End", "最后一关"});
    // The two bound inputs are the ones that the level and coin buttons write to. A button sets
    // the text, and the field's value handler then stores the number.
    static const GMHandlers made =
        table.Input("CurLv", &P::InitInput_CurLv, &P::OnInputValue_CurLv, nullptr, "当前关卡")
            .Input("MaxLv", &P::InitInput_MaxLv, &P::OnInputValue_MaxLv, nullptr, "最大关卡")
            .Input("CurCoin", &P::InitInput_CurCoin, &P::OnInputValue_CurCoin, nullptr, "金币")
            .Button("HP_1", &P::OnClick_HP_1, "体力-1")
            .Button("HP1", &P::OnClick_HP1, "体力+1")
            .Button("ClearHP", &P::OnClick_ClearHP, "清空体力")
            .Button("Coin10000", &P::OnClick_Coin10000, "金币+10000")
            .Button("ResetNameTimes", &P::OnClick_ResetNameTimes, "重置改名")
            .Button("ClearUserData", &P::OnClick_ClearUserData, "清除数据")
            .Extra("Lives", "label", "体力")
            .Bind("_curHp", "Lives")
            .Bind("_curLvInput", "Inputs/CurLv")
            .Bind("_curCoinInput", "Inputs/CurCoin");
    return made;
}

void UserData_GM::OnStart() {
    // The base start runs first. The lives are shown in a label rather than an input with an init
    // handler, so they are filled in here and again after each change.
    Base_GM::OnStart();
    ShowLives();
}

void UserData_GM::ShowLives() {
    if (_curHp) _curHp->SetText(std::to_string(PlayerData::LifeCount()));
}

std::string UserData_GM::InitInput_CurLv() { return std::to_string(PlayerData::MaxUnlockLevelId()); }

void UserData_GM::OnInputValue_CurLv(const std::string& text) {
    // Out-of-range entries are pulled in, so 0 typed is stored as level 1.
    const int level = ClampLevel(IntParse(text));
    // The level is written only when it differs from the stored one. The start button on the home
    // screen is refreshed either way, if that screen is open.
    if (level != PlayerData::MaxUnlockLevelId()) PlayerData::SetMaxUnlockLevelId(level);
    if (const auto home = UIMgr::Instance()->GetAlert<MainSceneUI>(MainSceneUI::kKey)) home->RefreshStartBtn();
}

std::string UserData_GM::InitInput_MaxLv() { return std::to_string(GameMgr::maxLevelId()); }
void UserData_GM::OnInputValue_MaxLv(const std::string& text) { GameMgr::local_maxLevelId = IntParse(text); }
std::string UserData_GM::InitInput_CurCoin() { return std::to_string(PlayerData::GoldCoin()); }

void UserData_GM::OnInputValue_CurCoin(const std::string& text) {
    PlayerData::SetGoldCoin(IntParse(text));
    ObserverMgr::notifyObserver("Coin_ShowChange");
}

// From the stored level, not from what the field shows.
void UserData_GM::StepLevel(int change) {
    // Level 5 with a step of -10 sets the text to 1. The field's handler then stores the level, so
    // without the field the button does nothing.
    if (_curLvInput) _curLvInput->SetText(std::to_string(ClampLevel(int64_t(PlayerData::MaxUnlockLevelId()) + change)));
}

void UserData_GM::OnClick_HP_1() {
    // Endless lives are ended first, so the life isn't taken while they still run. Adding a life
    // in OnClick_HP1 leaves them alone.
    PlayerData::SetLifeEndlessEndTime(-1);
    PlayerData::CostLife(1);
    ObserverMgr::notifyObserver("Life_ShowChange");
    ShowLives();
}

void UserData_GM::OnClick_HP1() {
    PlayerData::AddLife(1);
    ObserverMgr::notifyObserver("Life_ShowChange");
    ShowLives();
}

void UserData_GM::OnClick_ClearHP() {
    PlayerData::SetLifeEndlessEndTime(-1);
    // The cost is the whole current count, read after the endless time is ended.
    PlayerData::CostLife(PlayerData::LifeCount());
    ObserverMgr::notifyObserver("Life_ShowChange");
    ShowLives();
}

void UserData_GM::OnClick_Coin10000() {
    // Only sets the text; OnInputValue_CurCoin stores the amount and notifies the observers.
    if (_curCoinInput) _curCoinInput->SetText(std::to_string(SumOfCounts(PlayerData::GoldCoin(), 10000)));
}

void UserData_GM::OnClick_ResetNameTimes() { PlayerData::SetEditNameCount(kFreeNameChanges); }

// Shows at the next launch; the running game keeps what it holds.
void UserData_GM::OnClick_ClearUserData() {
    // Removes both kinds of stored data, the preferences and then the data folder. A folder that
    // doesn't exist is passed over.
    Prefs::DeleteAll();
    Prefs::LetGo();
    if (Files::FolderExists(Os::DataFolder())) Files::RemoveFolder(Os::DataFolder());
}

// ---- DropParam_GM

const GMHandlers& DropParam_GM::Table() {
    using P = DropParam_GM;
    // The same five values as in the level panel, reachable here from the home screen. Each field
    // writes its value as it changes, with no confirming button.
    static const GMHandlers table =
        GMTable<P>("掉落参数")
            .Input("Wait", &P::InitInput_Wait, &P::OnInputValue_Wait, nullptr, "匹配等待")
            .Input("StartSpeed", &P::InitInput_StartSpeed, &P::OnInputValue_StartSpeed, nullptr, "初速度")
            .Input("MaxSpeed", &P::InitInput_MaxSpeed, &P::OnInputValue_MaxSpeed, nullptr, "最大速度")
            .Input("AddSpeed", &P::InitInput_AddSpeed, &P::OnInputValue_AddSpeed, nullptr, "加速度")
            .Input("Interval", &P::InitInput_Interval, &P::OnInputValue_Interval, nullptr, "间隔")
            .Button("Reset", &P::OnClick_Reset, "恢复默认");
    return table;
}

std::string DropParam_GM::InitInput_Wait() { return std::to_string(QVConst::matchWaitMoreGridCount); }
void DropParam_GM::OnInputValue_Wait(const std::string& text) { QVConst::matchWaitMoreGridCount = IntParse(text); }
std::string DropParam_GM::InitInput_StartSpeed() { return Shown(QVConst::kBaseDropSpeedInit); }
void DropParam_GM::OnInputValue_StartSpeed(const std::string& text) { QVConst::kBaseDropSpeedInit = FloatParse(text); }
std::string DropParam_GM::InitInput_MaxSpeed() { return Shown(QVConst::kBaseDropSpeedMax); }
void DropParam_GM::OnInputValue_MaxSpeed(const std::string& text) { QVConst::kBaseDropSpeedMax = FloatParse(text); }
std::string DropParam_GM::InitInput_AddSpeed() { return Shown(QVConst::kBaseDropSpeedAccInit); }
void DropParam_GM::OnInputValue_AddSpeed(const std::string& text) { QVConst::kBaseDropSpeedAccInit = FloatParse(text); }
std::string DropParam_GM::InitInput_Interval() { return Shown(QVConst::kBaseDropIntervalDuration); }
void DropParam_GM::OnInputValue_Interval(const std::string& text) {
    QVConst::kBaseDropIntervalDuration = FloatParse(text);
}

void DropParam_GM::OnClick_Reset() {
    RestoreDropDefaults();
    // Makes the fields show the restored values in place of the typed ones.
    RefreshInput();
}
