#include "game/events/merge/gen6/Merge6View.h"

#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Image.h"
#include "game/ads/ADMgr.h"
#include "game/config/HomeTables.h"
#include "game/config/MergeTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/AlertName.h"
#include "game/core/DebugEx.h"
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/ScreenU.h"
#include "game/core/TimeU.h"
#include "game/core/nodes/ObjectPool.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/Merge6Data.h"
#include "game/events/merge/MergeU.h"
#include "game/events/merge/gen1/MergeHelpAlert.h"
#include "game/events/merge/gen1/MergeStartAlert.h"
#include "game/events/merge/gen6/Merge6Crit.h"
#include "game/events/merge/gen6/Merge6Energy.h"
#include "game/events/merge/gen6/Merge6GuideAlert.h"
#include "game/events/merge/gen6/Merge6Stage.h"
#include "game/events/merge/gen6/Merge6Tiles.h"
#include "game/events/merge/gen6/Merge6Windows.h"
#include "game/home/MainScene.h"
#include "game/home/bars/ResourceBars.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/tips/ContentBaseTip.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>

FIELDS(Merge6View, OPTIONAL(bgObj), REQUIRED(topContent), OPTIONAL(bottomContent), REQUIRED(boardContainer),
       REQUIRED(orderBar), REQUIRED(gridRoot), REQUIRED(gridBgRoot), REQUIRED(dragRoot), REQUIRED(flyRoot),
       REQUIRED(mask), REQUIRED(side), REQUIRED(hand), REQUIRED(closeBtn), REQUIRED(energyNum), REQUIRED(energyTime),
       REQUIRED(energyFinished), REQUIRED(energyIcon), REQUIRED(coinBar), REQUIRED(stageShow), REQUIRED(stageIcon),
       REQUIRED(passEntryBtn), OPTIONAL(passEntryIcon), OPTIONAL(passEntryEffect), REQUIRED(passNumText),
       REQUIRED(passRedPoint), REQUIRED(finishTips), REQUIRED(critTextPop), REQUIRED(orderSlots), REQUIRED(getTip),
       REQUIRED(getTipArrow), REQUIRED(txtDiamondNum), REQUIRED(getTip_adBtn), REQUIRED(getTip_adBtnGray),
       REQUIRED(adBtn), REQUIRED(adBtnGray), REQUIRED(adTip), REQUIRED(coverBreakPool), REQUIRED(halfCoverBreakPool),
       REQUIRED(createLightPool), REQUIRED(coinPool), REQUIRED(smilePool), REQUIRED(inLightPool), HANDLER(OnClickClose),
       HANDLER(OnClickHelp), HANDLER(OpenGetBoxTips), HANDLER(OnClickPassEntryBtn), HANDLER(OnClickStageBtn),
       HANDLER(OnClickCloseGetTip), HANDLER(OnClickGetTip_Zhen), HANDLER(OnClickGetTip_Buy), HANDLER(OnClickGetTip_AD),
       HANDLER(OnClickAdBtn), HANDLER(OnClickGrayAdBtn));

