/*
 * Turns the eased factor into a property of the node: each tween mixes its two ends and writes the
 * result, and reads the property back when an end is to be taken from the current value. The
 * colour tweens look their target up once and keep it. TweenCombine does no mixing itself: it
 * finds or adds the separate tweens on its node, fills them in and restarts them through one
 * helper.
 */
#include "game/core/motion/TweenProperties.h"

#include "engine/core/Log.h"
#include "engine/render/Graphic.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"

FIELDS(TweenColor, FIELD(from), FIELD(to), FIELD(renderType), FIELD(shaderColorName));
FIELDS(TweenGraphicColor, FIELD(from), FIELD(to));
FIELDS(TweenPosition, FIELD(from), FIELD(to), FIELD(worldSpace));
FIELDS(TweenRectPosition, FIELD(from), FIELD(to), FIELD(worldSpace));
FIELDS(TweenRotation, FIELD(from), FIELD(to), FIELD(worldSpace));
FIELDS(TweenScale, FIELD(from), FIELD(to));
FIELDS(TweenValue, FIELD(from), FIELD(to), FIELD(value));
FIELDS(TweenCombine, FIELD(useScale), FIELD(usePosition), FIELD(useRotat), FIELD(useColor), FIELD(useScaleType),
       FIELD(usePositionType), FIELD(useRotatType), FIELD(useColorType), FIELD(fromScale), FIELD(toScale),
       FIELD(timeOfScaleOnce), FIELD(worldSpace), FIELD(fromPosition), FIELD(toPosition), FIELD(timeOfPositionOnce),
       FIELD(fromAngle), FIELD(toAngle), FIELD(timeOfRotatOnce), FIELD(fromColor), FIELD(toColor),
       FIELD(timeOfColorOnce), FIELD(type), FIELD(shaderColorName), FIELD(animationCurve_Position),
       FIELD(animationCurve_Rotation), FIELD(animationCurve_Scale), FIELD(animationCurve_Color));

namespace {

// A tween without its target says so and switches itself off.
template <class T>
Ref<T> RequireTweenTarget(Component& tween, std::string_view what) {
    const Ref<T> target = tween.node->GetComponent<T>();
    if (!target) {
        Log::Info("{0}物体 {1} == null", tween.node->Name(), what);
        tween.SetEnabled(false);
    }
    // Null is still returned after the switch-off, so callers must test it.
    return target;
}

bool ColorsDiffer(Color a, Color b) {
    const Vec4 gap(a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a);
    // Compares the squared distance, so the limit is a distance of 0.00001. A single channel that
    // is 1/255 apart gives about 0.000015 and counts as different.
    return glm::dot(gap, gap) >= 1e-10f;
}

template <class T>
void RestartBetween(TweenBetween<T>& tween, T from, T to, TweenStyle style, float duration, const Curve& curve) {
    tween.from = from;
    tween.to = to;
    tween.style = style;
    tween.duration = duration;
    tween.curve = curve;
    // The ends and curve must be in place by now, because this samples factor 0 at once. It also
    // clears the turn count and the old rate; delay, times and move type stay as the component had
    // them.
    tween.ResetToBeginning(true);
    tween.Play(true);
}

}

Ref<Drawable> TweenColor::Target() {
    // The flag is set whatever the lookup finds, so a failed one is not repeated, and a later
    // change of `renderType` does not fetch another target.
    if (std::exchange(mCash, true)) return mR;
    switch (renderType) {
    case TweenRenderType::SpriteRenderer: return mR = RequireTweenTarget<SpriteRenderer>(*this, "SpriteRenderer");
    case TweenRenderType::MeshColor: return mR = RequireTweenTarget<MeshRenderer>(*this, "Mesh");
    default: mR = RequireTweenTarget<Drawable>(*this, "Material");
    }
    // A missing property is only logged. The tween keeps running, and OnFactor checks again at
    // each sample.
    if (mR && renderType == TweenRenderType::ShaderColor && !HasShaderColor())
        Log::Info("{0}物体 Material.HasProperty({1}) == false", node->Name(), shaderColorName);
    return mR;
}

bool TweenColor::HasShaderColor() const {
    // Needs a found target, as `mR` is used untested. Either the drawable's own properties or its
    // material may supply the name.
    return mR->Properties().Has(shaderColorName) || (mR->GetMaterial() && mR->GetMaterial()->Has(shaderColorName));
}

Color TweenColor::Read() {
    if (!Target()) return Color::White();
    if (renderType == TweenRenderType::MeshColor) {
        const std::vector<Vertex>& vertices = mR.As<MeshRenderer>()->GetMesh().vertices;
        // The first vertex speaks for the whole mesh, since OnFactor gives them all one colour.
        return vertices.empty() ? Color::White() : vertices.front().color;
    }
    if (renderType != TweenRenderType::ShaderColor) return mR->GetColor();
    // The drawable's own properties come before the material, because that is where OnFactor
    // writes.
    if (mR->Properties().Has(shaderColorName)) return mR->Properties().GetColor(shaderColorName);
    return HasShaderColor() ? mR->GetMaterial()->GetColor(shaderColorName) : Color::White();
}

