// What comes onto the box boards and what they pay: the box button's drop under the x1, x2 and x4 multiplier, the
// bought gift items, the reward items a merge spills and the ones stored until a cell is free, the top item's rewards
// one tap at a time, a coin's collection, and the new level's page with, at the top level, the big reward.
#include "engine/core/Time.h"
#include "engine/render/Canvas.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "game/config/ConfigMgr.h"
#include "game/config/MergeTables.h"
#include "game/config/language/LabelColorType.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/MergeCellMotion.h"
#include "game/events/merge/MergeOffers.h"
#include "game/events/merge/MergeU.h"
#include "game/events/merge/gen1/MergeGuideAlert.h"
#include "game/events/merge/gen1/MergeView.h"
#include "game/home/MainScene.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/level/flow/GameStartAlert.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/layers/FlyRewardMergeActivity.h"
#include "game/rewards/tips/RewardTips.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/windows/UIMgr.h"

namespace {

// Every call to Grow shares this wait and length, so when one button shrinks as another grows,
// both start 1 after the call and finish together at 1.5.
constexpr float kButtonDelay = 1;
constexpr float kButtonTime = 0.5f;

// Only the scale changes; the node's active flag is left alone. A button that isn't there is
// skipped, so callers need no check of their own.
void Grow(const Ref<Node>& button, bool shown) {
    if (!button) return;
    Tween::Scale(button, shown ? 1.f : 0.f, kButtonTime).SetDelay(kButtonDelay);
}

// Returns nothing, which lets void handlers refuse a tap with a single return statement. Without a
// UI manager the refusal is silent.
void ToastNoRoom() {
    if (const Ref<UIMgr> ui = UIMgr::Instance()) ui->ShowTip(LanguageMgr::GetText("2018016"), 0, 250);
}

}

// --- Boxes. ---

void MergeBoxBoard::OnClickBox() {
    // The fields are pointers to members of ActivityData, so data.*f.itemNum reads and writes the
    // counter of this board's own event. The same handler thereby serves both generations.
    const MergeGen::Fields& f = *kind->fields;
    ActivityData& data = Data();
    // This comes before the stock and room checks, so the tutorial hears of the tap even when no
    // box drops.
    if (GuideRunning() && guideView) guideView->FinishFirstGuide();
    // The second generation keeps its box button in use at zero boxes: the tap then opens the tips
    // on getting more. In the first generation it does nothing.
    if (data.*f.itemNum < 1) {
        if (kind->generation == 2) MergeOffers::OpenGetBoxTips(kind->type);
        return;
    }
    if (board->EmptyCells(false).empty()) return ToastNoRoom();
    // Stored rewards have first claim on free cells, so no box drops while one is waiting. Unlike
    // a full board, this refusal shows no toast.
    if (!board->mergeSaveItems.empty() || !itemCanChange) return;
    const MergeCore::DropCell place = MergeCore::PickDropCell(*board, GuideRunning() && guideView, random);
    if (place.cell < 0) return;
    if (place.guideEnds) {
        // Too few free cells for the tutorial's drop: the tutorial ends here.
        if (guideView) guideView->OnCloseBtn();
        (kind->generation == 2 ? GameMgr::isMerge2Guide : GameMgr::isMergeGuide) = false;
        FinishGuide();
    }
    const MergeCore::MergeTraits& traits = MergeCore::TraitsOf(kind->generation);
    // The draw takes the stored multiplier step and the boxes left, and answers with the item's
    // level, the boxes really spent and the step to keep. What follows must use drop.spent and not
    // work out a cost from the old step.
    const MergeCore::BoxDrop drop =
        MergeCore::DrawBoxDrop(*traits.odds, data.*f.showLevel, data.*f.multiple, data.*f.itemNum, random);
    data.*f.multiple = drop.multiple;
    ActivityMgr::AddMission1Progress(kind->mission1, drop.spent);
    ActivityMgr::AddMission2Progress(kind->mission2, drop.spent);
    // The boxes, the lowered multiplier and the new item are saved together.
    data.*f.itemNum -= drop.spent;
    // The board's data changes first, then the cell is redrawn from it. CreateInit at the end
    // needs that order, because it animates the icon the cell holds and gives up if there is none.
    board->Place(place.cell, drop.level);
    Redraw(place.cell);
    SaveItem();
    // Must follow the new multiplier and the lowered box count, as it reads both to choose the
    // button's face.
    UpdateMultipleBtn();
    RefreshBoxNum();
    // The last box: the play button grows and the box button shrinks a moment later.
    if (data.*f.itemNum < 1) {
        // In the first generation the play button takes the box button's place unless the event is
        // finished. In the second the box button stays until the event is finished, since a tap on
        // it with no boxes still opens the tips.
        if (kind->generation == 1) {
            if (playBtn && !isFinished) Grow(playBtn, true);
            Grow(boxBtn, false);
        } else if (isFinished) {
            Grow(boxBtn, false);
        }
    }
    AudioMgr::PlaySound("MainScene/Prop_Get");
    CreateInit(place.cell, boxBtn->Position());
}

