// Perks, quests and the message strip.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "data/perk_content.h"
#include "journey/bonus_manager.h"
#include "journey/level_manager.h"
#include "progression/message_manager.h"
#include "progression/perk.h"
#include "progression/quest_manager.h"
#include "support/game_fixture.h"
#include "ui/ui_manager.h"

namespace hs {
namespace {

// Finds the scene's manager of type T, or adds one to a new object and wires it.
template <class T>
T* Manager(Game& game, T*& field) {
  // `field` is a reference to the game manager's own pointer, so assigning it here also lets other
  // code that reads that pointer find the new component. A manager the scene already has is kept.
  if (!field) field = game.engine().scene().CreateObject("Test")->AddComponent<T>();
  return field;
}

// Starts a game, makes sure the three managers exist and fills the perk lists from the data
// directory if the scene brought none.
class Road : public test::GameFixture {
 protected:
  PerkManager* perks = nullptr;
  QuestManager* quests = nullptr;
  MessageManager* messages = nullptr;

  void SetUp() override {
    StartGame();
    Frames(1);
    perks = Manager(*game, gm().perkManager);
    quests = Manager(*game, gm().questManager);
    messages = Manager(*game, gm().messageManager);
    // Filled only when empty: adding the records to a list that already has them would double the
    // perk counts checked below.
    if (perks->allPerks.empty()) {
      const PerkContent c = LoadPerkContent(std::filesystem::path(HS_DATA_DIR));
      // Each record becomes a component on its own object and goes into two lists, the one for its
      // group and `allPerks`.
      auto add = [&](const std::vector<PerkRecord>& records, std::vector<Perk*>& into) {
        for (const auto& r : records) {
          auto* p = game->engine().scene().CreateObject(r.name)->AddComponent<Perk>();
          p->perkID = r.id;
          p->bonusID = r.bonus;
          p->effectValue = r.value;
          into.push_back(p);
          perks->allPerks.push_back(p);
        }
      };
      add(c.neutral, perks->perks);
      add(c.evil, perks->perksEvil);
      add(c.good, perks->perksGood);
    }
    // A fatal failure in SetUp makes gtest skip the test body, so tests may use `activeLocation`
    // without checking it again.
    ASSERT_NE(gm().levelManager, nullptr);
    ASSERT_NE(gm().levelManager->activeLocation, nullptr);
  }
};

TEST_F(Road, OffersAreTwoDifferentUnownedPerksAndStayUntilTaken) {
  Perk* a = perks->GetPerk(1);
  Perk* b = perks->GetPerk(2);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(perks->GetPerk(1), a) << "offers are remembered";
  // The offer is stored in the save as the perk's id, under a key for the army and the slot; 0
  // there means no offer.
  EXPECT_EQ(save().GetSaveData("GoodProposedPerk1"), static_cast<int32_t>(a->perkID));
  // Only neutral and Good perks are offered to the Good army.
  for (Perk* p : perks->CreateRandomList()) EXPECT_EQ(p->perkID < PerkID::EvilPerk1 || p->perkID >= PerkID::GoodPerk1, true);
  // 10 neutral and 6 Good perks; an offer that has not been taken still counts.
  EXPECT_EQ(perks->GetPerkCount(), 16);
}

TEST_F(Road, TakingAPerkFeedsTheBonusTableAndClearsTheOffers) {
  Perk* p = perks->FindPerkByID(PerkID::NeutralPerk3);
  ASSERT_NE(p, nullptr);
  gm().bonusManager->CalculateBonuses();
  perks->GetPerk(1);
  p->Unlock(false);
  EXPECT_TRUE(p->IsUnlocked(false));
  EXPECT_FALSE(p->IsUnlocked(true)) << "each army owns its perks";
  EXPECT_EQ(save().GetSaveData("GoodProposedPerk1"), 0);
  // No recalculation is requested after Unlock, so taking the perk must itself bring the Good
  // table up to date.
  EXPECT_DOUBLE_EQ(gm().bonusManager->GetGoodBonus(BonusID::BonusDPS), 30.0);
  EXPECT_DOUBLE_EQ(gm().bonusManager->GetEvilBonus(BonusID::BonusDPS), 0.0);
  EXPECT_EQ(perks->GetPerkCount(), 15);
}

TEST_F(Road, APerkIsOnlyTakenOnTheRoad) {
  // Only the location's id is changed, which is enough to make Unlock refuse; it is put back at
  // the end.
  gm().levelManager->activeLocation->locationID = LocationID::GoodHome;
  Perk* p = perks->FindPerkByID(PerkID::NeutralPerk1);
  p->Unlock(false);
  EXPECT_FALSE(p->IsUnlocked(false));
  gm().levelManager->activeLocation->locationID = LocationID::GoodMain;
}

TEST_F(Road, PaidRedrawNeedsFifteenGems) {
  // One gem short of the price. The refusal must leave both the gems and the stored offer as they
  // were.
  gm().SetGems(14);
  perks->GetPerk(1);
  const int32_t before = save().GetSaveData("GoodProposedPerk1");
  perks->ConfirmRefreshPerk();
  EXPECT_EQ(gm().GetGems(), 14);
  EXPECT_EQ(gm().uiManager->confirmUI->notificationType, NotificationType::NotEnoughCurrency);
  EXPECT_EQ(save().GetSaveData("GoodProposedPerk1"), before);

  gm().SetGems(15);
  perks->ConfirmRefreshPerk();
  EXPECT_EQ(gm().GetGems(), 0);
  // Checks only that an offer is stored, not that it differs from the earlier one.
  EXPECT_NE(save().GetSaveData("GoodProposedPerk1"), 0) << "a new draw is made";
}

TEST_F(Road, TwoPerksLeftAreBothOfferedAndResetOffersAllAgain) {
  auto list = perks->CreateRandomList();
  // Marks all but the first two perks as owned by writing their save keys directly, so neither
  // Unlock nor its bonuses are involved.
  for (size_t i = 2; i < list.size(); ++i) save().SaveData(PerkName(list[i]->perkID) + "UnlockedGood", 1);
  EXPECT_EQ(perks->GetPerkCount(), 2);
  // A set, because either perk may land in either slot; the same perk in both would leave one
  // element and fail.
  std::set<Perk*> offered{perks->GetPerk(1), perks->GetPerk(2)};
  EXPECT_EQ(offered, (std::set<Perk*>{list[0], list[1]}));
  perks->Reset();
  EXPECT_EQ(perks->GetPerkCount(), 16);
}

TEST_F(Road, QuestTargetsFollowTheDistance) {
  // The distances sit on both sides of each limit: 199 and 200, then 399 and 400.
  const std::pair<double, std::set<int>> cases[] = {{0, {20, 25}}, {199, {20, 25}}, {200, {12, 15}}, {399, {12, 15}},
                                                     {400, {8, 10}}, {2000, {8, 10}}};
  for (const auto& [distance, allowed] : cases) {
    gm().goodDistance = distance;
    std::set<int> seen;
    // Two targets are possible per distance; if both are equally likely, 40 draws miss one about
    // twice in 10^12 runs. Comparing whole sets also catches a target that is not allowed.
    for (int i = 0; i < 40; ++i) {
      quests->SetRandomQuest(false);
      seen.insert(quests->GetQuestTarget());
    }
    EXPECT_EQ(seen, allowed) << distance;
  }
  EXPECT_TRUE(quests->IsQuestActive());
  EXPECT_EQ(quests->GetQuestCurrent(), 0);
}

TEST_F(Road, CompletingAQuestRaisesOneBoostAndQueuesItsMessage) {
  struct Case {
    int32_t reward;  // 0 damage, 1 gold
    const char* rewardText;
    const char* message;
  };
  for (const Case c : {Case{0, "+15% 秒伤", "任务完成！+15% 秒伤"}, Case{1, "+15% 金币", "任务完成！+15% 金币"}}) {
    gm().goodDistance = 500;
    // The reward is drawn at random, so quests are redrawn until the wanted one comes up.
    do quests->SetRandomQuest(false);
    while (quests->GetQuestReward() != c.reward);
    EXPECT_EQ(quests->RewardText(), c.rewardText);
    // Read anew for each case, since the gold pass starts with the damage level already raised by
    // the first.
    const int32_t dps0 = quests->GetQuestDPSLevel(), gold0 = quests->GetQuestGoldLevel();
    const int target = quests->GetQuestTarget();
    // Stops one step short: with a target of 8, seven steps leave the quest active and the eighth
    // completes it.
    for (int i = 0; i < target - 1; ++i) quests->ProgressQuest();
    EXPECT_TRUE(quests->IsQuestActive());
    quests->ProgressQuest();
    EXPECT_FALSE(quests->IsQuestActive());
    EXPECT_EQ(quests->GetQuestDPSLevel(), dps0 + (c.reward == 0));
    EXPECT_EQ(quests->GetQuestGoldLevel(), gold0 + (c.reward == 1));
    ASSERT_FALSE(messages->messages.empty());
    EXPECT_EQ(messages->messages.back(), c.message);
  }
  // One level of each boost. The expected value is the float 0.15f widened to double, which is not
  // equal to the double 0.15.
  EXPECT_DOUBLE_EQ(quests->GetQuestDPSBoost(), static_cast<double>(0.15f));
  EXPECT_DOUBLE_EQ(quests->GetQuestGoldBoost(), static_cast<double>(0.15f));
}

TEST_F(Road, EachArmyKeepsItsOwnQuestAndResetClearsBoth) {
  quests->SetRandomQuest(false);
  save().SaveData("VillainMode", 1);
  // The quest calls follow the army set in the save at that moment, so switching `VillainMode` is
  // enough to see the other army's quest.
  EXPECT_FALSE(quests->IsQuestActive());
  quests->SetQuestDPSLevel(3, true);
  EXPECT_DOUBLE_EQ(quests->GetQuestDPSBoost(), static_cast<double>(3.0f * 0.15f));
  save().SaveData("VillainMode", 0);
  EXPECT_TRUE(quests->IsQuestActive());
  // Called while the Good army is in play, yet it must clear the Evil army's saved level too.
  quests->Reset();
  EXPECT_FALSE(quests->IsQuestActive());
  EXPECT_EQ(save().GetSaveData("EvilQuestDPSBoost"), 0);
}

TEST_F(Road, QueuedMessagesShowThreeSecondsEachAboutOneSecondApart) {
  messages->Initialize();
  messages->Reset();  // the main character's own unlock texts of the first start go first
  for (const char* m : {"一", "二", "三"}) messages->RequestNewMessage(m);
  // Sample the strip every 0.1 s for 14 s and note when each text appears and goes.
  std::vector<std::pair<double, std::string>> changes;
  bool wasVisible = false;
  std::string lastText;
  // Three texts of 3 s and two gaps of 1 s take about 11 s, so 14 s covers them all.
  for (int i = 0; i < 140; ++i) {
    game->RunFor(0.1);
    const bool visible = messages->stripVisible;
    if (visible != wasVisible || (visible && messages->stripText != lastText))
      changes.emplace_back(i * 0.1, visible ? messages->stripText : "");
    wasVisible = visible;
    lastText = messages->stripText;
  }
  // Three appearances at even indexes, each followed by its disappearance at the next odd one. The
  // loop below reads up to index 5, so a wrong count must stop the test here.
  ASSERT_EQ(changes.size(), 6u);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(changes[static_cast<size_t>(2 * k)].second, (std::vector<std::string>{"一", "二", "三"})[static_cast<size_t>(k)]);
    const double shown = changes[static_cast<size_t>(2 * k + 1)].first - changes[static_cast<size_t>(2 * k)].first;
    // Samples are 0.1 s apart, so a measured time can be off by a step; the tolerance allows for
    // that.
    EXPECT_NEAR(shown, 3.0, 0.15);
    if (k > 0) {
      const double gap = changes[static_cast<size_t>(2 * k)].first - changes[static_cast<size_t>(2 * k - 1)].first;
      EXPECT_NEAR(gap, 1.0, 0.25);
    }
  }
  EXPECT_TRUE(messages->messages.empty());
}

TEST(PerkContent, ShippedListsAreCompleteAndFaultsNamed) {
  const PerkContent c = LoadPerkContent(std::filesystem::path(HS_DATA_DIR));
  EXPECT_EQ(c.neutral.size(), 10u);
  EXPECT_EQ(c.evil.size(), 6u);
  EXPECT_EQ(c.good.size(), 6u);
  // A Good perk's id placed in the neutral list.
  const auto doc = nlohmann::json::parse(
      R"({"neutral":[{"id":"GoodPerk1","name":"a","desc":"b","bonus":"BonusGold","value":1}],"evil":[],"good":[]})");
  try {
    // ADD_FAILURE is reached only if loading accepts the misplaced id.
    LoadPerkContent(JsonNode(doc, "data/perks.json", ""));
    ADD_FAILURE();
  } catch (const ContentError& e) {
    // The message must give the source name passed to JsonNode, the path of the faulty value and
    // the reason.
    EXPECT_NE(std::string(e.what()).find("data/perks.json: /neutral/0/id: belongs to another list"), std::string::npos)
        << e.what();
  }
}

}  // namespace
}  // namespace hs
