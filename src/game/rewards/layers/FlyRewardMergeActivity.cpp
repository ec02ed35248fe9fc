/*
 * Shows what a merge event has won and then sends it off. ShowSet and ShowBoxes are the two ways
 * in behind the public entries: both keep the rewards, set the flags, texts and callback, and then
 * start a reveal routine. The flags decide the event look, which CellType turns into the cell type
 * used when the cells are made. Both reveals end by turning the collect button on, so setup has to
 * be finished before either starts. Leaving goes through FlyOutRoutine, or through
 * PlayOpenCardPackAnim when card packs have to be opened first.
 */
#include "game/rewards/layers/FlyRewardMergeActivity.h"

#include "engine/animation/Animator.h"
#include "engine/render/Groups.h"
#include "engine/tween/Tween.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/ScreenU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/events/merge/MergeU.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardScreen.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/SingleReward.h"
#include "game/rewards/flight/FlyRewardAnimU.h"
#include "game/rewards/layers/FlyRewardCollectActivity.h"
#include "game/rewards/layers/RewardLayerU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"

FIELDS(FlyRewardMergeActivity);

namespace {

// Goes as an argument into each line that BoxDescription builds, so that the word for a box is
// looked up in one place.
std::string BoxWord() { return LanguageMgr::GetTextWithoutLocation("1002003"); }

// Warms the box icon, so that the box cell shows it at once.
void WarmBoxIcon(ActivityType generation) {
    ResU::LoadSpriteFromNotAtlas("Activity_Icon", MergeU::GetMergeItemIcon(generation), {});
}

}

// Reads the flags in order and takes the first that is set. SetFlags leaves at most one set, so
// the order decides nothing there; no flag at all means Merge, which has no flag of its own.
ActivityType FlyRewardMergeActivity::Generation() const {
    using enum ActivityType;
    return isMerge2 ? Merge2 : isMerge3 ? Merge3 : isMerge4 ? Merge4 : isMerge5 ? Merge5 : isMerge6 ? Merge6 : Merge;
}

// Both reveals pass this to GetRewards, so the flags must be right before a routine starts.
SingleRewardType FlyRewardMergeActivity::CellType() const {
    return MergeU::GetSingleRewardTypeByMergeType(Generation());
}

// Merge, Merge2 and Merge3 share the default text. Merge6 is called by its theme name, which comes
// from MergeU and not from a text id here.
std::string FlyRewardMergeActivity::DefaultTitle(ActivityType generation) {
    switch (generation) {
    case ActivityType::Merge4: return LanguageMgr::GetText("2018222");
    case ActivityType::Merge5: return LanguageMgr::GetText("2018262");
    case ActivityType::Merge6: return MergeU::GetMergeThemeName(ActivityType::Merge6);
    default: return LanguageMgr::GetText("1002027");
    }
}

// Merge2 and Merge4 fall to the default, the same text that the plain themes of Merge use. The
// Merge5 and Merge6 text takes two arguments, the merge item's name first and the box word second,
// so the order in the braces matters.
std::string FlyRewardMergeActivity::BoxDescription(ActivityType generation) {
    using enum ActivityType;
    switch (generation) {
    case Merge: {
        const int theme = int(PlayerData::GetActivityData().GetActivityTheme(Merge));
        // Themes 1, 2, 3, 5 and 7 take the plain line and any other theme takes "2018019": theme 5
        // gives "2018032", theme 4 gives "2018019".
        const bool plain = theme == 1 || theme == 2 || theme == 3 || theme == 5 || theme == 7;
        return LanguageMgr::GetFormatText(plain ? "2018032" : "2018019", {BoxWord()});
    }
    case Merge3: return LanguageMgr::GetFormatText("2018202", {BoxWord()});
    case Merge5:
    case Merge6:
        return LanguageMgr::GetFormatText(
            "2018296", {MergeU::GetMergeItemName(generation, ActivityTheme::None, false), BoxWord()});
    default: return LanguageMgr::GetFormatText("2018032", {BoxWord()});
    }
}

