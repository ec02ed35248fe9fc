/*
 * Connects the dropdowns, text fields and extra switches of the third-level rows to the editor
 * manager's fields. In the rows, Store turns a switch number into the manager's value and Current
 * turns that value back into a number. A row's OnStart registers its handlers, and several rows
 * then pass the shown option through their own handler, so the manager holds a value before
 * anything is touched. The last class is not a row: it collects two screen counts and, on OK,
 * turns them into a board size and resets the level.
 */
#include "game/editor/ThirdAreaSettingPanels.h"

#include <algorithm>

#include "engine/core/Strings.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "game/core/QVConst.h"
#include "game/editor/EditorU.h"
#include "game/editor/LEMgr.h"
#include "game/level/data/LevelConfig.h"
#include "game/ui/widgets/ButtonEx.h"

// The code below uses required fields without a check and tests optional ones first, so a field
// may become optional only together with such a test.
FIELDS(ThirdAreaBarrierMagicLamp, OPTIONAL(typeToggleList));
FIELDS(ThirdAreaBarrierColorBox, REQUIRED(dropdown));
FIELDS(ThirdAreaBarrierChicken, REQUIRED(dropdownId));
FIELDS(ThirdAreaLargeHenhouse, REQUIRED(dropdownId));
FIELDS(ThirdAreaLargeBalloonBox, REQUIRED(dropdown));
FIELDS(ThirdAreaLargeBigGummy, REQUIRED(rate_V), REQUIRED(rate_H));
FIELDS(ThirdAreaLargeGacha, REQUIRED(sizeDropdown), REQUIRED(openDropdown));
FIELDS(ThirdAreaLargeNeonLight, REQUIRED(dropdownStartColor), REQUIRED(dropdownCircleType));
FIELDS(ThirdAreaLargeTesla, OPTIONAL(priorityDropdown), OPTIONAL(countInput));
FIELDS(ThirdAreaGroundOrigami, REQUIRED(directionDropDown));
FIELDS(ThirdAreaGroundPhoto, REQUIRED(sizeDropDown), REQUIRED(directionDropDown));
FIELDS(ThirdAreaBigChessboardSet, REQUIRED(rowInputField), REQUIRED(colInputField), REQUIRED(okBtn));

namespace {

// The enum type is deduced from the field. Nothing checks that the number is one of its members,
// so the order of switches and options in the scene must match the enum's values.
template <class E>
void Set(E& field, int member) {
    field = E(member);
}

// The handlers ask this before writing and do nothing without a manager. Store and Current go
// straight to the manager, so they need one to exist.
bool Editing() { return bool(LEMgr::Instance()); }

// A field's text as a number, 0 when it is none.
int NumberOrZero(const std::string& text) { return Strings::ParseInt(text).value_or(0); }

} // namespace

// ---- Magic lamp ----

const std::array<std::string, 4> ThirdAreaBarrierMagicLamp::TypeToggleLabels = {"四色", "五色", "单色", "自动"};

void ThirdAreaBarrierMagicLamp::OnStart() {
    ThirdAreaTogglePanel::OnStart();
    // The fourth switch must be in the list before the labels are set and the handlers registered,
    // or it would get neither.
    EnsureAutoTypeToggle();
    ApplyTypeToggleLabels();
    for (int type = 0; type < int(typeToggleList.size()); ++type) {
        const Ref<Toggle> toggle = typeToggleList.at(type);
        // An empty place is skipped but still counted, so the switches after it keep their
        // numbers.
        if (!toggle) continue;
        toggle->OnValueChanged({this, [type](bool isOn) {
                                    // A switch going off is ignored; only the one going on writes
                                    // its number. The type is captured by value because the loop
                                    // variable is gone when the handler runs.
                                    if (isOn && Editing()) Set(EditorMgr().editThirdType_magicLampType, type);
                                }});
    }
}

