// The bodies of `MergeBoardWindow`; a board's window includes this in its own source and instantiates it there,
// `template class MergeBoardWindow<ItsWindow>;`.
#pragma once

#include "engine/tween/Tween.h"
#include "game/ads/ADMgr.h"
#include "game/core/EventMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/nodes/ObjectPool.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/merge/MergeBoardWindow.h"
#include "game/events/merge/MergeU.h"
#include "game/events/merge/gen1/MergeHelpAlert.h"
#include "game/events/merge/gen1/MergeStartAlert.h"
#include "game/events/merge/gen1/MergeView.h"
#include "game/home/MainScene.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/windows/UIMgr.h"

#include <string>
#include <utility>

// --- Bubbles: their tip offers to pop one, buy it free or watch an advert for it. ---

template <class Window>
void MergeBoardWindow<Window>::ShowGetTip(int grid) {
    Window& window = self();
    const auto* row = window.ItemRow(window.Board().At(grid).token.id);
    // The tip moves to this cell: a bubble it stood over before runs on.
    if (Window::kRow.bubbleWaitsAtTip) {
        // Guarded twice: -1 means no tip is open and is no cell to look up, and tapping the bubble
        // whose tip already stands leaves its mark alone.
        if (mergeItem_qiPao >= 0 && mergeItem_qiPao != grid) window.CellAt(mergeItem_qiPao)->isShowTip = false;
        window.CellAt(grid)->isShowTip = true;
    }
    mergeItem_qiPao = grid;
    // An item without a row keeps the price already in `costNum`: 20 at first, later that of the
    // last item that had one.
    if (row) costNum = row->Cost;
    txtDiamondNum->SetTextStr(NumberU::GetHumenReadStr(costNum));
    // This gives three states. An item whose row has `AD` 1 shows the lit button with an advert
    // loaded and the grey one without; any other item shows neither. `RefreshBubbleAd` later reads
    // the grey button as the sign that an advert is wanted.
    const bool advert = row && row->AD == 1;
    const Ref<ADMgr> ads = ADMgr::Instance();
    const bool loaded = advert && ads && ads->IsRewardAdLoaded();
    getTip_adBtn->SetActive(loaded);
    getTip_adBtnGray->SetActive(advert && !loaded);
    getTip->SetActive(true);
    PlaceBubbleTip(grid);
    AudioMgr::PlaySound("MainScene/Bubble_Unfold");
}

template <class Window>
void MergeBoardWindow<Window>::PlaceBubbleTip(int grid) {
    // A leaning tip's arrow keeps this far from the tip's end, clear of its rounded corner.
    constexpr float kArrowFromEnd = 80;
    const Ref<Node> cell = self().CellAt(grid)->node;
    // How far the arrow may stand from the tip's middle: with a tip 400 wide, 200 - 80 = 120 to
    // either side.
    const float reach = getTip->Size().x / 2 - kArrowFromEnd;
    const DirectionType direction = MergeU::BubbleTipDirection(cell->LocalPosition().x);
    // The arrow goes to the left end for `LeftUp`, to the right end for `RightUp` and to the
    // middle otherwise. The tip is moved by the opposite amount below, so the arrow stays over the
    // cell while the body shifts.
    const float arrowX = direction == DirectionType::LeftUp ? -reach : direction == DirectionType::RightUp ? reach : 0;
    getTipArrow->SetLocalX(arrowX);
    // The arrow's lower edge, measured from the tip's origin: an arrow at y -60 and 40 high points
    // at -80.
    const float arrowPoint = getTipArrow->LocalPosition().y - getTipArrow->Size().y / 2;
    // In the tip's own units.
    getTip->SetPosition(cell->Position());
    // Starting from the cell's middle, the tip rises until the arrow's point is at the row's
    // height. With the point at -80 and `bubbleTipAbove` at 90 it moves up 170, and 170 - 80
    // leaves the point 90 above the cell.
    getTip->SetLocalPosition(getTip->LocalPosition() + Vec3(-arrowX, Window::kRow.bubbleTipAbove - arrowPoint, 0));
}

