// Blends its node between two placements, for short and for tall screens, by the screen's design height.
#pragma once

#include "engine/scene/Component.h"

ENUM(AutoFitRectMode, Lerp, Switch);
ENUM(AutoFitRectFields, None = 0, Position = 1, Size = 2, Scale = 4, Rotation = 8, AnchorMin = 16, AnchorMax = 32,
     Pivot = 64);
ENUM_FLAGS(AutoFitRectFields);

class AutoFitRect : public Component {
public:
    struct RectValues {
        Vec2 position{0}; // anchored
        Vec2 size{0};     // the size delta
        Vec3 scale{1};
        Vec3 rotation{0};
        Vec2 anchorMin{0};
        Vec2 anchorMax{0};
        Vec2 pivot{0};

        RECORD(RectValues);
    };

    void Refresh();

    AutoFitRectMode _mode = AutoFitRectMode::Lerp;
    Vec2 _heightRange{1920, 2400}; // for Lerp
    float _threshold = 1920;       // for Switch
    AutoFitRectFields _fields = AutoFitRectFields::Position;
    RectValues _low;
    RectValues _high;

protected:
    void OnEnable() override { Refresh(); }
    void OnStart() override { Refresh(); }
    void OnUpdate() override;

private:
    float BlendAt(float height) const;

    int _lastHeight = -1;

    COMPONENT(AutoFitRect, Component);
};
