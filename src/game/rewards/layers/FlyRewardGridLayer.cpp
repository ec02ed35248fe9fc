#include "game/rewards/layers/FlyRewardGridLayer.h"

#include "engine/animation/Animator.h"
#include "engine/render/Canvas.h"
#include "engine/render/Groups.h"
#include "engine/text/Label.h"
#include "engine/ui/Layout.h"
#include "game/core/ObserverMgr.h"
#include "game/core/ScreenU.h"
#include "game/events/card/CardMgr.h"
#include "game/resources/ResU.h"
#include "game/rewards/RewardScreen.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/SingleReward.h"
#include "game/rewards/flight/FlyRewardAnimU.h"
#include "game/rewards/layers/RewardLayerU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ButtonEx.h"

FIELDS(FlyRewardGridLayer, REQUIRED(rewardBoxLayer), REQUIRED(getRewardBtn), REQUIRED(title), REQUIRED(descTxt),
       REQUIRED(tapToContinueTxt), REQUIRED(tapToContinueAnimator), OPTIONAL(bgEffect), OPTIONAL(bgCanvasGroup));

namespace {

constexpr int kLongestCellWait = 300;
// The distance between two cells' slots, across and down: each cell keeps a square of it.
constexpr float kSlotGap = 300;
// A set of one reward shows its cell this much larger.
constexpr float kOneCellScale = 1.2f;

}

void FlyRewardGridLayer::SortRewards(RewardConfigSet& rewards) {
    std::ranges::stable_sort(rewards.rewardConfigList, [](const RewardConfig& a, const RewardConfig& b) {
        const int pa = FlyRewardAnimU::GetRewardPriority(a), pb = FlyRewardAnimU::GetRewardPriority(b);
        return pa != pb ? pa > pb : a.itemId < b.itemId;
    });
}

std::optional<FlyRewardGridLayer::Layout> FlyRewardGridLayer::LayoutFor(int n, int designHeight, float banner) {
    const float h = float(designHeight), high = ScreenU::BestSize.y, low = ScreenU::DesignSize.y;
    if (n <= 9) {
        if (h > low) return Layout{.layerRaise = banner, .tapY = banner};
        return Layout{.layerRaise = banner, .titleY = -227, .descY = -420, .tapY = 17};
    }
    const int rows = n < 16 ? (n + 2) / 3 : (n + 3) / 4;
    const float t = h >= high ? 0 : h <= low ? 1 : (high - h) / (high - low);
    Layout layout;
    layout.titleY = -326 + 160 * t;
    if (rows == 4) {
        layout.layerRaise = 100 * t;
        layout.descY = -520 + 160 * t;
        layout.tapY = 183 - 83 * t;
    } else {
        layout.layerRaise = 140 * t;
        layout.descY = -520 + 210 * t;
        layout.tapY = n < 16 ? 100 : 183 - 83 * t;
        if (n < 16) layout.layerScale = 1 - 0.14f * t;
    }
    if (n >= 16) layout.layerScale = 0.86f;
    layout.tapY += banner;
    return layout;
}

void FlyRewardGridLayer::SetUIPosition(bool withDescription) {
    const int n = rewardConfigSet ? rewardConfigSet->Count() : 0;
    const float banner = RewardScreen::CanShowBanner() ? 130 : 0;
    const int h = ScreenU::ds_height();
    const std::optional<Layout> layout = LayoutFor(n, h, banner);
    if (!layout) return;
    const auto raise = [](Ref<Node> part, float by) { part->SetLocalPosition(part->LocalPosition() + Vec3(0, by, 0)); };
    const Ref<Node> tap = tapToContinueAnimator->node;
    if (n <= 9) {
        raise(rewardBoxLayer, layout->layerRaise);
        if (h > ScreenU::DesignSize.y) return raise(tap, layout->tapY);
        title->node->SetAnchoredPosition({0, layout->titleY});
        if (withDescription) descTxt->node->SetAnchoredPosition({0, layout->descY});
        gridBannerRaise = layout->layerRaise;
        return raise(tap, layout->tapY);
    }
    rewardBoxLayer->SetLocalScale(layout->layerScale);
    rewardBoxLayer->SetOffsetMax(rewardBoxLayer->OffsetMax() + Vec2(0, layout->layerRaise));
    title->node->SetAnchoredPosition({0, layout->titleY});
    if (withDescription) descTxt->node->SetAnchoredPosition({0, layout->descY});
    tap->SetAnchoredPosition({0, layout->tapY});
}

