/*
 * Pops granted rewards up as cells that grow, rise and fade in turn. The public entry points
 * differ in cell prefab, pattern, routine and wrap, and all end in Show, which gathers the places,
 * shifts them onto the screen and loads one cell per reward. A resource queue holds the animation
 * back until the cells have reported ready; then RunA or RunB walks rewardList and takes places
 * from posList. Show must store the scale before the screen check reads it, and cells stay at
 * scale zero until their turn.
 */
#include "game/rewards/tips/PopRewards.h"

#include "engine/animation/Skeleton.h"
#include "engine/core/Lists.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphic.h"
#include "engine/render/Groups.h"
#include "game/core/ObserverMgr.h"
#include "game/core/sound/AudioMgr.h"
#include "game/rewards/tips/OneRewardTip.h"
#include "game/ui/windows/UIMgr.h"

// Eases the growth of a cell in RunB; RunA does not use it.
FIELDS(PopRewards, FIELD(scaleCurve));

namespace {

constexpr std::string_view kTip1 = "Assets/Res/Prefabs/UI/MainScene/Reward/OneRewardTip";
constexpr std::string_view kTip2 = "Assets/Res/Prefabs/UI/MainScene/Reward/OneRewardTip2";
constexpr std::string_view kTip3 = "Assets/Res/Prefabs/UI/MainScene/Reward/OneRewardTip3";
// A cell with a child of this name is faded drawable by drawable instead of through one canvas
// group.
constexpr std::string_view kBorderChild = "UserAvatar(Clone)";

}

// Gives at most three places for a row and four for the other patterns, even when n is larger; the
// routines then reuse places. For n = 0 it still returns a full pattern, which Show drops because
// it appends places only when there are entries.
std::vector<Vec3> PopRewards::Positions(Pattern pattern, int n, float offset2, float offset3, float offsetY) {
    const float y = offsetY;
    if (n == 1) return {{0, y, 0}};
    if (n == 2) return {{-offset2, y, 0}, {offset2, y, 0}};
    const std::vector<Vec3> three{{-offset3, y, 0}, {0, y, 0}, {offset3, y, 0}};
    if (n == 3 || pattern == Pattern::Row) return three;
    // With offset3 = 100 the four cells stand at -150, -50, 50 and 150, so neighbours are one
    // offset3 apart.
    if (pattern == Pattern::RowOfFour)
        return {{-1.5f * offset3, y, 0}, {-0.5f * offset3, y, 0}, {0.5f * offset3, y, 0}, {1.5f * offset3, y, 0}};
    // Upper pair first, 100 units above the lower pair, so the cells pop from top left to bottom
    // right.
    return {{-offset2, y + 100, 0}, {offset2, y + 100, 0}, {-offset2, y, 0}, {offset2, y, 0}};
}

// Keeps the single largest excess of either side. With a width of 1080, a left edge at -30 and a
// right edge at 1120, the result is 40, because 40 beats 30; on a tie the one found first stays.
// Zero means that everything fits. Both lists must have the same length.
float PopRewards::Overflow(const std::vector<float>& lefts, const std::vector<float>& rights, float screenWidth) {
    float d = 0;
    for (size_t i = 0; i < lefts.size(); ++i) {
        if (lefts[i] < 0 && std::abs(lefts[i]) > std::abs(d))
            d = lefts[i];
        else if (rights[i] - screenWidth > 0 && rights[i] - screenWidth > std::abs(d))
            d = rights[i] - screenWidth;
    }
    return d;
}

void PopRewards::ShowPopup1(const RewardConfigSet& rewards, float offset2, float offset3, bool unload, float scale) {
    Show(rewards.rewardConfigList, kTip1, Positions(Pattern::Row, rewards.Count(), offset2, offset3, 0), Routine_::A, 3,
         unload, scale);
}

void PopRewards::ShowPopup4(const RewardConfigSet& rewards, float offset2, float offset3, bool unload, float scale) {
    // Show appends to posList, so this starts the row of four from an empty list.
    posList.clear();
    Show(rewards.rewardConfigList, kTip1, Positions(Pattern::RowOfFour, rewards.Count(), offset2, offset3, 0),
         Routine_::A, 4, unload, scale);
}

void PopRewards::ShowPopup2(const RewardConfigSet& rewards, float offset2, float offset3, float offsetY, bool unload,
                            float scale) {
    Show(rewards.rewardConfigList, kTip2, Positions(Pattern::Row, rewards.Count(), offset2, offset3, offsetY),
         Routine_::B, 3, unload, scale);
}

void PopRewards::ShowSinglePopup(const RewardConfig& reward, float offsetY, bool unload, float scale) {
    Show({reward}, kTip2, {{0, offsetY, 0}}, Routine_::B, 3, unload, scale);
}

