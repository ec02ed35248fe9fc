// The home screen's tool panel of the automatic player.
#include "engine/core/Format.h"
#include "game/core/DebugEx.h"
#include "game/debug/AutoGameTest.h"
#include "game/debug/DebugActionsU.h"
#include "game/debug/panels/GMPanels.h"

FIELDS(AutoRunLevel_GM);
// Defines Handlers() to return Table() and lists the panel during static initialisation. Only the
// address of Table is stored then, so the table itself is built at its first use.
GM_PANEL(AutoRunLevel_GM, "AutoRunLevel_GM");

const GMHandlers& AutoRunLevel_GM::Table() {
    using P = AutoRunLevel_GM;
    // Built once and kept for the whole run, which Base_GM relies on: its callbacks hold pointers
    // into these maps. AutoRepeatLevel can name both a box and a button because the composed keys
    // differ, InitInput_AutoRepeatLevel and OnClick_AutoRepeatLevel.
    static const GMHandlers table =
        GMTable<P>("自动关卡")
            .Number("RunSpeed", &P::_runSpeed, "速度")
            .Input("MinDuration", &P::InitInput_MinDuration, &P::OnInputValue_MinDuration, nullptr, "最短间隔")
            .Input("MaxDuration", &P::InitInput_MaxDuration, &P::OnInputValue_MaxDuration, nullptr, "最长间隔")
            .Number("LevelUpStart", &P::_startLv, "起始关卡")
            .Number("LevelUpEnd", &P::_endLv, "结束关卡")
            .Number("EveryLevelTimes", &P::_repeatTimes, "每关次数")
            .Number("AutoRepeatLevel", &P::_inputCycleLv, "循环关卡")
            .Input("AutoListLevel", &P::InitInput_AutoListLevel, &P::OnInputValue_AutoListLevel, nullptr, "关卡列表")
            .Toggle("ValidMatch", &P::InitToogle_ValidMatch, &P::OnToggleValue_ValidMatch, "有效消除")
            .Toggle("NewElement", &P::InitToogle_NewElement, &P::OnToggleValue_NewElement, "新元素关卡")
            .Button("AutoLevelUp", &P::OnClick_AutoLevelUp, "连续闯关")
            .Button("AutoRepeatLevel", &P::OnClick_AutoRepeatLevel, "循环一关")
            .Button("AutoListLevel", &P::OnClick_AutoListLevel, "列表闯关")
            .Button("StopRun", &P::OnClick_StopRun, "停止");
    return table;
}

std::string AutoRunLevel_GM::InitInput_MinDuration() { return Format("{0}", _minDuration); }
// Runs at every change of the text, and text that is no number stores 0, as it does in the Number
// boxes.
void AutoRunLevel_GM::OnInputValue_MinDuration(const std::string& text) { _minDuration = FloatParse(text); }
std::string AutoRunLevel_GM::InitInput_MaxDuration() { return Format("{0}", _maxDuration); }
void AutoRunLevel_GM::OnInputValue_MaxDuration(const std::string& text) { _maxDuration = FloatParse(text); }
std::string AutoRunLevel_GM::InitInput_AutoListLevel() { return _inuptListStr; }
// Keeps the raw text; it is parsed only when the list button is clicked, so a half-typed list does
// no harm.
void AutoRunLevel_GM::OnInputValue_AutoListLevel(const std::string& text) { _inuptListStr = text; }
bool AutoRunLevel_GM::InitToogle_ValidMatch() { return _isValidMatch; }
void AutoRunLevel_GM::OnToggleValue_ValidMatch(bool on) { _isValidMatch = on; }
bool AutoRunLevel_GM::InitToogle_NewElement() { return _isNewElementLv; }
void AutoRunLevel_GM::OnToggleValue_NewElement(bool on) { _isNewElementLv = on; }

void AutoRunLevel_GM::OnClick_AutoLevelUp() {
    // The toggle is read at the click, so changing it later does not alter a run already
    // configured.
    const auto mode = _isNewElementLv ? AutoGameTest::TestMode::NewElement : AutoGameTest::TestMode::MinMaxAllLevel;
    AutoGameTest::Instance()->ConfigureRange(mode, _startLv, _endLv, _repeatTimes, _isValidMatch, _minDuration,
                                             _maxDuration, _runSpeed);
    // Opened after the run is configured, so the settings are in place before the first level can
    // start.
    DebugActionsU::OpenPreLevelWindow(_startLv);
}

void AutoRunLevel_GM::OnClick_AutoRepeatLevel() {
    // One level is a range with equal ends: 25 gives 25 to 25. The -1 stands where the range run
    // passes _repeatTimes, so the times-per-level box and the new-element toggle have no effect
    // here.
    AutoGameTest::Instance()->ConfigureRange(AutoGameTest::TestMode::MinMaxAllLevel, _inputCycleLv, _inputCycleLv, -1,
                                             _isValidMatch, _minDuration, _maxDuration, _runSpeed);
    DebugActionsU::OpenPreLevelWindow(_inputCycleLv);
}

void AutoRunLevel_GM::OnClick_AutoListLevel() {
    const std::optional<std::vector<int>> levels = AutoGameTest::ParseLevelList(_inuptListStr);
    // A list that does not parse leaves the player's settings as they were and opens no window.
    if (!levels) return;
    AutoGameTest::Instance()->ConfigureList(*levels, _isValidMatch, _minDuration, _maxDuration, _runSpeed);
    DebugActionsU::OpenPreLevelWindow(levels->front());
}

// The panel holds no reference to the player; each run button asks for Instance() again and passes
// the full settings.
void AutoRunLevel_GM::OnClick_StopRun() { AutoGameTest::Dispose(); }
