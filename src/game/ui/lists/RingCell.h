// The base of every row of a recycling list. A row draws itself from its data index in Refresh.
#pragma once

#include "engine/scene/Component.h"

#include <any>

class RingCell : public Component {
public:
    // Once, before its first use.
    virtual void InitComponent() { mInited = true; }
    // It has left the view: stop its animations and release what it loaded.
    virtual void OnRecycle() {}
    virtual void UpdateIndex(int index);
    virtual std::any GetData() const { return {}; }
    virtual void Refresh() {}
    // Back to its neutral look.
    virtual void ResetState() {}
    virtual void SetState(int state) {}
    virtual void SetSelect(bool value) {}
    virtual void SetSelectCallback(Callback<Ref<RingCell>> callback) { mSelectCallback = std::move(callback); }
    void SetClickCallback(Callback<> callback) { mClickCallback = std::move(callback); }

    // -1 while it is parked.
    int ScrollDataIndex() const { return mScrollIndex; }
    void SetScrollDataIndex(int index) { mScrollIndex = index; }
    float Width() const { return node->Size().x; }
    float Height() const { return node->Size().y; }
    Vec2 GetPointXY() const { return node->AnchoredPosition(); }
    void SetPointXY(float x, float y) { node->SetAnchoredPosition({x, y}); }

    // These tell the list that the player tapped the row, or toggled it.
    void InvokeClickCallback() { mClickCallback(); }
    void InvokeSelectCallback() { mSelectCallback(this); }

protected:
    bool mInited = false;
    int mScrollIndex = -1;

private:
    Callback<> mClickCallback;
    Callback<Ref<RingCell>> mSelectCallback;

    COMPONENT(RingCell, Component);
};

// Given a freshly cloned row, answers its cell.
using RingCellFactory = Query<Ref<RingCell>, Ref<Node>>;

// How far out a row starts, in row widths a row down the list, and how many frames it takes to arrive beyond two a row.
struct RowSlide {
    float startShare = 0.3f;
    int startRowOffset = 1;
    int frames = 20;
};

// A leaderboard row's entry: it comes in from the right, later the further down it stands, overshoots to `leftPos`
// and settles.
void SlideRowIn(const Ref<Node>& row, int index, Vec2 leftPos, const RowSlide& slide = {});

// Where a row's pop-up stands: over the row when the list leaves less than kRowPopupRoom below it, else under it.
struct RowPopupPlace {
    Vec2 pivotAbove, pivotBelow;
    Vec2 posAbove, posBelow;
};
inline constexpr float kRowPopupRoom = 560;

// Opens the pop-up of the row two levels above it, over the rows below, with the arrow that points back at the row.
void OpenRowPopup(const Ref<Node>& panel, const Ref<Node>& arrowUp, const Ref<Node>& arrowDown,
                  const RowPopupPlace& place);
// Shrinks it away, then hides it.
void CloseRowPopup(const Ref<Node>& panel);
