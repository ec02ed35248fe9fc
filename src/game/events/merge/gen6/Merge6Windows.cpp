/*
 * Opens and fills the order board's pop-up windows: a new generator with its foods, the merge
 * chain behind a food, and the list of stages with their rewards. Each static Open asks UIMgr for
 * its window and passes a callback that runs Init once the window is there; Init reads the config
 * tables and the progress kept by ActivityMgr. In the stage window the list fills its rows through
 * UpdateIndex, which turns a row index into a stage, takes parsed rewards from a cache shared by
 * the window and its rows, and borrows a gift box from a shared pool. That box goes back to the
 * pool when the row is recycled. The stage window's icon paths sit in a static list, filled before
 * the window is asked for and emptied when it is destroyed.
 */
#include "game/events/merge/gen6/Merge6Windows.h"

#include "engine/render/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutGroups.h"
#include "game/config/MergeTables.h"
#include "game/config/RewardConfig.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/AlertName.h"
#include "game/core/DebugEx.h"
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/kinds/ItemId.h"
#include "game/core/nodes/ObjectPool.h"
#include "game/events/ActivityMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/events/merge/MergeU.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/tips/OneRewardTip.h"
#include "game/ui/lists/RingList.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/windows/UIMgr.h"

#include <utility>

FIELDS(Merge6GeneratorUnlockAlert, FIELD(_generatorIconImg), FIELD(FoodIconImgs), FIELD(_closeBtn));
// Init uses these three without a null test, which is what their REQUIRED mark reflects. Fields
// marked OPTIONAL in the lists below are tested before each use, so changing a mark from REQUIRED
// to OPTIONAL calls for such tests in the code too.
FIELDS(Merge6MergePathItem, REQUIRED(_foodIconImg), REQUIRED(_arrowGo), REQUIRED(_focusGo));
FIELDS(Merge6StageIcon, REQUIRED(_stageText), REQUIRED(_giftBoxImg), OPTIONAL(_stageBackLightBind),
       OPTIONAL(_backLightImg), FIELD(_giftBoxSprites), FIELD(_stageOpenSprite), FIELD(_stagePos), FIELD(_stageTextPos),
       FIELD(_stageOpenPos), FIELD(_stageTextOpenPos));
FIELDS(Merge6StageRewardItem, REQUIRED(_stageIconPos), REQUIRED(_progressBgGo), OPTIONAL(_progressBarGo),
       REQUIRED(_checkGo), REQUIRED(_rewardBgArray), REQUIRED(_oneRewardTips), REQUIRED(_rewardRoot),
       OPTIONAL(_layoutGroup), OPTIONAL(_extraProgressBgGo),
       LEFT_OUT(_extraProgressBarGo, "the row only ever hides this connector"));
FIELDS(Merge6LastStageRewardItem, REQUIRED(_stageIcon), REQUIRED(_oneRewardTips), REQUIRED(_rewardRoot));
FIELDS(Merge6StageAlert, REQUIRED(_lastStageBlock), REQUIRED(_lastStageRewardItem), REQUIRED(_ringList),
       REQUIRED(_stageIconPool), REQUIRED(_stageIconRoot));
FIELDS(Merge6MergePathAlert, OPTIONAL(_chainIndexTitleText), REQUIRED(_layoutGroup), REQUIRED(_pathCellPrefab),
       OPTIONAL(_generatorIconImg));

