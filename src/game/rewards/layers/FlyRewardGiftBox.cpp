/*
 * Plays a handed-over gift box from its flight to the spread of its rewards, as two chained
 * routines. The flight routine lands the box, then either arms the button and ends or runs the
 * opening routine itself; in the first case a tap starts the opening. Effects and reward cells are
 * requested by callback and may turn up late or not at all, so the routines test for them or wait
 * a bounded number of frames. The flags isOpening and isOpened decide what a tap means, and _posY,
 * set from the screen height before anything moves, fixes both the landing point and the centre of
 * the reward grid.
 */
#include "game/rewards/layers/FlyRewardGiftBox.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/core/Lists.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "game/core/BezierU.h"
#include "game/core/ItemU.h"
#include "game/core/ScreenU.h"
#include "game/core/nodes/NodeEx.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/card/CardMgr.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/SingleReward.h"
#include "game/rewards/flight/FlyRewardAnimU.h"
#include "game/rewards/layers/RewardLayerU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"

FIELDS(FlyRewardGiftBox, REQUIRED(blackBgImg), REQUIRED(rewardBoxLayer), REQUIRED(giftBoxMask), REQUIRED(getRewardBtn),
       REQUIRED(title), REQUIRED(tapToContinueTxt), REQUIRED(tapToContinueAnimator), FIELD(isOpenGiftNeedClick));

namespace {

constexpr std::string_view kArriveLight = "Assets/Res/Prefabs/UI/HelpRewards/ChestArriveLight";
constexpr std::string_view kWaitParticle = "Assets/Res/Prefabs/UI/HelpRewards/ChestWaitParticle";
constexpr std::string_view kOpenParticle = "Assets/Res/Prefabs/UI/HelpRewards/ChestOpenParticle";
// Height of the top of the flight. The landing height _posY is lower, so the box drops a little
// after the curve ends.
constexpr float kApex = 370;
constexpr Vec3 kParked{9999, 9999, 0};
// Counted in frames, not seconds: about five seconds at 60 frames a second.
constexpr int kLongestWait = 300;

// This list differs from the arcing kinds in FlightPoint: SpinBox is quiet too, but flies on the
// plain bend.
bool IsQuietBox(std::string_view kind) {
    return IsAnyOf(kind, "DailySignBox", "HelpRewardsBox", "SpinBox", "LevelCup");
}

}

// Landing and title heights are blended between the usual and the best screen height and clamped
// outside them. Halfway, t is 0.5 and they are 115 and -277. The tap text is not blended: it
// stands at 200 up to the usual height and at 313 on anything taller.
FlyRewardGiftBox::Layout FlyRewardGiftBox::LayoutFor(int designHeight) {
    const float h = float(designHeight), usual = ScreenU::DesignSize.y, best = ScreenU::BestSize.y;
    if (h <= usual) return {80, -227, 200};
    if (h >= best) return {150, -327, 313};
    const float t = (h - usual) / (best - usual);
    return {80 + 70 * t, -227 - 100 * t, 313};
}

// Both curves end at the apex, not at `land`; FlyRewardBoxAni covers the remaining drop with a
// separate move.
Vec3 FlyRewardGiftBox::FlightPoint(std::string_view kind, Vec3 start, Vec3 land, float u) {
    const Vec3 apex{0, kApex, 0};
    if (IsAnyOf(kind, "DailySignBox", "HelpRewardsBox", "LevelCup")) {
        // Both control points share this height, which lies above `land` by half the distance the
        // box has to climb. With start.y -400 and land.y 80 it is 120 + 200 = 320.
        const float high = 1.5f * land.y - 0.5f * start.y;
        const Vec3 c1{0.5f * land.x + 0.5f * start.x, high, 0}, c2{land.x, high, 0};
        return BezierU::CalculateCubicBezierPoint(u, start, c1, c2, apex);
    }
    // The single control point lies 370 below the start on the centre line, which pulls the box
    // down before it rises.
    return BezierU::CalculateCubicBezierPoint(u, start, Vec3{0, start.y - kApex, 0}, apex);
}

