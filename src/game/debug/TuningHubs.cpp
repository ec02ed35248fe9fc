/*
 * Connects text fields and toggles to the tuning variables of QVConst. On start each hub first
 * shows the current values and then attaches handlers that write edits straight back, so the
 * variables themselves are the only state and no apply step exists. Shown and Parsed are the two
 * directions of the float conversion. Closing hides a hub, except that the plane hub in a level
 * folds its controls instead.
 */
#include "game/debug/TuningHubs.h"

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/text/Label.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "game/core/BirthU.h"
#include "game/core/DebugEx.h"
#include "game/core/GameMgr.h"
#include "game/core/QVConst.h"
#include "game/ui/widgets/ButtonEx.h"

#include <charconv>

FIELDS(DropTestHub, REQUIRED(dropInitSpeed), REQUIRED(dropMaxSpeed), REQUIRED(dropG), REQUIRED(dropInterval),
       REQUIRED(matchWaitGridCount), REQUIRED(closeBtn));
FIELDS(DropEndTestHub, REQUIRED(posMin), REQUIRED(posMax), REQUIRED(posMinT), REQUIRED(posMaxT), REQUIRED(rotMin),
       REQUIRED(rotMax), REQUIRED(rotMinT), REQUIRED(rotMaxT), REQUIRED(closeBtn));
FIELDS(PlaneFlyTestHub, REQUIRED(root), REQUIRED(circleRadius), REQUIRED(circleSpeed), REQUIRED(flyTime),
       REQUIRED(flyTimeOffset), REQUIRED(flyKeepSpeed), REQUIRED(checkSide), REQUIRED(closeBtn), REQUIRED(closeTxt));

namespace TuningHubs {

// std::to_chars ignores the locale and picks the shortest form, so 0.1f shows as "0.1" and not as
// a long decimal. It writes no terminating zero, which is why the string is built from the start
// and end pointers. 32 characters hold any float in this form.
std::string Shown(float value) {
    char text[32];
    const auto end = std::to_chars(std::begin(text), std::end(text), value).ptr;
    return {text, end};
}

// Blanks around the number are dropped first; an empty optional means that the text is no number,
// and the callers then keep the old value.
std::optional<float> Parsed(std::string_view text) { return Strings::ParseFloat(Strings::Trim(text)); }

}

namespace {

using TuningHubs::Parsed;
using TuningHubs::Shown;

// Shows the value, then writes every edit of the text back into it, silently skipping what does not parse.
void Bind(Component& owner, const Ref<TextInput>& field, float& value) {
    // Set without notifying, so that showing a value never counts as an edit.
    field->SetTextWithoutNotify(Shown(value));
    // The handler keeps a reference to the variable itself and runs long after Bind has returned,
    // so the variable must outlive the field. Pass a QVConst value here, not a local. Edits count
    // at every change: typing 12 sets 1 first and then 12.
    field->OnValueChanged({&owner, [&value](const std::string& text) {
                               if (const std::optional<float> parsed = Parsed(text)) value = *parsed;
                           }});
}

void HideOnClose(Component& owner, const Ref<ButtonEx>& closeBtn) {
    // The node is only switched off, not destroyed, so the fields and their handlers are still
    // there when it is switched on again.
    closeBtn->OnClick({&owner, [&owner] { owner.node->SetActive(false); }});
}

}

// ---- DropTestHub

// Spawn timings made from earlier values are made again when next asked for.
void DropTestHub::OnEnable() { BirthU::ClearCatch(); }

