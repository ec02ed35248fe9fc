// What a click or a drag on the editor's board does, chosen in three levels: the layer or structure, the kind
// within it, and the variant or action for that kind. Members count from 0 in the order given; a toggle in a row of
// the editor stands for the member of its position.
#pragma once

#include "engine/core/Enum.h"
#include "game/level/data/CellConfig.h"

// Terrain is 0 and Delete is 15. A member inserted in between shifts all that follow, so the row
// of toggles must change in the same way.
ENUM(EditFirstType, Terrain, Obstruct, Portal, Conveyor, BigChessboard, MoveTile, Special, Element, Barrier, Large,
     Ground, Surround, Cover, Sky, Append, Delete);
// None comes last here, at 4, so a zero value means Add. In the layer enums below, such as
// EditSecondGroundType, zero is None.
ENUM(Common, Add, Remove, Config, AddStep, None);
ENUM(ElementGeneratorType, Add, FirstGoal, SecondGoal, LastGoal, RemoveGoal);

// ---- Second level ----
ENUM(EditSecondTerrainType, None, Entrance, MagicBox, Normal, Exit, Direction, ConfigEntrance, ConfigPreset,
     DeleteGroup, AddGroup, MovingFrame);
// None takes 0, so the sides run from Up at 1 to Right at 4, with All at 5. EditThirdMagicBoxType
// has the same sides starting from 0, so the numbers can't be carried over from one to the other.
ENUM(EditSecondObstructType, None, Up, Down, Left, Right, All);
ENUM(EditSecondPortalType, Add, Delete);
// Config sits between the other two, so Delete is 2 here but 1 in EditSecondPortalType.
ENUM(EditSecondConveyorType, Add, Config, Delete);
ENUM(EditSecondBigChessboardType, Add, Delete, Set);
// Random is 0 and None is last, at 25. A new kind placed before None moves None, so code should
// compare with the name and not the number.
ENUM(EditSecondElementType, Random, Jewel, Special, Penguin, Donut, BubbleMachine, Snow, Candlestick, Biscuit,
     CrossCarpet, Lamp, Locket, LuckyClover, NutFruit, RingBox, ClockworkBox, Coin, CottonCandyMaker, TV, Ladybug,
     JigsawPiece, Pizza, ChocolateBomb, TeslaBattery, Jewel_Rescue, None);
// Laid out like the element kinds, with Random first and None last, here at 23.
ENUM(EditSecondBarrierType, Random, BearBox, DogStatue, MailBox, ColorBox, BedsideTable, MovingHamster, BowTie,
     SmallFishTank, WoodBox, CandyJar, KeyCabinet, MagicLamp, VendingMachine, TopHat, PaintCan, ConveyorToy, DogHouse,
     Chicken, Duck, SnowCannon, Lvy, Slabstone, None);
// TapeMeasure and TapeMeasure2 are separate kinds, at 3 and 13, each with its own third-level
// enum.
ENUM(EditSecondLargeType, Random, MilkBasket, ExplodeUmbrella, TapeMeasure, BigFishTank, BalloonBox, SafeBox, SnowMan,
     TNT, BigGummy, Incubator, NeonLight, StoneColumn, TapeMeasure2, Train, ShootingTargetBox, PunchBox, Mole,
     SlotMachine, Hive, WhaleBox, Henhouse, Tesla, Gacha, LampGenerator, None);
// This layer and the three below start with None, so a zero value picks no kind, whereas zero
// picks Random in the three enums above.
ENUM(EditSecondGroundType, None, Glass, Carpet, Photo, Origami, LuckyCloverLeaf, Marble);
ENUM(EditSecondSurroundType, None, IceCube);
ENUM(EditSecondCoverType, None, ChainLock, TinCan);
ENUM(EditSecondSkyType, None, Blinds, PicnicCloth, CottonCandy, Jigsaw, RoofTile, Vine);

// ---- Third level ----
ENUM(EditThirdMovingFrameType, Add, Delete, Wall);
ENUM(EditThirdEntranceType, AddEntrance);
// Four directions from 0 to 3, then Delete at 4.
ENUM(EditThirdMagicBoxType, Up, Down, Left, Right, Delete);
// EditThirdTerrainDirectionType (Add, Up, Down, Left, Right, Delete) lives with the tile it turns.
ENUM(EditThirdJewelType, Jewel_Red, Jewel_Green, Jewel_Blue, Jewel_Yellow, Jewel_Pink, Jewel_Random);
// Jewel_Random is 2 here but 5 in EditThirdJewelType, so a position can't be shared between the
// two rows.
ENUM(EditThirdRescueType, Jewel_Rescue1, Jewel_Rescue2, Jewel_Random);
// Colours are 0 to 4 in the order of EditThirdJewelType, and random is 5. From Config at 6 onwards
// the members are actions, not variants.
ENUM(EditThirdBubbleMachineType, BubbleMachine_Red, BubbleMachine_Green, BubbleMachine_Blue, BubbleMachine_Yellow,
     BubbleMachine_Pink, BubbleMachine_Random, Config, AddFirstTarget, AddSecondTarget, AddExceptTarget, DeleteTarget);