// Has to run before the flight and before GetRewards, since both read _posY.
void FlyRewardGiftBox::SetUIPosition() {
    const Layout layout = LayoutFor(ScreenU::ds_height());
    _posY = layout.posY;
    title->SetAnchoredPosition({0, layout.titleY});
    tapToContinueAnimator->node->SetAnchoredPosition({0, layout.tapY});
}

// Everything starts hidden: the background at alpha 0 and the title at scale 0, which
// FlyRewardBoxAni later grows to 1. The button stays off until the box can be opened or its
// rewards collected.
void FlyRewardGiftBox::OnStart() {
    BaseAlert::OnStart();
    isClicked = isOpening = isOpened = isHaveProfileItem = false;
    profileItemReward = nullptr;
    blackBgImg->SetAlpha(0);
    tapToContinueTxt->SetTextId("1002013");
    title->SetLocalScale(0);
    getRewardBtn->OnClick({this, &FlyRewardGiftBox::OnTapBtnClick});
    getRewardBtn->SetInteractable(false);
}

// The layer takes the box over: it is moved under rewardBoxLayer and destroyed in OnDestroy, so
// the caller must not go on using it. The rewards are copied, and only the copy is sorted.
void FlyRewardGiftBox::ShowRewardLayer(Ref<Node> boxObj, const RewardConfigSet& rewards, std::string boxType,
                                       std::string_view boxResPath, int returnType, bool isNeedCloseBlack,
                                       bool rewardsDisappear, CellsCallback onDisappearEnd, Callback<> onClose) {
    if (!boxObj) return OnCloseBtn();
    SetUIPosition();
    if (!boxResPath.empty()) AddNeedUnloadPath(boxResPath);
    isRewardsDisappear = rewardsDisappear;
    disappearEndCallback = std::move(onDisappearEnd);
    closeCallback = std::move(onClose);
    isHaveProfileItem = false;
    profileItemReward = nullptr;
    haveCardPack = CardMgr::HaveCardPackReward(rewards);
    rewardsBoxType = std::move(boxType);
    isNeedCloseBlackBg = isNeedCloseBlack;
    rewardReturnType = returnType;
    rewardBoxObj = boxObj;
    rewardBoxSpineAni = boxObj->GetComponent<Skeleton>();
    // The skeleton may sit on the box itself or on a node below it; a box with neither is opened
    // by the scale animation in OpenRewardBoxAni.
    if (!rewardBoxSpineAni) rewardBoxSpineAni = boxObj->GetComponentInChildren<Skeleton>(true);
    rewardConfigSet = rewards;
    // Sorting comes before any cell is requested, because GetRewards takes its entries by position
    // in this list.
    SortRewards(rewardConfigSet);
    PreLoadAssets();
    StartRoutine(FlyRewardBoxAni());
}

// The flight routine does not call this, so showing a box does not by itself darken the screen.
void FlyRewardGiftBox::ShowBlackBgImg() { Tween::Fade(blackBgImg, 0.8f, 0.3f); }

// Equal priorities are ordered by the smaller item id, and full ties keep the caller's order.
// Priorities 5, 9, 9 with ids 3, 8, 2 become (9, id 2), (9, id 8), (5, id 3), and GetRewards then
// requests the id 3 cell first.
void FlyRewardGiftBox::SortRewards(RewardConfigSet& rewards) {
    std::ranges::stable_sort(rewards.rewardConfigList, [](const RewardConfig& a, const RewardConfig& b) {
        const int pa = FlyRewardAnimU::GetRewardPriority(a), pb = FlyRewardAnimU::GetRewardPriority(b);
        return pa != pb ? pa > pb : a.itemId < b.itemId;
    });
}

