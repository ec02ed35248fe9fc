// A small board of four by five whose bottom row holds three reds a swap away from a match: a test puts its own things
// on it and clears the reds to see how they take a match beside them.
#pragma once

#include "game/level/board/ElementSprite.h"
#include "game/level/data/LevelText.h"
#include "game/level/logic/ILevelLogic.h"
#include "lab/LevelPlay.h"

#include <gtest/gtest.h>

class RedRowBoard : public testing::Test {
protected:
    // Swapping the last two of the bottom row clears the reds on cells 16 to 18, and hits the cells above them.
    void Open(const std::string& text) {
        const std::string board = "goal y 999\nboard\n g y p b\n p b g y\n b g y p\n g y p b\n r r b r\n";
        LevelPlay::Open(driver, LevelText::Parse(board + text));
    }

    void ClearTheReds() {
        LevelPlay::Swap(driver, 4, 3, 4, 2);
        driver.Wait(0.4f);
    }

    static Ref<ElementSprite> Piece(int cell) { return ILevelLogic::Instance()->GetElementSprite(cell); }

    Driver driver;
};
