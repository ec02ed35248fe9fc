/*
 * Runs the window that opens card packs: the cards are drawn and saved first, then the pack's
 * entry, tearing, deal and collecting play as routines that taps start or cut short. Stage flags
 * shared by the routines and the tap handler say what a tap means, so a stopped routine's flag has
 * to be cleared by whoever stops it. SetUp must run before a show routine. In a chain each window
 * opens one pack and, on closing, hands the remaining levels to a new window. The card manager's
 * functions at the end open the window or feed one already made.
 */
#include "game/events/card/OpenCardPackAlert.h"

#include "engine/animation/Animator.h"
#include "engine/core/Format.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutGroups.h"
#include "game/config/CardTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/ScreenU.h"
#include "game/core/WaitForSecondsU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/CardAlert.h"
#include "game/events/card/CardItem.h"
#include "game/events/card/CardMgr.h"
#include "game/events/card/CardPack.h"
#include "game/events/mission/MissionData.h"
#include "game/home/MainScene.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/PlayerData.h"
#include "game/ui/binders/Binders.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/TapLine.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(OpenCardPackAlert, REQUIRED(_titleText), REQUIRED(_descText), REQUIRED(_cardPack), REQUIRED(_cardPackRect),
       REQUIRED(_startPosTrans), REQUIRED(_targetPosTrans), REQUIRED(_dealCardTrans), REQUIRED(_bgBtn),
       REQUIRED(_tapAnimator).Clips("showtaptxt"), REQUIRED(_tapText), REQUIRED(_layout), FIELD(_cardItems),
       FIELD(_cardTargetPosArray), REQUIRED(_popRewardBoxTrans), REQUIRED(_starHitTrans), REQUIRED(_burstFxBind),
       REQUIRED(_starPoint));

namespace {

// Tween lengths are written as frames at 60 a second, to line up with the waits by frame count: 35
// frames are about 0.58 seconds.
constexpr float kPackFrame = 1.0f / 60;
constexpr std::string_view kDefaultTitle = "2004855";
constexpr std::string_view kHitEffect = "Assets/Res/Effects/Particle/UI/MainScene/CoinCollectParticle_Hit";

}

// --- Entries ---

void OpenCardPackAlert::OpenOneCardPack(int packLevel, const std::string& title, const std::string& desc, bool isFirst,
                                        Callback<> endCallback, bool isStartPack) {
    // The flags come before SetUp because the draw there already depends on _isFirst; OnCloseAlert
    // reads them again to choose how the window ends.
    _isOpenOne = true;
    _isFirst = isFirst;
    _isStartPack = isStartPack;
    _endCallback = std::move(endCallback);
    // An empty description switches its node off, and PlayCardPackShowAnim then leaves it out of
    // the entry.
    _descText->node->SetActive(!desc.empty());
    if (!desc.empty()) _descText->SetTextLocalizeStr(desc);
    SetUp(packLevel, title);
    StartRoutine(PlayCardPackShowAnim());
}

void OpenCardPackAlert::OpenCardPacks(std::vector<int> packs, const std::string& title, Callback<> endCallback,
                                      bool autoCheckDeckCompleted) {
    // For an empty list SetUpChain has already called the end callback, so no routine is started.
    if (SetUpChain(std::move(packs), title, std::move(endCallback), autoCheckDeckCompleted))
        StartRoutine(PlayCardPackShowAnim());
}

void OpenCardPackAlert::OpenCardPackInRewardBox(std::vector<int> packs, const std::string& title, Vec3 startPos,
                                                Callback<> endCallback, Callback<> closeCallback,
                                                Callback<> hideFirstPackCallback, bool autoCheckDeckCompleted) {
    if (!SetUpChain(std::move(packs), title, std::move(endCallback), autoCheckDeckCompleted)) return;
    // Storing these after SetUpChain is early enough: the first use of either is in the routine
    // started below or at the close.
    _closeCallback = std::move(closeCallback);
    _hideFirstPackCallback = std::move(hideFirstPackCallback);
    StartRoutine(PlayCardPackShowAnimInBox(startPos));
}

bool OpenCardPackAlert::SetUpChain(std::vector<int> packs, const std::string& title, Callback<> endCallback,
                                   bool autoCheckDeckCompleted) {
    if (packs.empty()) {
        endCallback();
        return false;
    }
    // This window opens the first level and keeps the rest for its successors: {3, 1, 2} opens 3
    // and leaves {1, 2}.
    const int level = packs.front();
    packs.erase(packs.begin());
    _needOpenCardPacks = std::move(packs);
    _endCallback = std::move(endCallback);
    _autoCheckDeckCompleted = autoCheckDeckCompleted;
    _descText->node->SetActive(false);
    SetUp(level, title);
    return true;
}