// Acts only on a list of exactly three whose third switch exists. Once the clone is added the list
// has four, so a second call changes nothing.
void ThirdAreaBarrierMagicLamp::EnsureAutoTypeToggle() {
    if (typeToggleList.size() != 3 || !typeToggleList.at(2)) return;
    const Ref<Toggle> second = typeToggleList.at(1), third = typeToggleList.at(2);
    const Ref<Node> parent = third->node->Parent();
    const Ref<Node> clone = Instantiate(third->node, parent);
    clone->SetName("TypeToggle (4)");
    const int at = third->node->SiblingIndex() + 1;
    clone->SetSiblingIndex(at);
    // The gap between the second and third switches is used again for the fourth: with x at 100
    // and 220 the spacing is 120 and the clone lands at 340. A missing second switch counts as x
    // 0.
    const float spacing = third->node->AnchoredPosition().x - (second ? second->node->AnchoredPosition().x : 0.0f);
    clone->SetAnchoredPosition(third->node->AnchoredPosition() + Vec2(spacing, 0));
    // Siblings after the clone move along by the same spacing to make room; starting at at + 1
    // leaves out the clone, which is already in place.
    for (int later = at + 1; later < parent->ChildCount(); ++later) {
        const Ref<Node> child = parent->Child(later);
        child->SetAnchoredPosition(child->AnchoredPosition() + Vec2(spacing, 0));
    }
    const Ref<Toggle> added = clone->GetComponent<Toggle>();
    // The third switch may be on when it is copied, so the clone is turned off, without calling
    // handlers, before it joins the group.
    added->SetIsOnWithoutNotify(false);
    added->SetGroup(third->Group());
    typeToggleList.push_back(added);
}

void ThirdAreaBarrierMagicLamp::ApplyTypeToggleLabels() {
    // The smaller of the two sizes keeps both lookups in range, whether the list is shorter or
    // longer than the labels.
    const int labelled = std::min(int(typeToggleList.size()), int(TypeToggleLabels.size()));
    for (int i = 0; i < labelled; ++i) {
        if (!typeToggleList.at(i)) continue;
        if (const Ref<Label> text = typeToggleList.at(i)->node->GetComponentInChildren<Label>(true))
            text->SetText(TypeToggleLabels.at(i));
    }
}

void ThirdAreaBarrierMagicLamp::Store(int member) { Set(EditorMgr().editThirdType_magicLamp, member); }
int ThirdAreaBarrierMagicLamp::Current() const { return int(EditorMgr().editThirdType_magicLamp); }

// ---- Colour box: each colour has three strengths in a row of the barrier codes ----

void ThirdAreaBarrierColorBox::Store(int member) {
    // The stored code is the first of the colour's three: switch 2 stores 6, and Current divides
    // by 3 to get 2 again. The strength goes into a field of its own and is not added to the code.
    Set(EditorMgr().editThirdType_ColorBox, 3 * member);
    Set(EditorMgr().editThirdType_ColorBoxHp, dropdown->Value());
}
int ThirdAreaBarrierColorBox::Current() const { return int(EditorMgr().editThirdType_ColorBox) / 3; }

// ---- Pair numbers ----

namespace {

// Options count from 0 and pair numbers from 1 to 5: option 0 gives 1 and option 4 gives 5.
// Anything outside is pulled to the nearest end, so -1 gives 1 and 7 gives 5.
uint8_t PairNumber(int option) { return uint8_t(std::clamp(option + 1, 1, 5)); }

} // namespace

void ThirdAreaBarrierChicken::OnStart() {
    dropdownId->OnValueChanged({this, &ThirdAreaBarrierChicken::OnDropdownValueChanged});
    // Stores the option already shown, so the manager has a pair number even if the dropdown is
    // never changed.
    OnDropdownValueChanged(dropdownId->Value());
    ThirdAreaTogglePanel::OnStart();
}
void ThirdAreaBarrierChicken::OnDropdownValueChanged(int option) {
    if (Editing()) EditorMgr().editChickenPairId = PairNumber(option);
}
void ThirdAreaBarrierChicken::Store(int member) { Set(EditorMgr().editThirdType_Chicken, member); }
int ThirdAreaBarrierChicken::Current() const { return int(EditorMgr().editThirdType_Chicken); }