// Purely visual: the board already holds the item and has been saved, so a flight cut short loses
// nothing. The cell's canvas is lifted above the others for the flight and put back on landing.
void MergeBoxBoard::CreateInit(int grid, Vec3 from) {
    const Ref<MergeIcon> visual = CellAt(grid)->mergeIcon;
    if (!visual) return;
    const Ref<Canvas> above = CellAt(grid)->RaiseForFlight(from);
    visual->node->SetLocalScale(Vec3(0));
    // The returned flight time drives both delayed calls below, so the flash and the missions'
    // tips keep step with the landing.
    const float t = MergeCellMotion::FallHome(visual->node);
    DelayedCall(t, {this, [this, above, grid] {
                        if (above) above->SetOverrideSorting(false);
                        PlayPooled(createLightPool, grid);
                        CellAt(grid)->PlayAni("create");
                    }});
    // The missions' tips wait for the landing, and come even when the board has closed meanwhile.
    Delay(t, Unowned([tip1 = kind->missionTip1, tip2 = kind->missionTip2] {
              ActivityMgr::CheckMissionTips(tip1);
              ActivityMgr::CheckMissionTips(tip2);
          }));
}

// A gift item placed on opening grows where it stands, swells a little and settles, then flashes.
void MergeBoxBoard::Appear(int grid) {
    const Ref<MergeIcon> visual = CellAt(grid)->mergeIcon;
    if (!visual) return;
    const Ref<Node> growing = visual->node;
    // An animation still running on this icon would fight over its scale, so it is stopped before
    // the scale is set to 0.
    Tween::KillAll(growing);
    growing->SetLocalScale(Vec3(0));
    // The scale goes from 0 to 1.2 in 0.4 and back to 1 in 0.6, so the flash comes 1.0 after the
    // start.
    Tween::Sequence()
        .Append(Tween::Scale(growing, 1.2f, 0.4f).SetEase(Ease::Linear))
        .Append(Tween::Scale(growing, 1, 0.6f).SetEase(Ease::Linear))
        .AppendCallback({this, [this, grid] { PlayPooled(createLightPool, grid); }})
        .SetTarget(growing);
}

