// The farm board's window: its opening, tutorial, frame, producers, new levels with the clouds they lift, and
// auto-merge.
// It stays whole: all of them drive the one farm and its clouds; its cells, rewards and handbook have sources of their
// own.
#include "game/events/merge/gen3/Merge3View.h"
#include "game/core/NumberU.h"
#include "game/events/merge/gen3/Merge3ViewGM.h"

#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "game/ads/ADMgr.h"
#include "game/config/HomeTables.h"
#include "game/config/MergeTables.h"
#include "game/config/PlayerTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/AlertName.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/ScreenU.h"
#include "game/core/TimeU.h"
#include "game/core/nodes/ObjectPool.h"
#include "game/core/sound/AudioMgr.h"
#include "game/core/sound/AudioMgrU.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/MergeBigReward.h"
#include "game/events/merge/MergeBoardWindowImpl.h"
#include "game/events/merge/MergeCellMotion.h"
#include "game/events/merge/MergeItemTypes.h"
#include "game/events/merge/MergeOffers.h"
#include "game/events/merge/MergeU.h"
#include "game/events/merge/gen1/MergeHelpAlert.h"
#include "game/events/merge/gen1/MergeStartAlert.h"
#include "game/events/merge/gen3/Merge3AutoMergeAlert.h"
#include "game/events/merge/gen3/Merge3GuideAlert.h"
#include "game/events/merge/gen3/Merge3Handbook.h"
#include "game/events/merge/gen3/Merge3UnlockMaxAlert.h"
#include "game/home/MainScene.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/profile/UserAvatar.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/layers/FlyRewardGiftBoxAndOpen.h"
#include "game/rewards/layers/ShowHeadBorderAlert.h"
#include "game/rewards/tips/ContentBaseTip.h"
#include "game/rewards/tips/RewardTips.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/windows/SceneMgr.h"
#include "game/ui/windows/UIMgr.h"

FIELDS(Merge3Cloud, REQUIRED(cloudImg), REQUIRED(lockObj), HANDLER(OnCloudClick));
FIELDS(Merge3ChristmasSpine, REQUIRED(backRoot), REQUIRED(spineRoot), REQUIRED(spineTrans),
       HANDLER(OnChristmasTrail2Start), HANDLER(OnChristmasTrail2End));
FIELDS(Merge3View, OPTIONAL(bgObj), REQUIRED(viewContentRect), REQUIRED(topContent), REQUIRED(bottomContent),
       REQUIRED(finishTips), REQUIRED(itemPos), REQUIRED(cloudPos), REQUIRED(cloudItem), REQUIRED(dragRoot),
       REQUIRED(flyRoot), REQUIRED(mask), REQUIRED(side), REQUIRED(landBtn), REQUIRED(txtBoxNum), REQUIRED(lands),
       REQUIRED(sheepBare), REQUIRED(sheepWoolly), REQUIRED(woolBtn), REQUIRED(clickSheepHand), REQUIRED(sheep),
       REQUIRED(shearableBackEff), REQUIRED(shearableFrontEff), REQUIRED(woolDropRoot), REQUIRED(coverBreakPool),
       REQUIRED(cloudBreakPool), REQUIRED(createLightPool), REQUIRED(lightPool), REQUIRED(inLightPool),
       REQUIRED(closeBtn), REQUIRED(txtTime), REQUIRED(txtFinished), REQUIRED(contentRect), REQUIRED(sliderContent),
       REQUIRED(sliderFill), REQUIRED(sliderEff), FIELD(sliderWidthBeforeReward), FIELD(sliderWidthAfterReward),
       REQUIRED(levelIcons), REQUIRED(levelLit), REQUIRED(keyBg), REQUIRED(keyObj), REQUIRED(handbookTxt),
       REQUIRED(handbookRedpoint), REQUIRED(getTip), REQUIRED(getTipArrow), REQUIRED(txtDiamondNum),
       REQUIRED(getTip_adBtn), REQUIRED(getTip_adBtnGray), REQUIRED(hand), REQUIRED(guideGrid), OPTIONAL(bigRewardRoot),
       REQUIRED(bigRewardTrans), REQUIRED(bigRewardBoxBtn), REQUIRED(bigRewardContentTips), REQUIRED(avatarTrans),
       OPTIONAL(userAvatar), REQUIRED(autoBtnParent), REQUIRED(autoMergeInactiveBtn), REQUIRED(autoMergeActivatedBtn),
       REQUIRED(autoMergeEnabledBtn), HANDLER(OnClickBox), HANDLER(OnClickClose), HANDLER(OnClickCloseGetTip),
       HANDLER(OnClickGetTip_Zhen), HANDLER(OnClickGetTip_Buy), HANDLER(OnClickGetTip_AD), HANDLER(OnClickAutoMergeBtn),
       HANDLER(OnHandbookBtnClick), HANDLER(OnClickHelp));
FIELDS(Merge3View_Halloween);

namespace {

constexpr float kNewLevelTrail = 0.95f; // the new level's picture on its way to the strip
constexpr float kAutoMergeEnableDelay = 0.3f;
constexpr float kAutoMergeSettle = 0.2f;
constexpr std::string_view kAutoMergeFlyTweenId = "Merge3AutoMerge";
constexpr float kCellPitch = 142;
const Vec2 kBoxBadgeOffset{62, 58}; // from a field's middle to its top right corner
constexpr float kSheepTipDelay = 5;
constexpr float kFoodTipSeconds = 30;
constexpr int kFoodTipCount = 6;
constexpr float kCloudGuideDelay = 1.5f;
// How often a guide waiting for another guide's window looks again.
constexpr float kGuideWindowWait = 0.2f;
constexpr float kCloudFadeDelay = 0.2f;
constexpr float kCloudFade = 0.4f;

std::string FarmAtlas(ActivityTheme theme) {
    switch (theme) {
    case ActivityTheme::Halloween: return "Merge3_Halloween_remote";
    case ActivityTheme::Christmas: return "Merge3_Christmas_remote";
    default: return "Merge3_remote";
    }
}

// The farm's interface pictures, in the theme's own folder.
std::string FarmUiFolder(ActivityTheme theme) {
    switch (theme) {
    case ActivityTheme::Halloween: return "Merge3UI_Halloween_remote";
    case ActivityTheme::Christmas: return "Merge3UI_Christmas_remote";
    default: return "Merge3UI_remote";
    }
}

// --- Opening. ---

// The item pictures that cells and the strip load by name, in the theme's atlas.
std::vector<std::string> FarmIcons() {
    std::vector<std::string> icons;
    for (const Merge3ItemVo& row : Merge3ItemCFG::Rows())
        if (!row.Icon.empty() && row.Type != MergeFarm::kPrize) icons.push_back(row.Icon);
    return icons;
}

// The farm's effects come with its download, from the theme's folder.
constexpr std::string_view kFarmEffects[] = {"ShearableBack", "ShearableFront", "CloudBreak", "CoverBreak",
                                             "WoolDrop",      "CreateLight",    "MergeLight", "MergeInLight"};

std::string FarmEffectPath(std::string_view name) {
    return "Assets/Res/Prefabs_remote/UI/" + MergeU::GetMergeFolderName(ActivityType::Merge3) + "/" + std::string(name);
}

}

