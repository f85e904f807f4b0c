// Character rigs: twelve sprite parts under one root object, posed each frame from the
// root's Animator.
//
//   RigLook look = RigLook::Standard(RigPictures("rig/knight"));
//   GameObject* knight = BuildRig(scene, look, "Knight");      // in play
//   GameObject* tmpl = BuildRigTemplate(scene, look, "Knight"); // for Instantiate
//   knight->GetComponent<Animator>()->SetTrigger("TriggerAttack");
//
// Parts are child objects named "Head", "HurtFace", "Helm", "Shoulder", "Body",
// "MainHand", "MainItem", "OffHand", "OffItem", "Legs", "MainFoot", "OffFoot", each with a
// SpriteRenderer. A character faces +x at rest; a 180-degree turn about y mirrors it.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/render/animator.h"

namespace hs {

enum class RigPart { Head, HurtFace, Helm, Shoulder, Body, MainHand, MainItem, OffHand, OffItem, Legs, MainFoot, OffFoot };
inline constexpr int kRigPartCount = 12;
// Object names of the parts, in RigPart order.
inline constexpr std::array<std::string_view, kRigPartCount> kRigPartNames = {
    "Head", "HurtFace", "Helm", "Shoulder", "Body", "MainHand", "MainItem", "OffHand", "OffItem", "Legs", "MainFoot", "OffFoot"};

// One part at rest, relative to the character's feet (world units at scale 1).
struct RigPartLook {
  std::string sprite;     // picture under data/art; empty leaves the part undrawn
  Vec2 position;          // rest position of the part's object
  Vec2 size{0.3f, 0.3f};  // world units the picture covers
  Vec2 pivot{0.5f, 0.5f};
  float rotation = 0;     // degrees, counter-clockwise
  int order = 0;          // drawing order, added to RigLook::baseOrder
  Color color = Color::White();
  bool drawn = true;      // false: the part starts hidden (the hurt face does)
};

struct RigLook {
  std::array<RigPartLook, kRigPartCount> parts;  // in RigPart order
  int sortingLayer = 0;
  int baseOrder = 0;
  Vec2 mainShoulder{0.12f, 0.74f};  // joints the arms swing about
  Vec2 offShoulder{-0.12f, 0.74f};

  RigPartLook& operator[](RigPart p) { return parts[static_cast<int>(p)]; }
  const RigPartLook& operator[](RigPart p) const { return parts[static_cast<int>(p)]; }

  // The standard small-bodied layout (about 1.6 units tall, facing +x), with the given
  // pictures in RigPart order (empty names leave parts undrawn).
  static RigLook Standard(const std::array<std::string, kRigPartCount>& pictures = {});
};

// Picture names "<folder>/head", "<folder>/hurt_face", "<folder>/helm", "<folder>/shoulder",
// "<folder>/body", "<folder>/main_hand", "<folder>/main_item", "<folder>/off_hand",
// "<folder>/off_item", "<folder>/legs", "<folder>/main_foot", "<folder>/off_foot".
std::array<std::string, kRigPartCount> RigPictures(std::string_view folder);

// A character in play: root `name` (with an Animator and a RigPoser) and its twelve parts
// as children, under `parent` when given. The scene owns the objects.
GameObject* BuildRig(Scene& scene, const RigLook& look, std::string name = "Character", GameObject* parent = nullptr);
// The same tree as an authored template, to be copied with Scene::Instantiate.
GameObject* BuildRigTemplate(Scene& scene, const RigLook& look, std::string name);

// The parts of a rig: for each name, the first descendant (in hierarchy order, `root`
// itself included) with that name; null where none is found.
std::array<GameObject*, kRigPartCount> FindRigParts(GameObject& root);

// Poses the parts of its character each frame (LateUpdate) from the Animator on the same
// object: idle breathing, walk cycle, attacks by weapon type, quick attack, combat action,
// hurt recoil and death. The authored rest pose stays the base: each frame the poser takes
// back the offsets it added last frame and adds new ones, so changes made by game code to
// the parts' transforms are kept. A part whose parent is another part follows its parent
// and is not posed itself.
//
// Posing is for the eye only: while the engine draws no frames (Engine::DrawsFrames, a
// headless run) the poser only notes that a pose is due, and the pose the animator holds
// then (with the hurt face) is put on the parts when a frame is drawn after all
// (Renderer::DrawWorld, PoseRigs).
class RigPoser : public Cloneable<RigPoser> {
 public:
  RigPoser() = default;
  RigPoser(const RigPoser& o);  // a copy finds the parts of its own object

  Vec2 mainShoulder{0.12f, 0.74f};  // joints in the parts' parent space
  Vec2 offShoulder{-0.12f, 0.74f};
  float walkCycleSeconds = 0.5f;    // one full step (both feet)
  float amount = 1;                 // scales every motion
  bool showHurtFace = true;         // draw "HurtFace" while hurt

  // Poses the parts for a state at a time into it (what LateUpdate does with the Animator).
  void Pose(Animator::State state, float stateTime, int weaponType);
  // Puts the parts back at their rest pose (and drops a pose not yet put on).
  void ResetPose();
  // Puts on the pose the last frame noted and has not put on yet; false when none waits.
  bool ApplyPendingPose();

  void LateUpdate() override;

 private:
  struct Offset {
    Vec2 position;
    float rotation = 0;
    float scaleY = 1;
  };
  struct Pending {
    Animator::State state;
    float stateTime;
    int weaponType;
  };
  void FindParts();
  bool NotePose();  // pending_ = the animator's state, time and weapon; false without one
  void ShowHurtFace(bool hurt);

  // The parts, found again when the tree below the owner changes (tree version) or a part
  // no longer has its name.
  std::array<GameObject*, kRigPartCount> parts_{};
  uint64_t partsVersion_ = 0;
  bool partsFound_ = false;
  std::array<Offset, kRigPartCount> applied_{};     // offsets in the parts' transforms now
  bool hurtShown_ = false;
  bool posePending_ = false;  // set by a LateUpdate that did not pose; cleared by posing
  Pending pending_{};
};

// Puts on every waiting rig pose of the scene (see RigPoser): what drawing does first.
void PoseRigs(Scene& scene);

}  // namespace hs
