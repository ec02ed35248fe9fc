/*
 * Drives a scrolling list of levels, a win window with animated rewards, and a result view that
 * closes itself. The list clones one row per level, scrolls to the last chosen level, and each row
 * opens its level and then closes the list through its closeEvent. The win window works on a
 * timeline started in OnEnable: rewards pop in and count up, then the continue button follows,
 * while OnUpdate keeps scattering effects.
 */
#include "game/level/flow/start/LevelLists.h"

#include "engine/animation/Skeleton.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/ScrollView.h"
#include "game/ads/ADMgr.h"
#include "game/config/ConfigMgr.h"
#include "game/core/DebugMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/NumberU.h"
#include "game/core/PrefsU.h"
#include "game/core/QVConst.h"
#include "game/core/ScreenU.h"
#include "game/level/flow/GameStartAlert.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/SceneMgr.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>

FIELDS(LevelItem, REQUIRED(txt), REQUIRED(btn), OPTIONAL(image), FIELD(level), FIELD(isRescue), FIELD(rescueId));
FIELDS(LevelSelectView, REQUIRED(levelItem), REQUIRED(rect), REQUIRED(content));
// These template parts are optional, which is why the code below tests them before use.
FIELDS(LevelWinAlert, OPTIONAL(rewardCoinValue), OPTIONAL(rewardFishValue), OPTIONAL(rewardMedalValue),
       OPTIONAL(rewardDiamondValue), OPTIONAL(coinObj), OPTIONAL(fishObj), OPTIONAL(medalObj), OPTIONAL(diamondObj),
       OPTIONAL(rewardObj), OPTIONAL(continueBtn), OPTIONAL(continueBtnTxt), OPTIONAL(effectPos), FIELD(effects),
       OPTIONAL(skeletonGraphic), OPTIONAL(lightSkeleton), OPTIONAL(layoutGridCenter));
FIELDS(LevelResultAwardView);

namespace {

constexpr Color kLastSelected{1, 0, 0, 1};
// Seconds for which LevelResultAwardView stays up.
constexpr float kResultShowTime = 2.27f;

}

// --- The level list ---

void LevelItem::OnStart() {
    btn->OnClick({this, &LevelItem::SelectLevel});
    txt->SetTextStr(NumberU::GetPlainStr(level));
    const int last = isRescue ? GameMgr::lastSelectRescueLevelId : LevelSelectView::LastSelectedLevelId;
    if (image && level == last) image->SetColor(kLastSelected);
}

void LevelItem::SelectLevel() {
    // Copied so that the callbacks below carry the number itself; the row may be gone with the
    // closed list when the configuration arrives.
    const int levelId = level;
    if (isRescue) {
        // The choice has to be stored in GameMgr before the scene loads, since nothing is passed
        // to LoadScene but its name.
        GameMgr::lastSelectRescueId = rescueId;
        GameMgr::lastSelectRescueLevelId = levelId;
        GameMgr::IsRescueLevel = true;
        SceneMgr::Instance()->LoadScene(SceneName::kEditor);
    } else {
        LevelSelectView::LastSelectedLevelId = levelId;
        const auto arrived = [levelId](std::shared_ptr<LevelConfig> config) {
            // A number that the installed content does not hold has nothing to show.
            if (!config) return Log::Warning("level {0} is not in the installed content", levelId);
            const ResQueuePtr queue = ResQueueU::GetQueue();
            GameStartAlert::PreLoad(*queue, config, false, false);
            UIMgr::Instance()->ShowAlert<GameStartAlert>(GameStartAlert::kKey,
                                                         Unowned([config, levelId](Ref<GameStartAlert> window) {
                                                             window->Init(config, false, true, false, false, false);
                                                             window->Init(levelId);
                                                         }),
                                                         {.queue = queue});
        };
        ConfigMgr::Instance()->GetLevelConfig(levelId, Unowned(arrived), true);
    }
    // Runs on both paths without waiting for the configuration, so the list also closes for a
    // level that turns out not to be installed.
    for (const Callback<>& close : closeEvent) close();
}

