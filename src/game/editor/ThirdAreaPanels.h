// The third-level rows: the class, the editor manager's field that its switches set, and how many it binds.
#pragma once

// clang-format off
#define EDITOR_THIRD_AREA_PANELS(X) \
    X(ThirdAreaBarrierBearBox, editThirdType_bearBox, 7) \
    X(ThirdAreaBarrierBedsideTable, editThirdType_bedsideTable, 7) \
    X(ThirdAreaBarrierBowTie, editThirdType_bowTie, 12) \
    X(ThirdAreaBarrierConveyorToy, editThirdType_ConveyorToy, 2) \
    X(ThirdAreaBarrierDogHouse, editThirdType_DogHouse, 7) \
    X(ThirdAreaBarrierDogStatue, editThirdType_dogStatue, 3) \
    X(ThirdAreaBarrierDuck, editThirdType_Duck, 2) \
    X(ThirdAreaBarrierKeyCabinet, editThirdType_keyCabinet, 2) \
    X(ThirdAreaBarrierLvy, editThirdType_Lvy, 2) \
    X(ThirdAreaBarrierMovingHamster, editThirdType_movingHamster, 6) \
    X(ThirdAreaBarrierSlabstone, editThirdType_slabstone, 2) \
    X(ThirdAreaBarrierSnowCannon, editThirdType_SnowCannon, 7) \
    X(ThirdAreaBarrierTopHat, editThirdType_TopHat, 5) \
    X(ThirdAreaBarrierWoodBox, editThirdType_woodBox, 4) \
    X(ThirdAreaCoverChainLock, editThirdType_chainLock, 2) \
    X(ThirdAreaCoverTinCan, editThirdType_tinCan, 7) \
    X(ThirdAreaElementBiscuit, editThirdType_biscuit, 3) \
    X(ThirdAreaElementClockworkBox, editThirdType_ClockworkBox, 8) \
    X(ThirdAreaElementCrossCarpet, editThirdType_CrossCarpet, 5) \
    X(ThirdAreaElementDonut, editThirdType_donut, 3) \
    X(ThirdAreaElementJewel, editThirdType_jewel, 6) \
    X(ThirdAreaElementJewelRescue, editThirdType_Rescue, 3) \
    X(ThirdAreaElementLocket, editThirdType_Locket, 3) \
    X(ThirdAreaElementRingBox, editThirdType_RingBox, 2) \
    X(ThirdAreaElementSnow, editThirdType_snow, 4) \
    X(ThirdAreaElementSpecial, editThirdType_special, 5) \
    X(ThirdAreaElementTV, editThirdType_TV, 8) \
    X(ThirdAreaBarrierTeslaBattery, editThirdType_TeslaBattery, 2) \
    X(ThirdAreaGroundGlass, editThirdType_glass, 2) \
    X(ThirdAreaGroundMarble, editThirdType_marble, 2) \
    X(ThirdAreaLargeBigFishTank, editThirdType_bigFishTank, 2) \
    X(ThirdAreaLargeExplodeUmbrella, editThirdType_explodeUmbrella, 3) \
    X(ThirdAreaLargeHive, editThirdType_Hive, 2) \
    X(ThirdAreaLargeIncubator, editThirdType_Incubator, 5) \
    X(ThirdAreaLargeLampGenerator, editThirdType_LampGenerator, 5) \
    X(ThirdAreaLargeMilkBasket, editThirdType_milkBasket, 2) \
    X(ThirdAreaLargeMole, editThirdType_Mole, 2) \
    X(ThirdAreaLargePunchBox, editThirdType_PunchBox, 7) \
    X(ThirdAreaLargeSafeBox, editThirdType_SafeBox, 2) \
    X(ThirdAreaLargeShootingTarget, editThirdType_ShootingTargetBox, 2) \
    X(ThirdAreaLargeSnowman, editThirdType_SnowMan, 2) \
    X(ThirdAreaLargeStoneColumn, editThirdType_StoneColumn, 2) \
    X(ThirdAreaLargeTapeMeasure, editThirdType_tapeMeasure, 2) \
    X(ThirdAreaLargeTNT, editThirdType_TNT, 2) \
    X(ThirdAreaLargeTrain, editThirdType_Train, 3) \
    X(ThirdAreaLargeWhaleBox, editThirdType_WhaleBox, 2) \
    X(ThirdAreaSlotMachine, editThirdType_SlotMachine, 3) \
    X(ThirdAreaSkyBlinds, editThirdType_blinds, 3) \
    X(ThirdAreaCottonCandy, editThirdType_CottonCandy, 3) \
    X(ThirdAreaSkyJigsaw, editThirdType_Jigsaw, 3) \
    X(ThirdAreaSkyPicnicCloth, editThirdType_picnicCloth, 3) \
    X(ThirdAreaSkyRoofTile, editThirdType_RoofTile, 2) \
    X(ThirdAreaSkyVine, editThirdType_Vine, 2) \
    X(ThirdAreaSurroundIceCube, editThirdType_iceCube, 2)

// The rows whose kind needs more than its mode before a tap places it: a colour, a pair number, a size, a direction
// or a split. Their classes are written out by hand, with the dropdowns and fields beside the switches.
#define EDITOR_THIRD_AREA_SETTING_PANELS(X) \
    X(ThirdAreaBarrierChicken, editThirdType_Chicken, 2) \
    X(ThirdAreaBarrierColorBox, editThirdType_ColorBox, 5) \
    X(ThirdAreaBarrierMagicLamp, editThirdType_magicLamp, 6) \
    X(ThirdAreaGroundOrigami, editThirdType_origami, 2) \
    X(ThirdAreaGroundPhoto, editThirdType_slate, 2) \
    X(ThirdAreaLargeBalloonBox, editThirdType_BalloonBoxType, 2) \
    X(ThirdAreaLargeBigGummy, editThirdType_BigGummy, 4) \
    X(ThirdAreaLargeGacha, editThirdType_Gacha, 2) \
    X(ThirdAreaLargeHenhouse, editThirdType_Henhouse, 2) \
    X(ThirdAreaLargeNeonLight, editThirdType_NeonLight, 2) \
    X(ThirdAreaLargeTesla, editThirdType_Tesla, 2)
// clang-format on
