#include "lab/Openers.h"

#include "engine/core/Enum.h"
#include "engine/core/Strings.h"
#include "game/home/MainScene.h"
#include "game/home/PopupEntry.h"
#include "game/home/activity/ActivityButton.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

std::vector<Openers::WayIn> Openers::Unreachable() {
    const Ref<MainScene> scene = MainScene::Instance();
    if (!scene || !scene->mainSceneUI) return {};
    const Ref<MainSceneUI> screen = scene->mainSceneUI;
    screen->OnUpdateActiveBtn_WithoutCheck();
    std::vector<WayIn> unreachable;
    for (const ActivityType type : EnumValues<ActivityType>()) {
        if (type == ActivityType::None || PlayerData::GetActivityData().IsActivityClosed(type)) continue;
        WayIn way{.type = type};
        if (const Ref<ActivityButton> button = screen->ActivityBtn(type)) {
            way.hasButton = true;
            way.buttonShown = button->isInited && button->node && button->node->ActiveSelf();
        }
        if (const ActivityPopupKind* popup = ActivityPopups::Of(type); popup && popup->check) {
            way.hasPopup = true;
            // A condition marks the visit as it answers, so that the queue asks it once; the mark is put back.
            bool& mark = scene->VisitFlag(type);
            const bool marked = mark;
            mark = false;
            way.popupDue = popup->check(*scene);
            mark = marked;
        }
        if (!way.buttonShown && !way.popupDue) unreachable.push_back(way);
    }
    return unreachable;
}

std::string Openers::Describe(const std::vector<WayIn>& ways) {
    std::string text;
    for (const WayIn& way : ways)
        text += Format("{0}: {1}, and {2}\n", way.type,
                       way.hasButton ? "its home button is hidden" : "it has no home button",
                       way.hasPopup ? "its pop-up is not due" : "it has no pop-up");
    return text;
}
