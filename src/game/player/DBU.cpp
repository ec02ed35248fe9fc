#include "game/player/DBU.h"

#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "game/core/DebugEx.h"
#include "game/core/PrefsU.h"
#include "game/core/TimeU.h"
#include "game/launch/FirebaseMgr.h"
#include "game/player/PlayerServer.h"

namespace DBU {
namespace {

void MirrorAndStamp(std::string_view dataName, const Value& value) {
    PlayerServer::SetData(dataName, value);
    if (dataName != kStampKey) SetString(kStampKey, GetTimeNowString());
}

}

void SetInt(std::string_view dataName, int value) {
    PrefsU::SetInt(dataName, value);
    MirrorAndStamp(dataName, value);
}

void SetBool(std::string_view dataName, bool value) {
    PrefsU::SetInt(dataName, value ? 1 : 0);
    MirrorAndStamp(dataName, value);
}

void SetString(std::string_view dataName, std::string_view value) {
    PrefsU::SetString(dataName, value);
    MirrorAndStamp(dataName, value);
}

void SetLong(std::string_view dataName, int64_t value) { SetString(dataName, std::to_string(value)); }

int GetInt(std::string_view dataName, int defaultValue) {
    return PrefsU::HasKey(dataName) ? PrefsU::GetInt(dataName, defaultValue) : defaultValue;
}
bool GetBool(std::string_view dataName) { return GetInt(dataName) != 0; }
std::string GetString(std::string_view dataName) { return PrefsU::GetString(dataName); }
int64_t GetLong(std::string_view dataName) { return PrefsU::GetLong(dataName); }

const std::string& GetTimeNowString() {
    static int recordframeCount = -1;
    static std::string recordTimeNowString;
    if (std::exchange(recordframeCount, Time::FrameCount()) != Time::FrameCount())
        recordTimeNowString = std::to_string(TimeU::Now());
    return recordTimeNowString;
}

void ReportIfDamaged(std::string_view dataName) {
    const std::string text(Strings::Trim(GetString(dataName)));
    if (text.empty() || text == "null") return;
    const std::string message = Format("DBU存档数据Json解析报错 {0}", dataName);
    FirebaseMgr::LogException(message);
    DebugEx::LogError(message);
}

}
