/*
 * Binds a panel's controls to its handler table by name and lets a tall panel be lifted into view.
 * On start, each group's children are walked, a prefix and the child's name form the key, and the
 * handler found is attached to the control. Initial values are set without notifying and before
 * the change handler is attached, so opening a panel triggers no handler. The refresh methods run
 * the same initialisers again later. GMPanels keeps the list that the GM_PANEL macro fills.
 */
#include "game/debug/panels/Base_GM.h"

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/render/Camera.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "game/core/DebugEx.h"
#include "game/resources/AutoUnloadRes.h"
#include "game/ui/widgets/ButtonEx.h"

#include <algorithm>

FIELDS(Base_GM);

namespace {

// For a class that publishes no table: every lookup then misses, and the controls do nothing.
const GMHandlers& EmptyTable() {
    static const GMHandlers empty;
    return empty;
}

// Gives the address of the handler inside the map, or null. The bound callbacks keep this address,
// so a table must outlive its panels and not lose entries; the tables are function statics for
// that reason.
template <class Map>
auto Lookup(const Map& map, const std::string& name) -> const typename Map::mapped_type* {
    const auto found = map.find(name);
    return found == map.end() ? nullptr : &found->second;
}

// A missing group gives an empty list, so a template needs only the groups it uses.
std::vector<Ref<Node>> GroupOf(const Node& panel, std::string_view group) {
    const Ref<Node> holder = panel.Find(group);
    return holder ? holder->Children() : std::vector<Ref<Node>>();
}

// Screen pixels a notch of the wheel moves a panel.
constexpr float kWheelStep = 120;

}

const GMHandlers& Base_GM::Handlers() const { return EmptyTable(); }

void Base_GM::Warn(std::string_view format, const std::string& handler) const {
    if (logWarning()) DebugEx::LogErrorFormat(format, handler);
}

void Base_GM::OnStart() {
    // An instance carries "(Clone)" after its template's name, and the resource path needs the
    // bare name: "AutoRunLevel_GM(Clone)" gives kFolder + "AutoRunLevel_GM".
    const std::string templateName = Strings::Replace(node->Name(), "(Clone)", "");
    AutoUnloadRes::AddNeedUnloadPath_Auto(Ref<Component>(this), std::string(kFolder) + templateName);
    // Recorded before any lift, as Lift measures from this height.
    _openedY = node->AnchoredPosition().y;
    // The close button sits in the title row, beside the title.
    if (const Ref<Node> close = node->FindDescendant("CloseBtn"))
        if (const auto button = close->GetComponentInChildren<ButtonEx>(true)) button->OnClick({this, &Base_GM::Close});
    BindButtons();
    BindOptions();
    BindInputs();
    BindToggles();
}

void Base_GM::BindButtons() {
    for (const Ref<Node>& child : GroupOf(*node, "Btns")) {
        const auto button = child->GetComponentInChildren<ButtonEx>(true);
        if (!button) continue;
        // A child named StopRun looks for OnClick_StopRun; renaming the node or the table entry
        // alone breaks the link.
        const std::string name = "OnClick_" + child->Name();
        const auto* handler = Lookup(Handlers().clicks, name);
        // Attached even without a handler, so the warning comes when the button is clicked and not
        // when the panel opens.
        button->OnClick({this, [this, name, handler] {
                             if (handler) return (*handler)(*this);
                             Warn("methodName:{0} 不存在！", name);
                         }});
    }
}

void Base_GM::BindOptions() {
    for (const Ref<Node>& child : GroupOf(*node, "Options")) {
        const auto list = child->GetComponentInChildren<Dropdown>(true);
        if (!list) continue;
        const std::string init = "InitSelect_" + child->Name(), name = "OnSelect_" + child->Name();
        // The initialiser gets the list itself as well, and the index it returns becomes the
        // selection.
        if (const auto* initialiser = Lookup(Handlers().selectInits, init))
            list->SetValueWithoutNotify((*initialiser)(*this, *list));
        else
            Warn("initSelectMethod:{0} 不存在！", init);
        const auto* handler = Lookup(Handlers().selects, name);
        list->OnValueChanged({this, [this, name, handler](int index) {
                                  if (handler) return (*handler)(*this, index);
                                  Warn("OnSelect_ Method:{0} 不存在！", name);
                              }});
    }
}

void Base_GM::BindInputs() {
    for (const Ref<Node>& child : GroupOf(*node, "Inputs")) {
        const auto field = child->GetComponentInChildren<TextInput>(true);
        if (!field) continue;
        const std::string init = "InitInput_" + child->Name();
        if (const auto* initialiser = Lookup(Handlers().inputInits, init))
            field->SetTextWithoutNotify((*initialiser)(*this));
        else
            Warn("initInputMethod:{0} 不存在！", init);
        const std::string valueName = "OnInputValue_" + child->Name();
        const auto* onValue = Lookup(Handlers().inputValues, valueName);
        const auto* onEnd = Lookup(Handlers().inputEnds, "OnInputEnd_" + child->Name());
        // One of the two is enough: a Number box taken WhenDone has only the end handler. A box
        // made with GMTable::Field has neither, so it is reported unless the panel turns
        // logWarning off.
        if (!onValue && !onEnd) Warn("OnInputValue_和OnInputEnd_ Method:{0} 都不存在！", valueName);
        if (onValue)
            field->OnValueChanged({this, [this, onValue](const std::string& text) { (*onValue)(*this, text); }});
        if (onEnd) field->OnEndEdit({this, [this, onEnd](const std::string& text) { (*onEnd)(*this, text); }});
    }
}