void LevelSelectView::OnStart() {
    BaseAlert::OnStart();
    // The list reaches the foot of the screen: it keeps the banner's room, so that its last rows come clear of it.
    if (const Ref<ADMgr> ads = ADMgr::Instance(); ads && ads->isCanShowBanner())
        ScreenU::RaiseOverBanner(*rect->node, ADMgr::kBannerRoom);
    // The template row is hidden first and each copy is switched on by itself. The jump comes last
    // because it measures the filled list.
    levelItem->SetActive(false);
    InitLevelItem();
    JumpCurrentLevel();
}

void LevelSelectView::InitLevelItem() {
    // A stored MaxEditLevel of 0 or more sets the list's length; without one, the -1 default falls
    // back to the highest level.
    int last = PrefsU::GetInt("MaxEditLevel", -1);
    if (last < 0) last = GameMgr::maxLevelId();
    const auto addRow = [this](int level) {
        const Ref<Node> row = Instantiate(levelItem, content);
        row->SetActive(true);
        const Ref<LevelItem> item = row->GetComponent<LevelItem>();
        item->level = level;
        // The row knows nothing of the list; it closes it through this callback.
        item->closeEvent.push_back({this, [this] { OnCloseBtn(); }});
    };
    for (int level = 1; level <= last; ++level) addRow(level);
    // One-shot levels follow the ordinary ones and start at kOneShotStartLevel + 1, which is why
    // RowOf tests for ids above that start, not equal to it.
    for (int k = 1; k <= QVConst::kOneShotLevelRange; ++k) addRow(QVConst::kOneShotStartLevel + k);
}

// The place of a level in the list: its row, counted from the top.
int LevelSelectView::RowOf(int id, int maxLevelId) {
    // A one-shot id is turned into its place after the ordinary levels: with maxLevelId 100, the
    // third one becomes 103. The division below then counts from zero; with four to a row, levels
    // 5 to 8 all give row 1. Ids under 1 are treated as level 1.
    if (id > QVConst::kOneShotStartLevel) id = maxLevelId + id % QVConst::kOneShotStartLevel;
    return (std::max(id, 1) - 1) / int(DefaultRowCount);
}

// The level's whole row comes in at the top of the view, or as near it as the list's ends allow, rather than at a
// share of the list that leaves part of the row under the title or below the view.
void LevelSelectView::JumpCurrentLevel() {
    // Nothing chosen yet in this list means the last level played is used.
    const int id = LastSelectedLevelId >= 1 ? LastSelectedLevelId : PlayerData::LastPlayLevelId();
    // The new rows must be laid out before the content's height is read below, or the overflow
    // would come from the old size.
    Layout::Rebuild(*content);
    const Ref<GridLayout> grid = content->GetComponent<GridLayout>();
    const float pitch = grid ? grid->CellSize().y + grid->Spacing().y : 0;
    const float top = grid ? grid->Padding().top : 0;
    const float overflow = content->Size().y - rect->Viewport()->Size().y;
    const float offset = top + float(RowOf(id, GameMgr::maxLevelId())) * pitch;
    // The scroll position counts from the list's bottom, where level 1 stands at its top.
    rect->SetVerticalNormalizedPosition(overflow > 0 ? std::clamp(1 - offset / overflow, 0.f, 1.f) : 1);
}

// --- The older win window ---

void LevelWinAlert::SetData(int coin, int fish, int medal, int diamond) {
    rewardCoinNum = coin;
    reawrdFishNum = fish;
    rewardMedalNum = medal;
    rewardDiamondNum = diamond;
}

// Puts the window back to its starting state each time it is enabled, then starts the timeline.
void LevelWinAlert::OnEnable() {
    if (coinObj && DebugMgr::IsDevMode()) coinObj->SetActive(true);
    if (rewardObj) rewardObj->SetActive(false);
    if (rewardCoinValue) rewardCoinValue->SetTextStr("0");
    if (rewardFishValue) rewardFishValue->SetTextStr("0");
    if (skeletonGraphic) skeletonGraphic->PlayThenLoop("active", "idle");
    if (lightSkeleton) lightSkeleton->PlayThenLoop("active_light", "idle_light");
    if (continueBtn) continueBtn->node->SetActive(false);
    if (continueBtnTxt) continueBtnTxt->SetTextId("1001003");
    StartRoutine(ShowAnimation());
}