// An item flies on a raised arc into its cell; the cell already holds it.
float MergeBoxBoard::CreateReward(int grid, Vec3 from, bool isBubble) {
    const Ref<MergeItem> cell = CellAt(grid);
    const Ref<MergeIcon> visual = cell->mergeIcon;
    // With no icon there is no flight and no landing callback. The 0 tells a caller that waits for
    // the landing to go on at once.
    if (!visual) return 0;
    const Ref<Canvas> above = cell->RaiseForFlight(from);
    visual->node->SetLocalScale(Vec3(0));
    const float d = MergeCellMotion::ArcHome(visual->node);
    Tween::Scale(visual->node, 1, d).SetEase(Ease::OutBack);
    // Landing returns the canvas to its normal order, then either reports the bubble to the board
    // or flashes the cell. The board is asked again whether the cell is in a bubble, so the
    // animation fits its state on landing and not at take-off. In the second generation, landing
    // on the cell picked for the reward guide also marks that guide ready. CreateAniReward sets
    // rewardGuideItem only after calling this method, which works because this callback runs
    // later.
    DelayedCall(d, {this, [this, above, isBubble, grid] {
                        if (above) above->SetOverrideSorting(false);
                        if (isBubble)
                            board->BubbleLanded();
                        else
                            PlayPooled(createLightPool, grid);
                        CellAt(grid)->PlayAni(board->InBubble(grid) ? "rewardCreate" : "create");
                        if (kind->generation == 2 && grid == rewardGuideItem &&
                            Data().GetActivityInfo(kind->type).GuideState == 1) {
                            _rewardGuideReady = true;
                            ShowRewardGuide();
                        }
                    }});
    return d;
}

// --- Gift items bought with the gift pack. ---

void MergeBoxBoard::OnClickGiftItem() {
    const MergeGen::Fields& f = *kind->fields;
    ActivityData& data = Data();
    if (GuideRunning() || data.*f.giftCount < 1) return;
    std::vector<int> empty = board->EmptyCells(kind->generation == 2);
    if (empty.empty()) return ToastNoRoom();
    // As with the box button, stored rewards go first and a locked board ignores the tap, so no
    // gift is spent.
    if (!board->mergeSaveItems.empty() || !itemCanChange) return;
    // The count drops before SaveItem, so the spent gift and the placed item go into the same
    // save.
    data.*f.giftCount -= 1;
    const int cell = empty.at(size_t(random.Range(0, int(empty.size()))));
    board->Place(cell, kind->giftItem);
    Redraw(cell);
    SaveItem();
    txtItemNum->SetTextStr(NumberU::GetHumenReadStr(data.*f.giftCount));
    // After the last gift its button gives way to another. The box button returns if boxes remain,
    // or in an unfinished second-generation event even without any. Otherwise an unfinished
    // first-generation event shows the play button. A finished event with no boxes gets neither.
    if (data.*f.giftCount == 0) {
        Grow(itemBtn, false);
        if (data.*f.itemNum > 0 || (kind->generation == 2 && !isFinished))
            Grow(boxBtn, true);
        else if (kind->generation == 1 && !isFinished)
            Grow(playBtn, true);
        RefreshBoxNum();
    }
    AudioMgr::PlaySound("MainScene/Prop_Get");
    CreateInit(cell, itemBtn->Position());
    // A gift item can be of a higher level than any shown so far. The new level is then recorded
    // and saved before its page opens.
    if (data.*f.showLevel < kind->giftItem) {
        data.*f.showLevel = kind->giftItem;
        data.SaveData();
        OpenNewPage(0);
    }
}

// Places as many gifts as fit, without the toast or the flight from the button. With 5 gifts and 3
// empty cells, 3 are placed and 2 stay in the count for later.
void MergeBoxBoard::ClaimGiftItems() {
    const MergeGen::Fields& f = *kind->fields;
    ActivityData& data = Data();
    if (GuideRunning() || data.*f.giftCount < 1) return;
    std::vector<int> empty = board->EmptyCells(kind->generation == 2);
    int placed = 0;
    // The count is lowered only after the loop, so this bound stays still while i climbs. Lowering
    // it inside would stop the loop about halfway.
    for (int i = 0; i < data.*f.giftCount && !empty.empty(); ++i) {
        const size_t at = size_t(random.Range(0, int(empty.size())));
        const int cell = empty[at];
        // A used cell leaves the list, so a later gift in the same pass can't land on it.
        empty.erase(empty.begin() + std::ptrdiff_t(at));
        board->Place(cell, kind->giftItem);
        Redraw(cell);
        Appear(cell);
        ++placed;
    }
    if (placed > 0) AudioMgr::PlaySound("MainScene/Prop_Get");
    data.*f.giftCount -= placed;
    SaveItem();
}

// --- The multiplier. ---

