// A cell of the box boards and what the finger does to it: dragging an item moves it, swaps it or merges it with its
// twin; the first tap selects an item and the second uses it. A cell's item visual travels with the item, so its
// count-down and its stored items go wherever the item goes; nothing is made anew for a move.
#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "game/config/MergeTables.h"
#include "game/core/EventMgr.h"
#include "game/core/TimeU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/merge/MergeCellMotion.h"
#include "game/events/merge/MergeU.h"
#include "game/events/merge/core/MergeBoard.h"
#include "game/events/merge/gen1/MergeGuideAlert.h"
#include "game/events/merge/gen1/MergeView.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/ui/text/TextLabelEx.h"

FIELDS(MergeIcon, REQUIRED(icon), REQUIRED(pao), REQUIRED(timeObj), REQUIRED(txtTime), REQUIRED(max),
       REQUIRED(upStarEff), OPTIONAL(maxStarEff), OPTIONAL(bubbleEff));
FIELDS(MergeItem, REQUIRED(parentTransform), REQUIRED(mergeIcon), OPTIONAL(snow), OPTIONAL(snowBg));
FIELDS(Merge2Snow, OPTIONAL(img1), OPTIONAL(img2_1), OPTIONAL(img2_2), OPTIONAL(img2_3), OPTIONAL(spine));
FIELDS(Merge2SnowBg, OPTIONAL(bgImg1), OPTIONAL(bgImg2));

namespace {

constexpr float kMergeGlide = 0.067f;
const Color kCovered{0.7f, 0.7f, 0.7f, 1};
const Color kCoveredSummer{0.88f, 0.88f, 0.88f, 1};

// The sound of a merge that made a coin or a props gift: it rises with the item's place in its chain. The second
// board's chains start one id later and their second items make the first sound.
std::string_view SmallMergeSound(int generation, int id) {
    static constexpr std::string_view kSounds[] = {"",
                                                   "MainScene/Prop_Merge1",
                                                   "MainScene/Prop_Merge2",
                                                   "MainScene/Prop_Merge3",
                                                   "MainScene/Prop_Merge4",
                                                   "MainScene/Prop_Merge5"};
    // The sound's number for the ids 13 to 22; 0 for none.
    constexpr int kFirstId = 13;
    constexpr int kGen1[] = {1, 2, 3, 4, 1, 2, 3, 4, 5, 0};
    constexpr int kGen2[] = {0, 0, 1, 2, 3, 0, 1, 2, 3, 4};
    const int index = id - kFirstId;
    if (index < 0 || index >= int(std::size(kGen1))) return "";
    return kSounds[size_t(generation == 2 ? kGen2[index] : kGen1[index])];
}

}

// --- The visual. ---

void MergeIcon::Show(MergeBoxBoard& owner, int at) {
    Place(owner, at);
    const MergeCore::Cell& cell = owner.board->At(at);
    const MergeItemVo* row = owner.RowOf(at);
    node->SetActive(row != nullptr);
    if (!row) return StopCountDown();
    const std::string path =
        ResU::LoadSpriteFromAtlas(icon, owner.AtlasName(), row->Icon.empty() ? std::to_string(row->Id) : row->Icon);
    if (path != loaded) {
        if (!loaded.empty()) ResU::UnloadAsset(loaded);
        loaded = path;
    } else if (!path.empty()) {
        ResU::UnloadAsset(path); // one hold of a picture a visual, however often it is drawn
    }
    const bool covered = cell.cover > 0;
    const bool summer = owner.Data().GetActivityTheme(owner.kind->type) == ActivityTheme::SummerCamp;
    icon->SetColor(covered ? (summer ? kCoveredSummer : kCovered) : Color(1, 1, 1, 1));
    ShowBubble(owner.board->InBubble(at), cell.token.BubbleEnd().Ticks());
    const bool top = row->Level == 1;
    max->SetActive(top);
    upStarEff->SetActive(!cell.stored.empty());
    if (maxStarEff) maxStarEff->SetActive(cell.stored.empty() && top);
}

