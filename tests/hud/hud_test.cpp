/*
 * Plays the main screen in a running game: each test changes state through the managers, the save
 * or a button press, lets frames or seconds pass, then reads texts, visibility and the active tab
 * back by canvas path. The wait in between matters, because the HUD takes up changes while the
 * game runs, some on the next frame and some given a fraction of a second or more. Steps inside a
 * test share one game, so later checks build on the gold, distance, place and saved button states
 * left by earlier ones. Many expected texts come from the game's own values and formatters, so
 * those checks cover the wiring and not the number format.
 */
#include "hud_fixture.h"

#include "journey/location.h"
#include "progression/achievement_manager.h"
#include "combat/entity_manager.h"
#include "combat/player_entity.h"
#include "progression/message_manager.h"
#include "ui/hud_pulse.h"
#include "ui/travel_ui.h"

namespace hs::test {
namespace {

// Ends in a slash so a widget name can follow. The uses wrap it in std::string because two C
// strings cannot be joined with +.
constexpr const char* kTop = "Canvas/CoreUI/Top/";

TEST_F(HudFixture, HudIsTheActivePanelAndReadoutsFollowCurrencyChanges) {
  ASSERT_TRUE(ui().IsCoreUIActive());
  EXPECT_TRUE(Visible("Canvas/CoreUI/Top/Gold"));
  gm().SetGold(123456789, false);
  gm().SetGems(321);
  Frames(1);
  // Gold is compared through the game's own shortening, while 321 gems are expected digit for
  // digit.
  EXPECT_EQ(TextAt(std::string(kTop) + "Gold/Amount"), GameClass::ConvertNumberToNiceNumber(gm().GetGold()));
  EXPECT_EQ(TextAt(std::string(kTop) + "Gems/Amount"), "321");
  // Earned points come first and unearned ones in brackets: 3 and 2 read "3 (+2)". With no
  // unearned points the bracket goes too, leaving "3".
  gm().SetEarnedBossPoints(3);
  gm().SetUnearnedBossPoints(2, false);
  Frames(1);
  EXPECT_EQ(TextAt(std::string(kTop) + "BossPoints/Amount"), "3 (+2)");
  gm().SetUnearnedBossPoints(0, false);
  Frames(1);
  EXPECT_EQ(TextAt(std::string(kTop) + "BossPoints/Amount"), "3");

  // Hidden behind the dialog the HUD reads nothing; back on screen it shows the news.
  ui().ShowNotification(NotificationType::BeatenByBoss);
  // The dialog is up for a frame before the gems change, so the new value arrives while the HUD is
  // hidden. The 5 read after closing shows that a change made in that time is not lost.
  Frames(1);
  gm().SetGems(5);
  Frames(2);
  ASSERT_TRUE(Press("Canvas/ConfirmUI/Window/Yes"));
  ASSERT_TRUE(ui().IsCoreUIActive());
  Frames(1);
  EXPECT_EQ(TextAt(std::string(kTop) + "Gems/Amount"), "5");
  gm().SetGems(6);
  Frames(1);
  EXPECT_EQ(TextAt(std::string(kTop) + "Gems/Amount"), "6") << "read again after the dialog";
}

TEST_F(HudFixture, DistanceDamageAndModeLine) {
  // The fixture has stopped the army, so the distance stays at 1234 while the clock runs.
  gm().SetDistance(1234);
  Seconds(1.1);
  EXPECT_EQ(TextAt("Canvas/CoreUI/Top/Distance/Text"), "1,234 <size=25>米</size>");
  // The readout shows the last second's taps plus the army's steady damage.
  gm().UpdateTapDamage(12345678);
  Seconds(1.0);
  // A lower bound, because the army's steady damage comes on top of the tap. The text is then
  // compared with whatever total the game worked out.
  EXPECT_GE(gm().shownDPS, 12345678);
  EXPECT_EQ(TextAt("Canvas/CoreUI/DPS"), GameClass::ConvertNumberToNiceNumber(gm().shownDPS) + " 秒伤");

  // The readout is doubled in double-tap mode and tripled in triple-tap mode.
  struct Mode {
    int32_t tapReward;
    bool triple;
    double factor;
  };
  // The last row has the triple flag without any tap reward and expects a factor of 1: the flag
  // multiplies nothing unless tapReward is above zero.
  for (const Mode m : {Mode{0, false, 1}, Mode{3, false, 2}, Mode{3, true, 3}, Mode{0, true, 1}}) {
    level().tapReward = m.tapReward;
    level().tripleMode = m.triple;
    // The tap is repeated in each round, since the readout covers just the last second and the
    // previous round's tap has run out by then.
    gm().UpdateTapDamage(1000);
    // Tap and army damage are added before the factor applies. If the army dealt 200, the rows
    // would expect 1200, 2400, 3600 and 1200.
    const double expected = (1000 + gm().entityManager->GetTotalDPS(gm().IsInVillainMode())) * m.factor;
    Seconds(1.0);  // the readout is worked out once a second
    EXPECT_DOUBLE_EQ(gm().shownDPS, expected) << m.tapReward << m.triple;
    EXPECT_EQ(TextAt("Canvas/CoreUI/DPS"), GameClass::ConvertNumberToNiceNumber(expected) + " 秒伤");
  }
  // The last row left the triple flag set. It is cleared and the mode left, so that the line
  // starts hidden for the checks below.
  level().tripleMode = false;
  level().ExitDoubleMode();
  Frames(1);

  EXPECT_FALSE(Visible("Canvas/CoreUI/Mode"));
  level().tapReward = 3;
  level().EnterDoubleMode();
  Frames(1);
  EXPECT_TRUE(Visible("Canvas/CoreUI/Mode"));
  EXPECT_EQ(TextAt("Canvas/CoreUI/Mode"), "双倍伤害");
  // Turning on the triple flag and entering the mode again, without leaving it first, must change
  // the line from double to triple.
  level().tripleMode = true;
  level().EnterDoubleMode();
  Frames(1);
  EXPECT_EQ(TextAt("Canvas/CoreUI/Mode"), "三倍伤害");
  level().tapReward = 0;
  level().ExitDoubleMode();
  Frames(1);
  EXPECT_FALSE(Visible("Canvas/CoreUI/Mode"));

  // Which mode the line names when several run: doom, then gold rain, then the tap modes.
  struct Line {
    bool doom, rain, triple;
    const char* text;
  };
  // Each row drops the flag that won the row before and leaves the lower ones on, so a line that
  // picked by any other order would show the wrong text.
  for (const Line l : {Line{true, true, true, "DOOM (x25 Damage)"}, Line{false, true, true, "金币降落"},
                       Line{false, false, true, "三倍伤害"}}) {
    level().doom = l.doom;
    level().rainFalling = l.rain;
    level().tapReward = 3;
    level().tripleMode = l.triple;
    level().EnterDoubleMode();
    Frames(1);
    EXPECT_EQ(TextAt("Canvas/CoreUI/Mode"), l.text);
  }
  level().doom = level().rainFalling = level().tripleMode = false;
  level().tapReward = 0;
}

// The label changes exactly at the target, not one kill past it. The target is read from the game,
// so the test holds if the number is retuned.
TEST_F(HudFixture, KillProgressTurnsIntoTheReadyLabel) {
  gm().SetKillCount(7);
  Frames(1);
  EXPECT_EQ(TextAt("Canvas/CoreUI/Row/Swap/Progress"), "7/" + std::to_string(gm().GetKillCountTarget()));
  EXPECT_FALSE(Visible("Canvas/CoreUI/Row/Swap/Ready"));
  gm().SetKillCount(gm().GetKillCountTarget());
  Frames(1);
  EXPECT_FALSE(Visible("Canvas/CoreUI/Row/Swap/Progress"));
  EXPECT_TRUE(Visible("Canvas/CoreUI/Row/Swap/Ready"));
  EXPECT_TRUE(At("Canvas/CoreUI/Row/Swap/Button")->GetComponent<HudPulse>()->pulsing);
}

// The strip's text and flag are written straight into the message manager. The test gives the HUD
// 0.15 seconds, not a single frame, to show or hide it.
TEST_F(HudFixture, MessageStripFollowsTheMessages) {
  MessageManager& messages = *gm().messageManager;
  messages.stripText = "欢迎回来";
  messages.stripVisible = true;
  Seconds(0.15);
  EXPECT_TRUE(Visible("Canvas/CoreUI/Message"));
  EXPECT_EQ(TextAt("Canvas/CoreUI/Message/Text"), "欢迎回来");
  messages.stripVisible = false;
  Seconds(0.15);
  EXPECT_FALSE(Visible("Canvas/CoreUI/Message"));
}

TEST_F(HudFixture, GoldBoostButtonOpensAt150MetresOnTheRoadOnly) {
  gm().SetDistance(149);
  Seconds(0.25);
  // GetButton gives 0 for a button still locked, 1 for one that is open but not yet pressed, and 2
  // once the player has pressed it.
  EXPECT_EQ(hud().GetButton("GoldBoost"), 0);
  EXPECT_FALSE(Visible("Canvas/CoreUI/Boosts/GoldBoost"));
  EXPECT_FALSE(Visible("Canvas/CoreUI/Boosts/DPSBoost"));

  gm().SetDistance(150);
  Seconds(0.25);
  EXPECT_EQ(hud().GetButton("GoldBoost"), 1);
  // The damage boost has its own threshold of 250 metres, so it must stay shut while the gold
  // boost opens at 150.
  EXPECT_EQ(hud().GetButton("DPSBoost"), 0);
  ASSERT_TRUE(Visible("Canvas/CoreUI/Boosts/GoldBoost"));
  EXPECT_TRUE(At("Canvas/CoreUI/Boosts/GoldBoost")->GetComponent<HudPulse>()->pulsing);
  EXPECT_FALSE(Visible("Canvas/CoreUI/Boosts/DPSBoost"));

  // In a castle room the button stays away.
  level().SetLocation(level().FindLocationById(LocationID::GoodLab));
  Frames(1);
  EXPECT_FALSE(Visible("Canvas/CoreUI/Boosts/GoldBoost"));
  // Being open and being on screen are separate: the room hides the button but leaves its state at
  // 1, so it need not be earned again.
  EXPECT_EQ(hud().GetButton("GoldBoost"), 1);
}

TEST_F(HudFixture, OtherUnlockRulesAndSeenButtonsStopPulsing) {
  // A new player: no gem button, the boss points where the gems would be.
  ASSERT_EQ(hud().GetButton("NewPlayer"), 0);
  EXPECT_FALSE(Visible("Canvas/CoreUI/Top/GemButton"));
  EXPECT_FALSE(Visible("Canvas/CoreUI/Top/Gems"));
  // Position shows the layout rule: at -20 the boss points fill the gems' place, and at -65 they
  // have moved 45 units down to make room once the gems appear.
  EXPECT_FLOAT_EQ(At("Canvas/CoreUI/Top/BossPoints")->GetComponent<Widget>()->anchoredPosition.y, -20);
  // Opening the powers button in the save is enough to open the new-player offer with it; no gold
  // or distance is involved.
  save().SaveData("PowersButton", 1);
  Seconds(0.25);
  EXPECT_EQ(hud().GetButton("NewPlayer"), 1);
  EXPECT_TRUE(Visible("Canvas/CoreUI/Top/GemButton"));
  EXPECT_TRUE(Visible("Canvas/CoreUI/Top/Gems"));
  EXPECT_FLOAT_EQ(At("Canvas/CoreUI/Top/BossPoints")->GetComponent<Widget>()->anchoredPosition.y, -65);
  // Both states go back to locked, or the comparison with the achievements further down would only
  // see the values left from here.
  save().SaveData("PowersButton", 0);
  save().SaveData("NewPlayerButton", 0);

  // Each button opens at its threshold and not a step before (the spell button above 100
  // gold, the item button at 200 metres, the damage boost at 250).
  struct Threshold {
    // The button's name as GetButton takes it, without the "Button" ending its save key carries.
    const char* button;
    bool gold;  // else distance
    double below, at;
  };
  // The two kinds of limit differ at the edge: exactly 100 gold keeps the spell button shut and
  // 101 opens it, while exactly 200 or 250 metres is already enough.
  for (const Threshold t : {Threshold{"Spell", true, 100, 101}, Threshold{"Item", false, 199, 200},
                            Threshold{"DPSBoost", false, 249, 250}}) {
    const auto set = [&](double v) {
      if (t.gold) gm().SetGold(v, false);
      else gm().SetDistance(v);
    };
    set(t.below);
    // The value below the limit is tried first, while the button is still locked. In the other
    // order, an open state left over from the higher value could hide a wrong limit.
    Seconds(0.25);
    EXPECT_EQ(hud().GetButton(t.button), 0) << t.button;
    set(t.at);
    Seconds(0.25);
    EXPECT_EQ(hud().GetButton(t.button), 1) << t.button;
  }
  // After a prestige the item button is open wherever the army stands.
  gm().SetDistance(0);
  // The loop above opened the item button by distance, so its state is cleared. With the army at 0
  // metres the 200 metre rule cannot open it again, which leaves the prestige to do it.
  save().SaveData("ItemButton", 0);
  save().SaveData("Prestige", 1);
  Seconds(0.25);
  EXPECT_EQ(hud().GetButton("Item"), 1);
  // Read from the game instead of assumed, so the next two checks hold whether or not an
  // achievement is already complete.
  const bool achieved = gm().achievementManager->GetNumberOfCompletedAchievements() > 0;
  EXPECT_EQ(hud().GetButton("Powers") != 0, achieved);
  EXPECT_EQ(hud().GetButton("NewPlayer") != 0, achieved) << "the new-player offer follows the powers button";


  // The spell button was opened by the 101 gold in the loop. Its first press moves it from 1 to 2,
  // and that ends the pulse.
  ASSERT_TRUE(At("Canvas/CoreUI/Menu/Spell")->GetComponent<HudPulse>()->pulsing);
  ASSERT_TRUE(Press("Canvas/CoreUI/Menu/Spell"));
  EXPECT_EQ(hud().GetButton("Spell"), 2);
  EXPECT_FALSE(At("Canvas/CoreUI/Menu/Spell")->GetComponent<HudPulse>()->pulsing);
  hud().AdvanceButtons("Spell");
  EXPECT_EQ(hud().GetButton("Spell"), 2) << "a seen button stays seen";

  // A new place opened: the travel button flashes until the map is opened.
  save().SaveData("TravelButton", 1);
  Seconds(0.15);
  EXPECT_TRUE(At("Canvas/CoreUI/Menu/Travel")->GetComponent<HudPulse>()->pulsing);
  ASSERT_TRUE(Press("Canvas/CoreUI/Menu/Travel"));
  EXPECT_EQ(hud().GetButton("Travel"), 2);
  EXPECT_FALSE(At("Canvas/CoreUI/Menu/Travel")->GetComponent<HudPulse>()->pulsing);
}

TEST_F(HudFixture, MenuGroupsFollowThePlaceAndHideInBattle) {
  EXPECT_TRUE(Visible("Canvas/CoreUI/Menu/Core/Heroes"));
  struct Case {
    LocationID place;
    const char* group;
  };
  for (const Case& c : {Case{LocationID::GoodLab, "Lab"}, Case{LocationID::GoodBarracks, "Barracks"},
                        Case{LocationID::GoodHome, "Home"}, Case{LocationID::GoodShop, "Shop"},
                        Case{LocationID::GoodBattle, "Battle"}, Case{LocationID::GoodMain, "Core"}}) {
    // SetLocation puts the army there directly, without the seconds that Travel needs, so one
    // frame is enough before looking.
    level().SetLocation(level().FindLocationById(c.place));
    Frames(1);
    // Every group is checked for every place, so a group left over from the previous place fails
    // just as a missing one does.
    for (const char* g : {"Core", "Lab", "Barracks", "Home", "Shop", "Battle"})
      EXPECT_EQ(Visible(std::string("Canvas/CoreUI/Menu/") + g), std::string(g) == c.group) << c.group << " vs " << g;
    EXPECT_TRUE(Visible("Canvas/CoreUI/Menu/Travel"));
  }
  // Ordering the battle locks the screen at once: no menu, no tab.
  level().SetLocation(level().FindLocationById(LocationID::GoodBattle));
  // The loop ended on the road, so the battlefield was set again first. The battle group shown
  // there a moment ago must now be gone together with the whole menu.
  level().StartBattle();
  Frames(1);
  EXPECT_FALSE(Visible("Canvas/CoreUI/Menu"));
  EXPECT_FALSE(Visible("Canvas/CoreUI/Menu/Battle"));
  EXPECT_FALSE(Visible("Canvas/CoreUI/Main"));
}

TEST_F(HudFixture, AMenuPressLandsWhenTheHudReReadsEverythingOnItsFrame) {
  // A hero's level moved on just before the finger went down: the HUD re-reads its panel on
  // the frames of the press, and the place's menu group must stay under the finger.
  struct Case {
    LocationID place;
    const char* button;
    // A pointer to a field of CoreUI: the row names the field, and hud().*c.tab fetches the tab it
    // holds when the check runs.
    UITab* CoreUI::*tab;
  };
  for (const Case& c : {Case{LocationID::GoodMain, "Canvas/CoreUI/Menu/Core/Heroes", &CoreUI::heroUI},
                        Case{LocationID::GoodLab, "Canvas/CoreUI/Menu/Lab/Research", &CoreUI::researchUI}}) {
    level().SetLocation(level().FindLocationById(c.place));
    Frames(1);
    // The map is opened first so that another tab is active. Otherwise the expected tab might
    // already be up, and a lost press would go unnoticed.
    ASSERT_TRUE(Press("Canvas/CoreUI/Menu/Travel"));
    ASSERT_EQ(hud().activeTab, static_cast<UITab*>(hud().travelUI));
    // Marked immediately before the press, so that the re-read falls on the press's own frames and
    // not on an idle one earlier.
    gm().notices.MarkStale(Shown::Heroes);
    ASSERT_TRUE(Press(c.button));
    EXPECT_EQ(hud().activeTab, hud().*c.tab) << c.button;
  }
}

TEST_F(HudFixture, TabsSwitchAndPageWithinTheirBounds) {
  ASSERT_TRUE(Press("Canvas/CoreUI/Menu/Core/Heroes"));
  EXPECT_EQ(hud().activeTab, hud().heroUI);
  EXPECT_EQ(TextAt("Canvas/CoreUI/Main/Header/Title"), "英雄");
  ASSERT_TRUE(Press("Canvas/CoreUI/Menu/Travel"));
  EXPECT_EQ(hud().activeTab, static_cast<UITab*>(hud().travelUI));
  EXPECT_TRUE(Visible("Canvas/CoreUI/Main/Tabs/Travel"));
  EXPECT_FALSE(Visible("Canvas/CoreUI/Main/Tabs/Heroes"));
  EXPECT_EQ(TextAt("Canvas/CoreUI/Main/Header/Title"), "旅行");
  EXPECT_EQ(TextAt("Canvas/CoreUI/Main/Header/Page"), "1/2");
  ASSERT_TRUE(Press("Canvas/CoreUI/Main/Header/NextPage"));
  EXPECT_EQ(TextAt("Canvas/CoreUI/Main/Header/Page"), "2/2");
  // The button still takes the press on the last page; it is the page number that must not move.
  ASSERT_TRUE(Press("Canvas/CoreUI/Main/Header/NextPage"));
  EXPECT_EQ(TextAt("Canvas/CoreUI/Main/Header/Page"), "2/2") << "stops at the last page";
  ASSERT_TRUE(Press("Canvas/CoreUI/Main/Header/PrevPage"));
  ASSERT_TRUE(Press("Canvas/CoreUI/Main/Header/PrevPage"));
  EXPECT_EQ(TextAt("Canvas/CoreUI/Main/Header/Page"), "1/2") << "stops at the first page";
  // Pages count from 0 inside and from 1 in the header, so page 0 is shown as "1/2".
  EXPECT_EQ(hud().travelUI->pageNumber, 0);

  hud().HideTabs(nullptr);
  EXPECT_FALSE(Visible("Canvas/CoreUI/Main"));
}

TEST_F(HudFixture, TravelMapNamesTheNextPlaceAndTravels) {
  ASSERT_TRUE(Press("Canvas/CoreUI/Menu/Travel"));
  const std::string map = "Canvas/CoreUI/Main/Tabs/Travel/";
  EXPECT_TRUE(Visible(map + "GoodMap"));
  EXPECT_FALSE(Visible(map + "EvilMap"));
  Location* next = level().GetNextLocation();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(TextAt(map + "Next/Name"), "下一个: " + next->locationName);
  EXPECT_EQ(TextAt(map + "Next/Distance"), FormatNumberN(next->GetLocationDistance(), 0) + " <size=25>米</size>");

  // The road is where the army stands: marked "here" and not pressable; a locked place
  // shows its lock.
  const std::string road = map + "GoodMap/GoodMain/";
  EXPECT_TRUE(Visible(road + "Button/Here"));
  EXPECT_FALSE(At(road + "Button")->GetComponent<UiButton>()->interactable);
  // The widget path is built from the next place's id, so the test follows whichever place the
  // game puts next.
  const std::string locked = map + "GoodMap/" + std::string(LocationName(next->locationID)) + "/";
  EXPECT_TRUE(Visible(locked + "Button/Lock"));
  EXPECT_FALSE(At(locked + "Button")->GetComponent<UiButton>()->interactable);
  EXPECT_EQ(TextAt(locked + "Name"), next->locationName);

  // Open and unvisited: it pulses, and pressing it takes the army there.
  next->UnlockLocation();
  // Unlocking alone may leave an old visit on record. Clearing it makes the place count as new,
  // and the press below must set the mark again.
  next->UnPressLocation();
  Frames(1);
  EXPECT_TRUE(At(locked + "Button")->GetComponent<HudPulse>()->pulsing);
  ASSERT_TRUE(Press(locked + "Button"));
  EXPECT_TRUE(next->IsLocationPressed());
  // The press only starts the journey; the active location is checked after the trip has had time
  // to finish.
  Seconds(1.2);
  EXPECT_EQ(level().activeLocation, next);

  // With every place of the good army unlocked there is no next one, and the map must show its
  // "none" texts instead of a name and distance.
  for (Location* l : level().goodLocations) l->UnlockLocation();
  level().RefreshLocationList();
  // The barracks opened its own tab on arrival; the player opens the map again.
  ASSERT_TRUE(Press("Canvas/CoreUI/Menu/Travel"));
  Frames(1);
  EXPECT_EQ(TextAt(map + "Next/Name"), "下一个: 无");
  EXPECT_EQ(TextAt(map + "Next/Distance"), "N/A");
}

}  // namespace
}  // namespace hs::test

