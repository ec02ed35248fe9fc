/*
 * Runs the balloon dog's road window, its help window, the ring and balloons of its home button,
 * and a small window that restarts the queue on closing. The true stage, progress and life points
 * come from ActivityData, while ActivityMgr keeps the values last shown to the player. The road
 * window first draws the last shown state, then plays the rise or fall to the true one and stores
 * that as shown. While a move or the guide's sweep runs, an input blocker is up and Escape is
 * ignored. The help window announces its closing by a message, on which the road window comes back
 * and checks again for a move to play.
 */
#include "game/events/balloon_dog/BalloonDogWindows.h"

#include "engine/animation/Animator.h"
#include "engine/core/Format.h"
#include "engine/render/Image.h"
#include "engine/scene/Delay.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "game/ads/ADMgr.h"
#include "game/config/EventTables.h"
#include "game/config/RewardConfig.h"
#include "game/core/GameMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/ScreenU.h"
#include "game/core/TimeU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/balloon_dog/BalloonDogViews.h"
#include "game/events/merge/MergeU.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/tips/RewardTips.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ButtonEx.h"
#include "game/ui/windows/PanelReveal.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>
#include <cmath>

FIELDS(BalloonDogMainAlert, REQUIRED(closeBtn), REQUIRED(helpBtn), REQUIRED(countdown), REQUIRED(progressBar),
       REQUIRED(barFill), REQUIRED(scrollView), REQUIRED(stageTemplate), REQUIRED(stageContainer),
       REQUIRED(leaveTemplate), REQUIRED(leaveContainer), REQUIRED(boxTip), REQUIRED(inputBlocker), REQUIRED(dog),
       REQUIRED(splitMarks), REQUIRED(arrow), REQUIRED(arrowLevel), REQUIRED(tipText));
FIELDS(BalloonDogHelpAlert, OPTIONAL(normalRoot), OPTIONAL(layoutGroup), REQUIRED(closeBtn), REQUIRED(mask),
       OPTIONAL(blackBg), OPTIONAL(tapToContinue).Clips("showtaptxt"), REQUIRED(aniObjs));
FIELDS(BalloonDogEnterNode, REQUIRED(countdown), REQUIRED(balloons), REQUIRED(ring), OPTIONAL(openFlag),
       OPTIONAL(redDot), REQUIRED(rewardDot), REQUIRED(rewardCount), OPTIONAL(endLabel));
FIELDS(ActivityJumpItemView);

namespace {

using namespace BalloonDogRoad;
constexpr ActivityType kRoadDog = ActivityType::BalloonDog;

ActivityData& Run() { return PlayerData::GetActivityData(); }
// Stage numbers count from 1 but this list counts from 0, so stage s is row s - 1. A stage number
// one past the count stands for a finished road: GetProgressValue gives 1 for it and the tip
// changes its text.
const std::vector<const BalloonDogVo*>& Stages() { return ActivityMgr::GetBalloonDogStageList(Run().BalloonDogType); }
int StageCount() { return int(Stages().size()); }
int LevelsOf(int stage) { return ActivityMgr::GetLevelCountInStage(Run().BalloonDogType, stage); }

// Optional fields may be null, so their visibility is set through this check instead of directly.
void SetShown(const Ref<Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

}

// ---- Where things stand on the road ----

float BalloonDogRoad::GetStageAnchoredPosY(int stageIdx) { return stageIdx * HEIGHT_PER_STAGE + OFFSET_FROM_BOTTOM; }

float BalloonDogRoad::GetDogPositionY(int stageIdx, int progress) {
    const int levels = LevelsOf(stageIdx);
    const float share = levels > 0 ? float(progress) / float(levels) : 0;
    const float y = (float(stageIdx - 1) + share) * HEIGHT_PER_STAGE + OFFSET_FROM_BOTTOM;
    return stageIdx == 1 && progress == 0 ? y - 90 : y;
}

// The content slides down as the dog climbs: stage 1 gives 0 and stage 3 gives minus two stage
// heights.
float BalloonDogRoad::GetContentPositionY(int stageIdx) { return float(1 - stageIdx) * HEIGHT_PER_STAGE; }

// Each stage takes an equal part of the bar, however many levels it has. With 5 stages, stage 3 at
// 1 of 4 levels gives (2 + 0.25) / 5 = 0.45. Stage numbers below 1 give 0 and those past the last
// give 1, so the division is reached only with at least one stage; progress above the level count
// is capped.
float BalloonDogRoad::GetProgressValue(int stageIdx, int progress) {
    const int n = StageCount(), k = stageIdx - 1;
    if (k < 0) return 0;
    if (k >= n) return 1;
    const int levels = LevelsOf(stageIdx);
    const float inStage = levels > 0 ? float(std::min(progress, levels)) / float(levels) : 0;
    return (float(k) + inStage) / float(n);
}

// The last stage's item sits at the count times the stage height plus the bottom offset, so the
// top offset is the room left above it.
float BalloonDogRoad::ContentHeight() {
    return float(StageCount()) * HEIGHT_PER_STAGE + OFFSET_FROM_TOP + OFFSET_FROM_BOTTOM;
}

// ---- The road ----

const std::vector<std::string>& BalloonDogMainAlert::SpritePaths() {
    // Built once on first use. PreLoad and OnStart both walk this list, so what is loaded ahead is
    // also what the window registers for unloading; a new picture belongs here rather than in
    // either method.
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> list;
        for (int i = 1; i <= 10; ++i)
            list.push_back(Format("Assets/Res/Textures/NotAtlas/RewardBox_Icon/Icon_RewardBox{0}", i));
        for (int i = 1; i <= 10; ++i)
            list.push_back(Format("Assets/Res/Textures/NotAtlas/RewardBox_Icon/Icon_RewardBox{0}_2", i));
        for (int i = 1; i <= 4; ++i)
            list.push_back(Format("Assets/Res/Textures/NotAtlas/BalloonDog_remote/leave_{0}", i));
        return list;
    }();
    return paths;
}

