// What reaches the screen, read back from an off-screen display of a tenth of the design size.
#include "RenderFixtures.h"
#include "engine/core/Frame.h"
#include "engine/core/Jobs.h"
#include "engine/render/GlDevice.h"
#include "engine/render/Groups.h"
#include "engine/render/Masks.h"
#include "engine/render/MeshRenderer.h"

#include <gmock/gmock.h>

#include <cstring>
#include <thread>

namespace {

constexpr Color kRed{1, 0, 0}, kGreen{0, 1, 0}, kBlue{0, 0, 1}, kWhite{}, kBlack{0, 0, 0};

MATCHER_P(Shows, expected, ToText(expected)) {
    *result_listener << ToText(arg);
    return std::max({std::abs(arg.r - expected.r), std::abs(arg.g - expected.g), std::abs(arg.b - expected.b)}) < 0.06f;
}

class Drawing : public testing::Test {
protected:
    Drawing() {
        Display::Open({.mode = DisplayMode::Offscreen, .width = 108, .height = 192});
        Renderer::SetBackground(kBlack);
    }

    // In design units from the middle of the screen.
    static Color At(float x, float y) {
        const Bitmap picture = Renderer::Capture();
        const uint8_t* pixel = picture.At(54 + Math::FloorToInt(x / 10), 95 - Math::FloorToInt(y / 10));
        return Color::Bytes(pixel[0], pixel[1], pixel[2]);
    }

    // Two world units wide: opaque on the left, clear on the right.
    static Sprite HalfClearSprite() {
        Bitmap bitmap(200, 200);
        for (int y = 0; y < 200; y++) std::fill_n(bitmap.At(0, y), 400, 255);
        return Sprite::Of(Texture::Create(std::move(bitmap)));
    }