template <class Window>
void MergeBoardWindow<Window>::RefreshBubbleAd() {
    // A hidden grey button means that the item offers no advert or that its button is already lit;
    // both are left as they are. A lit button is thus not turned grey again here, and the tap
    // checks for an advert itself.
    if (IsDestroyed() || mergeItem_qiPao < 0 || !getTip->ActiveSelf() || !getTip_adBtnGray->ActiveSelf()) return;
    const Ref<ADMgr> ads = ADMgr::Instance();
    const bool loaded = ads && ads->IsRewardAdLoaded();
    getTip_adBtn->SetActive(loaded);
    getTip_adBtnGray->SetActive(!loaded);
}

template <class Window>
void MergeBoardWindow<Window>::OnClickCloseGetTip() {
    // The mark has to be lifted before the index is reset, since the index is what finds the cell.
    // With no tip open the call does no more than hide the tip node.
    if (Window::kRow.bubbleWaitsAtTip)
        if (mergeItem_qiPao >= 0) self().CellAt(mergeItem_qiPao)->isShowTip = false;
    mergeItem_qiPao = -1;
    getTip->SetActive(false);
}

// The item is freed or left in the record first; the cell shows it, then the tip closes.
template <class Window>
void MergeBoardWindow<Window>::BubbleGone(int grid, MergeBubbleGone how) {
    Window& window = self();
    window.Redraw(grid);
    if (const auto visual = window.CellAt(grid)->mergeIcon) visual->PopBubble();
    if constexpr (requires { window.OnBubbleGone(grid, how); }) window.OnBubbleGone(grid, how);
    // A bubble that runs out elsewhere leaves the player's tip alone: with the tip on cell 5, cell
    // 9 running out changes nothing there. The other three outcomes close whatever tip is open.
    if (how != MergeBubbleGone::RanOut || grid == mergeItem_qiPao) OnClickCloseGetTip();
}

// The needle and the coins each ask first, in the bubble's window.
template <class Window>
void MergeBoardWindow<Window>::OpenBubbleWindow(int mode) {
    Window& window = self();
    const int grid = mergeItem_qiPao;
    // The tip can outlast its bubble, so the board is asked again; a tip with nothing under it
    // just closes.
    if (grid < 0 || !window.Board().InBubble(grid)) return OnClickCloseGetTip();
    const int id = window.Board().At(grid).token.id;
    const auto* row = window.ItemRow(id);
    MergeWindowView::Bubble bubble{.atlas = window.AtlasName(),
                                   .id = id,
                                   .icon = row && Window::kRow.picturesByIcon ? row->Icon : "",
                                   .cost = row ? row->Cost : costNum};
    bubble.boardAlert = Window::kRow.boardAlert;
    bubble.preLoad = &Window::PreLoad;
    bubble.reopenAnimation = Window::kRow.reopenAnimation;
    // The callbacks keep `grid` by value rather than reading `mergeItem_qiPao`, which changes when
    // the tip closes or moves while the window is open.
    bubble.held = {this, [this, grid](bool held) { self().CellAt(grid)->isShowTip = held; }};
    bubble.popped = {this, [this, grid] {
                         // The bubble may have gone between the window's opening and this answer;
                         // ending it a second time would touch whatever the cell holds now.
                         if (!self().Board().InBubble(grid)) return;
                         // Reported before the rules change the cell, so that the id is the one
                         // the bubble held.
                         EventMgr::RuvEvent2(std::string(Window::kRow.tracker), "BubblePop",
                                             std::to_string(self().Board().At(grid).token.id));
                         self().BubbleRules().EndBubble(grid);
                         AudioMgr::PlaySound("MainScene/Bubbles_Fragmentation");
                         BubbleGone(grid, MergeBubbleGone::Popped);
                     }};
    // The window spends the coins; the freed item is saved in the same frame.
    bubble.bought = {this, [this, grid] {
                         if (!self().Board().InBubble(grid)) return;
                         EventMgr::RuvEvent2(std::string(Window::kRow.tracker), "BubbleBuy",
                                             std::to_string(self().Board().At(grid).token.id));
                         self().BubbleRules().FreeBubble(grid);
                         ObserverMgr::notifyObserver(std::string(Window::kRow.boughtNotice));
                         AudioMgr::PlaySound("MainScene/Bubbles_Fragmentation");
                         BubbleGone(grid, MergeBubbleGone::Bought);
                     }};
    // The view arrives through a callback, so the lambda takes `bubble` by copy and does not
    // depend on this function's locals.
    UIMgr::Instance()->ShowAlert<MergeWindowView>(
        Window::kRow.bubbleAlert(),
        Unowned([mode, bubble](Ref<MergeWindowView> view) { view->OpenGetPaoView(mode, bubble); }),
        {.openAnimation = 1, .showBlackBgType = 1});
}

