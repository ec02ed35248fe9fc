// The gift pack of the first two boards: on sale in a board's last 72 hours; buying it unlocks a free copy of its
// coins, boosters and boxes, claimed in the same window. The pack is the product that the first board's gift row of
// the event list names, for both boards.
#pragma once

#include "game/core/kinds/ActivityType.h"

#include <string>

struct IapProduct;

namespace GiftPack {

// What tells the two boards' packs apart.
struct Generation {
    ActivityType board;   // Merge or Merge2
    ActivityType gift;    // MergeGift or MergeGift2
    int& (*claimCount)(); // 0 not bought, 1 bought with the free copy waiting, 2 both claimed
    int& (*giftCount)();  // gift pieces waiting to be placed on the board
};

// Null for a board without a pack.
const Generation* GenerationOf(ActivityType boardOrGift);
// The board whose pack a sale of the gift pack's product belongs to: the board whose window sold it; for a sale that
// names none, the second board's while it is not closed.
const Generation& OfSale(ActivityType board = ActivityType::None);

// The pack on sale, or null without its row or product.
IapProduct* Product();
// The free copy: the pack's coins, boosters and boxes, as one reward text.
std::string FreeCopyOf(const IapProduct& product);

// Opens the pack in its board's last 72 hours and closes it before; saved.
void Check(const Generation& g);
// One half recorded: the paid one (counter 1) or the free one (counter 2, the pack finished). Saved.
void RecordClaim(const Generation& g, bool isFree);
// A free copy left waiting is granted now, with its mark in the same frame. False when none waited.
bool GrantWaitingCopy(const Generation& g, bool showWindow, Callback<> shown = {});
// A tap on the button of a first or second board whose run has ended with its pack's free copy waiting: the copy is
// granted and shown first, and `then` runs once its window is done. False, and nothing done, when none waits.
bool GrantEndedBoardsCopyFirst(ActivityType board, Callback<> then);

// The shop's part of a sale of the pack: the pack's rewards were granted with the sale, and the sale is recorded
// here in the same frame, so that the free copy waits for the player whatever happens next.
void OnSold(const IapProduct& product, ActivityType board = ActivityType::None);
bool IsPackProduct(const IapProduct& product);

}