void Merge3View::PreLoad(ResQueue* queue) {
    const std::string atlas = FarmAtlas(PlayerData::GetActivityData().GetActivityTheme(ActivityType::Merge3));
    for (const std::string& icon : FarmIcons()) {
        ResQueueU::PreloadSprite(queue, atlas, icon);
    }
    for (const std::string_view name : kFarmEffects) {
        const std::string path = FarmEffectPath(name);
        if (!ResU::Exists(ResU::GetLoadAssetPath<Template>(path))) continue;
        if (queue)
            queue->Load<Template>(path);
        else
            ResU::LoadAsset<Template>(path,
                                      ResU::Loaded<Template>(Unowned([](const std::string&, const Template&) {})));
    }
    MergeBigReward::PreLoad(kBigReward, queue);
}

// What the opening loaded goes with the farm: every item picture and every effect.
void Merge3View::AddUnloadPreload() {
    for (const std::string& icon : FarmIcons()) AddNeedUnloadPath(ResU::GetLoadSpriteFromAtlasPath(AtlasName(), icon));
    for (const std::string_view name : kFarmEffects)
        if (const std::string path = FarmEffectPath(name); ResU::Exists(ResU::GetLoadAssetPath<Template>(path)))
            AddNeedUnloadPath(path);
}

ActivityData& Merge3View::Data() const { return PlayerData::GetActivityData(); }

std::string Merge3View::AtlasName() const { return FarmAtlas(ActivityTheme{activityInfo.Theme}); }

void Merge3View::OnEnable() {
    BaseAlert::OnEnable();
    if (std::exchange(opened, true)) return;
    ActivityData& data = Data();
    if (const Ref<MainScene> home = MainScene::Instance()) home->ShowMainUI(false, false);
    if (bgObj) bgObj->SetActive(true);
    activityInfo = data.GetActivityInfo(ActivityType::Merge3);
    if (activityInfo.Theme == int(ActivityTheme::Christmas)) {
        AudioMgr::PlayMusic("MainScene/Christmas_Farm_bgm", false);
        AudioMgr::FadeInMusic(0.5f);
    }
    const int64_t now = TimeU::Now();
    isFinished = activityInfo.State != ActivityInfo::kClosed && activityInfo.EndTime < now;
    farm = std::make_unique<MergeFarm::Farm>(activityInfo.Theme == int(ActivityTheme::Halloween));
    if (const ActivityListVo* row = ActivityListCFG::getVo(int(ActivityType::Merge3)))
        farm->bubbleMax = Strings::ParseInt(row->Parameter).value_or(0);
    ActivityMgr::InitMerge3Handbook();
    BuildCells();
    const MergeFarm::Farm::Built built = farm->Build(TimeU::DateTimeUtcNow());
    for (int grid = 0; grid < Board().Size(); ++grid) Redraw(grid);
    PlaceClouds();
    DrawLevels();
    DrawFarm();
    UpdateHandbookNum();
    RefreshBigReward();
    SetSliderPosX(false);
    InitBigReward();
    const bool border = PrepareHeadBorder();
    ShowTimeLeft(activityInfo, now);
    // An ended farm says so, and what is left to do, once it stands.
    finishTips->InitWithText(MergeU::EndTipText(ActivityType::Merge3), DirectionType::None, nullptr);
    isShowFinishTips = false;
    if (isFinished) {
        isShowFinishTips = true;
        DelayedCall(kFinishTipDelay, {this, [this] { finishTips->Show(); }});
    }
    getTip->SetActive(false);
    inLight.Show(-1, nullptr, false, false);
    side->SetActive(false);
    hand->SetActive(false);
    // A player's first farm opens with its tutorial.
    GameMgr::isMerge3Guide = false;
    if (IsShowGuideState(1)) {
        GameMgr::isMerge3Guide = true;
        SetGuideState(1);
    }
    mask->SetActive(border || GameMgr::isMerge3Guide);
    data.Merge3TodayOpenCount += 1;
    SetAutoMergeState(data.IsMerge3AutoActivated ? AutoMerge::Activated : AutoMerge::Inactive);
    data.SaveData();
    // A first run's fourth field unlocks the automatic merge as it is planted; a farm left before that planting
    // landed (the game killed while the seed flew) catches up here, with the button's entrance and its guide.
    if (data.Merge3TotalOpenTimes <= 1 && data.Merge3LandNum >= MergeFarm::kMaxLands) UnlockAutoMergeBtn();
    // The guides lift these out of the board, where a template's handler would no longer find the farm.
    if (const Ref<Button> button = landBtn->GetComponent<Button>()) button->SetOnClick({this, &Merge3View::OnClickBox});
    if (const Ref<Button> button = woolBtn->GetComponent<Button>())
        button->SetOnClick({this, &Merge3View::OnClickWool});
    for (const Ref<Node>& autoBtn : {autoMergeInactiveBtn, autoMergeActivatedBtn, autoMergeEnabledBtn})
        if (const Ref<Button> button = autoBtn->GetComponent<Button>())
            button->SetOnClick({this, &Merge3View::OnClickAutoMergeBtn});
    AddBigRewardListener();
    (void)built;
    // The cells stand in their grid from the next frame: the tutorial marks one of them. The head border goes
    // first; the tutorial follows when its window closes.
    if (!border && GameMgr::isMerge3Guide) DelayedCall(0.1f, {this, &Merge3View::ShowGuide});
}

bool Merge3View::GuideRunning() const { return GameMgr::isMerge3Guide && guideView; }

bool Merge3View::IsPlayable() const {
    return itemCanChange && !IsClosed() && (!mask->ActiveSelf() || GameMgr::isMerge3Guide);
}

bool Merge3View::UnderOpeningCloud(int grid) const {
    return std::find(openingCloudCells.begin(), openingCloudCells.end(), grid) != openingCloudCells.end();
}

bool Merge3View::CanDragCell(int grid) const { return !UnderOpeningCloud(grid) && Board().CanDrag(grid); }

bool Merge3View::AcceptsCellDrop(int current, int target) const {
    return !UnderOpeningCloud(target) && Board().AcceptsDrop(current, target, GuideRunning());
}

// --- The tutorial. ---

bool Merge3View::IsShowGuideState(int n) const {
    return (Data().GetActivityInfo(ActivityType::Merge3).GuideState & (1 << n)) == 0 &&
           MergeU::LessonsMayRun(ActivityType::Merge3);
}

void Merge3View::SetGuideState(int n) {
    ActivityData& data = Data();
    const int state = data.GetActivityInfo(ActivityType::Merge3).GuideState;
    if (state & (1 << n)) return;
    data.SetActivityGuideState(ActivityType::Merge3, state | (1 << n));
    data.SaveData();
    activityInfo = data.GetActivityInfo(ActivityType::Merge3);
}

