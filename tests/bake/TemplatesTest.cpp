/*
 * Bakes small pieces of XML markup into templates, instantiates them and checks the nodes,
 * components and fields that come out, or the errors of the bake. The components declared first
 * give the markup fields and a handler to bind. BakeMarkup puts a test's markup beside a shared
 * picture and a shared Key tag and runs the bake; Make goes on to mount the output and instantiate
 * one template. Content has to be baked and mounted before Template::Load can find it.
 */
#include "bake/TestBake.h"
#include "engine/core/Frame.h"
#include "engine/core/OrderedMap.h"
#include "engine/particles/Particles.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Mesh.h"
#include "engine/render/Painter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Template.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

// One element of TestShelf::slots. Markup can fill it from two sides: a <slots> element sets
// count, and an id such as slots.icon binds the picture.
struct ShelfSlot {
    Ref<Image> icon;
    int count = 0;
    RECORD(ShelfSlot);
};
FIELDS(ShelfSlot, FIELD(icon), FIELD(count));

// Has a field of many kinds that markup can set: single references, lists, records, a map and a
// template. FIELDS registers them by name, and HANDLER does the same for the method a button may
// call.
class TestShelf : public Component {
public:
    void OnPick(int index) { picked = index; }

    Ref<Node> target;
    Ref<Image> picture;
    std::vector<Ref<Button>> buttons;
    std::vector<ShelfSlot> slots;
    // Starts with more entries than the test writes, so it shows that markup replaces the list and
    // doesn't just overwrite its front.
    std::vector<int> prices{7, 7, 7, 7, 7};
    OrderedMap<std::string, Color> tints;
    Template row;
    // Left out of FIELDS: it is the record of the last click, for the tests to read.
    int picked = 0;
    COMPONENT(TestShelf, Component);
};
FIELDS(TestShelf, FIELD(target), FIELD(picture), FIELD(buttons), FIELD(slots), FIELD(prices), FIELD(tints), FIELD(row),
       HANDLER(OnPick));

// Inherits the shelf's fields and adds one that markup must bind: a template that leaves corner
// unset fails to bake.
class TestCornerShelf : public TestShelf {
    Ref<Node> corner;
    COMPONENT(TestCornerShelf, TestShelf);
};
FIELDS(TestCornerShelf, REQUIRED(corner));

// A second component with a field of the shelf's name.
class TestDrawer : public Component {
public:
    Ref<Node> target;
    COMPONENT(TestDrawer, Component);
};
FIELDS(TestDrawer, FIELD(target));

namespace {

struct Templates : testing::Test, TestBake {
    std::vector<std::string> BakeMarkup(const std::string& markup) const {
        Write("test.art", "colour green #0f0 #080 #040\nwide 200x100 = rect(green)");
        // Key is a button whose click calls OnPick with its n, 1 unless given. What is written
        // inside a <Key> lands in the Slot, below Face.
        Write("tags.xml", "<Def tag='Key' n='1'><Node is='Button Image' onClick='OnPick($n)' target='Face' size='50'>"
                          "<Node name='Face' is='Image'><Slot/></Node></Node></Def>");
        Write("test.xml", markup);
        std::vector<Bake::Step> steps = Bake::RegisteredSteps();
        // Keeps just the two steps the markup needs. The templates refer to the picture "wide", so
        // art has to be among them.
        std::erase_if(steps, [](const Bake::Step& step) { return step.name != "art" && step.name != "templates"; });
        return Bake::Run(options, steps).errors;
    }