// The close callback must run on the paths that show nothing as well, because the caller waits for
// it. It is called here when there is no UIMgr or no food chain, through `never` when the key is
// taken or loading fails, and otherwise by OnCloseBtn after Init has stored it.
void Merge6GeneratorUnlockAlert::Open(int generatorId, Callback<> closeCallback) {
    // Starts as three zeros; Init passes over ids of 0 or less, so an entry left at 0 simply
    // changes no picture.
    std::array<int, 3> foods{};
    const Ref<UIMgr> ui = UIMgr::Instance();
    if (!ui || !ActivityMgr::TryGetMerge6FirstThreeFoodIdsForGenerator(generatorId, foods)) {
        if (closeCallback) closeCallback();
        return;
    }
    // The stage display counts its presentation until it hears of the end: a window that is refused or never comes
    // ends it at once.
    const std::string key = AlertName::Alert_Merge6GeneratorUnlock();
    const auto never = [closeCallback](const std::string&) {
        if (closeCallback) closeCallback();
    };
    // A key already held means the window is already up or on its way for an earlier call. That
    // one keeps its own callback, and this call's callback runs right away.
    if (ui->HoldsKey(key)) return never(key);
    ui->ShowAlert<Merge6GeneratorUnlockAlert>(
        key,
        // The stage display's callback keeps its own owner: it runs only while that lives.
        Unowned([generatorId, foods, closeCallback](Ref<Merge6GeneratorUnlockAlert> window) {
            if (window) window->Init(generatorId, {foods.begin(), foods.end()}, closeCallback);
        }),
        {.openAnimation = 1, .showBlackBgType = 1, .loadFailed = Unowned(never)});
}

void Merge6GeneratorUnlockAlert::Init(int generatorId, const std::vector<int>& foodIds, Callback<> closeCallback) {
    _closeCallback = std::move(closeCallback);
    const std::string atlas = MergeU::GetMerge6AtlasName();
    if (const Merge6ItemVo* row = Merge6ItemCFG::getVo(generatorId); row && _generatorIconImg)
        ResU::LoadSpriteFromAtlas(_generatorIconImg, atlas, row->Icon, {}, true);
    // Stops at the shorter of the two lists: three foods with only two images fill two, and a
    // third image without a food keeps what it shows.
    for (size_t i = 0; i < std::min(foodIds.size(), FoodIconImgs.size()); ++i) {
        const Merge6ItemVo* food = foodIds[i] > 0 ? Merge6ItemCFG::getVo(foodIds[i]) : nullptr;
        if (food && FoodIconImgs[i]) ResU::LoadSpriteFromAtlas(FoodIconImgs[i], atlas, food->Icon, {}, true);
    }
}

void Merge6GeneratorUnlockAlert::OnCloseBtn() {
    BaseAlert::OnCloseBtn();
    // The stored callback is emptied before it runs, so a second close finds nothing to call, even
    // if it comes from inside the callback itself.
    if (Callback<> done = std::exchange(_closeCallback, {})) done();
}

// --- Where a food comes from. ---

void Merge6MergePathItem::Init(int foodId, bool arrow, bool focus) {
    _arrowGo->SetActive(arrow);
    _focusGo->SetActive(focus);
    if (const Merge6ItemVo* row = Merge6ItemCFG::getVo(foodId))
        ResU::LoadSpriteFromAtlas(_foodIconImg, MergeU::GetMerge6AtlasName(), row->Icon, {}, true);
}

void Merge6MergePathAlert::Open(int focusItemId) {
    if (const Ref<UIMgr> ui = UIMgr::Instance())
        ui->ShowAlert<Merge6MergePathAlert>(AlertName::Alert_Merge6MergePathAlert(),
                                            Unowned([focusItemId](Ref<Merge6MergePathAlert> window) {
                                                if (window) window->Init(focusItemId);
                                            }),
                                            {.openAnimation = 1, .showBlackBgType = 1});
}