// The cards are drawn, counted and saved here, before anything moves: a second tap or a kill later changes nothing.
void OpenCardPackAlert::SetUp(int level, const std::string& title) {
    CardMgr& cards = *CardMgr::Instance();
    _packLevel = level;
    _titleText->SetTextLocalizeStr(title.empty() ? LanguageMgr::GetText(std::string(kDefaultTitle)) : title);
    InitPopRewardPos();
    // Loads no sprites: it moves alertPath into _tempAlertPath, where it waits for
    // ReleaseTemplate.
    PreloadCardSprites();
    _cards = cards.OpenCardPackByLevel(_packLevel, _isFirst);
    // New cards and completed decks are worked out before UpdatePlayerCardData collects the draw,
    // so both compare it with the collection as it stood before this pack. Collecting first would
    // make the pack's own cards count as owned.
    ClassifyCards();
    _completedDecks = cards.GetCompleteDeckIdsThisTime(_cards);
    cards.CacheCompleteDeckIds(_completedDecks);
    UpdatePlayerCardData();
    InitCards();
    LoadCardFronts();
}

void OpenCardPackAlert::InitPopRewardPos() {
    const float rootScale = rootObj ? rootObj->LocalScale().x : 1;
    // Extra distance to the screen's edge when the root is scaled: at 0.9 it is 540 / 0.9 - 540 =
    // 60, at 1 it is 0. A scale of zero or less counts as 1, which avoids dividing by zero.
    _popRewardBoxOffset = 540 / (rootScale > 0 ? rootScale : 1) - 540;
    // The offset is added to the current position, so a second call on the same window would shift
    // the box again.
    _popRewardBoxTrans->SetAnchoredPosition(
        {_popRewardBoxTrans->AnchoredPosition().x + _popRewardBoxOffset, _popRewardBoxTrans->AnchoredPosition().y});
    _popRewardBoxTrans->SetActive(false);
}

// The next window of a chain is made from the same template: it stays loaded until the chain ends.
void OpenCardPackAlert::PreloadCardSprites() { _tempAlertPath = std::exchange(alertPath, {}); }

// The exchange empties the stored path, so the template is handed over for unloading once.
void OpenCardPackAlert::ReleaseTemplate() { AddNeedUnloadPath(std::exchange(_tempAlertPath, {})); }

void OpenCardPackAlert::ClassifyCards() {
    // Cards missing from the new list count as old. The old list decides between the two collect
    // routines and sets how long CollectCardsAnim waits.
    _openNewCards = CardMgr::Instance()->GetNewCards(_cards);
    _openOldCards.clear();
    for (const CardVo* card : _cards)
        if (!Lists::Contains(_openNewCards, card)) _openOldCards.push_back(card);
}

void OpenCardPackAlert::UpdatePlayerCardData() {
    // Goes over the whole draw, including cards for which the window has no face. Level 3 and card
    // 1205 log as get_3_1205.
    for (const CardVo* card : _cards) {
        CardMgr::Instance()->CollectOneCard(card->Id);
        EventMgr::RuvEvent2("Card", "K1", Format("get_{0}_{1}", _packLevel, card->Id));
    }
}

void OpenCardPackAlert::LoadCardFronts() {
    CardMgr& cards = *CardMgr::Instance();
    for (const CardVo* card : _cards)
        AddNeedUnloadPath(
            ResU::LoadSpriteFromAtlas(cards.GetCardFrontAtlasPath(card->Id), card->CardFrontPreviewPath, {}));
    // The result is not used here; the load only gets the effect ready ahead of the animations,
    // and its path is released with the window's other resources.
    ResU::LoadAsset<Template>(kHitEffect, {});
    AddNeedUnloadPath(kHitEffect);
}

int OpenCardPackAlert::DisplayCount() const {
    // Keeps the index valid in all three lists: 6 cards, 5 faces and 6 slots give 5. An empty draw
    // gives 0, and the loops over faces do nothing.
    return int(std::min({_cards.size(), _cardItems.size(), _cardTargetPosArray.size()}));
}

void OpenCardPackAlert::InitCards() {
    // Hides spare faces too; the deal or the skip switches on just those that have a card.
    for (const Ref<CardItem>& face : _cardItems) face->node->SetActive(false);
    for (int i = 0; i < DisplayCount(); ++i) _cardItems[size_t(i)]->InitCardInOpenPackAlert(_cards[size_t(i)]->Id);
    RefreshNewTags();
}

