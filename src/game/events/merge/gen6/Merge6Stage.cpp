/*
 * Replays on the stage bar what a serve has already written to the player's record, then opens
 * reward windows for the stages filled. BeginSmileProgressAnim puts the display back to where it
 * stood, each landed flight queues a slice, and the Drain routine plays the slices and calls
 * StageFilled whenever the bar is full. A filled stage leads to a gift box or, past the last
 * stage, to an endless reward window; the two kinds take turns through the shared RewardWindows
 * state. Two counts of open presentations, together with the queue and the busy flag, decide when
 * ServeOrderPresentationSettled is called, so each path that raises a count has to lower it again,
 * failed loads included.
 */
#include "game/events/merge/gen6/Merge6Stage.h"

#include "engine/animation/Animator.h"
#include "engine/core/Strings.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "game/config/MergeTables.h"
#include "game/core/AlertName.h"
#include "game/core/NumberU.h"
#include "game/core/kinds/ItemId.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/Merge6Data.h"
#include "game/events/merge/gen6/Merge6View.h"
#include "game/events/merge/gen6/Merge6Windows.h"
#include "game/home/MainScene.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/rewards/SingleReward.h"
#include "game/rewards/layers/FlyRewardCollectActivity.h"
#include "game/rewards/layers/FlyRewardGiftBox.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>
#include <array>
#include <functional>

FIELDS(Merge6StageShow, REQUIRED(_progressFill), REQUIRED(_progressText), REQUIRED(_stageText), REQUIRED(_giftBoxImage),
       OPTIONAL(_infiniteStageIcon), FIELD(_giftBoxSprites));

namespace {

// The gift box figure by a stage's GiftBoxIdx.
constexpr std::array<int, 5> kSpineIndex = {7, 3, 4, 5, 6};
// Only the last stage's box waits this long before its window opens; the others open as soon as
// their figure is loaded.
constexpr float kLastBoxDelay = 7.0f / 6;
constexpr float kBoxScale = 0.32f;
// Each step of the bar plays the fill sound that every progress bar of the game plays as it grows.
constexpr const char* kBarFillSound = "MainScene/Area_Progress_Bar_fill";

// GiftBoxIdx counts from 1: 1 gives GiftBox7, 2 gives GiftBox3, and a value outside 1 to 5 falls
// back to GiftBox7.
std::string GiftBoxPath(int giftBoxIdx) {
    const int index =
        giftBoxIdx >= 1 && giftBoxIdx <= int(kSpineIndex.size()) ? kSpineIndex[size_t(giftBoxIdx - 1)] : kSpineIndex[0];
    return Format("Assets/Res/Effects/Spine/UI/MainScene/GiftBox{0}", index);
}

// Preloads the board into a queue and hands that same queue to the window. The callback first
// lifts home's click block, if home is there, and then runs what the caller wants shown over the
// new board.
void ReopenBoard(std::function<void()> reopened) {
    const ResQueuePtr queue = ResQueueU::GetQueue();
    Merge6View::PreLoad(queue.get());
    UIMgr::Instance()->ShowAlert(AlertName::Alert_Merge6View(), Unowned([reopened](Ref<BaseAlert>) {
                                     if (const Ref<MainScene> home = MainScene::Instance(); home && home->mainSceneUI)
                                         home->mainSceneUI->SetForbidClick(false, 0);
                                     reopened();
                                 }),
                                 {.openAnimation = 1, .showBlackBgType = 1, .queue = queue});
}

}

void Merge6StageShow::Init(Ref<Merge6View> view) {
    board = std::move(view);
    // A record still at stage 0 shows as stage 1.
    _displayStage = std::max(PlayerData::GetMerge6Data().Merge6Stage, 1);
    _displayProgress = PlayerData::GetMerge6Data().Merge6StageProgress;
    SetBar(_displayProgress, GetSegmentNeedProgressForDisplayStage(_displayStage));
    ApplyBoxIconForDisplayStage(_displayStage);
}

// A stage within the table but without a row also takes the endless length, so the bar has a
// length for whatever stage it is given.
int Merge6StageShow::GetSegmentNeedProgressForDisplayStage(int stage) {
    if (stage <= ActivityMgr::GetMerge6MaxStage())
        if (const Merge6StageRewardVo* row = ActivityMgr::GetMerge6StageRewardVo(stage)) return row->NeedProgress;
    return kInfiniteStageNeedProgress;
}

