/*
 * Runs particle emitters on simulated time and checks how many particles live, where they lie and
 * when the effect ends. Each test builds its emitters from name and text pairs, then advances
 * frames by hand. Times add up across steps, so the order of steps matters.
 */
#include "engine/particles/Particles.h"

#include "engine/animation/TestClips.h"
#include "engine/core/Frame.h"
#include "engine/core/Random.h"
#include "engine/render/Mesh.h"
#include "engine/render/Painter.h"

namespace {

// The node stays inactive while the fields are written, so the emitter first becomes active with
// all of them set.
Ref<Particles> MakeEmitter(std::initializer_list<std::pair<const char*, const char*>> fields, Ref<Node> parent = {}) {
    const Ref<Node> node = Node::Create("emitter", parent);
    node->SetActive(false);
    const Ref<Particles> emitter = node->AddComponent<Particles>();
    for (const auto& [name, text] : fields) WithField(emitter, name, text);
    node->SetActive(true);
    return emitter;
}

// Drops what is drawn; the geometry stays readable in the scratch mesh.
struct ParticleCatcher final : Painter {
    void Draw(const Mesh&, const PaintOptions&) override {}
    Mesh& Scratch() override { return mesh; }
    Mesh mesh;
};

}

TEST(ParticlesTest, AnEffectLivesUntilItsLastParticleWithoutBeingDrawn) {
    const auto effect = MakeEmitter({{"count", "5"}, {"life", "0.2"}, {"whenDone", "Destroy"}});
    const auto late = MakeEmitter({{"rate", "10"}, {"delay", "0.5"}, {"duration", "1"}, {"life", "0.5"}}, effect->node);
    Frame::StepSeconds(0.1);
    EXPECT_EQ(effect->Count(), 5);
    Frame::StepSeconds(1.15);
    // At 1.25 s the parent's own burst is long gone; the child, at 10 a second, holds its last 0.5
    // s of particles.
    EXPECT_EQ(late->Count(), 5);
    Frame::StepSeconds(0.6);
    // At 1.85 s emission has ended (0.5 + 1), but the last particles live until about 2 s, which
    // keeps the parent alive.
    EXPECT_TRUE(effect->IsAlive());
    Frame::StepSeconds(0.15);
    EXPECT_FALSE(effect);
}

TEST(ParticlesTest, StopsPausesAndLeavesTheGameplayStreamAlone) {
    Random::SetSeed(1);
    const float expected = Random::Value();
    Random::SetSeed(1);
    const auto fire =
        MakeEmitter({{"rate", "100"}, {"loop", "true"}, {"prewarm", "true"}, {"life", "1"}, {"maxParticles", "80"}});
    Frame::Step();
    // Rate times life would give 100; the cap holds it at 80.
    EXPECT_EQ(fire->Count(), 80);
    fire->StopEmitting();
    fire->Pause();
    // Longer than a particle's life, so only the pause can keep them.
    Frame::StepSeconds(2);
    EXPECT_TRUE(fire->IsAlive());
    fire->Resume();
    Frame::StepSeconds(1.1);
    EXPECT_FALSE(fire->IsAlive());
    EXPECT_EQ(Random::Value(), expected);
}

TEST(ParticlesTest, ATrailStaysBehindAndAClearedJumpLeavesNone) {
    const auto trail =
        MakeEmitter({{"spacing", "50"}, {"loop", "true"}, {"worldSpace", "true"}, {"startSize", "20"}, {"life", "9"}});
    trail->SetArt(Sprite::Of(Texture::Create(Bitmap(8, 8))));
    Frame::Step();
    trail->node->SetLocalX(2.1f);
    Frame::Step();
    ParticleCatcher catcher;
    trail->Draw(catcher);
    EXPECT_EQ(trail->Count(), 4);
    // Particles lie at 0.5, 1, 1.5 and 2, each 0.2 wide: from 0.4 to 2.1.
    EXPECT_NEAR(catcher.mesh.Bounds().x, 0.4, 1e-3);
    EXPECT_NEAR(catcher.mesh.Bounds().width, 1.7, 1e-3);

    trail->node->SetLocalX(50);
    trail->Clear();
    Frame::Step();
    EXPECT_EQ(trail->Count(), 0);
}
