/*
 * Opens the digging board's window, draws what the rules in `dig` decide and drives it frame by
 * frame. PreLoad queues pictures and effects, OnEnable builds the rules and the cells once and
 * draws them with the player's record, and OnStart lays out the screen, fills the effect pools and
 * starts listening for changes, which OnDestroy ends. From then on OnUpdate leads: a press clears
 * the hints, and the steps that fall due count idle time, release stored rewards and notice the
 * run's end. Moves, scrolls and the mask share flags such as itemIsMoving and isMapMoving, which
 * hold back what must wait for them.
 */
#include "game/events/merge/gen5/Merge5View.h"

#include "engine/animation/Animator.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/ui/Button.h"
#include "game/ads/ADMgr.h"
#include "game/config/ConfigMgr.h"
#include "game/config/HomeTables.h"
#include "game/config/MergeTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/AlertName.h"
#include "game/core/DebugMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/ScreenU.h"
#include "game/core/TimeU.h"
#include "game/core/UnitTexts.h"
#include "game/core/nodes/ObjectPool.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/Merge5Data.h"
#include "game/events/merge/MergeBoardWindowImpl.h"
#include "game/events/merge/MergeItemTypes.h"
#include "game/events/merge/MergeOffers.h"
#include "game/events/merge/MergePassAlert.h"
#include "game/events/merge/MergeU.h"
#include "game/events/merge/gen1/MergeHelpAlert.h"
#include "game/events/merge/gen1/MergeStartAlert.h"
#include "game/events/merge/gen5/Merge5GuideAlert.h"
#include "game/events/merge/gen5/Merge5Handbook.h"
#include "game/events/merge/gen5/Merge5ViewGM.h"
#include "game/events/merge/gen5/Merge5Windows.h"
#include "game/events/merge/offers/EndlessGiftAlert.h"
#include "game/events/merge/offers/VerticalGiftAlert.h"
#include "game/home/MainScene.h"
#include "game/level/flow/GameStartAlert.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/rescue/ui/RescueGameStartAlert.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/flight/FlyAnimU.h"
#include "game/rewards/tips/ContentBaseTip.h"
#include "game/rewards/tips/RewardTips.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ProgressEx.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>
#include <cmath>

FIELDS(Merge5NewDepthNotify, REQUIRED(canvasGroup), REQUIRED(titleText), REQUIRED(descText), REQUIRED(ribbonBind));
// Fields marked optional may be missing from the template, so the code below tests them before
// use. The required ones are used untested. A handler named here must keep its name in step with
// the method.
FIELDS(Merge5View, OPTIONAL(bgObj), REQUIRED(topContent), REQUIRED(bottomContent), REQUIRED(finishTips),
       REQUIRED(gridRoot), REQUIRED(itemRoot), REQUIRED(dragRoot), REQUIRED(flyRoot), REQUIRED(mask), REQUIRED(side),
       REQUIRED(closeBtn), REQUIRED(txtTime), REQUIRED(txtFinished), REQUIRED(shovelNum), REQUIRED(shovelIcon),
       REQUIRED(depthText), REQUIRED(newDepthNotify), REQUIRED(dustBind), REQUIRED(repositoryBtn),
       REQUIRED(repositoryIcon), REQUIRED(repositoryNum), REQUIRED(progress), REQUIRED(stageText), REQUIRED(stageTrans),
       REQUIRED(stageProgressBtn), OPTIONAL(passEntryBtn), OPTIONAL(endlessBtn), OPTIONAL(vEndlessBtn),
       OPTIONAL(passRedPoint), OPTIONAL(passRedNum), OPTIONAL(passNormalObj), OPTIONAL(passClaimObj),
       OPTIONAL(passEntryAnims), OPTIONAL(passStaticImgs), REQUIRED(handbookBtn), REQUIRED(handbookTxt),
       REQUIRED(handbookRedpoint), OPTIONAL(hitHandbookLight), REQUIRED(getTip), REQUIRED(getTipArrow),
       REQUIRED(txtDiamondNum), REQUIRED(getTip_adBtn), REQUIRED(getTip_adBtnGray), REQUIRED(hand), REQUIRED(digHand),
       REQUIRED(coverBreakPool), REQUIRED(halfCoverBreakPool), REQUIRED(mineBreakPool), REQUIRED(createLightPool),
       REQUIRED(pointLightPool), REQUIRED(flyHandbookItemPool), REQUIRED(hitStageLightPool), REQUIRED(itemBreakPool),
       REQUIRED(digLightPool), REQUIRED(redGemPool), REQUIRED(blueGemPool), FIELD(gemShowAnimCurve),
       REQUIRED(autoBtnParent), REQUIRED(autoMergeInactiveBtn), REQUIRED(autoMergeActivatedBtn),
       REQUIRED(autoMergeEnabledBtn), OPTIONAL(showAutoAnimator), REQUIRED(stageRewardBoxBtn),
       REQUIRED(stageRewardBoxImg), REQUIRED(stageRewardTip), HANDLER(OnClickRewardBoxBtn), HANDLER(OnHandbookBtnClick),
       REQUIRED(adBtn), REQUIRED(adGrayBtn), REQUIRED(adTip), HANDLER(OnClickAdBtn), HANDLER(OnClickGrayAdBtn),
       HANDLER(OnClickClose), HANDLER(OnClickHelp), HANDLER(OnClickAddItemBtn), HANDLER(OnClickRepository),
       HANDLER(OnClickStageBtn), HANDLER(OnClickPassEntryBtn), HANDLER(OnClickCloseGetTip), HANDLER(OnClickGetTip_Zhen),
       HANDLER(OnClickGetTip_Buy), HANDLER(OnClickGetTip_AD), HANDLER(OnClickEndlessGift),
       HANDLER(OnClickVerticalEndlessGift), OPTIONAL(playBtn), HANDLER(OnClickPlay), REQUIRED(inLightPool));

