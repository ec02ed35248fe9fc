// The type codes of everything that can stand on a board, and of the goals. The numbers are stored in level files
// and the names build template paths, so neither may change. A code only has a meaning within its own layer.
#pragma once

#include "engine/core/Enum.h"

// clang-format off

// The tile of a cell. None is a hole; pieces are born on Enter and MagicBox tiles.
ENUM(TileType, None, Normal, Enter, Exit, MagicBox);

// Whatever falls. Colour variants follow the order of the five plain pieces.
ENUM(FlexElementType, None, Jewel_Red, Jewel_Green, Jewel_Blue, Jewel_Yellow, Jewel_Pink, Jewel_Random = 9,
     Jewel_Rescue1 = 101, Jewel_Rescue2, Penguin = 201, Donut1 = 205, Donut2, Donut3, BubbleMachine_Red = 211,
     BubbleMachine_Green, BubbleMachine_Blue, BubbleMachine_Yellow, BubbleMachine_Pink, BubbleMachine_Random = 218,
     SnowIceCream = 220, Snow1, Snow2, Snow3, Candlestick1 = 225, Candlestick2, Candlestick3, Biscuit1 = 230,
     Biscuit2, Biscuit3, CrossCarpet1 = 240, CrossCarpet2, CrossCarpet3, CrossCarpet4, CrossCarpet5, Lamp = 250,
     Locket1 = 260, Locket2, Locket3, LuckyClover = 266, NutFruit = 271, RingBox_Open = 276, RingBox_Close,
     ClockworkBox = 280, Coin, TopHatFlower, CottonCandyMaker, TV, Ladybug, JigsawPiece, Pizza, ChocolateBomb,
     TeslaBattery = 400, ClockworkBox_SpecialRow = 2801, ClockworkBox_SpecialCol, ClockworkBox_SpecialBomb,
     ClockworkBox_SpecialPlane, ClockworkBox_SpecialColor, TV_Red = 2841, TV_Green, TV_Blue, TV_Yellow, TV_Pink,
     TravelBottle1 = 2901, TravelBottle2, TravelBottle3, Gold, Diamond, Blue_Jellyfish = 2951, Green_Jellyfish,
     White_Jellyfish, Pink_Jellyfish, Red_Jellyfish, Yellow_Jellyfish, Jellyfish_Goal, FishCoin = 2989);

// Special pieces.
ENUM(SpecialElementType, None, SpecialRow, SpecialCol, SpecialBomb, SpecialPlane, SpecialColor);

// Fixed obstacles of one cell. Random is a placeholder and no obstacle.
ENUM(BarrierElementType, None, Random, WoodBox1 = 301, WoodBox2, WoodBox3, WoodBox4, WoodBox5, OwlStatue1, OwlStatue2,
     OwlStatue3, BearBox1 = 311, BearBox2, BearBox3, BearBox4, BearBox5, BreadMachine = 318, ColorBoxBlue1 = 320,
     ColorBoxBlue2, ColorBoxBlue3, ColorBoxGreen1, ColorBoxGreen2, ColorBoxGreen3, ColorBoxPink1, ColorBoxPink2,
     ColorBoxPink3, ColorBoxRed1, ColorBoxRed2, ColorBoxRed3, ColorBoxYellow1, ColorBoxYellow2, ColorBoxYellow3,
     BedsideTable1 = 340, BedsideTable2, BedsideTable3, HamsterBox1 = 345, HamsterBox2, HamsterBox3, MovingHamster,
     BowTie1 = 350, BowTie2, BowTie3, BowTie4, BowTie5, BowTie6, BowTie7, BowTie8, BowTie9, BowTie10, SmallFishTank,
     CandyJar = 366, KeyCabinet = 371, SmallGummy = 376, VendingMachine = 381, TopHat, PaintCan, ConveyorToy,
     DogHouse1, DogHouse2, DogHouse3, DogHouse4, DogHouse5, Duck = 391, DuckRoad, Lvy = 395, Chicken = 397,
     SnowCannon = 399, MagicLamp, Slabstone, PlaneBox = 3901, IceBreaker, DyeBottleSmall, BubbleMachine,
     Biscuit_Candy, Biscuit, BombBox1 = 3911, BombBox2, BombBox3, ElementGenerator_1 = 3916, ElementGenerator_2,
     ElementGenerator_3, VineFlower1 = 3921, VineFlower2, VineFlower3, VineFlower4, VineFlower5, Electric_1,
     Electric_2, Electric_3, Electric_4, ShipGun_1 = 3931, ShipGun_2, ShipGun_3, ShipGun_4, Yulei_Blue = 3941,
     Yulei_Green, Yulei_White, Yulei_Purple = 3945, Yulei_Red, Yulei_Yellow);