// The stage number stops at one past the last stage, however far the endless segments go. The
// endless icon is optional in the template: without it the gift box image stays visible and takes
// the last sprite of the list.
void Merge6StageShow::ApplyBoxIconForDisplayStage(int stage) {
    const bool endless = stage > ActivityMgr::GetMerge6MaxStage();
    if (_infiniteStageIcon) _infiniteStageIcon->SetActive(endless);
    _giftBoxImage->node->SetActive(!endless || !_infiniteStageIcon);
    _stageText->SetTextStr(NumberU::GetPlainStr(std::min(stage, ActivityMgr::GetMerge6MaxStage() + 1)));
    if (endless) {
        if (!_infiniteStageIcon && !_giftBoxSprites.empty()) _giftBoxImage->SetSprite(_giftBoxSprites.back());
        return;
    }
    const Merge6StageRewardVo* row = ActivityMgr::GetMerge6StageRewardVo(stage);
    // An index without a sprite leaves the image as it was.
    if (row && row->GiftBoxIdx >= 1 && row->GiftBoxIdx <= int(_giftBoxSprites.size()))
        _giftBoxImage->SetSprite(_giftBoxSprites[size_t(row->GiftBoxIdx - 1)]);
}

void Merge6StageShow::SetBar(int progress, int need) {
    // Keeps the division below from meeting a zero need. The text is capped as well: 12 of 10
    // shows as 10/10 with a full bar.
    need = std::max(need, 1);
    _progressFill->SetFillAmount(std::clamp(float(progress) / float(need), 0.0f, 1.0f));
    _progressText->SetTextStr(NumberU::FormatCounts("{0}/{1}", std::min(progress, need), need));
}

// The record already holds the serve's result, so the caller passes the stage and progress from
// before it. Slices left from an earlier replay are dropped and the list of completed stages
// starts anew. The two presentation counts stay untouched, because windows still open lower them
// when they end.
void Merge6StageShow::BeginSmileProgressAnim(int preStage, int preProgress) {
    Tween::KillAll(_progressFill->node);
    slices.clear();
    busy = false;
    _completedStageIds.clear();
    _displayStage = std::max(1, preStage);
    _displayProgress = preProgress;
    SetBar(_displayProgress, GetSegmentNeedProgressForDisplayStage(_displayStage));
    ApplyBoxIconForDisplayStage(_displayStage);
}

int Merge6StageShow::SliceOf(int index, int flights, int total) {
    if (flights < 1 || total < 1) return 0;
    // The difference of two rounded-down running totals, so rounding loses nothing: 10 smiles over
    // 3 flights give 3, 3 and 4. With fewer smiles than flights some shares are 0, as in 0, 1, 1
    // for 2 over 3. The 64-bit product keeps a large total from overflowing.
    return int(int64_t(total) * (index + 1) / flights - int64_t(total) * index / flights);
}

void Merge6StageShow::OnSmileFlyArrived(int index, int flights, int total) {
    const int slice = SliceOf(index, flights, total);
    if (slice < 1) return;
    slices.push_back(slice);
    // A running Drain picks up the new slice by itself; a second routine would move the same bar
    // at the same time.
    if (!busy) StartRoutine(Drain());
}

// Slices show strictly one after another, in landing order; a stage filled on the way presents itself.
Routine Merge6StageShow::Drain() {
    // Set before the first wait, so that flights landing during a bar step only queue their slice.
    busy = true;
    while (!slices.empty()) {
        int smiles = slices.front();
        slices.pop_front();
        // One slice may cross stages. With 8 of 10 on the bar and 5 smiles, the first step takes 2
        // and fills the stage, StageFilled resets the bar, and the next step puts the remaining 3
        // towards the new stage's need.
        while (smiles > 0) {
            const int need = GetSegmentNeedProgressForDisplayStage(_displayStage);
            // Never negative: a display already at or past its need takes no smiles here and goes
            // straight on to StageFilled.
            const int step = std::min(smiles, std::max(need - _displayProgress, 0));
            if (step > 0) {
                const int from = _displayProgress;
                _displayProgress += step;
                smiles -= step;
                const Ref<Merge6StageShow> self(this);
                AudioMgr::PlaySound(kBarFillSound);
                co_await Tween::Int(from, _displayProgress, kBarStepSeconds,
                                    {self, [self, need](int shown) { self->SetBar(shown, need); }})
                    .SetEase(Ease::OutCubic)
                    .SetTarget(_progressFill->node);
                // Draws the exact end value once the tween is over.
                SetBar(_displayProgress, need);
            }
            if (_displayProgress >= need) StageFilled();
        }
    }
    // Cleared before the notice, which counts a busy display as not settled.
    busy = false;
    NotifyIfSettled();
}

