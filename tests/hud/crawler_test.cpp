// The crawler: from the main screen of either army, at a few moments of a journey, it
// presses every button a player can press, and every button of each screen that opens,
// the way a finger does. After each press it checks that the screen it lands on is not
// empty and that the main screen is a few presses away; nothing may crash.
#include <set>
#include <string>
#include <vector>

#include "hud_fixture.h"

#include "combat/enemy_entity.h"
#include "combat/entity_manager.h"
#include "journey/location.h"
#include "platform/ui/text.h"

namespace hs::test {
namespace {

enum class Moment { NewGame, AtATower, InABossFight, AtTheBattlefield };

struct CrawlCase {
  bool evil;
  Moment moment;
  const char* name;
};

class Crawler : public HudFixture, public ::testing::WithParamInterface<CrawlCase> {
 protected:
  // A game of the army of the case that has walked `distance` metres.
  void StartAt(double distance, bool evil) {
    save().SaveData("VillainMode", evil ? 1 : 0);
    save().SaveData("BossMode", 0);
    gm().SetGoodDistance(evil ? 0 : distance);
    gm().SetEvilDistance(evil ? distance : 0);
    save().SaveDataDouble(evil ? "EvilDistance" : "GoodDistance", distance);
    game->store().Flush();
    StartGame();
    Frames(2);
    ClearMessages();
  }
  // The start-up messages (offline gold, news) are a screen of their own; the crawl starts
  // on the main screen.
  void ClearMessages() {
    for (int i = 0; i < 4 && !ui().IsCoreUIActive(); ++i) {
      dialog().ReturnToGame();
      Frames(1);
    }
  }
  void KillFirst() {
    if (EnemyEntity* e = em().GetFirstActiveEnemy()) {
      e->indestructable = false;
      e->DamageEntity(e->GetTempHealth() * 10 + 1, false);
    }
    Frames(1);
  }

  void Reach(Moment m, bool evil) {
    switch (m) {
      case Moment::NewGame:
        StartAt(0, evil);
        break;
      case Moment::AtATower: {
        StartAt(0, evil);
        const int32_t tower = em().GetNextTowerDistance();
        StartAt(tower - 1, evil);
        ASSERT_TRUE(RunUntil(
            [&] {
              const EnemyEntity* first = em().GetFirstActiveEnemy();
              if (!first || !first->IsTower()) KillFirst();
              return ui().activeUI == ui().perkUI;
            },
            60))
            << "the tower's perk offer opens";
        break;
      }
      case Moment::InABossFight:
        StartAt(99, evil);
        for (int i = 0; i < 30 && !gm().IsInBossMode(); ++i) KillFirst();
        ASSERT_TRUE(RunUntil([&] { return gm().bossFight; }, 30)) << "the boss fight starts";
        break;
      case Moment::AtTheBattlefield: {
        StartAt(10, evil);
        Location* field = level().FindLocationById(evil ? LocationID::EvilBattle : LocationID::GoodBattle);
        field->UnlockLocation();
        level().Travel(field);
        Seconds(2.5);
        ClearMessages();
        ASSERT_EQ(level().activeLocation, field);
        break;
      }
    }
  }

