#include "game/events/merge/gen1/MergeView.h"

#include "engine/core/OrderedMap.h"
#include "engine/tween/Tween.h"
#include "game/events/merge/core/MergeBoard.h"

#include <algorithm>

namespace {

constexpr float kNudge = 24; // design pixels an idle hint leans

int Draw(MergeCore::RandomSource& random, size_t count) { return random.Range(0, int(count)); }

}

// --- The idle hint: the top item first, else two equal items nudge towards each other, else a coin or gift at the
// top of its chain to collect, else two smaller coins or gifts. ---

// Only what a finger can act on is hinted: the items on free cells. An item under one layer of snow can still be
// the other half of a main item's pair, since the merge onto it clears the snow.
MergeBoxBoard::IdleHint MergeBoxBoard::ChooseIdleHint(const MergeCore::Board& board, const BoxBoardKind& kind,
                                                      MergeCore::RandomSource& random) {
    const int top = kind.maxLevel;
    const int coinTop = kind.coinBase + 4;
    const int giftTop = kind.giftBase + 5;
    OrderedMap<int, std::vector<int>> free, thin;
    for (int grid = 0; grid < board.Size(); ++grid) {
        const MergeCore::Cell& cell = board.At(grid);
        if (cell.token.IsEmpty() || board.InBubble(grid) || cell.cover >= 2) continue;
        if (cell.token.id == top) return {.point = grid};
        (cell.cover == 0 ? free : thin)[cell.token.id].push_back(grid);
    }
    const auto thinOf = [&thin](int id) {
        const std::vector<int>* cells = thin.Find(id);
        return cells ? *cells : std::vector<int>{};
    };
    std::vector<int> pairs, taps, small;
    for (const auto& [id, cells] : free) {
        if (id < top && cells.size() + thinOf(id).size() >= 2)
            pairs.push_back(id);
        else if (id == coinTop || id == giftTop)
            taps.push_back(id);
        else if (id > kind.coinBase && id < giftTop && cells.size() >= 2)
            small.push_back(id);
    }
    const bool main = !pairs.empty();
    if (!main && !taps.empty()) {
        const std::vector<int>& cells = *free.Find(taps.at(size_t(Draw(random, taps.size()))));
        return {.point = cells.at(size_t(Draw(random, cells.size())))};
    }
    const std::vector<int>& ids = main ? pairs : small;
    if (ids.empty()) return {};
    const int id = ids.at(size_t(Draw(random, ids.size())));
    std::vector<int> rest = *free.Find(id);
    const size_t first = size_t(Draw(random, rest.size()));
    const int a = rest[first];
    rest.erase(rest.begin() + std::ptrdiff_t(first));
    if (main) std::ranges::copy(thinOf(id), std::back_inserter(rest));
    return {.a = a, .b = rest.at(size_t(Draw(random, rest.size())))};
}

void MergeBoxBoard::CreateGuide() {
    const IdleHint hint = ChooseIdleHint(*board, *kind, random);
    if (hint.point >= 0) return PointAt(hint.point);
    if (hint.a < 0) return;
    hand->SetActive(false);
    Nudge(hint.a, CellAt(hint.b)->node->Position());
    Nudge(hint.b, CellAt(hint.a)->node->Position());
}

void MergeBoxBoard::PointAt(int grid) {
    hand->SetActive(true);
    hand->SetPosition(CellAt(grid)->node->Position());
    Tween::KillAll(hand);
    Tween::Scale(hand, 0.85f, 0.4f).SetLoops(4, LoopType::Yoyo).OnComplete({hand, [hand = hand] {
                                                                                hand->SetLocalScale(Vec3(1));
                                                                                hand->SetActive(false);
                                                                            }});
}

// The item leans towards the other one, wobbles, comes back, and after a breath does it once more.
void MergeBoxBoard::Nudge(int grid, Vec3 towards) {
    const Ref<MergeIcon> visual = CellAt(grid)->mergeIcon;
    if (!visual || !visual->node->ActiveSelf()) return;
    // A lean of a fifth of a step, in the item's own space.
    const Vec3 target = visual->node->Parent()->InverseTransformPoint(towards);
    const float length = glm::length(Vec2(target));
    const Vec3 q = length < 0.00001f ? Vec3(0) : Vec3(Vec2(target) / length * kNudge, 0);
    const Ref<Node> moving = visual->node;
    Tween::KillAll(moving);
    const Tween sequence = Tween::Sequence();
    for (int round = 0; round < 2; ++round) {
        if (round > 0) sequence.AppendInterval(0.1f);
        sequence.Append(Tween::LocalMove(moving, q, 0.2f))
            .Join(Tween::Scale(moving, 1.1f, 0.2f))
            .Append(Tween::LocalMove(moving, q / 2.f, 0.2f).SetLoops(2, LoopType::Yoyo))
            .Join(Tween::Scale(moving, 1.05f, 0.2f).SetLoops(2, LoopType::Yoyo))
            .Append(Tween::LocalMove(moving, Vec3(0), 0.2f))
            .Join(Tween::Scale(moving, 1, 0.2f));
    }
    sequence
        .AppendCallback({moving,
                         [moving] {
                             moving->SetLocalPosition(Vec3(0));
                             moving->SetLocalScale(Vec3(1));
                         }})
        .SetTarget(moving);
}
