// The order bar on screen: each customer's foods, ticked as the board holds them, ready orders first and their
// serve buttons breathing; serving flies the foods to the customer and the smiles to the stage after the rules have
// paid and saved everything.
#include "engine/animation/Skeleton.h"
#include "engine/core/Time.h"
#include "engine/render/Image.h"
#include "engine/ui/LayoutGroups.h"
#include "game/config/MergeTables.h"
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"
#include "game/core/NumberU.h"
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
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/rewards/flight/FlyAnimU.h"
#include "game/ui/text/TextLabelEx.h"

#include <algorithm>
#include <memory>

FIELDS(Merge6Order, REQUIRED(_plateRoot), REQUIRED(_characterSkeleton), REQUIRED(_characterSkeletonDataAssets),
       OPTIONAL(_foodItemsLayoutGroup), REQUIRED(_foodItemSlots), REQUIRED(_foodChecks), REQUIRED(_smileCountText),
       REQUIRED(_coinCountText), REQUIRED(_serveBtn), REQUIRED(_refreshBtn), REQUIRED(_readyGlow),
       HANDLER(OnClickServe), HANDLER(OnClickRefresh), HANDLER(OnClickFood1), HANDLER(OnClickFood2),
       HANDLER(OnClickFood3));

namespace {

// A served food pops to 1.5 and settles to 1.1, a fifth of a second each, then arcs 0.6 s (0.4 s at least).
constexpr float kFoodPop = 1.5f;
constexpr float kFoodPopSettle = 1.1f;
constexpr float kFoodPopTime = 0.2f;
constexpr float kFoodFlight = 0.6f;
constexpr float kFoodFlightMin = 0.4f;
constexpr float kFoodFlightLongest = 3; // however the flights end, the serve goes on after this
constexpr float kServedFoodSize = 140;
constexpr float kServedShadowAlpha = 0.25f;
constexpr float kSmilesAfterFoods = 1.0f / 3;
constexpr int kMostSmileFlights = 5;
constexpr int kCoinFlights = 5;
constexpr float kBreath = 0.45f;
constexpr float kBreathScale = 1.08f;
constexpr float kBreathShade = 0.86f;
constexpr float kTwoNeedsSpacing = 25;
constexpr float kOtherNeedsSpacing = 5;
constexpr float kRefreshBesideServeX = 80;
// The served customer's exit starts this long after the serve.
constexpr float kCustomerLeaves = 13.0f / 12;
// The ready order's light fades in over this, and out this long from 0.75 s after the served foods have landed.
constexpr float kGlowFade = 0.3f;
constexpr float kGlowGoesAfterFoods = 0.75f;

}

// --- One order. ---

void Merge6Order::Show(Merge6View& board, int at, const std::vector<int>& wanted, const std::vector<bool>& satisfied,
                       MergeOrder::OrderRewards rewards, int character, bool canRefresh) {
    owner = Ref<Merge6View>(&board);
    slot = at;
    needs = wanted;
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
    _smileCountText->SetTextStr(NumberU::FormatCounts("+{0}", rewards.smile));
    _smileCountText->node->Parent()->SetActive(rewards.smile > 0);
    _coinCountText->SetTextStr(NumberU::FormatCounts("+{0}", rewards.coin));
    _coinCountText->node->Parent()->SetActive(rewards.coin > 0);
    const bool ready = MergeOrder::AllNeedsSatisfied(satisfied);
    _serveBtn->SetActive(ready);
    // A refreshable order keeps its refresh button while it is ready, beside the serve button; alone, it stands
    // under the middle of the plate.
    _refreshBtn->SetActive(canRefresh);
    Vec3 refreshAt = _refreshBtn->LocalPosition();
    refreshAt.x = ready ? kRefreshBesideServeX : 0;
    _refreshBtn->SetLocalPosition(refreshAt);
    // A new customer enters, already celebrating when the board holds the order.
    const bool entering = character != shownCharacter || needs != shownNeeds;
    shownNeeds = needs;
    if (character != shownCharacter) ApplyCharacter(character);
    shownCharacter = character;
    if (entering) {
        _wasAllNeedsSatisfied = ready;
        PlayCharacterAppear(ready);
    }
    // A ready order celebrates once, then its serve button breathes until it is served.
    if (ready && (!_wasAllNeedsSatisfied || entering)) {
        if (DeviceU::IsHighDevice()) AudioMgr::PlaySound("MainScene/Order_merge_complete");
        ShowReadyGlow();
        StartBreath();
        if (!entering) {
            MergeCellMotion::Play(_plateRoot, "add");
            PlayOrderCompleteAnim();
        }
    }
    if (!ready) {
        HideReadyGlow();
        StopBreath();
        if (_wasAllNeedsSatisfied && !entering) PlayCharacterIdle();
    }
    _wasAllNeedsSatisfied = ready;
}