void OpenCardPackAlert::RefreshNewTags() {
    // The exchange lets the tags refresh once per window, while the marking below runs on each
    // call. Tags go first, so they are set before the cards are marked as shown.
    if (!std::exchange(_isRefreshNewTag, true))
        for (int i = 0; i < DisplayCount(); ++i) _cardItems[size_t(i)]->RefreshNewTag();
    for (const CardVo* card : _cards) CardMgr::Instance()->SetCardShowInOpen(card->Id, true);
}

// --- Lifetime ---

void OpenCardPackAlert::OnEnable() {
    BaseAlert::OnEnable();
    _bgBtn->OnClick({this, &OpenCardPackAlert::OnBgBtnClick});
    // Moves the whole content down by the height of the notch.
    if (rootObj) rootObj->SetAnchoredPosition({0, -float(ScreenU::GetNotchHeight())});
    // Seasons other than 1002 fall back to the star point of 1001.
    const std::string starPoint = Format("Assets/Res/Prefabs_remote/UI/Card/Season_{0}/StarPoint",
                                         CardMgr::Instance()->GetSeasonId() == 1002 ? 1002 : 1001);
    // Enabling the window again finds the child in place and does not add a second one.
    if (_starPoint->ChildCount() == 0) AddNeedUnloadPath(ResU::Instantiate(starPoint, _starPoint));
}

void OpenCardPackAlert::OnDisable() {
    // OnEnable adds the handler each time, so without this a window enabled twice would handle one
    // tap twice.
    _bgBtn->onClick.Remove({this, &OpenCardPackAlert::OnBgBtnClick});
    BaseAlert::OnDisable();
}

void OpenCardPackAlert::OnDestroy() {
    // The id stays empty until a deal starts, and then there is nothing to kill.
    if (!_dealSequenceId.empty()) Tween::KillAll(_dealSequenceId);
    // The delayed special sweep targets the face's node and calls the face, so it has to go before
    // the window does.
    for (const Ref<CardItem>& face : _cardItems)
        if (face) Tween::KillAll(face->node);
    _cards.clear();
    _openNewCards.clear();
    _openOldCards.clear();
    BaseAlert::OnDestroy();
    ObserverMgr::notifyObserver("RefreshCardMainProgress");
}

// --- Taps ---

void OpenCardPackAlert::OnBgBtnClick() {
    // The branches are tested in order, and a window with no flag set is one whose pack waits to
    // be opened. A tap during entry, tearing or dealing jumps to the dealt cards, and a tap on
    // dealt cards collects them.
    if (_isClosing) return;
    if (_isPlayingShowPackAnim) {
        // The stopped routine never reaches its own last line, so its flag is cleared here.
        // Marking the cards as dealt sends the next tap to collecting.
        _isCardsDealt = true;
        _isPlayingShowPackAnim = false;
        StopAll();
        StartRoutine(PlaySkipAnim());
    } else if (_isCardsDealt) {
        // The skip is still placing the cards, and collecting now would animate the same faces
        // twice over.
        if (_isPlayingSkipAnim) return;
        // Stays set for the rest of the window's life, so collecting starts once.
        _isClosing = true;
        // Without old cards nothing turns into stars, and the routine without the reward box is
        // enough.
        StartRoutine(_openOldCards.empty() ? CollectNewCardsAnim() : CollectCardsAnim());
    } else if (_isPlayingOpenCardPack) {
        StopAll();
        _isPlayingOpenCardPack = false;
        _isCardsDealt = true;
        StartRoutine(PlaySkipAnim());
    } else if (_isDealingCard) {
        StopAll();
        _isDealingCard = false;
        _isCardsDealt = true;
        StartRoutine(PlaySkipAnim());
    } else {
        StartRoutine(PlayCardPackOpenAnim());
    }
}

void OpenCardPackAlert::StopAll() {
    StopAllRoutines();
    // Killing the sequence also drops its OnDealt callback, which would otherwise run in the
    // middle of the skip. Other tweens go on until PlaySkipAnim completes them.
    if (!_dealSequenceId.empty()) Tween::KillAll(_dealSequenceId);
}

void OpenCardPackAlert::ShowTapAnimator() {
    _tapAnimator->node->SetActive(true);
    TapLine::Show(*_tapAnimator);
    _tapText->SetTextLocalizeStr(LanguageMgr::GetText("1002026"));
}

void OpenCardPackAlert::HideTapAnimator() {
    _tapAnimator->node->SetActive(false);
    if (const Ref<CanvasGroup> group = _tapAnimator->node->GetComponent<CanvasGroup>()) group->SetAlpha(0);
    _tapAnimator->node->SetLocalScale(1);
}