    Sprite square = WhiteSprite(400);
};

TEST_F(Drawing, SortsSpritesGroupsAndCanvasesTogether) {
    const Ref<Node> group = Node::Create("Group");
    group->AddComponent<SortingGroup>()->SetSortingOrder(5);
    AddSprite(group, square, 900, kRed);
    AddSprite(group, square, 800, kBlue);
    const Ref<SpriteRenderer> loose = AddSprite({}, square, 4, kGreen);
    EXPECT_THAT(At(0, 0), Shows(kRed));
    loose->SetSortingOrder(6);
    EXPECT_THAT(At(0, 0), Shows(kGreen));

    const Ref<Node> canvas = AddCanvas(7);
    const Ref<Image> first = AddImage(canvas, {400, 400}, kWhite);
    first->SetSortingOrder(100);
    AddImage(canvas, {400, 400}, kBlue);
    EXPECT_THAT(At(0, 0), Shows(kBlue));
    loose->SetSortingOrder(8);
    EXPECT_THAT(At(0, 0), Shows(kGreen));

    const Ref<Canvas> lift = first->node->AddComponent<Canvas>();
    lift->SetSortingOrder(9);
    EXPECT_THAT(At(0, 0), Shows(kGreen));
    lift->SetOverrideSorting(true);
    EXPECT_THAT(At(0, 0), Shows(kWhite));
}

TEST_F(Drawing, CamerasShowTheirLayersInsideTheirViewport) {
    const Ref<Camera> camera = Node::Create("Camera")->AddComponent<Camera>();
    const Ref<SpriteRenderer> sprite = AddSprite({}, square, 0, kRed);
    sprite->node->SetLayer(8);
    camera->SetCullingMask(1 << 13);
    EXPECT_THAT(At(0, 0), Shows(kBlack));
    camera->SetCullingMask(1 << 8);
    camera->node->SetPosition(Vec3(3, 0, -10));
    EXPECT_THAT(At(0, 0), Shows(kBlack));
    EXPECT_THAT(At(-300, 0), Shows(kRed));

    sprite->node->SetLocalScale(20);
    camera->SetViewport({0, 0.25f, 1, 0.5f});
    EXPECT_THAT(At(0, 400), Shows(kRed));
    EXPECT_THAT(At(0, 500), Shows(kBlack));
    sprite->node->SetPosition(Vec3(0, 0, -1000));
    EXPECT_THAT(At(0, 0), Shows(kBlack));
}

TEST_F(Drawing, BlendsTintsAndRecoloursInOneCall) {
    const Ref<Node> canvas = AddCanvas();
    AddImage(canvas, {100, 100}, kRed);
    AddImage(canvas, {100, 100}, kGreen)->SetMaterial(Material::Additive());
    AddImage(canvas, {100, 100}, kGreen, {200, 0})->SetMaterial(Material::Grey());
    AddImage(canvas, {100, 100}, kWhite, {-200, 0})->node->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    const Ref<Image> dimmed = AddImage(canvas, {100, 100}, kBlue, {0, 200});
    dimmed->SetSprite(square);
    dimmed->Properties().SetFloat("_Light", 0.25f);
    const Ref<DrawableGroup> figure = AddImage(canvas, {0, 0}, {}, {0, -200})->node->AddComponent<DrawableGroup>();
    figure->SetColor(kGreen);
    AddImage(figure->node, {100, 100});

    EXPECT_THAT(At(0, 0), Shows(Color{1, 1, 0}));
    EXPECT_THAT(At(200, 0), Shows(Color{0.59f, 0.59f, 0.59f}));
    EXPECT_THAT(At(-200, 0), Shows(Color{0.5f, 0.5f, 0.5f}));
    EXPECT_THAT(At(0, 200), Shows(Color{0, 0, 0.25f}));
    EXPECT_THAT(At(0, -200), Shows(kGreen));
    EXPECT_EQ(Renderer::Stats().drawCalls, 1);
}

TEST_F(Drawing, RectAndImageMasksClipTheirChildren) {
    const Ref<Image> frame = AddImage(AddCanvas(), {400, 400}, kBlack);
    AddImage(frame->node, {1000, 1000});
    const Ref<RectMask> rect = frame->node->AddComponent<RectMask>();
    rect->softness = {0, 110};
    EXPECT_THAT(At(190, 0), Shows(kWhite));
    EXPECT_THAT(At(210, 0), Shows(kBlack));
    EXPECT_THAT(At(0, 140), Shows(Color{0.5f, 0.5f, 0.5f}));

    rect->SetEnabled(false);
    frame->SetSprite(HalfClearSprite());
    frame->node->AddComponent<ImageMask>();
    EXPECT_THAT(At(-100, 140), Shows(kWhite));
    EXPECT_THAT(At(100, 0), Shows(kBlack));
    EXPECT_THAT(At(-250, 0), Shows(kBlack));
}

// An effect that flies from a page to the window around it leaves the page's mask; a mask of its own still clips.
TEST_F(Drawing, AnUnmaskedNodeLeavesItsParentsMasksButNotItsOwn) {
    const Ref<Image> page = AddImage(AddCanvas(), {400, 400}, kBlack);
    page->node->AddComponent<RectMask>();
    const Ref<Image> bolt = AddImage(page->node, {1000, 100}, kWhite);
    EXPECT_THAT(At(300, 0), Shows(kBlack)) << "clipped by the page";
    bolt->node->AddComponent<Unmasked>();
    EXPECT_THAT(At(300, 0), Shows(kWhite));
    EXPECT_THAT(At(-450, 0), Shows(kWhite));

    const Ref<Image> spark = AddImage(bolt->node, {100, 100}, kRed, {0, 300});
    spark->node->AddComponent<RectMask>();
    AddImage(spark->node, {300, 300}, kGreen);
    EXPECT_THAT(At(0, 300), Shows(kGreen));
    EXPECT_THAT(At(0, 380), Shows(kBlack)) << "clipped by its own mask";
}

TEST_F(Drawing, SpriteMasksKeepTheInsideOrTheOutsideWithinTheirRange) {
    const Ref<SpriteRenderer> sprite = AddSprite({}, square, 5);
    const Ref<SpriteMask> mask = Node::Create("Mask")->AddComponent<SpriteMask>();
    mask->sprite = HalfClearSprite();
    const auto shown = [] { return std::vector{At(-50, 0).r > 0.5f, At(50, 0).r > 0.5f, At(-150, 0).r > 0.5f}; };
    sprite->SetMaskInteraction(MaskInteraction::Inside);
    EXPECT_EQ(shown(), (std::vector{true, false, false}));
    sprite->SetMaskInteraction(MaskInteraction::Outside);
    EXPECT_EQ(shown(), (std::vector{false, true, true}));
    mask->customRange = true;
    mask->frontSortingOrder = 4;
    EXPECT_EQ(shown(), (std::vector{true, true, true}));
}

TEST_F(Drawing, FillsKeepTheRightSide) {
    const Ref<SpriteRenderer> sprite = AddSprite({}, square);
    const std::pair<const char*, Vec2> cases[] = {
        {"_FillType=1 _FillDirect=1 _FillAmount=0.5", {0, 100}},
        {"_FillType=1 _FillDirect=2 _FillAmount=0.5", {0, -100}},
        {"_FillType=1 _FillDirect=3 _FillAmount=0.5", {-100, 0}},
        {"_FillType=1 _FillDirect=4 _FillAmount=0.5", {100, 0}},
        {"_FillType=4 _FillAmount=0.2", {0, 150}},
        {"_FillType=7 _FillAmount=0.8", {-150, 0}},
        {"_FillDirX=1 _FillAmount=0.5", {-100, 0}},
        {"_Progress=0.25", {100, 100}},
        {"_Progress=0.75", {100, -100}},
    };
    for (const auto& [material, kept] : cases) {
        sprite->SetMaterial(Material::Parse(material));
        EXPECT_THAT(At(kept.x, kept.y), Shows(kWhite)) << material;
        EXPECT_THAT(At(-kept.x, -kept.y), Shows(kBlack)) << material;
    }
}

TEST_F(Drawing, EffectsShadeAsDescribed) {
    const Ref<Image> image = AddImage(AddCanvas(), {400, 400});
    image->SetSprite(HalfClearSprite());
    image->SetMaterial(Material::Parse("scroll _MainTexOffset=0.5,0"));
    EXPECT_THAT(At(100, 0), Shows(kWhite));
    image->SetMaterial(Material::Parse("outline _Color=1,0,0,1"));
    EXPECT_GT(At(-210, 0).r - At(-210, 0).g, 0.2f);
    image->SetMaterial(Material::Parse("dissolve"));
    EXPECT_THAT(At(-100, 0), Shows(kWhite));
    image->GetMaterial()->SetFloat("_DissolveThreshold", 0.5f);
    EXPECT_THAT(At(-100, 0), Shows(kBlack));
    image->SetMaterial(Material::Parse("cutout _Width=56 _Height=56 _Corners=2 _AddColor=0,1,0,1"));
    EXPECT_THAT(At(-190, 180), Shows(kGreen));
    EXPECT_THAT(At(180, 180), Shows(kBlack));

    image->SetMaterial(nullptr);
    AddImage(image->node, {800, 800})->SetMaterial(Material::Parse("blur _Size=10"));
    EXPECT_NEAR(At(0, 0).r, 0.45f, 0.25f);
    EXPECT_THAT(At(-100, 0), Shows(kWhite));
}

TEST_F(Drawing, DistanceFieldsFollowTheirEdgeAndLaterWrites) {
    const std::shared_ptr<Texture> field = Texture::Create(Bitmap(4, 4, PixelFormat::Distance));
    Mesh& mesh = Node::Create("Glyph")->AddComponent<MeshRenderer>()->GetMesh();
    mesh.UseTexture(field);
    mesh.AddQuad({-2, -2}, {2, 2}, {0, 0}, {1, 1}, kGreen);
    EXPECT_THAT(At(0, 150), Shows(kBlack));

    Bitmap upperHalf(4, 2, PixelFormat::Distance);
    std::ranges::fill(upperHalf.pixels, 160);
    field->Write(0, 0, upperHalf);
    EXPECT_THAT(At(0, 150), Shows(kGreen));
    EXPECT_THAT(At(0, -150), Shows(kBlack));
    for (Vertex& vertex : mesh.vertices) vertex.edge = 0.7f;
    EXPECT_THAT(At(0, 150), Shows(kBlack));
}

TEST_F(Drawing, TrailsFollowTheirNodeAndFade) {
    const Ref<TrailRenderer> trail = Node::Create("Trail")->AddComponent<TrailRenderer>();
    trail->SetWidth(0.5f);
    for (int step = 0; step < 5; step++) {
        trail->node->SetLocalX(step);
        Frame::Step();
    }
    EXPECT_THAT(At(150, 0), Shows(kWhite));
    EXPECT_THAT(At(150, 50), Shows(kBlack));
    Frame::StepSeconds(0.3);
    EXPECT_THAT(At(150, 0), Shows(kBlack));
}

// What lies under an opaque picture that covers the whole screen is left out, and the picture stays the same.
TEST_F(Drawing, APictureThatHidesTheWholeScreenLeavesOutWhatIsUnderIt) {
    const auto opaque = [] {
        Bitmap bitmap(100, 100);
        std::ranges::fill(bitmap.pixels, 255);
        return bitmap;
    };
    // Red and green under a blue cover, and white over it: 2.1 screens in all, 0.02 of them over the cover, less what
    // the opaque squares over the backdrop leave out of it beneath them (the green's 0.08, then the white's 0.02).
    const auto scene = [&](std::shared_ptr<Texture> picture) {
        const Ref<Node> canvas = AddCanvas();
        AddImage(canvas, {1200, 2000}, kRed);
        AddImage(canvas, {400, 400}, kGreen);
        AddImage(canvas, {1080, 1920}, kBlue)->SetSprite(Sprite::Of(std::move(picture)));
        AddImage(canvas, {200, 200}, kWhite);
        return canvas;
    };
    const Ref<Node> shown = scene(Texture::Lazy(100, 100, opaque));
    EXPECT_THAT(At(300, 0), Shows(kBlue));
    EXPECT_NEAR(Renderer::Stats().overdraw, 2.02f, 0.01f)
        << "until its pixels are decoded, it is not known to be opaque";
    EXPECT_THAT(At(300, 0), Shows(kBlue));
    EXPECT_THAT(At(0, 0), Shows(kWhite));
    EXPECT_NEAR(Renderer::Stats().overdraw, 1, 0.01f);
    DestroyNow(shown);

    // Each of these lets what is under it show, so all is drawn but what the green square leaves out of the red; a
    // cover a pixel short of the screen only lets the red show round it, which is left out beneath it.
    Bitmap holed = opaque();
    holed.At(50, 50)[3] = 0;
    const std::tuple<const char*, std::function<void(Ref<Node>, Image&)>, float> showingThrough[] = {
        {"nearly opaque", [](Ref<Node>, Image& cover) { cover.SetColor(kBlue.WithAlpha(0.99f)); }, 1.85f},
        {"a pixel short of the screen", [](Ref<Node>, Image& cover) { cover.node->SetSize({1070, 1920}); }, 1.05f},
        {"turned", [](Ref<Node>, Image& cover) { cover.node->SetLocalAngle(3); }, 1.85f},
        {"a clear pixel", [&](Ref<Node>, Image& cover) { cover.SetSprite(Sprite::Of(Texture::Create(holed))); }, 1.85f},
        {"a clear pixel written later",
         [](Ref<Node>, Image& cover) {
             Renderer::Capture();
             cover.ShownSprite()->texture->Write(10, 10, Bitmap(1, 1));
         },
         1.85f},
        {"added light", [](Ref<Node>, Image& cover) { cover.SetMaterial(Material::Additive()); }, 1.85f},
        {"clipped", [](Ref<Node> canvas, Image&) { canvas->AddComponent<RectMask>()->padding = {10, 0, 0, 0}; }, 1.85f},
    };
    for (const auto& [how, change, least] : showingThrough) {
        const Ref<Node> canvas = scene(Texture::Create(opaque()));
        change(canvas, *canvas->ChildSpan()[2]->GetComponent<Image>());
        Renderer::Capture();
        EXPECT_GT(Renderer::Stats().overdraw, least) << how;
        DestroyNow(canvas);
    }
}

// A screen made ready beneath an opaque cover is not shaded, but its pictures reach the card all the same, so the frame
// on which the cover goes need not send them.
TEST_F(Drawing, WhatAnOpaqueCoverLeavesOutIsStillSentToTheCard) {
    const auto filled = [](int size) {
        Bitmap bitmap(size, size);
        std::ranges::fill(bitmap.pixels, 255);
        return Texture::Create(bitmap);
    };
    const Ref<Node> canvas = AddCanvas();
    const Ref<Image> cover = AddImage(canvas, {1080, 1920}, kBlue);
    cover->SetSprite(Sprite::Of(filled(100)));
    Renderer::Capture();
    const size_t onTheCard = GlDevice::TextureBytes();

    const Ref<Image> beneath = AddImage(canvas, {400, 400}, kRed);
    beneath->SetSprite(Sprite::Of(filled(64)));
    beneath->node->SetAsFirstSibling();
    EXPECT_THAT(At(0, 0), Shows(kBlue));
    EXPECT_NEAR(Renderer::Stats().overdraw, 1, 0.01f) << "what the cover hides is not shaded";
    const size_t withWhatIsBeneath = GlDevice::TextureBytes();
    EXPECT_GT(withWhatIsBeneath, onTheCard);

    DestroyNow(cover->node);
    EXPECT_THAT(At(0, 0), Shows(kRed));
    EXPECT_EQ(GlDevice::TextureBytes(), withWhatIsBeneath) << "nothing more to send once uncovered";
}

// An opaque picture is drawn without blending, which the card does faster, and the card starts on each screen's worth
// while the rest is sent; whatever lets the picture beneath show through is still blended over it.
TEST_F(Drawing, WhatLetsThePictureBeneathShowIsBlendedAfterAnOpaquePicture) {
    const auto over = [&](const std::function<void(Image&)>& make, float x = -300) {
        const Ref<Node> canvas = AddCanvas();
        AddImage(canvas, {1080, 1920}, kBlue);
        const Ref<Image> top = AddImage(canvas, {1080, 960}, kGreen);
        top->SetSprite(square);
        make(*top);
        const Color shown = At(x, 0);
        EXPECT_EQ(Renderer::Stats().drawCalls, 2);
        DestroyNow(canvas);
        return shown;
    };
    EXPECT_THAT(over([](Image&) {}), Shows(kGreen));
    EXPECT_THAT(over([](Image& top) { top.SetColor(kGreen.WithAlpha(0.5f)); }), Shows(Color{0, 0.5f, 0.5f}));
    EXPECT_THAT(over([](Image& top) { top.node->AddComponent<CanvasGroup>()->SetAlpha(0.5f); }),
                Shows(Color{0, 0.5f, 0.5f}));
    EXPECT_THAT(over([](Image& top) { top.SetMaterial(Material::Additive()); }), Shows(Color{0, 1, 1}));
    EXPECT_THAT(over([&](Image& top) { top.SetSprite(HalfClearSprite()); }, 300), Shows(kBlue))
        << "the clear half of a picture";
}

// A backdrop that hides the screen goes to the card before the scenes are walked, as the last frame drew it; whatever
// has changed it since is drawn as it now is, and the picture is that of the frame listed in full.
TEST_F(Drawing, TheBackdropGoesAheadAsLastDrawnAndThePictureIsTheSame) {
    const auto opaque = [] {
        Bitmap bitmap(100, 100);
        std::ranges::fill(bitmap.pixels, 255);
        return Texture::Create(std::move(bitmap));
    };
    const Ref<Node> canvas = AddCanvas();
    const Ref<Image> backdrop = AddImage(canvas, {1080, 1920}, kBlue);
    backdrop->SetSprite(Sprite::Of(opaque()));
    AddImage(canvas, {400, 400}, kRed)->SetSprite(square);
    const Bitmap first = Renderer::Capture();
    EXPECT_FALSE(Renderer::Stats().backdropAhead);
    const Bitmap second = Renderer::Capture();
    EXPECT_TRUE(Renderer::Stats().backdropAhead);
    EXPECT_EQ(second.pixels, first.pixels);
    EXPECT_THAT(At(0, 0), Shows(kRed));
    EXPECT_THAT(At(300, 0), Shows(kBlue));

    // What it looks like then, and whether the backdrop sent ahead held on that frame and on the next.
    Ref<Image> beneath;
    const std::tuple<const char*, std::function<void()>, Color, bool, bool> changes[] = {
        {"recoloured", [&] { backdrop->SetColor(kGreen); }, kGreen, false, true},
        {"a new picture, the old one freed", [&] { backdrop->SetSprite(Sprite::Of(opaque())); }, kGreen, false, true},
        {"over a new one that it hides",
         [&] {
             beneath = AddImage(canvas, {1080, 1920}, kWhite);
             beneath->node->SetAsFirstSibling();
         },
         kGreen, true, true},
        {"moved aside, so that the one beneath is the backdrop", [&] { backdrop->node->SetAnchoredPosition({540, 0}); },
         kWhite, false, true},
        {"none left", [&] { beneath->SetEnabled(false); }, kBlack, false, false},
    };
    for (const auto& [how, change, shown, atOnce, next] : changes) {
        change();
        EXPECT_THAT(At(-300, 0), Shows(shown)) << how;
        EXPECT_EQ(Renderer::Stats().backdropAhead, atOnce) << how;
        EXPECT_THAT(At(-300, 0), Shows(shown)) << how;
        EXPECT_EQ(Renderer::Stats().backdropAhead, next) << how;
        EXPECT_THAT(At(0, 0), Shows(kRed)) << how;
    }
}

// A backdrop leaves out the pixels that an opaque picture over it replaces, sent ahead so on the next frame while that
// still holds, and the picture is the same as with the backdrop drawn whole; whatever lets it show through, or reads
// what lies behind, keeps it whole.
TEST_F(Drawing, ABackdropLeavesOutWhatOpaquePicturesOverItHide) {
    const auto picture = [](int width, int height, bool clearMiddle) {
        Bitmap bitmap(width, height);
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width; x++) {
                uint8_t* texel = bitmap.At(x, y);
                texel[0] = static_cast<uint8_t>(x * 255 / width);
                texel[1] = static_cast<uint8_t>(y * 255 / height);
                texel[2] = texel[3] = 255;
            }
        if (clearMiddle) bitmap.At(width / 2, height / 2)[3] = 0;
        return Sprite::Of(Texture::Create(std::move(bitmap)));
    };
    const Ref<Node> canvas = AddCanvas();
    AddImage(canvas, {1080, 1920})->SetSprite(picture(108, 192, false));
    const Ref<Image> cover = AddImage(canvas, {600, 600}, {}, {-100, 200});
    cover->SetSprite(picture(64, 64, true));
    // With a clear texel in its middle it is no cover: the backdrop is drawn whole.
    const Bitmap whole = Renderer::Capture();
    const float wholeShaded = Renderer::Stats().overdraw;
    EXPECT_NEAR(wholeShaded, 1 + 600.f * 600 / (1080 * 1920), 0.01f);

