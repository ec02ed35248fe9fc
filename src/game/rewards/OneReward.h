// One reward shown without a flight: an icon with its count, or with its time for a timed item.
#pragma once

#include "engine/scene/Component.h"
#include "game/ui/windows/BaseAlert.h"

class CanvasGroup;
class Image;
class TextLabelEx;

class OneReward final : public Component {
public:
    Ref<Node> root;
    Ref<CanvasGroup> canvasGroup;
    Ref<Node> itemObj;
    Ref<Image> itemIconImg;
    Ref<TextLabelEx> itemNumText;
    Ref<TextLabelEx> lifeNumText;
    Ref<Node> itemEndlessObj;
    Ref<Node> itemEndlessIcon;
    Ref<TextLabelEx> itemTimeText;

    int itemId = 0;
    int itemNum = 0;
    int64_t itemTime = 0;

    // Lives, coins and boosters; any other item is left as it was.
    void SetData(int itemId, int itemNum, int64_t itemTime);

protected:
    void OnDestroy() override;

private:
    void Load(std::string path);

    std::string resPath;

    COMPONENT(OneReward, Component);
};

// What ItemAddAlert carries, and where to.
struct ItemAddConfig {
    std::string atlasName;
    std::string imgName;
    std::string targetName;
    Callback<> addCallback;
};

// Carries one item's icon along a curve onto a named object, which then gives a short pulse.
class ItemAddAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/Reward/ItemAddAlert";

    void InitUI(const ItemAddConfig& data);

protected:
    void OnStart() override;

private:
    void Arrive(Ref<Node> target);

    Ref<Image> imgIcon;
    std::string atlasName, imgName, targetName;
    Callback<> callback;

    COMPONENT(ItemAddAlert, BaseAlert);
};