void BalloonDogMainAlert::PreLoad(ResQueue* queue) {
    for (const std::string& path : SpritePaths()) {
        // The check comes before Counted() is called, so the queue does not count a picture whose
        // load is never started.
        if (!ResU::Exists(path)) continue;
        if (queue)
            ResU::LoadAsset<Sprite>(path, queue->Counted());
        else
            ResU::LoadAsset<Sprite>(path, {});
    }
}

void BalloonDogMainAlert::OnStart() {
    BaseAlert::OnStart();
    for (const std::string& path : SpritePaths()) AddNeedUnloadPath(path);
    // While the banner may show, the tip's panel and the foot of the road stand above it.
    if (const Ref<ADMgr> ads = ADMgr::Instance(); ads && ads->isCanShowBanner()) {
        const Ref<Node> panel = tipText->node->Parent();
        panel->SetAnchoredPosition(panel->AnchoredPosition() +
                                   Vec2(0, ScreenU::BannerRoom(ADMgr::kBannerRoom, *panel->Parent())));
        ScreenU::RaiseOverBanner(*scrollView->node, ADMgr::kBannerRoom);
    }
    // Both sizes must be read before Refresh, because IsStageVisible uses them to decide which
    // stage items to create.
    stageItemHeight = stageTemplate->GetRect().Size().y;
    viewportHeight = scrollView->Viewport()->GetRect().Size().y;
    stageTemplate->SetActive(false);
    leaveTemplate->SetActive(false);
    helpBtn->OnClick({this, &BalloonDogMainAlert::OnHelpBtnClick});
    scrollView->OnValueChanged({this, &BalloonDogMainAlert::OnScroll});
    Refresh();
    // With the guide due, the move from the last shown state is not checked here. It waits for the
    // help window's closing message, so the sweep and the move do not fight over the scroll
    // position.
    if (ActivityMgr::NeedBalloonDogGuide()) {
        guiding = true;
        SetMaskActive(true);
        BalloonDogHelpAlert::PreLoad();
        StartRoutine(GuideSweep());
    } else {
        CheckPlayMoveAnimation();
    }
    // Set before observers are told, because the home button's node reads this flag for its red
    // dot and its reward count.
    Run().IsBalloonDogChecked = true;
    ActivityMgr::BalloonDogHasNewReward = false;
    ObserverMgr::notifyObserver("UpdateActivityBtn_WithoutCheck", int(kRoadDog));
}

void BalloonDogMainAlert::OnEnable() {
    BaseAlert::OnEnable();
    // The flag keeps the observer from being added twice; OnDisable removes it only if it was
    // added and clears the flag for the next enabling.
    if (listening) return;
    ObserverMgr::addObserver("BalloonDogHelpUI_Close", {this, &BalloonDogMainAlert::OnHelpClosed});
    listening = true;
}

void BalloonDogMainAlert::OnDisable() {
    if (listening) ObserverMgr::RemoveObserver("BalloonDogHelpUI_Close", {this, &BalloonDogMainAlert::OnHelpClosed});
    listening = false;
    BaseAlert::OnDisable();
}

void BalloonDogMainAlert::Refresh() {
    if (!Run().IsActivityClosed(kRoadDog))
        countdown->SetEndTime(Run().GetActivityInfo(kRoadDog).EndTime, {this, &BalloonDogMainAlert::OnTimeOut});
    const Ref<Node> content = scrollView->Content();
    content->SetSizeDelta({content->SizeDelta().x, ContentHeight()});
    // Places everything by the last shown values, not the true ones, so that the move animation
    // afterwards has a starting point. Reading the true values here would make the dog jump to its
    // goal before the animation begins.
    const int shownStage = ActivityMgr::GetLastShownStageIdx(), shownProgress = ActivityMgr::GetLastShownProgress();
    content->SetAnchoredPosition({content->AnchoredPosition().x, GetContentPositionY(shownStage)});
    // Only the levels inside a stage get a mark; the borders between stages get none. Two stages
    // of 4 and 2 levels give 0.125, 0.25 and 0.375 for the first and 0.75 for the second.
    splitValues.clear();
    for (int s = 1; s <= StageCount(); ++s)
        for (int p = 1; p < LevelsOf(s); ++p) splitValues.push_back(GetProgressValue(s, p));
    splitMarks->AddRange(splitValues);
    progressBar->SetValueWithoutNotify(GetProgressValue(shownStage, shownProgress));
    // Forced, because the content may stand within the scroll buffer of the last layout, and the
    // items would then not be laid out.
    UpdateStage(true);
    ShowDog(shownStage, shownProgress, ActivityMgr::GetLastShownLifePoint());
    UpdateArrowLevel(false);
    RefreshTip();
}

