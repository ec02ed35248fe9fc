// A level that has something in every section of the file. Nobody could play it.
#pragma once

#include "game/level/data/LevelText.h"

// Parses the text afresh on each call, so a test may change its copy and compare it with another.
// In a statement the letter is the column and the number the row from 1, so on these 16 columns m5
// is cell 4 * 16 + 12 = 76. The tests look up such indices and stored numbers directly, so moving
// an object or changing a value here means changing them too.
inline std::shared_ptr<LevelConfig> LevelWithEverySection() {
    std::string text = "board\n";
    for (int row = 0; row < 16; ++row) text += "  . . . . . . . . . . . . . . . .\n";
    // A new kind of section needs a statement in this list, since the round-trip test fails on a
    // section whose rows come back empty.
    return LevelText::Parse(text + R"(
difficulty Hard
moves 300
items-at 2
free-item 21
screen a1,h6
colors r/30 g b/25
goal Milk; Spread Carpet 9; r 12
put a16 BearBox2; b16 BedsideTable1; c16 HamsterBox1; d16 ClockworkBox; e16 DogHouse3; f16-h16 BowTie2; p16 _
put i16 *+Glass2+IceCube1+ChainLock2+RoofTile+Bubble; j16 FishCoin+Exit
gravity k16 Up/Left
bubbles l16 300
drop Donut1 10; * 3
chance a1-c1 Penguin/7,@/1
queue d1,e1 r/IceCube2/3,>
limit Donut1 3 12 4 1
photo a2 Right Photo3
bear a16 Yes
magicbox f1 Left
tin-drop g 5
tin a3 b/4,-/2
portal a15 b2
milk a4
fishtank c4
umbrella e4 ExplodeUmbrella6
tnt g4
route a14-c14-c15
conveyor 3 d14-e14-e15-d15-d14
blinds c3-a2 sideways
picnic d2-e3 b 40 2
tape i4-l4
column m5-m2
tape2 i5-l5
origami m12 Left
snow-drop y 6
snow b3 p/9
colorbox c3 Two
bedside b16 Green 2
hamster c16
wall a1 b1; outside a2
bowties f16-h16
counters 1 2
bubble-area a1
bedside-area a1-b1 SecondArea
gummy-area c1 ExceptArea
incubator-area d1
tophat-area e1 ExceptArea
balloons a6 AllPink
safe c6
snowman e6
gummy g6 30 70
incubator i6
neon n1 FiveColor Yellow
cabinets k6,l6
train 4 2 a8-e8-e9
booth k7
clockwork d16 40 20 20 10 10
punch f8-g8 y 2 17
tv m16 7 2 r.p
jigsaw 3 h8,i8
recount
belt f9-j9
mole m6
slot n8 r,b 1 2 3 4 5
dog e16 No
hive o6
ducks a10,d10,d11
plant e10-g10-g11
whale h10
henhouse k10 2
chicken m10 2
cannon m11 Left
cannon-area f1
tesla a11 6 2
slab f13-e12
gacha k12 large open
lamps Fixed Yellow n10,n11
lampmaker g13-j13
lampmaker-area g1 SecondArea
frame o15-o16 Up
frame-stop p16
)");
}
