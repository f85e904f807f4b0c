// The greedy bot at the castle rooms: of the lines on offer it buys the one that adds the
// most damage for its gold (not the first line of the room's list), through the screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/bots.h"
#include "combat/entity_manager.h"
#include "combat/entity_types.h"
#include "combat/player_entity.h"
#include "research_fixture.h"

namespace hs::test {
namespace {

class BotResearch : public ResearchFixture {
 protected:
  // The Good army at 150 m with every hero hired and at level 100 (every hero purchase far
  // beyond the wallet), nothing but ordinary enemies ahead and no swap near, the home open.
  void StartStrong() {
    CloseGame();
    std::filesystem::remove(SavePath());
    StartGame();
    save().SaveDataDouble("GoodDistance", 150);
    for (const PlayerEntity* hero : em().Players(false)) {
      save().SaveData(std::string(EntityName(hero->entityID)) + "Unlocked", 1);
      save().SaveData(std::string(EntityName(hero->entityID)) + "Level", 100);
    }
    // No boss, tower or quest giver on the next 100 metres, and no swap for a long while.
    save().SaveData("KillCountTarget", 9);
    for (const char* last : {"GoodLastBoss", "GoodLastTower", "GoodLastQuestGiver"}) save().SaveData(last, 200);
    game->store().Flush();
    StartGame();
    Frames(2);
    level().FindLocationById(LocationID::GoodHome)->UnlockLocation();
  }
  // Runs the bot until `done` holds or `seconds` have passed; true when it held. With a
  // `wallet`, the gold is set to it before every frame (what the bot sees is that much).
  template <class Done>
  bool RunBotUntil(double seconds, Done done, double wallet = 0) {
    auto bot = MakeBot("greedy", 0);
    const double until = game->engine().clock().Time() + seconds;
    while (game->engine().clock().Time() < until) {
      if (wallet > 0) gm().SetGold(wallet, false);
      bot->BeforeFrame(*game, game->engine().clock().Time());
      game->Frame();
      if (done()) return true;
    }
    return false;
  }
};

TEST_F(BotResearch, GreedyBuysTheLineThatMultipliesDamageNotTheRoomsFirst) {
  // Every hero purchase is far beyond a wallet of 40,000 gold; the room's first line (boss
  // gold) and the courtyard (the army's damage) are both within a quarter of it.
  StartStrong();
  constexpr double kWallet = 4e4;
  Research& courtyard = Line(ResearchID::GoodHomeCourtyard);
  Research& hall = Line(ResearchID::GoodHomeGreatHall);
  ASSERT_EQ(rm().homeGood.front(), &hall);
  ASSERT_LE(hall.GetCost(), 0.25 * kWallet);
  ASSERT_LE(courtyard.GetCost(), 0.25 * kWallet);
  ASSERT_TRUE(RunBotUntil(300, [&] { return courtyard.IsUnlocked() || hall.IsUnlocked(); }, kWallet))
      << "the bot bought nothing at home";
  EXPECT_TRUE(courtyard.IsUnlocked());
  EXPECT_FALSE(hall.IsUnlocked()) << "the room's first line came first";
  // With the road's gold, the courtyard's first level follows its unlock.
  EXPECT_TRUE(RunBotUntil(600, [&] { return courtyard.GetLevel() >= 1; }));
  EXPECT_TRUE(RunBotUntil(60, [&] { return gm().IsMainLocation(); })) << "back on the road";
}

}  // namespace
}  // namespace hs::test
