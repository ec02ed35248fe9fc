// The bubbles of the box boards and the new level's page. A bubble holds a copy of a merged item for five minutes:
// bought for coins or an advert it frees the item, broken or run out it leaves the first coin. Its tip offers the
// three ways; its window asks once more before breaking, or takes the coins.
#include "engine/animation/Animator.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "game/ads/ADMgr.h"
#include "game/config/MergeTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/EventMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/merge/MergeU.h"
#include "game/events/merge/gen1/MergeGuideAlert.h"
#include "game/events/merge/gen1/MergeTopScene.h"
#include "game/events/merge/gen1/MergeView.h"
#include "game/home/MainScene.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/shop/CoinStoreAlert.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/windows/TapLine.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(MergeNewItem, REQUIRED(newIcon), REQUIRED(txtNewPageTile), REQUIRED(txtNewPageTile2),
       REQUIRED(txtNewPageContinue), REQUIRED(aniPos), REQUIRED(newPageEff), REQUIRED(tapToContinue),
       REQUIRED(tapToContinueAnimator).Clips("showtaptxt"), HANDLER(OnClickNewPage));
FIELDS(MergeWindowView, REQUIRED(txtPaoInfo), REQUIRED(imgPaoIcon), REQUIRED(txtPaoBreakBtn), REQUIRED(txtPaoReturnBtn),
       REQUIRED(txtPaoBuyBtn), REQUIRED(txtPaoBuyCost), HANDLER(OnClickGetPao_break), HANDLER(OnClickGetPao_buy));

namespace {

constexpr float kFrame = 1.0f / 60;

// The title of a new level's page: the item's name in the board's theme.
std::string PageTitleId(const BoxBoardKind& kind, ActivityTheme theme, int level) {
    using enum ActivityTheme;
    if (kind.generation == 2) {
        if (theme == Christmas)
            return level < 7    ? std::to_string(2018041 + level)
                   : level == 7 ? "2018142"
                                : std::to_string(2018040 + level);
        if (theme == SummerCamp) return std::to_string(2018163 + level);
        if (theme == Anniversary) return std::to_string(2018147 + level);
        return std::to_string(2018113 + level);
    }
    switch (theme) {
    case Halloween: return std::to_string(2018063 + level);
    case ThanksgivingDay: return std::to_string(2018074 + level);
    case Christmas: return std::to_string(2018041 + level);
    case ValentineDay: return std::to_string(2018097 + level);
    case Easter: return std::to_string(2018131 + level);
    default: return std::to_string(2018052 + level);
    }
}

}

// --- The bubble's tip. ---

void MergeBoxBoard::ShowGetTip(int grid) {
    mergeItem_qiPao = grid;
    const MergeItemVo* row = RowOf(grid);
    if (row) costNum = row->Gold;
    txtDiamondNum->SetTextStr(NumberU::GetHumenReadStr(costNum));
    const bool advert = row && row->IFAds == 1;
    const Ref<ADMgr> ads = ADMgr::Instance();
    const bool loaded = advert && ads && ads->IsRewardAdLoaded();
    getTip_adBtn->SetActive(loaded);
    getTip_adBtnGray->SetActive(advert && !loaded);
    getTip->Init(TipDirectionOver(grid));
    PlaceTipOver(*getTip, grid);
    getTip->Show(CellAt(grid)->node);
    AudioMgr::PlaySound("MainScene/Bubble_Unfold");
}

void MergeBoxBoard::OnClickCloseGetTip() {
    mergeItem_qiPao = -1;
    if (getTip->isOnShow) getTip->Hide(false);
    RefreshAdBtn();
}

void MergeBoxBoard::OnClickGetTip_Zhen() {
    if (mergeItem_qiPao < 0) return;
    const int grid = mergeItem_qiPao;
    const Ref<MergeBoxBoard> self(this);
    UIMgr::Instance()->ShowAlert<MergeWindowView>(kind->windowKey(), {this, [self, grid](Ref<MergeWindowView> window) {
                                                                          window->OpenGetPaoView(1, self, grid);
                                                                      }});
}

void MergeBoxBoard::OnClickGetTip_Buy() {
    if (mergeItem_qiPao < 0) return;
    const int grid = mergeItem_qiPao;
    const Ref<MergeBoxBoard> self(this);
    UIMgr::Instance()->ShowAlert<MergeWindowView>(kind->windowKey(), {this, [self, grid](Ref<MergeWindowView> window) {
                                                                          window->OpenGetPaoView(2, self, grid);
                                                                      }});
}