    cover->SetSprite(picture(64, 64, false));
    const Bitmap cut = Renderer::Capture();
    EXPECT_LT(Renderer::Stats().overdraw, wholeShaded - 0.05f) << "the pixels under the cover are left out";
    // The same picture, but where the clear texel showed the backdrop: round the cover's middle.
    int differing = 0;
    for (int y = 0; y < whole.height; y++)
        for (int x = 0; x < whole.width; x++)
            if (std::memcmp(whole.At(x, y), cut.At(x, y), 3) != 0 && !(std::abs(x - 44) < 4 && std::abs(y - 76) < 4))
                differing++;
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(Renderer::Capture().pixels, cut.pixels);
    EXPECT_TRUE(Renderer::Stats().backdropAhead) << "the backdrop as cut on the last frame";

    cover->node->SetAnchoredPosition({100, -200});
    EXPECT_THAT(At(-100, 200), Shows(Color::Bytes(104, 100, 255))) << "the backdrop where the cover was";
    EXPECT_FALSE(Renderer::Stats().backdropAhead) << "the cover moved, so the backdrop is drawn anew";
    EXPECT_LT(Renderer::Stats().overdraw, wholeShaded - 0.05f);

    Ref<Image> blur;
    const std::pair<const char*, std::function<void()>> showingThrough[] = {
        {"nearly opaque", [&] { cover->SetColor(kWhite.WithAlpha(0.99f)); }},
        {"added light", [&] { cover->SetMaterial(Material::Additive()); }},
        {"a blur over it",
         [&] { (blur = AddImage(canvas, {100, 100}, {}, {400, 800}))->SetMaterial(Material::Parse("blur _Size=2")); }},
    };
    for (const auto& [how, change] : showingThrough) {
        change();
        Renderer::Capture();
        EXPECT_GT(Renderer::Stats().overdraw, wholeShaded - 0.01f) << how;
        cover->SetColor(kWhite);
        cover->SetMaterial(nullptr);
        if (blur) DestroyNow(std::exchange(blur, nullptr)->node);
        Renderer::Capture();
        ASSERT_LT(Renderer::Stats().overdraw, wholeShaded - 0.05f) << how;
    }
}

