// The order bar on screen: each customer's foods, ticked as the board holds them, ready orders first and their
// serve buttons breathing; serving flies the foods to the customer and the smiles to the stage after the rules have
// paid and saved everything.
#include "engine/animation/Skeleton.h"
#include "engine/render/Image.h"
#include "engine/ui/LayoutGroups.h"
#include "game/config/MergeTables.h"
#include "game/core/DeviceU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/Merge6Data.h"
#include "game/events/merge/MergeCellMotion.h"
#include "game/events/merge/gen6/Merge6GuideAlert.h"
#include "game/events/merge/gen6/Merge6Stage.h"
#include "game/events/merge/gen6/Merge6Tiles.h"
#include "game/events/merge/gen6/Merge6View.h"
#include "game/events/merge/gen6/Merge6Windows.h"
#include "game/home/bars/ResourceBars.h"
#include "game/launch/GameMgr.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/ui/text/TextLabelEx.h"

#include <algorithm>

FIELDS(Merge6Order, REQUIRED(_plateRoot), OPTIONAL(_characterSkeleton), REQUIRED(_characterImage),
       OPTIONAL(_foodItemsLayoutGroup), REQUIRED(_foodItemSlots), REQUIRED(_foodChecks), REQUIRED(_smileCountText),
       REQUIRED(_coinCountText), REQUIRED(_serveBtn), REQUIRED(_refreshBtn), REQUIRED(_readyGlow),
       HANDLER(OnClickServe), HANDLER(OnClickRefresh), HANDLER(OnClickFood1), HANDLER(OnClickFood2),
       HANDLER(OnClickFood3));

namespace {

constexpr float kFoodFlight = 0.4f;
constexpr float kSmileFlight = 0.5f;
constexpr float kBreath = 0.45f;
constexpr float kBreathScale = 1.08f;
constexpr float kBreathShade = 0.86f;
constexpr float kTwoNeedsSpacing = 25;
constexpr float kOtherNeedsSpacing = 5;
// The served customer's exit starts this long after the serve.
constexpr float kCustomerLeaves = 13.0f / 12;

}

// --- One order. ---

void Merge6Order::Show(Merge6View& board, int at, const std::vector<int>& wanted, const std::vector<bool>& satisfied,
                       MergeOrder::OrderRewards rewards, int character, bool canRefresh) {
    owner = Ref<Merge6View>(&board);
    slot = at;
    needs = wanted;
    ResU::LoadSpriteFromAtlas(_characterImage, board.AtlasName(),
                              Format("customer{0}", character % MergeOrder::kCharacterCount + 1));
    // Two foods stand apart on the plate; one or three close together.
    if (const Ref<RowLayout> row = _foodItemsLayoutGroup ? _foodItemsLayoutGroup->GetComponent<RowLayout>() : nullptr)
        row->SetSpacing(needs.size() == 2 ? kTwoNeedsSpacing : kOtherNeedsSpacing);
    for (size_t i = 0; i < _foodItemSlots.size(); ++i) {
        const bool used = i < needs.size();
        _foodItemSlots[i]->node->SetActive(used);
        _foodChecks[i]->SetActive(used && i < satisfied.size() && satisfied[i]);
        if (!used) continue;
        if (const Merge6ItemVo* row = Merge6ItemCFG::getVo(needs[i]))
            ResU::LoadSpriteFromAtlas(_foodItemSlots[i], board.AtlasName(), row->Icon);
    }
    // Each amount shows only when the order pays it.
    _smileCountText->SetTextStr(Format("+{0}", rewards.smile));
    _smileCountText->node->Parent()->SetActive(rewards.smile > 0);
    _coinCountText->SetTextStr(Format("+{0}", rewards.coin));
    _coinCountText->node->Parent()->SetActive(rewards.coin > 0);
    const bool ready = MergeOrder::AllNeedsSatisfied(satisfied);
    _serveBtn->SetActive(ready);
    _refreshBtn->SetActive(canRefresh && !ready);
    _readyGlow->SetActive(ready);
    // A new customer enters, already celebrating when the board holds the order.
    const bool entering = character != shownCharacter || needs != shownNeeds;
    shownCharacter = character;
    shownNeeds = needs;
    if (entering) {
        _wasAllNeedsSatisfied = ready;
        PlayCharacterAppear(ready);
    }
    // A ready order celebrates once, then its serve button breathes until it is served.
    if (ready && (!_wasAllNeedsSatisfied || entering)) {
        if (DeviceU::IsHighDevice()) AudioMgr::PlaySound("MainScene/Order_merge_complete");
        StartBreath();
        if (!entering) {
            MergeCellMotion::Play(_plateRoot, "add");
            PlayOrderCompleteAnim();
        }
    }
    if (!ready) {
        StopBreath();
        if (_wasAllNeedsSatisfied && !entering) PlayCharacterIdle();
    }
    _wasAllNeedsSatisfied = ready;
}