void BalloonDogMainAlert::ShowDog(int stage, int progress, int life) {
    dog->node->SetAnchoredPosition({dog->node->AnchoredPosition().x, GetDogPositionY(stage, progress)});
    // At progress 0 the dog rests at a stage's start and stands; otherwise it hangs in its idle
    // animation. The shadow is asked for only at the start of stage 1.
    if (progress != 0)
        dog->PlayDogIdleAnimation();
    else
        dog->PlayDogStandAnimation(stage == 1);
    dog->PlayBalloonIdleAnimation(life, false);
}

// Judged by the last shown stage, so the text changes only after the move has been played and
// stored: with 5 stages, a shown stage of 6 picks the first text.
void BalloonDogMainAlert::RefreshTip() {
    tipText->SetTextId(StageCount() < ActivityMgr::GetLastShownStageIdx() ? "2004107" : "2004101");
}

void BalloonDogMainAlert::SetMaskActive(bool active) { inputBlocker->SetActive(active); }

// ---- Stage items ----

bool BalloonDogMainAlert::IsStageVisible(int stageIdx) const {
    // Stretches the item by 525 units up and down and counts it as visible if either stretched
    // edge lies inside the viewport, so items are made before they scroll in. With an item 200
    // high and a viewport of 1000, a centre at -500 has its top edge at 125 and counts, while one
    // at -700 has it at -75 and does not.
    const float c = scrollView->Content()->AnchoredPosition().y, y = GetStageAnchoredPosY(stageIdx);
    const float top = c + y + stageItemHeight / 2 + 525, bottom = c + y - stageItemHeight / 2 - 525;
    return (top > 0 && top < viewportHeight) || (bottom > 0 && bottom < viewportHeight);
}

void BalloonDogMainAlert::OnScroll(Vec2) { UpdateStage(false); }

void BalloonDogMainAlert::UpdateStage(bool force) {
    const float c = scrollView->Content()->AnchoredPosition().y;
    // Small scroll steps are dropped, since this runs on each scroll change. The distance is
    // measured from the last layout and not from the last call, so slow scrolling still adds up to
    // an update.
    if (!force && std::abs(c - lastLayoutY) <= SCROLL_UPDATE_BUFFER) return;
    // Each layout gets a new number. Live items still in range are stamped with it, and those left
    // with an older number are recycled.
    const unsigned version = ++layoutVersion;
    lastLayoutY = c;
    const int n = StageCount();
    int first = 0;
    for (int s = 1; s <= n; ++s)
        if (IsStageVisible(s)) {
            first = s;
            break;
        }
    if (first == 0) {
        for (const Ref<BalloonDogStageItem>& item : std::vector(liveItems)) Recycle(item);
        liveItems.clear();
        return;
    }
    // Visible stages are taken as one unbroken run, so the search ends at the first one out of
    // view.
    int last = first;
    while (last + 1 <= n && IsStageVisible(last + 1)) ++last;
    for (const Ref<BalloonDogStageItem>& item : liveItems)
        if (item->Index >= first && item->Index <= last) item->Version = version;
    // Goes backwards so that erasing an item does not shift the ones still to be looked at.
    for (int i = int(liveItems.size()) - 1; i >= 0; --i) {
        if (liveItems[size_t(i)]->Version == version) continue;
        Recycle(liveItems[size_t(i)]);
        liveItems.erase(liveItems.begin() + i);
    }
    // Fills the gaps: a stage that already has a live item keeps it untouched, so only newly
    // visible stages are taken from the pool or instantiated and then filled.
    for (int s = first; s <= last; ++s) {
        if (std::ranges::any_of(liveItems, [s](const Ref<BalloonDogStageItem>& item) { return item->Index == s; }))
            continue;
        Ref<BalloonDogStageItem> item;
        if (!itemPool.empty()) {
            item = itemPool.back();
            itemPool.pop_back();
        } else {
            item = InstantiateInactive(stageTemplate, stageContainer)->GetComponent<BalloonDogStageItem>();
        }
        item->node->SetActive(true);
        item->Index = s;
        item->Version = version;
        item->Fill(Stages().at(size_t(s - 1)), {this, &BalloonDogMainAlert::ShowBoxTip},
                   {this, &BalloonDogMainAlert::ShowRewardPopUp});
        item->node->SetAnchoredPosition({0, GetStageAnchoredPosY(s)});
        // The first stage has no leaves. The others keep their leaf node in BindLeaveNode, through
        // which Recycle finds it and returns it to its own pool together with the item.
        if (s > 1) {
            Ref<BalloonDogLeaveNode> leave;
            if (!leavePool.empty()) {
                leave = leavePool.back();
                leavePool.pop_back();
            } else {
                leave = InstantiateInactive(leaveTemplate, leaveContainer)->GetComponent<BalloonDogLeaveNode>();
            }
            leave->node->SetActive(true);
            leave->CalcLeaveDisplay(s);
            leave->node->SetAnchoredPosition({0, GetStageAnchoredPosY(s)});
            item->BindLeaveNode = leave->node;
        }
        liveItems.push_back(item);
    }
}