// The number in a name is one more than the value, so Donut3 is 2. The same holds for the other
// numbered variants that start their row with 1, such as Biscuit and Locket.
ENUM(EditThirdDonutType, Donut1, Donut2, Donut3);
ENUM(EditThirdRingBoxType, RingBox_Open, RingBox_Close);
ENUM(EditThirdBiscuitType, Biscuit1, Biscuit2, Biscuit3);
ENUM(EditThirdSnowType, Snow1, Snow2, Snow3, Config);
ENUM(EditThirdCrossCarpetyType, CrossCarpet1, CrossCarpet2, CrossCarpet3, CrossCarpet4, CrossCarpet5);
ENUM(EditThirdLocketType, Locket1, Locket2, Locket3);
ENUM(EditThirdSpecialType, SpecialRow, SpecialCol, SpecialBomb, SpecialPlane, SpecialColor);
ENUM(EditThirdGlassType, Glass1, Glass2);
ENUM(EditThirdChainLockType, ChainLock1, ChainLock2);
ENUM(EditThirdIceCubeType, IceCube1, IceCube2);
// Variants are 0 to 4, then Config at 5 and Delete at 6. EditThirdTinCanType and
// EditThirdDogHouseType have the same layout.
ENUM(EditThirdBearBoxType, BearBox1, BearBox2, BearBox3, BearBox4, BearBox5, Config, Delete);
ENUM(EditThirdMilkBasketType, Add, Delete);
ENUM(EditThirdTapeMeasureType, Add, Delete);
ENUM(EditThirdStoneColumnType, Add, Delete);
ENUM(EditThirdTapeMeasure2Type, Add, Delete);
ENUM(EditThirdTBigFishTankType, Add, Delete);
// The numbers in these names aren't positions: Umbrella4 is 0 and Umbrella6 is 1.
ENUM(EditThirdExplodeUmbrellaType, Umbrella4, Umbrella6, Delete);
ENUM(EditThirdBalloonBoxType, Add, Delete);
ENUM(EditThirdSnowManType, Add, Delete);
ENUM(EditThirdSafeBoxType, Add, Delete);
ENUM(EditThirdNeonLightType, Add, Delete);
// Delete stands at 1, ahead of the other actions, while in EditThirdIncubatorType it comes last,
// at 4.
ENUM(EditThirdBigGummyType, Add, Delete, AddExceptTarget, Config);
ENUM(EditThirdIncubatorType, Add, AddFirstTarget, AddSecondTarget, AddExceptTarget, Delete);
// Adding is split by direction, vertical at 0 and horizontal at 1, the same order as in
// EditPhotoDirectionType. One Delete serves both.
ENUM(EditThirdBlindsType, AddVer, AddHor, Delete);
ENUM(EditThirdPicnicClothType, Add, Delete, Config);
ENUM(EditThirdCottonCandyType, CottonCandy, CottonCandy2, Delete);
ENUM(EditThirdOrigamiType, Add, Delete);
ENUM(EditThirdTinCanType, TinCan1, TinCan2, TinCan3, TinCan4, TinCan5, Config, Delete);
ENUM(EditThirdDogStatueType, DogStatue1, DogStatue2, DogStatue3);
// Boxes and hamsters are placed and deleted separately: boxes at 0 to 2 with their delete at 3,
// the hamster at 4 with its own at 5.
ENUM(EditThirdMovingHamsterType, HamsterBox1, HamsterBox2, HamsterBox3, DeleteHamsterBox, Hamster, DeleteHamster);
// The ten variants take 0 to 9, so AddLine is 10 and Delete is 11.
ENUM(EditThirdBowTieType, BowTie1, BowTie2, BowTie3, BowTie4, BowTie5, BowTie6, BowTie7, BowTie8, BowTie9, BowTie10,
     AddLine, Delete);
// DeleteTarget, at 6, goes with the three target actions before it; the row has no member for
// deleting the table.
ENUM(EditThirdBedsideTableType, BedsideTable1, BedsideTable2, BedsideTable3, AddFirstTarget, AddSecondTarget,
     AddExceptTarget, DeleteTarget);
