#include "game/events/merge/gen4/Merge4GuideAlert.h"

#include "game/events/merge/gen4/Merge4View.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

FIELDS(Merge4GuideAlert);

ActivityTheme Merge4GuideAlert::Theme() const {
    return PlayerData::GetActivityData().GetActivityTheme(ActivityType::Merge4);
}

void Merge4GuideAlert::OnCloseBtn() {
    if (IsClosed()) return;
    if (guideObj) PutBack();
    // A step cut short (skip, back key, the board closing) leaves nothing of the board in this window.
    if (guideObj1 && guideObjParent1 && guideObj1->Parent() != guideObjParent1) {
        Return(guideObj1, guideObjParent1, siblingIndex1, false);
        guideObj1->SetLocalPosition(Vec3(0));
    }
    if (guideObj2 && guideObjParent2 && guideObj2->Parent() != guideObjParent2)
        Return(guideObj2, guideObjParent2, siblingIndex2, true);
    if (guideObj3 && guideObjParent3 && guideObj3->Parent() != guideObjParent3)
        Return(guideObj3, guideObjParent3, siblingIndex3, true);
    if (board && !board->IsDestroyed() && board->guideView.Get() == this) board->guideView = nullptr;
    MergeGuideAlert::OnCloseBtn();
}