// The light turning behind a ready order, on a device strong enough for it: it fades in as the order becomes ready.
void Merge6Order::ShowReadyGlow() {
    if (!DeviceU::IsHighDevice()) return;
    const Ref<Image> glow = _readyGlow->GetComponent<Image>();
    if (!glow) return _readyGlow->SetActive(true);
    if (!glowAlpha) glowAlpha = glow->GetColor().a;
    Tween::KillAll(glow);
    Color faded = glow->GetColor();
    faded.a = 0;
    glow->SetColor(faded);
    _readyGlow->SetActive(true);
    Tween::Fade(glow, *glowAlpha, kGlowFade).SetTarget(glow);
}

void Merge6Order::HideReadyGlow() {
    if (!DeviceU::IsHighDevice()) return;
    if (const Ref<Image> glow = _readyGlow->GetComponent<Image>()) Tween::KillAll(glow);
    _readyGlow->SetActive(false);
}

void Merge6Order::PlayRotateFxDisappear() {
    const Ref<Image> glow = _readyGlow->GetComponent<Image>();
    if (!glow || !_readyGlow->ActiveSelf()) return;
    Tween::KillAll(glow);
    Tween::Fade(glow, 0, kGlowFade).SetTarget(glow);
}

// The order's customer takes the figure of its id, at that figure's own place.
void Merge6Order::ApplyCharacter(int character) {
    const size_t id = size_t(std::clamp(character, 0, MergeOrder::kCharacterCount - 1));
    _characterSkeleton->CopyFigure(*_characterSkeletonDataAssets[id]);
    _characterSkeleton->node->SetLocalPosition(Vec3(_characterXPos[id], _characterYPos[id], 0));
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

void Merge6Order::HideServeButton() {
    StopBreath();
    _serveBtn->SetActive(false);
    _wasAllNeedsSatisfied = false;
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

Ref<Node> Merge6Order::GetFoodItem(int itemId) const {
    for (size_t i = 0; i < needs.size() && i < _foodItemSlots.size(); ++i)
        if (needs[i] == itemId) return _foodItemSlots[i]->node;
    return node;
}

// --- The bar. ---

// The board's orders as they stand, each ticked against the whole board, and the tiles under the foods a ready
// order needs lit. The bar sorts ready orders first when some order's ticks change: each order keeps its place on
// the bar otherwise, and an order that moves takes its customer with it.
void Merge6View::RefreshOrders() {
    if (!board || IsDestroyed()) return;
    board->RefreshOrders(GameMgr::isMerge6Guide, random);
    const MergeOrder::OrderBar& bar = board->Bar();
    const int count = std::min(bar.Count(), int(orderSlots.size()));
    // A rescue order comes in at the bar's end; when one has left, the others stand in their own order again.
    if (int(barDisplay.size()) > count) barDisplay.clear();
    for (int slot = int(barDisplay.size()); slot < count; ++slot) barDisplay.push_back(slot);
    std::vector<std::vector<bool>> flags;
    for (int slot = 0; slot < count; ++slot) flags.push_back(board->Satisfaction(slot));
    if (flags != barSortFlags) {
        // The first guide keeps its bar as it is.
        if (count >= 2 && !GameMgr::isMerge6Guide) {
            std::vector<MergeOrder::OrderSortEntry> entries;
            for (size_t place = 0; place < barDisplay.size(); ++place) {
                const int slot = barDisplay[place];
                entries.push_back(
                    {.slot = slot,
                     .flags = flags[size_t(slot)],
                     .smileReward = bar.Rewards(slot).smile,
                     .uncheckedLevelSum = MergeOrder::UncheckedLevelSum(bar.Needs(slot), flags[size_t(slot)]),
                     .displayIndex = int(place)});
            }
            barDisplay = MergeOrder::SortOrderBar(entries);
        }
        barSortFlags = flags;
    }
    RefreshMergeIconOrderHints(OrdersLeftToRight());
    for (int slot = 0; slot < int(orderSlots.size()); ++slot) {
        const Ref<Merge6Order>& view = orderSlots[size_t(slot)];
        // The served place shows its order until the customer has left; its next order comes in after that.
        if (slot == servingSlot) continue;
        if (slot >= count || !board->SlotShown(slot)) {
            view->node->SetActive(false);
            continue;
        }
        const ::Merge6OrderData* record = bar.Record(slot);
        view->node->SetActive(true);
        view->Show(*this, slot, bar.Needs(slot), flags[size_t(slot)], bar.Rewards(slot),
                   record ? record->CharacterId : 0, record && record->CanRefresh);
    }
    // Each order at its place on the bar, the places without one after them.
    int place = 0;
    for (const int slot : barDisplay) orderSlots[size_t(slot)]->node->SetSiblingIndex(place++);
    for (size_t slot = size_t(count); slot < orderSlots.size(); ++slot)
        orderSlots[slot]->node->SetSiblingIndex(place++);
}

std::vector<int> Merge6View::OrdersLeftToRight() const {
    std::vector<int> slots;
    for (const int slot : barDisplay)
        if (board && board->SlotShown(slot)) slots.push_back(slot);
    return slots;
}

void Merge6View::RefreshMergeIconOrderHints(const std::vector<int>& shownSlots, bool tilesOnly) {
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
        // Only the tiles: the marks of the items that stay are left as they are.
        if (tilesOnly && usable) continue;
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
    // The tiles under the served foods go out at once; the orders are looked at again once the serve has played.
    RefreshMergeIconOrderHints(OrdersLeftToRight(), true);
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
    servingSlot = slot;
    stageShow->BeginSmileProgressAnim(served.preStage, served.preProgress);
    Ref<Merge6Order> customer;
    for (const Ref<Merge6Order>& order : orderSlots)
        if (order->node->ActiveSelf() && order->Slot() == slot) customer = order;
    // The board, its bars and its buttons wait under the mask while the serve plays; the served slot's button goes.
    mask->SetActive(true);
    if (customer) customer->HideServeButton();
    // The foods pop on their cells, then arc with their shadows onto the customer's plate; each landing bounces the
    // food it fills.
    const auto landed = std::make_shared<size_t>(0);
    struct Food {
        Ref<Node> flight, shadow, icon; // the icon is what swells
    };
    std::vector<Food> foods;
    for (size_t i = 0; i < served.consumed.size(); ++i) {
        const int grid = served.consumed[i];
        const Merge6ItemVo* row = Merge6ItemCFG::getVo(served.needIds.at(i));
        const Ref<Node> food = Node::Create("ServedFood");
        food->SetParent(flyRoot, false);
        food->SetPosition(i < from.size() ? from[i] : CellAt(grid)->node->Position());
        const Ref<Node> shadow = Node::Create("ShadowIcon");
        shadow->SetParent(food, false);
        const Ref<Node> icon = Node::Create("IconRoot");
        icon->SetParent(food, false);
        for (const Ref<Node>& part : {shadow, icon}) {
            const Ref<Image> image = part->AddComponent<Image>();
            part->SetSize(Vec2(kServedFoodSize));
            if (row) ResU::LoadSpriteFromAtlas(image, AtlasName(), row->Icon);
        }
        shadow->GetComponent<Image>()->SetColor(Color(0, 0, 0, kServedShadowAlpha));
        Tween::Sequence()
            .Append(Tween::Scale(icon, kFoodPop, kFoodPopTime))
            .Append(Tween::Scale(icon, kFoodPopSettle, kFoodPopTime))
            .SetId("Merge6Fly");
        foods.push_back({food, shadow, icon});
    }
    for (const int grid : served.consumed) Redraw(grid);
    for (const MergeCore::Release& release : served.released) {
        Redraw(release.cell);
        CreateReward(release.cell, CellAt(release.holder)->node->Position(), MergeOrder::kSpawnJumpHeight);
    }
    // A generator the serve's stage brings is on the board already, but shows only as it flies in from the box.
    for (const int grid : served.generatorCells) generatorsToShow.push_back(grid);
    co_await Seconds(2 * kFoodPopTime);
    for (size_t i = 0; i < foods.size(); ++i) {
        const auto [food, shadow, icon] = foods[i];
        if (!food) {
            ++*landed;
            continue;
        }
        const Ref<Node> to = customer ? customer->GetFoodItem(served.needIds.at(i)) : stageIcon;
        FlyAnimU::PlayArcFlyWithShadow(food, shadow, icon, food->Position(), to->Position(), kFoodFlight,
                                       {.onComplete = {this,
                                                       [this, food, to, landed] {
                                                           ++*landed;
                                                           AudioMgr::PlaySound(
                                                               "MainScene/Mining_Merge_fly_Illustrated_Guide");
                                                           // A strong device flashes where each food lands.
                                                           if (food && DeviceU::IsHighDevice())
                                                               PlayPooled(createLightPool, food->Position(), 1);
                                                           if (to) MergeAnimU::PlayCommonScaleAnim(to);
                                                           if (food) Destroy(food);
                                                       }},
                                        .setId = "Merge6Fly",
                                        .minTime = kFoodFlightMin,
                                        .shadowOffset = Vec3(0)});
    }
    for (float waited = 0; *landed < foods.size() && waited < kFoodFlightLongest; waited += Time::Delta())
        co_await NextFrame();
    if (customer) MergeCellMotion::Play(customer->_plateRoot, "add");
    if (customer && DeviceU::IsHighDevice())
        DelayedCall(kGlowGoesAfterFoods, {customer, [customer] { customer->PlayRotateFxDisappear(); }});
    // The coins fly from the plate to the coin bar, which counts up by each one's share and shows the real count
    // when the last lands.
    const Ref<Node> plate = customer ? customer->_plateRoot : stageIcon;
    if (const int coins = served.rewards.coin; coins > 0)
        FlyAnimU::StartNormalGoldCoinBurstFromPool(Ref<Component>(this), coinPool, coins, plate->Position(),
                                                   coinBar->node, kCoinFlights,
                                                   {this,
                                                    [this] {
                                                        PlayPooled(createLightPool, coinBar->node->Position(), 1);
                                                        coinBar->Refresh_Real();
                                                    }},
                                                   {this, [this](int share) {
                                                        if (share < 0)
                                                            coinBar->Refresh_Real();
                                                        else if (coinBar->ShownCount() != PlayerData::GoldCoin())
                                                            coinBar->SetCoinTextStrWithAddCount(share);
                                                        MergeAnimU::PlayCommonScaleAnim(coinBar->node);
                                                    }});
    // A third of a second after the last food, up to five smiles rise from the plate to the stage, each adding its
    // share of the serve's smiles as it lands.
    co_await Seconds(kSmilesAfterFoods);
    const int total = served.rewards.smile;
    const int flights = std::min(total, kMostSmileFlights);
    if (flights > 0 && plate)
        FlyAnimU::PlayFlyBurstItems(plate, stageIcon, flights, smilePool,
                                    {.onEachItemArrived = {this, [this, flights, total](int k, Ref<Node> smile) {
                                                               stageShow->OnSmileFlyArrived(k, flights, total);
                                                               AudioMgr::PlaySound("MainScene/Order_merge_smile_fly");
                                                               if (k == flights - 1)
                                                                   PlayPooled(createLightPool, stageIcon->Position(),
                                                                              1);
                                                               MergeAnimU::PlayCommonScaleAnim(stageIcon);
                                                               if (smile) smilePool->ReturnObject(smile);
                                                           }}});
    RefreshPassEntryFromData();
    // The served customer leaves before the next one comes in.
    if (customer) {
        co_await Seconds(std::max(0.0f, kCustomerLeaves - kSmilesAfterFoods));
        if (customer) co_await Seconds(customer->PlayCharacterDisappearAnim());
    }
    // The last stage's box keeps the board held.
    if (!isClaimingLastStageReward) mask->SetActive(false);
    isPlayingAnim = false;
    servingSlot = -1;
    // The first guide's serve is over: the other orders come back to the bar, their customers entering again.
    if (GameMgr::isMerge6Guide && board) board->guideFocus = false;
    // The served place shows its next order with a new customer coming in.
    if (customer) customer->ComeAnew();
    AfterBoardChange(true);
    OnServeOrderCharacterAnimEndedForPassGuide();
    // The guide goes on to the next order's food.
    if (GameMgr::isMerge6Guide && GuideView) GuideView->ShowFourthGuide(FirstOrderNode());
}

Ref<Node> Merge6View::FirstOrderNode() const {
    const std::vector<int> shown = OrdersLeftToRight();
    if (!shown.empty()) return orderSlots[size_t(shown.front())]->node;
    return orderSlots.empty() ? nullptr : orderSlots.front()->node;
}
