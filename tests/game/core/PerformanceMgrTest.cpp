/*
 * Checks how the facts known about a device become a performance tier, from 0 for the strongest to
 * 3 for the weakest, and what a tier then does to the display. The first two tests hand facts from
 * Os::Device() straight to DecideLevel after Os::Imitate has changed what that returns. The last
 * one starts the manager as a component and reads the outcome from DeviceU and Display.
 */
#include "game/core/PerformanceMgr.h"

#include "engine/os/Display.h"
#include "engine/os/Os.h"
#include "engine/storage/Prefs.h"

#include <gtest/gtest.h>

TEST(PerformanceMgr, ADesktopIsHighAndEachImitatedClassGetsItsTier) {
    EXPECT_EQ(PerformanceMgr::DecideLevel(Os::Device()), 0);
    for (const int tier : {0, 1, 2, 3}) {
        Os::Imitate(Os::ParseDeviceClass(std::to_string(tier)).value());
        EXPECT_EQ(PerformanceMgr::DecideLevel(Os::Device()), tier);
    }
}

TEST(PerformanceMgr, WeakModelsAndPartsLowerAMidHighPhone) {
    const struct {
        std::string DeviceFacts::* fact;
        const char* value;
        int tier;
        bool byGpu;
    } cases[] = {
        {&DeviceFacts::model, "sm-t387AA", 3, false},
        {&DeviceFacts::name, "Redmi 7", 3, false},
        {&DeviceFacts::codeName, "lavender", 2, false},
        {&DeviceFacts::processorName, "Chip MT6765V", 2, false},
        {&DeviceFacts::graphicsName, "Mali-G52", 2, true},
        {&DeviceFacts::graphicsName, "PowerVR Rogue GE8320", 3, true},
        {&DeviceFacts::graphicsName, "PowerVR Rogue GE9215", 1, false},
        {&DeviceFacts::graphicsName, "Adreno 306", 1, false},
        {&DeviceFacts::graphicsName, "Qualcomm Adreno 306", 2, true},
        {&DeviceFacts::graphicsName, "Qualcomm Adreno 430", 1, false},
        {&DeviceFacts::graphicsName, "Adreno (TM) 505", 2, false},
    };
    // This class alone gives tier 1, so a row that expects 1 holds a value that must not be
    // matched, such as "Adreno 306" without its "Qualcomm" prefix.
    Os::Imitate(DeviceClass::MidHigh);
    for (const auto& [fact, value, tier, byGpu] : cases) {
        DeviceFacts phone = Os::Device();
        phone.*fact = value;
        // DecideLevel itself stores the key checked below, so one left over from an earlier row
        // would fail the rows that expect none.
        Prefs::DeleteAll();
        EXPECT_EQ(PerformanceMgr::DecideLevel(phone), tier) << value;
        EXPECT_EQ(Prefs::HasKey("level_3_bygpu"), byGpu) << value;
    }
}

TEST(PerformanceMgr, AForcedTierSetsPacingAndRenderSize) {
    // The tier has to be stored before the component is added, because the results are read right
    // after that with no frame stepped.
    Prefs::SetInt("DebugMobileLv_Always", 2);
    Node::Create("managers")->AddComponent<PerformanceMgr>();
    EXPECT_TRUE(DeviceU::IsLowDevice());
    EXPECT_EQ(Display::TargetFrameRate(), 60);
    EXPECT_EQ(Display::Size(), Vec2(720, 1280));
}
