/*
 * Lets the editor limit how many pieces of each family a level's entrances make. Opening the panel
 * removes the old rows; Init then switches every family off and, for each rule of the level,
 * switches its family on and adds a row. A click on a switch adds or erases a rule together with
 * its row. The rows and switches work on the edited level's own rule list, so there is no separate
 * step to apply changes. A row finds its rule again by family and position at each edit, because
 * the list can move its elements.
 */
#include "game/editor/CountControlPanel.h"

#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "game/core/ObserverMgr.h"
#include "game/core/StrU.h"
#include "game/editor/EditorU.h"
#include "game/editor/EntranceDefaultConfigU.h"
#include "game/level/data/LevelConfig.h"
#include "game/ui/widgets/ButtonEx.h"

FIELDS(CountControlConfigPanel, REQUIRED(btnBack), REQUIRED(toggleRoot), REQUIRED(scrollViewContent));
FIELDS(CountControlEleConfigItem, FIELD(flexType), FIELD(subTypeCount), REQUIRED(scrollContentItemCopy),
       LEFT_OUT(toggleButton, "the toggle on the item's own node stands in when none is named"));
FIELDS(CountControlScrollContentItem, REQUIRED(input_Sum), REQUIRED(input_MaxNum), REQUIRED(input_LeastNum),
       OPTIONAL(tile));

namespace {

// A reference to the live list. Adding or erasing may move the rules, so a pointer or reference
// into it mustn't be kept across such a change.
std::vector<CountControlConfig>& Rules() { return EditedLevel().countControlConfigList; }

} // namespace

// ---- The panel ----

void CountControlConfigPanel::OnEnable() {
    // The rows are made again at each opening; the template stays.
    for (int child = scrollViewContent->ChildCount() - 1; child >= 1; --child) Destroy(scrollViewContent->Child(child));
}

void CountControlConfigPanel::OnStart() { EditorU::KeepBelowNotch(node); }

void CountControlConfigPanel::Init(const Payload&) {
    // The switches show the rules of the level as it is now, which a reset of the level may have emptied.
    for (const Ref<CountControlEleConfigItem>& family :
         toggleRoot->GetComponentsInChildren<CountControlEleConfigItem>(true))
        family->Forget();
    for (CountControlConfig& rule : Rules()) {
        // A rule without a family has no switch to show it.
        if (rule.startFlexType == FlexElementType::None) continue;
        // The switch is found by its node's name, which must equal the enum name of the rule's
        // first type. A rule without a matching node stays in the level but gets no row.
        const Ref<Node> item =
            toggleRoot->FindDescendant(EnumTable::Of<FlexElementType>().Name(int(rule.startFlexType)));
        if (const Ref<CountControlEleConfigItem> family =
                item ? item->GetComponent<CountControlEleConfigItem>() : nullptr)
            family->Init(rule);
    }
    // Init may run again on the same panel; without the clearing, each run would add another close
    // handler.
    btnBack->onClick.Clear();
    btnBack->OnClick({this, [] { ObserverMgr::notifyObserver("关闭数量控制配置面板", Payload()); }});
}

// ---- A family ----

void CountControlEleConfigItem::OnStart() {
    if (!toggleButton) toggleButton = node->GetComponent<Toggle>();
    toggleButton->OnValueChanged({this, &CountControlEleConfigItem::OnToggle});
}

void CountControlEleConfigItem::Init(const CountControlConfig& config) {
    // Init can come before OnStart, so the toggle is looked up here too.
    if (!toggleButton) toggleButton = node->GetComponent<Toggle>();
    // Set silently: a notification would reach OnToggle, which would add a second rule to a level
    // that already has this one.
    toggleButton->SetIsOnWithoutNotify(true);
    ShowRow(config);
}

void CountControlEleConfigItem::Forget() {
    if (!toggleButton) toggleButton = node->GetComponent<Toggle>();
    if (toggleButton) toggleButton->SetIsOnWithoutNotify(false);
    scrollContentItem = nullptr; // its row went as the panel opened
}

void CountControlEleConfigItem::ShowRow(const CountControlConfig& config) {
    const Ref<Node> row = Instantiate(scrollContentItemCopy, scrollContentItemCopy->Parent());
    // The copy takes over the template's active state, so it is switched on explicitly.
    row->SetActive(true);
    scrollContentItem = row->GetComponent<CountControlScrollContentItem>();
    scrollContentItem->Init(config);
}

void CountControlEleConfigItem::OnToggle(bool isOn) {
    if (!isOn) {
        std::vector<CountControlConfig>& rules = Rules();
        // Matches any rule that covers this family's type, not only one that starts with it.
        const auto covering =
            std::ranges::find_if(rules, [this](const CountControlConfig& rule) { return rule.CheckHasType(flexType); });
        if (covering != rules.end()) rules.erase(covering);
        if (scrollContentItem) Destroy(scrollContentItem->node);
        scrollContentItem = nullptr;
        return;
    }
    // An existing row means the rule is there already, so switching on again adds nothing.
    if (scrollContentItem || flexType == FlexElementType::None) return;
    CountControlConfig rule;
    rule.startFlexType = flexType;
    rule.subTypeCount = subTypeCount;
    Rules().push_back(rule);
    // Passes the element in the list, not the local rule: the row's Init finds its position by
    // address, and a local copy would match no entry.
    ShowRow(Rules().back());
}

// ---- A row ----

CountControlConfig* CountControlScrollContentItem::Rule() const {
    // Counts the rules of this family in list order: with earlierOfFamily at 1, the second is
    // returned. The count rises only on a family match. Null means the rule is gone, and the edit
    // is then dropped.
    int earlier = 0;
    for (CountControlConfig& rule : Rules())
        if (rule.startFlexType == family && earlier++ == earlierOfFamily) return &rule;
    return nullptr;
}

void CountControlScrollContentItem::SetTileSprite(const std::string&, Sprite sprite) {
    if (!tile) return;
    tile->SetSprite(std::move(sprite));
    tile->SetColor(Color(1, 1, 1, 1));
}

void CountControlScrollContentItem::Init(const CountControlConfig& rule) {
    family = rule.startFlexType;
    earlierOfFamily = 0;
    for (const CountControlConfig& listed : Rules()) {
        // Compares addresses, since two rules may hold equal values. With rules of this family at
        // indices 0 and 3, the row for index 3 gets 1.
        if (&listed == &rule) break;
        if (listed.startFlexType == family) ++earlierOfFamily;
    }
    if (family != FlexElementType::None)
        EntranceDefaultConfigU::GetFlexSpriteByType(
            family, {this, [this](const std::string& path, Sprite sprite) { SetTileSprite(path, sprite); }});
    // The rule reference is used only while binding. The handler captures the member pointer and
    // calls Rule() at each edit, as the reference could be stale by then. The starting text is set
    // silently, and text that isn't a number falls back to 0.
    const auto bind = [this, &rule](Ref<TextInput> field, int CountControlConfig::* value) {
        field->SetTextWithoutNotify(std::to_string(rule.*value));
        field->onValueChanged.Clear();
        field->OnValueChanged({this, [this, value](const std::string& text) {
                                   if (CountControlConfig* shown = Rule()) shown->*value = StrU::GetInt(text, 0);
                               }});
    };
    bind(input_MaxNum, &CountControlConfig::maxExistCount);
    bind(input_Sum, &CountControlConfig::maxGenCount);
    bind(input_LeastNum, &CountControlConfig::minExistCount);
}
