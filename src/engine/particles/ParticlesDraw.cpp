// Where each particle is and how it looks, worked out from its seed and its age when it is drawn.
#include <cmath>

#include "engine/particles/Particles.h"
#include "engine/render/Mesh.h"
#include "engine/render/Painter.h"
#include "engine/scene/Node.h"

// One particle at the emitter's present clock. Its start and velocity come from rolls on its seed,
// so they are the same in each frame, and AddTo puts the tail and then the picture into the mesh.
// It holds references to the emitter, the particle and the space, and must not outlive them.
class Particles::Flight {
public:
    // How art pixels map into the mesh's space, and which way is down among them.
    struct Space {
        Vec2 scale, down;
    };

    Flight(const Particles& emitter, const Particle& particle, const Space& space)
        : style(emitter), particle(particle), space(space), age(static_cast<float>(emitter.clock - particle.birth)),
          progress(age / static_cast<float>(particle.death - particle.birth)) {
        const Vec2 heading = Math::DirectionOf(particle.heading);
        // Taking away a half centres the area on the emitter.
        const Vec2 inArea(Roll(Trait::AreaX) - 0.5f, Roll(Trait::AreaY) - 0.5f);
        start = inArea * style.area + heading * style.radius.At(Roll(Trait::Radius));
        velocity = heading * style.speed.At(Roll(Trait::Speed));
    }

    void AddTo(Mesh& mesh) const {
        const Color color = ColorNow();
        const float width =
            style.startSize.At(Roll(Trait::Size)) * (style.grow.Empty() ? 1 : style.grow.Evaluate(progress));
        if (color.a <= 0 || width <= 0) return;
        if (style.tail > 0) AddTail(mesh, color, width);
        if (const Sprite sprite = Pick(style.art, Trait::Art)) AddPicture(mesh, sprite, color, width);
    }

private:
    float Roll(Trait trait) const { return Chance(particle.seed, trait); }

    template <class T>
    T Pick(const std::vector<T>& choices, Trait trait) const {
        // Roll stays below 1, so the index stays in range: 0.99 of 4 choices gives 3.
        return choices.empty() ? T{} : choices[static_cast<size_t>(Roll(trait) * choices.size())];
    }

    // The exact path under gravity and linear drag.
    Vec2 PlaceAt(float t) const {
        const float drag = style.drag;
        // Drag makes the speed decay exponentially; coast sums that decay over time, and fall sums
        // coast. At t = 1, drag 1 gives about 0.632 and 0.368, against 1 and 0.5 without drag,
        // which has its own branch because drag is a divisor.
        const float coast = drag > 0 ? (1 - std::exp(-drag * t)) / drag : t;
        const float fall = drag > 0 ? (t - coast) / drag : t * t / 2;
        Vec2 place = start + velocity * coast + space.down * (style.gravity * fall);
        if (style.sway != 0) {
            const float chance = Roll(Trait::Sway), phase = chance * 40;
            // Taking away the sine at time zero makes the sway start from nothing, so the particle
            // is born at its start. The roll also varies the pace, from 3 to 5 radians a second.
            place.x += style.sway * (std::sin(phase + t * (3 + 2 * chance)) - std::sin(phase));
        }
        return place;
    }

    Vec2 HeadingAt(float t) const {
        constexpr float kMoment = 0.01f;
        // Measured from two nearby points on the path, so gravity, drag and sway all count. A
        // particle that does not move has no such direction and keeps its birth heading.
        const Vec2 heading = Math::Normalized(PlaceAt(t + kMoment) - PlaceAt(t));
        return heading == Vec2(0) ? Math::DirectionOf(particle.heading) : heading;
    }

    Color ColorNow() const {
        Color color = Pick(style.colors, Trait::Color) * Math::Lerp(Color::White(), style.endColor, progress);
        // The curve may go beyond 0 to 1, so its value is clamped before it scales alpha.
        if (!style.fade.Empty()) color.a *= Math::Clamp01(style.fade.Evaluate(progress));
        return color;
    }