void TweenColor::OnFactor(float factor) {
    if (!Target()) return;
    const Color color = Math::Lerp(from, to, factor);
    if (renderType == TweenRenderType::MeshColor) {
        for (Vertex& vertex : mR.As<MeshRenderer>()->GetMesh().vertices) vertex.color = color;
    } else if (renderType != TweenRenderType::ShaderColor) {
        mR->SetColor(color);
    } else if (HasShaderColor()) {
        // Written to the drawable's properties, leaving the colour in the material as it was.
        mR->Properties().SetColor(shaderColorName, color);
    }
}

Ref<Graphic> TweenGraphicColor::Target() {
    if (!std::exchange(mCash, true)) graphic = RequireTweenTarget<Graphic>(*this, "Graphic");
    return graphic;
}

void TweenGraphicColor::OnEnable() {
    // Empty until the first read or sample has looked it up, so an enable before that leaves the
    // colour alone. Later ones put it back to `from`.
    if (graphic) graphic->SetColor(from);
}

Color TweenGraphicColor::Read() { return Target() ? graphic->GetColor() : Color::White(); }

void TweenGraphicColor::OnFactor(float factor) {
    if (Target()) graphic->SetColor(Math::Lerp(from, to, factor));
}

Vec3 TweenPosition::Read() { return worldSpace ? node->Position() : node->LocalPosition(); }

void TweenPosition::OnFactor(float factor) {
    // Unclamped, so a curve can overshoot: from 0 to 10, a factor of 1.1 gives 11.
    const Vec3 position = Math::LerpUnclamped(from, to, factor);
    worldSpace ? node->SetPosition(position) : node->SetLocalPosition(position);
}

void TweenRectPosition::SetSpeed(float speed) {
    constexpr float kSlowestSpeed = 0.01f;
    _speed = speed;
    // A way of 300 at speed 100 takes 3 seconds. Too slow a speed, zero and negatives included,
    // gives 0, which avoids the division and ends the tween at once. The ends must be set first,
    // as changing them later does not renew the duration.
    duration = speed < kSlowestSpeed ? 0 : glm::distance(from, to) / speed;
}

Vec2 TweenRectPosition::Read() { return worldSpace ? Vec2(node->Position()) : node->AnchoredPosition(); }

void TweenRectPosition::OnFactor(float factor) {
    const Vec2 position = Math::LerpUnclamped(from, to, factor);
    // Only x and y are tweened; the depth is read back and kept.
    worldSpace ? node->SetPosition(Vec3(position, node->Position().z)) : node->SetAnchoredPosition(position);
}

Vec3 TweenRotation::Read() { return Math::ToEuler(worldSpace ? node->Rotation() : node->LocalRotation()); }

void TweenRotation::OnFactor(float factor) {
    // Mixes the angles, not the quaternions, so 0 to 360 makes a full turn, with 180 halfway.
    const Quat rotation = Math::FromEuler(Math::Lerp(from, to, factor));
    worldSpace ? node->SetRotation(rotation) : node->SetLocalRotation(rotation);
}

Vec3 TweenScale::Read() { return node->LocalScale(); }
void TweenScale::OnFactor(float factor) { node->SetLocalScale(Math::LerpUnclamped(from, to, factor)); }

void TweenValue::OnFactor(float factor) {
    // Stored before the call, so the callback already finds the new value in the field.
    value = Math::LerpUnclamped(from, to, factor);
    deleValue(value);
}

void TweenCombine::OnEnable() {
    // Each part needs its flag and two ends that differ; otherwise its tween is neither added nor
    // restarted.
    if (usePosition && !Math::Approximately(fromPosition, toPosition)) {
        TweenPosition& tween = *node->GetOrAddComponent<TweenPosition>();
        tween.worldSpace = worldSpace;
        // Taken before the restart, whose first sample moves the node. At x 100, offsets of -20
        // and 20 give a tween from 80 to 120.
        const Vec3 origin = node->LocalPosition();
        RestartBetween(tween, origin + fromPosition, origin + toPosition, usePositionType, timeOfPositionOnce,
                       animationCurve_Position);
    }
    if (useScale && !Math::Approximately(fromScale, toScale))
        RestartBetween(*node->GetOrAddComponent<TweenScale>(), fromScale, toScale, useScaleType, timeOfScaleOnce,
                       animationCurve_Scale);
    if (useRotat && !Math::Approximately(fromAngle, toAngle))
        RestartBetween(*node->GetOrAddComponent<TweenRotation>(), fromAngle, toAngle, useRotatType, timeOfRotatOnce,
                       animationCurve_Rotation);
    if (useColor && ColorsDiffer(fromColor, toColor)) {
        TweenColor& tween = *node->GetOrAddComponent<TweenColor>();
        // Type and name must precede the restart: its first sample makes a new tween look up its
        // target by this type and keep it.
        tween.renderType = type;
        tween.shaderColorName = shaderColorName;
        RestartBetween(tween, fromColor, toColor, useColorType, timeOfColorOnce, animationCurve_Color);
    }
}