void Merge6StageShow::StageFilled() {
    const int max = ActivityMgr::GetMerge6MaxStage();
    const int completed = _displayStage;
    _displayProgress = 0;
    // Past the table the display stays on the one endless stage and only its bar starts over.
    if (completed > max) {
        TryPlayInfiniteStageRewardPresentation();
        _displayStage = max + 1;
        SetBar(0, kInfiniteStageNeedProgress);
        ApplyBoxIconForDisplayStage(_displayStage);
        return;
    }
    _displayStage = completed + 1 > max ? max + 1 : completed + 1;
    SetBar(0, GetSegmentNeedProgressForDisplayStage(_displayStage));
    // When a box is on its way the old icon stays until the box's window answers; otherwise the
    // next stage's icon is drawn now.
    if (!TryPlayTableStageRewardPresentation(completed)) ApplyBoxIconForDisplayStage(_displayStage);
}

// Returns true once a box has been asked for. If a serve moved the record from stage 2 to 4,
// filling 2 only notes the stage, since 4 is not 2 + 1; filling 3 matches and opens one box for
// both. The last stage opens its box whatever the record says.
bool Merge6StageShow::TryPlayTableStageRewardPresentation(int stageId) {
    _completedStageIds.push_back(stageId);
    const int max = ActivityMgr::GetMerge6MaxStage();
    // Stages completed by one serve show in one box, once the display has caught up with the record.
    if (stageId != max && PlayerData::GetMerge6Data().Merge6Stage != stageId + 1) return false;
    const Merge6StageRewardVo* row = ActivityMgr::GetMerge6StageRewardVo(stageId);
    if (!row) return false;
    const bool jumpToMainScene = stageId == max;
    const std::string path = GiftBoxPath(row->GiftBoxIdx);
    // The presentation counts from here, while its box still loads, so that the serve is not taken for settled
    // before its box has even opened.
    ++_stageRewardPresentationRefCount;
    // Holds the endless windows back from here on, even while the box is still loading.
    rewardWindows->boxOn = true;
    ResU::Instantiate(path, node, {this, [this, jumpToMainScene](const std::string& loaded, Ref<Node> box) {
                                       if (!box) {
                                           ApplyBoxIconForDisplayStage(_displayStage);
                                           // Without a figure no window opens to take the player
                                           // home, so the board is told to let the claim go.
                                           if (jumpToMainScene && lastStageClaimFailed) lastStageClaimFailed();
                                           return BoxPresentationEnded();
                                       }
                                       ShowGiftBox(box, loaded, jumpToMainScene);
                                   }});
    return true;
}