// --- The pack comes in ---

Routine OpenCardPackAlert::PlayCardPackShowAnim() {
    // While this is set a tap skips the entry instead of opening the pack.
    _isPlayingShowPackAnim = true;
    const float rootScale = rootObj && rootObj->LocalScale().x > 0 ? rootObj->LocalScale().x : 1;
    _titleText->node->SetLocalScale(0);
    Tween::Scale(_titleText->node, 1, 35 * kPackFrame).SetEase(Ease::OutBack).SetTarget(node);
    if (_descText->node->ActiveSelf()) {
        _descText->node->SetLocalScale(0);
        Tween::Scale(_descText->node, 1, 35 * kPackFrame).SetEase(Ease::OutBack).SetTarget(node);
    }
    _cardPackRect->SetActive(true);
    // Starts at the right edge whatever the root's scale: at 0.9 the x is 540 / 0.9 = 600.
    _cardPackRect->SetLocalPosition(540 / rootScale, _startPosTrans->LocalPosition().y);
    _cardPackRect->SetLocalScale(0.93f);
    _cardPack->Init(_packLevel);
    const Vec2 target = _targetPosTrans->AnchoredPosition();
    Tween::AnchoredMove(_cardPackRect, target + Vec2(0, 100), 0.25f).SetTarget(node);
    Tween::Scale(_cardPackRect, 1.06f, 0.25f).SetTarget(node);
    // 15 frames match the 0.25 seconds of the first move, and the 12 below match the 0.2 seconds
    // of settling, so each step starts as the last one ends.
    co_await WaitForSecondsU::GetWaitByFrameCount(15);
    Tween::AnchoredMoveY(_cardPackRect, target.y, 0.2f).SetTarget(node);
    Tween::Scale(_cardPackRect, 1, 0.2f).SetTarget(node);
    co_await WaitForSecondsU::GetWaitByFrameCount(12);
    _cardPack->PlayBackLightFx();
    ShowTapAnimator();
    // Cleared last: from here on a tap opens the pack.
    _isPlayingShowPackAnim = false;
}

Routine OpenCardPackAlert::PlayCardPackShowAnimInBox(Vec3 startPos) {
    _isPlayingShowPackAnim = true;
    _titleText->node->SetLocalScale(0);
    // The pack is placed and initialised while invisible, and shows a frame later.
    _cardPackRect->SetLocalScale(0);
    _cardPackRect->SetActive(true);
    _cardPackRect->SetPosition(startPos);
    _cardPack->Init(_packLevel);
    co_await NextFrame();
    _cardPackRect->SetLocalScale(0.32f);
    // Called in the same step that gives the pack its size, so it takes the place of the one in
    // the box without a gap or a double.
    _hideFirstPackCallback();
    const Vec3 target = _targetPosTrans->LocalPosition();
    Tween::Scale(_cardPackRect, 1.05f, 20 * kPackFrame).SetTarget(node);
    // The pack first dips 271 below its target in 8 frames, then rises to it in 13.
    Tween::LocalMove(_cardPackRect, target - Vec3(0, 271, 0), 8 * kPackFrame).SetTarget(node);
    co_await NextFrame();
    Tween::Scale(_titleText->node, 1, 35 * kPackFrame).SetEase(Ease::OutBack).SetTarget(node);
    co_await WaitForSecondsU::GetWaitByFrameCount(7);
    Tween::LocalMove(_cardPackRect, target, 13 * kPackFrame).SetTarget(node);
    co_await WaitForSecondsU::GetWaitByFrameCount(12);
    // One frame, 7 and 12 have passed since the scaling to 1.05 began, which is its full 20
    // frames, so the two scale tweens do not overlap.
    Tween::Scale(_cardPackRect, 1, 8 * kPackFrame).SetTarget(node);
    co_await WaitForSecondsU::GetWaitByFrameCount(15);
    _cardPack->PlayBackLightFx();
    ShowTapAnimator();
    _isPlayingShowPackAnim = false;
}

// --- Tearing it open and dealing ---

void OpenCardPackAlert::InitCardsLayout() {
    // Four cards make two rows of two, five make a row of three and one of two.
    _layout->SetColumns(DisplayCount() >= 5 ? 3 : 2);
    // Unused slots are switched off before the rebuild so that the grid arranges just the slots in
    // use.
    for (size_t i = 0; i < _cardTargetPosArray.size(); ++i) _cardTargetPosArray[i]->SetActive(int(i) < DisplayCount());
    Layout::MarkDirty(*_layout->node);
    Layout::Rebuild(*_layout->node);
    // Tells PlaySkipAnim that the slots are already in place.
    _isInitCardLayout = true;
}

