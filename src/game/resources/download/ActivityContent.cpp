/*
 * Answers which asset addresses an activity needs in a given theme. A table row ties an activity
 * type to a builder function and to its themes; Addresses checks the theme, runs the builder on a
 * fresh AddressList and returns what was gathered. The builders depend on the order of calls: a
 * folder is chosen first, and the names added next belong to it until another is chosen. Other
 * code may hand in rows through Add until the first call of All, which joins them to the built-in
 * rows and fixes the table.
 */
#include "game/resources/download/ActivityContent.h"

#include "engine/core/Fault.h"
#include "engine/core/Lists.h"
#include "game/resources/download/AddressList.h"

#include <algorithm>
#include <map>

namespace {

namespace ActivityLists {

using enum ActivityTheme;

// "Merge4" in the theme Anniversary lies in "Merge4_Anniversary".
std::string Themed(const std::string& folder, ActivityTheme theme) {
    // None leaves the folder bare, so "Merge4" stays "Merge4". The suffix is the enumerator's
    // name, which ties asset folders to the enum: renaming a theme there would change the folders
    // asked for here.
    return theme == None ? folder : folder + "_" + EnumName(theme);
}

// The older events spell one theme shorter.
std::string ThemedShort(const std::string& folder, ActivityTheme theme) {
    // Used for BattlePass, Merge, MergeUI and MonthlyGift: "Merge" gives "Merge_Thanksgiving".
    // Merge4 also has this theme but goes through Themed and so keeps the full enumerator name.
    // Other themes come out the same from both functions.
    return theme == ThanksgivingDay ? folder + "_Thanksgiving" : Themed(folder, theme);
}

// A theme without an entry gives an empty T, so an empty string or an empty list of numbers, where
// at() alone would throw. A theme forgotten in a map therefore raises no error at this point.
template <class T>
T ByTheme(ActivityTheme theme, const std::map<ActivityTheme, T>& choices) {
    return choices.contains(theme) ? choices.at(theme) : T();
}

// T cannot be deduced from a nested braced list, so builders that write their choices in place
// call Names or Numbers, whose parameter types are fixed.
std::string Names(ActivityTheme theme, const std::map<ActivityTheme, std::string>& choices) {
    return ByTheme(theme, choices);
}

std::vector<int> Numbers(ActivityTheme theme, const std::map<ActivityTheme, std::vector<int>>& choices) {
    return ByTheme(theme, choices);
}

void BattlePass(AddressList& list, ActivityTheme theme) {
    list.InUi(ThemedShort("BattlePass", theme));
    list.Add("BattlePassAlert BattlePassBgFrame BattlePassBoundsAlert BattlePassBuyAlert BattlePassNewBuyAlert "
             "BattlePassBuyRewardsAlert BattlePassBuySuccessAlert BattlePassFinishedAlert BattlePassGuideAlert "
             "BattlePassLastBuyAlert BattlePassLastBuyConfirmAlert CoinStoreCardBattlePass_Offer OutOfStep_BattlePass "
             "BattlePassRole ActivityBtn");
    // The map has an entry for each of the eight themes in the BattlePass row of the table. A
    // theme added to that row needs one here too, or it gets an empty icon name.
    list.Icons(Names(theme, {{None, "Icon_Cake"},
                             {Halloween, "Icon_Candy"},
                             {ThanksgivingDay, "Icon_MapleLeaf"},
                             {Christmas, "Icon_Bell"},
                             {ValentineDay, "Icon_Rose"},
                             {Easter, "Icon_Egg"},
                             {Anniversary, "Icon_Anniversary"},
                             {SummerCamp, "Icon_Magnifier"}}));
    list.Add("TeamBpGiftInfo").Borders({7}).AddFrom("Prefabs_remote/ProfileItems/NameStyle", "nameStyle1");
    list.Add("BattlePassBanner").InUi("BattlePass").Add(theme == ThanksgivingDay ? "BpProfileEff2" : "BpProfileEff");
}

void Merge(AddressList& list, ActivityTheme theme) {
    // Kept in a variable because the builder returns to this folder after the pictures, and the
    // picture folder is made from it: Easter gives "Merge_Easter" for windows and
    // "Merge_Easter_remote" for pictures. The theme goes before "_remote", not after it.
    const std::string windows = ThemedShort("Merge", theme);
    list.InUi(windows).Add("MergeCountDownAlert MergeEndlessGiftAlert MergeView MergeNewItem MergeWindowView "
                           "MergeHelpAlert MergeStartAlert MergeGuideAlert VerticalEndlessGiftAlert");
    list.AddIf(theme == Easter, "VEndlessGiftBanner");
    list.InPictures(windows + "_remote").Numbered("", 2, 11);
    list.InPictures(ThemedShort("MergeUI", theme) + "_remote");
    list.Add("AlertBg2 diwen showImg").AddIf(theme == Easter, "showImg2").Add("tile");
    list.InUi(windows).Add("ActivityBtn EndlessGiftBtn VerticalEndlessGiftBtn").AddIf(theme == Easter, "EasterRain");
    list.Icons(Names(theme, {{None, "Icon_MedicalKit Icon_MergeComb"},
                             {Halloween, "Icon_Box Icon_MergeComb"},
                             {ThanksgivingDay, "Icon_ThanksgivingBox Icon_MergeComb"},
                             {Christmas, "Icon_ChristmasBox Icon_MergePuppy"},
                             {ValentineDay, "Icon_ValentineDayBox Icon_MergeGlass"},
                             {Easter, "Icon_EasterBox Icon_MergeEgg"}}));
    if (theme == None) list.Borders({10, 12, 16, 17, 19});
}

void Merge2(AddressList& list, ActivityTheme theme) {
    const std::string windows = Themed("Merge2", theme);
    list.InUi(windows).Add("Merge2CountDownAlert Merge2EndlessGiftAlert").AddIf(theme == None, "Merge2QuitTipsAlert");
    list.Add("Merge2View Merge2NewItem Merge2WindowView Merge2HelpAlert Merge2StartAlert Merge2GuideAlert "
             "Vertical2EndlessGiftAlert");
    list.AddIf(theme == None, "Merge2GetBoxTips CoinStoreCardItem_MergeGift");
    list.InPictures(windows + "_remote").Numbered("", 2, 12);
    list.InPictures(Themed("Merge2UI", theme) + "_remote").Add("AlertBg2 diwen showImg");
    list.Add(Names(theme, {{None, "showImg2 tile"},
                           {Anniversary, "tile tile2"},
                           {SummerCamp, "showImg2 tile tile2 tile3"},
                           {Christmas, "tile"}}));
    list.InUi(windows).Add("ActivityBtn EndlessGiftBtn VerticalEndlessGiftBtn");
    if (theme == Anniversary) list.Add("SnowBreak").Icons("Icon_AnniversaryBox");
    if (theme == SummerCamp) list.Add("SummerRain SnowBreak").Icons("Icon_CampBox");
    if (theme == Christmas) list.Add("SnowBreak SnowClick").Borders({11}).Icons("Icon_ChristmasBox Icon_MergePuppy");
    // The rest is for the unthemed run. The themed ones have named their own effects and icons in
    // the three lines above and leave without HighEndOnly and SaleTags; of them Christmas alone
    // adds a border, 11.
    if (theme != None) return;
    list.Add("HeavySnow SnowBreak SnowClick").Icons("Icon_CatBox Icon_Sprayer").Borders({9, 15, 18});
    list.HighEndOnly().SaleTags();
}

void Merge3(AddressList& list, ActivityTheme theme) {
    list.InUi(Themed("Merge3", theme));
    list.Add("Merge3AutoMergeAlert Merge3CountDownAlert Merge3EndlessGiftAlert Merge3GuideAlert Merge3HandbookAlert "
             "Merge3HandbookRewardBackLight Merge3HelpAlert Merge3QuitTipsAlert Merge3StartAlert");
    list.AddIf(theme == Halloween, "Merge3UnlockMaxAlert");
    list.Add(
        "Merge3View Merge3WindowView Merge3GetBoxTips CoinStoreCardItem_MergeGift ShearableBack ShearableFront "
        "Vertical3EndlessGiftAlert ActivityBtn CloudBreak CoverBreak EndlessGiftBtn VerticalEndlessGiftBtn WoolDrop");
    // The folder has no theme in its name and its pictures are added for None alone, so Halloween
    // and Christmas take none of these four.
    list.InPictures("Merge3UI_remote").AddIf(theme == None, "AlertBg2 diwen showImg tile");
    list.Icons("Icon_Sickle").HighEndOnly().SaleTags();
}

void Merge4(AddressList& list, ActivityTheme theme) {
    const bool anniversary = theme == Anniversary;
    list.InUi(Themed("Merge4", theme));
    list.Add("KeyAnim Merge4CountDownAlert Merge4EndlessGiftAlert Merge4GuideAlert Merge4HandbookAlert Merge4HelpAlert "
             "Merge4StartAlert Merge4View Merge4WindowView Merge4GetBoxTips Vertical4EndlessGiftAlert "
             "Merge4NewStageTips Merge4QuitTipsAlert");
    list.AddIf(!anniversary, "CoinStoreCardItem_MergeGift");
    list.Add("ActivityBtn EndlessGiftBtn VerticalEndlessGiftBtn CoverBreak");
    // None and ThanksgivingDay get their icon and borders here and then go through the else branch
    // below for HighEndOnly and SaleTags. Anniversary gets its own set in one chain and has no
    // SaleTags.
    if (theme == None) list.Icons("Icon_DogBox").Borders({13, 16, 17, 26});
    if (theme == ThanksgivingDay) list.Icons("Icon_ThanksgivingBox").Borders({29});
    if (anniversary)
        list.Icons("Icon_AnniversaryBox").Borders({20}).HighEndOnly().Add("Merge4GetBoxTipsSpine");
    else
        list.HighEndOnly().SaleTags();
    list.Add("Merge4Dogs_Spine Merge4CountDownSpine SparkleShotParticle EndlessSparklingParticle EndlessSpine "
             "VerticalEndlessSpine Merge4HandbookRewardBackLight");
    list.AddIf(!anniversary, "Merge4MultipleBackLight Merge4MultipleFrontLight");
}

void Merge5(AddressList& list, ActivityTheme theme) {
    constexpr std::string_view kPassEffects =
        "PassEntrySpine Merge5PassTotalRewardBackParticle Merge5PassShowTotalRewardParticle "
        "Merge5PassRewardPopupParticle Merge5PassClaimParticle Merge5PassTotalRewardBackLightParticle";
    constexpr std::string_view kMineEffects =
        "EndlessSpine VerticalEndlessSpine MineTunnelParticle MineLightSweepSpine UnlockHandbookLightParticle "
        "Merge5ItemBreakParticle DigMineGlowParticle FlyTrailParticle";
    list.InUi(Themed("Merge5", theme)).Add("Merge5CountDownAlert Merge5EndlessGiftAlert Merge5GetBoxTips");
    list.AddIf(theme == None, "CoinStoreCardItem_MergeGift");
    list.Add("Merge5GuideAlert Merge5HandbookAlert Merge5HandbookRewardBackLight Merge5HelpAlert Merge5QuitTipsAlert "
             "Merge5StageAlert Merge5StartAlert Merge5AutoMergeAlert Merge5View Merge5WindowView "
             "Vertical5EndlessGiftAlert Merge5PassAlert Merge5ShovelItem ActivityBtn BottomDustParticle CoverBreak "
             "HalfCoverBreak "
             "EndlessGiftBtn HitStageLight MineBreak NewDepthParticle StageBackLight VerticalEndlessGiftBtn");
    list.Icons(Themed("Icon_Shovel", theme))
        .Borders(Numbers(theme, {{None, {15, 18, 21, 27, 31}}, {SummerCamp, {24}}}));
    list.Add("Merge5PassHitParticle").HighEndOnly();
    // Both branches add the same two effect groups. The unthemed run puts the pass effects first
    // and also has SaleTags and Merge5CountDownSpine; SummerCamp has neither and puts the mine
    // effects first.
    if (theme == None)
        list.SaleTags().Add(kPassEffects).Add("Merge5CountDownSpine").Add(kMineEffects);
    else
        list.Add(kMineEffects).Add(kPassEffects);
    list.Add("SparkleShotParticle");
}

// The two themes differ in the window folder and the borders alone: {19, 25, 28} for None, {22}
// for Dessert. Unlike in Merge5, the themed run also gets the gift card, SaleTags and the
// countdown effect, so its folder must hold the same set of window assets as the plain one.
void Merge6(AddressList& list, ActivityTheme theme) {
    list.InUi(Themed("Merge6", theme));
    list.Add(
        "Merge6CountDownAlert Merge6EndlessGiftAlert Merge6GetBoxTips CoinStoreCardItem_MergeGift Merge6GuideAlert "
        "Merge6HelpAlert Merge6StageAlert Merge6StartAlert Merge6View Merge6WindowView Vertical6EndlessGiftAlert "
        "ActivityBtn CoverBreak HalfCoverBreak EndlessGiftBtn HitStageLight StageBackLight Merge6CritBreakParticle "
        "VerticalEndlessGiftBtn Merge6GeneratorUnlockAlert Merge6MergePathAlert Merge6RefreshOrderAlert "
        "Merge6QuitTipsAlert Merge6PassAlert Merge6EnergyItem");
    list.Icons("Icon_Merge6Energy").Borders(Numbers(theme, {{None, {19, 25, 28}}, {Dessert, {22}}}));
    list.Add("Merge6PassHitParticle").HighEndOnly().SaleTags();
    list.Add("PassEntrySpine Merge6PassTotalRewardBackParticle Merge6PassShowTotalRewardParticle "
             "Merge6PassRewardPopupParticle Merge6PassClaimParticle Merge6PassTotalRewardBackLightParticle "
             "Merge6FoodHitLightParticle Merge6OrderCompleteRotateParticle Merge6OrderCompleteRadialParticle "
             "Merge6CountDownSpine FlyTrailParticle");
}

// The theme has no name because it is not used, but the parameter must stay: the table stores the
// builders in one member, so they share a signature. The same goes for the other builders below
// that leave it unnamed.
void BalloonDog(AddressList& list, ActivityTheme) {
    list.InPictures("BalloonDog_remote");
    list.Numbered("Icon_BalloonDog_", 1, 3).Numbered("leave_", 1, 4).Numbered("intro_", 1, 3);
    list.InUi("BalloonDog").Add("BalloonDogMainAlert BalloonDogHelpAlert ActivityBtn").Icons("Icon_BalloonDog");
}

void CumulativeWins(AddressList& list, ActivityTheme) {
    list.InUi("CumulativeWinsEnter").Add("ActivityBtn");
    list.InUi("CumulativeWins").Add("CumulativeWinsInfo CumulativeWinsMainAlert CumulativeWinsStartAlert");
    // "light" lies in "CW_Light", which PiggyBank lists as well, so moving or renaming that asset
    // touches both builders.
    list.InUi("CW_Light").Add("light").Icons("Icon_CumulativeWins");
    list.InUi("CumulativeWins").Add("CumulativeWinsBoxBgLight ClaimBtnBgLight");
}

void BalloonRace(AddressList& list, ActivityTheme) {
    list.InUi("BalloonRaceEnter").Add("ActivityBtn");
    list.InUi("BalloonRace").Add("BalloonRaceInfo BalloonRaceMainAlert BalloonRaceStartAlert BalloonRaceHelpAlert");
    list.InUi("BalloonRacePic").Add("BalloonRacePic");
    list.InUi("BalloonRace").Add("ClaimBtnBgLight BalloonRaceBoxBgLight");
}

void PiggyBank(AddressList& list, ActivityTheme) {
    list.InUi("PiggyBank").Add("PiggyBankMainAlert PiggyBankInfoAlert");
    list.InUi("PiggyBankEnter").Add("ActivityBtn").InUi("CW_Light").Add("light");
    list.InUi("PiggyBankEnter").Numbered("CoinLightParticle", 1, 3);
    list.Add("PiggyObj SaleTagBeamParticle SaleTagSparkleParticle").InUi("PiggyBank").Add("PiggyBankBanner");
}

void MysteriousPalace(AddressList& list, ActivityTheme) {
    list.InUi("MysteriousPalaceEnter").Add("ActivityBtn").InUi("MysteriousPalace");
    list.Add("MysteriousPalaceStartAlert MysteriousPalaceMainAlert MysteriousPalacePickAlert MysteriousPalaceQuitAlert "
             "MysteriousPalaceHelpAlert MysteriousPalaceGetPickAlert");
    list.Numbered("MysteriousPalaceWall_", 1, 6).InUi("MysteriousPalaceFire").Add("Fire");
    list.InPictures("MysteriousPalace_remote").Numbered("enter_", 1, 5).Icons("Icon_MP");
}

void SuperColor(AddressList& list, ActivityTheme) { list.InUi("SuperColor").Add("SuperColorInfoAlert ActivityBtn"); }

void NewbieGift(AddressList& list, ActivityTheme) {
    list.InUi("NewbieGift").Add("NewbieGiftAlert CoinStoreCardNewbie_Offer ActivityBtn");
}

void WeekendGift(AddressList& list, ActivityTheme theme) {
    // The gift folder holds the window, and the role folder holds the entrance button and figure
    // in some themes. For ValentineDay the window comes from "WeekendGift_ValentineDay", then
    // WeekendRole and ActivityBtn from "Weekend_ValentineDay". MotherDay, Spring and Autumn stay
    // in the gift folder for both, and MotherDay names its figure WeekendGiftRole. Carnival has a
    // button and no figure.
    const std::string gift = Themed("WeekendGift", theme);
    const std::string role = Themed("Weekend", theme);
    list.InUi(gift).Add("WeekendGiftAlert CoinStoreCardWeekend_Offer");
    if (theme == MotherDay)
        list.Add("ActivityBtn WeekendGiftRole");
    else if (theme == Spring || theme == Autumn)
        list.Add("ActivityBtn WeekendRole");
    else if (theme == Anniversary)
        list.InUi(role).Add("ActivityBtn WeekendRole");
    else
        list.InUi(role).AddIf(theme != Carnival, "WeekendRole").Add("ActivityBtn");
    list.InUi(gift).AddIf(!IsAnyOf(theme, BlackFriday, ValentineDay, MotherDay), "WeekendBanner");
}

void NewYearGift(AddressList& list, ActivityTheme theme) {
    const std::string gift = Themed("NewYearGift", theme);
    list.InUi(gift).Add("NewYearGiftAlert CoinStoreCardNewYear_Offer");
    // None and Carnival take the button from a second folder, "NewYear" or "NewYear_Carnival"; the
    // other themes skip this call and so stay in the gift folder.
    if (theme == None || theme == Carnival) list.InUi(Themed("NewYear", theme));
    // Three cases: Carnival has no figure, Easter and Anniversary put the theme in its name, and
    // the rest use the plain name. For Easter this adds "NewYearRole_Easter" from
    // "NewYearGift_Easter".
    list.AddIf(theme != Carnival, IsAnyOf(theme, Easter, Anniversary) ? Themed("NewYearRole", theme) : "NewYearRole");
    list.Add("ActivityBtn").InUi(gift).AddIf(!IsAnyOf(theme, Carnival, Easter), "NewYearBanner");
}

void MonthlyGift(AddressList& list, ActivityTheme theme) {
    // ThanksgivingDay gives "MonthlyGift_Thanksgiving" and is the one theme without a banner; the
    // other thirteen themes in the table differ by folder alone.
    list.InUi(ThemedShort("MonthlyGift", theme)).Add("MonthlyGiftAlert ActivityBtn");
    list.AddIf(theme != ThanksgivingDay, "MonthlyBanner");
}

void DreamAdventure(AddressList& list, ActivityTheme) {
    list.InUi("DreamAdventure");
    list.Add(
        "DreamAdventureJoinAlert DreamAdventureJoinAnimAlert DreamAdventureInfo DreamAdventureAlert "
        "DreamAdventureInfoAlert DreamAdventureRewardsAlert StairBrokenParticle_blue StairBrokenParticle_Chartreuse "
        "StairBrokenParticle_cyan StairBrokenParticle_green StairBrokenParticle_orange StairBrokenParticle_yellow "
        "ChestWaitParticle");
    list.AddFrom("Textures/NotAtlas/LevelSceneBg_remote", "LevelSceneBg_DreamAdventure");
    list.Add("ActivityBtn").Icons("DreamAdventureLoseIcon").Add("DreamAdventureInfoStartBgLight");
}

void LevelCup(AddressList& list, ActivityTheme) {
    list.InUi("LevelCup").Add("LevelCupAlert LevelCupStartAlert LevelCupGuideAlert ActivityBtn");
    list.Icons("Icon_Cup").Add("CupRibbon StarsShine");
}

void LevelHamburgerCup(AddressList& list, ActivityTheme) {
    list.InUi("LevelHamburgerCup");
    list.Add(
        "LevelHamburgerCupAlert LevelHamburgerCupStartAlert LevelHamburgerCupGuideAlert HamburgerCupRole ActivityBtn");
    list.Icons("Icon_Hamburger");
}

void OneOnOne(AddressList& list, ActivityTheme) {
    list.InUi("OneOnOne")
        .Add("OneOnOneAlert OneOnOneGuideAlert Loading_VS OneOnOneInfo OneOnOneCollectItemAni "
             "OneOnOneCollectActiveAni ActivityBtn");
    list.Icons("Icon_Energy");
}

void CoinChallenge(AddressList& list, ActivityTheme) {
    list.InUi("CoinChallenge").Add("CoinChallengeAlert CoinChallengeRole ActivityBtn");
    list.Icons("Icon_Lv").Add("CoinChallengeBanner");
}

void ThreeRowGift(AddressList& list, ActivityTheme) {
    list.InUi("ThreeRowGift").Add("ThreeRowGiftAlert ActivityBtn ThreeRowsLightParticle ThreeRowsRibbonParticle");
}

void Mission1(AddressList& list, ActivityTheme) {
    list.InUi("Mission/Mission1")
        .Add("ActivityBtn Mission1HelpAlert Mission1MainAlert Mission1BigRewardAlert WaterCollect");
    list.InUi("Mission").Add("MissionTipsView").HighEndOnly().InUi("Mission/Mission1Particle");
    list.Add(
        "ClaimLightParticle ClaimMissionBackParticle Mission1BigRewardBoxBackParticle "
        "Mission1BigRewardBoxInnerParticle Mission1BigRewardBoxOpenParticle Mission1ClaimParticle "
        "Mission1BigRewardBoxTrailParticle "
        "RewardBoxBackSinkParticle RewardBoxFrontSinkParticle RewardBoxOpenParticle RippleParticle SkyGlowParticle "
        "SparkleShotParticle WaterArriveTargetParticle WaterParticle");
}

void Mission2(AddressList& list, ActivityTheme) {
    list.InUi("Mission/Mission2").Add("ActivityBtn Mission2HelpAlert Mission2Lock Mission2MainAlert Mission2Ticket");
    // The slash reaches from "Mission" into the particle folder of Mission1, so Mission2 depends
    // on an effect that Mission1 lists too. Removing it along with Mission1 would break this
    // builder.
    list.InUi("Mission").Add("MissionTipsView").HighEndOnly().Add("Mission1Particle/ClaimMissionBackParticle");
    list.InUi("Mission/Mission2Particle")
        .Add("Mission2BoxBackLight Mission2BoxTopLight Mission2CharacterSpine "
             "Mission2BoxOpenParticle Mission2CheckParticle Mission2ClaimParticle Mission2TicketArriveParticle");
}

void LevelPass2(AddressList& list, ActivityTheme) {
    list.InPictures("LevelSceneBg_remote").Numbered("LevelSceneBg_LevePass", 1, 3).InPictures("LevelPass_remote");
    // Six picture stems share the numbers 1 to 3. They belong to "LevelPass_remote", chosen at the
    // end of the line above, so the two lines must stay in this order.
    for (const char* stem : {"Alert", "BigKey", "Key", "Table", "TitleBg", "TopBg"}) list.Numbered(stem, 1, 3);
    list.InUi("LevelPass").Add("LevelPassCollectAlert LevelPassHelpAlert LevelPassMainAlert");
    list.Numbered("LevelPassScene", 1, 3).Add("LevelPassUpgradeAlert").Numbered("MainButton_LevelPass", 2, 3);
    list.Add("TopFinishedKeyStarEff").Numbered("RankUpKeyGlow", 2, 3);
    list.Numbered("TopFinishedKeyGlowEff", 1, 3).Numbered("TopKeyGlowEff", 1, 3);
}

void Rescue24(AddressList& list, ActivityTheme) {
    list.InUi("Rescue24");
    list.Add(
        "Rescue24Alert Rescue24ContinueAlert Rescue24FinishRewardAlert GameStartInfoObj LevelDoneInfoObj ActivityBtn "
        "ExtinguisherSmokeEff Rescue24ContinueEff RescueFireEff RescueItemShowEff RewardBoxEff RibbonEff "
        "StarSparkleEff");
    list.In("Atlas").Add("ActivityEntrance_Rescue24_remote Rescue24_remote").Icons("Icon_Rescue24");
    list.In("Sounds/MainScene").Add("24h_Save_fire");
}

void TeamTreasure(AddressList& list, ActivityTheme) {
    list.InUi("TeamTreasure")
        .Add("TeamTreasureAlert ActivityBtn SparkleShotParticle TeamTreasureRole TeamTreasureStartAlert");
    list.Icons("Icon_Shell");
}

void TeamBattle(AddressList& list, ActivityTheme) {
    list.InUi("TeamBattle").Add("TeamBattleAlert ActivityBtn TeamBattleRole TeamBattleStartAlert");
    list.Icons("Icon_Volleyball").HighEndOnly().Add("TeamChallengeResult");
}

void TeamTournament(AddressList& list, ActivityTheme) {
    list.InUi("TeamTournament")
        .Add("TeamTournamentAlert TeamTournamentHelpAlert TeamTournamentUpgradeAlert ActivityBtn "
             "TeamTournamentStartAlert TeamTournamentFirstScene TeamTournamentSecondScene");
    list.Numbered("TeamTournamentDecorationSet", 1, 4).Add("TeamTournamentCollectBackEff").Icons("Icon_Token");
    // From here on the names belong to "TeamTournament_high", the effects on the next line
    // included. The decoration animations start at 2 while the sets above start at 1.
    list.HighEndOnly().InUi("TeamTournament_high").Numbered("TeamTournamentDecorationAni", 2, 4);
    list.Add("TeamTournamentIconBackEff TeamTournamentTokenBackEff TeamTournamentEdgeEff TeamTournamentShovelHitEff");
}

void LadderTournament(AddressList& list, ActivityTheme) {
    list.InUi("LadderTournament").Numbered("LadderBigBadge", 2, 5).Numbered("LadderTier", 0, 5);
    list.Add("LadderPromotionGlowParticle_Back LadderPromotionGlowParticle_Front LadderRankTopGlowEff LadderStarUpGlow "
             "LadderRefreshNextGlow");
}

void WeekGift(AddressList& list, ActivityTheme) {
    list.InUi("WeekGift").Add("WeekGiftAlert ActivityBtn FlyNameStyleRewardAlert");
}

// Types must differ, since Of returns the first row that matches. A row that spells out its themes
// has to name None as well, or the unthemed run gets no addresses. SuperColor, LevelPass2 and
// LadderTournament give nullptr where the other rows name a button, so code that reads the button
// has to allow for null. The empty braces in the Merge4 row hold the place of the member in
// between, so that {Anniversary} lands in the retired themes.
std::vector<ActivityContent> Table() {
    using Type = ActivityType;
    return {
        {Type::BattlePass,
         "BattlePassBtn",
         BattlePass,
         {None, Halloween, ThanksgivingDay, Christmas, ValentineDay, Easter, Anniversary, SummerCamp},
         {.key = "K3", .flag = "kBattlePass_Last_Download_", .byTheme = true}},
        {Type::Merge,
         "MergeBtn",
         Merge,
         {None, Halloween, ThanksgivingDay, Christmas, ValentineDay, Easter},
         {.key = "K2", .flag = "kMerge_Last_Download_", .byTheme = true}},
        {Type::Merge2, "Merge2Btn", Merge2, {None, Anniversary, SummerCamp, Christmas}},
        {Type::Merge3, "Merge3Btn", Merge3, {None, Halloween, Christmas}},
        // The door board's anniversary look is retired: a run saved in it is closed at once.
        {Type::Merge4, "Merge4Btn", Merge4, {None, Anniversary, ThanksgivingDay}, {}, {Anniversary}},
        {Type::Merge5, "Merge5Btn", Merge5, {None, SummerCamp}},
        {Type::Merge6, "Merge6Btn", Merge6, {None, Dessert}},
        {Type::BalloonDog, "BalloonDogBtn", BalloonDog},
        {Type::CumulativeWins, "CumulativeWinsBtn", CumulativeWins},
        {Type::BalloonRace, "BalloonRaceBtn", BalloonRace},
        {Type::PiggyBank, "PiggyBtn", PiggyBank},
        {Type::MysteriousPalace, "MysteriousPalaceBtn", MysteriousPalace},
        {Type::SuperColor, nullptr, SuperColor, {None}, {.key = "K4", .flag = "kSMB_Last_Download", .prefix = "SMB_"}},
        {Type::NewbieGift1, "NewbieBtn", NewbieGift, {None}, {.key = "K7", .flag = "kNewBie_Last_Download"}},
        {Type::WeekendGift,
         "WeekendBtn",
         WeekendGift,
         {None, BlackFriday, ValentineDay, Carnival, MotherDay, Anniversary, Spring, Autumn},
         {.key = "K7", .flag = "kWeekend_Last_Download"}},
        {Type::DreamAdventure,
         "DreamAdventureBtn",
         DreamAdventure,
         {None},
         {.key = "K5", .flag = "kDream_Last_Download"}},
        {Type::NewYearGift,
         "NewYearBtn",
         NewYearGift,
         {None, Carnival, Easter, Anniversary, SummerCamp, Spring, BlackFriday}},
        {Type::MonthlyGift,
         "MonthlyGiftBtn",
         MonthlyGift,
         {None, Christmas, Easter, Halloween, ValentineDay, Snow, Spring, Anniversary, SummerCamp, Autumn, Delicacy,
          IceCream, Candy, ThanksgivingDay}},
        {Type::LevelCup, "CupBtn", LevelCup},
        {Type::LevelCup2, "HamburgerCupBtn", LevelHamburgerCup},
        {Type::OneOnOne, "OneOnOneBtn", OneOnOne},
        {Type::CoinChallenge, "CoinChallengeBtn", CoinChallenge},
        {Type::ThreeRowGift, "ThreeRowGiftBtn", ThreeRowGift},
        {Type::Mission1, "Mission1Btn", Mission1},
        {Type::Mission2, "Mission2Btn", Mission2},
        {Type::LevelPass2, nullptr, LevelPass2},
        {Type::Rescue24, "RescueBtn", Rescue24},
        {Type::TeamTreasure, "TeamTreasureBtn", TeamTreasure},
        {Type::TeamBattle, "TeamBattleBtn", TeamBattle},
        {Type::TeamTournament, "TeamTournamentBtn", TeamTournament},
        {Type::LadderTournament, nullptr, LadderTournament},
        {Type::WeekGift, "WeekGiftBtn", WeekGift},
    };
}

} // namespace ActivityLists

} // namespace