void BalloonDogMainAlert::Recycle(const Ref<BalloonDogStageItem>& item) {
    // Taking the leaf out of the item matters as well as hiding it: a pooled item reused for stage
    // 1 gets no new leaf and would otherwise still hold the old one. The caller has to remove the
    // item from liveItems itself.
    if (const Ref<Node> leave = std::exchange(item->BindLeaveNode, nullptr)) {
        leave->SetActive(false);
        leavePool.push_back(leave->GetComponent<BalloonDogLeaveNode>());
    }
    item->OnRecycle();
    item->node->SetActive(false);
    itemPool.push_back(item);
}

// ---- The arrow: how many levels the dog has won on the road ----

void BalloonDogMainAlert::UpdateArrowLevel(bool isOnAction) {
    // The label is worked out from the bar's value, so callers set the bar first and then call
    // this. It walks the road level by level, counting each whose threshold the bar has reached.
    // With two stages of 2 levels the thresholds are 0.25, 0.5, 0.75 and 1, so a value of 0.5
    // gives label 2 and ends at stage 2, progress 0.
    arrow->SetAnchoredPosition({arrow->AnchoredPosition().x, barFill->GetRect().Size().y - 10});
    const float value = progressBar->Value();
    const int n = StageCount();
    int stage = 1, b = 0, c = 1, label = 0;
    while (stage <= n) {
        const int nextStage = b + 1 < LevelsOf(stage) ? stage : stage + 1;
        const int nextProgress = nextStage == stage ? b + 1 : 0;
        // The small tolerance keeps float rounding from losing a level when the bar stands exactly
        // on its threshold.
        if (value < GetProgressValue(nextStage, nextProgress) - 0.000001f) break;
        label = c++;
        stage = nextStage;
        b = nextProgress;
    }
    // At rest on a stage's start the arrow is hidden; during a tween it stays visible there, so it
    // does not blink as the bar passes from one stage to the next.
    const bool hidden = b == 0 && !isOnAction;
    arrow->SetActive(!hidden);
    if (!hidden) arrowLevel->SetTextStr(NumberU::GetHumenReadStr(label));
}

// ---- Moving from what was shown to what is ----

Routine BalloonDogMainAlert::GuideSweep() {
    // Sweeps the scroll from 1 to 0 at a constant average speed, so a longer road takes longer. A
    // road shorter than the viewport gives 0 seconds instead of a negative time. The wait after
    // the tween has the same length, so the guide is shown once the sweep is over, and input is
    // given back last.
    scrollView->SetVerticalNormalizedPosition(1);
    co_await Seconds(0.2f);
    const float seconds = std::max(ContentHeight() - viewportHeight, 0.0f) / DOG_GUIDE_SPEED;
    Tween::Float(1, 0, seconds, {this, [this](float v) { scrollView->SetVerticalNormalizedPosition(v); }})
        .SetEase(Ease::InOutSine)
        .SetTarget(node);
    co_await Seconds(seconds);
    GuideMgr::JustShowGuideView(int(kRoadDog));
    SetMaskActive(false);
}

// Starts a move if the stage, the progress or the life points differ from what was last shown. The
// blocker goes up before the routine starts, and DoMoveAnimation takes it down at its end.
void BalloonDogMainAlert::CheckPlayMoveAnimation() {
    const ActivityData& data = Run();
    if (ActivityMgr::GetLastShownStageIdx() == data.BalloonDogStageIdx &&
        ActivityMgr::GetLastShownProgress() == data.BalloonDogProgress &&
        ActivityMgr::GetLastShownLifePoint() == data.BalloonDogLifePoint)
        return;
    SetMaskActive(true);
    StartRoutine(DoMoveAnimation());
}

