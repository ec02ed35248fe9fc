// Components that show, hide, destroy or keep their node as time passes.
#pragma once

#include "engine/scene/Component.h"

class DelayDestory : public Component {
public:
    float delay = 2;

protected:
    void OnCreate() override { Destroy(node, delay); }

    COMPONENT(DelayDestory, Component);
};

// Shows `root` a while after each time it is enabled.
class DelayShow : public Component {
public:
    float delay = 2;
    Ref<Node> root;

protected:
    void OnCreate() override { ShowRoot(false); }
    void OnEnable() override;
    void OnDisable() override { ShowRoot(false); }

private:
    void ShowRoot(bool show) const;

    COMPONENT(DelayShow, Component);
};

// Hides or destroys its node a while after each time it is enabled.
class AutoDisappearNode : public Component {
public:
    bool isDestory = false;
    float disappearTime = 2;

protected:
    void OnEnable() override { curTime = 0; }

private:
    void OnUpdate() override;

    float curTime = 0;

    COMPONENT(AutoDisappearNode, Component);
};

// Keeps its node through scene changes.
class DontDestory : public Component {
protected:
    void OnStart() override;

    COMPONENT(DontDestory, Component);
};