namespace {

constexpr ActivityType kDigBoard = ActivityType::Merge5;

// Every theme but the summer camp falls back to the plain atlas, so a new theme with its own
// pictures needs its own case here.
std::string BoardAtlas(ActivityTheme theme) {
    return theme == ActivityTheme::SummerCamp ? "Merge5_SummerCamp_remote" : "Merge5_remote";
}

}

Merge5Data& Merge5View::Record() { return PlayerData::GetMerge5Data(); }

bool Merge5View::SummerCamp() {
    return PlayerData::GetActivityData().GetActivityTheme(kDigBoard) == ActivityTheme::SummerCamp;
}

// --- The depth notice. ---

std::string_view Merge5NewDepthNotify::TitleId(int showDepth, bool summerCamp) {
    // The notice counts in lines, the stage table in metres, at 100 metres a line: a showDepth of
    // 12 is looked up as 1200. A depth that is no stage gives a negative index and so an empty
    // title, which Show takes as nothing to announce.
    const int stage = MergeDig::GetDepthStageIndex(showDepth * 100);
    if (stage < 0) return {};
    return (summerCamp ? kTitleIdsSummerCamp : kTitleIdsNone)[size_t(stage)];
}

// Fades the notice in over 0.4 seconds, holds it for 0.8 and fades it out over 0.4, so onComplete
// comes after about 1.6 seconds. Without a title it runs onComplete at once, so a caller can hang
// its next step on it in both cases.
void Merge5NewDepthNotify::Show(int showDepth, bool summerCamp, Callback<> onComplete) {
    const std::string_view title = TitleId(showDepth, summerCamp);
    if (title.empty()) {
        if (onComplete) onComplete();
        return;
    }
    AudioMgr::PlaySound("MainScene/Mining_Merge_celebrate");
    node->SetActive(true);
    // The title was found, so the index cannot be negative here and may be used on the stage table
    // directly.
    const int stage = MergeDig::GetDepthStageIndex(showDepth * 100);
    titleText->SetTextStr(LanguageMgr::GetText(std::string(title)));
    descText->SetTextStr(LanguageMgr::GetCountText("2018257", MergeDig::kDepthStages[size_t(stage)]));
    canvasGroup->SetAlpha(0);
    // The ribbon stays off until the fade-in is over, because the sequence switches it on as a
    // separate step. A notice shown again has to start from that same state.
    ribbonBind->SetActive(false);
    // Ends a notice still fading before the new one starts, or two sequences would pull at the
    // same alpha.
    Tween::KillAll(node);
    Tween::Sequence()
        .Append(Tween::Fade(canvasGroup, 1, 0.4f).SetEase(Ease::Linear))
        .AppendCallback({this, [this] { ribbonBind->SetActive(true); }})
        .AppendInterval(0.8f)
        .Append(Tween::Fade(canvasGroup, 0, 0.4f).SetEase(Ease::Linear))
        .SetTarget(node)
        .OnComplete({this, [this, onComplete] {
                         // The notice is hidden before the callback runs. In the other order, a
                         // callback that shows the next notice would have it switched off again.
                         ribbonBind->SetActive(false);
                         node->SetActive(false);
                         if (onComplete) onComplete();
                     }});
}

// --- Opening. ---

namespace {

// The effects that the board's pools play, in the order of its pools (LoadEffects); the finer ones only where the
// device affords them.
constexpr const char* kDigPooledEffects[] = {"CoverBreak", "HalfCoverBreak",  "MineBreak",     "CreateLight",
                                             "PointLight", "FlyHandbookItem", "HitStageLight", "RedGemFly",
                                             "BlueGemFly", "MergeInLight"};
constexpr const char* kDigFinerPooledEffects[] = {"Merge5ItemBreakParticle", "DigMineGlowParticle"};

}

// Queues what the opening board draws at once: the item pictures of the theme's atlas, the marks
// on the cells and the effects LoadEffects puts into its pools. It touches no member of an open
// board, so it asks the player's data for the theme.
void Merge5View::PreLoad(ResQueue* queue) {
    const std::string atlas = BoardAtlas(PlayerData::GetActivityData().GetActivityTheme(kDigBoard));
    const auto sprite = [queue](const std::string& atlasName, const std::string& name) {
        ResQueueU::PreloadSprite(queue, atlasName, name);
    };
    for (const Merge5ItemVo& row : Merge5ItemCFG::Rows())
        if (!row.Icon.empty()) sprite(atlas, row.Icon);
    for (const char* name : {"max", "bubble"}) sprite(atlas, name);
    sprite("Common_Icon", "Icon_CoinMore");
    // The pass's lights; its animated entry and its total's glow only where the device affords them.
    std::vector<std::string> looks = {"Merge5PassHitParticle", "Merge5PassTotalRewardBackLightParticle"};
    // The same two name lists feed LoadEffects, so an effect added to a list is queued here as
    // well.
    looks.insert(looks.end(), std::begin(kDigPooledEffects), std::end(kDigPooledEffects));
    if (DeviceU::IsHighDevice()) {
        looks.insert(looks.end(),
                     {"PassEntrySpine", "Merge5PassShowTotalRewardParticle", "Merge5PassTotalRewardBackParticle"});
        looks.insert(looks.end(), std::begin(kDigFinerPooledEffects), std::end(kDigFinerPooledEffects));
    }
    // The first path is complete, because that effect lies in a common folder; the others are only
    // names and get the board's own folder put before them.
    std::vector<std::string> paths = {"Assets/Res/Effects/Particle/UI/MainScene/RewardDisappearParticle"};
    for (const std::string& look : looks)
        paths.push_back("Assets/Res/Prefabs_remote/UI/" + MergeU::GetMergeFolderName(kDigBoard) + "/" + look);
    for (const std::string& path : paths) ResQueueU::Preload<Template>(queue, path);
}

