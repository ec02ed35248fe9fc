/*
 * Runs the door board's window: it lays out the stage's cells, shows the level strip, key, doors
 * and offers, and turns the rules' decisions into motion. OnEnable reads the record, builds the
 * map and chooses between the head border and the tutorial; OnStart then loads effects and
 * registers observers, and sets `opened`, which OnUpdate waits for before running its timers. The
 * rules live in `doors`, the lasting state in the player's record, and much of the shared window
 * behaviour in MergeBoardWindow, instantiated here. The mask, `itemIsMoving`, `itemCanChange` and
 * the global tutorial flag together decide when the player may act, so a path that sets one must
 * also bring it back.
 */
#include "game/events/merge/gen4/Merge4View.h"
#include "game/core/NumberU.h"
#include "game/events/merge/offers/EndlessGiftAlert.h"
#include "game/events/merge/offers/VerticalGiftAlert.h"

#include "engine/animation/Skeleton.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/ScrollView.h"
#include "game/ads/ADMgr.h"
#include "game/config/HomeTables.h"
#include "game/config/MergeTables.h"
#include "game/config/PlayerTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/AlertName.h"
#include "game/core/DebugMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/PrefsU.h"
#include "game/core/ScreenU.h"
#include "game/core/TimeU.h"
#include "game/core/nodes/ObjectPool.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/MergeBigReward.h"
#include "game/events/merge/MergeBoardWindowImpl.h"
#include "game/events/merge/MergeItemTypes.h"
#include "game/events/merge/MergeLevelStrip.h"
#include "game/events/merge/MergeOffers.h"
#include "game/events/merge/MergeU.h"
#include "game/events/merge/gen1/MergeHelpAlert.h"
#include "game/events/merge/gen1/MergeStartAlert.h"
#include "game/events/merge/gen4/Merge4GuideAlert.h"
#include "game/events/merge/gen4/Merge4Handbook.h"
#include "game/events/merge/gen4/Merge4ViewGM.h"
#include "game/home/MainScene.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/level/flow/GameStartAlert.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/profile/UserAvatar.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/layers/FlyRewardGiftBoxAndOpen.h"
#include "game/rewards/layers/FlyRewardMergeActivity.h"
#include "game/rewards/layers/ShowHeadBorderAlert.h"
#include "game/rewards/tips/ContentBaseTip.h"
#include "game/rewards/tips/RewardTips.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>

FIELDS(Merge4View, OPTIONAL(bgObj), REQUIRED(contentRoot), REQUIRED(boardRoot), REQUIRED(gridBg), REQUIRED(itemPos),
       REQUIRED(dragRoot), REQUIRED(effectRoot), REQUIRED(flyRoot), REQUIRED(mask), REQUIRED(side), REQUIRED(boxBtn),
       REQUIRED(playBtn), REQUIRED(endlessBtn), REQUIRED(vEndlessBtn), REQUIRED(endlessStatic),
       REQUIRED(vEndlessStatic), REQUIRED(dogsRoot), REQUIRED(dogsStatic), REQUIRED(bgAnim), REQUIRED(boxBadge),
       REQUIRED(txtBoxNum), OPTIONAL(multipleBg), REQUIRED(multipleBtns), REQUIRED(multipleTips), REQUIRED(closeBtn),
       REQUIRED(txtTime), REQUIRED(txtFinished), REQUIRED(finishTips), REQUIRED(contentRect), REQUIRED(sliderContent),
       REQUIRED(sliderFill), REQUIRED(sliderEff), REQUIRED(levelIcons), REQUIRED(keyBg), REQUIRED(keyObj),
       REQUIRED(keyBind), REQUIRED(keyTips), REQUIRED(doorOpen), REQUIRED(openDoorRoot), REQUIRED(doorOpenAnimRoot),
       REQUIRED(blackMask), REQUIRED(whiteMask), REQUIRED(repository), REQUIRED(adRoot), REQUIRED(adBtn),
       REQUIRED(adBtnGray), REQUIRED(adTip), REQUIRED(hand), OPTIONAL(handSkeleton).Clips("point"), REQUIRED(getTip),
       REQUIRED(getTipArrow), REQUIRED(txtDiamondNum), REQUIRED(getTip_adBtn), REQUIRED(getTip_adBtnGray),
       OPTIONAL(bigRewardRoot), REQUIRED(bigRewardTrans), REQUIRED(bigRewardBoxBtn), REQUIRED(bigRewardContentTips),
       REQUIRED(avatarTrans), OPTIONAL(userAvatar), REQUIRED(coverBreakPool), REQUIRED(createLightPool),
       REQUIRED(hitPool), REQUIRED(inLightPool), REQUIRED(handbookTxt), REQUIRED(handbookRedpoint),
       FIELD(sliderWidthBeforeReward), FIELD(sliderWidthAfterReward), HANDLER(OnClickBox), HANDLER(OnClickClose),
       HANDLER(OnClickHelp), HANDLER(OnClickPlay), HANDLER(OnMultipleBtnClick), HANDLER(OnClickAd),
       HANDLER(OnClickAdGray), HANDLER(OnClickCloseGetTip), HANDLER(OnClickGetTip_Zhen), HANDLER(OnClickGetTip_Buy),
       HANDLER(OnClickGetTip_AD), HANDLER(OnClickKey), HANDLER(OnClickBigRewardBox), HANDLER(OnHandbookBtnClick),
       HANDLER(OnClickEndlessGift), HANDLER(OnClickVerticalEndlessGift));
FIELDS(Merge4MultipleTips, REQUIRED(labels));
FIELDS(Merge4NewStageTips, HANDLER(OnClickContinueBtn));