void FlyRewardMergeActivity::ResetMergeFlag() { isMerge2 = isMerge3 = isMerge4 = isMerge5 = isMerge6 = false; }

// Passing Merge clears all five flags, since none of the comparisons holds, and Generation then
// answers Merge.
void FlyRewardMergeActivity::SetFlags(ActivityType generation) {
    ResetMergeFlag();
    using enum ActivityType;
    isMerge2 = generation == Merge2;
    isMerge3 = generation == Merge3;
    isMerge4 = generation == Merge4;
    isMerge5 = generation == Merge5;
    isMerge6 = generation == Merge6;
}

// Common path of the six set entries. The rewards are copied into the layer because the routine
// reads them over many frames, long after the caller's reference may have ended.
void FlyRewardMergeActivity::ShowSet(ActivityType generation, const RewardConfigSet& rewards,
                                     std::string_view titleName, std::string_view desc, bool needFly,
                                     Callback<> callback) {
    // An empty set does not replace what the layer already holds. The title, line and callback are
    // still taken, but no reveal starts from here.
    const bool brought = rewards.Count() > 0;
    if (brought) rewardConfigSet = rewards;
    SetUIPosition(true);
    // The first generation's entry leaves the flags as they stand; a new layer has none.
    if (generation != ActivityType::Merge) SetFlags(generation);
    isNeedFly = needFly;
    title->SetTextOverId(titleName.empty() ? DefaultTitle(generation) : std::string(titleName));
    // An empty line leaves the label as it is. ShowMoreRewardAni looks at whether the label is
    // active to decide if it animates, so this has to come before the routine.
    if (!desc.empty()) {
        descTxt->node->SetActive(true);
        descTxt->SetTextStr(std::string(desc));
    }
    closeCallback = std::move(callback);
    if (!brought) return;
    // Sorts the layer's own copy before GetRewards makes cells from it; the caller's set stays in
    // its order.
    SortRewards(*rewardConfigSet);
    StartRoutine(ShowMoreRewardAni());
}

// Common path of the six box entries. Unlike ShowSet it sets the flags for Merge too, which clears
// those of an earlier event, and it always shows a line under the title. The count goes only to
// the routine and is not kept in the layer.
void FlyRewardMergeActivity::ShowBoxes(ActivityType generation, int boxNum, const RewardConfigSet& rewards,
                                       bool needFly, Callback<> callback) {
    const bool brought = rewards.Count() > 0;
    if (brought) rewardConfigSet = rewards;
    SetUIPosition(true);
    // Asked for before the routine starts, so the icon has the time of the opening to load.
    WarmBoxIcon(generation);
    SetFlags(generation);
    isNeedFly = needFly;
    title->SetTextId("1002025");
    descTxt->node->SetActive(true);
    descTxt->SetTextStr(BoxDescription(generation));
    closeCallback = std::move(callback);
    if (!brought) return;
    SortRewards(*rewardConfigSet);
    StartRoutine(ShowMergeBoxRewards(boxNum));
}

