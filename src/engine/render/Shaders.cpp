/*
 * Keeps the GLSL text and joins pieces of it into whole shaders. The fragment shader's main takes
 * a texel from Shade(), which each shading supplies in its own way, with alpha already multiplied
 * into the colour; then it applies the distance edge, the recolouring and the mask, where these
 * are switched on. GLSL wants a name declared before its use, so the pieces go in a fixed order:
 * header, inputs, Read, Shade, main.
 */
#include "engine/render/Shaders.h"

#include <fmt/format.h>

#include "engine/render/DrawList.h"

namespace {

// Textures are stored from their top row down, so v is turned over here.
constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec4 positionAndUv;
layout(location = 1) in vec2 maskUvIn;
layout(location = 2) in vec4 colorIn;
layout(location = 3) in vec4 lookIn;
layout(location = 4) in vec4 shapeIn;
uniform vec2 screenSize;
out vec2 uv;
out vec2 maskUv;
out vec4 color;
flat out float slot;
flat out vec3 recolor;
flat out vec2 field;
flat out vec2 masking;

void main() {
    gl_Position = vec4(positionAndUv.xy / screenSize * 2.0 - 1.0, 0.0, 1.0);
    uv = vec2(positionAndUv.z, 1.0 - positionAndUv.w);
    maskUv = vec2(maskUvIn.x, 1.0 - maskUvIn.y);
    color = colorIn;
    slot = lookIn.x * 255.0;
    recolor = vec3(lookIn.y, lookIn.z * 255.0 / 128.0, lookIn.w);
    field = shapeIn.xy;
    masking = vec2(shapeIn.z, round(shapeIn.w * 2.0 - 1.0));
}
)";

// InPicture and PictureUv undo each other, and both turn v over, since uv counts from the top and
// uvBox from the bottom. With a uvBox of (0.25, 0.5, 0.5, 0.25), the uv (0.5, 0.375) is the point
// (0.5, 0.5).
constexpr const char* kFragmentInputs = R"(
precision highp float;
in vec2 uv;
in vec2 maskUv;
in vec4 color;
flat in float slot;
flat in vec3 recolor;
flat in vec2 field;
flat in vec2 masking;
out vec4 pixel;
uniform sampler2D maskTexture;
uniform sampler2D backdrop;
uniform vec2 screenSize;
uniform vec4 uvBox;
uniform vec2 pictureOrigin;

// Picks the sharper of the two nearest mipmaps.
const float kSharpen = -0.5;
// Where this pixel lies in its picture, from (0, 0) at the bottom left to (1, 1).
vec2 InPicture() { return (vec2(uv.x, 1.0 - uv.y) - uvBox.xy) / uvBox.zw; }
vec2 PictureUv(vec2 point) { vec2 p = uvBox.xy + point * uvBox.zw; return vec2(p.x, 1.0 - p.y); }
vec2 OnScreen() { return (gl_FragCoord.xy - pictureOrigin) / screenSize; }
)";

// A field.x of zero leaves the texel alone. With 0.5, no softness and a change of 0.1 per pixel,
// the edge runs from about 0.43 to 0.57; the added 0.001 keeps smoothstep's two limits apart where
// red is constant. The min holds brightened colour within its alpha, as premultiplied colour
// needs. A masking of (0, 1) keeps what the mask covers, (1, -1) what it does not.
constexpr const char* kFragmentMain = R"(
void main() {
    vec4 texel = Shade();
#if DISTANCE
    float blur = 0.7 * fwidth(texel.r) + field.y + 0.001;
    if (field.x > 0.0) texel = vec4(smoothstep(field.x - blur, field.x + blur, texel.r));
#endif
#if RECOLOR
    texel.rgb = mix(min(texel.rgb * recolor.y, texel.aaa), texel.aaa, recolor.z);
    pixel = texel * color;
    pixel.rgb = mix(pixel.rgb, vec3(dot(pixel.rgb, vec3(0.299, 0.587, 0.114))), recolor.x);
#else
    pixel = texel * color;
#endif
#if MASK
    pixel *= masking.x + masking.y * texture(maskTexture, maskUv, kSharpen).a;
#endif
}
)";