// The first opening: the field, then a merge onto the marked cell, then the goal at the end of the strip.
void Merge3View::ShowGuide() {
    StopPlayerAutoMerge(false);
    getTip->SetActive(false);
    UIMgr::Instance()->ShowAlert<Merge3GuideAlert>(
        AlertName::Alert_Merge3Guide(),
        {this,
         [this](Ref<Merge3GuideAlert> window) {
             guideView = window;
             if (!window) return;
             const auto [upper, lower] = MergeCore::TraitsOf(3).guideDrop;
             guideGrid->SetPosition(CellAt(upper)->node->Position());
             // The two wheat of one column: the lower one goes up onto the other.
             window->mergeFrom = CellAt(lower)->node;
             window->mergeTo = CellAt(upper)->node;
             BindGuide(window);
             window->guideFinished = {this, &Merge3View::FinishGuide};
             window->ShowFirstGuide(nullptr, landBtn, itemPos->Parent(), levelIcons.back()->node, guideGrid);
             window->KeepTipOnScreen();
         }},
        // A guide that never comes hands the board back as its end does.
        {.openAnimation = 0, .showBlackBgType = kNoMask, .loadFailed = {this, [this](const std::string&) {
                                                                            FinishGuide();
                                                                        }}});
}

void Merge3View::BindGuide(const Ref<Merge3GuideAlert>& window) {
    window->inGuide = {this, [this](bool on) {
                           isInGuide = on;
                           if (!on) guideView = nullptr;
                       }};
    window->tapItem = {this, &Merge3View::OnCellTap};
}

// The first opening is over: the strip comes back to the current level and the gift box shows what it holds.
void Merge3View::FinishGuide() {
    mask->SetActive(false);
    DrawLevels();
    SetSliderPosX(false);
    ShowBigRewardTips();
}

bool Merge3View::TryBeginGuide(int n) {
    if (!IsShowGuideState(n)) return false;
    StopPlayerAutoMerge(false);
    SetGuideState(n);
    mask->SetActive(true);
    getTip->SetActive(false);
    return true;
}

void Merge3View::ShowSingleGuide(int n, float delay, Callback<Ref<Merge3GuideAlert>> show) {
    if (!TryBeginGuide(n)) return;
    OpenGuideWindow(delay, true, std::move(show));
}

// One guide shows at a time: a guide due while another's window stands open (the first reward's, dropped by the
// merge that lifts the first cloud) waits for it to close, as that window would refuse it and never answer.
void Merge3View::OpenGuideWindow(float delay, bool liftMask, Callback<Ref<Merge3GuideAlert>> show) {
    DelayedCall(
        delay,
        {this, [this, liftMask, show] {
             if (UIMgr::Instance()->HoldsKey(AlertName::Alert_Merge3Guide()))
                 return OpenGuideWindow(kGuideWindowWait, liftMask, show);
             getTip->SetActive(false);
             UIMgr::Instance()->ShowAlert<Merge3GuideAlert>(
                 AlertName::Alert_Merge3Guide(),
                 {this,
                  [this, liftMask, show](Ref<Merge3GuideAlert> window) {
                      guideView = window;
                      if (liftMask) mask->SetActive(false);
                      if (!window) return;
                      BindGuide(window);
                      show(window);
                  }},
                 {.openAnimation = 0, .showBlackBgType = kNoMask, .loadFailed = {this, [this](const std::string&) {
                                                                                     guideView = nullptr;
                                                                                     mask->SetActive(false);
                                                                                 }}});
         }});
}

// The guide at a cell's item, if the item is still there: else the window closes.
void Merge3View::GuideAtItem(const Ref<Merge3GuideAlert>& window, int grid,
                             void (Merge3GuideAlert::*show)(Ref<Node>, int)) {
    const Ref<Merge3Icon> visual = CellAt(grid)->mergeIcon;
    if (!visual || Board().At(grid).token.IsEmpty()) return window->OnCloseBtn();
    (window.Get()->*show)(visual->node, grid);
}

// A merge that tops a chain of coins, boxes or food shows how the top item is used, once each.
void Merge3View::ShowMaxItemGuide(int grid) {
    const Merge3ItemVo* row = Merge3ItemCFG::getVo(Board().At(grid).token.id);
    if (!row || row->Level != 1 || !CellAt(grid)->mergeIcon) return;
    if ((row->Type == MergeFarm::kCoin || row->Type == MergeFarm::kBox) && IsShowGuideState(3)) {
        AbortRemainingAutoMergeFlies();
        ShowSingleGuide(3, 0.2f, {this, [this, grid](Ref<Merge3GuideAlert> window) {
                                      GuideAtItem(window, grid, &Merge3GuideAlert::ShowItemMaxLevelGuide);
                                  }});
    } else if (row->Type == MergeFarm::kFood && IsShowGuideState(6)) {
        AbortRemainingAutoMergeFlies();
        ShowSingleGuide(6, 0.2f, {this, [this, grid](Ref<Merge3GuideAlert> window) {
                                      GuideAtItem(window, grid, &Merge3GuideAlert::ShowFoodMaxLevelGuide);
                                  }});
    }
}

// A merge's first reward, once it has landed: how it is collected.
void Merge3View::ShowRewardGuide() {
    const int grid = std::exchange(rewardGuideItem, -1);
    if (grid < 0 || !TryBeginGuide(2)) {
        mask->SetActive(false);
        return;
    }
    OpenGuideWindow(0, true, {this, [this, grid](Ref<Merge3GuideAlert> window) {
                                  GuideAtItem(window, grid, &Merge3GuideAlert::ShowRewardGuide);
                              }});
}

void Merge3View::OnStart() {
    BaseAlert::OnStart();
    // The board keeps room for the advert banner only on a screen tall enough for both.
    const Ref<ADMgr> ads = ADMgr::Instance();
    if (ads && ads->isCanShowBanner()) ads->AddBannerShowCallback({this, [this](bool) { HideBanner(); }});
    FollowScreenShape();
    AddUnloadPreload();
    LoadEffects();
    ObserverMgr::addObserver("Item_Change", {this, &Merge3View::OnRefreshBoxNum});
    ObserverMgr::addObserver("Merge3_RefreshBoxNum", {this, &Merge3View::OnRefreshBoxNum});
    if (ads) ads->AddVidioAdLoadDele({this, &Merge3View::RefreshAdBtn});
    TryShowHeadBorder();
}

// Boxes won elsewhere, an advert's among them, show on the field at once.
void Merge3View::OnRefreshBoxNum() { txtBoxNum->SetTextStr(NumberU::GetHumenReadStr(Data().Merge3ItemNum)); }

void Merge3View::LoadEffects() {
    const auto load = [](std::string_view name) { return ResU::LoadAsset<Template>(FarmEffectPath(name)); };
    coverBreakPool->objectTemplate = load("CoverBreak");
    cloudBreakPool->objectTemplate = load("CloudBreak");
    createLightPool->objectTemplate = load("CreateLight");
    lightPool->objectTemplate = load("MergeLight");
    inLightPool->objectTemplate = load("MergeInLight");
    inLight.SetPool(inLightPool);
    woolDrop = load("WoolDrop");
    if (const Template back = load("ShearableBack")) Instantiate(back, shearableBackEff);
    if (const Template front = load("ShearableFront")) Instantiate(front, shearableFrontEff);
    DrawFarm();
}

void Merge3View::PlayEffect(const Template& effect, const Ref<Node>& parent, float seconds) {
    if (!effect) return;
    const Ref<Node> made = Instantiate(effect, parent);
    DelayedCall(seconds, {made, [made] { Destroy(made); }});
}

