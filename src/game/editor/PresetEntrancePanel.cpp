/*
 * Edits a preset's list of pieces, each with a count and an ice choice, directly in the shared
 * config that the payload brings. The panel turns the config's entries into pooled rows, and each
 * row remembers the position of its entry. A row writes its changes back to that position, and
 * after a pick or a deletion it has the panel lay out all rows again. One sheet of pieces and ice
 * serves the rows and reports to the callbacks given at its latest opening.
 */
#include "game/editor/PresetEntrancePanel.h"

#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/TextInput.h"
#include "game/core/ObserverMgr.h"
#include "game/core/StrU.h"
#include "game/editor/EditorU.h"
#include "game/editor/EntranceDefaultConfigU.h"
#include "game/resources/ResU.h"
#include "game/ui/widgets/ButtonEx.h"

FIELDS(PresetElementSelectOpt, REQUIRED(backBtn), REQUIRED(configItemRoot), REQUIRED(configItemTemplate),
       REQUIRED(surroundItemRoot), REQUIRED(surroundItemTemplate), SELF().Children("Mask"));
FIELDS(PresetElementSelectOptItem, REQUIRED(elementImage), REQUIRED(selectBtn));
FIELDS(PresetElementSelectOptItemSurround, REQUIRED(image), REQUIRED(text), REQUIRED(selectBtn));
FIELDS(PresetEntranceConfigPanel, REQUIRED(backBtn), REQUIRED(presetElementItemList), REQUIRED(selectOpt),
       HANDLER(AddPresetElement));
FIELDS(PresetElementItem, REQUIRED(elementImage), REQUIRED(presetElementSelectOpt), REQUIRED(presetEntranceConfigPanel),
       REQUIRED(elementCountInputField), REQUIRED(surroundImage), HANDLER(SelectFlexType), HANDLER(DeleteItem));

namespace {

constexpr char kSurroundAtlas[] = "Element_Surround";

// The ice of the first two strengths has a picture; the choice of none has a caption instead.
void ShowIcePicture(Ref<Image> image, SurroundType surround) {
    // For any other strength the image is left untouched, so callers hide it themselves when there
    // is no ice.
    const char* picture = surround == SurroundType::IceCube1   ? "IceCube_1_Front"
                          : surround == SurroundType::IceCube2 ? "IceCube_2_Front"
                                                               : nullptr;
    if (picture)
        EditorMgr().AddUnloadRes(ResU::LoadElementSpriteFromAtlas(
            image, kSurroundAtlas, picture, {image, [image] { image->SetColor(Color(1, 1, 1, 1)); }}));
}

void SetPicture(Ref<Image> image, Sprite sprite) {
    image->SetSprite(std::move(sprite));
    image->SetColor(Color(1, 1, 1, 1));
}

} // namespace

// ---- The panel ----

void PresetEntranceConfigPanel::OnStart() {
    EditorU::KeepBelowNotch(node);
    TakeTemplate();
}

void PresetEntranceConfigPanel::TakeTemplate() {
    // Both OnStart and Init come here, and whichever runs first does the work. A second pass would
    // take a live copy as the template and drop the rows in use, hence the check on itemObj.
    if (itemObj || presetElementItemList.empty()) return;
    itemObj = presetElementItemList.front();
    // The scene's own rows are hidden and forgotten, so from here on the list holds copies made by
    // GetItem.
    for (const Ref<PresetElementItem>& row : presetElementItemList) row->node->SetActive(false);
    presetElementItemList.clear();
}

void PresetEntranceConfigPanel::Init(const Payload& payload) {
    TakeTemplate();
    const auto record = payload.Get<std::optional<std::shared_ptr<EntranceCustomPresetConfig>>>(0);
    // Either an empty optional or a null pointer ends the set-up here, leaving the previous config
    // and rows as they were.
    if (!record || !*record) return;
    presetConfig = *record;
    // The panel can be opened repeatedly; without clearing, one press of back would send the
    // notice once for every opening.
    backBtn->onClick.Clear();
    backBtn->OnClick({this, [] { ObserverMgr::notifyObserver("关闭预设入口配置面板", Payload()); }});
    selectOpt->Close();
    UpdatePresetElementItemList();
}

// Grows the pool until the asked row exists and reuses it afterwards: with two rows pooled, asking
// for row 3 makes two copies. The template must have been taken before this is called.
Ref<PresetElementItem> PresetEntranceConfigPanel::GetItem(int row) {
    while (int(presetElementItemList.size()) <= row) {
        const Ref<Node> copy = Instantiate(itemObj->node, itemObj->node->Parent());
        presetElementItemList.push_back(copy->GetComponent<PresetElementItem>());
    }
    return presetElementItemList.at(row);
}