void MergeIcon::OnDestroy() {
    if (!loaded.empty()) ResU::UnloadAsset(std::exchange(loaded, {}));
    Component::OnDestroy();
}

// --- The cell. ---

void MergeItem::DrawCover(int cover, MergeCore::RandomSource& random) {
    const int state = std::max(cover, 0);
    if (snow) snow->SetState(state, random);
    if (snowBg) snowBg->SetState(state);
}

// --- Snow. ---

void Merge2Snow::SetState(int state, MergeCore::RandomSource& random) {
    if (state == curState) return;
    if (spine)
        SetState_Spine(state);
    else
        SetState_Img(state, random);
    curState = state;
}

void Merge2Snow::SetState_Spine(int state) {
    spine->node->SetActive(state > 0);
    if (state > 0) spine->Play(state == 1 ? "idle1" : "idle2");
}

// Two layers wear one of three looks, so a snowed board does not repeat itself; a cover drawn with only the first
// look keeps to it.
void Merge2Snow::SetState_Img(int state, MergeCore::RandomSource& random) {
    const auto show = [](const Ref<Image>& image, bool shown) {
        if (image) image->node->SetActive(shown);
    };
    if (state < 2)
        for (const Ref<Image>& image : {img2_1, img2_2, img2_3}) show(image, false);
    show(img1, state == 1);
    if (state < 2) return;
    if (!img2_2 || !img2_3) return show(img2_1, true);
    const int look = random.Range(0, 3);
    show(img2_1, look == 0);
    show(img2_2, look == 1);
    show(img2_3, look == 2);
}

void Merge2Snow::OnClick() {
    if (spine && curState > 0) spine->Play(curState == 1 ? "Click1" : "Click2");
}

void Merge2SnowBg::SetState(int state) {
    if (!bgImg1 || !bgImg2 || state == curState) return;
    bgImg1->SetActive(state == 1);
    bgImg2->SetActive(state == 2);
    curState = state;
}

// --- The board's side of it. ---

// The highlight closes with its animation when the drag leaves; a merge puts it out at once (ChangeTwoItem).
void MergeBoxBoard::ShowItemLight(int target, bool on) {
    inLight.Show(target, on && target >= 0 ? CellAt(target)->node : nullptr, on, true);
}

void MergeBoxBoard::OnCellDropRefused(int current, int target) {
    if (!GuideRunning()) return;
    // During the first opening only the marked cells take the drop: both flash.
    const auto [from, to] = MergeCore::TraitsOf(kind->generation).guideDrop;
    CellAt(from)->PlayAni("click");
    CellAt(to)->PlayAni("click");
}

void MergeBoxBoard::ChangeTwoItem(int current, int target) {
    const Ref<MergeItem> from = CellAt(current);
    const Ref<MergeItem> to = CellAt(target);
    const int oldLevel = Data().*kind->fields->showLevel;
    const MergeCore::MergeOutcome outcome = board->ChangeTwoItem(current, target, GuideRunning());
    if (outcome.result == MergeCore::DropResult::Refused) return from->SetChild(from->mergeIcon, true);
    // The dragged visual goes with its item to the target; the target's old one takes the source's place.
    const Ref<MergeIcon> dragged = from->mergeIcon;
    const Ref<MergeIcon> other = to->mergeIcon;
    to->SetChild(dragged, true);
    from->SetChild(other, outcome.result != MergeCore::DropResult::Merged);
    SetSide(true, target);
    Redraw(current);
    Redraw(target);
    for (const int worn : outcome.coversWornAway) {
        Redraw(worn);
        PlayPooled(snowBreakPool, worn);
    }
    if (outcome.result != MergeCore::DropResult::Merged) return SaveBoard();
    inLight.PutOut(target);

    // Snow worn away may free the fifteenth cell: the multiplier unlocks with the merge, not with the next box.
    if (kind->generation == 2 && Data().*kind->fields->multiple < 1) {
        SaveItem();
        UpdateMultipleBtn();
    }
    const int id = outcome.newId;
    isNeedCreateAniReward = false;
    to->PlayAni("add");
    Tween::LocalMove(dragged->node, Vec3(0), kMergeGlide);
    const MergeItemVo* row = kind->row(id);
    SaveBoard();
    if (!row) return;
    if (row->Type == 1) {
        if (!row->Reward.empty()) {
            PlayPooled(lightPool, target);
            isNeedCreateAniReward = true;
            CreateAniReward(target, id);
        }
        if (oldLevel < id) OnNewLevel(id);
        AudioMgr::PlaySound(Format("MainScene/Prop_Merge{0}", id - 1));
    } else {
        if (row->Type == 3) EventMgr::RuvEvent2(kind->analytics, "K4", Format("PropsGift_{0}", id - kind->giftBase));
        if (row->Type == 2) EventMgr::RuvEvent2(kind->analytics, "K4", Format("Coin_{0}", id - kind->coinBase));
        const std::string_view sound = SmallMergeSound(kind->generation, id);
        if (!sound.empty()) AudioMgr::PlaySound(sound);
        if (row->Level == 1 && activityInfo.GuideState == 2 && MergeU::LessonsMayRun(kind->type))
            ShowItemMaxLevelGuide(target);
    }
    SaveBoard();
}

