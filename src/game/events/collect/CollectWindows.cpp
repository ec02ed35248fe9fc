/*
 * Drives three windows of the collect events from state that ActivityMgr holds: the current stage,
 * its target, the reward rows and the item count of the won level. The goal window and the ladder
 * window lead into each other: help on the ladder opens the goal window with a flag set, and that
 * flag makes its close button bring the ladder back. The count window instead runs on delays set
 * up in InitView, then hands its number node to an observer. Each window tests red before plane
 * when it picks what to show.
 */
#include "game/events/collect/CollectWindows.h"
#include "game/core/NumberU.h"
#include "game/events/collect/CollectU.h"

#include "engine/animation/Animator.h"
#include "engine/render/Groups.h"
#include "engine/tween/Tween.h"
#include "game/config/ConfigMgr.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/collect/CollectActivityBar.h"
#include "game/home/MainScene.h"
#include "game/level/flow/GameStartAlert.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/ui/binders/Binders.h"
#include "game/ui/lists/RingList.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/windows/UIMgr.h"

// REQUIRED members such as ringList or numTxt are used below without a null test, while OPTIONAL
// ones are touched only behind one. Turning a REQUIRED member into an OPTIONAL one therefore means
// adding a test wherever it is used.
FIELDS(CollectActivityAlert, OPTIONAL(redObj), OPTIONAL(planeObj), OPTIONAL(contentRedTxt), OPTIONAL(contentPlaneTxt),
       OPTIONAL(activityBar), REQUIRED(closeBtn), REQUIRED(sureBtn), OPTIONAL(_redRoleRoot_high),
       OPTIONAL(_redRoleRoot_low), OPTIONAL(_planeRoleRoot_high), OPTIONAL(_planeRoleRoot_low), OPTIONAL(_planePrice),
       OPTIONAL(_propellerRoleRoot_high), OPTIONAL(_propellerRoleRoot_low), OPTIONAL(_propellerPrice),
       HANDLER(OnCloseBtn), HANDLER(OnSureClick));
FIELDS(CollectActivityProgressAlert, OPTIONAL(redObj), OPTIONAL(planeObj), OPTIONAL(activityBar), REQUIRED(ringList),
       REQUIRED(closeBtn), REQUIRED(helpBtn));
// The clip listed for animator is the one InitView plays by name, so the two strings have to
// change together.
FIELDS(CollectItemShowAlert, REQUIRED(numObj), OPTIONAL(planeObj), OPTIONAL(redObj), REQUIRED(numTxt), OPTIONAL(aniObj),
       OPTIONAL(doubleAnim), OPTIONAL(numEff), OPTIONAL(animator).Clips("RewardThrowAnimation"), OPTIONAL(bgEffRoot),
       OPTIONAL(lightEffObj));

// The windows below repeat this red-then-plane order themselves instead of calling here, so a
// change of precedence has to be made in each of them too.
ActivityType CollectActivityU::Running() {
    if (!CollectU::IsClosed(CollectU::kRed)) return CollectU::kRed;
    if (!CollectU::IsClosed(CollectU::kPlane)) return CollectU::kPlane;
    return ActivityType::None;
}

// ---- What to collect ----

void CollectActivityAlert::SetData(bool isFormProgress) {
    // Remembered for OnCloseBtn, which decides by it whether the ladder window comes back.
    isFormProgressView = isFormProgress;
    if (activityBar) activityBar->SetData({});
    if (!CollectU::IsClosed(CollectU::kRed)) {
        CollectU::SetShown(redObj, true);
        CollectU::SetShown(planeObj, false);
        if (contentRedTxt)
            contentRedTxt->SetTextLocalizeStr(LanguageMgr::GetCountText("2005006", ActivityMgr::curCollectTargetNum));
        SetRoleRoots(true, false, false);
    } else if (!CollectU::IsClosed(CollectU::kPlane)) {
        CollectU::SetShown(redObj, false);
        CollectU::SetShown(planeObj, true);
        if (contentPlaneTxt)
            contentPlaneTxt->SetTextLocalizeStr(LanguageMgr::GetCountText("2005002", ActivityMgr::curCollectTargetNum));
        // The test group only swaps the plane's figure and price for the propeller's; text and
        // event nodes stay the plane's. Exactly one of the two flags is true.
        const bool propeller = GameMgr::IsInABTest(ABTestGroup::PropellerB);
        SetRoleRoots(false, !propeller, propeller);
    }
}