namespace {

// Seconds compared with `openAdDur` in OnUpdate: the first advert tip needs 0.8 while
// `adTipShowCount` is 0, later ones need 24.
constexpr float kFirstAdTip = 0.8f;
constexpr float kAdTipEvery = 24;
constexpr std::string_view kBigRewardBox = "Assets/Res/Effects/Spine/UI/MainScene/RewardBox10";
constexpr std::string_view kThemedBigRewardBox = "Assets/Res/Effects/Spine/UI/MainScene/RewardBox11";
// Distance from one cell's start to the next. A row of n cells is n pitches less one gap, since no
// gap follows the last cell.
constexpr float kCellPitch = MergeDoors::kCellSide + MergeDoors::kCellGap;
constexpr float kBgMargin = MergeDoors::kFrameMargin;

// The multiplier's lights belong to the plain look and the harvest's.
bool MultiplierLit(const ActivityInfo& info) {
    const auto theme = ActivityTheme(info.Theme);
    return theme == ActivityTheme::None || theme == ActivityTheme::ThanksgivingDay;
}

// Themes without a case of their own fall back to the plain atlas, so a new theme still gets
// pictures.
std::string DoorsAtlas(ActivityTheme theme) {
    switch (theme) {
    case ActivityTheme::ThanksgivingDay: return "Merge4_ThanksgivingDay_remote";
    case ActivityTheme::Anniversary: return "Merge4_Anniversary_remote";
    default: return "Merge4_remote";
    }
}

}

// --- Opening. ---

namespace {

// The effects that the board's pools play, in the order of its pools (LoadEffects).
constexpr const char* kDoorPooledEffects[] = {"CoverBreak", "CreateLight", "KeyHit", "MergeInLight"};

}

// Needs no open window: the theme is read from the player's record, not from the window's
// `activityInfo`, which is filled only in OnEnable. The effects queued here are the ones
// LoadEffects later takes, so the two lists and their device conditions have to change together.
void Merge4View::PreLoad(ResQueue* queue) {
    const ActivityData& data = PlayerData::GetActivityData();
    // The board's looks, as LoadEffects takes them: its pools' effects; on a high device also the dogs, the key, the
    // gift chains' animations and, where the theme has them, the multiplier's lights.
    std::vector<std::string> looks(std::begin(kDoorPooledEffects), std::end(kDoorPooledEffects));
    if (DeviceU::IsHighDevice()) {
        looks.insert(looks.end(), {"Merge4Dogs_Spine", "KeyAnim", "EndlessSpine", "VerticalEndlessSpine"});
        if (MultiplierLit(data.GetActivityInfo(ActivityType::Merge4)))
            looks.insert(looks.end(), {"Merge4MultipleBackLight", "Merge4MultipleFrontLight"});
    }
    for (const std::string& look : looks) {
        const std::string path =
            "Assets/Res/Prefabs_remote/UI/" + MergeU::GetMergeFolderName(ActivityType::Merge4) + "/" + look;
        ResQueueU::Preload<Template>(queue, path);
    }
    const std::string atlas = DoorsAtlas(data.GetActivityTheme(ActivityType::Merge4));
    for (const Merge4ItemVo& row : Merge4ItemCFG::Rows()) {
        // Rows without an icon have nothing to load, and rows of the reward type are left out of
        // this atlas pass.
        if (row.Icon.empty() || row.Type == MergeDoors::kReward) continue;
        ResQueueU::PreloadSprite(queue, atlas, row.Icon);
    }
    for (const char* name : {"max", "bubble", "door_close"}) {
        ResQueueU::PreloadSprite(queue, atlas, name);
    }
    MergeBigReward::PreLoad(kBigReward, queue);
}

ActivityData& Merge4View::Data() const { return PlayerData::GetActivityData(); }

// Uses the window's own copy of the activity info, so it follows the theme only once OnEnable has
// filled that copy.
std::string Merge4View::AtlasName() const { return DoorsAtlas(ActivityTheme{activityInfo.Theme}); }

// The mask normally blocks play. During the tutorial it stays up while the player must still act
// on the board, so a running guide overrides it; moving items and a closed window still block.
bool Merge4View::IsPlayable() const { return itemCanChange && !IsClosed() && (!mask->ActiveSelf() || GuideRunning()); }

// Both halves matter: the flag goes up before the guide window has arrived, and in that gap
// `guideView` is still empty.
bool Merge4View::GuideRunning() const { return GameMgr::isMerge4Guide && guideView; }