// A picture whose mesh and place have not changed since the last frame sends its triangles as placed then; one that
// changed, or lies under what changed, is placed anew, and the screen shows it as it now is.
TEST_F(Drawing, WhatDidNotChangeSendsItsPlacedTrianglesAgain) {
    const Ref<Node> canvas = AddCanvas();
    const Ref<Node> panel = AddImage(canvas, {600, 600}, kBlue)->node;
    const Ref<Image> icon = AddImage(panel, {200, 200}, kRed);
    icon->SetSprite(square);
    AddImage(canvas, {100, 100}, kGreen, {-400, 800});
    EXPECT_THAT(At(0, 0), Shows(kRed));
    EXPECT_EQ(Renderer::Stats().keptMeshes, 0);
    EXPECT_THAT(At(0, 0), Shows(kRed));
    EXPECT_EQ(Renderer::Stats().keptMeshes, 3);

    // What the change leaves as it was, and what the middle of the screen shows.
    const std::tuple<const char*, std::function<void()>, int, Color> changes[] = {
        {"recoloured", [&] { icon->SetColor(kGreen); }, 2, kGreen},
        {"moved", [&] { icon->node->SetAnchoredPosition({30, 0}); }, 2, kGreen},
        {"its parent moved", [&] { panel->SetAnchoredPosition({30, 0}); }, 1, kGreen},
        {"resized", [&] { icon->node->SetSize({400, 400}); }, 2, kGreen},
        {"faded by a group", [&] { icon->node->AddComponent<CanvasGroup>()->SetAlpha(0.5f); }, 2, {0, 0.5f, 0.5f}},
        {"another picture, clear on the right", [&] { icon->SetSprite(HalfClearSprite()); }, 2, {0, 0.5f, 0.5f}},
        {"clipped", [&] { panel->AddComponent<RectMask>(); }, 2, {0, 0.5f, 0.5f}},
    };
    for (const auto& [how, change, kept, shown] : changes) {
        change();
        EXPECT_THAT(At(0, 0), Shows(shown)) << how;
        EXPECT_EQ(Renderer::Stats().keptMeshes, kept) << how;
        EXPECT_THAT(At(0, 0), Shows(shown)) << how;
    }
}

