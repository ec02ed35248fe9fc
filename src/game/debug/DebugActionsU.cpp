/*
 * Carries out what the console's actions have in common: notices, simulated screen sizes and the
 * opening of windows. Windows go through UIMgr, after a check that the asset exists where it may
 * be absent, and a window with assets to load first gets the queue that its preload filled.
 * ShowDailySign writes the sign-in record and then hands over to OpenSignWindow, so the record
 * must be ready before the window reads it.
 */
#include "game/debug/DebugActionsU.h"

#include "engine/scene/Delay.h"
#include "engine/scene/Scenes.h"
#include "game/config/ConfigMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/ScreenU.h"
#include "game/core/camera/FitCamera.h"
#include "game/events/daily_sign/DailySignAlert.h"
#include "game/events/daily_sign/DailySignData.h"
#include "game/events/daily_sign/IDailySignAlert.h"
#include "game/level/flow/GameStartAlert.h"
#include "game/player/DebugSetting.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResU.h"
#include "game/ui/messages/TipMgr.h"
#include "game/ui/widgets/AspectScaleFitter.h"
#include "game/ui/windows/UIMgr.h"

#include "engine/core/Strings.h"

namespace DebugActionsU {

// The result is a view and not a copy, so it must not outlive `texts`.
std::string_view FieldOf(const std::vector<std::string>& texts, size_t index) {
    return index < texts.size() ? Strings::Trim(texts[index]) : std::string_view();
}

// The notices' pool lives in the level editor alone; elsewhere (home, a level) the note floats up as a tip, so that
// what a switch or a field answers is seen wherever the console is used.
void Notice(std::string_view text) {
    if (const auto tips = TipMgr::Instance()) return tips->ShowNotice(text);
    Tip(std::string(text));
}

void OpenPreLevelWindow(int levelId) {
    // The level arrives in a callback, so the id is captured by value for use after this function
    // has returned.
    ConfigMgr::Instance()->GetLevelConfig(levelId, Unowned([levelId](std::shared_ptr<LevelConfig> level) {
                                              if (!level) return;
                                              const ResQueuePtr queue = ResQueueU::GetQueue();
                                              GameStartAlert::PreLoad(queue.get(), level, false, false);
                                              UIMgr::Instance()->ShowAlert<GameStartAlert>(
                                                  GameStartAlert::kKey,
                                                  Unowned([levelId, level](Ref<GameStartAlert> window) {
                                                      window->Init(level, false, true, false, false, false);
                                                      window->Init(levelId);
                                                  }),
                                                  {.showBlackBgType = kOwnMask, .queue = queue});
                                          }),
                                          true);
}

void SimulateScreen(int width, int height, std::function<void()> after) {
    // The size is written first, because the cameras are refitted from it in the loop that
    // follows.
    DebugSetting::debugScreenWidth = width;
    DebugSetting::debugScreenHeight = height;
    for (const Ref<FitCamera>& fitter : Scenes::FindAll<FitCamera>(true)) fitter->SetResolution();
    Delay(0.1f, Unowned([after = std::move(after)] {
              for (const Ref<AspectScaleFitter>& fitter : Scenes::FindAll<AspectScaleFitter>(true))
                  fitter->UpdateRect();
              ScreenU::ResetPadScale();
              if (after) after();
          }));
}

void OpenIfMade(std::string_view key, AlertOptions options) {
    // The existence check needs the full asset path, while UIMgr takes the key without the prefix.
    if (!ResU::Exists("Assets/Res/" + std::string(key)))
        return DebugEx::LogError("debug window not there yet: " + std::string(key));
    UIMgr::Instance()->ShowAlert(key, std::move(options));
}

bool ShowDailySign(int total, int week, int month) {
    // OpenSignWindow makes the same check, but by then the counts would already be overwritten
    // under the open window.
    if (UIMgr::Instance()->GetAlert(kDailySignKey)) return false;
    DailySignData& sign = PlayerData::GetDailySignData();
    sign.toatalSignCount = total;
    sign.weekSignCount = week;
    sign.monthSignCount = month;
    sign.lastSignTime = 0;
    sign.paidDays = {};
    return OpenSignWindow(kDailySignKey, &DailySignAlert::Preload);
}

bool OpenSignWindow(std::string_view key, void (*preload)(ResQueue* queue)) {
    if (UIMgr::Instance()->GetAlert(key)) return false;
    // A window that does not implement IDailySignAlert still opens; it is just not filled.
    const auto init = Unowned([](Ref<BaseAlert> window) {
        if (auto* signIn = dynamic_cast<IDailySignAlert*>(window.Get())) signIn->Init();
    });
    if (!ResU::Exists("Assets/Res/" + std::string(key))) {
        DebugEx::LogError("debug window not there yet: " + std::string(key));
        // True here means that the window was not open already, not that it is shown now: a
        // missing asset is logged and gives true as well.
        return true;
    }
    const ResQueuePtr queue = ResQueueU::GetQueue();
    if (preload) preload(queue.get());
    UIMgr::Instance()->ShowAlert(key, init, {.openAnimation = 1, .showBlackBgType = kOwnMask, .queue = queue});
    return true;
}

void Tip(std::string text) {
    // Without a UIMgr the text is dropped.
    if (const auto windows = UIMgr::Instance()) windows->ShowTip(std::move(text), 0, 250);
}

}
