#include "lab/ContentCheck.h"
#include "lab/Gallery.h"

#include <gmock/gmock.h>

TEST(Content, IsWhatTheCodeExpects) {
    Driver driver;
    ContentCheck::RunAll(driver);
}

namespace {

class GalleryScreen : public testing::Test {
public:
    explicit GalleryScreen(std::string name) : name(std::move(name)) {}

    void TestBody() override {
        Driver driver;
        Gallery::Open(driver, name);
        EXPECT_THAT(driver.LayoutProblems(), testing::IsEmpty());
    }

private:
    std::string name;
};

}

// The screens list themselves during static initialisation, so their tests are made from main().
void RegisterGalleryTests() {
    for (const std::string& name : Gallery::Names()) {
        testing::RegisterTest("Gallery", name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                              [name] { return new GalleryScreen(name); });
    }
}
