// The cells' side of the later boards' windows (the farm, the door board, the digging board, the order board): how
// they draw what their rules decided on the cells, built once. A board's window derives from
// `MergeBoardView<itself, its cell>` beside `MergeBoardWindow`, keeps its cells here, and adds only what its board
// does besides: its covers' breaks and sounds, its rewards' flights, its guides.
//
// - The cells (`mergeItems`, `CellAt`, a cell drawn with its covers: `Redraw`), the draw that places what arrives,
//   the idle timer and its wait, and whether a visual is on the move.
// - The selection frame (`SetSide`) and the two-layer highlight over the cell a drag would merge onto
//   (`ShowItemLight`), which a merge puts out at once.
// - A drop the rules decided (`ShowDrop`, `SettleMerge`): the visuals change cells with their items.
// - An item flying into its cell (`FlyIntoCell`), and what a second tap hands out: a top item's reward
//   (`ShowTopTap`), a collected coin or prize (`ShowCollected`), an opened box (`ShowBoxOpened`).
// - A new level's picture (`ShowLevelPicture`, `ShakeLevelPicture`) and the handbook (`OpenHandbook`).
// - The event's time left and its end (`ShowTimeLeft`, `CheckFinishTips`), the advert's banner beneath the board
//   (`HideBanner`) and what the window lets go as it goes (`LeaveAdverts`).
//
// `Window` gives `kRow`, `Board()`, `side`, `inLight`, `node`, `txtTime`, `txtFinished`, `finishTips`,
// `isShowFinishTips`, `flyRoot`, `levelIcons`, `AtlasName()`, `PlayPooled`, `CreateReward(grid, from)`,
// `UpdateHandbookNum()` and `DelayedCall`, and its cells `cover1` and `cover2` and a visual's `Show(window, grid)`,
// each only where the routine using it is called.
#pragma once

#include "engine/core/Time.h"
#include "engine/os/Display.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "game/ads/ADMgr.h"
#include "game/config/RewardConfig.h"
#include "game/core/ObserverMgr.h"
#include "game/core/TimeU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/events/merge/MergeCellMotion.h"
#include "game/events/merge/MergeU.h"
#include "game/events/merge/core/MergeRewards.h"
#include "game/events/merge/core/MergeTraits.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/rewards/RewardU.h"
#include "game/rewards/layers/FlyRewardMergeActivity.h"
#include "game/ui/windows/UIMgr.h"

#include <optional>
#include <string>
#include <vector>

template <class Window, class Cell>
class MergeBoardView {
public:
    // The boards' loop runs its work every fifth frame, adding five frames' time to its timers.
    static constexpr int kFrameStep = 5;
    // An ended board's tip shows this long after the board stands.
    static constexpr float kFinishTipDelay = 0.3f;
    // The way of an item that falls into its cell rather than jump.
    static constexpr float kFallHome = -1;

    std::vector<Ref<Cell>> mergeItems; // the cells, in board order
    MergeCore::GameRandom random;      // every draw the board's rules make
    bool itemIsMoving = false;         // a visual is dragged or on its way
    float timeDown = 0;                // seconds since the last touch, for the idle hint
    bool opened = false;               // the board stands
    bool keepsBanner = false;          // the advert's banner stays beneath the board
    Vec2 laidOutFor{0};                // the window's shape the board was laid out for

    Ref<Cell> CellAt(int grid) const { return mergeItems.at(size_t(grid)); }

    // A cell drawn from the board: its half or full cover, and its item through its visual. A board whose cells wear
    // more gives its own.
    void Redraw(int grid) {
        const Ref<Cell> cell = CellAt(grid);
        const int cover = self().Board().At(grid).cover;
        cell->cover1->SetActive(cover == 1);
        cell->cover2->SetActive(cover >= 2);
        if (cell->mergeIcon) cell->mergeIcon->Show(self(), grid);
    }

    // Seconds without a touch before the board hints a move, from its row of the boards' table.
    static float IdleHintSeconds() { return MergeCore::FindTraits(Window::kRow.type)->idleHintSeconds; }

    // The frame's time for the loop's work, five frames of it, on every fifth frame; else nothing.
    static std::optional<float> DueStep() {
        if (Time::FrameCount() % kFrameStep != 0) return std::nullopt;
        return Time::Delta() * kFrameStep;
    }

    // The selection frame snaps onto a cell, or hides and nothing stays selected.
    void SetSide(bool isOpen, int grid) {
        Window& w = self();
        w.side->SetActive(isOpen && grid >= 0);
        if (isOpen && grid >= 0)
            MergeCellMotion::Frame(w.side, CellAt(grid)->node);
        else
            w.Board().ClearSelection();
    }

    // The highlight over the cell a drag would merge onto; none for -1. The cell it leaves closes with its
    // animation.
    void ShowItemLight(int target, bool on) {
        self().inLight.Show(target, on && target >= 0 ? CellAt(target)->node : nullptr, on, true);
    }

