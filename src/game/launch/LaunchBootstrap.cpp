/*
 * Shows a themed background, then loads the runtime template, makes an inactive instance of it,
 * waits for its default font and hands it the scene's camera and picture. OnEnable sets the
 * picture before OnStart starts the loading routine. A failure in loading or handing over is
 * thrown up to LoadOrRefuse, which records it and ends the launch with its text.
 */
#include "game/launch/LaunchBootstrap.h"

#include "engine/assets/Assets.h"
#include "engine/core/Fault.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/scene/Template.h"
#include "game/config/language/FontMgr.h"
#include "game/core/GameMgr.h"
#include "game/launch/LaunchRefusal.h"
#include "game/launch/LaunchRuntime.h"
#include "game/launch/LaunchWaits.h"

FIELDS(LaunchBootstrap, REQUIRED(uiCamera), REQUIRED(background), FIELD(activityBgs));

void LaunchBootstrap::OnEnable() {
    GameMgr::CheckActivityTheme();
    const size_t theme = size_t(GameMgr::activityThemeTimeDic.ValueOr(ActivityType::BattlePass).Theme);
    // A theme without a picture, or past the end of the list, falls back to the first; if that is
    // missing too, the background stays as it is.
    for (const size_t index : {theme, size_t(0)}) {
        if (index < activityBgs.size() && activityBgs[index]) return background->SetSprite(activityBgs[index]);
    }
}

Routine LaunchBootstrap::LoadOrRefuse() {
    std::string failure;
    try {
        co_await LoadRuntime();
    } catch (const std::exception& error) {
        Faults::RecordException("launch", error);
        // The text is copied because the exception does not outlive its handler.
        failure = error.what();
    }
    if (!failure.empty()) LaunchRefusal::End(failure);
}

Routine LaunchBootstrap::LoadRuntime() {
    // Lets the background be drawn before the loading begins.
    co_await EndOfFrame();
    co_await NextFrame();
    DebugEx::LogErrorFormat("[StartupTiming] step=FirstBackgroundFrame totalMs={0:F1}", LaunchWaits::MsSince(0));

    const double started = Time::RealNow();
    AssetResult result;
    co_await LaunchWaits::Load(std::string(RuntimeAddress), &result);
    const Template runtime = result.asset.As<TemplateData>();
    if (!runtime) Fail("[LaunchBootstrap] Failed to load {0}: {1}", RuntimeAddress, result.error);
    // An active template would wake its components before the font and the bindings are there.
    if (runtime.Root()->ActiveSelf() || !runtime.Root()->GetComponent<LaunchRuntime>())
        Fail("[LaunchBootstrap] {0} must be an inactive template with a LaunchRuntime.", RuntimeAddress);

    co_await HandOver(InstantiateInactive(runtime));
    DebugEx::LogErrorFormat("[StartupTiming] step=LaunchRuntime elapsedMs={0:F1} totalMs={1:F1}",
                            LaunchWaits::MsSince(started), LaunchWaits::MsSince(0));
}

// No label may wake before there is a font for it.
Routine LaunchBootstrap::HandOver(Ref<Node> instance) {
    bool transferred = false;
    // Until the handover is complete, a throw or an abandoned wait destroys the instance, so no
    // half-prepared runtime is left.
    const ScopeExit cleanUp([&] {
        if (!transferred) Destroy(instance);
    });
    instance->SetName("DontDestory");
    const Ref<FontMgr> fonts = instance->GetComponentInChildren<FontMgr>(true);
    if (!fonts) Fail("[LaunchBootstrap] LaunchRuntime is missing FontMgr.");

    // Shared with the callback, which may answer after this routine is gone. Empty means no answer
    // yet; false means the font failed.
    const auto fontLoaded = std::make_shared<std::optional<bool>>();
    fonts->LoadDefaultLabelFont(Unowned([fontLoaded](bool loaded) { *fontLoaded = loaded; }));
    co_await Until([&] { return fontLoaded->has_value(); });
    if (!**fontLoaded) Fail("[LaunchBootstrap] The default font failed to load.");

    instance->GetComponent<LaunchRuntime>()->Initialize(uiCamera, background, node);
    transferred = true;
}