// Works like the chicken's start and shares PairNumber with it, so the same option gives the same
// number in both rows, though each has its own field in the manager.
void ThirdAreaLargeHenhouse::OnStart() {
    dropdownId->OnValueChanged({this, &ThirdAreaLargeHenhouse::OnDropdownValueChanged});
    OnDropdownValueChanged(dropdownId->Value());
    ThirdAreaTogglePanel::OnStart();
}
void ThirdAreaLargeHenhouse::OnDropdownValueChanged(int option) {
    if (Editing()) EditorMgr().editHenhousePairId = PairNumber(option);
}
void ThirdAreaLargeHenhouse::Store(int member) { Set(EditorMgr().editThirdType_Henhouse, member); }
int ThirdAreaLargeHenhouse::Current() const { return int(EditorMgr().editThirdType_Henhouse); }

// ---- Balloon box: starts on the fixed four colours ----

void ThirdAreaLargeBalloonBox::OnStart() {
    // Set silently, before the handler is registered; the direct call below then stores it once,
    // as 6, because the handler adds one to the option.
    dropdown->SetValueWithoutNotify(5);
    dropdown->OnValueChanged({this, &ThirdAreaLargeBalloonBox::OnDropdownValueChanged});
    OnDropdownValueChanged(dropdown->Value());
    ThirdAreaTogglePanel::OnStart();
}
void ThirdAreaLargeBalloonBox::OnDropdownValueChanged(int option) {
    if (Editing()) Set(EditorMgr().editThirdType_ballonBoxColorType, option + 1);
}
void ThirdAreaLargeBalloonBox::Store(int member) { Set(EditorMgr().editThirdType_BalloonBoxType, member); }
int ThirdAreaLargeBalloonBox::Current() const { return int(EditorMgr().editThirdType_BalloonBoxType); }

// ---- Big gummy: the two rates always make a hundred ----

void ThirdAreaLargeBigGummy::OnStart() {
    ThirdAreaTogglePanel::OnStart();
    // Both fields lead to SetRates, and the flag tells which one was typed in. Text that is not a
    // number counts as 0, so clearing one field gives the other 100.
    rate_V->OnValueChanged({this, [this](const std::string& text) { SetRates(NumberOrZero(text), true); }});
    rate_H->OnValueChanged({this, [this](const std::string& text) { SetRates(NumberOrZero(text), false); }});
    if (!Editing()) return;
    // The fields start from the manager's rates and are filled without notifying, so showing them
    // does not run SetRates.
    rate_V->SetTextWithoutNotify(std::to_string(EditorMgr().EditGenMidGummyRate_V()));
    rate_H->SetTextWithoutNotify(std::to_string(EditorMgr().EditGenMidGummyRate_H()));
}

// Works out the upright share first and gives the rest to the sideways one. Typing 30 in the
// upright field gives 30 and 70, typing 30 in the sideways field gives 70 and 30, and 250 is cut
// to 100, leaving 0 for the other.
void ThirdAreaLargeBigGummy::SetRates(int typed, bool upright) {
    if (!Editing()) return;
    typed = std::min(typed, 100);
    const int vertical = upright ? typed : 100 - typed;
    EditorMgr().SetEditGenMidGummyRate_V(vertical);
    EditorMgr().SetEditGenMidGummyRate_H(100 - vertical);
    // Both texts are rewritten from the manager, the typed one too, so a cut value shows at once.
    // Notifying here would call this method again from inside itself.
    rate_H->SetTextWithoutNotify(std::to_string(EditorMgr().EditGenMidGummyRate_H()));
    rate_V->SetTextWithoutNotify(std::to_string(EditorMgr().EditGenMidGummyRate_V()));
}

void ThirdAreaLargeBigGummy::Store(int member) { Set(EditorMgr().editThirdType_BigGummy, member); }
int ThirdAreaLargeBigGummy::Current() const { return int(EditorMgr().editThirdType_BigGummy); }

// ---- Gacha ----