// The content stands below a notch, its title and close button clear of it; a short screen draws the farm above and
// the buttons below a little smaller, and closer to its edges.
void Merge3View::LayOutForScreen() {
    const Ref<ADMgr> ads = ADMgr::Instance();
    const int room = ScreenU::ds_height() - ScreenU::GetNotchHeight();
    keepsBanner = ads && ads->isCanShowBanner() && room - 140 >= int(ScreenU::ShowBannerSize.y) + 40;
    HideBanner();
    SetUIPosition();
}

void Merge3View::SetUIPosition() {
    const float full = ScreenU::ShowBannerSize.y + 40;
    const float design = ScreenU::DesignSize.y;
    const int notch = ScreenU::GetNotchHeight();
    // From the template's own edges, however often the screen changed shape.
    if (!designEdges) designEdges = {viewContentRect->OffsetMin(), viewContentRect->OffsetMax()};
    viewContentRect->SetOffsets(designEdges->first, designEdges->second);
    if (notch >= 1) viewContentRect->SetOffsetMax(viewContentRect->OffsetMax() - Vec2(0, float(notch)));
    // A board that keeps the banner stands on its room.
    if (keepsBanner) viewContentRect->SetOffsetMin(viewContentRect->OffsetMin() + Vec2(0, ADMgr::kBannerRoom));
    const float room = float(ScreenU::ds_height() - notch) - (keepsBanner ? 140.0f : 0.0f);
    const float t = room > full ? 1.0f : room <= design ? 0.0f : (room - design) / (full - design);
    topContent->SetAnchoredPosition(Vec2(0, 40 - 40 * t));
    topContent->SetLocalScale(0.88f + 0.12f * t);
    bottomContent->SetAnchoredPosition(Vec2(0, 40 * t - 40));
    bottomContent->SetLocalScale(0.9f + 0.1f * t);
}

// Going to the background stops the automatic merge; it waits for the player's tap to run again.
void Merge3View::OnAppPause(bool paused) {
    if (paused) StopPlayerAutoMerge(false);
}

void Merge3View::OnDestroy() {
    ObserverMgr::RemoveObserver("Item_Change", {this, &Merge3View::OnRefreshBoxNum});
    ObserverMgr::RemoveObserver("Merge3_RefreshBoxNum", {this, &Merge3View::OnRefreshBoxNum});
    LeaveAdverts({this, &Merge3View::RefreshAdBtn});
    BaseAlert::OnDestroy();
}

void Merge3View::OnDisable() {
    // A cloud's opening stops with the window; the next opening draws the farm afresh.
    openingCloudCells.clear();
    // The Christmas farm's music gives way to home's as the farm goes.
    // While the big reward opens over home it plays on, quieter, until the farm is back.
    if (activityInfo.Theme == int(ActivityTheme::Christmas)) {
        if (!isClaimingBigReward || SceneMgr::isSceneLoading) {
            AudioMgr::FadeInMusic(0);
            AudioMgr::StopMusic();
            if (!SceneMgr::isSceneLoading && MainScene::Instance()) AudioMgrU::PlayBGM_InHelpSceneOrMain();
        } else {
            AudioMgr::FadeMusicVolume(0.6f, 0.5f);
        }
    }
    if (autoMergeState == AutoMerge::Enabled) StopPlayerAutoMerge(false);
    RemoveBigRewardListener();
    BaseAlert::OnDisable();
}

void Merge3View::BuildCells() {
    const Ref<Merge3Item> first = itemPos->GetComponentInChildren<Merge3Item>(true);
    mergeItems.assign(1, first);
    for (int i = 1; i < MergeFarm::kGridCount; ++i) mergeItems.push_back(Instantiate(first, itemPos));
    for (int i = 0; i < MergeFarm::kGridCount; ++i) mergeItems[size_t(i)]->Bind(*this, i);
}

void Merge3View::PlaceClouds() {
    cloudItem->node->SetActive(false);
    clouds.clear();
    const int next = Data().Merge3UnlockCloudIdx;
    for (const MergeCore::CloudRow& row : farm->Clouds()) {
        Ref<Merge3Cloud> cloud;
        if (row.id >= next) {
            cloud = Instantiate(cloudItem, cloudPos);
            cloud->id = row.id;
            cloud->node->SetActive(true);
            const MergeCore::GridPoint centre = MergeCore::CloudCentre(Board().Traits(), row, kCellPitch);
            cloud->node->SetLocalPosition(Vec3(centre.x, centre.y, 0));
            // Each shape has its own picture, drawn to cover its cells: it is shown at its own size.
            AddNeedUnloadPath(ResU::LoadSpriteFromNotAtlas(cloud->cloudImg,
                                                           FarmUiFolder(ActivityTheme{activityInfo.Theme}),
                                                           Format("cloud{0}x{1}", row.width, row.height), {}, true));
            cloud->lockObj->SetActive(row.id == next);
        }
        clouds.push_back(cloud);
    }
}

void Merge3View::DrawFarm() {
    const ActivityData& data = Data();
    txtBoxNum->SetTextStr(NumberU::GetHumenReadStr(data.Merge3ItemNum));
    const int landCount = std::clamp(data.Merge3LandNum, 1, int(lands.size()));
    for (size_t i = 0; i < lands.size(); ++i) lands[i]->SetActive(int(i) < landCount);
    // The box count sits on the last field: the row centres the fields there are.
    if (const Ref<Node> badge = txtBoxNum->node->Parent(); badge && !lands.empty()) {
        const Ref<Node> last = lands[size_t(landCount - 1)];
        if (const Ref<Node> row = last->Parent()) Layout::Rebuild(*row);
        badge->SetPosition(last->Position());
        badge->SetLocalPosition(badge->LocalPosition() + Vec3(kBoxBadgeOffset, 0));
    }
    sheepBare->SetActive(data.Merge3WoolNum < 1);
    sheepWoolly->SetActive(data.Merge3WoolNum >= 1);
    woolBtn->SetActive(data.Merge3WoolNum >= 1);
    shearableBackEff->SetActive(data.Merge3WoolNum >= 1);
    shearableFrontEff->SetActive(data.Merge3WoolNum >= 1);
}

void Merge3View::UpdateHandbookNum() {
    int found = 0;
    for (const auto& [id, state] : ActivityMgr::merge3HandbookDataDic)
        if (state > 0) ++found;
    handbookTxt->SetTextStr(NumberU::FormatCounts("{0}/{1}", found, int(ActivityMgr::merge3HandbookDataDic.size())));
    bool waiting = false;
    for (const auto& [id, state] : ActivityMgr::merge3HandbookDataDic) waiting |= state == 1;
    Merge3ItemType chain{};
    handbookRedpoint->SetActive(waiting || ActivityMgr::IsMerge3HaveUnclaimedHandbookReward(chain));
}

void Merge3View::OnHandbookBtnClick() { OpenHandbook<Merge3HandBookAlert>(AlertName::Alert_Merge3Handbook()); }

// --- The frame. ---

