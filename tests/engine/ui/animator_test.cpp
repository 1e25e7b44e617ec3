/*
 * Checks how an Animator drives a node's position, scale, rotation, alpha and tint from keyframed
 * clips. Each test builds its nodes in the OpenScreen builder, then alternates RunFrames with
 * readings of the node. A frame lasts 1/30 s, so a frame count divided by 30 gives the clip time
 * behind an expected value.
 */
#include "engine/ui/animator.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::AnimationClip;
using engine::Color;
using engine::Node;
using engine::Vec2;

class AnimatorTest : public testing_support::UiTest {};

TEST_F(AnimatorTest, TriggersPlayTheirClipFromTheStartAndKeyframesBlendLinearly) {
    Node* popup = nullptr;
    engine::Animator* anim = nullptr;
    OpenScreen("Popup", [&](Node& root) {
        popup = &root.CreateChild("PopUpCombo");
        Node& text = popup->CreateChild("Texto");
        text.AddComponent<engine::Label>("Combo X2");
        anim = &popup->AddComponent<engine::Animator>();
        anim->AddClip(AnimationClip("Quieto", 0));
        // The last argument of AddClip names the clip that takes over when this one ends.
        anim->AddClip(AnimationClip("Sube", 1.0f)
                          .Offset("", {{0, {0, 0}}, {1, {0, 100}}})
                          .Scale("", {{0, {0.5f, 0.5f}}, {0.5f, {1.5f, 1.5f}}, {1, {1, 1}}})
                          .Rotation("", {{0, 0}, {1, 90}})
                          .Alpha("", {{0, 1}, {1, 0}})
                          .Tint("Texto", {{0, Color{1, 1, 1, 1}}, {1, Color{1, 0, 0, 1}}}),
                      "Quieto");
        anim->AddTrigger("Combo", "Sube");
        // Offset keys add to this resting position: y is 20 + 50 = 70 at half time and 20 + 100 =
        // 120 at the end.
        popup->SetLocalPosition({10, 20, 0});
    });
    ASSERT_NE(anim->currentClip(), nullptr);
    EXPECT_EQ(anim->currentClip()->name(), "Quieto");
    anim->SetTrigger("Combo");
    EXPECT_EQ(anim->currentClip()->name(), "Sube");
    EXPECT_FLOAT_EQ(anim->currentClip()->length(), 1.0f);
    RunFrames(15);  // half a second
    EXPECT_NEAR(popup->localPosition().y, 70, 0.01);
    EXPECT_NEAR(popup->localScale().x, 1.5f, 0.01);
    EXPECT_NEAR(popup->localRotation(), 45, 0.01);
    EXPECT_NEAR(popup->GetComponent<engine::CanvasGroup>()->alpha(), 0.5f, 0.01);
    EXPECT_NEAR(popup->Find("Texto")->GetComponent<engine::Label>()->color().g, 0.5f, 0.01);
    // 35 frames make about 1.17 s, past the clip's 1 s. Quieto is then current and has no curves,
    // so it leaves the position at 120.
    RunFrames(20);
    EXPECT_NEAR(popup->localPosition().y, 120, 0.01);  // held on its last frame
    EXPECT_EQ(anim->currentClip()->name(), "Quieto");

    engine::LogCapture logs;
    anim->SetTrigger("NoExiste");
    EXPECT_TRUE(logs.Contains("NoExiste"));
}

TEST_F(AnimatorTest, ScaledTimeFreezesAnAnimatorOnTheScreenButNotOneMarkedRealTime) {
    Node *frozen = nullptr, *live = nullptr;
    OpenScreen("Pausa", [&](Node& root) {
        frozen = &root.CreateChild("Congelado");
        frozen->AddComponent<engine::Animator>().AddClip(AnimationClip("Giro", 1, true).Rotation("", {{0, 0}, {1, 360}}));
        live = &root.CreateChild("Vivo");
        auto& a = live->AddComponent<engine::Animator>();
        a.SetRealTime(true);
        a.AddClip(AnimationClip("Giro", 1, true).Rotation("", {{0, 0}, {1, 360}}));
    });
    engine->SetTimeScale(0);
    RunFrames(10);
    EXPECT_FLOAT_EQ(frozen->localRotation(), 0);
    // 10 frames are a third of a second, so a third of the 360 degree turn.
    EXPECT_NEAR(live->localRotation(), 120, 0.5);
    RunFrames(25);  // loops round
    // 35 frames turn 420 degrees, which is 60 after one full round.
    EXPECT_NEAR(live->localRotation(), 60, 0.5);
}

TEST_F(AnimatorTest, AFinishedClipChangesNothingSoTheScreenGoesIdle) {
    Node* star = nullptr;
    OpenScreen("Estrella", [&](Node& root) {
        star = &root.CreateChild("Estrella");
        star->AddComponent<engine::Animator>().AddClip(AnimationClip("Aparece", 0.3f).Scale("", {{0, {0, 0}}, {0.3f, {1, 1}}}));
    });
    RunFrames(12);
    // 12 frames are 0.4 s, so the 0.3 s clip has ended before the stamp is taken.
    const auto stamp = engine::Node::VisualStamp();
    RunFrames(10);
    EXPECT_EQ(engine::Node::VisualStamp(), stamp);
    EXPECT_FLOAT_EQ(star->localScale().x, 1);
}

}  // namespace