void PopRewards::ShowPopup3(const RewardConfigSet& rewards, float offset2, float offset3, float offsetY, bool unload,
                            float scale) {
    Show(rewards.rewardConfigList, kTip3, Positions(Pattern::Row, rewards.Count(), offset2, offset3, offsetY),
         Routine_::B, 3, unload, scale, true);
}

void PopRewards::ShowBoxPopup(const RewardConfigSet& rewards, float offset2, float offset3, float offsetY, bool unload,
                              float scale) {
    Show(rewards.rewardConfigList, kTip2, Positions(Pattern::Box, rewards.Count(), offset2, offset3, offsetY),
         Routine_::C, 4, unload, scale);
}

void PopRewards::ShowBoxPopup2(const RewardConfigSet& rewards, float offset2, float offset3, float offsetY, bool unload,
                               float scale) {
    Show(rewards.rewardConfigList, kTip1, Positions(Pattern::Box, rewards.Count(), offset2, offset3, offsetY),
         Routine_::C, 4, unload, scale);
}

// The queue is raised once per entry before its load starts and lowered once when that cell is
// ready or has failed, so the two must stay paired: a missed release would keep the pop-up at
// scale zero.
void PopRewards::Show(const std::vector<RewardConfig>& entries, std::string_view cellPath, std::vector<Vec3> positions,
                      Routine_ routine, int wrap, bool unload, float scale, bool glowUnderCoins) {
    m_scale = scale;
    isNeedUnload = unload;
    node->SetLocalScale(0);
    const ResQueuePtr queue = ResQueueU::GetQueue();
    if (!entries.empty()) Lists::Append(posList, positions);
    // Runs before the cells load, so the routines read places that are already shifted.
    CheckPosListOutOfScreen();
    for (const RewardConfig& entry : entries) {
        queue->AddQueueLoad();
        rewardTipPath = cellPath;
        const auto arrived = [this, queue, entry, glowUnderCoins](const std::string& path, Ref<Node> cell) {
            if (!cell) {
                // A cell that fails to load gives its count back, and the others still pop up
                // without it.
                queue->RemoveQueueLoad();
                return ResU::UnloadAsset(path);
            }
            cell->SetLocalScale(0);
            // Cells are listed as they arrive, and this order decides both their turn and their
            // place.
            rewardList.push_back(cell);
            const Ref<OneRewardTip> tip = cell->GetComponent<OneRewardTip>();
            tip->Init(entry, -1, isNeedUnload, Unowned([queue] { queue->RemoveQueueLoad(); }), false, false);
            // As first sibling the glow is drawn behind the coin.
            if (glowUnderCoins && entry.itemId == ItemId::GoldCoin && tip->eff) tip->eff->SetAsFirstSibling();
        };
        ResU::Instantiate(cellPath, node, {this, arrived});
    }
    queue->SetQueueEnd({this, [this, routine, wrap] {
                            node->SetLocalScale(m_scale);
                            if (routine == Routine_::A) StartRoutine(RunA(wrap));
                            // The last argument is the wait after the glow comes on: with the 0.15
                            // seconds inside RunB, a cell starts about every 0.33 seconds here and
                            // every 0.25 for the box pattern.
                            if (routine == Routine_::B) StartRoutine(RunB(wrap, false, 11.f / 60));
                            if (routine == Routine_::C) StartRoutine(RunB(wrap, true, 0.1f));
                        }});
}

// Measures through the parent, because this node itself is at scale zero when Show calls it.
// Without a camera, a parent or places, the pattern stays where it is.
void PopRewards::CheckPosListOutOfScreen() {
    const Ref<Camera> camera = UIMgr::Instance() ? UIMgr::Instance()->uiCamera : nullptr;
    const Ref<Node> parent = node->Parent();
    if (!camera || !parent || posList.empty()) return;
    const float half = OneRewardTip::GetSafeWidth() * m_scale * 0.5f;
    std::vector<float> lefts, rights;
    for (const Vec3& at : posList) {
        const Vec3 own = node->LocalPosition();
        lefts.push_back(camera->WorldToScreenPoint(parent->TransformPoint(at + own - Vec3(half, 0, 0))).x);
        rights.push_back(camera->WorldToScreenPoint(parent->TransformPoint(at + own + Vec3(half, 0, 0))).x);
    }
    // The overflow is in screen pixels; the pattern moves by as many of its own units, which are as many pixels only
    // where the layout meets the screen one to one (a small phone has fewer, a tablet more).
    const ScreenView view = camera->View();
    const float d = Overflow(lefts, rights, view.pixels.x + view.pixels.width);
    if (d == 0) return;
    const Vec3 own = node->LocalPosition();
    // Two points one unit apart give the pixels per unit. At 1.5 pixels per unit an overflow of
    // -30 becomes -20 units, and subtracting it moves all places 20 units right with their spacing
    // kept.
    const float pixelsPerUnit = camera->WorldToScreenPoint(parent->TransformPoint(own + Vec3(1, 0, 0))).x -
                                camera->WorldToScreenPoint(parent->TransformPoint(own)).x;
    const float units = pixelsPerUnit > 0 ? d / pixelsPerUnit : d;
    for (Vec3& at : posList) at.x -= units;
}

