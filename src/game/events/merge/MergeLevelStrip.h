// The strip of levels of the boards that climb one (the farm, the door board): an icon a main level, lit up to the
// highest made and dimmed above, and a fill that runs to the middle of the current level's icon. A board's window
// keeps `levelIcons`, `sliderFill`, `sliderContent`, `sliderEff`, `contentRect` and `sliderValue`, and tells its
// `ShownLevel()` and `AtlasName()`; where the strip scrolls to stays the board's own.
#pragma once

#include "engine/render/Image.h"
#include "engine/scene/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ScrollView.h"
#include "game/core/sound/AudioMgr.h"
#include "game/resources/ResU.h"

#include <algorithm>
#include <string>

namespace MergeLevelStrip {

inline const Color kLevelReached(1, 1, 1, 1);
inline const Color kLevelAhead(0.35f, 0.35f, 0.35f, 0.8f);

// The fill reaches the middle of the icon of the level it shows.
inline void SetFill(const Ref<Image>& fill, const Ref<Node>& content, size_t icons, float value) {
    const float width = content->Size().x;
    if (width <= 0 || icons == 0) return;
    const float pitch = width / float(icons);
    fill->SetFillAmount(std::clamp((value - 0.5f) * pitch / width, 0.0f, 1.0f));
}

// The new level's icon shrinks away, comes back lit and sparkles.
inline Routine TurnIn(Ref<Image> icon, std::string atlas, int level, Ref<Node> sparkle) {
    co_await Tween::Scale(icon->node, 0.2f, 0.3f);
    ResU::LoadSpriteFromAtlas(icon, atlas, std::to_string(level));
    icon->SetColor(kLevelReached);
    Tween::Scale(icon->node, 1, 0.3f);
    co_await Seconds(0.1f);
    sparkle->SetActive(false);
    sparkle->SetPosition(icon->node->Position());
    sparkle->SetActive(true);
}

// Every icon lit up to the level shown and dimmed above; with `isNew` the shown level's icon turns in.
template <class Window>
void DrawIcons(Window& window, bool isNew) {
    const int level = window.ShownLevel();
    for (size_t i = 0; i < window.levelIcons.size(); ++i) {
        const Ref<Image> icon = window.levelIcons[i];
        if (isNew && int(i) == level - 1) {
            window.StartRoutine(TurnIn(icon, window.AtlasName(), level, window.sliderEff));
            continue;
        }
        ResU::LoadSpriteFromAtlas(icon, window.AtlasName(), std::to_string(i + 1));
        icon->SetColor(int(i) < level ? kLevelReached : kLevelAhead);
        icon->node->SetLocalScale(Vec3(1));
    }
}

// A new level: the strip stands still while the fill runs there (0.5 s after 0.2 s), then its icon turns in.
template <class Window>
void FillToShownLevel(Window& window) {
    window.contentRect->SetEnabled(false);
    Tween::KillAll(window.sliderFill);
    Window* const self = &window;
    Tween::Float(window.sliderValue, float(window.ShownLevel()), 0.5f,
                 {self,
                  [self](float value) {
                      self->sliderValue = value;
                      SetFill(self->sliderFill, self->sliderContent, self->levelIcons.size(), value);
                  }})
        .SetDelay(0.2f)
        .SetEase(Ease::Linear)
        .SetTarget(window.sliderFill)
        .OnComplete({self, [self] {
                         self->contentRect->SetEnabled(true);
                         self->UpdateSliderIcon(true);
                         AudioMgr::PlaySound("MainScene/Area_Progress_Bar_fill");
                     }});
}

}