  // The panel or dialog shown now, and the open tab: what a player would call "the screen".
  std::string ScreenName() {
    UIMaster* active = ui().activeUI;
    std::string name = active ? active->gameObject().name : "none";
    if (active == ui().confirmUI) name += "#" + std::to_string(static_cast<int>(dialog().notificationType));
    if (active == ui().coreUI && hud().activeTab) name += "/" + hud().activeTab->gameObject().name;
    return name;
  }
  GameObject* ShownRoot() {
    UIMaster* active = ui().activeUI;
    if (!active) return nullptr;
    if (active == ui().coreUI && hud().activeTab && hud().main && hud().main->ActiveInHierarchy())
      return &hud().activeTab->gameObject();
    return &active->gameObject();
  }
  static bool Under(const GameObject* o, const GameObject* root) {
    for (; o; o = o->parent())
      if (o == root) return true;
    return false;
  }
  // Every button under `root` a finger could press now.
  std::vector<std::string> PressablesUnder(const GameObject* root) {
    std::vector<std::string> paths;
    if (!root) return paths;
    for (UiButton* b : scene().FindComponents<UiButton>())
      if (b->interactable && b->gameObject().ActiveInHierarchy() && Under(&b->gameObject(), root))
        paths.push_back(WidgetPath(b->gameObject()));
    return paths;
  }
  // A screen shows something: a line of text with words in it, or a button to press.
  ::testing::AssertionResult NotEmpty(const std::string& after) {
    const GameObject* root = ShownRoot();
    if (!root) return ::testing::AssertionFailure() << "no panel at all after " << after;
    bool text = false;
    for (UiText* t : scene().FindComponents<UiText>())
      if (!t->text.empty() && t->gameObject().ActiveInHierarchy() && Under(&t->gameObject(), root)) text = true;
    const bool buttons = !PressablesUnder(&ui().activeUI->gameObject()).empty();
    if (text && buttons) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ScreenName() << " is empty after " << after << " (text " << text
                                         << ", buttons " << buttons << ")";
  }
  // Back to the main screen the way a player would: the closing buttons first.
  ::testing::AssertionResult BackToTheHud(const std::string& after) {
    for (int presses = 0; presses < 4; ++presses) {
      if (ui().IsCoreUIActive()) return ::testing::AssertionSuccess();
      const std::vector<std::string> here = PressablesUnder(&ui().activeUI->gameObject());
      std::string pick;
      for (const char* name : {"/Close", "/No", "/Yes", "/Back", "/Return"})
        for (const std::string& p : here)
          if (pick.empty() && p.size() >= std::string(name).size() && p.ends_with(name)) pick = p;
      if (pick.empty() && !here.empty()) pick = here.front();
      if (pick.empty()) break;
      Press(pick);
      Frames(20);
    }
    if (ui().IsCoreUIActive()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the main screen is not within four presses of " << ScreenName()
                                         << " (reached by " << after << ")";
  }
};

TEST_P(Crawler, EveryButtonLeadsSomewhereAndBack) {
  const CrawlCase c = GetParam();
  Reach(c.moment, c.evil);
  if (HasFatalFailure()) return;
  // Before a tower the perk offer stands in front; the crawl starts once a perk is taken,
  // after pressing each of the offer's buttons.
  if (ui().activeUI == ui().perkUI) {
    for (const std::string& b : PressablesUnder(&ui().activeUI->gameObject())) {
      if (ui().activeUI != ui().perkUI || !Pressable(b)) continue;
      Press(b);
      Frames(20);
      EXPECT_TRUE(NotEmpty(b));
      if (ui().activeUI == ui().confirmUI) {
        EXPECT_TRUE(BackToTheHud(b)) << "a dialog over the offer closes";
      }
    }
    EXPECT_TRUE(BackToTheHud("the perk offer"));
  }
  ASSERT_TRUE(ui().IsCoreUIActive());
  UITab* startTab = hud().activeTab;
  const std::string home = ScreenName();

  // Back to the main screen with the tab the crawl started on, then along `route`; false
  // when the route no longer leads where it did.
  auto replay = [&](const std::vector<std::string>& route) {
    if (!BackToTheHud("the crawl")) return false;
    if (hud().activeTab != startTab) hud().SwitchTab(startTab);
    Frames(1);
    for (const std::string& step : route) {
      if (!Pressable(step)) return false;
      Press(step);
      Frames(20);
    }
    return true;
  };

  std::set<std::string> seen{};
  std::vector<std::vector<std::string>> routes{{}};
  size_t presses = 0;
  for (size_t next = 0; next < routes.size() && presses < 600; ++next) {
    const std::vector<std::string> route = routes[next];
    if (!replay(route)) continue;
    const std::string screen = ScreenName();
    if (!seen.insert(screen).second) continue;
    GameObject* root = route.empty() ? &ui().activeUI->gameObject() : ShownRoot();
    const std::vector<std::string> buttons = PressablesUnder(root);
    std::string via;
    for (const std::string& step : route) via += step + " > ";
    for (const std::string& button : buttons) {
      if (!replay(route) || ScreenName() != screen) break;
      if (!Pressable(button)) continue;
      Press(button);
      ++presses;
      Frames(20);
      const std::string landed = ScreenName();
      EXPECT_TRUE(NotEmpty(via + button));
      if (!seen.count(landed) && landed != home && route.size() < 3) {
        std::vector<std::string> longer = route;
        longer.push_back(button);
        routes.push_back(longer);
      }
      EXPECT_TRUE(BackToTheHud(via + button));
    }
  }
  EXPECT_GT(presses, 10u) << "the crawl pressed what a player can press";
  EXPECT_GT(seen.size(), 3u) << "and reached several screens";
}

INSTANTIATE_TEST_SUITE_P(
    ArmiesAndMoments, Crawler,
    ::testing::Values(CrawlCase{false, Moment::NewGame, "GoodNewGame"}, CrawlCase{true, Moment::NewGame, "EvilNewGame"},
                      CrawlCase{false, Moment::AtATower, "GoodTower"}, CrawlCase{true, Moment::AtATower, "EvilTower"},
                      CrawlCase{false, Moment::InABossFight, "GoodBossFight"},
                      CrawlCase{true, Moment::InABossFight, "EvilBossFight"},
                      CrawlCase{false, Moment::AtTheBattlefield, "GoodBattlefield"},
                      CrawlCase{true, Moment::AtTheBattlefield, "EvilBattlefield"}),
    [](const ::testing::TestParamInfo<CrawlCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace hs::test