// Takes the theme from activityInfo, which OnEnable fills, so it answers rightly only once the
// board has opened.
std::string Merge5View::AtlasName() const { return BoardAtlas(ActivityTheme{activityInfo.Theme}); }

// The tutorial lifts the site above the mask, where the finger still reaches it.
bool Merge5View::IsPlayable() const {
    // Playing needs changes to be allowed, the window to be open and no mask over it. During the
    // tutorial the mask is up on purpose, so it does not count then.
    return itemCanChange && !IsClosed() && (!mask->ActiveSelf() || GameMgr::isMerge5Guide);
}

// The flag alone is not enough: OnEnable raises it 0.1 seconds before ShowGuide is called, and in
// between there is no guide to talk to.
bool Merge5View::GuideRunning() const { return GameMgr::isMerge5Guide && guideView; }

void Merge5View::OnEnable() {
    BaseAlert::OnEnable();
    // Everything below runs on the first enabling only. Later ones stop here, so the rules and
    // cells are not built a second time.
    if (std::exchange(opened, true)) return;
    if (const Ref<MainScene> home = MainScene::Instance()) home->ShowMainUI(false, false);
    if (bgObj) bgObj->SetActive(true);
    // The tower of a chain's last days takes the endless chain's place while it runs.
    const bool tower = PlayerData::GetActivityData().IsActivityOpening(ActivityType::VerticalEndlessGift5);
    if (vEndlessBtn) vEndlessBtn->SetActive(tower);
    if (endlessBtn) endlessBtn->SetActive(!tower);
    activityInfo = PlayerData::GetActivityData().GetActivityInfo(kDigBoard);
    const int64_t now = TimeU::Now();
    // Only an open run past its end counts as finished here. One marked closed is left to
    // CheckFinishTips, which takes it as ended at its next step.
    isFinished = activityInfo.State != ActivityInfo::kClosed && activityInfo.EndTime < now;
    dig = std::make_unique<MergeDig::Dig>();
    // A parameter that is not a number gives 0. With no row for this board, the limit stays as the
    // new rules came with it.
    if (const ActivityListVo* row = ActivityListCFG::getVo(int(kDigBoard)))
        dig->bubbleMax = Strings::ParseInt(row->Parameter).value_or(0);
    ActivityMgr::InitMerge5Handbook();
    // The cells must stand before RedrawAll, which walks them, and the rules are built before the
    // first drawing, so that the board opens with its real contents.
    BuildCells();
    dig->Build(TimeU::DateTimeUtcNow());
    RedrawAll();
    UpdateShovelNum();
    UpdateDepth();
    RefreshStage();
    InitStageRewardBox();
    RefreshRepository();
    InitPassUI();
    UpdateHandbookNum();
    // The buttons' guides lift them out of the board, where a template's handler would no longer find them.
    if (const Ref<Button> button = stageProgressBtn->GetComponent<Button>())
        button->SetOnClick({this, &Merge5View::OnClickStageBtn});
    if (passEntryBtn)
        if (const Ref<Button> button = passEntryBtn->GetComponent<Button>())
            button->SetOnClick({this, &Merge5View::OnClickPassEntryBtn});
    for (const Ref<Node>& autoBtn : {autoMergeInactiveBtn, autoMergeActivatedBtn, autoMergeEnabledBtn})
        if (const Ref<Button> button = autoBtn->GetComponent<Button>())
            button->SetOnClick({this, &Merge5View::OnClickAutoMergeBtn});
    // Opening restores only whether the automatic merge was activated. It never opens as Enabled,
    // so a merge run does not carry on from the last visit.
    SetAutoMergeState(Record().IsAutoMergeActivated ? AutoMergeState::Activated : AutoMergeState::Inactive);
    ShowTimeLeft(activityInfo, now);
    finishTips->InitWithText(MergeU::EndTipText(kDigBoard), DirectionType::None, nullptr);
    isShowFinishTips = false;
    // For a run already over, the flag marks the end as told, which keeps CheckFinishTips from
    // telling it again. With pass rewards unclaimed, the pass window opens in place of the tip and
    // says itself that the dig has ended.
    if (isFinished) {
        isShowFinishTips = true;
        if (Record().GetUnclaimedPassRewardSlotCount() < 1)
            DelayedCall(kFinishTipDelay, {this, [this] { finishTips->Show(); }});
        else
            DelayedCall(kFinishTipDelay, {this, [this] { ShowMergePassAlert(true); }});
    }
    // Whatever the template left visible is put away before the first frame: tips, hands, side
    // panel and notice. The mask comes last, as the tutorial below may need it up again.
    getTip->SetActive(false);
    adTip->SetActive(false);
    RefreshAdvertBtn();
    inLight.Show(-1, nullptr, false, false);
    side->SetActive(false);
    hand->SetActive(false);
    HideDigTips();
    newDepthNotify->node->SetActive(false);
    mask->SetActive(false);
    // A player's first board opens with its tutorial, once.
    GameMgr::isMerge5Guide = false;
    // This has to follow the lowering of the mask above. The mask goes up at once and the guide
    // 0.1 seconds later; the flag lets IsPlayable pass in spite of the mask.
    if (IsShowGuideState(Merge5GuideAlert::kNormalGuide)) {
        GameMgr::isMerge5Guide = true;
        SetGuideState(Merge5GuideAlert::kNormalGuide);
        mask->SetActive(true);
        DelayedCall(0.1f, {this, &Merge5View::ShowGuide});
    }
    RefreshAutoMergeBtnVisible();
    PlayerData::GetActivityData().SaveData();
}