// The first coin or gift that reaches the top of its chain: the guide points at it, once an event.
void MergeBoxBoard::ShowItemMaxLevelGuide(int grid) {
    Data().SetActivityGuideState(kind->type, 3);
    Data().SaveData();
    activityInfo = Data().GetActivityInfo(kind->type);
    Mask->SetActive(true);
    const bool first = kind->generation == 1;
    OpenGuideWindow(0.2f, {this, [this, grid, first](Ref<MergeGuideAlert> window) {
                               const auto point = [this, window, grid] {
                                   if (IsDestroyed() || !window) return;
                                   Mask->SetActive(false);
                                   const Ref<MergeIcon> visual = CellAt(grid)->mergeIcon;
                                   if (!visual) return window->OnCloseBtn();
                                   window->ShowItemMaxLevelGuide(Ref<MergeBoxBoard>(this), visual->node);
                               };
                               if (first)
                                   DelayedCall(0.1f, {this, point});
                               else
                                   point();
                           }});
}

bool MergeBoxBoard::SaveSelectItem(int grid) {
    const bool second = board->SaveSelectItem(grid);
    if (!second) SetSide(!board->At(grid).token.IsEmpty(), grid);
    return second;
}

void MergeBoxBoard::SetSide(bool isOpen, int grid) {
    side->SetActive(isOpen);
    if (isOpen)
        MergeCellMotion::Frame(side, CellAt(grid)->node);
    else
        board->ClearSelection();
}

void MergeBoxBoard::OnCellTap(int grid) {
    hand->SetActive(false);
    timeDown = 0;
    itemIsMoving = false;
    const Ref<MergeItem> cell = CellAt(grid);
    const MergeCore::Cell& data = board->At(grid);
    if (!itemCanChange || data.token.IsEmpty() || data.cover >= 1) {
        SetSide(false, grid);
        ClickItem(grid);
        return;
    }
    if (board->InBubble(grid)) {
        cell->PlayAni("rewardClick");
        ShowGetTip(grid);
        SetSide(false, grid);
        return;
    }
    const MergeItemVo* row = RowOf(grid);
    if (!SaveSelectItem(grid)) {
        // A selected gift shows what it holds until the next touch; only the top one opens.
        if (row && row->Type == 3) ShowSmallBoxReward(true, grid);
        return cell->PlayAni("click");
    }
    if (!row) return;
    if (row->Type == 3) {
        if (row->Level < 1) {
            ShowSmallBoxReward(true, grid);
            return cell->PlayAni("click");
        }
        OpenGift(grid, *row);
    } else if (row->Type == 2) {
        FlyReward(grid, *row);
        AudioMgr::PlaySound("MainScene/Collect");
        board->Clear(grid);
        Redraw(grid);
        SaveItem();
        SetSide(false, grid);
    } else if (row->Type == 1) {
        if (row->Level != 1) return cell->PlayAni("click");
        ClickOnMaxItem(grid);
    }
}