// Rebuilds the chain from scratch, then looks up the generator. An id without a row, or one whose
// type is not a food, is logged and leaves the window as the template has it; a chain without a
// generator is logged too, but its steps stay on show.
void Merge6MergePathAlert::Init(int focusItemId) {
    // Sent before the id is checked, so the guide hears of the window even when the rest of Init
    // gives up.
    if (GameMgr::isMerge6Guide) ObserverMgr::notifyObserver("Merge6_ShowMergePathGuide");
    const Merge6ItemVo* focus = Merge6ItemCFG::getVo(focusItemId);
    if (!focus || !ActivityMgr::Merge6Path_IsFoodItemType(focus->Type)) {
        DebugEx::LogError(Format("Merge6MergePathAlert.Setup invalid focusItemId:{0}", focusItemId));
        return;
    }
    // The title never counts below 1: an Idx of 0 is shown as 1, an Idx of 4 as 4.
    if (_chainIndexTitleText)
        _chainIndexTitleText->SetTextStr(
            LanguageMgr::GetFormatText("2018274", {NumberU::GetPlainStr(std::max(focus->Idx, 1))}));
    std::vector<const Merge6ItemVo*> chain;
    ActivityMgr::Merge6Path_CollectSameTypeSortedByIdx(focus->Type, chain);
    // The cell being copied is itself a node of the window, so it is hidden and each copy is
    // switched on separately in the loop.
    _pathCellPrefab->node->SetActive(false);
    // Steps of an earlier Init are destroyed first; otherwise a second call would add the new
    // chain behind the old one.
    for (const Ref<Merge6MergePathItem>& step : steps) Destroy(step->node);
    steps.clear();
    // The arrow leads on to the next step, but not out of a row of the grid.
    const int columns = std::max(_layoutGroup->Columns(), 1);
    for (size_t i = 0; i < chain.size(); ++i) {
        const Ref<Merge6MergePathItem> step = Instantiate(_pathCellPrefab, _layoutGroup->node);
        step->node->SetActive(true);
        // With 8 steps in 3 columns the arrow is off at i = 2 and 5, the row ends, and at i = 7,
        // the end of the chain; step 6 still points on to step 7.
        step->Init(chain[i]->Id, i + 1 != chain.size() && int(i) % columns != columns - 1, chain[i]->Id == focusItemId);
        steps.push_back(step);
    }
    int generator = 0;
    if (!ActivityMgr::Merge6Path_TryResolveGeneratorItemId(*focus, generator)) {
        DebugEx::LogError(Format("Merge6MergePathAlert.Setup cannot resolve generator for itemId:{0}", focusItemId));
        return;
    }
    // Stored before the picture is looked up, so OnDisable can report the generator even when it
    // has no icon or the template has no image for it.
    _generatorId = generator;
    if (const Merge6ItemVo* row = Merge6ItemCFG::getVo(generator); row && !row->Icon.empty() && _generatorIconImg)
        ResU::LoadSpriteFromAtlas(_generatorIconImg, MergeU::GetMerge6AtlasName(), row->Icon, {}, true);
}

// Closing lights the chain's generator on the board.
void Merge6MergePathAlert::OnDisable() {
    BaseAlert::OnDisable();
    // Reads the id Init resolved. If Init stopped before that, it is still the initial 0, and
    // observers receive 0.
    ObserverMgr::notifyObserver("Merge6_RefreshGeneratorBackLight", true, _generatorId);
}

// --- The stages. ---

namespace {

// The room the last stage's block takes above the first row of the stage list.
constexpr float kLastStageBlockRoom = 330;

}

// Runs again whenever a borrowed box is given to another stage, so box picture, positions and glow
// are each set for both outcomes instead of being left from the last use. For a stage without a
// config row only the number changes.
void Merge6StageIcon::Init(int stage, bool isCompleted) {
    _stageText->SetTextStr(NumberU::GetPlainStr(stage));
    const Merge6StageRewardVo* row = ActivityMgr::GetMerge6StageRewardVo(stage);
    if (!row) return;
    if (isCompleted) {
        _giftBoxImg->SetSprite(_stageOpenSprite);
        _giftBoxImg->node->SetAnchoredPosition(_stageOpenPos);
        _stageText->node->SetAnchoredPosition(_stageTextOpenPos);
    } else {
        // GiftBoxIdx counts from 1: with four sprites, 3 takes the entry at position 2, while 0 or
        // 7 falls outside the list and takes the first. An empty list leaves the sprite alone.
        if (!_giftBoxSprites.empty())
            _giftBoxImg->SetSprite(_giftBoxSprites[size_t(
                row->GiftBoxIdx >= 1 && row->GiftBoxIdx <= int(_giftBoxSprites.size()) ? row->GiftBoxIdx - 1 : 0)]);
        // A pooled or recycled icon that showed an open box stands again where this box stands.
        const auto place = [&](const std::vector<Vec2>& spots, const Ref<Node>& what) {
            if (spots.empty()) return;
            // Checked against the length of this list, not that of the sprites, so position lists
            // shorter than the sprite list fall back to their first entry.
            const size_t i = row->GiftBoxIdx >= 1 && row->GiftBoxIdx <= int(spots.size()) ? row->GiftBoxIdx - 1 : 0;
            what->SetAnchoredPosition(spots[i]);
        };
        place(_stagePos, _giftBoxImg->node);
        place(_stageTextPos, _stageText->node);
    }
    // Once all stages are complete nothing glows, even if the display stage still names one of
    // them.
    const bool glows = stage == ActivityMgr::GetMerge6DisplayStage() && !ActivityMgr::IsMerge6CompleteAllStage();
    // The particle glow shows on every device; a weak one also gets the picture fading in behind it.
    if (_stageBackLightBind) _stageBackLightBind->SetActive(glows);
    if (_backLightImg) {
        const bool picture = glows && DeviceU::IsLowDevice();
        _backLightImg->node->SetActive(picture);
        if (picture) {
            // A fade from an earlier Init may still be running on this image and would go on
            // changing the alpha reset below. The new fade names the image as its target so that
            // this call can find it next time.
            Tween::KillAll(_backLightImg);
            _backLightImg->SetAlpha(0);
            Tween::Fade(_backLightImg, 1, 0.5f).SetTarget(_backLightImg);
        }
    }
}

