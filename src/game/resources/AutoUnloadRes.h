// Ties a loaded path to the life of the view that shows it.
#pragma once

#include "engine/scene/Component.h"

namespace AutoUnloadRes {

// The path is released with the window that holds the component or, outside a window, with the component's node.
void AddNeedUnloadPath_Auto(Ref<Component> component, std::string_view path);

}

// A base for views that load their own pictures. An override of OnDestroy calls this one.
class ResAutoUnloadComponent : public Component {
public:
    void AddNeedUnloadPath(std::string_view path);

protected:
    void OnDestroy() override;

private:
    std::vector<std::string> needUnloadPaths;

    COMPONENT(ResAutoUnloadComponent, Component);
};

// The same, as the entry buttons and chat messages know it.
class UnLoadResComponent : public ResAutoUnloadComponent {
public:
    void AddNeedUnloadRes(std::string_view path) { AddNeedUnloadPath(path); }

    COMPONENT(UnLoadResComponent, ResAutoUnloadComponent);
};