void FlyRewardGiftBox::PreLoadAssets() {
    boxArriveEffectPath = kArriveLight;
    boxBgEffectPath = kWaitParticle;
    boxExploreEffectPath = kOpenParticle;
    // Builds the callback for one effect; the member pointer says which field receives the node.
    // An effect that arrives after its step in the animation stays inactive and parked far off,
    // and the animation simply goes on without it.
    const auto keep = [this](Ref<Node> FlyRewardGiftBox::* field, bool isWait) {
        return Callback<const std::string&, Ref<Node>>{this,
                                                       [this, field, isWait](const std::string& path, Ref<Node> made) {
                                                           // With no node to keep, the asset is released at
                                                           // once instead of being noted for unloading with the
                                                           // layer.
                                                           if (!made) return ResU::UnloadAsset(path);
                                                           AddNeedUnloadPath(path);
                                                           this->*field = made;
                                                           made->SetActive(false);
                                                           made->SetLocalPosition(endPos + kParked);
                                                           if (!isWait) return;
                                                           boxBgCanvasGroup = made->GetComponent<CanvasGroup>();
                                                           // The waiting effect starts transparent, because the
                                                           // flight routine fades its group in from here.
                                                           if (boxBgCanvasGroup) boxBgCanvasGroup->SetAlpha(0);
                                                       }};
    };
    ResU::Instantiate(kArriveLight, rewardBoxLayer, keep(&FlyRewardGiftBox::boxArriveEffect, false));
    ResU::Instantiate(kWaitParticle, rewardBoxLayer, keep(&FlyRewardGiftBox::boxBgEffect, true));
    ResU::Instantiate(kOpenParticle, rewardBoxLayer, keep(&FlyRewardGiftBox::boxExploreEffect, false));
    RewardU::PreLoadItemIcons(rewardConfigSet.rewardConfigList, {this, [this](const std::string& path, Sprite) {
                                                                     if (!path.empty()) AddNeedUnloadPath(path);
                                                                 }});
}

// From the start of the flight to the opening, or to the armed button, the waits add up to 0.65 +
// 0.13 + 0.18 + 0.1 = 1.06 seconds.
Routine FlyRewardGiftBox::FlyRewardBoxAni() {
    AudioMgr::PlaySound("MainScene/Gift_box_Fly_Land");
    const Ref<Node> box = rewardBoxObj;
    RewardLayerU::PlayClip(rewardBoxSpineAni, "idle2");
    Tween::Scale(title, 1, 0.5f);
    if (box) {
        NodeU::MoveToNewParentAndCorrectPos(box, rewardBoxLayer);
        // The depth left over from the old parent is dropped, so the curve starts in the plane of
        // the layer.
        box->SetLocalPosition(Vec3(Vec2(box->LocalPosition()), 0));
        startPos = box->LocalPosition();
    }
    posY = kApex;
    endPos = {0, _posY, 0};
    Tween flight;
    if (box) {
        box->SetAsFirstSibling();
        // Kind, start and landing point are captured by value, so the curve stays fixed even if
        // the fields change during the flight.
        const auto place = [box, kind = rewardsBoxType, start = startPos, land = endPos](float u) {
            box->SetLocalPosition(FlightPoint(kind, start, land, u));
        };
        flight = Tween::Float(0, 1, 0.65f, {box, place}).SetEase(Ease::OutSine).SetTarget(box);
        if (IsAnyOf(rewardsBoxType, "DailySignBox", "HelpRewardsBox", "LevelCup"))
            Tween::Scale(box, 0.7f, 0.62f);
        else
            Tween::Scale(box, 0.7f, 0.62f).SetEase(Ease::InQuad);
    }
    co_await Seconds(0.65f);
    // The flight must be stopped before the next move: both set the box's local position, and a
    // last update of the curve would pull it back to the apex.
    flight.Kill();
    if (box) {
        if (rewardBoxSpineAni) rewardBoxSpineAni->ClearTrack(0);
        Tween::LocalMove(box, endPos, 0.135f).SetEase(Ease::InOutQuad);
        // The landing clip starts a sixtieth of a second after the track was cleared, while the
        // drop to endPos is under way.
        DelayedCall(1.f / 60, {this, [this] { RewardLayerU::PlayClip(rewardBoxSpineAni, "active"); }});
    }
    co_await Seconds(0.13f);
    if (boxArriveEffect) {
        boxArriveEffect->SetActive(true);
        boxArriveEffect->SetLocalPosition(endPos);
        boxArriveEffect->SetAsFirstSibling();
    }
    co_await Seconds(0.18f);
    if (boxBgEffect) {
        boxBgEffect->SetActive(true);
        boxBgEffect->SetLocalPosition(endPos);
        boxBgEffect->SetAsFirstSibling();
        if (boxBgCanvasGroup) Tween::Fade(boxBgCanvasGroup, 1, 0.5f);
    }
    co_await Seconds(0.1f);
    // With a click needed, the routine ends here and OnTapBtnClick starts the opening.
    if (isOpenGiftNeedClick) {
        RewardLayerU::PlayClip(rewardBoxSpineAni, "idle", true);
        getRewardBtn->SetInteractable(true);
        ShowTapToContinueText();
        co_return;
    }
    // Both flags are set up front on this path, so OnTapBtnClick would already collect; the
    // button, enabled only after the opening has finished, is what holds taps back.
    isOpening = isOpened = true;
    co_await OpenRewardBoxAni();
    getRewardBtn->SetInteractable(true);
}