    // A drop the rules decided. A refused one glides home. Otherwise the dragged visual goes with its item to the
    // target and the target's old visual takes the source's place, put there at once under a merge, which leaves
    // the source empty; the frame shows on the target, both cells are drawn again and `wornCover` runs for each
    // cell whose cover the drop wore away. Answers the dragged visual, none for a refused drop.
    template <class WornCover>
    auto ShowDrop(int current, int target, const MergeCore::MergeOutcome& outcome, WornCover wornCover) {
        const Ref<Cell> from = CellAt(current);
        const Ref<Cell> to = CellAt(target);
        using Visual = decltype(from->mergeIcon);
        if (outcome.result == MergeCore::DropResult::Refused) {
            Seat(from, from->mergeIcon, true);
            return Visual();
        }
        const Visual dragged = from->mergeIcon;
        const Visual other = to->mergeIcon;
        Seat(to, dragged, true);
        Seat(from, other, outcome.result != MergeCore::DropResult::Merged);
        SetSide(true, target);
        self().Redraw(current);
        self().Redraw(target);
        for (const int worn : outcome.coversWornAway) wornCover(worn);
        return dragged;
    }

    // A merge lands: its highlight goes without closing, the target bounces and the dragged visual settles on it.
    template <class Visual>
    void SettleMerge(int target, const Visual& dragged) {
        self().inLight.PutOut(target);
        CellAt(target)->PlayAni("add");
        Tween::LocalMove(dragged->node, Vec3(0), kMergeGlide);
    }

    // An item flies into its cell, which already holds it: its visual is raised above the board at the world point
    // `from`, starts at `startScale` (growing to full size over `growSeconds` where that is above 0) and comes home on
    // an arc `jumpHeight` high, or falls straight home (`kFallHome`); lowered again as it lands, it runs `landed`.
    // Answers the seconds of the way; nothing flies for a cell without a visual.
    template <class Landed>
    std::optional<float> FlyIntoCell(int grid, Vec3 from, float startScale, float growSeconds, float jumpHeight,
                                     Landed landed) {
        const Ref<Cell> cell = CellAt(grid);
        const auto visual = cell->mergeIcon;
        if (!visual) return std::nullopt;
        const Ref<Canvas> above = cell->RaiseForFlight(from);
        visual->node->SetLocalScale(Vec3(startScale));
        if (growSeconds > 0) Tween::Scale(visual->node, 1, growSeconds);
        const float seconds = jumpHeight == kFallHome ? MergeCellMotion::FallHome(visual->node)
                                                      : MergeCellMotion::ArcHome(visual->node, jumpHeight);
        Window* w = &self();
        w->DelayedCall(seconds, {w, [above, landed] {
                                     if (above) above->SetOverrideSorting(false);
                                     landed();
                                 }});
        return seconds;
    }

    // A top item's second tap: with no free cell the board says so; a released reward flies out of it; a spent top
    // item leaves its cell and the frame.
    void ShowTopTap(int grid, const MergeCore::TopRelease& top, Vec3 at) {
        Window& w = self();
        if (top.result == MergeCore::TopTap::NoFreeCell) MergeU::ShowBoardTip("2018016");
        if (top.result == MergeCore::TopTap::Released) {
            AudioMgr::PlaySound("MainScene/Prop_Get");
            w.Redraw(top.cell);
            w.CreateReward(top.cell, at);
        }
        w.Redraw(grid);
        if (top.removed) SetSide(false, grid);
    }

    // A coin or a prize pops out of its cell as it is collected; the board plays on.
    void ShowCollected(int grid, const RewardConfigSet& rewards, Vec3 at) {
        Window& w = self();
        if (rewards.Count() > 0) RewardU::PopUpRewards3(rewards, w.node, at, 50, 100, 0);
        AudioMgr::PlaySound("MainScene/Collect");
        w.Redraw(grid);
        SetSide(false, grid);
        ObserverMgr::notifyObserver("Coin_ShowChange");
    }

    // An opened box leaves its cell and shows what it held, already granted, in the merge reward window, drawn there
    // by `show(layer, rewards)`.
    template <class Show>
    void ShowBoxOpened(int grid, const RewardConfigSet& rewards, Show show) {
        AudioMgr::PlaySound("MainScene/Collect");
        self().Redraw(grid);
        SetSide(false, grid);
        ObserverMgr::notifyObserver("Coin_ShowChange");
        if (rewards.Count() < 1) return;
        if (const Ref<UIMgr> ui = UIMgr::Instance())
            ui->ShowAlert<FlyRewardMergeActivity>(std::string(FlyRewardMergeActivity::kKey),
                                                  Unowned([rewards, show](Ref<FlyRewardMergeActivity> layer) {
                                                      if (layer) show(*layer, rewards);
                                                  }),
                                                  {.openAnimation = 0, .showBlackBgType = 1});
    }

