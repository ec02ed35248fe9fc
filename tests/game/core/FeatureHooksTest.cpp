#include "game/core/FeatureHooks.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;

// The foundation reaches the features only through its hooks: one that no feature sets abandons the foundation's
// call in the running game, however rarely that call comes.
TEST(FeatureHooks, EveryDeclaredHookIsSetByItsFeature) {
    ASSERT_FALSE(Hooks::All().empty());
    for (const HookBase* hook : Hooks::All()) EXPECT_TRUE(hook->IsSet()) << hook->name << " is set by no feature";
}

TEST(FeatureHooks, AnUnsetHookFailsItsCallerAndASecondSetterIsAFault) {
    static constinit Hook<int(int)> hook{"Test::hook"};
    EXPECT_THROW(hook(1), GameError);
    EXPECT_FALSE(hook.IsSet());

    EXPECT_TRUE(hook.Set([](int value) { return value + 1; }));
    EXPECT_FALSE(hook.Set([](int value) { return value; }));
    EXPECT_EQ(hook(1), 2) << "the first setter stays";
    EXPECT_THAT(Faults::Take(), ElementsAre(HasSubstr("Test::hook is set twice")));
}