namespace {

// Built while statics are made, so made on first use.
std::vector<ActivityContent>& Listed() {
    // The vector is not deleted, so it stays usable while other statics are destroyed at exit.
    static auto& rows = *new std::vector<ActivityContent>;
    return rows;
}

// Holds false before any initialiser in another source file can call Add. It goes to true once, in
// All, and is not reset.
bool tableIsRead = false;

}

// Catches a row that comes after the table was joined and would not be found, and a type that was
// handed in before. A clash with a built-in row is found later, in All. The result is true
// whenever the call returns, so it can initialise a static variable and run at start-up that way.
bool ActivityContent::Add(ActivityContent row) {
    if (tableIsRead) Fail("the content of {0} is listed after the table was read", row.type);
    if (std::ranges::find(Listed(), row.type, &ActivityContent::type) != Listed().end())
        Fail("the content of {0} is listed twice", row.type);
    Listed().push_back(std::move(row));
    return true;
}

std::span<const ActivityContent> ActivityContent::All() {
    // The lambda runs once, on the first call, and C++ makes other threads wait for it. The flag
    // is set before the rows are read, so a row handed in later is reported by Add instead of
    // being left out in silence.
    static const std::vector<ActivityContent> table = [] {
        tableIsRead = true;
        std::vector<ActivityContent> rows = ActivityLists::Table();
        for (const ActivityContent& row : Listed()) {
            if (std::ranges::find(rows, row.type, &ActivityContent::type) != rows.end())
                Fail("the content of {0} is listed twice", row.type);
            rows.push_back(row);
        }
        return rows;
    }();
    return table;
}

// The pointer leads into the static table, which does not change after it is built, so callers may
// keep it and must not delete it. A type without a row gives nullptr.
const ActivityContent* ActivityContent::Of(ActivityType type) {
    const auto found = std::ranges::find(All(), type, &ActivityContent::type);
    return found == All().end() ? nullptr : &*found;
}

// A retired theme can still be in themes, as Anniversary is for Merge4, so Addresses keeps
// returning its assets. Code that must treat such a run differently has to ask here.
bool ActivityContent::IsRetired(ActivityTheme theme) const { return Lists::Contains(retired, theme); }

std::vector<std::string> ActivityContent::Addresses(ActivityTheme theme) const {
    AddressList addresses;
    // A theme the row does not list gives an empty result and the builder is not run: Merge6 with
    // Easter returns no addresses. This keeps builders from asking for folders such as
    // "Merge6_Easter".
    if (Lists::Contains(themes, theme)) list(addresses, theme);
    // A member of a local is copied on return unless it is moved, so std::move is needed here to
    // avoid copying the strings.
    return std::move(addresses.addresses);
}
