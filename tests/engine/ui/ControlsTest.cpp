#include "engine/core/Fault.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiStage.h"

#include <gmock/gmock.h>

namespace {

struct ControlsTestPanel : Component {
    void OnPick(int choice) { picked = choice; }
    int picked = 0;
    COMPONENT(ControlsTestPanel, Component);
};
FIELDS(ControlsTestPanel, HANDLER(OnPick));

struct Controls : UiStage {
    // Builds it switched off and gives it a label in the named field, as a template would.
    template <class T>
    Ref<T> AddWithLabel(std::string_view field) const {
        const Ref<Node> holder = AddBox({0, 0});
        holder->SetActive(false);
        const Ref<T> control = Add<T>({400, 80}, holder);
        const Ref<Label> label = AddBox({400, 80}, control->node)->template AddComponent<Label>();
        const BoundField bound = T::StaticClass().FindField(control.Get(), field);
        bound.Type().SetObject(bound.Address(), label.Get());
        holder->SetActive(true);
        return control;
    }

    std::string heard;
};

TEST_F(Controls, ATemplatesHandlerSurvivesCloningAndClearingButCodesListenersDoNot) {
    const Ref<ControlsTestPanel> panel = canvas->AddComponent<ControlsTestPanel>();
    const Ref<Button> button = Add<Button>({100, 100});
    const BoundField onClick = Button::StaticClass().FindField(button.Get(), "onClick");
    onClick.Type().Parse(onClick.Address(), "OnPick(3)");
    button->OnClick({button, [&] { heard += "first"; }});

    Instantiate(button, canvas)->Click();
    EXPECT_EQ(std::exchange(panel->picked, 0), 3);
    button->SetOnClick({button, [&] { heard += "second"; }});
    button->Click();
    EXPECT_EQ(panel->picked, 3);
    EXPECT_EQ(heard, "second");
}

// A tutorial lifts what it lights into a window of its own, where no handler of the control's stands: the control
// still answers to the handler of the place it came from, with the value it carries. A copy answers only to the
// handlers above its own place.
TEST_F(Controls, ALiftedControlAnswersToTheHandlerOfThePlaceItCameFrom) {
    const Ref<Node> window = AddBox({600, 600});
    const Ref<ControlsTestPanel> panel = window->AddComponent<ControlsTestPanel>();
    const Ref<Node> guide = AddBox({1080, 1920});
    const Ref<Node> holder = AddBox({0, 0}, window);
    holder->SetActive(false);
    const Ref<Button> button = Add<Button>({100, 100}, holder);
    const BoundField onClick = Button::StaticClass().FindField(button.Get(), "onClick");
    onClick.Type().Parse(onClick.Address(), "OnPick(3)");
    const Ref<Slider> slider = Add<Slider>({400, 50}, holder);
    slider->SetRange(10, 20);
    const BoundField onValue = Slider::StaticClass().FindField(slider.Get(), "onValueChanged");
    onValue.Type().Parse(onValue.Address(), "OnPick");
    holder->SetActive(true);

    holder->SetParent(guide);
    button->Click();
    EXPECT_EQ(std::exchange(panel->picked, 0), 3);
    slider->SetValue(15);
    EXPECT_EQ(std::exchange(panel->picked, 0), 15);
    EXPECT_TRUE(Faults::Take().empty());

    Instantiate(button, guide)->Click();
    EXPECT_EQ(panel->picked, 0);
    EXPECT_THAT(Faults::Take(), testing::ElementsAre(testing::HasSubstr("no handler OnPick(3)")));
}

TEST_F(Controls, AGroupKeepsOneToggleOn) {
    const Ref<ToggleGroup> group = canvas->AddComponent<ToggleGroup>();
    std::vector<Ref<Toggle>> toggles;
    for (int i = 0; i < 2; ++i) {
        toggles.push_back(Add<Toggle>({100, 100}, {}, {200 * i, 0}));
        toggles[i]->SetGroup(group);
        toggles[i]->OnValueChanged({group, [this, i](bool on) { heard += Format("{0}{1} ", i, on ? "+" : "-"); }});
    }
    Tap({0, 0});
    Tap({200, 0});
    Tap({200, 0});
    EXPECT_EQ(std::exchange(heard, {}), "0+ 0- 1+ 1+ ");

    toggles[0]->SetIsOnWithoutNotify(true);
    EXPECT_FALSE(toggles[1]->IsOn());
    EXPECT_EQ(group->ActiveToggle(), toggles[0]);
    EXPECT_EQ(heard, "");
}

TEST_F(Controls, ASliderFollowsThePointerWithinItsRange) {
    const Ref<Slider> slider = Add<Slider>({400, 50});
    slider->SetRange(10, 20);
    Down({100, 0});
    EXPECT_NEAR(slider->Value(), 17.5f, 0.001f);
    Move({500, 300});
    Up({500, 300});
    EXPECT_EQ(slider->Value(), 20);
    slider->SetInteractable(false);
    Tap({0, 0});
    EXPECT_EQ(slider->Value(), 20);
}

TEST_F(Controls, ADropdownListsItsOptionsAndKeepsItsValueAmongThem) {
    const Ref<Dropdown> dropdown = AddWithLabel<Dropdown>("caption");
    dropdown->node->SetAnchoredPosition({0, 400});
    dropdown->SetOptions({"rose", "tulip", "daisy"});
    dropdown->OnValueChanged({dropdown, [&] { heard += dropdown->SelectedText() + " "; }});
    Tap({0, 400});
    Tap({0, 400 - 2 * 80});
    EXPECT_FALSE(dropdown->IsOpen());
    Tap({0, 400});
    Tap({0, -700});
    EXPECT_FALSE(dropdown->IsOpen());
    dropdown->SetValue(9);
    dropdown->SetValue(-1);
    EXPECT_EQ(heard, "tulip daisy rose ");
}

TEST_F(Controls, AFieldEditsWholeCharactersWithinItsRules) {
    const Ref<TextInput> field = AddWithLabel<TextInput>("label");
    field->SetCharacterLimit(4);
    field->SetValidator([](const std::string&, int, char32_t typed) { return typed == U'!' ? U'\0' : typed; });
    field->OnEndEdit({field, [&](const std::string& text) { heard += text + " "; }});
    InputFeed::Text("x");
    Tap({0, 0});
    InputFeed::Text("aé!\nüßz");
    Drain();
    EXPECT_EQ(field->Text(), "aéüß");

    for (const KeyCode key : {KeyCode::Left, KeyCode::Backspace, KeyCode::Home, KeyCode::Delete})
        InputFeed::PressKey(key);
    InputFeed::Text("b");
    InputFeed::PressKey(KeyCode::Enter);
    InputFeed::Text("c");
    Drain();
    field->Focus();
    Tap({0, 500});
    EXPECT_EQ(heard, "béß béß ");
}

// The caret at the end of a text that its field shows whole leaves the text where it stands: a text the label shrank
// to its box would otherwise slide the caret's width past the box's start and lose its first letter's edge. A text
// longer than the box at its smallest size slides to keep the caret in view, and back once the edit ends.
TEST_F(Controls, AFieldSlidesItsTextOnlyForTheCaretOfATextLongerThanIt) {
    struct Case {
        int letters;
        float smallest;
        bool slides;
    };
    for (const Case& c : {Case{60, 4, false}, Case{60, 40, true}}) {
        SCOPED_TRACE(c.slides ? "longer than its field" : "shrunk to its field");
        const Ref<TextInput> field = AddWithLabel<TextInput>("label");
        const Ref<Label> label = field->node->GetComponentInChildren<Label>();
        label->SetFontSize(40);
        label->SetAutoSize(true);
        label->SetMinFontSize(c.smallest);
        label->SetAlignment(TextAlignment::Left);
        field->SetText(std::string(size_t(c.letters), 'W'));
        const Vec2 standing = label->node->AnchoredPosition();
        field->Focus();
        Drain();
        EXPECT_EQ(label->node->AnchoredPosition().x < standing.x, c.slides);
        Tap({0, 500});
        EXPECT_EQ(label->node->AnchoredPosition(), standing);
        Destroy(field->node->Parent());
    }
}

}