// In that layout the title and the description keep their places from the top of the screen while the grid rises
// for the banner, and on a short screen its top row would climb into their lines. Once the texts are what the set
// shows, before the cells do, the grid comes down until its top row's slot stands below the lower of the two, and no
// further than where it stood without the banner. The texts are measured at their full size, which they grow to.
// A list of ten or more is laid out for a screen at least as tall as the design's; a shorter one (a tablet's) would
// put its top row under the title, and with the banner, which lifts the tap text, its bottom row under "Tap to
// continue": the grid then stands between the two, its bottom row where it stood or on the tap text, whichever is
// higher, and shrinks towards that row until its top row's slot stands below the texts.
void FlyRewardGridLayer::KeepGridBelowTheTexts() {
    const Ref<Node> parent = rewardBoxLayer->Parent();
    const float raised = std::exchange(gridBannerRaise, 0.0f);
    const int n = rewardConfigSet ? rewardConfigSet->Count() : 1;
    const bool longList = n >= 10;
    if ((raised <= 0 && !longList) || !parent) return;
    if (const Ref<Canvas> canvas = Canvas::RootOf(*rewardBoxLayer)) ::Layout::Rebuild(*canvas->node);
    std::optional<float> foot;
    for (const Ref<Node>& text : {title->node, descTxt->node}) {
        const Ref<Label> label = text->GetComponent<Label>();
        if (!text->ActiveSelf() || !label || label->Text().empty() || !text->Parent()) continue;
        for (const PlacedLine& line : label->Layout().lines) {
            const float y = text->Parent()->TransformPoint(Vec3(0, text->LocalPosition().y + line.bottom, 0)).y;
            foot = std::min(foot.value_or(y), y);
        }
    }
    const int rows = n >= 16 ? (n + 3) / 4 : std::max(1, (n + 2) / 3);
    const float reach = kSlotGap / 2 * (n <= 1 ? kOneCellScale : 1);
    const float half = kSlotGap * float(rows - 1) / 2 + reach;
    const float top = rewardBoxLayer->TransformPoint(Vec3(0, half, 0)).y;
    const float unit = parent->WorldScale().y;
    if (!foot || unit <= 0) return;
    if (!longList) {
        if (top <= *foot) return;
        const float lower = std::min(raised, (top - *foot) / unit);
        return rewardBoxLayer->SetLocalPosition(rewardBoxLayer->LocalPosition() - Vec3(0, lower, 0));
    }
    const float bottom = rewardBoxLayer->TransformPoint(Vec3(0, -half, 0)).y;
    const float lowest = std::max(bottom, TopOfTheTapText().value_or(bottom));
    const float height = top - bottom;
    const float shrink = std::min(1.0f, (*foot - lowest) / height);
    if (shrink <= 0 || (shrink >= 1 && lowest <= bottom)) return;
    rewardBoxLayer->SetLocalScale(rewardBoxLayer->LocalScale() * shrink);
    const float centre = (top + bottom) / 2, placed = lowest + height * shrink / 2;
    rewardBoxLayer->SetLocalPosition(rewardBoxLayer->LocalPosition() + Vec3(0, (placed - centre) / unit, 0));
}