// Shows one figure in the variant for this device and hides the rest. With red wanted on a
// high-end device, _redRoleRoot_high is shown and the other five roots are hidden. The price nodes
// follow the figure alone, not the device.
void CollectActivityAlert::SetRoleRoots(bool red, bool plane, bool propeller) {
    const bool high = DeviceU::IsHighDevice();
    // Only the first row spells out std::tuple; the list takes its element type from it, and the
    // other two braces convert to that.
    for (const auto& [wanted, highRoot, lowRoot] : {std::tuple{red, _redRoleRoot_high, _redRoleRoot_low},
                                                    {plane, _planeRoleRoot_high, _planeRoleRoot_low},
                                                    {propeller, _propellerRoleRoot_high, _propellerRoleRoot_low}}) {
        CollectU::SetShown(highRoot, wanted && high);
        CollectU::SetShown(lowRoot, wanted && !high);
    }
    CollectU::SetShown(_planePrice, plane);
    CollectU::SetShown(_propellerPrice, propeller);
}

// Opened from the ladder, it queues the ladder's icons and shows that window again before closing
// itself. Otherwise it sets isNextAutoPop, and does so ahead of the closing call.
void CollectActivityAlert::OnCloseBtn() {
    if (isFormProgressView) {
        const ResQueuePtr queue = ResQueueU::GetQueue();
        CollectActivityProgressAlert::PreLoad(*queue);
        UIMgr::Instance()->ShowAlert(CollectActivityProgressAlert::kKey,
                                     {.openAnimation = 1, .showBlackBgType = 1, .queue = queue});
    } else {
        isNextAutoPop = true;
    }
    OnCloseBtn_RemoveBlackBg();
}

void CollectActivityAlert::OnSureClick() {
    // Cleared first so that OnCloseBtn takes its other branch; left true, it would reopen the
    // ladder on top of the level the player asked for.
    isFormProgressView = false;
    OnCloseBtn();
    // With maxLevelId 500 and level 501 unlocked, the level pass opens; with 500 unlocked, the
    // start window for that level does.
    if (GameMgr::maxLevelId() < PlayerData::MaxUnlockLevelId()) {
        MainScene::OpenLevelPass(1);
        return;
    }
    // This window has already been told to close when the answer comes, so the callback captures
    // nothing of it. A null level opens nothing further.
    ConfigMgr::Instance()->GetMaxUnlockLevelConfig(Unowned([](std::shared_ptr<LevelConfig> level) {
        if (!level) return;
        // Has to come before ShowAlert, or it would close the start window as well.
        UIMgr::Instance()->CloseAllAlert();
        const ResQueuePtr queue = ResQueueU::GetQueue();
        GameStartAlert::PreLoad(*queue, level, false, false);
        // The captured shared_ptr keeps the level's config alive until the window exists and Init
        // can take it.
        UIMgr::Instance()->ShowAlert<GameStartAlert>(GameStartAlert::kKey, Unowned([level](Ref<GameStartAlert> start) {
                                                         if (start)
                                                             start->Init(level, false, true, false, false, false);
                                                     }),
                                                     {.showBlackBgType = 1, .queue = queue});
    }));
}

// ---- The ladder of stages ----

void CollectActivityProgressAlert::PreLoad(ResQueue& queue) {
    const int from = ActivityMgr::curCollectLevel;
    // Throws unless the queue is already owned by a shared_ptr, so a queue on the stack can't be
    // passed in.
    const ResQueuePtr shared = queue.shared_from_this();
    // At level 1 this covers indexes 1 to 4, at level 5 it covers 5 to 7. Indexes without a reward
    // row come back null and are skipped.
    for (int i = from; i <= std::max(from + 2, 4); ++i)
        if (const StageRewardVo* row = ActivityMgr::GetCollectActivityReward(i))
            RewardU::PreLoadStageRewardIcon(*row, shared);
}

void CollectActivityProgressAlert::OnStart() {
    BaseAlert::OnStart();
    SetData();
    helpBtn->OnClick({this, &CollectActivityProgressAlert::OnHelpClick});
}