    Ref<Node> Make(const std::string& markup, const std::string& path = "T") const {
        // EXPECT and not ASSERT, as a fatal assertion can't be used in a function that returns a
        // value.
        EXPECT_THAT(BakeMarkup(markup), testing::IsEmpty());
        Assets::Mount(options.out);
        return Instantiate(Template::Load("Assets/Res/" + path));
    }
};

TEST_F(Templates, IdsBindTheAuthorsClassBeforeATagsOwn) {
    // i counts from 1, so the keys get n = 10, 20 and 30 and enter buttons in that order. The id
    // "target" is bound to the shelf's field, although the Button it sits in has a target too. A
    // node without a name takes its id as its name, hence the paths "Face/target" and
    // "picture/Inner".
    const Ref<Node> root = Make(R"(
        <Node path="T" is="TestShelf">
          <Key each="3" n="${i*10}" id="buttons"><Node if="$i=2" id="target"/></Key>
          <Node id="picture"><Node name="Inner" is="Image"/></Node>
        </Node>)");
    const Ref<TestShelf> shelf = root->GetComponent<TestShelf>();
    ASSERT_EQ(shelf->buttons.size(), 3u);
    EXPECT_EQ(shelf->target, root->Child(1)->Find("Face/target"));
    // The field wants an Image and the node with the id has none, so the Image on the node below
    // it is bound.
    EXPECT_EQ(shelf->picture->node, root->Find("picture/Inner"));
    shelf->buttons[2]->Click();
    EXPECT_EQ(shelf->picked, 30);
}

// An id handed down through tags binds the class of whoever wrote it, though a tag inside has a field of that name.
TEST_F(Templates, AnIdPassedThroughTagsBindsItsAuthorsClass) {
    // The bake reads this file along with the ones BakeMarkup writes, so it needs a name of its
    // own to survive.
    Write("ribbon.xml",
          "<Def tag='Band' pictureId=''><Node is='TestShelf'><Node name='Face' id='$pictureId' is='Image'/>"
          "</Node></Def><Def tag='Banner' face=''><Band pictureId='$face'/></Def>");
    const Ref<Node> root = Make("<Node path='T' is='TestShelf'><Banner face='picture'/></Node>");
    // Banner stands for Band's node, so Child(0) is the inner shelf and its Child(0) is Face. The
    // outer shelf gets Face's Image, and the inner shelf's picture stays empty.
    EXPECT_EQ(root->GetComponent<TestShelf>()->picture->node, root->Child(0)->Child(0));
    EXPECT_FALSE(root->Child(0)->GetComponent<TestShelf>()->picture);
}

TEST_F(Templates, FieldsOfEveryKindAreSet) {
    // "5 1[0..1]" expands to 5, 10, 11. green.top is the first of the three tones in test.art,
    // #0f0. The two alternatives of count make two slots, and the nodes A and B fill their icons
    // in the same order.
    const Ref<TestShelf> shelf = Make(R"(
        <Node path="Rows/One"/>
        <Node path="T" is="TestShelf" prices="5 1[0..1]" tints="a=green.top b=#ff0000" row="Rows/One">
          <slots count="{4,6}"/>
          <Node name="{A,B}" id="slots.icon" is="Image" sprite="{wide,wide grey}"/>
        </Node>)")
                                     ->GetComponent<TestShelf>();
    EXPECT_THAT(shelf->prices, testing::ElementsAre(5, 10, 11));
    EXPECT_EQ(shelf->tints.at("a"), Color(0, 1, 0, 1));
    EXPECT_EQ(shelf->row.Name(), "One");
    ASSERT_EQ(shelf->slots.size(), 2u);
    EXPECT_EQ(shelf->slots[1].count, 6);
    EXPECT_EQ(shelf->slots[1].icon->node->Name(), "B");
    // The grey operation recolours the picture but must leave its design size at 200 by 100.
    EXPECT_EQ(shelf->slots[1].icon->GetSprite().DesignSize(), Vec2(200, 100));
}

// Two components that share a field's name are each set by their own class's name.
TEST_F(Templates, AFieldSharedByTwoComponentsIsSetForEach) {
    const Ref<Node> made = Make(R"(
        <Node path="T" is="TestShelf TestDrawer" TestShelf.target="A" TestDrawer.target="A">
          <Node name="A"/>
        </Node>)");
    // Makes sure the shelf's reference is set first, as two empty ones would also compare equal
    // below.
    ASSERT_TRUE(made->GetComponent<TestShelf>()->target);
    EXPECT_EQ(made->GetComponent<TestDrawer>()->target, made->GetComponent<TestShelf>()->target);
}

TEST_F(Templates, NodesArePlacedAndSized) {
    // The root is centred on the origin, so it spans -500..500 by -400..400. Corner: x =
    // 500-10-100 = 390, y = 400-20-60 = 320. Band: 1000-100-300 leaves a width of 600. Picture is
    // given a width alone and takes its height, 25, from the picture's 2:1 shape. Stack is
    // 30+10+30 = 70 high, as the child with its own x is left out of the column.
    const Ref<Node> root = Make(R"(
        <Node path="T" size="1000 800">
          <Node name="Corner" size="100 60" right="10" top="20"/>
          <Node name="Band" left="100" right="300" h="40" y="5"/>
          <Node name="Picture" is="Image" sprite="wide" w="50"/>
          <Node name="Stack" is="ColumnLayout" spacing="10" bottom="0"><Node each="2" size="30"/><Node size="500" x="7"/></Node>
          <Node name="Piece" is="SpriteRenderer" sprite="wide" w="100" pos="58 0"/>
        </Node>)");
    // The size of Stack comes from its children, so its layout has to run before the rectangles
    // are read.
    Layout::Rebuild(*root->Find("Stack"));
    const std::pair<const char*, Rect> expected[] = {{"Corner", {390, 320, 100, 60}},
                                                     {"Band", {-400, -15, 600, 40}},
                                                     {"Picture", {-25, -12.5f, 50, 25}},
                                                     {"Stack", {-15, -400, 30, 70}}};
    for (const auto& [name, rect] : expected) EXPECT_EQ(ToText(root->Find(name)->WorldRect()), ToText(rect)) << name;
    // Sprites on the board use 100 design pixels to a unit: 58 becomes 0.58, and a width of 100
    // gives a height of 50 pixels, or 0.5.
    EXPECT_FLOAT_EQ(root->Find("Piece")->LocalPosition().x, 0.58f);
    EXPECT_FLOAT_EQ(root->Find("Piece")->GetComponent<SpriteRenderer>()->Size().y, 0.5f);
}

// A piece made for the board and shown in a panel draws its sparks in the board's units, as it does its pictures; an
// effect made for a panel keeps the panel's.
TEST_F(Templates, AnEmitterKeepsTheUnitsOfTheSpaceItWasMadeFor) {
    // Lends the emitter a mesh to build in and ignores the draw call, so the geometry can be
    // measured afterwards.
    struct Catcher final : Painter {
        void Draw(const Mesh&, const PaintOptions&) override {}
        Mesh& Scratch() override { return mesh; }
        Mesh mesh;
    };
    Make(R"(
        <Node path="T"><Node name="Spark" is="Particles" count="1" startSize="20" life="9"/></Node>
        <Node path="Piece" world="true"><Node name="Spark" is="Particles" count="1" startSize="20" life="9"/></Node>)");
    // Both effects are placed under the same canvas, so a difference in size can come only from
    // how their templates were made.
    const Ref<Node> panel = Node::Create("Panel");
    panel->AddComponent<Canvas>();
    // A startSize of 20 stays 20 in the panel's units and becomes 20/100 = 0.2 in the board's.
    for (const auto& [path, width] : {std::pair{"Assets/Res/T", 20.0f}, {"Assets/Res/Piece", 0.2f}}) {
        const Ref<Particles> spark = Instantiate(Template::Load(path), panel)->Find("Spark")->GetComponent<Particles>();
        spark->SetArt(Sprite::Of(Texture::Create(Bitmap(8, 8))));
        // One step lets the emitter send out its single spark, and a life of 9 keeps it alive to
        // be drawn.
        Frame::Step();
        Catcher catcher;
        spark->Draw(catcher);
        EXPECT_NEAR(catcher.mesh.Bounds().width, width, 1e-4) << path;
    }
}

TEST_F(Templates, AThemeExtendsATemplateAndReplacesItsClass) {
    // def turns the first template into a tag. The In block makes two templates from it in step,
    // Shelf with side 10 and Shelf_Easter with side 20. The inner element has no path, so it is
    // filed under its class's name.
    const Ref<Node> root = Make(R"(
        <Node path="Plain" def="PlainShelf" is="TestShelf"><Key/></Node>
        <In path="Shelf{,_Easter}" side="{10,20}">
          <PlainShelf is="TestCornerShelf"><Edit node="Key/Face" id="corner" size="$side"/></PlainShelf>
        </In>)",
                                "Shelf_Easter/TestCornerShelf");
    // The lookup by TestShelf finds the derived class too, so a count of one means the base
    // component was replaced and not joined by a second.
    EXPECT_EQ(root->GetComponents<TestShelf>().size(), 1u);
    EXPECT_TRUE(root->GetComponent<TestCornerShelf>());
    EXPECT_EQ(root->Find("Key/Face")->Size(), Vec2(20));
    // The key's own image takes the pointer, while the picture on its face lets it through to the
    // button.
    EXPECT_TRUE(root->Find("Key")->GetComponent<Image>()->RaycastTarget());
    EXPECT_FALSE(root->Find("Key/Face")->GetComponent<Image>()->RaycastTarget());
}