// The cell is held at the tap, so that its bubble cannot run out while the advert is being fetched. The advert
// frees the bubble it was asked for, even when its tip was closed in the moment before the advert came up.
void MergeBoxBoard::OnClickGetTip_AD() {
    const Ref<ADMgr> ads = ADMgr::Instance();
    const int grid = mergeItem_qiPao;
    if (grid < 0 || adCell >= 0 || !ads || !ads->IsRewardAdLoaded() || !board->InBubble(grid)) return;
    CellAt(grid)->isShowAD = true;
    adCell = grid;
    ADMgr::FadeMusicThenShow(*this, 0.2f, {this, [this] {
                                               // The bubble is freed on the board, which stays until the advert has
                                               // answered; the music comes back whatever became of it. One that cannot
                                               // show leaves the sounds playing.
                                               const Ref<ADMgr> ads = ADMgr::Instance();
                                               const AdvertAnswer ended{*this,
                                                                        Unowned([](bool) { AudioMgr::FadeInMusic(0); }),
                                                                        {this, &MergeBoxBoard::OnLookAdEnd2}};
                                               const bool shows = ads && ads->CanShowVideoAd();
                                               if (shows) AudioMgr::StopAllSound();
                                               if (shows && ads->ShowVideoAd(ended)) return;
                                               AudioMgr::FadeInMusic(0);
                                               OnLookAdEnd2(false);
                                           }});
}

void MergeBoxBoard::OnLookAdEnd2(bool success) {
    const int grid = std::exchange(adCell, -1);
    if (grid < 0) return;
    CellAt(grid)->isShowAD = false;
    if (!success || !board->InBubble(grid)) return;
    AudioMgr::StopAllSound();
    OnBubbleBought(grid, true);
    if (mergeItem_qiPao == grid || mergeItem_qiPao < 0) OnClickCloseGetTip();
}

// --- How a bubble ends. ---

void MergeBoxBoard::OnBubbleRanOut(int grid) {
    EventMgr::RuvEvent2(kind->analytics, "K2", Format("Disappear_{0}", board->At(grid).token.id));
    board->EndBubble(grid);
    Redraw(grid);
    if (const Ref<MergeIcon> visual = CellAt(grid)->mergeIcon) visual->PopBubble();
    SaveItem();
    if (mergeItem_qiPao == grid) OnClickCloseGetTip();
    AudioMgr::PlaySound("MainScene/Bubbles_Fragmentation");
}

void MergeBoxBoard::OnBubbleBroken(int grid) {
    EventMgr::RuvEvent2(kind->analytics, "K2", Format("Pin_{0}", board->At(grid).token.id));
    CellAt(grid)->isShowTip = false;
    CellAt(grid)->isShowAD = false;
    board->EndBubble(grid);
    Redraw(grid);
    if (const Ref<MergeIcon> visual = CellAt(grid)->mergeIcon) visual->PopBubble();
    SaveItem();
    AudioMgr::PlaySound("MainScene/Bubbles_Fragmentation");
}

void MergeBoxBoard::OnBubbleBought(int grid, bool byAdvert) {
    EventMgr::RuvEvent2(kind->analytics, "K2", Format(byAdvert ? "Ad_{0}" : "Buy_{0}", board->At(grid).token.id));
    CellAt(grid)->isShowTip = false;
    CellAt(grid)->isShowAD = false;
    board->FreeBubble(grid);
    Redraw(grid);
    if (const Ref<MergeIcon> visual = CellAt(grid)->mergeIcon) visual->PopBubble();
    SaveItem();
    AudioMgr::PlaySound("MainScene/Bubbles_Fragmentation");
}

// --- The bubble's window. ---

void MergeWindowView::OpenGetPaoView(int num, Ref<MergeBoxBoard> owner, int at) {
    board = owner;
    grid = at;
    if (!board || grid < 0 || !board->board->InBubble(grid)) return BaseAlert::OnCloseBtn();
    const MergeItemVo* row = board->RowOf(grid);
    if (row) costNum = row->Gold;
    board->CellAt(grid)->isShowTip = true;
    Show(num, board->AtlasName(), std::to_string(row ? row->Id : 0));
}