void PresetEntranceConfigPanel::UpdatePresetElementItemList() {
    // All pooled rows are hidden first, so those left over from a longer list stay out of sight.
    for (const Ref<PresetElementItem>& row : presetElementItemList) row->node->SetActive(false);
    if (!presetConfig || !itemObj) return;
    int shown = 0;
    // Walks a copy, so the entry references below do not depend on the live list staying unchanged
    // while rows are set up.
    const std::vector<PresetElementConfig> entries = presetConfig->presetElementConfigList;
    for (int position = 0; position < int(entries.size()); ++position) {
        const PresetElementConfig& entry = entries[position];
        // Entries with a count below one, or with no piece at all, get no row but stay in the
        // config. Row and position can therefore differ: with counts 2, 0, 3 the second row shows
        // position 2, and that is the index it must write to.
        if (entry.count < 1) continue;
        const bool flex = entry.flexType != FlexElementType::None;
        if (!flex && entry.specialType == SpecialElementType::None) continue;
        const Ref<PresetElementItem> row = GetItem(shown++);
        row->node->SetActive(true);
        // When an entry carries both kinds of piece, the flex type wins and the row gets no
        // special, so the row's next write drops the special from the config too.
        row->Init(presetConfig, position, entry.flexType, flex ? SpecialElementType::None : entry.specialType,
                  entry.count, entry.surroundType);
    }
}

void PresetEntranceConfigPanel::AddPresetElement() {
    if (!presetConfig || presetElementItemList.size() > size_t(kMaxRows)) return;
    // A hidden entry takes no row, so a full pool with one is left as it is.
    if (presetConfig->presetElementConfigList.size() > presetElementItemList.size()) return;
    // Starts with a count of one because the layout skips entries below that, and the new row
    // would not appear.
    presetConfig->presetElementConfigList.push_back(
        {.flexType = FlexElementType::Jewel_Red, .count = 1, .surroundType = SurroundType::None});
    UpdatePresetElementItemList();
}

// ---- A row ----

void PresetElementItem::Init(std::shared_ptr<EntranceCustomPresetConfig> config, int index, FlexElementType flexType,
                             SpecialElementType specialType, int count, SurroundType surround) {
    presetConfig = std::move(config);
    itemIndex = index;
    selectFlexType = flexType;
    selectSpecialType = specialType;
    selectSurroundType = surround;
    ShowPictures();
    elementCount = count;
    // Set silently, so that filling in a reused row does not fire the listener left from its
    // previous use and write to the config.
    elementCountInputField->SetTextWithoutNotify(std::to_string(count));
    // Rows are initialised again at every layout; the old listener goes first, or each keystroke
    // would rewrite the entry several times.
    elementCountInputField->onValueChanged.Clear();
    elementCountInputField->OnValueChanged({this, [this](const std::string& text) {
                                                // Zero is the fallback for text that gives no
                                                // number. The layout is not redone here, so a row
                                                // whose field is emptied stays visible for typing a
                                                // new count; a later layout would hide it if the
                                                // count is still zero.
                                                elementCount = StrU::GetInt(text, 0);
                                                Rewrite();
                                            }});
}

void PresetElementItem::ShowPictures() {
    if (selectFlexType != FlexElementType::None)
        EntranceDefaultConfigU::GetFlexSpriteByType(selectFlexType,
                                                    {this, [this](const std::string& path, Sprite sprite) {
                                                         // The sprite arrives through a callback together
                                                         // with its path, which is registered with the editor
                                                         // manager for unloading.
                                                         EditorMgr().AddUnloadRes(path);
                                                         SetPicture(elementImage, std::move(sprite));
                                                     }});
    else if (selectSpecialType != SpecialElementType::None)
        EntranceDefaultConfigU::ShowSpecialSprite(elementImage, selectSpecialType);
    // Switched off without ice, since ShowIcePicture would leave an earlier picture standing in a
    // reused row.
    surroundImage->SetEnabled(selectSurroundType != SurroundType::None);
    ShowIcePicture(surroundImage, selectSurroundType);
}

void PresetElementItem::Rewrite() {
    // The position may lie past the end once entries have been removed; such a write is dropped.
    if (!presetConfig || itemIndex >= int(presetConfig->presetElementConfigList.size())) return;
    // Replaces the whole entry, so all four selections must be current before the call.
    presetConfig->presetElementConfigList[itemIndex] = {.flexType = selectFlexType,
                                                        .specialType = selectSpecialType,
                                                        .count = elementCount,
                                                        .surroundType = selectSurroundType};
}

