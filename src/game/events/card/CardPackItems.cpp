/*
 * Fills the small pack views from an item id and opens the pack's details on a tap. The item id is
 * turned into a pack level once, and icon and details both go by that level. The button views
 * connect their click while enabled and disconnect it when disabled.
 */
#include "engine/render/Image.h"
#include "game/config/CardTables.h"
#include "game/events/card/CardMgr.h"
#include "game/events/card/CardPackItemWithNum.h"
#include "game/resources/ResU.h"
#include "game/rewards/tips/ContentBaseTip.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"

// The text and the tips mark may be missing from a prefab, which is why Init checks both.
FIELDS(CardPackItemWithNum, REQUIRED(_packImg), REQUIRED(_button), OPTIONAL(_text), OPTIONAL(_tipsGo));
FIELDS(CardPackTxtTips, REQUIRED(_cardPackTipsBtn));
FIELDS(CardPackItem, REQUIRED(_packImg));

namespace {

// The table row decides the level; an item without a row falls back to the level worked out from
// its id.
int PackLevelOf(int itemId) {
    const CardPackVo* row = CardMgr::Instance()->GetCardPackVoByItemId(itemId);
    return row ? row->Level : CardMgr::GetCardPackLevelByItemId(itemId);
}

// The pack's details, and the tip that showed the pack goes.
void ExplainPack(int level, const Ref<Node>& from) {
    CardMgr::Instance()->OpenCardPackDetailAlert(level);
    // Outside a tip no such parent is found, and just the details open.
    if (const Ref<ContentBaseTip> tip = from->GetComponentInParent<ContentBaseTip>()) tip->Hide();
}

}

// --- A pack with its count ---

void CardPackItemWithNum::Init(int itemId, bool showTips, Callback<> loadCallback) {
    _level = PackLevelOf(itemId);
    AddNeedUnloadPath(ResU::LoadSpriteFromPath(_packImg, CardMgr::GetCardPackIconWithNumPath(_level), loadCallback));
    // Switched both ways, so a view filled again with another level does not keep the text of
    // level 5.
    if (_text) _text->node->SetActive(_level == 5);
    if (_tipsGo) _tipsGo->SetActive(showTips);
    // Moves the first child 18 units right when the tips mark shows, and back to 0 when it does
    // not.
    if (node->ChildCount() > 0) node->Child(0)->SetLocalPosition({showTips ? 18.f : 0.f, 0, 0});
}

void CardPackItemWithNum::OnEnable() {
    ResAutoUnloadComponent::OnEnable();
    _button->OnClick({this, &CardPackItemWithNum::OnClick});
}

void CardPackItemWithNum::OnDisable() {
    _button->onClick.Remove({this, &CardPackItemWithNum::OnClick});
    ResAutoUnloadComponent::OnDisable();
}

void CardPackItemWithNum::OnClick() { ExplainPack(_level, node); }

// --- A tip's pack line ---

void CardPackTxtTips::OnEnable() {
    Component::OnEnable();
    _cardPackTipsBtn->OnClick({this, &CardPackTxtTips::OnClick});
}

void CardPackTxtTips::OnDisable() {
    _cardPackTipsBtn->onClick.Remove({this, &CardPackTxtTips::OnClick});
    Component::OnDisable();
}

void CardPackTxtTips::OnClick() { ExplainPack(_packLevel, node); }

// --- A plain pack ---

void CardPackItem::Init(int itemId) {
    _level = PackLevelOf(itemId);
    AddNeedUnloadPath(ResU::LoadSpriteFromPath(_packImg, CardMgr::Instance()->GetCardPackIconPath(_level)));
}
