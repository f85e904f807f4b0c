/*
 * Draws a flat portrait of a rig by copying its parts onto image widgets that share the rig's part
 * indexes. BuildCharacterIcon makes the images, switched off, in the standard pose; SetImage then
 * places and orders them through Arrange and copies pictures and visibility. The cosmetic setters
 * replace single parts through Put, so they belong after SetImage, which would overwrite them.
 */
#include "ui/ui_character_icon.h"

#include <algorithm>
#include <numeric>

#include "combat/entity_manager.h"
#include "combat/skeleton.h"
#include "platform/engine/random.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/widget.h"
#include "ui/ui_builder.h"

namespace hs {

void UICharacterIcon::Arrange(const Skeleton& skeleton) {
  // Draw order of the rig: its sorting orders, ties kept in part order.
  std::array<int, kRigPartCount> order{};
  std::iota(order.begin(), order.end(), 0);
  auto sortKey = [&](int i) {
    const SpriteRenderer* sr = skeleton.parts[static_cast<size_t>(i)];
    // A missing part sorts as 0 merely to give the comparison a value; the loop below skips it.
    return sr ? sr->sortingOrder : 0;
  };
  // The sort must be stable to keep ties in part order: sorting orders 5, 3, 3 for parts 0, 1, 2
  // give the sequence 1, 2, 0.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return sortKey(a) < sortKey(b); });
  for (int i : order) {
    UiImage* img = images[static_cast<size_t>(i)];
    const SpriteRenderer* sr = skeleton.parts[static_cast<size_t>(i)];
    if (!img || !sr) continue;
    GameObject& o = img->gameObject();
    if (GameObject* holder = o.parent()) {  // back of the sibling list = drawn last
      // Detaching and attaching again moves the image to the end of its siblings. Done in
      // ascending order, this leaves the highest sorting order on top.
      o.SetParent(nullptr);
      o.SetParent(holder);
    }
    if (auto* w = o.GetComponent<Widget>()) {
      const Vec3 at = sr->gameObject().transform.localPosition;
      // World offsets are scaled and counted from the feet. In a 110-unit icon the scale is 61.875
      // and the feet stand at -51.7, so a part 0.8 up lands at -2.2.
      w->anchoredPosition = {feet.x + at.x * unitsPerWorld, feet.y + at.y * unitsPerWorld};
      w->sizeDelta = {sr->size.x * unitsPerWorld, sr->size.y * unitsPerWorld};
      w->pivot = sr->pivot;
    }
    o.transform.localEulerAngles = {0, 0, sr->gameObject().transform.localEulerAngles.z};
  }
}

void UICharacterIcon::SetImage(const Skeleton* skeleton, const Skeleton* layout) {
  if (!skeleton) return;
  // Position, size, pivot, rotation and order come from the layout, pictures and visibility from
  // the skeleton, so the two rigs should have matching parts.
  Arrange(layout ? *layout : *skeleton);
  for (size_t i = 0; i < images.size(); ++i) {
    UiImage* img = images[i];
    if (!img) continue;
    const SpriteRenderer* part = skeleton->parts[i];
    if (!part) {
      img->SetEnabled(false);
      img->gameObject().SetActive(false);
      continue;
    }
    // A part that isn't drawn switches off its image but leaves the old sprite name in it; Shown
    // checks the enabled state and so doesn't report it.
    const bool drawn = part->enabled() && !part->sprite.empty();
    img->SetEnabled(drawn);
    if (drawn) img->sprite = part->sprite;
    // Clears a tint left by an earlier SetImageWithColor.
    img->color = Color::White();
    // Uses the part's own active flag, not its parents', so a rig under an inactive parent can
    // still be portrayed.
    img->gameObject().SetActive(part->gameObject().activeSelf());
  }
}

void UICharacterIcon::SetImageWithColor(const Skeleton* skeleton, Color newColor) {
  // Must come before the tint, because SetImage resets colours to white. With no skeleton the
  // pictures stay and the tint is still applied.
  SetImage(skeleton);
  for (UiImage* img : images)
    if (img) img->color = newColor;
}

void UICharacterIcon::Put(RigPart p, const std::string& sprite) {
  UiImage* img = Image(p);
  if (!img) return;
  if (sprite.empty()) {
    img->SetEnabled(false);
    return;
  }
  img->sprite = sprite;
  img->SetEnabled(true);
  // SetImage may have deactivated the object for a missing or hidden part; enabling the image
  // alone would not bring it back.
  img->gameObject().SetActive(true);
}

namespace {
std::string Pick(Random& random, const std::vector<std::string>& pictures) {
  // An empty list gives an empty name, which Put answers by switching the image off.
  if (pictures.empty()) return {};
  return pictures[static_cast<size_t>(random.Range(0, static_cast<int32_t>(pictures.size())))];
}
}  // namespace

void UICharacterIcon::SetToStarWars() {
  if (const EntityManager* em = GetEntityManager()) Put(RigPart::MainItem, Pick(random(), em->cheatLooks.lightsabers));
}

void UICharacterIcon::SetToCrown() {
  if (const EntityManager* em = GetEntityManager()) Put(RigPart::Helm, em->cheatLooks.crown);
}

void UICharacterIcon::SetToAnimal() {
  if (const EntityManager* em = GetEntityManager()) Put(RigPart::Helm, Pick(random(), em->cheatLooks.furries));
}

void UICharacterIcon::SetToCheeky(const Skeleton* skeleton) {
  if (!skeleton) return;
  Put(RigPart::Body, skeleton->cheekyTop);
  Put(RigPart::Legs, skeleton->cheekyBottom);
}

std::string UICharacterIcon::Shown(RigPart p) const {
  const UiImage* img = Image(p);
  if (!img || !img->enabled() || !img->gameObject().activeSelf()) return {};
  return img->sprite;
}

UICharacterIcon* BuildCharacterIcon(ui_look::Builder& b, GameObject* parent, const std::string& name, float size, Vec2 pos,
                                    Vec2 anchor) {
  GameObject* root = b.Box(parent, name, {size, size}, pos, anchor);
  auto* icon = root->AddComponent<UICharacterIcon>();
  // A figure about 1.6 units tall fills nine tenths of the box, feet near the bottom.
  icon->unitsPerWorld = size * 0.9f / 1.6f;
  // The box is centred on its origin with its bottom at -0.5 of the size, so -0.47 leaves 3% below
  // the feet.
  icon->feet = {0, -size * 0.47f};
  const RigLook rest = RigLook::Standard();
  for (size_t i = 0; i < icon->images.size(); ++i) {
    const RigPartLook& p = rest.parts[i];
    GameObject* o = b.Box(root, std::string(kRigPartNames[i]), {p.size.x * icon->unitsPerWorld, p.size.y * icon->unitsPerWorld},
                          {icon->feet.x + p.position.x * icon->unitsPerWorld, icon->feet.y + p.position.y * icon->unitsPerWorld},
                          {0.5f, 0.5f}, p.pivot);
    o->transform.localEulerAngles = {0, 0, p.rotation};
    UiImage* img = b.Image(o, "");
    img->SetEnabled(false);  // nothing drawn until a rig is set
    icon->images[i] = img;
  }
  return icon;
}

}  // namespace hs