void CollectActivityProgressAlert::SetData() {
    if (activityBar) activityBar->SetData({});
    if (!CollectU::IsClosed(CollectU::kRed)) {
        CollectU::SetShown(redObj, true);
        CollectU::SetShown(planeObj, false);
    } else if (!CollectU::IsClosed(CollectU::kPlane)) {
        CollectU::SetShown(redObj, false);
        CollectU::SetShown(planeObj, true);
    }
    ringList->SetBeginDragCallback({this, &CollectActivityProgressAlert::OnListDragBegin});
    const int rows = int(ActivityMgr::curCollectRewards.size());
    ringList->Init(rows, {this, &CollectActivityProgressAlert::MakeCell}, 1);
    // The index counts back from the last row as the level rises: with 10 rows, level 0 skips to 9
    // and level 3 to 6. It needs the rows from Init, so it comes after.
    ringList->SkipToIndex(rows - 1 - ActivityMgr::curCollectLevel);
}

Ref<RingCell> CollectActivityProgressAlert::MakeCell(Ref<Node> row) {
    const Ref<CollectActivityCell> cell = row ? row->GetComponent<CollectActivityCell>() : nullptr;
    if (!cell) return nullptr;
    // A click on a cell runs the same reset of the whole list as the start of a drag.
    cell->clickCallback = {this, &CollectActivityProgressAlert::OnListDragBegin};
    cell->loadCallback = {this, &CollectActivityProgressAlert::OnCellLoadSprite};
    return cell;
}

void CollectActivityProgressAlert::OnListDragBegin() { ringList->ResetAll(); }

// Collects the paths that cells report, for OnDestroy to unload. Being a set, it holds a path
// reported by several cells once, so it is unloaded once.
void CollectActivityProgressAlert::OnCellLoadSprite(const std::string& path) { resList.insert(path); }

void CollectActivityProgressAlert::OnCloseBtn() {
    isNextAutoPop = true;
    BaseAlert::OnCloseBtn();
}

void CollectActivityProgressAlert::OnHelpClick() {
    // The backdrop is kept here and the next window opens with showBlackBgType 0; the way back
    // removes the backdrop and passes 1.
    OnCloseBtn_KeepBlackBg();
    const ResQueuePtr queue = ResQueueU::GetQueue();
    UIMgr::Instance()->ShowAlert<CollectActivityAlert>(CollectActivityAlert::kKey,
                                                       Unowned([](Ref<CollectActivityAlert> window) {
                                                           if (window) window->SetData(true);
                                                       }),
                                                       {.openAnimation = 1, .showBlackBgType = 0, .queue = queue});
}

void CollectActivityProgressAlert::OnDestroy() {
    BaseAlert::OnDestroy();
    for (const std::string& path : resList) ResU::UnloadAsset(path);
    resList.clear();
    helpBtn->onClick.Remove({this, &CollectActivityProgressAlert::OnHelpClick});
}

// ---- The count of a won level ----

void CollectItemShowAlert::Preload(const std::shared_ptr<ResQueue>& queue) {
    // The same device test guards the Instantiate in InitView; keep the two in step, or the effect
    // is loaded for nothing or made without a preload.
    if (!DeviceU::IsLowDevice()) ResQueueU::Preload<Template>(queue, kEffectPath);
    ResQueueU::Preload<Template>(queue, kLightPath);
}

void CollectItemShowAlert::PreLoadSound() {
    AudioMgr::PreLoadSound("MainScene/SFX_PropAppear");
    if (!ActivityMgr::isDoubleReward) return;
    AudioMgr::PreLoadSound("MainScene/SFX_PropFlyButton");
    AudioMgr::PreLoadSound("MainScene/Tag_Jump");
}

void CollectItemShowAlert::OnCreate() {
    BaseAlert::OnCreate();
    InitView();
}

