/*
 * Checks image effects by the numbers they leave behind: the vertices of a generated mesh, or the
 * values set on a renderer or material. The mirror and fill tests share a sprite that covers a
 * quarter of its texture, so wrong texture coordinates show up at once. Effects that run over time
 * are stepped frame by frame, and their values are read between steps.
 */
#include "engine/core/Frame.h"
#include "engine/render/RenderFixtures.h"
#include "game/ui/effects/GradientImages.h"
#include "game/ui/effects/HGRedOutLineShader.h"
#include "game/ui/effects/MirroredImages.h"
#include "game/ui/effects/SpriteFill.h"

#include <gtest/gtest.h>

namespace {

// 40 x 80 pixels, with the texture coordinates (0, 0) to (0.5, 0.5).
Sprite HalfPicture(Insets border) {
    // The origin counts pixels from the texture's top while v grows from its bottom, so rows 80 to
    // 160 become v 0.5 down to 0.
    return Sprite(
        SpriteData{.texture = Texture::Lazy(80, 160, {}), .origin = {0, 80}, .size = {40, 80}, .border = border});
}

// A quad's first and third corners, as "x,y u,v > x,y u,v".
std::string QuadText(Graphic& graphic, int quad) {
    // Each quad owns four vertices, so quad 2 starts at vertex 8; its first and third are opposite
    // corners.
    const Vertex &from = graphic.GetMesh().vertices.at(quad * 4), &to = graphic.GetMesh().vertices.at(quad * 4 + 2);
    return ToText(from.position) + " " + ToText(from.uv) + " > " + ToText(to.position) + " " + ToText(to.uv);
}

TEST(ImageEx, MirrorsTheWholeSpriteOrItsCap) {
    const Ref<Node> node = Node::Create("image");
    node->SetSize({200, 160});
    const Ref<ImageEx> image = node->AddComponent<ImageEx>();
    image->SetSprite(HalfPicture({.left = 10}));
    // The second quad is the right half, where u runs backwards from 0.5 to 0.
    EXPECT_EQ(QuadText(*image, 1), "0,-80 0.5,0 > 100,80 0,0.5");
    image->SetMode(SpriteMode::Sliced);
    // The border ends at 10 / 80 = 0.125. The cap is drawn at twice its size, as 80 pixels fill a
    // height of 160, so it is 20 wide and the middle stretches one column from -80 to 80.
    EXPECT_EQ(QuadText(*image, 1), "-80,-80 0.125,0 > 80,80 0.125,0.5");
    EXPECT_EQ(QuadText(*image, 2), "80,-80 0.125,0 > 100,80 0,0.5");
}

TEST(MirrorSlice, EveryQuarterMirrorsTheFirstAndStaysInside) {
    using Slice = Image_Mirror_Slice;
    for (Slice::SliceType type : EnumValues<Slice::SliceType>()) {
        const Ref<Image> image = AddImage({}, {400, 160});
        image->SetSprite(HalfPicture({10, 20, 10, 20}));
        const Ref<Slice> slice = image->node->AddComponent<Slice>();
        slice->mirrorType = Slice::MirrorType::LeftUpToAll;
        slice->sliceType = type;
        const Mesh& mesh = image->GetMesh();
        EXPECT_EQ(mesh.Bounds(), image->node->GetRect()) << EnumName(type);
        const size_t perQuarter = mesh.vertices.size() / 4;
        // Quarters differ only in the signs of their positions about the centre, so absolute
        // values must agree vertex by vertex, in the same order.
        for (size_t i = perQuarter; i < mesh.vertices.size(); i++)
            EXPECT_EQ(glm::abs(mesh.vertices[i].position), glm::abs(mesh.vertices[i % perQuarter].position))
                << EnumName(type);
        // The quad shows 30 of the picture's 40 pixels at their own size, leaving out a border of
        // 10: 30 / 80 = 0.375.
        if (type == Slice::SliceType::Right) EXPECT_EQ(QuadText(*image, 2), "-200,0 0,0 > -170,-80 0.375,0.5");
        image->SetNativeSize();
        // Twice the picture's 40 x 80, since it is mirrored both ways.
        EXPECT_EQ(image->node->Size(), Vec2(80, 160));
    }
}

TEST(Gradients, RunFromTheTopOrFromThePivot) {
    const Ref<Image> bar = AddImage({}, {100, 100}, {1, 0, 0});
    bar->node->AddComponent<LinearGradientImage>();
    for (const Vertex& vertex : bar->GetMesh().vertices)
        EXPECT_EQ(vertex.color, (Color{vertex.position.y > 0 ? 1.f : 0.f, 0, 0}));

    const Ref<Image> disc = AddImage({}, {100, 60});
    disc->SetSprite(WhiteSprite());
    disc->node->AddComponent<RadialGradientImage>();
    EXPECT_EQ(disc->GetMesh().vertices.size(), 62u);
    // 180 indices make 60 triangles, and the disc's width follows the shorter side of 100 x 60.
    EXPECT_EQ(disc->GetMesh().indices.size(), 180u);
    EXPECT_FLOAT_EQ(disc->GetMesh().Bounds().width, 60);
}

TEST(SpriteFill, FollowsAPointThenFinishes) {
    const Ref<SpriteRenderer> renderer = AddSprite({}, HalfPicture({}));
    const Ref<SpriteFill> fill = renderer->node->AddComponent<SpriteFill>();
    const Ref<Node> point = Node::Create("point");
    const auto amount = [&] { return renderer->Properties().GetFloat("_FillAmount"); };
    fill->FillIn(fill, DirectionType::Up, point, 0.5f);
    EXPECT_EQ(renderer->Properties().GetInt("_FillType"), 4);
    // The amount is 1 - v at the point. The sprite's middle lies at v 0.25, giving 0.75; raised by
    // 0.2 it lies at 0.375, giving 0.625 on the next frame.
    EXPECT_FLOAT_EQ(amount(), 0.75f);
    point->SetLocalY(0.2f);
    Frame::Step();
    EXPECT_FLOAT_EQ(amount(), 0.625f);
    Frame::StepSeconds(0.6);
    EXPECT_FLOAT_EQ(amount(), 1);

    fill->FillOut(fill, DirectionType::Left, point, 0.5f);
    // The reset comes while the fill is still running; stepping past its half second shows that it
    // no longer writes to the renderer.
    fill->ResetSpriteRenderer(fill);
    Frame::StepSeconds(0.6);
    EXPECT_EQ(renderer->Properties().GetInt("_FillType"), 0);
    EXPECT_EQ(amount(), 0);
}

TEST(RedOutline, PulsesOnItsOwnMaterialAndToleratesAnEarlyEnd) {
    const Ref<Image> shortLived = AddImage({}, {10, 10});
    // Destroyed before any frame has run; the frames stepped below must then leave its image
    // without a material.
    DestroyNow(shortLived->node->AddComponent<HGRedOutLineShader>());
    const Ref<Image> image = AddImage({}, {10, 10});
    const Ref<HGRedOutLineShader> outline = image->node->AddComponent<HGRedOutLineShader>();
    Frame::StepFrames(5);
    EXPECT_FALSE(shortLived->GetMaterial());

    outline->ShowRedLight();
    std::vector<float> glows;
    for (int i = 0; i < 12; i++) {
        Frame::StepFrames(6);
        glows.push_back(image->GetMaterial()->GetColor("_Color").a);
    }
    // Sampling every sixth frame can miss the exact peak, hence the wide tolerance.
    EXPECT_NEAR(std::ranges::max(glows), 0.225f, 0.03f);
    EXPECT_LE(std::ranges::min(glows), 0);
    // The loaded asset keeps its alpha of 0, so the pulse did not write to the shared material.
    EXPECT_EQ(Material::Parse("Assets/Res/Effects/Shader/RedOutLine/OutterGlow")->GetColor("_Color").a, 0);
}

}