// The top of the tap text's letters at the size it pops up to, or nothing while it has no words.
std::optional<float> FlyRewardGridLayer::TopOfTheTapText() const {
    const Ref<Node> holder = tapToContinueAnimator->node, text = tapToContinueTxt->node;
    const Ref<Label> label = text->GetComponent<Label>();
    if (!label || label->Text().empty() || !holder->Parent() || text->Parent() != holder) return std::nullopt;
    std::optional<float> top;
    for (const PlacedLine& line : label->Layout().lines) {
        const float y = holder->Parent()
                            ->TransformPoint(Vec3(0, holder->LocalPosition().y + text->LocalPosition().y + line.top, 0))
                            .y;
        top = std::max(top.value_or(y), y);
    }
    return top;
}

void FlyRewardGridLayer::OnStart() {
    BaseAlert::OnStart();
    isClicked = false;
    tapToContinueTxt->SetTextId("1002013");
    title->node->SetLocalScale(0);
    descTxt->node->SetLocalScale(0);
    getRewardBtn->OnClick({this, &FlyRewardGridLayer::OnTapBtnClick});
    getRewardBtn->SetInteractable(false);
}

void FlyRewardGridLayer::GetRewards(SingleRewardType type) {
    initRewardCount = 0;
    const int n = rewardConfigSet->Count();
    FlyRewardAnimU::GetCollectActivityRewardPos(n, startPosList, endPosList);
    for (int i = 0; i < n; ++i) {
        const RewardConfig entry = rewardConfigSet->rewardConfigList[n - 1 - i];
        const Vec2 start = startPosList.at(i);
        const auto arrived = [this, entry, start, type](const std::string& path, Ref<Node> made) {
            ++initRewardCount;
            if (!made) return ResU::UnloadAsset(path);
            AddNeedUnloadPath(path);
            made->SetLocalPosition(Vec3(start, 0));
            made->SetLocalScale(0.1f);
            const Ref<SingleReward> cell = made->GetComponent<SingleReward>();
            cell->SetData(entry, type, {}, 0, true);
            cell->root->SetActive(false);
            singleRewardList->push_back(cell);
        };
        ResU::Instantiate(RewardU::kSingleRewardPath, rewardBoxLayer, {this, arrived});
    }
}

Routine FlyRewardGridLayer::AwaitCells() {
    for (int frames = 0; initRewardCount < rewardConfigSet->Count() && frames < kLongestCellWait; ++frames)
        co_await NextFrame();
    KeepGridBelowTheTexts();
}

void FlyRewardGridLayer::OnTapBtnClick() {
    if (isNeedFly) return CollectOnce([this] { return FlyOutRoutine(); });
    CloseView(false);
}

void FlyRewardGridLayer::CollectOnce(std::function<Routine()> leave) {
    if (std::exchange(isClicked, true)) return;
    const bool packs = rewardConfigSet && CardMgr::HaveCardPackReward(*rewardConfigSet);
    DelayedCall(0.25f, {this, [this, packs, leave = std::move(leave)] {
                            getRewardBtn->SetInteractable(false);
                            if (packs)
                                PlayOpenCardPackAnim();
                            else
                                StartRoutine(leave());
                            HideTapToContinueText();
                        }});
}

void FlyRewardGridLayer::CloseView(bool isFly) {
    if (IsClosed()) return;
    RewardLayerU::RefreshBars();
    if (isFly) {
        OnCloseBtn_KeepBlackBg();
        if (!closeCallback) ObserverMgr::notifyObserver("MainScene_CheckAutoShowAlert");
    } else {
        OnCloseBtn();
    }
    closeCallback();
}

void FlyRewardGridLayer::ShowTapToContinueText() { FlyRewardAnimU::ShowTapToContinueText(tapToContinueAnimator); }

void FlyRewardGridLayer::HideTapToContinueText() { FlyRewardAnimU::HideTapToContinueText(tapToContinueAnimator); }

void FlyRewardGridLayer::OnDestroy() {
    BaseAlert::OnDestroy();
    for (const Ref<SingleReward>& cell : *singleRewardList)
        if (cell) Destroy(cell->node);
    singleRewardList->clear();
    isClicked = false;
}