namespace {

constexpr ActivityType kBoardEvent = ActivityType::Merge6;
constexpr int kBannerRoom = 2040;

Merge6Data& Record() { return PlayerData::GetMerge6Data(); }

bool EventEnded() {
    const ActivityInfo info = PlayerData::GetActivityData().GetActivityInfo(kBoardEvent);
    return info.State == ActivityInfo::kClosed || TimeU::Now() >= info.EndTime;
}

std::string BoardAtlas() { return MergeU::GetMerge6AtlasName(); }

std::string BoardFolder() { return "Assets/Res/Prefabs_remote/UI/" + MergeU::GetMergeFolderName(kBoardEvent) + "/"; }

// The pictures loaded before the board shows: the item icons (rewards have none of their own), its marks and the coin.
std::vector<std::pair<std::string, std::string>> PreloadedSprites() {
    const std::string atlas = BoardAtlas();
    std::vector<std::pair<std::string, std::string>> sprites;
    for (const Merge6ItemVo& row : Merge6ItemCFG::Rows())
        if (!row.Icon.empty() && row.Type != MergeOrder::kReward) sprites.emplace_back(atlas, row.Icon);
    for (const char* name : {"max", "bubble"}) sprites.emplace_back(atlas, name);
    sprites.emplace_back("Common_Icon", "Icon_CoinMore");
    return sprites;
}

// The effects that the board's pools play, in the order of its pools (LoadEffects).
constexpr const char* kOrderPooledEffects[] = {"CoverBreak", "HalfCoverBreak", "HitStageLight",
                                               "FlySmile",   "FlyCoin",        "MergeInLight"};

// The effects loaded before the board shows: its pools' on every device. The pass's lights and the finer effects
// come only with a strong device's download, so a weaker device neither loads nor waits for them.
std::vector<std::string> PreloadedTemplates() {
    std::vector<std::string> paths = {"Assets/Res/Effects/Particle/UI/MainScene/RewardDisappearParticle"};
    for (const char* pooled : kOrderPooledEffects) paths.push_back(BoardFolder() + pooled);
    if (!DeviceU::IsHighDevice()) return paths;
    for (const char* look :
         {"Merge6PassHitParticle", "Merge6PassTotalRewardBackLightParticle", "Merge6OrderCompleteRadialParticle",
          "Merge6OrderCompleteRotateParticle", "Merge6FoodHitLightParticle", "FlyTrailParticle", "PassEntrySpine",
          "Merge6PassShowTotalRewardParticle", "Merge6PassTotalRewardBackParticle"})
        paths.push_back(BoardFolder() + look);
    return paths;
}

}

// --- Opening. ---

void Merge6View::PreLoad(ResQueue* queue) {
    for (const auto& [atlas, name] : PreloadedSprites()) {
        if (queue)
            ResU::LoadSpriteFromAtlas(atlas, name, queue->Counted());
        else
            ResU::PreLoadSpriteFromAtlas(atlas, name);
    }
    for (const std::string& path : PreloadedTemplates())
        queue ? (void)queue->Load<Template>(path) : (void)ResU::LoadAsset<Template>(path, {});
}

// What the opening loaded goes with the board.
void Merge6View::AddUnloadPreload() {
    for (const auto& [atlas, name] : PreloadedSprites())
        AddNeedUnloadPath(ResU::GetLoadSpriteFromAtlasPath(atlas, name));
    for (const std::string& path : PreloadedTemplates()) AddNeedUnloadPath(path);
}

std::string Merge6View::AtlasName() const { return BoardAtlas(); }

Ref<Merge6Item> Merge6View::GetBoardItemByIndex(int index) {
    if (index < 0 || index >= int(mergeItems.size())) return nullptr;
    return mergeItems[size_t(index)];
}

// The board takes the finger unless the mask holds it; the first guide lifts its own targets above the mask.
bool Merge6View::IsPlayable() const {
    return board && IsItemCanChange && !IsClosed() && !isPlayingAnim && (!mask->ActiveSelf() || GameMgr::isMerge6Guide);
}

bool Merge6View::GuideRunning() const { return GameMgr::isMerge6Guide && isInGuide; }

void Merge6View::OnEnable() {
    BaseAlert::OnEnable();
    if (const Ref<MainScene> home = MainScene::Instance()) home->ShowMainUI(false, false);
    if (std::exchange(opened, true)) {
        RefreshView();
        return ShowEnergyBar();
    }
    if (bgObj) bgObj->SetActive(true);
    activityInfo = PlayerData::GetActivityData().GetActivityInfo(kBoardEvent);
    const int64_t now = TimeU::Now();
    isFinished = activityInfo.State != ActivityInfo::kClosed && activityInfo.EndTime < now;
    board = std::make_unique<MergeOrder::OrderBoard>();
    if (const ActivityListVo* row = ActivityListCFG::getVo(int(kBoardEvent)))
        board->bubbleMax = Strings::ParseInt(row->Parameter).value_or(0);
    // A player's first board opens with its guide, once: the flag is decided before the board is built, since the
    // bar shows only its first order while the guide runs.
    GameMgr::isMerge6Guide = false;
    const bool firstGuide = !MergeOrder::IsGuideShown(MergeOrder::GuideType::NormalGuide);
    if (firstGuide) {
        GameMgr::isMerge6Guide = true;
        MergeOrder::SetGuideShown(MergeOrder::GuideType::NormalGuide);
    }
    BuildCells();
    HadBubbleNum = 0;
    board->Build(TimeU::DateTimeUtcNow(), firstGuide, random);
    RedrawAll();
    InitProgress();
    InitPassUI();
    ShowEnergyBar();
    RefreshOrders();
    side->SetActive(false);
    inLight.Show(-1, nullptr, false, false);
    hand->SetActive(false);
    mask->SetActive(false);
    getTip->SetActive(false);
    adTip->SetActive(false);
    RefreshAdBtn();
    if (firstGuide) {
        mask->SetActive(true);
        DelayedCall(0.1f, {this, &Merge6View::ShowGuide});
    }
    PlayerData::GetActivityData().SaveData();
}

