/*
 * Shows what a win pays and which booster an advert gives. The reward line works out its
 * multiplier from the difficulty's table row and any running double time. Two icons step through a
 * shuffled list of possible boosters on animation events: the button's icon goes round and round,
 * the window's passes once and lands. The granted id is handed down from GameStartAdRewardAlert
 * through GameStartAdReward to LevelAdGetRewardItem, and the landing comes back up through nested
 * callbacks. The shuffle has no say in what is granted.
 */
#include "game/level/flow/start/AdReward.h"

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/ui/Layout.h"
#include "game/ads/ADMgr.h"
#include "game/config/LevelTables.h"
#include "game/config/RewardConfig.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/NumberU.h"
#include "game/core/TimeU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/level/data/LevelConfig.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/rewards/tips/RewardTips.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/TapLine.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>
#include <numeric>

FIELDS(LevelRewardItem, OPTIONAL(imgCoin), OPTIONAL(imgDirection), OPTIONAL(imgTime), OPTIONAL(txtCoin),
       OPTIONAL(txtDirection), OPTIONAL(txtCountdown), OPTIONAL(doubleTip), OPTIONAL(helpBtn),
       OPTIONAL(animator).Clips("show", "click"), HANDLER(OnHelpButtonClick));
FIELDS(LevelAdRewardItem, OPTIONAL(adRewardIcon), OPTIONAL(adRewardAni).Clips("AdsBeforeLevelStartClip"),
       HANDLER(AdRewardChange));
FIELDS(LevelAdGetRewardItem, REQUIRED(adRewardIcon),
       REQUIRED(adRewardAni).Clips("AdsGotPropsClip_appear", "AdsGotPropsClip", "select"), HANDLER(AdRewardChange));
FIELDS(GameStartAdReward, OPTIONAL(bgParticle), OPTIONAL(itemParticle), REQUIRED(item));
FIELDS(GameStartAdRewardAlert, OPTIONAL(descTxt), OPTIONAL(closeBtn), REQUIRED(effectRoot), OPTIONAL(tapToContinueTxt),
       OPTIONAL(tapToContinueAnimator), HANDLER(CloseView));

namespace {

constexpr float kShowDelay = 0.1f;
constexpr float kAppearChange = 0.81f;
constexpr double kLeastChangeGap = 0.001;
constexpr const char* kPausePath = "Prefabs/UI/CommonUI/GamePause/GamePauseAlert";

const std::vector<RewardConfig>& PossibleRewards() {
    // Returned when there is no advert manager, so that callers meet an empty list and need no
    // null check of their own.
    static const std::vector<RewardConfig> none;
    const Ref<ADMgr> ads = ADMgr::Instance();
    return ads ? ads->startLevelAdRewards().rewardConfigList : none;
}

bool InDoubleTime() { return TimeU::Now() < PlayerData::GetActivityData().LevelDoubleRewardEndTime; }

void ClosePause() {
    UIMgr::Instance()->isWebviewOut = false;
    if (GameMgr::IsShowGamePause) UIMgr::Instance()->CloseAlert(kPausePath);
}

}

// --- The reward line ---

void LevelRewardItem::OnEnable() {
    if (animator) Delay(node, kShowDelay, {this, [this] { animator->SetTrigger("show"); }});
}

// The bool is not read in either overload. Without a level, the row of difficulty 1 is used.
void LevelRewardItem::UpdateInfo(const std::shared_ptr<LevelConfig>& cfg, Callback<> finishedCallback, bool) {
    Fill(cfg ? int(cfg->levelDifficultyType) : 1, std::move(finishedCallback), true);
}

void LevelRewardItem::UpdateInfo(Callback<> finishedCallback, bool) {
    Fill(int(LevelDifficultyType::Rescue), std::move(finishedCallback), false);
}

void LevelRewardItem::Fill(int difficulty, Callback<> finishedCallback, bool needsTip) {
    // Back to 1 first, since the line may be filled again and a difficulty without a row sets no
    // multiplier. A row with Multiply 3 shows x3, and x6 in double time.
    multiplier = 1;
    if (const LevelRewardVo* row = LevelRewardCFG::getVo(difficulty)) {
        multiplier = row->Multiply;
        if (txtCoin) txtCoin->SetTextStr(NumberU::FormatCounts("+{0}", row->BaseCoins));
    }
    if (!needsTip && !doubleTip) return;
    if (InDoubleTime()) {
        multiplier *= 2;
        // The callback goes to the clock alone: outside double time, or without a label that
        // carries a Text_Time, it is dropped uncalled.
        if (txtCountdown)
            if (const Ref<Text_Time> clock = txtCountdown->node->GetComponent<Text_Time>())
                clock->SetEndTime(PlayerData::GetActivityData().LevelDoubleRewardEndTime, std::move(finishedCallback));
    }
    if (txtDirection) txtDirection->SetTextStr(NumberU::FormatCounts("x{0}", multiplier));
    // The tip lists the running events whose items a win multiplies; with none to list (the rescue's line, open with
    // no such event), it speaks of the coins alone.
    if (doubleTip)
        doubleTip->Init(DoubleRewardContentTip::RunningEventIcons().empty() ? "2001090" : "2001022", multiplier,
                        DirectionType::None);
}