namespace {

constexpr float kLineMinWidth = 144;
constexpr float kLinePreferredWidth = 175;
constexpr float kCardPackLineWidth = 500;
constexpr float kCardPackRowRightPadding = 10;
constexpr float kProfileItemLineScale = 1.35f;
// The list parks the rows out of view this far out; a row nearer than this is in use.
constexpr float kParkedRowX = 1000;

// Sets up one line completely, whether it is a fresh copy or one that showed another reward
// before: the old content is reset before Init, and both widths are written each time so that a
// former pack line does not stay wide.
void FillRewardLine(const Ref<OneRewardTip>& view, const RewardConfig& reward, bool widePack) {
    view->node->SetActive(true);
    view->ResetForPool();
    view->Init(reward, -1, true, {}, true, false);
    // A reused line already has its element from the first time; adding one without looking would
    // stack a second on the same node.
    Ref<LayoutElement> element = view->node->GetComponent<LayoutElement>();
    if (!element) element = view->node->AddComponent<LayoutElement>();
    element->SetMinWidth(kLineMinWidth);
    element->SetPreferredWidth(widePack ? kCardPackLineWidth : kLinePreferredWidth);
    if (!widePack && reward.itemId == int(ItemIds::GoldCoin) && view->rewardIcon)
        ResU::LoadSpriteFromAtlas(view->rewardIcon, "Common_Icon", "Icon_CoinMore");
}

// Parses a stage's reward string once and answers from the cache afterwards. The pointer stays
// good while later stages are added, because std::map does not move its entries; it ends with the
// cache. A stage without a config row gives null and is not remembered.
const RewardConfigSet* CachedStageRewards(std::map<int, RewardConfigSet>& cache, int stage) {
    if (const auto found = cache.find(stage); found != cache.end()) return &found->second;
    const Merge6StageRewardVo* row = ActivityMgr::GetMerge6StageRewardVo(stage);
    if (!row) return nullptr;
    return &cache.emplace(stage, RewardConfigSet::ParseStr(row->Rewards)).first->second;
}

}