void Merge6View::OnStart() {
    BaseAlert::OnStart();
    AddUnloadPreload();
    LoadEffects();
    const Ref<ADMgr> ads = ADMgr::Instance();
    if (ads && ads->isCanShowBanner()) ads->AddBannerShowCallback({this, [this](bool) { HideBanner(); }});
    FollowScreenShape();
    ObserverMgr::addObserver("Item_Change", {this, &Merge6View::OnItemChange});
    if (ads) ads->AddVidioAdLoadDele({this, &Merge6View::RefreshAdBtn});
    ObserverMgr::addObserver("Merge6_RefreshEnergy", {this, &Merge6View::RefreshEnergy});
    ObserverMgr::addObserver("Merge6_RefreshCoin", {this, &Merge6View::OnRefreshCoin});
    ObserverMgr::addObserver("Merge6_RefreshPassState", {this, &Merge6View::OnRefreshPassState});
    ObserverMgr::addObserver("Merge6_RefreshGeneratorBackLight", {this, &Merge6View::OnGeneratorBackLight});
    ObserverMgr::addObserver("Merge6_ShowMergePathGuide", {this, &Merge6View::OnShowMergePathGuide});
    coinBar->Refresh_Real();
    finishTips->InitWithText(MergeU::EndTipText(kBoardEvent), DirectionType::None, nullptr);
    SyncEndedUi(false);
    // After the end, pass rewards still waiting are claimed in the pass window, which opens by itself.
    if (isFinished && Record().GetUnclaimedPassRewardSlotCount() > 0) ShowMergePassAlert(true, false);
}

// The board's effects come with its download, from the theme's folder; the opening has loaded them.
void Merge6View::LoadEffects() {
    const Ref<ObjectPool> pools[] = {coverBreakPool, halfCoverBreakPool, createLightPool,
                                     smilePool,      coinPool,           inLightPool};
    static_assert(std::size(pools) == std::size(kOrderPooledEffects));
    for (size_t i = 0; i < std::size(pools); ++i) pools[i]->objectTemplate = LoadBoardEffect(kOrderPooledEffects[i]);
    inLight.SetPool(inLightPool);
}

void Merge6View::LayOutForScreen() {
    const Ref<ADMgr> ads = ADMgr::Instance();
    // The banner stays only where the screen has room for it below the board.
    const int room = ScreenU::ds_height() - ScreenU::GetNotchHeight() - 140;
    keepsBanner = ads && ads->isCanShowBanner() && room >= kBannerRoom + 40;
    HideBanner();
    // The top keeps clear of the notch, the advert button of a banner that stays.
    topContent->SetAnchoredPosition(Vec2(0, -float(ScreenU::GetNotchHeight())));
    if (bottomContent) bottomContent->SetAnchoredPosition(Vec2(0, keepsBanner ? 140.0f : 0.0f));
}

void Merge6View::HideBanner() {
    const Ref<ADMgr> ads = ADMgr::Instance();
    if (!ads || !ads->isCanShowBanner()) return;
    DebugEx::LogError(Format("HideBanner:{0}", keepsBanner));
    if (!keepsBanner && ads->isBannerShowed()) ads->HideBannerView();
}

