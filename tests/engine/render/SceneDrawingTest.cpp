// What holds without a display: geometry, batching, canvases and hit testing.
#include "RenderFixtures.h"
#include "engine/core/Frame.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/Groups.h"
#include "engine/render/Masks.h"

#include <gmock/gmock.h>

#include <functional>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(Batching, ManySpritesShareFewCallsButABackdropKeepsItsOwn) {
    const Sprite sprites[] = {WhiteSprite(10), WhiteSprite(10), WhiteSprite(10)};
    // Neighbours in the drawing order never share a texture here, so a new call at each change
    // would take 2000 calls. Staying within 6 needs batches that hold several textures at once.
    for (int i = 0; i < 2000; i++) AddSprite({}, sprites[i % 3], i);
    const int shared = Renderer::Measure().drawCalls;
    EXPECT_LE(shared, 6);

    // At 10 pixels the sprite is a tenth of a unit wide, so the scale makes it 20 units. Order -1
    // puts it behind the rest, and its size has to earn it a separate call.
    AddSprite({}, WhiteSprite(10), -1)->node->SetLocalScale(200);
    // This one stands far to the side, outside the view, so the meshes counted are the 2000
    // sprites and the backdrop.
    AddSprite({}, sprites[0])->node->SetLocalX(50);
    const DrawStats stats = Renderer::Measure();
    EXPECT_EQ(stats.drawCalls, shared + 1);
    EXPECT_EQ(stats.meshes, 2001) << "what is off screen is left out";
}

// A panel's every pixel would read the textures of all that joined its call: icons of another texture on a panel
// of a fifth of the screen get a call of their own.
TEST(Batching, APanelDoesNotPayForTheTexturesOfTheIconsOnIt) {
    // The panel covers 400 of the screen's 1920 units in height over its full width, about 0.21 of
    // it. The five icons stand 200 apart from -400 to 400 and share one texture, so one call for
    // the panel and one for the icons make 2.
    const Ref<Image> panel = AddImage(AddCanvas(), {1080, 400});
    const Sprite icon = WhiteSprite();
    for (int i = 0; i < 5; i++) AddImage(panel->node, {100, 100}, {}, {200.f * i - 400, 0})->SetSprite(icon);
    EXPECT_EQ(Renderer::Measure().drawCalls, 2);
}

// An icon after a panel of another texture joins the icons before the panel when it reaches over neither the panel nor
// anything else drawn since; over the panel, or past a shading that reads what lies behind it, it keeps a call of its
// own.
TEST(Batching, ADrawJoinsAnEarlierBatchOnlyPastWhatItDoesNotOverlap) {
    const Ref<Node> canvas = AddCanvas();
    const Sprite icon = WhiteSprite();
    AddImage(canvas, {100, 100}, {}, {-400, 700})->SetSprite(icon);
    const Ref<Image> panel = AddImage(canvas, {1080, 400});
    // The panel spans -200 to 200 in height and this icon -750 to -650, so the icon can move ahead
    // of the panel into the first icon's call without changing the picture.
    const Ref<Image> later = AddImage(canvas, {100, 100}, {}, {-400, -700});
    later->SetSprite(icon);
    EXPECT_EQ(Renderer::Measure().drawCalls, 2);

    // At 150 the icon covers 100 to 200, inside the panel. At -250 its top edge lies at -200,
    // exactly on the panel's lower edge, and touching already counts as overlap. The blur case
    // leaves the icon clear of the panel.
    const std::pair<const char*, std::function<void()>> keptApart[] = {
        {"over the panel", [&] { later->node->SetAnchoredPosition({-400, 150}); }},
        {"touching the panel", [&] { later->node->SetAnchoredPosition({-400, -250}); }},
        {"past a blur", [&] { panel->SetMaterial(Material::Parse("blur _Size=2")); }},
    };
    for (const auto& [how, change] : keptApart) {
        change();
        EXPECT_EQ(Renderer::Measure().drawCalls, 3) << how;
        // Each change is undone and the count of 2 asserted again, so that one case can't hide or
        // cause the result of the next.
        later->node->SetAnchoredPosition({-400, -700});
        panel->SetMaterial(nullptr);
        ASSERT_EQ(Renderer::Measure().drawCalls, 2) << how;
    }
}

// The pixels shaded are those on the screen: what a picture reaches out beyond its edges costs nothing.
TEST(Batching, OnlyWhatLiesOnTheScreenCountsAsShaded) {
    // The third picture spans -2160 to 0 across and -480 to 480 in height. The screen shows -540
    // to 0 of that, half its width by half its height, hence 0.25.
    const struct {
        const char* what;
        Vec2 size, position;
        float screens;
    } pictures[] = {
        {"the screen", {1080, 1920}, {0, 0}, 1},
        {"half beyond the right edge", {1080, 1920}, {540, 0}, 0.5f},
        {"twice as wide and half as high, its right edge in the middle", {2160, 960}, {-1080, 0}, 0.25f},
        {"four times the screen", {2160, 3840}, {0, 0}, 1},
    };
    for (const auto& picture : pictures) {
        const Ref<Node> canvas = AddCanvas();
        AddImage(canvas, picture.size, {}, picture.position);
        EXPECT_NEAR(Renderer::Measure().overdraw, picture.screens, 0.01f) << picture.what;
        // The canvas has to be gone before the next measurement, or its picture would be added to
        // that overdraw.
        DestroyNow(canvas);
    }
}

