// The level's limits on how many pieces of a family the entrances make: a switch a family, and for each family
// switched on a row of three numbers (in all, at most at once, at least at once).
#pragma once

#include <memory>

#include "engine/render/Sprite.h"
#include "game/editor/LEMgr.h"
#include "game/level/data/SpawnRules.h"

class ButtonEx;
class Image;
class TextInput;
class Toggle;
class CountControlScrollContentItem;

class CountControlConfigPanel : public EditorConfigPanel {
public:
    Ref<ButtonEx> btnBack;
    Ref<Node> toggleRoot;        // one family item a family, named after its first type
    Ref<Node> scrollViewContent; // its first child is the row template

    // Element 0: the level whose rules are shown.
    void Init(const Payload& payload) override;

private:
    void OnEnable() override;
    void OnStart() override;

    COMPONENT(CountControlConfigPanel, EditorConfigPanel);
};

class CountControlEleConfigItem : public Component {
public:
    FlexElementType flexType{};
    int subTypeCount = 0;
    Ref<Node> scrollContentItemCopy;
    Ref<CountControlScrollContentItem> scrollContentItem;
    Ref<Toggle> toggleButton;

    void Init(const CountControlConfig& config);
    // Switched off without a row, as the family stands before the level's rules are shown.
    void Forget();

private:
    void OnStart() override;
    void OnToggle(bool isOn);
    void ShowRow(const CountControlConfig& config);

    COMPONENT(CountControlEleConfigItem, Component);
};

class CountControlScrollContentItem : public Component {
public:
    Ref<TextInput> input_Sum, input_MaxNum, input_LeastNum;
    Ref<Image> tile;
    // The family whose rule is shown. The fields write the level's own rule at once, found again at each change,
    // as the list moves when rules come and go.
    FlexElementType family{};
    int earlierOfFamily = 0; // a level may hold two rules of one family: each row keeps to its own

    void Init(const CountControlConfig& rule);
    CountControlConfig* Rule() const;
    void SetTileSprite(const std::string& path, Sprite sprite);

    COMPONENT(CountControlScrollContentItem, Component);
};
