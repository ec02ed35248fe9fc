// The order board's cells and what the finger does to them: the first tap selects an item and the second uses it
// (a generator makes a food, a coin is collected); a drag moves, swaps or merges; a tap on a cover bounces it. A
// piece travels with its item from cell to cell, count-down and all.
//
// What the later boards draw alike is their shared view (`MergeBoardView.h`). The order board keeps here what its
// rules have otherwise: a piece of its own (`Merge6Icon`, with its parts handed to the cell it comes to), covers
// whose look follows their break, paper or cobweb by the layer left, a sound as every item lands, the generators,
// coins collected in one save, and the first reward of a merge carrying the coin's guide.
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "game/config/MergeTables.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeU.h"
#include "game/core/nodes/ObjectPool.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/Merge6Data.h"
#include "game/events/merge/MergeCellMotion.h"
#include "game/events/merge/MergeU.h"
#include "game/events/merge/gen6/Merge6Crit.h"
#include "game/events/merge/gen6/Merge6GuideAlert.h"
#include "game/events/merge/gen6/Merge6Tiles.h"
#include "game/events/merge/gen6/Merge6View.h"
#include "game/events/merge/gen6/Merge6ViewGM.h"
#include "game/events/mission/MissionData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/ui/windows/UIMgr.h"

namespace {

constexpr float kCoverLookDelay = 0.5f;

bool Ended() {
    const ActivityInfo info = PlayerData::GetActivityData().GetActivityInfo(ActivityType::Merge6);
    return info.State == ActivityInfo::kClosed || info.EndTime < TimeU::Now();
}

}

// --- Drawing. ---

void Merge6View::Redraw(int grid) {
    const Ref<Merge6Item> cell = CellAt(grid);
    const MergeCore::Cell& state = Board().At(grid);
    cell->ChangeIcon(state.token.ToString());
    cell->SetState(state.cover);
    cell->RefreshCoverState();
    if (const Merge6ItemVo* row = cell->ItemVo(); row && cell->_icon)
        ResU::LoadSpriteFromAtlas(cell->_icon, AtlasName(), row->Icon);
    if (const Ref<Merge6Icon> piece = cell->mergeIcon) {
        piece->ClearSaveItems();
        for (const int id : state.stored) piece->AddSaveItem(id);
    }
}

bool Merge6View::TakeGeneratorToShow(int grid) {
    const auto found = std::ranges::find(generatorsToShow, grid);
    if (found == generatorsToShow.end()) return false;
    generatorsToShow.erase(found);
    return true;
}

void Merge6View::ShowGeneratorsLeft() {
    if (IsDestroyed() || !board) return;
    for (const int grid : std::exchange(generatorsToShow, {})) Redraw(grid);
}

void Merge6View::RedrawAll() {
    for (int grid = 0; grid < int(mergeItems.size()); ++grid) Redraw(grid);
    HadBubbleNum = Board().LiveBubbles();
}

void Merge6View::SaveItem(bool checkOrders) {
    if (!board) return;
    board->SaveItem();
    if (checkOrders) RefreshOrders();
}

void Merge6View::AfterBoardChange(bool checkOrders) {
    HadBubbleNum = Board().LiveBubbles();
    if (checkOrders) RefreshOrders();
}

// --- Taps. ---

void Merge6View::OnCellTap(int grid) {
    if (!board) return;
    // The first guide takes only the generator's tap at its first step, and that first tap already acts.
    const bool guideTap = GuideAt(1) && grid == Merge6GuideAlert::kGeneratorCell;
    if (GameMgr::isMerge6Guide && !guideTap) return;
    hand->SetActive(false);
    timeDown = 0;
    itemIsMoving = false;
    const Ref<Merge6Item> cell = CellAt(grid);
    const MergeCore::Cell& state = Board().At(grid);
    if (!IsPlayable() || state.token.IsEmpty() || state.cover != 0) {
        SetSide(false, grid);
        if (cell->Cover) cell->Cover->OnClick();
        if (state.cover == 1 && !state.token.IsEmpty())
            cell->PlayAni(Board().InBubble(grid) ? "rewardClick" : "click");
        else if (state.cover >= 2)
            MergeU::ShowBoardTip("2018258");
        return;
    }
    if (Board().InBubble(grid)) {
        cell->PlayAni("rewardClick");
        SetSide(false, grid);
        return ShowGetTip(grid);
    }
    if (!Board().SaveSelectItem(grid) && !guideTap) {
        SetSide(true, grid);
        cell->PlayAni("click");
        return;
    }
    const std::optional<MergeCore::ItemFacts> facts = Board().Facts(grid);
    if (!facts) return;
    if (MergeOrder::IsFoodType(facts->type)) {
        cell->PlayAni("click");
        // A top food hands out the click rewards its merge gave it, one a tap.
        if (!Board().At(grid).top.empty()) ClickOnMaxItem(grid);
        return;
    }
    if (facts->type == MergeOrder::kGenerator) return OnClickGenerator(grid);
    if (facts->type != MergeOrder::kCoin) return;
    // A coin pays in the save that empties its cell, and pops what it paid where it stood.
    const std::optional<RewardConfigSet> paid = board->CollectCoin(grid);
    if (!paid) return;
    ObserverMgr::notifyObserver("Merge6_RefreshCoin");
    ShowCollected(grid, *paid, cell->node->Position());
    AfterBoardChange(true);
}

