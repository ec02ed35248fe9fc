/*
 * Draws one card face for four uses and plays the animations with which it leaves. The four Init
 * methods all go through Show, which sets every part again, so a face can be given another card or
 * use. Show also reads and updates the seen marks in CardMgr, which decide whether a card counts
 * as new. The leave animations share PlayLeave; turning a card into stars adds the flight of its
 * CardStar. Paths from Preload and OnCreate gather in one static list for all faces, while
 * pictures loaded by Show are handed to the base class.
 */
#include "game/events/card/CardItem.h"

#include "engine/animation/Animator.h"
#include "engine/core/Format.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "game/config/CardTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/NumberU.h"
#include "game/core/WaitForSecondsU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/card/CardDetailAlert.h"
#include "game/events/card/CardMgr.h"
#include "game/ui/binders/Binders.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(CardStar, REQUIRED(_starImg), REQUIRED(_numText), OPTIONAL(_starAnimator).Clips("CardStarRotateAnim"));
FIELDS(CardItem, REQUIRED(_rootTrans), REQUIRED(_canvasGroup), REQUIRED(_frameImg), OPTIONAL(_cardBackImg),
       REQUIRED(_cardFrontImg), REQUIRED(_tagImg), REQUIRED(_nameText), REQUIRED(_inactiveNameText), REQUIRED(_tagText),
       REQUIRED(_newGo), FIELD(_allStarImgs), FIELD(_stars), REQUIRED(_normalStar), REQUIRED(_fiveStar),
       REQUIRED(_cardFrontSweep), REQUIRED(_frameSweep), REQUIRED(_starsSweep), REQUIRED(_disappearFxBind),
       REQUIRED(_convertToStarFxBind), REQUIRED(_cardStar), REQUIRED(_button), FIELD(_starSprites));

namespace {

constexpr std::string_view kHitEffect = "Assets/Res/Effects/Particle/UI/MainScene/CoinCollectParticle_Hit";
// The length of one frame at 60 per second. Tween times are written as multiples of it, to match
// the frame counts the routines wait for.
constexpr float kFaceFrame = 1.0f / 60;

// The outline colour belongs to the deck, not the card; a card or deck that is not found gives
// None.
LabelColorType OutlineOf(int cardId) {
    const CardVo* card = CardMgr::Instance()->GetCardVo(cardId);
    const CardDeckVo* deck = card ? CardMgr::Instance()->GetCardDeckVo(card->BelongDeckId) : nullptr;
    return deck ? LabelColorType(deck->TmpColorType) : LabelColorType::None;
}

}

// --- The star badge ---

void CardStar::SetStarNum(int num) {
    _numText->SetTextStr(num < 1 ? std::string() : NumberU::FormatCounts("+{0}", num));
}

// Pops the badge up, holds it, then flies it to hitTrans. The index staggers several badges: index
// 0 takes off after 12 + 11 = 23 frames, index 2 after 12 + 23 = 35, six frames apart per step.
// The flight takes 28 frames, and the routine ends on landing, so a caller awaiting it resumes at
// 51 and 63 frames.
Routine CardStar::PlayAppearFlyAnim(Ref<Node> targetTrans, Ref<Node> hitTrans, int index) {
    node->SetActive(true);
    node->SetLocalScale(0);
    Tween::Scale(node, 1.1f, 0.2f).SetTarget(node);
    co_await WaitForSecondsU::GetWaitByFrameCount(12);
    Tween::Scale(node, 1, 11 * kFaceFrame).SetTarget(node);
    co_await WaitForSecondsU::GetWaitByFrameCount(6 * index + 11);
    // The number shrinks away in 13 frames, during the first half of the flight, so the star lands
    // alone.
    Tween::Scale(_numText->node, 0, 13 * kFaceFrame).SetTarget(node);
    if (_starAnimator) _starAnimator->Play("CardStarRotateAnim");
    if (hitTrans) Tween::Move(node, hitTrans->Position(), 28 * kFaceFrame).SetEase(Ease::InCubic).SetTarget(node);
    co_await WaitForSecondsU::GetWaitByFrameCount(28);
    AudioMgr::PlaySound("MainScene/Cards_Card_flying _star");
    if (hitTrans) PlayStarHitFx(hitTrans);
    // Just the image is hidden. The hit effect is created under this node and would vanish with it
    // if the node were switched off.
    _starImg->node->SetActive(false);
    // This tween has the target itself as its owner, so stopping the badge's tweens leaves it
    // running.
    if (targetTrans) Tween::Scale(targetTrans, 0.96f, 2 * kFaceFrame).SetTarget(targetTrans);
}

