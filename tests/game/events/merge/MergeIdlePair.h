// The idle hint's nudge of a pair on a merge board, as every board plays it.
#pragma once

#include "engine/scene/Node.h"
#include "lab/Driver.h"

#include <gtest/gtest.h>

// Left alone for `idleSeconds`, the item `left` and its pair `right` beside it lean towards each other swelling,
// and come to rest.
inline void ExpectTheIdlePairToLeanAndComeToRest(Driver& driver, const Ref<Node>& left, const Ref<Node>& right,
                                                 float idleSeconds) {
    driver.Wait(idleSeconds + 0.3f);
    EXPECT_GT(left->LocalScale().x, 1.04f);
    EXPECT_GT(left->LocalPosition().x, 5.f) << "towards its pair on the right";
    EXPECT_LT(right->LocalPosition().x, -5.f);
    driver.Wait(2.5f);
    EXPECT_FLOAT_EQ(left->LocalScale().x, 1);
    EXPECT_FLOAT_EQ(left->LocalPosition().x, 0);
}
