/*
 * Fills the two card faces, SimpleCardItem and RequestCardItem, from the card's CardVo row. Both
 * load the preview picture through the card's atlas, register its path for unloading and share
 * RefreshStar for the stars. SimpleCardItem can also have its picture loaded ahead by Preload,
 * whose path list is static and is released by the first such face destroyed. RequestCardItem adds
 * a check mark and a gray tint, both cleared by SetData, and reports presses through ObserverMgr.
 */
#include "game/events/card/SimpleCardItem.h"

#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "game/config/CardTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"

FIELDS(SimpleCardItem, REQUIRED(_cardImg), REQUIRED(_fiveStar), REQUIRED(_normalStar), FIELD(_stars),
       REQUIRED(_cardNameText), REQUIRED(_newGo), FIELD(_cardId), FIELD(_isOnlyShow));
FIELDS(RequestCardItem, REQUIRED(_cardFrontImg),
       LEFT_OUT(_frameImg, "a requested card hides its frame, as its hide-frame setting stands"), REQUIRED(_nameText),
       REQUIRED(_normalStar), REQUIRED(_fiveStar), FIELD(_stars), FIELD(_allStarImgs), FIELD(_starSprites),
       FIELD(_grayTint), OPTIONAL(_checkIcon), FIELD(_hideFrame), REQUIRED(_button));

// Null until Preload points it at its own static list, and null again after a face's OnDestroy has
// released the paths.
std::vector<std::string>* SimpleCardItem::_unloadResPaths = nullptr;

namespace {

// Builds the path from the same atlas and preview pair that Refresh loads; if the two differed,
// Preload would fetch a picture the face doesn't use. An unknown card gives an empty string, which
// Preload skips.
std::string PreviewPath(int cardId) {
    CardMgr& cards = *CardMgr::Instance();
    const CardVo* row = cards.GetCardVo(cardId);
    return row ? ResU::GetLoadSpriteFromAtlasPath(cards.GetCardFrontAtlasPath(cardId), row->CardFrontPreviewPath)
               : std::string();
}

}

// --- The small face ---

void SimpleCardItem::Preload(int cardId, ResQueue& queue) {
    static std::vector<std::string> paths;
    if (!_unloadResPaths) _unloadResPaths = &paths;
    _unloadResPaths->clear();
    const std::string path = PreviewPath(cardId);
    if (path.empty()) return;
    ResU::LoadAsset<Sprite>(path, queue.Counted());
    _unloadResPaths->push_back(path);
}

void SimpleCardItem::RefreshStar(const CardVo* row, Ref<Node> normalStar, Ref<Node> fiveStar,
                                 const std::vector<Ref<Node>>& stars) {
    // A missing row counts as level 0: the normal group is on with none of its stars lit.
    const int level = row ? row->Level : 0;
    normalStar->SetActive(level < 5);
    fiveStar->SetActive(level == 5);
    if (level > 4) return;
    // Level 3 lights indexes 0 to 2 and turns the rest off, so a reused face keeps no stars from
    // its last card. Empty slots are skipped.
    for (size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) stars[i]->SetActive(int(i) < level);
}

void SimpleCardItem::Refresh() {
    CardMgr& cards = *CardMgr::Instance();
    const CardVo* row = cards.GetCardVo(_cardId);
    // Without a row the picture is left as it was, while the name is emptied and the stars go to
    // level 0.
    if (row)
        AddNeedUnloadPath(
            ResU::LoadSpriteFromAtlas(_cardImg, cards.GetCardFrontAtlasPath(_cardId), row->CardFrontPreviewPath));
    _cardNameText->SetOutlineColorType(cards.GetLabelColorType(_cardId));
    _cardNameText->SetTextLocalizeStr(row ? LanguageMgr::GetText(row->Name) : std::string());
    // The mark needs both: the face isn't for show only, and the player lacks the card.
    _newGo->SetActive(!_isOnlyShow && !cards.HaveCard(_cardId));
    RefreshStar(row, _normalStar, _fiveStar, _stars);
}

void SimpleCardItem::OnDestroy() {
    if (_unloadResPaths) {
        for (const std::string& path : *_unloadResPaths) ResU::UnloadAsset(path);
        _unloadResPaths->clear();
        // Set to null so that faces destroyed later skip this block until Preload runs again.
        _unloadResPaths = nullptr;
    }
    ResAutoUnloadComponent::OnDestroy();
}

// --- The face the request window picks ---

void RequestCardItem::OnEnable() { _button->OnClick({this, &RequestCardItem::OnClick}); }
void RequestCardItem::OnDisable() { _button->onClick.Remove({this, &RequestCardItem::OnClick}); }

// Sends the face itself along and changes no mark here; whoever observes the event answers the
// press.
void RequestCardItem::OnClick() { ObserverMgr::notifyObserver("RefreshRequestCard", Ref<RequestCardItem>(this)); }

void RequestCardItem::SetData(int cardId) {
    CardMgr& cards = *CardMgr::Instance();
    const CardVo* row = cards.GetCardVo(cardId);
    // An unknown id leaves the face wholly as it was, with its former card id, check and tint.
    if (!row) return;
    _cardId = cardId;
    SetChecked(false);
    _grayed = false;
    if (_frameImg) _frameImg->node->SetActive(!_hideFrame);
    AddNeedUnloadPath(
        ResU::LoadSpriteFromAtlas(_cardFrontImg, cards.GetCardFrontAtlasPath(cardId), row->CardFrontPreviewPath));
    SimpleCardItem::RefreshStar(row, _normalStar, _fiveStar, _stars);
    if (!_starSprites.empty())
        for (const Ref<Image>& star : _allStarImgs)
            if (star) star->SetSprite(_starSprites.front());
    _nameText->SetOutlineColorType(cards.GetLabelColorType(cardId));
    _nameText->SetTextLocalizeStr(LanguageMgr::GetText(row->Name));
    // Read after the frame was shown or hidden above and before ApplyGray uses it. With _hideFrame
    // true this is false, so the frame is never tinted; it also guards against a null frame there.
    _hasFrameForGray = _frameImg && _frameImg->node->ActiveSelf();
    ApplyGray();
}

bool RequestCardItem::IsChecked() const { return _checkIcon && _checkIcon->ActiveSelf(); }

void RequestCardItem::SetChecked(bool checkedState) {
    // Returning on an unchanged state keeps a repeated check from replaying the pop.
    if (!_checkIcon || _checkIcon->ActiveSelf() == checkedState) return;
    _checkIcon->SetActive(checkedState);
    if (!checkedState) return;
    // The icon grows from 0 to 1.8 and settles at 1.5, which is its resting size, not 1.
    _checkIcon->SetLocalScale(0);
    Tween::Sequence()
        .Append(Tween::Scale(_checkIcon, 1.8f, 0.1f))
        .Append(Tween::Scale(_checkIcon, 1.5f, 0.1f))
        .SetTarget(_checkIcon);
}

void RequestCardItem::SetGrayed(bool grayed) {
    _grayed = grayed;
    ApplyGray();
}

void RequestCardItem::ApplyGray() {
    // Plain white stands for no tint, so the same pass that grays the parts also restores them.
    const Color tint = _grayed ? _grayTint : Color(1, 1, 1, 1);
    _cardFrontImg->SetColor(tint);
    _nameText->TextComponent()->SetColor(tint);
    for (const Ref<Image>& star : _allStarImgs)
        if (star) star->SetColor(tint);
    if (_hasFrameForGray) _frameImg->SetColor(tint);
}