    // A new highest level's picture comes out of the merged cell, growing from nothing to full size in 0.2 s; none
    // for a level without an icon on the strip.
    Ref<Image> ShowLevelPicture(int target, int level) {
        Window& w = self();
        const Ref<Image> picture = w.flyRoot->template GetComponentInChildren<Image>(true);
        if (!picture || level < 1 || level > int(w.levelIcons.size())) return {};
        ResU::LoadSpriteFromAtlas(picture, w.AtlasName(), std::to_string(level));
        picture->node->SetActive(true);
        picture->node->SetPosition(CellAt(target)->node->Position());
        picture->node->SetLocalScale(Vec3(0));
        Tween::Scale(picture->node, 1, 0.2f);
        return picture;
    }
    // Then it shakes: left, right, left and straight again, a tenth of a second each.
    static Tween ShakeLevelPicture(const Ref<Node>& picture) {
        return Tween::Sequence()
            .Append(Tween::LocalRotate(picture, Vec3(0, 0, -5), 0.1f))
            .Append(Tween::LocalRotate(picture, Vec3(0, 0, 2), 0.1f))
            .Append(Tween::LocalRotate(picture, Vec3(0, 0, -5), 0.1f))
            .Append(Tween::LocalRotate(picture, Vec3(0), 0.1f))
            .SetTarget(picture);
    }

    // The board's handbook opens over it, its pictures queued first where it has any; as it closes the board counts
    // what it found again.
    template <class Book>
    void OpenHandbook(const std::string& key) {
        Window* w = &self();
        ResQueuePtr queue;
        if constexpr (requires { Book::Preload(queue.get()); }) {
            queue = ResQueueU::GetQueue();
            Book::Preload(queue.get());
        }
        UIMgr::Instance()->ShowAlert<Book>(key,
                                           {w,
                                            [w](Ref<Book> book) {
                                                if (book) book->closeCallback = {w, &Window::UpdateHandbookNum};
                                            }},
                                           {.openAnimation = 1, .showBlackBgType = 1, .queue = queue});
    }

    // The event's end while the board stands shows its finish tip, once.
    void CheckFinishTips() {
        Window& w = self();
        if (w.isShowFinishTips) return;
        const ActivityInfo info = PlayerData::GetActivityData().GetActivityInfo(Window::kRow.type);
        if (info.State != ActivityInfo::kClosed && TimeU::Now() < info.EndTime) return;
        w.isShowFinishTips = true;
        w.finishTips->Show();
        // An ended run sells nothing more: the advert button goes with the end, not at the next opening.
        if constexpr (requires { w.RefreshAdBtn(); }) w.RefreshAdBtn();
    }

    // The advert's banner hides beneath the board, unless the board keeps it.
    void HideBanner() {
        const Ref<ADMgr> ads = ADMgr::Instance();
        if (!keepsBanner && ads && ads->isCanShowBanner() && ads->isBannerShowed()) ads->HideBannerView();
    }

    // The board laid out for the game's window as it stands (`LayOutForScreen`, which also hides the banner where the
    // board keeps none), and again whenever the window takes another shape, so that it stands as a board opened there
    // would.
    void FollowScreenShape() {
        const Vec2 before = std::exchange(laidOutFor, Display::Size());
        if (before == Display::Size()) return;
        const bool keptBanner = keepsBanner;
        self().LayOutForScreen();
        // A banner hidden for want of room comes back once the window gives the board its room.
        const Ref<ADMgr> ads = ADMgr::Instance();
        if (before != Vec2(0) && !keptBanner && keepsBanner && ads && ads->isCanShowBanner()) ads->ShowBannerView();
    }

    // The event's time left, counting down; on an ended event, and once the count-down ends, "finished" stands in
    // its place, and `ended` runs as it ends.
    void ShowTimeLeft(const ActivityInfo& info, int64_t now, Callback<> ended = {}) {
        Window* w = &self();
        const bool running = info.State != ActivityInfo::kClosed && now < info.EndTime;
        w->txtTime->node->SetActive(running);
        w->txtFinished->SetActive(!running);
        if (!running) return;
        w->txtTime->SetEndTime(info.EndTime, {w, [w, ended] {
                                                  w->txtTime->node->SetActive(false);
                                                  w->txtFinished->SetActive(true);
                                                  ended();
                                              }});
    }

    // As the window goes: the wind stops, the advert's arrival is no longer heard and the banner comes back.
    static void LeaveAdverts(const Callback<>& adLoaded) {
        AudioMgr::StopSound("MainScene/SFX_Wind");
        if (const Ref<ADMgr> ads = ADMgr::Instance()) {
            ads->RemoveVidioAdLoadDele(adLoaded);
            if (ads->isCanShowBanner()) ads->ShowBannerView();
        }
    }

private:
    static constexpr float kMergeGlide = 0.067f;

    Window& self() { return static_cast<Window&>(*this); }
    // A cell takes a visual, seated at once or gliding home; the order board's cell also takes the piece's parts.
    static void Seat(const Ref<Cell>& cell, const auto& visual, bool glide) {
        if constexpr (requires { cell->TakePiece(visual, glide); })
            cell->TakePiece(visual, glide);
        else
            cell->SetChild(visual, glide);
    }
};
