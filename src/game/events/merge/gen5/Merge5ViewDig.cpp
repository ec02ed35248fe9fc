// The dig and what follows it: the shovel's strike, the finds thrown onto the board, the scroll that brings two new
// lines in from below while the leaving lines' items fly into the storage, the storage itself, and the gems whose
// pieces fly to the stage bar. The record already holds each outcome before anything moves.
#include "engine/render/Image.h"
#include "game/config/MergeTables.h"
#include "game/core/DebugMgr.h"
#include "game/core/DeviceU.h"
#include "game/core/GameMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeU.h"
#include "game/core/nodes/ObjectPool.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/Merge5Data.h"
#include "game/events/merge/MergeOffers.h"
#include "game/events/merge/MergeU.h"
#include "game/events/merge/gen5/Merge5GuideAlert.h"
#include "game/events/merge/gen5/Merge5View.h"
#include "game/events/merge/gen5/Merge5ViewGM.h"
#include "game/events/merge/gen5/Merge5Windows.h"
#include "game/resources/ResU.h"
#include "game/rewards/flight/FlyAnimU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/widgets/ProgressEx.h"

#include <algorithm>

namespace {

constexpr float kCoverLookDelay = 0.5f;
// Only a thick cover breaks beside an emptied mine.
constexpr int kThickCover = 2;

}

void Merge5View::DigMine(int grid) {
    const Ref<Merge5Item> cell = CellAt(grid);
    if (cell->isDigging || cell->waitBreakCover || isMapMoving) return;
    if (!itemCanChange) return;
    const bool tutorial =
        GameMgr::isMerge5Guide && guideView && guideView->GuideType() == Merge5GuideAlert::kNormalGuide;
    MergeDig::Dig::DugMine dug =
        dig->DigMine(grid, tutorial ? MergeDig::DigGuide::Running : MergeDig::DigGuide::None, TimeU::Now(), random,
                     DebugMgr::IsDevMode() ? Merge5View_GM::ItemLevel : 0);
    switch (dug.result) {
    case MergeDig::Dig::DigResult::EventOver: return MergeU::ShowBoardTip("2018266");
    case MergeDig::Dig::DigResult::NoShovel: return MergeOffers::OpenGetBoxTips(ActivityType::Merge5);
    case MergeDig::Dig::DigResult::NotAMine: return;
    case MergeDig::Dig::DigResult::Dug: break;
    }
    UpdateShovelNum();
    UpdateHandbookNum();
    if (dug.guideStepDone && guideView) guideView->FinishSecondGuide();
    if (dug.guideEnded) {
        // Too few empty cells for the tutorial's find: the tutorial ends here.
        if (guideView) guideView->OnCloseBtn();
        GameMgr::isMerge5Guide = false;
        FinishGuide();
    }
    if (dug.emptied) SetSide(false, grid);
    if (dug.lines > 0) {
        isMapMoving = true;
        SetSide(false, grid);
        mask->SetActive(true);
    }
    StartRoutine(PlayDig(grid, std::move(dug)));
}