void FlyRewardMergeActivity::ShowRewardLayer(const RewardConfigSet& r, std::string_view t, std::string_view d, bool fly,
                                             Callback<> cb) {
    ShowSet(ActivityType::Merge, r, t, d, fly, std::move(cb));
}
void FlyRewardMergeActivity::ShowMerge2RewardLayer(const RewardConfigSet& r, std::string_view t, std::string_view d,
                                                   bool fly, Callback<> cb) {
    ShowSet(ActivityType::Merge2, r, t, d, fly, std::move(cb));
}
void FlyRewardMergeActivity::ShowMerge3RewardLayer(const RewardConfigSet& r, std::string_view t, std::string_view d,
                                                   bool fly, Callback<> cb) {
    ShowSet(ActivityType::Merge3, r, t, d, fly, std::move(cb));
}
void FlyRewardMergeActivity::ShowMerge4RewardLayer(const RewardConfigSet& r, std::string_view t, std::string_view d,
                                                   bool fly, Callback<> cb) {
    ShowSet(ActivityType::Merge4, r, t, d, fly, std::move(cb));
}
void FlyRewardMergeActivity::ShowMerge5RewardLayer(const RewardConfigSet& r, std::string_view t, std::string_view d,
                                                   bool fly, Callback<> cb) {
    ShowSet(ActivityType::Merge5, r, t, d, fly, std::move(cb));
}
void FlyRewardMergeActivity::ShowMerge6RewardLayer(const RewardConfigSet& r, std::string_view t, std::string_view d,
                                                   bool fly, Callback<> cb) {
    // Of the set entries only this one warms the box icon; for box entries ShowBoxes does it.
    WarmBoxIcon(ActivityType::Merge6);
    ShowSet(ActivityType::Merge6, r, t, d, fly, std::move(cb));
}
void FlyRewardMergeActivity::ShowMergeBoxRewardLayer(int n, const RewardConfigSet& r, bool fly, Callback<> cb) {
    ShowBoxes(ActivityType::Merge, n, r, fly, std::move(cb));
}
void FlyRewardMergeActivity::ShowMerge2BoxRewardLayer(int n, const RewardConfigSet& r, bool fly, Callback<> cb) {
    ShowBoxes(ActivityType::Merge2, n, r, fly, std::move(cb));
}
void FlyRewardMergeActivity::ShowMerge3BoxRewardLayer(int n, const RewardConfigSet& r, bool fly, Callback<> cb) {
    ShowBoxes(ActivityType::Merge3, n, r, fly, std::move(cb));
}
void FlyRewardMergeActivity::ShowMerge4BoxRewardLayer(int n, const RewardConfigSet& r, bool fly, Callback<> cb) {
    ShowBoxes(ActivityType::Merge4, n, r, fly, std::move(cb));
}
void FlyRewardMergeActivity::ShowMerge5BoxRewardLayer(int n, const RewardConfigSet& r, bool fly, Callback<> cb) {
    ShowBoxes(ActivityType::Merge5, n, r, fly, std::move(cb));
}
void FlyRewardMergeActivity::ShowMerge6BoxRewardLayer(int n, const RewardConfigSet& r, bool fly, Callback<> cb) {
    ShowBoxes(ActivityType::Merge6, n, r, fly, std::move(cb));
}

// Places the finished cells and starts their entrance. A cell that is missing is skipped but still
// uses up its index, so the others keep their own places in endPosList.
void FlyRewardMergeActivity::ShowRewards() {
    std::vector<Ref<SingleReward>>& cells = *singleRewardList;
    // The layout goes by the number of rewards asked for, and falls back to the number of cells
    // when the layer holds no set.
    const int count = rewardConfigSet ? rewardConfigSet->Count() : int(cells.size());
    for (int k = 0; k < int(cells.size()); ++k) {
        if (!cells[k]) continue;
        cells[k]->root->SetActive(true);
        FlyRewardAnimU::ShowCollectActivitySingleReward(cells[k], k, count, endPosList);
    }
    // Sorting comes last because the loop pairs each cell with a place by its index. Afterwards
    // the list runs by position on screen, and FlyOutRoutine opens the cells in that order.
    FlyRewardAnimU::SortByWorldX(cells);
}

