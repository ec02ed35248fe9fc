// The small cell of one reward in pop-ups, tips and reward lists: an icon with its count, its time or the endless
// mark. Profile items show the avatar or the badge, card packs their pack.
#pragma once

#include "engine/scene/Component.h"
#include "game/config/RewardConfig.h"

class Image;
class TextLabelEx;

class OneRewardTip final : public Component {
public:
    static constexpr float GetSafeWidth() { return 172.8f; }

    Ref<Image> rewardIcon;
    Ref<Node> endlessObj;
    Ref<Node> itemEndlessIcon;
    Ref<TextLabelEx> countText;
    // Under an item that shows no count, in a content tip: what it is.
    Ref<TextLabelEx> nameText;
    Ref<TextLabelEx> timeText;
    Ref<Node> eff;
    // 0 is the usual look; 1 and above show the plain icons, with the count or the time always in countText.
    int iconStyle = 0;
    std::optional<RewardConfig> rewardCfg;

    // `callback` comes exactly once, when what shows the item is ready. A negative style keeps the template's.
    void Init(const RewardConfig& config, int _iconStyle = -1, bool isNeedUnload = true, Callback<> callback = {},
              bool isShowCardPackTipsBtn = false, bool isInContentTips = false);
    void ResetForPool();

protected:
    void OnDestroy() override;

private:
    void ShowProfileItem(int profileItemId, const Callback<>& callback, bool isInContentTips);
    void FinishChild(Ref<Node> child, bool isInContentTips);
    // The first such child among the cell's own, hidden ones too; the first one shown.
    template <class Child>
    Ref<Child> Descendant() const;
    template <class Child>
    Ref<Child> ShownDescendant() const;

    std::string iconPath;
    bool isNeedUnload = true;

    COMPONENT(OneRewardTip, Component);
};