void Merge6StageShow::ShowGiftBox(Ref<Node> box, const std::string& path, bool jumpToMainScene) {
    box->SetLocalPosition(_giftBoxImage->node->LocalPosition());
    box->SetLocalScale(Vec3(kBoxScale));
    RewardConfigSet rewards;
    bool first = true;
    // Joins the rewards of the stages noted since the replay began; a stage without a row adds
    // nothing.
    for (const int id : _completedStageIds) {
        const Merge6StageRewardVo* row = ActivityMgr::GetMerge6StageRewardVo(id);
        if (!row) continue;
        const RewardConfigSet parsed = RewardConfigSet::ParseStr(row->Rewards);
        if (first)
            rewards = parsed;
        else
            rewards.MeregeRewardConfigSet(parsed, false);
        first = false;
    }
    const Ref<Merge6StageShow> self(this);
    // Held by its own pointer, so the closures can still update the window state after the display
    // is gone.
    const std::shared_ptr<RewardWindows> windows = rewardWindows;
    // The last stage's box opens over home: it must not hang on the board, which closes behind it.
    const auto open = [self, windows, box, path, rewards, jumpToMainScene] {
        UIMgr::Instance()->ShowAlert<FlyRewardGiftBox>(
            std::string(FlyRewardGiftBox::kKey),
            Unowned([self, windows, box, path, rewards, jumpToMainScene](Ref<FlyRewardGiftBox> layer) {
                if (self) self->ApplyBoxIconForDisplayStage(self->_displayStage);
                if (!layer) {
                    windows->boxOn = false;
                    if (self) self->BoxPresentationEnded();
                    return;
                }
                layer->ShowRewardLayer(
                    box, rewards, "Merge6", path, -1, true, !jumpToMainScene,
                    {self, [self](const std::vector<Ref<SingleReward>>& shown) { self->FlyGeneratorToBoard(shown); }},
                    Unowned([self, windows, jumpToMainScene] {
                        // Released before anything else, as ShowOwedEndless returns at once while
                        // a box is on.
                        windows->boxOn = false;
                        // The endless rewards the serve ran into show over the board again.
                        if (!jumpToMainScene) {
                            if (self) self->BoxPresentationEnded();
                            return;
                        }
                        // The rewards still owed are shown over the reopened board without a
                        // display, since the counts belonged to the old one; the line below lowers
                        // the old display's count if it still exists.
                        ReopenBoard([windows] { ShowOwedEndless(windows, nullptr); });
                        if (self) self->OnStageRewardPresentationClosed();
                    }));
                // The board closes only once the box's layer is there and has been given its
                // rewards.
                if (jumpToMainScene) UIMgr::Instance()->CloseAlert(AlertName::Alert_Merge6View());
            }),
            // A box that never opens ends its presentation as one without a box does.
            {.openAnimation = 0,
             .showBlackBgType = 1,
             .loadFailed = Unowned([self, windows, box, jumpToMainScene](const std::string&) {
                 // No layer took the figure over, so it is removed here.
                 if (box) Destroy(box);
                 windows->boxOn = false;
                 if (!self) return;
                 self->ApplyBoxIconForDisplayStage(self->_displayStage);
                 if (jumpToMainScene && self->lastStageClaimFailed) self->lastStageClaimFailed();
                 self->BoxPresentationEnded();
             })});
    };
    if (jumpToMainScene)
        Delay(kLastBoxDelay, Unowned(open));
    else
        open();
}

// Every endless segment filled has its reward window; it waits for the window before it, the box's included.
void Merge6StageShow::TryPlayInfiniteStageRewardPresentation() {
    // Counts once for each segment filled. Two segments filled in a row owe two windows: the first
    // opens at once if nothing is showing, and the second stays owed until that one ends.
    ++_stageRewardPresentationRefCount;
    ++rewardWindows->endlessOwed;
    ShowOwedEndless(rewardWindows, Ref<Merge6StageShow>(this));
}

// The order matters: the flag is cleared first, or the owed windows would stay blocked. Those
// windows hold counts of their own, so closing the box does not settle the display while some are
// still owed.
void Merge6StageShow::BoxPresentationEnded() {
    rewardWindows->boxOn = false;
    OnStageRewardPresentationClosed();
    ShowOwedEndless(rewardWindows, Ref<Merge6StageShow>(this));
}

// The display may be gone, with the board closed behind the last stage's box: the windows still show.
void Merge6StageShow::ShowOwedEndless(std::shared_ptr<RewardWindows> windows, Ref<Merge6StageShow> self) {
    if (windows->boxOn || windows->endlessOn || windows->endlessOwed < 1) return;
    const std::string key(FlyRewardCollectActivity::kKey);
    // Another's window of that key would refuse ours, and its answer never comes: what is owed lets go unseen.
    if (UIMgr::Instance()->HoldsKey(key)) {
        // Lowers the count once for each window given up; otherwise the display would never
        // settle.
        for (; windows->endlessOwed > 0; --windows->endlessOwed)
            if (self) self->OnStageRewardPresentationClosed();
        return;
    }
    // Both are updated before the window is asked for, so a further call while it loads finds one
    // on and leaves the rest owed.
    --windows->endlessOwed;
    windows->endlessOn = true;
    // Shared by the three ways a window can end: closed, opened without a layer, or failed to
    // load. It clears the flag before calling ShowOwedEndless again, which then opens the next one
    // owed or stops at zero.
    const auto ended = [windows, self] {
        windows->endlessOn = false;
        if (self) self->OnStageRewardPresentationClosed();
        ShowOwedEndless(windows, self);
    };
    UIMgr::Instance()->ShowAlert<FlyRewardCollectActivity>(
        key, Unowned([ended](Ref<FlyRewardCollectActivity> layer) {
            if (!layer) return ended();
            layer->ShowRewardLayer(ActivityMgr::GetMerge6InfiniteStageRewardCached(), ActivityType::Merge6, false,
                                   Unowned(ended), false);
        }),
        // One that never comes ends its presentation all the same.
        {.openAnimation = 0, .showBlackBgType = 1, .loadFailed = Unowned([ended](const std::string&) { ended(); })});
}