Routine Merge5View::PlayDig(int grid, MergeDig::Dig::DugMine dug) {
    const Ref<Merge5Item> mine = CellAt(grid);
    mine->isDigging = true;
    const Vec3 at = mine->node->Position();
    // The neighbours' covers are off in the record; their look follows the break.
    for (const int worn : dug.coversWorn) {
        if (dug.lines > 0) {
            // Before a scroll the board shows where it stood until the site moves: the break comes there, with the
            // neighbour as the dig left it, and the scroll's end draws the board anew.
            const MergeCore::Cell after = CellBeforeScroll(dug, worn);
            const int shift = dug.lines * MergeDig::kGridWidth;
            const int below = worn >= shift ? worn - shift : -1;
            DelayedCall(kCoverLookDelay, {this, [this, worn, after, below] {
                                              if (!isMapMoving) return;
                                              DrawCell(worn, after, below);
                                              PlayBreakSound();
                                              PlayPooled(coverBreakPool, CellAt(worn)->node->Position(), 1.5f);
                                          }});
            continue;
        }
        const Ref<Merge5Item> neighbour = CellAt(worn);
        neighbour->waitBreakCover = true;
        // A mine loses two layers to the dig beside it, anything else one.
        const std::optional<MergeCore::ItemFacts> facts = Board().Facts(worn);
        const int before = Board().At(worn).cover + (facts && MergeDig::IsMineType(facts->type) ? 2 : 1);
        DelayedCall(kCoverLookDelay, {this, [this, worn, before] {
                                          if (isMapMoving) return;
                                          CellAt(worn)->waitBreakCover = false;
                                          Redraw(worn);
                                          PlayBreakSound();
                                          PlayPooled(before >= 2 ? coverBreakPool : halfCoverBreakPool,
                                                     CellAt(worn)->node->Position(), 1.5f);
                                      }});
    }
    // The shovel swings at the mine and strikes a third of a second in; the mine shows its hit.
    shovelIcon->SetActive(true);
    shovelIcon->SetPosition(at + Vec3(40, 40, 0));
    shovelIcon->SetLocalRotation(Vec3(0, 0, 30));
    Tween::KillAll(shovelIcon);
    Tween::LocalRotate(shovelIcon, Vec3(0, 0, -20), 20.0f / 60).SetEase(Ease::InQuad);
    co_await Seconds(20.0f / 60);
    AudioMgr::PlaySound(SummerCamp() ? "MainScene/Farm_soil_disappears" : "MainScene/Mining_Merge_shovel_use");
    shovelIcon->SetActive(false);
    if (mine->mergeIcon) {
        // The mine as the hit left it: on a scrolling dig the record already holds the board two lines higher.
        const int left = dug.emptied ? 0 : (dug.lines == 0 ? Board().At(grid) : CellBeforeScroll(dug, grid)).token.id;
        mine->mergeIcon->ShowHpInDigAnim(left, mine->isDigging);
    }
    if (DeviceU::IsHighDevice()) PlayPooled(digLightPool, at, 1);
    PlayPooled(mineBreakPool, at, 1);
    if (mine->mergeIcon) Tween::ShakePosition(mine->mergeIcon->node, 0.2f, {.strength = Vec3(8, 8, 0)});
    co_await Seconds(2.0f / 60);
    // A scrolling dig shows the board as it stood, hit and all, until the site moves: the record already holds it
    // two lines higher.
    if (dug.lines == 0)
        Redraw(grid);
    else
        ShowBoardBeforeScroll(dug);
    ActivityMgr::CheckMissionTips(115);
    ActivityMgr::CheckMissionTips(215);
    // What found no cell went into the storage: a light carries it there.
    if (!dug.toStorage.empty()) {
        const Ref<Node> spark = pointLightPool->objectTemplate ? pointLightPool->ApplyObject(true) : nullptr;
        if (spark)
            FlyAnimU::PlayArcFly(spark, at, repositoryBtn->Position(), 0.6f,
                                 {.onComplete = {this,
                                                 [this, spark] {
                                                     pointLightPool->ReturnObject(spark);
                                                     OnStorageHit(true, true);
                                                 }},
                                  .ease = Ease::InQuad});
        else
            OnStorageHit(true, true);
    }
    co_await Seconds(8.0f / 60);
    mine->isDigging = false;
    // The finds jump out of the mine: low onto its own cell, high elsewhere. Before a scroll they land where the
    // board still stands, in the cells the dig chose.
    for (const auto& [cell, id] : dug.outputs) {
        if (dug.lines == 0)
            Redraw(cell);
        else
            DrawCell(cell, CellBeforeScroll(dug, cell));
        FlyIn(cell, id, at, cell == grid ? 50.0f : 200.0f, false);
    }
    if (dug.lines > 0) co_await PlayMapMoveAnim(std::move(dug));
    TryUnlockAutoMergeBtnAfterDig();
}