// The serve button swells to 1.08 and darkens a little, back and forth, while the order waits to be served.
void Merge6Order::StartBreath() {
    StopBreath();
    Tween::Scale(_serveBtn, Vec3(kBreathScale), kBreath)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo)
        .SetTarget(_serveBtn);
    const Ref<Image> face = _serveBtn->GetComponentInChildren<Image>(true);
    if (!face) return;
    if (!breathColor) breathColor = face->GetColor();
    Color dim = *breathColor;
    dim.r *= kBreathShade;
    dim.g *= kBreathShade;
    dim.b *= kBreathShade;
    Tween::Tint(face, dim, kBreath).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo).SetTarget(face);
}

void Merge6Order::StopBreath() {
    Tween::KillAll(_serveBtn);
    _serveBtn->SetLocalScale(Vec3(1));
    const Ref<Image> face = _serveBtn->GetComponentInChildren<Image>(true);
    if (!face || !breathColor) return;
    Tween::KillAll(face);
    face->SetColor(*breathColor);
}

void Merge6Order::OnClickServe() {
    if (owner) owner->OnClickServeBtn(slot);
}

void Merge6Order::OnClickFood(int index) {
    if (!owner || index >= int(needs.size())) return;
    // The first guide takes a food's tap only at its step that asks for it.
    if (GameMgr::isMerge6Guide && !owner->GuideAllowsFoodTap()) return;
    owner->OnOrderFoodTapped();
    Merge6MergePathAlert::Open(needs[size_t(index)]);
}

void Merge6Order::OnClickRefresh() {
    if (owner) owner->OnOrderRefresh(slot);
}

Ref<Node> Merge6Order::NeedNode(int index) const {
    if (index < 0 || index >= MaxNeedItemSlotCount) return _plateRoot;
    return _foodItemSlots[size_t(index)]->node;
}

// --- The bar. ---

// The board's orders as they stand: ready ones first, each ticked against the whole board, and the tiles under the
// foods a ready order would take lit.
void Merge6View::RefreshOrders() {
    if (!board || IsDestroyed()) return;
    board->RefreshOrders(GameMgr::isMerge6Guide, random);
    const MergeOrder::OrderBar& bar = board->Bar();
    std::vector<MergeOrder::OrderSortEntry> entries;
    for (int slot = 0; slot < bar.Count(); ++slot) {
        if (!board->SlotShown(slot)) continue;
        const std::vector<int> needs = bar.Needs(slot);
        const std::vector<bool> flags = board->Satisfaction(slot);
        entries.push_back({.slot = slot,
                           .flags = flags,
                           .smileReward = bar.Rewards(slot).smile,
                           .uncheckedLevelSum = MergeOrder::UncheckedLevelSum(needs, flags),
                           .displayIndex = int(entries.size())});
    }
    const std::vector<int> order = MergeOrder::SortOrderBar(entries);
    RefreshMergeIconOrderHints(order);
    for (size_t place = 0; place < orderSlots.size(); ++place) {
        const Ref<Merge6Order>& view = orderSlots[place];
        if (place >= order.size()) {
            view->node->SetActive(false);
            continue;
        }
        const int slot = order[place];
        const ::Merge6OrderData* record = bar.Record(slot);
        view->node->SetActive(true);
        view->Show(*this, slot, bar.Needs(slot), board->Satisfaction(slot), bar.Rewards(slot),
                   record ? record->CharacterId : 0, record && record->CanRefresh);
    }
}

void Merge6View::RefreshMergeIconOrderHints(const std::vector<int>& shownSlots) {
    const MergeOrder::OrderBar& bar = board->Bar();
    for (int grid = 0; grid < int(mergeItems.size()) && grid < int(gridBgCells.size()); ++grid) {
        const MergeCore::Cell& cell = Board().At(grid);
        const bool usable = !cell.token.IsEmpty() && cell.cover == 0 && !Board().InBubble(grid);
        bool lit = false;
        for (const int slot : shownSlots) {
            if (!usable || !board->Ready(slot)) continue;
            const std::vector<int> needs = bar.Needs(slot);
            lit = lit || std::ranges::find(needs, cell.token.id) != needs.end();
        }
        gridBgCells[size_t(grid)]->SetSubmitHighlighted(lit);
        if (const Ref<Merge6Icon> piece = CellAt(grid)->mergeIcon; piece && piece->_orderCheck)
            piece->_orderCheck->SetActive(usable && board->CellShowsOrderCheck(grid));
    }
}

void Merge6View::OnOrderRefresh(int slot) {
    if (!IsPlayable()) return;
    switch (board->OnOrderRefreshClicked(slot, GameMgr::isMerge6Guide, random)) {
    case MergeOrder::OrderBoard::RefreshPress::Ignored: return;
    case MergeOrder::OrderBoard::RefreshPress::OpenPayWindow: return OpenRefreshOrderWindow(slot);
    case MergeOrder::OrderBoard::RefreshPress::Refreshed:
    case MergeOrder::OrderBoard::RefreshPress::FreeFailed: break;
    }
    RefreshOrders();
}