// Fills the window and schedules its whole run. With nothing won, or no event open, it closes at
// once but still notifies the observer, without the nodes that HandOver would pass.
void CollectItemShowAlert::InitView() {
    const int count = ActivityMgr::levelCollectNum;
    if (count < 1) {
        isNextAutoPop = true;
        OnCloseBtn();
        ObserverMgr::notifyObserver("MainSceneUI_CollectActivityItems");
        return;
    }
    numObj->SetLocalScale(1);
    const bool red = !CollectU::IsClosed(CollectU::kRed), plane = !red && !CollectU::IsClosed(CollectU::kPlane);
    if (!red && !plane) {
        OnCloseBtn();
        ObserverMgr::notifyObserver("MainSceneUI_CollectActivityItems");
        return;
    }
    CollectU::SetShown(redObj, red);
    CollectU::SetShown(planeObj, plane);
    PreLoadSound();
    if (lightEffObj) {
        lightEffObj->SetAlpha(0);
        lightEffObj->node->SetActive(true);
        Tween::Fade(lightEffObj, 1, 1.0f / 6);
    }
    if (!DeviceU::IsLowDevice() && bgEffRoot)
        ResU::Instantiate(kEffectPath, bgEffRoot, {this, &CollectItemShowAlert::OnEffectMade});
    if (animator) {
        animator->Play("RewardThrowAnimation", 0, 0);
        animator->node->SetLocalScale(0.4f);
    }
    Delay(node, 1.0f / 6, {this, &CollectItemShowAlert::AppearEffect});
    numTxt->SetTextStr(NumberU::GetHumenReadStr(count));
    // A plain count is handed over after 0.6 s. A doubled one waits until 1.6 s, because
    // DoubleCount changes the number only at about 1.17 s and it then stays readable for some 0.43
    // s.
    float handOver = 0.6f;
    if (ActivityMgr::isDoubleReward) {
        Delay(node, 0.46666667f, {this, [this] {
                                      AudioMgr::PlaySound("MainScene/Tag_Jump");
                                      CollectU::SetShown(aniObj, true);
                                      if (doubleAnim) doubleAnim->SetTrigger("active1");
                                  }});
        if (numEff) numEff->Preload();
        Delay(node, 1.1666666f, {this, &CollectItemShowAlert::DoubleCount});
        handOver = 1.6f;
    }
    Delay(node, handOver, {this, &CollectItemShowAlert::HandOver});
}

// A made effect is kept hidden for AppearEffect to show. When nothing was made, the path is
// unloaded here, since no node will carry it to HandOver.
void CollectItemShowAlert::OnEffectMade(const std::string& path, Ref<Node> made) {
    bgEffObj = made;
    if (made) {
        made->SetActive(false);
        return;
    }
    ResU::UnloadAsset(path);
}

void CollectItemShowAlert::AppearEffect() {
    CollectU::SetShown(bgEffObj, true);
    AudioMgr::PlaySound("MainScene/SFX_PropAppear");
}

void CollectItemShowAlert::DoubleCount() {
    AudioMgr::PlaySound("MainScene/SFX_PropFlyButton");
    if (animator) animator->SetTrigger("active1");
    CollectU::SetShown(aniObj, false);
    CollectU::SetShown(numEff ? numEff->node : nullptr, true);
    // Reads levelCollectNum again rather than the count InitView showed, so that value must not
    // change while the window runs: 5 turns into 10 only if it is still 5.
    numTxt->SetTextStr(NumberU::GetHumenReadStr(ActivityMgr::levelCollectNum * 2));
    const Color top{210 / 255.0f, 1, 15 / 255.0f, 1}, bottom{170 / 255.0f, 1, 0, 1};
    numTxt->TextComponent()->SetGradient(TextGradient::Vertical(top, bottom));
    numTxt->SetOutlineColorType(LabelColorType::Outline1_ButtonTextOutline_Green);
}

// Stops the animator before passing numObj on, so no clip keeps playing on it, and fades the text
// and light over 0.48 s. It doesn't close the window itself. The effect node passed along is null
// where none was made, as on low-end devices.
void CollectItemShowAlert::HandOver() {
    if (animator) animator->SetEnabled(false);
    Tween::Fade(numTxt->TextComponent(), 0, 0.48333332f);
    if (lightEffObj) Tween::Fade(lightEffObj, 0, 0.48333332f);
    ObserverMgr::notifyObserver("MainSceneUI_CollectActivityItems", numObj, bgEffObj, std::string(kEffectPath));
}
