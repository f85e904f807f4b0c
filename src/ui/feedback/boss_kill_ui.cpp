/*
 * Fills the panel that sums up boss progress, either right after a kill or when opened otherwise.
 * The kill count is not stored here but worked out from the next boss's distance, and it drives
 * the milestones and the portrait gallery alike. The location text is prepared separately by
 * SetLocationText, which BossFeedback runs on the boss-killed notice; UpdatePanel only prints what
 * was left in newLocation.
 */
#include "ui/feedback/boss_kill_ui.h"

#include "combat/entity_manager.h"
#include "combat/player_entity.h"
#include "core/game_manager.h"
#include "journey/level_manager.h"
#include "journey/location.h"
#include "progression/item.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/effects.h"
#include "ui/ui_character_icon.h"
#include "ui/ui_manager.h"
#include "ui/widget_set.h"

namespace hs {

namespace {

using widget_set::Show;
using widget_set::Write;

constexpr Color kLit = Color::White();
constexpr Color kDark{0.08f, 0.06f, 0.08f, 1};

bool Seasonal(const Location* l) {
  return l && (l->locationID == LocationID::GoodSeasonal || l->locationID == LocationID::EvilSeasonal);
}

}  // namespace

// The mode flag is set before the panel is activated, so a refresh during activation already reads
// the new value. The pop starts from half scale.
void UIManager::ShowBossKillUI(bool fromBossKill) {
  auto* panel = dynamic_cast<BossKillUI*>(bossKillUI);
  if (!panel) return;
  panel->fromBossKill = fromBossKill;
  SetActivePanel(panel);
  if (panel->expandable) {
    panel->expandable->Target().transform.localScale = {0.5f, 0.5f, 1};
    panel->expandable->Expand();
  }
}

// Bosses stand 100 apart: a next boss at 600 gives 600 / 100 - 1 = 5 kills, and one at 100 gives
// 0.
int32_t BossKillUI::Kills() const {
  const EntityManager* em = GetEntityManager();
  return em ? em->GetNextBossDistance() / 100 - 1 : 0;
}

void BossKillUI::SetLocationText() {
  // Reset first, so every early return below leaves "None" rather than the name from an earlier
  // kill.
  newLocation = "None";
  const EntityManager* em = GetEntityManager();
  const LevelManager* lm = GetLevelManager();
  if (!em || !lm) return;
  const Location* l = lm->GetLocationByDistance(em->GetNextBossDistance() - 100, InVillainMode());
  if (!l || l->IsLocationUnlocked()) return;
  newLocation = l->locationName;
  // The second location is named only if it is still locked and not seasonal; the first gets no
  // seasonal check.
  if (const Location* second = l->secondLocation; second && !second->IsLocationUnlocked() && !Seasonal(second))
    newLocation += ", " + second->locationName;
}

void BossKillUI::UpdatePanel() {
  GameManager* gm = GetGameManager();
  UIManager* ui = GetUIManager();
  if (!gm) return;
  const bool evil = InVillainMode();
  const int32_t kills = Kills();
  if (frame && ui) frame->sprite = evil ? ui->evilPanel : ui->goodPanel;
  Write(bossPoints, "+" + ConvertNumberToNiceNumber(gm->GetUnearnedBossPoints()));
  if (pointsIcon && ui) pointsIcon->sprite = evil ? ui->skullSprite : ui->heartSprite;

  // With 5 kills right after a fight, the milestone at 5 reads as just unlocked and pulses; opened
  // any other way, it reads "Claimed".
  const bool milestoneNow = fromBossKill && (kills == 5 || kills == 10 || kills == 17);
  Show(newLocationPanel, fromBossKill);
  Show(bossCountPanel, !fromBossKill);
  Write(locationText, newLocation);
  Write(bossCountText, "从击败 " + std::to_string(kills) + " 个BOSS开始");

  static constexpr const char* kQuantities[3] = {"25", "10", "1"};
  static constexpr const char* kLocked[3] = {"5 次击败", "10 次击败", "17 次击败"};
  for (size_t i = 0; i < milestones.size(); ++i) {
    Milestone& m = milestones[i];
    const bool reached = kills >= kMilestoneKills[i];
    const bool justNow = milestoneNow && kills == kMilestoneKills[i];
    Write(m.quantity, kQuantities[i]);
    Show(m.quantity ? &m.quantity->gameObject() : nullptr, reached);
    Write(m.state, !reached ? kLocked[i] : justNow ? "已解锁" : "Claimed");
    if (m.icon) m.icon->color = reached ? kLit : kDark;
    if (i == 0 && m.icon && ui) m.icon->sprite = evil ? ui->skullSprite : ui->heartSprite;
    // The item milestone shows the army's boss-kill item.
    if (i == 2 && m.icon)
      if (const ItemManager* items = GetItemManager())
        if (const Item* item = items->GetBossKillItem(); item && !item->itemIcon.empty()) m.icon->sprite = item->itemIcon;
    if (m.pulse) {
      if (justNow) m.pulse->StartConstantExpand();
      else {
        m.pulse->StopConstantExpand();
        // Stopping may catch the pulse mid-swing, so the scale is put back to full size.
        m.pulse->Target().transform.localScale = {1, 1, 1};
      }
    }
  }

  const EntityManager* em = GetEntityManager();
  const std::vector<PlayerEntity*>* bosses = em ? &em->Bosses(evil) : nullptr;
  for (size_t i = 0; i < gallery.size(); ++i) {
    Portrait& p = gallery[i];
    const PlayerEntity* boss = bosses && i < bosses->size() ? (*bosses)[i] : nullptr;
    // Portraits beyond the army's boss list are hidden, as is the whole gallery without an entity
    // manager.
    Show(p.root, boss != nullptr);
    if (!boss) continue;
    const bool beaten = static_cast<int32_t>(i) < kills;
    if (p.rig) {
      p.rig->SetImageWithColor(boss->GetSkeleton(), beaten ? kLit : kDark);
      p.rig->FaceLeft(!evil);
    }
    Write(p.label, beaten ? "击败" : "战斗");
    if (p.pulse) {
      // Indexes start at 0, so the fifth kill pulses portrait 4; with 0 kills the target is -1 and
      // none matches.
      if (fromBossKill && static_cast<int32_t>(i) == kills - 1) p.pulse->StartConstantExpand();
      else {
        p.pulse->StopConstantExpand();
        p.pulse->Target().transform.localScale = {1, 1, 1};
      }
    }
  }
}

}  // namespace hs