    Vertex VertexAt(Vec2 pixels, Vec2 uv, Color color) const {
        return {.position = (style.worldSpace ? particle.origin : Vec2(0)) + pixels * space.scale,
                .uv = uv,
                .color = color};
    }

    void AddPicture(Mesh& mesh, const Sprite& sprite, Color color, float width) const {
        float degrees = style.startAngle.At(Roll(Trait::Angle)) + style.spin.At(Roll(Trait::Spin)) * age;
        if (style.align) degrees += Math::AngleOf(HeadingAt(age));
        const float turnsOver = style.flutter.At(Roll(Trait::Flutter));
        // A cosine between 1 and -1 squeezes and flips the picture's height, as if it turned over.
        // The roll sets where in the turn each particle begins, so they do not flip in step.
        const float facing = turnsOver == 0 ? 1 : std::cos(2 * Math::kPi * (turnsOver * age + Roll(Trait::Sway)));

        const Vec2 whole = sprite.PixelSize();
        // The longer side is fitted to width: a 64 by 32 picture at width 16 is drawn 16 by 8,
        // before stretch and flutter.
        const Vec2 along = Math::DirectionOf(degrees) * (width / std::max(whole.x, whole.y));
        const Vec2 right = along * style.stretch, up = Vec2(-along.y, along.x) * facing, centre = PlaceAt(age);
        const auto corner = [&](float x, float y) {
            return VertexAt(centre + right * (x - whole.x / 2) + up * (y - whole.y / 2), sprite.UvAt({x, y}), color);
        };
        // Only the part inside the trim is drawn, but corners are measured on the whole picture,
        // so trimming does not shift its centre.
        const Vec2 min(sprite->trim.left, sprite->trim.bottom),
            max = whole - Vec2(sprite->trim.right, sprite->trim.top);
        mesh.UseTexture(sprite->texture);
        mesh.AddQuad(corner(min.x, min.y), corner(min.x, max.y), corner(max.x, max.y), corner(max.x, min.y));
    }

    // A streak of plain colour that narrows and fades along the way the particle came.
    void AddTail(Mesh& mesh, Color color, float width) const {
        constexpr int kSegments = 6;
        constexpr float kHalfWidthShare = 0.12f;
        mesh.UseTexture(nullptr);
        Vertex lastLeft, lastRight;
        for (int i = 0; i <= kSegments; ++i) {
            // The streak never reaches back before birth. At age 0.3 with a tail of 0.6, it covers
            // 0.3 seconds, and its middle point is at t = 0.15.
            const float back = static_cast<float>(i) / kSegments, t = age - std::min(age, style.tail) * back;
            const Vec2 heading = HeadingAt(t), place = PlaceAt(t);
            const Vec2 side = Vec2(-heading.y, heading.x) * (width * kHalfWidthShare * (1 - back));
            const Color faded = color.WithAlpha(color.a * (1 - back));
            const Vertex left = VertexAt(place + side, {}, faded), right = VertexAt(place - side, {}, faded);
            // The first pass has no earlier pair of points to join, so seven points make six
            // quads.
            if (i > 0) mesh.AddQuad(lastLeft, left, right, lastRight);
            lastLeft = left;
            lastRight = right;
        }
    }

    const Particles& style;
    const Particle& particle;
    const Space& space;
    float age, progress;
    Vec2 start, velocity;
};

void Particles::Draw(Painter& painter) {
    if (particles.empty()) return;
    Flight::Space space{Vec2(Unit()), Vec2(0, -1)};
    // World vertices do not pass through the node's transform, so its scale is applied here.
    if (worldSpace)
        space.scale *= Vec2(node->WorldScale());
    else
        space.down = glm::inverse(node->Rotation()) * Vec3(0, -1, 0);

    Mesh& mesh = painter.Scratch();
    for (const Particle& particle : particles) Flight(*this, particle, space).AddTo(mesh);
    painter.Draw(mesh, {.tint = color,
                        .space = worldSpace ? MeshSpace::World : MeshSpace::Local,
                        .blend = additive ? Blend::Additive : Blend::Normal});
}