// A sprite at rest sends the triangles it placed before, in whatever slot its call gives its texture; one whose sprite,
// size, colour or place changed is placed anew.
TEST_F(Drawing, ASpriteAtRestSendsItsPlacedTrianglesAgain) {
    Bitmap green(100, 100);
    for (int y = 0; y < 100; y++)
        for (int x = 0; x < 100; x++) green.At(x, y)[1] = green.At(x, y)[3] = 255;
    const Ref<SpriteRenderer> first = AddSprite({}, WhiteSprite(), 0, kRed);
    first->node->SetLocalX(-3);
    // Second in their shared call, so its texture's slot there is not its own first.
    const Ref<SpriteRenderer> second = AddSprite({}, Sprite::Of(Texture::Create(std::move(green))), 1);
    second->node->SetLocalX(3);
    EXPECT_THAT(At(300, 0), Shows(kGreen));
    EXPECT_EQ(Renderer::Stats().keptMeshes, 0);
    ASSERT_EQ(Renderer::Stats().drawCalls, 1);

    const std::tuple<const char*, std::function<void()>, int, Vec2, Color> changes[] = {
        {"at rest", [] {}, 2, {300, 0}, kGreen},
        {"another sprite", [&] { second->SetSprite(WhiteSprite()); }, 1, {300, 0}, kWhite},
        {"resized", [&] { second->SetSize({3, 3}); }, 1, {400, 100}, kWhite},
        {"recoloured", [&] { second->SetColor(kBlue); }, 1, {300, 0}, kBlue},
        {"moved", [&] { first->node->SetLocalY(3); }, 1, {-300, 300}, kRed},
    };
    for (const auto& [how, change, kept, at, shown] : changes) {
        change();
        EXPECT_THAT(At(at.x, at.y), Shows(shown)) << how;
        EXPECT_EQ(Renderer::Stats().keptMeshes, kept) << how;
        EXPECT_THAT(At(at.x, at.y), Shows(shown)) << how << ", on the next frame";
        EXPECT_EQ(Renderer::Stats().keptMeshes, 2) << how << ", on the next frame";
    }
}