// The lines are the root's children, reused as rows come and go: copies are added while too few, every one hides,
// and the first as many as the set holds show its rewards.
void ShowMerge6StageRewards(const RewardConfigSet& set, const Ref<OneRewardTip>& line, const Ref<Node>& root,
                            const Ref<LineLayout>& layout) {
    // An empty set returns before anything is hidden, so the lines keep what they showed.
    if (set.rewardConfigList.empty()) return;
    std::vector<Ref<OneRewardTip>> lines;
    for (const Ref<Node>& child : root->Children())
        if (const Ref<OneRewardTip> tip = child->GetComponent<OneRewardTip>()) lines.push_back(tip);
    while (lines.size() < set.rewardConfigList.size()) lines.push_back(Instantiate(line, root));
    // All are hidden before the needed ones are filled: a row that showed four rewards and now has
    // two must not keep the last two on show.
    for (const Ref<OneRewardTip>& tip : lines) tip->node->SetActive(false);
    // Only the right side is changed; the other sides keep the layout's own values. It goes back
    // to 0 first because the row may have shown a card pack before and would otherwise keep that
    // padding.
    Insets padding = layout ? layout->Padding() : Insets{};
    padding.right = 0;
    // Only a set of exactly three widens its pack: pack plus two others gives the pack 500 and the
    // row a right padding of 10, while pack plus one other leaves 175 and 0.
    const bool three = set.rewardConfigList.size() == 3;
    for (size_t i = 0; i < set.rewardConfigList.size(); ++i) {
        const RewardConfig& reward = set.rewardConfigList[i];
        const bool widePack = three && CardMgr::IsCardPack(reward.itemId);
        if (widePack) padding.right = kCardPackRowRightPadding;
        FillRewardLine(lines[i], reward, widePack);
    }
    if (layout) layout->SetPadding(padding);
}

// Called by the list whenever this row takes on an index, so it must overwrite whatever the row
// showed before. The cache and the pool have to be set by then: without the cache the rewards and
// stage are not refreshed, and without the pool the row has no box.
void Merge6StageRewardItem::UpdateIndex(int index) {
    mScrollIndex = index;
    const bool allComplete = ActivityMgr::IsMerge6CompleteAllStage();
    const int max = ActivityMgr::GetMerge6MaxStage();
    if (_extraProgressBgGo) _extraProgressBgGo->SetActive(index == 0 && !allComplete);
    if (_extraProgressBarGo) _extraProgressBarGo->SetActive(false);
    // A row updated again without being recycled keeps the box it has; asking the pool each time
    // would leave the earlier one lent out with no owner.
    if (!_stageIcon && _stageIconPool)
        if (const Ref<Node> icon = _stageIconPool->ApplyObject(true))
            _stageIcon = icon->GetComponent<Merge6StageIcon>();
    RefreshStageIconPos();
    // With 10 stages, row 0 shows stage 9 while the last one has its own block, and stage 10 once
    // all are complete. Init sizes the list to match, so the bottom row is stage 1 in both cases.
    const int stage = allComplete ? max - index : max - index - 1;
    const RewardConfigSet* set =
        _stageRewardConfigSetCacheDic ? CachedStageRewards(*_stageRewardConfigSetCacheDic, stage) : nullptr;
    if (set) Refresh(stage, set);
    if (_setStageIconRootAction) _setStageIconRootAction();
}

void Merge6StageRewardItem::Refresh(int stage, const RewardConfigSet* configSet) {
    _stage = stage;
    const bool completed = ActivityMgr::IsMerge6CompleteThisStage(stage);
    // Stage 1 is the lowest, so there is no stage below for a connector to lead to; the filled bar
    // is held back for the same reason.
    _progressBgGo->SetActive(stage != 1);
    if (_stageIcon) _stageIcon->Init(stage, completed);
    if (_progressBarGo) _progressBarGo->SetActive(completed && stage != 1);
    _checkGo->SetActive(completed);
    if (!_rewardBgArray.empty()) _rewardBgArray.front()->SetActive(!completed);
    if (_rewardBgArray.size() > 1) _rewardBgArray[1]->SetActive(completed);
    if (configSet) ShowMerge6StageRewards(*configSet, _oneRewardTips, _rewardRoot, _layoutGroup);
}

void Merge6StageRewardItem::RefreshStageIconPos() {
    // Copies the position through Position and SetPosition instead of anchored coordinates,
    // because the box hangs under a different parent from the row's anchor.
    if (_stageIcon && _stageIconPos) _stageIcon->node->SetPosition(_stageIconPos->Position());
}

// The lent boxes do not scroll with the list: each row in use keeps its own over its anchor.
void Merge6StageRewardItem::OnLateUpdate() {
    if (node->LocalPosition().x < kParkedRowX) RefreshStageIconPos();
}

