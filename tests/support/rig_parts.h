// What a portrait and a rig show for one part, for tests that compare the two.
#pragma once
#include <string>

#include "combat/skeleton.h"
#include "platform/render/sprite.h"
#include "ui/ui_character_icon.h"

namespace hs::test {

// The picture a portrait shows for `part` ("<no portrait>" without one).
inline std::string PortraitPart(GameObject* portrait, RigPart part) {
  auto* icon = portrait ? portrait->GetComponent<UICharacterIcon>() : nullptr;
  return icon ? icon->Shown(part) : "<no portrait>";
}

// The rig's own picture of `part` ("<no part>" without one).
inline std::string RigPart_(const Skeleton* rig, RigPart part) {
  const SpriteRenderer* sr = rig ? rig->Part(part) : nullptr;
  return sr ? sr->sprite : "<no part>";
}

}  // namespace hs::test
