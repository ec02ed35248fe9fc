// The guides that the home visit starts by itself. Those of later features come with them.
#include "game/config/StoryTables.h"
#include "game/core/kinds/ActivityType.h"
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
// Used both to find the row in GuideCFG and to ask the save whether the guide is completed, so
// both must know it by the same id.
constexpr int kDecorateAllGuideId = 1038;

// The level is compared for equality, not as a minimum: at level 12 the guide is no longer due,
// even if it was never completed.
bool IsDecorateAllGuideDue() {
    return PlayerData::MaxUnlockLevelId() == kDecorateAllGuideLevel &&
           !PlayerData::IsConfigGuideCompleted(kDecorateAllGuideId) && HelpGameU::HasNewUserGuideStep5();
}

bool ShowDecorateAllGuide(MainScene& scene) {
    // Nothing below calls UseSkipBlack, so a black cover reserved for the next window would find
    // no taker here. It is only logged; the guide still runs.
    if (scene.hasPopSkipBlack) DebugEx::LogError("不应该有预留黑幕");
    for (const GuideVo& guide : GuideCFG::Rows()) {
        if (guide.Id != kDecorateAllGuideId) continue;
        // ContinueAfterGuide is called only once the guide has really started. A refused trigger
        // or a missing row returns false instead.
        if (!GuideMgr::TriggerSpecialGuide(guide)) return false;
        scene.ContinueAfterGuide();
        return true;
    }
    return false;
}

// The guide layer that points at the decoration button.
bool ShowHelpGameGuide(MainScene& scene) {
    const Ref<MainSceneUI> screen = scene.mainSceneUI;
    if (!screen || !screen->mainBtn_Help) return false;
    // The layer is handed over by callback, so the screen and its button are tested a second time
    // inside it: either may be gone by then.
    return scene.ShowQueuedWindow(HGGuideLayerAlert::kKey, 0, kOwnMask, Unowned([screen](Ref<BaseAlert> alert) {
                                      const auto layer = alert.As<HGGuideLayerAlert>();
                                      if (!layer || !screen || !screen->mainBtn_Help) return;
                                      // Set only when the layer has the expected type and there is
                                      // a button to point at, so a failed opening leaves the flag
                                      // as it was.
                                      screen->isHaveHGGuide = true;
                                      layer->SetGuideLayerData(screen->mainBtn_Help->node,
                                                               HelpGameGuideStep::HelpGameGuideStep_1);
                                  }));
}

// The pattern of the entries in this namespace: create, attach the check, the show step and where
// needed a preload, then add to the scene. The callbacks hold the scene by reference, so they must
// not be run after it is destroyed.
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
        // Assigned on every check, so a mark from an earlier check is cleared once the guide is no
        // longer due. The call to NewFriendExperienceU is made only for a guide that is due.
        self.isMarked = IsDecorateAllGuideDue();
        if (self.isMarked) NewFriendExperienceU::CheckDecorateGuide();
        return self.isMarked;
    });
    e->show = PopupEntries::OfEntry(e, [&scene](AutoPopupEntry&) { return ShowDecorateAllGuide(scene); });
    // No window prefab belongs to this guide, so there is nothing to load and the entry reports
    // ready at once.
    e->preLoad = [] { return true; };
    scene.AddEntry(e);
}

// A guide of the tutorial manager: the guide view asks for the next pop-up when the guide ends or is skipped.
void MakeGuide(MainScene& scene, PopupEntryType type, bool (MainScene::*check)() const, bool (*start)()) {
    const PopupEntryPtr e = PopupEntries::New(type, false);
    e->checkAndMark = PopupEntries::MarkedBy(e, scene, check);
    // The ladder guide differs in two ways: a reserved black cover is not logged as an error, and
    // its preLoad stays as PopupEntries::New left it.
    const bool isLadder = type == PopupEntryType::LadderGuide;
    e->show = PopupEntries::OfEntry(e, [&scene, start, isLadder, type](AutoPopupEntry&) {
        if (!isLadder && scene.hasPopSkipBlack) DebugEx::LogError("不应该有预留黑幕");
        // The start comes first and its result decides the rest: on success the scene is told to
        // continue after the guide, on failure the entry returns false. A failed battle pass guide
        // is also logged, the others fail silently.
        const bool started = start();
        if (!started && type == PopupEntryType::BattlePassGuide) DebugEx::LogError("存在错误…… BP引导弹出失败！");
        if (started) scene.ContinueAfterGuide();
        return started;
    });
    if (!isLadder) e->preLoad = [] { return true; };
    scene.AddEntry(e);
}

// MakeGuide takes a start function without parameters, so these two wrappers supply the activity
// id.
bool StartBattlePassGuide() { return GuideMgr::ShowActiviyGuide(int(ActivityType::BattlePass)); }
bool StartRescue24Guide() { return GuideMgr::ShowActiviyGuide(int(ActivityType::Rescue24)); }

// This function and the five after it choose only the type, the check and the start function;
// behaviour common to these guides belongs in MakeGuide. The check is a const member of the scene,
// the start a plain function.
void MakeEditNameGuide(MainScene& scene) {
    MakeGuide(scene, PopupEntryType::EditNameGuide, &MainScene::CheckEditName, &GuideMgr::ShowEditNameGuide);
}
void MakeTeamGuide(MainScene& scene) {
    MakeGuide(scene, PopupEntryType::TeamGuide, &MainScene::CheckTeamGuide, &GuideMgr::ShowTeamGuide);
}
void MakeShopSpinGuide(MainScene& scene) {
    MakeGuide(scene, PopupEntryType::ShopSpinGuide, &MainScene::CheckShopSpin, &GuideMgr::ShowShopSpinGuide);
}
void MakeBattlePassGuide(MainScene& scene) {
    MakeGuide(scene, PopupEntryType::BattlePassGuide, &MainScene::CheckBattlePassGuide, &StartBattlePassGuide);
}
void MakeRescue24Guide(MainScene& scene) {
    MakeGuide(scene, PopupEntryType::Rescue24Guide, &MainScene::CheckRescue24Guide, &StartRescue24Guide);
}
void MakeLadderGuide(MainScene& scene) {
    MakeGuide(scene, PopupEntryType::LadderGuide, &MainScene::CheckLadderGuide, &GuideMgr::ShowLadderGuide);
}

// The place is looked up from the entry type, so reordering these lines does not change it. Each
// line pairs a type with its Make function, and that function must create its entry with the same
// type.
POPUP_ENTRY(PopupEntries::PlaceOf(PopupEntryType::HelpGameGuide), MakeHelpGameGuide);
POPUP_ENTRY(PopupEntries::PlaceOf(PopupEntryType::EditNameGuide), MakeEditNameGuide);
POPUP_ENTRY(PopupEntries::PlaceOf(PopupEntryType::TeamGuide), MakeTeamGuide);
POPUP_ENTRY(PopupEntries::PlaceOf(PopupEntryType::ShopSpinGuide), MakeShopSpinGuide);
POPUP_ENTRY(PopupEntries::PlaceOf(PopupEntryType::BattlePassGuide), MakeBattlePassGuide);
POPUP_ENTRY(PopupEntries::PlaceOf(PopupEntryType::Rescue24Guide), MakeRescue24Guide);
POPUP_ENTRY(PopupEntries::PlaceOf(PopupEntryType::LadderGuide), MakeLadderGuide);
POPUP_ENTRY(PopupEntries::PlaceOf(PopupEntryType::DecrateAllGuide), MakeDecrateAllGuide);

}
