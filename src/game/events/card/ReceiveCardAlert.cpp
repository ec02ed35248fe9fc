/*
 * Shows cards received from team mates, up to six a window. CardMgr::ShowReceiveCard opens the
 * window, moves the pending gifts into the album and only then calls Init with that batch. Init
 * fills the slots and starts the entrance, which turns the background button on at its end. A tap
 * then picks one of two exits, depending on whether the batch holds duplicates, and both end by
 * closing the window. A flag in CardMgr keeps a second window from opening meanwhile.
 */
#include "game/events/card/ReceiveCardAlert.h"

#include "engine/animation/Animator.h"
#include "engine/core/Lists.h"
#include "engine/tween/Tween.h"
#include "engine/ui/LayoutGroups.h"
#include "game/core/GameMgr.h"
#include "game/core/WaitForSecondsU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/CardItem.h"
#include "game/events/card/CardMgr.h"
#include "game/events/card/PlayerCardData.h"
#include "game/events/mission/MissionData.h"
#include "game/player/PlayerData.h"
#include "game/profile/UserAvatar.h"
#include "game/resources/ResU.h"
#include "game/social/TeamChatCells.h"
#include "game/ui/text/TextFitting.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/TapLine.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(ReceiveCardItem, REQUIRED(_cardItem), REQUIRED(_userAvatar), REQUIRED(_fromNameText), REQUIRED(_starRoot));
FIELDS(ReceiveCardAlert, REQUIRED(_bgBtn), REQUIRED(_titleText), REQUIRED(_tapAnimator).Clips("showtaptxt"),
       REQUIRED(_popRewardBoxTrans), REQUIRED(_hitTrans), FIELD(_receiveCardItems), FIELD(_cardTargetPosArray),
       REQUIRED(_layout), REQUIRED(_starPointTrans));

namespace {

// Season 1002 has its own star point; every other season id falls back to that of 1001.
std::string StarPointPath() {
    return CardMgr::Instance()->GetSeasonId() == 1002 ? "Assets/Res/Prefabs_remote/UI/Card/Season_1002/StarPoint"
                                                      : "Assets/Res/Prefabs_remote/UI/Card/Season_1001/StarPoint";
}

}

// --- One slot ---

void ReceiveCardItem::Init(int cardId, int headIconId, int headBorderId, const std::string& nameStr, bool isNew) {
    CardItem::Preload(cardId, nullptr);
    _isNew = isNew;
    _cardItem->InitCardInReceiveCardAlert(cardId, isNew);
    _userAvatar->Init(headIconId, headBorderId, 0, -99);
    _fromNameText->SetText(TeamText::NameOr(nameStr));
}

void ReceiveCardItem::SetScale(float scale) {
    node->SetLocalScale(scale);
    _starRoot->SetLocalScale(scale > 0 ? 1 / scale : 1);
}

// --- The window ---

void ReceiveCardAlert::OnEnable() {
    BaseAlert::OnEnable();
    _bgBtn->OnClick({this, &ReceiveCardAlert::OnClickBgBtn});
    const std::string point = StarPointPath();
    AddNeedUnloadPath(ResU::Instantiate(point, _starPointTrans));
}

void ReceiveCardAlert::OnDisable() {
    _bgBtn->onClick.Remove({this, &ReceiveCardAlert::OnClickBgBtn});
    BaseAlert::OnDisable();
}

// However the window goes, the next batch may open and the decks the gifts completed are announced.
void ReceiveCardAlert::OnDestroy() {
    BaseAlert::OnDestroy();
    CardMgr::Instance()->OnReceiveCardAlertClosed();
    CardMgr::Instance()->CheckCompleteDeckNotify();
}

void ReceiveCardAlert::Init(const std::vector<ReceiveCardData>& batch) {
    if (batch.empty()) return;
    AudioMgr::PlaySound("MainScene/Cards_Card_receive");
    // Until this is set, a tap just closes the window; from here on it plays a collect animation
    // first.
    _isClassified = true;
    for (const ReceiveCardData& gift : batch) {
        // Each id goes into the full list and into one of the two others. A single entry in the
        // old list is enough to choose the star animation on the tap.
        _cardIds.push_back(gift.CardId);
        (gift.IsNew ? _newCardIds : _oldCardIds).push_back(gift.CardId);
    }
    for (size_t i = 0; i < batch.size() && i < _receiveCardItems.size(); ++i) {
        const ReceiveCardData& gift = batch[i];
        const Ref<ReceiveCardItem> slot = _receiveCardItems[i];
        slot->node->SetActive(true);
        slot->Init(gift.CardId, gift.HeadId, gift.BorderId, gift.NameStr, gift.IsNew);
        // Hidden by scale until ShowAnim grows the cards one after another.
        slot->GetCardItem()->node->SetLocalScale(0);
    }
    const float rootScale = rootObj && rootObj->LocalScale().x > 0 ? rootObj->LocalScale().x : 1;
    // Extra shift for a scaled root: at 0.9 it is 600 - 540 = 60, at 1 it is 0. The slides in
    // CollectCardsAnim add the same offset, so they stay in step with this starting place. A
    // missing root or a scale of 0 or less counts as 1.
    _popRewardBoxOffset = 540 / rootScale - 540;
    const Vec2 at = _popRewardBoxTrans->AnchoredPosition();
    _popRewardBoxTrans->SetAnchoredPosition({at.x + _popRewardBoxOffset, at.y});
    StartRoutine(ShowAnim());
}