// A cell of the board as it stood before the scroll: the lines that left, then the board two lines lower.
MergeCore::Cell Merge5View::CellBeforeScroll(const MergeDig::Dig::DugMine& dug, int slot) const {
    const int shift = dug.lines * MergeDig::kGridWidth;
    if (slot < shift) return slot < int(dug.lineItems.size()) ? dug.lineItems[size_t(slot)] : MergeCore::Cell{};
    return Board().At(slot - shift);
}

void Merge5View::ShowBoardBeforeScroll(const MergeDig::Dig::DugMine& dug) {
    const int shift = dug.lines * MergeDig::kGridWidth;
    const int depthBefore = Record().Merge5Depth - dug.lines;
    for (int i = 0; i < int(mergeItems.size()); ++i) {
        const Ref<Merge5Item>& cell = mergeItems[size_t(i)];
        cell->node->SetActive(true);
        cell->SetTile((i / MergeDig::kGridWidth + i % MergeDig::kGridWidth + depthBefore) % 2 == 0);
        MergeCore::Cell shown = i < MergeDig::kGridCount ? CellBeforeScroll(dug, i) : Board().At(i - shift);
        // A find still to jump out of the mine leaves its cell looking as it was, and so does a thick cover beside
        // an emptied mine until it breaks.
        if (std::ranges::any_of(dug.outputs, [i](const auto& output) { return output.first == i; })) shown.token = {};
        if (std::ranges::find(dug.coversWorn, i) != dug.coversWorn.end()) shown.cover = kThickCover;
        DrawCell(i, shown, i >= shift ? i - shift : -1);
    }
}

// The scroll: the board already holds the new lines; the cells show the old board two lines lower and move up.
Routine Merge5View::PlayMapMoveAnim(MergeDig::Dig::DugMine dug) {
    Tween::CompleteAll("ItemGuide");
    co_await Seconds(51.0f / 60);
    AudioMgr::PlaySound(SummerCamp() ? "MainScene/Beach_Merge_change" : "MainScene/Mining_Merge_change");
    dustBind->SetActive(true);
    const float t = float(dug.lines) * 43.0f / 60;
    const Vec2 home = gridRoot->AnchoredPosition();
    Tween::ShakePosition(gridRoot, t, {.strength = Vec3(10, 0, 0), .vibrato = 10, .randomness = 90})
        .SetEase(Ease::Linear)
        .SetId("Merge5MapMove");
    Tween::AnchoredMoveY(gridRoot, home.y + float(dug.lines) * kCellPitch, t)
        .SetEase(Ease::Linear)
        .SetId("Merge5MapMove");
    // The items of the leaving lines fly to the storage, line by line, left to right.
    for (int line = 0; line < dug.lines && line < MergeDig::kScrollLines; ++line) {
        co_await Seconds(line == 0 ? 10.0f / 60 : 44.0f / 60);
        RefreshRepository();
        int n = 0, last = -1;
        for (int column = 0; column < MergeDig::kGridWidth; ++column) {
            const int i = line * MergeDig::kGridWidth + column;
            if (i < int(dug.lineItems.size()) && !dug.lineItems[size_t(i)].token.IsEmpty()) last = column;
        }
        for (int column = 0; column < MergeDig::kGridWidth; ++column) {
            const int i = line * MergeDig::kGridWidth + column;
            if (i >= int(dug.lineItems.size())) break;
            const MergeCore::Cell& left = dug.lineItems[size_t(i)];
            if (left.cover > 0) {
                PlayPooled(left.cover >= 2 ? coverBreakPool : halfCoverBreakPool, CellAt(i)->node->Position(), 1.5f);
                PlayBreakSound();
                CellAt(i)->cover1->SetActive(false);
                CellAt(i)->cover2->SetActive(false);
            }
            if (left.token.IsEmpty() || !CellAt(i)->mergeIcon) continue;
            FlyToRepository(CellAt(i)->mergeIcon, float(n) * 6.0f / 60, column == last, n + 1);
            ++n;
        }
    }
    co_await Seconds(31.0f / 60);
    if (dug.newDepthStage) {
        const bool unlocks = Record().Merge5TotalOpenTimes < 2 && !Record().IsAutoMergeBtnUnlocked &&
                             dug.newDepth * 100 >= MergeDig::kAutoMergeDepth;
        newDepthNotify->Show(dug.newDepth, SummerCamp(), {this, [this, unlocks] {
                                                              if (unlocks) UnlockAutoMergeBtn(true);
                                                          }});
    }
    co_await Seconds(18.0f / 60);
    Tween::CompleteAll("LineItemsFly");
    Tween::CompleteAll("Merge5MapMove");
    ReseatVisuals();
    gridRoot->SetAnchoredPosition(home);
    dustBind->SetActive(false);
    mask->SetActive(false);
    isMapMoving = false;
    RedrawAll();
    UpdateDepth();
    RefreshRepository();
}