void MergeBoxBoard::OnMultipleBtnClick() {
    const MergeGen::Fields& f = *kind->fields;
    ActivityData& data = Data();
    // The choice depends on the boxes left. An unchanged answer writes no save, but the button is
    // still refreshed and an open guide still hears of the tap.
    const int next = MergeCore::NextMultiple(data.*f.multiple, data.*f.itemNum);
    if (next != data.*f.multiple) {
        data.*f.multiple = next;
        data.SaveData();
    }
    UpdateMultipleBtn();
    if (guideView && !guideView->IsClosed()) guideView->OnMultipleBtnClick();
}

// The stored value is a step, not the factor. Below 0 the multiplier has never been unlocked, 0 is
// off but can return, and 1, 2 and 3 mean x1, x2 and x4. The first unlock brings a lesson, while a
// return from 0 to 1 is silent.
void MergeBoxBoard::UpdateMultipleBtn() {
    const MergeGen::Fields& f = *kind->fields;
    ActivityData& data = Data();
    const bool unlocks = MergeCore::CanUnlockMultiple(*board, data.*f.showLevel, data.*f.itemNum);
    // A cell chosen for the reward guide holds the first unlock back, so the two lessons don't
    // start on top of each other.
    if (data.*f.multiple < 0 && rewardGuideItem < 0 && unlocks) {
        // Saved before the lesson opens, so the unlock counts as done even if the lesson is never
        // finished.
        data.*f.multiple = 1;
        data.SaveData();
        ShowScaled(multipleBtn, true);
        if (!MergeU::LessonsMayRun(kind->type)) return;
        // The mask covers the wait for the guide window; showGuide lifts it once the window has
        // its lesson.
        Mask->SetActive(true);
        const auto showGuide = [this](Ref<MergeGuideAlert> window) {
            guideView = window;
            window->ShowMultipleGuide(Ref<MergeBoxBoard>(this), multipleBtn);
            Mask->SetActive(false);
        };
        // showGuide is captured by value, because this method has returned by the time the call
        // runs. Whether a guide window is open is checked only then: an open one is reused,
        // otherwise a new one is opened.
        DelayedCall(kind->generation == 1 ? 0.2f : 0, {this, [this, showGuide] {
                                                           if (guideView && !guideView->IsClosed())
                                                               showGuide(guideView);
                                                           else
                                                               OpenGuideWindow(0, {this, showGuide});
                                                       }});
    } else if (data.*f.multiple == 0 && unlocks) {
        data.*f.multiple = 1;
        data.SaveData();
    }
    const int multiple = data.*f.multiple;
    ShowScaled(multipleBtn, multiple >= 1);
    if (multiple < 1) return;
    const int number = multiple == 2 ? 2 : multiple == 3 ? 4 : 1;
    multipleNumTxt->SetTextStr(NumberU::FormatCounts("x{0}", number));
    // The label keeps the chosen factor even when it can't be paid. At step 3 with 3 boxes, 3 is
    // less than 4, so the text reads x4 on the grey face. For steps 1 to 3 exactly one of the four
    // faces is active.
    const bool enough = data.*f.itemNum >= number;
    multipleObj1->SetActive(enough && multiple == 1);
    multipleObj2->SetActive(enough && multiple == 2);
    multipleObj3->SetActive(enough && multiple == 3);
    multipleObjGray->SetActive(!enough);
    // The label's outline wears the face's colour.
    using enum LabelColorType;
    multipleNumTxt->SetDefaultOutlineColorType(!enough         ? Outline8_ButtonTextOutline_Gray
                                               : multiple == 2 ? Outline9_ButtonTextOutline_Purple
                                               : multiple == 3 ? Outline4_ButtonTextOutline_Yellow
                                                               : Outline1_ButtonTextOutline_Green);
}

