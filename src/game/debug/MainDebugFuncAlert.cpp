/*
 * OnStart wires the controls once: each switch shows its present state, and a press flips it,
 * writes it back and redraws its label. The values live in different places, some in DebugSetting
 * or DeviceU, one in the preferences and others behind the GM panels' functions. This window keeps
 * only what it needs to display and to find the next state.
 */
#include "game/debug/MainDebugFuncAlert.h"

#include "engine/text/Label.h"
#include "engine/ui/TextInput.h"
#include "game/core/DebugEx.h"
#include "game/core/DeviceU.h"
#include "game/core/PathU.h"
#include "game/core/PrefsU.h"
#include "game/debug/DebugInterface.h"
#include "game/debug/panels/GMPanels.h"
#include "game/player/ActivityData.h"
#include "game/player/DebugSetting.h"
#include "game/player/PlayerData.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"

// The required controls are used in OnStart without a test; AdTestB alone may be missing and is
// checked there.
FIELDS(MainDebugFuncAlert, REQUIRED(swtich), REQUIRED(switchext), REQUIRED(item), REQUIRED(itemText), REQUIRED(levelB),
       OPTIONAL(AdTestB), REQUIRED(SuperColorTestB), REQUIRED(SuperColorText), REQUIRED(clearDreamBtn),
       REQUIRED(AdmobNativeTestBtn), REQUIRED(AdmobNativeTestText), REQUIRED(TestBtn_1), REQUIRED(TestText_1),
       REQUIRED(TestAudioInput), REQUIRED(TestActivityInput));

namespace {

constexpr Color kOn{1, 1, 1, 1}, kOff{0.5f, 0.5f, 0.5f, 1};

void Colour(const Ref<TextLabelEx>& text, bool on) { text->TextComponent()->SetColor(on ? kOn : kOff); }

}

void MainDebugFuncAlert::OnStart() {
    BaseAlert::OnStart();
    // BindSwitch takes a reader and a writer instead of a variable, so settings behind accessors
    // and plain static flags share the same code.
    BindSwitch(swtich, switchext, "快捷编辑开", "快捷编辑关", &DebugSetting::DebugFunc, &DebugSetting::SetDebugFunc);
    BindSwitch(
        item, itemText, "道具不消耗开", "道具不消耗关", [] { return DebugSetting::debugItem; },
        [](bool on) { DebugSetting::debugItem = on; });
    levelB->OnClick(Unowned([] { PlayerData::SetRecordFlag(0); }));
    if (AdTestB)
        AdTestB->OnClick(Unowned([] {
            DebugEx::LogError("打开广告测试");
            DebugInterface::Instance().OpenAdInspector();
        }));
    ShowSuperColor(Function_GM::SuperColorLevel());
    SuperColorTestB->OnClick({this, [this] {
                                  // Only two states are reachable by pressing. From -1 or any
                                  // level up to 9 the next is 10; from 10 the sum is 11, which
                                  // gives -1, the plain ball.
                                  const int next = superColorLevel + 1 <= 10 ? 10 : -1;
                                  ShowSuperColor(next);
                                  Function_GM::SetSuperColorLevel(next);
                              }});
    clearDreamBtn->OnClick(Unowned([] {
        ActivityData& events = PlayerData::GetActivityData();
        // The old values are logged before they are cleared, as they cannot be read afterwards.
        DebugEx::LogErrorFormat("梦境探险数据状态 State：{0} WinCount：{1} NextTime：{2} InGame：{3}",
                                events.DreamAdventureState, events.DreamAdventureWinStreakCount,
                                events.DreamAdventureNextTime, events.DreamAdventureInGame);
        events.DreamAdventureState = events.DreamAdventureWinStreakCount = 0;
        events.DreamAdventureNextTime = 0;
        events.DreamAdventureInGame = false;
        events.SetActivityState(ActivityType::DreamAdventure, 0);
        events.SaveData();
    }));
    AdmobNativeTestOn = PrefsU::GetInt("AdmobNativeTest") > 0;
    Colour(AdmobNativeTestText, AdmobNativeTestOn);
    AdmobNativeTestBtn->OnClick({this, [this] {
                                     AdmobNativeTestOn = !AdmobNativeTestOn;
                                     PrefsU::SetInt("AdmobNativeTest", AdmobNativeTestOn ? 1 : 0);
                                     Colour(AdmobNativeTestText, AdmobNativeTestOn);
                                 }});
    BindSwitch(
        TestBtn_1, TestText_1, "低端机测试开", "低端机测试关", [] { return DeviceU::IsTestLow; },
        [](bool on) {
            // The flag changes before ClearCatch is called, so paths worked out afterwards go by
            // the new setting.
            DeviceU::IsTestLow = on;
            PathU::ClearCatch();
        });
    // Both fields act when editing ends, not at each keystroke, so half-typed text is not applied.
    TestAudioInput->OnEndEdit(Unowned([](const std::string& text) { Other_GM::ReplaceSound(text); }));
    TestActivityInput->OnEndEdit(Unowned([](const std::string& text) { Other_GM::ReplacePopupPriority(text); }));
}

void MainDebugFuncAlert::BindSwitch(Ref<ButtonEx> button, Ref<TextLabelEx> text, std::string on, std::string off,
                                    std::function<bool()> read, std::function<void(bool)> write) {
    // The state is shared because the lambdas are copied. With a plain bool captured by value,
    // show would keep its own copy and the label would never change. read runs only here, so a
    // change made elsewhere later is not noticed.
    auto state = std::make_shared<bool>(read());
    const auto show = [text, on, off, state] {
        text->SetTextStr(*state ? on : off);
        Colour(text, *state);
    };
    show();
    button->OnClick({this, [state, write, show] {
                         *state = !*state;
                         write(*state);
                         show();
                     }});
}

void MainDebugFuncAlert::ShowSuperColor(int level) {
    superColorLevel = level;
    // A negative level is the plain ball in grey, 0 to 9 show their number, and 10 or more reads
    // Max. This only updates the display; the click handler stores the level itself.
    if (level < 0)
        SuperColorText->SetTextStr("普通彩球");
    else
        SuperColorText->SetTextStr(level >= 10 ? "超级彩球 Max" : "超级彩球 " + std::to_string(level));
    Colour(SuperColorText, level >= 0);
}