// Reveals a set: title, line, cells, then the button. It reads rewardConfigSet without a check,
// which holds because ShowSet starts it only after storing a set that is not empty.
Routine FlyRewardMergeActivity::ShowMoreRewardAni() {
    if (rewardConfigSet->Count() < 2 && bgEffect) bgEffect->SetLocalPosition(Vec3(0));
    // Cells are asked for early, so that they load while the texts animate; AwaitCells further
    // down takes up whatever time is still needed.
    GetRewards(CellType());
    AudioMgr::PreLoadSound("LevelScene/SFX_UnlockElement");
    co_await Seconds(1.f / 12);
    AudioMgr::PlaySound("LevelScene/SFX_UnlockElement");
    Tween::Scale(title->node, title->CheckLimitScale(40), 1.f / 3).SetEase(Ease::OutBack);
    // Both branches last 1/6 s, twice 1/12 or once 1/6, so the cells come at the same moment with
    // or without a line.
    if (descTxt->node->ActiveSelf()) {
        co_await Seconds(1.f / 12);
        Tween::Scale(descTxt->node, 1, 0.5f).SetEase(Ease::OutBack);
        co_await Seconds(1.f / 12);
    } else {
        co_await Seconds(1.f / 6);
    }
    co_await NextFrame();
    co_await AwaitCells();
    ShowRewards();
    // The button stays off for about 0.32 s after the cells start to appear, so a tap cannot
    // collect them in the middle of their entrance.
    co_await Seconds(19.f / 60);
    getRewardBtn->SetInteractable(true);
    ShowTapToContinueText();
}

// Reveals boxes: one box cell appears, counts down to zero and shrinks while the real rewards come
// in. The count is only for show, as the rewards come from rewardConfigSet.
Routine FlyRewardMergeActivity::ShowMergeBoxRewards(int boxNum) {
    AudioMgr::PlaySound("MainScene/Gift_box_open");
    startPosList.assign({Vec2(0)});
    endPosList.assign({Vec2(0)});
    // Three boxes give the string "41_3", parsed like any other reward. The result may be empty,
    // so the cell is filled only when there is one.
    const std::optional<RewardConfig> box = RewardConfig::ParseStr(Format("41_{0}", boxNum), true);
    // The texts are started with delays and not awaited, so the box cell can load meanwhile: the
    // title grows after 25 frames of a sixtieth, the line after 30.
    Tween::Scale(title->node, title->CheckLimitScale(40), 0.5f).SetEase(Ease::OutBack).SetDelay(5.f / 12);
    if (descTxt->node->ActiveSelf()) Tween::Scale(descTxt->node, 1, 0.5f).SetEase(Ease::OutBack).SetDelay(0.5f);
    co_await Seconds(7.f / 60);
    KeepGridBelowTheTexts();

    // Shared pointers, because the load callback and this routine both use the two values and
    // neither can count on the other to end first. The flag tells that loading is over, the cell
    // tells whether it worked.
    auto boxShown = std::make_shared<bool>(false);
    auto boxCell = std::make_shared<Ref<SingleReward>>();
    const SingleRewardType type = CellType();
    // The flag is raised before anything else, on failure too, or the routine would wait for ever.
    // A failed load gives its path back at once; a good one leaves it to the layer's unload list.
    const auto arrived = [this, box, boxShown, boxCell, type](const std::string& path, Ref<Node> made) {
        *boxShown = true;
        if (!made) return ResU::UnloadAsset(path);
        AddNeedUnloadPath(path);
        made->SetLocalPosition(Vec3(0));
        made->SetLocalScale(0.1f);
        const Ref<SingleReward> cell = made->GetComponent<SingleReward>();
        if (box) cell->SetData(*box, type, {}, 0, true);
        cell->root->SetActive(true);
        FlyRewardAnimU::ShowCollectActivitySingleReward(cell, 0, 1, {Vec2(0)});
        *boxCell = cell;
    };
    ResU::Instantiate(RewardU::kSingleRewardPath, rewardBoxLayer, {this, arrived});
    while (!*boxShown) co_await NextFrame();

    if (rewardConfigSet->Count() < 2 && bgEffect) bgEffect->SetLocalPosition(Vec3(0));
    // The rewards' cells are made behind the box, so the wait of the countdown also covers their
    // loading.
    GetRewards(CellType());
    const Ref<SingleReward> cell = *boxCell;
    // Without a box cell the countdown is skipped and the rewards come after 0.1 s, so a failed
    // load never keeps them from the player.
    if (cell) {
        co_await Seconds(0.5f);
        const Ref<TextLabelEx> label = cell->itemNumText;
        // Runs from boxNum to 0 in one second: 3 boxes show x3, x2, x1, x0. The label is tested at
        // each step because it may be hidden or gone by then.
        Tween count = Tween::Int(boxNum, 0, 1, {cell->node, [label](int value) {
                                                    if (label && label->node->ActiveSelf())
                                                        label->SetTextStr(NumberU::FormatCounts("x{0}", value));
                                                }});
        co_await Seconds(1);
        count.Kill();
        // The shrink takes a second but only 0.1 s of it is awaited, so the rewards appear while
        // the box is still going away.
        Tween::Scale(cell->node, 0, 1);
        co_await Seconds(0.1f);
    } else {
        co_await Seconds(0.1f);
    }
    if (bgEffect) bgEffect->SetActive(true);
    ShowRewards();
    co_await Seconds(0.1f);
    getRewardBtn->SetInteractable(true);
    ShowTapToContinueText();
}

