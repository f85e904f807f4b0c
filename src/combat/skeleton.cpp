/*
 * Changes how a character looks by rewriting the sprites and visibility of its fixed set of part
 * renderers, leaving the objects in place. SetSkeleton must have filled the part array first, and
 * StoreBackups must have recorded the sprites before ResetSkeleton can return to them. ApplyCheats
 * starts from that reset and lays the active cosmetic pictures on top. Fade works separately,
 * through the colour of the parts and a running time.
 */
#include "combat/skeleton.h"

#include <algorithm>

#include <fmt/format.h>

#include "combat/cheat_id.h"
#include "combat/entity_manager.h"
#include "combat/player_entity.h"
#include "platform/engine/random.h"
#include "platform/render/sprite.h"

namespace hs {

void Skeleton::SetSkeleton() {
  const auto found = FindRigParts(gameObject());
  // FindRigParts returns objects in the same part order as the array. A missing object gives null,
  // which the methods below accept.
  for (size_t i = 0; i < parts.size(); ++i) parts[i] = found[i] ? found[i]->GetComponent<SpriteRenderer>() : nullptr;
}

void Skeleton::StoreBackups() {
  for (size_t i = 0; i < parts.size(); ++i) backups[i] = parts[i] ? parts[i]->sprite : std::string();
}

void Skeleton::SwapSkeleton(const Skeleton* newSkeleton) {
  if (!newSkeleton) return;
  // Index i names the same part in both rigs, so the arrays can be walked together.
  for (size_t i = 0; i < parts.size(); ++i) SwapSpecificPart(parts[i], newSkeleton->parts[i]);
}

void Skeleton::SwapSpecificPart(SpriteRenderer* bodyPart, const SpriteRenderer* bodyPartToSwap) {
  if (!bodyPart) return;
  if (!bodyPartToSwap) {
    bodyPart->SetEnabled(false);
    return;
  }
  bodyPart->sprite = bodyPartToSwap->sprite;
  // Copies the object's active flag as well as the sprite, so a part switched off in the other rig
  // is switched off here too.
  bodyPart->gameObject().SetActive(bodyPartToSwap->gameObject().activeSelf());
  // Drawn exactly when the other part is (its enabled flag: the other rig is usually an
  // authored template, which is never itself drawn).
  bodyPart->SetEnabled(bodyPartToSwap->enabled() && !bodyPartToSwap->sprite.empty());
}

void Skeleton::SwapPartBySprite(SpriteRenderer* bodyPart, const std::string& spriteToSwap) {
  if (!bodyPart) return;
  if (spriteToSwap.empty()) {
    bodyPart->SetEnabled(false);
    return;
  }
  bodyPart->sprite = spriteToSwap;
  bodyPart->SetEnabled(true);
}

void Skeleton::ResetSkeleton() {
  const AltSkin* look = linkedPlayerEntity ? linkedPlayerEntity->GetActiveAltSkin() : nullptr;
  const Skeleton* lookRig = look ? look->skeleton : nullptr;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (lookRig) {
      const SpriteRenderer* other = lookRig->parts[i];
      // A part the worn look lacks becomes an empty name, which hides it instead of leaving the
      // previous picture showing.
      SwapPartBySprite(parts[i], other ? other->sprite : std::string());
    } else {
      SwapPartBySprite(parts[i], backups[i]);
    }
  }
  // The loop has just enabled the hurt face if it has a picture, so hiding it must come last.
  if (hurtFace()) hurtFace()->SetEnabled(false);
}

void Skeleton::ApplyCheats() {
  // Starting from the normal look keeps pictures of a cheat that has since been turned off from
  // staying on the rig.
  ResetSkeleton();
  const EntityManager* em = GetEntityManager();
  const CheatLooks* looks = em ? &em->cheatLooks : nullptr;
  auto pick = [this](const std::vector<std::string>& pictures) {
    // An empty list gives an empty name, and SwapPartBySprite then hides the part.
    if (pictures.empty()) return std::string();
    return pictures[static_cast<size_t>(random().Range(0, static_cast<int32_t>(pictures.size())))];
  };
  if (IsCheatActive(CheatID::CheatCheekyMode)) {
    SwapPartBySprite(Part(RigPart::Body), cheekyTop);
    SwapPartBySprite(Part(RigPart::Legs), cheekyBottom);
  }
  // At most one of these three applies, with the sheep first. It replaces the whole rig, including
  // the cheeky body and legs set above.
  if (IsCheatActive(CheatID::CheatSheep)) {
    if (em && em->sheepSkeleton) SwapSkeleton(em->sheepSkeleton);
  } else if (IsCheatActive(CheatID::CheatCrown)) {
    if (looks) SwapPartBySprite(Part(RigPart::Helm), looks->crown);
  } else if (IsCheatActive(CheatID::CheatFurries)) {
    if (looks) SwapPartBySprite(Part(RigPart::Helm), pick(looks->furries));
  }
  if (IsCheatActive(CheatID::CheatStarwars) && looks) SwapPartBySprite(Part(RigPart::MainItem), pick(looks->lightsabers));
}

void Skeleton::Fade() {
  t += static_cast<float>(DeltaTime());
  // Smooth step from 1 to 0 over the first second.
  const float u = std::clamp(t, 0.0f, 1.0f);
  // At t = 0.25 this gives 0.0625 * 2.5 = 0.156, so the parts are still about 84% opaque; at 0.5
  // they are at half. Past one second the clamp holds them at 0.
  const float s = u * u * (3.0f - 2.0f * u);
  const float a = 1.0f - s;
  if (head()) head()->color = {1, 1, 1, 0};
  for (size_t i = 0; i < parts.size(); ++i)
    if (i != static_cast<size_t>(RigPart::Head)) FadeSprite(parts[i], a);
}

void Skeleton::FadeSprite(SpriteRenderer* spriteToFade, float alphaColor) {
  if (spriteToFade) spriteToFade->color = {1, 1, 1, alphaColor};
}

std::string AltSkin::GetAltBonusDesc() const { return "+" + fmt::format("{}", bonusDamage) + "% DPS"; }

}  // namespace hs