void DropTestHub::OnStart() {
    // Pairs each field with the address of its variable, so one loop can bind them all. These do
    // not go through Bind because here a failed parse is logged.
    const std::pair<Ref<TextInput>, float*> floats[] = {{dropInitSpeed, &QVConst::kBaseDropSpeedInit},
                                                        {dropMaxSpeed, &QVConst::kBaseDropSpeedMax},
                                                        {dropG, &QVConst::kBaseDropSpeedAccInit},
                                                        {dropInterval, &QVConst::kBaseDropIntervalDuration}};
    for (const auto& [field, value] : floats) {
        field->SetTextWithoutNotify(Shown(*value));
        // The pointer is captured by copy: the array of pairs is gone once OnStart returns, while
        // the QVConst variable it points to remains.
        field->OnValueChanged({this, [value](const std::string& text) {
                                   if (const std::optional<float> parsed = Parsed(text))
                                       *value = *parsed;
                                   else
                                       DebugEx::LogError(Format("参数格式错误: {0}", text));
                               }});
    }
    // The one whole number of this hub, so it has its own handler with ParseInt in place of the
    // float loop.
    matchWaitGridCount->SetTextWithoutNotify(std::to_string(QVConst::matchWaitMoreGridCount));
    matchWaitGridCount->OnValueChanged({this, [](const std::string& text) {
                                            if (const std::optional<int> parsed =
                                                    Strings::ParseInt(Strings::Trim(text)))
                                                QVConst::matchWaitMoreGridCount = *parsed;
                                            else
                                                DebugEx::LogError(Format("参数格式错误: {0}", text));
                                        }});
    HideOnClose(*this, closeBtn);
}

// ---- DropEndTestHub

void DropEndTestHub::OnStart() {
    // A further value needs its field in the header, its REQUIRED entry in FIELDS and a Bind line
    // here.
    Bind(*this, posMin, QVConst::minPosOff);
    Bind(*this, posMax, QVConst::maxPosOff);
    Bind(*this, posMinT, QVConst::minPosOffT);
    Bind(*this, posMaxT, QVConst::maxPosOffT);
    Bind(*this, rotMin, QVConst::minRotOff);
    Bind(*this, rotMax, QVConst::maxRotOff);
    Bind(*this, rotMinT, QVConst::minRotOffT);
    Bind(*this, rotMaxT, QVConst::maxRotOffT);
    HideOnClose(*this, closeBtn);
}

// ---- PlaneFlyTestHub

void PlaneFlyTestHub::OnStart() {
    Bind(*this, circleRadius, QVConst::kPlaneCircleRadius);
    Bind(*this, circleSpeed, QVConst::kPlaneSpeed);
    Bind(*this, flyTime, QVConst::kPlaneFlyTime);
    Bind(*this, flyTimeOffset, QVConst::kPlaneFlyTimeOffset);
    flyKeepSpeed->SetIsOnWithoutNotify(QVConst::kPlaneIsKeepSpeed);
    checkSide->SetIsOnWithoutNotify(QVConst::kPlaneIsCheckSide);
    // Must follow the Bind of flyTimeOffset, which has just put the number in the field; while the
    // speed is kept, this replaces it with "-" and locks the field.
    ShowOffset();
    closeTxt->SetText(kFoldText);
    flyKeepSpeed->OnValueChanged({this, [this](bool on) {
                                      QVConst::kPlaneIsKeepSpeed = on;
                                      // ShowOffset reads the flag, so the flag is written first.
                                      ShowOffset();
                                  }});
    checkSide->OnValueChanged({this, [](bool on) { QVConst::kPlaneIsCheckSide = on; }});
    closeBtn->OnClick({this, &PlaneFlyTestHub::OnClose});
}

void PlaneFlyTestHub::ShowOffset() {
    flyTimeOffset->SetInteractable(!QVConst::kPlaneIsKeepSpeed);
    // Only the text changes; the offset stays in QVConst. With 0.5 stored, switching the toggle on
    // shows "-" and switching it off brings 0.5 back.
    flyTimeOffset->SetTextWithoutNotify(QVConst::kPlaneIsKeepSpeed ? "-" : Shown(QVConst::kPlaneFlyTimeOffset));
}

// At home it goes; in a level it folds its controls, and the button stays to unfold them.
void PlaneFlyTestHub::OnClose() {
    if (!GameMgr::isInLevelScene) return node->SetActive(false);
    root->SetActive(!root->ActiveSelf());
    // Read after the switch, so the caption names what the next press will do.
    closeTxt->SetText(root->ActiveSelf() ? kFoldText : kUnfoldText);
}
