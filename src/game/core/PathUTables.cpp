// The assets that exist in several quality versions.
#include "game/core/PathU.h"

#include "engine/core/Strings.h"

#include <span>

namespace PathU {
namespace {

// One table row: a folder and the files in it that have variants. Rows are grouped by folder
// because a variant is a sibling folder, not a renamed file, so the names stay the same in each
// version. Both members are bare pointers that own nothing; the rows below point them at string
// literals, which live as long as the program. That also lets the tables be constexpr, so they are
// ready before any code runs and PathsOf can read them at any time.
struct Folder {
    // The value must end in a slash, because PathsOf joins it to the file name without adding one.
    // With "Prefabs/Element/Barrier/Duck/" and "Duck" the result ends in "Duck/Duck"; without the
    // last slash it would end in "DuckDuck", which no caller asking for the real path would match.
    // It must not start with a slash either, since the prefix already ends in one.
    const char* path;  // below Assets/Res/
    // Names carry no extension, so a caller has to ask for the path without one to get a match.
    // Long lists are split over several literals that the compiler joins with nothing in between,
    // so each piece except the last must end in a space. If the space after "ColorBoxGreen2" at
    // such a break were dropped, the list would hold the single word
    // "ColorBoxGreen2ColorBoxGreen3", and both assets would lose their variant without any error.
    // No name may contain a space itself, since it would be cut in two.
    const char* files; // separated by spaces
};

// These rows matter to GetResPath only while DeviceU::IsSuperLowDevice is true. There
// "Assets/Res/Prefabs/Element/Barrier/BearBox/BearBox1" becomes
// "Assets/Res/Prefabs/Element/Barrier/BearBox_superlow/BearBox1". On other devices that same path
// is in neither set that applies, so it stays plain, which means the plain folder has to keep the
// file as well. A row added here therefore needs its file in the "_superlow" folder under the same
// name. The array size is deduced, so no count has to be kept in step.
constexpr Folder kSuperLowFolders[] = {
    {"Prefabs/Element/Barrier/BearBox/", "BearBox1 BearBox2 BearBox3 BearBox4 BearBox5"},
    {"Prefabs/Element/Barrier/BowTie/",
     "BowTie1 BowTie2 BowTie3 BowTie4 BowTie5 BowTie6 BowTie7 BowTie8 BowTie9 BowTie10 BowTieLine BowTieLine2"},
    {"Prefabs/Element/Barrier/BreadMachine/", "BreadMachine"},
    {"Prefabs/Element/Barrier/ColorBox/", "ColorBoxBlue1 ColorBoxBlue2 ColorBoxBlue3 ColorBoxGreen1 ColorBoxGreen2 "
                                          "ColorBoxGreen3 ColorBoxPink1 ColorBoxPink2 ColorBoxPink3 ColorBoxRed1 "
                                          "ColorBoxRed2 ColorBoxRed3 ColorBoxYellow1 ColorBoxYellow2 ColorBoxYellow3"},
    {"Prefabs/Element/Barrier/Duck/", "Duck DuckRoad"},
    {"Prefabs/Element/Barrier/OwlStatue/", "OwlStatue1 OwlStatue2 OwlStatue3"},
    {"Prefabs/Element/Barrier/TopHat/", "TopHat"},
    {"Prefabs/Element/Barrier/VendingMachine/", "VendingMachine"},
    {"Prefabs/Element/Barrier/WoodBox/", "WoodBox1 WoodBox2 WoodBox3 WoodBox4"},
    {"Prefabs/Element/Cover/ChainLock/", "ChainLock1 ChainLock2"},
    {"Prefabs/Element/Flex/Biscuit/", "Biscuit1 Biscuit2 Biscuit3"},
    {"Prefabs/Element/Flex/Candlestick/", "Candlestick3"},
    {"Prefabs/Element/Flex/CottonCandyMaker/", "CottonCandyMaker"},
    {"Prefabs/Element/Flex/CrossCarpet/", "CrossCarpet1 CrossCarpet2 CrossCarpet3 CrossCarpet4 CrossCarpet5"},
    {"Prefabs/Element/Flex/Donut/", "Donut1 Donut2 Donut3"},
    {"Prefabs/Element/Flex/Jewel/", "Jewel_Blue Jewel_Green Jewel_Pink Jewel_Red Jewel_Yellow"},
    {"Prefabs/Element/Flex/Ladybug/", "Ladybug"},
    {"Prefabs/Element/Flex/Lamp/", "Lamp"},
    {"Prefabs/Element/Flex/LuckyClover/", "LuckyClover"},
    {"Prefabs/Element/Flex/NutFruit/", "NutFruit"},
    {"Prefabs/Element/Flex/RingBox/", "RingBox_Close RingBox_Open"},
    {"Prefabs/Element/Flex/TopHatFlower/", "TopHatFlower"},
    {"Prefabs/Element/Flex/TV/", "TV TV_Blue TV_Green TV_Pink TV_Red TV_Yellow"},
    {"Prefabs/Element/Ground/Marble/", "Marble1 Marble2"},
    {"Prefabs/Element/Large/BalloonBox/", "BalloonBox"},
    {"Prefabs/Element/Large/ShootingTargetBox/", "ShootingTargetBox"},
    {"Prefabs/Element/Large/Train/", "Train"},
    {"Prefabs/Element/Sky/Blinds/", "Blinds"},
    {"Prefabs/Element/Sky/Vine/", "Vine"},
    {"Prefabs/Element/Special/Total/", "SpecialBomb SpecialCol SpecialColor SpecialPlane SpecialRow SuperSpecialColor"},
    {"Prefabs/Element/Surround/IceCube/", "IceCube1 IceCube2"},
    {"Prefabs/UI/CollectTarget/", "Bread"},
};

// A path listed here is never answered in its plain form by GetResPath: it gets "_low" or "_high",
// or "_superlow" when the other table also lists it and the device calls for it. Candlestick3,
// IceCube2 and six files of Prefabs/Element/Special/Total are in both tables. Files of one folder
// can differ: IceCube1 is only in the superlow table, so it stays plain on a device that is not
// super low, while IceCube2 does not. SpecialBomb_B is only in this table, so even a super low
// device gets its "_low" or "_high" version.
constexpr Folder kLowHighFolders[] = {
    {"Effects/Particle/Element/Barrier/BearBox/",
     "BearBox1Particle BearBox2Particle BearBox3Particle BearBox4Particle BearBox5Particle BearBoxTrailParticle"},
    {"Effects/Particle/Element/Barrier/Biscuit/", "Biscuit1_Disappear Biscuit2_Disappear Biscuit3_Disappear"},
    {"Effects/Particle/Element/Barrier/CandyJar/", "CandyJar_Break"},
    {"Effects/Particle/Element/Barrier/Chicken/", "ChickenLandParticle ChickenParticle1 ChickenParticle2"},
    {"Effects/Particle/Element/Barrier/ColorBox/",
     "ColorBoxBlue1Particle ColorBoxBlue2Particle ColorBoxBlue3Particle ColorBoxGreen1Particle ColorBoxGreen2Particle "
     "ColorBoxGreen3Particle ColorBoxPink1Particle ColorBoxPink2Particle ColorBoxPink3Particle ColorBoxRed1Particle "
     "ColorBoxRed2Particle ColorBoxRed3Particle ColorBoxYellow1Particle ColorBoxYellow2Particle "
     "ColorBoxYellow3Particle"},
    {"Effects/Particle/Element/Barrier/ConveyorToy/",
     "ConveyorToyToySmashParticle ConveyorBreakParticle ConveyorToyBoxBreakParticle"},
    {"Effects/Particle/Element/Barrier/KeyCabinet/", "KeyCabinetParticle"},
    {"Effects/Particle/Element/Barrier/Lvy/",
     "LvyBotomBreakParticle1 LvyBotomBreakParticle2 LvyBotomBreakParticle3 LvyBotomBreakParticle4 LvyBreakParticle1 "
     "LvyBreakParticle2 LvyBreakParticle3 LvyBreakParticle4"},
    {"Effects/Particle/Element/Barrier/MagicLamp/",
     "MagicLampParticle_Frame MagicLampParticle_Blue MagicLampParticle_Red MagicLampParticle_Yellow "
     "MagicLampParticle_Green MagicLampParticle_Pink"},
    {"Effects/Particle/Element/Barrier/OwlStatue/", "OwlBreakParticle_collect OwlStatue2Particle OwlStatue3Particle"},
    {"Effects/Particle/Element/Barrier/PaintCan/", "EmptyBrokenParticle BlueBrokenParticle GreenBrokenParticle "
                                                   "PinkBrokenParticle RedBrokenParticle YellowBrokenParticle"},
    {"Effects/Particle/Element/Barrier/Slabstone/", "StoneSlabParticle1 StoneSlabParticle2 StoneSlabSmoke"},
    {"Effects/Particle/Element/Barrier/SnowCannon/", "Snowball SnowCannonHitBack SnowCannonHitFront"},
    {"Effects/Particle/Element/Barrier/TopHat/", "TopHat_Eliminate2Particle TopHat_Eliminate3Particle"},
    {"Effects/Particle/Element/Barrier/VendingMachine/", "VendingMachineBreakParticle"},
    {"Effects/Particle/Element/Barrier/WoodBox/",
     "WoodBox1Particle WoodBox2Particle WoodBox3Particle WoodBox4Particle"},
    {"Effects/Particle/Element/Cover/ChainLock/", "ChainLockParticle_Light ChainLock1Particle ChainLock2Particle"},
    {"Effects/Particle/Element/Flex/Biscuit/", "Biscuit1_Disappear Biscuit2_Disappear Biscuit3_Disappear"},
    {"Effects/Particle/Element/Flex/ChocolateBomb/",
     "ChocolateBombBreakParticle ChocolateBombParticle1 ChocolateBombParticle2 ChocolateBombParticle3 "
     "ChocolateBombParticle4 ChocolateBombParticle5"},
    {"Effects/Particle/Element/Flex/CottonCandyMaker/", "CottonCandyMakerParticle CottonCandySpreadParticle"},
    {"Effects/Particle/Element/Flex/Donut/", "DonutParticle"},
    {"Effects/Particle/Element/Flex/JigsawPiece/", "HitFragmentParticle_1 HitFragmentParticle_2"},
    {"Effects/Particle/Element/Flex/Lamp/", "Lamp_Disappear"},
    {"Effects/Particle/Element/Flex/Locket/", "Locket1_Disappear Locket2_Disappear Locket3_Disappear"},
    {"Effects/Particle/Element/Flex/LuckyClover/", "Clover_Hit CloveParticler_Petal Clover_Grass1 CloverGrass_Click"},
    {"Effects/Particle/Element/Flex/NutFruit/", "NutParticle_Break1 NutParticle_Break2 NutTrailParticle_Collect"},
    {"Effects/Particle/Element/Flex/Pizza/", "PizzaBreak1 PizzaBreak2 PizzaBreak3 PizzaBreak4"},
    {"Effects/Particle/Element/Flex/RingBox/", "RingBox_Break"},
    {"Effects/Particle/Element/Flex/TV/",
     "TVBlueParticle TVGreenParticle TVPinkParticle TVRedParticle TVYellowParticle"},
    {"Effects/Particle/Element/Flex/TeslaBattery/", "SmallBatteryCurrent SmallBatteryExplosion"},
    {"Effects/Particle/Element/Flex/TopHatFlower/", "CollectParticle"},
    {"Effects/Particle/Element/Grid/Total/", "RewardFlyGridEffect"},
    {"Effects/Particle/Element/Ground/Glass/", "IceBreakParticle_Break1 IceBreakParticle_Break2"},
    {"Effects/Particle/Element/Ground/Marble/", "NormalBreakParticle SpecialBreakParticle"},
    {"Effects/Particle/Element/Ground/Origami/", "OrigamiCatParticle_Create"},
    {"Effects/Particle/Element/Large/BalloonBox/",
     "BalloonBox_Break Element_BalloonBreak_Blue Element_BalloonBreak_Green Element_BalloonBreak_Purple "
     "Element_BalloonBreak_Red Element_BalloonBreak_Yellow"},
    {"Effects/Particle/Element/Large/BigGummy/",
     "GummySmallBreakParticle_1 GummyBigBreakParticle1 GummyBigBreakParticle2 GummyBigBreakParticle3 "
     "GummyBigBreakParticle4"},
    {"Effects/Particle/Element/Large/Column/",
     "ColumnBottomParticle_Break ColumnMidParticle_Break_down ColumnMidParticle_Break_left "
     "ColumnMidParticle_Break_right ColumnMidParticle_Break_up"},
    {"Effects/Particle/Element/Large/Gacha/", "GachaMachineParticle GachaMachineSmalParticle"},
    {"Effects/Particle/Element/Large/GummyColumn/",
     "GummyColumnHead_Break GummyColumnBody_BottomParticle_Break GummyColumnBody_BottomParticle_Break2"},
    {"Effects/Particle/Element/Large/Henhouse/", "HenhouseParticle1_Back HenhouseParticle1_Front HenhouseParticle2 "
                                                 "HenhouseParticle3 HenhouseParticle4 HenhouseSmokeParticle"},
    {"Effects/Particle/Element/Large/Incubator/",
     "IncubatorParticle_Break1 IncubatorParticle_Break2 IncubatorParticle_Break3 IncubatorParticle_Break4 "
     "IncubatorParticle_Break5"},
    {"Effects/Particle/Element/Large/LampGenerator/",
     "LampGeneratorBurst_Down LampGeneratorBurst_Left LampGeneratorBurst_Right LampGeneratorBurst_Up "
     "LampGeneratorParticles_Left LampGeneratorParticles_Right LampGeneratorParticles_Up"},
    {"Effects/Particle/Element/Large/MilkBasket/", "DoorBreakParticle MilkBottleCrushParticle"},
    {"Effects/Particle/Element/Large/NeonLight/",
     "NeonParticle_Box_Break NeonParticle_Break_Blue NeonParticle_Break_Green NeonParticle_Break_Pink "
     "NeonParticle_Break_Red NeonParticle_Break_Yellow"},
    {"Effects/Particle/Element/Large/PunchBox/",
     "BoxingGlovesParticleBreak_Blue BoxingGlovesParticleBreak_Green BoxingGlovesParticleBreak_Purple "
     "BoxingGlovesParticleBreak_Red BoxingGlovesParticleBreak_Yellow"},
    {"Effects/Particle/Element/Large/SafeBox/", "SafeBox_Break1 SafeBox_Break2 SafeBox_Break3 SafeBox_Break4"},
    {"Effects/Particle/Element/Large/ShootingTargetBox/", "BoxDisappearParticle"},
    {"Effects/Particle/Element/Large/Snowman/", "Element_SnowmanBoxBreak Element_Snowman_5_2"},
    {"Effects/Particle/Element/Large/TNT/", "CakeParticle_Ribbons CakeParticle_RibbonsBomb"},
    {"Effects/Particle/Element/Large/Tesla/", "BatteryRingExplosion1"},
    {"Effects/Particle/Element/Large/Train/", "TrainEndPortBreakParticle TrainStartPortBreakParticle"},
    {"Effects/Particle/Element/Large/WhaleBox/",
     "MinnowBoxParticle MinnowParticle WhaleBoxParticle WhaleParticle1 WhaleParticle2 WhaleParticle3 WhaleParticle4"},
    {"Effects/Particle/Element/Sky/Blinds/", "BlindsBrokenParticle_Curtain"},
    {"Effects/Particle/Element/Sky/CottonCandy/", "CottonCandy_Break CottonCandy2_Break"},
    {"Effects/Particle/Element/Sky/RoofTile/", "RoofTileBreak"},
    {"Effects/Particle/Element/Special/Total/",
     "SpecialRowColSpreadEffect SpecialRowColStripeEffect SpecialRowColStripe2Effect DoubleBombExplode "
     "SpecialRowColHitEffect SpecialColorTargetBlue SpecialColorTargetGreen SpecialColorTargetPurple "
     "SpecialColorTargetRed SpecialColorTargetYellow FlyPlaneExplode FlyPlaneHit SpecialRowCol_Spread_D "
     "SpecialRowCol_Spread_U SpecialRowCol_Spread_L SpecialRowCol_Spread_R SpecialBomb_Spread DoubleBomb_Spread"},
    {"Effects/Particle/Element/Surround/IceCube/", "IceCube1Particle IceCube2Particle"},
    {"Effects/Particle/Element/Terrain/Total/", "SpecialComboTip"},
    {"Effects/Particle/UI/HelpScene/", "StarCollectParticle_Trial1 DecorateBtnBgParticle RoleParticle"},
    {"Effects/Particle/UI/LevelScene/", "NewElementGuideEffect_1"},
    {"Effects/Particle/UI/MainScene/",
     "AdsGotPropsEffect CoinCollectParticle_Hit LevelDoneRibbonParticle_Left LevelDoneRibbonParticle_Right "
     "StarCollectParticle_Trial3 LevelIconLight HamburgerIconLight RewardLightParticle LightParticle "
     "RewardMiddleLightParticle GuideSafeBoxLightParticle GoldenTicketParticle_back SafeBoxLightParticle "
     "SafeBoxLightParticle2 SafeBoxLightParticle3 GainBuyParticle BpLvParticle_Hit BackRayParticle VSWordParticle "
     "DoubleItemEmitLight NumEffect GoldLightParticle GoldenTicketParticle_front EndlessSparklingParticle "
     "PackagePageParticle PackagePageParticle_Green PackagePageParticle_Blue PackagePageParticle_Yellow "
     "PackagePageParticle_Pink PackagePageParticle2 NoviceReceiveParticle HelpButtonLight ChestBoosterEmitLight"},
    {"Effects/Spine/Element/Special/Total/",
     "SpecialBomb_Merge SpecialPlaneFire SpecialPlaneTargetExplode SpecialPlaneActive SpecialBombExplode"},
    {"Effects/Spine/UI/MainScene/",
     "RewardBox1 RewardBox2 RewardBox3 RewardBox4 RewardBox5 RewardBox6 RewardBox7 RewardBox8 RewardBox9 RewardBox10 "
     "RewardBox11 RewardBox12 MainCardBtn MainHomeBtn MainRankBtn MainShopBtn MainTeamBtn"},
    {"Prefabs/Element/Barrier/BedsideTable/", "BedsideTable1 BedsideTable2 BedsideTable3"},
    {"Prefabs/Element/Barrier/Lvy/", "Lvy"},
    {"Prefabs/Element/Barrier/SnowCannon/", "SnowCannon"},
    {"Prefabs/Element/Flex/Candlestick/", "Candlestick3"},
    {"Prefabs/Element/Flex/Penguin/", "Penguin"},
    {"Prefabs/Element/Ground/LuckyClover/", "LuckyCloverLeaf"},
    {"Prefabs/Element/Large/TNT/", "TNT"},
    {"Prefabs/Element/Sky/CottonCandy/", "CottonCandy CottonCandy2"},
    {"Prefabs/Element/Special/Total/",
     "SpecialColor SpecialPlane SpecialBomb SpecialCol SpecialRow SuperSpecialColor SpecialBomb_B"},
    {"Prefabs/Element/Surround/IceCube/", "IceCube2"},
    {"Prefabs/UI/CollectTarget/", "CandyJar"},
    {"Prefabs/UI/CommonUI/GameStartAlert/", "Area1_Coin Area1_WinningStreak GameStartItem"},
    {"Prefabs/UI/CommonUI/NewFriendTask/", "ActivityBtn"},
    {"Prefabs/UI/HelpRewards/", "HelpRewardsBtn"},
    {"Prefabs/UI/LevelScene/ItemUse/", "ItemUseAlert"},
    {"Prefabs/UI/LevelScene/LevelDone/", "LevelSucessAlert WinningStreakObj"},
    {"Prefabs/UI/LevelScene/Main/", "LevelSceneUI"},
    {"Prefabs/UI/MainScene/DailySign/", "DailySignBAlert"},
    {"Prefabs/UI/MainScene/Main/", "MainButton_Help GameUpdateEff"},
    {"Prefabs/UI/MainScene/RemoveAds/", "ActivityBtn"},
    {"Prefabs/UI/MainScene/Reward/", "OneRewardTip2 FlyHeadBorderRewardAlert"},
    {"Prefabs/UI/MainScene/Spin/", "ActivityBtn PointerSparkParticle"},
    {"Prefabs/UI/ProfileItems/HeadBorder/", "Border8"},
    {"Prefabs/UI/Rescue/Main/", "StartGameBtn_Rescue Loading_Rescue"},
    {"Prefabs/UI/Rescue/Scene/", "RescueSuccess1 RescueSnowEff"},
    {"Prefabs_remote/ProfileItems/HeadBorder/",
     "Border7 Border9 Border10 Border11 Border12 Border13 Border14 Border15 Border16 Border17 Border18 Border19 "
     "Border20 Border21 Border22 Border23 Border24 Border25 Border26 Border27 Border28 Border29 Border30 Border31"},
    {"Prefabs_remote/ProfileItems/NameStyle/", "nameStyle1 nameStyle2"},
    {"Prefabs_remote/UI/BalloonDog/", "ActivityBtn"},
    {"Prefabs_remote/UI/BalloonRaceEnter/", "ActivityBtn"},
    {"Prefabs_remote/UI/BalloonRacePic/", "BalloonRacePic"},
    {"Prefabs_remote/UI/BattlePass/", "BattlePassRole TeamBpGiftInfo CoinStoreCardBattlePass_Offer "
                                      "OutOfStep_BattlePass BattlePassBanner BpProfileEff BpProfileEff2"},
    {"Prefabs_remote/UI/BattlePass_Anniversary/",
     "BattlePassRole TeamBpGiftInfo CoinStoreCardBattlePass_Offer OutOfStep_BattlePass BattlePassBanner"},
    {"Prefabs_remote/UI/BattlePass_Christmas/",
     "BattlePassRole TeamBpGiftInfo CoinStoreCardBattlePass_Offer OutOfStep_BattlePass BattlePassBanner"},
    {"Prefabs_remote/UI/BattlePass_Easter/",
     "BattlePassRole TeamBpGiftInfo CoinStoreCardBattlePass_Offer OutOfStep_BattlePass BattlePassBanner"},
    {"Prefabs_remote/UI/BattlePass_Halloween/",
     "BattlePassRole TeamBpGiftInfo CoinStoreCardBattlePass_Offer OutOfStep_BattlePass BattlePassBanner"},
    {"Prefabs_remote/UI/BattlePass_SummerCamp/",
     "BattlePassRole TeamBpGiftInfo CoinStoreCardBattlePass_Offer OutOfStep_BattlePass BattlePassBanner"},
    {"Prefabs_remote/UI/BattlePass_Thanksgiving/",
     "BattlePassRole TeamBpGiftInfo CoinStoreCardBattlePass_Offer OutOfStep_BattlePass BattlePassBanner"},
    {"Prefabs_remote/UI/BattlePass_ValentineDay/",
     "BattlePassRole TeamBpGiftInfo CoinStoreCardBattlePass_Offer OutOfStep_BattlePass BattlePassBanner"},
    {"Prefabs_remote/UI/CW_Light/", "light"},
    {"Prefabs_remote/UI/Card/Season_1001/CardGift/", "ActivityBtn"},
    {"Prefabs_remote/UI/Card/Season_1002/CardGift/", "ActivityBtn"},
    {"Prefabs_remote/UI/CoinChallenge/", "ActivityBtn CoinChallengeRole"},
    {"Prefabs_remote/UI/CollectActivity/", "CollectActivityInfo_red CollectActivityInfo_plane"},
    {"Prefabs_remote/UI/CumulativeWinsEnter/", "ActivityBtn"},
    {"Prefabs_remote/UI/DreamAdventure/", "DreamAdventureAlert DreamAdventureJoinAlert ActivityBtn ChestWaitParticle"},
    {"Prefabs_remote/UI/LevelCup/", "ActivityBtn CupRibbon StarsShine"},
    {"Prefabs_remote/UI/LevelHamburgerCup/", "HamburgerCupRole ActivityBtn"},
    {"Prefabs_remote/UI/LevelPass/", "RankUpKeyGlow2 RankUpKeyGlow3 TopKeyGlowEff1 TopKeyGlowEff2 TopKeyGlowEff3"},
    {"Prefabs_remote/UI/Merge/", "ActivityBtn EndlessGiftBtn VerticalEndlessGiftBtn"},
    {"Prefabs_remote/UI/Merge2/", "ActivityBtn EndlessGiftBtn VerticalEndlessGiftBtn HeavySnow SnowBreak SnowClick"},
    {"Prefabs_remote/UI/Merge2_Anniversary/", "EndlessGiftBtn VerticalEndlessGiftBtn SnowBreak"},
    {"Prefabs_remote/UI/Merge2_Christmas/", "EndlessGiftBtn VerticalEndlessGiftBtn SnowBreak SnowClick"},
    {"Prefabs_remote/UI/Merge2_SummerCamp/", "EndlessGiftBtn VerticalEndlessGiftBtn SnowBreak SummerRain"},
    {"Prefabs_remote/UI/Merge3/", "ActivityBtn EndlessGiftBtn VerticalEndlessGiftBtn CoverBreak CloudBreak WoolDrop"},
    {"Prefabs_remote/UI/Merge3_Christmas/", "ActivityBtn EndlessGiftBtn VerticalEndlessGiftBtn CoverBreak CloudBreak"},
    {"Prefabs_remote/UI/Merge3_Halloween/", "ActivityBtn EndlessGiftBtn VerticalEndlessGiftBtn CoverBreak CloudBreak"},
    {"Prefabs_remote/UI/Merge4/", "ActivityBtn EndlessGiftBtn VerticalEndlessGiftBtn CoverBreak"},
    {"Prefabs_remote/UI/Merge4_Anniversary/", "ActivityBtn EndlessGiftBtn VerticalEndlessGiftBtn CoverBreak"},
    {"Prefabs_remote/UI/Merge4_ThanksgivingDay/", "ActivityBtn EndlessGiftBtn VerticalEndlessGiftBtn CoverBreak"},
    {"Prefabs_remote/UI/Merge5/", "ActivityBtn EndlessGiftBtn VerticalEndlessGiftBtn CoverBreak HalfCoverBreak "
                                  "MineBreak BottomDustParticle HitStageLight NewDepthParticle Merge5PassHitParticle"},
    {"Prefabs_remote/UI/Merge5_SummerCamp/",
     "ActivityBtn EndlessGiftBtn VerticalEndlessGiftBtn CoverBreak HalfCoverBreak MineBreak BottomDustParticle "
     "HitStageLight NewDepthParticle Merge5PassHitParticle"},
    {"Prefabs_remote/UI/Merge6/", "ActivityBtn EndlessGiftBtn VerticalEndlessGiftBtn CoverBreak HalfCoverBreak "
                                  "HitStageLight Merge6CritBreakParticle Merge6PassHitParticle"},
    {"Prefabs_remote/UI/Merge6_Dessert/", "ActivityBtn EndlessGiftBtn VerticalEndlessGiftBtn CoverBreak HalfCoverBreak "
                                          "HitStageLight Merge6CritBreakParticle Merge6PassHitParticle"},
    {"Prefabs_remote/UI/Merge_Christmas/", "EndlessGiftBtn VerticalEndlessGiftBtn"},
    {"Prefabs_remote/UI/Merge_Easter/", "VEndlessGiftBanner EasterRain EndlessGiftBtn VerticalEndlessGiftBtn"},
    {"Prefabs_remote/UI/Merge_Halloween/", "EndlessGiftBtn VerticalEndlessGiftBtn"},
    {"Prefabs_remote/UI/Merge_Thanksgiving/", "EndlessGiftBtn VerticalEndlessGiftBtn"},
    {"Prefabs_remote/UI/Merge_ValentineDay/", "EndlessGiftBtn VerticalEndlessGiftBtn"},
    {"Prefabs_remote/UI/Mission/Mission1/", "ActivityBtn"},
    {"Prefabs_remote/UI/Mission/Mission2/", "ActivityBtn"},
    {"Prefabs_remote/UI/MonthlyGift/", "ActivityBtn"},
    {"Prefabs_remote/UI/MonthlyGift_Anniversary/", "ActivityBtn"},
    {"Prefabs_remote/UI/MonthlyGift_Autumn/", "ActivityBtn"},
    {"Prefabs_remote/UI/MonthlyGift_Candy/", "ActivityBtn"},
    {"Prefabs_remote/UI/MonthlyGift_Christmas/", "ActivityBtn"},
    {"Prefabs_remote/UI/MonthlyGift_Delicacy/", "ActivityBtn"},
    {"Prefabs_remote/UI/MonthlyGift_Easter/", "ActivityBtn"},
    {"Prefabs_remote/UI/MonthlyGift_Halloween/", "ActivityBtn"},
    {"Prefabs_remote/UI/MonthlyGift_IceCream/", "ActivityBtn"},
    {"Prefabs_remote/UI/MonthlyGift_Snow/", "ActivityBtn"},
    {"Prefabs_remote/UI/MonthlyGift_Spring/", "ActivityBtn"},
    {"Prefabs_remote/UI/MonthlyGift_SummerCamp/", "ActivityBtn"},
    {"Prefabs_remote/UI/MonthlyGift_Thanksgiving/", "ActivityBtn"},
    {"Prefabs_remote/UI/MonthlyGift_ValentineDay/", "ActivityBtn"},
    {"Prefabs_remote/UI/MysteriousPalaceEnter/", "ActivityBtn"},
    {"Prefabs_remote/UI/MysteriousPalaceFire/", "Fire"},
    {"Prefabs_remote/UI/NewYear/", "ActivityBtn NewYearRole"},
    {"Prefabs_remote/UI/NewYearGift_Anniversary/", "ActivityBtn NewYearRole_Anniversary"},
    {"Prefabs_remote/UI/NewYearGift_BlackFriday/", "ActivityBtn NewYearRole"},
    {"Prefabs_remote/UI/NewYearGift_Easter/", "ActivityBtn NewYearRole_Easter"},
    {"Prefabs_remote/UI/NewYearGift_Spring/", "ActivityBtn NewYearRole"},
    {"Prefabs_remote/UI/NewYearGift_SummerCamp/", "ActivityBtn CoinStoreCardNewYear_Offer NewYearRole"},
    {"Prefabs_remote/UI/NewYear_Carnival/", "ActivityBtn"},
    {"Prefabs_remote/UI/NewbieGift/", "ActivityBtn"},
    {"Prefabs_remote/UI/OneOnOne/", "Loading_VS ActivityBtn"},
    {"Prefabs_remote/UI/PiggyBankEnter/", "ActivityBtn SaleTagBeamParticle SaleTagSparkleParticle CoinLightParticle1 "
                                          "CoinLightParticle2 CoinLightParticle3 PiggyObj"},
    {"Prefabs_remote/UI/RemoveAds/", "RemoveAdRole"},
    {"Prefabs_remote/UI/Rescue/Scene/", "RescueSuccess2 RescueSuccess3 RescueSuccess4 RescueFireEff SandstormEff"},
    {"Prefabs_remote/UI/Rescue24/", "ActivityBtn ExtinguisherSmokeEff RescueFireEff Rescue24ContinueEff RibbonEff"},
    {"Prefabs_remote/UI/TeamBattle/", "ActivityBtn TeamBattleRole"},
    {"Prefabs_remote/UI/TeamTournament/",
     "TeamTournamentStartAlert ActivityBtn TeamTournamentSecondScene TeamTournamentDecorationSet2 "
     "TeamTournamentDecorationSet3 TeamTournamentDecorationSet4 TeamTournamentCollectBackEff"},
    {"Prefabs_remote/UI/TeamTreasure/", "ActivityBtn SparkleShotParticle TeamTreasureRole TeamTreasureStartAlert"},
    {"Prefabs_remote/UI/ThreeRowGift/", "ActivityBtn ThreeRowsRibbonParticle ThreeRowsLightParticle"},
    {"Prefabs_remote/UI/WeekGift/", "ActivityBtn FlyNameStyleRewardAlert"},
    {"Prefabs_remote/UI/Weekend/", "ActivityBtn WeekendRole"},
    {"Prefabs_remote/UI/WeekendGift_Autumn/", "ActivityBtn WeekendRole"},
    {"Prefabs_remote/UI/WeekendGift_MotherDay/", "ActivityBtn WeekendGiftRole"},
    {"Prefabs_remote/UI/WeekendGift_Spring/", "ActivityBtn WeekendRole"},
    {"Prefabs_remote/UI/Weekend_Anniversary/", "ActivityBtn WeekendRole"},
    {"Prefabs_remote/UI/Weekend_BlackFriday/", "ActivityBtn WeekendRole"},
    {"Prefabs_remote/UI/Weekend_Carnival/", "ActivityBtn"},
    {"Prefabs_remote/UI/Weekend_ValentineDay/", "ActivityBtn WeekendRole"},
};

// Flattens the rows into full asset paths, the form in which callers ask for them. The Duck row,
// with the files "Duck DuckRoad", yields "Assets/Res/Prefabs/Element/Barrier/Duck/Duck" and
// "Assets/Res/Prefabs/Element/Barrier/Duck/DuckRoad". The span lets one function serve both tables
// although their arrays differ in length. Nothing here checks that an asset exists, so a misspelt
// name simply becomes a member that no correct request will match. An empty span gives an empty
// set.
PathSet PathsOf(std::span<const Folder> folders) {
    // The set sorts its members and drops repeats, so a file listed twice, or a folder spread over
    // two rows, does no harm. Its std::less<> comparator lets GetResPath search with a string_view
    // without first building a std::string.
    PathSet paths;
    // The order of the rows has no effect on the result, so they can be kept in whatever order is
    // easiest to read and a new row can go anywhere in its table.
    for (const Folder& folder : folders) {
        // The range expression is evaluated once per row, so each list is split a single time. The
        // folder has to be part of every member because bare names repeat: "ActivityBtn" occurs in
        // dozens of folders, and "Biscuit1_Disappear" in both the Barrier and the Flex particle
        // folders. The sum starts from a std::string because two plain character pointers cannot
        // be added. The comparison made later is exact, including case, so "nameStyle1" must keep
        // its small first letter here and in the request.
        for (const std::string& file : Strings::Words(folder.files))
            paths.insert(std::string("Assets/Res/") + folder.path + file);
    }
    return paths;
}

} // namespace

// Unlike the two functions below, this one returns atlas names rather than asset paths, so its
// members have no "Assets/Res/" prefix, folder or slash. GetResPath does not consult it: adding a
// name here changes no path that it returns, and adding an asset to the superlow table does not
// add its atlas here. The two lists have to be kept in step by hand. Since the names hold no
// slash, they must not be passed to GetTestResPath, which needs one to place its suffix.
const PathSet& SuperLowAtlas() {
    // The names are written out in full and do not go through PathsOf. Each one is a whole set
    // member, so a search for "Element_Surround" succeeds, while one for a longer name that merely
    // begins with it does not. The names are plain, without the "_superlow" ending.
    static const PathSet names{"Element_Barrier_BreadMachine", "Element_Large_BallonBox", "Element_Surround",
                               "Element_Special"};
    return names;
}

// GetResPath asks for this set only after IsSuperLowDevice has returned true, because the && stops
// early otherwise. On other devices that route never builds the set, and its strings take up no
// memory. It is also checked before HasLowResDic, which settles the paths found in both: on a
// super low device "Assets/Res/Prefabs/Element/Flex/Candlestick/Candlestick3" becomes
// "Assets/Res/Prefabs/Element/Flex/Candlestick_superlow/Candlestick3" and the low/high choice is
// never reached.
const PathSet& SuperLowResDic() {
    // The local static is filled on the first call and reused afterwards, so the table is split
    // and joined only once. The language makes that first call safe to race: other threads wait
    // until the set is complete. If building it throws, for example when memory runs out, the
    // static counts as not initialised and the next call tries again. Callers receive a reference
    // to this one object, so they can hold on to it between calls without copying the set, and the
    // const keeps them from changing it for everyone else.
    static const PathSet paths = PathsOf(kSuperLowFolders);
    return paths;
}

// Membership means that both versions exist, because GetResPath picks one of the two suffixes with
// no plain fallback. "Assets/Res/Prefabs/Element/Large/TNT/TNT" becomes
// "Assets/Res/Prefabs/Element/Large/TNT_low/TNT" when IsLowDevice is true and
// "Assets/Res/Prefabs/Element/Large/TNT_high/TNT" when it is false. An asset with only one of the
// folders must stay out of the table, or the other kind of device would be given a path with no
// file behind it. A super low device also ends up here for any path that the superlow set lacks,
// and IsLowDevice then decides as usual.
const PathSet& HasLowResDic() {
    // Built once, on first use, and untouched by ClearCatch, which forgets the choices made from
    // the set but not the set itself. Only the last folder of a member later takes the suffix,
    // however deep the path is: the ActivityBtn of "Prefabs_remote/UI/Card/Season_1001/CardGift/"
    // is looked for in "CardGift_low" or "CardGift_high", still inside "Season_1001". Rows under
    // "Prefabs_remote" get the same "Assets/Res/" prefix as the rest, so a caller must ask for
    // those assets with it too.
    static const PathSet paths = PathsOf(kLowHighFolders);
    return paths;
}

} // namespace PathU