// A generator among the box's rewards flies onto the cell that holds it and then presents itself.
void Merge6StageShow::FlyGeneratorToBoard(const std::vector<Ref<SingleReward>>& rewards) {
    // Only the first generator among the rewards flies; with no board or no cells to fly to,
    // nothing is counted and nothing needs closing.
    if (!board || board->IsDestroyed() || board->mergeItems.empty()) return;
    Ref<SingleReward> widget;
    for (const Ref<SingleReward>& reward : rewards)
        if (reward && reward->itemId > int(ItemIds::Item_Merge6Generator1) - 1) {
            widget = reward;
            break;
        }
    if (!widget) return;
    // A generator's token id on the board is its item id less 1000.
    const int generator = widget->itemId - 1000;
    // The cell that holds it on the board, though it shows nothing yet.
    Ref<Merge6Item> target;
    for (const Ref<Merge6Item>& cell : board->mergeItems)
        if (cell->IconID == generator || board->Board().At(cell->gridID).token.id == generator ||
            Strings::ParseInt(Strings::Split(cell->IconIDAndTime, '_').front()).value_or(0) == generator) {
            target = cell;
            break;
        }
    if (!target || generator < 1) return;
    board->TakeGeneratorToShow(target->gridID);
    // A count apart from the box's: the box may close while the generator is still flying or its
    // unlock window is open, and the display must not settle before both are over.
    ++_generatorPresentationRefCount;
    // The copy hangs under the board's fly root, so the flight does not depend on the reward's own
    // widget. Its animator is switched off to keep it from working against the tweens.
    const Ref<Node> copy = Instantiate(widget->node, board->flyRoot);
    copy->SetPosition(widget->node->Position());
    copy->SetLocalScale(widget->node->LocalScale());
    if (const Ref<Animator> animator = copy->GetComponentInChildren<Animator>(true)) animator->SetEnabled(false);
    const Ref<Merge6StageShow> self(this);
    const Ref<Merge6View> view = board;
    Tween::Sequence()
        .Append(Tween::Move(copy, target->node->Position(), 0.3f))
        .Join(Tween::Scale(copy, Vec3(0.55f), 0.3f))
        .Append(Tween::Scale(copy, Vec3(0.65f), 0.1f).SetEase(Ease::OutBack))
        .SetTarget(copy)
        .OnComplete(Unowned([self, view, copy, target, generator] {
            // The cell is drawn before the copy goes, so the generator does not vanish in between.
            if (view && target) view->Redraw(target->gridID);
            if (copy) Destroy(copy);
            Merge6GeneratorUnlockAlert::Open(generator, Unowned([self] {
                                                 if (self) self->OnGeneratorPresentationClosed();
                                             }));
        }));
}

// The board's call comes before the count drops, so it runs ahead of any settled notice. The count
// is held at 0 or above.
void Merge6StageShow::OnStageRewardPresentationClosed() {
    if (board) board->ShowGeneratorsLeft();
    _stageRewardPresentationRefCount = std::max(_stageRewardPresentationRefCount - 1, 0);
    NotifyIfSettled();
}

void Merge6StageShow::OnGeneratorPresentationClosed() {
    _generatorPresentationRefCount = std::max(_generatorPresentationRefCount - 1, 0);
    NotifyIfSettled();
}

// Smiles still in the air are not known here; only slices that have landed count.
bool Merge6StageShow::IsServeOrderPresentationSettled() const {
    return slices.empty() && !busy && _stageRewardPresentationRefCount == 0 && _generatorPresentationRefCount == 0;
}

// Called at the end of each drain and each presentation. A pause between two landings can count as
// settled too, so the listener has to bear more than one call in a serve.
void Merge6StageShow::NotifyIfSettled() {
    if (IsServeOrderPresentationSettled() && ServeOrderPresentationSettled) ServeOrderPresentationSettled();
}
