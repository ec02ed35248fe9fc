// A developer's list of every level of every rescue row, to play one of them in the level editor.
#pragma once

#include "game/ui/windows/BaseAlert.h"

class ScrollView;

class RescueLevelSelectView final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/Debug/RescueLevelSelectView";
    static constexpr float DEFAULT_ROW_COUNT = 10.0f;

    struct Entry {
        int rescueId = 0;
        int level = 0;
    };
    // The rows in the order of their keys' numbers, each row's levels in its order; parts that are no number are
    // left out. `listed` counts every part, numbers or not.
    static std::vector<Entry> Entries(int* listed = nullptr);
    // Where the list opens: at the player's last level.
    static float ScrollPosition(int listed);

private:
    void OnStart() override;

    Ref<Node> levelItem;
    Ref<ScrollView> rect;
    Ref<Node> content;

    COMPONENT(RescueLevelSelectView, BaseAlert);
};