// Out of boxes, the next level wins more: its start window opens over the board, which waits beneath it.
void MergeBoxBoard::OnClickPlay() {
    if (Data().*kind->fields->itemNum > 0 || IsClosed()) return;
    // Past the last level there is none to start, so the level pass page opens instead.
    if (PlayerData::MaxUnlockLevelId() > GameMgr::maxLevelId()) {
        MainScene::OpenLevelPass(1);
        return;
    }
    // The callback doesn't hold the board, only a copy of its key, so it can run after the board
    // has gone. The key tells CloseAllAlert which window to spare.
    ConfigMgr::Instance()->GetMaxUnlockLevelConfig(Unowned([board = kind->key()](std::shared_ptr<LevelConfig> config) {
        if (!config) return;
        UIMgr::Instance()->CloseAllAlert(false, board);
        // The window's resources are loaded through this queue, and the same queue is handed to
        // ShowAlert so that the window opens with them.
        const ResQueuePtr queue = ResQueueU::GetQueue();
        GameStartAlert::PreLoad(*queue, config, false, false);
        UIMgr::Instance()->ShowAlert<GameStartAlert>(GameStartAlert::kKey,
                                                     Unowned([config](Ref<GameStartAlert> window) {
                                                         if (window)
                                                             window->Init(config, false, true, false, false, false);
                                                     }),
                                                     {.showBlackBgType = kOwnMask, .queue = queue});
    }));
}

// --- What merges pay. ---

void MergeBoxBoard::CreateAniReward(int holder, int level) {
    const MergeItemVo* row = kind->row(level);
    if (!row) return;
    const MergeGen::Fields& f = *kind->fields;
    ActivityData& data = Data();
    // The budget carries the number of bubbles released into the plan and brings the new number
    // back, which must be written to data before the save.
    MergeCore::BubbleBudget budget{.bubbleMax = bubbleMax, .bubblesReleased = data.*f.maxQiPao};
    const MergeCore::RewardPlan plan = MergeCore::CreateAniReward(
        *board, holder, level, MergeCore::ExpandRewardIds(row->Reward), budget, TimeU::DateTimeUtcNow(), random);
    // The bubble's count and the board that holds it are saved together.
    data.*f.maxQiPao = budget.bubblesReleased;
    // The plan has already put every reward on the board. All that follows is drawing, analytics
    // and guides, so the save needn't wait for a flight.
    SaveBoard();
    const Vec3 from = CellAt(holder)->node->Position();
    if (plan.bubbleCell) {
        Redraw(*plan.bubbleCell);
        CreateReward(*plan.bubbleCell, from, true);
        EventMgr::RuvEvent2(kind->analytics, "K2", Format("Gen_{0}", level));
    }
    for (const auto& [cell, id] : plan.spilled) {
        if (const MergeItemVo* prize = kind->row(id)) {
            // Type 3 is a props gift and type 2 a coin. Events carry the id's distance from its
            // base, so a coin 2 above coinBase is logged as Coin_2.
            if (prize->Type == 3)
                EventMgr::RuvEvent2(kind->analytics, "K3", Format("PropsGift_{0}", id - kind->giftBase));
            if (prize->Type == 2) EventMgr::RuvEvent2(kind->analytics, "K3", Format("Coin_{0}", id - kind->coinBase));
        }
        Redraw(cell);
        const float flight = CreateReward(cell, from, false);
        // Setting rewardGuideItem below makes this test fail for the remaining rewards of the
        // loop, so one cell at most is chosen.
        if (rewardGuideItem < 0 && activityInfo.GuideState == 1 && !GuideRunning() &&
            MergeU::LessonsMayRun(kind->type)) {
            // The first reward of the event's first rewarding merge gets its guide once it has landed.
            rewardGuideItem = cell;
            Mask->SetActive(true);
            // False when the merged level is higher than any shown so far. The first generation
            // then doesn't schedule the guide here, and the second marks it as not yet allowed to
            // show.
            const bool sameLevel = data.*f.showLevel >= level;
            if (kind->generation == 2) {
                // Cleared here and set again by CreateReward's landing callback, so readiness
                // means that this reward has arrived.
                _rewardGuideReady = false;
                _rewardGuideCanShow = sameLevel;
            } else if (sameLevel) {
                DelayedCall(flight, {this, &MergeBoxBoard::ShowRewardGuide});
            }
        }
    }
    Redraw(holder);
}

