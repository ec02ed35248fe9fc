// How strong the device is, and of what kind. Every super-low device is also low; high means not low.
#pragma once

#include <array>

namespace DeviceU {

// Development switches; High wins over Low, and Low over SuperLow. Call PathU::ClearCatch after a change.
inline bool IsTestLow = false;
inline bool IsTestSuperLow = false;
inline bool IsTestHigh = false;

// 0 (high) to 3 (lowest). PerformanceMgr settles it at start-up.
inline int PerformanceLevel = 0;
// Set at start-up.
inline bool IsPad = false;

bool IsSuperLowDevice();
bool IsLowDevice();
bool IsHighDevice();
// Whether memory is so short that only one advert is kept loaded.
bool IsOneAdInRaw();
bool IsNoInternet();

// Hardware that counts as low whatever its figures say.
inline constexpr std::array ForceLow_DeviceName{"mdh15lm",  "mdh35lm",    "gtaslitelteatt", "gto",
                                                "lavender", "TECNO-KG5m", "JeridB"};
inline constexpr std::array ForceLow_CPUName{
    "MT6580", "MT6737",          "MT6739",          "MT6750",          "MT6761",          "MT6762",
    "MT6765", "MT8766A",         "MT8768A",         "MT8768T",         "SC7731E",         "SC9832",
    "SC9863", "Spreadtrum T603", "Spreadtrum T606", "Spreadtrum T612", "Spreadtrum T618", "QM215",
    "SDM429", "SDM439",          "SDM450",          "SM6115",          "SM6125",          "MSM8917"};
inline constexpr std::array ForceLow_GPUName{"GE8100",        "GE8300",     "GE8320",         "GE8322",
                                             "ARM Mali T820", "Adreno 505", "Adreno (TM) 505"};

} // namespace DeviceU