void ThirdAreaLargeGacha::OnStart() {
    sizeDropdown->OnValueChanged({this, &ThirdAreaLargeGacha::OnSizeDropdownValueChanged});
    // Each handler is run once by hand, so both flags match what the dropdowns show from the
    // start.
    OnSizeDropdownValueChanged(sizeDropdown->Value());
    openDropdown->OnValueChanged({this, &ThirdAreaLargeGacha::OnOpenDropdownValueChanged});
    OnOpenDropdownValueChanged(openDropdown->Value());
    ThirdAreaTogglePanel::OnStart();
}
void ThirdAreaLargeGacha::OnSizeDropdownValueChanged(int option) {
    // Only the first option means large, as only the first means opening below; reordering the
    // options in the scene would change what is stored.
    if (Editing()) EditorMgr().editGachaIsLarge = option == 0;
}
void ThirdAreaLargeGacha::OnOpenDropdownValueChanged(int option) {
    if (Editing()) EditorMgr().editGachaIsOpening = option == 0;
}
void ThirdAreaLargeGacha::Store(int member) { Set(EditorMgr().editThirdType_Gacha, member); }
int ThirdAreaLargeGacha::Current() const { return int(EditorMgr().editThirdType_Gacha); }

// ---- Neon light: starts red, on the four-colour circle ----

void ThirdAreaLargeNeonLight::OnStart() {
    // Both dropdowns are put back to their first option, whatever the scene had selected, and then
    // stored through their handlers. The option is stored as it is, without the balloon box's
    // added one.
    dropdownStartColor->SetValueWithoutNotify(0);
    dropdownStartColor->OnValueChanged({this, &ThirdAreaLargeNeonLight::OnDropdownValueChanged_StartColor});
    OnDropdownValueChanged_StartColor(dropdownStartColor->Value());
    dropdownCircleType->SetValueWithoutNotify(0);
    dropdownCircleType->OnValueChanged({this, &ThirdAreaLargeNeonLight::OnDropdownValueChanged_CircleColor});
    OnDropdownValueChanged_CircleColor(dropdownCircleType->Value());
    ThirdAreaTogglePanel::OnStart();
}
void ThirdAreaLargeNeonLight::OnDropdownValueChanged_StartColor(int option) {
    if (Editing()) Set(EditorMgr().editNeonLightOriginColor, option);
}
void ThirdAreaLargeNeonLight::OnDropdownValueChanged_CircleColor(int option) {
    if (Editing()) Set(EditorMgr().editNeonLightCircleType_145, option);
}
void ThirdAreaLargeNeonLight::Store(int member) { Set(EditorMgr().editThirdType_NeonLight, member); }
int ThirdAreaLargeNeonLight::Current() const { return int(EditorMgr().editThirdType_NeonLight); }

// ---- Tesla ----

void ThirdAreaLargeTesla::OnStart() {
    // Unlike the priority, the count is not stored at the start: the manager keeps its own until a
    // number is typed.
    if (countInput) countInput->OnValueChanged({this, &ThirdAreaLargeTesla::OnCollectCountDropdownValueChanged});
    if (priorityDropdown) {
        priorityDropdown->OnValueChanged({this, &ThirdAreaLargeTesla::OnPriorityDropdownValueChanged});
        OnPriorityDropdownValueChanged(priorityDropdown->Value());
    }
    ThirdAreaTogglePanel::OnStart();
}
void ThirdAreaLargeTesla::OnPriorityDropdownValueChanged(int option) {
    // Priorities start at 1: the first option stores 1, the second 2.
    if (Editing()) EditorMgr().editTeslaCollectPriority = option + 1;
}
void ThirdAreaLargeTesla::OnCollectCountDropdownValueChanged(const std::string& text) {
    if (!Editing()) return;
    // Text that is not a number leaves the last count in place instead of storing 0, so clearing
    // the field to retype it loses nothing.
    if (const std::optional<int> count = Strings::ParseInt(text)) EditorMgr().editTeslaCollectCount = *count;
}
void ThirdAreaLargeTesla::Store(int member) { Set(EditorMgr().editThirdType_Tesla, member); }
int ThirdAreaLargeTesla::Current() const { return int(EditorMgr().editThirdType_Tesla); }

