// The guides that the home visit starts by itself. Those of later features come with them.
#include "game/config/StoryTables.h"
#include "game/events/new_friend/NewFriendExperienceU.h"
#include "game/home/MainScene.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/player/PlayerData.h"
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

void MakeDecrateAllGuide(MainScene& scene) {
    auto e = std::make_shared<AutoPopupEntry>();
    e->entryType = PopupEntryType::DecrateAllGuide;
    AutoPopupEntry* self = e.get();
    e->checkAndMark = {std::weak_ptr(e), [self] {
                           self->isMarked = IsDecorateAllGuideDue();
                           if (self->isMarked) NewFriendExperienceU::CheckDecorateGuide();
                           return self->isMarked;
                       }};
    e->show = {std::weak_ptr(e), [&scene] { return ShowDecorateAllGuide(scene); }};
    e->preLoad = [] { return true; };
    scene.AddEntry(e);
}

POPUP_ENTRY(PopupEntries::PlaceOf(PopupEntryType::DecrateAllGuide), MakeDecrateAllGuide);

}
