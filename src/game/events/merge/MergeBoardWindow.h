// The window round the later merge boards (the farm, the door board, the digging board, the order board): what
// their windows do alike, built once. A board's window derives from `MergeBoardWindow<itself>` and tells it its
// differences by a row (`MergeWindowRow`, its `kRow`) and a few hooks; the handlers its template names stay reachable
// on it.
//
// - The bubble's tip over its cell: pop it, buy it free in the bubble window, or free it by an advert (the cell is
//   marked at the advert's tap, so it cannot run out on its way); a bubble running out closes its tip.
// - How to play: the board hides beneath the help window and comes back as it closes.
// - Its effects: loaded from the board's download and played from their pools; the advert that pays its boxes.
// - Closing: an ended board with boxes left asks first; closing it settles the event and its leftovers in that
//   frame, unless a big reward's window is opening over home, which reopens the board.
//
// `Window` gives `Board()`, `CellAt(grid)` (a cell with `isShowTip` and `isShowAD`), `Redraw(grid)`,
// `IsPlayable()`, `AtlasName()`, `ItemRow(id)` (its item row: `Cost`, `AD`), `BubbleRules()` (its rules'
// `EndBubble` and `FreeBubble`, each saving the board), `BoxesLeft()` and `ClaimingReward()`. It may give
// `OnBubbleGone(grid, how)`,
// `StopHandHints()` (run as a drag starts and as the board closes), `OnHiddenForHelp()`, `OnShownAgain()` (the board
// back from its help), `showingHeadBorder`
// (the back key waits while it is set) and `Data()`, a board kept in `ActivityData`, saved as it closes.
//
// The bodies are in MergeBoardWindowImpl.h; each board's window instantiates them once in its own source.
#pragma once

#include "engine/scene/Template.h"
#include "game/ui/windows/BaseAlert.h"

#include <string>
#include <string_view>

class ObjectPool;
class TextLabelEx;

// What differs between the boards' windows, as data.
struct MergeWindowRow {
    ActivityType type{};
    std::string_view tracker; // the analytics event its bubbles report to
    // The point of the bubble tip's arrow above its cell's middle.
    float bubbleTipAbove = 90;
    // A bubble's count-down waits from the moment its tip opens; else only while its window or an advert is open.
    bool bubbleWaitsAtTip = true;
    // Its atlas names the items' pictures by the table's `Icon` column ("dig3"); else by their number, as the farm's
    // and the door board's do, whatever the column says.
    bool picturesByIcon = false;
    // What a bubble's purchase tells the coin bar.
    std::string_view boughtNotice = "Coin_ShowChange";
    std::string (*helpAlert)() = nullptr;
    std::string (*quitAlert)() = nullptr;
    std::string (*bubbleAlert)() = nullptr;
    // The board's own window, opened again after the coin shop that too few coins for a bubble led to.
    std::string (*boardAlert)() = nullptr;
    int reopenAnimation = 1;
    void (*setRedPoint)(bool) = nullptr;
    // The event's end and its leftovers, run as an ended board closes.
    void (*checkActivity)(bool) = nullptr;
    bool (*showPreRewards)(Callback<>) = nullptr;
    bool (*showPreBoxRewards)() = nullptr;
};

// How a bubble went, for a window that shows more of it.
enum class MergeBubbleGone { Popped, Bought, Advert, RanOut };

template <class Window>
class MergeBoardWindow : public BaseAlert, public IActivityAlert {
public:
    // --- Linked in the template. ---
    Ref<Node> bgObj;
    Ref<Node> mask; // holds the board while something plays
    Ref<Node> getTip;
    Ref<Node> getTipArrow; // points down at the bubble's cell, however the tip leans
    Ref<TextLabelEx> txtDiamondNum;
    Ref<Node> getTip_adBtn, getTip_adBtnGray;

    // --- State. ---
    bool canClose = true;
    bool isFinished = false;
    bool isInGuide = false;
    int mergeItem_qiPao = -1; // the bubble whose tip is open
    int adCell = -1;          // the bubble an advert is asked for
    int costNum = 20;         // the tip's price, kept for an item without a row
    // The reminder over the boxes' advert button.
    float openAdDur = 0;
    bool isShowAdTip = false;
    int adTipShowCount = 0;

    // Bubbles.
    void ShowGetTip(int grid);
    // An advert that loads while a bubble's tip waits on it lights the tip's advert choice.
    void RefreshBubbleAd();
    void OnClickCloseGetTip();
    void OnClickGetTip_Zhen();
    void OnClickGetTip_Buy();
    void OnClickGetTip_AD();
    void OpenBubbleWindow(int mode);
    // The tip's arrow points down at the cell from `kRow.bubbleTipAbove` over its middle; over an outer column the
    // tip leans inwards so that it stays on the board and the screen, the arrow at its outer end.
    void PlaceBubbleTip(int grid);
    void OnLookAdEnd2(bool isSuccess);
    void OnBubbleRanOut(int grid);

    // An effect from the board's download (its theme's folder), released with the window; empty when missing.
    Template LoadBoardEffect(std::string_view name);
    // As the board hides: every tween of the game still running lands where it was going, its completion run, and is
    // ended, so that nothing finishes later into a window that is gone. Tweens with the id `dropped` are ended first
    // where they stand, their completion not run (flights whose outcome is already kept).
    static void SettleEveryTween(std::string_view dropped = {});
    // One of a pool's effects at a world point for a while, then back to its pool.
    void PlayPooled(const Ref<ObjectPool>& pool, Vec3 at, float seconds);
    // The same over a cell of the board.
    void PlayPooled(const Ref<ObjectPool>& pool, int grid, float seconds) {
        PlayPooled(pool, self().CellAt(grid)->node->Position(), seconds);
    }
    // The advert that pays the board's boxes: the music fades out and 0.2 s later the advert is asked for, reported as
    // a click under the board's analytics event; `watched` gets its result.
    void ShowBoxesAdvert(void (*watched)(bool));
    // The reminder `tip` pops up over the advert button and goes again three seconds later; counted, its timer reset.
    void PopAdvertTip(const Ref<Node>& tip);

    // How to play.
    void OnClickHelp();
    void RefreshView();

    // Closing.
    void OnClickClose();
    void OnCloseBtn() override;
    void OnEscape() override;

private:
    Window& self() { return static_cast<Window&>(*this); }
    void BubbleGone(int grid, MergeBubbleGone how);
};