void CardStar::PlayStarHitFx(Ref<Node> hitTrans) {
    ResU::Instantiate(kHitEffect, node, Unowned([hitTrans](const std::string&, Ref<Node> effect) {
                          // The effect arrives through a callback, so both it and the landing
                          // point are checked again here.
                          if (!effect) return;
                          effect->SetLocalScale(1.3f);
                          if (hitTrans) effect->SetPosition(hitTrans->Position());
                      }));
}

// --- The face ---

void CardItem::Preload(int cardId, ResQueuePtr queue) {
    // The list does not exist before the first preload or after a release. A path loaded for
    // several faces is added once per load, so ReleaseSharedPaths unloads it as many times.
    if (!_unloadResPaths) _unloadResPaths.emplace();
    for (const std::string& path :
         {CardMgr::Instance()->GetCardFrontNoAtlasPath(cardId), CardMgr::Instance()->GetCardTagPath(cardId),
          ResU::GetLoadSpriteFromAtlasPath(CardMgr::GetCardAtlasPath(), "SpecialFrame_Dark")}) {
        if (path.empty()) continue;
        if (queue) {
            _unloadResPaths->push_back(queue->Load<Sprite>(path));
        } else {
            ResU::LoadAsset<Sprite>(path, {});
            _unloadResPaths->push_back(ResU::GetLoadAssetPath<Sprite>(path));
        }
    }
}

// The leave effects are ready before a face first leaves, on devices that show them.
void CardItem::OnCreate() {
    ResAutoUnloadComponent::OnCreate();
    // A face can be created without a Preload before it, or after another face has released the
    // list.
    if (!_unloadResPaths) _unloadResPaths.emplace();
    if (!DeviceU::IsHighDevice()) return;
    for (const Ref<BindParticle>& effect : {_disappearFxBind, _convertToStarFxBind})
        if (const std::string path = effect->Preload(); !path.empty()) _unloadResPaths->push_back(path);
}

void CardItem::ReleaseSharedPaths() {
    if (!_unloadResPaths) return;
    for (const std::string& path : *_unloadResPaths) ResU::UnloadAsset(path);
    // Resetting the list makes the next face's call return early, so the same entries are not
    // unloaded twice.
    _unloadResPaths.reset();
}

void CardItem::OnEnable() {
    ResAutoUnloadComponent::OnEnable();
    _button->OnClick({this, &CardItem::OnClick});
}

void CardItem::OnDisable() {
    _button->onClick.Remove({this, &CardItem::OnClick});
    ResAutoUnloadComponent::OnDisable();
}

void CardItem::OnDestroy() {
    // Stops the leave sequence and the timed sweep, both of which have this node as target and
    // touch members of the face.
    Tween::KillAll(node);
    ResAutoUnloadComponent::OnDestroy();
    ReleaseSharedPaths();
}

void CardItem::InitCardInDeckAlert(int cardId) { Show(cardId, Use::Deck, false); }
void CardItem::InitCardInOpenPackAlert(int cardId) { Show(cardId, Use::OpenPack, false); }
void CardItem::InitCardInDetailAlert(int cardId, bool isNewGiven) { Show(cardId, Use::Detail, isNewGiven); }
void CardItem::InitCardInReceiveCardAlert(int cardId, bool isNewGiven) { Show(cardId, Use::Receive, isNewGiven); }

