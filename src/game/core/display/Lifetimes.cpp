/*
 * Holds the timed parts of these components: DelayShow schedules a callback on each enabling,
 * while AutoDisappearNode adds up game time every frame.
 */
#include "game/core/display/Lifetimes.h"

#include "engine/scene/Scenes.h"

FIELDS(DelayDestory, FIELD(delay));
FIELDS(DelayShow, FIELD(delay), FIELD(root));
FIELDS(AutoDisappearNode, FIELD(isDestory), FIELD(disappearTime));
FIELDS(DontDestory);

void DelayShow::OnEnable() {
    ShowRoot(false);
    Delay(node, delay, {this, [this] { ShowRoot(true); }});
}

void DelayShow::ShowRoot(bool show) const {
    if (root) root->SetActive(show);
}

void AutoDisappearNode::OnUpdate() {
    curTime += Time::Delta();
    if (curTime < disappearTime) return;
    if (isDestory)
        Destroy(node);
    else
        node->SetActive(false);
}

void DontDestory::OnStart() { Scenes::KeepAcrossScenes(node); }
