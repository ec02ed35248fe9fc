// The remove-ads offer's button in the home screen's right column.
#include "game/home/activity/ActivityButton.h"
#include "game/home/activity/ActivityEntries.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"
#include "game/shop/RemoveAdsAlert.h"

void MainSceneUI::UpdateRemoveAdsBtn() {
    const bool open = PlayerData::GetActivityData().IsActivityOpening(ActivityType::RemoveAds);
    ShowRemoveAdsBtn(open && !PlayerData::HasRemoveAds());
}

void MainSceneUI::ShowRemoveAdsBtn(bool isShow) {
    const Ref<ActivityButton> button = ActivityBtn(ActivityType::RemoveAds);
    if (!button) return;
    button->node->SetActive(isShow);
    if (!isShow) return;
    button->Init(ActivityType::RemoveAds, ActivityTheme::None);
    button->RemoveClickListener({this, &MainSceneUI::OnRemoveAdsBtnClick});
    button->AddClickListener({this, &MainSceneUI::OnRemoveAdsBtnClick});
}

void MainSceneUI::OnRemoveAds() {
    SetUIPosition(false);
    UpdateRemoveAdsBtn();
}

// A second press in the next frame opens nothing more, as for the screen's other buttons.
void MainSceneUI::OnRemoveAdsBtnClick() {
    if (!AcceptClick()) return;
    RemoveAdsAlert::Open(RemoveAdsAlert::OpenType::Home);
}

namespace {

void UpdateRemoveAds(MainSceneUI& ui, bool) { ui.UpdateRemoveAdsBtn(); }

}

ACTIVITY_BUTTON(MainSceneUI::RemoveAdsBtnName, ActivityType::RemoveAds);
// An offer: a level earns it nothing.
ACTIVITY_NO_GAIN(MainSceneUI::RemoveAdsBtnName);
// Drawn again with all buttons and with the offers, not by a refresh of its kind alone.
ACTIVITY_REFRESH({.step = ActivityRefreshStep::RemoveAds, .update = &UpdateRemoveAds, .isOffer = true});