template <class Window>
void MergeBoardWindow<Window>::OnClickGetTip_Zhen() {
    OpenBubbleWindow(1);
}

template <class Window>
void MergeBoardWindow<Window>::OnClickGetTip_Buy() {
    OpenBubbleWindow(2);
}

// The cell is marked at the tap, so that the bubble cannot run out while the advert is on its way.
template <class Window>
void MergeBoardWindow<Window>::OnClickGetTip_AD() {
    const Ref<ADMgr> ads = ADMgr::Instance();
    const int grid = mergeItem_qiPao;
    // The button shows what was true when it was last refreshed, so the advert and the bubble are
    // both checked again at the tap.
    if (!ads || !ads->IsRewardAdLoaded() || grid < 0 || !self().Board().InBubble(grid)) return;
    self().CellAt(grid)->isShowAD = true;
    // Kept apart from `mergeItem_qiPao`, because the tip may close or move to another cell before
    // the advert answers.
    adCell = grid;
    ADMgr::FadeMusicThenShow(*this, 0.2f, {this, [this] {
                                               // The bubble is freed on the board, which stays until the advert has
                                               // answered; the music comes back whatever became of it. One that cannot
                                               // show leaves the sounds playing.
                                               const Ref<ADMgr> adverts = ADMgr::Instance();
                                               // Two callbacks: the first brings the music back
                                               // whatever the result, and the second settles the
                                               // bubble by it.
                                               const AdvertAnswer ended{*this,
                                                                        Unowned([](bool) { AudioMgr::FadeInMusic(0); }),
                                                                        {this, &MergeBoardWindow::OnLookAdEnd2}};
                                               const bool shows = adverts && adverts->CanShowVideoAd();
                                               if (shows) AudioMgr::StopAllSound();
                                               // Once the advert is accepted, `ended` gives the
                                               // answer. A refusal falls through to the lines
                                               // below, which must answer in its place, or the cell
                                               // would stay marked and its bubble would go on
                                               // waiting.
                                               if (shows && adverts->ShowVideoAd(ended, -1)) return;
                                               AudioMgr::FadeInMusic(0);
                                               OnLookAdEnd2(false);
                                           }});
}

template <class Window>
void MergeBoardWindow<Window>::OnLookAdEnd2(bool isSuccess) {
    // Taking the cell and clearing it in one step means that a repeated answer finds -1 and cannot
    // free a bubble twice.
    const int grid = std::exchange(adCell, -1);
    if (grid < 0) return;
    Window& window = self();
    // Lifted before the result is looked at, so that an unwatched advert also lets the bubble's
    // count-down go on.
    window.CellAt(grid)->isShowAD = false;
    if (!isSuccess || !window.Board().InBubble(grid)) return;
    EventMgr::RuvEvent2(std::string(Window::kRow.tracker), "BubbleAd",
                        std::to_string(window.Board().At(grid).token.id));
    window.BubbleRules().FreeBubble(grid);
    BubbleGone(grid, MergeBubbleGone::Advert);
}