// The order counts here. The activity info comes before anything that reads the theme or the end
// time, the map before the strip's position and key, and the save after the guide state has been
// written.
void Merge4View::OnEnable() {
    BaseAlert::OnEnable();
    ActivityData& data = Data();
    if (const Ref<MainScene> home = MainScene::Instance()) home->ShowMainUI(false, false);
    if (bgObj) bgObj->SetActive(true);
    // The tower of a chain's last days takes the endless chain's place while it runs.
    const bool tower = data.IsActivityOpening(ActivityType::VerticalEndlessGift4);
    vEndlessBtn->SetActive(tower);
    endlessBtn->SetActive(!tower);
    if (const ActivityListVo* row = ActivityListCFG::getVo(int(ActivityType::Merge4)))
        doors.bubbleMax = Strings::ParseInt(row->Parameter).value_or(0);
    activityInfo = data.GetActivityInfo(ActivityType::Merge4);
    const int64_t now = TimeU::Now();
    // Past its end time but not yet closed: such a board can still be opened, and OnStart uses
    // this to show the end tip. With an end time of 1000, it is true from 1001.
    isFinished = activityInfo.State != ActivityInfo::kClosed && activityInfo.EndTime < now;
    sliderEff->SetActive(false);
    // The first board of a window is chosen before the stage table is read, as the window always has.
    InitMap();
    UpdateBoxBtn();
    RefreshBigReward();
    // The content bubble and the border on the avatar are prepared only while the big reward is
    // still to be won; `doors.bigReward` may be empty when no configuration is found.
    if (!data.Merge4GetBigReward) {
        doors.bigReward = MergeDoors::BigRewardConfig();
        if (doors.bigReward) {
            bigRewardContentTips->Init(*doors.bigReward, false, DirectionType::None, nullptr);
            if (const std::optional<RewardConfig> border = MergeBigReward::BorderReward(*doors.bigReward);
                border && userAvatar)
                userAvatar->Init(PlayerData::HeadIconId(), RewardU::GetProfileItemResId(border->rewardCount), 0, -99);
        }
    }
    SetSliderPosX(false);
    UpdateSliderKey(-1);
    // Lowered at each opening because the flag is global and outlives the window; the first-board
    // branch below raises it again.
    GameMgr::isMerge4Guide = false;
    const bool headBorder = PrepareHeadBorder();
    // With a head border to present, the board stays covered from the first frame.
    mask->SetActive(headBorder);
    // A player's first board opens with its tutorial, once; a head border to present goes first and starts it.
    if (MergeDoors::IsShowGuideState(MergeDoors::kNormalGuide)) {
        // The guide is marked as shown before it appears, so closing the game halfway does not
        // bring it back at the next opening. The activity info is then taken again, since the copy
        // above was read before the mark.
        GameMgr::isMerge4Guide = true;
        MergeDoors::SetGuideState(MergeDoors::kNormalGuide);
        activityInfo = Data().GetActivityInfo(ActivityType::Merge4);
        mask->SetActive(true);
        if (!headBorder) ShowGuide();
    }
    // As the event ends the box button turns into the play button.
    ShowTimeLeft(activityInfo, now, {this, &Merge4View::UpdateBoxBtn});
    getTip->SetActive(false);
    // Index -1 with no cell starts the merge light with nothing selected; the hand, tips and masks
    // below are hidden for the same clean start.
    inLight.Show(-1, nullptr, false, false);
    side->SetActive(false);
    hand->SetActive(false);
    keyTips->SetActive(false);
    blackMask->SetActive(false);
    whiteMask->node->SetActive(false);
    data.SaveData();
    BindButtons(true);
    RefreshAdBtn();
}

// Finishes the opening with what needs a built map: OnEnable has already made the cells and read
// the activity info. `ReadStageCount` comes first, ahead of the door routine started near the end.
void Merge4View::OnStart() {
    BaseAlert::OnStart();
    doors.ReadStageCount();
    ActivityMgr::InitMerge4Handbook();
    UpdateHandbookNum();
    // The board keeps room for the advert banner only on a screen tall enough for both.
    const Ref<ADMgr> ads = ADMgr::Instance();
    // The callback ignores its argument: HideBanner decides by itself whether the present layout
    // has room for the banner.
    if (ads && ads->isCanShowBanner()) ads->AddBannerShowCallback({this, [this](bool) { HideBanner(); }});
    FollowScreenShape();
    LoadEffects();
    ObserverMgr::addObserver("Item_Change", {this, &Merge4View::OnItemChange});
    ObserverMgr::addObserver("Merge4_RefreshBoxNum", {this, &Merge4View::UpdateBoxBtn});
    if (ads) ads->AddVidioAdLoadDele({this, &Merge4View::RefreshAdBtn});
    doorOpen->Init({this, &Merge4View::OnClickOpenDoor});
    // Set only after the effects are loaded and the observers registered, since OnUpdate skips its
    // hints, advert tips and item releases until then.
    opened = true;
    RefreshAdAndRepository();
    finishTips->InitWithText(MergeU::EndTipText(ActivityType::Merge4), DirectionType::None, nullptr);
    isShowFinishTips = false;
    // The flag goes up at once and the tip follows after the delay. The delayed call is bound to
    // this window, as the observers above are.
    if (isFinished) {
        isShowFinishTips = true;
        DelayedCall(kFinishTipDelay, {this, [this] { finishTips->Show(); }});
    }
    StartRoutine(InitDoor());
    TryShowHeadBorder();
    // From the second stage the multiplier's guide may be due.
    UpdateMultipleBtn();
}

// Passing false puts empty callbacks in place of the handlers, so a button lifted elsewhere by a
// guide no longer reaches this window after OnDisable.
void Merge4View::BindButtons(bool on) {
    // The box, multiplier and store buttons are bound in code, so that they answer wherever a guide lifts them.
    if (const Ref<Button> button = boxBtn->GetComponent<Button>())
        button->SetOnClick(on ? Callback<>{this, &Merge4View::OnClickBox} : Callback<>{});
    if (const Ref<Button> button = repository->node->GetComponent<Button>())
        button->SetOnClick(on ? Callback<>{this, &Merge4View::OnClickRepository} : Callback<>{});
    for (const Ref<Node>& multiple : multipleBtns)
        if (const Ref<Button> button = multiple->GetComponent<Button>())
            button->SetOnClick(on ? Callback<>{this, &Merge4View::OnMultipleBtnClick} : Callback<>{});
}

// An observer can be told while the window is going away, so a destroyed window leaves before
// touching its nodes.
void Merge4View::OnItemChange() {
    if (IsDestroyed()) return;
    UpdateBoxBtn();
    UpdateMultipleBtn();
    RefreshAdBtn();
    RefreshAdAndRepository();
}

