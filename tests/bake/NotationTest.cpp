/*
 * Checks how brace alternatives, loop rounds and $ variables in bake texts are expanded.
 */
#include "bake/Notation.h"

#include <gmock/gmock.h>

TEST(Notation, AlternativesGoInStepAndLeaveFormatTextsAlone) {
    // The range and the list both have three entries and advance together, giving 3 texts, not 9.
    // The comma inside rim(1,red) doesn't split, and the second entry is empty.
    const std::string text = "box{08..10} {0} ${i+1} {rim(1,red),,b}";
    ASSERT_EQ(Notation::CountAlternatives(text), 3u);
    EXPECT_EQ(Notation::PickAlternative(text, 0), "box08 {0} ${i+1} rim(1,red)");
    EXPECT_EQ(Notation::PickAlternative(text, 1), "box09 {0} ${i+1} ");
    EXPECT_THROW(Notation::CountAlternatives("{a,b} {1..3}"), std::runtime_error);
}

TEST(Notation, LoopsFeedVariablesAndSums) {
    // i counts from 1, so rounds[1] has c=blue, x=0, i=2, and (2+0)*2.5-1 is 4. $$ gives one
    // dollar sign, and $1 stays since no name starts with a digit.
    const auto rounds = Notation::Rounds("c=red,blue; x=-1..0");
    ASSERT_EQ(rounds.size(), 2u);
    EXPECT_EQ(Notation::Substitute("$c.lip ${(i+x)*2.5-1} ${c}s $$5 $1", rounds[1]), "blue.lip 4 blues $5 $1");
    EXPECT_EQ(Notation::Rounds("3").size(), 3u);
    EXPECT_THROW(Notation::Substitute("$colour", rounds[0]), std::runtime_error);
    EXPECT_THROW(Notation::Substitute("${c+1}", rounds[0]), std::runtime_error);
}