void Merge5View::OnStart() {
    BaseAlert::OnStart();
    // The board keeps room for the advert banner only on a screen tall enough for both.
    const Ref<ADMgr> ads = ADMgr::Instance();
    if (ads && ads->isCanShowBanner()) ads->AddBannerShowCallback({this, [this](bool) { HideBanner(); }});
    FollowScreenShape();
    // The pools get their templates here, after OnEnable has set the theme they are loaded for.
    LoadEffects();
    // Each observer added here, and the advert callback below, has its counterpart in OnDestroy.
    // Add and remove must name the same event and method.
    ObserverMgr::addObserver("Item_Change", {this, &Merge5View::OnItemChange});
    ObserverMgr::addObserver("Merge5_RefreshShovelNum", {this, &Merge5View::UpdateShovelNum});
    if (const Ref<ADMgr> ads = ADMgr::Instance()) ads->AddVidioAdLoadDele({this, &Merge5View::RefreshBubbleAdAndAdBtn});
}

void Merge5View::LayOutForScreen() {
    const Ref<ADMgr> ads = ADMgr::Instance();
    const int room = ScreenU::ds_height() - ScreenU::GetNotchHeight();
    // The banner is kept if the height below the notch is at least the banner's own plus 180. A
    // banner 100 high needs 280: 280 - 140 gives 140, which just meets 100 + 40. The same 140
    // lifts the bottom bar further down.
    keepsBanner = ads && ads->isCanShowBanner() && room - 140 >= int(ScreenU::ShowBannerSize.y) + 40;
    HideBanner();
    // The top keeps clear of the notch, the bottom of the banner; the site stands in the middle of a tall screen.
    topContent->SetAnchoredPosition(Vec2(0, -float(ScreenU::GetNotchHeight())));
    bottomContent->SetAnchoredPosition(Vec2(0, keepsBanner ? 140.0f : 0.0f));
}

// The board's effects come with its download, from the theme's folder; the opening has loaded them.
void Merge5View::LoadEffects() {
    const Ref<ObjectPool> pools[] = {coverBreakPool, halfCoverBreakPool,  mineBreakPool,     createLightPool,
                                     pointLightPool, flyHandbookItemPool, hitStageLightPool, redGemPool,
                                     blueGemPool,    inLightPool};
    // Pool i gets the effect named at index i. The assert catches a list that is too short or too
    // long, but not two entries in the wrong order, so both lists have to be changed together.
    static_assert(std::size(pools) == std::size(kDigPooledEffects));
    for (size_t i = 0; i < std::size(pools); ++i) pools[i]->objectTemplate = LoadBoardEffect(kDigPooledEffects[i]);
    // Stands before the device test, because this light is used on every device.
    inLight.SetPool(inLightPool);
    // On a weaker device the two finer pools get no template here, just as PreLoad did not queue
    // their effects.
    if (!DeviceU::IsHighDevice()) return;
    const Ref<ObjectPool> finer[] = {itemBreakPool, digLightPool};
    static_assert(std::size(finer) == std::size(kDigFinerPooledEffects));
    for (size_t i = 0; i < std::size(finer); ++i) finer[i]->objectTemplate = LoadBoardEffect(kDigFinerPooledEffects[i]);
}

void Merge5View::OnDestroy() {
    // These switches are static and outlive the window. Left on, they would start playing by
    // themselves on the next board opened.
    Merge5View_GM::IsAutoMerge = Merge5View_GM::IsAutoRepository = Merge5View_GM::IsAutoDig = false;
    // With null and with an empty path, these two only release what the stage chest held and lock
    // nothing new. Without them its pictures would stay locked after the board is gone.
    RefreshLockStageRewardPath(nullptr);
    RefreshLockStageRewardSpritePath({});
    ObserverMgr::RemoveObserver("Item_Change", {this, &Merge5View::OnItemChange});
    ObserverMgr::RemoveObserver("Merge5_RefreshShovelNum", {this, &Merge5View::UpdateShovelNum});
    LeaveAdverts({this, &Merge5View::RefreshBubbleAdAndAdBtn});
    BaseAlert::OnDestroy();
}