// An outermost canvas in which nothing changed since the last frame is not walked again and sends what it sent then;
// whatever changes in it, by a setter or by a plain field of a group or mask, shows on that very frame, and the picture
// is the one a walk of the whole tree gives.
TEST_F(Drawing, ACanvasWhereNothingChangedIsNotWalkedAndShowsEveryChangeAtOnce) {
    const Ref<Node> board = AddCanvas();
    const Ref<Node> panel = AddImage(board, {600, 600}, kBlue)->node;
    const Ref<Image> icon = AddImage(panel, {200, 200}, kRed);
    icon->SetSprite(square);
    const Ref<TintGroup> tint = Node::Create("Tinted", board)->AddComponent<TintGroup>();
    const Ref<Image> tinted = AddImage(tint->node, {100, 100}, kWhite, {-300, 600});
    const Ref<RectMask> mask = AddImage(board, {200, 200}, kGreen, {300, -600})->node->AddComponent<RectMask>();
    const Ref<Image> clipped = AddImage(mask->node, {200, 200}, kRed);
    // A canvas lifted out of the order, over the next one.
    const Ref<Node> lifted = AddImage(board, {100, 100}, kGreen, {-300, -600})->node;
    lifted->AddComponent<Canvas>()->SetOverrideSorting(true);
    lifted->GetComponent<Canvas>()->SetSortingOrder(5);
    const Ref<Image> corner = AddImage(AddCanvas(1), {300, 300}, kWhite, {-300, -600});
    constexpr int kBoardNodes = 8, kCornerNodes = 2;

    Renderer::Capture();
    const int walked = Renderer::Stats().nodesWalked;
    const Bitmap first = Renderer::Capture();
    EXPECT_EQ(Renderer::Stats().canvasesKept, 2);
    EXPECT_EQ(Renderer::Stats().nodesWalked, walked - (kBoardNodes - 1) - (kCornerNodes - 1))
        << "only each canvas's own node";
    EXPECT_EQ(first.pixels, Renderer::Capture().pixels);

    const auto material = std::make_shared<MaterialData>();
    icon->SetMaterial(material);
    const std::tuple<const char*, std::function<void()>, int, Vec2, Color> changes[] = {
        {"recoloured deep inside", [&] { icon->SetColor(kGreen); }, 1, {0, 0}, kGreen},
        {"a group's tint written", [&] { tint->color = kRed; }, 1, {-300, 600}, kRed},
        {"a mask's padding written", [&] { mask->padding = {100, 0, 0, 0}; }, 1, {250, -600}, kGreen},
        {"a shared material written in place", [&] { material->SetFloat("_Light", 0); }, 2, {0, 0}, kBlack},
        {"a property set", [&] { icon->Properties().SetFloat("_Light", 1); }, 1, {0, 0}, kGreen},
        {"switched off", [&] { icon->node->SetActive(false); }, 1, {0, 0}, kBlue},
        {"in the other canvas", [&] { corner->SetColor(kRed); }, 1, {-400, -700}, kRed},
        {"in the lifted canvas", [&] { lifted->GetComponent<Image>()->SetColor(kBlue); }, 1, {-300, -600}, kBlue},
        {"moved in front", [&] { tinted->node->SetParent(panel); }, 1, {-300, 600}, kWhite},
        {"a component gone", [&] { DestroyNow(clipped); }, 1, {300, -600}, kGreen},
    };
    for (const auto& [how, change, kept, at, shown] : changes) {
        change();
        EXPECT_THAT(At(at.x, at.y), Shows(shown)) << how;
        EXPECT_EQ(Renderer::Stats().canvasesKept, kept) << how;
        const Bitmap drawn = Renderer::Capture();
        EXPECT_EQ(Renderer::Stats().canvasesKept, 2) << how;
        board->NoteChange();
        corner->NoteChange();
        EXPECT_EQ(drawn.pixels, Renderer::Capture().pixels) << how << ": as a walk of everything draws it";
    }
}

// So is a part of the world, placed by its layers' cameras: while neither it nor a camera changed it is not walked.
TEST_F(Drawing, APartOfTheWorldWhereNothingChangedIsNotWalkedAndShowsEveryChangeAtOnce) {
    const Ref<Camera> camera = Node::Create("Camera")->AddComponent<Camera>();
    camera->node->SetPosition(Vec3(0, 0, -10));
    camera->SetCullingMask(~(1 << 5));
    const Ref<Node> board = Node::Create("Board");
    const Ref<SpriteRenderer> piece = AddSprite(board, WhiteSprite(), 0, kRed);
    piece->node->SetLocalX(-3);
    const Ref<SpriteRenderer> gem = AddSprite(piece->node, WhiteSprite(), 1, kGreen);
    gem->node->SetLocalX(6);
    const Ref<SpriteRenderer> tile = AddSprite(board, WhiteSprite(), 2, kBlue);
    tile->node->SetLocalY(3);
    EXPECT_THAT(At(300, 0), Shows(kGreen));
    EXPECT_GT(Renderer::Stats().nodesWalked, 5);
    EXPECT_THAT(At(300, 0), Shows(kGreen));
    EXPECT_EQ(Renderer::Stats().nodesWalked, 0);

    const std::tuple<const char*, std::function<void()>, Vec2, Color> changes[] = {
        {"recoloured deep inside", [&] { gem->SetColor(kRed); }, {300, 0}, kRed},
        {"the camera moved", [&] { camera->node->SetPosition(Vec3(1, 0, -10)); }, {200, 0}, kRed},
        {"on a layer no camera shows", [&] { tile->node->SetLayer(5); }, {-100, 300}, kBlack},
        {"the camera shows it", [&] { camera->SetCullingMask(~0); }, {-100, 300}, kBlue},
        {"moved", [&] { piece->node->SetLocalY(-3); }, {200, -300}, kRed},
    };
    for (const auto& [how, change, at, shown] : changes) {
        change();
        EXPECT_THAT(At(at.x, at.y), Shows(shown)) << how;
        const Bitmap drawn = Renderer::Capture();
        EXPECT_EQ(Renderer::Stats().nodesWalked, 0) << how;
        board->NoteChange();
        EXPECT_EQ(drawn.pixels, Renderer::Capture().pixels) << how << ": as a walk of everything draws it";
    }
}

