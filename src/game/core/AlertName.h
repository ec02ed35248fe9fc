// The window keys of themed live events. Each answers with the folder of the theme that its event has now.
#pragma once

#include "game/core/kinds/ActivityType.h"

#include <string>
#include <string_view>

namespace AlertName {

// "Prefabs_remote/UI/<folder of the event's look>/<leaf>"
std::string Themed(ActivityType event, std::string_view leaf);

// The theme is looked up again on each call, so a key stored before the event's theme changes
// still names the old folder. Ask again rather than keep the string for long.
inline std::string Alert_WeekendGift() { return Themed(ActivityType::WeekendGift, "WeekendGiftAlert"); }

// With the theme Easter this gives Prefabs_remote/UI/NewYearGift_Easter/NewYearGiftAlert.
// Christmas is not among this event's looks, so it gives
// Prefabs_remote/UI/NewYearGift/NewYearGiftAlert.
inline std::string Alert_NewYearGift() { return Themed(ActivityType::NewYearGift, "NewYearGiftAlert"); }

// This event has the longest list of looks, thirteen, yet BlackFriday, Carnival and MotherDay are
// not on it and lead to the plain MonthlyGift folder.
inline std::string Alert_MonthlyGift() { return Themed(ActivityType::MonthlyGift, "MonthlyGiftAlert"); }

// The look is chosen for the event as a whole, not for each window. Once a theme is listed for
// BattlePass, every leaf of this group is sought in that theme's folder, with no fallback to the
// plain one for a single leaf.
inline std::string Alert_BattlePass() { return Themed(ActivityType::BattlePass, "BattlePassAlert"); }
inline std::string Alert_BattlePassGuide() { return Themed(ActivityType::BattlePass, "BattlePassGuideAlert"); }
inline std::string Alert_BattlePassBuy() { return Themed(ActivityType::BattlePass, "BattlePassBuyAlert"); }
inline std::string Alert_BattlePassNewBuy() { return Themed(ActivityType::BattlePass, "BattlePassNewBuyAlert"); }
// The leaf is passed on unchecked and becomes the last part of the key, so it has to match the
// asset's name letter for letter.
inline std::string Alert_BattlePassBuyRewards() {
    return Themed(ActivityType::BattlePass, "BattlePassBuyRewardsAlert");
}
inline std::string Alert_BattlePassBuySuccess() {
    return Themed(ActivityType::BattlePass, "BattlePassBuySuccessAlert");
}
inline std::string Alert_BattlePassFinished() { return Themed(ActivityType::BattlePass, "BattlePassFinishedAlert"); }
inline std::string Alert_BattlePassLastBuy() { return Themed(ActivityType::BattlePass, "BattlePassLastBuyAlert"); }
// Under Halloween this becomes
// Prefabs_remote/UI/BattlePass_Halloween/BattlePassLastBuyConfirmAlert, in the same folder as the
// other battle pass windows.
inline std::string Alert_BattlePassLastBuyConfirm() {
    return Themed(ActivityType::BattlePass, "BattlePassLastBuyConfirmAlert");
}

// Leaves in the merge groups do not share one ending: this one and the two views below have no
// Alert at the end, while the start, guide and gift windows do. A leaf can't be derived from the
// function's name.
inline std::string Alert_MergeNewItem() { return Themed(ActivityType::Merge, "MergeNewItem"); }
inline std::string Alert_MergeView() { return Themed(ActivityType::Merge, "MergeView"); }
inline std::string Alert_MergeWindowView() { return Themed(ActivityType::Merge, "MergeWindowView"); }
// The function says HelpView but the leaf is MergeHelpAlert. The numbered groups below follow the
// same pattern.
inline std::string Alert_MergeHelpView() { return Themed(ActivityType::Merge, "MergeHelpAlert"); }
inline std::string Alert_MergeStart() { return Themed(ActivityType::Merge, "MergeStartAlert"); }
inline std::string Alert_MergeGuide() { return Themed(ActivityType::Merge, "MergeGuideAlert"); }
inline std::string Alert_MergeGift() { return Themed(ActivityType::Merge, "MergeGiftAlert"); }
inline std::string Alert_MergeEndlessGift() { return Themed(ActivityType::Merge, "MergeEndlessGiftAlert"); }
inline std::string Alert_MergeCountDown() { return Themed(ActivityType::Merge, "MergeCountDownAlert"); }
// The leaf carries no event name, so only the folder ties it to Merge. The later groups put their
// number after Vertical, as in Vertical2EndlessGiftAlert.
inline std::string Alert_VerticalEndlessGift() { return Themed(ActivityType::Merge, "VerticalEndlessGiftAlert"); }

// Merge2 has looks for Christmas, Anniversary and SummerCamp. Under Halloween, Merge moves to
// Merge_Halloween while these keys stay in the plain Merge2 folder.
inline std::string Alert_Merge2NewItem() { return Themed(ActivityType::Merge2, "Merge2NewItem"); }
inline std::string Alert_Merge2View() { return Themed(ActivityType::Merge2, "Merge2View"); }
inline std::string Alert_Merge2QuitTips() { return Themed(ActivityType::Merge2, "Merge2QuitTipsAlert"); }
inline std::string Alert_Merge2WindowView() { return Themed(ActivityType::Merge2, "Merge2WindowView"); }
inline std::string Alert_Merge2HelpView() { return Themed(ActivityType::Merge2, "Merge2HelpAlert"); }
inline std::string Alert_Merge2Start() { return Themed(ActivityType::Merge2, "Merge2StartAlert"); }
inline std::string Alert_Merge2Guide() { return Themed(ActivityType::Merge2, "Merge2GuideAlert"); }
inline std::string Alert_Merge2Gift() { return Themed(ActivityType::Merge2, "Merge2GiftAlert"); }
inline std::string Alert_Merge2EndlessGift() { return Themed(ActivityType::Merge2, "Merge2EndlessGiftAlert"); }
inline std::string Alert_Merge2CountDown() { return Themed(ActivityType::Merge2, "Merge2CountDownAlert"); }
// The number appears in both the event and the leaf, and the two have to agree: Merge2 picks the
// folder, Vertical2 the asset inside it.
inline std::string Alert_Vertical2EndlessGift() { return Themed(ActivityType::Merge2, "Vertical2EndlessGiftAlert"); }

// Only Halloween and Christmas change the folder here, so Christmas gives
// Prefabs_remote/UI/Merge3_Christmas/Merge3View and Easter gives
// Prefabs_remote/UI/Merge3/Merge3View.
inline std::string Alert_Merge3View() { return Themed(ActivityType::Merge3, "Merge3View"); }
inline std::string Alert_Merge3WindowView() { return Themed(ActivityType::Merge3, "Merge3WindowView"); }
// This leaf ends in Tips, whereas the leaf for Alert_Merge3QuitTips ends in TipsAlert, although
// the two functions are named alike.
inline std::string Alert_Merge3GetBoxTips() { return Themed(ActivityType::Merge3, "Merge3GetBoxTips"); }
inline std::string Alert_Merge3HelpView() { return Themed(ActivityType::Merge3, "Merge3HelpAlert"); }
inline std::string Alert_Merge3Start() { return Themed(ActivityType::Merge3, "Merge3StartAlert"); }
inline std::string Alert_Merge3Guide() { return Themed(ActivityType::Merge3, "Merge3GuideAlert"); }
inline std::string Alert_Merge3EndlessGift() { return Themed(ActivityType::Merge3, "Merge3EndlessGiftAlert"); }
inline std::string Alert_Merge3CountDown() { return Themed(ActivityType::Merge3, "Merge3CountDownAlert"); }
inline std::string Alert_Vertical3EndlessGift() { return Themed(ActivityType::Merge3, "Vertical3EndlessGiftAlert"); }
inline std::string Alert_Merge3Handbook() { return Themed(ActivityType::Merge3, "Merge3HandbookAlert"); }
inline std::string Alert_Merge3QuitTips() { return Themed(ActivityType::Merge3, "Merge3QuitTipsAlert"); }
inline std::string Alert_Merge3AutoMerge() { return Themed(ActivityType::Merge3, "Merge3AutoMergeAlert"); }

// Thanksgiving is spelled in full for this event: the key is
// Prefabs_remote/UI/Merge4_ThanksgivingDay/Merge4View, while Merge under the same theme uses
// Merge_Thanksgiving. Theme folders for Merge4 have to keep the long form.
inline std::string Alert_Merge4View() { return Themed(ActivityType::Merge4, "Merge4View"); }
inline std::string Alert_Merge4WindowView() { return Themed(ActivityType::Merge4, "Merge4WindowView"); }
inline std::string Alert_Merge4GetBoxTips() { return Themed(ActivityType::Merge4, "Merge4GetBoxTips"); }
inline std::string Alert_Merge4HelpView() { return Themed(ActivityType::Merge4, "Merge4HelpAlert"); }
inline std::string Alert_Merge4Start() { return Themed(ActivityType::Merge4, "Merge4StartAlert"); }
inline std::string Alert_Merge4Guide() { return Themed(ActivityType::Merge4, "Merge4GuideAlert"); }
inline std::string Alert_Merge4EndlessGift() { return Themed(ActivityType::Merge4, "Merge4EndlessGiftAlert"); }
inline std::string Alert_Merge4CountDown() { return Themed(ActivityType::Merge4, "Merge4CountDownAlert"); }
inline std::string Alert_Vertical4EndlessGift() { return Themed(ActivityType::Merge4, "Vertical4EndlessGiftAlert"); }
inline std::string Alert_Merge4Handbook() { return Themed(ActivityType::Merge4, "Merge4HandbookAlert"); }
// Like the box tips above, this leaf has no Alert at the end.
inline std::string Alert_Merge4NewStageTips() { return Themed(ActivityType::Merge4, "Merge4NewStageTips"); }
inline std::string Alert_Merge4QuitTips() { return Themed(ActivityType::Merge4, "Merge4QuitTipsAlert"); }

// SummerCamp is the one look of Merge5. It gives Prefabs_remote/UI/Merge5_SummerCamp/Merge5View,
// and under any other theme the keys of this group stay in Prefabs_remote/UI/Merge5.
inline std::string Alert_Merge5View() { return Themed(ActivityType::Merge5, "Merge5View"); }
inline std::string Alert_Merge5WindowView() { return Themed(ActivityType::Merge5, "Merge5WindowView"); }
inline std::string Alert_Merge5GetBoxTips() { return Themed(ActivityType::Merge5, "Merge5GetBoxTips"); }
inline std::string Alert_Merge5QuitTips() { return Themed(ActivityType::Merge5, "Merge5QuitTipsAlert"); }
inline std::string Alert_Merge5HelpView() { return Themed(ActivityType::Merge5, "Merge5HelpAlert"); }
inline std::string Alert_Merge5Start() { return Themed(ActivityType::Merge5, "Merge5StartAlert"); }
inline std::string Alert_Merge5Guide() { return Themed(ActivityType::Merge5, "Merge5GuideAlert"); }
inline std::string Alert_Merge5EndlessGift() { return Themed(ActivityType::Merge5, "Merge5EndlessGiftAlert"); }
// This key is never empty, unlike the animation path declared after this group, so the window can
// be asked for under SummerCamp too.
inline std::string Alert_Merge5CountDown() { return Themed(ActivityType::Merge5, "Merge5CountDownAlert"); }
inline std::string Alert_Vertical5EndlessGift() { return Themed(ActivityType::Merge5, "Vertical5EndlessGiftAlert"); }
inline std::string Alert_Merge5Handbook() { return Themed(ActivityType::Merge5, "Merge5HandbookAlert"); }
inline std::string Alert_Merge5Stage() { return Themed(ActivityType::Merge5, "Merge5StageAlert"); }
inline std::string Alert_Merge5Pass() { return Themed(ActivityType::Merge5, "Merge5PassAlert"); }
inline std::string Alert_Merge5AutoMerge() { return Themed(ActivityType::Merge5, "Merge5AutoMergeAlert"); }
// A full asset path, and empty for the summer camp look, which has no such animation.
std::string Merge5CountDownSpine();

// Dessert is the one look of Merge6, and no other event here accepts it: the view is then
// Prefabs_remote/UI/Merge6_Dessert/Merge6View.
inline std::string Alert_Merge6View() { return Themed(ActivityType::Merge6, "Merge6View"); }
inline std::string Alert_Merge6WindowView() { return Themed(ActivityType::Merge6, "Merge6WindowView"); }
inline std::string Alert_Merge6GetBoxTips() { return Themed(ActivityType::Merge6, "Merge6GetBoxTips"); }
inline std::string Alert_Merge6HelpView() { return Themed(ActivityType::Merge6, "Merge6HelpAlert"); }
inline std::string Alert_Merge6Start() { return Themed(ActivityType::Merge6, "Merge6StartAlert"); }
inline std::string Alert_Merge6Guide() { return Themed(ActivityType::Merge6, "Merge6GuideAlert"); }
inline std::string Alert_Merge6EndlessGift() { return Themed(ActivityType::Merge6, "Merge6EndlessGiftAlert"); }
inline std::string Alert_Merge6CountDown() { return Themed(ActivityType::Merge6, "Merge6CountDownAlert"); }
inline std::string Alert_Vertical6EndlessGift() { return Themed(ActivityType::Merge6, "Vertical6EndlessGiftAlert"); }
inline std::string Alert_Merge6Stage() { return Themed(ActivityType::Merge6, "Merge6StageAlert"); }
// Here and in the next function the name itself already ends in Alert, so it equals the leaf with
// Alert_ put before it.
inline std::string Alert_Merge6RefreshOrderAlert() { return Themed(ActivityType::Merge6, "Merge6RefreshOrderAlert"); }
inline std::string Alert_Merge6MergePathAlert() { return Themed(ActivityType::Merge6, "Merge6MergePathAlert"); }
inline std::string Alert_Merge6GeneratorUnlock() { return Themed(ActivityType::Merge6, "Merge6GeneratorUnlockAlert"); }
inline std::string Alert_Merge6QuitTips() { return Themed(ActivityType::Merge6, "Merge6QuitTipsAlert"); }
inline std::string Alert_Merge6Pass() { return Themed(ActivityType::Merge6, "Merge6PassAlert"); }

} // namespace AlertName
