/*
 * Keeps hidden clones of a template for reuse and builds numbered group holders under the pool's
 * node. ApplyObject pops an idle clone or makes one through CreateInstance, and ReturnObject hides
 * it and puts it back. The list instances holds the idle clones and the set inPool mirrors it to
 * catch double returns, so the two must change together. The template has to be set before clones
 * are asked for, and Release clears it again.
 */
#include "game/core/nodes/ObjectPool.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/tween/Tween.h"
#include "game/core/DebugEx.h"
#include "game/resources/ResU.h"

FIELDS(PooledObject, FIELD(pool));
FIELDS(ObjectPoolGroup, OPTIONAL(animator), FIELD(index));
FIELDS(ObjectPool, FIELD(templatePath), FIELD(objectTemplate).Named("template"));

namespace {

void RestClone(Ref<Node> clone, bool active) {
    // Stopped first, or a tween from the clone's last use would go on changing it for the next
    // borrower.
    Tween::KillAll(clone);
    clone->SetActive(active);
    if (clone) clone->SetLocalScale(1);
}

}

Ref<Node> ObjectPool::ApplyObject(bool active) {
    Ref<Node> clone = TakeIdleClone();
    if (!clone) clone = CreateInstance(active);
    if (!clone) {
        DebugEx::LogErrorFormat("Pool.ApplyObject Error: isPop:{0} prefab:{1} prefabPath:{2}", false, objectTemplate,
                                templatePath);
        return {};
    }
    RestClone(clone, active);
    return clone;
}

Ref<Node> ObjectPool::TakeIdleClone() {
    bool hasLogged = false;
    // A clone destroyed elsewhere while idle reads as missing; such entries are dropped until a
    // live one turns up, with one log line per call.
    while (!instances.empty()) {
        const Ref<Node> clone = instances.back();
        instances.pop_back();
        inPool.erase(clone);
        if (clone) return clone;
        if (!std::exchange(hasLogged, true))
            DebugEx::LogErrorFormat("对象池中存在回收对象为null的情况！prefab:{0}", objectTemplate);
    }
    return {};
}

void ObjectPool::ReturnObject(Ref<Node> obj) {
    if (!obj) return;
    RestClone(obj, false);
    // A failed insert means that the clone is idle already. Listing it twice would lend one node
    // to two borrowers.
    if (!inPool.insert(obj).second)
        return DebugEx::LogErrorFormat("存在重复回收的情况:{0} {1}", obj->Name(), obj.Id().slot);
    instances.push_back(obj);
}

void ObjectPool::PreWarm(int count) {
    // The count is just a switch: 1 and 20 both warm up a single clone.
    if (count > 0) StartRoutine(WarmUp());
}

Routine ObjectPool::WarmUp() {
    if (!objectTemplate || !objectTemplate.Root()->GetComponentInChildren<Skeleton>()) co_return;
    const Ref<Node> clone = ApplyObject(true);
    clone->SetLocalPosition(Vec3(9999, 9999, 0));
    clone->SetLocalScale(0);
    co_await NextFrame();
    // During the wait the clone may have been destroyed, or returned and so hidden; both are
    // checked before it goes back.
    if (!clone) co_return;
    clone->SetLocalPosition(Vec3(0));
    if (clone->ActiveSelf()) ReturnObject(clone);
}

void ObjectPool::PreWarmFull(int count) {
    // Lent clones do not count: with 3 idle and a count of 5, two are made. Without a template the
    // missing clone ends the loop.
    while (int(instances.size()) < count) {
        const Ref<Node> clone = CreateInstance(false);
        if (!clone) return;
        ReturnObject(clone);
    }
}

void ObjectPool::Reset() {
    for (const Ref<PooledObject>& clone : node->GetComponentsInChildren<PooledObject>()) {
        // Idle clones are hidden, so the ActiveSelf test keeps them from being returned twice; the
        // pool test leaves another pool's clones alone.
        if (clone && clone->pool == this && clone->node->ActiveSelf()) ReturnObject(clone->node);
    }
}

void ObjectPool::Release() {
    for (const Ref<Node>& clone : std::exchange(instances, {})) Destroy(clone);
    inPool.clear();
    for (GroupList* list : {&groupList_KeyCabinet, &groupList_MagicLamp, &groupList_ConveyorToy}) {
        for (const Ref<ObjectPoolGroup>& group : std::exchange(*list, {})) Destroy(group);
    }
    objectTemplate = nullptr;
}

Ref<Node> ObjectPool::CreateInstance(bool active) {
    if (!objectTemplate || !node) return {};
    // Made inactive so that layers and the pool mark are in place before the clone first shows.
    const Ref<Node> clone = InstantiateInactive(objectTemplate, node);
    // What names no layer is seen by the camera that sees its pool.
    clone->ForEachInSubtree(true, [this](Node& part) {
        if (part.Layer() == 0) part.SetLayer(node->Layer());
    });
    AddPoolObj(clone);
    clone->SetActive(active);
    return clone;
}

void ObjectPool::AddPoolObj(Ref<Node> obj) { obj->GetOrAddComponent<PooledObject>()->pool = this; }

void ObjectPool::CreateGroupsAsync(int count, LoadStates stateList, std::string_view path) {
    FillGroupList(&ObjectPool::groupList_KeyCabinet, count, stateList, path);
}

void ObjectPool::CreateGroupsAsync2(int count, LoadStates stateList, std::string_view path) {
    FillGroupList(&ObjectPool::groupList_ConveyorToy, count, stateList, path);
}

void ObjectPool::CreateGroupsAsync3(int count, LoadStates stateList, std::string_view path) {
    FillGroupList(&ObjectPool::groupList_MagicLamp, count, stateList, path);
}

void ObjectPool::FillGroupList(GroupList ObjectPool::* list, int count, LoadStates stateList, std::string_view path) {
    if (count < 1) return;
    (this->*list).clear();
    if (stateList && !path.empty()) stateList->TryAdd(path, 0);
    for (int i = 0; i < count; ++i) {
        if (path.empty()) {
            (this->*list).push_back(NumberGroup(Node::Create("", node), i));
            continue;
        }
        // The pool may be gone when a load ends, so the callback checks its Ref and keeps its own
        // copy of the path. Groups are appended in order of arrival, so index, not the place in
        // the list, tells which one it is.
        const auto onArrival = [self = Ref(this), list, i, stateList, path = std::string(path)](const std::string&,
                                                                                                Ref<Node> holder) {
            if (stateList) stateList->erase(path);
            if (!holder || !self) return ResU::UnloadAsset(path);
            onGroupTemplateLoaded(path);
            ((*self).*list).push_back(NumberGroup(holder, i));
        };
        ResU::Instantiate(path, node, Unowned(onArrival));
    }
}

Ref<ObjectPoolGroup> ObjectPool::NumberGroup(Ref<Node> holder, int index) {
    holder->SetName(Format("Group{0}", index));
    holder->SetLocalPosition(Vec3(0));
    holder->SetLocalScale(1);
    const Ref<ObjectPoolGroup> group = holder->GetOrAddComponent<ObjectPoolGroup>();
    group->index = index;
    return group;
}
