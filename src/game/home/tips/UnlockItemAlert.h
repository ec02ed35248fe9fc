// A booster unlocked at the level just reached: its name, what it does and the gift that comes with it. However the
// window closes, the gift is granted once and flies to its place, and then the home pop-ups go on.
#pragma once

#include "game/ui/windows/BaseAlert.h"

class ButtonEx;
class Image;
class ResQueue;
class TextLabelEx;
struct UnlockItemVo;

class UnlockItemAlert final : public BaseAlert {
public:
    static constexpr std::string_view kKey = "Prefabs/UI/MainScene/UnlockItem/UnlockItemAlert";

    // Counts the item's icon on the queue.
    static void PreLoad(ResQueue& queue, std::string_view levelId);

    void InitByLevelId(std::string_view levelId);
    void GetButtonCallback();
    void OnCloseBtn() override;

    Ref<TextLabelEx> Title_Text;
    Ref<TextLabelEx> ItmeName_Text;
    Ref<TextLabelEx> ItemCount_Text;
    Ref<TextLabelEx> Desc_Text;
    Ref<TextLabelEx> ConfirmBtn_Text;
    Ref<Image> ItemImg;
    Ref<ButtonEx> getBtn;
    const UnlockItemVo* unlockItemVo = nullptr;

private:
    void InitData(std::string_view levelId);
    void InitEvent();
    void InitView();
    void Grant();

    int shownLevel = 0;
    bool granted = false;

    COMPONENT(UnlockItemAlert, BaseAlert);
};
