// Components that show, hide or swap something by device, build, test group or open windows.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "game/core/GameMgr.h"

// Shows another sprite to the players of one test group.
class ABTestReplaceImageSprite : public Component {
protected:
    void OnCreate() override;

private:
    ABTestGroup _abTestGroup{};
    Sprite _replaceSprite;
    bool _setNativeSize = false;

    COMPONENT(ABTestReplaceImageSprite, Component);
};

class HighDeviceShow : public Component {
public:
    Ref<Node> child;

protected:
    void OnCreate() override;

    COMPONENT(HighDeviceShow, Component);
};

class LowDisable : public Component {
public:
    Ref<Component> behaviour;

protected:
    void OnCreate() override;

    COMPONENT(LowDisable, Component);
};

// Turns the run into a development build. It must be in no scene that ships.
class DevActive : public Component {
public:
    Ref<Node> go, go2, go3;

protected:
    void OnCreate() override;

    COMPONENT(DevActive, Component);
};

// Shows its target only while no ordinary window is open. It acts on the second check that finds it out of step.
class ShowWithoutUIAlert1 : public Component {
public:
    Ref<Node> target;
    float frequence = 1; // seconds between checks

protected:
    void OnStart() override { Check(); }

private:
    void OnUpdate() override;
    void Check();

    float t = 0;
    int times = 0;

    COMPONENT(ShowWithoutUIAlert1, Component);
};
