// The button into the decoration room, with the room's progress on it.
#pragma once

#include "engine/scene/Component.h"

class TextLabelEx;

class MainBtn_Help final : public Component {
public:
    void RefreshTotalBtn();
    void ShowLoading(bool isShow);

    Ref<TextLabelEx> totalText;
    Ref<Node> loading;
    Ref<Node> redPoint;

private:
    void OnEnable() override { RefreshTotalBtn(); }

    COMPONENT(MainBtn_Help, Component);
};