TEST(DrawingOff, DecodesNothingYetKnowsSizes) {
    // The size is given beside the decoder, and the decoder fails the test if it runs. Neither
    // prefetching, measuring nor two frames may call it.
    const std::shared_ptr<Texture> texture = Texture::Lazy(40, 20, []() -> Bitmap { Fail("decoded"); });
    texture->Prefetch();
    const Ref<Image> image = AddImage(AddCanvas(), {0, 0});
    image->SetSprite(Sprite::Of(texture, 50));
    image->SetNativeSize();
    Frame::StepFrames(2);
    // A sprite of 50 pixels to the unit is drawn twice as large as one of 100, so 40 by 20 becomes
    // 80 by 40.
    EXPECT_EQ(image->node->Size(), Vec2(80, 40));
    EXPECT_THROW(Renderer::Capture(), GameError);
}

TEST(SpriteMeshes, KeepTrimmedMarginsAndShrinkBordersEvenly) {
    const Sprite sprite(SpriteData{.texture = Texture::Lazy(200, 200, {}),
                                   .origin = {20, 40},
                                   .size = {100, 100},
                                   .trim = {10, 0, 0, 20},
                                   .border = {40, 40, 40, 40}});
    Mesh mesh;
    // The 100-pixel sprite fills 200 units, so its trims of 10 on the left and 20 at the top
    // become gaps of 20 and 40. The origin counts from the texture's top while v grows upward: the
    // kept 80 rows end at 40 + 80 = 120 of 200, which gives 1 - 0.6.
    SpriteMesh::AddSimple(mesh, sprite, {0, 0, 200, 200}, {});
    EXPECT_EQ(mesh.Bounds(), (Rect{20, 0, 180, 160}));
    EXPECT_EQ(mesh.vertices[0].uv, Vec2(0.1f, 1 - 0.6f));

    mesh.Clear();
    // Borders of 40 above and below need 80 where there are 40, so all of them are halved to 20,
    // the side ones too. The trims shrink alike, to 5 and 10. Three columns by two rows leave 6
    // quads.
    SpriteMesh::AddSliced(mesh, sprite, {0, 0, 500, 40}, {}, 1);
    EXPECT_EQ(mesh.vertices.size(), 6u * 4) << "no room for a middle row";
    EXPECT_EQ(mesh.vertices[2].position, Vec2(20, 20));
    EXPECT_EQ(mesh.Bounds(), (Rect{5, 0, 495, 30}));

    mesh.Clear();
    // Tiles of 100 fill 250 as 100, 100 and 50. Vertex 10 is the upper right corner of the third
    // quad, cut halfway through the texture.
    SpriteMesh::AddTiled(mesh, WhiteSprite(), {0, 0, 250, 100}, {}, 1);
    ASSERT_EQ(mesh.vertices.size(), 3u * 4);
    EXPECT_EQ(mesh.vertices[10].uv, Vec2(0.5f, 1));
}

TEST(Images, RebuildWhenTheirFillSizeOrEffectsChange) {
    const Ref<Image> image = AddImage(AddCanvas(), {200, 100});
    image->SetFill(FillMethod::Horizontal, FillOrigin::Right);
    // The centred image ends at 100 on the right, so a quarter of its 200 units covers 50 to 100.
    // At width 400 the same quarter covers 100 to 200, which shows that the mesh was built anew.
    image->SetFillAmount(0.25f);
    EXPECT_EQ(image->GetMesh().Bounds(), (Rect{50, -50, 50, 100}));
    image->node->SetWidth(400);
    EXPECT_EQ(image->GetMesh().Bounds(), (Rect{100, -50, 100, 100}));
    image->node->AddComponent<DropShadow>()->SetEffectDistance({0, -8});
    const Mesh& mesh = image->GetMesh();
    EXPECT_EQ(mesh.Bounds(), (Rect{100, -58, 100, 108}));
    EXPECT_EQ(mesh.vertices[mesh.indices.front()].color.r, 0) << "the shadow is drawn first";
}