// Rewards appear at 0.8 seconds and the continue button at 1.8, by which time the counting has
// ended. Without a button the routine stops after the rewards.
Routine LevelWinAlert::ShowAnimation() {
    co_await Seconds(0.8f);
    ShowReward();
    co_await Seconds(1);
    if (!continueBtn) co_return;
    const Ref<Node> button = continueBtn->node;
    button->SetActive(true);
    button->SetLocalScale(Vec3(0.5f));
    // The button grows from half size past full size to 1.1 and settles at 1, in the same 0.2
    // seconds as its text takes to fade in.
    Tween::Sequence().Append(Tween::Scale(button, 1.1f, 0.1f)).Append(Tween::Scale(button, 1, 0.1f)).SetTarget(button);
    if (continueBtnTxt)
        if (const Ref<Label> label = continueBtnTxt->TextComponent()) {
            label->SetAlpha(0);
            Tween::Fade(label, 1, 0.2f);
        }
}

// Waits 0.2 seconds, while the reward panel pops, then counts from 0 to the amount in half a
// second. Both tweens and callback are tied to the label or its node.
void LevelWinAlert::CountUp(Ref<TextLabelEx> label, int to) {
    if (!label) return;
    Tween::Int(0, to, 0.5f, {label, [label](int shown) { label->SetTextStr(NumberU::GetHumenReadStr(shown)); }})
        .SetDelay(0.2f)
        .SetTarget(label->node);
}

void LevelWinAlert::ShowReward() {
    // Fish, medals and diamonds are hidden when the amount is 0; coins have no such test here.
    if (fishObj) fishObj->SetActive(reawrdFishNum > 0);
    if (medalObj) medalObj->SetActive(rewardMedalNum > 0);
    if (diamondObj) diamondObj->SetActive(rewardDiamondNum > 0);
    if (!rewardObj) return;
    rewardObj->SetActive(true);
    Tween::Sequence()
        .Append(Tween::Scale(rewardObj, 1.1f, 0.1f))
        .Append(Tween::Scale(rewardObj, 1, 0.1f))
        .SetTarget(rewardObj);
    for (const char* name : {"CoinIcon", "FishIcon", "Icon"})
        if (const Ref<Node> icon = rewardObj->FindDescendant(name))
            if (const Ref<Image> image = icon->GetComponent<Image>()) {
                image->SetAlpha(0);
                Tween::Fade(image, 1, 0.2f);
            }
    for (const char* name : {"CoinValue", "FishValue", "Value"})
        if (const Ref<Node> value = rewardObj->FindDescendant(name))
            if (const Ref<Label> label = value->GetComponentInChildren<Label>()) {
                // A value fades back to the alpha its template gave it, whereas the icons above go
                // to full.
                const float alpha = label->Alpha();
                label->SetAlpha(0);
                Tween::Fade(label, alpha, 0.2f);
            }
    CountUp(rewardCoinValue, rewardCoinNum);
    CountUp(rewardFishValue, reawrdFishNum);
    CountUp(rewardMedalValue, rewardMedalNum);
    CountUp(rewardDiamondValue, rewardDiamondNum);
}

void LevelWinAlert::OnUpdate() {
    if (Time::Now() < effectTime || effects.empty() || !effectPos) return;
    // The next moment is set before the effect is requested, so a slow load can't trigger a
    // request every frame.
    effectTime = Time::Now() + VisualRandom::Range(0.2f, 1.0f);
    const std::string& effect = effects.at(VisualRandom::Range(0, int(effects.size())));
    ResU::Instantiate(effect, effectPos, {this, [](const std::string&, Ref<Node> made) {
                                              if (!made) return;
                                              made->SetLocalPosition(float(VisualRandom::Range(-350, 350)),
                                                                     float(VisualRandom::Range(-300, 300)));
                                              // Each effect lives two seconds; with 0.2 to 1
                                              // second between them, roughly two to ten are up at
                                              // once.
                                              Delay(made, 2, {made, [made] { Destroy(made); }});
                                          }});
}

// Closing this window leaves for the main scene and does not go through the base class's close.
void LevelWinAlert::OnCloseBtn() { SceneMgr::Instance()->LoadScene(SceneName::kMain); }

void LevelResultAwardView::OnStart() {
    BaseAlert::OnStart();
    DelayedCall(kResultShowTime, {this, [this] { OnCloseBtn(); }});
}