Routine BalloonDogMainAlert::DoMoveAnimation() {
    moving = true;
    int s0 = ActivityMgr::GetLastShownStageIdx(), p0 = ActivityMgr::GetLastShownProgress(),
        h0 = ActivityMgr::GetLastShownLifePoint();
    const int s1 = Run().BalloonDogStageIdx, p1 = Run().BalloonDogProgress;
    int h1 = Run().BalloonDogLifePoint;
    // A new stage brings its own set of balloons, so the losses to show are counted from that
    // stage's starting life and not from what was left in the old one.
    if (s0 < s1) {
        h0 = ActivityMgr::GetStageOriginLifePoint(Run().BalloonDogType, s1);
        dog->PlayBalloonIdleAnimation(h0, false);
    }
    co_await Seconds(1.0f / 3);
    if (s1 > s0 || p1 > p0) {
        co_await Seconds(PlayRiseAnimation(s0, s1, p0, p1));
        // The rise is now done, so the starting values are moved up to the goal. Without this,
        // going from stage 1 at progress 3 to stage 2 at progress 0 would look like a loss of
        // progress below and play the fall too.
        s0 = s1;
        p0 = p1;
        if (p1 != 0) {
            dog->PlayDogIdleAnimation();
        } else {
            dog->PlayDogFallDownAnimation();
            co_await Seconds(1);
            dog->PlayDogStandAnimation(s1 == 1);
        }
    }
    // A drop in progress means the dog falls, and then all its balloons break, even if its life
    // has been refilled since. Without a fall, going from 3 balloons to 2 keeps 2 and breaks only
    // the third; with one, balloons 1 to 3 break and none are kept.
    const int kept = p0 > p1 ? 0 : h1;
    if (h0 > kept) {
        AudioMgr::PlaySound("MainScene/Balloon_Dog_Broken");
        dog->PlayBalloonBreakAnimation(kept + 1, h0);
        dog->PlayBalloonIdleAnimation(kept, true);
    }
    if (p0 > p1) {
        co_await Seconds(PlayFallDownAnimation(s0, s1, p0, p1));
        dog->PlayDogFallDownAnimation();
        // Runs beside the growing balloons: the dog changes from landing to its resting pose after
        // 1 second, while the routine waits 2 seconds for the balloons.
        Delay(node, 1, {this, [this, p1, s1] {
                            if (p1 != 0)
                                dog->PlayDogIdleAnimation();
                            else
                                dog->PlayDogStandAnimation(s1 == 1);
                        }});
        dog->PlayBalloonOccurAnimation();
        AudioMgr::PlaySound("MainScene/Balloon_Dog_Sprout");
        co_await Seconds(2);
        // Read again because seconds have passed since the routine began, and this value is both
        // displayed and stored as shown.
        h1 = Run().BalloonDogLifePoint;
        dog->PlayBalloonIdleAnimation(h1, false);
    }
    // Stored only after the whole move has played; until here the last shown values still describe
    // the old state. The tip must follow, since it reads the stage stored here.
    ActivityMgr::SetLastShownStageIdx(s1, true);
    ActivityMgr::SetLastShownProgress(p1, true);
    ActivityMgr::SetLastShownLifePoint(h1, true);
    RefreshTip();
    SetMaskActive(false);
    moving = false;
}

// Starts the dog, the road and the bar together and returns how long the dog needs, for the caller
// to wait. A short way still takes the minimum duration.
float BalloonDogMainAlert::PlayRiseAnimation(int stageFrom, int stageTo, int progressFrom, int progressTo) {
    dog->PlayDogRiseAnimation();
    const float to = GetDogPositionY(stageTo, progressTo);
    const float d =
        std::max(std::abs(GetDogPositionY(stageFrom, progressFrom) - to) / DOG_RISE_SPEED, DOG_RISE_MIN_DURATION);
    float wait = d;
    // Arriving at a stage's start, the dog overshoots by 50 units and settles in 0.3 seconds,
    // which is added to the returned wait. The bar's tween covers only the climb.
    if (progressTo == 0) {
        Tween::Sequence()
            .Append(Tween::AnchoredMoveY(dog->node, to + 50, d).SetEase(Ease::InOutSine))
            .Append(Tween::AnchoredMoveY(dog->node, to, 0.3f))
            .SetTarget(node);
        wait = d + 0.3f;
    } else {
        Tween::AnchoredMoveY(dog->node, to, d).SetEase(Ease::InOutSine);
    }
    // The road scrolls only when the stage changes. It starts 0.2 seconds late and has its own
    // speed and minimum, and its time is not part of the returned wait.
    if (stageTo != stageFrom) {
        const Ref<Node> content = scrollView->Content();
        const float target = GetContentPositionY(stageTo);
        const float seconds =
            std::max(std::abs(content->AnchoredPosition().y - target) / CONTENT_RISE_SPEED, CONTENT_RISE_MIN_DURATION);
        Tween::AnchoredMoveY(content, target, seconds).SetEase(Ease::InOutSine).SetDelay(0.2f);
    }
    Tween::Float(progressBar->Value(), GetProgressValue(stageTo, progressTo), d,
                 {this,
                  [this](float v) {
                      // The order counts: the chests and the arrow both read the bar's value, so
                      // it has to be set before either is updated.
                      progressBar->SetValueWithoutNotify(v);
                      CheckShowStageNodeActive();
                      UpdateArrowLevel(true);
                  }})
        .SetEase(Ease::InOutSine)
        .OnComplete({this, [this] { UpdateArrowLevel(false); }})
        .SetTarget(node);
    AudioMgr::PlaySound("MainScene/Balloon_Dog_Fly");
    return wait;
}

