/*
 * One screen, opened wholly through LevelPlay, adding no taps or waits.
 */
#include "lab/Gallery.h"
#include "lab/LevelPlay.h"

SCREEN(Board) { LevelPlay::Open(driver, "plain"); }