void MergeBoxBoard::FlySaveItems() {
    // Each call releases one stored item at most. An empty result means that nothing changed, so
    // there is nothing to save or draw.
    const std::optional<MergeCore::Release> release = MergeCore::FlySaveItems(*board, random);
    if (!release) return;
    SaveBoard();
    if (const MergeItemVo* row = kind->row(release->id)) {
        if (row->Type == 3)
            EventMgr::RuvEvent2(kind->analytics, "K3", Format("PropsGift_{0}", release->id - kind->giftBase));
        if (row->Type == 2)
            EventMgr::RuvEvent2(kind->analytics, "K3", Format("Coin_{0}", release->id - kind->coinBase));
    }
    Redraw(release->holder);
    Redraw(release->cell);
    PlayPooled(lightPool, release->holder);
    CreateReward(release->cell, CellAt(release->holder)->node->Position(), false);
}

void MergeBoxBoard::ClickOnMaxItem(int grid) {
    // The board's data decides the outcome. With no free cell the player gets a toast, and while
    // stored items come first the tap is ignored; neither case saves. Any other outcome is saved
    // before it is drawn, and only Released sends a reward flying.
    const MergeCore::TopRelease release = MergeCore::ClickOnMaxItem(*board, grid, random);
    if (release.result == MergeCore::TopTap::NoFreeCell) return ToastNoRoom();
    if (release.result == MergeCore::TopTap::StoredFirst) return;
    SaveBoard();
    if (release.result == MergeCore::TopTap::Released) {
        if (const MergeItemVo* row = kind->row(release.id)) {
            if (row->Type == 3)
                EventMgr::RuvEvent2(kind->analytics, "K3", Format("PropsGift_{0}", release.id - kind->giftBase));
            if (row->Type == 2)
                EventMgr::RuvEvent2(kind->analytics, "K3", Format("Coin_{0}", release.id - kind->coinBase));
        }
        PlayPooled(lightPool, grid);
        AudioMgr::PlaySound("MainScene/Prop_Get");
        Redraw(release.cell);
        CreateReward(release.cell, CellAt(grid)->node->Position(), false);
    }
    Redraw(grid);
    // The used-up item has left the board, so whatever SetSide shows for its cell is turned off.
    if (release.removed) SetSide(false, grid);
}

// A coin: granted, then its label floats up from the cell.
void MergeBoxBoard::FlyReward(int grid, const MergeItemVo& row) {
    const RewardConfigSet rewards = RewardConfigSet::ParseStr(row.Reward);
    // Granted before anything is drawn, so the early return below and a stopped animation cost the
    // player nothing.
    RewardU::PickReward(rewards);
    const int coins = RewardU::PeekReward_TotalCoin(rewards);
    if (coins > 0) EventMgr::RuvEvent("Coin_Acquire", "K3", Format("{0}_{1}", int(kind->type), coins));
    if (rewards.Count() < 1) return;
    const RewardConfig& first = rewards.rewardConfigList.front();
    EventMgr::RuvEvent2(kind->analytics, "K5", Format("Coin_{0}", first.rewardCount));
    // All coins share this one label. A second coin collected during the first one's rise must
    // stop that animation, or its closing callback would hide the label in the middle of the new
    // one.
    Tween::KillAll(tranFlyReward);
    tranFlyReward->SetActive(true);
    tranFlyReward->SetPosition(CellAt(grid)->node->Position());
    txtFlyReward->SetTextStr(NumberU::FormatCounts("+{0}", first.rewardCount));
    tranFlyReward->SetLocalScale(Vec3(1));
    const Ref<CanvasGroup> fade = tranFlyReward->GetOrAddComponent<CanvasGroup>();
    Tween::KillAll(fade->node);
    // The last run may have left the label transparent. Swelling takes 0.3, settling 0.15 and the
    // rise 0.6, 1.05 in all; the fade waits out the first 0.3 of the rise and ends together with
    // it.
    fade->SetAlpha(1);
    // It swells, then rises and fades as it goes.
    Tween::Sequence()
        .Append(Tween::Scale(tranFlyReward, 1.5f, 0.3f))
        .Append(Tween::Scale(tranFlyReward, 1.3f, 0.15f))
        .Append(Tween::LocalMoveY(tranFlyReward, tranFlyReward->LocalPosition().y + 120, 0.6f))
        .Join(Tween::Fade(fade, 0, 0.3f).SetDelay(0.3f))
        .AppendCallback({tranFlyReward, [label = tranFlyReward] { label->SetActive(false); }})
        .SetTarget(tranFlyReward);
}