void Merge3View::OnUpdate() {
    FollowScreenShape();
    if (!farm) return;
    const bool pressed = Input::PointerPressed();
    if (pressed) {
        if (finishTips->node->ActiveSelf()) finishTips->Hide(false);
        timeDown = 0;
        sheepTipReadyTime = Time::Now() + kSheepTipDelay;
        if (std::exchange(isPlayingHandTips, false)) HideHandPoint();
        if (autoMergeState == AutoMerge::Enabled && Time::FrameCount() != skipAutoMergeInterruptFrame) {
            StopPlayerAutoMerge(false);
            ignoreAutoMergeClick = true;
        }
    }
    // A guide or the border's presentation holds the board: the automatic merge stops.
    if (autoMergeState == AutoMerge::Enabled && (isInGuide || guideView || GameMgr::isMerge3Guide || showingHeadBorder))
        StopPlayerAutoMerge(false);
    TryPlayerAutoMerge();
    if (!Input::PointerHeld() && !pressed) ignoreAutoMergeClick = false;
    const std::optional<float> step = DueStep();
    if (!step) return;
    const float dt = *step;
    CheckFinishTips();
    if (!Board().mergeSaveItems.empty() && !Board().EmptyCells(true).empty() && openingCloudCells.empty()) {
        if (const std::optional<MergeCore::Release> release = farm->FlySaveItems(random)) {
            PlayPooled(lightPool, release->holder, 1);
            Redraw(release->cell);
            CreateReward(release->cell, CellAt(release->holder)->node->Position());
            UpdateHandbookNum();
        }
    }
    if (autoMergeState == AutoMerge::Enabled || hand->ActiveSelf() || mask->ActiveSelf()) return;
    // A bare sheep and a pile of top food: after half a minute the hand points at the food. A woolly sheep: five
    // seconds after the last touch the hand points at it.
    if (Data().Merge3WoolNum < 1) {
        foodTipTime += dt;
        int food = 0, first = -1;
        for (int grid = 0; grid < Board().Size(); ++grid)
            if (Board().At(grid).token.id == MergeFarm::kTopFood && ++food == 1) first = grid;
        if (foodTipTime > kFoodTipSeconds && food >= kFoodTipCount) {
            foodTipTime = 0;
            ShowHandPointLoop(CellAt(first)->node->Position());
        }
    } else if (!clickSheepHand->ActiveInHierarchy() && !isShearing && !isPlayingSheepAnim &&
               Time::Now() >= sheepTipReadyTime) {
        ShowHandPointLoop(sheep->Position());
    }
    if (itemIsMoving || isInGuide) return;
    timeDown += dt;
    if (timeDown > IdleHintSeconds()) {
        timeDown = 0;
        CreateGuide();
    }
}

void Merge3View::ShowHandPointLoop(Vec3 at) {
    isPlayingHandTips = true;
    hand->SetActive(true);
    hand->SetPosition(at);
    Tween::KillAll(hand);
    hand->SetLocalScale(Vec3(1));
    Tween::Scale(hand, 0.85f, 0.3f).SetLoops(-1, LoopType::Yoyo);
}

void Merge3View::HideHandPoint() {
    Tween::KillAll(hand);
    hand->SetActive(false);
}

void Merge3View::CreateGuide() {
    const MergeFarm::IdleHint hint = MergeFarm::ChooseIdleHint(Board(), random);
    if (hint.tap >= 0) {
        hand->SetActive(true);
        hand->SetPosition(CellAt(hint.tap)->node->Position());
        Tween::KillAll(hand);
        hand->SetLocalScale(Vec3(1));
        Tween::Scale(hand, 0.85f, 0.3f).SetLoops(4, LoopType::Yoyo).OnComplete({hand, [h = hand] {
                                                                                    h->SetActive(false);
                                                                                }});
        return;
    }
    if (hint.pair.first < 0) return;
    HideHandPoint();
    // The two equal items lean towards each other, both or neither.
    const Ref<Merge3Icon> first = CellAt(hint.pair.first)->mergeIcon;
    const Ref<Merge3Icon> second = CellAt(hint.pair.second)->mergeIcon;
    if (!first || !second || !first->node->ActiveSelf() || !second->node->ActiveSelf()) return;
    MergeCellMotion::Nudge(first->node, CellAt(hint.pair.first)->node, CellAt(hint.pair.second)->node->Position());
    MergeCellMotion::Nudge(second->node, CellAt(hint.pair.second)->node, CellAt(hint.pair.first)->node->Position());
}

// --- The producers. ---

void Merge3View::OnClickBox() {
    if (!IsPlayable() || !openingCloudCells.empty()) return;
    if (guideView && GameMgr::isMerge3Guide)
        guideView->FinishFirstGuide();
    else if (guideView && guideView->GetCurGuideType() == 5)
        guideView->FinishUnlockLevelGuide();
    const MergeFarm::Farm::Harvest harvest =
        farm->OnClickBox(!itemCanChange, GuideRunning(), TimeU::Now(), random, MergeView3_GM::HarvestItem());
    if (harvest.guideEnded) {
        // Too few empty cells for the tutorial's harvest: the tutorial ends here.
        if (guideView) guideView->OnCloseBtn();
        GameMgr::isMerge3Guide = false;
        FinishGuide();
    }
    switch (harvest.result) {
    case MergeFarm::Farm::Produce::NoBox: return MergeOffers::OpenGetBoxTips(ActivityType::Merge3);
    case MergeFarm::Farm::Produce::EventOver: return MergeU::ShowBoardTip("2018266");
    case MergeFarm::Farm::Produce::NoRoom: return MergeU::ShowBoardTip("2018016");
    case MergeFarm::Farm::Produce::Done: break;
    default: return;
    }
    MergeU::PlayMerge3Audio("MainScene/Farm_harvesting_wheat", this);
    for (size_t land = 0; land < harvest.wheat.size(); ++land) {
        const Ref<Node> field = lands.at(std::min(land, lands.size() - 1));
        const Vec3 from = field->Position();
        // Each field sways as it is cut.
        Tween::KillAll(field);
        field->SetLocalScale(Vec3(1));
        Tween::Scale(field, Vec3(1.08f, 0.92f, 1), 0.1f).SetLoops(2, LoopType::Yoyo);
        if (harvest.wheat[land].cell >= 0) {
            Redraw(harvest.wheat[land].cell);
            CreateInit(harvest.wheat[land].cell, from);
        }
        if (land < harvest.food.size() && harvest.food[land].cell >= 0) {
            Redraw(harvest.food[land].cell);
            CreateInit(harvest.food[land].cell, from);
        }
    }
    if (const int first = harvest.wheat.empty() ? -1 : harvest.wheat.front().cell; first >= 0) {
        Redraw(first);
        // In a later run the automatic merge unlocks when the first wheat of a harvest lands.
        if (Data().Merge3TotalOpenTimes >= 2 && !Data().IsMerge3AutoBtnUnlocked)
            DelayedCall(0.6f, {this, [this] { UnlockAutoMergeBtn(); }});
    }
    DrawFarm();
    UpdateHandbookNum();
}