void Merge5View::OnDisable() {
    // The automatic merge's flights in the air are dropped unmerged; everything else that moves lands now, its end
    // run, and the record already holds the outcome. While the last stage's reward is being claimed its box opens
    // over home and its flights go on.
    StopPlayerAutoMerge(false);
    BaseAlert::OnDisable();
    // PlayOpenRewardBox raises this flag before it closes the board, so it is already set here. In
    // that case only the automatic merge's flights are killed by their id, and the other tweens
    // are left to run.
    if (isClaimingLastStageReward)
        Tween::KillAll(kAutoMergeFlyTweenId);
    else
        SettleEveryTween(kAutoMergeFlyTweenId);
}

void Merge5View::OnAppPause(bool paused) {
    // Coming back from a pause starts nothing: the automatic merge stays stopped.
    if (paused) StopPlayerAutoMerge(false);
}

// Nine lines of cells: the board's seven and the two that a scroll brings in from below the window.
void Merge5View::BuildCells() {
    const Ref<Merge5Item> first = gridRoot->GetComponentInChildren<Merge5Item>(true);
    // The template holds one cell and the rest are copied from it. All copies are made before the
    // first Bind, so none starts with another cell's binding.
    mergeItems.assign(1, first);
    const int cells = MergeDig::kGridCount + MergeDig::kScrollLines * MergeDig::kGridWidth;
    for (int i = 1; i < cells; ++i) mergeItems.push_back(Instantiate(first, gridRoot));
    // A cell's index is also its place on the board: line i / width, column i % width. The list
    // must keep this order, as the rules name cells by the same number.
    for (int i = 0; i < cells; ++i) mergeItems[size_t(i)]->Bind(*this, i);
}

void Merge5View::RedrawAll() {
    const int depth = Record().Merge5Depth;
    for (int i = 0; i < int(mergeItems.size()); ++i) {
        const Ref<Merge5Item>& cell = mergeItems[size_t(i)];
        cell->SetTile((i / MergeDig::kGridWidth + i % MergeDig::kGridWidth + depth) % 2 == 0);
        // The two lines below the window take their shade but stay hidden, and have nothing to
        // draw until a scroll brings them in.
        if (i < MergeDig::kGridCount)
            Redraw(i);
        else
            cell->node->SetActive(false);
    }
}

// The event does not say which item changed, so both things that may depend on it are redrawn.
void Merge5View::OnItemChange() {
    if (IsDestroyed()) return;
    UpdateShovelNum();
    RefreshAdvertBtn();
}

// Besides the number this updates the play button and the pass entry, so whoever changes the
// shovel count needs just this one call.
void Merge5View::UpdateShovelNum() {
    if (IsDestroyed()) return;
    shovelNum->SetTextStr(NumberU::GetHumenReadStr(Record().Merge5ItemNum));
    // The way to a level is offered only when the last shovel is gone and the run still goes on.
    // OnClickPlay tests the count again when tapped.
    if (playBtn) playBtn->SetActive(Record().Merge5ItemNum < 1 && !isFinished);
    RefreshPassEntry();
}

void Merge5View::UpdateDepth() {
    // The depth shown is that of the window's lowest line, not its top one. With seven lines on
    // the board, a recorded depth of 0 reads as 700 metres and one of 3 as 1000.
    depthText->SetTextStr(UnitTexts::Say(UnitTexts::kMetres, {(Record().Merge5Depth + MergeDig::kGridHeight) * 100}));
}

void Merge5View::UpdateHandbookNum() {
    int found = 0;
    bool waiting = false;
    for (const auto& [id, state] : ActivityMgr::Merge5HandbookDataDic) {
        // Any state above 0 counts as found, and exactly 1 also lights the red dot. States 0, 1
        // and 2 therefore read as 2/3 with the dot on.
        if (state > 0) ++found;
        waiting |= state == 1;
    }
    handbookTxt->SetTextStr(NumberU::FormatCounts("{0}/{1}", found, int(ActivityMgr::Merge5HandbookDataDic.size())));
    // The call needs somewhere to write the chain it finds, but only its yes or no is used: a
    // chain reward unclaimed lights the dot as well.
    Merge5ItemType chain{};
    handbookRedpoint->SetActive(waiting || ActivityMgr::IsMerge5HaveUnclaimedHandbookReward(chain));
}

void Merge5View::OnHandbookBtnClick() {
    if (!IsPlayable()) return;
    OpenHandbook<Merge5HandBookAlert>(AlertName::Alert_Merge5Handbook());
}