void Base_GM::BindToggles() {
    for (const Ref<Node>& child : GroupOf(*node, "Toggles")) {
        const auto toggle = child->GetComponentInChildren<Toggle>(true);
        if (!toggle) continue;
        // The spelling "InitToogle_" must match the one in GMTable::Toggle; if only one is
        // changed, the initialisers are no longer found and the toggles keep their template state.
        const std::string init = "InitToogle_" + child->Name(), name = "OnToggleValue_" + child->Name();
        if (const auto* initialiser = Lookup(Handlers().toggleInits, init))
            toggle->SetIsOnWithoutNotify((*initialiser)(*this));
        else
            Warn("initToggleMethod:{0} 不存在！", init);
        const auto* handler = Lookup(Handlers().toggleValues, name);
        toggle->OnValueChanged({this, [this, name, handler](bool on) {
                                    if (handler) return (*handler)(*this, on);
                                    Warn("OnToggleValue_ Method:{0} 不存在！", name);
                                }});
    }
}

void Base_GM::Close() { Destroy(node); }

void Base_GM::OnDrag(const PointerEvent& event) { Lift(event.delta.y); }
// The sign is turned: a wheel value of -1 lifts the panel by 120 pixels.
void Base_GM::OnWheel(const PointerEvent& event) { Lift(-event.wheel.y * kWheelStep); }

// Everything in the parent's units: the screen's bottom as the parent sees it, and the panel's bottom had it not been
// lifted. The panel hangs by its top, so its own rectangle runs down from its position.
void Base_GM::Lift(float pixels) {
    const Ref<Node> parent = node->Parent();
    if (!parent || pixels == 0) return;
    const Rect screen = ScreenView::Of(*node).pixels;
    const Vec2 bottom{screen.x + screen.width / 2, screen.y};
    // The difference of two converted points leaves just the scale: where two pixels make one
    // unit, 120 pixels give 60.
    const float units = ScreenToLocal(*parent, bottom + Vec2(0, pixels)).y - ScreenToLocal(*parent, bottom).y;
    const float room = ScreenToLocal(*parent, bottom).y + kRoomBelow;
    // Takes the present lift off again, so the reach does not change as the panel moves.
    const float openedBottom = node->LocalPosition().y - _lifted + node->GetRect().y;
    // With room at -520 and an opened bottom of -700 the reach is 180. A panel that already ends
    // above the room gets 0 and stays put; the floor of 0 also keeps the bounds of std::clamp in
    // order.
    const float reach = std::max(0.0f, room - openedBottom);
    _lifted = std::clamp(_lifted + units, 0.0f, reach);
    // Set from the opened height rather than added to the current one, so rounding does not build
    // up over many small drags.
    node->SetAnchoredPosition({node->AnchoredPosition().x, _openedY + _lifted});
}

// For when the panel's values have changed other than by typing. Only the shown text is replaced;
// the handlers bound at the start stay attached.
void Base_GM::RefreshInput() {
    for (const Ref<Node>& child : GroupOf(*node, "Inputs")) {
        const std::string init = "InitInput_" + child->Name();
        const auto* initialiser = Lookup(Handlers().inputInits, init);
        if (!initialiser) {
            Warn("initInputMethod:{0} 不存在！", init);
            continue;
        }
        if (const auto field = child->GetComponentInChildren<TextInput>(true))
            field->SetTextWithoutNotify((*initialiser)(*this));
    }
}

// The same for the toggles. Drop-down lists have no such refresh and keep their selection.
void Base_GM::RefreshToggle() {
    for (const Ref<Node>& child : GroupOf(*node, "Toggles")) {
        const std::string init = "InitToogle_" + child->Name();
        const auto* initialiser = Lookup(Handlers().toggleInits, init);
        if (!initialiser) {
            Warn("initToggleMethod:{0} 不存在！", init);
            continue;
        }
        if (const auto toggle = child->GetComponentInChildren<Toggle>(true))
            toggle->SetIsOnWithoutNotify((*initialiser)(*this));
    }
}

int Base_GM::IntParse(std::string_view text) { return Strings::ParseInt(text).value_or(0); }
// A failed parse gives 0, which a handler cannot tell from a typed 0.
float Base_GM::FloatParse(std::string_view text) { return Strings::ParseFloat(text).value_or(0); }

namespace GMPanels {

// A function static is built at the first call, so panels in other source files can list
// themselves during static initialisation, whatever order those files are initialised in.
std::vector<Entry>& All() {
    static std::vector<Entry> panels;
    return panels;
}

// The result is there only so that GM_PANEL can call this as the initialiser of a static bool.
bool List(std::string templateName, std::string className, const GMHandlers& (*table)()) {
    All().push_back({std::move(templateName), std::move(className), table});
    return true;
}

}