// Sets up the whole face for one use. The opening and the received cards show the front whether or
// not the card is held; the deck and the detail show the back of a card not held.
void CardItem::Show(int cardId, Use use, bool isNewGiven) {
    CardMgr& cards = *CardMgr::Instance();
    _button->SetInteractable(use == Use::Deck);
    // RefreshSweeps switches sweeps on but never off, so those of the previous card must be
    // stopped here.
    StopSweeps();
    // Has to come before the Refresh and Show helpers, which read the card from _cardId.
    _cardId = cardId;
    const bool held = cards.HaveCard(cardId);
    const bool alwaysFace = use == Use::OpenPack || use == Use::Receive;
    const bool showFace = alwaysFace || held;

    RefreshStars(use == Use::OpenPack);
    RefreshFrame(use == Use::OpenPack || use == Use::Receive);
    _cardFrontImg->node->SetActive(showFace);
    if (_cardBackImg) _cardBackImg->node->SetActive(!showFace);
    _nameText->node->SetActive(showFace);
    _inactiveNameText->node->SetActive(!showFace);
    if (showFace) {
        ShowPicture(use == Use::Detail || use == Use::Receive);
        ShowName(_nameText, true);
    } else {
        ShowName(_inactiveNameText, false);
    }

    const int count = cards.GetCollectCardCount(cardId);
    const bool showTag = (use == Use::Deck || use == Use::Detail) && held && count > 1;
    _tagImg->node->SetActive(showTag);
    if (showTag) {
        if (const std::string tag = CardMgr::Instance()->GetCardTagPath(cardId); !tag.empty())
            AddNeedUnloadPath(ResU::LoadSpriteFromPath(_tagImg, tag));
        _tagText->SetOutlineColorType(OutlineOf(cardId));
        // Counts the copies beyond the first: three held shows "+2", and a single one shows no
        // tag.
        _tagText->SetTextStr(NumberU::FormatCounts("+{0}", count - 1));
    }

    const CardVo* row = cards.GetCardVo(cardId);
    _newGo->SetActive(false);
    // The star badge says what a duplicate is worth where cards arrive; the album itself does not show it.
    _cardStar->node->SetActive(use == Use::OpenPack || use == Use::Receive);
    switch (use) {
    case Use::Deck:
        // The mark is read before it is set. The tag therefore appears the first time a held card
        // is shown in the deck, and isNew keeps the answer for OnClick.
        isNew = held && !cards.IsCardShowInDeckAlert(cardId);
        _newGo->SetActive(isNew);
        if (isNew) cards.SetCardShowInDeckAlert(cardId, true);
        RefreshSweeps();
        break;
    case Use::OpenPack:
        // Notes that the card is new but neither shows the tag nor marks the card as seen. That
        // leaves RefreshNewTag free to reveal the tag later.
        isNew = !cards.IsCardShowInOpen(cardId);
        _cardStar->SetStarNum(row ? row->ConvertToStarCount : 0);
        break;
    case Use::Detail:
        // The caller has to say whether the card is new: when opened from the deck, the card was
        // already marked as seen there, and CardMgr would answer no.
        isNew = isNewGiven;
        _newGo->SetActive(held && isNewGiven);
        if (held && isNewGiven) cards.SetCardShowInDeckAlert(cardId, true);
        RefreshSweeps();
        break;
    case Use::Receive:
        isNew = isNewGiven;
        _newGo->SetActive(isNewGiven);
        cards.SetCardShowInOpen(cardId, true);
        _cardStar->SetStarNum(row ? row->ConvertToStarCount : 0);
        RefreshSweeps();
        break;
    }
}

// Level 5 has a star group of its own; levels up to 4 switch on that many entries of _stars, so
// level 3 lights the first three. A card without a row counts as level 0 and shows none.
void CardItem::RefreshStars(bool forceLit) {
    CardMgr& cards = *CardMgr::Instance();
    const CardVo* row = cards.GetCardVo(_cardId);
    const int level = row ? row->Level : 0;
    _normalStar->SetActive(level < 5);
    _fiveStar->SetActive(level == 5);
    if (level <= 4)
        for (size_t i = 0; i < _stars.size(); ++i) _stars[i]->SetActive(int(i) < level);
    // Reads as: lit if forced or held, otherwise 2 for a special card and 1 for any other. If
    // _starSprites is too short for the index, the stars keep the sprite they have.
    const size_t index = forceLit || cards.HaveCard(_cardId) ? 0 : cards.IsSpecialCard(_cardId) ? 2 : 1;
    if (index >= _starSprites.size()) return;
    for (const Ref<Image>& star : _allStarImgs)
        if (star) star->SetSprite(_starSprites[index]);
}

void CardItem::RefreshFrame(bool forceHidden) {
    CardMgr& cards = *CardMgr::Instance();
    _frameImg->node->SetActive(!forceHidden && !cards.HaveCard(_cardId) && cards.IsSpecialCard(_cardId));
}

// Sweeps run for special cards on high-end devices. A held card gets them on its stars and frame,
// one not held across its front.
void CardItem::RefreshSweeps() {
    CardMgr& cards = *CardMgr::Instance();
    if (!DeviceU::IsHighDevice() || !cards.IsSpecialCard(_cardId)) return;
    if (cards.HaveCard(_cardId))
        PlaySpecialCardSweep();
    else
        PlayCardFrontSweep();
}

void CardItem::StopSweeps() {
    _cardFrontSweep->SetActive(false);
    _frameSweep->SetActive(false);
    _starsSweep->SetActive(false);
}

void CardItem::PlaySpecialCardSweep() {
    _starsSweep->SetActive(true);
    _frameSweep->SetActive(true);
}

void CardItem::PlayCardFrontSweep() { _cardFrontSweep->SetActive(true); }

// Unlike RefreshSweeps, this checks neither device nor card, so that is up to the caller. The
// sweep goes off again after two seconds.
void CardItem::PlayNewCardSweep() {
    _cardFrontSweep->SetActive(true);
    Tween::Sequence()
        .AppendInterval(2)
        .AppendCallback({this, [this] { _cardFrontSweep->SetActive(false); }})
        .SetTarget(node);
}