Routine FlyRewardGiftBox::OpenRewardBoxAni() {
    // The cells are requested first so that they load while the box is still bursting.
    GetRewards();
    const float bursting = RewardLayerU::PlayClip(rewardBoxSpineAni, "disappear");
    if (bursting > 0) {
        co_await Seconds(bursting);
    } else if (rewardBoxObj) {
        // A plain picture of a box swells and pops instead.
        const float scale = rewardBoxObj->LocalScale().x;
        // Scales relative to the current size: a box that landed at 0.7 swells to 0.84 and then
        // shrinks to 0. The two steps last 0.15 + 0.2 seconds, the same as the wait below.
        Tween::Sequence()
            .Append(Tween::Scale(rewardBoxObj, 1.2f * scale, 0.15f).SetEase(Ease::OutQuad))
            .Append(Tween::Scale(rewardBoxObj, 0, 0.2f).SetEase(Ease::InBack))
            .SetTarget(rewardBoxObj);
        co_await Seconds(0.35f);
    }
    AudioMgr::PlaySound("MainScene/Gift_box_open");
    if (boxExploreEffect) {
        boxExploreEffect->SetActive(true);
        boxExploreEffect->SetLocalPosition(endPos);
        boxExploreEffect->SetAsFirstSibling();
    }
    co_await Seconds(7.f / 60);
    // Failed loads are counted as well, so one missing cell does not hold up the rest. When the
    // frame limit is reached, the cells present by then are shown. An empty set waits just the one
    // frame.
    int frames = 0;
    co_await NextFrame();
    while (initRewardCount < rewardConfigSet.Count() && ++frames < kLongestWait) co_await NextFrame();
    ShowRewards();
    co_await Seconds(0.1f);
    if (rewardBoxObj) rewardBoxObj->SetActive(false);
    ShowTapToContinueText();
    co_await Seconds(0.1f);
    // On the click path this is the moment when taps change from being ignored to collecting,
    // about 0.1 seconds after the tap text was asked for.
    isOpening = false;
    isOpened = true;
}

// Fills two parallel lists with one shape at two scales: steps of 2 for the starts and of 300 for
// the ends. Full rows come first and the last row is centred on its own. For n = 5 and y = 80
// there are 2 rows: ends at x -300, 0, 300 with y 230, then x -150, 150 with y -70. Zero or one
// reward gives a single point.
void FlyRewardGiftBox::GetRewardsPos(int n, float y, std::vector<Vec2>& starts, std::vector<Vec2>& ends) {
    starts.clear();
    ends.clear();
    if (n < 2) {
        starts.emplace_back(0, y);
        ends.emplace_back(0, y);
        return;
    }
    const int rows = (n + 2) / 3;
    const float d = float(rows - 1) / 2;
    for (int k = 0; k < 3 * (rows - 1); ++k) {
        const float col = float(k % 3 - 1), row = float(k / 3);
        starts.emplace_back(2 * col, y + 2 * d - 2 * row);
        ends.emplace_back(300 * col, y + 300 * d - 300 * row);
    }
    const float lastStart = y + 2 * d - 2 * float(rows - 1), lastEnd = y + 300 * d - 300 * float(rows - 1);
    // A remainder of 0 means that the last row is full, not empty.
    const int left = n % 3 == 0 ? 3 : n % 3;
    for (int k = 0; k < left; ++k) {
        const float across = float(k) - float(left - 1) / 2;
        starts.emplace_back(across * 2, lastStart);
        ends.emplace_back(across * 300, lastEnd);
    }
}