void Merge6StageRewardItem::OnRecycle() {
    RingCell::OnRecycle();
    ReturnStageIcon();
}

// Dropping the reference matters as much as returning the box: OnLateUpdate would otherwise go on
// moving a box that another row may have borrowed, and UpdateIndex would not ask for a new one.
// Calling this without a box does nothing.
void Merge6StageRewardItem::ReturnStageIcon() {
    if (_stageIcon && _stageIconPool) _stageIconPool->ReturnObject(_stageIcon->node);
    _stageIcon = nullptr;
}

void Merge6StageRewardItem::Hide() {
    node->SetActive(false);
    // The box is not a child of the row, so hiding the row alone would leave it standing in the
    // list.
    if (_stageIcon) _stageIcon->node->SetActive(false);
}

// Every reward of the last stage on a line of its own; a profile item shows larger.
void Merge6LastStageRewardItem::Init(int stage, const RewardConfigSet& configSet) {
    _stage = stage;
    _rewardConfigSet = configSet;
    _stageIcon->Init(stage, ActivityMgr::IsMerge6CompleteThisStage(stage));
    // The template line is hidden and stays so; FillRewardLine switches on each copy made from it.
    _oneRewardTips->node->SetActive(false);
    for (const RewardConfig& reward : configSet.rewardConfigList) {
        const Ref<OneRewardTip> line = Instantiate(_oneRewardTips, _rewardRoot);
        // Passing false keeps a card pack at the normal width here, even in a set of three, since
        // each reward has a line to itself.
        FillRewardLine(line, reward, false);
        if (reward.itemId == int(ItemIds::Item_ProfileItem)) line->node->SetLocalScale(Vec3(kProfileItemLineScale));
    }
}

void Merge6StageAlert::Preload(const ResQueuePtr& queue) {
    _unloadResPaths.clear();
    // Loads through the queue when there is one and directly otherwise; both ways return the path,
    // which is what a later unload needs.
    const auto load = [&queue]<class T>(const std::string& path) {
        if (queue) return queue->Load<T>(path);
        ResU::LoadAsset<T>(path, ResU::Loaded<T>{});
        return ResU::GetLoadAssetPath<T>(path);
    };
    // Icons come in three kinds: card packs, profile borders and ordinary items. An item without
    // an icon path is passed over. A path used by several stages is listed once for each load, so
    // OnDestroy unloads it as many times as it was loaded here.
    for (const Merge6StageRewardVo& row : Merge6StageRewardCFG::Rows()) {
        if (row.Rewards.empty()) continue;
        for (const RewardConfig& reward : RewardConfigSet::ParseStr(row.Rewards).rewardConfigList) {
            if (CardMgr::IsCardPack(reward.itemId)) {
                // The last digit of the item id chooses the pack's picture: an id ending in 4 asks
                // for number 4.
                _unloadResPaths.push_back(
                    load.operator()<Sprite>(CardMgr::GetCardPackIconWithNumPath(reward.itemId % 10)));
            } else if (RewardU::IsProfileBorder(reward)) {
                // Shared with the profile screens: loaded for the window, never released by it.
                load.operator()<Template>(std::string(RewardU::kUserAvatarPath));
                load.operator()<Sprite>(ResU::GetHeadBorderPath(RewardU::GetProfileItemResId(reward.rewardCount)));
            } else if (const std::string icon = ResU::GetLoadItemIdSpritePath(
                           reward.itemId, reward.rewardCount, int(reward.rewardTime), ActivityType::None);
                       !icon.empty()) {
                _unloadResPaths.push_back(load.operator()<Sprite>(icon));
            }
        }
    }
    _unloadResPaths.push_back(load.operator()<Template>(CardMgr::GetCardPackItemWithNumPath()));
    _unloadResPaths.push_back(load.operator()<Template>(
        "Assets/Res/Prefabs_remote/UI/" + MergeU::GetMergeFolderName(ActivityType::Merge6) + "/StageBackLight"));
}

