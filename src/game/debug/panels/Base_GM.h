// The base of every GM panel. A panel's template lays its controls out in the groups "Btns", "Options", "Inputs" and
// "Toggles" (and may have a "CloseBtn"); when the panel starts, each control is bound to the handlers that the
// panel's table publishes under the control's name:
//
//     Btns     OnClick_N                      Options  InitSelect_N, OnSelect_N
//     Inputs   InitInput_N, OnInputValue_N,   Toggles  InitToogle_N, OnToggleValue_N
//              OnInputEnd_N
//
// The panel's template is made from the same table, so a panel is one class with a table, and its controls are
// found by name alone. A missing handler only does nothing (and is logged).
//
// A panel that runs below the room the screen leaves it (a tall panel on a short screen) is lifted by a drag or the
// wheel, up to where its last controls stand clear of the console's strip, and back down to where it opened.
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Pointer.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class Base_GM;
class Dropdown;

// What one panel class offers, by the composed names of its handlers, and its controls in order.
class GMHandlers {
public:
    struct Control {
        std::string name;
        std::string caption;
        std::vector<std::string> options; // of a drop-down list
        std::string kind;                 // of an extra child: "button", "label" or "node"
    };
    // A field of the panel class and the node of the template that it holds.
    struct Binding {
        std::string field;
        std::string path;
    };

    std::map<std::string, std::function<void(Base_GM&)>> clicks;
    std::map<std::string, std::function<int(Base_GM&, Dropdown&)>> selectInits;
    std::map<std::string, std::function<void(Base_GM&, int)>> selects;
    std::map<std::string, std::function<std::string(Base_GM&)>> inputInits;
    std::map<std::string, std::function<void(Base_GM&, const std::string&)>> inputValues, inputEnds;
    std::map<std::string, std::function<bool(Base_GM&)>> toggleInits;
    std::map<std::string, std::function<void(Base_GM&, bool)>> toggleValues;

    // The template's groups, in sibling order, and direct children of the panel beyond them.
    std::vector<Control> btns, options, inputs, toggles;
    std::vector<Control> extras;
    std::vector<Binding> bindings;
    // What the panel's title says.
    std::string title;
    // Set for a panel that hangs at the top centre of its window, clear of what the window shows down its sides;
    // otherwise it hangs at the top left.
    bool centred = false;
};

// When a number box gives its int the text: at every change, or once editing ends.
enum class GMTakes { EveryChange, WhenDone };

template <class Panel>
class GMTable : public GMHandlers {
public:
    explicit GMTable(std::string heading) { title = std::move(heading); }