// The cells and the tiles beneath them, one of each a board place, in board order.
void Merge6View::BuildCells() {
    const Ref<Merge6Item> first = gridRoot->GetComponentInChildren<Merge6Item>(true);
    mergeItems.assign(1, first);
    for (int i = 1; i < MergeOrder::kGridCount; ++i) mergeItems.push_back(Instantiate(first, gridRoot));
    for (int i = 0; i < MergeOrder::kGridCount; ++i) {
        mergeItems[size_t(i)]->Bind(*this, i);
        mergeItems[size_t(i)]->TakePiece(mergeItems[size_t(i)]->mergeIcon, false);
    }
    const Ref<Merge6GridBgCell> tile = gridBgRoot->GetComponentInChildren<Merge6GridBgCell>(true);
    gridBgCells.assign(1, tile);
    for (int i = 1; i < MergeOrder::kGridCount; ++i) gridBgCells.push_back(Instantiate(tile, gridBgRoot));
    for (int i = 0; i < MergeOrder::kGridCount; ++i)
        gridBgCells[size_t(i)]->SetNormalVariant(
            Merge6GridBgCell::VariantAt(i / MergeOrder::kGridWidth, i % MergeOrder::kGridWidth));
}

void Merge6View::OnDisable() {
    // The flights only show what the record already holds.
    if (!isClaimingLastStageReward) Tween::CompleteAll("Merge6Fly");
    endedPollReady = false;
    // A pass guide still waiting for its serve's presentation is forgotten.
    pendingPassGuidePrevOrderTimes = -1;
    serveCharacterAnimEndedForPassGuide = false;
    BaseAlert::OnDisable();
}

void Merge6View::OnDestroy() {
    ObserverMgr::RemoveObserver("Item_Change", {this, &Merge6View::OnItemChange});
    ObserverMgr::RemoveObserver("Merge6_RefreshEnergy", {this, &Merge6View::RefreshEnergy});
    ObserverMgr::RemoveObserver("Merge6_RefreshCoin", {this, &Merge6View::OnRefreshCoin});
    ObserverMgr::RemoveObserver("Merge6_RefreshPassState", {this, &Merge6View::OnRefreshPassState});
    ObserverMgr::RemoveObserver("Merge6_RefreshGeneratorBackLight", {this, &Merge6View::OnGeneratorBackLight});
    ObserverMgr::RemoveObserver("Merge6_ShowMergePathGuide", {this, &Merge6View::OnShowMergePathGuide});
    LeaveAdverts({this, &Merge6View::RefreshAdBtn});
    BaseAlert::OnDestroy();
}

// --- The frame. ---

void Merge6View::OnUpdate() {
    FollowScreenShape();
    if (!board) return;
    if (!endedPollReady) SyncEndedUi(false);
    if (Input::PointerPressed()) {
        timeDown = 0;
        hand->SetActive(false);
        if (std::exchange(IsShowingGeneratorBackLight, false))
            ObserverMgr::notifyObserver("Merge6_RefreshGeneratorBackLight", false, 0);
        if (finishTips->node->ActiveSelf()) finishTips->node->SetActive(false);
    }
    const std::optional<float> step = DueStep();
    if (!step) return;
    const float dt = *step;
    // The event's end while the board is open shows its finish tip.
    if (endedPollReady && EventEnded() != endedSample) {
        endedSample = EventEnded();
        RefreshEnergy();
        finishTips->Show();
        // An ended run sells no more energy: the advert button goes with the end, not at the next opening.
        RefreshAdBtn();
    }
    if (!itemIsMoving && !isInGuide && !hand->ActiveSelf() && !isPlayingAnim && !mask->ActiveSelf() &&
        !GameMgr::isMerge6Guide) {
        timeDown += dt;
        if (timeDown > IdleHintSeconds()) {
            timeDown = 0;
            ShowIdleHint();
        }
    }
    if (!Board().mergeSaveItems.empty() && !Board().EmptyCells(true).empty()) {
        if (const std::optional<MergeCore::Release> release = board->FlySaveItems(random)) {
            Redraw(release->cell);
            CreateReward(release->cell, CellAt(release->holder)->node->Position(), MergeOrder::kSpawnJumpHeight);
            AfterBoardChange(true);
        }
    }
    UpdateAdTip(dt);
    TryStartWaitingPassGuide();
}

void Merge6View::SyncEndedUi(bool forceHideFinishTip) {
    if (IsDestroyed()) return;
    endedSample = EventEnded();
    endedPollReady = true;
    RefreshEnergy();
    if (endedSample && !forceHideFinishTip)
        DelayedCall(kFinishTipDelay, {this, [this] {
                                          if (!isFinished || Record().GetUnclaimedPassRewardSlotCount() < 1)
                                              finishTips->Show();
                                      }});
}