void Merge3View::OnClickSeed(int grid) {
    if (!farm->OnClickSeed(grid)) return;
    MergeU::PlayMerge3Audio("MainScene/Farm_sowing", this);
    SetSide(false, grid);
    const Ref<Node> land = lands.at(size_t(std::clamp(Data().Merge3LandNum, 1, int(lands.size())) - 1));
    FlyToTarget(grid, land, 0.5f,
                {this, [this, land] {
                     DrawFarm();
                     land->SetLocalScale(Vec3(0.2f));
                     Tween::Scale(land, 1, 0.4f).SetEase(Ease::OutBack);
                     MergeU::PlayMerge3Audio("MainScene/Farm_Crops_grow", this);
                     if (Data().Merge3TotalOpenTimes <= 1 && Data().Merge3LandNum >= MergeFarm::kMaxLands)
                         UnlockAutoMergeBtn();
                 }});
    ShowSingleGuide(5, 1.2f,
                    {this, [this](Ref<Merge3GuideAlert> window) { window->ShowUnlockLevelGuideEnd(landBtn); }});
}

void Merge3View::OnClickFood(int grid) {
    const MergeFarm::Farm::Feed fed = farm->OnClickFood(grid);
    if (fed == MergeFarm::Farm::Feed::AlreadyWoolly) {
        // The sheep wants shearing first: a hand points at the scissors, unless the hint's hand is already out.
        if (!hand->ActiveInHierarchy() && !clickSheepHand->ActiveSelf()) {
            clickSheepHand->SetActive(true);
            clickSheepHand->SetLocalScale(Vec3(1));
            Tween::Scale(clickSheepHand, 0.85f, 0.3f).SetLoops(-1, LoopType::Yoyo);
        }
        MergeU::ShowBoardTip(MergeU::GetMerge3ClickFoodTipId());
        return;
    }
    if (fed != MergeFarm::Farm::Feed::Fed) return;
    SetSide(false, grid);
    isPlayingSheepAnim = true;
    FlyToTarget(grid, sheep, 0.3f,
                {this, [this] {
                     if (activityInfo.Theme == int(ActivityTheme::Christmas))
                         AudioMgr::PlaySound("MainScene/Christmas_Farm_snow_snow");
                     MergeU::PlayMerge3Audio("MainScene/Farm_wool_more", this);
                     DrawFarm();
                     // The board waits while the sheep eats.
                     mask->SetActive(true);
                     sheepWoolly->SetLocalScale(Vec3(0.8f));
                     const Callback<> eaten = {this, [this] {
                                                   isPlayingSheepAnim = false;
                                                   mask->SetActive(false);
                                               }};
                     Tween::Scale(sheepWoolly, 1, 0.4f).SetEase(Ease::OutBack).OnComplete(eaten);
                     // The Christmas sheep glows once its snowy eating has played.
                     if (const float glow = MergeU::GetMerge3FrontBackLightShowDelayTime(); glow > 0) {
                         shearableBackEff->SetActive(false);
                         shearableFrontEff->SetActive(false);
                         DelayedCall(glow, {this, [this] {
                                                shearableBackEff->SetActive(Data().Merge3WoolNum >= 1);
                                                shearableFrontEff->SetActive(Data().Merge3WoolNum >= 1);
                                            }});
                     }
                 }});
    ShowSingleGuide(7, MergeU::GetMerge3SpineGuideDelayTime(),
                    {this, [this](Ref<Merge3GuideAlert> window) { window->ShowFoodMaxLevelGuideEnd(sheep); }});
}

void Merge3View::OnClickWool() {
    if (Data().Merge3WoolNum < 1 || isShearing) return;
    Tween::KillAll(clickSheepHand);
    clickSheepHand->SetActive(false);
    if (guideView && guideView->GetCurGuideType() == 7) guideView->FinishFoodGuide();
    if (!IsPlayable() || !openingCloudCells.empty()) return;
    switch (farm->CanShear(!itemCanChange)) {
    case MergeFarm::Farm::Produce::NoRoom: return MergeU::ShowBoardTip("2018016");
    case MergeFarm::Farm::Produce::Done: break;
    default: return;
    }
    isShearing = true;
    mask->SetActive(true);
    AudioMgr::PlaySound("MainScene/Farm_Sheep_shearing");
    // The sheep shivers under the scissors (never while it is still eating: that grow ends the meal).
    if (!isPlayingSheepAnim) {
        sheepWoolly->SetLocalScale(Vec3(1));
        Tween::Scale(sheepWoolly, Vec3(1.05f, 0.95f, 1), 0.12f).SetLoops(4, LoopType::Yoyo);
    }
    DelayedCall(MergeU::GetMerge3ClickWoolDelayTime(),
                {this, [this] {
                     isShearing = false;
                     for (const MergeCore::ProduceRun::Drop& drop : farm->ShearWool(random))
                         if (drop.cell >= 0)
                             Redraw(drop.cell),
                                 CreateInit(drop.cell, woolBtn->Position(), MergeU::GetMerge3WoolItemGenScale());
                     AudioMgr::PlaySound("MainScene/Farm_Wool_Fly");
                     PlayEffect(woolDrop, woolDropRoot, 1.5f);
                     foodTipTime = 0;
                     DrawFarm();
                     UpdateHandbookNum();
                     DelayedCall(0.2f, {this, [this] {
                                            mask->SetActive(false);
                                            AudioMgr::PlaySound("MainScene/Farm_wool_Smaller");
                                        }});
                 }});
}

// The visual of a tapped food or seed flies to where it is used; its cell is already empty in the record.
void Merge3View::FlyToTarget(int grid, Ref<Node> target, float scale, Callback<> landed) {
    const Ref<Merge3Item> cell = CellAt(grid);
    const Ref<Merge3Icon> visual = cell->mergeIcon;
    if (!visual) {
        Redraw(grid);
        if (landed) landed();
        return;
    }
    mask->SetActive(true);
    visual->node->SetParent(dragRoot, true);
    Tween::KillAll(visual->node);
    Tween::Scale(visual->node, scale, 0.4f);
    Tween::Move(visual->node, target->Position(), 0.4f).OnComplete({this, [this, grid, visual, landed] {
                                                                        CellAt(grid)->SetChild(visual, false);
                                                                        Redraw(grid);
                                                                        mask->SetActive(false);
                                                                        if (landed) landed();
                                                                    }});
}

// --- A new level, and the cloud it lifts. ---