void Merge5View::PlayFlyToHandbookAnim(int id, Vec3 from, bool isForcePlay) {
    // An id is taken off the waiting list as its flight is asked for, so a second call for the
    // same item does nothing unless forced. It is gone from the list even if there turns out to be
    // no effect to fly.
    const auto waiting = std::ranges::find(waitFlyToHandbookItemIds, id);
    if (waiting == waitFlyToHandbookItemIds.end() && !isForcePlay) return;
    if (waiting != waitFlyToHandbookItemIds.end()) waitFlyToHandbookItemIds.erase(waiting);
    const Merge5ItemVo* row = Merge5ItemCFG::getVo(id);
    if (!row || !flyHandbookItemPool->objectTemplate) return;
    const Ref<Node> copy = flyHandbookItemPool->ApplyObject(true);
    if (!copy) return;
    // The copy and its shadow wear the item's picture; the holder swells where it was found, then flies over an
    // arc with its shadow below it.
    Ref<Node> shadow, holder;
    FlyAnimU::TryResolveFlyBurstShadowAndScale(copy, shadow, holder);
    // Its trail starts afresh behind it once it stands where it was found.
    const Ref<Node> trail = copy->Find("Trail");
    if (trail) trail->SetActive(false);
    // The effect may come without a separate holder; then the whole copy swells and flies.
    const Ref<Node> swell = holder ? holder : copy;
    for (const Ref<Image>& picture : swell->GetComponentsInChildren<Image>(true))
        ResU::LoadSpriteFromAtlas(picture, AtlasName(), row->Icon);
    copy->SetPosition(from);
    if (shadow) shadow->SetLocalPosition(Vec3(0));
    // Copies are reused, and a landing leaves the holder hidden and scaled. Both are put back
    // here, or the next flight would be invisible or start at the wrong size.
    swell->SetActive(true);
    swell->SetLocalScale(Vec3(1));
    if (trail) trail->SetActive(true);
    const Vec3 to = handbookBtn->Position();
    // Runs at the end of the arc: it hands the copy back to the pool, so nothing may use the copy
    // after this.
    const Callback<> landed{
        this, [this, copy, swell] {
            AudioMgr::PlaySound("MainScene/Mining_Merge_fly_Illustrated_Guide");
            swell->SetActive(false);
            flyHandbookItemPool->ReturnObject(copy);
            // The handbook lights up where it lands, on a device that affords it.
            if (DeviceU::IsHighDevice() && hitHandbookLight) {
                // Switching it off first makes the effect play from its beginning when one landing
                // follows another.
                hitHandbookLight->SetActive(false);
                hitHandbookLight->SetActive(true);
                DelayedCall(0.5f, {hitHandbookLight, [light = hitHandbookLight] { light->SetActive(false); }});
            }
            // Two landings close together would otherwise start the second pulse from a
            // half-shrunk button. The two yoyo loops take it to 0.85 and back to 1 in 0.2 seconds.
            Tween::KillAll(handbookBtn);
            handbookBtn->SetLocalScale(Vec3(1));
            Tween::Scale(handbookBtn, 0.85f, 0.1f).SetLoops(2, LoopType::Yoyo);
        }};
    Tween::Sequence()
        .Append(Tween::Scale(swell, 1.5f, 0.2f))
        .Append(Tween::Scale(swell, 1.1f, 0.2f))
        .SetTarget(copy)
        .OnComplete({this, [copy, shadow, holder, from, to, landed] {
                         FlyAnimU::PlayArcFlyWithShadow(copy, shadow, holder, from, to, 0.6f,
                                                        {.arcHeight = 3, .onComplete = landed, .minTime = 0.4f});
                     }});
}

void Merge5View::OnClickAddItemBtn() { MergeOffers::OpenGetBoxTips(kDigBoard); }

void Merge5View::OnClickPlay() {
    if (Record().Merge5ItemNum > 0) return;
    int rescueScene = 0;
    // Within the known levels, a level with a rescue row opens the rescue start window; otherwise
    // the usual start window for the next level opens. Only the row's existence counts, as the
    // scene number is not used afterwards.
    if (PlayerData::MaxUnlockLevelId() <= GameMgr::maxLevelId() && ConfigMgr::GetRescueLevelVo(rescueScene))
        return RescueGameStartAlert::Show(false);
    GameStartAlert::OpenForNextLevel(
        1, 1, Unowned([] { UIMgr::Instance()->CloseAllAlert(false, AlertName::Alert_Merge5View()); }));
}

void Merge5View::PlayBreakSound() {
    AudioMgr::PlaySound(SummerCamp() ? "MainScene/Farm_soil_disappears" : "MainScene/Merge_General_stone");
}

// --- The frame. ---

void Merge5View::OnUpdate() {
    // Runs every frame and before the test for the rules, so the layout follows the screen even
    // while there is no dig to play.
    FollowScreenShape();
    if (!dig) return;
    const bool pressed = Input::PointerPressed();
    // Any press, wherever it lands, restarts the idle count and clears the endless hints, which
    // have no end of their own. The exchange lowers each flag as it reads it, so the hiding is
    // done once.
    if (pressed) {
        timeDown = 0;
        if (guideView && guideView->GuideType() == Merge5GuideAlert::kNormalGuide && guideView->GuideStep() == 4)
            guideView->FinishFourGuide();
        if (std::exchange(isPlayingDigTipsLoop, false)) HideDigTips();
        if (std::exchange(isPlayingHandTipsLoop, false)) hand->SetActive(false);
        if (isShowFinishTips && finishTips->node->ActiveSelf()) finishTips->node->SetActive(false);
        InterruptAutoMergeIfEnabled();
    }
    if (const std::optional<float> step = DueStep()) FrameStep(*step);
    TryPlayerAutoMerge();
    if (DebugMgr::IsDevMode()) {
        // The wait between steps is 30 frames divided by the time scale, rounded up: 30 at scale
        // 1, 15 at 2 and 8 at 4. The floor of 0.01 keeps a scale of 0 from dividing by zero and
        // gives 3000 frames.
        const int every = int(std::ceil(30.0f / std::max(Merge5View_GM::TimeScale, 0.01f)));
        if (Time::FrameCount() % std::max(every, 1) == 0) DebugAutoPlay();
    }
    // The release of a press that stopped the automatic merge is not a tap on its button.
    if (!Input::PointerHeld() && !pressed) ignoreAutoMergeClick = false;
}

