/*
 * Draws the two sound switches and the first boss listed against the army in play. A press changes
 * the sound manager first and then calls UpdatePanel, so pictures and labels are read back from
 * the manager and no second copy of the switch state is kept here.
 */
#include "ui/options_ui.h"

#include "combat/entity_manager.h"
#include "combat/player_entity.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/sound_manager.h"
#include "ui/ui_character_icon.h"
#include "ui/ui_manager.h"

namespace hs {

void OptionsUI::UpdatePanel() {
  const SoundManager* sm = GetSoundManager();
  // Without a sound manager both switches read as off.
  const bool music = sm && sm->IsMusicOn(), sound = sm && sm->IsSoundOn();
  if (musicImage) musicImage->sprite = music ? musicOnSprite : musicOffSprite;
  if (soundImage) soundImage->sprite = sound ? soundOnSprite : soundOffSprite;
  if (musicLabel) musicLabel->text = music ? "开" : "关";
  if (soundLabel) soundLabel->text = sound ? "开" : "关";

  const bool evil = InVillainMode();
  const EntityManager* em = GetEntityManager();
  const auto* bosses = em ? &em->Bosses(evil) : nullptr;
  // With no boss listed, the icon and name keep what they last showed.
  if (bosses && !bosses->empty()) {
    const PlayerEntity* boss = bosses->front();
    if (bossIcon) {
      bossIcon->SetImage(boss->GetSkeleton());
      // The boss faces the army: against the way it walks.
      bossIcon->gameObject().transform.localScale = {evil ? 1.0f : -1.0f, 1, 1};
    }
    if (bossName) bossName->text = boss->GetEntityName();
  }
}

void OptionsUI::PressMusic() {
  if (SoundManager* sm = GetSoundManager()) sm->ToggleMusic();
  UpdatePanel();
}

void OptionsUI::PressSound() {
  if (SoundManager* sm = GetSoundManager()) sm->ToggleSound();
  UpdatePanel();
}

void OptionsUI::PressCredits() {
  if (UIManager* ui = GetUIManager()) ui->ShowCredits();
}

}  // namespace hs