// A picture joins the call of like pictures drawn before something it does not overlap, and the screen is as it would
// be in the order given; one over that something stays after it.
TEST_F(Drawing, APictureJoinsAnEarlierCallOnlyPastWhatItDoesNotOverlap) {
    const Ref<Node> canvas = AddCanvas();
    const Sprite icon = WhiteSprite();
    AddImage(canvas, {200, 200}, kRed, {-300, 600})->SetSprite(icon);
    AddImage(canvas, {1080, 400}, kBlue);
    const Ref<Image> later = AddImage(canvas, {200, 200}, kGreen, {-300, -600});
    later->SetSprite(icon);
    EXPECT_THAT(At(-300, 600), Shows(kRed));
    EXPECT_THAT(At(0, 0), Shows(kBlue));
    EXPECT_THAT(At(-300, -600), Shows(kGreen));
    EXPECT_EQ(Renderer::Stats().drawCalls, 2);

    later->node->SetAnchoredPosition({-300, 100});
    EXPECT_THAT(At(-300, 100), Shows(kGreen)) << "still drawn over the panel";
    EXPECT_THAT(At(-300, 600), Shows(kRed));
    EXPECT_EQ(Renderer::Stats().drawCalls, 3);
}

// Buttons each with a background, an icon over it, a badge over the icon's corner and a label on the badge, where
// the background and the badge share a page: each layer of every button shares one call, whatever lies between
// the buttons in the calls, since a picture passes any call none of whose pictures it touches. Three buttons in an L,
// so that what the first two put in a call spans the third.
TEST_F(Drawing, LikePicturesShareACallPastCallsThatTouchThemNowhere) {
    const Ref<Node> canvas = AddCanvas();
    const Sprite shared = WhiteSprite(), icon = WhiteSprite(), label = WhiteSprite();
    const Vec2 places[] = {{-300, -600}, {200, 600}, {200, -600}};
    for (const Vec2 place : places) {
        AddImage(canvas, {300, 300}, kRed, place)->SetSprite(shared);
        AddImage(canvas, {260, 260}, kBlue, place)->SetSprite(icon);
        AddImage(canvas, {260, 260}, kGreen, place + Vec2(130, -130))->SetSprite(shared);
        AddImage(canvas, {220, 220}, kWhite, place + Vec2(130, -130))->SetSprite(label);
    }
    for (const Vec2 place : places) {
        EXPECT_THAT(At(place.x - 140, place.y + 140), Shows(kRed));
        EXPECT_THAT(At(place.x, place.y), Shows(kBlue));
        EXPECT_THAT(At(place.x + 240, place.y - 130), Shows(kGreen));
        EXPECT_THAT(At(place.x + 130, place.y - 130), Shows(kWhite));
    }
    EXPECT_EQ(Renderer::Stats().drawCalls, 4);
}

// Drawn a tenth of its size, a picture shows its smallest mipmap. Averaged after premultiplying, opaque red next to
// clear green is dark red; averaged before, it would be fringed with green, and without its mipmaps it would be black.
TEST_F(Drawing, AShrunkPictureShowsTheMeanOfItsPremultipliedPixels) {
    const auto stripes = [] {
        Bitmap bitmap(400, 400);
        for (int y = 0; y < 400; y++)
            for (int x = 0; x < 400; x++) {
                uint8_t* pixel = bitmap.At(x, y);
                if ((x + y) % 2 == 0)
                    pixel[0] = pixel[3] = 255;
                else
                    pixel[1] = 255;
            }
        return bitmap;
    };
    AddSprite({}, Sprite::Of(Texture::Lazy(400, 400, stripes)));
    EXPECT_THAT(At(0, 0), Shows(Color{0.5f, 0, 0}));
}

// Decoded by a loader, a texture goes to the card while the frame waits for the loader's other work, not in the frame
// that first draws it, and shows the same there.
TEST_F(Drawing, ATextureDecodedAheadIsOnTheCardBeforeItsFirstFrame) {
    const auto green = [] {
        Bitmap bitmap(64, 64);
        for (int y = 0; y < 64; y++)
            for (int x = 0; x < 64; x++) bitmap.At(x, y)[1] = bitmap.At(x, y)[3] = 255;
        return bitmap;
    };
    Renderer::Capture();
    const size_t before = GlDevice::TextureBytes();
    const std::shared_ptr<Texture> texture = Texture::Lazy(64, 64, green);
    // The loader goes on with other work, and the frame waits for it.
    Jobs::Run([texture] {
        texture->Prefetch();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    });
    // One that is let go before it is sent is passed over.
    Texture::Lazy(64, 64, green)->Prefetch();
    Frame::Step(); // draws nothing of it
    constexpr size_t kPixels = 64 * 64 * 4;
    EXPECT_EQ(GlDevice::TextureBytes() - before, kPixels + kPixels / 3);
    AddSprite({}, Sprite::Of(texture));
    EXPECT_THAT(At(0, 0), Shows(kGreen));
}

// A frame drawn to one pixel still sends its textures to the card, and fills only its bottom-left pixel.
TEST_F(Drawing, AFrameDrawnToOnePixelSendsItsTexturesAndFillsThatPixelAlone) {
    Renderer::Capture();
    const size_t before = GlDevice::TextureBytes();
    AddSprite({}, WhiteSprite(400), 1, kGreen)->node->SetLocalScale(40);
    GlDevice::FillOnePixel(true);
    EXPECT_THAT(At(0, 0), Shows(kBlack));
    EXPECT_THAT(At(-540, -955), Shows(kGreen));
    EXPECT_GT(GlDevice::TextureBytes(), before);
    GlDevice::FillOnePixel(false);
    EXPECT_THAT(At(0, 0), Shows(kGreen));
}

