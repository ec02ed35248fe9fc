// The third-level rows with settings beside their switches, and the big board's screen counts. What they choose
// lives in the editor manager and is read when the next element is placed, so pieces already on the board keep
// what they were placed with.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/editor/EditorModePanels.h"

class ButtonEx;
class TextInput;

// Switch i chooses the member of the lamp's colour rule named by label i.
class ThirdAreaBarrierMagicLamp : public ThirdAreaTogglePanel {
public:
    std::vector<Ref<Toggle>> typeToggleList;
    static const std::array<std::string, 4> TypeToggleLabels;

    // A template of three rule switches gets a fourth, for the automatic rule, after the third.
    void EnsureAutoTypeToggle();
    void ApplyTypeToggleLabels();

private:
    void OnStart() override;
    void Store(int member) override;
    int Current() const override;
    int ToggleCount() const override { return 6; }
    COMPONENT(ThirdAreaBarrierMagicLamp, ThirdAreaTogglePanel);
};

// Five colours; the dropdown's option is the box's strength, read when a box is placed.
class ThirdAreaBarrierColorBox : public ThirdAreaTogglePanel {
public:
    Ref<Dropdown> dropdown;

private:
    void Store(int member) override;
    int Current() const override;
    int ToggleCount() const override { return 5; }
    COMPONENT(ThirdAreaBarrierColorBox, ThirdAreaTogglePanel);
};

class ThirdAreaBarrierChicken : public ThirdAreaTogglePanel {
public:
    Ref<Dropdown> dropdownId;

    void OnDropdownValueChanged(int option);

private:
    void OnStart() override;
    void Store(int member) override;
    int Current() const override;
    int ToggleCount() const override { return 2; }
    COMPONENT(ThirdAreaBarrierChicken, ThirdAreaTogglePanel);
};

class ThirdAreaLargeHenhouse : public ThirdAreaTogglePanel {
public:
    Ref<Dropdown> dropdownId;

    void OnDropdownValueChanged(int option);

private:
    void OnStart() override;
    void Store(int member) override;
    int Current() const override;
    int ToggleCount() const override { return 2; }
    COMPONENT(ThirdAreaLargeHenhouse, ThirdAreaTogglePanel);
};

class ThirdAreaLargeBalloonBox : public ThirdAreaTogglePanel {
public:
    Ref<Dropdown> dropdown;

    void OnDropdownValueChanged(int option);

private:
    void OnStart() override;
    void Store(int member) override;
    int Current() const override;
    int ToggleCount() const override { return 2; }
    COMPONENT(ThirdAreaLargeBalloonBox, ThirdAreaTogglePanel);
};

// The two fields split a hundred between the gummy's upright and sideways halves.
class ThirdAreaLargeBigGummy : public ThirdAreaTogglePanel {
public:
    Ref<TextInput> rate_V, rate_H;

private:
    void OnStart() override;
    void Store(int member) override;
    int Current() const override;
    int ToggleCount() const override { return 4; }
    void SetRates(int typed, bool upright); // the typed one's share, at most 100
    COMPONENT(ThirdAreaLargeBigGummy, ThirdAreaTogglePanel);
};

class ThirdAreaLargeGacha : public ThirdAreaTogglePanel {
public:
    Ref<Dropdown> sizeDropdown, openDropdown;

    void OnSizeDropdownValueChanged(int option);
    void OnOpenDropdownValueChanged(int option);

private:
    void OnStart() override;
    void Store(int member) override;
    int Current() const override;
    int ToggleCount() const override { return 2; }
    COMPONENT(ThirdAreaLargeGacha, ThirdAreaTogglePanel);
};

class ThirdAreaLargeNeonLight : public ThirdAreaTogglePanel {
public:
    Ref<Dropdown> dropdownStartColor, dropdownCircleType;

    void OnDropdownValueChanged_StartColor(int option);
    void OnDropdownValueChanged_CircleColor(int option);

private:
    void OnStart() override;
    void Store(int member) override;
    int Current() const override;
    int ToggleCount() const override { return 2; }
    COMPONENT(ThirdAreaLargeNeonLight, ThirdAreaTogglePanel);
};

class ThirdAreaLargeTesla : public ThirdAreaTogglePanel {
public:
    Ref<Dropdown> priorityDropdown; // either may be left out of the template
    Ref<TextInput> countInput;

    void OnPriorityDropdownValueChanged(int option);
    void OnCollectCountDropdownValueChanged(const std::string& text);

private:
    void OnStart() override;
    void Store(int member) override;
    int Current() const override;
    int ToggleCount() const override { return 2; }
    COMPONENT(ThirdAreaLargeTesla, ThirdAreaTogglePanel);
};

class ThirdAreaGroundOrigami : public ThirdAreaTogglePanel {
public:
    Ref<Dropdown> directionDropDown; // up, down, left, right

private:
    void OnStart() override;
    void Store(int member) override;
    int Current() const override;
    int ToggleCount() const override { return 2; }
    COMPONENT(ThirdAreaGroundOrigami, ThirdAreaTogglePanel);
};

class ThirdAreaGroundPhoto : public ThirdAreaTogglePanel {
public:
    Ref<Dropdown> sizeDropDown, directionDropDown;

private:
    void OnStart() override;
    void Store(int member) override;
    int Current() const override;
    int ToggleCount() const override { return 2; }
    COMPONENT(ThirdAreaGroundPhoto, ThirdAreaTogglePanel);
};

// How many screens the big board has across and down. OK makes a new level of that size.
class ThirdAreaBigChessboardSet : public Component {
public:
    Ref<TextInput> rowInputField; // the screens side by side
    Ref<TextInput> colInputField; // the screens one above the other
    Ref<ButtonEx> okBtn;
    int hChessScreenCount = 0;
    int vChessScreenCount = 0;

    void Ok();

private:
    void OnStart() override;
    COMPONENT(ThirdAreaBigChessboardSet, Component);
};
