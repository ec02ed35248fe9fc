// The nodes that a player's clips move. Movement is laid over each node's own state, so code and tweens may go on
// placing, scaling and colouring a node while clips play on it.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/animation/Clip.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

class Component;
class Node;
class TintGroup;

class Rig {
public:
    // One channel of a clip on one node.
    struct Binding {
        const ClipChannel* channel = nullptr;
        size_t part = 0;
        float lag = 0, pace = 1; // of a staggered target
        int writtenKey = -1;
    };
    // Unset until the clip is first shown.
    using Bindings = std::optional<std::vector<Binding>>;

    struct Moment {
        float time;
        bool loops;
        float weight;
        bool overwrite; // whether the channels that cannot be blended take effect
    };

    explicit Rig(Component& host) : host(host) {}

    // A path from `root`, or else the nearest descendant of that name (or with that path below it).
    static Ref<Node> FindBelow(Ref<Node> root, std::string_view nameOrPath);
    // The nodes that a channel's or an event's target names below `root`; none when it is mistaken.
    static std::vector<Ref<Node>> Targets(Ref<Node> root, std::string_view target);

    // Whether a node's parts are laid out in design units. World sprites keep their own even on a canvas.
    static bool IsInterface(const Node& node);

    // Adds a clip to the next pose.
    void Add(const Clip& clip, Bindings& bindings, const Moment& moment);
    // Writes the pose. Nodes that no clip added to go back to rest.
    void Show();
    void RestoreSetup();

    // Like Node::SetActive, but RestoreSetup undoes it.
    void SetActive(Ref<Node> node, bool active);
    void Emit(std::string_view target);

private:
    // The blendable properties, by ClipProperty.
    using Pose = std::array<float, 10>;
    static constexpr Pose kRest = {0, 0, 0, 0, 1, 1, 1, 1, 1, 1};

    // A value of a node as it would be without clips. Finding anything but what was written means that it was set anew.
    template <class T>
    struct Underlying {
        T rest{};
        std::optional<T> written;

        const T& Given(const T& found) {
            if (found != written) rest = found;
            return rest;
        }
    };

    struct Part {
        Ref<Node> node;
        float unit = 1; // local units to an art pixel
        Pose pose = kRest, shown = kRest;
        Underlying<float> x, y, scaleX, scaleY, angle;
        Underlying<bool> active;
        Underlying<Sprite> sprite;
        Ref<TintGroup> tint;
    };

    std::vector<Binding> Bind(const Clip& clip);
    size_t PartOf(Ref<Node> node);
    void Overwrite(Binding& binding, float time);
    static void ShowTransform(Part& part);
    static void ShowTint(Part& part);

    Component& host;
    std::vector<Part> parts;
};
