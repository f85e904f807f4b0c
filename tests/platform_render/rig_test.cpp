/*
 * Builds characters from twelve sprite parts, steps the engine at 60 frames a second and checks
 * where the parts end up. A test sets triggers and numbers on the rig's Animator, runs some
 * frames, then reads part positions or the animator's state. RigPoser turns that state into part
 * transforms, which the fixture's draw hook applies through PoseRigs. Rest positions are measured
 * before a trigger is set, since later distances are taken from them. The tests after the
 * fixture's own build their engines themselves, to cover undrawn frames, an animator without a rig
 * and a rendered picture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/camera.h"
#include "platform/render/rig.h"
#include "platform/render/screenshot.h"
#include "platform/render/sprite.h"
#include "platform_render/pixels.h"

namespace hs {
namespace {

// Run counts 60 frames to the second, so the two must change together.
constexpr double kFrame = 1.0 / 60.0;

// The enum value is the index into the found parts. The lookup is repeated on each call, so a part
// swapped during a test is found as it is now. Callers use the result at once, so the rig must
// have that part.
GameObject* Part(GameObject* rig, RigPart p) { return FindRigParts(*rig)[static_cast<size_t>(p)]; }
// World space takes in the rig's own place and turn, which the mirrored and side-by-side tests
// rely on.
Vec2 WorldOf(GameObject* rig, RigPart p) { return Part(rig, p)->Position().xy(); }
float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }

class RenderRig : public ::testing::Test {
 protected:
  // The weapon is set before the first step, so no frame runs with another one.
  GameObject* Make(int weapon = 2) {
    GameObject* rig = BuildRig(engine.scene(), RigLook::Standard(RigPictures("test/knight")), "Knight");
    rig->GetComponent<Animator>()->SetInteger("WeaponType", weapon);
    return rig;
  }
  // Adding 0.5 rounds to the nearest frame, so a product just under a whole number loses none:
  // 0.15 s gives 9 frames even if 0.15 * 60 comes out slightly below 9.
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) engine.Step(kFrame);
  }
  void SetUp() override {
    // The tests look at every frame, as a renderer does.
    engine.drawHook = [](Scene& s) { PoseRigs(s); };
    // A new engine starts undrawn and its animators hold, so without this no trigger would ever
    // play.
    engine.SetDrawsFrames(true);
  }
  Engine engine;
};

TEST_F(RenderRig, BuildsTwelveNamedPartsWithTheirPictures) {
  GameObject* rig = Make();
  ASSERT_EQ(rig->children().size(), 12u);
  const auto parts = FindRigParts(*rig);
  for (size_t i = 0; i < parts.size(); ++i) {
    ASSERT_NE(parts[i], nullptr) << kRigPartNames[i];
    EXPECT_EQ(parts[i]->name, kRigPartNames[i]);
    auto* sr = parts[i]->GetComponent<SpriteRenderer>();
    ASSERT_NE(sr, nullptr);
    // A search limited to position 0 can match only at the start, which makes this a prefix check;
    // the file name after the folder is left open.
    EXPECT_EQ(sr->sprite.rfind("test/knight/", 0), 0u);
  }
  // The hurt face is a part like the others, but its renderer stays off until a hurt plays.
  EXPECT_FALSE(Part(rig, RigPart::HurtFace)->GetComponent<SpriteRenderer>()->enabled());
  EXPECT_TRUE(Part(rig, RigPart::Helm)->GetComponent<SpriteRenderer>()->enabled());
  // The helm is drawn over the head, the near hand over the weapon.
  auto order = [&](RigPart p) { return Part(rig, p)->GetComponent<SpriteRenderer>()->sortingOrder; };
  EXPECT_GT(order(RigPart::Helm), order(RigPart::Head));
  EXPECT_GT(order(RigPart::MainHand), order(RigPart::MainItem));
  // A lower order is drawn earlier, so the off-hand item lies behind the body.
  EXPECT_LT(order(RigPart::OffItem), order(RigPart::Body));
}

TEST_F(RenderRig, AttackSwingsTheMainHandAndReturnsToRest) {
  for (int weapon : {0, 1, 2, 3}) {
    GameObject* rig = Make(weapon);
    // Twelve idle frames come first, so rest is a posed position and not the one the rig was built
    // with.
    Run(0.2);
    const Vec2 rest = WorldOf(rig, RigPart::MainHand);
    const Vec2 restFoot = WorldOf(rig, RigPart::MainFoot);
    rig->GetComponent<Animator>()->SetTrigger("TriggerAttack");
    float furthest = 0;
    // The greatest distance over half a second is kept, so the check doesn't depend on which frame
    // the swing peaks in.
    for (int i = 0; i < 30; ++i) {
      engine.Step(kFrame);
      furthest = std::max(furthest, Distance(WorldOf(rig, RigPart::MainHand), rest));
    }
    EXPECT_GT(furthest, 0.15f) << "weapon " << weapon;
    // The foot is sampled once, after the 30 frames, not at the peak of the swing.
    EXPECT_LT(Distance(WorldOf(rig, RigPart::MainFoot), restFoot), 0.05f) << "weapon " << weapon;
    Run(0.5);
    EXPECT_EQ(rig->GetComponent<Animator>()->state(), Animator::State::Idle);
    // Idle breathing still moves the hand a little, hence a tolerance and not equality.
    EXPECT_LT(Distance(WorldOf(rig, RigPart::MainHand), rest), 0.03f) << "weapon " << weapon;
    engine.scene().Destroy(rig);
    engine.Step(kFrame);
  }
}

TEST_F(RenderRig, WeaponsSwingDifferentlyAndQuickAttacksLess) {
  // Returns the weapon's greatest distance from rest and its position at that moment. Each call
  // builds a fresh rig at the same place, so positions from different calls can be compared.
  auto peak = [&](int weapon, const char* trigger) {
    GameObject* rig = Make(weapon);
    Run(0.1);
    const Vec2 rest = WorldOf(rig, RigPart::MainItem);
    rig->GetComponent<Animator>()->SetTrigger(trigger);
    float furthest = 0;
    Vec2 at;
    for (int i = 0; i < 30; ++i) {
      engine.Step(kFrame);
      const float d = Distance(WorldOf(rig, RigPart::MainItem), rest);
      if (d > furthest) {
        furthest = d;
        at = WorldOf(rig, RigPart::MainItem);
      }
    }
    engine.scene().Destroy(rig);
    engine.Step(kFrame);
    return std::pair{furthest, at};
  };
  const auto staff = peak(1, "TriggerAttack"), sword = peak(2, "TriggerAttack"), bow = peak(3, "TriggerAttack");
  EXPECT_GT(Distance(staff.second, sword.second), 0.05f);
  EXPECT_GT(Distance(bow.second, sword.second), 0.05f);
  // The quick attack must stay under nine tenths of the full reach: if the sword got 0.5 away, the
  // quick one must stay below 0.45.
  EXPECT_LT(peak(2, "TriggerQuickAttack").first, sword.first * 0.9f);
}

TEST_F(RenderRig, WalkSwingsTheFeetInTurn) {
  GameObject* rig = Make();
  Run(0.1);
  // Local x leaves out any movement of the rig itself, so only the step of the foot is measured.
  const float mainRest = Part(rig, RigPart::MainFoot)->transform.localPosition.x;
  rig->GetComponent<Animator>()->SetFloat("VelocityX", 3);
  // Both start at zero and collect the extremes on either side, so a foot that swings only one way
  // fails one of the two checks.
  float ahead = 0, behind = 0;
  for (int i = 0; i < 40; ++i) {
    engine.Step(kFrame);
    const float d = Part(rig, RigPart::MainFoot)->transform.localPosition.x - mainRest;
    ahead = std::max(ahead, d);
    behind = std::min(behind, d);
  }
  EXPECT_EQ(rig->GetComponent<Animator>()->state(), Animator::State::Walk);
  EXPECT_GT(ahead, 0.04f);
  EXPECT_LT(behind, -0.04f);
}

TEST_F(RenderRig, DeathLaysTheCharacterDownForGood) {
  GameObject* rig = Make();
  Run(0.1);
  const float headUp = WorldOf(rig, RigPart::Head).y;
  rig->GetComponent<Animator>()->SetInteger("Health", 0);
  Run(1.0);
  EXPECT_EQ(rig->GetComponent<Animator>()->state(), Animator::State::Death);
  EXPECT_GT(headUp, 1.0f);
  EXPECT_LT(WorldOf(rig, RigPart::Head).y, 0.4f);
  // Death must be final: a later attack may neither change the state nor lift the head.
  rig->GetComponent<Animator>()->SetTrigger("TriggerAttack");
  Run(0.5);
  EXPECT_EQ(rig->GetComponent<Animator>()->state(), Animator::State::Death);
  EXPECT_LT(WorldOf(rig, RigPart::Head).y, 0.4f);
}

TEST_F(RenderRig, HurtRecoilsAndShowsTheHurtFace) {
  GameObject* rig = Make();
  Run(0.1);
  const Vec2 head = WorldOf(rig, RigPart::Head);
  auto* face = Part(rig, RigPart::HurtFace)->GetComponent<SpriteRenderer>();
  rig->GetComponent<Animator>()->SetTrigger("TriggerHurt");
  // Nine frames in, the hurt is still playing; the 24 frames after the checks take it past its
  // end.
  Run(0.15);
  EXPECT_TRUE(face->enabled());
  EXPECT_LT(WorldOf(rig, RigPart::Head).x, head.x - 0.05f);  // thrown back, away from +x
  Run(0.4);
  EXPECT_FALSE(face->enabled());
}

TEST_F(RenderRig, GameCodeChangesToPartsAreKept) {
  GameObject* rig = Make();
  Run(0.3);
  GameObject* head = Part(rig, RigPart::Head);
  const float restY = RigLook::Standard()[RigPart::Head].position.y;
  EXPECT_NEAR(head->transform.localPosition.y, restY, 0.02f);  // idle breathing only
  // Written straight to the transform, as game code would. The poser has to keep this as the new
  // base and add its motion on top, not write back the position from the look.
  head->transform.localPosition.y += 0.5f;
  head->transform.localScale = {1.5f, 1.5f, 1};  // a big-head look
  Run(1.0);
  EXPECT_NEAR(head->transform.localPosition.y, restY + 0.5f, 0.02f);
  EXPECT_NEAR(head->transform.localScale.x, 1.5f, 1e-5);
  rig->GetComponent<RigPoser>()->ResetPose();
  // With the animation's offset taken off, the base must be exact, so the tolerance drops from
  // 0.02 to 1e-5.
  EXPECT_NEAR(head->transform.localPosition.y, restY + 0.5f, 1e-5);
}

TEST_F(RenderRig, CopiesOfATemplatePoseOnTheirOwn) {
  GameObject* tmpl = BuildRigTemplate(engine.scene(), RigLook::Standard(RigPictures("test/goblin")), "Goblin");
  GameObject* a = engine.scene().Instantiate(*tmpl, Vec3{0, 0, 0});
  GameObject* b = engine.scene().Instantiate(*tmpl, Vec3{3, 0, 0});
  Run(0.1);
  const Vec2 handB = WorldOf(b, RigPart::MainHand);
  a->GetComponent<Animator>()->SetTrigger("TriggerAttack");
  Run(0.15);
  // The pair is the main hand's rest position within the rig. It can be compared with a world
  // position because this copy stands at the origin.
  EXPECT_GT(Distance(WorldOf(a, RigPart::MainHand), Vec2{0.26f, 0.52f}), 0.1f);  // a swings
  EXPECT_LT(Distance(WorldOf(b, RigPart::MainHand), handB), 0.03f);
  // The template itself never moves.
  EXPECT_EQ(Part(tmpl, RigPart::MainHand)->transform.localPosition, (Vec3{0.26f, 0.52f, 0}));
}

TEST_F(RenderRig, MirroredCharacterSwingsTowardsMinusX) {
  GameObject* rig = Make();
  // Half a turn about y negates x, so a hand resting near 0.26 moves to about -0.26 and the
  // off-hand item changes sides too.
  rig->transform.localEulerAngles = {0, 180, 0};
  Run(0.1);
  EXPECT_LT(WorldOf(rig, RigPart::MainHand).x, 0.0f);
  EXPECT_GT(WorldOf(rig, RigPart::OffItem).x, 0.0f);
}

// While no frames are drawn the animator holds and the parts keep still; the first drawn
// frame takes the triggers set meanwhile, and a pose is put on at drawing time from the
// animator's state, onto the parts the rig has then.
TEST(RenderRigUndrawn, HoldsWhileUndrawnAndPosesFromTheFirstDrawnFrame) {
  Engine engine;
  GameObject* rig = BuildRig(engine.scene(), RigLook::Standard(RigPictures("test/knight")), "Knight");
  auto* anim = rig->GetComponent<Animator>();
  anim->SetInteger("WeaponType", 2);
  // This speed would start a walk on drawn frames, so the unmoved foot below shows that the
  // animator really held.
  anim->SetFloat("VelocityX", 1);
  const Vec3 rest = Part(rig, RigPart::MainFoot)->transform.localPosition;
  auto step = [&](int frames) {
    for (int i = 0; i < frames; ++i) engine.Step(kFrame);
  };
  step(20);
  anim->SetTrigger("TriggerHurt");
  step(3);
  EXPECT_EQ(anim->state(), Animator::State::Idle) << "the animator holds while nobody looks";
  EXPECT_EQ(Part(rig, RigPart::MainFoot)->transform.localPosition, rest) << "nothing drawn, nothing posed";
  EXPECT_FALSE(Part(rig, RigPart::HurtFace)->GetComponent<SpriteRenderer>()->enabled());

  engine.SetDrawsFrames(true);
  step(1);
  EXPECT_EQ(anim->state(), Animator::State::Hurt) << "the trigger set while undrawn plays on the first drawn frame";
  EXPECT_TRUE(Part(rig, RigPart::HurtFace)->GetComponent<SpriteRenderer>()->enabled());
  step(30);  // the hurt is over: walking
  EXPECT_EQ(anim->state(), Animator::State::Walk);
  EXPECT_FALSE(Part(rig, RigPart::HurtFace)->GetComponent<SpriteRenderer>()->enabled());
  EXPECT_NE(Part(rig, RigPart::MainFoot)->transform.localPosition, rest);

  // Undrawn again: a part swapped for a new object is posed at drawing time, the old one left.
  engine.SetDrawsFrames(false);
  GameObject* oldHand = Part(rig, RigPart::MainHand);
  engine.scene().Destroy(oldHand);
  // The new object takes the old hand's name and parent and has to be found as the main hand from
  // these alone.
  GameObject* newHand = engine.scene().CreateObject("MainHand", rig);
  newHand->transform.localPosition = {0.26f, 0.52f, 0};
  step(10);
  EXPECT_EQ(newHand->transform.localPosition, (Vec3{0.26f, 0.52f, 0}));
  auto* poser = rig->GetComponent<RigPoser>();
  EXPECT_TRUE(poser->ApplyPendingPose());
  EXPECT_FALSE(poser->ApplyPendingPose()) << "a pose is put on once";
  EXPECT_EQ(Part(rig, RigPart::MainHand), newHand);
  // The new hand was placed exactly at rest, so any offset must come from the pose just applied.
  EXPECT_GT((newHand->transform.localPosition.xy() - Vec2{0.26f, 0.52f}).Length(), 0.002f);
}

TEST(RenderAnimator, StrikeTriggersFiredTogetherPlayOneStrike) {
  Engine engine;
  engine.SetDrawsFrames(true);  // the animator runs on drawn frames
  auto* anim = engine.scene().CreateObject("Hero")->AddComponent<Animator>();
  anim->SetTrigger("TriggerCombatAction");
  anim->SetTrigger("TriggerAttack");
  engine.Step(kFrame);
  EXPECT_EQ(anim->state(), Animator::State::Attack);
  // With the step before it this makes 21 frames, 0.35 s, still inside the attack; 15 more reach
  // 36 frames, 0.6 s, when it is over.
  for (int i = 0; i < 20; ++i) engine.Step(kFrame);
  EXPECT_EQ(anim->state(), Animator::State::Attack);  // not cut short by the combat action
  EXPECT_FALSE(anim->HasTrigger("TriggerCombatAction"));
  for (int i = 0; i < 15; ++i) engine.Step(kFrame);
  EXPECT_EQ(anim->state(), Animator::State::Idle);
  // Alone, the combat action plays.
  anim->SetTrigger("TriggerCombatAction");
  engine.Step(kFrame);
  EXPECT_EQ(anim->state(), Animator::State::CombatAction);
  // A hurt during a strike leaves the pending strike for afterwards.
  anim->SetTrigger("TriggerHurt");
  anim->SetTrigger("TriggerQuickAttack");
  engine.Step(kFrame);
  EXPECT_EQ(anim->state(), Animator::State::Hurt);
  // The waiting strike takes over on the very next frame and does not wait for the hurt to play
  // out.
  engine.Step(kFrame);
  EXPECT_EQ(anim->state(), Animator::State::QuickAttack);
  // Speed scales the state time.
  anim->speed = 2;
  const float t0 = anim->stateTime();
  engine.Step(kFrame);
  EXPECT_NEAR(anim->stateTime() - t0, 2 * kFrame, 1e-5);
}

// A picture of the two test characters in their poses, for looking at, and a check that
// each stands where the camera shows it.
TEST(RenderRigPicture, BothCharactersAreDrawnWhereTheyStand) {
  SetLogLevel(spdlog::level::err);
  Engine engine(3);
  GameObject* camObj = engine.scene().CreateObject("Camera");
  camObj->transform.localPosition = {0, 0.8f, 0};
  auto* cam = camObj->AddComponent<Camera>();
  // Half the visible height: 2.4 units fill 270 pixels, so a unit is 112.5 pixels and the view
  // spans y from -0.4 to 2.0.
  cam->orthographicSize = 1.2f;
  cam->backgroundColor = {0.9f, 0.9f, 0.9f, 1};
  GameObject* knight = BuildRig(engine.scene(), RigLook::Standard(RigPictures("test/knight")), "Knight");
  knight->transform.localPosition = {-0.6f, 0, 0};
  GameObject* goblin = BuildRig(engine.scene(), RigLook::Standard(RigPictures("test/goblin")), "Goblin");
  goblin->transform.localPosition = {0.6f, 0, 0};
  goblin->transform.localEulerAngles = {0, 180, 0};
  goblin->GetComponent<Animator>()->SetInteger("WeaponType", 1);
  goblin->GetComponent<Animator>()->SetTrigger("TriggerAttack");
  for (int i = 0; i < 12; ++i) engine.Step(kFrame);
  const std::string path = std::string(HS_TEST_BINARY_DIR) + "/rig_pair.png";
  ASSERT_TRUE(SaveScreenshot(engine, path, 270, 270));
  test::SurfacePtr frame(RenderOffscreen(engine, 270, 270));
  ASSERT_TRUE(frame);
  // Rendering offscreen leaves the engine's own screen size as it was, so WorldToScreen would
  // otherwise give pixels of a differently sized screen.
  engine.screenWidth = engine.screenHeight = 270;  // the camera maps to the picture's pixels
  // Counts the pixels that differ from the background in a 17 x 17 block, 289 in all, around a
  // world point; 0.9 * 255 gives the 230. Pixels outside the frame read as -1 and would count as
  // drawn, so the block must lie inside: the gap point at y 1.9 falls near row 11, and its block
  // starts near row 3.
  auto drawnNear = [&](Vec2 world) {
    const Vec2 px = cam->WorldToScreen({world.x, world.y, 0});
    int n = 0;
    for (int dy = -8; dy <= 8; ++dy)
      for (int dx = -8; dx <= 8; ++dx)
        n += !test::Near(test::PixelAt(frame.get(), static_cast<int>(px.x) + dx, static_cast<int>(px.y) + dy), 230, 230, 230);
    return n;
  };
  // Bodies at both characters, nothing in the gap between them at head height.
  EXPECT_GT(drawnNear({-0.6f, 0.58f}), 200);
  EXPECT_GT(drawnNear({0.6f, 0.58f}), 200);
  EXPECT_EQ(drawnNear({0.0f, 1.9f}), 0);
}

}  // namespace
}  // namespace hs
