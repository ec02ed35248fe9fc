// The baked form of a template (asset kind "template"): flat lists, with everything resolved to an index.
#pragma once

#include "engine/scene/Node.h"

#include <array>

// A value somewhere inside a component.
struct FieldSlot {
    const ValueType* type = nullptr;
    void* address = nullptr;

    // One step in: a record's field, a list's index or a map's key. Items are made as needed. Throws when there is
    // none.
    FieldSlot Enter(const std::string& step) const;
    // Looks through an optional or a shared pointer, filling it if need be.
    FieldSlot Unwrapped() const;
    // The first step names a field of the component.
    static FieldSlot Find(Component& component, const std::vector<std::string>& steps);
};

struct TemplatePlan {
    using Pair = std::array<float, 2>;

    struct Placement {
        Pair anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
        Pair position{}, size{}, scale{1, 1};
        float z = 0, angle = 0;
        int parent = -1, layer = 0, active = 1;
        // An axis that the author left open takes its length from the node's picture.
        std::array<int, 2> sizeIsOpen{};
    };

    struct PlannedNode {
        std::string name, tag;
        Placement place;
    };

    struct PlannedComponent {
        int node = 0;
        std::string className;
    };

    struct Assignment {
        enum class Kind { Text, Clear, Node, Component };

        int component = 0;
        std::vector<std::string> steps;
        Kind kind = Kind::Text;
        std::string text;
        int target = 0; // the node or component that a reference points at
    };

    std::vector<PlannedNode> nodes; // parents come first
    std::vector<PlannedComponent> components;
    std::vector<Assignment> assignments;

    std::string Encode() const;
    static TemplatePlan Decode(std::string_view bytes);
    // Throws when the plan does not fit the classes of this build.
    void Build(Ref<Node> root) const;
};
