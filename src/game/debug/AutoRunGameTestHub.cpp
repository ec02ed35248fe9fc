/*
 * Each run button copies its own fields into the shared AutoGameTest player, and ApplyPlayStyle
 * then adds the settings common to all runs. The handlers pause the player first, and only the end
 * of ApplyPlayStyle lifts the pause. A field that fails to parse in between therefore leaves the
 * player paused, with the earlier settings already changed.
 */
#include "game/debug/AutoRunGameTestHub.h"

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "game/core/DebugEx.h"
#include "game/debug/AutoGameTest.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/ui/widgets/ButtonEx.h"

FIELDS(AutoRunGameTestHub, REQUIRED(runSpeed), REQUIRED(inputMinDuration), REQUIRED(inputMaxDuration),
       REQUIRED(inputFrom), REQUIRED(inputTo), REQUIRED(inputTimes), REQUIRED(inputCycle), REQUIRED(inputRunList),
       REQUIRED(usefulMatch), REQUIRED(testElement), REQUIRED(autoRunUpBtn), REQUIRED(autoRunCycleBtn),
       REQUIRED(runListBtn), REQUIRED(closeRunBtn));

namespace {

using Mode = AutoGameTest::TestMode;

// Logs the text and returns nothing when it is no integer, so that the caller can stop at the
// first bad field.
std::optional<int> IntIn(const Ref<TextInput>& field) {
    const std::optional<int> value = Strings::ParseInt(Strings::Trim(field->Text()));
    if (!value) DebugEx::LogError(Format("FormatException: {0}", field->Text()));
    return value;
}

std::optional<float> FloatIn(const Ref<TextInput>& field) {
    const std::optional<float> value = Strings::ParseFloat(Strings::Trim(field->Text()));
    if (!value) DebugEx::LogError(Format("FormatException: {0}", field->Text()));
    return value;
}

}

void AutoRunGameTestHub::OnCreate() {
    autoRunUpBtn->OnClick({this, &AutoRunGameTestHub::OnAutoRunUp});
    autoRunCycleBtn->OnClick({this, &AutoRunGameTestHub::OnAutoRunCycle});
    runListBtn->OnClick({this, &AutoRunGameTestHub::OnRunList});
    closeRunBtn->OnClick({this, &AutoRunGameTestHub::OnCloseRun});
}

bool AutoRunGameTestHub::ApplyPlayStyle() {
    const Ref<AutoGameTest> player = AutoGameTest::Instance();
    player->SetUsefulMatch(usefulMatch->IsOn());
    const std::optional<float> shortest = FloatIn(inputMinDuration);
    if (!shortest) return false;
    const std::optional<float> longest = FloatIn(inputMaxDuration);
    if (!longest) return false;
    player->SetInputDuration(*shortest, *longest);
    const std::optional<int> speed = IntIn(runSpeed);
    if (!speed) return false;
    player->SetSpeed(*speed);
    // Reached only when all the fields have parsed; this is what sets the player going.
    player->SetPause(false);
    GuideMgr::SetEnableGuide(false);
    return true;
}

void AutoRunGameTestHub::OnAutoRunUp() {
    const Ref<AutoGameTest> player = AutoGameTest::Instance();
    player->SetPause(true);
    player->SetTestMode(testElement->IsOn() ? Mode::NewElement : Mode::MinMaxAllLevel);
    const std::optional<int> from = IntIn(inputFrom);
    if (!from) return;
    // Also makes this the player's current level, from which it counts onwards.
    player->SetStartLevel(*from);
    const std::optional<int> to = IntIn(inputTo);
    if (!to) return;
    player->SetEndLevel(*to);
    const std::optional<int> times = IntIn(inputTimes);
    if (!times) return;
    player->SetEachLevelTestTimes(*times);
    ApplyPlayStyle();
}

void AutoRunGameTestHub::OnAutoRunCycle() {
    const Ref<AutoGameTest> player = AutoGameTest::Instance();
    player->SetPause(true);
    player->SetTestMode(Mode::MinMaxAllLevel);
    const std::optional<int> level = IntIn(inputCycle);
    if (!level) return;
    player->SetStartLevel(*level);
    player->SetEndLevel(*level);
    // A count that is not positive never passes NextPlay's limit check, so the level is replayed
    // without end.
    player->SetEachLevelTestTimes(-1);
    ApplyPlayStyle();
}

void AutoRunGameTestHub::OnRunList() {
    const std::optional<std::vector<int>> levels = AutoGameTest::ParseLevelList(inputRunList->Text());
    // Parsed before the player is touched, so a bad list leaves a run in progress as it was.
    if (!levels) return;
    const Ref<AutoGameTest> player = AutoGameTest::Instance();
    player->SetPause(true);
    player->SetTestMode(Mode::ListLevel);
    player->SetListLevel(*levels);
    // The parsed list is sorted, so its ends are the lowest and the highest level.
    player->SetStartLevel(levels->front());
    player->SetEndLevel(levels->back());
    player->SetEachLevelTestTimes(1);
    ApplyPlayStyle();
}

void AutoRunGameTestHub::OnCloseRun() {
    // Disposing also sets the time scale back to 1. The next run button creates a new player with
    // default settings.
    if (AutoGameTest::IsInstanced()) AutoGameTest::Dispose();
}