constexpr const char* kStandardShade = "vec4 Shade() { return Read(uv); }";

// Twelve reads, 30 degrees apart on two rings, add up the alpha around a point, and four opaque
// ones give the full glow. Reads beyond the picture count as nothing, so that whatever surrounds
// it in the texture does not leak in.
constexpr const char* kOutlineShade = R"(
uniform vec4 _Color;
vec4 ReadPicture(vec2 point) {
    bool inside = all(greaterThanEqual(point, vec2(0.0))) && all(lessThanEqual(point, vec2(1.0)));
    return Read(PictureUv(point)) * float(inside);
}
vec4 Shade() {
    vec2 point = InPicture();
    float near = 0.0;
    for (int i = 0; i < 12; i++) {
        float angle = float(i) * 0.5236;
        near += ReadPicture(point + vec2(cos(angle), sin(angle)) * (i % 2 == 0 ? 0.045 : 0.025)).a;
    }
    // The glow is driven with alphas of about a quarter, which should already show clearly.
    float glow = min(near / 4.0, 1.0) * clamp(_Color.a * 4.0, 0.0, 1.0);
    vec4 texel = ReadPicture(point);
    return texel + vec4(_Color.rgb, 1.0) * glow * (1.0 - texel.a);
}
)";

// Paints only what lies outside the rounded corners. The bits of _Corners are 2 top left, 4 top
// right, 8 bottom right and 16 bottom left. At 200 by 100 an arc's centre is (72, 22) from the
// middle, so the corner (100, 50) lies 39.6 - 28 = 11.6 beyond the arc.
constexpr const char* kCutOutShade = R"(
uniform float _Width, _Height, _Corners;
uniform vec4 _AddColor;
const float kCornerRadius = 28.0;
vec4 Shade() {
    vec2 extent = vec2(_Width, _Height) * 0.5;
    vec2 point = (InPicture() * 2.0 - 1.0) * extent;
    int corner = point.y > 0.0 ? (point.x < 0.0 ? 2 : 4) : (point.x < 0.0 ? 16 : 8);
    float radius = min(kCornerRadius, min(extent.x, extent.y));
    vec2 beyond = abs(point) - extent + radius;
    float outside = clamp((length(beyond) - radius) / fwidth(point.x) + 0.5, 0.0, 1.0);
    bool rounded = (int(_Corners) & corner) != 0 && min(beyond.x, beyond.y) > 0.0;
    return vec4(_AddColor.rgb, 1.0) * _AddColor.a * outside * float(rounded);
}
)";

constexpr const char* kDissolveShade = R"(
uniform float _DissolveThreshold;
float Hash(vec2 cell) { return fract(sin(dot(cell, vec2(127.1, 311.7))) * 43758.5453); }
float Noise(vec2 point) {
    vec2 cell = floor(point), t = smoothstep(0.0, 1.0, fract(point));
    return mix(mix(Hash(cell), Hash(cell + vec2(1.0, 0.0)), t.x),
               mix(Hash(cell + vec2(0.0, 1.0)), Hash(cell + 1.0), t.x), t.y);
}
vec4 Shade() {
    const float kEmber = 0.12;
    float grain = Noise(InPicture() * 6.0) * 0.7 + Noise(InPicture() * 17.0) * 0.3;
    float left = grain + kEmber - _DissolveThreshold * 2.0 * (1.0 + kEmber);
    vec4 texel = Read(uv);
    texel.rgb = mix(vec3(1.0, 0.9, 0.5) * texel.a, texel.rgb, smoothstep(0.0, kEmber, left));
    return texel * smoothstep(0.0, 0.02, left);
}
)";

// Reads level 0 outright: fract jumps where the picture wraps, and a mipmap chosen from that jump
// would show as a seam. The picture must be in slot 0.
constexpr const char* kScrollShade = R"(
uniform vec2 _MainTexOffset;
vec4 Shade() { return textureLod(texture0, PictureUv(fract(InPicture() + _MainTexOffset)), 0.0); }
)";