void MergeWindowView::OpenGetPaoView(int num, Bubble bubble) {
    other = std::move(bubble);
    costNum = other.cost;
    if (other.held) other.held(true);
    Show(num, other.atlas, other.icon.empty() ? std::to_string(other.id) : other.icon);
}

void MergeWindowView::Show(int num, const std::string& atlas, const std::string& icon) {
    AddNeedUnloadPath(ResU::LoadSpriteFromAtlas(imgPaoIcon, atlas, icon));
    const bool breaking = num == 1;
    txtPaoInfo->SetTextId(breaking ? "2018012" : "2018014");
    txtPaoBreakBtn->SetActive(breaking);
    txtPaoReturnBtn->SetActive(breaking);
    txtPaoBuyBtn->SetActive(!breaking);
    txtPaoBuyCost->SetTextStr(NumberU::GetHumenReadStr(costNum));
}

// The bubble is no longer held by this window.
void MergeWindowView::Release() {
    if (board && grid >= 0) board->CellAt(grid)->isShowTip = false;
    if (const Callback<bool> held = std::exchange(other.held, {})) held(false);
}

void MergeWindowView::OnClickGetPao_break() {
    if (IsClosed()) return;
    if (board && grid >= 0) {
        board->OnBubbleBroken(grid);
        board->OnClickCloseGetTip();
    }
    Release();
    if (const Callback<> popped = std::exchange(other.popped, {})) popped();
    BaseAlert::OnCloseBtn();
}

// With the coins, the bubble is bought: the coins and the freed item are saved together. Without, the coin shop.
void MergeWindowView::OnClickGetPao_buy() {
    if (IsClosed()) return;
    if (PlayerData::GoldCoin() >= costNum) {
        PlayerData::SetGoldCoin(PlayerData::GoldCoin() - costNum);
        EventMgr::RuvEvent2("Coin_Spend1", "K8", std::to_string(costNum));
        if (board && grid >= 0) {
            board->OnBubbleBought(grid, false);
            board->OnClickCloseGetTip();
        }
        Release();
        if (const Callback<> bought = std::exchange(other.bought, {})) bought();
        BaseAlert::OnCloseBtn();
        return;
    }
    Release();
    BaseAlert::OnCloseBtn();
    if (board) return MergeBoxBoard::ShopForCoins(*board->kind);
    if (other.boardAlert) return ShopForCoinsAndBack(true, other.boardAlert(), other.preLoad, other.reopenAnimation);
    UIMgr::Instance()->ShowAlert(CoinStoreAlert::kKey, {.openAnimation = 0, .showBlackBgType = kOwnMask});
}

// Too few coins for a bubble: the coin shop takes the board's place, and the board comes back when the shop
// closes, its bubble as it was.
void MergeBoxBoard::ShopForCoins(const BoxBoardKind& kind) {
    MergeWindowView::ShopForCoinsAndBack(kind.generation == 1, kind.key(),
                                         kind.generation == 2 ? &Merge2View::PreLoad : &MergeView::PreLoad, 1);
}

void MergeWindowView::ShopForCoinsAndBack(bool homeFirst, std::string boardKey, void (*preLoad)(ResQueue*),
                                          int reopenAnimation) {
    const auto showHome = [] {
        if (const Ref<MainScene> home = MainScene::Instance()) home->ShowMainUI(true, false);
    };
    if (homeFirst) showHome();
    UIMgr::Instance()->CloseAllAlert();
    if (!homeFirst) showHome();
    const ResQueuePtr queue = ResQueueU::GetQueue();
    CoinStoreAlert::PreLoad(*queue);
    UIMgr::Instance()->ShowAlert<CoinStoreAlert>(
        CoinStoreAlert::kKey,
        Unowned([boardKey = std::move(boardKey), preLoad, reopenAnimation](Ref<CoinStoreAlert> shop) {
            shop->SetCoinLink(true);
            shop->AddCloseCallback(Unowned([boardKey, preLoad, reopenAnimation] {
                const ResQueuePtr again = ResQueueU::GetQueue();
                if (preLoad) preLoad(again.get());
                UIMgr::Instance()->ShowAlert(
                    boardKey, {.openAnimation = reopenAnimation, .showBlackBgType = kAdoptedMask, .queue = again});
            }));
        }),
        {.openAnimation = 0, .showBlackBgType = kOwnMask, .queue = queue});
}