// Lays out the stage's board and can be run again for another size. The cell list never shrinks: a
// smaller stage hides its surplus cells, and a larger one clones the first cell until there are
// enough.
void Merge4View::InitMap() {
    doors.Build(TimeU::DateTimeUtcNow());
    // With a width of 5, the cells span 5 pitches less one gap, and the background adds
    // `kBgMargin` on top of that.
    const int width = doors.Width(), height = doors.Height(), count = width * height;
    // The backgrounds: a checkerboard the size of the stage.
    gridBg->SetSize(Vec2(float(width) * kCellPitch - MergeDoors::kCellGap + kBgMargin,
                         float(height) * kCellPitch - MergeDoors::kCellGap + kBgMargin));
    if (const Ref<GridLayout> grid = itemPos->GetComponent<GridLayout>()) grid->SetColumns(width);
    itemPos->SetSize(
        Vec2(float(width) * kCellPitch - MergeDoors::kCellGap, float(height) * kCellPitch - MergeDoors::kCellGap));
    // The cells made before are used again; only the missing ones are made.
    if (mergeItems.empty()) mergeItems.push_back(itemPos->GetComponentInChildren<Merge4Item>(true));
    while (int(mergeItems.size()) < count) mergeItems.push_back(Instantiate(mergeItems.front(), itemPos));
    // Cells past `count` stay in the list but hidden, so the list's size can exceed the stage's.
    // For the shade, take width 5 and index 7: row 1 plus column 2 is 3, odd, so the tile gets the
    // bluish tint; index 6 gives 2 and stays white.
    for (int i = 0; i < int(mergeItems.size()); ++i) {
        const Ref<Merge4Item> cell = mergeItems[size_t(i)];
        cell->node->SetActive(i < count);
        if (i >= count) continue;
        cell->Bind(*this, i);
        // Row and column alternate the tile's shade.
        if (const Ref<Image> tile = cell->node->GetComponent<Image>())
            tile->SetColor(((i / width + i % width) % 2 == 0) ? Color(1, 1, 1, 1) : Color(0.9f, 0.94f, 1, 1));
    }
    // A separate pass, so that each cell of the stage is bound to its index before the first one
    // is drawn.
    for (int grid = 0; grid < count; ++grid) Redraw(grid);
    UpdateSliderIcon(false);
    SetSliderFill(float(Data().Merge4ShowLevel));
    // Keeps the animated value equal to the fill just drawn, so a later fill starts from the shown
    // level instead of an old one.
    sliderValue = float(Data().Merge4ShowLevel);
    UpdateMultipleBtn();
}

// A short screen shrinks the board, never below 0.84, and a board wider than the screen shrinks to stand on it; the
// banner's room is kept only where the screen has it. Laid out again for each new shape of the game's window, the
// board takes the size it would have opened with there.
void Merge4View::SetUIPosition() {
    // The layout takes the banner into account only if the adverts are there and may show one, so
    // a missing advert manager counts as no banner.
    const Ref<ADMgr> ads = ADMgr::Instance();
    const MergeDoors::BoardLayout layout = MergeDoors::LayOutBoard(
        float(ScreenU::ds_height()), float(ScreenU::GetNotchHeight()), ads && ads->isCanShowBanner(), doors.Height());
    keepsBanner = layout.banner;
    // The smaller of two limits wins: the height's scale and the widest scale at which the stage's
    // columns fit. With 0.95 from the height and 0.9 from the width, the board is drawn at 0.9.
    mapScale = std::min(layout.scale, MergeDoors::WidestScale(doors.Width()));
    contentRoot->SetOffsets(Vec2(0, layout.bottom), Vec2(0, -layout.top));
    boardRoot->SetLocalScale(Vec3(mapScale, mapScale, 1));
}

// The banner is looked at after the layout, because `keepsBanner` has just been decided there.
void Merge4View::LayOutForScreen() {
    SetUIPosition();
    HideBanner();
}

// Does nothing when the layout keeps room for the banner, so it can be called after each new
// layout or banner event.
void Merge4View::HideBanner() {
    const Ref<ADMgr> ads = ADMgr::Instance();
    if (!ads || !ads->isCanShowBanner() || keepsBanner) return;
    DebugEx::LogError(Format("HideBanner:{0}", keepsBanner));
    if (ads->isBannerShowed()) ads->HideBannerView();
}

// The opening has loaded them (PreLoad).
void Merge4View::LoadEffects() {
    const auto load = [this](std::string_view name) { return LoadBoardEffect(name); };
    // Pools and effect names are paired by position: entry 0, CoverBreak, goes to
    // `coverBreakPool`, and entry 3, MergeInLight, to `inLightPool`. The assert catches a
    // different count but not a different order.
    const Ref<ObjectPool> pools[] = {coverBreakPool, createLightPool, hitPool, inLightPool};
    static_assert(std::size(pools) == std::size(kDoorPooledEffects));
    for (size_t i = 0; i < std::size(pools); ++i) pools[i]->objectTemplate = load(kDoorPooledEffects[i]);
    inLight.SetPool(inLightPool);
    // What comes alive where the device affords it; still pictures stand in elsewhere.
    const auto place = [&load](std::string_view name, const Ref<Node>& under, bool first = false) {
        // Answers whether something was really made, so a look that failed to load leaves its
        // still picture standing.
        const Template look = load(name);
        const Ref<Node> made = look ? Instantiate(look, under) : nullptr;
        if (made && first) made->SetAsFirstSibling();
        return made != nullptr;
    };
    bgAnim->SetActive(!DeviceU::IsLowDevice());
    // On a low device the test stops at its first half and no animated dogs are made. Elsewhere
    // the still dogs show only if the animated ones could not be placed.
    dogsStatic->SetActive(DeviceU::IsLowDevice() || !place("Merge4Dogs_Spine", dogsRoot));
    const bool high = DeviceU::IsHighDevice();
    // The still key is hidden only once the animated one exists. The same test order below means
    // that weaker devices never try to load the gift chains' animations.
    if (high && place("KeyAnim", keyBind)) keyObj->SetActive(false);
    endlessStatic->SetActive(!(high && place("EndlessSpine", endlessBtn)));
    vEndlessStatic->SetActive(!(high && place("VerticalEndlessSpine", vEndlessBtn)));
    if (high && MultiplierLit(activityInfo) && multipleBg) {
        // Made the first sibling so that it is drawn behind the multiplier; the front light is
        // added last and lies over it.
        place("Merge4MultipleBackLight", multipleBg, true);
        place("Merge4MultipleFrontLight", multipleBg);
    }
}