Routine OpenCardPackAlert::PlayCardPackOpenAnim() {
    _isPlayingOpenCardPack = true;
    _cardPack->HideBackLightFx();
    HideTapAnimator();
    Tween::Scale(_cardPackRect, 1.2f, 11 * kPackFrame).SetTarget(node);
    co_await WaitForSecondsU::GetWaitByFrameCount(11);
    _cardPack->PlayOpenAnim();
    co_await WaitForSecondsU::GetWaitByFrameCount(6);
    _cardPack->PlayTopFx();
    co_await WaitForSecondsU::GetWaitByFrameCount(35);
    Tween::Scale(_cardPackRect, 0.75f, 0.25f).SetTarget(node);
    // Leaves the pack at the height and the 0.75 scale that PlaySkipAnim sets directly, so both
    // ways end alike.
    Tween::LocalMoveY(_cardPackRect, _dealCardTrans->LocalPosition().y, 0.25f).SetTarget(node);
    co_await WaitForSecondsU::GetWaitByFrameCount(15);
    if (_cards.empty()) {
        // A pack of a level the season lacks holds nothing: the next tap closes it.
        _isPlayingOpenCardPack = false;
        _isCardsDealt = true;
        co_return;
    }
    InitCardsLayout();
    _cardPack->PlayFrontLightFx();
    // Gives the rebuilt layout a frame before DealCards reads the slots' positions.
    co_await NextFrame();
    // No wait lies between this and DealCards setting _isDealingCard, so a tap cannot find both
    // flags clear and tear the pack a second time.
    _isPlayingOpenCardPack = false;
    DealCards();
}

void OpenCardPackAlert::DealCards() {
    if (_cards.empty()) return;
    _isCardItemsInit = _isDealingCard = true;
    // The object's key makes the id this window's own, so killing its deal leaves another window's
    // deal alone.
    _dealSequenceId = Format("{0}_DealCard", node->GetObjectId().Key());
    const Tween sequence = Tween::Sequence().SetId(_dealSequenceId).SetTarget(node);
    const Vec3 from = _cardPack->GetCardGenPos();
    const int count = DisplayCount();
    for (int i = 0; i < count; ++i) {
        const Ref<CardItem> face = _cardItems[size_t(i)];
        const Ref<Node> slot = _cardTargetPosArray[size_t(i)];
        face->node->SetActive(true);
        face->node->SetPosition(from);
        face->canvasGroup()->SetAlpha(0.1f);
        face->node->SetLocalScale(i == 0 ? 0.55f : 0.48f);
        face->node->SetLocalAngle(i == 0 ? 18 : 22);
        // Cards leave two frames apart: the first at frame 1, the second at 3, the fifth at 9.
        const float at = float(2 * i + 1) / 60;
        sequence.Insert(at, Tween::Move(face->node, slot->Position(), 16 * kPackFrame));
        sequence.Insert(at, Tween::Scale(face->node, 1, 16 * kPackFrame));
        sequence.Insert(at, Tween::LocalRotate(face->node, Vec3(0), 16 * kPackFrame));
        sequence.Insert(at, Tween::Fade(face->canvasGroup(), 1, 16 * kPackFrame));
        sequence.InsertCallback(at, [] { AudioMgr::PlaySound("MainScene/Cards_Card_flying_out"); });
    }
    // With five cards this falls on frame 9 + 6 + 7 = 22, while the last card lands on 9 + 16 =
    // 25: taps can collect slightly before the last card is still.
    sequence.InsertCallback(float(2 * count - 1) / 60 + 0.1f + 7 * kPackFrame, {this, &OpenCardPackAlert::OnDealt});
}

void OpenCardPackAlert::OnDealt() {
    if (DeviceU::IsHighDevice()) {
        for (int i = 0; i < DisplayCount(); ++i) {
            const Ref<CardItem> face = _cardItems[size_t(i)];
            if (face->IsNew()) face->PlayNewCardSweep();
            // Waits 2 seconds before the special sweep. The face's node is its target, so
            // OnDestroy can cancel it.
            if (CardMgr::Instance()->IsSpecialCard(_cards[size_t(i)]))
                Tween::Sequence()
                    .AppendInterval(2)
                    .AppendCallback({face, [face] { face->PlaySpecialCardSweep(); }})
                    .SetTarget(face->node);
        }
    }
    // Both flags change together, which moves the next tap from skipping to collecting.
    _isDealingCard = false;
    _isCardsDealt = true;
    ActivityMgr::CheckMissionTips(int(Mission1Type::CollectCards));
    ActivityMgr::CheckMissionTips(int(Mission2Type::CollectCards));
}