// Dog, road and bar share one duration and one easing, so they drop together. Unlike the rise,
// there is no minimum duration, and the road is moved to its place even when the stage stays the
// same.
float BalloonDogMainAlert::PlayFallDownAnimation(int stageFrom, int stageTo, int progressFrom, int progressTo) {
    dog->PlayDogIdleAnimation();
    const float to = GetDogPositionY(stageTo, progressTo);
    const float d = std::abs(GetDogPositionY(stageFrom, progressFrom) - to) / DOG_FALL_DOWN_SPEED;
    Tween::AnchoredMoveY(dog->node, to, d).SetEase(Ease::InQuad);
    Tween::AnchoredMoveY(scrollView->Content(), GetContentPositionY(stageTo), d).SetEase(Ease::InQuad);
    Tween::Float(progressBar->Value(), GetProgressValue(stageTo, progressTo), d,
                 {this,
                  [this](float v) {
                      progressBar->SetValueWithoutNotify(v);
                      UpdateArrowLevel(true);
                  }})
        .SetEase(Ease::InQuad)
        .OnComplete({this, [this] { UpdateArrowLevel(false); }})
        .SetTarget(node);
    AudioMgr::PlaySound("MainScene/Balloon_Dog_Fall");
    return d;
}

void BalloonDogMainAlert::CheckShowStageNodeActive() {
    const int n = StageCount();
    if (n == 0) return;
    for (const Ref<BalloonDogStageItem>& item : liveItems) {
        // Called on each step of the rising bar, so items that already offer their claim button or
        // whose reward is claimed are passed over. A stage is reached when the bar gets to its
        // upper border: stage 2 of 5 at 0.4. Only items on the visible part of the road are looked
        // at.
        if (item->IsClaimedButtonActive() || Run().IsBalloonDogRewardClaimed(item->Stage())) continue;
        if (progressBar->Value() >= float(item->Stage()) / float(n)) item->PlayActiveAnimation();
    }
}

// ---- Chests, help and the end ----

void BalloonDogMainAlert::ShowBoxTip(Vec3 position, std::string reward, DirectionType direction, Ref<Node> button) {
    if (reward.empty()) return;
    // A tap while a tip is open only closes it, even if the tap was on another chest; a second tap
    // then opens the new one.
    if (boxTip->isOnShow) {
        boxTip->Hide();
        return;
    }
    AudioMgr::PlaySound("MainScene/Bubble_Unfold");
    RewardConfigSet rewards = RewardConfigSet::ParseStr(reward);
    MergeU::CheckReplaceMergeItem(rewards);
    boxTip->node->SetActive(true);
    boxTip->node->SetPosition(position);
    boxTip->Init(rewards, true, direction, button);
}

void BalloonDogMainAlert::ShowRewardPopUp(std::string reward, Vec3 position) {
    const std::string path = RewardU::PopUpBoxRewards2(RewardConfigSet::ParseStr(reward), rootObj ? rootObj : node,
                                                       position, 80, 120, 160, true, 1, true);
    if (!path.empty()) AddNeedUnloadPath(path);
}

void BalloonDogMainAlert::OnHelpBtnClick() {
    BalloonDogHelpAlert::PreLoad();
    UIMgr::Instance()->ShowAlert(BalloonDogHelpAlert::kKey,
                                 AlertOpened({this,
                                              [this](Ref<BaseAlert>) {
                                                  // The road is hidden only once the help has opened,
                                                  // and OnHelpClosed shows it again.
                                                  if (rootObj) rootObj->SetActive(false);
                                              }}),
                                 {.openAnimation = 1, .showBlackBgType = 0});
}

// Reached both after the guide and after help opened from the button. After the guide this is
// where the held back move starts; if nothing has changed since the last showing, the check
// returns at once.
void BalloonDogMainAlert::OnHelpClosed(const Payload&) {
    if (rootObj) rootObj->SetActive(true);
    guiding = false;
    CheckPlayMoveAnimation();
}

void BalloonDogMainAlert::OnTimeOut() {
    ActivityMgr::GetNotGainedBalloonDogGifts({}, false, false);
    OnCloseBtn();
}

void BalloonDogMainAlert::OnCloseBtn() {
    isNextAutoPop = true;
    BaseAlert::OnCloseBtn();
}

void BalloonDogMainAlert::OnEscape() {
    // Escape must not cut off the guide or a running animation, so it works only when no guide is
    // due and the blocker is down.
    if (ActivityMgr::NeedBalloonDogGuide() || inputBlocker->ActiveSelf()) return;
    OnCloseBtn();
}

// ---- The help ----

const std::vector<std::string>& BalloonDogHelpAlert::Pictures() {
    static const std::vector<std::string> paths = {"Assets/Res/Textures/NotAtlas/BalloonDog_remote/intro_1",
                                                   "Assets/Res/Textures/NotAtlas/BalloonDog_remote/intro_2",
                                                   "Assets/Res/Textures/NotAtlas/BalloonDog_remote/intro_3"};
    return paths;
}

void BalloonDogHelpAlert::PreLoad() {
    for (const std::string& path : Pictures())
        if (ResU::Exists(path)) ResU::LoadAsset<Sprite>(path, {});
}