// One or two cards get large cells and a scale of 0.65; three or more get 336 by 550 and 0.52. The
// third column comes only at five, so four cards stand two by two.
void ReceiveCardAlert::InitCardsLayout() {
    const int count = int(std::min(_cardIds.size(), _receiveCardItems.size()));
    _layout->SetColumns(count >= 5 ? 3 : 2);
    _layout->SetCellSize(count < 3 ? Vec2(420, 687.5f) : Vec2(336, 550));
    for (int i = 0; i < count && i < int(_cardTargetPosArray.size()); ++i) {
        // Only the targets in use are switched on. ShowAnim reads their positions some frames
        // later, once the layout has had time to place them.
        _cardTargetPosArray[size_t(i)]->SetActive(true);
        _receiveCardItems[size_t(i)]->SetScale(count < 3 ? 0.65f : 0.52f);
    }
}

Routine ReceiveCardAlert::ShowAnim() {
    _bgBtn->SetInteractable(false);
    InitCardsLayout();
    _titleText->node->SetLocalScale(0);
    co_await WaitForSecondsU::GetWaitByFrameCount(2);
    Tween::Scale(_titleText->node, 1, 0.5833333f).SetEase(Ease::OutBack).SetTarget(node);
    co_await WaitForSecondsU::GetWaitByFrameCount(8);
    const int count = int(std::min({_cardIds.size(), _receiveCardItems.size(), _cardTargetPosArray.size()}));
    // Cards come one at a time: each grows past full size for 16 frames, then settles over 14
    // while the next one is already growing. Three cards take 48 frames, and the 25-frame wait
    // after the loop covers the last one settling.
    for (int i = 0; i < count; ++i) {
        const Ref<ReceiveCardItem> slot = _receiveCardItems[size_t(i)];
        const Ref<Node> face = slot->GetCardItem()->node;
        face->SetLocalScale(0);
        // The slots are not laid out themselves; each is put where its target stands.
        slot->node->SetPosition(_cardTargetPosArray[size_t(i)]->Position());
        Tween::Scale(face, 1.06f, 0.26666668f).SetTarget(node);
        co_await WaitForSecondsU::GetWaitByFrameCount(16);
        Tween::Scale(face, 1, 0.23333333f).SetTarget(node);
    }
    co_await WaitForSecondsU::GetWaitByFrameCount(25);
    TapLine::Show(*_tapAnimator);
    _bgBtn->SetInteractable(true);
    ActivityMgr::CheckMissionTips(int(Mission1Type::CollectCards));
    ActivityMgr::CheckMissionTips(int(Mission2Type::CollectCards));
}

void ReceiveCardAlert::OnClickBgBtn() {
    if (!_isClassified) return OnCloseBtn();
    // Never turned back on after this, since both exits close the window, so a second tap cannot
    // start a second collect.
    _bgBtn->SetInteractable(false);
    StartRoutine(_oldCardIds.empty() ? CollectNewCardsAnim() : CollectCardsAnim());
}

Routine ReceiveCardAlert::CollectNewCardsAnim() {
    Tween::Scale(_titleText->node, 1.1f, 0.11666667f).SetTarget(node);
    // The looping clip is stopped before the node is scaled by tween.
    _tapAnimator->SetEnabled(false);
    Tween::Scale(_tapAnimator->node, 1.1f, 0.11666667f).SetTarget(node);
    co_await WaitForSecondsU::GetWaitByFrameCount(7);
    Tween::Scale(_titleText->node, 0, 0.16666667f).SetTarget(node);
    Tween::Scale(_tapAnimator->node, 0, 0.11666667f).SetTarget(node);
    co_await WaitForSecondsU::GetWaitByFrameCount(5);
    for (size_t i = 0; i < _cardIds.size() && i < _receiveCardItems.size(); ++i)
        _receiveCardItems[i]->GetCardItem()->PlayDisappearAnim1(node->Parent());
    // Gives the cards time to leave before the window closes.
    co_await WaitForSecondsU::GetWaitByFrameCount(37);
    OnCloseBtn();
}

