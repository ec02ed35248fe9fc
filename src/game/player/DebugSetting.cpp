/*
 * Keeps the developer's switches in memory, with preferences behind the stored ones. Init ends in
 * Load, which fills them; after that the getters read memory alone, and some also require a
 * development build.
 */
#include "game/player/DebugSetting.h"

#include "engine/storage/Prefs.h"
#include "game/core/DebugMgr.h"

namespace DebugSetting {
namespace {

struct StoredSwitch {
    const char* key;
    bool isOn;

    void Load() { isOn = Prefs::GetInt(key) == 1; }
    void Set(bool on) {
        // Compares with memory, not with the store, so setting the same value again writes
        // nothing.
        if (on == isOn) return;
        isOn = on;
        Prefs::SetInt(key, on ? 1 : 0);
    }
};

constexpr char kDefaultsWrittenKey[] = "DebugSetting1";

StoredSwitch debugExpandMain{"DebugExpandMain1", false};
StoredSwitch debugFunc{"DebugFunc1", false};
StoredSwitch debugAdmobSindleAd{"DebugAdmobSindleAd", true};
bool debugInMap = false;

} // namespace

void Init() {
    if (!Prefs::HasKey(kDefaultsWrittenKey)) {
        SetDebugExpandMain(false);
        Prefs::SetInt(kDefaultsWrittenKey, 1);
    }
    Load();
}

void Load() {
    debugExpandMain.Load();
    debugFunc.Load();
    debugAdmobSindleAd.Load();
    // A missing key reads as 1, so on. SetDebugInMap changes memory only, and the next Load
    // replaces what it set.
    debugInMap = Prefs::GetInt("DebugInMap", 1) == 1;
}

bool DebugExpandMain() { return debugExpandMain.isOn; }
void SetDebugExpandMain(bool on) { debugExpandMain.Set(on); }
bool DebugFunc() { return debugFunc.isOn; }
void SetDebugFunc(bool on) { debugFunc.Set(on); }
bool DebugInMap() { return DebugMgr::IsDevMode() && QVConst::DebugStackTrace && debugInMap; }
void SetDebugInMap(bool on) { debugInMap = on; }
bool DebugAdmobSindleAd() { return DebugMgr::IsDevMode() && debugAdmobSindleAd.isOn; }
void SetDebugAdmobSindleAd(bool on) { debugAdmobSindleAd.Set(on); }

namespace {

bool eventSwitchesHeld = false;

}

void HoldEventSwitches(bool held) { eventSwitchesHeld = held; }

std::map<ActivityType, int>* DisableActivityDic() {
    static std::map<ActivityType, int> disableActivityDic;
    if (!DebugMgr::IsDevMode() && !eventSwitchesHeld) return nullptr;
    // Filled on the first permitted call with 0 for each kind, which neither shuts nor opens an
    // event. The map is static, so values set through the pointer last for the run.
    if (disableActivityDic.empty()) {
        for (const ActivityType type : EnumValues<ActivityType>()) disableActivityDic[type] = 0;
    }
    return &disableActivityDic;
}

} // namespace DebugSetting