// Adds the fade to the caller's sequence at the given second. In a cell with an avatar, skeletons
// may take another time than graphics, so each gets its own tween; other drawables are skipped.
void PopRewards::Fade(Ref<Node> cell, Tween sequence, float at, float skeletonTime, float otherTime, bool reuseGroup) {
    if (cell->Find(kBorderChild)) {
        for (const Ref<Drawable>& drawn : cell->GetComponentsInChildren<Drawable>()) {
            const bool isSkeleton = bool(drawn.As<Skeleton>());
            if (!isSkeleton && !drawn.As<Graphic>()) continue;
            sequence.Insert(at, Tween::Fade(drawn, 0, isSkeleton ? skeletonTime : otherTime));
        }
        return;
    }
    Ref<CanvasGroup> group = reuseGroup ? cell->GetComponent<CanvasGroup>() : Ref<CanvasGroup>();
    if (!group) group = cell->GetOrAddComponent<CanvasGroup>();
    group->SetAlpha(1);
    sequence.Insert(at, Tween::Fade(group, 0, otherTime));
}

Routine PopRewards::RunA(int wrap) {
    const int count = int(rewardList.size());
    for (int i = 0; i < count; ++i) {
        const Ref<Node> cell = rewardList[i];
        if (!cell || posList.empty()) continue;
        // Five cells with a wrap of 3 take places 0, 1, 2, 0, 1. The second modulo keeps the index
        // valid when there are fewer places than the wrap.
        const Vec3 at = posList.at((count <= wrap ? i : i % wrap) % int(posList.size()));
        cell->SetLocalPosition(at);
        Tween sequence = Tween::Sequence()
                             .Append(Tween::LocalMoveY(cell, at.y + 240, 0.8f).SetEase(Ease::InQuad))
                             .Join(Tween::Scale(cell, 1.2f, 0.25f))
                             .SetTarget(cell);
        // The fade starts at 0.5 seconds and ends with the rise at 0.8. The next cell starts after
        // 0.4, so two cells overlap on the screen.
        Fade(cell, sequence, 0.5f, 16.f / 60, 0.3f, wrap == 4);
        AudioMgr::PlaySound("MainScene/Collect");
        co_await Seconds(0.4f);
    }
}

Routine PopRewards::RunB(int wrap, bool notifyBars, float afterGlow) {
    const int count = int(rewardList.size());
    for (int i = 0; i < count; ++i) {
        const Ref<Node> cell = rewardList[i];
        if (!cell || posList.empty()) continue;
        const Ref<OneRewardTip> tip = cell->GetComponent<OneRewardTip>();
        // Only the box pop-ups ask for this: the bar of the reward's kind is told just before its
        // cell appears. The kind comes from the config that the cell's Init stored.
        if (notifyBars && tip && tip->rewardCfg) {
            const int id = tip->rewardCfg->itemId;
            if (id == ItemId::Life)
                ObserverMgr::notifyObserver("Life_ShowChange");
            else if (id == ItemId::GoldCoin)
                ObserverMgr::notifyObserver("Coin_ShowChange");
            else
                ObserverMgr::notifyObserver("Item_Change", id);
        }
        const Vec3 at = posList.at((count <= wrap ? i : i % wrap) % int(posList.size()));
        cell->SetLocalPosition(at);
        Tween sequence = Tween::Sequence()
                             .Append(Tween::Scale(cell, 1.2f, 0.4f).SetEase(scaleCurve))
                             .AppendInterval(1.f / 60)
                             .Append(Tween::LocalMoveY(cell, at.y + 220, 0.8f).SetEase(Ease::InQuad))
                             .SetTarget(cell);
        // Growing, a short hold and the rise last about 1.22 seconds together; the fade runs from
        // 0.92 to 1.18, so the cell is invisible before it stops.
        Fade(cell, sequence, 55.f / 60, 16.f / 60, 16.f / 60, false);
        co_await Seconds(0.1f);
        AudioMgr::PlaySound("MainScene/Collect");
        co_await Seconds(0.05f);
        if (tip && tip->eff) tip->eff->SetActive(true);
        co_await Seconds(afterGlow);
    }
}

void PopRewards::OnDestroy() {
    // Emptying the path as it is handed over keeps it from being unloaded twice.
    if (isNeedUnload && !rewardTipPath.empty()) ResU::UnloadAsset(std::exchange(rewardTipPath, {}));
}
