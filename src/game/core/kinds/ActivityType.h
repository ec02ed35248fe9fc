// The kinds of live event and their seasonal looks. The numbers appear in saves, tables and keys.
#pragma once

#include "engine/core/Enum.h"

// None and Max are markers; the real kinds lie between them.
ENUM(ActivityType, None = 0, DailySign = 1, Spin = 2, CollectPlane = 3, CollectRed = 4, EndlessGift2 = 5,
     BattlePass = 6, WinningStreak = 7, RemoveAds = 8, StoreReview = 9, NewbieGift1 = 10, NewbieGift2 = 11,
     WeekendGift = 12, WeekendGift2 = 13, WeekendGift3 = 14, WeekendGift4 = 15, WeekendGift5 = 16, WeekendGift6 = 17,
     WeekendGift7 = 18, WeekendGift8 = 19, DreamAdventure = 20, NewYearGift = 21, NewYearGift2 = 22, NewYearGift3 = 23,
     NewYearGift4 = 24, NewYearGift5 = 25, NewYearGift6 = 26, NewYearGift7 = 27, LevelPass = 28, Merge2 = 29,
     MergeGift2 = 30, NewFriendTask = 31, LevelCup = 32, LevelCup2 = 33, SuperColor = 34, OneOnOne = 35,
     VerticalEndlessGift2 = 36, BalloonDog = 37, Merge = 38, MergeGift = 39, EndlessGift = 40, VerticalEndlessGift = 41,
     CumulativeWins = 42, BalloonRace = 43, PiggyBank = 44, CoinChallenge = 45, MysteriousPalace = 46,
     ThreeRowGift = 47, Merge3 = 48, EndlessGift3 = 49, VerticalEndlessGift3 = 50, MonthlyGift = 51, MonthlyGift2 = 52,
     MonthlyGift3 = 53, MonthlyGift4 = 54, MonthlyGift5 = 55, MonthlyGift6 = 56, MonthlyGift7 = 57, MonthlyGift8 = 58,
     Mission1 = 59, Mission2 = 60, Merge4 = 61, EndlessGift4 = 62, VerticalEndlessGift4 = 63, LevelPass2 = 64,
     Rescue24 = 65, Merge5 = 66, EndlessGift5 = 67, VerticalEndlessGift5 = 68, Merge6 = 69, EndlessGift6 = 70,
     VerticalEndlessGift6 = 71, TeamTreasure = 72, CardGift = 73, WeekGift = 74, TeamBattle = 75, NewDailySign = 76,
     LadderTournament = 77, NewYearGift8 = 78, TeamTournament = 79, Max = 80);

// None = 0 and Max = 18 are markers here too, so the real looks are 1 to 17. Each number is
// written out so that a look added in the middle of the list cannot shift the ones after it; a new
// one takes 18 and moves Max to 19.
ENUM(ActivityTheme, None = 0, Halloween = 1, ThanksgivingDay = 2, Christmas = 3, BlackFriday = 4, ValentineDay = 5,
     Carnival = 6, Easter = 7, MotherDay = 8, Anniversary = 9, SummerCamp = 10, Snow = 11, Spring = 12, Autumn = 13,
     Delicacy = 14, IceCream = 15, Candy = 16, Dessert = 17, Max = 18);

// The real kinds, for loops over all of them.
inline constexpr int kFirstActivityKind = 1;
// Derived from Max, so a kind added as 80 with Max raised to 81 joins the loops by itself. With
// Max = 80 this is 79, TeamTournament, and it is a real kind, so loops must run to it inclusively.
// The kinds fill 1 to 79 without a gap, but a family need not be one run: NewYearGift to
// NewYearGift7 are 21 to 27, while NewYearGift8 is 78.
inline constexpr int kLastActivityKind = int(ActivityType::Max) - 1;