void MergeWindowView::OnCloseBtn() {
    Release();
    BaseAlert::OnCloseBtn();
}

// --- The new level. ---

// Reaching the top level grants the big reward and marks it taken in the same frame as the merge that reached it;
// the page and the chest only show it afterwards, so leaving meanwhile loses nothing.
void MergeBoxBoard::OnNewLevel(int level) {
    const MergeGen::Fields& f = *kind->fields;
    ActivityData& data = Data();
    itemIsMoving = true;
    itemCanChange = false;
    canClose = false;
    data.*f.showLevel = level;
    if (level >= kind->maxLevel && !(data.*f.bigReward)) {
        data.*f.bigReward = true;
        // Reached on the account's other device too, whose copy brought what it paid: nothing more here.
        if (!PlayerData::IsRunPaid(kind->type, MergeU::kTopItemPart)) {
            RewardU::PickReward(bigRewardCfgSet);
            MergeU::NotePaidOnce(kind->type, bigRewardCfgSet, MergeU::kTopItemPart);
            const int coins = RewardU::PeekReward_TotalCoin(bigRewardCfgSet);
            if (coins > 0) EventMgr::RuvEvent("Coin_Acquire", "K3", Format("{0}_{1}", int(kind->type), coins));
        }
        EventMgr::RuvEvent2(kind->analytics, "K5", "Big_Reward");
        bigRewardPending = true;
    }
    data.SaveData();
    if (GuideRunning() && guideView) guideView->FinishSecondGuide();
    hand->SetActive(false);
    Tween::KillAll(hand);
    OpenNewPage(0);
}

void MergeBoxBoard::OpenNewPage(float delay) { StartRoutine(ShowNewPage(delay)); }

Routine MergeBoxBoard::ShowNewPage(float delay) {
    if (delay > 0) co_await Seconds(delay);
    co_await Seconds(isNeedCreateAniReward ? 0.8f : 0.33f);
    const int level = Data().*kind->fields->showLevel;
    const Ref<MergeBoxBoard> self(this);
    UIMgr::Instance()->ShowAlert<MergeNewItem>(
        kind->newItemKey(), {this, [this, level](Ref<MergeNewItem> page) {
                                 page->SetData(*kind, level, AtlasName(), {this, &MergeBoxBoard::OnClickNewContinue});
                             }});
    canClose = true;
    Mask->SetActive(false);
}

void MergeBoxBoard::OnClickNewContinue() {
    if (IsDestroyed()) return;
    itemIsMoving = false;
    itemCanChange = true;
    const int level = Data().*kind->fields->showLevel;
    EventMgr::RuvEvent2(kind->analytics, "K1", Format("Item_{0}", level));
    StartRoutine(ShowNewItem(level));
}

// The big reward, granted at the merge, goes to the home screen as a chest while the board fades away beneath it.
void MergeBoxBoard::OnMergeToMax() {
    // The closed chest goes to home, where it opens; the board's own shows open only as the board fades.
    const Ref<Node> chest = Instantiate(rewardBoxRoot, rewardBoxRoot->Parent());
    rewardBoxRoot->SetActive(false);
    ObserverMgr::notifyObserver(kind->rewardsKey, Payload::Of(chest, bigRewardCfgSet));
    if (!MainScene::Instance()) {
        Destroy(chest);
        Mask->SetActive(false);
        DrawChest();
        return;
    }
    DelayedCall(1, {this, [this] {
                        if (const Ref<MainScene> home = MainScene::Instance()) home->ShowMainUI(true, false);
                        // The glows over the picture go out before the board fades, so that none hangs over the
                        // home screen; the pictures and the hand stand ready for the board's return.
                        sliderEff->SetActive(false);
                        std::vector<Ref<Node>> hidden;
                        const auto hide = [&hidden](const Ref<Node>& node) {
                            if (!node || !node->ActiveSelf()) return;
                            node->SetActive(false);
                            hidden.push_back(node);
                        };
                        if (topScene) {
                            if (kind->generation == 1 &&
                                Data().GetActivityTheme(kind->type) == ActivityTheme::ValentineDay &&
                                topScene->propEff6)
                                topScene->propEff6->SetActive(false);
                            hide(topScene->topOld);
                            hide(topScene->topNew);
                        }
                        hide(hand);
                        FadeAway(rootObj, Unowned([hidden] {
                                     for (const Ref<Node>& node : hidden)
                                         if (node) node->SetActive(true);
                                 }));
                        FadeAway(bgObj);
                        UIMgr::Instance()->ShowCurrentBlackBg(false);
                        if (topScene && topScene->changeNewEff) topScene->changeNewEff->SetActive(false);
                        Mask->SetActive(true);
                        DrawChest();
                    }});
}

