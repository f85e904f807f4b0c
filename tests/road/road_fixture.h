// A started headless game on the road, with shortcuts to the road's managers.
#pragma once
#include "combat/coin.h"
#include "combat/enemy_entity.h"
#include "combat/entity_manager.h"
#include "journey/bonus_manager.h"
#include "journey/level_manager.h"
#include "journey/powers.h"
#include "progression/perk.h"
#include "progression/quest_manager.h"
#include "support/game_fixture.h"

namespace hs::test {

class RoadFixture : public GameFixture {
 protected:
  // A game whose army in play (Evil when `evil`) has walked `distance` metres.
  void StartOnRoad(double distance, bool evil = false, uint64_t seed = 1) {
    StartGame(seed);
    save().SaveData("VillainMode", evil ? 1 : 0);
    save().SaveData("BossMode", 0);  // no boss fight to recover from an earlier start
    save().SaveDataDouble(evil ? "EvilDistance" : "GoodDistance", distance);
    game->store().Flush();
    StartGame(seed);
    Frames(1);
  }
  EntityManager& em() { return *gm().entityManager; }
  LevelManager& lm() { return *gm().levelManager; }
  PowerManager& powers() { return *gm().powerManager; }
  QuestManager& quests() { return *gm().questManager; }

  // One ordinary enemy of kind `kind` alone on the road, ready to be hurt.
  EnemyEntity& LoneEnemy(EnemyID kind = EnemyID::None) {
    em().DestroyEnemies();
    EnemyEntity* e = em().AddEnemy(5, 0, 0, false, kind);
    e->indestructable = false;
    return *e;
  }
};

}  // namespace hs::test
