/*
 * Keeps at most one cell lit while an item is dragged, with two skeleton layers borrowed from a
 * pool. `Show` drives it: the cell lit before goes out first, then the new one opens. Each grid
 * has its own entry, so one cell can play its closing while another opens. The first layer may
 * outlive the highlight, either until its closing ends or hidden for reuse, while the second goes
 * back at once.
 */
#include "game/events/merge/MergeInLight.h"

#include "engine/animation/Skeleton.h"
#include "engine/render/Groups.h"
#include "game/core/nodes/ObjectPool.h"

namespace {

Ref<Skeleton> SkeletonOf(const Ref<Node>& light) { return light ? light->GetComponent<Skeleton>() : nullptr; }

// Back to its first pose, showing.
void Restart(const Ref<Node>& light, const Ref<Node>& cell) {
    light->SetPosition(cell->Position());
    light->SetActive(true);
    if (const Ref<Skeleton> skeleton = SkeletonOf(light)) {
        // A reused layer may still hold the clip and pose it last played, which would show through
        // the new start.
        skeleton->ClearTracks();
        skeleton->SetToSetupPose();
    }
}

}

void MergeInLight::Show(int target, const Ref<Node>& cell, bool isOpenLight1, bool closing) {
    if (isOpenLight1) {
        // A drag that stays over the same cell must not restart its animations.
        if (target == showLightMergeItem) return;
        if (showLightMergeItem >= 0) OnItemOut(showLightMergeItem, true);
        showLightMergeItem = target;
        if (target >= 0 && cell) OnItemIn(target, cell);
        return;
    }
    if (showLightMergeItem >= 0) OnItemOut(showLightMergeItem, closing);
    showLightMergeItem = -1;
}

Ref<Node> MergeInLight::Light1(int grid) const {
    const auto found = cells.find(grid);
    return found == cells.end() ? nullptr : found->second.light1;
}

Ref<Node> MergeInLight::Light2(int grid) const {
    const auto found = cells.find(grid);
    return found == cells.end() ? nullptr : found->second.light2;
}

void MergeInLight::OnItemIn(int grid, const Ref<Node>& cell) {
    CellLight& light = cells[grid];
    if (light.lightOpen || !pool) return;
    // Stops a closing still under way and takes its layer over. Left running, it could fire after
    // this highlight had closed again and cut that closing short.
    light.ending.Cancel();
    if (!light.light1) light.light1 = pool->ApplyObject(true);
    if (!light.light2) light.light2 = pool->ApplyObject(true);
    if (!light.light1 || !light.light2) return;
    Restart(light.light1, cell);
    Restart(light.light2, cell);
    if (const Ref<Skeleton> first = SkeletonOf(light.light1)) first->Play("dragLightStart");
    if (const Ref<Skeleton> second = SkeletonOf(light.light2)) second->PlayThenLoop("dragHighLight", "dragLightIdle");
    if (const Ref<CanvasGroup> group = light.light2->GetComponent<CanvasGroup>()) {
        // Invisible for the first 0.25 seconds, then full at 0.55.
        group->SetAlpha(0);
        light.light2Fade = Tween::Fade(group, 1, kFadeSeconds).SetDelay(kFadeDelay);
    }
    light.lightOpen = true;
}

void MergeInLight::OnItemOut(int grid, bool isShowOverLight) {
    CellLight& light = cells[grid];
    light.lightOpen = false;
    // The fade must end before the layer goes back, or it would go on changing a layer the pool
    // may have lent elsewhere.
    light.light2Fade.Kill();
    Release(light.light2);
    if (!light.light1) return;
    if (!isShowOverLight) {
        light.light1->SetActive(false); // kept for the next highlight
        return;
    }
    const Ref<Skeleton> skeleton = SkeletonOf(light.light1);
    // Without the skeleton or the clip the wait is 0.
    const float seconds = skeleton && skeleton->HasClip("dragLightEnd") ? skeleton->Duration("dragLightEnd") : 0;
    if (skeleton) skeleton->Play("dragLightEnd");
    light.ending = Delay(light.light1, seconds, {light.light1, [this, grid] {
                                                     CellLight& ended = cells[grid];
                                                     // A cell lit again in the meantime keeps its layer.
                                                     if (!ended.lightOpen) Release(ended.light1);
                                                 }});
}

void MergeInLight::PutOut(int grid) {
    // `Show` covers the cell if it is still lit; the rest covers one already closing.
    if (showLightMergeItem == grid) Show(-1, nullptr, false, false);
    const auto found = cells.find(grid);
    if (found == cells.end() || !found->second.light1) return;
    found->second.ending.Cancel();
    found->second.light1->SetActive(false);
}

// Takes the cell's own reference, so clearing it here makes the next highlight apply for a new
// layer.
void MergeInLight::Release(Ref<Node>& light) {
    if (!light) return;
    if (pool)
        pool->ReturnObject(light);
    else
        light->SetActive(false);
    light = nullptr;
}