// CollectOnce gets a function that makes the routine, not a running one, so nothing starts unless
// it decides to call it.
void FlyRewardMergeActivity::FlyItems() {
    CollectOnce([this] { return FlyOutRoutine(); });
}

// Opens the cells one after another, fades everything around them and closes the layer when the
// last has had its time.
Routine FlyRewardMergeActivity::FlyOutRoutine() {
    co_await Seconds(0.25f);
    RewardLayerU::OpenCellsInTurn(*this, *singleRewardList);
    co_await Seconds(0.25f);
    RewardLayerU::FadeOutTopBlackBg();
    Tween::Scale(title->node, 0, 0.25f);
    if (descTxt->node->ActiveSelf()) Tween::Scale(descTxt->node, 0, 0.25f);
    FlyRewardAnimU::FadeOutBackdrop(bgCanvasGroup, bgEffect, 0.25f);
    // The wait grows by the same 0.12 s per cell that OpenCellsInTurn puts between them. With 5
    // cells the last opens 0.48 s after the first and the wait here is 2.6 s.
    co_await Seconds(2.0f + 0.12f * float(singleRewardList->size()));
    CloseView(true);
}

// Opens the won card packs first and then lets the whole set fly. The order is: layer closed,
// packs opened, rewards flown, bars and decks settled, pop-up queue told to go on.
void FlyRewardMergeActivity::PlayOpenCardPackAnim() {
    std::vector<int> packLevels;
    for (const Ref<SingleReward>& cell : *singleRewardList) {
        // Items 61 to 65 are packs of level 1 to 5, the last digit being the level. A cell of item
        // 63 with a count of 2 adds 3 twice; a count below 1 still adds one pack.
        if (!cell || cell->itemId < 61 || cell->itemId > 65) continue;
        packLevels.insert(packLevels.end(), size_t(std::max(cell->itemNumValue, 1)), cell->itemId % 10);
    }
    OnCloseBtn_KeepBlackBg();
    // Copied because the callbacks run after the layer has closed and must not reach into it. They
    // are Unowned for the same reason.
    const RewardConfigSet all = *rewardConfigSet;
    // This layer's close callback is not called on this path: the pop-up queue is told to go on instead.
    const auto afterFlight = [] {
        RewardLayerU::OnFlyRewardEnd(Unowned([] { ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert"); }));
    };
    const auto packsDone = [all, afterFlight] { RewardU::FlyReward(all, Unowned(afterFlight)); };
    CardMgr::Instance()->ShowOpenCardPackAlert(packLevels, 2, Unowned(packsDone), "", false);
}

// Loads the item icons ahead and notes each path that comes back, so that the layer can release
// them. It needs a set to be in place already and does nothing without one.
void FlyRewardMergeActivity::PreLoadAssets() {
    if (!rewardConfigSet) return;
    RewardU::PreLoadItemIcons(rewardConfigSet->rewardConfigList, {this, [this](const std::string& path, Sprite) {
                                                                      if (!path.empty()) AddNeedUnloadPath(path);
                                                                  }});
}