// Both hand hints are stopped and the tweens settled before the base class disables the window, so
// no motion is left half done on the cells.
void Merge4View::OnDisable() {
    StopDeadlockHandHint();
    StopNormalHandHint();
    SettleEveryTween();
    BindButtons(false);
    BaseAlert::OnDisable();
}

// Each removal names the same event and method as its registration in OnStart; a new observer
// there needs its partner here.
void Merge4View::OnDestroy() {
    ObserverMgr::RemoveObserver("Item_Change", {this, &Merge4View::OnItemChange});
    ObserverMgr::RemoveObserver("Merge4_RefreshBoxNum", {this, &Merge4View::UpdateBoxBtn});
    LeaveAdverts({this, &Merge4View::RefreshAdBtn});
    BaseAlert::OnDestroy();
}

// Also refreshes the window's copy of the activity info, so callers see the present state and
// theme afterwards. A closed state counts as finished whatever the end time.
bool Merge4View::IsActivityFinished() {
    activityInfo = Data().GetActivityInfo(ActivityType::Merge4);
    return activityInfo.State == ActivityInfo::kClosed || TimeU::Now() >= activityInfo.EndTime;
}

// --- The frame. ---

void Merge4View::OnUpdate() {
    // Comes before the `opened` test, so the layout follows the screen even while the opening is
    // still going on.
    FollowScreenShape();
    if (!opened) return;
    // Presses are read before the step test, so one that falls in a frame without a due step still
    // restarts the idle count. Only the normal hand is stopped here; the deadlock's hand keeps
    // dragging.
    if (Input::PointerPressed()) {
        timeDown = 0;
        if (activeHandHint == HandHint::Normal) StopNormalHandHint();
        if (finishTips->isOnShow) finishTips->Hide(false);
    }
    // Without a due step the frame ends here; otherwise `dt` is the time to count, and it feeds
    // both the idle and the advert timers.
    const std::optional<float> step = DueStep();
    if (!step) return;
    const float dt = *step;
    CheckFinishTips();
    // Idle time grows only while the board is at rest: nothing moving, no hand, no mask, no guide.
    // When one of these interrupts, the time counted so far is kept, and only a press or a shown
    // hint sets it back to 0.
    if (!itemIsMoving && !hand->ActiveSelf() && activeHandHint != HandHint::Deadlock && !mask->ActiveSelf() &&
        !isInGuide) {
        timeDown += dt;
        if (timeDown > IdleHintSeconds()) {
            timeDown = 0;
            CreateGuide();
        }
    }
    // The tutorial holds back the advert tips, and time spent in it does not count towards the
    // next one.
    if (ADMgr::mergeAdVo() && !GameMgr::isMerge4Guide && AdvertsLeft()) {
        // An advert that became ready without telling lights its button here.
        if (adBtnGray->ActiveSelf()) RefreshAdBtn();
        openAdDur += dt;
        if (openAdDur >= (adTipShowCount == 0 ? kFirstAdTip : kAdTipEvery)) ShowAdTip();
    }
    // Items that found no room wait in the save list until a cell is free. One is released per
    // step at most, so several come out one after another, each flying from the cell that held it.
    if (!Board().mergeSaveItems.empty() && !Board().EmptyCells(true).empty())
        if (const std::optional<MergeCore::Release> release = doors.FlySaveItems(random)) {
            PlayPooled(createLightPool, release->holder, 1);
            Redraw(release->cell);
            CreateReward(release->cell, CellAt(release->holder)->node->Position());
            UpdateHandbookNum();
        }
}

// Shows one hint at a time, by priority: a cell to tap, then the store, then a pair to merge. A
// negative index means that there is no such hint.
void Merge4View::CreateGuide() {
    const MergeDoors::IdleHint hint =
        MergeDoors::ChooseIdleHint(Board(), repository->node->ActiveInHierarchy(), storageHinted, random);
    if (hint.tap >= 0) return ShowHandTipsOnce(CellAt(hint.tap)->node->Position());
    if (hint.storage) {
        // Remembered and passed back into the next choice, so the rules know that the store has
        // been pointed out already.
        storageHinted = true;
        return ShowHandTipsLoop(repository->node->Position());
    }
    if (hint.pair.first < 0) return;
    // Both pieces are shown, or neither nudges: each leans towards the other.
    const Ref<Merge4Icon> first = CellAt(hint.pair.first)->mergeIcon, second = CellAt(hint.pair.second)->mergeIcon;
    // An icon can be missing or hidden, for example while its cell is being redrawn, and half a
    // pair would point at nothing.
    if (!first || !second || !first->node->ActiveSelf() || !second->node->ActiveSelf()) return;
    StopNormalHandHint();
    MergeCellMotion::Nudge(first->node, CellAt(hint.pair.first)->node, CellAt(hint.pair.second)->node->Position());
    MergeCellMotion::Nudge(second->node, CellAt(hint.pair.second)->node, CellAt(hint.pair.first)->node->Position());
}

