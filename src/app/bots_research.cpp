// The managing bot's research: spells cast and bought on the road, trips to the castle
// rooms and the pit. Everything through the screen: menu buttons, page arrows, the lines'
// buy buttons, the spell buttons, the mines' collect buttons.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "app/bots.h"
#include "combat/entity_manager.h"
#include "combat/player_entity.h"
#include "core/game.h"
#include "core/game_manager.h"
#include "journey/bonus_manager.h"
#include "journey/level_manager.h"
#include "journey/location.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_input.h"
#include "platform/ui/widget.h"
#include "progression/research.h"
#include "progression/spell_manager.h"
#include "ui/core_ui.h"
#include "ui/hero_ui.h"
#include "ui/research_ui.h"
#include "ui/travel_ui.h"
#include "ui/ui_manager.h"

namespace hs {
namespace {

namespace P = research_paths;

// False for a widget that is missing, hidden, not a button or not interactable, so callers may ask
// about any path without checking first that its panel is open.
bool Pressable(Game& game, const std::string& path) {
  const GameObject* o = FindWidget(game.engine().scene(), path);
  const auto* b = o ? o->GetComponent<UiButton>() : nullptr;
  return o && o->ActiveInHierarchy() && b && b->interactable;
}

// What the bot will pay for a line now: up to `goldShare` of its gold, its boss points, and
// gems beyond a reserve for the prison.
bool Affordable(const GameManager& gm, const Research& r, double goldShare) {
  const double price = r.GetCost();
  switch (r.GetCostType()) {
    case CostsType::Gems: return price <= gm.GetGems() - 100;
    case CostsType::BossPoints: return price <= gm.GetEarnedBossPoints();
    default: return price <= goldShare * gm.GetGold();
  }
}

// Its next step can be bought now: not at its last level, no countdown of its own or of its
// room in the way.
bool Open(const Research& r) {
  if (r.IsMaxLevel() || r.IsResearching()) return false;
  return r.DoesResearchInstantly() || !r.IsOtherResearching();
}

bool Buyable(const GameManager& gm, const Research& r, double goldShare) { return Open(r) && Affordable(gm, r, goldShare); }

// The effect a line has now and after its next step (a locked line: after its unlock and,
// when the unlock alone adds nothing, its first level too), and the gold or points that
// step takes.
struct Step {
  double from = 0, to = 0, price = 0;
};

Step NextStep(const Research& r) {
  auto at = [&](int32_t level) {
    if (level < 0 || r.effectValue.empty()) return 0.0;
    return r.effectValue[static_cast<size_t>(std::min<int32_t>(level, static_cast<int32_t>(r.effectValue.size()) - 1))];
  };
  Step s;
  s.price = r.GetCost();
  if (r.IsUnlocked() || r.alwaysUnlocked) {
    s.from = at(r.GetLevel());
    s.to = at(r.GetLevel() + 1);
  } else {
    s.to = at(0);
    if (!(s.to > 0) && !r.cost.empty()) s.to = at(1), s.price += r.cost.front();
  }
  return s;
}

bool ForArmy(const Research& r, bool evil) {
  return r.bonusType == BonusType::BothArmies || r.bonusType == (evil ? BonusType::EvilArmy : BonusType::GoodArmy);
}

// The damage per second the next step of a line adds to the army in play, counted as
// BestPurchase counts a hero's level; more gold per enemy counts as that much more damage
// (either makes the road go that much faster). 0 for lines that do neither.
double DamageGain(const GameManager& gm, const Research& r, double tapsPerSecond) {
  const bool evil = gm.IsInVillainMode();
  if (!ForArmy(r, evil) || !gm.entityManager || !gm.bonusManager) return 0;
  const Step s = NextStep(r);
  if (!(s.to > s.from)) return 0;
  const std::vector<PlayerEntity*>& heroes = gm.entityManager->Players(evil);
  const double taps = heroes.empty() ? 0.0 : tapsPerSecond * heroes.front()->GetDamage();
  const double army = gm.entityManager->GetTotalDPS(evil) + taps;
  const double bonus = evil ? gm.bonusManager->GetEvilBonus(r.bonusID) : gm.bonusManager->GetGoodBonus(r.bonusID);
  const double factor = (s.to - s.from) / (100.0 + std::max(0.0, bonus));
  switch (r.bonusID) {
    case BonusID::BonusDPS:
    case BonusID::BonusGold: return army * factor;
    case BonusID::BonusTapDamage: return taps * factor;
    default: return 0;
  }
}

// What a step of a boss-point or gem line is worth: the logarithm of the factor it
// multiplies the army's gold or its boss-fight time by; other lines a little.
double Worth(const Research& r, bool evil) {
  const Step s = NextStep(r);
  if (!(s.to > s.from)) return 0;
  switch (ForArmy(r, evil) ? r.bonusID : BonusID::None) {
    case BonusID::BonusDPS:
    case BonusID::BonusTapDamage:
    case BonusID::BonusGold: return std::log((100.0 + s.to) / (100.0 + s.from));
    case BonusID::BonusBossFightLength: return std::log((30.0 + s.to) / (30.0 + s.from));
    default: return 0.02;
  }
}

// A boss-point or gem line worth a trip, or a gold line that adds no damage but costs only
// small change (so that a long countdown of its never holds the room's strong lines up for long).
bool WorthBuying(const GameManager& gm, const Research& r, bool evil) {
  if (!Buyable(gm, r, 0.02)) return false;
  switch (r.GetCostType()) {
    case CostsType::Gems: return true;
    case CostsType::BossPoints: return Worth(r, evil) >= 0.05 || r.GetCost() <= 0.25 * gm.GetEarnedBossPoints();
    default: return DamageGain(gm, r, 0) <= 0;  // the damage lines are weighed against the heroes
  }
}

// The share of its currency a step takes (at least a tiny one, so that a free step ranks first).
double Share(const GameManager& gm, const Research& r) {
  const double price = std::max(1e-9, r.GetCost());
  switch (r.GetCostType()) {
    case CostsType::Gems: return price / std::max(1.0, static_cast<double>(gm.GetGems()));
    case CostsType::BossPoints: return price / std::max(1.0, static_cast<double>(gm.GetEarnedBossPoints()));
    default: return price / std::max(1.0, gm.GetGold());
  }
}

// One row of the table VisitRooms builds on each call. `lines` points into the ResearchManager's
// own lists and owns nothing.
struct Room {
  LocationID where;
  const std::vector<Research*>* lines;
  const char* menu;  // the menu button that opens its research
};

std::array<Room, 3> Rooms(const ResearchManager& rm, bool evil) {
  return {evil ? Room{LocationID::EvilHome, &rm.homeEvil, P::kSpellMenu} : Room{LocationID::GoodHome, &rm.homeGood, P::kSpellMenu},
          evil ? Room{LocationID::EvilCurses, &rm.cursesEvil, P::kCursesMenu}
               : Room{LocationID::GoodBarracks, &rm.armyGood, P::kBarracksMenu},
          evil ? Room{LocationID::EvilPit, &rm.pitsEvil, P::kSpellMenu} : Room{LocationID::GoodLab, &rm.labGood, P::kLabMenu}};
}

}  // namespace

// Presses at most one arrow per call and returns false even then, so callers end their turn and
// ask again on a later one. It also returns false with no tab open, so the tab must be opened
// first.
bool PlayerBot::ShowPage(Game& game, int32_t page) {
  CoreUI* hud = game.gameManager()->uiManager->GetCoreUI();
  if (!hud || !hud->activeTab) return false;
  const int32_t now = hud->activeTab->pageNumber;
  if (now == page) return true;
  Press(game, now < page ? HeroPaths::kNextPage : HeroPaths::kPrevPage);
  return false;
}

// Casts at most one spell per call, and the lowest ready slot wins.
bool PlayerBot::CastSpells(Game& game) {
  GameManager* gm = game.gameManager();
  const EntityManager* em = gm->entityManager;
  if (!em || !em->GetFirstActiveEnemy()) return false;
  for (int32_t i = 0; i < 3; ++i) {
    const std::string path = "Canvas/CoreUI/Spells/Spell" + std::to_string(i + 1);
    if (Pressable(game, path) && Press(game, path)) {
      ++spellsCast_;
      return true;
    }
  }
  return false;
}

bool PlayerBot::BuySpell(Game& game, double now) {
  if (now < nextSpellCheck_) return false;
  GameManager* gm = game.gameManager();
  SpellManager* spells = gm->spellManager;
  CoreUI* hud = gm->uiManager->GetCoreUI();
  if (!spells || !hud || gm->IsInBossMode()) return false;
  // The cheapest spell worth buying among those the spell page offers.
  const int32_t pages = spells->GetAcitveSpellNumber();
  int32_t best = -1;
  double bestPrice = 0;
  for (int32_t i = 0; i <= pages; ++i) {
    const Research* s = spells->GetSpellByOrder(i);
    if (s && Buyable(*gm, *s, 0.25) && (best < 0 || s->GetCost() < bestPrice)) best = i, bestPrice = s->GetCost();
  }
  if (best < 0) {
    nextSpellCheck_ = now + 20;
    return false;
  }
  if (hud->activeTab != hud->researchUI) return Press(game, P::kSpellMenu);
  if (!ShowPage(game, best)) return true;
  const Research* s = spells->GetSpellByOrder(best);
  const int32_t level = s->GetLevel();
  const bool unlocked = s->IsUnlocked();
  if (Press(game, P::kResearchBuy) && (s->GetLevel() != level || s->IsUnlocked() != unlocked)) ++researchBought_;
  nextSpellCheck_ = now + 5;
  return true;
}

PlayerBot::ResearchChoice PlayerBot::BestResearch(Game& game) const {
  ResearchChoice best;
  GameManager* gm = game.gameManager();
  LevelManager* level = gm ? gm->levelManager : nullptr;
  const ResearchManager* rm = gm ? gm->researchManager : nullptr;
  if (!style_.campaign || !level || !rm || !gm->IsMainLocation() || gm->IsInBossMode()) return best;
  const bool evil = gm->IsInVillainMode();
  // Trips go only while the battlefield is closed (see VisitRooms).
  if (const Location* field = level->FindLocationById(evil ? LocationID::EvilBattle : LocationID::GoodBattle);
      field && field->IsLocationUnlocked())
    return best;
  const Purchase hero = BestPurchase(game, style_.tapsPerSecond);
  double bestRatio = hero.kind != Purchase::None && hero.price > 0 ? hero.gain / hero.price : 0.0;
  for (const Room& room : Rooms(*rm, evil)) {
    const Location* l = level->FindLocationById(room.where);
    if (!l || !l->IsLocationUnlocked()) continue;
    for (size_t i = 0; i < room.lines->size(); ++i) {
      const Research& r = *(*room.lines)[i];
      if (r.GetCostType() != CostsType::Gold || !Open(r)) continue;
      const Step step = NextStep(r);
      const double gain = DamageGain(*gm, r, style_.tapsPerSecond);
      if (!(gain > 0) || !(r.GetCost() > 0) || !(gain / step.price > bestRatio)) continue;
      bestRatio = gain / step.price;
      best = {static_cast<int32_t>(room.where), static_cast<int32_t>(i), r.GetCost(), gain};
    }
  }
  return best;
}

bool PlayerBot::VisitRooms(Game& game, double now) {
  GameManager* gm = game.gameManager();
  LevelManager* level = gm->levelManager;
  ResearchManager* rm = gm->researchManager;
  CoreUI* hud = gm->uiManager->GetCoreUI();
  if (!level || !rm || !hud || !level->activeLocation || level->IsTravelling() || gm->IsSwapping()) return false;
  if (level->IsInBattleMode()) return false;
  const bool evil = gm->IsInVillainMode();
  const std::array<Room, 3> rooms = Rooms(*rm, evil);
  auto travel = [&](LocationID id) {
    if (hud->activeTab != static_cast<UITab*>(hud->travelUI)) return Press(game, "Canvas/CoreUI/Menu/Travel");
    return Press(game, std::string("Canvas/CoreUI/Main/Tabs/Travel/") + (evil ? "EvilMap/" : "GoodMap/") +
                           std::string(LocationName(id)) + "/Button");
  };

  if (visit_.where == 0) {
    // Only from the road, between boss fights, while the battlefield is still closed.
    if (!gm->IsMainLocation() || gm->IsInBossMode()) return false;
    const Location* field = level->FindLocationById(evil ? LocationID::EvilBattle : LocationID::GoodBattle);
    if (field && field->IsLocationUnlocked()) return false;
    if (evil && now >= nextMineCheck_) {
      nextMineCheck_ = now + 600;
      const Location* pit = level->FindLocationById(LocationID::EvilPit);
      if (pit && pit->IsLocationUnlocked() && (rm->GetGemMineTime() <= 0 || rm->GetGoldMineTime() <= 0))
        visit_ = {static_cast<int32_t>(LocationID::EvilPit), -1, false, now};
    }
    if (visit_.where == 0 && now >= nextRoomCheck_) {
      nextRoomCheck_ = now + 15;
      // A gold line that adds more damage per gold than any hero, once the wallet holds it.
      if (const ResearchChoice c = BestResearch(game); c.line >= 0 && c.price <= gm->GetGold())
        visit_ = {c.where, c.line, false, now};
      // Else the boss-point, gem and small-change line worth the most for its price.
      double best = 0;
      for (const Room& room : rooms) {
        const Location* l = level->FindLocationById(room.where);
        if (visit_.where != 0 || !l || !l->IsLocationUnlocked()) continue;
        for (size_t i = 0; i < room.lines->size(); ++i) {
          const Research& r = *(*room.lines)[i];
          if (!WorthBuying(*gm, r, evil)) continue;
          const double score = std::max(Worth(r, evil), 1e-3) / Share(*gm, r);
          if (score > best) best = score, visit_ = {static_cast<int32_t>(room.where), static_cast<int32_t>(i), false, now};
        }
      }
    }
    if (visit_.where == 0) return false;
  }
  const auto where = static_cast<LocationID>(visit_.where);
  auto done = [&] {
    visit_ = {};
    return false;  // the campaign takes the army back to the road
  };
  if (now - visit_.started > 60) return done();  // something is in the way: give up this trip
  if (level->activeLocation->locationID != where) return travel(where);

  // The pit: its mines first.
  if (where == LocationID::EvilPit && (rm->GetGemMineTime() <= 0 || rm->GetGoldMineTime() <= 0)) {
    if (hud->activeTab != hud->mineClaimUI) return Press(game, P::kMineMenu);
    for (const char* collect : {P::kGemCollect, P::kGoldCollect})
      if (Pressable(game, collect) && Press(game, collect)) {
        ++minesCollected_;
        return true;
      }
  }
  if (visit_.line < 0) return done();
  const Room* room = nullptr;
  for (const Room& r : rooms)
    if (r.where == where) room = &r;
  if (!room || visit_.line >= static_cast<int32_t>(room->lines->size())) return done();
  Research* line = (*room->lines)[static_cast<size_t>(visit_.line)];
  if (!Buyable(*gm, *line, 1.0)) return done();
  const bool home = where == LocationID::GoodHome || where == LocationID::EvilHome;
  UITab* tab = home ? hud->homeUI : hud->researchUI;
  if (hud->activeTab != tab) return Press(game, room->menu);
  if (!ShowPage(game, home ? visit_.line / 2 : visit_.line)) return true;
  const std::string buy = home ? P::kHomeBuy[visit_.line % 2] : P::kResearchBuy;
  const int32_t levelBefore = line->GetLevel();
  const bool unlocked = line->IsUnlocked(), counting = line->IsResearching();
  if (Press(game, buy) &&
      (line->GetLevel() != levelBefore || line->IsUnlocked() != unlocked || line->IsResearching() != counting))
    ++researchBought_;
  done();
  return true;
}

}  // namespace hs
