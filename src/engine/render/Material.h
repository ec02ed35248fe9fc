// How a drawable is shaded: an effect, a blend mode and named values. Material is a shared handle; the
// empty one is the ordinary look.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

// Named shader values, on a material or on one drawable (whose values win).
class MaterialProperties {
public:
    struct Entry {
        std::string name;
        Vec4 value{0};
        std::vector<Vec4> array;
        std::shared_ptr<Texture> texture;
    };

    void SetFloat(std::string_view name, float value) { Slot(name).value = Vec4(value, 0, 0, 0); }
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    void SetVector(std::string_view name, Vec4 value) { Slot(name).value = value; }
    void SetColor(std::string_view name, Color c) { SetVector(name, Vec4(c.r, c.g, c.b, c.a)); }
    void SetVectorArray(std::string_view name, const std::vector<Vec4>& values) { Slot(name).array = values; }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> t) { Slot(name).texture = std::move(t); }

    const Entry* Find(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    float GetFloat(std::string_view name, float fallback = 0) const;
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    Vec4 GetVector(std::string_view name) const;
    Color GetColor(std::string_view name) const;

    bool Empty() const { return entries.empty(); }
    void Clear() { entries.clear(); }
    const std::vector<Entry>& Entries() const { return entries; }

private:
    Entry& Slot(std::string_view name);

    std::vector<Entry> entries;
};

// Every effect also obeys these values, none of which costs a draw call:
//   _Light       brightness factor (1)
//   _Grey        0 full colour to 1 grey
//   _FillType    0 off; 1-8 keep one side of the texture coordinate _FillAmount (see ScreenPainter.cpp). With
//                _FillDirect (up 1, down 2, left 3, right 4), the side that leads a move in that
//                direction. With _FillRelative 1, _FillAmount is a fraction of the picture instead.
//   _FillDirX/Y  a soft wipe along that direction, as far as _FillAmount (about -0.3 to 1.2)
//   _Progress    a dial: the fraction left, clockwise from the top
enum class Shading {
    Standard,
    Outline,  // a glow of _Color round the picture's shape
    CutOut,   // _AddColor outside the _Corners (2, 4, 8, 16 clockwise from top left) of a _Width x _Height hole
    Dissolve, // burns away as _DissolveThreshold goes from 0 to 0.5
    Scroll,   // the picture wraps round, shifted by the vector _MainTexOffset
    Blur,     // what lies behind, blurred by _Size
    Ripple,   // what lies behind, bent by a ring: _Position, _Radius, _Speed, _BombTime, _GradTex
};

enum class Blend { Normal, Additive };

struct MaterialData : MaterialProperties {
    Shading shading = Shading::Standard;
    Blend blend = Blend::Normal;
    std::string source; // the text it was made from
};

class Material {
public:
    Material() = default;
    Material(std::nullptr_t) {}
    Material(std::shared_ptr<MaterialData> data) : data(std::move(data)) {}
    explicit Material(Shading shading, Blend blend = Blend::Normal);

    // An asset path, or words and values such as "dissolve additive _DissolveThreshold=0.2". The words:
    // standard, outline, cutout, dissolve, scroll, blur, ripple, additive, grey, dial.
    static Material Parse(std::string_view text);
    // Shared ones: do not change their values.
    static const Material& Grey();
    static const Material& Additive();

    // A material of its own, with the same values.
    Material Copy() const;

    explicit operator bool() const { return data != nullptr; }
    bool operator==(const Material&) const = default;
    // material->SetFloat("_Size", 2). Throws on the empty material.
    MaterialData* operator->() const;
    const std::shared_ptr<MaterialData>& Data() const { return data; }

private:
    std::shared_ptr<MaterialData> data;
};

bool FromText(std::string_view text, Material& value);
std::string ToText(const Material& value);
