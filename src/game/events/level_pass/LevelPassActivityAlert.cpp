/*
 * Runs a window with a start page and a reward page, chosen by SetData. The reward page compares
 * two saved counters: levelPassCurIdx, taken modulo the cycle, gives the progress, and
 * levelPassRewardIdx holds the threshold of the last box paid. When a threshold is reached but not
 * recorded, Grant pays the box, records it and plays the show on delayed calls; otherwise the page
 * settles with its boxes drawn and one tip opened. That record is what ends the loop, since the
 * window reopened after the show makes the same comparison again.
 */
#include "game/events/level_pass/LevelPassActivityAlert.h"

#include "engine/core/Format.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "game/config/ConfigMgr.h"
#include "game/config/PlayerTables.h"
#include "game/core/DirectionType.h"
#include "game/core/EventMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/kinds/ItemId.h"
#include "game/events/ActivityMgr.h"
#include "game/level/data/LevelConfig.h"
#include "game/level/flow/GameStartAlert.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/layers/FlyRewardCollectActivity.h"
#include "game/rewards/tips/RewardTips.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/UIMgr.h"

// The OPTIONAL texts are tested before use in SetData; REQUIRED members are used without a test,
// so making one optional needs a guard at its uses.
FIELDS(LevelPassActivityAlert, REQUIRED(closeBtn), REQUIRED(sureBtn), REQUIRED(startBg), REQUIRED(rewardBg),
       OPTIONAL(startDesTxt), OPTIONAL(rewardDesTxt), REQUIRED(keyNumTxt), REQUIRED(giftBox1), REQUIRED(giftBox2),
       REQUIRED(giftBox3), REQUIRED(giftBtn1), REQUIRED(giftBtn2), REQUIRED(giftBtn3), REQUIRED(rewardTip1),
       REQUIRED(rewardTip2), REQUIRED(rewardTip3), REQUIRED(rewardBox1), REQUIRED(rewardBox2), REQUIRED(rewardBox3),
       REQUIRED(mask), HANDLER(OnCloseBtn), HANDLER(OnSureBtn), HANDLER(OnGiftBtn1), HANDLER(OnGiftBtn2),
       HANDLER(OnGiftBtn3));

namespace {

constexpr std::string_view kBoxFolder = "RewardBox_Icon";
// Indexed by box, 0 to 2, and kept in the same order as kOpen, so both sprites of a box share an
// index.
const char* const kClosed[3] = {"Icon_RewardBox1", "Icon_RewardBox2", "Icon_RewardBox6"};
const char* const kOpen[3] = {"Icon_RewardBox1_2", "Icon_RewardBox2_2", "Icon_RewardBox6_2"};

ActivityData& BoxEvents() { return PlayerData::GetActivityData(); }

RewardConfigSet BoxReward(int box) {
    const QuillpeakVo* row = ActivityMgr::GetQuillpeakVo(box);
    // A box without a row yields an empty set rather than a null, and the coin loop in Grant then
    // has nothing to run over.
    return row ? RewardConfigSet::ParseStr(row->Reward) : RewardConfigSet{};
}

}

ActivityType LevelPassActivityAlert::activityType() const { return ActivityType::LevelPass; }

// With isStart true the reward page is not evaluated, so nothing is granted and showBlackType
// keeps its earlier value.
void LevelPassActivityAlert::SetData(bool isStart, int blackType) {
    isActivityStart = isStart;
    startBg->SetActive(isStart);
    if (startDesTxt) startDesTxt->SetTextId("2020075", {kCycle});
    if (rewardDesTxt) rewardDesTxt->SetTextId("2020076", {kBoxLevels[0], kBoxLevels[1], kBoxLevels[2]});
    if (startDesTxt) startDesTxt->node->SetActive(isStart);
    rewardBg->SetActive(!isStart);
    if (isStart) return;
    showBlackType = blackType;
    ShowRewardPage();
}