Routine Merge3View::OpenNewPage(int target, int level, bool grantedBigReward) {
    itemCanChange = false;
    itemIsMoving = true;
    canClose = false;
    SetSliderPosX(true);
    // The second level: the strip shows its far end, where the goal is, and the tutorial points at it.
    if (level == 2)
        Tween::Float(contentRect->HorizontalNormalizedPosition(), 1, 0.3f,
                     {this, [this](float position) { contentRect->SetHorizontalNormalizedPosition(position); }})
            .SetDelay(1)
            .SetTarget(sliderContent)
            .OnComplete({this, [this] {
                             if (GameMgr::isMerge3Guide && guideView) guideView->ShowThirdGuide();
                         }});
    // The farm's picture grows, swells and shakes, and flies to its icon on the strip as it shakes: 0.95 s in all.
    if (const Ref<Image> picture = ShowLevelPicture(target, level)) {
        co_await Seconds(0.2f);
        co_await Tween::Scale(picture->node, 1.6f, 0.05f);
        ShakeLevelPicture(picture->node);
        Tween::Scale(picture->node, 1, 0.4f).SetDelay(0.3f);
        co_await Tween::Move(picture->node, levelIcons[size_t(level - 1)]->node->Position(), 0.4f).SetDelay(0.3f);
        picture->node->SetActive(false);
    } else {
        co_await Seconds(kNewLevelTrail);
    }
    PlaceLevelMarks();
    // The cloud the level opens fades on by itself: the board is the player's again now, but for the cells it
    // still covers on the screen.
    if (const std::optional<MergeCore::CloudRow> cloud = farm->CloudOfLevel(level)) {
        UnlockCloud(*cloud);
    }
    if (level == MergeFarm::kMaxLevel) co_await OnMaxLevelUnlocked(target, grantedBigReward);
    itemIsMoving = false;
    itemCanChange = true;
    canClose = true;
    // The cloud's guide keeps the board held until its seed is planted.
    if (!std::exchange(keepMaskAfterOpenNewPage, false) && !GameMgr::isMerge3Guide && !guideView)
        mask->SetActive(false);
}

// The key flies from the strip to the cloud, which fades and frees its cells.
void Merge3View::UnlockCloud(MergeCore::CloudRow row) {
    // The cells are freed in the record before anything flies: a kill in the flight leaves them free.
    farm->LiftCloud(row);
    openingCloudCells = MergeCore::CloudCells(Board().Traits(), row);
    // The first cloud frees the seed: the guide holds the board from now, opens while the cloud fades and points
    // at the seed, and keeps the board held until it is planted. Without a seed under it the guide is spent and
    // the board is let go as the new level ends.
    if (row.id == 1 && IsShowGuideState(4)) {
        StopPlayerAutoMerge(false);
        SetGuideState(4);
        for (int grid : MergeCore::CloudCells(Board().Traits(), row))
            if (Board().At(grid).token.id == MergeFarm::kCloudGuideItem && CellAt(grid)->mergeIcon) {
                mask->SetActive(true);
                keepMaskAfterOpenNewPage = true;
                OpenGuideWindow(kCloudGuideDelay, false, {this, [this, grid](Ref<Merge3GuideAlert> window) {
                                                              GuideAtItem(window, grid,
                                                                          &Merge3GuideAlert::ShowUnlockLevelGuide);
                                                          }});
                break;
            }
    }
    UpdateHandbookNum();
    StartRoutine(OpenCloud(row));
}

Routine Merge3View::OpenCloud(MergeCore::CloudRow row) {
    const Ref<Merge3Cloud> cloud = row.id >= 1 && row.id <= int(clouds.size()) ? clouds[size_t(row.id - 1)] : nullptr;
    if (cloud) {
        co_await FlyKeyToCloud(cloud);
        // The lock opens, the cloud puffs away and fades, and its cells show.
        AudioMgr::PlaySound("Common/Lock_Open");
        Tween::KillAll(cloud->lockObj);
        Tween::Scale(cloud->lockObj, 1.3f, 0.2f).OnComplete({cloud->lockObj, [lock = cloud->lockObj] {
                                                                 lock->SetActive(false);
                                                             }});
        if (cloudBreakPool && cloudBreakPool->objectTemplate)
            if (const Ref<Node> puff = cloudBreakPool->ApplyObject(true)) {
                puff->SetPosition(cloud->node->Position());
                DelayedCall(2, {cloudBreakPool, [pool = cloudBreakPool, puff] { pool->ReturnObject(puff); }});
            }
        co_await Tween::Fade(cloud->cloudImg, 0, kCloudFade).SetDelay(kCloudFadeDelay);
        cloud->node->SetActive(false);
    }
    const int next = row.id + 1;
    if (next >= 1 && next <= int(clouds.size()) && clouds[size_t(next - 1)])
        clouds[size_t(next - 1)]->lockObj->SetActive(true);
    for (int grid : MergeCore::CloudCells(Board().Traits(), row)) Redraw(grid);
    openingCloudCells.clear();
    UpdateSliderIcon(false);
    SetSliderFill(float(Data().Merge3ShowLevel));
    // The key comes back to the strip at the level of the next cloud, unless the wheat is past the last one.
    PlaceLevelMarks();
    if (keyBg->ActiveSelf()) {
        const Vec3 rest = keyObj->LocalScale();
        keyBg->SetLocalScale(Vec3(0));
        Tween::Scale(keyBg, 1, 0.5f).SetDelay(0.2f).SetEase(Ease::OutBack);
        keyObj->SetLocalScale(rest * 1.2f);
        Tween::Scale(keyObj, rest, 0.3f).SetDelay(0.2f);
    }
}

// The key rises off the strip, turns once as it shrinks, swells as it sets off and lands small on the cloud:
// 1.16 s in all.
Tween Merge3View::FlyKeyToCloud(const Ref<Merge3Cloud>& cloud) {
    const Vec3 rest = keyObj->LocalScale();
    keyObj->SetParent(flyRoot, true);
    keyObj->SetActive(true);
    keyBg->SetActive(false);
    keyBg->SetLocalScale(Vec3(0));
    AudioMgr::PlaySound("MainScene/Farm_Key");
    AudioMgr::PlaySound("MainScene/Farm_Key_Fly");
    Tween::KillAll(keyObj);
    const Tween flight =
        Tween::Sequence()
            .Append(Tween::LocalMoveY(keyObj, keyObj->LocalPosition().y + 50, 0.3f))
            .Append(Tween::Scale(keyObj, rest * 1.6f, 0.3f))
            .Join(Tween::LocalRotate(keyObj, Vec3(0, 0, -360), 0.3f, RotateMode::FastBeyond360).SetEase(Ease::Linear))
            .Insert(0.6f, Tween::Scale(keyObj, rest * 4.0f, 0.3f).SetEase(Ease::OutCubic))
            .Insert(0.6f, Tween::Move(keyObj, cloud->node->Position(), 0.56f))
            .Insert(0.9f, Tween::Scale(keyObj, rest * 0.8f, 0.26f).SetEase(Ease::InQuart))
            .SetTarget(keyObj)
            .OnComplete({this, [this, rest] {
                             keyObj->SetActive(false);
                             keyObj->SetParent(keyBg, false);
                             keyObj->SetLocalEulerAngles(Vec3(0));
                             keyObj->SetLocalScale(rest);
                         }});
    return flight;
}

void Merge3Cloud::OnCloudClick() {
    if (id != PlayerData::GetActivityData().Merge3UnlockCloudIdx) return;
    Tween::KillAll(lockObj);
    lockObj->SetLocalScale(Vec3(1));
    Tween::Scale(lockObj, 1.2f, 0.1f).SetLoops(2, LoopType::Yoyo);
}

// --- Auto-merge. ---