// Opens the shared sheet with this row as receiver. Picking does not close the sheet, so a piece
// and its ice can be chosen in one visit.
void PresetElementItem::SelectFlexType() {
    presetElementSelectOpt->Open({this,
                                  [this](FlexElementType flex, SpecialElementType special) {
                                      selectFlexType = flex;
                                      selectSpecialType = special;
                                      // The write must precede the layout below, which fills the
                                      // rows from the config again and would otherwise bring back
                                      // the old choice.
                                      Rewrite();
                                      ShowPictures();
                                      presetEntranceConfigPanel->UpdatePresetElementItemList();
                                  }},
                                 {this, [this](SurroundType surround) {
                                      selectSurroundType = surround;
                                      Rewrite();
                                      ShowPictures();
                                      presetEntranceConfigPanel->UpdatePresetElementItemList();
                                  }});
}

void PresetElementItem::DeleteItem() {
    if (!presetConfig) return;
    presetConfig->removePresetElement(itemIndex);
    // Laid out anew because removal can shift later entries, and every row needs its position
    // again.
    presetEntranceConfigPanel->UpdatePresetElementItemList();
}

// ---- The sheet of pieces and ice ----

void PresetElementSelectOpt::Open(Callback<FlexElementType, SpecialElementType> element,
                                  Callback<SurroundType> surround) {
    if (const Ref<Node> mask = node->Find("Mask")) {
        if (const Ref<Image> dim = mask->GetComponent<Image>()) dim->SetColor(Color(0, 0, 0, 0.9f));
        mask->SetActive(true);
    }
    // The buttons look up these members when pressed, so buttons built once report to whichever
    // row opened the sheet last.
    elementCallBack = std::move(element);
    surroundCallBack = std::move(surround);
    node->SetActive(true);
    backBtn->onClick.Clear();
    backBtn->OnClick({this, &PresetElementSelectOpt::Close});

    // A single child means that just the template is there, so the choices are built at the first
    // opening and kept for later ones.
    if (configItemRoot->ChildCount() == 1) {
        const auto add = [this](std::string_view name, FlexElementType flex, SpecialElementType special) {
            const Ref<Node> copy = Instantiate(configItemTemplate, configItemRoot);
            copy->SetActive(true);
            copy->SetName(name);
            const Ref<PresetElementSelectOptItem> item = copy->GetComponent<PresetElementSelectOptItem>();
            item->Init(flex, special);
            // The piece is captured by value, as the loop's variables are gone by the time the
            // button is pressed.
            item->selectBtn->OnClick({this, [this, flex, special] {
                                          if (elementCallBack) elementCallBack(flex, special);
                                      }});
        };
        for (const SpecialElementType type : EntranceDefaultConfigU::GetSpecialTypeList())
            add(EnumName(type), FlexElementType::None, type);
        for (const FlexElementType type : EntranceDefaultConfigU::GetFlexTypeList())
            add(EnumName(type), type, SpecialElementType::None);
    }
    // The ice choices have their own root and are likewise built once, when it holds nothing but
    // its template.
    if (surroundItemRoot->ChildCount() == 1)
        for (const SurroundType type : EntranceDefaultConfigU::GetSurroundTypeList()) {
            const Ref<Node> copy = Instantiate(surroundItemTemplate, surroundItemRoot);
            copy->SetActive(true);
            copy->SetName(EnumName(type));
            const Ref<PresetElementSelectOptItemSurround> item =
                copy->GetComponent<PresetElementSelectOptItemSurround>();
            item->Init(type);
            item->selectBtn->OnClick({this, [this, type] {
                                          if (surroundCallBack) surroundCallBack(type);
                                      }});
        }
}

// Hides the sheet and nothing more; the built choices remain for the next opening.
void PresetElementSelectOpt::Close() { node->SetActive(false); }

// The sheet passes one real kind and None for the other; the flex type is tested first.
void PresetElementSelectOptItem::Init(FlexElementType flexType, SpecialElementType specialType) {
    if (flexType != FlexElementType::None)
        EntranceDefaultConfigU::GetFlexSpriteByType(flexType, {this, [this](const std::string&, Sprite sprite) {
                                                                   SetPicture(elementImage, std::move(sprite));
                                                               }});
    else if (specialType != SpecialElementType::None)
        EntranceDefaultConfigU::ShowSpecialSprite(elementImage, specialType);
}

void PresetElementSelectOptItemSurround::Init(SurroundType surround) {
    // Caption and picture exclude each other: the choice of no ice shows the text, any other the
    // image.
    text->SetEnabled(surround == SurroundType::None);
    image->SetEnabled(surround != SurroundType::None);
    ShowIcePicture(image, surround);
}