// Up to the design height the gap is 40. Above it the gap grows from 60 to 120 at the best height,
// so halfway between the two it is 90. The division is reached only for heights strictly between
// them, so the divisor is above zero.
float BalloonDogHelpAlert::SpacingFor(int h) {
    const float best = ScreenU::BestSize.y, design = ScreenU::DesignSize.y;
    if (float(h) >= best) return 120;
    if (float(h) > design) return 60 + 60 * (float(h) - design) / (best - design);
    return 40;
}

void BalloonDogHelpAlert::Layout() {
    if (!layoutGroup) return;
    const Ref<ColumnLayout> column = layoutGroup->GetComponent<ColumnLayout>();
    if (!column) return;
    const int h = ScreenU::ds_heightAfterDebug();
    float spacing = SpacingFor(h);
    // On screens below the best height, a possible banner takes room at the bottom: the group's
    // lower edge is raised by 120 and the gaps shrink by 10, for example from 40 to 30.
    if (ADMgr::Instance() && ADMgr::Instance()->isCanShowBanner() && float(h) < ScreenU::BestSize.y) {
        layoutGroup->SetOffsetMin({layoutGroup->OffsetMin().x, layoutGroup->OffsetMin().y + 120});
        spacing -= 10;
    }
    column->SetSpacing(spacing);
}

void BalloonDogHelpAlert::OnStart() {
    BaseAlert::OnStart();
    for (const std::string& path : Pictures()) AddNeedUnloadPath(path);
    Layout();
    closeBtn->OnClick({this, &BalloonDogHelpAlert::OnCloseBtn});
    // The mask goes up before the reveal starts and is handed to it; while it is active, OnEscape
    // does not close the window.
    mask->SetActive(true);
    StartRoutine(PanelReveal::PopIn(aniObjs, PanelReveal::UsualWaits(aniObjs.size()), tapToContinue, mask));
}

void BalloonDogHelpAlert::OnEscape() {
    if (!mask->ActiveSelf()) OnCloseBtn();
}

void BalloonDogHelpAlert::OnDisable() {
    // Sent on disabling and not from the close button, so the road window, which hid its root for
    // the help, hears of it whichever way this one goes away.
    ObserverMgr::notifyObserver("BalloonDogHelpUI_Close");
    BaseAlert::OnDisable();
}

void BalloonDogHelpAlert::OnDestroy() {
    closeBtn->onClick.Remove({this, &BalloonDogHelpAlert::OnCloseBtn});
    BaseAlert::OnDestroy();
}

// ---- The home button's node ----

float BalloonDogEnterNode::CurrentTarget() {
    const ActivityData& data = Run();
    // A new reward means a stage was just completed, so the ring aims at full although the stored
    // progress may already belong to the next stage.
    if (ActivityMgr::BalloonDogHasNewReward) return 1;
    const int levels = LevelsOf(data.BalloonDogStageIdx);
    return levels > 0 ? float(data.BalloonDogProgress) / float(levels) : 1;
}

// Gives the ring's place one level before the current target, the start for the animation to it.
// At 2 of 4 levels that is 0.25. With a new reward it is taken from the stage before, one level
// short of its end: 0.75 for 4 levels, from where the ring runs to full.
float BalloonDogEnterNode::PreviousTarget() {
    const ActivityData& data = Run();
    if (ActivityMgr::BalloonDogHasNewReward) {
        const int levels = LevelsOf(std::max(data.BalloonDogStageIdx - 1, 1));
        return levels > 0 ? float(levels - 1) / float(levels) : 0;
    }
    const int levels = LevelsOf(data.BalloonDogStageIdx);
    return levels > 0 ? float(data.BalloonDogProgress - 1) / float(levels) : 0;
}

void BalloonDogEnterNode::SetProgress(float progress) {
    // Remembered so that the next tween, even after one that was stopped halfway, starts from what
    // is on display.
    ActivityMgr::LastBalloonDogDisplayProgressInEnter = progress;
    // The ring uses only part of the circle. Progress 0 gives -40 degrees and a fill of about
    // 0.11, progress 0.5 gives -180 and 0.5, and progress 1 gives -320 and about 0.89. Fill and
    // rotation come from the same angle and have to change together.
    const float angle = progress * -280 - 40;
    ring->SetFillAmount(angle / -360);
    ring->node->SetLocalRotation(Math::FromEuler({0, 0, angle}));
}