// Every fifth frame: the finished tip, the idle hint and the stored rewards that find a free cell.
void Merge5View::FrameStep(float dt) {
    // Checked ahead of the hint and the stored rewards, so a run that has just ended is marked as
    // such first.
    CheckFinishTips();
    // An advert that became ready without telling lights its button here.
    if (adGrayBtn->ActiveSelf()) RefreshAdvertBtn();
    TickAdTip(dt);
    // While any of these holds, the idle count stands still but keeps what it has. A press or a
    // shown hint sets it back to 0.
    if (!itemIsMoving && !isMapMoving && !hand->ActiveSelf() && !isPlayingDigTipsLoop && !mask->ActiveSelf() &&
        !isInGuide && !GameMgr::isMerge5Guide && autoMergeState != AutoMergeState::Enabled) {
        timeDown += dt;
        if (timeDown > IdleHintSeconds()) {
            timeDown = 0;
            CreateGuide();
        }
    }
    // At most one stored reward leaves in a step, and only with a free cell and no scroll running,
    // since a scroll moves the cells it would fly between.
    if (!isMapMoving && !Board().mergeSaveItems.empty() && !Board().EmptyCells(true).empty()) {
        if (const std::optional<MergeCore::Release> release = dig->FlySaveItems(random)) {
            // FlySaveItems has already placed the item in the rules. What follows only shows it:
            // the cell is redrawn and the item flies in from the cell that held it.
            Redraw(release->cell);
            CreateReward(release->cell, CellAt(release->holder)->node->Position());
            UpdateHandbookNum();
        }
    }
}

// The console's automatic play: one merge, one storage take or one dig a step, as its switches say.
void Merge5View::DebugAutoPlay() {
    using GM = Merge5View_GM;
    if (!GM::IsAutoMerge && !GM::IsAutoRepository && !GM::IsAutoDig) return;
    // The player's own automatic merge goes first, to its last flight.
    if (autoMergeState == AutoMergeState::Enabled || autoFlyItemCount > 0) return;
    // Automatic play needs at least one shovel for every kind of step, merging and storage
    // included, and waits for whatever the player or the board is doing.
    if (itemIsMoving || isMapMoving || !itemCanChange || mask->ActiveSelf() || Record().Merge5ItemNum < 1 ||
        GameMgr::isMerge5Guide || isInGuide)
        return;
    // At the target depth nothing more is played, whichever switches are on, because this test
    // comes before any step is chosen. A target of 0 means no limit.
    if (GM::TargetDepth > 0 && ActivityMgr::GetMerge5Depth() >= GM::TargetDepth) {
        GM::IsAutoMerge = false;
        return;
    }
    // Whether a cell is being dug is read from the drawn cells, so the busy ones are gathered here
    // and handed to the rules along with the switches.
    std::vector<int> beingDug;
    for (int grid = 0; grid < MergeDig::kGridCount; ++grid)
        if (CellAt(grid)->isDigging) beingDug.push_back(grid);
    const MergeDig::Dig::AutoStep step =
        dig->NextAutoStep({.merge = GM::IsAutoMerge, .storage = GM::IsAutoRepository, .dig = GM::IsAutoDig}, beingDug);
    switch (step.kind) {
    case MergeDig::Dig::AutoStep::Merge: {
        const Ref<Merge5Icon> visual = CellAt(step.source)->mergeIcon;
        if (!visual) return;
        // Holds back further steps and the idle hint until the move ends. The move takes 0.3
        // seconds divided by the time scale, so 0.15 at scale 2.
        itemIsMoving = true;
        visual->node->SetParent(dragRoot, true);
        // However the move ends, the step ends with it: a move cut short by another tween still lands its merge,
        // or puts the item back where the rules left it.
        Tween::Move(visual->node, CellAt(step.target)->node->Position(), 0.3f / std::max(GM::TimeScale, 0.01f))
            .OnKill({this, [this, step] {
                         // The flag is lowered before the merge is carried out, so ChangeTwoItem
                         // starts with no move under way.
                         itemIsMoving = false;
                         ChangeTwoItem(step.source, step.target);
                     }});
        return;
    }
    case MergeDig::Dig::AutoStep::Storage: return OnClickRepository();
    case MergeDig::Dig::AutoStep::Dig: return DigMine(step.source);
    case MergeDig::Dig::AutoStep::None: return;
    }
}

void Merge5View::CheckFinishTips() {
    // The flag lets the end be told once per opened board; OnEnable sets it itself for a run that
    // was over before.
    if (isShowFinishTips) return;
    const ActivityInfo info = PlayerData::GetActivityData().GetActivityInfo(kDigBoard);
    // A run counts as ended from the very second of its end time on, or as soon as it is closed.
    // The current state is fetched anew, since the copy taken at opening would miss a later
    // change.
    if (info.State != ActivityInfo::kClosed && TimeU::Now() < info.EndTime) return;
    isShowFinishTips = true;
    isFinished = true;
    if (playBtn) playBtn->SetActive(false);
    finishTips->Show();
    // An ended run sells no more shovels: the advert button goes with the end, not at the next opening.
    RefreshAdvertBtn();
}