TEST_F(Drawing, ABrokenTextureIsOneFaultAndTheRestIsDrawn) {
    AddSprite({}, Sprite::Of(Texture::Lazy(2000, 2000, [] { return Bitmap::Decode("no picture"); })));
    AddSprite({}, square, 1, kRed)->SetMaterial(Material::Parse("dissolve"));
    EXPECT_THAT(At(0, 0), Shows(kRed));
    EXPECT_THAT(At(0, 0), Shows(kRed));
    EXPECT_EQ(Faults::Take().size(), 1u);

    // Over a picture: a texture whose file decodes to another size or format is left clear as a damaged one is,
    // and is not decoded again on the next frame.
    const std::pair<const char*, Texture::Decoder> broken[] = {
        {"another size", [] { return Bitmap(200, 100); }},
        {"another format", [] { return Bitmap(200, 200, PixelFormat::Distance); }},
    };
    for (const auto& [how, decoder] : broken) {
        SCOPED_TRACE(how);
        const Ref<SpriteRenderer> over = AddSprite({}, Sprite::Of(Texture::Lazy(200, 200, decoder)), 2, kWhite);
        EXPECT_THAT(At(0, 0), Shows(kRed));
        EXPECT_THAT(At(0, 0), Shows(kRed));
        EXPECT_EQ(Faults::Take().size(), 1u);
        DestroyNow(over->node);
    }
}

TEST_F(Drawing, CountsTextureMemoryWhileATextureIsOnTheCard) {
    Renderer::Capture();
    const size_t before = GlDevice::TextureBytes();
    EXPECT_GT(before, 0u); // the off-screen picture itself
    std::weak_ptr<Texture> held;
    {
        const std::shared_ptr<Texture> texture = Texture::Create(Bitmap(256, 256));
        held = texture;
        const Ref<SpriteRenderer> sprite = AddSprite({}, Sprite::Of(texture));
        Renderer::Capture();
        constexpr size_t kPixels = 256 * 256 * 4;
        EXPECT_EQ(GlDevice::TextureBytes() - before, kPixels + kPixels / 3); // with its mipmaps
        DestroyNow(sprite->node);
    }
    Frame::Step(); // the destroyed go at the end of the frame, and nothing drawn keeps hold of their textures
    EXPECT_TRUE(held.expired());
    Renderer::Capture();
    constexpr size_t kPixels = 256 * 256 * 4;
    EXPECT_EQ(GlDevice::TextureBytes() - before, kPixels + kPixels / 3) << "kept a while for the next of its size";
    for (int frame = 0; frame < GlDevice::kSpareFrames; frame++) Renderer::Capture();
    EXPECT_EQ(GlDevice::TextureBytes(), before);
}

// A freed texture's storage takes the next texture of its size and format, which shows its own pixels in it down to
// its smallest mipmap (a picture of 400 pixels is drawn a tenth of its size); another size or format gets its own.
TEST_F(Drawing, AFreedTexturesStorageTakesTheNextOfItsSize) {
    const auto filled = [](int size, Color color) {
        return Texture::Lazy(size, size, [size, color] {
            Bitmap bitmap(size, size);
            for (int y = 0; y < size; y++)
                for (int x = 0; x < size; x++) {
                    uint8_t* pixel = bitmap.At(x, y);
                    pixel[0] = uint8_t(color.r * 255), pixel[1] = uint8_t(color.g * 255);
                    pixel[2] = uint8_t(color.b * 255), pixel[3] = 255;
                }
            return bitmap;
        });
    };
    const auto bytes = [](int size) { return size_t(size) * size * 4 * 4 / 3; };
    const auto showAlone = [&](std::shared_ptr<Texture> texture, Color expected) {
        const Ref<SpriteRenderer> sprite = AddSprite({}, Sprite::Of(std::move(texture)));
        EXPECT_THAT(At(0, 0), Shows(expected));
        DestroyNow(sprite->node);
        Frame::Step();
    };
    Renderer::Capture();
    const size_t before = GlDevice::TextureBytes();
    showAlone(filled(400, kRed), kRed);
    EXPECT_EQ(GlDevice::TextureBytes() - before, bytes(400));
    showAlone(filled(400, kGreen), kGreen);
    EXPECT_EQ(GlDevice::TextureBytes() - before, bytes(400)) << "no new storage for the same size";

    showAlone(filled(200, kBlue), kBlue);
    EXPECT_EQ(GlDevice::TextureBytes() - before, bytes(400) + bytes(200)) << "another size";
    Mesh& glyph = Node::Create("Glyph")->AddComponent<MeshRenderer>()->GetMesh();
    glyph.UseTexture(Texture::Create(Bitmap(200, 200, PixelFormat::Distance)));
    glyph.AddQuad({-2, -2}, {2, 2}, {0, 0}, {1, 1}, kGreen);
    Renderer::Capture();
    EXPECT_EQ(GlDevice::TextureBytes() - before, bytes(400) + bytes(200) + 200 * 200) << "another format";
}

// A broken page that takes the storage of a freed picture of its size is left clear, not showing that picture, and is
// still one fault.
TEST_F(Drawing, ABrokenPageInReusedStorageIsClearAndOneFault) {
    AddSprite({}, square, 1, kRed);
    Bitmap green(200, 200);
    for (int y = 0; y < 200; y++)
        for (int x = 0; x < 200; x++) green.At(x, y)[1] = green.At(x, y)[3] = 255;
    const Ref<SpriteRenderer> over =
        AddSprite({}, Sprite::Of(Texture::Lazy(200, 200, [green] { return green; })), 2, kWhite);
    EXPECT_THAT(At(0, 0), Shows(kGreen));
    const size_t withIt = GlDevice::TextureBytes();
    DestroyNow(over->node);
    Frame::Step();

    AddSprite({}, Sprite::Of(Texture::Lazy(200, 200, [] { return Bitmap::Decode("no picture"); })), 2, kWhite);
    EXPECT_THAT(At(0, 0), Shows(kRed));
    EXPECT_THAT(At(0, 0), Shows(kRed));
    EXPECT_EQ(Faults::Take().size(), 1u);
    EXPECT_EQ(GlDevice::TextureBytes(), withIt) << "in the freed picture's storage";
}

}