void BalloonDogEnterNode::UpdateBalloonDogActivity() {
    if (!GameMgr::IsActivityDownloaded(kRoadDog)) return;
    const ActivityInfo info = Run().GetActivityInfo(kRoadDog);
    const bool ended = info.State == 3 || info.State == 4;
    // State 1 is handled as running, and 3 and 4 as ended; in other states the node is left as it
    // is. A running one whose end time has passed is also shown as ended.
    if (info.State != 1 && !ended) return;
    if (ended || TimeU::Now() >= info.EndTime) {
        countdown->node->SetActive(false);
        SetShown(endLabel, true);
        return;
    }
    countdown->node->SetActive(true);
    SetShown(endLabel, false);
    countdown->SetEndTime(info.EndTime, {this, &BalloonDogEnterNode::OnTimeOut});
    int life = Run().BalloonDogLifePoint;
    // After a fall the old balloons are shown first and break 2 seconds later. The flag is cleared
    // at once so that another update does not schedule the break again, and the old count stays
    // stored for BreakRoutine to read.
    if (ActivityMgr::IsBalloonDogFall) {
        life = ActivityMgr::LastBalloonDogDisplayLifeInEnter;
        ActivityMgr::IsBalloonDogFall = false;
        Delay(node, 2, {this, &BalloonDogEnterNode::PlayBalloonBreakAnimation});
    }
    ActivityMgr::LastBalloonDogDisplayLifeInEnter = life;
    balloons->PlayBalloonIdleAnimation(life, false);
    // With freshly won progress the ring and the reward count start from their earlier values,
    // leaving the change to be played later by ProgressToCurrent and ShowRewardCount.
    SetProgress(ActivityMgr::IsBalloonDogGottenProgress ? PreviousTarget() : CurrentTarget());
    SetShown(openFlag, false);
    SetShown(redDot, !Run().IsBalloonDogChecked);
    ShowRewardCount(ActivityMgr::BalloonDogHasNewReward ? ActivityMgr::LastBalloonDogDisplayRewardInEnter
                                                        : ActivityMgr::GetBalloonDogUnclaimedRewardCount(),
                    false);
}

void BalloonDogEnterNode::ShowOpenFlag() { SetShown(openFlag, true); }

void BalloonDogEnterNode::ShowRewardCount(int count, bool showEffect) {
    // Stored even when the dot stays hidden, which is the case for a count of 0 or before the
    // player has opened the road.
    ActivityMgr::LastBalloonDogDisplayRewardInEnter = count;
    const bool shown = Run().IsBalloonDogChecked && count >= 1;
    rewardDot->SetActive(shown);
    if (!shown) return;
    rewardCount->SetTextStr(NumberU::GetHumenReadStr(count));
    if (!showEffect) return;
    constexpr std::string_view kEffect = "Assets/Res/Effects/Particle/UI/MainScene/CoinCollectParticle_Hit";
    AddNeedUnloadRes(kEffect);
    ResU::Instantiate(kEffect, node, {this, [](const std::string&, Ref<Node> made) {
                                          if (made) made->SetLocalScale(1.3f);
                                      }});
}

void BalloonDogEnterNode::PlayProgressAnimation(float targetValue, Callback<> callback) {
    // Two tweens on the ring would overwrite each other's values, so the running one is stopped
    // first.
    ringTween.Kill();
    ringTween = Tween::Float(ActivityMgr::LastBalloonDogDisplayProgressInEnter, targetValue, 0.3f,
                             {this, &BalloonDogEnterNode::SetProgress})
                    .SetEase(Ease::OutSine)
                    .OnComplete(std::move(callback))
                    .SetTarget(node);
}

void BalloonDogEnterNode::ProgressToCurrent(Callback<> callback) {
    // The target has to be read before the flag is cleared: with the flag set it is 1, and
    // afterwards it would be the share of the stage now in progress.
    const float target = CurrentTarget();
    ActivityMgr::BalloonDogHasNewReward = false;
    PlayProgressAnimation(target, std::move(callback));
}

void BalloonDogEnterNode::PlayBalloonBreakAnimation() {
    // Stops an earlier break routine, whose later steps would otherwise change the balloons in the
    // middle of the new one.
    StopAllRoutines();
    StartRoutine(BreakRoutine());
}

Routine BalloonDogEnterNode::BreakRoutine() {
    const int to = ActivityMgr::LastBalloonDogDisplayLifeInEnter;
    const int cur = Run().BalloonDogLifePoint;
    // Fewer balloons than shown means a plain loss: from 3 to 1, balloon 1 stays, 2 and 3 break,
    // and the routine ends. As many or more means they were refilled: shown 1 and now 3, all shown
    // ones break, new ones grow, and after 2 seconds 3 idle.
    const int from = cur < to ? cur : 0;
    balloons->PlayBalloonIdleAnimation(from, false);
    balloons->PlayBalloonBreakAnimation(from + 1, to);
    ActivityMgr::LastBalloonDogDisplayLifeInEnter = cur;
    if (from >= cur) co_return;
    co_await Seconds(0.7f);
    balloons->PlayBalloonOccurAnimation();
    co_await Seconds(2);
    balloons->PlayBalloonIdleAnimation(cur, false);
}

void BalloonDogEnterNode::OnTimeOut() {
    countdown->node->SetActive(false);
    SetShown(endLabel, true);
    timeOut();
}

void BalloonDogEnterNode::OnDisable() {
    ringTween.Kill();
    UnLoadResComponent::OnDisable();
}

// ---- A plain window that lets the queue go on ----

void ActivityJumpItemView::CloseBaseAlert() {
    // The window is closed first and the message sent afterwards, so the check for the next
    // automatic window runs with this one already through its closing.
    BaseAlert::CloseBaseAlert();
    ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
}