// ---- Origami: starts adding, facing up, whatever the dropdown shows ----

void ThirdAreaGroundOrigami::OnStart() {
    ThirdAreaTogglePanel::OnStart();
    directionDropDown->OnValueChanged({this, [](int option) {
                                           // The directions are stored from 1 on, so the third
                                           // option, left, stores 3.
                                           if (Editing()) Set(EditorMgr().editThirdType_origamiDirection, option + 1);
                                       }});
    if (!Editing()) return;
    // Written after the base's start, so these two values replace whatever the manager held until
    // then.
    EditorMgr().editThirdType_origami = EditThirdOrigamiType::Add;
    EditorMgr().editThirdType_origamiDirection = DirectionType::Up;
}
void ThirdAreaGroundOrigami::Store(int member) { Set(EditorMgr().editThirdType_origami, member); }
int ThirdAreaGroundOrigami::Current() const { return int(EditorMgr().editThirdType_origami); }

// ---- Photo: the dropdowns count only once they are changed ----

void ThirdAreaGroundPhoto::OnStart() {
    ThirdAreaTogglePanel::OnStart();
    // Neither handler is run by hand here, so the manager's earlier values stand until a change.
    // The option is stored unshifted, the first as 0.
    sizeDropDown->OnValueChanged({this, [](int option) {
                                      if (Editing()) Set(EditorMgr().editPhotoType, option);
                                  }});
    directionDropDown->OnValueChanged({this, [](int option) {
                                           if (Editing()) Set(EditorMgr().editPhotoDirectionType, option);
                                       }});
}
void ThirdAreaGroundPhoto::Store(int member) { Set(EditorMgr().editThirdType_slate, member); }
int ThirdAreaGroundPhoto::Current() const { return int(EditorMgr().editThirdType_slate); }

// ---- The big board's screens ----

void ThirdAreaBigChessboardSet::OnStart() {
    okBtn->OnClick({this, &ThirdAreaBigChessboardSet::Ok});
    if (Editing()) {
        // Whole screens only, because the division drops a remainder: if a screen had 9 rows,
        // boards of 27 and of 30 rows would both give 3.
        vChessScreenCount = EditorMgr().editMapRow / QVConst::kChesskScreenRow;
        hChessScreenCount = EditorMgr().editMapCol / QVConst::kChesskScreenCol;
    }
    // The row field sets the count across, which later multiplies the columns; the column field
    // sets the count down, which multiplies the rows. Typing changes only these counts, and the
    // board waits for OK.
    rowInputField->OnValueChanged({this, [this](const std::string& text) { hChessScreenCount = NumberOrZero(text); }});
    rowInputField->SetTextWithoutNotify(std::to_string(hChessScreenCount));
    colInputField->OnValueChanged({this, [this](const std::string& text) { vChessScreenCount = NumberOrZero(text); }});
    colInputField->SetTextWithoutNotify(std::to_string(vChessScreenCount));
}

void ThirdAreaBigChessboardSet::Ok() {
    if (!Editing()) return;
    // An emptied or unreadable field has become 0 by now, so it is turned away here as well.
    if (hChessScreenCount < 1 || vChessScreenCount < 1) return EditorU::Notice("棋屏数量太少！");
    // The counts are typed freely: a board the level file cannot hold is never made.
    const int64_t rows = int64_t(vChessScreenCount) * QVConst::kChesskScreenRow;
    // Multiplied in 64 bits, so a huge typed count cannot overflow before the size check. The
    // casts to int below come only after that check has passed.
    const int64_t cols = int64_t(hChessScreenCount) * QVConst::kChesskScreenCol;
    if (!LevelConfig::FileHoldsBoard(rows, cols)) return EditorU::Notice("棋屏数量太多，关卡文件放不下！");
    EditorU::Notice("大棋盘行列设置成功！棋盘配置已自动修复！");
    EditorMgr().editMapRow = int(rows);
    EditorMgr().editMapCol = int(cols);
    // The reset comes last, when both sizes are in place; every refusal above returns before the
    // manager is changed.
    EditorMgr().resetLevelConfig();
}