// The idle hint: a top item to tap, a pair to nudge together, the storage, or the mines to dig.
void Merge5View::CreateGuide() {
    // The rules choose the hint and this only draws it, in a fixed order: tap, storage, pair,
    // mines. The first that applies is shown alone.
    const MergeDig::IdleHint hint = MergeDig::ChooseIdleHint(Board(), dig->Repository().Count(), random);
    const auto point = [this](Vec3 at, int loops) {
        hand->SetActive(true);
        hand->SetPosition(at);
        // The last pulse is stopped and the scale put back to 1, so the new one does not start
        // from a shrunken hand.
        Tween::KillAll(hand);
        hand->SetLocalScale(Vec3(1));
        // Four loops of 0.3 seconds end after 1.2 with the hand at full size, and then it hides.
        // With -1 the pulse never completes, so the hand has to be hidden from outside.
        Tween::Scale(hand, 0.85f, 0.3f).SetLoops(loops, LoopType::Yoyo).OnComplete({hand, [h = hand] {
                                                                                        h->SetActive(false);
                                                                                    }});
    };
    if (hint.tap >= 0) return point(CellAt(hint.tap)->node->Position(), 4);
    // The storage's hand keeps pointing until the next touch.
    if (hint.storage) {
        // Without this flag, the next press in OnUpdate would not know that there is an endless
        // hand to put away.
        isPlayingHandTipsLoop = true;
        return point(repositoryBtn->Position(), -1);
    }
    if (hint.pair.first >= 0) {
        // Each leans towards the other, as on the other boards; a scroll brings the nudges to their end at once.
        const Ref<Merge5Icon> first = CellAt(hint.pair.first)->mergeIcon, second = CellAt(hint.pair.second)->mergeIcon;
        // If either picture is missing or hidden, no hint is shown this time. The idle count was
        // already set back, so the next try comes after another full wait.
        if (!first || !second || !first->node->ActiveSelf() || !second->node->ActiveSelf()) return;
        const Ref<Node> a = CellAt(hint.pair.first)->node, b = CellAt(hint.pair.second)->node;
        MergeCellMotion::Nudge(first->node, a, b->Position(), "ItemGuide");
        MergeCellMotion::Nudge(second->node, b, a->Position(), "ItemGuide");
        return;
    }
    // Else a shovel digs at every mine free to dig, fading in, until the next touch.
    if (hint.mines.empty()) return;
    isPlayingDigTipsLoop = true;
    for (size_t i = 0; i < hint.mines.size(); ++i) {
        // The list only grows: the first entry is the template's own hand, and copies are added
        // when there are more mines than ever before. With fewer mines the surplus hands stay
        // hidden in the list for later.
        if (i >= digHints.size()) digHints.push_back(i == 0 ? digHand : Instantiate(digHand, digHand->Parent()));
        const Ref<Node>& tip = digHints[i];
        tip->SetActive(true);
        tip->SetPosition(CellAt(hint.mines[i])->node->Position());
        // A reused hand may be tilted from its last swing. It is stopped and set upright before it
        // starts rocking between 0 and 25 degrees again.
        Tween::KillAll(tip);
        tip->SetLocalRotation(Vec3(0));
        Tween::LocalRotate(tip, Vec3(0, 0, 25), 0.35f).SetLoops(-1, LoopType::Yoyo);
        if (const Ref<Image> picture = tip->GetComponentInChildren<Image>(true)) {
            // Only the alpha is set to 0 for the fade-in; the picture's own tint is kept.
            Color color = picture->GetColor();
            color.a = 0;
            picture->SetColor(color);
            Tween::Fade(picture, 1, 0.5f);
        }
    }
}

void Merge5View::HideDigTips() {
    for (const Ref<Node>& tip : digHints) {
        // The swing loops without end, so hiding the hand is not enough: its tween has to be
        // killed too.
        Tween::KillAll(tip);
        tip->SetActive(false);
    }
}

// --- How to play and closing: the shared board window's, with the digging board's row. ---

const MergeWindowRow Merge5View::kRow{.type = kDigBoard,
                                      .tracker = "MergeDig",
                                      .bubbleTipAbove = 110,
                                      .picturesByIcon = true,
                                      .helpAlert = &AlertName::Alert_Merge5HelpView,
                                      .quitAlert = &AlertName::Alert_Merge5QuitTips,
                                      .bubbleAlert = &AlertName::Alert_Merge5WindowView,
                                      .boardAlert = &AlertName::Alert_Merge5View,
                                      .setRedPoint = &ActivityMgr::SetMerge5RedPoint,
                                      .checkActivity = &ActivityMgr::CheckMerge5Activity,
                                      .showPreRewards = &ActivityMgr::ShowPreMerge5Rewards,
                                      .showPreBoxRewards = &ActivityMgr::ShowPreMerge5BoxRewards};

// Builds all members of the shared window for this board. Their bodies come from
// MergeBoardWindowImpl.h, which is why that header is included here.
template class MergeBoardWindow<Merge5View>;

// The shared window asks for boxes, and on this board the shovels take their place.
int Merge5View::BoxesLeft() const { return Record().Merge5ItemNum; }

// Uses the same tracker name as kRow, so the two must be changed together. OnEnable shows either
// this gift's button or the vertical one's, never both.
void Merge5View::OnClickEndlessGift() { MergeEndlessGiftAlert::Open(kDigBoard, "MergeDig"); }

void Merge5View::OnClickVerticalEndlessGift() { VerticalEndlessGiftAlert::Open(kDigBoard, "MergeDig"); }
