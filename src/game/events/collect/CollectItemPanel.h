// The little panel of the level's screen that counts what live events collect on the board: red jewels, planes, or the
// energy of a one-on-one race. It flies the collected items into its counter.
#pragma once

#include "engine/core/OrderedMap.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

class CollectItemAni;
class ElementSprite;
class ObjectPool;

class CollectItemPanel final : public Component {
public:
    Ref<ObjectPool> aniPool;
    // Live markers by the element's object number.
    OrderedMap<int, Ref<CollectItemAni>> itemDic;

    void Init();
    void Init_OneOnOne();
    void ShowCollectItemAni(int elementIndex, int num);
    void ShowOneOnOneCollectAni_Step(int elementIndex, int num);
    void ShowOneOnOneCollectAni(Ref<ElementSprite> element, int num);
    void AddOneOnOneCollectAni(Ref<ElementSprite> element, int num);
    void HideOneOnOneCollectAni(Ref<ElementSprite> element);
    void Hide();

protected:
    void OnDestroy() override;

private:
    void Load(std::string_view path);
    Ref<CollectItemAni> Take(Vec3 boardPoint);

    std::vector<std::string> loadedPaths;

    COMPONENT(CollectItemPanel, Component);
};
