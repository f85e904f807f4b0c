/*
 * Builds figures out of separate sprite parts and poses them by formula instead of stored
 * animation. FillTree makes one object per part and puts an Animator and a RigPoser on the root;
 * the poser reads the animator's state and time and computes the motion. What it adds to a part is
 * remembered in applied_ and taken off before the next pose, so poses do not pile up and changes
 * made to a part in between survive. In frames nobody draws it just sets a flag, and PoseRigs
 * catches up before the next drawing.
 */
#include "platform/render/rig.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/render/sprite.h"

namespace hs {

namespace {

constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// Positive angles turn counter-clockwise, so for a rig facing +x a positive arm angle swings a
// hanging hand forward and up, and a positive lean tips the body backwards.
Vec2 Rotate(Vec2 v, float degrees) {
  const float c = std::cos(degrees * kDeg), s = std::sin(degrees * kDeg);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

float Smooth(float u) {
  u = std::clamp(u, 0.0f, 1.0f);
  // Slope is zero at both ends, so motion eases in and out of every key: 0.25 gives about 0.156
  // and 0.5 gives 0.5.
  return u * u * (3 - 2 * u);
}

// Piecewise motion through keys (u, value), smooth between keys.
float Keys(float u, std::initializer_list<std::pair<float, float>> keys) {
  // Keys must be in ascending order of u, because the first key at or beyond u ends the search.
  // Before the first key its value holds.
  const std::pair<float, float>* prev = nullptr;
  for (const auto& k : keys) {
    if (u <= k.first) {
      if (!prev) return k.second;
      const float span = k.first - prev->first;
      const float f = span > 0 ? (u - prev->first) / span : 1.0f;
      // For the sword arm's keys (0, 0) and (0.3, 150), u = 0.15 is halfway and gives 75.
      return prev->second + (k.second - prev->second) * Smooth(f);
    }
    prev = &k;
  }
  // Past the last key its value holds, so callers need not clamp u; an empty list gives 0.
  return prev ? prev->second : 0.0f;
}

void FillTree(Scene& scene, GameObject* root, const RigLook& look, bool asTemplate) {
  for (int i = 0; i < kRigPartCount; ++i) {
    // The index i serves as the RigPart value, so look.parts and kRigPartNames must share the
    // enum's order.
    const RigPartLook& p = look.parts[static_cast<size_t>(i)];
    std::string partName(kRigPartNames[static_cast<size_t>(i)]);
    GameObject* part = asTemplate ? scene.CreateTemplate(partName) : scene.CreateObject(partName, root);
    // A template part is created without a parent, so it has to be attached separately.
    if (asTemplate) part->SetParent(root);
    part->transform.localPosition = {p.position.x, p.position.y, 0};
    part->transform.localEulerAngles = {0, 0, p.rotation};
    auto* sr = part->AddComponent<SpriteRenderer>();
    sr->sprite = p.sprite;
    sr->size = p.size;
    sr->pivot = p.pivot;
    sr->color = p.color;
    sr->sortingLayer = look.sortingLayer;
    // Standard uses orders 0 to 11, so in one layer two such rigs need base orders at least 12
    // apart to keep their parts from interleaving.
    sr->sortingOrder = look.baseOrder + p.order;
    // An undrawn part still gets its renderer, so that it can be switched on later, as
    // ShowHurtFace does.
    if (!p.drawn) sr->SetEnabled(false);
  }
  root->AddComponent<Animator>();
  auto* poser = root->AddComponent<RigPoser>();
  // The arms turn about these points, so they must suit the positions in the same look.
  poser->mainShoulder = look.mainShoulder;
  poser->offShoulder = look.offShoulder;
}

}  // namespace

RigLook RigLook::Standard(const std::array<std::string, kRigPartCount>& pictures) {
  RigLook look;
  // Pictures are looked up by the enum value. The pivot defaults to the centre; the main item
  // overrides it, so that it turns about a point near its lower end.
  auto set = [&](RigPart part, Vec2 pos, Vec2 size, int order, Vec2 pivot = {0.5f, 0.5f}, float rot = 0) {
    RigPartLook& p = look[part];
    p.sprite = pictures[static_cast<size_t>(part)];
    p.position = pos;
    p.size = size;
    p.order = order;
    p.pivot = pivot;
    p.rotation = rot;
  };
  // Back to front: far arm and its item, far foot, legs, near foot, body, shoulders,
  // head, hurt face, helm, weapon, near hand.
  set(RigPart::OffItem, {-0.28f, 0.58f}, {0.34f, 0.46f}, 0);
  set(RigPart::OffHand, {-0.24f, 0.56f}, {0.16f, 0.16f}, 1);
  set(RigPart::OffFoot, {-0.1f, 0.08f}, {0.26f, 0.16f}, 2);
  set(RigPart::Legs, {0.0f, 0.3f}, {0.42f, 0.3f}, 3);
  set(RigPart::MainFoot, {0.1f, 0.08f}, {0.26f, 0.16f}, 4);
  set(RigPart::Body, {0.0f, 0.58f}, {0.56f, 0.48f}, 5);
  set(RigPart::Shoulder, {0.02f, 0.76f}, {0.64f, 0.24f}, 6);
  set(RigPart::Head, {0.03f, 1.12f}, {0.66f, 0.66f}, 7);
  set(RigPart::HurtFace, {0.03f, 1.12f}, {0.66f, 0.66f}, 8);
  set(RigPart::Helm, {0.03f, 1.25f}, {0.74f, 0.52f}, 9);
  set(RigPart::MainItem, {0.3f, 0.6f}, {0.22f, 0.72f}, 10, {0.5f, 0.15f}, -15.0f);
  set(RigPart::MainHand, {0.26f, 0.52f}, {0.16f, 0.16f}, 11);
  // The hurt face sits exactly over the head, one order higher, and stays hidden until the Hurt
  // state shows it.
  look[RigPart::HurtFace].drawn = false;
  return look;
}

std::array<std::string, kRigPartCount> RigPictures(std::string_view folder) {
  // Entry i becomes the picture of RigPart i in Standard, so this order must follow the enum.
  static constexpr std::array<std::string_view, kRigPartCount> kFiles = {
      "head", "hurt_face", "helm", "shoulder", "body", "main_hand", "main_item", "off_hand", "off_item", "legs", "main_foot", "off_foot"};
  std::array<std::string, kRigPartCount> out;
  for (size_t i = 0; i < out.size(); ++i) out[i] = std::string(folder) + "/" + std::string(kFiles[i]);
  return out;
}

GameObject* BuildRig(Scene& scene, const RigLook& look, std::string name, GameObject* parent) {
  GameObject* root = scene.CreateObject(std::move(name), parent);
  FillTree(scene, root, look, false);
  return root;
}

GameObject* BuildRigTemplate(Scene& scene, const RigLook& look, std::string name) {
  GameObject* root = scene.CreateTemplate(std::move(name));
  // Shares FillTree with BuildRig, so live rigs and templates get the same parts and components.
  FillTree(scene, root, look, true);
  return root;
}

namespace {
GameObject* FindByName(GameObject& at, std::string_view name) {
  // The search is depth first and includes the starting object; the first match wins, and a
  // destroyed child hides everything below it.
  if (at.name == name) return &at;
  for (GameObject* c : at.children())
    if (!c->IsDestroyed())
      if (GameObject* f = FindByName(*c, name)) return f;
  return nullptr;
}
}  // namespace

std::array<GameObject*, kRigPartCount> FindRigParts(GameObject& root) {
  std::array<GameObject*, kRigPartCount> out{};
  // A missing part leaves a null entry, which users of the array have to test for.
  for (size_t i = 0; i < out.size(); ++i) out[i] = FindByName(root, kRigPartNames[i]);
  return out;
}

// --- RigPoser ----------------------------------------------------------------------------

RigPoser::RigPoser(const RigPoser& o)
    : Cloneable<RigPoser>(o),
      mainShoulder(o.mainShoulder),
      offShoulder(o.offShoulder),
      walkCycleSeconds(o.walkCycleSeconds),
      amount(o.amount),
      showHurtFace(o.showHurtFace),
      applied_(o.applied_),  // the copied transforms carry these offsets
      hurtShown_(o.hurtShown_),
      posePending_(o.posePending_),
      pending_(o.pending_) {}

void RigPoser::FindParts() {
  // Kept while the tree below the owner stays the same and every part keeps its name, so
  // that a part replaced or removed by game code is never held on to.
  GameObject& root = gameObject();
  // The copy constructor does not pass parts_ on, as those pointers lead into the original's tree.
  if (partsFound_ && partsVersion_ == root.TreeVersion()) {
    bool same = true;
    // A null entry counts as unchanged: a part that was missing is searched for again only when
    // the tree version or another part's name changes.
    for (size_t i = 0; i < parts_.size() && same; ++i)
      same = !parts_[i] || parts_[i]->name == kRigPartNames[i];
    if (same) return;
  }
  parts_ = FindRigParts(root);
  partsVersion_ = root.TreeVersion();
  partsFound_ = true;
}

void RigPoser::LateUpdate() {
  if (!DrawsFrames()) {
    // Nobody sees this frame: the pose the animator holds is put on when one is drawn.
    posePending_ = true;
    return;
  }
  NotePose();
  Pose(pending_.state, pending_.stateTime, pending_.weaponType);
}

bool RigPoser::NotePose() {
  const Animator* anim = gameObject().GetComponent<Animator>();
  // Without an Animator pending_ keeps its former values.
  if (!anim) return false;
  pending_ = {anim->state(), anim->stateTime(), anim->GetInteger("WeaponType")};
  return true;
}

bool RigPoser::ApplyPendingPose() {
  if (!posePending_) return false;
  posePending_ = false;
  // The animator is read afresh, so the pose matches its state now and not that of the first
  // skipped frame.
  if (!NotePose()) return false;
  Pose(pending_.state, pending_.stateTime, pending_.weaponType);
  return true;
}

void PoseRigs(Scene& scene) {
  // Runs over all objects on every world draw, but a rig with no pose pending returns at the flag
  // test.
  for (const auto& o : scene.objects())
    if (!o->IsDestroyed())
      if (RigPoser* p = o->GetComponent<RigPoser>()) p->ApplyPendingPose();
}

void RigPoser::ResetPose() {
  FindParts();
  // A pending pose is dropped too, or the next drawn frame would undo the reset.
  posePending_ = false;
  for (size_t i = 0; i < parts_.size(); ++i) {
    GameObject* part = parts_[i];
    if (!part) continue;
    Transform& t = part->transform;
    t.localPosition.x -= applied_[i].position.x;
    t.localPosition.y -= applied_[i].position.y;
    t.localEulerAngles.z -= applied_[i].rotation;
    // Dividing undoes the multiplication done in Pose; a factor of zero cannot be undone and is
    // skipped.
    if (applied_[i].scaleY != 0) t.localScale.y /= applied_[i].scaleY;
    // Forgetting the offset once it is removed keeps the next Pose from subtracting it again.
    applied_[i] = {};
  }
}

void RigPoser::ShowHurtFace(bool hurt) {
  if (!showHurtFace) return;
  // Reads parts_ directly, so FindParts must have run before; Pose sees to that.
  GameObject* face = parts_[static_cast<size_t>(RigPart::HurtFace)];
  SpriteRenderer* sr = face ? face->GetComponent<SpriteRenderer>() : nullptr;
  // Acts only when the state changes, and a face without a picture is not switched on.
  if (sr && hurt != hurtShown_) {
    if (hurt && !sr->sprite.empty()) sr->SetEnabled(true);
    if (!hurt) sr->SetEnabled(false);
  }
  hurtShown_ = hurt;
}

void RigPoser::Pose(Animator::State state, float t, int weaponType) {
  // Pose works in two stages: the state sets a few motion values, then every part found turns the
  // ones that concern it into an offset from its rest transform.
  FindParts();
  posePending_ = false;
  using S = Animator::State;

  // Motion of this frame, in the rig's rest space (facing +x, feet at y = 0).
  float mainArm = 0, offArm = 0;   // degrees about the shoulders (hands and items move with them)
  float weapon = 0;                // turn of the main item about its grip
  bool weaponFollowsArm = true;    // false: `weapon` is set on its own (the wrist turns)
  Vec2 offHandPull;                // extra move of the far hand (drawing a bow)
  Vec2 mainFoot, offFoot;          // foot steps
  float bob = 0;                   // upper body up / down
  float breathe = 1;               // body height factor
  float lean = 0;                  // whole body, degrees about `leanPivot`
  Vec2 leanPivot{0, 0};
  Vec2 shift;                      // whole body move

  switch (state) {
    case S::Idle: {
      // One breath lasts 2.2 s: at t = 0.55 the sine is 1, so the body is 0.012 up and the arms
      // are at 3 and -3 degrees.
      const float ph = kTau * t / 2.2f;
      bob = 0.012f * std::sin(ph);
      breathe = 1.0f + 0.025f * std::sin(ph);
      mainArm = 3.0f * std::sin(ph);
      offArm = -3.0f * std::sin(ph);
      break;
    }
    case S::Walk: {
      // The floor guards against a cycle length of zero.
      const float ph = kTau * t / std::max(0.05f, walkCycleSeconds);
      // The feet are half a cycle apart, and each is lifted only while its cosine term is
      // positive, which is when it moves forward; moving back it stays on the ground.
      mainFoot = {0.09f * std::sin(ph), 0.05f * std::max(0.0f, std::cos(ph))};
      offFoot = {-0.09f * std::sin(ph), 0.05f * std::max(0.0f, -std::cos(ph))};
      // The main arm swings against the main foot, as in a natural walk.
      mainArm = -20.0f * std::sin(ph);
      offArm = 20.0f * std::sin(ph);
      bob = 0.03f * std::fabs(std::cos(ph));  // no lean: upright parts draw cheaply
      break;
    }
    case S::Attack:
    case S::QuickAttack: {
      const bool quick = state == S::QuickAttack;
      const float u = t / (quick ? Animator::kQuickAttackLength : Animator::kAttackLength);
      // A quick attack runs the same keys in its own length at 0.6 of the reach: the sword arm's
      // peak of 150 degrees becomes 90.
      const float k = quick ? 0.6f : 1.0f;
      weaponFollowsArm = false;
      if (weaponType == 1) {  // staff: raise it high, hold, lower
        mainArm = k * Keys(u, {{0, 0}, {0.35f, 125}, {0.7f, 115}, {1, 0}});
        weapon = k * Keys(u, {{0, 0}, {0.35f, 10}, {0.7f, 5}, {1, 0}});
        offArm = k * Keys(u, {{0, 0}, {0.35f, 40}, {0.7f, 40}, {1, 0}});
        bob = k * Keys(u, {{0, 0}, {0.35f, 0.04f}, {0.7f, 0.04f}, {1, 0}});
      } else if (weaponType == 3) {  // bow: held out in front, the far hand draws and looses
        mainArm = k * Keys(u, {{0, 0}, {0.25f, 62}, {0.8f, 62}, {1, 0}});
        weapon = k * Keys(u, {{0, 0}, {0.25f, 15}, {0.8f, 15}, {1, 0}});
        offArm = k * Keys(u, {{0, 0}, {0.25f, 75}, {0.8f, 75}, {1, 0}});
        // The hand draws back slowly until 0.65, then jumps forward by 0.72: the loosing of the
        // string.
        offHandPull.x = k * Keys(u, {{0, 0}, {0.25f, 0.12f}, {0.65f, -0.06f}, {0.72f, 0.14f}, {1, 0}});
      } else {  // sword (and bare hands): wind up behind the head, slash down and forward
        mainArm = k * Keys(u, {{0, 0}, {0.3f, 150}, {0.55f, 15}, {1, 0}});
        // The blade turns from 45 to -95 degrees while the arm drops from 150 to 15, so the wrist
        // adds its own swing.
        weapon = k * Keys(u, {{0, 0}, {0.3f, 45}, {0.55f, -95}, {1, 0}});
        offArm = k * Keys(u, {{0, 0}, {0.3f, -20}, {0.55f, 25}, {1, 0}});
        lean = k * Keys(u, {{0, 0}, {0.3f, 5}, {0.55f, -9}, {1, 0}});
        shift.x = k * Keys(u, {{0, 0}, {0.3f, -0.02f}, {0.55f, 0.06f}, {1, 0}});
      }
      break;
    }
    case S::CombatAction: {
      const float u = std::clamp(t / Animator::kAttackLength, 0.0f, 1.0f);
      // Half a sine wave: 0 at both ends and 1 in the middle, so the figure returns to rest
      // without a separate step.
      const float s = std::sin(std::numbers::pi_v<float> * u);
      shift.x = 0.12f * s;
      lean = -8.0f * s;
      mainArm = 40.0f * s;
      break;
    }
    case S::Hurt: {
      const float u = std::clamp(t / Animator::kHurtLength, 0.0f, 1.0f);
      const float s = std::sin(std::numbers::pi_v<float> * u);
      shift.x = -0.1f * s;
      lean = 10.0f * s;
      mainArm = 25.0f * s;
      offArm = 25.0f * s;
      break;
    }
    case S::Death: {
      // Fall backwards about the back heel, then sink a little into the ground.
      const float u = std::clamp(t / 0.45f, 0.0f, 1.0f);
      // Falls fast and then slows: at u = 0.5 the lean is already 63.75 of 85 degrees, and it
      // stays at 85 once u reaches 1.
      lean = 85.0f * (1.0f - (1.0f - u) * (1.0f - u));
      leanPivot = {-0.2f, 0.0f};
      // Sinking starts at 0.6 s at 0.4 units a second and stops at 0.25, reached at 1.225 s.
      shift.y = -std::min(0.25f, std::max(0.0f, t - 0.6f) * 0.4f);
      mainArm = 30.0f * u;
      offArm = 20.0f * u;
      break;
    }
  }
  if (weaponFollowsArm) weapon = mainArm;

  // Scales every motion below; 0 leaves the parts in their rest pose.
  const float a = amount;
  for (size_t i = 0; i < parts_.size(); ++i) {
    GameObject* part = parts_[i];
    if (!part) continue;
    // A part nested in another part follows it.
    bool nested = false;
    for (GameObject* other : parts_)
      if (other && other == part->parent()) nested = true;
    // Posing it as well would apply the parent's motion twice.
    if (nested) continue;

    Transform& tr = part->transform;
    // Taking off the last offset gives the rest position, including what game code has moved
    // since: at 1.0 with 0.2 applied, the base is 0.8.
    const Vec2 base{tr.localPosition.x - applied_[i].position.x, tr.localPosition.y - applied_[i].position.y};
    const float baseRot = tr.localEulerAngles.z - applied_[i].rotation;
    const float baseScaleY = applied_[i].scaleY != 0 ? tr.localScale.y / applied_[i].scaleY : tr.localScale.y;

    const auto p = static_cast<RigPart>(i);
    Vec2 pos = base;
    float rot = 0;
    float scaleY = 1;
    // Legs and feet stay out of the bob, so the figure does not leave the ground when it breathes.
    const bool upper = p != RigPart::Legs && p != RigPart::MainFoot && p != RigPart::OffFoot;
    if (upper) pos.y += bob * a;
    // Only the deviation from 1 is scaled: breathe 1.025 with amount 0.5 gives 1.0125.
    if (p == RigPart::Body) scaleY = 1.0f + (breathe - 1.0f) * a;
    if (p == RigPart::MainHand || p == RigPart::MainItem) {
      // The shoulder rises with the bob just as the hand did, so the distance between them, and
      // thus the arm's length, stays the same.
      const Vec2 pivot = mainShoulder + Vec2{0, bob * a};
      pos = pivot + Rotate(pos - pivot, mainArm * a);
      // Hand and item circle the shoulder by the same angle, which keeps the item in the hand;
      // only the item's own turn can differ.
      rot += (p == RigPart::MainItem ? weapon : mainArm) * a;
    } else if (p == RigPart::OffHand || p == RigPart::OffItem) {
      const Vec2 pivot = offShoulder + Vec2{0, bob * a};
      pos = pivot + Rotate(pos - pivot, offArm * a);
      rot += offArm * a;
      // Added after the arm's turn, so the pull runs along the rig's x axis rather than along the
      // arm.
      if (p == RigPart::OffHand) pos = pos + offHandPull * a;
    } else if (p == RigPart::MainFoot) {
      pos = pos + mainFoot * a;
    } else if (p == RigPart::OffFoot) {
      pos = pos + offFoot * a;
    }
    if (lean != 0) {
      // Comes after the limb motion, so the posed figure tips over as one piece; the shift is
      // added last and is therefore not turned by the lean.
      pos = leanPivot + Rotate(pos - leanPivot, lean * a);
      rot += lean * a;
    }
    pos = pos + shift * a;

    Offset off;
    off.position = pos - base;
    off.rotation = rot;
    off.scaleY = scaleY;
    tr.localPosition.x = base.x + off.position.x;
    tr.localPosition.y = base.y + off.position.y;
    tr.localEulerAngles.z = baseRot + off.rotation;
    tr.localScale.y = baseScaleY * off.scaleY;
    // Must match exactly what was just written to the transform, since the next Pose or ResetPose
    // takes it off again.
    applied_[i] = off;
  }

  // The hurt face shows while hurt.
  ShowHurtFace(state == S::Hurt);
}

}  // namespace hs