// Count 15 with 8 recorded shows 15/15 and calls Grant(2); count 8 with 3 recorded calls Grant(1);
// count 9 with 8 recorded grants nothing, draws boxes 0 and 1 open and opens the tip of box 2.
void LevelPassActivityAlert::ShowRewardPage() {
    rewardBg->SetActive(true);
    keyNumTxt->node->SetActive(true);
    for (const Ref<Node>& box : {giftBox1, giftBox2, giftBox3}) box->SetActive(true);
    mask->SetActive(false);
    const Ref<RewardBoxContentTip> tips[3] = {rewardTip1, rewardTip2, rewardTip3};
    // ToggleTip shows a tip without filling it, so the contents have to be set here, for the boxes
    // that have a row.
    for (int box = 0; box < 3; ++box)
        if (ActivityMgr::GetQuillpeakVo(box)) tips[box]->Init(BoxReward(box), false, DirectionType::None, {});
    const int c = BoxEvents().levelPassCurIdx;
    const int p = c % kCycle;
    const int given = BoxEvents().levelPassRewardIdx;
    // A finished cycle has remainder 0, just like one not yet begun, so it must be told apart
    // before the thresholds are compared.
    if (c >= 1 && p == 0) {
        // A record from 1 to 14 means the third box is still due. Grant stores 15, so the reopened
        // window passes this test by and begins the new cycle.
        if (given >= 1 && given <= kCycle - 1) {
            keyNumTxt->SetTextStr(NumberU::FormatCounts("{0}/{1}", kCycle, kCycle));
            return Grant(2);
        }
        // A new cycle.
        keyNumTxt->SetTextStr(NumberU::FormatCounts("0/{0}", kCycle));
        // With 0 recorded, another opening at count 15 comes this way again and pays nothing, and
        // the first box is due once more at count 18, where the remainder is 3.
        BoxEvents().levelPassRewardIdx = 0;
        ShowBoxes(0, 0);
        return ShowTipSoon(0);
    }
    keyNumTxt->SetTextStr(NumberU::FormatCounts("{0}/{1}", p, kCycle));
    // The higher threshold is tested first, because a remainder of 8 or more would also satisfy
    // the test for the first box.
    if (p >= kBoxLevels[1]) {
        if (given <= kBoxLevels[1] - 1) return Grant(1);
        ShowBoxes(2, 2);
        return ShowTipSoon(2);
    }
    if (p >= kBoxLevels[0]) {
        if (given <= kBoxLevels[0] - 1) return Grant(0);
        ShowBoxes(1, 1);
        return ShowTipSoon(1);
    }
    ShowBoxes(0, 0);
    ShowTipSoon(0);
}

// Boxes below `openBelow` stand open; the rest are shut.
void LevelPassActivityAlert::ShowBoxes(int openBelow, int) {
    for (int box = 0; box < 3; ++box) LoadBox(box, box < openBelow ? kOpen[box] : kClosed[box]);
}

void LevelPassActivityAlert::LoadBox(int box, std::string_view sprite) {
    const Ref<Image> images[3] = {rewardBox1, rewardBox2, rewardBox3};
    const Ref<Node> node = images[box]->node;
    // The callback captures the node by value, as the local image array is gone once this method
    // returns.
    AddNeedUnloadPath(
        ResU::LoadSpriteFromNotAtlas(images[box], kBoxFolder, sprite, {node, [node] { Tween::Scale(node, 1, 0.1f); }}));
}

void LevelPassActivityAlert::ShowTipSoon(int box) {
    // A tip whose box icons are still loading shows as soon as they are in.
    DelayedCall(0.1f, {this, [this, box] {
                           const Ref<RewardBoxContentTip> tips[3] = {rewardTip1, rewardTip2, rewardTip3};
                           const Ref<ButtonEx> buttons[3] = {giftBtn1, giftBtn2, giftBtn3};
                           // The row is looked up when the delay ends, and a box without one opens
                           // no tip.
                           if (!ActivityMgr::GetQuillpeakVo(box)) return;
                           tips[box]->node->SetActive(true);
                           tips[box]->Init(BoxReward(box), true, DirectionType::None, buttons[box]->node);
                       }});
}

void LevelPassActivityAlert::ToggleTip(int box) {
    const Ref<RewardBoxContentTip> tips[3] = {rewardTip1, rewardTip2, rewardTip3};
    const Ref<ButtonEx> buttons[3] = {giftBtn1, giftBtn2, giftBtn3};
    // Hiding the others first leaves at most the tapped box's tip open.
    for (int other = 0; other < 3; ++other)
        if (other != box) tips[other]->Hide();
    tips[box]->node->SetActive(true);
    tips[box]->ToggleShow(buttons[box]->node);
}