TEST_F(Templates, ATagPassesOnWhatItDoesNotUse) {
    // BigKey doesn't use n itself, so the caller's 5 goes on to Key and wins over the 4 in the
    // definition. The child Mark likewise ends up in Key's slot, and the node is named after the
    // outer tag.
    const Ref<Node> root = Make(R"(
        <Def tag="BigKey"><Key n="4" size="90"/></Def>
        <Node path="T" is="TestShelf"><BigKey n="5"><Node name="Mark"/></BigKey></Node>)");
    EXPECT_TRUE(root->Find("BigKey/Face/Mark"));
    root->GetComponentInChildren<Button>()->Click();
    EXPECT_EQ(root->GetComponent<TestShelf>()->picked, 5);
}

TEST_F(Templates, ThePrototypeGoesWithItsLastUserAndClonesStay) {
    const Ref<Node> clone = Make(R"(<Node path="T"/>)");
    // A Ref doesn't keep its node alive, so holding this one doesn't hinder the release. The
    // Template it came from is a temporary, gone by the end of the line.
    const Ref<Node> prototype = Template::Load("Assets/Res/T").Root();
    Assets::Release("Assets/Res/T");
    // The prototype is checked after a frame has passed, since a release need not destroy it at
    // once.
    Frame::StepFrames(1);
    EXPECT_FALSE(prototype);
    EXPECT_TRUE(clone);
}