// --- Energy and coins. ---

// Below the cap the count-down to the next unit shows; at or above it, while the run goes on, nothing shows there;
// once the run has ended, its end does.
void Merge6View::RefreshEnergy() {
    if (IsDestroyed() || !board) return;
    const Merge6Data& data = Record();
    energyNum->SetTextStr(NumberU::GetHumenReadStr(data.Merge6ItemNum));
    const bool ended = EventEnded();
    const bool recovering = MergeOrder::CanAutoRecoverNow(data, ended);
    energyFinished->SetActive(!recovering && ended);
    energyTime->node->SetActive(recovering);
    if (!recovering) return;
    const int64_t end = MergeOrder::GetNextRecoverEndTime(data, TimeU::Now());
    if (end == shownEnergyEnd && energyTime->EndTime() == end) return;
    shownEnergyEnd = end;
    // Past its end the count-down calls on every frame until it is given a new end or hidden: each call that finds
    // the unit due adds it and restarts the count-down; one that does not shows the state the bar is in now.
    energyTime->SetEndTime(end, {this, [this] {
                                     MergeOrder::OnRecoverCountdownFinish(Record(), TimeU::Now(), EventEnded());
                                     RefreshEnergy();
                                 }});
}

void Merge6View::ShowEnergyBar() {
    if (IsDestroyed() || !board) return;
    MergeOrder::TryOfflineRecoverEnergy(Record(), TimeU::Now(), EventEnded());
    RefreshEnergy();
}

void Merge6View::OnItemChange() {
    RefreshEnergy();
    RefreshAdBtn();
}

void Merge6View::OnRefreshCoin() {
    if (!IsDestroyed()) coinBar->Refresh_Real();
}

// --- Stages and the pass entry. ---

void Merge6View::InitProgress() {
    stageShow->Init(Ref<Merge6View>(this));
    stageShow->ServeOrderPresentationSettled = {this, &Merge6View::TryFlushPendingMergePassGuideAfterServe};
    stageShow->lastStageClaimFailed = {this, &Merge6View::OnLastStageClaimFailed};
}

// The last stage's gift box never came: the board is handed back and closes as usual.
void Merge6View::OnLastStageClaimFailed() {
    isClaimingLastStageReward = false;
    mask->SetActive(false);
}

void Merge6View::OnClickStageBtn() { Merge6StageAlert::Open(); }

void Merge6View::RefreshStageProgressFromData() {
    if (!IsDestroyed()) InitProgress();
}

// The pass window says so as it closes: what it paid and what still waits.
void Merge6View::OnRefreshPassState() {
    RefreshEnergy();
    RefreshPassEntryFromData();
}

void Merge6View::RefreshPassEntryFromData() {
    if (IsDestroyed()) return;
    const int waiting = Record().GetUnclaimedPassRewardSlotCount();
    passRedPoint->SetActive(waiting > 0);
    passNumText->SetTextStr(NumberU::GetHumenReadStr(waiting));
}

// --- Guides. ---

// The first opening's guide: its window lifts what it explains above the board's mask.
void Merge6View::ShowGuide() {
    // A guide window that cannot open hands the board back.
    OpenGuideWindow({this, &Merge6View::GuideRefused},
                    {this, [this](Ref<Merge6GuideAlert> window) {
                         // The new treat goes onto its twin on the one cell that takes the tutorial's drop.
                         window->mergeFrom = CellAt(Merge6GuideAlert::kMergeCell)->node;
                         window->mergeTo = CellAt(MergeCore::TraitsOf(6).guideDrop[0])->node;
                         window->ShowFirstGuide(Ref<Merge6View>(this), boardContainer,
                                                CellAt(Merge6GuideAlert::kGeneratorCell)->node,
                                                CellAt(Merge6GuideAlert::kMergeCell)->node, FirstOrderNode(), orderBar);
                     }});
}

