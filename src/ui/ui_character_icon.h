// A character's portrait on the interface: twelve image widgets, one per rig part, laid
// out like the rig itself so a panel shows the same figure that walks on the road.
//
//   UICharacterIcon* icon = BuildCharacterIcon(b, row, "Portrait", 110, {70, 0}, {0, 0.5f});
//   icon->SetImage(hero->GetSkeleton());
#pragma once
#include <array>
#include <string>

#include "core/game_class.h"
#include "platform/engine/math.h"
#include "platform/render/rig.h"

namespace hs {

class Skeleton;
class UiImage;
namespace ui_look {
struct Builder;
}

class UICharacterIcon : public Cloneable<UICharacterIcon, GameClass> {
 public:
  // In rig part order: head, hurtFace, helm, shoulder, body, mainHand, mainItem, offHand,
  // offItem, legs, mainFoot, offFoot (the image objects are siblings in drawing order).
  std::array<UiImage*, kRigPartCount> images{};
  float unitsPerWorld = 60;  // canvas units per world unit of the rig
  Vec2 feet{0, -50};         // where the rig's feet stand, from the icon's centre

  UiImage* Image(RigPart p) const { return images[static_cast<size_t>(p)]; }
  UiImage* head() const { return Image(RigPart::Head); }
  UiImage* helm() const { return Image(RigPart::Helm); }
  UiImage* body() const { return Image(RigPart::Body); }
  UiImage* legs() const { return Image(RigPart::Legs); }
  UiImage* mainItem() const { return Image(RigPart::MainItem); }

  // Takes the rig's look part by part: a part that exists lends its picture when drawn
  // (else the image is switched off) and its shown state; a missing part hides the
  // image. Nothing at all happens without a rig. The images stand where the parts of
  // `layout` stand at rest (the rig itself when none is given): a hero on the road is
  // mid-stride, its authored template is not.
  void SetImage(const Skeleton* skeleton, const Skeleton* layout = nullptr);
  // The same, then every image tinted with `newColor`.
  void SetImageWithColor(const Skeleton* skeleton, Color newColor);
  // Cosmetic previews: a random light sabre in the main hand, the crown or a random
  // animal head on the helm, the rig's cheeky body and legs.
  void SetToStarWars();
  void SetToCrown();
  void SetToAnimal();
  void SetToCheeky(const Skeleton* skeleton);

  // Turned the way the character walks: villains face left, as on the road.
  void FaceLeft(bool left) { gameObject().transform.localScale.x = left ? -1.0f : 1.0f; }

  // The picture of one image (empty when it is switched off or hidden), for tests.
  std::string Shown(RigPart p) const;

 private:
  void Put(RigPart p, const std::string& sprite);
  void Arrange(const Skeleton& skeleton);
};

// A portrait of `size` canvas units (square) at `pos` under `parent`, its twelve images
// in place; the rig's feet stand near the bottom edge.
UICharacterIcon* BuildCharacterIcon(ui_look::Builder& b, GameObject* parent, const std::string& name, float size, Vec2 pos,
                                    Vec2 anchor = {0.5f, 0.5f});

}  // namespace hs