namespace hs::test {
namespace {

TEST_F(HudFixture, CurrencyReadoutGrowsAndShrinksOnce) {
  GameObject* gold = At("Canvas/CoreUI/Top/Gold");
  auto* pulse = gold->GetComponent<HudPulse>();
  ASSERT_NE(pulse, nullptr);
  game->engine().SetDrawsFrames(true);  // the pulse is for the eye: it runs on drawn frames
  gm().AddGold(10);
  Seconds(0.15);
  // Caught in the middle of the pulse, at 0.15 seconds. By 0.45 seconds it must be over and the
  // scale back at exactly 1, or repeated gains would leave the readout enlarged.
  EXPECT_GT(gold->transform.localScale.x, 1.05f);
  Seconds(0.3);
  EXPECT_FALSE(pulse->IsBumping());
  EXPECT_FLOAT_EQ(gold->transform.localScale.x, 1.0f);
  gm().PulseCounter(7);  // not a currency: nothing moves
  EXPECT_FALSE(pulse->IsBumping());
}

TEST_F(HudFixture, DefaultTabFollowsThePlace) {
  EXPECT_EQ(hud().activeTab, hud().heroUI) << "the tab area opens on the heroes";
  // Opening the map replaces the hero tab, so the research tab seen later must come from arriving
  // in the lab. The way back works alike: research is up until the road brings the heroes.
  ASSERT_TRUE(Press("Canvas/CoreUI/Menu/Travel"));
  Location* lab = level().FindLocationById(LocationID::GoodLab);
  lab->UnlockLocation();
  level().Travel(lab);
  Seconds(2.2);
  ASSERT_EQ(level().activeLocation, lab);
  EXPECT_EQ(hud().activeTab, hud().researchUI) << "the lab opens its research";
  level().Travel(level().FindLocationById(LocationID::GoodMain));
  Seconds(2.2);
  EXPECT_EQ(hud().activeTab, hud().heroUI);
}

TEST_F(HudFixture, DialogOverTheHeroPanelReturnsToIt) {
  // The dialog is opened over a panel other than the HUD, so closing it must return to the panel
  // it covered and not simply to the main screen.
  ui().SetActivePanel(ui().playerUI);
  ui().ShowNotification(NotificationType::RankLevel);
  ASSERT_TRUE(Press("Canvas/ConfirmUI/Window/Yes"));
  EXPECT_EQ(ui().activeUI, ui().playerUI);
}

TEST_F(HudFixture, UnlockHeroDialogShowsTheHeroAndItsPrice) {
  PlayerEntity* hero = nullptr;
  // Takes the first hero still for sale, passing over empty slots, the main hero and those already
  // unlocked.
  for (PlayerEntity* p : gm().entityManager->goodPlayers)
    if (p && !p->main && !p->IsUnlocked()) {
      hero = p;
      break;
    }
  ASSERT_NE(hero, nullptr);
  // Five more than the price: a hero costing 100 would start from 105. Ending with exactly 5 shows
  // that the price was taken once and in full.
  gm().SetGold(hero->baseUnlockCost + 5, false);
  ui().ShowNotification(NotificationType::UnlockHero, hero);
  EXPECT_EQ(TextAt("Canvas/ConfirmUI/Window/Core/Name"), hero->GetEntityName());
  EXPECT_EQ(TextAt("Canvas/ConfirmUI/Window/Core/Stat1"), hero->playerClass);
  EXPECT_EQ(TextAt("Canvas/ConfirmUI/Window/Confirm"), "解锁?");
  EXPECT_EQ(TextAt("Canvas/ConfirmUI/Window/Cost/Anchor/Amount"), GameClass::ConvertNumberToNiceNumber(hero->baseUnlockCost));
  ASSERT_TRUE(Press("Canvas/ConfirmUI/Window/Yes"));
  EXPECT_TRUE(hero->IsUnlocked());
  EXPECT_DOUBLE_EQ(gm().GetGold(), 5);
}

}  // namespace
}  // namespace hs::test
