// Floating notices for the level editor and the debug panels: copies of the child "Text".
#pragma once

#include "game/core/Singleton.h"

class TipMgr final : public ComponentSingleton<TipMgr> {
public:
    // At most initCount fly at once.
    void ShowNotice(std::string_view content);
    int IdleCount() const { return int(texts.size()); }

private:
    void OnStart() override;
    Ref<Node> MakeText() const;

    int initCount = 10;
    std::vector<Ref<Node>> texts; // idle

    COMPONENT(TipMgr, Component);
};
