/*
 * Hands a loaded path to whatever will release it: the window around the component if there is
 * one, else a component on the same node that unloads its paths when destroyed.
 */
#include "game/resources/AutoUnloadRes.h"

#include "engine/core/Lists.h"
#include "game/resources/ResU.h"
#include "game/ui/windows/BaseAlert.h"

FIELDS(ResAutoUnloadComponent);
FIELDS(UnLoadResComponent);

void AutoUnloadRes::AddNeedUnloadPath_Auto(Ref<Component> component, std::string_view path) {
    // With no component there is no life to tie the path to, so it is released at once.
    if (!component) return ResU::UnloadAsset(path);
    if (const auto window = component->node->GetComponentInParent<BaseAlert>()) return window->AddNeedUnloadPath(path);
    component->node->GetOrAddComponent<ResAutoUnloadComponent>()->AddNeedUnloadPath(path);
}

void ResAutoUnloadComponent::AddNeedUnloadPath(std::string_view path) {
    Lists::AddUnique(needUnloadPaths, std::string(path));
}

void ResAutoUnloadComponent::OnDestroy() {
    for (const std::string& path : std::exchange(needUnloadPaths, {})) ResU::UnloadAsset(path);
}