void LevelRewardItem::OnHelpButtonClick() {
    if (!doubleTip) return;
    if (doubleTip->isOnShow) return doubleTip->Hide();
    if (animator) animator->SetTrigger("click");
    // The bubble stands on the help button, its arrow pointing down at it.
    if (helpBtn) {
        const Rect button = helpBtn->WorldRect();
        doubleTip->node->SetPosition(Vec3(button.Center().x, button.Max().y, 0));
    }
    // Comes after the bubble has been put on the button, because the shift is measured from where
    // its body now stands.
    CentreTipOverLine();
    doubleTip->ToggleShow(helpBtn);
}

// The bubble stands over the middle of the line, at whichever end of it the button is, so that it covers what the
// window sets above the line as the window lays that out; the arrow stays on the button. Measured at its full size,
// as the bubble opens from nothing.
void LevelRewardItem::CentreTipOverLine() {
    const Ref<Node> body = doubleTip->content;
    if (!body) return;
    const Vec3 scale = doubleTip->node->LocalScale();
    doubleTip->node->SetLocalScale(Vec3(1));
    Layout::Rebuild(*body);
    const Rect drawn = body->WorldRect();
    if (body->Size().x > 0 && drawn.width > 0) {
        // World length of one of the body's own units: 400 units drawn 200 wide give 0.5, so a
        // body standing 30 too far left in the world moves by 60 units.
        const float perUnit = drawn.width / body->Size().x;
        const float shift = (node->WorldRect().Center().x - drawn.Center().x) / perUnit;
        body->SetAnchoredPosition(body->AnchoredPosition() + Vec2(shift, 0));
    }
    doubleTip->node->SetLocalScale(scale);
}

// --- The boosters that an advert may give ---

void AdRewardIcons::Shuffle() {
    const int n = int(PossibleRewards().size());
    randomIdxs.resize(size_t(std::max(n, 0)));
    // Positions are shuffled, not the rewards themselves: four rewards may give 2, 0, 3, 1, and
    // ItemAt(0) is then the third reward's id.
    std::iota(randomIdxs.begin(), randomIdxs.end(), 0);
    VisualRandom::Shuffle(randomIdxs);
    randomIdx = 0;
}

// The reward list is fetched on each call, while the positions date from the last Shuffle. Both
// lookups use at(), which throws std::out_of_range if a position lies outside its list.
int AdRewardIcons::ItemAt(int position) const { return PossibleRewards().at(randomIdxs.at(position)).itemId; }

void LevelAdRewardItem::OnEnable() {
    // OnEnable can run more than once, and an event left from the last time would make the icon
    // step twice in one loop.
    if (adRewardAni) adRewardAni->ClearEvents();
    icons.Shuffle();
    if (icons.Count() < 1) return;
    SetRewardIcon(icons.ItemAt(icons.randomIdx));
    if (adRewardAni && adRewardAni->HasState("AdsBeforeLevelStartClip"))
        adRewardAni->AddEvent("AdsBeforeLevelStartClip", "AdRewardChange", 0);
}

void LevelAdRewardItem::AdRewardChange() {
    if (icons.Count() < 1) return;
    SetRewardIcon(icons.ItemAt(icons.randomIdx));
    icons.randomIdx = (icons.randomIdx + 1) % icons.Count();
}

void LevelAdRewardItem::SetRewardIcon(int id) {
    if (!adRewardIcon) return;
    // sprPath remembers one loaded sprite, so the old one is given back before the path is
    // overwritten; OnDestroy gives back the last.
    if (!sprPath.empty()) ResU::UnloadAsset(sprPath);
    sprPath = ResU::SetItemSprite(adRewardIcon, id, 1, true, false);
}

void LevelAdRewardItem::OnDestroy() {
    if (!sprPath.empty()) ResU::UnloadAsset(sprPath);
}

// --- The spin ---

