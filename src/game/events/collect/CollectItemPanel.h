// The little panel of the level's screen that counts what live events collect on the board: red jewels, planes, or the
// energy of a one-on-one race. It flies the collected items into its counter.
#pragma once

#include "engine/scene/Component.h"

class ElementSprite;

class CollectItemPanel final : public Component {
public:
    void Init();
    void Init_OneOnOne();
    void ShowCollectItemAni(int elementIndex, int num);
    void ShowOneOnOneCollectAni_Step(int elementIndex, int num);
    void ShowOneOnOneCollectAni(Ref<ElementSprite> element, int num);
    void AddOneOnOneCollectAni(Ref<ElementSprite> element, int num);
    void HideOneOnOneCollectAni(Ref<ElementSprite> element);
    void Hide();

    COMPONENT(CollectItemPanel, Component);
};
