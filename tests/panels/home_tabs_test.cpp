// The powers, prestige and options tabs of the main screen, pressed through their widget
// paths: powers bought once and freed again when they end, the battle distance's reset,
// the prestige level's bonuses, the sound switches and the credits.
#include "combat/player_entity.h"
#include "combat/skeleton.h"
#include "journey/bonus_manager.h"
#include "journey/location.h"
#include "progression/item.h"
#include "panels_fixture.h"
#include "platform/render/sprite.h"
#include "ui/options_ui.h"
#include "ui/prestige_ui.h"
#include "ui/sound_manager.h"
#include "ui/ui_character_icon.h"

namespace hs::test {
namespace {

using namespace panel_paths;

// Joins a widget path and the path of a child below it, as in "<card>/Price/Amount".
std::string Under(const char* path, const std::string& child) { return std::string(path) + "/" + child; }

class HomeTabs : public PanelsFixture {
 protected:
  // Walking is switched off after the start so that the distance stays put and the army does not
  // walk into another place while a tab is being tested. Tests call it again for each case in
  // their loops.
  void StandStill(double distance = 5, bool evil = false) {
    StartAt(distance, evil);
    level().movement = false;
  }
  BonusManager& bonuses() { return *gm().bonusManager; }
  // The fallback text makes a missing rig or body show up as a readable mismatch instead of a null
  // access.
  std::string BodyOf(const PlayerEntity& p) {
    const Skeleton* rig = p.GetSkeleton();
    return rig && rig->Part(RigPart::Body) ? rig->Part(RigPart::Body)->sprite : "<no body>";
  }
};

// --- Powers ---------------------------------------------------------------------------------

TEST_F(HomeTabs, EachPowerIsBoughtOnceAndItsCardWaitsUntilItEnds) {
  // The running flag is a pointer to member, so one set of steps can read a different LevelManager
  // flag for each power. The time a power lasts is in seconds.
  struct Case { const char* card; int32_t price; bool LevelManager::*running; double lasts; const char* mode; };
  const char* all[] = {kGoldRain, kDoom, kDash};
  for (const Case c : {Case{kGoldRain, 30, &LevelManager::rainFalling, 6, "金币降落"},
                       Case{kDoom, 50, &LevelManager::doom, 15, "DOOM (x25 Damage)"},
                       Case{kDash, 15, &LevelManager::dash, 15, ""}}) {
    SCOPED_TRACE(c.card);
    StandStill();
    save().SaveData("PowersButton", 2);
    Seconds(0.15);
    ASSERT_TRUE(Press("Canvas/CoreUI/Menu/Powers"));
    ASSERT_EQ(hud().activeTab, hud().gemUI);
    EXPECT_EQ(TextAt("Canvas/CoreUI/Main/Header/Title"), "力量");
    EXPECT_EQ(TextAt(Under(c.card, "Price/Amount")), std::to_string(c.price));

    // One gem short: the shortage dialog, nothing starts.
    gm().SetGems(c.price - 1);
    // The balance is exactly one below the price, 29 for a price of 30, so a comparison that is
    // off by one would start the power.
    ASSERT_TRUE(Press(c.card));
    EXPECT_TRUE(DialogShows(NotificationType::NotEnoughCurrency));
    EXPECT_FALSE(level().*c.running);
    // The dialog has to be closed before the card can be pressed again for the real purchase.
    ASSERT_TRUE(Press("Canvas/ConfirmUI/Window/No"));

    // A hundred gems cover even the dearest power twice, 50 + 50. When the second press below
    // leaves the balance alone, that is because the power is running and not because the gems ran
    // out.
    gm().SetGems(100);
    ASSERT_TRUE(Press(c.card));
    EXPECT_TRUE(level().*c.running);
    EXPECT_EQ(gm().GetGems(), 100 - c.price);
    // Dash has no text of its own, so for it this checks that the line stays empty.
    EXPECT_EQ(hud().mode->text, c.mode) << "the mode line tells at once";
    EXPECT_FALSE(Pressable(c.card)) << "a running power cannot be bought again";
    EXPECT_TRUE(Visible(Under(c.card, "Running")));
    EXPECT_FALSE(Visible(Under(c.card, "Price")));
    // The loop tells the cards apart by comparing pointers, not text. That works because the cases
    // and this list take their paths from the same constants.
    for (const char* other : all)
      if (other != c.card) {
        EXPECT_TRUE(Pressable(other)) << other << " runs on its own";
      }
    // The result is left unread on purpose: what counts is the balance afterwards.
    Press(c.card);
    EXPECT_EQ(gm().GetGems(), 100 - c.price) << "charged once";

    // Once it ends, the open tab frees its card by itself.
    ASSERT_TRUE(RunUntil([&] { return !(level().*c.running); }, c.lasts + 2));
    EXPECT_EQ(hud().mode->text, "") << "the mode line clears when the power ends";
    // The mode line must be clear as soon as the flag drops, while the card gets a tenth of a
    // second to catch up. Nothing is pressed and no tab is changed in between, so the update has
    // to come from the tab itself.
    Seconds(0.1);
    EXPECT_TRUE(Pressable(c.card));
    EXPECT_TRUE(Visible(Under(c.card, "Price")));
    EXPECT_FALSE(Visible(Under(c.card, "Running")));
  }
}

TEST_F(HomeTabs, PowerTextsFollowTheGoldAndTheLengthBonuses) {
  // Gold is 200 plus 10% per prestige level, so level 1 gives 220. The lengths are 15 seconds plus
  // the bonus: 15 + 7.5 shows as 22.5 and 15 + 10 as 25, so fractions are kept and whole numbers
  // have no decimals.
  struct Case { int32_t prestige; double doomBonus, dashBonus; const char *gold, *doom, *dash; };
  for (const Case c : {Case{0, 0, 0, "200", "15", "15"}, Case{1, 7.5, 7.9, "220", "22.5", "22.9"},
                       Case{0, 10, 3, "200", "25", "18"}}) {
    SCOPED_TRACE(c.doom);
    StandStill();
    save().SaveData("Prestige", c.prestige);
    // Written straight into the good army's table, which is the army StandStill puts in play by
    // default. Assigning replaces what an earlier case left, where IncreaseBonusAmount would be
    // adding to it.
    bonuses().goodBonuses[static_cast<size_t>(BonusID::BonusDoomLength)] = c.doomBonus;
    bonuses().goodBonuses[static_cast<size_t>(BonusID::BonusDashLength)] = c.dashBonus;
    // The tab is opened only after the prestige level and bonuses are set, so its texts are built
    // from this case's values.
    hud().PressGemTab();
    EXPECT_EQ(TextAt(Under(kGoldRain, "Desc")), std::string("从天空降落 ") + c.gold + " 金币。");
    EXPECT_EQ(TextAt(Under(kDoom, "Desc")), std::string("从天而降火球, 造成 25 倍伤害") + c.doom + " 秒.");
    EXPECT_EQ(TextAt(Under(kDash, "Desc")), std::string("以 x3 正常速度移动") + c.dash + " 秒.");
  }
}

// --- Prestige -------------------------------------------------------------------------------

TEST_F(HomeTabs, PrestigeResetIsOfferedOnlyOnceTheBattleDistanceHasGrown) {
  StandStill();
  hud().PressPrestigeTab();
  ASSERT_EQ(hud().activeTab, hud().prestigeUI);
  // The offer follows the distance, not the battle count: two battles still mean 300, so there is
  // nothing to bring back. The third raises it to 500 and the button becomes pressable.
  struct Case { int32_t battles; const char* distance; bool offered; };
  for (const Case c : {Case{0, "300", false}, Case{2, "300", false}, Case{3, "500", true}, Case{5, "700", true},
                       Case{10, "1,700", true}}) {
    SCOPED_TRACE(c.battles);
    level().SetBattleNumber(c.battles);
    // The battle number was changed behind the open tab, which gets one frame to show it.
    Frames(1);
    EXPECT_EQ(TextAt(Under(kPrestigeTab, "Battle/Distance")), std::string(c.distance) + " <size=30>米</size>");
    EXPECT_EQ(Pressable(kPrestigeReset), c.offered);
    // The press has to reach the button even when the reset is not offered. Whether it did
    // anything is told by the dialog check that follows.
    ASSERT_TRUE(Press(kPrestigeReset));
    EXPECT_EQ(DialogShows(NotificationType::RefreshBattleDistance), c.offered);
    if (c.offered) {
      ASSERT_TRUE(Press("Canvas/ConfirmUI/Window/No"));
    }
    ASSERT_TRUE(ui().IsCoreUIActive());
  }

  // Yes pays 250 gems and brings the distance back to 300, which nothing can lower.
  level().SetBattleNumber(3);
  // 260 gems less the price of 250 leave 10, so a missing or doubled charge would show.
  gm().SetGems(260);
  Frames(1);
  ASSERT_TRUE(Press(kPrestigeReset));
  ASSERT_TRUE(DialogShows(NotificationType::RefreshBattleDistance));
  ASSERT_TRUE(Press("Canvas/ConfirmUI/Window/Yes"));
  EXPECT_EQ(gm().GetGems(), 10);
  // The reset works through the battle number. At 0 the distance is 300 again, and the button must
  // then withdraw its offer.
  EXPECT_EQ(level().GetBattleNumber(), 0);
  ASSERT_TRUE(ui().IsCoreUIActive());
  EXPECT_EQ(hud().activeTab, hud().prestigeUI);
  EXPECT_EQ(TextAt(Under(kPrestigeTab, "Battle/Distance")), "300 <size=30>米</size>");
  EXPECT_FALSE(Pressable(kPrestigeReset));
}

TEST_F(HomeTabs, PrestigeShowsTheLevelItsBonusesTheFirstMemberAndNoItemLeft) {
  // Each prestige level is worth 10% gold and 15% damage: level 3 gives 30% and 45%, level 12
  // gives 120% and 180%.
  struct Case { bool evil; int32_t prestige, victories; const char *level, *gold, *damage; };
  for (const Case c : {Case{false, 0, 0, "0", "+0%", "+0%"}, Case{true, 3, 2, "3", "+30%", "+45%"},
                       Case{false, 12, 1234, "12", "+120%", "+180%"}}) {
    SCOPED_TRACE(c.level);
    StandStill(5, c.evil);
    save().SaveData("Prestige", c.prestige);
    save().SaveData(c.evil ? "EvilVictories" : "GoodVictories", c.victories);
    // A value that no case expects, so a tab reading the wrong army's victories fails.
    save().SaveData(c.evil ? "GoodVictories" : "EvilVictories", 99);  // the other army's
    // Every victory item of the army in play is already won.
    const ItemManager& items = *gm().itemManager;
    for (Item* i : c.evil ? items.evilPrestigeItems : items.goodPrestigeItems) i->Unlock(c.evil);
    Location* home = level().FindLocationById(c.evil ? LocationID::EvilHome : LocationID::GoodHome);
    ASSERT_TRUE(home);
    // The home is unlocked by hand because the army stands at distance 5 and has not earned it by
    // walking.
    home->UnlockLocation();
    level().Travel(home);
    // A trip takes about two seconds, so this waits until it is over.
    Seconds(2.5);
    // Arriving may leave another screen in front. The main screen has to be back before its tabs
    // can be checked or pressed.
    if (!ui().IsCoreUIActive()) ui().confirmUI->ReturnToGame();
    ASSERT_EQ(hud().activeTab, hud().prestigeUI) << "the home opens on the prestige tab";
    // Moving to the hero tab first means the menu button really has to switch tabs, since the home
    // had already opened on this one.
    hud().PressHeroTab();
    ASSERT_TRUE(Press("Canvas/CoreUI/Menu/Home/Prestige"));
    ASSERT_EQ(hud().activeTab, hud().prestigeUI);
    EXPECT_EQ(TextAt("Canvas/CoreUI/Main/Header/Title"), "声望");

    EXPECT_EQ(TextAt(Under(kPrestigeTab, "Hero/Level")), std::string("<size=40>lvl</size> ") + c.level);
    EXPECT_EQ(TextAt(Under(kPrestigeTab, "Hero/GoldBonus/Amount")), c.gold);
    EXPECT_EQ(TextAt(Under(kPrestigeTab, "Hero/DamageBonus/Amount")), c.damage);
    // An unchecked cast that relies on the prestige slot holding a PrestigeUI. It is needed to
    // reach the icon, which is compared with the body sprite of the army's first member.
    auto* tab = static_cast<PrestigeUI*>(hud().prestigeUI);
    EXPECT_EQ(tab->characterIcon->Shown(RigPart::Body), BodyOf(*em().Players(c.evil).front()));

    // No victory item left: the card says every one is unlocked and cannot be pressed.
    EXPECT_EQ(SpriteAt(Under(kPrestigeTab, "Item/Medal/Icon")), "ui/icon/question");
    EXPECT_EQ(TextAt(Under(kPrestigeTab, "Item/Name")), "快到了...");
    EXPECT_EQ(TextAt(Under(kPrestigeTab, "Item/Desc")), "你现在已经解锁了所有的胜利物品...");
    EXPECT_EQ(TextAt(Under(kPrestigeTab, "Item/Rarity")), "全部解锁");
    EXPECT_EQ(TextAt(Under(kPrestigeTab, "Item/Active")), "");
    // The expected text comes from the game's own number formatter, so the test does not fix how
    // 1234 is grouped.
    EXPECT_EQ(TextAt(Under(kPrestigeTab, "Item/Claim/Victories")), FormatNumberN(c.victories, 0));
    EXPECT_FALSE(Pressable(Under(kPrestigeTab, "Item/Claim")));
  }
}

// --- Options --------------------------------------------------------------------------------

TEST_F(HomeTabs, SoundSwitchesToggleTheSettingsAndTheirPictures) {
  StandStill();
  ASSERT_TRUE(Pressable(kSettings));
  ASSERT_TRUE(Press(kSettings));
  ASSERT_EQ(hud().activeTab, hud().optionsUI);
  EXPECT_EQ(TextAt("Canvas/CoreUI/Main/Header/Title"), "设置");
  // The last field is the opposite switch, whose picture is watched while this one is pressed.
  struct Case { const char *button, *key, *on, *off, *other; };
  for (const Case c : {Case{kMusic, "music", "ui/icon/music_on", "ui/icon/music_off", kSound},
                       Case{kSound, "sound", "ui/icon/sound_on", "ui/icon/sound_off", kMusic}}) {
    SCOPED_TRACE(c.key);
    ASSERT_EQ(save().GetSaveData(c.key), 1) << "on from the first start";
    EXPECT_EQ(SpriteAt(Under(c.button, "Disc/Icon")), c.on);
    EXPECT_EQ(TextAt(Under(c.button, "State/Text")), "开");
    // Taken just before the press, so the later comparison holds whichever state the other switch
    // is in.
    const std::string otherSprite = SpriteAt(Under(c.other, "Disc/Icon"));
    ASSERT_TRUE(Press(c.button));
    EXPECT_EQ(save().GetSaveData(c.key), 0);
    EXPECT_EQ(SpriteAt(Under(c.button, "Disc/Icon")), c.off);
    EXPECT_EQ(TextAt(Under(c.button, "State/Text")), "关");
    EXPECT_EQ(SpriteAt(Under(c.other, "Disc/Icon")), otherSprite) << "the other switch stays";
    // Pressing again proves the way back and also leaves this switch on for the next case.
    ASSERT_TRUE(Press(c.button));
    EXPECT_EQ(save().GetSaveData(c.key), 1);
    EXPECT_EQ(SpriteAt(Under(c.button, "Disc/Icon")), c.on);
  }
  // A switch turned by the sound manager itself shows on the open tab.
  SoundManager& sound = *gm().soundManager;
  // No press and no frame comes between this call and the check, so the picture has to change
  // within the call itself.
  sound.TurnMusicOff();
  EXPECT_EQ(SpriteAt(Under(kMusic, "Disc/Icon")), "ui/icon/music_off");
  sound.TurnSoundOff();
  EXPECT_EQ(SpriteAt(Under(kSound, "Disc/Icon")), "ui/icon/sound_off");
}

TEST_F(HomeTabs, OptionsShowTheArmysFirstBossAndOpenTheCredits) {
  for (const bool evil : {false, true}) {
    SCOPED_TRACE(evil ? "Evil" : "Good");
    StandStill(5, evil);
    ASSERT_TRUE(Press(kSettings));
    ASSERT_EQ(hud().activeTab, hud().optionsUI);
    const auto& bosses = em().Bosses(evil);
    // Guards the front() calls below, which are undefined on an empty list.
    ASSERT_FALSE(bosses.empty());
    auto* tab = static_cast<OptionsUI*>(hud().optionsUI);
    // The icon must show the same body sprite as the first boss of the army in play, so a tab that
    // always took one army's boss would fail in one of the two passes.
    EXPECT_EQ(tab->bossIcon->Shown(RigPart::Body), BodyOf(*bosses.front()));
    EXPECT_EQ(TextAt(Under(kOptionsTab, "Boss/Name")), bosses.front()->GetEntityName());
    ASSERT_TRUE(Press(kCredits));
    EXPECT_TRUE(DialogShows(NotificationType::Credits));
  }
}

}  // namespace
}  // namespace hs::test
