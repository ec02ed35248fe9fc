#include "engine/core/Fields.h"
#include "lab/ContentCheck.h"

#include <gmock/gmock.h>

namespace {

void* Itself(void* owner) { return owner; }

Field Part(std::string_view name) { return FieldDetail::ValueField(name, ValueTypeOf<int>(), &Itself, false); }

}

// A part that no template supplies is marked LEFT_OUT with the reason the look may go without it; a mark without one
// was never judged against what the window should show.
TEST(TemplateParts, ALeftOutPartSaysWhyTheWindowGoesWithoutIt) {
    const Class shelf("TestLitShelf", {},
                      {Part("lamp").LeftOut(), Part("rim").LeftOut("unused"),
                       Part("glow").LeftOut("never shown: the room lights the shelf"), Part("base").Optional(),
                       Part("board")});
    EXPECT_THAT(ContentCheck::UnjudgedLeftOuts(shelf), testing::ElementsAre("TestLitShelf.lamp", "TestLitShelf.rim"));

    std::vector<std::string> unjudged;
    for (const Class* type : Class::All()) {
        for (std::string& name : ContentCheck::UnjudgedLeftOuts(*type)) unjudged.push_back(std::move(name));
    }
    EXPECT_THAT(unjudged, testing::IsEmpty()) << "the game's own field lists";
}