// --- The hand. ---

void Merge4View::ShowHandTipsOnce(Vec3 at) {
    // PressHand gives back an empty tween while the deadlock's hand is busy, and then no
    // completion is attached. The completion checks again, because both hints share one hand node
    // and the deadlock's may have taken it over in the meantime.
    if (const Tween press = PressHand(at, 4))
        press.OnComplete({this, [this] {
                              if (activeHandHint == HandHint::Deadlock) return;
                              hand->SetActive(false);
                              if (activeHandHint == HandHint::Normal) activeHandHint = HandHint::None;
                          }});
}

void Merge4View::ShowHandTipsLoop(Vec3 at) { PressHand(at, -1); }

// The hand presses at a point, `loops` times down and up (-1: until stopped); none while the deadlock's hand drags.
Tween Merge4View::PressHand(Vec3 at, int loops) {
    if (activeHandHint == HandHint::Deadlock) return {};
    // Ends the previous press first, so two tweens never pull at the same scale. The scale is put
    // back to 1 below because a stopped press can leave the hand partly shrunk, and the tween's
    // target is what lets KillAll find it later.
    StopNormalHandHint();
    activeHandHint = HandHint::Normal;
    hand->SetActive(true);
    hand->SetPosition(at);
    hand->SetLocalScale(Vec3(1));
    return Tween::Scale(hand, 0.85f, 0.3f).SetLoops(loops, LoopType::Yoyo).SetTarget(hand);
}

// Leaves at once unless the normal hint owns the hand, so calling it during the deadlock's drag
// does not hide that hand.
void Merge4View::StopNormalHandHint() {
    if (activeHandHint != HandHint::Normal) return;
    activeHandHint = HandHint::None;
    Tween::KillAll(hand);
    hand->SetActive(false);
}

// --- The strip of levels. ---

void Merge4View::SetSliderFill(float value) {
    MergeLevelStrip::SetFill(sliderFill, sliderContent, levelIcons.size(), value);
}

void Merge4View::UpdateSliderIcon(bool isNew) { MergeLevelStrip::DrawIcons(*this, isNew); }

float Merge4View::GetSliderItemMoveDistance() const {
    // Keeps the index inside the icons: level 0 is treated as 1, and a level beyond the list takes
    // the last icon.
    const int level = std::clamp(Data().Merge4ShowLevel, 1, int(levelIcons.size()));
    const Ref<Node> view = contentRect->Viewport();
    // Turns the icon's position into a distance from the middle of the view. With a width of 600
    // and pivot 0, an icon at local x 450 gives 450 + 0 - 300 = 150, right of the middle; with
    // pivot 0.5 the same icon sits at local x 150 and gives 150 again.
    const float iconX = view->InverseTransformPoint(levelIcons[size_t(level - 1)]->node->Position()).x +
                        view->Size().x * view->Pivot().x - view->Size().x * 0.5f;
    return MergeDoors::SliderShift(sliderContent->Size().x, view->Size().x, sliderContent->AnchoredPosition().x, iconX);
}

// Jumps to the shown level without motion. Any tween still sliding the strip is killed before the
// position is written, or it would go on moving the strip afterwards. Only a newly made level also
// runs the fill.
void Merge4View::SetSliderPosX(bool isCreateNew) {
    const float shift = GetSliderItemMoveDistance();
    Tween::KillAll(sliderContent);
    sliderContent->SetAnchoredPosition(Vec2(sliderContent->AnchoredPosition().x + shift, 0));
    if (!isCreateNew) return;
    MergeLevelStrip::FillToShownLevel(*this);
}

void Merge4View::UpdateSliderKey(int stage) {
    // A negative stage stands for the present one. The key belongs to the row after the stage:
    // stage 0 reads row 1, whose unlock level says which icon it hangs on.
    const int row = (stage >= 0 ? stage : doors.Stage()) + 1;
    // With a door waiting to be opened the key is already spent, so none hangs on the strip. A
    // stage named by the caller skips this test.
    if (stage < 0 && Data().Merge4NeedOpenDoor) return keyBg->SetActive(false);
    const Merge4StageVo* next = Merge4StageCFG::getVo(row);
    // The last stage has no next row, and an unlock level outside the icons would index past the
    // list; in both cases the key is hidden.
    const bool shown = next && next->UnlockLevel >= 1 && next->UnlockLevel <= int(levelIcons.size());
    keyBg->SetActive(shown);
    if (!shown) return;
    const Vec3 at = keyBg->LocalPosition();
    keyBg->SetLocalPosition(Vec3(levelIcons[size_t(next->UnlockLevel - 1)]->node->LocalPosition().x, at.y, 0));
    // The still key hangs directly on the background and the animated one on its own holder.
    // Position, scale and rotation are all reset, so whatever an earlier motion left on the key
    // does not show.
    const Ref<Node> key = SliderKey();
    key->SetParent(key == keyObj ? keyBg : keyBind, false);
    key->SetLocalPosition(Vec3(0));
    key->SetLocalScale(Vec3(1));
    key->SetLocalEulerAngles(Vec3(0));
    key->SetActive(true);
    keyBg->SetLocalScale(Vec3(1));
}