// Serving: the rules take the foods, pay and save before anything moves; the flights only show it.
void Merge6View::OnClickServeBtn(int slot) {
    if (!IsPlayable()) return;
    std::vector<Vec3> from;
    const std::vector<int> cells =
        board->TryCollectBoardCellsForServeOrder(board->Bar().Needs(slot)).value_or(std::vector<int>{});
    for (const int grid : cells) from.push_back(CellAt(grid)->node->Position());
    MergeOrder::OrderBoard::Served served = board->OnClickServeBtn(slot, random);
    if (served.result != MergeOrder::OrderBoard::Serve::Served) return;
    // The last stage's box opens over home with the board closed behind it; the board is held meanwhile.
    if (served.lastStageCompleted) {
        isClaimingLastStageReward = true;
        mask->SetActive(true);
    }
    // The pass guide waits for this serve's presentation; not while the last stage's box takes over.
    if (!served.lastStageCompleted) {
        pendingPassGuidePrevOrderTimes = served.previousOrderTimes;
        serveCharacterAnimEndedForPassGuide = false;
    }
    AudioMgr::PlaySound("MainScene/Order_merge_complete_click");
    if (GuideAt(3)) GuideView->FinishThirdGuide();
    SetSide(false, 0);
    StartRoutine(PlayServe(slot, std::move(served), std::move(from)));
}

Routine Merge6View::PlayServe(int slot, MergeOrder::OrderBoard::Served served, std::vector<Vec3> from) {
    isPlayingAnim = true;
    stageShow->BeginSmileProgressAnim(served.preStage, served.preProgress);
    Ref<Merge6Order> customer;
    for (const Ref<Merge6Order>& order : orderSlots)
        if (order->node->ActiveSelf() && order->Slot() == slot) customer = order;
    // The foods leave their cells for the customer's plate.
    std::vector<Ref<Node>> flying;
    for (size_t i = 0; i < served.consumed.size(); ++i) {
        const int grid = served.consumed[i];
        const Merge6ItemVo* row = Merge6ItemCFG::getVo(served.needIds.at(i));
        const Ref<Node> food = Node::Create("ServedFood");
        food->SetParent(flyRoot, false);
        food->SetPosition(i < from.size() ? from[i] : CellAt(grid)->node->Position());
        const Ref<Image> image = food->AddComponent<Image>();
        food->SetSize(Vec2(140));
        if (row) ResU::LoadSpriteFromAtlas(image, AtlasName(), row->Icon);
        const Ref<Node> to = customer ? customer->NeedNode(int(i)) : stageIcon;
        Tween::Move(food, to->Position(), kFoodFlight).SetEase(Ease::InQuad).SetId("Merge6Fly");
        Tween::Scale(food, Vec3(0.6f), kFoodFlight).SetId("Merge6Fly");
        flying.push_back(food);
    }
    for (const int grid : served.consumed) Redraw(grid);
    for (const MergeCore::Release& release : served.released) {
        Redraw(release.cell);
        CreateReward(release.cell, CellAt(release.holder)->node->Position(), MergeOrder::kSpawnJumpHeight);
    }
    for (const int grid : served.generatorCells) {
        Redraw(grid);
        CreateReward(grid, stageIcon->Position(), MergeOrder::kSpawnJumpHeight);
    }
    co_await Seconds(kFoodFlight);
    for (const Ref<Node>& food : flying)
        if (food) Destroy(food);
    // The smiles fly to the stage, the coins to their bar.
    AudioMgr::PlaySound("MainScene/Order_merge_smile_fly");
    if (customer) MergeCellMotion::Play(customer->_plateRoot, "add");
    const Ref<Node> smile = Node::Create("ServedSmile");
    smile->SetParent(flyRoot, false);
    smile->SetPosition(customer ? customer->_smileCountText->node->Position() : stageIcon->Position());
    const Ref<Image> smileImage = smile->AddComponent<Image>();
    smile->SetSize(Vec2(90));
    ResU::LoadSpriteFromAtlas(smileImage, AtlasName(), "smile");
    Tween::Move(smile, stageIcon->Position(), kSmileFlight).SetEase(Ease::InQuad).SetId("Merge6Fly");
    co_await Seconds(kSmileFlight);
    if (smile) Destroy(smile);
    MergeCellMotion::Play(stageIcon, "add");
    stageShow->OnSmileFlyArrived(0, 1, served.rewards.smile);
    coinBar->Refresh_Real();
    RefreshPassEntryFromData();
    // The served customer leaves before the next one comes in.
    if (customer) {
        co_await Seconds(std::max(0.0f, kCustomerLeaves - kFoodFlight - kSmileFlight));
        if (customer) co_await Seconds(customer->PlayCharacterDisappearAnim());
    }
    isPlayingAnim = false;
    AfterBoardChange(true);
    OnServeOrderCharacterAnimEndedForPassGuide();
    // The guide goes on to the next order's food.
    if (GameMgr::isMerge6Guide && GuideView) GuideView->ShowFourthGuide(FirstOrderNode());
}

Ref<Node> Merge6View::FirstOrderNode() const {
    for (const Ref<Merge6Order>& order : orderSlots)
        if (order->node->ActiveSelf()) return order->node;
    return orderSlots.empty() ? nullptr : orderSlots.front()->node;
}