template <class Window>
void MergeBoardWindow<Window>::OnBubbleRanOut(int grid) {
    Window& window = self();
    if (grid < 0 || !window.Board().InBubble(grid)) return;
    window.BubbleRules().EndBubble(grid);
    AudioMgr::PlaySound("MainScene/Bubbles_Fragmentation");
    BubbleGone(grid, MergeBubbleGone::RanOut);
}

// --- Effects and the boxes' advert. ---

template <class Window>
Template MergeBoardWindow<Window>::LoadBoardEffect(std::string_view name) {
    const std::string path =
        "Assets/Res/Prefabs_remote/UI/" + MergeU::GetMergeFolderName(Window::kRow.type) + "/" + std::string(name);
    Template effect = ResU::LoadAsset<Template>(path);
    // Only a path that did load is registered for unloading with the window.
    if (effect) AddNeedUnloadPath(path);
    return effect;
}

template <class Window>
void MergeBoardWindow<Window>::SettleEveryTween(std::string_view dropped) {
    // This must come first: completing everything would otherwise run the completions of these
    // tweens too. An empty id drops none.
    if (!dropped.empty()) Tween::KillAll(dropped);
    Tween::CompleteEverything(true);
    // Ends whatever completing left alive, including a tween that a completion has just started.
    Tween::KillEverything();
}

template <class Window>
void MergeBoardWindow<Window>::PlayPooled(const Ref<ObjectPool>& pool, Vec3 at, float seconds) {
    if (!pool || !pool->objectTemplate) return;
    const Ref<Node> effect = pool->ApplyObject(true);
    if (!effect) return;
    effect->SetPosition(at);
    // The callback is bound to the pool and holds both the pool and the effect, so the return does
    // not lean on the caller's references.
    DelayedCall(seconds, {pool, [pool, effect] { pool->ReturnObject(effect); }});
}

template <class Window>
void MergeBoardWindow<Window>::ShowBoxesAdvert(void (*watched)(bool)) {
    // The lambda holds a plain function pointer and nothing of the window, hence `Unowned`. The
    // click is reported before any check, so a tap that brings no advert is counted too.
    ADMgr::FadeMusicThenShow(*this, 0.2f, Unowned([watched] {
        EventMgr::RuvEvent2(std::string(Window::kRow.tracker), "K6", "Ads_Click");
        // An advert that cannot show now (another is in front) ends at once unwatched: the board keeps
        // its sounds, and its music comes back.
        const Ref<ADMgr> ads = ADMgr::Instance();
        if (!ads || ads->IsAnotherAdvertInFront()) return watched(false);
        AudioMgr::StopAllSound();
        // A refused advert is answered here at once, so `watched` must be ready for false before
        // anything has played.
        if (!ads->ShowVideoAd(Unowned([watched](bool earned) { watched(earned); }), -1)) watched(false);
    }));
}

template <class Window>
void MergeBoardWindow<Window>::PopAdvertTip(const Ref<Node>& tip) {
    isShowAdTip = true;
    ++adTipShowCount;
    openAdDur = 0;
    tip->SetActive(true);
    // A shrink still running from the last showing would pull against the new growth.
    // `SetTarget(tip)` on both tweens is what lets this call find them.
    Tween::KillAll(tip);
    tip->SetLocalScale(Vec3(0));
    Tween::Scale(tip, 1, 0.2f).SetEase(Ease::OutBack).SetTarget(tip);
    // Counted from the pop: the tip grows for 0.2 s, stands until 3 s and shrinks by 3.15 s. It
    // ends at scale 0 but stays active.
    DelayedCall(3, {this, [this, tip] {
                        isShowAdTip = false;
                        Tween::KillAll(tip);
                        Tween::Scale(tip, 0, 0.15f).SetTarget(tip);
                    }});
}

// --- How to play: the help window over the hidden board, and the board back when it closes. ---

