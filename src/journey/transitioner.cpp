/*
 * Picks a picture and an effect for a screen change, then runs the change as a routine that closes
 * the screen, waits and opens it. Play makes both choices first: the picture travels as an
 * argument, the effect through the member that the routine reads. Battle mode forces the battle
 * picture, the fade and a longer wait.
 */
#include "journey/transitioner.h"

#include "platform/engine/scene.h"

#include "core/game_manager.h"
#include "journey/level_manager.h"
#include "platform/engine/random.h"
#include "platform/render/screen_transition.h"

namespace hs {

Transitioner* Transitioner::Find(const Scene& scene) { return scene.FindComponent<Transitioner>(); }

bool Transitioner::InBattleMode() const {
  const LevelManager* level = GetLevelManager();
  return level && level->IsInBattleMode();
}

std::string Transitioner::PickTexture() {
  auto pick = [this](const std::vector<std::string>& list) {
    return list.empty() ? std::string() : list[static_cast<size_t>(random().Range(0, static_cast<int32_t>(list.size())))];
  };
  // Drawn before the mode is known, so the random call happens in battle and with showTexture off
  // too.
  std::string texture = pick(goodTextures);
  GameManager* gm = GetGameManager();
  if ((gm && gm->IsInBossMode()) || InBattleMode()) texture = battleTexture;
  else if (InVillainMode()) texture = pick(evilTextures);
  return showTexture ? texture : std::string();
}

int32_t Transitioner::PickEffect() {
  int32_t e = random().Range(1, static_cast<int32_t>(WipeTextures.size()));
  if (InBattleMode()) e = 0;
  return e;
}

void Transitioner::Play() {
  std::string texture = PickTexture();
  effect = PickEffect();
  // Ends a change still under way, so two routines never drive the same transition.
  StopRoutine("PlayInternal");
  StartRoutine("PlayInternal", PlayInternal(std::move(texture)));
}

Routine Transitioner::PlayInternal(std::string texture) {
  if (!transition) co_return;
  transition->color = color;
  transition->texture = texture;
  if (effect > 0 && static_cast<size_t>(effect) <= WipeTextures.size()) {
    transition->effect = ScreenTransition::Effect::Wipe;
    // Effect 0 is the fade, so effect 1 uses WipeTextures[0].
    transition->mask = WipeTextures[static_cast<size_t>(effect - 1)];
  } else {
    transition->effect = ScreenTransition::Effect::Fade;
  }
  transition->Out();
  co_await Wait(transition->outTime + (InBattleMode() ? 2.0 : 0.0));
  transition->In();
}

}  // namespace hs
