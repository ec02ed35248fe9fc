/*
 * Gives two ActivityMgr purchase methods bodies made of nothing but the NOT_BUILT macro, leaving
 * their bool argument unnamed.
 */
#include "engine/core/Fault.h"
#include "game/core/Payload.h"
#include "game/events/ActivityMgr.h"
#include "game/events/merge/MergeU.h"
#include "game/level/board/ElementSprite.h"
#include "game/player/ActivityData.h"

void ActivityMgr::BuyCurMergeGiftActivitySale(bool) { NOT_BUILT(); }
void ActivityMgr::BuyCurMerge2GiftActivitySale(bool) { NOT_BUILT(); }
