/*
 * Keeps a chosen index and its caption in step, and builds a popup list of rows while open. Open
 * makes the popup with a canvas of its own, a blocker that closes it on a click elsewhere, and the
 * scrolling rows; a click on a row goes through Choose to SetValue and so to the handler and the
 * listeners. The popup reference doubles as the open flag, and disabling the control closes it.
 */
#include "engine/ui/Dropdown.h"

#include "engine/os/Display.h"
#include "engine/render/Canvas.h"
#include "engine/render/Masks.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

FIELDS(Dropdown, REQUIRED(caption), FIELD(options), FIELD(value), FIELD(listColor), FIELD(rimColor), FIELD(chosenColor),
       FIELD(valueHandler).Named("onValueChanged"));

namespace {

constexpr int kDropdownSortingOrder = 32000;
constexpr float kMostRowsInSight = 7.5f; // the half row shows that there are more
constexpr float kBlockerSize = 20000;

// A child as wide as its parent, hanging `top` below the parent's upper edge.
Ref<Node> AddStrip(std::string_view name, Ref<Node> parent, float top, float height) {
    const Ref<Node> strip = Node::Create(name, parent);
    strip->SetAnchors({0, 1}, {1, 1});
    strip->SetPivot({0.5f, 1});
    strip->SetSizeDelta({0, height});
    strip->SetAnchoredPosition({0, -top});
    return strip;
}

}

void Dropdown::SetValue(int index) {
    const int before = value;
    SetValueWithoutNotify(index);
    // The comparison is made after clamping: with three options and value 2, SetValue(9) ends at 2
    // again and tells nobody.
    if (value == before) return;
    valueHandler.Invoke(*node, Format("{0}", value));
    onValueChanged(value);
}

void Dropdown::SetValueWithoutNotify(int index) {
    // Without options the upper bound is -1, so the lift to 0 has to come last.
    value = std::max(std::min(index, int(options.size()) - 1), 0);
    caption->SetText(SelectedText());
}

void Dropdown::SetOptions(std::vector<std::string> texts) {
    // Open rows carry indices into the old options, so the list goes before they are replaced.
    Close();
    options = std::move(texts);
    SetValueWithoutNotify(value);
}

void Dropdown::Open() {
    if (popup || options.empty() || !AcceptsInput()) return;
    const float rowHeight = node->Size().y;
    popup = AddStrip("Dropdown List", node, 0, rowHeight);
    const Ref<Canvas> canvas = popup->AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(kDropdownSortingOrder);

    const Ref<Node> blocker = Node::Create("Blocker", popup);
    blocker->SetSize(Vec2(kBlockerSize));
    blocker->AddComponent<HitArea>();
    blocker->AddComponent<Button>()->OnClick({this, &Dropdown::Close});

    const Ref<Node> list = BuildList(rowHeight);
    const Ref<Node> rows = AddStrip("Rows", list, 0, rowHeight * float(options.size()));
    for (int i = 0; i < int(options.size()); ++i) BuildRow(rows, i, rowHeight);
    const Ref<ScrollView> scroll = list->AddComponent<ScrollView>();
    scroll->SetContent(rows);
    scroll->SetLimit(ScrollLimit::Clamped);
    // The top of the list is 1, so the share is turned round: value 1 of five options gives 1 -
    // 0.25 = 0.75.
    scroll->SetVerticalNormalizedPosition(1 - Math::InverseLerp(0, float(options.size() - 1), float(value)));
}

void Dropdown::Close() {
    Destroy(popup);
    popup = nullptr;
}

void Dropdown::OnEnable() {
    Control::OnEnable();
    valueHandler.Remember(*node);
    SetValueWithoutNotify(value);
}

void Dropdown::OnDisable() {
    Control::OnDisable();
    Close();
}

// It opens towards the farther edge of the screen.
Ref<Node> Dropdown::BuildList(float rowHeight) {
    // Twenty options with rows 40 high give a list of 300, three give 120.
    const float height = rowHeight * std::min(float(options.size()), kMostRowsInSight);
    const bool downwards = ScreenToLocal(*node, Display::Size() / 2.f).y < 0;
    // Downwards it starts below the control; upwards, a top of -height puts its lower edge on the
    // control's upper edge.
    const Ref<Node> list = AddStrip("List", popup, downwards ? rowHeight : -height, height);
    list->AddComponent<Image>()->SetColor(listColor);
    const Ref<DropOutline> rim = list->AddComponent<DropOutline>();
    rim->SetEffectDistance(Vec2(4));
    rim->SetEffectColor(rimColor);
    list->AddComponent<RectMask>();
    return list;
}

void Dropdown::BuildRow(Ref<Node> rows, int index, float rowHeight) {
    const Ref<Node> row = AddStrip(options.at(index), rows, rowHeight * float(index), rowHeight);
    row->AddComponent<Image>()->SetColor(index == value ? chosenColor : listColor);
    row->AddComponent<Button>()->OnClick({this, [this, index] { Choose(index); }});

    const Ref<Label> label = AddStrip("Text", row, 0, rowHeight)->AddComponent<Label>();
    label->SetFontSize(caption->MaxFontSize());
    label->SetAutoSize(true);
    label->SetStyle(caption->Style());
    label->SetColor(caption->GetColor());
    label->SetText(options.at(index));
}

void Dropdown::Choose(int index) {
    // Closing first lets a listener find IsOpen false, and open the list again if it wants.
    Close();
    SetValue(index);
}
