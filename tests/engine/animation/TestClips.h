// Gives an Animator or a Skeleton clips written as in a template.
#pragma once

#include <gtest/gtest.h>

#include "bake/Clips.h"
#include "engine/scene/Node.h"

// Clips and motions stand side by side at the top level of the text. What the baker throws passes
// through to the caller.
inline std::string BakeTestClips(const char* xml) {
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(xml));
    ClipBaker baker;
    // Motions go in first, since a clip may refer to one by its like attribute.
    baker.AddMotions(document);
    std::string text;
    for (pugi::xml_node clip : document.children("Clip")) text += baker.Bake(clip);
    return text;
}

template <class T>
Ref<T> WithField(Ref<T> component, std::string_view name, std::string_view text) {
    // The field is found by name through reflection; an unknown name or unreadable text fails the
    // test, yet the component is still returned.
    const auto [type, object] = component->Reflect();
    const BoundField field = type.FindField(object, name);
    EXPECT_TRUE(field && field.Type().Parse(field.Address(), text)) << name;
    return component;
}

template <class Player>
Ref<Player> AddPlayer(Ref<Node> node, const char* clipsXml) {
    return WithField(node->AddComponent<Player>(), "clips", BakeTestClips(clipsXml));
}
