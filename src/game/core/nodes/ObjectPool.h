// Lends out clones of one template and takes them back, so that a level creates nothing while it plays.
#pragma once

#include "engine/core/OrderedMap.h"
#include "engine/scene/Template.h"

#include <unordered_set>

class Animator;
class ObjectPool;

// Marks a clone with the pool that made it.
class PooledObject final : public Component {
public:
    Ref<ObjectPool> pool;

    COMPONENT(PooledObject, Component);
};

// Gathers the cells of one obstacle under one animated node.
class ObjectPoolGroup final : public Component {
public:
    Ref<Animator> animator;
    int index = 0;

    COMPONENT(ObjectPoolGroup, Component);
};

class ObjectPool final : public Component {
public:
    using GroupList = std::vector<Ref<ObjectPoolGroup>>;
    // The paths whose loads have not ended.
    using LoadStates = std::shared_ptr<OrderedMap<std::string, int>>;

    std::string templatePath;
    // Empty until its owner has loaded it.
    Template objectTemplate;
    GroupList groupList_KeyCabinet;
    GroupList groupList_MagicLamp;
    GroupList groupList_ConveyorToy;

    // At scale 1 with its tweens stopped, wherever it was left. Missing while there is no template.
    Ref<Node> ApplyObject(bool active = true);
    // Takes any node, and hides it. A second return is ignored.
    void ReturnObject(Ref<Node> obj);
    // Shows a skeletal template once, out of sight, so that its first real use is quick.
    void PreWarm(int count);
    // Makes clones until that many are idle.
    void PreWarmFull(int count);
    // Takes back every clone that still shows under the pool's node.
    void Reset();
    // Destroys the idle clones and the groups, and forgets the template.
    void Release();

    Ref<Node> CreateInstance(bool active);
    void AddPoolObj(Ref<Node> obj);

    // The group holders of the key cabinet, the conveyor toy (2) and the magic lamp (3).
    void CreateGroups(int count, std::string_view path) { CreateGroupsAsync(count, nullptr, path); }
    void CreateGroups2(int count, std::string_view path) { CreateGroupsAsync2(count, nullptr, path); }
    void CreateGroups3(int count, std::string_view path) { CreateGroupsAsync3(count, nullptr, path); }
    void CreateGroupsAsync(int count, LoadStates stateList, std::string_view path);
    void CreateGroupsAsync2(int count, LoadStates stateList, std::string_view path);
    void CreateGroupsAsync3(int count, LoadStates stateList, std::string_view path);

    // Who releases the group templates: the running level sets it.
    static inline Callback<std::string_view> onGroupTemplateLoaded;

private:
    Ref<Node> TakeIdleClone();
    Routine WarmUp();
    void FillGroupList(GroupList ObjectPool::* list, int count, LoadStates stateList, std::string_view path);
    static Ref<ObjectPoolGroup> NumberGroup(Ref<Node> holder, int index);

    std::vector<Ref<Node>> instances;
    std::unordered_set<Ref<Node>> inPool;

    COMPONENT(ObjectPool, Component);
};
