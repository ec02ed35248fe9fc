// The fixed queue of an entrance (or a group of entrances): a row an entry, with the piece, its ice and its count, a
// sheet to pick another piece or ice, and buttons to add and delete entries.
#pragma once

#include <memory>
#include <vector>

#include "game/editor/LEMgr.h"
#include "game/level/data/SpawnRules.h"

class ButtonEx;
class Image;
class Label;
class TextInput;
class PresetElementItem;

class PresetElementSelectOpt : public Component {
public:
    Ref<ButtonEx> backBtn;
    Ref<Node> configItemRoot, configItemTemplate;     // the pieces
    Ref<Node> surroundItemRoot, surroundItemTemplate; // the ice
    Callback<FlexElementType, SpecialElementType> elementCallBack;
    Callback<SurroundType> surroundCallBack;

    // The choices are made on the first opening and call whatever receivers the sheet holds when tapped; a choice
    // leaves the sheet open.
    void Open(Callback<FlexElementType, SpecialElementType> element, Callback<SurroundType> surround);
    void Close();

    COMPONENT(PresetElementSelectOpt, Component);
};

class PresetElementSelectOptItem : public Component {
public:
    Ref<Image> elementImage;
    Ref<ButtonEx> selectBtn;

    void Init(FlexElementType flexType, SpecialElementType specialType);

    COMPONENT(PresetElementSelectOptItem, Component);
};

class PresetElementSelectOptItemSurround : public Component {
public:
    Ref<Image> image;
    Ref<Label> text; // the caption of the choice without ice
    Ref<ButtonEx> selectBtn;

    void Init(SurroundType surround);

    COMPONENT(PresetElementSelectOptItemSurround, Component);
};

class PresetEntranceConfigPanel : public EditorConfigPanel {
public:
    Ref<ButtonEx> backBtn;
    // The rows: at first those of the scene, whose first becomes the template; then every row made, never destroyed.
    std::vector<Ref<PresetElementItem>> presetElementItemList;
    Ref<PresetElementSelectOpt> selectOpt;
    std::shared_ptr<EntranceCustomPresetConfig> presetConfig;
    Ref<PresetElementItem> itemObj;

    static constexpr int kMaxRows = 60;

    // Element 0: the shared_ptr<EntranceCustomPresetConfig> to edit.
    void Init(const Payload& payload) override;
    void AddPresetElement();
    void UpdatePresetElementItemList();
    Ref<PresetElementItem> GetItem(int row);

private:
    void OnStart() override;
    void TakeTemplate();

    COMPONENT(PresetEntranceConfigPanel, EditorConfigPanel);
};

class PresetElementItem : public Component {
public:
    Ref<Image> elementImage;
    Ref<PresetElementSelectOpt> presetElementSelectOpt;
    Ref<PresetEntranceConfigPanel> presetEntranceConfigPanel;
    Ref<TextInput> elementCountInputField;
    Ref<Image> surroundImage;
    std::shared_ptr<EntranceCustomPresetConfig> presetConfig;
    int itemIndex = 0; // the entry's place in the record, which hidden entries before it keep
    FlexElementType selectFlexType{};
    SpecialElementType selectSpecialType{};
    int elementCount = 0;
    SurroundType selectSurroundType{};

    void Init(std::shared_ptr<EntranceCustomPresetConfig> config, int index, FlexElementType flexType,
              SpecialElementType specialType, int count, SurroundType surround);
    void SelectFlexType();
    void DeleteItem();

private:
    void ShowPictures();
    void Rewrite();

    COMPONENT(PresetElementItem, Component);
};