void Merge3View::UnlockAutoMergeBtn() {
    ActivityData& data = Data();
    if (data.IsMerge3AutoBtnUnlocked) return;
    data.IsMerge3AutoBtnUnlocked = true;
    data.SaveData();
    EventMgr::RuvEvent2("DadarEvod", "AutoUnlock");
    RefreshAutoMergeBtns();
    autoBtnParent->SetLocalScale(Vec3(0.2f));
    Tween::Scale(autoBtnParent, 1, 0.4f).SetEase(Ease::OutBack);
    ShowSingleGuide(9, 0.5f, {this, [this](Ref<Merge3GuideAlert> window) {
                                  window->ShowAutoMergeGuide(GetAutoMergeGuideTarget(), kAutoMergeGuideTipLangId);
                              }});
}

Ref<Node> Merge3View::GetAutoMergeGuideTarget() const {
    switch (autoMergeState) {
    case AutoMerge::Enabled: return autoMergeEnabledBtn;
    case AutoMerge::Activated: return autoMergeActivatedBtn;
    default: return autoMergeInactiveBtn;
    }
}

void Merge3View::RefreshAutoMergeBtns() {
    const bool unlocked = Data().IsMerge3AutoBtnUnlocked;
    autoBtnParent->SetActive(unlocked);
    autoMergeInactiveBtn->SetActive(unlocked && autoMergeState == AutoMerge::Inactive);
    autoMergeActivatedBtn->SetActive(unlocked && autoMergeState == AutoMerge::Activated);
    autoMergeEnabledBtn->SetActive(unlocked && autoMergeState == AutoMerge::Enabled);
}

void Merge3View::SetAutoMergeState(AutoMerge state) {
    const AutoMerge old = std::exchange(autoMergeState, state);
    RefreshAutoMergeBtns();
    if (old == AutoMerge::Enabled && state != AutoMerge::Enabled) {
        AbortRemainingAutoMergeFlies();
        autoFlying = 0;
    }
    if (state == AutoMerge::Enabled) {
        skipAutoMergeInterruptFrame = Time::FrameCount();
        autoMergeReadyTime = Time::Now() + kAutoMergeEnableDelay;
    }
}

void Merge3View::OnClickAutoMergeBtn() {
    if (ignoreAutoMergeClick) return;
    if (guideView && guideView->GetCurGuideType() == kAutoMergeGuide) guideView->FinishAutoMergeGuide();
    switch (autoMergeState) {
    case AutoMerge::Inactive:
        // Once the run has ended only the player's free activation is left to offer.
        if (Data().IsMerge3AutoFreeConsumed && !MergeU::SalesOpen(ActivityType::Merge3))
            return MergeU::ShowBoardTip("2018266");
        UIMgr::Instance()->ShowAlert<Merge3AutoMergeAlert>(
            AlertName::Alert_Merge3AutoMerge(),
            {this, [this](Ref<Merge3AutoMergeAlert> alert) { alert->Init(Ref<Merge3View>(this)); }},
            {.openAnimation = 1, .showBlackBgType = 1});
        break;
    case AutoMerge::Activated: TryEnablePlayerAutoMerge(); break;
    case AutoMerge::Enabled: StopPlayerAutoMerge(false); break;
    }
}

void Merge3View::TryEnablePlayerAutoMerge() {
    if (!MergeCore::HasAutoMergePair(Board(), MergeCore::kFarmAutoMerge)) return MergeU::ShowBoardTip("2018346");
    SetAutoMergeState(AutoMerge::Enabled);
    EventMgr::RuvEvent2("DadarEvod", "AutoOpen");
}

void Merge3View::OnAutoMergeActivated() {
    ActivityData& data = Data();
    if (!data.IsMerge3AutoActivated) {
        data.IsMerge3AutoActivated = true;
        data.SaveData();
    }
    SetAutoMergeState(AutoMerge::Activated);
    TryEnablePlayerAutoMerge();
}

void Merge3View::StopPlayerAutoMerge(bool naturalFinish) {
    if (autoMergeState != AutoMerge::Enabled) return;
    SetAutoMergeState(AutoMerge::Activated);
    if (naturalFinish) DelayedCall(1.0f / 6, {this, [] { MergeU::ShowBoardTip("2018345"); }});
}

// The sources leave the list before their flights are killed, so that none of them lands its merge.
void Merge3View::AbortRemainingAutoMergeFlies() {
    const std::vector<int> aborted = std::exchange(autoFlyingSources, {});
    Tween::KillAll(kAutoMergeFlyTweenId);
    for (const int source : aborted) {
        const Ref<Merge3Item> cell = CellAt(source);
        if (cell->mergeIcon) cell->SetChild(cell->mergeIcon, true);
        autoFlying = std::max(0, autoFlying - 1);
    }
}

void Merge3View::TryPlayerAutoMerge() {
    if (autoMergeState != AutoMerge::Enabled) return;
    if (Time::Now() < autoMergeReadyTime || autoFlying > 0 || itemIsMoving || !itemCanChange ||
        !openingCloudCells.empty())
        return;
    const bool guide3 = IsShowGuideState(3), guide6 = IsShowGuideState(6);
    const auto wave = MergeCore::PlanAutoMergeWave(Board(), MergeCore::kFarmAutoMerge, [this, guide3, guide6](int s) {
        return farm->MustMergeAlone(s, guide3, guide6);
    });
    if (wave.empty()) return StopPlayerAutoMerge(!Input::PointerPressed());
    for (const auto& [source, target] : wave) {
        const Ref<Merge3Icon> visual = CellAt(source)->mergeIcon;
        if (!visual) continue;
        ++autoFlying;
        autoFlyingSources.push_back(source);
        visual->node->SetParent(dragRoot, true);
        const Vec3 to = CellAt(target)->node->Position();
        const Vec3 delta = CellAt(target)->node->LocalPosition() - CellAt(source)->node->LocalPosition();
        // However the flight ends, it lands its merge: an item that was still landing from a spill may have its
        // motion cut short by the end of that landing. Only an abort, which takes the source off the list first,
        // drops it.
        Tween::Move(visual->node, to, MergeCore::AutoMergeFlightSeconds(delta.x, delta.y, kCellPitch))
            .SetId(std::string(kAutoMergeFlyTweenId))
            .OnKill({this, [this, source, target] {
                         if (std::erase(autoFlyingSources, source) == 0) return;
                         DelayedCall(kAutoMergeSettle, {this, [this] { autoFlying = std::max(0, autoFlying - 1); }});
                         ChangeTwoItem(source, target);
                     }});
    }
}

// --- How to play and closing: the shared board window's, with the farm's row. ---

const MergeWindowRow Merge3View::kRow{.type = ActivityType::Merge3,
                                      .tracker = "DadarEvod",
                                      .helpAlert = &AlertName::Alert_Merge3HelpView,
                                      .quitAlert = &AlertName::Alert_Merge3QuitTips,
                                      .bubbleAlert = &AlertName::Alert_Merge3WindowView,
                                      .boardAlert = &AlertName::Alert_Merge3View,
                                      .setRedPoint = &ActivityMgr::SetMerge3RedPoint,
                                      .checkActivity = &ActivityMgr::CheckMerge3Activity,
                                      .showPreRewards = &ActivityMgr::ShowPreMerge3Rewards,
                                      .showPreBoxRewards = &ActivityMgr::ShowPreMerge3BoxRewards};

template class MergeBoardWindow<Merge3View>;

int Merge3View::BoxesLeft() const { return Data().Merge3ItemNum; }
