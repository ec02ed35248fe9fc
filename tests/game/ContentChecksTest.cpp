// Every content check of the lab (`larkbloom-lab check`), each a unit test of its own on a stage of its own: what the
// code expects of the templates, tables, texts and calendars is named in the quick loop of edit, build and test.
#include "engine/core/Fault.h"
#include "lab/ContentCheck.h"
#include "lab/Driver.h"

#include <gmock/gmock.h>

#include <string>

namespace {

class ContentChecks : public testing::TestWithParam<std::string> {};

TEST_P(ContentChecks, FindsNothingAmiss) {
    Driver driver;
    driver.OpenStage();
    ASSERT_TRUE(ContentCheck::Run(GetParam()));
    driver.Step();
}

INSTANTIATE_TEST_SUITE_P(Every, ContentChecks, testing::ValuesIn(ContentCheck::CheckNames()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}