Routine OpenCardPackAlert::PlaySkipAnim() {
    // StopAll ends the routines and the deal, not the single tweens. Left running, those of the
    // pack and the title would write over the values set below.
    Tween::CompleteEverything(false);
    // An empty draw has no faces to show; the tap handler has marked it as dealt, so the next tap
    // closes the window.
    if (_cards.empty()) co_return;
    AudioMgr::PlaySound("MainScene/Cards_Card_Fast");
    _isPlayingSkipAnim = true;
    if (DeviceU::IsHighDevice()) {
        // Switching the node off and on restarts the effect from its beginning.
        _burstFxBind->node->SetActive(false);
        _burstFxBind->node->SetActive(true);
        _burstFxBind->PlayFx();
    }
    HideTapAnimator();
    // A tap before the deal can arrive with the slots not yet arranged, and the faces are about to
    // be put on them.
    if (!_isInitCardLayout) {
        InitCardsLayout();
        co_await NextFrame();
    }
    InitCardsInSkipAnim();
    _cardPack->SetCanvasGroupAlpha(0);
    _cardPackRect->SetLocalY(_dealCardTrans->LocalPosition().y);
    _cardPackRect->SetLocalScale(0.75f);
    _cardPack->SetOpenState();
    co_await WaitForSecondsU::GetWaitByFrameCount(9);
    for (int i = 0; i < DisplayCount(); ++i) {
        const Ref<CardItem> face = _cardItems[size_t(i)];
        Tween::Fade(face->canvasGroup(), 1, 0.1f).SetTarget(node);
        // The faces pop in from 0.85 over 1.05 to 1 while they fade in.
        face->node->SetLocalScale(0.85f);
        Tween::Scale(face->node, 1.05f, 0.1f).SetTarget(node);
    }
    _cardPack->PlayCardPackShowByAlpha(0.1f);
    co_await WaitForSecondsU::GetWaitByFrameCount(6);
    for (int i = 0; i < DisplayCount(); ++i)
        Tween::Scale(_cardItems[size_t(i)]->node, 1, 7 * kPackFrame).SetTarget(node);
    co_await NextFrame();
    // Until this point the tap handler ignores taps, so the cards are in place before they can be
    // collected.
    _isPlayingSkipAnim = false;
    // Stands in for the check in OnDealt, which does not run when the deal was skipped.
    ActivityMgr::CheckMissionTips(int(Mission1Type::CollectCards));
    ActivityMgr::CheckMissionTips(int(Mission2Type::CollectCards));
}

// --- Collecting ---

void OpenCardPackAlert::BeginCollect() {
    // The collect routines cannot be skipped, so the button goes dead for good.
    _bgBtn->SetInteractable(false);
    // The labels swell for 7 frames, the time both callers wait before FadeOutTexts shrinks them.
    for (const Ref<Node>& label : {_titleText->node, _descText->node, _tapAnimator->node})
        Tween::Scale(label, 1.1f, 7 * kPackFrame).SetTarget(node);
    // An animator left running could overwrite the scale set by the tweens.
    _tapAnimator->SetEnabled(false);
}

void OpenCardPackAlert::FadeOutTexts() {
    Tween::Scale(_titleText->node, 0, 10 * kPackFrame).SetTarget(node);
    Tween::Scale(_descText->node, 0, 10 * kPackFrame).SetTarget(node);
    Tween::Scale(_tapAnimator->node, 0, 7 * kPackFrame).SetTarget(node);
    Tween::Fade(_cardPack->_canvasGroup, 0, 10 * kPackFrame).SetTarget(node);
}

Routine OpenCardPackAlert::CollectNewCardsAnim() {
    BeginCollect();
    co_await WaitForSecondsU::GetWaitByFrameCount(7);
    FadeOutTexts();
    co_await WaitForSecondsU::GetWaitByFrameCount(5);
    for (int i = 0; i < DisplayCount(); ++i) _cardItems[size_t(i)]->PlayDisappearAnim1(node->Parent());
    co_await WaitForSecondsU::GetWaitByFrameCount(37);
    co_await Ending();
}

void OpenCardPackAlert::InitCardsInSkipAnim() {
    for (int i = 0; i < DisplayCount(); ++i) {
        const Ref<CardItem> face = _cardItems[size_t(i)];
        face->node->SetActive(true);
        // Also undoes whatever position and angle an interrupted deal left. The faces stay
        // transparent until PlaySkipAnim fades them in.
        face->node->SetPosition(_cardTargetPosArray[size_t(i)]->Position());
        face->node->SetLocalAngle(0);
        face->canvasGroup()->SetAlpha(0);
    }
    _isCardItemsInit = true;
}