void Merge5View::FlyToRepository(const Ref<Merge5Icon>& visual, float delay, bool isLast, int count) {
    const Ref<Node> piece = visual->node;
    piece->SetParent(flyRoot, true);
    // Every find of the line takes off at once; the later ones along the line take the longer way in time, so they
    // land one after another. Arrived, it hides until the scroll ends and every visual goes back to its cell
    // (`ReseatVisuals`).
    visual->FlyToTargetPosWithShadow(repositoryBtn->Position(), delay + 0.32f, 3,
                                     {this,
                                      [this, piece, isLast, count] {
                                          if (!isMapMoving || !piece) return;
                                          piece->SetActive(false);
                                          OnStorageHit(!isLast || count == 1, isLast);
                                      }},
                                     "LineItemsFly", true);
}

void Merge5View::ReseatVisuals() {
    for (const Ref<Merge5Item>& cell : mergeItems)
        if (cell->mergeIcon && cell->mergeIcon->node->Parent() != cell->parentTransform) {
            cell->SetChild(cell->mergeIcon, false);
            cell->mergeIcon->node->SetLocalScale(Vec3(1));
        }
}

// Something reached the storage: it pulses, with the sound and the flash when asked.
void Merge5View::OnStorageHit(bool sound, bool flash) {
    if (IsDestroyed()) return;
    if (sound) AudioMgr::PlaySound("MainScene/Mining_Merge_collect");
    RefreshRepository();
    if (flash) PlayPooled(createLightPool, repositoryBtn->Position(), 1);
    Tween::KillAll(repositoryBtn);
    repositoryBtn->SetLocalScale(Vec3(1));
    Tween::Scale(repositoryBtn, 0.85f, 0.1f).SetLoops(2, LoopType::Yoyo);
}

// --- The storage. ---

// The storage shows only while it holds something: its first item and the count.
void Merge5View::RefreshRepository() {
    const std::vector<int>& ids = dig->Repository().ItemIds();
    repositoryBtn->SetActive(!ids.empty());
    repositoryNum->SetTextStr(NumberU::GetHumenReadStr(int64_t(ids.size())));
    if (!ids.empty())
        if (const Merge5ItemVo* row = Merge5ItemCFG::getVo(ids.front()))
            ResU::LoadSpriteFromAtlas(repositoryIcon, AtlasName(), row->Icon);
}

void Merge5View::OnClickRepository() {
    if (!IsPlayable() || dig->Repository().Count() == 0) return;
    const std::optional<MergeDig::Dig::Taken> taken = dig->OnClickRepository(random);
    if (!taken) return MergeU::ShowBoardTip("2018016");
    AudioMgr::PlaySound("MainScene/Prop_Get");
    Redraw(taken->cell);
    CreateReward(taken->cell, repositoryBtn->Position());
    RefreshRepository();
    UpdateHandbookNum();
}

// --- The stages. ---