// The guide window over the board. Another guide window standing open refuses it, and its answer never comes; it may
// also fail to load: `refused` runs then. Opened, it tells the board while its guide runs and `show` sets it going.
void Merge6View::OpenGuideWindow(Callback<> refused, Callback<Ref<Merge6GuideAlert>> show) {
    getTip->SetActive(false);
    const std::string key = AlertName::Alert_Merge6Guide();
    if (UIMgr::Instance()->HoldsKey(key)) return refused();
    UIMgr::Instance()->ShowAlert<Merge6GuideAlert>(
        key,
        {this,
         [this, refused, show](Ref<Merge6GuideAlert> window) {
             if (!window) return refused();
             GuideView = window;
             window->inGuide = {this, [this](bool on) { isInGuide = on; }};
             show(window);
         }},
        {.openAnimation = 0, .showBlackBgType = kNoMask, .loadFailed = {this, [refused](const std::string&) {
                                                                            refused();
                                                                        }}});
}

// A later guide takes the board's mask down as its window comes, or as it cannot.
void Merge6View::OpenLaterGuide(Callback<Ref<Merge6GuideAlert>> show) {
    OpenGuideWindow({this, [this] { mask->SetActive(false); }}, {this, [this, show](Ref<Merge6GuideAlert> window) {
                                                                     mask->SetActive(false);
                                                                     show(window);
                                                                 }});
}

// A guide window that never comes leaves no guide behind it: the mask goes and the board plays on.
void Merge6View::GuideRefused() {
    if (IsDestroyed()) return;
    GameMgr::isMerge6Guide = false;
    FinishGuide();
}

void Merge6View::FinishGuide() {
    isInGuide = false;
    mask->SetActive(false);
    if (board && std::exchange(board->guideFocus, false)) RefreshOrders();
}

void Merge6View::ShowRewardGuide(int grid) {
    if (IsDestroyed()) return;
    if (grid < 0 || MergeOrder::IsGuideShown(MergeOrder::GuideType::CritCoinGuide)) return mask->SetActive(false);
    MergeOrder::SetGuideShown(MergeOrder::GuideType::CritCoinGuide);
    mask->SetActive(true);
    OpenLaterGuide({this, [this, grid](Ref<Merge6GuideAlert> window) {
                        const Ref<Merge6Icon> piece = CellAt(grid)->mergeIcon;
                        if (!piece) return window->OnCloseBtn();
                        window->ShowCritCoinGuide(Ref<Merge6View>(this), piece->node, grid);
                    }});
}

void Merge6View::SelectForGuide(int grid) {
    if (!board || Board().At(grid).token.IsEmpty()) return;
    Board().ClearSelection();
    Board().SaveSelectItem(grid);
    SetSide(true, grid);
    CellAt(grid)->PlayAni("click");
}

bool Merge6View::GuideAt(int step) const {
    return GameMgr::isMerge6Guide && GuideView && GuideView->GuideType() == Merge6GuideAlert::kNormalGuide &&
           GuideView->GuideStep() == step;
}

bool Merge6View::GuideAllowsFoodTap() const { return GuideAt(4); }

void Merge6View::OnOrderFoodTapped() {
    if (GuideAt(4)) GuideView->FinishFourthGuide();
}

// The merge path window opened during the guide: its last step stands over it.
void Merge6View::OnShowMergePathGuide() {
    if (GameMgr::isMerge6Guide && GuideView) GuideView->ShowFifthGuide();
}

// --- Closing: the shared board window's, with the order board's row. ---

const MergeWindowRow Merge6View::kRow{.type = kBoardEvent,
                                      .tracker = "MergeOrder",
                                      .bubbleWaitsAtTip = false,
                                      .picturesByIcon = true,
                                      .boughtNotice = "Merge6_RefreshCoin",
                                      .helpAlert = &AlertName::Alert_Merge6HelpView,
                                      .quitAlert = &AlertName::Alert_Merge6QuitTips,
                                      .bubbleAlert = &AlertName::Alert_Merge6WindowView,
                                      .boardAlert = &AlertName::Alert_Merge6View,
                                      .setRedPoint = &ActivityMgr::SetMerge6RedPoint,
                                      .checkActivity = &ActivityMgr::CheckMerge6Activity,
                                      .showPreRewards = &ActivityMgr::ShowPreMerge6Rewards,
                                      .showPreBoxRewards = &ActivityMgr::ShowPreMerge6BoxRewards};

int Merge6View::BoxesLeft() const { return Record().Merge6ItemNum; }