// A layer of the board fades out and goes, ready to come back whole.
void MergeBoxBoard::FadeAway(const Ref<Node>& layer, Callback<> faded) {
    if (!layer) return;
    constexpr float kFade = 0.5f;
    const bool own = layer->GetComponent<CanvasGroup>() != nullptr;
    const Ref<CanvasGroup> group = layer->GetOrAddComponent<CanvasGroup>();
    Tween::Fade(group, 0, kFade).SetTarget(layer).OnComplete({layer, [layer, group, own, faded] {
                                                                  if (faded) faded();
                                                                  layer->SetActive(false);
                                                                  if (!group) return;
                                                                  if (own)
                                                                      group->SetAlpha(1);
                                                                  else
                                                                      Destroy(group);
                                                              }});
}

void MergeBoxBoard::OnMaxOpen(const Payload&) {
    if (IsDestroyed()) return;
    Mask->SetActive(false);
    for (const Ref<Node>& layer : {rootObj, bgObj}) {
        if (!layer) continue;
        Tween::KillAll(layer);
        if (const Ref<CanvasGroup> group = layer->GetComponent<CanvasGroup>()) group->SetAlpha(1);
        layer->SetActive(true);
    }
    UIMgr::Instance()->ShowCurrentBlackBg(true);
    if (const Ref<MainScene> home = MainScene::Instance()) home->ShowMainUI(false, false);
}

// --- The page. ---

void MergeNewItem::SetData(const BoxBoardKind& kind, int level, std::string atlas, Callback<> onContinue) {
    AudioMgr::PlaySound("LevelScene/SFX_UnlockElement");
    closeCallback = std::move(onContinue);
    txtNewPageContinue->SetTextId("1002013");
    tapToContinue->SetActive(false);
    for (const Ref<Node>& part : {txtNewPageTile->node, txtNewPageTile2->node, newPageEff, aniPos})
        part->SetLocalScale(Vec3(0));
    newPageEff->SetActive(false);
    const ActivityTheme theme = PlayerData::GetActivityData().GetActivityTheme(kind.type);
    txtNewPageTile->SetTextId(PageTitleId(kind, theme, level));
    AddNeedUnloadPath(ResU::LoadSpriteFromAtlas(newIcon, atlas, std::to_string(level)));
    StartRoutine(PopIn());
}

Routine MergeNewItem::PopIn() {
    Tween::Scale(aniPos, 1, 17 * kFrame).SetEase(Ease::OutBack);
    co_await Seconds(11 * kFrame);
    // A long name draws smaller, clear of the page's edges.
    Tween::Scale(txtNewPageTile->node, txtNewPageTile->CheckLimitScale(40), 35 * kFrame).SetEase(Ease::OutBack);
    co_await Seconds(14 * kFrame);
    Tween::Scale(txtNewPageTile2->node, 1, 17 * kFrame).SetEase(Ease::OutBack);
    co_await Seconds(9 * kFrame);
    canClose = true;
    newPageEff->SetActive(true);
    Tween::Scale(newPageEff, 1, 1);
    co_await Seconds(13 * kFrame);
    tapToContinue->SetActive(true);
    TapLine::Show(*tapToContinueAnimator);
    co_await Seconds(0.2f);
    tapReady = true;
}

void MergeNewItem::OnClickNewPage() {
    if (tapReady) OnCloseBtn();
}

void MergeNewItem::OnCloseBtn() {
    if (IsDestroyed() || IsClosed() || !canClose) return;
    if (closeCallback) std::exchange(closeCallback, {})();
    BaseAlert::OnCloseBtn();
}

// The back key waits for the page's prompt to tap; a tap may close it a little sooner.
void MergeNewItem::OnEscape() {
    if (tapReady) OnCloseBtn();
}