TEST_F(Templates, OneBakeFindsEveryMistake) {
    // Two mistakes in the first template, an unknown attribute and an id with no class to bind,
    // and one in the second: the bake must go on past each of them.
    EXPECT_THAT(BakeMarkup("<Node path='T' a='1'><Node id='b'/></Node><Node path='U' c='1'/>"), testing::SizeIs(3));
}

TEST_F(Templates, MistakesNameTheirLine) {
    const std::pair<const char*, const char*> cases[] = {
        {R"(<Kei/>)", "did you mean Key"},
        {R"(<Key><Clip name="a" target="Fase" x="1"/></Key>)", "finds no node 'Fase'"},
        {R"(<Key><Clip name="a" target="Face" art="wide, narrow"/></Key>)", "Art/narrow"},
        {R"(<Key sise="3"/>)", "<Key> has no attribute 'sise'"},
        {R"(<Key onClick="OnPik"/>)", "HANDLER(OnPik)"},
        {R"(<Key interactable="perhaps"/>)", "'perhaps' is not a value"},
        {R"(<Key sprite="narrow"/>)", "Art/narrow"},
        {R"(<Key sprite="wide rimm"/>)", "no operation 'rimm'"},
        {R"(<Key target="Nobody"/>)", "no node 'Nobody'"},
        {R"(<Node id="pictur"/>)", "did you mean picture"},
        {R"(<Node id="picture"/>)", "holds no component"},
        {R"(<Node each="2" id="target"/>)", "bound twice"},
        {R"(<Node each="3" y="{0,6,0}"/>)", "repeat every copy 3 times"},
        {R"(<Node is="TestCornerShelf"/>)", "requires corner"},
        {R"(<Node x="$far"/>)", "'far'"},
        {R"(<Node size=3/>)", "attribute"},
        {R"(<Node is="TestShelf TestDrawer" target="."/>)", "'target' is a field of both"},
    };
    for (const auto& [markup, message] : cases) {
        EXPECT_THAT(
            BakeMarkup(std::string("<Node path='T' is='TestShelf'>\n\n") + markup + "\n</Node>"),
            testing::ElementsAre(testing::AllOf(testing::HasSubstr("test.xml:3"), testing::HasSubstr(message))));
    }
}

} // namespace

namespace {

// A style that names a row is checked against the row in the sources, whatever content lies beside the bake.
TEST_F(Templates, ALabelStyleRowComesFromTheSources) {
    // Picks the steps itself, as BakeMarkup would run art and leave out fonts, which reads the
    // style rows.
    std::vector<Bake::Step> steps = Bake::RegisteredSteps();
    std::erase_if(steps, [](const Bake::Step& step) { return step.name != "fonts" && step.name != "templates"; });
    Write("test.xml", "<Node path='T' is='Label' style='BakedOnlyGlow lip=0'/>");
    Write("kit/label_styles.csv", "name,outline,width,lip\nOtherGlow,#123456,0.1,0.04\n");
    EXPECT_THAT(Bake::Run(options, steps).errors, testing::ElementsAre(testing::HasSubstr("BakedOnlyGlow")));

    // The template's bake was kept, yet the new row answers it.
    Write("kit/label_styles.csv",
          "name,outline,width,lip\nOtherGlow,#123456,0.1,0.04\nBakedOnlyGlow,#123456,0.1,0.04\n");
    ASSERT_THAT(Bake::Run(options, steps).errors, testing::IsEmpty());
    Assets::Mount(options.out);
    // Outline and width come from the row, while lip=0 in the markup wins over the row's 0.04.
    const LabelStyle& style = Instantiate(Template::Load("Assets/Res/T"))->GetComponent<Label>()->Style();
    EXPECT_EQ(style.outline, Color::Hex(0x123456));
    EXPECT_FLOAT_EQ(style.width, 0.1f);
    EXPECT_FLOAT_EQ(style.lip, 0);
}

} // namespace