    GMTable& Button(std::string name, void (Panel::*click)(), std::string caption = {}) {
        if (click) clicks["OnClick_" + name] = [click](Base_GM& panel) { (static_cast<Panel&>(panel).*click)(); };
        btns.push_back({std::move(name), std::move(caption)});
        return *this;
    }
    // A field whose text is shown from `init`, told to `onValue` at every change and to `onEnd` when editing ends.
    GMTable& Input(std::string name, std::string (Panel::*init)(), void (Panel::*onValue)(const std::string&),
                   void (Panel::*onEnd)(const std::string&) = nullptr, std::string caption = {}) {
        if (init)
            inputInits["InitInput_" + name] = [init](Base_GM& panel) { return (static_cast<Panel&>(panel).*init)(); };
        if (onValue)
            inputValues["OnInputValue_" + name] = [onValue](Base_GM& panel, const std::string& text) {
                (static_cast<Panel&>(panel).*onValue)(text);
            };
        if (onEnd)
            inputEnds["OnInputEnd_" + name] = [onEnd](Base_GM& panel, const std::string& text) {
                (static_cast<Panel&>(panel).*onEnd)(text);
            };
        inputs.push_back({std::move(name), std::move(caption)});
        return *this;
    }
    // A number box bound to an int of the panel: it shows the int, and the text sets it as a whole number (anything
    // else sets 0) at every change, or only once editing ends.
    GMTable& Number(std::string name, int Panel::* field, std::string caption = {},
                    GMTakes takes = GMTakes::EveryChange) {
        inputInits["InitInput_" + name] = [field](Base_GM& panel) {
            return std::to_string(static_cast<Panel&>(panel).*field);
        };
        auto take = [field](Base_GM& panel, const std::string& text) {
            static_cast<Panel&>(panel).*field = Panel::IntParse(text);
        };
        if (takes == GMTakes::EveryChange)
            inputValues["OnInputValue_" + name] = take;
        else
            inputEnds["OnInputEnd_" + name] = take;
        inputs.push_back({std::move(name), std::move(caption)});
        return *this;
    }
    // A field that the panel's buttons read themselves.
    GMTable& Field(std::string name, std::string caption = {}) {
        inputs.push_back({std::move(name), std::move(caption)});
        return *this;
    }
    GMTable& Toggle(std::string name, bool (Panel::*init)(), void (Panel::*onValue)(bool), std::string caption = {}) {
        if (init)
            toggleInits["InitToogle_" + name] = [init](Base_GM& panel) { return (static_cast<Panel&>(panel).*init)(); };
        if (onValue)
            toggleValues["OnToggleValue_" + name] = [onValue](Base_GM& panel, bool on) {
                (static_cast<Panel&>(panel).*onValue)(on);
            };
        toggles.push_back({std::move(name), std::move(caption)});
        return *this;
    }
    GMTable& Option(std::string name, int (Panel::*init)(Dropdown&), void (Panel::*onSelect)(int),
                    std::vector<std::string> choices, std::string caption = {}) {
        if (init)
            selectInits["InitSelect_" + name] = [init](Base_GM& panel, Dropdown& list) {
                return (static_cast<Panel&>(panel).*init)(list);
            };
        if (onSelect)
            selects["OnSelect_" + name] = [onSelect](Base_GM& panel, int index) {
                (static_cast<Panel&>(panel).*onSelect)(index);
            };
        options.push_back({std::move(name), std::move(caption), std::move(choices)});
        return *this;
    }
    // A direct child of the panel that the class uses itself: a "button", a "label" or a bare "node".
    GMTable& Extra(std::string name, std::string kind, std::string caption = {}) {
        extras.push_back({std::move(name), std::move(caption), {}, std::move(kind)});
        return *this;
    }
    GMTable& Bind(std::string field, std::string path) {
        bindings.push_back({std::move(field), std::move(path)});
        return *this;
    }
    GMTable& Centred() {
        centred = true;
        return *this;
    }
};

class Base_GM : public Component, public DragHandler, public WheelHandler {
public:
    static constexpr std::string_view kFolder = "Assets/Res/Prefabs_remote/GM/";
    // Of the screen's bottom, in design units, that the console's strip and the tab bar cover.
    static constexpr float kRoomBelow = 440;

    // Whether a missing handler is logged.
    virtual bool logWarning() const { return true; }
    virtual const GMHandlers& Handlers() const;

    void Close();
    // Shows again what the fields' and toggles' initialisers give, telling no handler.
    void RefreshInput();
    void RefreshToggle();
    // Anything that is not a whole 32-bit number gives 0; blanks round it and a sign are allowed.
    static int IntParse(std::string_view text);
    static float FloatParse(std::string_view text);

    void OnDrag(const PointerEvent& event) override;
    void OnWheel(const PointerEvent& event) override;

protected:
    void OnStart() override;

    // The control of a group's child, for panels that read their fields themselves.
    template <class Control>
    Ref<Control> ControlOf(std::string_view group, std::string_view name) const {
        const Ref<Node> child = node->Find(std::string(group) + "/" + std::string(name));
        return child ? child->GetComponentInChildren<Control>(true) : Ref<Control>();
    }

private:
    void Warn(std::string_view format, const std::string& handler) const;
    // By that many screen pixels, upward when positive, within the panel's reach.
    void Lift(float pixels);
    void BindButtons();
    void BindOptions();
    void BindInputs();
    void BindToggles();

    float _openedY = 0; // where the panel opened, in its parent's units
    float _lifted = 0;  // how far it stands above that

    COMPONENT(Base_GM, Component);
};

// Lists a panel class under the name of its template, for the template maker and the content check.
namespace GMPanels {

struct Entry {
    std::string templateName;
    std::string className;
    const GMHandlers& (*table)();
};

std::vector<Entry>& All();
bool List(std::string templateName, std::string className, const GMHandlers& (*table)());

}

#define GM_PANEL(Class, templateName)                                                                                  \
    const GMHandlers& Class::Handlers() const { return Table(); }                                                      \
    [[maybe_unused]] static const bool Class##IsListed = GMPanels::List(templateName, #Class, &Class::Table)