void Merge4View::OnClickKey() {
    if (const Ref<UIMgr> ui = UIMgr::Instance()) ui->ShowTip(LanguageMgr::GetText("2018213"), 0, 250, 0);
}

// A new highest main level: its picture flies to the strip, the strip fills and lights it; a level that unlocks a
// door sends the key, and the top level presents the big reward that its merge already granted.
Routine Merge4View::OpenNewPage(int target, bool grantedBigReward) {
    mask->SetActive(true);
    // Taken once at the start, so the whole sequence speaks of the same level even though it waits
    // many times.
    const int level = Data().Merge4ShowLevel;
    // Raised before the first wait, so the end of this routine already knows that a key is on its
    // way.
    if (MergeDoors::IsUnlockLevel(level)) isPlayingFlyKeyAnim = true;
    const float shift = GetSliderItemMoveDistance();
    // The wait after it lasts as long as the slide, 20/60 of a second. SetSliderPosX then measures
    // again, takes up what distance is left and starts the fill.
    Tween::LocalMoveX(sliderContent, shift, 20.0f / 60).SetRelative().SetTarget(sliderContent);
    co_await Seconds(20.0f / 60);
    SetSliderPosX(true);
    // The door board's picture waits longer before it swells, and flies on, trailing, once it has shaken.
    if (const Ref<Image> picture = ShowLevelPicture(target, level)) {
        co_await Seconds(0.4f);
        co_await Tween::Scale(picture->node, 1.6f, 0.05f);
        co_await ShakeLevelPicture(picture->node);
        const Ref<Node> trail = picture->node->Find("trail");
        if (trail) trail->SetActive(true);
        co_await Seconds(0.3f);
        Tween::Scale(picture->node, 1, 0.4f);
        co_await Tween::Move(picture->node, levelIcons[size_t(level - 1)]->node->Position(), 0.4f);
        if (trail) trail->SetActive(false);
        picture->node->SetActive(false);
    }
    // Called for each new level, once the picture has landed if there was one.
    UnlockDoor(level);
    itemIsMoving = false;
    // Three things must agree: the merge granted the reward, the level is the top one and the
    // configuration was loaded. The extra second lets the lit strip be seen before the board
    // closes.
    if (grantedBigReward && level == MergeDoors::kMaxLevel && doors.bigReward) {
        co_await Seconds(1);
        ClaimBigReward();
    }
    // After the first merge level the strip scrolls to its far end, which shows the top level.
    // That happens with or without a tutorial; the third guide follows only if one is running.
    if (level == 2) {
        co_await Seconds(1);
        co_await Tween::Float(
            contentRect->HorizontalNormalizedPosition(), 1, 0.3f,
            {this, [this](float position) { contentRect->SetHorizontalNormalizedPosition(position); }})
            .SetTarget(sliderContent);
        if (GuideRunning()) guideView->ShowThirdGuide();
    }
    itemIsMoving = false;
    // Input and closing come back together at the end. If a key is flying, the mask stays up and
    // this routine does not lift it, so the board remains covered.
    itemCanChange = true;
    canClose = true;
    if (!isPlayingFlyKeyAnim) LiftMask();
}

void Merge4View::LiftMask() { mask->SetActive(false); }

// --- The big reward. ---

void Merge4View::RefreshBigReward() { MergeBigReward::Refresh(*this); }

void Merge4View::OnClickBigRewardBox() { MergeBigReward::OnClickBox(*this); }

// The top main item granted it at its merge, in that save; here the board closes, the box opens over home with what
// it held and the board opens again.
void Merge4View::ClaimBigReward() { MergeBigReward::Claim(*this); }

// Both themed looks share one box; the remaining themes use the plain one.
std::string_view Merge4View::BigRewardBoxPath() const {
    const ActivityTheme theme = Data().GetActivityTheme(ActivityType::Merge4);
    return theme == ActivityTheme::Anniversary || theme == ActivityTheme::ThanksgivingDay ? kThemedBigRewardBox
                                                                                          : kBigRewardBox;
}

// Points into the optional held by `doors`, so it is good only as long as that value stays. It is
// null when nothing was loaded, which includes a window opened after the reward was granted.
const RewardConfigSet* Merge4View::BigReward() const { return doors.bigReward ? &*doors.bigReward : nullptr; }

// The row is static and has no window to ask, so `granted` reads the player's record directly.
// `guide` is the address of the global flag, so the shared code sees its present value.
const MergeBigRewardRow Merge4View::kBigReward{
    .type = ActivityType::Merge4,
    .headBorderShownPref = MergeDoors::kHeadBorderShownPref,
    .boxScale = 0.35f,
    .config = &MergeDoors::BigRewardConfig,
    .granted = [] { return PlayerData::GetActivityData().Merge4GetBigReward; },
    .guide = &GameMgr::isMerge4Guide};

// --- The head border: the avatar beside the gift box wears the border it holds, and the first opening of a run
// presents it in its own window. ---

bool Merge4View::PrepareHeadBorder() { return MergeBigReward::PrepareHeadBorder(*this); }

void Merge4View::TryShowHeadBorder() { MergeBigReward::TryShowHeadBorder(*this); }

// The multiplier is refreshed once the border's window is gone, as its guide may have been held
// back behind it.
void Merge4View::OnHeadBorderGone() { UpdateMultipleBtn(); }

