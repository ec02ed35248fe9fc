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
    GalleryScreen(std::string name, std::string locale) : name(std::move(name)), locale(std::move(locale)) {}

    void TestBody() override {
        Driver driver({.language = locale});
        Gallery::Open(driver, name);
        EXPECT_THAT(driver.LayoutProblems(), testing::IsEmpty());
    }

private:
    std::string name, locale;
};

// Besides English, the languages whose texts run longest or are written and broken into lines most unlike it.
constexpr std::pair<const char*, const char*> kGalleryLanguages[] = {{"Gallery", "en"},   {"GalleryDE", "de"},
                                                                     {"GalleryRU", "ru"}, {"GalleryJP", "ja"},
                                                                     {"GalleryTH", "th"}, {"GalleryAR", "ar"}};

}

// The screens list themselves during static initialisation, so their tests are made from main().
void RegisterGalleryTests() {
    for (const auto& [suite, locale] : kGalleryLanguages) {
        for (const std::string& name : Gallery::Names()) {
            testing::RegisterTest(suite, name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                                  [name, locale] { return new GalleryScreen(name, locale); });
        }
    }
}