void OpenCardPackAlert::PlayPopRewardBoxAnim() {
    _popRewardBoxTrans->SetActive(true);
    // Slides 20 past its resting place and back: with an offset of 60 the x goes to -171, then
    // -151.
    Tween::Sequence()
        .Append(Tween::AnchoredMoveX(_popRewardBoxTrans, _popRewardBoxOffset - 231, 0.2f))
        .Append(Tween::AnchoredMoveX(_popRewardBoxTrans, _popRewardBoxOffset - 211, 0.2f))
        .SetTarget(node);
}

void OpenCardPackAlert::PlayPopRewardBoxEndAnim() {
    // Mirrors the entry: a short push to the overshoot point, then out to the offset, beyond the
    // edge.
    Tween::Sequence()
        .Append(Tween::AnchoredMoveX(_popRewardBoxTrans, _popRewardBoxOffset - 231, 7 * kPackFrame))
        .Append(Tween::AnchoredMoveX(_popRewardBoxTrans, _popRewardBoxOffset, 11 * kPackFrame))
        .SetTarget(node);
}

Routine OpenCardPackAlert::CollectCardsAnim() {
    BeginCollect();
    PlayPopRewardBoxAnim();
    int k = 0;
    for (int i = 0; i < DisplayCount(); ++i) {
        const Ref<CardItem> face = _cardItems[size_t(i)];
        // New cards stay put here and leave later. As k rises only for converted cards, faces old,
        // new, old get 0 and 1 with no gap.
        if (!face->node->ActiveSelf() || face->IsNew()) continue;
        face->StartRoutine(face->PlayCardConvertToStarAnim(_popRewardBoxTrans, _starHitTrans, k++));
    }
    co_await WaitForSecondsU::GetWaitByFrameCount(7);
    FadeOutTexts();
    // The wait grows with the old cards: three of them take 6 * 3 + 31 = 49 frames before the new
    // ones leave.
    co_await WaitForSecondsU::GetWaitByFrameCount(6 * int(_openOldCards.size()) + 31);
    for (int i = 0; i < DisplayCount(); ++i)
        if (_cardItems[size_t(i)]->IsNew()) _cardItems[size_t(i)]->PlayDisappearAnim2(node->Parent());
    co_await WaitForSecondsU::GetWaitByFrameCount(30);
    PlayPopRewardBoxEndAnim();
    // 24 frames cover the 7 + 11 of the box's way out.
    co_await WaitForSecondsU::GetWaitByFrameCount(24);
    co_await Ending();
}

Routine OpenCardPackAlert::Ending() {
    // With packs still to come the black background stays for the next window, so there is no fade
    // to wait for.
    if (!_needOpenCardPacks.empty()) {
        OnCloseAlert();
        co_return;
    }
    if (const Ref<Node> black = UIMgr::Instance()->PeekCurrentBlackBg()) {
        // Ends tweens already running on the background, which would compete with this fade.
        Tween::KillAll(black);
        if (const Ref<Image> image = black->GetComponent<Image>()) Tween::Fade(image, 0, 0.1f).SetTarget(black);
    }
    // 15 frames leave room for the fade of 0.1 seconds before the window goes.
    co_await WaitForSecondsU::GetWaitByFrameCount(15);
    OnCloseAlert();
}

// --- Closing, and the next pack of the chain ---