template <class Window>
void MergeBoardWindow<Window>::OnClickHelp() {
    Window& window = self();
    if (!window.IsPlayable()) return;
    if (const Ref<MainScene> home = MainScene::Instance()) home->ShowMainUI(true, false);
    if (bgObj) bgObj->SetActive(false);
    if constexpr (requires { window.OnHiddenForHelp(); }) window.OnHiddenForHelp();
    // The hidden root is also the state `RefreshView` goes by: it brings the board back only while
    // the root is inactive.
    if (rootObj) rootObj->SetActive(false);
    MergeHelpAlert::PreLoad();
    // A failed load must lead to `RefreshView` as well; with no help window to close, the board
    // would otherwise stay hidden.
    UIMgr::Instance()->ShowAlert<MergeHelpAlert>(
        Window::kRow.helpAlert(),
        {this, [this](Ref<MergeHelpAlert> help) { help->ShowNormal({this, &MergeBoardWindow::RefreshView}); }},
        {.openAnimation = 1, .showBlackBgType = kNoMask, .loadFailed = {this, [this](const std::string&) {
                                                                            RefreshView();
                                                                        }}});
}

template <class Window>
void MergeBoardWindow<Window>::RefreshView() {
    // A second call finds the root active and does nothing, so home's interface and the
    // `OnShownAgain` hook are not run twice for one return.
    if (IsDestroyed() || !rootObj || rootObj->ActiveSelf()) return;
    if (const Ref<MainScene> home = MainScene::Instance()) home->ShowMainUI(false, false);
    if (bgObj) bgObj->SetActive(true);
    rootObj->SetActive(true);
    if constexpr (requires { self().OnShownAgain(); }) self().OnShownAgain();
}

// --- Closing. ---

template <class Window>
void MergeBoardWindow<Window>::OnClickClose() {
    if (!canClose) return;
    // The question is asked only when both hold: an ended board with 2 boxes left asks, while one
    // with 0 boxes, or a running event with 2, closes directly.
    if (!isFinished || self().BoxesLeft() < 1) return OnCloseBtn();
    UIMgr::Instance()->ShowAlert<MergeQuitTipsAlert>(
        Window::kRow.quitAlert(),
        {this, [this](Ref<MergeQuitTipsAlert> tips) { tips->SetQuitCallback({this, &MergeBoardWindow::OnCloseBtn}); }});
}

template <class Window>
void MergeBoardWindow<Window>::OnEscape() {
    if (mask->ActiveSelf() || isInGuide || !canClose) return;
    if constexpr (requires { self().showingHeadBorder; })
        if (self().showingHeadBorder) return;
    OnClickClose();
}

template <class Window>
void MergeBoardWindow<Window>::OnCloseBtn() {
    // Checked again because the quit window can call this later, when the board may already have
    // closed; a second pass would settle the event twice.
    if (IsDestroyed() || IsClosed() || !canClose) return;
    Window& window = self();
    if (!isFinished) isNextAutoPop = true;
    if constexpr (requires { window.StopHandHints(); }) window.StopHandHints();
    Window::kRow.setRedPoint(false);
    if (const Ref<MainScene> home = MainScene::Instance()) home->ShowMainUI(true, false);
    OnCloseBtn_RemoveBlackBg();
    // A big reward's window opens over home, and the board comes back when it closes.
    if (window.ClaimingReward()) return;
    ObserverMgr::notifyObserver("Coin_ShowChange");
    PlayerData::SaveCoinAndItem();
    if (isFinished) {
        // The event's end and its leftovers, in this frame: what is paid is saved with the emptied board.
        Window::kRow.checkActivity(true);
        // Copied to a local so that the callback needs nothing of the window. The order is
        // pre-rewards, then box rewards, and home is told to go on with its own alerts only if the
        // box rewards report that nothing was shown.
        const auto boxRewards = Window::kRow.showPreBoxRewards;
        Window::kRow.showPreRewards(Unowned([boxRewards] {
            if (!boxRewards()) ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
        }));
    }
    // After `checkActivity`, so that for an ended event the state written is the one left once it
    // has been settled.
    if constexpr (requires { window.Data().SaveData(); }) window.Data().SaveData();
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", int(Window::kRow.type));
}