void Merge6StageAlert::OnDestroy() {
    BaseAlert::OnDestroy();
    // The static list is emptied as it is taken, so a later OnDestroy does not unload the same
    // paths again.
    for (const std::string& path : std::exchange(_unloadResPaths, {})) ResU::UnloadAsset(path);
}

void Merge6StageAlert::Open() {
    const Ref<UIMgr> ui = UIMgr::Instance();
    // Checked before Preload: with no window to come, nothing would ever release what it loads.
    if (!ui) return;
    const ResQueuePtr queue = ResQueueU::GetQueue();
    Preload(queue);
    ui->ShowAlert<Merge6StageAlert>(AlertName::Alert_Merge6Stage(), Unowned([](Ref<Merge6StageAlert> window) {
                                        if (window) window->Init();
                                    }),
                                    {.openAnimation = 1, .showBlackBgType = 1, .queue = queue});
}

// Order matters here: the block and the boxes' root are placed and firstOffset is set before the
// list's Init lays out its rows, and the jump to a row comes last, when there are rows to jump to.
void Merge6StageAlert::Init() {
    const bool allComplete = ActivityMgr::IsMerge6CompleteAllStage();
    const int max = ActivityMgr::GetMerge6MaxStage();
    _lastStageBlock->SetActive(!allComplete);
    if (!allComplete)
        if (const RewardConfigSet* set = CachedStageRewards(*_stageRewardConfigSetCacheDic, max))
            _lastStageRewardItem->Init(max, *set);
    // From the highest stage down; the last one stands in its own block at the top of the list while it is still to
    // win, and scrolls with it: the first row starts below the block.
    if (const Ref<Node> content = _ringList->GetScrollRect()->Content(); content && !allComplete) {
        _lastStageBlock->SetParent(content, false);
        _lastStageBlock->SetAnchors({0.5f, 1}, {0.5f, 1});
        _lastStageBlock->SetPivot({0.5f, 1});
        // Centres the block in its room, measured down from the content's top edge: a block 300
        // high gets -(330 - 300) / 2 = -15, leaving 15 above and 15 below.
        _lastStageBlock->SetAnchoredPosition({0, -(kLastStageBlockRoom - _lastStageBlock->Size().y) / 2});
    }
    // The lent boxes draw over the rows, inside the list's view, so that they are cut off where the rows are.
    if (const Ref<Node> content = _ringList->GetScrollRect()->Content(); content && content->Parent()) {
        _stageIconRoot->SetParent(content->Parent(), false);
        _stageIconRoot->SetAsLastSibling();
    }
    _ringList->firstOffset = allComplete ? 0 : -kLastStageBlockRoom;
    // One row fewer while the last stage stands in its own block, so that stage is not listed
    // twice.
    _ringList->Init(allComplete ? max : max - 1,
                    {this,
                     [this](Ref<Node> row) -> Ref<RingCell> {
                         const Ref<Merge6StageRewardItem> item = row->GetComponent<Merge6StageRewardItem>();
                         if (item) {
                             item->SetRewardConfigSetCacheDic(_stageRewardConfigSetCacheDic);
                             item->SetStageIconPool(_stageIconPool);
                         }
                         return item;
                     }},
                    1);
    const int shown = ActivityMgr::GetMerge6DisplayStage();
    // The reverse of the rows' index rule: with 10 stages and stage 7 being filled, the list opens
    // at row 10 - 7 - 1 = 2, which shows stage 7. When the last stage is the one being filled it
    // opens at the top, where the block is.
    _ringList->SkipToIndex(shown < max ? max - shown - 1 : 0);
}

std::vector<Ref<Merge6StageRewardItem>> Merge6StageAlert::Rows() const {
    std::vector<Ref<Merge6StageRewardItem>> rows;
    // Indexes for which the list has no cell at the moment are passed over, so the result can be
    // shorter than Size().
    for (int i = 0; i < _ringList->Size(); ++i)
        if (const Ref<RingCell> cell = _ringList->GetItemAt(i))
            if (const Ref<Merge6StageRewardItem> row = cell->node->GetComponent<Merge6StageRewardItem>())
                rows.push_back(row);
    return rows;
}