void Merge5View::RefreshStage() {
    const int stage = ActivityMgr::GetMerge5CurStage();
    const int need = std::max(ActivityMgr::GetMerge5NeedProgressThisStage(stage), 0);
    stageText->SetTextStr(NumberU::GetPlainStr(stage));
    progress->SetData(std::min(ActivityMgr::GetMerge5CurStageProgress(), need), need);
    BindStageRewardTip();
}

void Merge5View::OnClickStageBtn() {
    if (!IsPlayable()) return;
    if (GameMgr::isMerge5Guide && guideView && guideView->GuideType() == Merge5GuideAlert::kProgressGuide)
        guideView->FinishProgressGuide();
    Merge5StageAlert::Open();
}

// The gem was collected with the tap; here it breaks into pieces that fly to the stage box, the first to land
// moving the bar, the last flashing the box.
Routine Merge5View::FlyGem(int grid, MergeDig::Dig::Gem gem) {
    // A completed stage holds the board until its box opens.
    if (gem.completed) mask->SetActive(true);
    AudioMgr::PlaySound("MainScene/Mining_Merge_crystal_high");
    co_await Seconds(7.0f / 60);
    Redraw(grid);
    co_await NextFrame();
    if (DeviceU::IsHighDevice()) PlayPooled(itemBreakPool, CellAt(grid)->node->Position(), 1);
    const Ref<ObjectPool> pool = gem.type == MergeDig::kRedGem ? redGemPool : blueGemPool;
    if (!pool->objectTemplate) {
        // No pieces to fly: the bar and the box follow at once.
        OnGemPieceLanded(gem, 0, nullptr);
        co_return;
    }
    const Ref<Node> cell = CellAt(grid)->node;
    FlyAnimU::PlayFlyBurstItems(
        cell, stageTrans, gem.pieces, pool,
        {.onEachItemArrived = {this, [this, gem](int index, Ref<Node> piece) { OnGemPieceLanded(gem, index, piece); }},
         .forceDirFlag = cell->Position().x >= stageTrans->Position().x ? 1 : -1,
         .itemShowScaleEase = gemShowAnimCurve});
}

void Merge5View::OnGemPieceLanded(const MergeDig::Dig::Gem& gem, int index, Ref<Node> piece) {
    AudioMgr::PlaySound("MainScene/Mining_Merge_fly");
    ShowProgressGuide();
    if (index == gem.pieces - 1 || !piece) PlayPooled(hitStageLightPool, stageTrans->Position(), 1);
    if (piece) (gem.type == MergeDig::kRedGem ? redGemPool : blueGemPool)->ReturnObject(piece);
    Tween::KillAll(stageTrans);
    stageTrans->SetLocalScale(Vec3(1));
    Tween::Scale(stageTrans, 0.85f, 0.1f).SetLoops(2, LoopType::Yoyo);
    if (index != 0) return;
    progress->Kill();
    if (!gem.completed) return FillStageBar(gem.progress + gem.value, {this, &Merge5View::RefreshStage});
    // The stage fills, its box opens, and what was left over starts the next one's bar.
    FillStageBar(gem.progress + gem.missing,
                 {this, [this, gem] {
                      PlayStageRewardBoxAnim();
                      ObserverMgr::notifyObserver("Coin_ShowChange");
                      RefreshStage();
                      if (gem.stage >= ActivityMgr::GetMerge5MaxStage()) return;
                      progress->SetData(0, ActivityMgr::GetMerge5NeedProgressThisStage(gem.stage + 1));
                      FillStageBar(gem.value - gem.missing, {this, &Merge5View::RefreshStage});
                  }});
}

// The bar rises from where it stands, over its share of a full bar's time; `done` follows the rise, or at once
// when there is nothing to rise.
void Merge5View::FillStageBar(int to, Callback<> done) {
    if (to <= progress->CurValue() || progress->MaxValue() <= progress->CurValue()) {
        progress->SetProgress(to, false);
        return done();
    }
    progress->SetProgress(to, true, ProgressEx::kFullBarSeconds, ProgressEx::kLeastSeconds, std::move(done));
}
