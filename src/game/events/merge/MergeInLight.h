// The drop highlight of a merge board: two layers of the highlight skeleton over the one cell that a dragged item
// would merge onto. The first layer opens ("dragLightStart") and closes as the drag leaves ("dragLightEnd"); the
// second flares ("dragHighLight"), fades in and glows on ("dragLightIdle"). Both come from the board's pool and go
// back to it; a highlight that goes without closing (the merge happened) leaves the cell its first layer, hidden,
// for the next time.
#pragma once

#include "engine/scene/Delay.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"

#include <map>

class ObjectPool;

class MergeInLight {
public:
    // Seconds before the second layer fades in, and how long it takes.
    static constexpr float kFadeDelay = 0.25f;
    static constexpr float kFadeSeconds = 0.3f;

    void SetPool(Ref<ObjectPool> from) { pool = std::move(from); }

    // Lights `cell` (grid `target`) when `isOpenLight1`, putting out the cell lit before, which closes with its
    // animation. Otherwise the lit cell goes out, closing with its animation only when `closing`.
    void Show(int target, const Ref<Node>& cell, bool isOpenLight1, bool closing);
    int Lit() const { return showLightMergeItem; }
    // A merge on the cell: its closing animation stops, and the cell keeps its first layer, hidden.
    void PutOut(int grid);
    // The two layers a cell holds now, for tests and pictures.
    Ref<Node> Light1(int grid) const;
    Ref<Node> Light2(int grid) const;

private:
    struct CellLight {
        Ref<Node> light1, light2;
        Tween light2Fade;
        DelayHandle ending;
        bool lightOpen = false;
    };
    void OnItemIn(int grid, const Ref<Node>& cell);
    void OnItemOut(int grid, bool isShowOverLight);
    void Release(Ref<Node>& light);

    Ref<ObjectPool> pool;
    std::map<int, CellLight> cells;
    int showLightMergeItem = -1;
};