void Merge4View::ShowGuide() {
    getTip->SetActive(false);
    // Another guide window standing open refuses this one and its answer never comes: the board is handed back.
    const std::string key = AlertName::Alert_Merge4Guide();
    if (UIMgr::Instance()->HoldsKey(key)) {
        GameMgr::isMerge4Guide = false;
        return FinishGuide();
    }
    UIMgr::Instance()->ShowAlert<Merge4GuideAlert>(
        key,
        {this,
         [this](Ref<Merge4GuideAlert> window) {
             // Stored before the null test, so a failed window also clears an older reference and
             // GuideRunning answers false.
             guideView = window;
             // A window that never came leaves no tutorial behind it: the board plays on.
             if (!window) {
                 GameMgr::isMerge4Guide = false;
                 return FinishGuide();
             }
             // The bindings and the finish callback are in place before ShowFirstGuide is called,
             // so a guide that ends early still hands the board back.
             BindGuide(window);
             window->guideFinished = {this, &Merge4View::FinishGuide};
             // The marked cell has index 22, so at least 23 cells are needed; a smaller board has
             // the hand point at the whole item area.
             const Ref<Node> marked = int(mergeItems.size()) > Merge4GuideAlert::kMarkedCell
                                          ? CellAt(Merge4GuideAlert::kMarkedCell)->node
                                          : itemPos;
             // The item waiting on the marked cell goes onto the box's, on the one cell that takes a drop.
             const int drop = MergeCore::TraitsOf(4).guideDrop[0];
             // The larger of the two indexes decides, so neither end of the suggested merge can
             // lie outside the list. Otherwise both ends are left unset.
             if (int(mergeItems.size()) > std::max(drop, Merge4GuideAlert::kMarkedCell)) {
                 window->mergeFrom = CellAt(Merge4GuideAlert::kMarkedCell)->node;
                 window->mergeTo = CellAt(drop)->node;
             }
             window->ShowFirstGuide(nullptr, boxBtn, itemPos->Parent(), levelIcons.back()->node, marked);
         }},
        {.openAnimation = 0, .showBlackBgType = kNoMask, .loadFailed = {this, [this](const std::string&) {
                                                                            GameMgr::isMerge4Guide = false;
                                                                            FinishGuide();
                                                                        }}});
}

// The shared way out of the tutorial, for a finished guide and for one that never appeared. The
// failure paths lower the global flag themselves before calling it; here the mask goes, the strip
// returns to the shown level and the reward bubble opens if it is still to be won and not already
// open.
void Merge4View::FinishGuide() {
    isInGuide = false;
    mask->SetActive(false);
    SetSliderPosX(false);
    if (!Data().Merge4GetBigReward && !bigRewardContentTips->isOnShow) bigRewardContentTips->Show(bigRewardBoxBtn);
    RefreshAdAndRepository();
}

// --- How to play and closing: the shared board window's, with the door board's row. ---

const MergeWindowRow Merge4View::kRow{.type = ActivityType::Merge4,
                                      .tracker = "MergeDoor",
                                      .helpAlert = &AlertName::Alert_Merge4HelpView,
                                      .quitAlert = &AlertName::Alert_Merge4QuitTips,
                                      .bubbleAlert = &AlertName::Alert_Merge4WindowView,
                                      .boardAlert = &AlertName::Alert_Merge4View,
                                      .reopenAnimation = 0,
                                      .setRedPoint = &ActivityMgr::SetMerge4RedPoint,
                                      .checkActivity = &ActivityMgr::CheckMerge4Activity,
                                      .showPreRewards = &ActivityMgr::ShowPreMerge4Rewards,
                                      .showPreBoxRewards = &ActivityMgr::ShowPreMerge4BoxRewards};

// Makes the shared window's members for this class in this one place; their bodies come from
// MergeBoardWindowImpl.h.
template class MergeBoardWindow<Merge4View>;

// The strip's effect is switched off so that it does not stay lit while the board is hidden.
void Merge4View::OnHiddenForHelp() { sliderEff->SetActive(false); }

int Merge4View::BoxesLeft() const { return Data().Merge4ItemNum; }

// --- The handbook. ---

void Merge4View::UpdateHandbookNum() {
    if (IsDestroyed()) return;
    int found = 0;
    bool waiting = false;
    for (const auto& [id, state] : ActivityMgr::merge4HandbookDataDic) {
        found += state > 0;
        waiting |= state == 1;
    }
    handbookTxt->SetTextStr(NumberU::FormatCounts("{0}/{1}", found, int(ActivityMgr::merge4HandbookDataDic.size())));
    Merge4ItemType chain{};
    handbookRedpoint->SetActive(waiting || ActivityMgr::IsMerge4HaveUnclaimedHandbookReward(chain));
}

void Merge4View::OnClickEndlessGift() { MergeEndlessGiftAlert::Open(ActivityType::Merge4, "MergeDoor"); }

void Merge4View::OnClickVerticalEndlessGift() { VerticalEndlessGiftAlert::Open(ActivityType::Merge4, "MergeDoor"); }

void Merge4View::OnHandbookBtnClick() {
    // Refused while pieces move or the mask covers the board, so the handbook does not open over a
    // running sequence.
    if (!IsPlayable()) return;
    OpenHandbook<Merge4HandBookAlert>(AlertName::Alert_Merge4Handbook());
}

// --- The next stage's confirmation. ---

void Merge4NewStageTips::OnClickContinueBtn() {
    // The stage is entered before this window is asked to close. Both the action and the window
    // manager may be absent, and each is tested on its own.
    if (enterNewStageAction) enterNewStageAction();
    if (const Ref<UIMgr> ui = UIMgr::Instance()) ui->CloseAlert(Ref<BaseAlert>(this));
}

// Backing out closes the window first and then tells the board through `closeAction`; the entering
// action is not run here.
void Merge4NewStageTips::OnCloseBtn() {
    BaseAlert::OnCloseBtn();
    if (closeAction) closeAction();
}