// Obstacles that cover several cells.
ENUM(LargeElementType, None, MilkBasket = 401, ExplodeUmbrella4 = 405, ExplodeUmbrella6, TapeMeasure = 410,
     BigFishTank = 415, TNT = 420, SwimRing = 4900, SafeBox = 4905, PearlBox_Goal = 4911, DyeBottleBig, Biscuit_Box,
     IceBerg, BalloonBox = 4916, SnowMan = 4925, BigGummy, MidGummy = 4931, Incubator = 4936, NeonLight = 4941,
     StoneColumn = 4946, TapeMeasure2 = 4951, Train = 4956, ShootingTargetBox = 4961, PunchBox = 4966, Mole = 4968,
     SlotMachine, Hive, WhaleBox = 4975, Henhouse = 4977, Tesla = 4979, Gacha, LampGenerator);

// The layer under the element.
ENUM(GroundType, None, Glass1, Glass2, Glass3, Carpet = 6, Photo, Origami, LuckyCloverLeaf, Marble1 = 11, Marble2);

// The layer round the element, which falls with it.
ENUM(SurroundType, None, IceCube1, IceCube2, IceCube3);

// The layer over the element.
ENUM(CoverType, None, ChainLock1, ChainLock2, TinCan1, TinCan2, TinCan3, TinCan4, TinCan5);

// The top layer.
ENUM(SkyType, None, SkyBarrier1, SkyBarrier2, SkyBarrier3, Blinds = 5, PicnicCloth, CottonCandy, Jigsaw, RoofTile,
     Vine, CottonCandy2);

// An addition carried by the element of a cell.
ENUM(AppendType, None, Bubble, HolidayCollect);

// What a goal counts: 1-8 pieces, 2xx falling things, 3xx obstacles, 4xx ground, 5xx sky, 6xx surround.
ENUM(LevelCollectType, None, JewelRed, JewelGreen, JewelBlue, JewelYellow, JewelPink, JewelRescue1, JewelRescue2,
     RescueEnergy, Penguin = 202, Donut = 213, Biscuit = 215, Lamp, Locket, LuckyClover, Candlestick, NutFruit,
     RingBox, CottonCandyMaker, TV, Pizza, ChocolateBomb, Bear = 317, OwlStatue, Milk, Bread, Origami = 322, ColorBox,
     TapeMeasure = 325, WoodBox = 327, BowTie, Balloon, CandyJar, Key, TNT, SafeBox, Snowman, SmallGummy, NeonLight,
     Incubator, StoneColumn, Train, ShootingTarget, CannedSoda, TopHatFlower, PaintCan, Ladybug, Jigsaw, JigsawPiece,
     ConveyorToy, Mole, SlotMachine, Dog, Duck, Lvy, Whale, Hive, Chick, Tesla, Slabstone, Gacha, MagicLamp,
     Glass = 401, Carpet, LuckyCloverLeaf = 404, Marble, CottonCandy = 501, RoofTile, Blinds, Vine, IceCube = 601,
     Coin = 1000);

// How a goal is met.
ENUM(LevelTargetType, None, Collect, Clear, Spread, RescueCd);

// The kind of a level.
ENUM(LevelDifficultyType, Normal = 1, Hard, SuperHard, OneShot, Coin, Rescue);

// The colour of an obstacle: one less than the code of the plain piece of that colour.
ENUM(ColorType, Red, Green, Blue, Yellow, Pink);

// Whether a bear box or dog house is inhabited.
ENUM(RandomGenType, Random, Yes, No);

// The picture of a colour box.
ENUM(ColorBoxHpType, None, One, Two, Three);

// The colours of a box's balloons.
ENUM(BallonBoxColorType, None, AllRed, AllGreen, AllBlue, AllYellow, AllPink, FixedFourColor);

// How a neon light changes colour.
ENUM(NeonLightCircleColorType, FourColor, FiveColor, SingleColor, AutoCircleColor);

// How a group of magic lamps changes colour.
ENUM(MagicLampType, FourColor, FiveColor, Fixed, AutoCircleColor);

// The colour of a magic lamp, in the order of its cycle.
ENUM(MagicLampColor, Blue, Red, Yellow, Green, Pink);

// The picture of a photo ground.
ENUM(PhotoType, Photo1, Photo2, Photo3);

// A wall between two cells.
ENUM(ObstructType, None, WoodObstruct);

// clang-format on

// Whether `type` is one of the run of codes from `first` to `last`.
template <class Code>
constexpr bool IsBetween(Code type, Code first, Code last) {
    return type >= first && type <= last;
}

constexpr bool IsFiveColor(FlexElementType type) {
    return IsBetween(type, FlexElementType::Jewel_Red, FlexElementType::Jewel_Pink);
}
