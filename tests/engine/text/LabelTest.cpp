/*
 * Checks a label component through its node: its measurements, when its mesh is rebuilt, and what
 * a clone carries over. CreateLabel gives a node a label, a size and a text; the tests then change
 * the label or the node and read the result. Queries made straight after a change must already
 * reflect it, since only the rebuild test steps frames.
 */
#include "engine/text/Label.h"
#include "engine/core/Frame.h"

#include <gtest/gtest.h>

namespace {

Ref<Label> CreateLabel(std::string_view text, Vec2 size) {
    const Ref<Label> label = Node::Create("Label")->AddComponent<Label>();
    label->node->SetSize(size);
    label->SetText(text);
    return label;
}

}

TEST(Label, QueriesFollowEveryChangeWithoutAFrame) {
    const Ref<Label> label = CreateLabel("Welcome to the garden", {2000, 200});
    label->SetWrap(true);
    label->SetMargin({10, 0, 10, 0});
    // The preferred width counts the margin: a node exactly that wide keeps the text on one line,
    // and one unit less wraps it.
    label->node->SetWidth(label->PreferredWidth());
    EXPECT_EQ(label->LineCount(), 1);

    const float oneLine = label->PreferredHeight();
    label->node->SetWidth(label->PreferredWidth() - 1);
    EXPECT_EQ(label->LineCount(), 2);
    EXPECT_GT(label->PreferredHeight(), oneLine * 1.5f);

    label->SetAutoSize(true);
    label->SetFontSize(400);
    EXPECT_LT(label->FontSize(), 100);
    EXPECT_FALSE(label->Overflows());
    label->SetText("");
    EXPECT_EQ(label->LineCount(), 0);
}

TEST(Label, AStillLabelIsNotRebuilt) {
    struct RebuildCounter : MeshEffect {
        void ModifyMesh(Mesh&) override { ++count; }
        int count = 0;
    };
    const Ref<Label> label = CreateLabel("2,450", {300, 100});
    const Ref<RebuildCounter> rebuilds = label->node->AddComponent<RebuildCounter>();
    // The first pass builds the mesh and the third sees a new text; the repeated texts and the
    // moves of the node add no rebuild, hence 2.
    for (const char* text : {"2,450", "2,450", "2,451", "2,451"}) {
        label->SetText(text);
        label->node->SetLocalX(label->node->LocalPosition().x + 10);
        Frame::Step();
        label->GetMesh();
    }
    EXPECT_EQ(rebuilds->count, 2);
}

TEST(Label, ACloneLooksTheSame) {
    const Ref<Label> label = CreateLabel("Level <b>27</b>", {300, 100});
    label->SetStyle(LabelStyle::Parse("Outline20_Brown lip=0"));
    label->SetGradient(TextGradient::Vertical(Color::White(), Color::Black()));
    const Mesh& copy = Instantiate(label)->GetMesh();
    ASSERT_EQ(copy.vertices.size(), label->GetMesh().vertices.size());
    EXPECT_EQ(copy.vertices.back().position, label->GetMesh().vertices.back().position);
    EXPECT_EQ(copy.vertices.back().color, label->GetMesh().vertices.back().color);
}