// The box is granted with the step that earns it, in one frame: the presentation that follows only shows it, so a
// window closed on the way, or a kill, neither loses the box nor grants it twice.
void LevelPassActivityAlert::Grant(int box) {
    // The boxes below this one are drawn open and this one shut, so that the open sprite loaded
    // after half a second makes a visible change.
    ShowBoxes(box, box);
    // OnEscape ignores the back key while the mask is active; ShowRewardPage lowers it when the
    // window is next filled.
    mask->SetActive(true);
    const int c = BoxEvents().levelPassCurIdx;
    // The threshold is stored, not the box number: box 1 stores 8, the value ShowRewardPage
    // compares with. It is set before SaveData so that this save includes it.
    BoxEvents().levelPassRewardIdx = kBoxLevels[box];
    const RewardConfigSet reward = BoxReward(box);
    RewardU::PickReward(reward);
    BoxEvents().SaveData();
    for (const RewardConfig& entry : reward.rewardConfigList)
        if (entry.itemId == int(ItemId::GoldCoin))
            EventMgr::RuvEvent2("Coin_Acquire", "K3",
                                Format("{0}_{1}", int(ActivityType::LevelPass), entry.rewardCount));
    // OnSureBtn passes the count itself for the next level, so c - 1 names the one just passed. A
    // due box needs at least three levels, which keeps the index from going negative.
    EventMgr::RuvEvent2("Quillpeak", "K9", Format("{0}_{1}_{2}", c, ActivityMgr::GetLevelPassLevel(c - 1), box + 1));
    ShowTipSoon(box);
    DelayedCall(0.5f, {this, [this, box] { LoadBox(box, kOpen[box]); }});
    // Box and reward are copied into the callback, and the nested callbacks hold no pointer to
    // this window, which is closed before they run.
    DelayedCall(1.0f, {this, [this, box, reward] {
                           OnCloseBtn_KeepBlackBg();
                           UIMgr::Instance()->ShowAlert<FlyRewardCollectActivity>(
                               FlyRewardCollectActivity::kKey,
                               Unowned([box, reward](Ref<FlyRewardCollectActivity> layer) {
                                   if (!layer) return;
                                   layer->ShowRewardLayer({}, reward, ActivityType::LevelPass, box == 2, Unowned([] {
                                                              UIMgr::Instance()->ShowAlert<LevelPassActivityAlert>(
                                                                  kKey, Unowned([](Ref<LevelPassActivityAlert> again) {
                                                                      // The same comparison runs with the new record:
                                                                      // after box 0 at count 3 the record is 3, no longer
                                                                      // below 3, so the page settles with the first box
                                                                      // open.
                                                                      if (again) again->SetData(false, 1);
                                                                  }));
                                                          }));
                               }),
                               {.openAnimation = 0, .showBlackBgType = 0});
                       }});
}

void LevelPassActivityAlert::OnCloseBtn() {
    if (showBlackType == 1)
        BaseAlert::OnCloseBtn();
    else
        OnCloseBtn_RemoveBlackBg();
    // Grant and OnSureBtn close through OnCloseBtn_KeepBlackBg instead, as another window follows,
    // and do not pass this notice.
    ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
}

void LevelPassActivityAlert::OnEscape() {
    if (!mask->ActiveSelf()) OnCloseBtn();
}

void LevelPassActivityAlert::OnSureBtn() {
    // On the start page the button just turns to the reward page, which may grant a due box at
    // once. SetData clears isActivityStart, so the next press starts a level.
    if (isActivityStart) {
        SetData(false, 1);
        return ShowAnimation();
    }
    OnCloseBtn_KeepBlackBg();
    const int levelId = ActivityMgr::GetLevelPassLevel(BoxEvents().levelPassCurIdx);
    ConfigMgr::Instance()->GetLevelConfig(levelId, Unowned([](std::shared_ptr<LevelConfig> level) {
                                              if (!level) return;
                                              // One queue takes the preloads and is then passed to
                                              // ShowAlert, which ties the window's opening to
                                              // them.
                                              const ResQueuePtr queue = ResQueueU::GetQueue();
                                              GameStartAlert::PreLoad(*queue, level, false, true);
                                              UIMgr::Instance()->ShowAlert<GameStartAlert>(
                                                  GameStartAlert::kKey, Unowned([level](Ref<GameStartAlert> window) {
                                                      if (window) window->Init(level, false, true, false, false, true);
                                                  }),
                                                  {.openAnimation = 1, .showBlackBgType = 2, .queue = queue});
                                          }));
}