// A props gift: one weighted prize and its fixed part, granted with the gift's leaving the board.
void MergeBoxBoard::ShowSmallBoxReward(bool isOpen, int grid) {
    if (!isOpen || grid < 0) {
        rewardBoxTip->Hide(false);
        return;
    }
    const MergeItemVo* row = RowOf(grid);
    // An empty cell, or an item whose row pays nothing, opens no tip.
    if (!row || row->Reward.empty()) return;
    rewardBoxTip->Init(RewardConfigSet::ParseStr(row->Reward), true, TipDirectionOver(grid), nullptr);
    PlaceTipOver(*rewardBoxTip, grid);
    rewardTipShownAt = Time::FrameCount();
}

// Over the outer columns a tip's body leans towards the board's middle, its arrow still on the cell.
DirectionType MergeBoxBoard::TipDirectionOver(int grid) const {
    return MergeU::BubbleTipDirection(CellAt(grid)->node->LocalPosition().x);
}

void MergeBoxBoard::PlaceTipOver(ContentBaseTip& tip, int grid) const {
    const Vec3 cell = CellAt(grid)->node->Position();
    // The cell's world position is turned into the local space of rewardBoxTip's parent, whichever
    // tip is passed. A tip given here must therefore sit under that same parent. The offset puts
    // it 90 above the cell.
    const Ref<Node> parent = rewardBoxTip->node->Parent();
    tip.SetLocalPosition((parent ? parent->InverseTransformPoint(cell) : cell) + Vec3(0, 90, 0));
}

void MergeBoxBoard::OnClickCloseBoxRewardTip() {
    if (rewardBoxTip->isOnShow) rewardBoxTip->Hide(false);
}

void MergeBoxBoard::OpenGift(int grid, const MergeItemVo& row) {
    // The prize is drawn once, and the same set is granted, logged and shown. Drawing again for
    // the window could show something other than what was granted.
    const RewardConfigSet rewards = MergeU::GetMergeBoxRewardConfigSet(row.Reward);
    RewardU::PickReward(rewards);
    // The gift leaves the board right after its prize is granted and before the save, so the saved
    // board no longer holds a gift that could be opened twice.
    board->Clear(grid);
    Redraw(grid);
    SaveItem();
    const int coins = RewardU::PeekReward_TotalCoin(rewards);
    if (coins > 0) EventMgr::RuvEvent("Coin_Acquire", "K3", Format("{0}_{1}", int(kind->type), coins));
    EventMgr::RuvEvent2(kind->analytics, "K5", Format("PropsGift_{0}", row.Id - kind->giftBase));
    AudioMgr::PlaySound("MainScene/Collect");
    SetSide(false, grid);
    const bool second = kind->generation == 2;
    // Only the display depends on the UI manager, as the prize is already granted. The callback
    // holds its own copy of the rewards and the generation, so it doesn't need the board to be
    // open still.
    if (const Ref<UIMgr> ui = UIMgr::Instance())
        ui->ShowAlert<FlyRewardMergeActivity>(std::string(FlyRewardMergeActivity::kKey),
                                              Unowned([rewards, second](Ref<FlyRewardMergeActivity> layer) {
                                                  if (!layer) return;
                                                  if (second)
                                                      return layer->ShowMerge2RewardLayer(rewards, "", "", false);
                                                  layer->ShowRewardLayer(rewards, "", "", false);
                                              }),
                                              {.openAnimation = 0, .showBlackBgType = kOwnMask});
}