ENUM(EditThirdSlateType, Add, Delete);
// Three members a colour, in the order blue, green, pink, red, yellow, so a position is colour * 3
// + number - 1: RedWoodBox2 is 3 * 3 + 2 - 1 = 10. The colours don't follow the order of
// EditThirdJewelType.
ENUM(EditThirdColorBoxType, BlueWoodBox1, BlueWoodBox2, BlueWoodBox3, GreenWoodBox1, GreenWoodBox2, GreenWoodBox3,
     PinkWoodBox1, PinkWoodBox2, PinkWoodBox3, RedWoodBox1, RedWoodBox2, RedWoodBox3, YellowWoodBox1, YellowWoodBox2,
     YellowWoodBox3);
ENUM(EditThirdWoodBoxType, WoodBox1, WoodBox2, WoodBox3, WoodBox4);
// With None at 0, value and number agree here: Two is 2, unlike WoodBox2 above, which is 1.
ENUM(EditThirdColorBoxHpType, None, One, Two, Three);
ENUM(EditPhotoType, Photo1, Photo2, Photo3);
ENUM(EditPhotoDirectionType, Vertical, Horizon);
ENUM(EditThirdKeyCabinetType, KeyCabinet, Delete);
// The colour order differs from EditThirdJewelType: blue is 0 and red is 1 here, while there red
// is 0 and blue is 2.
ENUM(EditThirdMagicLampType, MagicBlue, MagicRed, MagicYellow, MagicGreen, MagicPink, Delete);
ENUM(EditThirdSlabstoneType, Slabstone, Delete);
ENUM(EditThirdConveyorToyType, ConveyorToy, Delete);
ENUM(EditThirdTntType, Add, Delete);
// Delete comes before Config here, as in EditThirdSlotMachineType and EditThirdJigsawType; in
// EditThirdClockworkBoxType and the two enums after it, Config comes first.
ENUM(EditThirdTrainType, Add, Delete, Config);
ENUM(EditThirdShootingTargetType, Add, Delete);
// The special variants follow the order of EditThirdSpecialType but start one later, behind Add:
// SpecialBomb is 2 there, ClockworkBox_SpecialBomb is 3 here.
ENUM(EditThirdClockworkBoxType, Add, ClockworkBox_SpecialRow, ClockworkBox_SpecialCol, ClockworkBox_SpecialBomb,
     ClockworkBox_SpecialPlane, ClockworkBox_SpecialColor, Config, Delete);
ENUM(EditThirdPunchBoxType, PunchBox_Red, PunchBox_Green, PunchBox_Blue, PunchBox_Yellow, PunchBox_Pink, Config,
     Delete);
// Random comes first, so each colour is one higher than in EditThirdPunchBoxType: red is 1 here
// and 0 there.
ENUM(EditThirdTVType, TV_Random, TV_Red, TV_Green, TV_Blue, TV_Yellow, TV_Pink, Config, Delete);
ENUM(EditThirdMoleType, Add, Delete);
ENUM(EditThirdSlotMachineType, Add, Delete, Config);
ENUM(EditThirdHiveType, Add, Delete);
ENUM(EditThirdDuckType, Add, Delete);
ENUM(EditThirdWhaleBoxType, Add, Delete);
ENUM(EditThirdHenhouseType, Add, Delete);
ENUM(EditThirdTeslaType, Add, Delete);
ENUM(EditThirdGachaType, Add, Delete);
// Delete, at 1, stands before the target actions, so these run from 2 to 4; in
// EditThirdIncubatorType they run from 1 to 3.
ENUM(EditThirdLampGeneratorType, Add, Delete, AddFirstTarget, AddSecondTarget, AddExceptTarget);
ENUM(EditThirdTeslaBatteryType, Add, Delete);
ENUM(EditThirdTopHatType, TopHat, AddFirstTarget, AddSecondTarget, AddExceptTarget, DeleteTarget);
ENUM(EditThirdMarbleType, Marble1, Marble2);
ENUM(EditThirdJigsawType, Jigsaw, Delete, Config);
ENUM(EditThirdRoofTile, Add, Delete);
ENUM(EditThirdDogHouseType, DogHouse1, DogHouse2, DogHouse3, DogHouse4, DogHouse5, Config, Delete);
ENUM(EditThirdChickenType, Add, Delete);
ENUM(EditThirdLvyType, Add, Delete);
ENUM(EditThirdVine, Add, Delete);
// Left and Right are the two variants. Delete, at 2, and DeleteTarget, at 6, are separate actions.
ENUM(EditThirdSnowCannonType, Left, Right, Delete, AddFirstTarget, AddSecondTarget, AddExceptTarget, DeleteTarget);