TEST(Canvases, CoverTheirCamerasViewInDesignUnits) {
    Display::SetSize(1536, 2048);
    const Ref<Camera> camera = Node::Create("Camera")->AddComponent<Camera>();
    const Ref<Node> canvas = AddCanvas();
    canvas->GetComponent<Canvas>()->SetCamera(camera);
    camera->SetOrthographicSize(8.64f);
    // The width stays at 1080 units and the height follows the display: 1080 * 2048 / 1536 = 1440.
    // The taller display further down gives 1080 * 1200 / 540 = 2400.
    EXPECT_EQ(canvas->Size(), Vec2(1080, 1440));

    camera->node->SetPosition(Vec3(2, 1, -10));
    Display::SetSize(540, 1200);
    Frame::Step();
    EXPECT_EQ(canvas->Size(), Vec2(1080, 2400));
    // The canvas's upper right corner is half its size, (540, 1200), and has to land on the
    // display's upper right pixel, which here has the same numbers. The moved camera shows that
    // the canvas follows its view.
    EXPECT_LT(glm::distance(camera->WorldToScreenPoint(canvas->TransformPoint({540, 1200, 0})), Vec2(540, 1200)),
              0.01f);
    EXPECT_LT(glm::distance(ScreenToLocal(*canvas, {0, 0}), Vec2(-540, -1200)), 0.01f);
}

// Only an outermost canvas is fitted, and which one is outermost follows the tree as it changes from frame to frame.
TEST(Canvases, AreFittedOnlyWhileOutermost) {
    Display::SetSize(1080, 1920);
    const Ref<Node> inner = AddCanvas();
    const Ref<Node> holder = Node::Create("Holder");
    Frame::Step();
    ASSERT_EQ(inner->Size(), Vec2(1080, 1920));

    inner->SetParent(holder);
    // A size of 100 by 100 is set before the step so that fitting shows: a fitted canvas returns
    // to the full size, while one left alone keeps this.
    inner->SetSizeDelta({100, 100});
    Frame::Step();
    EXPECT_EQ(inner->Size(), Vec2(1080, 1920)) << "still outermost under a node without a canvas";

    holder->AddComponent<Canvas>();
    inner->SetSizeDelta({100, 100});
    Frame::Step();
    EXPECT_EQ(inner->Size(), Vec2(100, 100)) << "inside a canvas";

    inner->SetParent(nullptr);
    Frame::Step();
    EXPECT_EQ(inner->Size(), Vec2(1080, 1920)) << "taken out again";
    DestroyNow(holder);
    DestroyNow(inner);
}

TEST(HitTesting, ListsTargetsTopFirstAndObeysMasksAndGroups) {
    const Vec2 middle = Display::Size() / 2.f;
    const Ref<Image> above = AddImage(AddCanvas(2), {100, 100}, Color::Clear());
    const Ref<Image> panel = AddImage(AddCanvas(1), {200, 200});
    const Ref<Image> child = AddImage(panel->node, {600, 600});
    // Higher canvases come first, and a child comes before the parent it is drawn over. The top
    // image is fully transparent and is still hit.
    EXPECT_THAT(GraphicsAt(middle), ElementsAre(above, child, panel));

    // This point is outside the 200-unit panel and inside the 600-unit child. The mask then clips
    // the child to the panel, and nothing is left there.
    EXPECT_THAT(GraphicsAt(middle + 150.f), ElementsAre(child));
    panel->node->AddComponent<RectMask>();
    EXPECT_THAT(GraphicsAt(middle + 150.f), IsEmpty());

    // A scale of 0 leaves no area to hit, while switching off the panel as a target affects the
    // panel alone and not its child.
    above->node->SetLocalScale(0);
    panel->SetRaycastTarget(false);
    EXPECT_THAT(GraphicsAt(middle), ElementsAre(child));
    panel->node->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    EXPECT_THAT(GraphicsAt(middle), IsEmpty());
    // The child's own group cuts it off from the panel's, which would otherwise keep blocking it.
    child->node->AddComponent<CanvasGroup>()->SetIgnoresParentGroups(true);
    EXPECT_THAT(GraphicsAt(middle), ElementsAre(child));

    Bitmap upperPixelOnly(1, 2);
    // Row 0 is the top row. Stretched over the child, it makes the upper half opaque and the lower
    // half clear, so just the point above the middle passes the threshold of 0.1. Both points lie
    // within the panel's mask.
    upperPixelOnly.At(0, 0)[3] = 255;
    child->SetSprite(Sprite::Of(Texture::Create(upperPixelOnly)));
    child->SetAlphaHitThreshold(0.1f);
    EXPECT_THAT(GraphicsAt(middle + 50.f), ElementsAre(child));
    EXPECT_THAT(GraphicsAt(middle - 50.f), IsEmpty());
}

TEST(Materials, ParseWordsAndRefuseMistakes) {
    const Material material = Material::Parse("outline additive _Color=1,0,0,0.5");
    EXPECT_EQ(material->shading, Shading::Outline);
    EXPECT_EQ(material->GetColor("_Color"), (Color{1, 0, 0, 0.5f}));
    // Setting a value on the copy must not show up in the material it came from.
    material.Copy()->SetFloat("_Size", 2);
    EXPECT_FALSE(material->Has("_Size"));
    Material refused;
    // An unknown word, a missing value and a value that is no number are each reported by a false
    // result.
    for (const char* mistake : {"glow", "_Size=", "_Size=big"}) EXPECT_FALSE(FromText(mistake, refused)) << mistake;
}

}