void Merge6View::ClickOnMaxItem(int grid) {
    const MergeCore::TopRelease release = board->ClickOnMaxItem(grid, random);
    if (release.result == MergeCore::TopTap::NoFreeCell) return MergeU::ShowBoardTip("2018016");
    if (release.result != MergeCore::TopTap::Released) return;
    const Vec3 at = CellAt(grid)->node->Position();
    PlayPooled(createLightPool, at, 1);
    AudioMgr::PlaySound("MainScene/Prop_Get");
    Redraw(release.cell);
    CreateReward(release.cell, at, MergeOrder::kSpawnJumpHeight);
    AfterBoardChange(true);
}

void Merge6View::OnClickGenerator(int grid) {
    const MergeOrder::OrderBoard::Produced produced =
        board->OnClickGenerator(grid, Ended(), GuideRunning(), random, Merge6View_GM::GeneratorItem());
    switch (produced.result) {
    case MergeOrder::OrderBoard::Tap::NoEnergy: return OpenGetBoxTips();
    case MergeOrder::OrderBoard::Tap::EventOver: return MergeU::ShowBoardTip("2018266");
    case MergeOrder::OrderBoard::Tap::BoardFull: return MergeU::ShowBoardTip("2018016");
    case MergeOrder::OrderBoard::Tap::Waiting: return;
    case MergeOrder::OrderBoard::Tap::Produced: break;
    }
    if (GuideAt(1)) GuideView->FinishFirstGuide();
    AudioMgr::PlaySound("MainScene/Prop_Get");
    RefreshEnergy();
    CellAt(grid)->PlayAni("click");
    const Vec3 from = CellAt(grid)->node->Position();
    // The first lucky tap shows how its coin is collected, once both the coin and the text have arrived.
    struct CoinGuide {
        bool coinLanded = true, textEnded = false;
    };
    const auto coinGuide = produced.coinGuide ? std::make_shared<CoinGuide>() : nullptr;
    const int coinCell = produced.coinCell;
    const auto tryCoinGuide = [this, coinGuide, coinCell] {
        if (!coinGuide || !coinGuide->coinLanded || !coinGuide->textEnded) return;
        if (coinCell < 0) return mask->SetActive(false);
        ShowRewardGuide(coinCell);
    };
    if (coinGuide) mask->SetActive(true);
    if (produced.coinCell >= 0) {
        Redraw(produced.coinCell);
        if (coinGuide) coinGuide->coinLanded = false;
        CreateReward(produced.coinCell, from, MergeOrder::kSpawnJumpHeight, false, {this, [coinGuide, tryCoinGuide] {
                                                                                        if (!coinGuide) return;
                                                                                        coinGuide->coinLanded = true;
                                                                                        tryCoinGuide();
                                                                                    }});
    }
    Redraw(produced.cell);
    CreateReward(produced.cell, from, MergeOrder::kSpawnJumpHeight);
    const Ref<Merge6Item> target = CellAt(produced.cell);
    if (produced.crit > 0 && target->mergeIcon)
        if (const Ref<Merge6CritGiftBox> box = target->mergeIcon->node->GetComponentInChildren<Merge6CritGiftBox>(true))
            box->StageFlight(target->_icon ? target->_icon->node : nullptr, nullptr, 0.6f);
    if (produced.crit > 0 && critTextPop) {
        const int crit = produced.crit;
        DelayedCall(0.6f, {this, [this, crit, at = target->node->Position(), coinGuide, tryCoinGuide] {
                               critTextPop->PlayCriticalTextAnim(crit, at, {this, [coinGuide, tryCoinGuide] {
                                                                                if (!coinGuide) return;
                                                                                coinGuide->textEnded = true;
                                                                                tryCoinGuide();
                                                                            }});
                           }});
    }
    DelayedCall(0.6f, Unowned([] {
                    ActivityMgr::CheckMissionTips(int(Mission1Type::Merge6));
                    ActivityMgr::CheckMissionTips(int(Mission2Type::Merge6));
                }));
    AfterBoardChange(true);
}

// --- Drags. ---