// The large picture is a sprite of its own, under the path Preload loads ahead; the small one is a
// preview out of an atlas. The path goes to the base class for unloading, not to the shared list.
// Without a row the old picture stays.
void CardItem::ShowPicture(bool large) {
    const CardVo* row = CardMgr::Instance()->GetCardVo(_cardId);
    if (!row) return;
    if (large)
        AddNeedUnloadPath(
            ResU::LoadSpriteFromPath(_cardFrontImg, CardMgr::Instance()->GetCardFrontNoAtlasPath(_cardId)));
    else
        AddNeedUnloadPath(ResU::LoadSpriteFromAtlas(_cardFrontImg, CardMgr::Instance()->GetCardFrontAtlasPath(_cardId),
                                                    row->CardFrontPreviewPath));
}

void CardItem::ShowName(Ref<TextLabelEx> label, bool withOutline) {
    const CardVo* row = CardMgr::Instance()->GetCardVo(_cardId);
    if (withOutline) label->SetOutlineColorType(OutlineOf(_cardId));
    label->SetTextLocalizeStr(row ? LanguageMgr::GetText(row->Name) : std::string());
}

void CardItem::RefreshNewTag() {
    // Asks CardMgr again and does not use isNew, so a card marked as seen since Show gets no tag.
    if (!CardMgr::Instance()->IsCardShowInOpen(_cardId)) _newGo->SetActive(true);
}

void CardItem::PlayLeave(std::string_view sound, float growTime, float effectAt, Ref<BindParticle> effect,
                         Ref<Node> effectParent, float shrinkTime) {
    AudioMgr::PlaySound(sound);
    Tween sequence = Tween::Sequence().SetTarget(node);
    sequence.Insert(0, Tween::Scale(_rootTrans, 1.1f, growTime));
    sequence.Insert(growTime, Tween::Scale(_rootTrans, 0, shrinkTime));
    // Other devices still get the sound and the scaling, and miss just the particles.
    if (!DeviceU::IsHighDevice()) return;
    sequence.InsertCallback(effectAt, {this, [effect, effectParent] {
                                           if (!effect) return;
                                           // Moved before it is switched on, so the effect plays
                                           // under the given parent and no longer follows this
                                           // card. PlayConvertAnim passes no parent, and its
                                           // effect stays where it is.
                                           if (effectParent) effect->node->SetParent(effectParent);
                                           effect->node->SetActive(true);
                                       }});
}

void CardItem::PlayDisappearAnim1(Ref<Node> disappearParent) {
    PlayLeave("MainScene/Cards_Card_disappear", 7 * kFaceFrame, 0.2f, _disappearFxBind, disappearParent,
              10 * kFaceFrame);
}

// One frame slower than PlayDisappearAnim1 in growing, with the effect at 13 frames and the end at
// 18.
void CardItem::PlayDisappearAnim2(Ref<Node> disappearParent) {
    PlayLeave("MainScene/Cards_Card_disappear", 8 * kFaceFrame, 13 * kFaceFrame, _disappearFxBind, disappearParent,
              10 * kFaceFrame);
}

// The card is gone after 7 + 5 = 12 frames, the same moment the effect starts.
void CardItem::PlayConvertAnim() {
    PlayLeave("MainScene/Cards_Card_Star_Transformation", 7 * kFaceFrame, 0.2f, _convertToStarFxBind, {},
              5 * kFaceFrame);
}

Routine CardItem::PlayCardConvertToStarAnim(Ref<Node> targetTrans, Ref<Node> hitTrans, int index) {
    PlayConvertAnim();
    // The star begins to appear five frames after the card has shrunk away.
    co_await WaitForSecondsU::GetWaitByFrameCount(17);
    co_await _cardStar->PlayAppearFlyAnim(targetTrans, hitTrans, index);
}

void CardItem::OnClick() {
    // The card and its new mark are copied, because the callback runs once the window is there,
    // when this face may show another card or be gone. The callback holds no reference to the face
    // for that reason.
    const int cardId = _cardId;
    const bool wasNew = isNew;
    // The same queue goes to the preload and to ShowAlert, which ties the detail window to the
    // assets loaded for it.
    const ResQueuePtr queue = ResQueueU::GetQueue();
    CardDetailAlert::Preload(cardId, queue);
    UIMgr::Instance()->ShowAlert<CardDetailAlert>(CardDetailAlert::kKey,
                                                  Unowned([cardId, wasNew](Ref<CardDetailAlert> detail) {
                                                      AudioMgr::PlaySound("MainScene/Cards_Card_Click");
                                                      detail->Init(cardId, wasNew);
                                                  }),
                                                  {.showBlackBgType = 1, .queue = queue});
}