void LevelAdGetRewardItem::Init(int selectId, Callback<> callback) {
    selectRewardId = selectId;
    selectCallback = std::move(callback);
    adRewardAni->ClearEvents();
    icons.Shuffle();
    const int n = icons.Count();
    if (n < 1) return;
    // Starts on the last position because the first event shows position 0: with two or more
    // entries, the first change then moves to a different entry.
    SetRewardIcon(icons.ItemAt(n - 1));
    adRewardAni->AddEvent("AdsGotPropsClip_appear", "AdRewardChange", kAppearChange);
    adRewardAni->AddEvent("AdsGotPropsClip", "AdRewardChange", 0);
    adRewardAni->SetTrigger("appear");
}

void LevelAdGetRewardItem::AdRewardChange() {
    // One event of each clip may fire in the same moment.
    const double now = Time::PreciseNow();
    // Events closer together than the gap count as one change, or a booster would be passed
    // without being seen. The initial -1 means that no change has come yet.
    if (lastChangeTime >= 0 && now - lastChangeTime < kLeastChangeGap) return;
    lastChangeTime = now;
    if (selectRewardId < 1 || icons.Count() == 0 || landed) return;
    // Unlike on the button, the position does not wrap. With three boosters the first three events
    // show positions 0, 1 and 2; the fourth finds the position at 3, lands on the granted booster
    // and calls back.
    if (icons.randomIdx < icons.Count()) {
        SetRewardIcon(icons.ItemAt(icons.randomIdx++));
        return;
    }
    landed = true;
    SetRewardIcon(selectRewardId);
    adRewardAni->SetTrigger("select");
    if (selectCallback) selectCallback();
}

void LevelAdGetRewardItem::SetRewardIcon(int id) {
    if (!sprPath.empty()) ResU::UnloadAsset(sprPath);
    sprPath = ResU::SetItemSprite(adRewardIcon, id, 1, false, false);
}

void LevelAdGetRewardItem::OnDestroy() {
    adRewardAni->ClearEvents();
    selectCallback = {};
    if (!sprPath.empty()) ResU::UnloadAsset(sprPath);
}

void GameStartAdReward::Init(int id, Callback<> callback) {
    ClosePause();
    // On a level's retry this comes over the board that the loss hid, whose mute is for the board's own sounds.
    AudioMgr::PlaySound("Common/Get_Ads_Rewards", false, true);
    // The particles wait for the landing: the callback given to the item turns them on and then
    // passes the news to the window.
    if (bgParticle) bgParticle->SetActive(false);
    if (itemParticle) itemParticle->SetActive(false);
    item->node->SetActive(true);
    item->Init(id, {this, [this, callback] {
                        if (bgParticle) bgParticle->SetActive(true);
                        if (itemParticle) itemParticle->SetActive(true);
                        if (callback) callback();
                    }});
}

// --- The window ---

void GameStartAdRewardAlert::OnStart() {
    BaseAlert::OnStart();
    // OnLanded brings the tap text back. The close button works from the start, so the window can
    // be closed in the middle of the spin.
    if (tapToContinueTxt) tapToContinueTxt->node->SetActive(false);
    if (closeBtn) closeBtn->OnClick({this, &GameStartAdRewardAlert::CloseView});
}

void GameStartAdRewardAlert::Init(int id, Callback<> callback) {
    // Loads the sprite of each possible booster before the spin begins, and records the paths with
    // the window for unloading.
    for (const RewardConfig& reward : PossibleRewards()) {
        const std::string path = ResU::LoadItemSprite(reward.itemId, reward.rewardCount, false, {});
        if (!path.empty()) AddNeedUnloadPath(path);
    }
    ClosePause();
    AudioMgr::PlaySound("Common/Get_Ads_Rewards", false, true);
    if (descTxt) descTxt->SetTextId("2003031");
    if (tapToContinueTxt) tapToContinueTxt->SetTextId("1002013");
    closeCallback = std::move(callback);
    AddNeedUnloadPath(kEffectPath);
    ResU::Instantiate(kEffectPath, effectRoot, {this, [this, id](const std::string& path, Ref<Node> made) {
                                                    if (!made) return ResU::UnloadAsset(path);
                                                    const Ref<GameStartAdReward> reward =
                                                        made->GetComponentInChildren<GameStartAdReward>();
                                                    if (!reward) return;
                                                    item = reward;
                                                    item->Init(id, {this, &GameStartAdRewardAlert::OnLanded});
                                                }});
}

void GameStartAdRewardAlert::OnLanded() {
    if (!tapToContinueTxt) return;
    tapToContinueTxt->node->SetActive(true);
    if (tapToContinueAnimator) TapLine::Show(*tapToContinueAnimator);
}

void GameStartAdRewardAlert::CloseView() {
    // Hiding the window is left to the callback; with none set, a press does nothing.
    if (closeCallback) closeCallback();
}

void GameStartAdRewardAlert::OnDestroy() {
    if (item) Destroy(item->node);
    BaseAlert::OnDestroy();
}