void FlyRewardGiftBox::GetRewards() {
    const int n = rewardConfigSet.Count();
    GetRewardsPos(n, _posY, startPosList, endPosList);
    // Reset before the first request, because each callback raises it.
    initRewardCount = 0;
    for (int i = 0; i < n; ++i) {
        const RewardConfig entry = rewardConfigSet.rewardConfigList[n - 1 - i];
        const Vec2 start = startPosList.at(i);
        // The entry and its start are copied, since the callback can run after the loop has moved
        // on. Cells join the list in the order they arrive, and ShowRewards gives out the grid
        // places in that same order.
        const auto arrived = [this, entry, start](const std::string& path, Ref<Node> made) {
            ++initRewardCount;
            if (!made) return ResU::UnloadAsset(path);
            AddNeedUnloadPath(path);
            made->SetLocalPosition(Vec3(start, 0));
            made->SetLocalScale(0.1f);
            const Ref<SingleReward> cell = made->GetComponent<SingleReward>();
            cell->SetData(entry, SingleRewardType::Box, {}, 0, true);
            if (RewardU::IsProfileBorder(entry)) {
                profileItemReward = cell;
                isHaveProfileItem = true;
            }
            // Only the root is hidden; ShowRewards turns it on when the spread begins.
            cell->root->SetActive(false);
            singleRewardList.push_back(cell);
        };
        ResU::Instantiate(RewardU::kSingleRewardPath, rewardBoxLayer, {this, arrived});
    }
}

void FlyRewardGiftBox::ShowRewards() {
    for (int j = 0; j < int(singleRewardList.size()); ++j) {
        if (!singleRewardList[j]) continue;
        singleRewardList[j]->root->SetActive(true);
        ShowBoxRewards(singleRewardList[j], j);
    }
    // Sorted only after the loop, which needs list index and grid place to match. The cells have
    // just been put at their starts, whose x values have the same order as those of the ends.
    FlyRewardAnimU::SortByWorldX(singleRewardList);
}

// Overshoots the end by 5 percent and settles back: from x -2 to -300 the first move goes to
// -314.9. The node grows from 0.1 to 1 while the root keeps its own 0.86. A lone cell has equal
// start and end, so it only grows.
void FlyRewardGiftBox::ShowBoxRewards(Ref<SingleReward> cell, int j) {
    cell->SetRootScale(0.86f);
    const Vec3 start(startPosList.at(j), 0), end(endPosList.at(j), 0);
    cell->node->SetLocalPosition(start);
    Tween::Sequence()
        .Append(Tween::LocalMove(cell->node, start + 1.05f * (end - start), 0.2f).SetEase(Ease::OutSine))
        .Join(Tween::Scale(cell->node, 1, 0.18f))
        .Append(Tween::LocalMove(cell->node, end, 0.3f).SetEase(Ease::InSine))
        .SetTarget(cell->node);
    if (!IsQuietBox(rewardsBoxType)) AudioMgr::PlaySound("MainScene/SFX_PropAppear");
}

// Before the opening a tap starts it, during an opening started by a tap further taps do nothing,
// and afterwards a tap collects.
void FlyRewardGiftBox::OnTapBtnClick() {
    if (isOpened) return FlyItems();
    if (isOpening) return;
    isOpening = true;
    StartRoutine(OpenRewardBoxAni());
}

void FlyRewardGiftBox::ShowTapToContinueText() { FlyRewardAnimU::ShowTapToContinueText(tapToContinueAnimator); }

void FlyRewardGiftBox::HideTapToContinueText() { FlyRewardAnimU::HideTapToContinueText(tapToContinueAnimator); }

void FlyRewardGiftBox::OnDestroy() {
    BaseAlert::OnDestroy();
    if (rewardBoxObj) Destroy(rewardBoxObj);
    rewardBoxObj = nullptr;
    rewardBoxSpineAni = nullptr;
    // A cell may be gone by now, so each is tested before its node is destroyed.
    for (const Ref<SingleReward>& cell : singleRewardList)
        if (cell) Destroy(cell->node);
    singleRewardList.clear();
    isClicked = isOpening = isOpened = false;
}
