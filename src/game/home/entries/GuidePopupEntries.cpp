// The guides that the home visit starts by itself. Those of later features come with them.
#include "game/config/StoryTables.h"
#include "game/events/new_friend/NewFriendExperienceU.h"
#include "game/home/MainScene.h"
#include "game/home/buttons/MainBtn_Help.h"
#include "game/home/screen/MainSceneUI.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/player/PlayerData.h"
#include "game/story/HGGuideLayerAlert.h"
#include "game/story/HelpGameU.h"

namespace {

// Level 11 teaches decorating all of a room at once.
constexpr int kDecorateAllGuideLevel = 11;
constexpr int kDecorateAllGuideId = 1038;

bool IsDecorateAllGuideDue() {
    return PlayerData::MaxUnlockLevelId() == kDecorateAllGuideLevel &&
           !PlayerData::IsConfigGuideCompleted(kDecorateAllGuideId) && HelpGameU::HasNewUserGuideStep5();
}

bool ShowDecorateAllGuide(const MainScene& scene) {
    if (scene.hasPopSkipBlack) DebugEx::LogError("不应该有预留黑幕");
    for (const GuideVo& guide : GuideCFG::Rows()) {
        if (guide.Id == kDecorateAllGuideId) return GuideMgr::TriggerSpecialGuide(guide);
    }
    return false;
}

// The guide layer that points at the decoration button.
bool ShowHelpGameGuide(MainScene& scene) {
    const Ref<MainSceneUI> screen = scene.mainSceneUI;
    if (!screen || !screen->mainBtn_Help) return false;
    return scene.ShowQueuedWindow(HGGuideLayerAlert::kKey, 0, kOwnMask, Unowned([screen](Ref<BaseAlert> alert) {
                                      const auto layer = alert.As<HGGuideLayerAlert>();
                                      if (!layer || !screen || !screen->mainBtn_Help) return;
                                      screen->isHaveHGGuide = true;
                                      layer->SetGuideLayerData(screen->mainBtn_Help->node,
                                                               HelpGameGuideStep::HelpGameGuideStep_1);
                                  }));
}

void MakeHelpGameGuide(MainScene& scene) {
    const PopupEntryPtr e = PopupEntries::New(PopupEntryType::HelpGameGuide, true);
    e->checkAndMark = PopupEntries::MarkedBy(e, scene, &MainScene::CheckHelpGameGuideAlert);
    e->show = PopupEntries::OfEntry(e, [&scene](AutoPopupEntry&) { return ShowHelpGameGuide(scene); });
    e->preLoad = [] { return MainScene::PreLoadUIOnly(HGGuideLayerAlert::kKey); };
    scene.AddEntry(e);
}

void MakeDecrateAllGuide(MainScene& scene) {
    const PopupEntryPtr e = PopupEntries::New(PopupEntryType::DecrateAllGuide, false);
    e->checkAndMark = PopupEntries::OfEntry(e, [](AutoPopupEntry& self) {
        self.isMarked = IsDecorateAllGuideDue();
        if (self.isMarked) NewFriendExperienceU::CheckDecorateGuide();
        return self.isMarked;
    });
    e->show = PopupEntries::OfEntry(e, [&scene](AutoPopupEntry&) { return ShowDecorateAllGuide(scene); });
    e->preLoad = [] { return true; };
    scene.AddEntry(e);
}

POPUP_ENTRY(PopupEntries::PlaceOf(PopupEntryType::HelpGameGuide), MakeHelpGameGuide);
POPUP_ENTRY(PopupEntries::PlaceOf(PopupEntryType::DecrateAllGuide), MakeDecrateAllGuide);

}