void OpenCardPackAlert::OnCloseAlert() {
    // A second call would run the end callbacks again or open the next pack twice.
    if (IsClosed()) return;
    const bool more = !_needOpenCardPacks.empty();
    // Just the last window of a chain gives up the template.
    if (!more) ReleaseTemplate();
    if (more)
        OnCloseBtn_KeepBlackBg();
    else
        OnCloseBtn_RemoveBlackBg();
    // Runs at the close of the first window alone, since a chain's next window is not given it.
    _closeCallback();
    CardMgr& cards = *CardMgr::Instance();
    // A start pack that is not the first goes straight to its callback, with no check for
    // completed decks and no tutorial.
    if (_isStartPack && !_isFirst) {
        _endCallback();
        return;
    }
    if (_isOpenOne) {
        cards.CheckCompleteDeckNotify(_endCallback);
        if (_isFirst && MainScene::Instance() && MainScene::Instance()->mainSceneUI && cards.CanShowGuide1()) {
            // The first pack's tutorial sends the player on to the Cards tab. One who opened the tab before the pack
            // came is there already: the album's own tutorial follows, and this one has done its part.
            if (CardAlert::IsOnShow())
                PlayerData::CompleteConfigGuide(CardMgr::kGuideFirstPack);
            else
                cards.ShowGuide1();
        }
        return;
    }
    if (more) {
        // This window's own resources go before the next one loads; the template is not among
        // them, as its path is held apart.
        OnUnloadLoadRes();
        // Copies, because the lambda runs once the next window has loaded and must not reach back
        // into this one.
        std::vector<int> rest = _needOpenCardPacks;
        const Callback<> end = _endCallback;
        const bool autoCheck = _autoCheckDeckCompleted;
        UIMgr::Instance()->ShowAlert<OpenCardPackAlert>(
            CardMgr::GetOpenCardAlertPath(), Unowned([rest, end, autoCheck](Ref<OpenCardPackAlert> next) {
                next->OpenCardPacks(rest, LanguageMgr::GetText(std::string(kDefaultTitle)), end, autoCheck);
            }),
            {.openAnimation = 1,
             .showBlackBgType = rest.size() < 2 ? 2 : 0,
             .alertExConfig = {.blackMaskAlpha = false}});
        return;
    }
    // With the check on, the end callback is passed to the deck notice. Without it the callback
    // runs directly, and if there is none the notice is still made.
    if (_autoCheckDeckCompleted)
        cards.CheckCompleteDeckNotify(_endCallback);
    else if (_endCallback)
        _endCallback();
    else
        cards.CheckCompleteDeckNotify();
}

// --- The card manager's three ways in ---

void CardMgr::ShowOpenCardPackAlert(const RewardConfigSet& rewards, int showBlackBg, Callback<> endCallback,
                                    bool autoCheckDeckCompleted) {
    std::vector<int> levels;
    // A reward of 3 packs adds its level three times, so each pack gets its own window in the
    // chain.
    for (const RewardConfig& reward : rewards.rewardConfigList)
        if (IsCardPack(reward.itemId))
            for (int i = 0; i < reward.rewardCount; ++i) levels.push_back(GetCardPackLevelByItemId(reward.itemId));
    if (levels.empty()) {
        endCallback();
        return;
    }
    ShowOpenCardPackAlert(levels, showBlackBg, std::move(endCallback), {}, autoCheckDeckCompleted);
}

void CardMgr::ShowOpenCardPackAlert(const RewardConfig& reward, int showBlackBg) {
    // Opens a single pack whatever the reward's count.
    if (!IsCardPack(reward.itemId)) return;
    const int level = GetCardPackLevelByItemId(reward.itemId);
    UIMgr::Instance()->ShowAlert<OpenCardPackAlert>(
        GetOpenCardAlertPath(),
        Unowned([level](Ref<OpenCardPackAlert> window) { window->OpenOneCardPack(level, {}, {}, false, {}, false); }),
        {.openAnimation = 1, .showBlackBgType = showBlackBg});
}

void CardMgr::ShowOpenCardPackAlert(const std::vector<int>& packLevels, int showBlackBg, Callback<> endCallback,
                                    const std::string& title, bool autoCheckDeckCompleted) {
    UIMgr::Instance()->ShowAlert<OpenCardPackAlert>(
        GetOpenCardAlertPath(),
        Unowned([packLevels, endCallback, title, autoCheckDeckCompleted](Ref<OpenCardPackAlert> window) {
            window->OpenCardPacks(packLevels, title, endCallback, autoCheckDeckCompleted);
        }),
        // A caller waits on the end: a window that never opens ends the packs at once (they were granted already).
        {.openAnimation = 1, .showBlackBgType = showBlackBg, .loadFailed = Unowned([endCallback](const std::string&) {
                                                                 if (endCallback) endCallback();
                                                             })});
}

bool CardMgr::OpenCardPackInRewardBox(Ref<BaseAlert> window, const std::vector<int>& packLevels, Vec3 startPos,
                                      Callback<> endCallback, Callback<> hideFirstPack) {
    const Ref<OpenCardPackAlert> packs = window.As<OpenCardPackAlert>();
    // A window of another type is left untouched and neither callback runs, so the caller has to
    // carry on by itself.
    if (!packs) return false;
    // The empty close callback and the false leave the end to endCallback alone; decks are checked
    // here only if none was given.
    packs->OpenCardPackInRewardBox(packLevels, LanguageMgr::GetText("2004855"), startPos, std::move(endCallback), {},
                                   std::move(hideFirstPack), false);
    return true;
}