// Averages 12 points of the backdrop along a spiral; the square root spreads them evenly over the
// disc's area, and the aspect factor keeps the disc round on the screen.
constexpr const char* kBlurShade = R"(
uniform float _Size;
vec4 Shade() {
    vec2 reach = _Size * 0.006 * vec2(1.0, screenSize.x / screenSize.y);
    vec3 sum = vec3(0.0);
    for (int i = 0; i < 12; i++) {
        float angle = float(i) * 2.39996;
        sum += texture(backdrop, OnScreen() + vec2(cos(angle), sin(angle)) * sqrt((float(i) + 0.5) / 12.0) * reach).rgb;
    }
    return vec4(sum / 12.0, 1.0);
}
)";

// Distances are in screen heights. A ring is as thick as its radius, and _GradTex is its profile.
constexpr const char* kRippleShade = R"(
uniform sampler2D _GradTex;
uniform float _Speed, _Radius, _BombTime, _WaveCount;
uniform vec4 _Position, _Params, _WavesArr[15];
vec2 Bend(vec2 fromCenter, float age) {
    float life = clamp(age / RIPPLE_END, 0.0, 1.0);
    float reach = length(fromCenter) + 0.0001;
    float profile = textureLod(_GradTex, vec2((life * RIPPLE_REACH - reach / _Radius) * 0.4, 0.5), 0.0).r - 0.5;
    return fromCenter / reach * profile * _Radius * 0.2 * (1.0 - life);
}
vec4 Shade() {
    vec2 aspect = vec2(screenSize.x / screenSize.y, 1.0);
    vec2 point = OnScreen() * aspect;
    vec2 bend = _WaveCount > 0.0 ? vec2(0.0) : Bend(point - _Position.xy * aspect, _BombTime * _Speed);
    for (int i = 0; i < int(_WaveCount); i++) bend += Bend(point - _WavesArr[i].xy, _WavesArr[i].z * _Params.z);
    return vec4(textureLod(backdrop, OnScreen() + bend / aspect, 0.0).rgb, 1.0);
}
)";

const char* ShadeSource(Shading shading) {
    switch (shading) {
    case Shading::Outline: return kOutlineShade;
    case Shading::CutOut: return kCutOutShade;
    case Shading::Dissolve: return kDissolveShade;
    case Shading::Scroll: return kScrollShade;
    case Shading::Blur: return kBlurShade;
    case Shading::Ripple: return kRippleShade;
    default: return kStandardShade;
    }
}

// Samplers cannot be indexed by a variable, so the slot picks a branch. It is the same for a whole triangle.
std::string ReadSource(int slots) {
    // Three slots give the tests slot < 0.5 and slot < 1.5, and the last texture takes the rest,
    // so that every path returns. There must be at least one slot.
    std::string source;
    for (int i = 0; i < slots; i++) source += fmt::format("uniform sampler2D texture{};\n", i);
    source += "vec4 Read(vec2 at) {\n";
    for (int i = 0; i + 1 < slots; i++)
        source += fmt::format("    if (slot < {0}.5) return texture(texture{0}, at, kSharpen);\n", i);
    return source + fmt::format("    return texture(texture{}, at, kSharpen);\n}}\n", slots - 1);
}

}

std::string Shaders::VertexSource() { return kVertexShader; }

std::string Shaders::FragmentSource(Shading shading, int slots, unsigned features) {
    // #version has to be the first line. A feature's define holds the value of its bit, not 1,
    // which is enough for #if. The ripple numbers are printed with decimals, 2 as 2.00, because
    // GLSL ES does not turn an int into a float by itself.
    const std::string header = fmt::format("#version 300 es\n#define DISTANCE {}\n#define RECOLOR {}\n#define MASK {}\n"
                                           "#define RIPPLE_END {:.2f}\n#define RIPPLE_REACH {:.2f}\n",
                                           features & kFeatureDistance, features & kFeatureRecolor,
                                           features & kFeatureMask, kRippleEnd, kRippleReach);
    return header + kFragmentInputs + ReadSource(slots) + ShadeSource(shading) + kFragmentMain;
}
