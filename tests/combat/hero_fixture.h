// A started game whose army lists can be replaced by heroes made for a test, with
// numbers chosen so that results can be worked out by hand.
#pragma once
#include "combat/entity_manager.h"
#include "combat/hero_templates.h"
#include "combat/player_entity.h"
#include "journey/bonus_manager.h"
#include "support/game_fixture.h"
#include "ui/ui_manager.h"

namespace hs::test {

class HeroFixture : public GameFixture {
 protected:
  EntityManager* em = nullptr;

  void SetUp() override {
    StartGame();
    Frames(1);
    em = gm().entityManager;
  }

  // A hero with one rank per bonus of `rankBonuses` (amount 10 each; rank r needs level
  // 10 r and costs 100 r gold).
  static HeroRecord Record(EntityID id, double baseDamage, CreatureRace race = CreatureRace::Human,
                           CreatureGender gender = CreatureGender::Male,
                           CreatureClass creatureClass = CreatureClass::Melee,
                           std::vector<BonusID> rankBonuses = {BonusID::BonusDPS, BonusID::BonusGold,
                                                               BonusID::BonusDPS, BonusID::BonusTapDamage,
                                                               BonusID::BonusGold}) {
    HeroRecord r;
    r.id = id;
    r.name = std::string(EntityName(id));
    r.look = IsEvilEntity(id) ? "evil_main" : "good_main";
    r.main = id == EntityID::GoodMain || id == EntityID::EvilMain;
    r.gender = gender;
    r.race = race;
    r.creatureClass = creatureClass;
    r.baseDamage = baseDamage;
    r.attackSpeed = 1;
    r.hirePrice = 100;
    r.gemPrice = 30;
    r.ranks.push_back({});
    for (size_t i = 0; i < rankBonuses.size(); ++i) {
      const int32_t n = static_cast<int32_t>(i + 1);
      r.ranks.push_back({rankBonuses[i], 10, 100.0 * n, 10 * n, "rank " + std::to_string(n)});
    }
    return r;
  }

  PlayerEntity* Make(const HeroRecord& r) {
    return BuildHeroTemplate(game->engine().scene(), game->content(), r, IsEvilEntity(r.id));
  }

  void SetBonus(BonusID id, double value, bool evil = false) {
    (evil ? gm().bonusManager->evilBonuses : gm().bonusManager->goodBonuses)[static_cast<size_t>(id)] = value;
  }
  void Hire(PlayerEntity* p) { save().SaveData(p->Key("Unlocked"), 1); }
  ConfirmUI& dialog() { return *gm().uiManager->confirmUI; }
  bool DialogShows(NotificationType kind) {
    return gm().uiManager->activeUI == gm().uiManager->confirmUI && dialog().notificationType == kind;
  }
};

}  // namespace hs::test
