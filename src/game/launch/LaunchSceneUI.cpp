/*
 * Takes the launch screen from hidden texts to its own destruction. The texts stay invisible until
 * language, font and outline materials have arrived, and then appear together. Progress is kept as
 * a whole percentage that the label shows at once and the bar follows frame by frame. Canvases
 * switched off beneath the picture are remembered in one list, which both the closing message and
 * the destruction of this component put back on.
 */
#include "game/launch/LaunchSceneUI.h"

#include "engine/render/Canvas.h"
#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "engine/ui/Layout.h"
#include "game/config/language/FontMgr.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/NumberU.h"
#include "game/core/ObserverMgr.h"
#include "game/launch/LaunchRefusal.h"
#include "game/launch/LaunchWaits.h"
#include "game/ui/text/TextLabelEx.h"

FIELDS(LaunchSceneUI, REQUIRED(loadingTxt), REQUIRED(dotTxt), REQUIRED(value), REQUIRED(progress),
       REQUIRED(contentGroup));

void LaunchSceneUI::BindBackground(Ref<Image> background, Ref<Node> root) {
    bgImage = background;
    backgroundRoot = root;
}

void LaunchSceneUI::PrepareForStartup() {
    contentGroup->SetAlpha(0);
    for (const Ref<TextLabelEx>& label : ContentTexts()) label->SetEnabled(false);
}

void LaunchSceneUI::OnEnable() {
    ObserverMgr::addObserver("LaunchScene_Close", {this, &LaunchSceneUI::OnCloseLoginView});
}

void LaunchSceneUI::OnDisable() {
    ObserverMgr::RemoveObserver("LaunchScene_Close", {this, &LaunchSceneUI::OnCloseLoginView});
}

// The value moves in jumps; the bar glides after it.
void LaunchSceneUI::OnUpdate() {
    // In full bars: an empty bar needs at least 0.4 seconds to fill. The limit holds only upwards,
    // so a lower value pulls the bar back at once.
    constexpr float kBarsPerSecond = 2.5f;
    const float reachable = progress->FillAmount() + kBarsPerSecond * Time::UnscaledDelta();
    progress->SetFillAmount(std::min(currentProgress / 100.f, reachable));
}

// The covered canvases belong to other nodes and would stay dark if this screen went without the
// closing message. After a normal close the list is already empty.
void LaunchSceneUI::OnDestroy() { Uncover(); }

void LaunchSceneUI::OnCloseLoginView() {
    Uncover();
    if (bgImage) bgImage->SetSprite({});
    Destroy(backgroundRoot);
    Destroy(node);
}

Routine LaunchSceneUI::ShowLocalizedContent() {
    co_await Until(&LanguageMgr::LanguageReady);
    co_await LoadStyles();
    loadingTxt->SetTextLocalizeStr(LanguageMgr::GetTextAppendString("2003008", "..."));
    dotTxt->SetTextStr(NumberU::FormatCounts("{0}%", currentProgress));
    for (const Ref<TextLabelEx>& label : ContentTexts()) {
        label->RefreshStyle(false);
        label->SetEnabled(true);
    }
    // The layout is rebuilt while the group is still transparent, so the player does not see the
    // texts shift into place.
    co_await NextFrame();
    Layout::Rebuild(*node);
    contentGroup->SetAlpha(1);
}

Routine LaunchSceneUI::LoadStyles() {
    const Ref<FontMgr> fonts = FontMgr::Instance();
    // Counts outstanding answers, the 1 being the font. It is shared with the callbacks so that
    // one arriving after this routine has ended still has a counter to write to.
    const auto pending = std::make_shared<int>(1);
    const auto onLoaded = Unowned([pending] { --*pending; });
    fonts->GetFontAsset(LanguageMgr::GetLanguage(), onLoaded, false);
    co_await Until([&] { return *pending <= 0; });
    for (const Ref<TextLabelEx>& label : ContentTexts()) {
        if (label->ColorType() == LabelColorType::None) continue;
        // Raised before the request, so the count stays right even if the answer comes
        // immediately.
        ++*pending;
        label->FontUpdate() ? fonts->GetOutlineMaterial(label->ColorType(), onLoaded)
                            : fonts->GetDefaultOutlineMaterial(label->ColorType(), onLoaded);
    }
    co_await Until([&] { return *pending <= 0; });
}

void LaunchSceneUI::SetProcess(int process) {
    currentProgress = std::clamp(process, 0, 100);
    dotTxt->TextComponent()->SetText(NumberU::FormatCounts("{0}%", currentProgress));
    // A repeated value refreshes the label but adds no line to the timing log.
    if (currentProgress == lastLoggedProgress) return;
    DebugEx::LogErrorFormat("[StartupTiming] progress={0}->{1}% elapsedMs={2:F1} totalMs={3:F1}",
                            lastLoggedProgress < 0 ? "AppStart" : Format("{0}%", lastLoggedProgress), currentProgress,
                            LaunchWaits::MsSince(lastProgressTime), LaunchWaits::MsSince(0));
    lastLoggedProgress = currentProgress;
    lastProgressTime = Time::RealNow();
}

void LaunchSceneUI::ShowFailure(std::string_view reason) {
    // Stops ShowLocalizedContent too, which could otherwise still replace the failure text. That
    // routine may not have raised the alpha yet, so it is raised here.
    StopAllRoutines();
    loadingTxt->SetTextLocalizeStr(LaunchRefusal::CouldNotStart());
    value->SetTextId({});
    value->SetTextStr(reason);
    contentGroup->SetAlpha(1);
}

// A switched-off canvas draws nothing and takes no touch, while everything on it goes on running. The layers beneath
// are the outermost canvases sorted under the picture's own.
void LaunchSceneUI::CoverWhatLiesBeneath() {
    const Ref<Canvas> picture = bgImage ? Canvas::RootOf(*bgImage->node) : nullptr;
    // A picture that is not on screen hides nothing, and a list already filled means the covering
    // has been done.
    if (!picture || !bgImage->node->ActiveInHierarchy() || !covered.empty()) return;
    for (const Ref<Canvas>& canvas : Scenes::World()->GetComponentsInChildren<Canvas>()) {
        // Canvases that were already off are passed over, so Uncover does not switch on something
        // that was off for its own reasons.
        if (canvas == picture || Canvas::RootOf(*canvas->node) != canvas || !canvas->Enabled()) continue;
        if (canvas->SortingOrder() >= picture->SortingOrder()) continue;
        canvas->SetEnabled(false);
        covered.push_back(canvas);
    }
}

void LaunchSceneUI::Uncover() {
    // The list is emptied first, so a second call does nothing; canvases destroyed in the meantime
    // are skipped.
    for (const Ref<Canvas>& canvas : std::exchange(covered, {}))
        if (canvas) canvas->SetEnabled(true);
}