void Merge6View::ChangeTwoItem(int current, int target) {
    const MergeOrder::OrderBoard::Merged merged =
        board->ChangeTwoItem(current, target, TimeU::DateTimeUtcNow(), random, GuideRunning());
    // The record holds the cover's loss; its look follows the break, paper or cobweb by the layer left.
    const Ref<Merge6Icon> dragged = ShowDrop(current, target, merged.outcome, [this](int worn) {
        const int left = Board().At(worn).cover;
        PlayPooled(left >= 1 ? coverBreakPool : halfCoverBreakPool, worn, 1.5f);
        AudioMgr::PlaySound(left >= 1 ? "MainScene/Merge_General_paper" : "MainScene/Merge_General_Cobweb");
        DelayedCall(kCoverLookDelay, {this, [this, worn] { CellAt(worn)->RefreshCoverState(); }});
    });
    if (merged.outcome.result == MergeCore::DropResult::Refused) return;
    if (merged.outcome.result == MergeCore::DropResult::Merged) {
        SettleMerge(target, dragged);
        const Vec3 at = CellAt(target)->node->Position();
        if (merged.rewards.bubbleCell) {
            Redraw(*merged.rewards.bubbleCell);
            CreateReward(*merged.rewards.bubbleCell, at, MergeOrder::kSpawnJumpHeight, true);
        }
        // The first reward of a merge shows how a coin is collected, once, when it has landed.
        bool guideCarried = false;
        for (const auto& [cell, id] : merged.rewards.spilled) {
            Redraw(cell);
            const bool carries = !guideCarried && !MergeOrder::IsGuideShown(MergeOrder::GuideType::CritCoinGuide) &&
                                 !GameMgr::isMerge6Guide;
            guideCarried = guideCarried || carries;
            if (carries) mask->SetActive(true);
            CreateReward(cell, at, MergeOrder::kSpawnJumpHeight, false,
                         carries ? Callback<>{this, [this, grid = cell] { ShowRewardGuide(grid); }} : Callback<>{});
        }
        if (merged.rewarded) PlayPooled(createLightPool, at, 1);
        if (merged.food && GuideAt(2)) GuideView->FinishSecondGuide();
        AudioMgr::PlaySound(merged.idx > 1 ? Format("MainScene/Prop_Merge{0}", merged.idx - 1)
                                           : "MainScene/Prop_Merge");
    }
    AfterBoardChange(true);
}

// An item flies into its cell from a world point on an arc `jumpHeight` high and grows as it lands.
// The item flies at its own size, drawn above the board, and lands with a flash; a bubble's copy lands without one.
void Merge6View::CreateReward(int grid, Vec3 from, float jumpHeight, bool isBubble, Callback<> landed) {
    FlyIntoCell(grid, from, 1, 0, jumpHeight, [this, isBubble, grid, landed] {
        if (isBubble) {
            Board().BubbleLanded();
            HadBubbleNum = Board().LiveBubbles();
        } else {
            PlayPooled(createLightPool, CellAt(grid)->node->Position(), 1);
        }
        AudioMgr::PlaySound("MainScene/Item_Land1");
        CellAt(grid)->PlayAni(isBubble ? "rewardCreate" : "create");
        if (landed) landed();
    });
}

// After three idle seconds the hand points at what the board would do next.
void Merge6View::ShowIdleHint() {
    const MergeOrder::IdleHint hint = MergeOrder::ChooseIdleHint(*board, OrdersLeftToRight(), random);
    Ref<Node> at;
    for (const Ref<Merge6Order>& order : orderSlots)
        if (order->Slot() == hint.slot && order->node->ActiveSelf())
            at = hint.kind == MergeOrder::IdleHint::Serve ? order->_serveBtn : order->_refreshBtn;
    // A pair to merge: the two items lean towards each other, with no hand.
    if (hint.kind == MergeOrder::IdleHint::Merge) {
        const Ref<Merge6Item> source = CellAt(hint.pair.first), target = CellAt(hint.pair.second);
        hand->SetActive(false);
        if (!source->mergeIcon || !target->mergeIcon) return;
        MergeCellMotion::Nudge(source->mergeIcon->node, source->node, target->node->Position());
        MergeCellMotion::Nudge(target->mergeIcon->node, target->node, source->node->Position());
        return;
    }
    if (hint.kind == MergeOrder::IdleHint::Coin || hint.kind == MergeOrder::IdleHint::Generator)
        at = CellAt(hint.cell)->node;
    if (!at) return;
    hand->SetActive(true);
    hand->SetPosition(at->Position());
    Tween::KillAll(hand);
    Tween::Scale(hand, Vec3(0.85f), 0.4f).SetLoops(-1, LoopType::Yoyo).SetTarget(hand);
}

// The merge path window lights the generator of the chain it showed; the next touch puts it out.
void Merge6View::OnGeneratorBackLight(bool on, int generatorId) {
    if (IsDestroyed() || !board) return;
    for (int grid = 0; grid < int(mergeItems.size()); ++grid) {
        const Ref<Merge6Icon> piece = CellAt(grid)->mergeIcon;
        if (!piece || !piece->_backLight) continue;
        const bool lit =
            on && generatorId > 0 && Board().At(grid).token.id == generatorId && CellAt(grid)->IsGeneratorItem();
        piece->_backLight->SetActive(lit);
        if (lit) IsShowingGeneratorBackLight = true;
    }
}