// The exit for a batch with at least one duplicate: the star box slides in, duplicates turn into
// stars, then any new cards leave, and the box slides out.
Routine ReceiveCardAlert::CollectCardsAnim() {
    Tween::Scale(_titleText->node, 1.1f, 0.11666667f).SetTarget(node);
    _tapAnimator->SetEnabled(false);
    Tween::Scale(_tapAnimator->node, 1.1f, 0.11666667f).SetTarget(node);
    _popRewardBoxTrans->SetActive(true);
    // Slides past the resting place and back: with an offset of 60 the box goes to -171, then
    // rests at -151.
    Tween::Sequence()
        .Append(Tween::AnchoredMoveX(_popRewardBoxTrans, _popRewardBoxOffset - 231, 0.2f))
        .Append(Tween::AnchoredMoveX(_popRewardBoxTrans, _popRewardBoxOffset - 211, 0.2f))
        .SetTarget(node);
    // Counts duplicates only, so their order numbers have no gaps: for new, old, old the two old
    // cards get 0 and 1.
    int k = 0;
    for (const Ref<ReceiveCardItem>& slot : _receiveCardItems)
        if (slot->node->ActiveSelf() && !slot->IsNew())
            StartRoutine(slot->GetCardItem()->PlayCardConvertToStarAnim(_popRewardBoxTrans, _hitTrans, k++));
    co_await WaitForSecondsU::GetWaitByFrameCount(7);
    Tween::Scale(_titleText->node, 0, 0.16666667f).SetTarget(node);
    Tween::Scale(_tapAnimator->node, 0, 0.11666667f).SetTarget(node);
    // Grows by 6 frames for each duplicate: two wait 43 frames, six wait 67. New cards leave only
    // after this.
    co_await WaitForSecondsU::GetWaitByFrameCount(6 * int(_oldCardIds.size()) + 31);
    for (const Ref<ReceiveCardItem>& slot : _receiveCardItems)
        if (slot->node->ActiveSelf() && slot->IsNew()) slot->GetCardItem()->PlayDisappearAnim2(node->Parent());
    co_await WaitForSecondsU::GetWaitByFrameCount(30);
    Tween::Sequence()
        .Append(Tween::AnchoredMoveX(_popRewardBoxTrans, _popRewardBoxOffset - 231, 0.11666667f))
        .Append(Tween::AnchoredMoveX(_popRewardBoxTrans, _popRewardBoxOffset, 0.18333334f))
        .SetTarget(node);
    // The slide out takes 7 + 11 = 18 frames, so the box is gone before the window closes.
    co_await WaitForSecondsU::GetWaitByFrameCount(24);
    OnCloseBtn();
}

// --- Opening it from home ---

void CardMgr::ShowReceiveCard() {
    if (_isShowReceiveCard || GameMgr::isSceneLoading) return;
    if (UIMgr::Instance()->HoldsKey(kReceiveCardAlertKey)) return;
    // Runs before the count is taken, so dropped gifts do not take up places in the batch.
    PruneInvalidPeriodReceiveCards();
    const PlayerCardData& record = PlayerData::GetPlayerCardData();
    if (record.ReceiveCardDatas.empty()) return;
    // With eight gifts pending, six go into this window and two stay in the list for a later call.
    const int count = std::min(int(record.ReceiveCardDatas.size()), 6);
    // Set before the window is asked for, because it may arrive later and another call in between
    // must return at the first guard. The paths in the handler that show nothing clear it again,
    // or no later batch could open.
    _isShowReceiveCard = true;
    const auto opened = [count](Ref<BaseAlert> window) {
        CardMgr& cards = *CardMgr::Instance();
        const Ref<ReceiveCardAlert> receive = window.As<ReceiveCardAlert>();
        if (!receive) {
            cards._isShowReceiveCard = false;
            return;
        }
        // The gifts join the album and leave the pending list in this frame's save, before anything shows.
        const std::vector<ReceiveCardData> batch = cards.ApplyPendingReceiveCards(count);
        if (batch.empty()) {
            UIMgr::Instance()->CloseAlert(kReceiveCardAlertKey);
            cards._isShowReceiveCard = false;
            return;
        }
        receive->Init(batch);
    };
    UIMgr::Instance()->ShowAlert(kReceiveCardAlertKey, Unowned(opened),
                                 {.showBlackBgType = 1, .loadFailed = Unowned([](const std::string& path) {
                                                            // A failed load is passed to CardMgr, which owns the
                                                            // flag set above.
                                                            CardMgr::Instance()->OnReceiveCardShowLoadFailed(path);
                                                        })});
}
